#pragma once

#include <memory>
#include <vector>

#include "battle/objects/BattleFieldQueries.h"
#include "framework/enums/BattleModeType.h"
#include "framework/enums/LadderTier.h"
#include "state/InGameUserData.h"
#include "state/StorageBattle.h"
#include "state/UserData.h"
#include "state/records/battlefield/StageManager.h"
#include "tables/indexes/IndexedTableFixture.h"

namespace testsupport {

// A battle on the sample data: the Ladder rule's field (tiles of 3 units,
// lines of 9, 11 and 9 tiles), the player (user 1) on the left and the
// opponent (user 2) on the right.
class BattleFixture : public IndexedTableFixture {
protected:
    static constexpr uint64_t kMe = 1, kThem = 2;

    void SetUp() override {
        CopyRepositorySheets();
        krov::StageManager::instance().InitStage(krov::LadderTier::Prologue, krov::BattleModeType::Ladder, 1);
        SeatUsers({{kMe, Protocol::TeamDirection::TEAM_LEFT}, {kThem, Protocol::TeamDirection::TEAM_RIGHT}});
    }
    // A test that steps a manager of its own makes it the battle its objects
    // ask (krov::BattleFieldQueries), as the battle controller does; none is left after it.
    void TearDown() override {
        krov::BattleFieldQueries::SetCurrent(nullptr);
        IndexedTableFixture::TearDown();
    }

    // The battle's users by number and side; the first is the player.
    static void SeatUsers(const std::vector<std::pair<uint64_t, Protocol::TeamDirection>>& seats) {
        krov::StorageBattle::UserList users;
        for (const auto& [no, side] : seats) {
            auto user = std::make_shared<krov::UserData>(no, "u", "", 1, 0, krov::LadderTier::NONE, 0,
                                                         krov::UserData::kNoMaxTier, 0);
            user->SetInGameUserDataLink(
                std::make_shared<krov::InGameUserData>(Protocol::UserType::PLAYER, side, nullptr));
            users.push_back(user);
        }
        krov::StorageBattle::instance().SetTeamDirectionData(seats.front().second);
        krov::StorageBattle::instance().SetRoomData(seats.front().first, 0, users, 1);
    }
};

}  // namespace testsupport
