#pragma once

#include <optional>
#include <vector>

#include "battle/field/BattleRoundData.h"

namespace krov {

// The rounds a wave replay plays through, as its manager keeps them; the
// wave timer counts them down in replays.
class ReplayWaveRounds {
public:
    virtual ~ReplayWaveRounds() = default;
    // The recorded rounds, ascending by number; none outside wave replays.
    virtual const std::optional<std::vector<BattleRoundData>>& battleRoundInfoList() const = 0;
    virtual int currentRoundIndex() const = 0;
};

}  // namespace krov
