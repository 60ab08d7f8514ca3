#pragma once

#include <functional>

#include "engine/Object.h"
#include "framework/enums/MiniGameEnums.h"

namespace krov {

// The lives of a mini-game play. Every life type but NONE counts alike.
class ZorpGameLifeChecker : public engine::Component {
public:
    using CountAction = std::function<void(int)>;

    ZorpGameLifeType lifeType() const { return _lifeType; }
    int lifeCount() const { return _lifeCount; }
    bool isChecking() const { return _isChecking; }

    void StartLifeCheck(ZorpGameLifeType lifeType, int lifeCount);
    void SetStateActions(CountAction onUpdate, CountAction onIncrease, CountAction onDecrease,
                         std::function<void()> onEnd);
    // Adds (or with a negative count removes) lives; the last one ends the check.
    void AddLife(int count);
    void EndLifeCheck();
    bool IsLifeRemain() const { return _lifeType != ZorpGameLifeType::NONE; }

private:
    void LifeUpdateCallback();
    ZorpGameLifeType _lifeType = ZorpGameLifeType::NONE;
    int _lifeCount = 0;
    bool _isChecking = false;
    std::function<void()> _lifeEndAction;
    CountAction _lifeIncreaseAction, _lifeDecreaseAction, _lifeUpdateAction;
};

}  // namespace krov
