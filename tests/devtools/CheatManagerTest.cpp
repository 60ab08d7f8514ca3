#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <memory>
#include <string>

#include "devtools/CheatManager.h"
#include "net/http/GameInfoNetManager.h"
#include "net/http/GameRequestSender.h"
#include "state/AccountFixture.h"
#include "state/StorageUser.h"
#include "state/UserData.h"
#include "state/records/shop/PackRecords.h"
#include "widgets/ToastMessage.h"
#include "wire/http/HTTPRequest.h"
#include "wire/http/HTTPResponse.h"

namespace cheat_manager_test {

using namespace krov;
using nlohmann::ordered_json;

// A signed-in user 77 with login key "login-key"; requests are kept until answered.
class CheatManagerTest : public testsupport::AccountFixture {
protected:
    static constexpr uint64_t kUserNo = 77;
    struct Sent {
        std::string path;
        ordered_json body;
    };

    CheatManagerTest() {
        user.SetUserNo(kUserNo);
        user.SetKey("login-key");
        signedIn = std::make_shared<UserData>(kUserNo, "me", "id", 3, 0, LadderTier{1}, 0, LadderTier{1}, 0);
        UserDataPoolManager::instance().AddUserData(signedIn);
        GameRequestSender::Install([this](HTTPRequest request, GameInfoNetManager::ReplyHandler onReply) {
            sent.push_back({request.Type(), ordered_json::parse(request.ToJsonText())});
            replies.push_back(std::move(onReply));
        });
    }
    const Sent& Only() const {
        EXPECT_EQ(sent.size(), 1u);
        return sent.back();
    }
    void Answer(const std::string& json) {
        ASSERT_EQ(replies.size(), 1u);
        replies.back()(HTTPResponse::Parse(json));
    }
    const std::string& LastToast() const { return ToastMessage::requests().back().message; }
    size_t Toasts() const { return ToastMessage::requests().size(); }
    static std::shared_ptr<FreeBoosterData> Pack(uint64_t no, const char* activateTime) {
        return std::make_shared<FreeBoosterData>(no, 1, true, false, activateTime, "");
    }

    std::shared_ptr<UserData> signedIn;
    std::vector<Sent> sent;
    std::vector<GameInfoNetManager::ReplyHandler> replies;
};

TEST_F(CheatManagerTest, CommandsBecomeTheirRequests) {
    const struct {
        const char* text;
        const char* path;
        ordered_json fields;  // beside "userNo" and "key"
    } cases[] = {
        {"//getwealth gold 500", "cheat/wealth", {{"wealthType", 1}, {"quantity", 500}}},
        {"//GETWEALTH 2  \t 7 extra", "cheat/wealth", {{"wealthType", 2}, {"quantity", 7}}},
        {"//GetCardAll", "cheat/card/all", ordered_json::object()},
        {"//GetCardAll true", "cheat/card/all", {{"withMaxQuantity", true}}},
        {"//ChangeTier Show3", "cheat/tier/change", {{"tier", 4}}},
        {"//changetier show3 false", "cheat/tier/change", {{"tier", 4}, {"changeMaxTier", false}}},
        {"//ChangeLevel\n12", "cheat/level", {{"level", 12}}},
        {"//StoryClear 3", "cheat/story/clear", {{"storyNo", 3}}},
        {"//12", "cheat/quest/reset/all", ordered_json::object()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        sent.clear();
        CheatManager::instance().UseCheatCode(c.text);
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0].path, c.path);
        ordered_json expected = {{"userNo", kUserNo}, {"key", "login-key"}};
        for (const auto& [key, value] : c.fields.items()) expected[key] = value;
        EXPECT_EQ(sent[0].body, expected);
    }
}

TEST_F(CheatManagerTest, RefusedCommandsToastWhyAndSendNothing) {
    const struct {
        const char* text;
        const char* toast;
    } cases[] = {
        {"//", "[CheatManager] UseCheatCode, \n"},
        {"//  \t ", "[CheatManager] UseCheatCode, \n"},
        {"//nothing 1", "[CheatManager] UseCheatCode, \n"},
        {"//getwealth gold", "[CheatManager] UseCheatCode, \n"},
        {"//getwealth gold many", "[CheatManager] UseCheatCode, \n"},
        {"//getwealth shiny 5", "[CheatManager] UseCheatCode, \n"},
        {"//GetCardAll maybe", "[CheatManager] UseCheatCode, \n"},
        {"//99", "[CheatManager] UseCheatCode, Request is null. CheatCode = 99"},
        {"//FreeBoosterOpen", "[CheatManager] UseCheatCode, Request is null. CheatCode = FreeBoosterOpen"},
        {"//GetPack Gold Show3", "[CheatManager] UseCheatCode, Request is null. CheatCode = GetPack"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        CheatManager::instance().UseCheatCode(c.text);
        EXPECT_TRUE(sent.empty());
        EXPECT_TRUE(LastToast().starts_with(c.toast)) << LastToast();
    }
    const auto& toasts = ToastMessage::requests();
    EXPECT_EQ(toasts[toasts.size() - 2].message, "[CheatManager] GetPackRequest, \nGold is not pack.");
}

TEST_F(CheatManagerTest, PackCommandsTakeTheEarliestActivatedPack) {
    user.SetFreeBoosterPack(Pack(11, "200"));
    user.SetFreeBoosterPack(Pack(12, "100"));
    user.SetFreeBoosterPack(Pack(13, "100"));
    CheatManager::instance().UseCheatCode("//FreeBoosterOpen");
    EXPECT_EQ(Only().path, "cheat/pack/free/open_time");
    EXPECT_EQ(Only().body["packNo"], 12);
}

TEST_F(CheatManagerTest, AReplyIsAppliedAndAnnounced) {
    CheatManager::instance().UseCheatCode("//ChangeLevel 9");
    Answer(R"({"level": 9, "exp": 40, "player": {"tier": 5, "ladderPoint": 321},
               "freePack": {"no": 31, "tableNo": 1, "unlocked": true, "openTimeReduced": false, "activateTime": "5", "openTime": "6"},
               "winnerPack": {"no": 32, "tableNo": 2, "unlocked": true, "openTimeReduced": false, "activateTime": "5", "openTime": "6"}})");
    EXPECT_EQ(user.exp(), 40);
    EXPECT_EQ(signedIn->ladderPoint(), 321);
    EXPECT_EQ(static_cast<int>(signedIn->tier()), 5);
    EXPECT_TRUE(user.freePackDictionary().Find(31) && user.freePackDictionary().Find(32));
    EXPECT_EQ(LastToast(), "[CheatManager] Success To Response");
}

}  // namespace cheat_manager_test
