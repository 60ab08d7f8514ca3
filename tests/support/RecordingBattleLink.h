#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "net/battle/NetClientInterfaces.h"
#include "net/socket/BattleLink.h"

namespace testsupport {

// The battle connection as the hosts and token it was asked to join, with
// the answer of the battle server to give back; installed by Install.
struct RecordingBattleLink : krov::BattleLink {
    static std::shared_ptr<RecordingBattleLink> Install() {
        auto link = std::make_shared<RecordingBattleLink>();
        krov::BattleLink::Install(link);
        return link;
    }

    void StartInGame(const std::optional<std::vector<krov::HostInfoData>>& hosts, const std::string& token,
                     MatchingDelegate answer) override {
        joined = hosts.value_or(std::vector<krov::HostInfoData>{});
        battleToken = token;
        serverAnswer = std::move(answer);
    }
    std::vector<krov::HostInfoData> joined;
    std::string battleToken;
    MatchingDelegate serverAnswer;
};

}  // namespace testsupport
