#pragma once

#include <chrono>
#include <functional>
#include <thread>

#include "framework/enums/ServiceEnums.h"
#include "net/battle/BattleTestServer.h"
#include "net/battle/NetClientInterfaces.h"
#include "tables/indexes/IndexedTableFixture.h"

namespace battletest {

// The engine on its fake clocks, with an empty data folder, and a loopback battle server. The socket
// work runs on real threads, so a test runs frames of no time until what it
// waits for has happened, with a generous real-time bound.
class BattleLinkFixture : public testsupport::IndexedTableFixture {
protected:
    bool PumpUntil(const std::function<bool()>& done, double frameSeconds = 0) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            Frame(frameSeconds);
            std::this_thread::yield();
        }
        return true;
    }
    // One engine frame; tests of the bare client also run its per-frame work here.
    virtual void Frame(double seconds) { Step(seconds); }

    krov::HostInfoData LoopbackHost(uint16_t port) const {
        return {"127.0.0.1", port, static_cast<int32_t>(krov::AddressFamily::IPv4)};
    }

    BattleTestServer server;
};

}  // namespace battletest
