#pragma once

#include <cstdint>

#include "engine/Link.h"

namespace krov {

// The kingdom rooms of the two socket servers, above the account store,
// joined whenever the user's kingdom record is built. Required.
class KingdomChannels : public engine::RequiredLink<KingdomChannels, "KingdomChannels"> {
public:
    virtual void JoinKingdomChannels(uint64_t kingdomNo) = 0;
};

}  // namespace krov
