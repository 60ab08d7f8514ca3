#include "net/http/GameInfoNetManager.h"

#include "framework/Debug.h"
#include "framework/PlatformGameHooks.h"
#include "net/http/core/HTTPRequest.h"
#include "net/http/core/HTTPResponse.h"

namespace krov {

HTTPRequest GameInfoNetManager::GetBaseRequest(const std::string& type) const {
    HTTPRequest request(type);
    request.EncodeStr("key", link.loginKey ? link.loginKey() : std::string());
    request.EncodeUInt64("userNo", PlatformGameHooks::instance().UserNo());
    return request;
}

std::vector<UserWealthData> GameInfoNetManager::DecodeWealthList(const HTTPResponse& res, const std::string& key) {
    std::vector<UserWealthData> list;
    for (const HTTPResponse& entry : res.DecodeArr(KeyPath(key)))
        list.push_back({static_cast<WealthType>(entry.DecodeInt("tableNo")), entry.DecodeUInt64("quantity")});
    return list;
}

void GameInfoNetManager::RequestUserWealthInfo(ReceiveUserWealthInfo callback) {
    if (!link.sendGameRequest) {
        Debug::LogError("[GameInfoNetManager] RequestUserWealthInfo, no game handler");
        return;
    }
    link.sendGameRequest(GetBaseRequest("user/wealth"), [callback = std::move(callback)](const HTTPResponse& res) {
        std::vector<UserWealthData> wealth;
        try {
            wealth = DecodeWealthList(res);
        } catch (const HTTPDecodeError& e) {
            Debug::LogErrorWithAdditionalData("[GameInfoNetManager] RequestUserWealthInfo, Decode failed.", e.what());
            return;
        }
        auto& manager = GameInfoNetManager::instance();
        if (manager.link.setUserWealth) manager.link.setUserWealth(wealth);
        if (callback) callback();
    });
}

void GameInfoNetManager::SendWithReplyHandler(HTTPRequest request, const char* operation, ReplyHandler handler) {
    if (!link.sendGameRequest) {
        Debug::LogError(std::string("[GameInfoNetManager] ") + operation + ", no game handler");
        return;
    }
    link.sendGameRequest(std::move(request), [operation, handler = std::move(handler)](const HTTPResponse& res) {
        try {
            handler(res);
        } catch (const std::exception& e) {
            // A reply the records cannot take (a missing list, a sheet that
            // does not load) ends here rather than in the frame loop.
            Debug::LogErrorWithAdditionalData(std::string("[GameInfoNetManager] ") + operation + ", Decode failed.",
                                              e.what());
        }
    });
}

void GameInfoNetManager::InstallWealthRequestHook() {
    PlatformGameHooks::instance().requestUserWealthInfo = [](std::function<void()> applied) {
        GameInfoNetManager::instance().RequestUserWealthInfo(std::move(applied));
    };
}

}  // namespace krov
