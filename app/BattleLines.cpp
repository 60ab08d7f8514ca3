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

// The same for a time in ticks, ten million a second. One tick off an exact
// half of a hundredth lies far beyond the error of the division by ten
// million, so the whole hundredths round alike; the halves themselves, and
// times before the start or too long for that margin, go through the double.
std::string SecondsOfTicks(int64_t ticks) {
    constexpr int64_t kTicksPerHundredth = 100'000;
    constexpr int64_t kExactBelow = 1'000'000'000'000'000;
    const int64_t rest = ticks % kTicksPerHundredth;
    if (ticks < 0 || ticks >= kExactBelow || rest == kTicksPerHundredth / 2)
        return Seconds(static_cast<double>(ticks) / 10'000'000.0);
    const int64_t hundredths = ticks / kTicksPerHundredth + (rest > kTicksPerHundredth / 2 ? 1 : 0);
    char text[32];
    char* end = std::to_chars(text, text + sizeof text, hundredths / 100).ptr;
    const auto cents = static_cast<int>(hundredths % 100);
    *end++ = '.';
    *end++ = static_cast<char>('0' + cents / 10);
    *end++ = static_cast<char>('0' + cents % 10);
    return {text, end};
}

}  // namespace

void BattleLinePrinter::CardLanded(const UnitSpawnData& spawn) {
    // Placements and the units a card brings along are not cards played.
    if (spawn.unitNo() == 0 || spawn.spawnType() != UnitSpawnType::None) return;
    const bool player = spawn.userNo() == StorageBattle::instance().myUserNo();
    // Written whole, in one call on the stream.
    LogText line;
    line << "summon " << SecondsOfTicks(spawn.spawnTimeTicks()) << "s "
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
