// The user endpoints of the game API: the account, the lobby's user
// information, profiles, nicknames, contents, the win-card match and the
// wealth.
#include "framework/AssetBundleLoader.h"
#include "framework/Debug.h"
#include "net/http/GameReplyEntries.h"
#include "net/http/KingdomReplyEntries.h"
#include "net/http/SeasonReplyEntries.h"
#include "net/http/UserRequests.h"
#include "state/ProfileData.h"
#include "state/SmallRecords.h"
#include "state/StorageEvent.h"
#include "state/StorageNotice.h"
#include "state/StorageShop.h"
#include "state/StorageUser.h"
#include "state/UserData.h"
#include "state/KingdomData.h"
#include "state/KingdomPoolRecords.h"
#include "state/records/modes/BattleRuleDataManager.h"
#include "state/records/modes/SeasonSchedules.h"
#include "state/records/modes/TrophyUserData.h"
#include "state/records/modes/WinCardUserData.h"
#include "state/records/modes/WorldRaidUserData.h"
#include "state/records/shop/PackRecords.h"
#include "wire/http/HTTPRequest.h"
#include "wire/http/HTTPResponse.h"

namespace krov {

namespace {

using Entries = GameReplyEntries;

// The member map lives just as long as this call, so the converter gets a pointer that is good
// until it returns. DecodeDic throws when `key` is missing or holds no object, which is why the
// caller asks for the member's presence first.
template <class Record>
std::shared_ptr<Record> ConvertMembers(const HTTPResponse& res, const char* key) {
    const ReplyMembers members = res.DecodeDic(key);
    return Record::ConvertToData(&members);
}

// Steps 1 to 3: the player record and the win-card progress.
void ApplyPlayerAndWinCard(const HTTPResponse& res) {
    // The player record goes into storage before the user is fetched below, because the win-card
    // progress hangs on the user that is current after that step.
    StorageUser& storage = StorageUser::instance();
    // Level 1 and 0 points stand only for a reply without "player". Once "player" is there, both
    // are taken from it, and DecodeInt gives 0 for one that is missing or null.
    int level = 1, points = 0;
    if (Entries::Has(res, "player")) {
        storage.SetPlayerData(res.At("player"));
        level = res.DecodeInt(KeyPath("player", "winCardLevel"));
        points = res.DecodeInt(KeyPath("player", "winCardPoint"));
    }
    // A reply without "plunderInfo" counts as no streak at all: both streak counts become 0 and
    // overwrite the held ones, unlike most lobby members, whose absence leaves the stored value
    // alone.
    auto streaks = Entries::Has(res, "plunderInfo") ? ConvertMembers<TrophyUserData>(res, "plunderInfo")
                                                    : std::make_shared<TrophyUserData>(0, 0, 0, 0);
    const WinCardUserData winCard(level, points, streaks->winningStreakCount(), streaks->maxWinningStreakCount());
    auto user = storage.userData();
    if (!user) return;
    // A held record is updated in place, so whoever already shares it sees the new progress. A new
    // one is linked only when the user has none.
    if (const auto& held = user->winCardUserData())
        held->UpdateData(winCard);
    else
        user->SetWinCardUserDataLink(std::make_shared<WinCardUserData>(winCard));
}

// Takes each kind of pack by its own key. A missing key leaves that kind as stored, and an entry
// its converter returns nothing for is skipped without stopping the rest. A key that is present
// but holds no array throws, and the kinds handled before it stay stored.
void ApplyPacks(const HTTPResponse& res) {
    StorageUser& storage = StorageUser::instance();
    Entries::StorePacksWhenPresent(res);
    if (Entries::Has(res, "adsPacks"))
        for (const HTTPResponse& e : res.DecodeArr("adsPacks"))
            if (auto pack = BoosterData::ConvertToData(e, true)) {
                // Read before the move: afterwards `pack` is empty, and the slot's state still
                // needs the number.
                const int slotNo = pack->slotNo();
                storage.SetAdsSlotBoosterPack(std::move(pack));
                // The stored state is the opposite of the reply's "closed". A missing or null
                // "closed" decodes as false, so the slot then gets the state true.
                storage.SetAdsSlotState(slotNo, !e.DecodeBool("closed"));
            }
    using Setter = void (StorageUser::*)(std::shared_ptr<FreeBoosterData>);
    // These four kinds share one record type and differ only in key and setter, so a row here is
    // all the loop needs for each. "tempPacks" has its own loop because its record is another
    // type.
    const std::pair<const char*, Setter> freeKinds[] = {{"freeHugePacks", &StorageUser::SetFreeHugeBoosterPack},
                                                       {"freePacks", &StorageUser::SetFreeBoosterPack},
                                                       {"tilePacks", &StorageUser::SetTileBoosterPack},
                                                       {"arenaPacks", &StorageUser::SetArenaBoosterPack}};
    for (const auto& [key, set] : freeKinds)
        if (Entries::Has(res, key))
            for (const HTTPResponse& e : res.DecodeArr(key))
                if (auto pack = FreeBoosterData::ConvertToData(e)) (storage.*set)(std::move(pack));
    // Temporary packs follow the same rule as the others: no key, no change.
    if (Entries::Has(res, "tempPacks"))
        for (const HTTPResponse& e : res.DecodeArr("tempPacks"))
            if (auto pack = TemporaryPackData::ConvertToData(e)) storage.SetTemporaryPack(std::move(pack));
}

// The kingdom step: answers whether the user has lost the kingdom.
bool ApplyKingdom(const HTTPResponse& res) {
    // Losing a kingdom takes two facts: the stored user has a kingdom number, and the reply has no
    // "kingdom". With number 77 and no "kingdom" the answer is true; with number 0, or no user, it
    // is false whatever the reply says, and the reply's kingdom is not read.
    auto user = StorageUser::instance().userData();
    const uint64_t kingdomNo = user ? user->GetUserKingdomNo() : 0;
    if (kingdomNo == 0) return false;
    auto& pool = KingdomDataPoolManager::instance();
    // Stale at once, so that the next kingdom request reloads it whatever follows.
    if (auto pooled = pool.GetKingdomData(kingdomNo)) pooled->SetDataAvailableTimeToNow();
    // The absence of the member is itself the message here, so it clears the held kingdom data
    // instead of leaving it as it was.
    if (!Entries::Has(res, "kingdom")) {
        StorageUser::instance().ClearKingdomData();
        return true;
    }
    // The record from the pool is handed over as the target for the reply's kingdom, looked up
    // under the number the user holds.
    KingdomReplyEntries::DecodeAndPoolKingdom(res, pool.GetKingdomData(kingdomNo));
    KingdomReplyEntries::MergePrivateKingdomLists(res);
    return false;
}

// Steps 26 to 39: the seasons of league, trophy, gold rush, mini-game and world raid.
void ApplyModeSeasons(const HTTPResponse& res, UserData* user) {
    // `user` is borrowed for the length of this call. The gold rush number is the one value here
    // that goes to the storage directly and not by way of `user`.
    SeasonReplyEntries::ApplyLeague(res, user);
    SeasonReplyEntries::ApplyTrophy(res, user);
    if (Entries::Has(res, "goldRushAITableNo"))
        StorageUser::instance().SetCurrentGoldRushAiTableNo(res.DecodeInt("goldRushAITableNo"));
    SeasonReplyEntries::ApplyZorpGame(res, user);
    SeasonReplyEntries::ApplyWorldRaid(res, user);
}

// Serves two replies of different shape: the lobby's, where "on" and "events" lie under
// "contents", and that of the "contents" endpoint, where they lie at the top. The caller passes
// the level that holds them.
void ApplyContents(const HTTPResponse& contents) {
    if (Entries::Has(contents, "on")) StorageEvent::instance().SetContentsOnData(contents.At("on"));
    if (Entries::Has(contents, "events")) StorageEvent::instance().SetContentsEventData(contents.At("events"));
}

// Steps 40 to 54: contents, placements, rules, notices, stories, shop flags and rewards.
void ApplyLobbyExtras(const HTTPResponse& res) {
    StorageUser& storage = StorageUser::instance();
    // Most members below are optional, and a missing one keeps what is stored. Without this test a
    // missing number would decode as 0 and overwrite the stored one.
    auto present = [&](const char* key) { return Entries::Has(res, key); };
    if (present("contents")) ApplyContents(res.At("contents"));
    if (present("uniqueCards")) storage.SetOwendPlacementUniqueCardData(res.At("uniqueCards"), false);
    if (present("lineDeckSlots")) storage.SetLinePlacementUnit(res.At("lineDeckSlots"));
    if (present("battleRuleList")) BattleRuleDataManager::instance().SetBattleRuleDatas(res.At("battleRuleList"));
    if (present("cardWealth")) storage.SetCardRewardWealthDatas(res.At("cardWealth"));
    // The two current numbers are taken without a presence test, so a reply that lacks them sets
    // them to 0. The last rewarded patch note below is guarded and keeps its value instead.
    StorageNotice::instance().SetCurrNoticeNo(res.DecodeInt("currNoticeNo"));
    StorageNotice::instance().SetCurrPatchNoteNo(res.DecodeInt("currPatchNoteNo"));
    if (present("lastRewardPatchNoteNo")) storage.SetLastRewardPatchNoteNo(res.DecodeInt("lastRewardPatchNoteNo"));
    if (present("couponActive")) storage.SetCouponUIActive(res.DecodeBool("couponActive"));
    if (present("mainStorys")) storage.SetMainStoryData(res.At("mainStorys"));
    if (present("subStorys")) storage.SetSubStoryData(res.At("subStorys"));
    if (present("availableSubStoryNo")) storage.SetAvaliableSubStoryNo(res.DecodeInt("availableSubStoryNo"));
    // Gets the whole reply, not one member, so it is called whatever the reply holds.
    StorageShop::instance().SetShopFlag(res);
    if (present("loginReward")) storage.SetConnectionReward(res.At("loginReward"));
    if (present("renewalRewards")) storage.SetRenewalRewardData(res.At("renewalRewards"));
}

// Applies the lobby reply step by step, straight into the shared storages. Nothing is rolled back:
// if a step throws, the earlier ones stay applied, the later ones are not run and `callback` is
// not called. RequestUserInfo turns that case into its `onNotApplied`.
void ApplyUserInfo(const HTTPResponse& res, const UserRequests::ReceiveUserInfo& callback) {
    StorageUser& storage = StorageUser::instance();
    auto present = [&](const char* key) { return Entries::Has(res, key); };
    // Has to come first: the kingdom and season steps below read the user from the storage and
    // would otherwise work with the one from before this reply.
    ApplyPlayerAndWinCard(res);
    if (present("battleResults")) storage.SetBattleResultDataListDictionary(res.At("battleResults"));
    ApplyPacks(res);
    if (present("wealth")) Entries::ApplyWealthList(res);
    if (present("shop")) StorageShop::instance().SetShopData(res.At("shop"), true);
    if (present("shopItemLimits")) storage.SetShopItemLimitDataList(res.At("shopItemLimits"));
    if (present("shopItemActLimits")) storage.SetShopItemActLimitDataList(res.At("shopItemActLimits"));
    Entries::StoreQuestsWhenPresent(res);
    // Kept until the end, so that the callback hears of a lost kingdom only once all the other
    // records are in place.
    const bool isBanishedUser = ApplyKingdom(res);
    // Applied whatever the answer above, so also for a user who has no kingdom or has just lost
    // one.
    KingdomReplyEntries::ApplyPoolLists(res);
    if (present("cards")) {
        // The flag is cleared only when the reply brought cards and they were stored; without
        // "cards" it stays as it was.
        Entries::StoreCards(res);
        storage.SetIsUpdateCardData(false);
    }
    if (present("selectedRewards")) storage.SetHasTutorialSelectedRewardCard(res.At("selectedRewards"));
    // The raw pointer holds for this call, since the shared pointer it comes from lives at least
    // until the statement ends.
    ApplyModeSeasons(res, storage.userData().get());
    ApplyLobbyExtras(res);
    if (callback) callback(isBanishedUser);
}

}  // namespace

// The closure owns the callback, as in the requests below, so the caller's copy may be gone when
// the reply arrives. The quantities are stored before the callback runs, which can therefore read
// the new ones from storage.
void UserRequests::RequestUserWealthInfo(ReceiveUserWealthInfo callback) {
    Send(GetBaseRequest("user/wealth"), "RequestUserWealthInfo", [callback = std::move(callback)](const HTTPResponse& res) {
        GameReplyEntries::ApplyWealthList(res);
        if (callback) callback();
    });
}

// Built from a bare HTTPRequest and not from GetBaseRequest, as key and user number come from the
// arguments. Nothing is stored here; the callback gets the whole reply and decides what to do with
// it.
void UserRequests::RequestMyInfo(const std::string& key, uint64_t uid, ReceiveMyInfo callback) {
    HTTPRequest request("get_user");
    request.EncodeStr("key", key);
    request.EncodeUInt64("userNo", uid);
    // There may be no loader, so the pointer is tested; "tableHashKey" is written in either case.
    const AssetBundleLoader* loader = AssetBundleLoader::instance();
    request.EncodeStr("tableHashKey", loader ? loader->currentAssetBundleTableKey() : std::string());
    Send(std::move(request), "RequestMyInfo", [callback = std::move(callback)](const HTTPResponse& res) {
        if (callback) callback(res);
    });
}

void UserRequests::RequestUserInfo(ReceiveUserInfo callBack, std::function<void()> onNotApplied) {
    Send(GetBaseRequest("user/info"), "RequestUserInfo",
         [callBack = std::move(callBack), onNotApplied = std::move(onNotApplied)](const HTTPResponse& res) {
             // The callback runs inside this block as well, so an exception from it also leads to
             // `onNotApplied`, even though the records were applied by then.
             try {
                 ApplyUserInfo(res, callBack);
             } catch (const std::exception&) {
                 if (onNotApplied) onNotApplied();
                 // Passes the same exception on, so `onNotApplied` comes in addition to what Send
                 // does with a failing reply handler, not in place of it.
                 throw;
             }
         });
}

void UserRequests::RequestAnotherUserInfo(uint64_t anotherUserNo, ReceiveAnotherUserInfo callback) {
    HTTPRequest request = GetBaseRequest("get_another_user");
    request.EncodeUInt64("anotherUserNo", anotherUserNo);
    Send(std::move(request), "RequestAnotherUserInfo",
         [anotherUserNo, callback = std::move(callback)](const HTTPResponse& res) {
             // The number comes from the request, captured by value, since the handler may run
             // after this method has returned.
             auto profile = ProfileData::ConvertToData(res, anotherUserNo);
             // The quests are the signed-in user's, not the viewed player's.
             Entries::StoreQuestsWhenPresent(res);
             if (callback) callback(std::move(profile));
         });
}

void UserRequests::RequestUserPush(const std::string& pushRegId, bool enablePush, ReceiveUserPush callback) {
    HTTPRequest request = GetBaseRequest("user/push");
    request.EncodeStr("pushRegId", pushRegId);
    request.EncodeBool("enablePush", enablePush);
    Send(std::move(request), "RequestUserPush", [callback = std::move(callback)](const HTTPResponse& res) {
        // The state reported is the one in the reply, not the one asked for. A reply without
        // "enablePush" decodes as false, so the callback then hears that push is off even after a
        // request to turn it on.
        if (callback) callback(res.DecodeBool("enablePush"));
    });
}

void UserRequests::RequestUserPlayerInfo(ReceiveUserPlayerInfo callback) {
    Send(GetBaseRequest("user/player"), "RequestUserPlayerInfo", [callback = std::move(callback)](const HTTPResponse& res) {
        // Both records are optional and are left alone when missing, while the shop flags are
        // taken from every reply. The callback runs in all these cases, so it does not prove that
        // a player record came.
        if (Entries::Has(res, "player")) {
            Debug::LogWarning("[GameInfoNetManager] RequestUserPlayerInfo,  Response Player Info");
            StorageUser::instance().SetPlayerData(res.At("player"));
        }
        if (Entries::Has(res, "battleResults"))
            StorageUser::instance().SetBattleResultDataListDictionary(res.At("battleResults"));
        StorageShop::instance().SetShopFlag(res);
        if (callback) callback();
    });
}

void UserRequests::RequestNickSet(const std::string& nick, ReceiveNickSet callBack) {
    HTTPRequest request = GetBaseRequest("user/nick/change");
    request.EncodeStr("nick", nick);
    Send(std::move(request), "RequestNickSet", [callBack = std::move(callBack)](const HTTPResponse& res) {
        // A reply without the nick is only logged; the wealth is still applied and the callback
        // still runs. The new nick is not stored here.
        if (!Entries::Has(res, "nick")) Debug::LogError("[GameInfoNetManager] RequestNickSet, nick is empty");
        // The order matters: the report is created before the new quantities are stored and sent
        // after, so that the change lies between the two.
        const WealthSpendReport spend;
        Entries::ApplyWealthList(res);
        spend.Send("user/nick/change");
        if (callBack) callBack();
    });
}

void UserRequests::RequestNickCheck(const std::string& nick, ReceiveNickCheck callBack) {
    HTTPRequest request = GetBaseRequest("user/nick/validation");
    request.EncodeStr("nick", nick);
    Send(std::move(request), "RequestNickCheck", [callBack = std::move(callBack)](const HTTPResponse& res) {
        // Five of the arguments are bool, so the compiler would not notice two of them swapped;
        // keep them in the order of ReceiveNickCheck. A missing flag decodes as false, which reads
        // as no objection on that point, and missing words become an empty text.
        if (callBack)
            callBack(res.DecodeBool("hasPunctuation"), res.DecodeBool("hasWhitespace"), res.DecodeBool("hasProhibitedWord"),
                     res.DecodeBool("invalidLength"), res.DecodeBool("duplicated"),
                     res.DecodeStr("prohibitedWords").value_or(std::string()));
    });
}

void UserRequests::RequestContentsState(ReceiveContentsState callBack) {
    Send(GetBaseRequest("contents"), "RequestContentsState", [callBack = std::move(callBack)](const HTTPResponse& res) {
        // This reply has "on" and "events" at its top level, so it is passed as a whole.
        ApplyContents(res);
        if (callBack) callBack();
    });
}

void UserRequests::RequestPlunderMatchingInfo(ReceiveMatchingInfo callback) {
    Send(GetBaseRequest("match/plunder"), "RequestPlunderMatchingInfo",
         [callback = std::move(callback)](const HTTPResponse& res) {
             // The result is dropped; the call is there because it throws when "wealth" is missing
             // or no array, and the callback is then not reached.
             res.DecodeArr("wealth");  // required, though its quantities are not applied
             // A missing host or token arrives as an empty text and a missing port as 0. They are
             // not rejected here, so the callback has to expect them.
             if (callback)
                 callback(res.DecodeStr("host").value_or(std::string()), res.DecodeInt("port"),
                          res.DecodeStr("token").value_or(std::string()));
         });
}

// Passes the platform services' request on to the shared UserRequests, so they need to know only
// the interface and `applied` runs once the quantities are stored.
void WealthRequestOfGameApi::RequestUserWealthInfo(std::function<void()> applied) {
    UserRequests::instance().RequestUserWealthInfo(std::move(applied));
}

}  // namespace krov
