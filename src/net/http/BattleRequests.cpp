// Battles against the scripted opponent, the battle rules, the tutorial
// and the story stage rewards.
#include <algorithm>
#include <limits>

#include <nlohmann/json.hpp>

#include "framework/SaturatingTruncate.h"
#include "framework/enums/EconomyEnums.h"
#include "framework/enums/WealthType.h"
#include "net/http/BattleRequests.h"
#include "net/http/GameReplyEntries.h"
#include "net/http/GameServerBattleRules.h"
#include "net/http/HTTPHandlerBase.h"
#include "state/StorageShop.h"
#include "state/StorageUser.h"
#include "state/UserData.h"
#include "state/records/modes/BattleRuleDataManager.h"
#include "state/records/shop/PackRecords.h"
#include "state/records/shop/ShopItemPackData.h"
#include "wire/http/HTTPRequest.h"
#include "wire/http/HTTPResponse.h"

namespace krov {

namespace {

using Entries = GameReplyEntries;

void ApplySubStoriesIfPresent(const HTTPResponse& res) {
    if (Entries::Has(res, "subStorys")) StorageUser::instance().SetSubStoryData(Entries::RequiredArray(res, "subStorys"));
}

// The reward sums of a battle's products; each product counts where it fits.
// They add up in 64 bits and are handed on as ints, one past an int's range
// staying at its end: two large rewards never add up to a negative one.
struct BattleProductSums {
    int64_t arenaCoinReward = 0;
    // Takes only gold whose direction is BuffWinGoldUp. The battle's own gold arrives apart, in
    // "goldRewardQty", so the callback gets two figures.
    int64_t gainAdditionalGold = 0;
    int64_t gainWorldRaidPoint = 0;
    int64_t gainAdditionalCrystalPoint = 0;

    // The tests are independent, and a product matching none of them leaves the sums alone. With
    // deltas of 50 for Gold under BuffWinGoldUp and 30 for Gold under another direction,
    // gainAdditionalGold grows by 50 only. A negative delta lowers its sum.
    void Add(const HTTPResponse& entry) {
        const auto wealthType = static_cast<WealthType>(entry.DecodeInt("wealthType"));
        const auto directionType = static_cast<DirectionType>(entry.DecodeInt("directionType"));
        const int delta = entry.DecodeInt("deltaQuantity");
        if (wealthType == WealthType::PlunderTicket) arenaCoinReward += delta;
        if (directionType == DirectionType::BuffWinGoldUp && wealthType == WealthType::Gold) gainAdditionalGold += delta;
        if (wealthType == WealthType::WorldRaidPoint) gainWorldRaidPoint += delta;
        if (wealthType == WealthType::CrystalPoint) gainAdditionalCrystalPoint += delta;
    }
};

// The change between two gold totals as an int; a change past an int's range
// stays at its end rather than wrapping into a loss for a gain.
int GoldChange(uint64_t before, uint64_t after) {
    constexpr uint64_t kIntMax = std::numeric_limits<int>::max();
    // Comparing first keeps the unsigned subtraction from wrapping below zero. A rise from 1000 to
    // 1300 gives 300, and equal totals give 0.
    if (after >= before) return static_cast<int>(std::min(after - before, kIntMax));
    const uint64_t lost = before - after;
    // A fall from 1300 to 1000 gives -300. A loss of 2147483647 still fits when negated; one more
    // coin takes the other branch and gives -2147483648, so the cast never receives a value too
    // large for an int.
    return lost > kIntMax ? std::numeric_limits<int>::min() : -static_cast<int>(lost);
}

}  // namespace

// Products and wealth are applied before the callback runs, so it can read the new gold from
// StorageUser. The rule it is told comes from the reply, not from battleRuleNo.
void BattleRequests::RequestSingleBattleStart(BattleModeType battleModeType, int battleRuleNo,
                                              ReceiverSingleBattleStart callBack) {
    HTTPRequest request = GetBaseRequest("battle/start");
    request.EncodeInt("battleType", static_cast<int>(battleModeType));
    request.EncodeInt("battleRule", battleRuleNo);
    Send(std::move(request), "RequestSingleBattleStart",
                         [callBack = std::move(callBack)](const HTTPResponse& res) {
                             Entries::ApplyProductList(res, "products");
                             Entries::ApplyWealthList(res);
                             // With no token in the reply the callback gets an empty string.
                             // RequestSingleBattleResult later sends a battle's token back to
                             // close it.
                             const std::string token = res.DecodeStr("token").value_or("");
                             if (callBack)
                                 callBack(token, res.DecodeInt("aiTableNo"), res.DecodeInt("battleRule"),
                                          res.DecodeInt("stageNo"));
                         });
}

// Sends the finished battle's figures, then stores what the reply brings in the order results,
// products, sub stories, and calls back last. None of the figures reported is taken from the
// arguments: the callback sees what the reply says.
void BattleRequests::RequestSingleBattleResult(BattleModeType battleModeType, const std::string& battleToken,
                                               int score, int tileScore, GameResult gameResult, int aiLadderPoint,
                                               int destroyedCount, int64_t remainingTime,
                                               std::optional<std::vector<QuestDoneData>> questDoneDataList,
                                               ReceiverSingleBattleResult callBack) {
    // The list is read when the body is written (also on a re-send), so the
    // reply handler keeps it as long as the request lives.
    auto quests = std::make_shared<std::optional<std::vector<QuestDoneData>>>(std::move(questDoneDataList));
    HTTPRequest request = GetBaseRequest("battle/end");
    request.EncodeStr("token", battleToken);
    request.EncodeInt("score", score);
    request.EncodeInt("tileScore", tileScore);
    request.EncodeInt("battleType", static_cast<int>(battleModeType));
    request.EncodeInt("gameResult", static_cast<int>(gameResult));
    request.EncodeInt("aiLadderPoint", aiLadderPoint);
    request.EncodeInt("destroyedCount", destroyedCount);
    request.EncodeInt64("remainingTime", remainingTime);
    // No list and an empty list are different messages: an empty vector still goes through
    // EncodeList, and only a missing one is sent as null.
    if (quests->has_value())
        request.EncodeList("questTargetTypes", **quests);
    else
        request.EncodeStr("questTargetTypes", std::nullopt);
    // The battle's end waits for this reply: left unread, the battle would have no way on.
    Send(
        std::move(request), "RequestSingleBattleResult",
        ToldWhenUnreadable([quests, callBack = std::move(callBack)](const HTTPResponse& res) {
            if (Entries::Has(res, "battleResults"))
                StorageUser::instance().SetBattleResultDataListDictionary(res.At("battleResults"));
            // Reads 0 for a key the reply lacks, so a reply without, say, "tilePoint" still
            // reaches the callback with a plain zero.
            auto scalar = [&res](const char* key) { return Entries::Has(res, key) ? res.DecodeInt(key) : 0; };
            const int gainPackTableNo = scalar("shopItemNo");
            const int totalScore = scalar("totalScore");
            const int gainTilePoint = scalar("tilePoint");
            const int gainGold = scalar("goldRewardQty");
            const int ladderPointDelta = scalar("ladderPointDelta");
            // Taken from the reply and not from battleModeType; with the key absent it becomes the
            // enum value 0.
            const auto replyMode = static_cast<BattleModeType>(scalar("battleType"));
            const int destroyed = scalar("destroyedCount");
            const int64_t remaining = Entries::Has(res, "remainingTime") ? res.DecodeInt64("remainingTime") : 0;
            const int additionalPoint = scalar("additionalTrophyDelta");
            BattleProductSums sums;
            // Without "products" all four sums stay 0 and the stored product list is not touched.
            // With an empty array the list is set to an empty one.
            if (Entries::Has(res, "products")) {
                std::vector<ProductData> products;
                for (const HTTPResponse& entry : res.DecodeArr("products")) {
                    // Summed before the conversion, so an entry that ConvertToData turns down
                    // still counts toward the rewards reported though it is left out of the stored
                    // list.
                    sums.Add(entry);
                    if (auto product = ProductData::ConvertToData(entry)) products.push_back(*product);
                }
                StorageUser::instance().SetProductDataList(products);
            }
            ApplySubStoriesIfPresent(res);
            // Only the sums need narrowing, the other values being ints or, for the time, 64 bits
            // in the callback too. A sum of 3000000000 arrives as 2147483647.
            if (callBack)
                callBack(replyMode, gainPackTableNo, gainTilePoint, gainGold, SaturatingNarrow(sums.gainAdditionalGold),
                         ladderPointDelta, additionalPoint, destroyed, remaining, SaturatingNarrow(sums.arenaCoinReward),
                         totalScore, SaturatingNarrow(sums.gainWorldRaidPoint),
                         SaturatingNarrow(sums.gainAdditionalCrystalPoint));
        }));
}

// The callback means that the request was answered, not that rules came: it runs without
// "battleRuleList" too, and the rules held before then stay in place.
void BattleRequests::RequestBattleRule(ReceiverBattleRule callBack) {
    Send(GetBaseRequest("battle/battlerule"), "RequestBattleRule",
                         [callBack = std::move(callBack)](const HTTPResponse& res) {
                             if (Entries::Has(res, "battleRuleList"))
                                 BattleRuleDataManager::instance().SetBattleRuleDatas(res.At("battleRuleList"));
                             if (callBack) callBack();
                         });
}

// Lets code that knows only GameServerBattleRules start the request. `stored` runs once the
// reply's rules, if any, have been handed to BattleRuleDataManager.
void GameServerBattleRules::RequestBattleRule(std::function<void()> stored) {
    BattleRequests::instance().RequestBattleRule(std::move(stored));
}

// All the storing comes before the callback, so a tutorial step that continues from it finds its
// packs, cards and wealth in place.
void BattleRequests::RequestTutorialComplete(int tableNo, ReceiverTutorialComplete callBack, OnNoReply onNoReply) {
    HTTPRequest request = GetBaseRequest("tutorial/complete");
    request.EncodeInt("tableNo", tableNo);
    // The tutorial's step waits for this reply behind its blocker: left unread, the step would have no way on.
    Send(std::move(request), "RequestTutorialComplete",
                         ToldWhenUnreadable([callBack = std::move(callBack)](const HTTPResponse& res) {
                             auto& user = StorageUser::instance();
                             // The tier is written only when the reply has a player and a user
                             // record exists; with either missing the rest of the reply is still
                             // applied.
                             if (Entries::Has(res, "player"))
                                 if (auto record = user.userData())
                                     record->SetTier(static_cast<LadderTier>(res.DecodeInt(KeyPath("player", "tier"))));
                             Entries::StorePacksWhenPresent(res);
                             Entries::StoreCardsWhenPresent(res);
                             Entries::ApplyWealthList(res);
                             Entries::StoreCostumesWhenPresent(res);
                             Entries::StoreItemsWhenPresent(res);
                             Entries::StoreQuestsWhenPresent(res);
                             StorageShop::instance().SetShopFlag(res);
                             if (callBack) callBack();
                         }),
                         std::move(onNoReply));
}

// The gold gain is worked out from the stored total before and after the reply, as no gain is read
// from it.
void BattleRequests::RequestTutorialBattleResult(GameResult resultType, int tilePoint,
                                                 ReceiverTutorialBattleResult callBack) {
    HTTPRequest request = GetBaseRequest("tutorial/result");
    request.EncodeInt("type", static_cast<int>(resultType));
    request.EncodeInt("tilePoint", tilePoint);
    Send(std::move(request), "RequestTutorialBattleResult",
                         [callBack = std::move(callBack)](const HTTPResponse& res) {
                             auto& user = StorageUser::instance();
                             if (Entries::Has(res, "battleResults"))
                                 user.SetBattleResultDataListDictionary(res.At("battleResults"));
                             int gainPackTableNo = 0;
                             if (Entries::Has(res, "packs"))
                                 for (const HTTPResponse& entry : res.DecodeArr("packs")) {
                                     auto pack = BoosterData::ConvertToData(entry, false);
                                     // Read before the pack is moved into storage. With several
                                     // packs the callback is told the last one that converted, so
                                     // packs 11 and 12 report 12.
                                     if (pack) gainPackTableNo = pack->tableNo();
                                     user.SetBoosterPackData(std::move(pack));
                                 }
                             int gainGold = 0;
                             if (Entries::Has(res, "wealth")) {
                                 // Has to be read before ApplyWealthList changes the stored total;
                                 // read afterwards, the gain would come out as 0. If "wealth"
                                 // moves gold from 500 to 650, gainGold is 150.
                                 const uint64_t before = user.gold();
                                 Entries::ApplyWealthList(res);
                                 gainGold = GoldChange(before, user.gold());
                             }
                             const int gainTilePoint = Entries::Has(res, "tilePoint") ? res.DecodeInt("tilePoint") : 0;
                             if (callBack) callBack(gainPackTableNo, gainTilePoint, gainGold);
                         });
}

// The callback comes after all of the reply has been stored, so a reply that ends early, such as
// at a deck the user lacks, does not reach it.
void BattleRequests::RequestSubStoryClear(int subStoryTableNo, ReceiveSubStoryClear callBack, OnNoReply onNoReply) {
    HTTPRequest request = GetBaseRequest("story/clear");
    request.EncodeInt("storyNo", subStoryTableNo);
    // Made before the send, which takes `onNoReply`.
    ReplyHandler apply = ToldWhenAwaited(onNoReply, [callBack = std::move(callBack)](const HTTPResponse& res) {
        auto& user = StorageUser::instance();
        // Taken ahead of all the steps that follow, so the spend report gets the wealth as it
        // stood before the reward. Copied further down, it could already include the reward.
        const auto before = user.GetUserWealthDictionaryCopy();
        const int shopItemPackTableNo = res.DecodeInt("tableNo");
        const ProductList products = Entries::ApplyProductList(res, "products");
        const ProductList fromPack = Entries::ApplyProductList(res, "productsFromPack");
        Entries::ApplyWealthList(res);
        // The stage reward is reported like a shop purchase.
        user.SendSpendWealthValue("shop/buy", before.get());
        Entries::StoreQuestsWhenPresent(res);
        // A deck the user lacks ends the reply, as a missing list does.
        Entries::ApplyDecks(res, Entries::MissingDeck::kEndsReply);
        Entries::StoreCostumesWhenPresent(res);
        Entries::StoreEmoticonsWhenPresent(res);
        Entries::StoreItemsWhenPresent(res);
        if (Entries::Has(res, "mainStorys"))
            user.SetMainStoryData(Entries::RequiredArray(res, "mainStorys"));
        ApplySubStoriesIfPresent(res);
        if (callBack) callBack(shopItemPackTableNo, products, fromPack);
    });
    Send(std::move(request), "RequestSubStoryClear", std::move(apply), std::move(onNoReply));
}

}  // namespace krov
