/*
 * Holds the result of a stage search, which counts as failed until SetData has supplied all four
 * parts.
 */
#pragma once

#include "framework/enums/BattleModeType.h"
#include "framework/enums/LadderTier.h"

namespace krov {

// The answer of a story search: a stage by tier, difficulty, main story and stage number.
class StoryFindingData {
public:
    void SetData(LadderTier tier, BattleModeType difficulty, int mainStoryTableNo, int subStoryTableNo) {
        _tier = tier;
        _difficulty = difficulty;
        _mainStoryTableNo = mainStoryTableNo;
        _subStoryTableNo = subStoryTableNo;
    }
    // One unset part is enough to fail: main story 3 with stage -1 is no result. Row 0 passes,
    // since only -1 marks a missing number. SetData stores its arguments unchecked, so passing
    // NONE or -1 turns a found result back into a failed one.
    bool IsFindSuccess() const {
        return _tier != LadderTier::NONE && _difficulty != BattleModeType::NONE && _mainStoryTableNo != -1 &&
               _subStoryTableNo != -1;
    }

    LadderTier tier() const { return _tier; }
    BattleModeType difficulty() const { return _difficulty; }
    int mainStoryTableNo() const { return _mainStoryTableNo; }
    int subTableStoryNo() const { return _subStoryTableNo; }

private:
    LadderTier _tier = LadderTier::NONE;
    BattleModeType _difficulty = BattleModeType::NONE;
    int _mainStoryTableNo = -1;
    int _subStoryTableNo = -1;
};

}  // namespace krov
