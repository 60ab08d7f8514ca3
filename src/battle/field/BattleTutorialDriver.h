#pragma once

// What the single battle's field root uses of the tutorial, which belongs
// to the story area above the battle. Optional: the client installs it once
// at start; without it no tutorial step starts in a battle.

#include <functional>
#include <memory>

#include "engine/Link.h"

namespace krov {

class BattleTutorialDriver : public engine::OptionalLink<BattleTutorialDriver, "BattleTutorialDriver"> {
public:
    // The screen's part of a step: calls processFinishAction exactly once.
    using AdditionalAction = std::function<void(int tableNo, bool isSaveConditionSatisfy,
                                                std::function<void(bool)> blockerSettingAction,
                                                std::function<void(bool isContinue)> processFinishAction)>;
    using SectionEndAction = std::function<void(int nextSectionTutorialTableNo)>;

    // A tutorial step is playing its own moves.
    virtual bool isPlayTutorial() const = 0;
    virtual int GetNormalTypeCurrentTutorialTableNo() const = 0;
    // minValue <= the normal track's current row < maxValue.
    virtual bool IsNormalTypeTutorialInclusiveValue(int maxValue, int minValue) const = 0;
    virtual void StartTutorial(int tutorialTableNo, AdditionalAction additionalAction,
                               SectionEndAction sectionEndAction) = 0;
};

}  // namespace krov
