#include "net/http/MiniGameRequests.h"

#include <optional>

#include "framework/Debug.h"
#include "net/http/GameReplyEntries.h"
#include "net/http/GameRequestSender.h"
#include "wire/http/HTTPRequest.h"
#include "wire/http/HTTPResponse.h"

namespace krov {

void MiniGameRequests::RequestZorpGameStart(ZorpGameType zorpGameType, ReceiveZorpGameStart callback) {
    if (!GameRequestSender::Installed()) {
        Debug::LogError("[GameInfoNetManager] RequestZorpGameStart, no game handler");
        return;
    }
    HTTPRequest request = GetBaseRequest("zorp_game/start");
    request.EncodeInt("zorpGameType", static_cast<int>(zorpGameType));
    GameRequestSender::Call(std::move(request), GameReply([callback = std::move(callback)](const HTTPResponse& res) {
        std::optional<std::string> token;
        try {
            if (GameReplyEntries::Has(res, "wealth")) GameReplyEntries::ApplyWealthList(res);
            GameReplyEntries::StoreQuestsWhenPresent(res);
            if (GameReplyEntries::Has(res, "token")) token = res.DecodeStr("token").value_or(std::string());
        } catch (const HTTPDecodeError& e) {
            Debug::LogErrorWithAdditionalData("[GameInfoNetManager] RequestZorpGameStart, Decode failed.", e.what());
            return;
        }
        if (token && callback) callback(*token);
    }, "RequestZorpGameStart"));
}

void MiniGameRequests::RequestZorpGameEnd(const std::string& token, int score, ReceiveZorpGameEnd callback) {
    if (!GameRequestSender::Installed()) {
        Debug::LogError("[GameInfoNetManager] RequestZorpGameEnd, no game handler");
        return;
    }
    HTTPRequest request = GetBaseRequest("zorp_game/end");
    request.EncodeStr("token", token);
    request.EncodeInt("score", score);
    GameRequestSender::Call(std::move(request), GameReply([callback = std::move(callback)](const HTTPResponse& res) {
        int prevScore = 0;
        try {
            prevScore = res.DecodeInt("prevScore");
        } catch (const HTTPDecodeError& e) {
            Debug::LogErrorWithAdditionalData("[GameInfoNetManager] RequestZorpGameEnd, Decode failed.", e.what());
            return;
        }
        if (callback) callback(prevScore);
    }, "RequestZorpGameEnd"));
}

}  // namespace krov
