/*
 * Counts the lives of a play and reports changes through stored callbacks. SetStateActions()
 * belongs before StartLifeCheck(), which already reports the starting count.
 */
#include "framework/enums/MiniGameEnums.h"
#include "minigames/ZorpGameLifeChecker.h"

#include <algorithm>

namespace krov {

void ZorpGameLifeChecker::StartLifeCheck(ZorpGameLifeType lifeType, int lifeCount) {
    _lifeType = lifeType;
    _lifeCount = std::max(0, lifeCount);
    _isChecking = true;
    LifeUpdateCallback();
}

void ZorpGameLifeChecker::SetStateActions(CountAction onUpdate, CountAction onIncrease, CountAction onDecrease,
                                          std::function<void()> onEnd) {
    _lifeUpdateAction = std::move(onUpdate);
    _lifeIncreaseAction = std::move(onIncrease);
    _lifeDecreaseAction = std::move(onDecrease);
    _lifeEndAction = std::move(onEnd);
}

void ZorpGameLifeChecker::AddLife(int count) {
    if (count == 0 || !_isChecking) return;
    // With 2 lives, AddLife(-3) gives max(0, -1) = 0, so the count does not go negative.
    _lifeCount = std::max(0, count + _lifeCount);
    if (_lifeCount > 0) {
        const CountAction& change = count < 0 ? _lifeDecreaseAction : _lifeIncreaseAction;
        if (change) change(count);
        LifeUpdateCallback();
        return;
    }
    // Reaching 0 reports no decrease. The end action still sees the life type and isChecking()
    // set; EndLifeCheck() then clears them and reports 0.
    if (_lifeEndAction) _lifeEndAction();
    EndLifeCheck();
}

void ZorpGameLifeChecker::EndLifeCheck() {
    _lifeType = ZorpGameLifeType::NONE;
    _lifeCount = 0;
    LifeUpdateCallback();
    _isChecking = false;
}

void ZorpGameLifeChecker::LifeUpdateCallback() {
    if (_lifeUpdateAction) _lifeUpdateAction(_lifeCount);
}

}  // namespace krov
