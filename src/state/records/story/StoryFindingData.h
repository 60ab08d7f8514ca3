#pragma once

#include "framework/enums/BattleModeType.h"
#include "framework/enums/LadderTier.h"

namespace krov {

// The answer of a story search: a stage by tier, difficulty, main story and stage number.
class StoryFindingData {
public:
    void SetData(LadderTier tier, BattleModeType difficulty, int mainStoryTableNo, int subStoryTableNo) {
        this->tier = tier;
        this->difficulty = difficulty;
        this->mainStoryTableNo = mainStoryTableNo;
        this->subStoryTableNo = subStoryTableNo;
    }
    bool IsFindSuccess() const {
        return tier != LadderTier::NONE && difficulty != BattleModeType::NONE && mainStoryTableNo != -1 &&
               subStoryTableNo != -1;
    }

    LadderTier tier = LadderTier::NONE;
    BattleModeType difficulty = BattleModeType::NONE;
    int mainStoryTableNo = -1;
    int subStoryTableNo = -1;
};

}  // namespace krov
