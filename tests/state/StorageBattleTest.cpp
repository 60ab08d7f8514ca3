/*
 * Checks the state a battle keeps in StorageBattle, and how a player's mana is turned into a whole
 * number. The fixture writes the table sheets and puts the local player on the left, then each
 * test enters a room through SetRoomData, which resets the per-battle state, sorts users into
 * sides, computes the seed and preloads units. The order of calls matters: the side should be
 * known before the room is entered, and clone numbers depend on a counter that moves with every
 * call. Many expectations match exact log texts, so rewording a message breaks them.
 */
#include <gmock/gmock.h>
#include "support/SourcePaths.h"
#include <gtest/gtest.h>

#include <fstream>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "framework/Debug.h"
#include "framework/ResourceLoader.h"
#include "framework/enums/BattleModeType.h"
#include "framework/enums/LadderTier.h"
#include "framework/enums/PlayMode.h"
#include "state/CardRecords.h"
#include "state/InGameUserData.h"
#include "state/StorageBattle.h"
#include "state/UserData.h"
#include "state/records/battlefield/InGameBattleConfig.h"
#include "tables/battle/StoryTables.h"
#include "tables/indexes/IndexedTableFixture.h"

namespace {

using krov::CardData;
using krov::InGameDeckData;
using krov::InGameUserData;
using krov::StorageBattle;
using krov::UserData;
using Protocol::TeamDirection;
using Protocol::UserType;
using testing::ElementsAre;

// Place values in a clone number, which is written as the digit 1, the counter padded to eight
// digits and the unit's sequence number padded to eight. One step of the counter is thus worth
// k1e8, and the leading 1 is worth k1e16.
constexpr uint64_t k1e8 = 100'000'000;
constexpr uint64_t k1e16 = 10'000'000'000'000'000;

// The sample card, unit and story sheets (card 101 plays unit 1 "Unit_Footman", card 106 three of unit 6).
class StorageBattleTest : public testsupport::IndexedTableFixture {
protected:
    StorageBattleTest() {
        for (const char* path : {"tabledata/1001_UIString", "tabledatalocalize/1001_UIString_KOR", "tabledata/51_Card",
                                 "tabledata/53_CardUpgradeCost", "tabledata/301_LadderTier", "tabledata/110_Unit",
                                 "tabledata/261_SubStory"})
            WriteSheet(path, ReadSource(path));
        // The 300 in this row is what the room test sees as 3'000'000 ticks, at 10'000 ticks to
        // the unit.
        WriteSheet("tabledata/904_InGameConfig", "no\tround\tlatency\tcold\tprologue\n1\t0\t300\t0\t0\n");
        // Without a side, SetRoomData logs an error and leaves the ally and enemy lists unset, so
        // every test starts on the left unless it sets another.
        store.SetTeamDirectionData(TeamDirection::TEAM_LEFT);
    }
    // Binary mode keeps the sheet's line ends as they are. A file that can't be opened gives an
    // empty text with no failure here, so it shows only in a later expectation.
    static std::string ReadSource(const std::string& path) {
        std::ifstream in(std::string(KROV_SOURCE_DATA_DIR) + "/" + path + ".txt", std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }
    // Each pair in cards is the card's own number, by which GetCardData finds it, and its row in
    // the card sheet, which decides the units to preload.
    static std::shared_ptr<UserData> User(uint64_t userNo, UserType type, TeamDirection side,
                                          std::vector<std::pair<uint64_t, int>> cards = {}) {
        auto user = std::make_shared<UserData>(userNo, "nick", "id", 1, 0, krov::LadderTier::Prologue, 0,
                                               UserData::kNoMaxTier, 0);
        auto deck = std::make_shared<InGameDeckData>();
        for (const auto& [cardNo, tableNo] : cards)
            deck->AddCard(cardNo, std::make_shared<CardData>(cardNo, tableNo, 1, 1, 0, 0, 0, 0));
        user->SetInGameUserDataLink(std::make_shared<InGameUserData>(type, side, deck));
        return user;
    }
    // The list must not be null. GetAlliesUserList and GetEnemiesList return null while no side is
    // set, so tests of that state compare the pointer instead.
    std::vector<uint64_t> UserNos(const StorageBattle::UserList* list) {
        std::vector<uint64_t> numbers;
        for (const auto& user : *list) numbers.push_back(user->userNo());
        return numbers;
    }

    // GoogleTest builds a new fixture for each test, so the store starts afresh. The saved debug
    // log is static and outlives it, which is why tests that read that log clear it first.
    StorageBattle store;
};

TEST_F(StorageBattleTest, RoomDataCountsObserversAndSeedsWithThePlayers) {
    // These values are set before the room is entered so that its reset can be seen; on a new
    // store the checks below would prove nothing.
    store.SetCloneSeqNo(9);
    store.setIsEndDirection(true);
    store.SetMyEmoticonTableNo(4);
    const auto observer = User(7, UserType::OBSERVER, TeamDirection::TEAM_LEFT);
    // The seed is the room number plus the players' numbers: 5 + 100 + 200 = 305. Observer 7 is
    // counted as watching but stays out of the seed and the user list; with him the seed would be
    // 312.
    store.SetRoomData(100, 5,
                      {observer, User(100, UserType::PLAYER, TeamDirection::TEAM_LEFT),
                       User(200, UserType::PLAYER, TeamDirection::TEAM_RIGHT)},
                      31);
    EXPECT_EQ(store.watchingUserCount(), 1);
    EXPECT_THAT(store.GetUserNoList(), ElementsAre(100, 200));
    EXPECT_EQ(store.roomSeedID(), 305u);
    EXPECT_EQ(store.roomNo(), 5u);
    EXPECT_EQ(store.myUserNo(), 100u);
    EXPECT_EQ(store.stageTableNo(), 31);
    EXPECT_FALSE(store.isEndDirection());
    EXPECT_EQ(store.cloneNo(), 0);
    EXPECT_EQ(store.GetUserEmoticonTableNo(100), 0) << "emoticons start over";
    EXPECT_EQ(krov::InGameBattleConfig::instance().adjustSpawnTimeTicks(), 3'000'000) << "configuration reloaded";
    EXPECT_THAT(UserNos(store.GetAlliesUserList()), ElementsAre(100));
    EXPECT_THAT(UserNos(store.GetEnemiesList()), ElementsAre(200));
    EXPECT_TRUE(store.IsAlly(100));
    EXPECT_FALSE(store.IsAlly(200));
    EXPECT_EQ(store.GetMyUserData()->userNo(), 100u);

    // The seed wraps at 64 bits.
    store.SetRoomData(7, std::numeric_limits<uint64_t>::max(), {User(2, UserType::PLAYER, TeamDirection::TEAM_LEFT)},
                      1);
    EXPECT_EQ(store.roomSeedID(), 1u);
    EXPECT_EQ(store.GetMyUserData(), nullptr) << "a local user outside the room has no record";

    // Every player in the list joins the seed, one listed twice too; its first record stays.
    const auto first = User(3, UserType::PLAYER, TeamDirection::TEAM_LEFT);
    // The sum is 10 + 3 + 3 = 16, although the user list holds 3 just once. The second record
    // would put the user on the right, but the first one is kept.
    store.SetRoomData(3, 10, {first, User(3, UserType::PLAYER, TeamDirection::TEAM_RIGHT)}, 1);
    EXPECT_EQ(store.roomSeedID(), 16u);
    EXPECT_THAT(store.GetUserNoList(), ElementsAre(3));
    EXPECT_EQ(store.GetMyUserData(), first);
}

TEST_F(StorageBattleTest, RoomDataPreloadsTheUnitsOfEveryDeckCard) {
    engine::LogCapture log;
    store.SetRoomData(1, 1,
                      {User(1, UserType::PLAYER, TeamDirection::TEAM_LEFT, {{11, 101}, {12, 106}}),
                       User(2, UserType::OBSERVER, TeamDirection::TEAM_RIGHT, {{21, 102}})},
                      1);
    using krov::ResourceLoader;
    // Card 101 brings in the Footman and card 106 the Goblin. The Archer belongs to card 102,
    // which only the observer holds.
    EXPECT_TRUE(ResourceLoader::IsCached(ResourceLoader::CacheKey("ingameunit/Unit_Footman", true)));
    EXPECT_TRUE(ResourceLoader::IsCached(ResourceLoader::CacheKey("ingameunit/Unit_Goblin", true)));
    EXPECT_FALSE(ResourceLoader::IsCached(ResourceLoader::CacheKey("ingameunit/Unit_Archer", true)))
        << "observers' decks are not loaded";
    EXPECT_EQ(store.GetCardData(1, 12)->cardNo(), 12u);
    // A card missing from a known player's deck gives null without a log line, unlike an unknown
    // user, which is logged as an error. The observer has no deck data here at all.
    EXPECT_EQ(store.GetCardData(1, 99), nullptr);
    EXPECT_FALSE(log.Contains("GetCardData"));
    EXPECT_EQ(store.GetDeckData(1)->cardDataList().size(), 2u);
    EXPECT_EQ(store.GetDeckData(2), nullptr);
}

TEST_F(StorageBattleTest, AUnitRowTheTablesLackIsLoggedAndTheOtherUnitsStillLoad) {
    std::istringstream units(ReadSource("tabledata/110_Unit"));
    std::string sheet, line;
    // Drops the row of unit 6. The tab in the prefix matters: without it, rows such as 60 would go
    // too.
    while (std::getline(units, line))
        if (line.rfind("6\t", 0) != 0) sheet += line + "\n";
    WriteSheet("tabledata/110_Unit", sheet);
    engine::LogCapture log;
    // Card 106 comes before card 101, so the Footman is loaded only if preloading carries on after
    // the missing rows.
    store.SetRoomData(1, 1, {User(1, UserType::PLAYER, TeamDirection::TEAM_LEFT, {{11, 106}, {12, 101}})}, 1);
    EXPECT_EQ(log.Count("[StorageBattle] SetRoomData, no unit row to preload. unitTableNo= 6"), 3) << "card 106 plays unit 6 three times";
    EXPECT_TRUE(krov::ResourceLoader::IsCached(krov::ResourceLoader::CacheKey("ingameunit/Unit_Footman", true)));
}

TEST_F(StorageBattleTest, CloneSequenceNumbersFollowTheCounter) {
    store.SetRoomData(1, 1, {User(1, UserType::PLAYER, TeamDirection::TEAM_LEFT)}, 1);
    krov::Debug::ClearLogSave();
    // The room has set the counter to 0, so the digits are 1, 00000000 and 00000012. The next call
    // writes 00000001 in the middle, which adds k1e8.
    EXPECT_EQ(store.GetCloneSeqNo(12, 1, 6, 500), k1e16 + 12);
    EXPECT_EQ(store.GetCloneSeqNo(12, 1, 6, 500), k1e16 + k1e8 + 12);
    EXPECT_EQ(store.GetCloneSeqNo(12, 1, 6, 500), k1e16 + 2 * k1e8 + 12);
    EXPECT_EQ(krov::Debug::saveLogList().front(),
              "PlayTime : 500\tGetCloneSeq-10000000000000012\tuserNo : 1\tunitTableNo : 6");
    EXPECT_EQ(krov::Debug::saveLogList().size(), 3u) << "every call writes its line";
    store.SetCloneSeqNo(0);
    EXPECT_EQ(store.GetCloneSeqNo(12, 1, 6, 0), k1e16 + 12);
    // The counter can be set to any point and the numbers go on from there: 3 gives 1, 00000003,
    // 00000025.
    store.SetCloneSeqNo(3);
    EXPECT_EQ(store.GetCloneSeqNo(25, 1, 6, 0), k1e16 + 3 * k1e8 + 25);
    store.SetCloneSeqNo(0);
    // Padding is a minimum width and nothing is cut off. The digits are 1, 00000000 and 100000005,
    // one more than usual, so the leading 1 moves up to 10 * k1e16.
    EXPECT_EQ(store.GetCloneSeqNo(k1e8 + 5, 1, 6, 0), 10 * k1e16 + k1e8 + 5) << "nine digits written in full";
}

TEST_F(StorageBattleTest, LongCounterAndSequenceNumbersAreWrittenInFull) {
    struct Case {
        int counter;
        uint64_t unitSequenceNo;
        uint64_t expected;
    };
    // Each expected value is the joined text read as a number. In the second case 1, 00000000 and
    // 9999999999 make 19 digits, and in the third 1, 12345678 and 900000000 make 18; both are
    // within 64 bits.
    const Case cases[] = {
        {123'456'789, 12, 1'123'456'789'00000012u},          // a nine-digit counter
        {0, 9'999'999'999, 100 * k1e16 + 9'999'999'999},      // ten digits still fit
        {12'345'678, 900'000'000, 112'345'678'900'000'000u},
    };
    for (const Case& c : cases) {
        store.SetCloneSeqNo(c.counter);
        EXPECT_EQ(store.GetCloneSeqNo(c.unitSequenceNo, 1, 6, 0), c.expected) << c.counter << " " << c.unitSequenceNo;
        // The counter goes up by one whatever the length of the number written.
        EXPECT_EQ(store.cloneNo(), c.counter + 1);
    }
}

// An object spawned by a spawned object passes its own 17-digit number: the
// text has 26 digits, more than 64 bits hold.
TEST_F(StorageBattleTest, ANumberPastSixtyFourBitsIsZeroAndLogged) {
    store.SetRoomData(1, 1, {User(1, UserType::PLAYER, TeamDirection::TEAM_LEFT)}, 1);
    krov::Debug::ClearLogSave();
    // This is 10000000000000012, made with counter 0. Passed back in with counter 1, it gives 1,
    // 00000001 and those 17 digits.
    const uint64_t spawned = store.GetCloneSeqNo(12, 1, 6, 0);
    engine::LogCapture log;
    EXPECT_EQ(store.GetCloneSeqNo(spawned, 1, 7, 40), 0u);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "[StorageBattle] GetCloneSeqNo, the sequence number does not fit. "
                                                      "text= 10000000110000000000000012"));
    EXPECT_EQ(store.cloneNo(), 2) << "counted like any other call, so that every copy of the field counts alike";
    EXPECT_EQ(krov::Debug::saveLogList().back(),
              "PlayTime : 40\tGetCloneSeq-10000000110000000000000012\tuserNo : 1\tunitTableNo : 7");
    EXPECT_EQ(store.GetCloneSeqNo(12, 1, 6, 0), k1e16 + 2 * k1e8 + 12) << "the next number follows the counter";
}

TEST_F(StorageBattleTest, SidesFollowTheLocalSide) {
    store.SetTeamDirectionData(TeamDirection::TEAM_RIGHT);
    EXPECT_EQ(store.enemiesTeamDirection(), TeamDirection::TEAM_LEFT);
    engine::LogCapture log;
    // With no side given, the allies have none while the enemies' side still reads TEAM_LEFT, and
    // the call logs a warning. Code that needs to know whether a side is set must look at the
    // allies' side.
    store.SetTeamDirectionData(TeamDirection::NONE_TD);
    EXPECT_EQ(store.alliesTeamDirection(), TeamDirection::NONE_TD);
    EXPECT_EQ(store.enemiesTeamDirection(), TeamDirection::TEAM_LEFT);
    EXPECT_TRUE(
        log.Contains(engine::LogLevel::Warning, "[StorageBattle] SetTeamDirectionData, alliesTeamDirection= NONE_TD"));
    store.SetRoomData(1, 1, {User(1, UserType::PLAYER, TeamDirection::TEAM_LEFT)}, 1);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                             "[StorageBattle] SetUserList, _alliesTeamDirection is TeamDirection.NONE_TD"));
    // Null means that the lists were never filled. Once a side is known, a side without players
    // gives an empty list instead, as the end of this test shows.
    EXPECT_EQ(store.GetAlliesUserList(), nullptr);
    EXPECT_EQ(store.GetEnemiesList(), nullptr);
    EXPECT_FALSE(store.IsAlly(1));

    // Set afterwards, the getters fill the lists on demand.
    store.SetTeamDirectionData(TeamDirection::TEAM_LEFT);
    EXPECT_THAT(UserNos(store.GetAlliesUserList()), ElementsAre(1));
    EXPECT_TRUE(store.GetEnemiesList()->empty());
}

TEST_F(StorageBattleTest, MissingUsersAreLogged) {
    store.SetRoomData(1, 1, {User(1, UserType::PLAYER, TeamDirection::TEAM_LEFT)}, 1);
    engine::LogCapture log;
    EXPECT_EQ(store.GetUserData(9), nullptr);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "[StoragBattle] GetUserData, userData not contain. userNo= 9"));
    // Looking up a card for an unknown user logs its own error, besides returning null.
    EXPECT_EQ(store.GetCardData(9, 1), nullptr);
    EXPECT_TRUE(log.Contains(
        engine::LogLevel::Error,
        "[StorageBattle] GetCardData, Can't find userData in _userDataList. userNo= \t additionalData= 9"));
    EXPECT_EQ(store.GetDeckData(9), nullptr);
    EXPECT_EQ(store.GetUserData(1)->userNo(), 1u);
}

TEST_F(StorageBattleTest, ModesRulesAndTheComputerOpponent) {
    engine::LogCapture log;
    store.SetPlayMode(krov::PlayMode::REPLAY);
    EXPECT_TRUE(log.Contains("[StorageBattle] SetPlayMode, Mode= REPLAY"));
    store.SetBattleModeAndRule(krov::BattleModeType::Ladder, 4);
    EXPECT_TRUE(log.Contains("[StorageBattle] SetBattleModeAndRule, Mode= Ladder, BattleRule= 4"));
    // A null sub story is logged and changes nothing, so the mode is still Ladder from the call
    // before.
    store.SetBattleModeAndSubStoryWithRule(krov::BattleModeType::Training, nullptr);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                             "[StorageBattle] SetBattleModeAndSubStoryWithRule, subStoryData is null..."));
    EXPECT_EQ(store.battleMode(), krov::BattleModeType::Ladder);
    const auto* subStory = krov::TableSubStory::GetData(2);
    ASSERT_NE(subStory, nullptr);
    store.SetBattleModeAndSubStoryWithRule(krov::BattleModeType::Training, subStory);
    EXPECT_EQ(store.subStoryTableNo(), 2);
    // The battle rule isn't passed in by the caller; it is taken from the sub story's row.
    EXPECT_EQ(store.battleRuleTableNo(), subStory->battleRuleInfo());
    EXPECT_TRUE(log.Contains("[StorageBattle] SetBattleModeAndRule, Mode= Training, SubStoryNo= 2, BattleRule= "));

    EXPECT_TRUE(store.hasTrophy());
    // The third argument is the trophy flag, which is true on a new store.
    store.SetAIData(12, "secret-token-0123", false);
    EXPECT_EQ(store.aiTableNo(), 12);
    EXPECT_EQ(store.aiBattleToken(), "secret-token-0123");
    EXPECT_FALSE(store.hasTrophy());
    EXPECT_TRUE(log.Contains("[StorageBattle] SetAIData, AI TableNo= 12, Token= "));
    EXPECT_FALSE(log.Contains("secret-token")) << "the battle token never reaches the log";
}

TEST_F(StorageBattleTest, ClearingKeepsTheEndDirectionUntilTheNextRoom) {
    store.SetAIData(3, "t", false);
    store.SetRoomData(1, 1, {User(1, UserType::PLAYER, TeamDirection::TEAM_LEFT)}, 1);
    // The second choice replaces the first, so the local user's emoticon is 5 and not 2.
    store.SetMyEmoticonTableNo(2);
    store.SetMyEmoticonTableNo(5);
    EXPECT_EQ(store.GetUserEmoticonTableNo(1), 5);
    store.setIsEndDirection(true);
    // Clearing drops the users, both sides, the token, the play mode and the emoticons. The end
    // direction survives it, and the trophy flag still reads false as SetAIData left it, not true
    // as on a new store.
    store.BattleDataClear();
    EXPECT_TRUE(store.isEndDirection());
    EXPECT_FALSE(store.hasTrophy());
    EXPECT_TRUE(store.GetUserNoList().empty());
    EXPECT_EQ(store.alliesTeamDirection(), TeamDirection::NONE_TD);
    EXPECT_EQ(store.enemiesTeamDirection(), TeamDirection::NONE_TD);
    EXPECT_EQ(store.aiBattleToken(), "");
    EXPECT_EQ(store.playMode(), krov::PlayMode::NONE);
    EXPECT_EQ(store.GetUserEmoticonTableNo(1), 0);
    // Entering a room resets the end direction even when the room has no users and no side is set.
    store.SetRoomData(1, 1, {}, 1);
    EXPECT_FALSE(store.isEndDirection());
}

}  // namespace

// A player's whole mana is its mana truncated; a mana a server sent past an int's range saturates, and one that is
// no number is none.
TEST(InGameUserDataTest, TheWholeManaIsTruncatedAndSaturatesPastAnInt) {
    InGameUserData user(UserType::PLAYER, TeamDirection::TEAM_LEFT, std::make_shared<InGameDeckData>());
    // Converting a float outside int's range is undefined in C++, so the limits must be tested
    // before the cast. 2147483648.0f is the nearest float to the largest int and already one past
    // it. NaN fails every ordered comparison and needs its own case. -1.5 gives -1, since the cut
    // is towards zero and not down to -2.
    for (const auto& [mana, whole] : std::vector<std::pair<float, int>>{
             {0.0f, 0},
             {6.9f, 6},
             {-1.5f, -1},
             {9.0072e15f, std::numeric_limits<int>::max()},
             {2147483648.0f, std::numeric_limits<int>::max()},
             {-9.0072e15f, std::numeric_limits<int>::min()},
             {std::numeric_limits<float>::infinity(), std::numeric_limits<int>::max()},
             {std::numeric_limits<float>::quiet_NaN(), 0}}) {
        SCOPED_TRACE(mana);
        user.SetManaValue(mana);
        EXPECT_EQ(user.wholeMana(), whole);
    }
}
