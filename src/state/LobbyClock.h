#pragma once

#include <optional>
#include <string_view>

#include "framework/DateTime.h"

namespace krov {

// The lobby server's clock, by which the stores judge every server time.
DateTime LobbyServerTime();
// Whether `time` has been reached on the lobby server's clock.
bool IsLobbyTimeOver(DateTime time);
// The lobby server's time now as Unix milliseconds.
double LobbyServerUnixTime();
// A server time sent as decimal Unix milliseconds; none (and an error
// logged) for text that is no number.
std::optional<DateTime> ParseServerTime(std::string_view unixMilliseconds);

}  // namespace krov
