/*
 * Declares kingdom-battle requests whose results come back through a receiver, after the reply has
 * been applied to the shared state. The kingdom's ranking reward arrives as maps keyed by row, the
 * personal and daily ones as plain lists. A receiver may be empty; the reply is applied all the
 * same.
 */
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "framework/GSingleton.h"
#include "framework/OrderedMap.h"
#include "net/http/GameInfoNetManager.h"

namespace krov {

// The fixed underlying type lets this header pass the enum by value without its enumerators; the
// full definition must name int too.
enum class KingdomBattleScheduleType : int;

// The kingdom-battle calendar with the ranking states and reward records,
// and the kingdom, personal and daily battle rewards.
class KingdomBattleRequests : public GSingleton<KingdomBattleRequests>, public GameRequestFamily {
public:
    // The key is the table number of a reward entry; entries with the same number share one list.
    template <class T>
    using ByRewardRow = OrderedMap<int, T>;
    using ReceiverKingdomSchedule = std::function<void()>;
    using ReceiverKingdomRankingReward = std::function<void(
        int tableNo, const ByRewardRow<std::vector<int>>& shopItemTableNoListDictionary,
        const ByRewardRow<ProductList>& productsDictionary, const ByRewardRow<ProductList>& productsFromPackDictionary)>;
    using ReceiverKingdomRankingPlayerReward =
        std::function<void(int tableNo, const std::vector<int>& shopItemTableNoList, const ProductList& products,
                           const ProductList& productsFromPack)>;
    using ReceiverKingdomBattleDailyReward =
        std::function<void(const ProductList& products, const ProductList& productsFromPack)>;
    void RequestKingdomSchedule(ReceiverKingdomSchedule callBack);
    void RequestKingdomRankingReward(uint64_t kingdomNo, KingdomBattleScheduleType kingdomBattleType,
                                     ReceiverKingdomRankingReward callBack);
    void RequestKingdomRankingPlayerReward(KingdomBattleScheduleType kingdomBattleType,
                                           ReceiverKingdomRankingPlayerReward callBack);
    void RequestKingdomBattleDailyReward(uint64_t kingdomNo, ReceiverKingdomBattleDailyReward callBack);
};

}  // namespace krov
