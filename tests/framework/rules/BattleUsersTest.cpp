/*
 * Checks how user and kingdom entries from the server are joined into battle users, and in which
 * order a reset tears things down. MakeInGameUserDataList matches the two lists by KingdomNo, and
 * the battle mode decides whether a user's ladderPoint comes from the user or from the kingdom's
 * round score. The reset test plugs its own function into UpperServices to observe the state in
 * the middle of the call.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/field/records/InGameUserData.h"
#include "engine/Log.h"
#include "framework/KROVUtil.h"
#include "framework/UpperServices.h"
#include "kingdom/records/KingdomBaseData.h"
#include "modes/records/WinCardUserData.h"
#include "net/protocol/BattleUserRecords.h"
#include "state/StorageBattle.h"
#include "state/UserData.h"
#include "tables/core/TableFixture.h"
#include "tables/indexes/TableCustomDataManager.h"

namespace {

using namespace krov;

// Users differ only in number, nick, kingdom and team. The wave refers to its card by CardNo 70,
// not by TableNo 101, so the two must stay in step if the card is changed. LadderPoint is 400 for
// everyone, unlike any round score used below, so a result shows which source it came from.
Protocol::User User(uint64_t userNo, uint64_t kingdomNo, Protocol::TeamDirection team) {
    Protocol::User user;
    user.UserNo = userNo;
    user.Nick = "nick" + std::to_string(userNo);
    user.Level = 5;
    user.Tier = 3;
    user.LadderPoint = 400;
    user.KingdomNo = kingdomNo;
    user.Team = team;
    user.UserType = Protocol::UserType::PLAYER;
    user.Emoticon = 4;
    user.WinCardLevel = 2;
    user.WinCardPoint = 30;
    user.WinningStreakCount = 6;
    Protocol::Card card;
    card.CardNo = 70;
    card.TableNo = 101;
    card.Level = 1;
    user.Cards = {card};
    Protocol::WaveInfo wave;
    wave.WaveNo = 1;
    wave.CardNos = {70};
    user.Waves = {wave};
    return user;
}

Protocol::Kingdom Kingdom(uint64_t kingdomNo, const std::string& name, int roundScore) {
    Protocol::Kingdom kingdom;
    kingdom.KingdomNo = kingdomNo;
    kingdom.KingdomName = name;
    kingdom.RoundScore = roundScore;
    kingdom.KingdomMarkSymbol = 11;
    kingdom.KingdomMarkBorder = 15;
    return kingdom;
}

class BattleUsersTest : public testsupport::TableFixture {
protected:
    void SetUp() override {
        // Derived indexes outlive a fixture's tables; each test builds its own.
        TableCustomDataManager::ClearTableCustomDataList();
        CopyRepositorySheets();
    }
    // The reset test installs a function that holds a reference to its local vector, so it must
    // not stay registered once that test has ended.
    void TearDown() override { UpperServices::Reset(); }
};

TEST_F(BattleUsersTest, ServerEntriesBecomeBattleUsersInOrder) {
    // The second user has kingdom number 0, which matches no entry, and so ends up with null
    // kingdom data.
    const std::vector<Protocol::User> users{User(1, 9, Protocol::TeamDirection::TEAM_LEFT),
                                            User(2, 0, Protocol::TeamDirection::TEAM_RIGHT)};
    // Both entries carry number 9, so the name reveals which duplicate wins: the later one
    // replaces the earlier.
    const std::vector<Protocol::Kingdom> kingdoms{Kingdom(9, "first", 10), Kingdom(9, "last", 20)};
    const auto list = KROVUtil::MakeInGameUserDataList(users, &kingdoms, BattleModeType::Ladder);
    ASSERT_EQ(list.size(), 2u);
    const auto& first = *list[0];
    EXPECT_EQ(first.userNo(), 1u);
    EXPECT_EQ(first.ladderPoint(), 400);
    ASSERT_NE(first.kingdomBaseData(), nullptr);
    EXPECT_EQ(first.kingdomBaseData()->kingdomName(), "last") << "the last matching kingdom";
    EXPECT_EQ(first.kingdomBaseData()->kingdomMarkBorder(), 15);
    ASSERT_NE(first.inGameUserData(), nullptr);
    EXPECT_EQ(first.inGameUserData()->teamDirection(), Protocol::TeamDirection::TEAM_LEFT);
    EXPECT_EQ(first.inGameUserData()->usingEmoticonTableNo(), 4);
    EXPECT_EQ(first.inGameUserData()->inGameDeckData()->cardDataList().size(), 1u);
    // Waves are keyed by their WaveNo, so wave 1 leads to the card numbers it was sent with.
    EXPECT_EQ(first.inGameUserData()->waveSpawnCardNoListDictionary()->at(1), (std::vector<uint64_t>{70}));
    ASSERT_NE(first.winCardUserData(), nullptr);
    EXPECT_EQ(list[1]->kingdomBaseData(), nullptr);
}

TEST_F(BattleUsersTest, KingdomBattlesRankByTheKingdomsRoundScore) {
    const std::vector<Protocol::User> users{User(1, 9, Protocol::TeamDirection::TEAM_LEFT),
                                            User(2, 5, Protocol::TeamDirection::TEAM_RIGHT)};
    // Kingdom 5 is left out on purpose for the second user, whose score then becomes 0 instead of
    // falling back to the user's own 400 points.
    const std::vector<Protocol::Kingdom> kingdoms{Kingdom(9, "k", 77)};
    for (const auto mode : {BattleModeType::KingdomBattle, BattleModeType::KingdomTeamBattle}) {
        const auto list = KROVUtil::MakeInGameUserDataList(users, &kingdoms, mode);
        EXPECT_EQ(list[0]->ladderPoint(), 77);
        EXPECT_EQ(list[1]->ladderPoint(), 0) << "no kingdom, no score";
    }
    // The kingdom list may be null; users are still built, just without kingdom data.
    EXPECT_EQ(KROVUtil::MakeInGameUserDataList(users, nullptr, BattleModeType::Ladder)[0]->kingdomBaseData(), nullptr);
}

TEST_F(BattleUsersTest, ResettingEndsTheFieldBeforeTheBattleState) {
    std::vector<std::string> order;
    // Records the play mode at the moment the field is released. SINGLE means the battle state had
    // not been cleared yet.
    UpperServices::Get().releaseBattleField = [&] {
        order.push_back(StorageBattle::instance().playMode() == PlayMode::SINGLE ? "field, battle still set"
                                                                                 : "field after clear");
    };
    // Needs a mode other than NONE beforehand, or the function above could not tell whether it ran
    // before or after the clearing.
    StorageBattle::instance().SetPlayMode(PlayMode::SINGLE);
    engine::LogCapture log;
    KROVUtil::ResetInGameData();
    // Comparing the whole vector also shows that the field was released exactly once.
    EXPECT_EQ(order, (std::vector<std::string>{"field, battle still set"}));
    EXPECT_EQ(StorageBattle::instance().playMode(), PlayMode::NONE);
    EXPECT_TRUE(log.Contains("[KROVUtil] ResetInGameData."));
}

}  // namespace
