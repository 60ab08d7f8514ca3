/*
 * Tests the chat items that share a kingdom replay and the popup that shows its details, from the
 * record to the texts, icons and textures on screen. SetUp fills the data directory with small
 * text sheets and the real layouts, registers the components and signs in kMe. The tests then
 * build a record from JSON, wrap it in a chat message if an item needs one, and hand it to the
 * item or popup through SetData. Watching a replay is followed through the toast, the log or a
 * captured server request, depending on which way the click goes.
 */
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "cards/CardComponents.h"
#include "cards/deck/DeckInfoItem.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Widgets.h"
#include "framework/FrameworkComponents.h"
#include "framework/QVPlayerPrefs.h"
#include "framework/ResourceLoader.h"
#include "framework/enums/BattleEnums.h"
#include "framework/enums/BattleModeType.h"
#include "framework/enums/SocialEnums.h"
#include "net/http/GameInfoNetManager.h"
#include "net/http/GameRequestSender.h"
#include "net/socket/SocketChatMessages.h"
#include "replay/BattleResultIconComponent.h"
#include "replay/KingdomReplayChatItems.h"
#include "social/SocialComponents.h"
#include "state/CardRecords.h"
#include "state/StorageBattle.h"
#include "state/StorageReplay.h"
#include "state/StorageUser.h"
#include "state/StorageUserHooks.h"
#include "state/records/replay/ReplayData.h"
#include "support/ReplayRecordJson.h"
#include "tables/indexes/IndexedTableFixture.h"
#include "widgets/CommonWidgets.h"
#include "widgets/ToastMessage.h"
#include "wire/http/HTTPRequest.h"
#include "wire/http/HTTPResponse.h"
#include "wire/protocol/ReplayBattleRecords.h"

namespace kingdom_replay_chat_items_test {

using namespace krov;

constexpr uint64_t kMe = 11, kOther = 22;

class KingdomReplayChatItemsTest : public testsupport::IndexedTableFixture {
protected:
    void SetUp() override {
        // The three sheets get the same rows, so the expected English texts hold whichever of
        // these languages is read.
        for (const char* sheet : {"tabledata/1001_UIString", "tabledatalocalize/1001_UIString_ENG",
                                  "tabledatalocalize/1001_UIString_KOR"})
            WriteSheet(sheet, "no\ttext\n96\tFriendly\n1228\tLeague\n1279\tOther tables\n739\tjust now\n720\t{0} min\n"
                              "722\t ago\n" + TierNames());
        // Layouts are read from the fixture's data directory, so the real ones are copied there
        // before a test creates them.
        for (const char* layout : {"ChattingItem/KingdomReplayChatItem", "ChattingItem/KingdomReplayShareChatItem",
                                   "UIPrefab/KingdomReplayInfoPopup", "ListItem/DeckCardInfoForMatchingPopup",
                                   "UIPrefab/BattleResultIconPart"}) {
            std::string text;
            // A failed ASSERT in SetUp also keeps the test's body from running, so no test goes on
            // with a layout missing.
            ASSERT_TRUE(engine::ReadFile(std::string(KROV_SOURCE_DATA_DIR) + "/" + layout + ".json", text)) << layout;
            dataDir().Write(std::string(layout) + ".json", text);
        }
        // The popup shows each side's arena tier from the ladder-tier sheet.
        CopyRepositorySheet("tabledata/301_LadderTier");
        // Registered before any layout is created: the tests use what GetComponent returns without
        // a null check.
        RegisterFrameworkComponents();
        RegisterSocialComponents();
        RegisterCardComponents();
        RegisterKingdomReplayChatComponents();
        // The same number as the Blue user in SharedRecord, and the one the stored replay list is
        // keyed by.
        StorageUser::instance().SetUserNo(kMe);
        SignedInAccount::Install(std::make_shared<AccountOfStorageUser>());
        ToastDisplay::Install(std::make_shared<ToastOfWidgets>());
    }
    // The texts the ladder-tier sheet's rows name: the repository's from 20000 on.
    static std::string TierNames() {
        std::string text;
        // EXPECT and not ASSERT, because ASSERT returns without a value and cannot be used in a
        // function that returns a string.
        EXPECT_TRUE(engine::ReadFile(std::string(KROV_SOURCE_DATA_DIR) + "/tabledata/1001_UIString.txt", text));
        std::istringstream lines(text);
        std::string names;
        // Keeps rows whose number starts with 2 and has five characters: "20001" has its tab at
        // index 5 and passes, "2001" has it at index 4 and does not. getline removes the line
        // break, so it is added back.
        for (std::string line; std::getline(lines, line);)
            if (line.size() > 5 && line[0] == '2' && line.find('\t') == 5) names += line + "\n";
        return names;
    }
    // The signed-in user on Blue against the other on Red, with their win-card levels.
    static RecordData SharedRecord(BattleModeType mode, TeamColor winner, const std::string& tableKey = "",
                                   int myWinCardLevel = 0, int otherWinCardLevel = 0) {
        // The nick goes into the JSON text unescaped, so it must not contain a quote or a
        // backslash.
        const auto user = [](uint64_t userNo, TeamColor color, const char* nick, int winCardLevel) {
            return R"({"userNo": )" + std::to_string(userNo) + R"(, "teamColor": )" +
                   std::to_string(static_cast<int>(color)) + R"(, "nick": ")" + nick + R"(", "winCardLevel": )" +
                   std::to_string(winCardLevel) + "}";
        };
        // Each score row sets one figure only, castleScore for team 1 and score for team 2, so a
        // label that read the wrong side or the wrong field would not show the expected 2 or 9.
        return testsupport::RecordFromJson(
            R"({"roomToken": "room-7", "downloadURL": "https://replay.krov.example/room-7.dat", "tableKey": ")" +
            tableKey + R"(", "battleType": )" + std::to_string(static_cast<int>(mode)) + R"(, "winnerTeamColor": )" +
            std::to_string(static_cast<int>(winner)) + R"(, "timestamp": 1000000, "users": [)" +
            user(kMe, TeamColor::Blue, "me", myWinCardLevel) + ", " +
            user(kOther, TeamColor::Red, "[b]you", otherWinCardLevel) +
            R"(], "scores": [{"teamColor": 1, "castleScore": 2}, {"teamColor": 2, "score": 9}]})");
    }
    // The sender is kOther, so the signed-in user looks at a replay somebody else shared.
    static std::shared_ptr<KingdomReplayMessageData> Shared(BattleModeType mode, TeamColor winner, std::string tableKey = "") {
        return std::make_shared<KingdomReplayMessageData>(kOther, "id", "you", 1, "watch [i]this", ChatType::kKingdomReplay, 0,
                                                          testsupport::ReplayOf(SharedRecord(mode, winner, tableKey)));
    }
    template <class Item>
    Item* Create(const char* layout) {
        // The item must be initialised before it is given data. The tests borrow the pointer and
        // do not delete it.
        Item* item = ResourceLoader::CreatePrefab(layout, nullptr, false)->GetComponent<Item>();
        item->Initialize();
        return item;
    }
    // The path must name an object that carries a label; neither lookup is checked.
    static std::string Text(const engine::GameObject& root, const char* path) {
        return root.Find(path)->GetComponent<engine::UILabel>()->text();
    }
};

TEST_F(KingdomReplayChatItemsTest, ASharedReplayShowsBothSidesItsModeAndItsComment) {
    auto* item = Create<KingdomReplayShareChatItem>("ChattingItem/KingdomReplayShareChatItem");
    item->SetData(Shared(BattleModeType::League, TeamColor::Red));
    const engine::GameObject& root = item->gameObject();
    EXPECT_EQ(Text(root, "31_LeftUserParent/1_NickName"), "me");
    // The tag in the nick must come through as plain characters, as must the one in the comment
    // below.
    EXPECT_EQ(Text(root, "32_RightUserParent/1_NickName"), "[b]you");
    EXPECT_EQ(Text(root, "31_LeftUserParent/2_Score"), "2");
    EXPECT_EQ(Text(root, "32_RightUserParent/4_TileScore"), "9");
    // Red won, so the Blue user on the left gets icon 2 for the loss and the Red user on the right
    // icon 1 for the win.
    EXPECT_EQ(root.Find("31_LeftUserParent/3_BattleResultIconComponent")->GetComponent<BattleResultIconComponent>()->shownIcon(), 2);
    EXPECT_EQ(root.Find("32_RightUserParent/3_BattleResultIconComponent")->GetComponent<BattleResultIconComponent>()->shownIcon(), 1);
    EXPECT_FALSE(root.Find("33_DrawObject")->activeSelf());
    EXPECT_EQ(Text(root, "71_BattleModeLabel"), "League");
    EXPECT_EQ(root.Find("72_BattleModeIcon")->GetComponent<engine::UISprite>()->spriteName, "league_img");
    EXPECT_EQ(Text(root, "73_CommentLabel"), "watch [i]this");

    // The same item is filled again, now with a draw: the draw object must come on and the result
    // icon left from the first record must go.
    item->SetData(Shared(BattleModeType::KingdomFriendshipBattle, TeamColor::NONE));
    EXPECT_TRUE(root.Find("33_DrawObject")->activeSelf());
    EXPECT_FALSE(root.Find("31_LeftUserParent/3_BattleResultIconComponent")->activeSelf());
}

TEST_F(KingdomReplayChatItemsTest, ARecordOfOtherTablesCannotBeWatched) {
    auto* item = Create<KingdomReplayChatItem>("ChattingItem/KingdomReplayChatItem");
    item->SetData(Shared(BattleModeType::KingdomFriendshipBattle, TeamColor::Blue, "older-tables"));
    const auto* watch = item->gameObject().Find("21_WatchButton")->GetComponent<engine::UISprite>();
    EXPECT_EQ(watch->color, (engine::Color{0.5f, 0.5f, 0.5f, 1})) << "greyed";
    engine::LogCapture log;
    // The handler is called directly, so greying the button is not enough: the handler itself has
    // to refuse.
    item->ReplayWatchButtonClick();
    ASSERT_FALSE(ToastMessage::requests().empty());
    EXPECT_EQ(ToastMessage::requests().back().message, "Other tables");
    EXPECT_FALSE(log.Contains("WatchingReplay")) << "nothing starts";
}

TEST_F(KingdomReplayChatItemsTest, AReplayStoredOnTheDeviceStartsWithoutADownload) {
    // The list holds room tokens, and "room-7" is the token SharedRecord gives its record.
    QVPlayerPrefs::SetList(StorageReplay::SavedListKey(kMe), std::vector<std::string>{"room-7"});
    auto* item = Create<KingdomReplayChatItem>("ChattingItem/KingdomReplayChatItem");
    item->SetData(Shared(BattleModeType::KingdomFriendshipBattle, TeamColor::Blue));
    engine::LogCapture log;
    item->ReplayWatchButtonClick();
    // No battle file was written, so this message is the evidence that the click took the stored
    // path: it read the device and found no battle.
    EXPECT_TRUE(log.Contains("[KingdomReplayChatItem] WatchingReplay, ReplayBattle is null... RoomToken : room-7"))
        << "listed, so the device's file is read (here it is gone)";
}

// A record whose battle is attached is watched at once: the server is told of the user's replay of that room,
// and its answer selects the replay for playback under the record's mode and rule.
TEST_F(KingdomReplayChatItemsTest, AnAttachedReplayIsAnnouncedAndSelectedForPlayback) {
    std::vector<std::string> paths;
    std::vector<nlohmann::json> bodies;
    std::vector<GameInfoNetManager::ReplyHandler> answers;
    // Requests are captured and their reply handlers kept, so the test decides when the server
    // answers.
    GameRequestSender::Install([&](HTTPRequest request, GameInfoNetManager::ReplyHandler onReply) {
        paths.push_back(request.Type());
        bodies.push_back(nlohmann::json::parse(request.ToJsonText()));
        answers.push_back(std::move(onReply));
    });
    auto* item = Create<KingdomReplayChatItem>("ChattingItem/KingdomReplayChatItem");
    const auto message = Shared(BattleModeType::KingdomFriendshipBattle, TeamColor::Blue);
    Replay::ReplayBattle battle;
    battle.RoomToken = "room-7";
    // Attached before the click, so there is a battle to play without a stored file or a download.
    message->replayData()->SetBattleData(battle);
    item->SetData(message);
    item->ReplayWatchButtonClick();
    ASSERT_EQ(paths, (std::vector<std::string>{"quest/replay/view"}));
    EXPECT_EQ(bodies[0]["type"], 1);
    EXPECT_EQ(bodies[0]["roomToken"], "room-7");
    // Playback must wait for the server: with the request sent but unanswered, the replay is not
    // yet selected.
    EXPECT_NE(StorageReplay::instance().playReplayData(), message->replayData()) << "nothing before the answer";
    answers[0](HTTPResponse::Parse("{}"));
    // Compares pointers: the message's own replay object is selected, not a copy of it.
    EXPECT_EQ(StorageReplay::instance().playReplayData(), message->replayData());
    EXPECT_EQ(StorageBattle::instance().battleMode(), BattleModeType::KingdomFriendshipBattle);
    // The installed handler refers to this test's local vectors, so it is removed before they go
    // out of scope.
    GameRequestSender::Install(nullptr);
}

TEST_F(KingdomReplayChatItemsTest, TheInfoPopupCountsTheTimeSinceTheRecordEachMinute) {
    auto* popup = ResourceLoader::CreatePrefab("UIPrefab/KingdomReplayInfoPopup", nullptr, false)
                      ->GetComponent<KingdomReplayInfoPopup>();
    const auto message = Shared(BattleModeType::League, TeamColor::NONE);
    // 59 s after the record is still under a minute, hence "just now".
    wallClock().SetUtcMs(message->replayData()->recordData().recordTime() + 59'000);
    popup->SetData(message->replayData()->recordData());
    Step();
    EXPECT_EQ(popup->timeLabel()->text(), "just now");
    EXPECT_EQ(popup->leftUnitCards().size(), 8u) << "one deck card item per slot holder";
    // Icon 3 marks a draw, as the record names no winner.
    EXPECT_EQ(popup->gameObject().Find("11_LeftUserParent/3_BattleResultIconComponent")->GetComponent<BattleResultIconComponent>()->shownIcon(), 3);
    // The age is now 119 s, one whole minute. The wall clock gives the age while stepped time
    // drives the refresh, so the label keeps its old text after 30 s of steps and changes once 61
    // s have passed.
    wallClock().AdvanceMs(60'000);
    Step(30);
    EXPECT_EQ(popup->timeLabel()->text(), "just now") << "refreshed only each minute";
    Step(31);
    // Joined from two texts of the sheet: "{0} min" filled with 1, and " ago" with its leading
    // space.
    EXPECT_EQ(popup->timeLabel()->text(), "1 min ago");
}

// A deck shorter than the positions (a training opponent's) shows its cards
// and hides the positions it leaves empty; a full deck shown next fills them.
TEST_F(KingdomReplayChatItemsTest, TheInfoPopupHidesThePositionsADeckLeavesEmpty) {
    CopyRepositorySheets();  // the cards the items draw
    auto* popup = ResourceLoader::CreatePrefab("UIPrefab/KingdomReplayInfoPopup", nullptr, false)
                      ->GetComponent<KingdomReplayInfoPopup>();
    // Builds a record whose left deck has the given number of cards: 3 gives tables 101 to 103.
    // The other user has no cards at all.
    const auto record = [](int cards) {
        std::string list;
        for (int i = 0; i < cards; ++i)
            list += std::string(i ? ", " : "") + R"({"cardNo": )" + std::to_string(501 + i) + R"(, "tableNo": )" +
                    std::to_string(101 + i) + R"(, "level": 1})";
        return testsupport::RecordFromJson(
            R"({"roomToken": "room-8", "downloadURL": "https://replay.krov.example/room-8.dat", "battleType": 22,
                "winnerTeamColor": 1, "timestamp": 1000000, "users": [{"userNo": )" + std::to_string(kMe) +
            R"(, "teamColor": 1, "nick": "me", "cards": [)" + list + R"(]}, {"userNo": )" + std::to_string(kOther) +
            R"(, "teamColor": 2, "nick": "you"}], "scores": []})");
    };
    // Lists the table numbers of the visible positions. A visible position without a card is
    // listed as 0, so one that should have been hidden makes the comparison fail.
    const auto shown = [&] {
        std::vector<int> tables;
        for (const auto& [number, item] : popup->leftUnitCards())
            if (item->gameObject().activeSelf()) tables.push_back(item->cardData() ? item->cardData()->tableNo() : 0);
        return tables;
    };
    // Capturing starts before the popup is filled, so a gauge drawn for an empty position would be
    // in the log.
    engine::LogCapture log;
    popup->SetData(record(3));
    EXPECT_EQ(shown(), (std::vector<int>{101, 102, 103}));
    EXPECT_FALSE(log.Contains("GetCardGaugeMaxValue")) << "an empty position draws no card gauge";
    // The same popup is filled again, so the five positions hidden for the short deck have to be
    // switched back on.
    popup->SetData(record(8));
    EXPECT_EQ(shown(), (std::vector<int>{101, 102, 103, 104, 105, 106, 107, 108}));
}

TEST_F(KingdomReplayChatItemsTest, TheInfoPopupShowsEachSidesArenaTierOfItsWinCardRank) {
    // Win-card level 1 leads to tier 1 and level 2 to tier 2. The record gives kMe level 1 and
    // kOther level 2, so the left side must show arena_1 and the right side arena_2.
    WriteSheet("tabledata/910_WinCardLevel", "no\tladderTier\tneedExp\taccuExp\n1\t1\t10\t10\n2\t2\t20\t30\n");
    for (const char* picture : {"Diorama/arena_1.png", "Diorama/arena_2.png"}) {
        std::string bytes;
        ASSERT_TRUE(engine::ReadFile(std::string(KROV_SOURCE_DATA_DIR) + "/" + picture, bytes));
        dataDir().Write(picture, bytes);
    }
    auto* popup = ResourceLoader::CreatePrefab("UIPrefab/KingdomReplayInfoPopup", nullptr, false)
                      ->GetComponent<KingdomReplayInfoPopup>();
    const RecordData record = SharedRecord(BattleModeType::League, TeamColor::Blue, "", 1, 2);
    popup->SetData(record);
    const auto tier = [&](const char* side) {
        const auto& texture =
            popup->gameObject().Find(std::string(side) + "/6_ArenaTier")->GetComponent<engine::UITexture>()->mainTexture;
        // A side without a texture yields "none", so it fails the comparison below and does not
        // dereference null.
        return texture ? texture->name() : std::string("none");
    };
    EXPECT_EQ(tier("11_LeftUserParent"), "arena_1") << "the owner's rank";
    EXPECT_EQ(tier("12_RightUserParent"), "arena_2");
}

}  // namespace kingdom_replay_chat_items_test
