// Quests, the login, patch-note and compensation rewards, coupons and the
// rewarded advertisements.
#include <nlohmann/json.hpp>

#include "net/http/GameReplyEntries.h"
#include "net/http/RewardRequests.h"
#include "state/SmallRecords.h"
#include "state/StorageNotice.h"
#include "state/StorageShop.h"
#include "state/StorageUser.h"
#include "state/records/shop/ShopItemPackData.h"
#include "wire/http/HTTPRequest.h"
#include "wire/http/HTTPResponse.h"

namespace krov {

namespace {

using Entries = GameReplyEntries;

// The reply lists that the quest lists share; "user/quest" of the daily
// views also merges the shop item limits.
void ApplyQuestReply(const HTTPResponse& res, bool withShopItemLimits) {
    // Quests are stored before the limits, and every caller runs its callback after both, so a
    // callback that redraws a page finds the new state in place.
    Entries::StoreQuestsWhenPresent(res);
    // Both conditions must hold. RequestUserQuest alone passes true, so the other quest replies
    // leave the held limits as they are even if they carry the key; with true and no key the held
    // limits stay as well.
    if (withShopItemLimits && Entries::Has(res, "shopItemLimits"))
        StorageUser::instance().SetShopItemLimitDataList(res.At("shopItemLimits"));
}

// A null entry is no coupon: added, it could never be collected and would
// stop every later reward process at the head of the list.
void AddUsedCoupon(const HTTPResponse& entry) {
    // The declaration inside the condition tests the converted record, so a null one ends here and
    // nothing is added. The record is moved into the store, and no handle to it is kept on this
    // side.
    if (auto coupon = UseCouponData::ConverToData(entry)) StorageUser::instance().AddUseCouponData(std::move(coupon));
}

}  // namespace

// Shares the "user/quest" endpoint with RequestQuestDataInfo; the two differ in what they take
// from the reply, not in what they send. This one also takes the shop item limits.
void RewardRequests::RequestUserQuest(ReceiverUserQuest callBack) {
    Send(GetBaseRequest("user/quest"), "RequestUserQuest",
                         [callBack = std::move(callBack)](const HTTPResponse& res) {
                             ApplyQuestReply(res, true);
                             if (callBack) callBack();
                         });
}

// For callers that need the quests alone: the same reply as RequestUserQuest, but the `false`
// below leaves the shop item limits as they were.
void RewardRequests::RequestQuestDataInfo(ReceiverQuestData callBack) {
    Send(GetBaseRequest("user/quest"), "RequestQuestDataInfo",
                         [callBack = std::move(callBack)](const HTTPResponse& res) {
                             ApplyQuestReply(res, false);
                             if (callBack) callBack();
                         });
}

// Collects the reward of one quest. The reply is applied to the stores first, and the three lists
// read from it are then handed to the callback, which can show what was granted without reading
// the reply itself.
void RewardRequests::RequestQuestReward(int tableNo, ReceiverQuestReward callBack) {
    HTTPRequest request = GetBaseRequest("quest/reward");
    request.EncodeInt("tableNo", tableNo);
    Send(std::move(request), "RequestQuestReward",
                         [callBack = std::move(callBack)](const HTTPResponse& res) {
                             // The numbers are kept in a local because they go to the callback at
                             // the end, after all the stores have been updated.
                             const std::vector<int> shopItems = Entries::DecodeIntList(res, "shopItemTableNos");
                             // ApplyProductList both applies the list and returns it. The two keys
                             // are read separately so that the callback can tell directly granted
                             // products from those that came out of a pack.
                             const ProductList products = Entries::ApplyProductList(res, "products");
                             const ProductList fromPack = Entries::ApplyProductList(res, "productsFromPack");
                             Entries::ApplyWealthList(res);
                             Entries::StoreCostumesWhenPresent(res);
                             Entries::StoreItemsWhenPresent(res);
                             Entries::StoreEmoticonsWhenPresent(res);
                             Entries::StoreQuestsWhenPresent(res);
                             // Read whether present or not: a reply without them sets 0.
                             auto& user = StorageUser::instance();
                             user.SetUserLevelInfo(res.DecodeInt("level"));
                             user.SetUserExpInfo(res.DecodeInt("exp"));
                             if (callBack) callBack(shopItems, products, fromPack);
                         });
}

// The name is sent under "referNickname". The reply is treated as a quest reply, since what it
// changes here is the quest lists; the shop item limits are not touched.
void RewardRequests::RequestQuestReffalNickName(const std::string& reffalNickName,
                                                ReceiverQuestReferralNickName callBack) {
    HTTPRequest request = GetBaseRequest("quest/referral/nickname");
    request.EncodeStr("referNickname", reffalNickName);
    Send(std::move(request), "RequestQuestReffalNickName",
                         [callBack = std::move(callBack)](const HTTPResponse& res) {
                             ApplyQuestReply(res, false);
                             if (callBack) callBack();
                         });
}

// The list is taken by value so that it can be moved into shared storage without copying the
// caller's elements when the caller passes a temporary.
void RewardRequests::RequestQuestDone(std::vector<QuestDoneData> questDoneDataList, ReceiverQuestDone callBack) {
    // The body reads the list when it is written, also on a re-send: the
    // reply handler keeps it alive as long as the request.
    auto list = std::make_shared<std::vector<QuestDoneData>>(std::move(questDoneDataList));
    HTTPRequest request = GetBaseRequest("quest/done");
    // The encoder must be given `*list`, whose address stays fixed while the pointer is copied
    // about. Encoding the parameter instead would write an emptied vector that ends with this
    // call.
    request.EncodeList("questTargetTypes", *list);
    // `list` is captured although the handler never reads it. Without the capture the vector would
    // be freed when this method returns, while the body may still have to be written or written
    // again.
    Send(std::move(request), "RequestQuestDone",
                         [list, callBack = std::move(callBack)](const HTTPResponse& res) {
                             ApplyQuestReply(res, false);
                             if (callBack) callBack();
                         });
}

// Collects the login reward. It follows the same path as RequestQuestReward, but the callback gets
// the single pack number of the reply in place of a list of shop items.
void RewardRequests::RequestLoginReward(ReceiverLoginReward callBack) {
    Send(GetBaseRequest("login/reward"), "RequestLoginReward",
                         [callBack = std::move(callBack)](const HTTPResponse& res) {
                             const int shopItemPackTableNo = res.DecodeInt("tableNo");
                             const ProductList products = Entries::ApplyProductList(res, "products");
                             const ProductList fromPack = Entries::ApplyProductList(res, "productsFromPack");
                             Entries::ApplyWealthList(res);
                             Entries::StoreItemsWhenPresent(res);
                             Entries::StoreQuestsWhenPresent(res);
                             Entries::StoreCostumesWhenPresent(res);
                             // A reply without "loginReward" leaves the stored connection reward
                             // unchanged, while the products and wealth above are applied either
                             // way.
                             if (Entries::Has(res, "loginReward"))
                                 StorageUser::instance().SetConnectionReward(res.At("loginReward"));
                             if (callBack) callBack(shopItemPackTableNo, products, fromPack);
                         });
}

void RewardRequests::RequestPatchNoteReward(ReceivePatchNoteReward callBack) {
    Send(GetBaseRequest("patchnote/reward"), "RequestPatchNoteReward",
                         [callBack = std::move(callBack)](const HTTPResponse& res) {
                             // ApplyGrantedReward returns the three lists that the callback needs,
                             // so this handler only has to deal with the patch-note number itself.
                             const auto grant = Entries::ApplyGrantedReward(res);
                             // Tested first so that a reply without the number keeps the last
                             // rewarded patch note already recorded, rather than overwriting it
                             // with a decoded default.
                             if (Entries::Has(res, "lastRewardPatchNoteNo"))
                                 StorageUser::instance().SetLastRewardPatchNoteNo(res.DecodeInt("lastRewardPatchNoteNo"));
                             if (callBack) callBack(grant.shopItemTableNos, grant.products, grant.productsFromPack);
                         });
}

// Fetches the notice and the patch note together. Each text block is stored only when its object
// is in the reply, so a reply with "patchNote" alone leaves the notice texts as they were.
void RewardRequests::RequestNoticePatchNote(uint64_t localizeNo, std::function<void()> callBack) {
    HTTPRequest request = GetBaseRequest("notice_patchnote");
    request.EncodeUInt64("localizeNo", localizeNo);
    Send(std::move(request), "RequestNoticePatchNote", [callBack = std::move(callBack)](const HTTPResponse& res) {
        StorageNotice& notice = StorageNotice::instance();
        if (Entries::Has(res, "notice")) {
            // Inside a present object a text without a value becomes empty and replaces the old
            // one. A "notice" with title "A" and no contents therefore sets the title to "A" and
            // clears the contents, so that a new title never stands over an old text.
            notice.SetNoticeTitle(res.DecodeStr(KeyPath("notice", "title")).value_or(std::string()));
            notice.SetNoticeContents(res.DecodeStr(KeyPath("notice", "contents")).value_or(std::string()));
        }
        if (Entries::Has(res, "patchNote")) {
            notice.SetPatchTitle(res.DecodeStr(KeyPath("patchNote", "title")).value_or(std::string()));
            notice.SetPatchContents(res.DecodeStr(KeyPath("patchNote", "contents")).value_or(std::string()));
        }
        if (Entries::Has(res, "lastRewardPatchNoteNo"))
            StorageUser::instance().SetLastRewardPatchNoteNo(res.DecodeInt("lastRewardPatchNoteNo"));
        // The two current numbers are set from each reply, outside the presence tests above, and
        // before the callback so that it can compare them.
        notice.SetCurrNoticeNo(res.DecodeInt("currNoticeNo"));
        notice.SetCurrPatchNoteNo(res.DecodeInt("currPatchNoteNo"));
        if (callBack) callBack();
    });
}

void RewardRequests::RequestRenewalReward(ReceiveRenewalReward callBack) {
    Send(GetBaseRequest("season1/reward"), "RequestRenewalReward",
                         [callBack = std::move(callBack)](const HTTPResponse& res) {
                             // The returned list is dropped because this callback takes no
                             // arguments; the call is made for its effect on the stores.
                             Entries::ApplyProductList(res, "products");
                             Entries::ApplyWealthList(res);
                             // Read through RequiredArray instead of behind a Has test: the
                             // renewal rewards are the point of this reply, not an optional extra.
                             StorageUser::instance().SetRenewalRewardData(Entries::RequiredArray(res, "renewalRewards"));
                             if (callBack) callBack();
                         });
}

// Registers a code and grants nothing yet: the coupon joins the user's list, and its reward is
// collected later through RequestCouponReward.
void RewardRequests::RequestCouponUse(const std::string& code, ReceiveCouponUse callBack) {
    HTTPRequest request = GetBaseRequest("coupon/use");
    request.EncodeStr("code", code);
    Send(std::move(request), "RequestCouponUse",
                         [callBack = std::move(callBack)](const HTTPResponse& res) {
                             // The reply's root is itself the coupon record, whereas
                             // RequestUnprovidedCoupon finds its records inside "couponInfos".
                             AddUsedCoupon(res);
                             if (callBack) callBack();
                         });
}

// A coupon is identified by its prefix and type together, both in the request and when it is
// removed from the list after the reply.
void RewardRequests::RequestCouponReward(const UseCouponData& useCouponData, ReceiveCouponReward callBack) {
    HTTPRequest request = GetBaseRequest("coupon/reward");
    request.EncodeStr("prefix", useCouponData.prefix());
    request.EncodeStr("type", useCouponData.type());
    // The prefix and type are captured as values, not through `useCouponData`: that reference need
    // not outlive this call, and the reply arrives later.
    Send(std::move(request), "RequestCouponReward",
                         [prefix = useCouponData.prefix(), type = useCouponData.type(),
                          callBack = std::move(callBack)](const HTTPResponse& res) {
                             const auto grant = Entries::ApplyGrantedReward(res);
                             // Removed only after the grant has been applied. If applying it
                             // throws, this line is not reached and the coupon stays in the list.
                             StorageUser::instance().RemoveUseCouponData(prefix, type);
                             if (callBack) callBack(grant.shopItemTableNos, grant.products, grant.productsFromPack);
                         });
}

void RewardRequests::RequestUnprovidedCoupon(ReceiveUnprovidedCoupon callBack) {
    Send(GetBaseRequest("coupon/list/unprovided"), "RequestUnprovidedCoupon",
                         [callBack = std::move(callBack)](const HTTPResponse& res) {
                             // Entries are taken one by one, so a null one is skipped without
                             // losing the rest: of three entries with one that converts to null,
                             // two are added. An empty array adds nothing and the callback still
                             // runs.
                             for (const HTTPResponse& entry : res.DecodeArr("couponInfos")) AddUsedCoupon(entry);
                             if (callBack) callBack();
                         });
}

// Reports that an advertisement begins. The optional arguments describe what it was started for,
// and each goes into the body on its own.
void RewardRequests::RequestAdsStart(int adsTableNo, ReceiverTutorialComplete callBack,
                                     std::optional<int> shopCardIndex,
                                     std::optional<QuestTargetType> refreshQuestTargetType) {
    HTTPRequest request = GetBaseRequest("ads/start");
    request.EncodeInt("adsTableNo", adsTableNo);
    // The test is for presence, not value, so card index 0 is still sent. A plain int would need a
    // reserved number to mean "not given".
    if (shopCardIndex) request.EncodeInt("shopCardIdx", *shopCardIndex);
    if (refreshQuestTargetType) request.EncodeInt("questType", static_cast<int>(*refreshQuestTargetType));
    // The reply's content is not read; its arrival alone completes the request. What the
    // advertisement grants comes with RequestAdsReward.
    Send(std::move(request), "RequestAdsStart",
                         [callBack = std::move(callBack)](const HTTPResponse&) {
                             if (callBack) callBack();
                         });
}

void RewardRequests::RequestAdsReward(int adsTableNo, ReceiverTutorialComplete callBack) {
    HTTPRequest request = GetBaseRequest("ads/reward");
    request.EncodeInt("adsTableNo", adsTableNo);
    Send(std::move(request), "RequestAdsReward",
                         [callBack = std::move(callBack)](const HTTPResponse& res) {
                             // Both returned lists are dropped, as the callback takes no arguments
                             // and finds the result in the stores.
                             Entries::ApplyProductList(res, "products");
                             Entries::ApplyProductList(res, "productsFromPack");
                             Entries::StoreQuestsWhenPresent(res);
                             // `false` merges the shop into the cache. This reply follows one
                             // advertisement, so entries it does not mention have to survive.
                             if (Entries::Has(res, "shop")) StorageShop::instance().SetShopData(res.At("shop"), false);
                             // The server says whether a slot is closed and the store wants the
                             // opposite, hence the negation: "idx" 2 with "closed" false sets slot
                             // 2 to true. Slots not listed keep their state.
                             if (Entries::Has(res, "adsPacks"))
                                 for (const HTTPResponse& slot : res.DecodeArr("adsPacks"))
                                     StorageUser::instance().SetAdsSlotState(slot.DecodeInt("idx"),
                                                                             !slot.DecodeBool("closed"));
                             if (Entries::Has(res, "shopItemLimits"))
                                 StorageUser::instance().SetShopItemLimitDataList(res.At("shopItemLimits"));
                             if (callBack) callBack();
                         });
}

}  // namespace krov
