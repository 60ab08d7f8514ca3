#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "state/KingdomChannels.h"

namespace testsupport {

// Kingdom channels that only note each kingdom joined, in order.
struct RecordedKingdomChannels : krov::KingdomChannels {
    void JoinKingdomChannels(uint64_t kingdomNo) override { joined.push_back(kingdomNo); }
    std::vector<uint64_t> joined;

    // Installed for the test's engine.
    static std::shared_ptr<RecordedKingdomChannels> Install() {
        auto channels = std::make_shared<RecordedKingdomChannels>();
        krov::KingdomChannels::Install(channels);
        return channels;
    }
};

}  // namespace testsupport
