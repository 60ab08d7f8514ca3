// The league, trophy and world-raid calendars with the user's standing in
// each, and the rewards of the previous league season and world raid.
#include "net/http/GameReplyEntries.h"
#include "net/http/SeasonReplyEntries.h"
#include "net/http/SeasonRequests.h"
#include "state/StorageUser.h"
#include "state/UserData.h"
#include "state/records/shop/ShopItemPackData.h"
#include "wire/http/HTTPRequest.h"
#include "wire/http/HTTPResponse.h"

namespace krov {

namespace {

using Entries = GameReplyEntries;

// The season replies need the signed-in user's record: one that arrives
// after it is gone fails rather than redraw a page with nothing applied.
UserData* SignedInUser(const char* reply) {
    // A borrowed pointer: the record stays owned by StorageUser, so use it within the reply
    // handler and do not keep it.
    UserData* user = StorageUser::instance().userData().get();
    // `reply` only names the reply in the message, as in "league schedule without a signed-in user
    // record". The throw leaves the handler, so its callback does not run.
    if (!user) throw HTTPDecodeError(std::string(reply) + " without a signed-in user record");
    return user;
}

}  // namespace

void SeasonRequests::RequestLeagueSchdule(ReceiveLeagueSchdule callBack) {
    Send(GetBaseRequest("league/schedule"), "RequestLeagueSchdule",
                         [callBack = std::move(callBack)](const HTTPResponse& res) {
                             // SignedInUser is evaluated before ApplyLeague is entered. Without a
                             // user not even the calendars are applied, although ApplyLeague
                             // itself would accept a null user.
                             SeasonReplyEntries::ApplyLeague(res, SignedInUser("league schedule"));
                             if (callBack) callBack();
                         });
}

void SeasonRequests::RequestTrophySchedule(ReceiveTrophySchedule callBack) {
    Send(GetBaseRequest("trophy/schedule"), "RequestTrophySchedule",
                         [callBack = std::move(callBack)](const HTTPResponse& res) {
                             // The same order as for the league: the user check comes first, then
                             // flag, standing and calendars, then the callback.
                             SeasonReplyEntries::ApplyTrophy(res, SignedInUser("trophy schedule"));
                             if (callBack) callBack();
                         });
}

void SeasonRequests::RequestWorldRaidSchedule(ReceiveWorldRaidSchedule callBack) {
    Send(GetBaseRequest("world/raid/schedule"), "RequestWorldRaidSchedule",
                         [callBack = std::move(callBack)](const HTTPResponse& res) {
                             // Leaves `withSchedules` at its default of true, because this reply
                             // is the one that brings the calendars.
                             SeasonReplyEntries::ApplyWorldRaid(res, SignedInUser("world raid schedule"));
                             if (callBack) callBack();
                         });
}

// Collects the reward of the previous league season, then refreshes the league state from the same
// reply, so no separate schedule request is needed afterwards.
void SeasonRequests::RequestLeagueReward(ReceiveLeagueReward callBack) {
    Send(GetBaseRequest("league/reward"), "RequestLeagueReward",
                         [callBack = std::move(callBack)](const HTTPResponse& res) {
                             // The grant is applied before the user check on the next line, and
                             // its lists are kept for the callback.
                             const auto grant = Entries::ApplyGrantedReward(res);
                             SeasonReplyEntries::ApplyLeague(res, SignedInUser("league reward"));
                             if (callBack) callBack(grant.shopItemTableNos, grant.products, grant.productsFromPack);
                         });
}

void SeasonRequests::RequestWorldRaidReward(ReceiveWorldRaidReward callBack) {
    Send(GetBaseRequest("world/raid/reward"), "RequestWorldRaidReward",
                         [callBack = std::move(callBack)](const HTTPResponse& res) {
                             // The returned lists are dropped: this callback takes no arguments,
                             // unlike the league one.
                             Entries::ApplyProductList(res, "products");
                             Entries::ApplyProductList(res, "productsFromPack");
                             Entries::ApplyWealthList(res);
                             Entries::StoreItemsWhenPresent(res);
                             Entries::StoreEmoticonsWhenPresent(res);
                             Entries::StoreQuestsWhenPresent(res);
                             // `false` because the reward reply refreshes only the flag and the
                             // standing; the calendars from RequestWorldRaidSchedule stay in
                             // place.
                             SeasonReplyEntries::ApplyWorldRaid(res, SignedInUser("world raid reward"), false);
                             if (callBack) callBack();
                         });
}

}  // namespace krov
