#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "framework/GSingleton.h"
#include "framework/PlatformGameHooks.h"
#include "net/http/GameInfoNetManager.h"

namespace krov {

class ProfileData;

// The account, the lobby's user information, profiles, nicknames, contents,
// the matching server and the wealth.
class UserRequests : public GSingleton<UserRequests>, public GameRequestFamily {
public:
    using ReceiveUserWealthInfo = std::function<void()>;
    // "user/wealth": applies the reply's wealth list, then calls back.
    void RequestUserWealthInfo(ReceiveUserWealthInfo callback);

    using ReceiveMyInfo = std::function<void(const HTTPResponse& res)>;
    using ReceiveUserInfo = std::function<void(bool isBanishedUser)>;
    using ReceiveAnotherUserInfo = std::function<void(std::shared_ptr<ProfileData> profileData)>;
    using ReceiveUserPlayerInfo = std::function<void()>;
    using ReceiveNickSet = std::function<void()>;
    using ReceiveNickCheck = std::function<void(bool hasPunctuation, bool hasWhitespace, bool hasProhibitedWord,
                                                bool invalidLength, bool duplicated, const std::string& prohibitedWords)>;
    using ReceiveContentsState = std::function<void()>;
    using ReceiveMatchingInfo = std::function<void(const std::string& host, int port, const std::string& token)>;
    void RequestMyInfo(const std::string& key, uint64_t uid, ReceiveMyInfo callback);
    // `onNotApplied` runs when a reply arrives that the records cannot take.
    void RequestUserInfo(ReceiveUserInfo callBack, std::function<void()> onNotApplied = {});
    void RequestAnotherUserInfo(uint64_t anotherUserNo, ReceiveAnotherUserInfo callback);
    using ReceiveUserPush = std::function<void(bool enablePush)>;
    // "user/push" with the push token and the wanted state; the callback gets
    // the reply's "enablePush".
    void RequestUserPush(const std::string& pushRegId, bool enablePush, ReceiveUserPush callback);
    void RequestUserPlayerInfo(ReceiveUserPlayerInfo callback);
    void RequestNickSet(const std::string& nick, ReceiveNickSet callBack);
    void RequestNickCheck(const std::string& nick, ReceiveNickCheck callBack);
    void RequestContentsState(ReceiveContentsState callBack);
    void RequestPlunderMatchingInfo(ReceiveMatchingInfo callback);
    // The old way to the matching server, kept for its callers: it sends
    // nothing and never calls back.
    void RequestMatchingInfo(const std::string& /*key*/, uint64_t /*uid*/, ReceiveMatchingInfo /*callback*/) {}
};

// The account's wealth request as the platform services make it.
class WealthRequestOfGameApi : public UserWealthRequest {
public:
    void RequestUserWealthInfo(std::function<void()> applied) override;
};

}  // namespace krov
