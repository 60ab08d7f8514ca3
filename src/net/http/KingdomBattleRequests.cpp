// The kingdom-battle calendar with the ranking states and reward records,
// and the kingdom, personal and daily battle rewards.
#include "net/http/GameReplyEntries.h"
#include "net/http/KingdomBattleRequests.h"
#include "net/http/KingdomReplyEntries.h"
#include "state/KingdomData.h"
#include "state/KingdomPoolRecords.h"
#include "state/records/shop/ShopItemPackData.h"
#include "wire/http/HTTPRequest.h"
#include "wire/http/HTTPResponse.h"

namespace krov {

namespace {

using Entries = GameReplyEntries;
using Kingdoms = KingdomReplyEntries;

// Joins lists that share a row instead of replacing them: two rewards for row 3 holding {10} and
// {11, 12} leave {10, 11, 12} under 3.
template <class T>
void AppendUnder(KingdomBattleRequests::ByRewardRow<std::vector<T>>& map, int row, std::vector<T> list) {
    // A null from Find means the row is new. The list is then moved in even if empty, so a reward
    // without items still gets its row.
    if (auto* held = map.Find(row))
        held->insert(held->end(), list.begin(), list.end());
    else
        map.Add(row, std::move(list));
}

// The user-side grant of the personal and the daily reward.
struct UserGrant {
    // The order of these two members matters: they are initialized as declared, so the products
    // are applied before those from the pack.
    KingdomBattleRequests::ProductList products;
    KingdomBattleRequests::ProductList productsFromPack;

    // Constructing the object does the work: it applies the reply to the user's state and keeps
    // the two lists for the callback. It must be built even when there is no callback to hand them
    // to.
    explicit UserGrant(const HTTPResponse& res)
        : products(Entries::ApplyProductList(res, "products")),
          productsFromPack(Entries::ApplyProductList(res, "productsFromPack")) {
        Entries::ApplyWealthList(res);
        Entries::StoreItemsWhenPresent(res);
    }
};

}  // namespace

// The receiver takes no arguments, so the pool lists are applied first and it can read the new
// state from there.
void KingdomBattleRequests::RequestKingdomSchedule(ReceiverKingdomSchedule callBack) {
    Send(GetBaseRequest("kingdom/schedule"), "RequestKingdomSchedule",
                         [callBack = std::move(callBack)](const HTTPResponse& res) {
                             Kingdoms::ApplyPoolLists(res);
                             if (callBack) callBack();
                         });
}

// The request carries just the type. The kingdom number stays on the client, where it picks the
// record that takes the grant; that record is looked up when the request is made, not when the
// reply arrives.
void KingdomBattleRequests::RequestKingdomRankingReward(uint64_t kingdomNo, KingdomBattleScheduleType kingdomBattleType,
                                                        ReceiverKingdomRankingReward callBack) {
    HTTPRequest request = GetBaseRequest("kingdom/ranking/reward");
    request.EncodeInt("type", static_cast<int>(kingdomBattleType));
    Send(
        std::move(request), "RequestKingdomRankingReward",
        [pooled = Kingdoms::PooledKingdom(kingdomNo), callBack = std::move(callBack)](const HTTPResponse& res) {
            // This number belongs to the reply as a whole. Each entry of the rewards array has its
            // own value under the same key, which becomes the row in the maps below.
            const int tableNo = res.DecodeInt("tableNo");
            ByRewardRow<std::vector<int>> shopItems;
            ByRewardRow<ProductList> products;
            ByRewardRow<ProductList> productsFromPack;
            // The grant goes to the kingdom: points, kingdom cards and specials.
            auto grant = [&pooled](const HTTPResponse& reward, const char* key) {
                // The list is returned even when no kingdom is pooled, so the callback still
                // learns of rewards that no local record took.
                ProductList list = Entries::DecodeProductList(reward, key);
                if (pooled) pooled->SetProductDataList(list);
                return list;
            };
            // A reply without this key leaves the three maps empty; the rest is still applied and
            // the callback still runs.
            if (Entries::Has(res, "rewards"))
                for (const HTTPResponse& reward : res.DecodeArr("rewards")) {
                    const int row = reward.DecodeInt("tableNo");
                    AppendUnder(shopItems, row, Entries::DecodeIntList(reward, "shopItemTableNos"));
                    AppendUnder(products, row, grant(reward, "products"));
                    AppendUnder(productsFromPack, row, grant(reward, "productsFromPack"));
                }
            // The experience setter takes the whole reply, the wealth setter just the value under
            // its key.
            if (pooled && Entries::Has(res, "kingdomExp")) pooled->SetKingdomExp(res);
            if (pooled && Entries::Has(res, "kingdomWealth")) pooled->SetKingdomWealthDictionary(res.At("kingdomWealth"));
            // The records go to the pool manager, not to the pooled kingdom, so they are stored
            // even when that is null.
            if (Entries::Has(res, "kingdomRankingRewardRecords"))
                KingdomDataPoolManager::instance().SetKingdomRankingRewardDataListDictionary(
                    res.At("kingdomRankingRewardRecords"));
            // The maps are locals passed by reference: a receiver must copy whatever it wants to
            // keep after it returns.
            if (callBack) callBack(tableNo, shopItems, products, productsFromPack);
        });
}

// No kingdom number is needed, as the grant goes to the user and the records to the pool manager.
void KingdomBattleRequests::RequestKingdomRankingPlayerReward(KingdomBattleScheduleType kingdomBattleType,
                                                              ReceiverKingdomRankingPlayerReward callBack) {
    HTTPRequest request = GetBaseRequest("kingdom/ranking/player/reward");
    request.EncodeInt("type", static_cast<int>(kingdomBattleType));
    Send(std::move(request), "RequestKingdomRankingPlayerReward",
                         [callBack = std::move(callBack)](const HTTPResponse& res) {
                             const int tableNo = res.DecodeInt("tableNo");
                             const std::vector<int> shopItems = Entries::DecodeIntList(res, "shopItemTableNos");
                             // Built before the callback is tested, so the user gets the reward
                             // either way.
                             const UserGrant grant(res);
                             if (Entries::Has(res, "kingdomMemberRankingRewardRecords"))
                                 KingdomDataPoolManager::instance().SetKingdomRankingMemberRewardDataListDictionary(
                                     res.At("kingdomMemberRankingRewardRecords"));
                             if (callBack) callBack(tableNo, shopItems, grant.products, grant.productsFromPack);
                         });
}

void KingdomBattleRequests::RequestKingdomBattleDailyReward(uint64_t kingdomNo,
                                                            ReceiverKingdomBattleDailyReward callBack) {
    Send(GetBaseRequest("kingdom/ranking/daily/reward"), "RequestKingdomBattleDailyReward",
                         [pooled = Kingdoms::PooledKingdom(kingdomNo), callBack = std::move(callBack)](const HTTPResponse& res) {
                             const UserGrant grant(res);
                             // Called without a null test, unlike the setters above: with no
                             // pooled kingdom it gets a null pointer.
                             Kingdoms::UpdateMembersIfPresent(res, pooled.get());
                             if (callBack) callBack(grant.products, grant.productsFromPack);
                         });
}

}  // namespace krov
