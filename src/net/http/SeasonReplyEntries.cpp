/*
 * Writes the season parts of a reply into the user's record and into the calendar managers. Each
 * public method names its mode's keys and setters and leaves the work to two templates: one merges
 * or links the standing, the other sets the current and previous calendars. The membership flag is
 * set first, where the mode has one. A null user skips the flag and the standing but not the
 * calendars.
 */
#include "net/http/SeasonReplyEntries.h"

#include "net/http/GameReplyEntries.h"
#include "state/SmallRecords.h"
#include "state/UserData.h"
#include "state/records/modes/SeasonSchedules.h"
#include "state/records/modes/TrophyUserData.h"
#include "state/records/modes/WorldRaidUserData.h"
#include "wire/http/HTTPResponse.h"
#include "wire/http/ReplyMembers.h"

namespace krov {

namespace {

using Entries = GameReplyEntries;

// `held` and `link` are pointers to UserData members, the getter and the setter of one mode's
// standing. They must belong to the same mode, or the record would be tested in one place and
// stored in another.
template <class Record, class Held, class Link>
void ApplyStanding(const HTTPResponse& res, const char* key, UserData* user, Held held, Link link) {
    if (!user || !Entries::Has(res, key)) return;
    const ReplyMembers members = res.DecodeDic(key);
    auto record = Record::ConvertToData(&members);
    // A record that cannot be converted leaves the held standing as it is.
    if (!record) return;
    // Updating in place keeps the same object, so whoever already holds it sees the new values; a
    // new record is linked only when there is none.
    if (const auto& stored = (user->*held)())
        stored->UpdateData(record.get());
    else
        (user->*link)(std::move(record));
}

// Each key is tested on its own, so a reply with only the current calendar keeps the previous one.
// Both setters must belong to the manager passed in.
template <class Manager>
void ApplyCalendars(const HTTPResponse& res, const char* current, const char* previous, Manager& manager,
                    void (Manager::*setCurrent)(const HTTPResponse&), void (Manager::*setPrevious)(const HTTPResponse&)) {
    if (Entries::Has(res, current)) (manager.*setCurrent)(res.At(current));
    if (Entries::Has(res, previous)) (manager.*setPrevious)(res.At(previous));
}

}  // namespace

void SeasonReplyEntries::ApplyLeague(const HTTPResponse& res, UserData* user) {
    if (user) user->setIsInLeague(res.DecodeBool("isInLeague"));
    ApplyStanding<ArenaUserData>(res, "leagueInfo", user, &UserData::leagueUserData, &UserData::SetLeagueUserDataLink);
    ApplyCalendars(res, "leagueSchedules", "prevLeagueSchedules", LeagueDataManager::instance(),
                   &LeagueDataManager::SetLeagueScheduleDataDictionay,
                   &LeagueDataManager::SetLeaguePrevScheduleDataDictionay);
}

void SeasonReplyEntries::ApplyTrophy(const HTTPResponse& res, UserData* user) {
    if (user) user->setIsInTrophy(res.DecodeBool("isInTrophy"));
    ApplyStanding<TrophyUserData>(res, "trophyInfo", user, &UserData::trophyUserData, &UserData::SetTrophyUserDataLink);
    ApplyCalendars(res, "trophySchedules", "prevTrophySchedules", TrophyDataManager::instance(),
                   &TrophyDataManager::SetTrophyScheduleDataDictionary,
                   &TrophyDataManager::SetTrophyPrevScheduleDataDictionary);
}

void SeasonReplyEntries::ApplyZorpGame(const HTTPResponse& res, UserData* user) {
    // Uses the same record type as the trophy mode but its own getter and link, so the two
    // standings stay separate.
    ApplyStanding<TrophyUserData>(res, "zorpGameInfo", user, &UserData::zorpGameUserData,
                                  &UserData::SetZorpGameUserDataLink);
}

void SeasonReplyEntries::ApplyWorldRaid(const HTTPResponse& res, UserData* user, bool withSchedules) {
    if (user) user->setIsInWorldRaid(res.DecodeBool("isInWorldRaid"));
    ApplyStanding<WorldRaidUserData>(res, "worldRaidInfo", user, &UserData::worldRaidUserData,
                                     &UserData::SetWorldRaidUserDataLink);
    // Affects the calendars alone; the flag and the standing above are applied in either case.
    if (withSchedules)
        ApplyCalendars(res, "worldRaidSchedules", "prevWorldRaidSchedules", WorldRaidDataManager::instance(),
                       &WorldRaidDataManager::SetWorldRaidScheduleDataDictionary,
                       &WorldRaidDataManager::SetWorldRaidPrevScheduleDataDictionary);
}

}  // namespace krov
