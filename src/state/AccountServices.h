#pragma once

#include <climits>
#include <cstdint>
#include <functional>

#include "framework/GSingleton.h"

namespace krov {

// What the account store asks of the areas built on top of it: the
// kingdom pool, the two socket servers and the tutorial. Each area fills
// its hook when it starts (a new engine starts empty); an empty hook does
// nothing, and the tutorial counts as finished.
class AccountServices : public GSingleton<AccountServices> {
public:
    std::function<void(uint64_t kingdomNo)> removeKingdomData;
    std::function<void(uint64_t kingdomNo)> joinMessageServerKingdomChannel;
    std::function<void(uint64_t kingdomNo)> joinMatchmakingServerKingdomChannel;
    // The current step of the normal tutorial track.
    std::function<int()> normalTutorialStep;

    void RemoveKingdomData(uint64_t kingdomNo) const {
        if (removeKingdomData) removeKingdomData(kingdomNo);
    }
    void JoinKingdomChannels(uint64_t kingdomNo) const {
        if (joinMessageServerKingdomChannel) joinMessageServerKingdomChannel(kingdomNo);
        if (joinMatchmakingServerKingdomChannel) joinMatchmakingServerKingdomChannel(kingdomNo);
    }
    int NormalTutorialStep() const { return normalTutorialStep ? normalTutorialStep() : INT_MAX; }
};

}  // namespace krov
