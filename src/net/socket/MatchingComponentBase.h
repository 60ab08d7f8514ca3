#pragma once

#include <functional>

#include "engine/Object.h"

namespace krov {

enum class BattleModeType : int;
class MatchingData;

// The base of the matching wait widgets, which the battle-menu screens own.
// The matchmaking manager shows one while a matching is under way.
class MatchingComponentBase : public engine::Component {
public:
    using DisappearAction = std::function<void()>;

    // Once (false afterwards); the action runs whenever the widget is hidden.
    bool Initialize(DisappearAction disappearAction) {
        if (_isInitialize) return false;
        _isInitialize = true;
        _disappearAction = std::move(disappearAction);
        OnInitialize();
        return true;
    }
    // Takes the current matching; false when none is under way.
    virtual bool SetMatchingPrefabData(const MatchingData& matchingData) = 0;
    // The battle was found: the widget reports how long it waited.
    virtual void SuccessMatching(BattleModeType battleModeType) = 0;

protected:
    virtual void OnInitialize() {}
    void OnDisable() override {
        if (_disappearAction) _disappearAction();
    }

private:
    DisappearAction _disappearAction;
    bool _isInitialize = false;
};

}  // namespace krov
