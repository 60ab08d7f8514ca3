// Kingdom ranking rewards.

#include "rules/KingdomRules.h"

#include <cmath>

#include "framework/enums/MatchEnums.h"
#include "framework/enums/SocialEnums.h"
#include "state/records/kingdom/KingdomRankingInfoData.h"
#include "tables/content/KingdomTables.h"

namespace krov {

namespace {
// The first row in file order of the best calculate type that the ranking
// falls in: ranks (type 0) beat percentages (type 1); other types never match.
template <class Table, class Row>
const Row* RewardRowOf(const KingdomRankingInfoData& ranking, const float& (Row::*minOf)() const,
                       const float& (Row::*maxOf)() const) {
    const Row* best = nullptr;
    // Starts above the types that can match, so the first matching row is taken whatever its type.
    int bestType = INT32_MAX;
    for (const auto& [no, row] : Table::GetSheet()) {
        const int type = static_cast<int>(row->rankCalculateType());
        // Skipping equal types keeps the earliest match, and skipping higher ones keeps a rank
        // match from being replaced. If a percentage row (1) matches first, a later rank row (0)
        // can still take over; after that no row of either type is looked at.
        if (type >= bestType) continue;
        const float min = ((*row).*minOf)();
        const float max = ((*row).*maxOf)();
        // Both ends of a range count. Rank bounds lose their fraction first, while percentages are
        // compared as they are. A percentage on the border of two rows fits both, and the earlier
        // row wins.
        bool matches = false;
        if (row->rankCalculateType() == RankCalculateType::NONE)
            matches = std::trunc(min) <= ranking.rank() && ranking.rank() <= std::trunc(max);
        else if (row->rankCalculateType() == RankCalculateType::Percentage)
            matches = min <= ranking.percentage() && ranking.percentage() <= max;
        if (!matches) continue;
        best = row.get();
        bestType = type;
    }
    // Null when no row matched. Otherwise the pointer is borrowed from the sheet's smart pointer,
    // so callers must not delete it.
    return best;
}
}  // namespace

const TableKingdomSeasonRewardData* KROVUtil::GetSeasonRewardTableData(const KingdomRankingInfoData& kingdomRankingInfoData) {
    // Only the table is named; the row type is deduced from the two accessors, which therefore
    // must belong to the same row class.
    return RewardRowOf<TableKingdomSeasonReward>(kingdomRankingInfoData, &TableKingdomSeasonRewardData::seasonRankMin,
                                                 &TableKingdomSeasonRewardData::seasonRankMax);
}

const TableKingdomRoundRewardData* KROVUtil::GetRoundRewardTableData(const KingdomRankingInfoData& kingdomRankingInfoData) {
    // Same search as for the season, with the round table and its own bounds.
    return RewardRowOf<TableKingdomRoundReward>(kingdomRankingInfoData, &TableKingdomRoundRewardData::roundRankMin,
                                                &TableKingdomRoundRewardData::roundRankMax);
}

}  // namespace krov

#include "framework/OrderedMap.h"
#include "rules/RuleSupport.h"
#include "state/records/kingdom/KingdomMarkData.h"
#include "wire/http/HTTPResponse.h"

namespace krov {

std::shared_ptr<KROVUtil::KingdomMarkDictionary> KROVUtil::GetKingdomMarkDataDictionary(const HTTPResponse* res) {
    if (!res) return nullptr;
    auto marks = std::make_shared<KingdomMarkDictionary>();
    // One try covers the whole loop, so a decode error in a later mark also discards the marks
    // already collected.
    try {
        for (const auto& element : res->DecodeArr({"kingdomMarks"})) {
            auto mark = KingdomMarkData::ConvertToData(element);
            // An element that converts to null is skipped without a log entry; the others are
            // still read.
            if (!mark) continue;
            // Read before the call below, because mark is moved from there and the log line still
            // needs the type.
            const LogoType type = mark->logoType();
            if (!marks->Add(type, std::move(mark)))
                rules::LogRuleError("GetKingdomMarkDataDictionary", "Already contain type. type= ", EnumName(type));
        }
    } catch (const HTTPDecodeError& e) {
        // A reply without marks, or with a mark that cannot be read.
        rules::LogRuleError("GetKingdomMarkDataDictionary", e.what());
        return nullptr;
    }
    // An empty "kingdomMarks" array gives an empty dictionary, not null; null stands for a missing
    // reply or a decode error.
    return marks;
}

std::shared_ptr<OrderedMap<LogoType, int>> KROVUtil::GetKingdomMarkTableNoDictionary(const HTTPResponse* res) {
    // The local shared pointer keeps the dictionary alive while the other overload reads it
    // through a raw pointer. A null result passes through as null.
    const auto marks = GetKingdomMarkDataDictionary(res);
    return GetKingdomMarkTableNoDictionary(marks.get());
}

std::shared_ptr<OrderedMap<LogoType, int>> KROVUtil::GetKingdomMarkTableNoDictionary(
    const KingdomMarkDictionary* kingdomMarkDataDictionary) {
    if (!kingdomMarkDataDictionary) return nullptr;
    auto tableNos = std::make_shared<OrderedMap<LogoType, int>>();
    for (const auto& [type, mark] : *kingdomMarkDataDictionary) {
        // Parts not in use are left out, so the result can be empty without being null.
        if (!mark || !mark->used()) continue;
        if (!tableNos->Add(type, mark->tableNo()))
            rules::LogRuleError("GetKingdomMarkTableNoDictionary", "Already contain type. type= ", EnumName(type));
    }
    return tableNos;
}

}  // namespace krov
