#pragma once

#include <functional>

#include "framework/GSingleton.h"
#include "net/http/GameInfoNetManager.h"

namespace krov {

// The league, trophy and world-raid calendars with the user's standing in
// each, and the rewards of the previous league season and world raid.
class SeasonRequests : public GSingleton<SeasonRequests>, public GameRequestFamily {
public:
    using ReceiveLeagueSchdule = std::function<void()>;
    using ReceiveTrophySchedule = std::function<void()>;
    using ReceiveWorldRaidSchedule = std::function<void()>;
    using ReceiveLeagueReward = RewardGrant;
    using ReceiveWorldRaidReward = std::function<void()>;
    void RequestLeagueSchdule(ReceiveLeagueSchdule callBack);
    void RequestTrophySchedule(ReceiveTrophySchedule callBack);
    void RequestWorldRaidSchedule(ReceiveWorldRaidSchedule callBack);
    void RequestLeagueReward(ReceiveLeagueReward callBack);
    void RequestWorldRaidReward(ReceiveWorldRaidReward callBack);
};

}  // namespace krov
