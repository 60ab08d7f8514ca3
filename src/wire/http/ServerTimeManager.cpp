/*
 * Keeps a clock gap per kind of server and answers time questions by adding it to the device's
 * current UTC time. Because reads start from the device clock again, the result keeps advancing
 * between measurements. Midnight and expiry checks go through GetServerTime, and the lobby clock
 * forwards to the same singleton.
 */
#include "wire/http/ServerTimeManager.h"

#include <charconv>
#include <cmath>
#include <string>

#include "framework/Debug.h"
#include "framework/PlatformGameHooks.h"
#include "framework/Util.h"
#include "framework/enums/ServerType.h"

namespace krov {

namespace {
std::string GapText(double gap) {
    char buffer[32];
    // The shortest form of a double takes at most 24 characters, so the buffer suffices; to_chars
    // writes no terminator, hence the end pointer.
    auto end = std::to_chars(buffer, buffer + sizeof buffer, gap).ptr;
    return std::string(buffer, end);
}
}  // namespace

bool ServerTimeManager::ServerTimeUnitData::SetServerTimeGap(std::string_view serverTime) {
    DateTime server;
    try {
        server = Util::ConvertUnixTimeToDateTime(serverTime);
    } catch (const NumberFormatError&) {
        Debug::LogErrorWithAdditionalData("[ServerTimeUnitData] SetServerTimeGap, serverTime is not a number.",
                                          serverTime);
        return false;
    }
    // Positive when the server is ahead: 1.5 s ahead stores 1500. Dividing as doubles keeps
    // fractions of a millisecond.
    _serverGapMillieSecond =
        static_cast<double>(server.ticks - DateTime::UtcNow().ticks) / static_cast<double>(DateTime::kTicksPerMillisecond);
    Debug::Log("[ServerTimeUnitData] SetServerTimeGap, Gap(ms)= " + GapText(_serverGapMillieSecond));
    return true;
}

DateTime ServerTimeManager::ServerTimeUnitData::GetServerTime() const {
    // Rounds to the nearest tick, as the product of doubles may land just beside a whole one.
    const auto gapTicks = std::llround(_serverGapMillieSecond * static_cast<double>(DateTime::kTicksPerMillisecond));
    return {DateTime::UtcNow().ticks + gapTicks};
}

bool ServerTimeManager::SetServerTimeGap(ServerType serverType, std::string_view serverTime) {
    auto it = _serverTimeUnitDataDictionary.find(serverType);
    if (it != _serverTimeUnitDataDictionary.end()) return it->second.SetServerTimeGap(serverTime);
    // A refused first text leaves the clock unset, so its readers keep reporting that.
    ServerTimeUnitData measured;
    if (!measured.SetServerTimeGap(serverTime)) return false;
    _serverTimeUnitDataDictionary.emplace(serverType, measured);
    return true;
}

ServerTimeManager::ServerTimeUnitData& ServerTimeManager::GetServerTimeUnitData(ServerType serverType) {
    // Creating the record here also ends the error report in GetServerTime, which then returns
    // device time plus a gap of 0.
    return _serverTimeUnitDataDictionary[serverType];
}

DateTime ServerTimeManager::GetServerTime(ServerType serverType) {
    auto it = _serverTimeUnitDataDictionary.find(serverType);
    if (it == _serverTimeUnitDataDictionary.end()) {
        Debug::LogErrorOnLocal("[ServerTimeManager] GetServerTime, No server time unit data. type= " + EnumName(serverType));
        // Device time stands in, so midnight and expiry checks still get an answer.
        return DateTime::UtcNow();
    }
    return it->second.GetServerTime();
}

DateTime ServerTimeManager::GetMidNightTime(ServerType serverType) {
    return StartOfNextDay(GetServerTime(serverType));
}

bool ServerTimeManager::IsTimeOver(ServerType serverType, DateTime time) {
    // Equality counts as over: a difference of 0 gives true.
    return time.ticks - GetServerTime(serverType).ticks <= 0;
}

DateTime LobbyClockOfServerTime::Now() const { return ServerTimeManager::instance().GetServerTime(ServerType::kLobby); }

DateTime LobbyClockOfServerTime::GetMidNightTime() const {
    return ServerTimeManager::instance().GetMidNightTime(ServerType::kLobby);
}

bool LobbyClockOfServerTime::IsTimeOver(DateTime time) const {
    return ServerTimeManager::instance().IsTimeOver(ServerType::kLobby, time);
}

}  // namespace krov
