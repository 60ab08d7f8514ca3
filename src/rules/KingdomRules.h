#pragma once

#include <memory>

namespace krov {

enum class LogoType : int;

template <class K, class V>
class OrderedMap;
class HTTPResponse;
class KingdomMarkData;
class KingdomRankingInfoData;
class TableKingdomRoundRewardData;
class TableKingdomSeasonRewardData;

// Kingdom ranking rewards and kingdom marks. Stateless; a failure is logged
// and answered neutrally (rules/RuleSupport.h).
namespace KROVUtil {

// The reward row a ranking earns (a rank row beats a percentage row), or null.
const TableKingdomSeasonRewardData* GetSeasonRewardTableData(const KingdomRankingInfoData& kingdomRankingInfoData);
const TableKingdomRoundRewardData* GetRoundRewardTableData(const KingdomRankingInfoData& kingdomRankingInfoData);

// The parts of a kingdom's mark in a reply ("kingdomMarks"), by part; null without a reply.
using KingdomMarkDictionary = OrderedMap<LogoType, std::shared_ptr<KingdomMarkData>>;
std::shared_ptr<KingdomMarkDictionary> GetKingdomMarkDataDictionary(const HTTPResponse* res);
// The row of each part the kingdom uses; null without a reply or marks.
std::shared_ptr<OrderedMap<LogoType, int>> GetKingdomMarkTableNoDictionary(const HTTPResponse* res);
std::shared_ptr<OrderedMap<LogoType, int>> GetKingdomMarkTableNoDictionary(
    const KingdomMarkDictionary* kingdomMarkDataDictionary);

}  // namespace KROVUtil
}  // namespace krov
