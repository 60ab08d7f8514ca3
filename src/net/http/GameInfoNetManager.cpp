/*
 * Builds game-server requests that start with the login fields and sends them through the
 * installed game handler, wrapping each reply handler so that an exception it throws is logged and
 * goes no further. GameRequestFamily forwards to the singleton. Its two Told wrappers sit inside
 * that catch: they show the player the unreadable-reply popup and rethrow, so the outer catch
 * still logs and runs onNoReply.
 */
#include "net/http/GameInfoNetManager.h"

#include <nlohmann/json.hpp>

#include "framework/Debug.h"
#include "net/http/GameRequestSender.h"
#include "net/http/HTTPHandlers.h"
#include "state/StorageUser.h"
#include "wire/http/HTTPRequest.h"
#include "wire/http/HTTPResponse.h"

namespace krov {

HTTPRequest GameInfoNetManager::GetBaseRequest(const std::string& type) const {
    HTTPRequest request(type);
    request.EncodeStr("key", StorageUser::instance().key());
    request.EncodeUInt64("userNo", StorageUser::instance().userNo());
    return request;
}

void GameInfoNetManager::Send(HTTPRequest request, std::string operation, ReplyHandler apply, OnNoReply onNoReply) {
    if (!GameRequestSender::Installed()) {
        Debug::LogError("[GameInfoNetManager] " + operation + ", no game handler");
        if (onNoReply) onNoReply();
        return;
    }
    // onNoReply is copied here because the same callback is also moved into the GameReply below:
    // this copy serves a reply that arrives but fails to apply, the other a request that ends
    // without a reply.
    auto onReply = [operation, apply = std::move(apply), onNoReply](const HTTPResponse& res) {
        try {
            apply(res);
        } catch (const std::exception& e) {
            // A reply the records cannot take (a missing list, a sheet that
            // does not load) ends here rather than in the frame loop.
            Debug::LogErrorWithAdditionalData("[GameInfoNetManager] " + operation + ", Decode failed.", e.what());
            if (onNoReply) onNoReply();
        }
    };
    GameRequestSender::Call(std::move(request), GameReply(std::move(onReply), std::move(operation), std::move(onNoReply)));
}

HTTPRequest GameRequestFamily::GetBaseRequest(const std::string& type) {
    return GameInfoNetManager::instance().GetBaseRequest(type);
}

void GameRequestFamily::Send(HTTPRequest request, std::string operation, ReplyHandler apply, OnNoReply onNoReply) {
    GameInfoNetManager::instance().Send(std::move(request), std::move(operation), std::move(apply),
                                        std::move(onNoReply));
}

GameRequestFamily::ReplyHandler GameRequestFamily::ToldWhenUnreadable(ReplyHandler apply) {
    return [apply = std::move(apply)](const HTTPResponse& res) {
        try {
            apply(res);
        } catch (const std::exception&) {
            // The player is told first; the rethrow then lets the catch in Send log the failure
            // and run onNoReply, which a swallowed exception would skip.
            if (GameHTTPHandler_Clone* handler = GameHTTPHandler::instance()) handler->TellUnreadableReply();
            throw;
        }
    };
}

GameRequestFamily::ReplyHandler GameRequestFamily::ToldWhenAwaited(const OnNoReply& onNoReply, ReplyHandler apply) {
    return onNoReply ? ToldWhenUnreadable(std::move(apply)) : std::move(apply);
}

}  // namespace krov
