#pragma once

#include "framework/PlatformGameHooks.h"

#include <map>
#include <string_view>

#include "framework/DateTime.h"
#include "framework/GSingleton.h"

namespace krov {

enum class ServerType : int;

// Judges server-given times on the server's clock: per kind of server, the
// gap between the server's time and the device's UTC time, measured once per
// sign-in, added to the device clock. Main thread only.
class ServerTimeManager : public GSingleton<ServerTimeManager> {
public:
    class ServerTimeUnitData {
    public:
        // `serverTime`: milliseconds since 1970-01-01 UTC as text. False
        // (and the gap kept) when the text is no number.
        bool SetServerTimeGap(std::string_view serverTime);
        DateTime GetServerTime() const;
        double gapMilliseconds() const { return _serverGapMillieSecond; }

    private:
        double _serverGapMillieSecond = 0;
    };

    bool SetServerTimeGap(ServerType serverType, std::string_view serverTime);
    // The record of that kind, created (gap 0) on first use.
    ServerTimeUnitData& GetServerTimeUnitData(ServerType serverType);
    DateTime GetServerTime(ServerType serverType);
    // 00:00:00 of the day after the server's current date.
    DateTime GetMidNightTime(ServerType serverType);
    // Whether `time` has been reached on the server's clock.
    bool IsTimeOver(ServerType serverType, DateTime time);


private:
    std::map<ServerType, ServerTimeUnitData> _serverTimeUnitDataDictionary;
};

// The lobby server's clock as the platform services read it.
class LobbyClockOfServerTime : public LobbyServerClock {
public:
    DateTime Now() const override;
    DateTime GetMidNightTime() const override;
    bool IsTimeOver(DateTime time) const override;
};

}  // namespace krov
