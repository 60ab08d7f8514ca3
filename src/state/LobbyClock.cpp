/*
 * Forwards clock queries to the lobby entry of ServerTimeManager, so callers need not name a
 * server type, and turns the time text a server sends into a DateTime.
 */
#include "state/LobbyClock.h"

#include <string>

#include "framework/Debug.h"
#include "framework/Util.h"
#include "framework/enums/ServerType.h"
#include "wire/http/ServerTimeManager.h"

namespace krov {

DateTime LobbyServerTime() { return ServerTimeManager::instance().GetServerTime(ServerType::kLobby); }

bool IsLobbyTimeOver(DateTime time) { return ServerTimeManager::instance().IsTimeOver(ServerType::kLobby, time); }

double LobbyServerUnixTime() { return Util::ConvertDateTimeToUnixTime(LobbyServerTime()); }

std::optional<DateTime> ParseServerTime(std::string_view unixMilliseconds) {
    try {
        return Util::ConvertUnixTimeToDateTime(unixMilliseconds);
    } catch (const NumberFormatError&) {
        Debug::LogError("[LobbyClock] ParseServerTime, not a time: '" + std::string(unixMilliseconds) + "'");
        return std::nullopt;
    }
}

}  // namespace krov
