#pragma once

namespace krov {

class HTTPResponse;
class UserData;

// The mode seasons that "user/info" and the season replies share. Each sets
// the user's membership flag, merges its standing record into the held one
// (or links it when none is held) and replaces the current and previous
// calendars, each when present. Without a user record only the calendars
// are applied.
class SeasonReplyEntries {
public:
    static void ApplyLeague(const HTTPResponse& res, UserData* user);
    static void ApplyTrophy(const HTTPResponse& res, UserData* user);
    // The mini-game has a standing and no calendar.
    static void ApplyZorpGame(const HTTPResponse& res, UserData* user);
    // `withSchedules` false leaves the calendars for replies that carry none.
    static void ApplyWorldRaid(const HTTPResponse& res, UserData* user, bool withSchedules = true);
};

}  // namespace krov
