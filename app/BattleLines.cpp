#include "BattleLines.h"

#include <charconv>
#include <ostream>

#include "battle/field/BattleManagerBase.h"
#include "framework/Enum.h"
#include "framework/LogText.h"
#include "framework/enums/BattleEnums.h"
#include "framework/enums/GameResult.h"
#include "framework/enums/LineType.h"
#include "state/StorageBattle.h"
#include "state/records/battlefield/UnitSpawnData.h"

namespace krov {

namespace {

// Two decimals, rounded as printf's "%.2f" rounds them.
std::string Seconds(double seconds) {
    char text[32];
    return {text, std::to_chars(text, text + sizeof text, seconds, std::chars_format::fixed, 2).ptr};
}

}  // namespace

void BattleLinePrinter::CardLanded(const UnitSpawnData& spawn) {
    // Placements and the units a card brings along are not cards played.
    if (spawn.unitNo() == 0 || spawn.spawnType() != UnitSpawnType::None) return;
    const bool player = spawn.userNo() == StorageBattle::instance().myUserNo();
    // Written whole, in one call on the stream.
    LogText line;
    line << "summon " << Seconds(static_cast<double>(spawn.spawnTimeTicks()) / 10'000'000.0) << "s "
         << (player ? "player" : "opponent") << " card " << spawn.cardTableNo() << " line "
         << EnumName(spawn.lineType()) << " tile " << spawn.tileNo() << '\n';
    out_ << line.view();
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
