/*
 * Feeds typed commands to CheatManager and checks the request that leaves, the toast that explains
 * a refusal, and the account state after a reply. The fixture replaces the request sender with a
 * lambda that records each request's path and JSON body and holds back its reply handler.
 * UseCheatCode fills these records; Answer then passes a JSON reply to the held handler, which
 * changes the account and raises a toast.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <memory>
#include <string>

#include "devtools/CheatManager.h"
#include "framework/QVConst.h"
#include "framework/QVPlayerPrefs.h"
#include "framework/enums/WealthType.h"
#include "net/http/GameInfoNetManager.h"
#include "net/http/GameRequestSender.h"
#include "state/AccountFixture.h"
#include "state/StorageUser.h"
#include "state/UserData.h"
#include "state/records/events/QuestData.h"
#include "state/records/shop/PackRecords.h"
#include "state/records/social/EmoticonData.h"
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

    // The same UserData object goes into the pool and into signedIn, so what a reply changes on
    // the pooled user can be read through signedIn.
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
    // Works for a test that has sent exactly one command: replies is not emptied along with sent.
    // The ASSERT leaves this helper only, not the test.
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
    // Command names match in any letter case, spaces, tabs and line breaks separate words, and
    // surplus words are dropped. An argument may be a name or a number: gold becomes 1 and Show3
    // becomes 4, while a bare 2 stays 2. An optional argument that is absent leaves its field out
    // of the body. A number can also stand for a command, as in //12.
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
        {"//GetSpecialAll", "cheat/costume/add", ordered_json::object()},
        {"//getemoticonall", "cheat/emoticon/add/all", ordered_json::object()},
        {"//GetPack 100 show3", "cheat/pack", {{"boosterPackType", 100}, {"tier", 4}}},
        {"//GetPack 198 2", "cheat/pack", {{"boosterPackType", 198}, {"tier", 2}}},
        {"//ChangeLadderPoint -20", "cheat/ladder_point/change", {{"ladderPoint", -20}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        sent.clear();
        CheatManager::instance().UseCheatCode(c.text);
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0].path, c.path);
        ordered_json expected = {{"userNo", kUserNo}, {"key", "login-key"}};
        // ordered_json compares objects with their key order, so the fields must leave in the
        // order userNo, key, then the row's own.
        for (const auto& [key, value] : c.fields.items()) expected[key] = value;
        EXPECT_EQ(sent[0].body, expected);
    }
}

TEST_F(CheatManagerTest, RefusedCommandsToastWhyAndSendNothing) {
    // A command word or argument that cannot be read gives the toast with the line break. One that
    // is read but yields no request gives "Request is null" with the command word alone, so
    // GetPack appears without Gold Show3.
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
    // The last row raises two toasts: the pack request's own reason, then the general one. Reading
    // the second from the end relies on the GetPack row staying last in the table.
    const auto& toasts = ToastMessage::requests();
    EXPECT_EQ(toasts[toasts.size() - 2].message, "[CheatManager] GetPackRequest, \nGold is not pack.");
}

// Times are compared as numbers: of the tile packs, 50 comes before 300, though as text "300"
// would sort first. Free packs 12 and 13 share the time 100, and 12, stored first, is expected.
// Both kinds use the same paths, so only packNo shows which pack was taken.
TEST_F(CheatManagerTest, PackCommandsTakeTheEarliestActivatedPack) {
    user.SetFreeBoosterPack(Pack(11, "200"));
    user.SetFreeBoosterPack(Pack(12, "100"));
    user.SetFreeBoosterPack(Pack(13, "100"));
    user.SetTileBoosterPack(Pack(21, "300"));
    user.SetTileBoosterPack(Pack(22, "50"));
    const struct {
        const char* text;
        const char* path;
        uint64_t packNo;
    } cases[] = {
        {"//FreeBoosterOpen", "cheat/pack/free/open_time", 12},
        {"//FreeBoosterActive", "cheat/pack/free/activate_time", 12},
        {"//TileBoosterOpen", "cheat/pack/free/open_time", 22},
        {"//TileBoosterActive", "cheat/pack/free/activate_time", 22},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        sent.clear();
        CheatManager::instance().UseCheatCode(c.text);
        EXPECT_EQ(Only().path, c.path);
        EXPECT_EQ(Only().body["packNo"], c.packNo);
    }
}

// One reply updates both the account, where exp is read, and the pooled user, where tier and
// ladder points are read. freePack and winnerPack end up in the same dictionary, under their no,
// 31 and 32.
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

// What the account owns from the reply: wealth, a new card, a special, an
// emoticon marked as new for this user, a slot pack and a quest's progress.
TEST_F(CheatManagerTest, AReplyStoresWhatTheAccountWasGiven) {
    const std::string newEmoticonKey = QVConst::UserKey(QVConst::NEW_EMOTICON, kUserNo);
    // The flag must be unset beforehand, or the later check would pass without the reply having
    // set it.
    ASSERT_FALSE(QVPlayerPrefs::GetBool(newEmoticonKey));
    CheatManager::instance().UseCheatCode("//GetEmoticonAll");
    // The command asked for emoticons, yet the reply carries other kinds too: what is stored
    // depends on the sections in the reply, not on the command sent.
    Answer(R"({"wealth": [{"tableNo": 1, "quantity": 777}],
               "cards": [{"no": 1201, "tableNo": 101, "level": 1, "quantity": 2, "rank": 1, "trophy": 0}],
               "costumes": [{"no": 811, "tableNo": 101, "cardTableNo": 115, "slotIdx": 0, "used": false}],
               "emoticons": [{"tableNo": 2, "used": false}],
               "pack": {"no": 551, "idx": 2, "tableNo": 11, "tier": 3, "unlocked": true, "openTimeReduced": false, "openTime": "0"},
               "quests": [{"tableNo": 2, "detailTableNo": 4, "count": 3, "isComplete": true, "nextRefreshTime": "1798300000000"}]})");
    EXPECT_EQ(user.GetUserWealthQuantity(WealthType::Gold), 777u);
    ASSERT_NE(user.GetCardData(1201), nullptr);
    EXPECT_NE(user.GetSpecialData(uint64_t{811}), nullptr);
    ASSERT_EQ(user.ownedEmoticonList().size(), 1u);
    EXPECT_EQ(user.ownedEmoticonList()[0]->tableNo(), 2);
    EXPECT_TRUE(QVPlayerPrefs::GetBool(newEmoticonKey));
    // The slot pack is found by its idx, 2, not by its no, 551; the quest below by its tableNo, 2,
    // not by detailTableNo, 4.
    ASSERT_NE(user.GetBoosterPackData(2), nullptr);
    EXPECT_EQ(user.GetBoosterPackData(2)->tableNo(), 11);
    ASSERT_NE(user.GetQuestData(2), nullptr);
    EXPECT_EQ(user.GetQuestData(2)->count(), 3);
    EXPECT_EQ(LastToast(), "[CheatManager] Success To Response");
}

}  // namespace cheat_manager_test
