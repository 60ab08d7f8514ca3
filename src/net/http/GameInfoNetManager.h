#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "framework/GSingleton.h"
#include "framework/enums/GameEnumsMToZ.h"

namespace krov {

class HTTPRequest;
class HTTPResponse;

// One entry of a reply's wealth list: the new total held of a wealth type.
struct UserWealthData {
    WealthType wealthType{};
    uint64_t quantity = 0;
};

// The facade of game-server requests.
class GameInfoNetManager : public GSingleton<GameInfoNetManager> {
public:
    using ReceiveUserWealthInfo = std::function<void()>;
    using ReplyHandler = std::function<void(const HTTPResponse&)>;

    // What the requests stand on: the game handler, which posts a request and
    // runs the handler only for a successful reply (its error popup covers
    // failures); the login key; and the user state the replies update.
    struct Link {
        std::function<void(HTTPRequest request, ReplyHandler onReply)> sendGameRequest;
        std::function<std::string()> loginKey;
        std::function<void(const std::vector<UserWealthData>&)> setUserWealth;
    };
    Link link;

    // A request of `type` with the login "key" and the "userNo".
    HTTPRequest GetBaseRequest(const std::string& type) const;
    // "user/wealth": applies the reply's wealth list, then calls back.
    void RequestUserWealthInfo(ReceiveUserWealthInfo callback);
    // Throws HTTPDecodeError when the reply has no such list.
    static std::vector<UserWealthData> DecodeWealthList(const HTTPResponse& res, const std::string& key = "wealth");

    // Mini-game plays ("zorp_game/..."): the start spends a coin and hands out a play token, the end reports the score.
    using ReceiveZorpGameStart = std::function<void(const std::string& token)>;
    using ReceiveZorpGameEnd = std::function<void(int prevScore)>;
    // Applies the reply's wealth and quests; calls back only when it carries a token.
    void RequestZorpGameStart(ZorpGameType zorpGameType, ReceiveZorpGameStart callback);
    // Calls back with the previous best score, 0 when the reply has none.
    void RequestZorpGameEnd(const std::string& token, int score, ReceiveZorpGameEnd callback);

    // Lets the framework's offerwall request the wealth (it cannot link this
    // area); called once per engine at start.
    static void InstallWealthRequestHook();
};

}  // namespace krov
