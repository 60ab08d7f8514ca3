#pragma once

#include <functional>
#include <vector>

#include "framework/OrderedMap.h"

namespace krov {

enum class CardRarity : int;
enum class LVCalibrationType : int;

class TableAIBaseInfoData;
class TableAICalibrationData;
class TableTutorialAIData;

// A card the user takes into a battle: its rarity and level.
struct AIHandCard {
    CardRarity rarity{};
    int level = 0;
};

// Where an opponent of calibration type Select starts before its
// calibration row: from nothing at all, or from its base camp and guardian
// levels with no card levels.
enum class SelectStart { kFromNothing, kFromBasePlacements };

// How strong a computer opponent plays: its camp (middle lane), guardian
// (top and bottom lanes) and per-rarity card levels.
class AIOpponentLevels {
public:
    // The base levels of a user level's row, with the card levels set by
    // the opponent's calibration type.
    static AIOpponentLevels FromBase(const TableAIBaseInfoData& base, LVCalibrationType calibrationType,
                                     const std::vector<AIHandCard>& userHand,
                                     SelectStart selectStart = SelectStart::kFromNothing);
    // Adds the calibration offsets and keeps every level within 1 and its
    // cap: the user level cap for camp and guardians, the rarity's maximum
    // card level for cards.
    void ApplyCalibrationData(const TableAICalibrationData& calibration, int userLevelCap,
                              const std::function<int(CardRarity)>& maxCardLevel);

    int campLevel() const { return campLevel_; }
    int guardianLevel() const { return guardianLevel_; }
    const OrderedMap<CardRarity, int>& cardLevels() const { return cardLevels_; }
    // The level of the opponent's cards of a rarity; 1, with an error
    // logged, for a rarity the base row gives no level.
    int CardLevel(CardRarity rarity) const;

private:
    int campLevel_ = 1;
    int guardianLevel_ = 1;
    OrderedMap<CardRarity, int> cardLevels_;
};

// The levels of a scripted opponent against a user of `userLevel` (1 for a
// test battle without a user): the base row of that level, the opponent's
// calibration type, then its calibration row when it has one. A missing
// base row is logged and leaves the levels at 1 without card entries.
AIOpponentLevels ComputeAIOpponentLevels(const TableTutorialAIData& ai, int userLevel,
                                         const std::vector<AIHandCard>& userHand,
                                         SelectStart selectStart = SelectStart::kFromNothing);

}  // namespace krov
