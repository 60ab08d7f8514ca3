/*
 * Defines the stage tables and answers questions about plunder battles. A tier row and a
 * difficulty select a setting number, which in turn is the key of a stage control row; that row
 * then decides who may enter and how many cards are offered.
 */
#include "tables/battle/StageTables.h"

#include "framework/enums/BattleModeType.h"
#include "framework/enums/CardEnums.h"
#include "framework/enums/LadderTier.h"

#include <algorithm>

namespace krov {

KROV_TABLE_DEFINE(Stage, "tabledata/210_Stage")
KROV_TABLE_DEFINE(StageControl, "tabledata/230_StageControl")
KROV_TABLE_DEFINE(StageDifficulty, "tabledata/215_StageDifficulty")

bool MeetsPlunderEntryCondition(const TableStageControlData& control, const std::vector<OwnedCardCount>& owned) {
    const auto& rarities = control.cardTypeMinLimitList();
    const auto& counts = control.cardMinLimitList();
    // Entry i of both lists forms one condition, and meeting one condition is enough. Quantities
    // are not added up: for a minimum of 10, two cards of 6 each do not qualify.
    for (size_t i = 0; i < rarities.size() && i < counts.size(); ++i) {
        if (rarities[i] == CardRarity::NONE) continue;
        for (const auto& card : owned)
            if (card.rarity == rarities[i] && card.quantity >= counts[i]) return true;
    }
    return false;
}

std::optional<int> PlunderQuantityOffered(const TableStageControlData& control, CardRarity rarity, int quantity) {
    const auto& rarities = control.cardRarityList();
    auto found = std::find(rarities.begin(), rarities.end(), rarity);
    if (found == rarities.end()) return std::nullopt;
    size_t i = static_cast<size_t>(found - rarities.begin());
    const auto& caps = control.plunderMaxCountList();
    if (i >= caps.size()) return std::nullopt;
    // A cap of 20 turns 35 into 20 and leaves 12 as it is.
    return std::min(quantity, caps[i]);
}

std::optional<int> PlunderSettingOf(const TableStageDifficultyData& tier, BattleModeType difficulty) {
    switch (difficulty) {
        case BattleModeType::PlunderNormal: return tier.plunderNormalSetting();
        case BattleModeType::PlunderHard: return tier.plunderHardSetting();
        case BattleModeType::PlunderHell: return tier.plunderHellSetting();
        case BattleModeType::PlunderHero: return tier.plunderHeroSetting();
        case BattleModeType::PlunderLegend: return tier.plunderLegendSetting();
        // No value means the mode is not a plunder difficulty, unlike a stored -1, which means the
        // tier offers none.
        default: return std::nullopt;
    }
}

const TableStageControlData* PlunderStageControlAt(int tierNo, BattleModeType difficulty) {
    const auto* tier = TableStageDifficulty::GetData(tierNo);
    if (!tier) return nullptr;
    auto setting = PlunderSettingOf(*tier, difficulty);
    // Test the optional first, since reading an empty one is undefined.
    if (!setting || *setting == -1) return nullptr;
    return TableStageControl::GetData(*setting);
}

LadderTier LowestTierOfferingPlunder(BattleModeType difficulty) {
    // The first offering row in sheet order wins; tiers are not compared.
    for (const auto& [no, row] : TableStageDifficulty::GetSheet()) {
        auto setting = PlunderSettingOf(*row, difficulty);
        if (setting && *setting != -1) return row->ladderTier();
    }
    return LadderTier::NONE;
}

}  // namespace krov
