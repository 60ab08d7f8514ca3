#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "battle/field/BattleManagerBase.h"
#include "framework/Enum.h"
#include "framework/enums/BattleEnums.h"
#include "framework/enums/BattleModeType.h"
#include "framework/enums/LadderTier.h"
#include "framework/enums/LineType.h"
#include "framework/enums/UnitSummonType.h"
#include "replay/BattleRecording.h"
#include "state/InGameUserData.h"
#include "state/StorageBattle.h"
#include "state/UserData.h"
#include "state/records/battlefield/UnitSpawnData.h"
#include "tables/indexes/IndexedTableFixture.h"

namespace {

using namespace krov;
using Protocol::TeamDirection;

constexpr uint64_t kLeftUser = 1, kRightUser = 2;

std::shared_ptr<UserData> Seated(uint64_t userNo, TeamDirection seat, float mana) {
    auto user = BattleManagerBase::AllocateSingleBattleUserData(userNo, "user", 1, 0, LadderTier::Prologue, 0,
                                                                LadderTier::Prologue, {}, std::nullopt, {}, {}, seat, 1);
    user->inGameUserData()->SetManaValue(mana);
    return user;
}

const Replay::ReplayLines& LinesOf(const Replay::ReplayBattle& battle, TeamColor color) {
    for (const auto& lines : battle.LinesByTeams)
        if (lines.Team == static_cast<int>(color)) return lines;
    throw std::out_of_range("no lines of the colour");
}

class BattleRecordingTest : public testsupport::IndexedTableFixture {
protected:
    BattleRecordingTest() { CopyRepositorySheet("tabledata/904_InGameConfig"); }
};

// Whichever seat the battle is seen from, each side is recorded by its own:
// the right-hand side Blue and the left-hand side Red, with its mana, its
// tiles counted from its own end, and the winner by seat.
TEST_F(BattleRecordingTest, EachSideIsRecordedByItsSeatWhicheverSeatTheBattleIsSeenFrom) {
    for (const TeamDirection own : {TeamDirection::TEAM_LEFT, TeamDirection::TEAM_RIGHT}) {
        SCOPED_TRACE(EnumName(own));
        StorageBattle& storage = StorageBattle::instance();
        storage.SetTeamDirectionData(own);
        storage.SetRoomData(own == TeamDirection::TEAM_LEFT ? kLeftUser : kRightUser, 1,
                            {Seated(kLeftUser, TeamDirection::TEAM_LEFT, 3), Seated(kRightUser, TeamDirection::TEAM_RIGHT, 7)},
                            1);
        // The middle lane from the left-hand end: the left side holds two tiles, the right side one.
        std::vector<TeamDirection> owners = {TeamDirection::TEAM_LEFT, TeamDirection::TEAM_LEFT, TeamDirection::NONE_TD,
                                             TeamDirection::NONE_TD, TeamDirection::TEAM_RIGHT};
        // The battle's own tables run from its own side's end.
        if (own == TeamDirection::TEAM_RIGHT) std::reverse(owners.begin(), owners.end());
        BattleRecording recording;
        recording.Begin("room", BattleModeType::Ladder, 1, 1, {{LineType::Middle, owners}}, {});
        const Replay::ReplayTask task = recording.Finish(storage.myUserNo(), TeamDirection::TEAM_RIGHT, 0);

        ASSERT_EQ(task.Record->Users.size(), 2u);
        for (const auto& user : task.Record->Users)
            EXPECT_EQ(user.TeamColor, static_cast<int>(user.UserNo == kRightUser ? TeamColor::Blue : TeamColor::Red));
        EXPECT_EQ(task.Record->WinnerTeamColor, static_cast<int>(TeamColor::Blue));
        for (const auto& manas : task.Battle->ManasByTeams) {
            ASSERT_EQ(manas.Manas.size(), 1u);
            EXPECT_EQ(manas.Manas[0].UserNo, manas.Team == static_cast<int>(TeamColor::Blue) ? kRightUser : kLeftUser);
        }
        EXPECT_EQ(LinesOf(*task.Battle, TeamColor::Blue).ScoreLines.at(0).TileIdxs, std::vector<int>{0});
        EXPECT_EQ(LinesOf(*task.Battle, TeamColor::Red).ScoreLines.at(0).TileIdxs, (std::vector<int>{0, 1}));
        EXPECT_EQ(LinesOf(*task.Battle, TeamColor::Red).ScoreLines.at(0).LineIdx, 1);
    }
}

// A replay hands each card to the field at its first step of 50 ms from
// 1.2 s before the card falls due, and numbers its objects then, the cards
// of one step in the order they were played. A card played before another
// must not be handed over at a later step, and a card's time must be a
// whole number of milliseconds.
struct PlayedCards {
    const char* name;
    int64_t firstDueTicks, secondDueTicks;  // the cards in the order they were played
    const char* refusal;                    // empty: the battle is kept
};

void PrintTo(const PlayedCards& cards, std::ostream* out) { *out << cards.name; }

class BattleRecordingCardsTest : public BattleRecordingTest, public ::testing::WithParamInterface<PlayedCards> {};

UnitSpawnData CardSpawn(uint64_t userNo, uint64_t seqNo, int64_t dueTicks) {
    auto units = std::make_shared<std::vector<std::shared_ptr<SummonUnit>>>();
    units->push_back(std::make_shared<SummonUnit>(seqNo, 1, 1, UnitSummonType::Unit, CardDifferentiateType::NONE, 0.0f,
                                                  0.0f, 1));
    return UnitSpawnData(userNo, 11, 101, units, dueTicks, 1, LineType::Middle, 0, "", 0, 1, UnitSpawnType::None, 0);
}

TEST_P(BattleRecordingCardsTest, KeepsABattleOnlyWhenAReplayHandsItsCardsOverInTheOrderTheyWerePlayed) {
    StorageBattle& storage = StorageBattle::instance();
    storage.SetTeamDirectionData(TeamDirection::TEAM_LEFT);
    storage.SetRoomData(kLeftUser, 1,
                        {Seated(kLeftUser, TeamDirection::TEAM_LEFT, 3), Seated(kRightUser, TeamDirection::TEAM_RIGHT, 7)},
                        1);
    BattleRecording recording;
    recording.Begin("room", BattleModeType::Training, 1, 1, {}, {});
    // The hand's card first, then the computer's.
    recording.AddSpawn(CardSpawn(kLeftUser, 7, GetParam().firstDueTicks));
    recording.AddSpawn(CardSpawn(kRightUser, 8, GetParam().secondDueTicks));
    const std::string refusal = GetParam().refusal;
    if (refusal.empty()) {
        const Replay::ReplayTask task = recording.Finish(kLeftUser, TeamDirection::NONE_TD, 0);
        std::vector<int64_t> dueMs;
        for (const auto& team : task.Battle->UnitsByTeam)
            for (const auto& unit : team.Units) dueMs.push_back(unit.SpawnTime);
        EXPECT_EQ(dueMs, (std::vector<int64_t>{GetParam().firstDueTicks / 10'000, GetParam().secondDueTicks / 10'000}));
        return;
    }
    try {
        recording.Finish(kLeftUser, TeamDirection::NONE_TD, 0);
        ADD_FAILURE() << "kept";
    } catch (const UnreplayableBattleError& e) {
        EXPECT_NE(std::string(e.what()).find(refusal), std::string::npos) << e.what();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cards, BattleRecordingCardsTest,
    ::testing::Values(PlayedCards{"DueInTheOrderPlayed", 30'000'000, 40'000'000, ""},
                      // Handed over at 1.2 s and 1.16 s: both at the step of 1.2 s.
                      PlayedCards{"DueEarlierButHandedOverAtTheSameStep", 24'000'000, 23'600'000, ""},
                      // Handed over at 1.2 s and 1.15 s, the step before.
                      PlayedCards{"HandedOverAStepEarlier", 24'000'000, 23'500'000,
                                  "card 101 of user 2, played after card 101 of user 1, would be handed to the field "
                                  "before it"},
                      PlayedCards{"DueBetweenMilliseconds", 41'999'970, 60'000'000,
                                  "card 101 of user 1 falls due at 41999970 ticks, between the whole milliseconds"}),
    [](const ::testing::TestParamInfo<PlayedCards>& info) { return std::string(info.param.name); });

}  // namespace
