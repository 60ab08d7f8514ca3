#include "BattleLines.h"

#include <cstdio>
#include <ostream>

#include "battle/field/BattleManagerBase.h"
#include "framework/Enum.h"
#include "framework/enums/BattleEnums.h"
#include "framework/enums/GameResult.h"
#include "framework/enums/LineType.h"
#include "state/StorageBattle.h"
#include "state/records/battlefield/UnitSpawnData.h"

namespace krov {

namespace {

std::string Seconds(double seconds) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", seconds);
    return text;
}

}  // namespace

void BattleLinePrinter::CardLanded(const UnitSpawnData& spawn) {
    // Placements and the units a card brings along are not cards played.
    if (spawn.unitNo() == 0 || spawn.spawnType() != UnitSpawnType::None) return;
    const bool player = spawn.userNo() == StorageBattle::instance().myUserNo();
    out_ << "summon " << Seconds(static_cast<double>(spawn.spawnTimeTicks()) / 10'000'000.0) << "s "
         << (player ? "player" : "opponent") << " card " << spawn.cardTableNo() << " line "
         << EnumName(spawn.lineType()) << " tile " << spawn.tileNo() << "\n";
}

void BattleLinePrinter::BattleEnded(const BattleManagerBase& manager, GameResult result, double endSeconds) {
    const StorageBattle& battle = StorageBattle::instance();
    const char* winner = result == GameResult::Win || result == GameResult::CastleWin ? "player"
                         : result == GameResult::Lose                                   ? "opponent"
                                                                                        : "draw";
    out_ << "result " << winner << " (" << EnumName(result) << ") at " << Seconds(endSeconds) << "s, stars player "
         << manager.GetStarCount(battle.alliesTeamDirection()) << " opponent "
         << manager.GetStarCount(battle.enemiesTeamDirection()) << ", placements lost player "
         << manager.GetPlacementDestroyedCount(battle.alliesTeamDirection()) << " opponent "
         << manager.GetPlacementDestroyedCount(battle.enemiesTeamDirection()) << std::endl;
}

}  // namespace krov
