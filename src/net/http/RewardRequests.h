/*
 * Declares the requests that fetch quests and collect rewards, coupons and advertisement grants.
 * Each call returns without a result: the reply is written to the shared stores first, and the
 * callback then runs, so it may read the new state there. Callbacks of the RewardGrant kind and
 * the login one also receive what was granted, for display. An empty callback is accepted
 * throughout. Coupons take two steps, since a code must be registered before its reward can be
 * collected.
 */
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "framework/GSingleton.h"
#include "net/http/GameInfoNetManager.h"

namespace krov {

// The fixed underlying type makes this a complete type, so std::optional can hold it by value
// below without the enumerators being known.
enum class QuestTargetType : int;

class UseCouponData;

// The quests, the login, patch-note and compensation rewards, coupons and
// the rewarded advertisements.
class RewardRequests : public GSingleton<RewardRequests>, public GameRequestFamily {
public:
    using ReceiverUserQuest = std::function<void()>;
    using ReceiverQuestData = std::function<void()>;
    using ReceiverQuestReferralNickName = std::function<void()>;
    using ReceiverQuestDone = std::function<void()>;
    using ReceiverQuestReward = RewardGrant;
    using ReceivePatchNoteReward = RewardGrant;
    using ReceiveCouponReward = RewardGrant;
    using ReceiverLoginReward = std::function<void(int shopItemPackTableNo, const ProductList& products,
                                                   const ProductList& productsFromPack)>;
    using ReceiveRenewalReward = std::function<void()>;
    using ReceiveCouponUse = std::function<void()>;
    using ReceiveUnprovidedCoupon = std::function<void()>;
    // The advertisement requests answer through the facade's plain completion callback.
    using ReceiverTutorialComplete = std::function<void()>;
    void RequestUserQuest(ReceiverUserQuest callBack);
    // Leaves the shop item limits untouched, unlike RequestUserQuest.
    void RequestQuestDataInfo(ReceiverQuestData callBack);
    void RequestQuestReward(int tableNo, ReceiverQuestReward callBack);
    void RequestQuestReffalNickName(const std::string& reffalNickName, ReceiverQuestReferralNickName callBack);
    // The list is owned by the request from here on, so the caller may drop or change its own copy
    // at once.
    void RequestQuestDone(std::vector<QuestDoneData> questDoneDataList, ReceiverQuestDone callBack);
    void RequestLoginReward(ReceiverLoginReward callBack);
    void RequestPatchNoteReward(ReceivePatchNoteReward callBack);
    // "notice_patchnote" in the language given; the reply's texts and numbers go to StorageNotice.
    void RequestNoticePatchNote(uint64_t localizeNo, std::function<void()> callBack);
    void RequestRenewalReward(ReceiveRenewalReward callBack);
    void RequestCouponUse(const std::string& code, ReceiveCouponUse callBack);
    // The coupon is read before the call returns and need not live until the reply; on success it
    // leaves the user's list.
    void RequestCouponReward(const UseCouponData& useCouponData, ReceiveCouponReward callBack);
    void RequestUnprovidedCoupon(ReceiveUnprovidedCoupon callBack);
    // "shopCardIdx" and "questType" are written only when given.
    void RequestAdsStart(int adsTableNo, ReceiverTutorialComplete callBack, std::optional<int> shopCardIndex = {},
                         std::optional<QuestTargetType> refreshQuestTargetType = {});
    void RequestAdsReward(int adsTableNo, ReceiverTutorialComplete callBack);
};

}  // namespace krov
