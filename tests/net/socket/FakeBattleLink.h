/*
 * Test doubles for the battle connection and the running battle: their overrides record calls in
 * public fields or answer from them, so a test can drive the matchmaking code without a battle
 * server and then read what it asked for. Install hands one object to both sides, so a value the
 * test sets later is what the next query returns.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "net/battle/BattleLinkServices.h"
#include "net/battle/NetClientInterfaces.h"
#include "net/socket/BattleLink.h"

namespace sockettest {

// Stands in for the battle connection of the running engine, installed by Install.
class FakeBattleLink : public krov::BattleLink {
public:
    static std::shared_ptr<FakeBattleLink> Install() {
        auto link = std::make_shared<FakeBattleLink>();
        krov::BattleLink::Install(link);
        return link;
    }

    bool IsConnecting() const override { return connecting; }
    std::string BattleToken() const override { return token; }
    void DisconnectServer() override { ++disconnects; }
    void RestartGame() override { ++restarts; }
    void StartInGame(const std::optional<std::vector<krov::HostInfoData>>& h, const std::string& battleToken,
                     MatchingDelegate matchingDelegate) override {
        // A missing host list and an empty one both leave hosts empty, so a test cannot tell them
        // apart here.
        hosts = h.value_or(std::vector<krov::HostInfoData>{});
        startedTokens.push_back(battleToken);
        onMatching = std::move(matchingDelegate);
    }

    bool connecting = false;
    std::string token;
    int disconnects = 0;
    int restarts = 0;
    std::vector<krov::HostInfoData> hosts;
    std::vector<std::string> startedTokens;
    MatchingDelegate onMatching;
};

// The battle that a forced logout may end, as the calls it heard.
struct EndingBattle : krov::RunningBattle {
    void SetBattleManager(krov::PlayMode) override {}
    void StopBattleTimer() override {}
    void ApplyPauseTime(int64_t) override {}
    // The comma operator counts the call and then returns true.
    bool EndBattleTimer() override { return ++timerEnds, true; }
    int timerEnds = 0;
};

}  // namespace sockettest
