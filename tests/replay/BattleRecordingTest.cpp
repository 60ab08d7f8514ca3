#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <vector>

#include "battle/field/BattleManagerBase.h"
#include "framework/Enum.h"
#include "framework/enums/BattleEnums.h"
#include "framework/enums/BattleModeType.h"
#include "framework/enums/LadderTier.h"
#include "framework/enums/LineType.h"
#include "replay/BattleRecording.h"
#include "state/InGameUserData.h"
#include "state/StorageBattle.h"
#include "state/UserData.h"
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

}  // namespace
