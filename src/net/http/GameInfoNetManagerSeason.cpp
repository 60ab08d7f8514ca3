// The league, trophy and world-raid calendars with the user's standing in
// each, and the rewards of the previous league season and world raid.
#include "modes/records/SeasonRecords.h"
#include "modes/records/TrophyUserData.h"
#include "net/http/GameInfoNetManager.h"
#include "net/http/GameReplyEntries.h"
#include "net/http/core/HTTPRequest.h"
#include "net/http/core/HTTPResponse.h"
#include "shop/records/ShopItemPackData.h"
#include "state/SmallRecords.h"
#include "state/StorageUser.h"
#include "state/UserData.h"

namespace krov {

namespace {

using Entries = GameReplyEntries;

// A standing read from the reply's object at `key` when present: the user's
// record is updated in place, or linked when the user has none yet.
template <class Record, class Held, class Link>
void ApplyStanding(const HTTPResponse& res, const char* key, UserData& user, Held held, Link link) {
    // An absent key leaves the held record as it was; it does not clear the standing.
    if (!Entries::Has(res, key)) return;
    const ReplyMembers members = res.DecodeDic(key);
    auto record = Record::ConvertToData(&members);
    // held and link are UserData member functions passed in, which lets one body serve all three
    // contests. Updating in place keeps the object that UserData already hands out, so its holders
    // see the new values; linking a fresh record over it would leave them with the old one.
    if (auto stored = (user.*held)())
        stored->UpdateData(record.get());
    else
        (user.*link)(std::move(record));
}

// Serves both the schedule and the reward request, whose replies carry the same league members.
// Nothing is rolled back: if the standing fails to decode, isInLeague is already set and the
// calendars are not reached.
void ApplyLeagueSchedule(const HTTPResponse& res) {
    auto user = StorageUser::instance().userData();
    // Throwing leaves the reply handler before its callBack line, so the caller is not told of a
    // schedule that was never stored.
    if (!user) throw HTTPDecodeError("league schedule without a signed-in user record");
    // Read without a presence test, unlike the keys below, so a reply lacking it ends before the
    // standing or a calendar changes.
    user->setIsInLeague(res.DecodeBool("isInLeague"));
    ApplyStanding<ArenaUserData>(res, "leagueInfo", *user, &UserData::leagueUserData, &UserData::SetLeagueUserDataLink);
    auto& league = LeagueDataManager::instance();
    // Each calendar is handed over only if its key is there: a reply with leagueSchedules alone
    // leaves the previous season's calendar as it stands.
    if (Entries::Has(res, "leagueSchedules")) league.SetLeagueScheduleDataDictionay(res.At("leagueSchedules"));
    if (Entries::Has(res, "prevLeagueSchedules")) league.SetLeaguePrevScheduleDataDictionay(res.At("prevLeagueSchedules"));
}

// The world raid's membership and standing; the calendar only when asked.
void ApplyWorldRaid(const HTTPResponse& res, bool withSchedules) {
    auto user = StorageUser::instance().userData();
    if (!user) throw HTTPDecodeError("world raid schedule without a signed-in user record");
    user->setIsInWorldRaid(res.DecodeBool("isInWorldRaid"));
    ApplyStanding<WorldRaidUserData>(res, "worldRaidInfo", *user, &UserData::worldRaidUserData,
                                     &UserData::SetWorldRaidUserDataLink);
    // The reward request passes false, so calendar keys in its reply are not looked at, while
    // membership and standing are still refreshed.
    if (!withSchedules) return;
    auto& raid = WorldRaidDataManager::instance();
    if (Entries::Has(res, "worldRaidSchedules")) raid.SetWorldRaidScheduleDataDictionary(res.At("worldRaidSchedules"));
    if (Entries::Has(res, "prevWorldRaidSchedules"))
        raid.SetWorldRaidPrevScheduleDataDictionary(res.At("prevWorldRaidSchedules"));
}

}  // namespace

void GameInfoNetManager::RequestLeagueSchdule(ReceiveLeagueSchdule callBack) {
    SendWithReplyHandler(GetBaseRequest("league/schedule"), "RequestLeagueSchdule",
                         [callBack = std::move(callBack)](const HTTPResponse& res) {
                             ApplyLeagueSchedule(res);
                             // Last, so that the callback finds the new membership, standing and
                             // calendars in place; an empty callback is allowed.
                             if (callBack) callBack();
                         });
}

void GameInfoNetManager::RequestTrophySchedule(ReceiveTrophySchedule callBack) {
    SendWithReplyHandler(GetBaseRequest("trophy/schedule"), "RequestTrophySchedule",
                         [callBack = std::move(callBack)](const HTTPResponse& res) {
                             auto user = StorageUser::instance().userData();
                             if (!user) throw HTTPDecodeError("trophy schedule without a signed-in user record");
                             // Same order as the league: membership, then standing, then
                             // calendars. The steps stand inline because no reward reply here
                             // applies them a second time.
                             user->setIsInTrophy(res.DecodeBool("isInTrophy"));
                             ApplyStanding<TrophyUserData>(res, "trophyInfo", *user, &UserData::trophyUserData,
                                                           &UserData::SetTrophyUserDataLink);
                             auto& trophy = TrophyDataManager::instance();
                             if (Entries::Has(res, "trophySchedules"))
                                 trophy.SetTrophyScheduleDataDictionary(res.At("trophySchedules"));
                             if (Entries::Has(res, "prevTrophySchedules"))
                                 trophy.SetTrophyPrevScheduleDataDictionary(res.At("prevTrophySchedules"));
                             if (callBack) callBack();
                         });
}

void GameInfoNetManager::RequestWorldRaidSchedule(ReceiveWorldRaidSchedule callBack) {
    SendWithReplyHandler(GetBaseRequest("world/raid/schedule"), "RequestWorldRaidSchedule",
                         [callBack = std::move(callBack)](const HTTPResponse& res) {
                             ApplyWorldRaid(res, true);
                             if (callBack) callBack();
                         });
}

void GameInfoNetManager::RequestLeagueReward(ReceiveLeagueReward callBack) {
    SendWithReplyHandler(GetBaseRequest("league/reward"), "RequestLeagueReward",
                         [callBack = std::move(callBack)](const HTTPResponse& res) {
                             // The grant goes in first and is kept in a local, as the callback
                             // takes the decoded lists once the league part is done. A reply whose
                             // league part throws keeps the granted products and wealth applied
                             // but does not reach the callback.
                             const auto grant = Entries::ApplyGrantedReward(res);
                             ApplyLeagueSchedule(res);
                             if (callBack) callBack(grant.shopItemTableNos, grant.products, grant.productsFromPack);
                         });
}

void GameInfoNetManager::RequestWorldRaidReward(ReceiveWorldRaidReward callBack) {
    SendWithReplyHandler(GetBaseRequest("world/raid/reward"), "RequestWorldRaidReward",
                         [callBack = std::move(callBack)](const HTTPResponse& res) {
                             // The decoded lists are dropped, since this callback takes no
                             // arguments. Unlike the league reward, shopItemTableNos is not read
                             // here, so a reply without it still goes through.
                             Entries::ApplyProductList(res, "products");
                             Entries::ApplyProductList(res, "productsFromPack");
                             Entries::ApplyWealthList(res);
                             Entries::StoreItemEntriesIfPresent(res);
                             Entries::StoreEmoticonEntriesIfPresent(res);
                             Entries::ApplyQuestEntriesIfPresent(res);
                             ApplyWorldRaid(res, false);
                             if (callBack) callBack();
                         });
}

}  // namespace krov
