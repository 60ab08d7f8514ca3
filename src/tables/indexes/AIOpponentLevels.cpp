/*
 * Works out a computer opponent's levels in two steps: FromBase reads the base row and lets the
 * calibration type replace some levels, then ApplyCalibrationData adds signed offsets and clamps
 * the sums. The order matters, because levels that FromBase sets to 0 are raised to at least 1
 * only by that clamp. CardLevel reads the outcome for one rarity.
 */
#include "tables/indexes/AIOpponentLevels.h"

#include <algorithm>
#include <cstdint>

#include "framework/Debug.h"
#include "framework/enums/BattleEnums.h"
#include "framework/enums/CardEnums.h"
#include "tables/indexes/AIOpponentTables.h"

namespace krov {

namespace {

// The cap is applied last and wins over the floor of 1: level 12 with cap 10 gives 10, level -3
// gives 1.
int Clamp(int level, int cap) { return std::min(std::max(level, 1), cap); }

int RarityOffset(const TableAICalibrationData& calibration, CardRarity rarity) {
    switch (rarity) {
        case CardRarity::Normal: return calibration.aINormalLv();
        case CardRarity::Rare: return calibration.aIRareLv();
        case CardRarity::Unique: return calibration.aIUltimate();
        case CardRarity::Hero: return calibration.aIHeroLv();
        case CardRarity::Legend: return calibration.aILegendLv();
        default: return 0;
    }
}

}  // namespace

AIOpponentLevels AIOpponentLevels::FromBase(const TableAIBaseInfoData& base, LVCalibrationType calibrationType,
                                            const std::vector<AIHandCard>& userHand, SelectStart selectStart) {
    AIOpponentLevels levels;
    levels.campLevel_ = base.aICastleLv();
    levels.guardianLevel_ = base.aIGuardianLv();
    const auto& cardLevels = base.aICardLvList();
    // Position k holds the level of the rarity numbered k + 1, so the list order must follow the
    // enum.
    for (size_t k = 0; k < cardLevels.size(); ++k)
        levels.cardLevels_.Add(static_cast<CardRarity>(k + 1), cardLevels[k]);

    if (calibrationType == LVCalibrationType::UserHand) {
        for (auto& [rarity, level] : levels.cardLevels_) {
            // Integer division drops the fraction: user cards at 3, 4 and 4 give 11 / 3 = 3. A
            // rarity missing from the hand keeps its base level.
            int64_t sum = 0;
            int count = 0;
            for (const AIHandCard& card : userHand)
                if (card.rarity == rarity) sum += card.level, ++count;
            if (count > 0) level = static_cast<int>(sum / count);
        }
    } else if (calibrationType == LVCalibrationType::Select) {
        // A selected opponent's calibration row alone decides its card
        // levels, and its placement levels too when it starts from nothing.
        if (selectStart == SelectStart::kFromNothing) levels.campLevel_ = levels.guardianLevel_ = 0;
        // The entries stay in the map at 0, since ApplyCalibrationData only visits rarities
        // already there.
        for (auto& [rarity, level] : levels.cardLevels_) level = 0;
    }
    return levels;
}

void AIOpponentLevels::ApplyCalibrationData(const TableAICalibrationData& calibration, int userLevelCap,
                                            const std::function<int(CardRarity)>& maxCardLevel) {
    campLevel_ = Clamp(campLevel_ + calibration.aICastleLv(), userLevelCap);
    guardianLevel_ = Clamp(guardianLevel_ + calibration.aIGuardianLv(), userLevelCap);
    for (auto& [rarity, level] : cardLevels_)
        level = Clamp(level + RarityOffset(calibration, rarity), maxCardLevel(rarity));
}

int AIOpponentLevels::CardLevel(CardRarity rarity) const {
    if (const int* level = cardLevels_.Find(rarity)) return *level;
    Debug::LogErrorWithAdditionalData("[AIOpponentLevels] CardLevel, the base row gives no level. cardRarity= ",
                                      EnumName(rarity));
    return 1;
}

}  // namespace krov
