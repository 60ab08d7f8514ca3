/*
 * Sends the start and the end of a mini-game play and hands each reply to the caller's callback.
 * Nothing is kept here between the two requests: the caller receives the token from the start and
 * passes it back together with the score.
 */
#include "net/http/MiniGameRequests.h"


#include "net/http/GameReplyEntries.h"
#include "wire/http/HTTPRequest.h"
#include "wire/http/HTTPResponse.h"

namespace krov {

void MiniGameRequests::RequestZorpGameStart(ZorpGameType zorpGameType, ReceiveZorpGameStart callback) {
    HTTPRequest request = GetBaseRequest("zorp_game/start");
    request.EncodeInt("zorpGameType", static_cast<int>(zorpGameType));
    Send(std::move(request), "RequestZorpGameStart", [callback = std::move(callback)](const HTTPResponse& res) {
        // Wealth and quests are applied ahead of the token test, so a reply without a token still
        // updates them and only the callback is skipped.
        if (GameReplyEntries::Has(res, "wealth")) GameReplyEntries::ApplyWealthList(res);
        GameReplyEntries::StoreQuestsWhenPresent(res);
        if (!GameReplyEntries::Has(res, "token")) return;
        const std::string token = res.DecodeStr("token").value_or(std::string());
        if (callback) callback(token);
    });
}

void MiniGameRequests::RequestZorpGameEnd(const std::string& token, int score, ReceiveZorpGameEnd callback) {
    HTTPRequest request = GetBaseRequest("zorp_game/end");
    request.EncodeStr("token", token);
    request.EncodeInt("score", score);
    Send(std::move(request), "RequestZorpGameEnd", [callback = std::move(callback)](const HTTPResponse& res) {
        const int prevScore = res.DecodeInt("prevScore");
        if (callback) callback(prevScore);
    });
}

}  // namespace krov
