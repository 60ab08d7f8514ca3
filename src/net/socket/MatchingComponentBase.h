#pragma once

#include <functional>
#include <map>

#include "engine/Object.h"
#include "framework/DateTime.h"

namespace krov {

enum class BattleModeType : int;
class MatchingData;

// The base of the matching wait widgets, which the battle-menu screens own.
// The matchmaking manager shows one while a matching is under way.
class MatchingComponentBase : public engine::Component {
public:
    using DisappearAction = std::function<void()>;

protected:
    virtual void OnInitialize() {}
    virtual void SetCardListUI() {}

public:
    // Once (false afterwards); the action runs whenever the widget is hidden.
    virtual bool Initialize(DisappearAction disappearAction);
    // Takes the current matching and starts the wait; false when none is
    // under way, or for a kingdom battle without the player's kingdom.
    virtual bool SetMatchingPrefabData(const MatchingData& matchingData);
    // The battle was found: the widget reports how long it waited.
    virtual void SuccessMatching(BattleModeType battleModeType);

protected:
    void OnDisable() override;

    std::map<int, engine::GameObject*> _parts;
    BattleModeType _battleModeType{};
    // The manager's one matching record, which outlives its widgets.
    const MatchingData* _matchingDataReference = nullptr;

private:
    DisappearAction _disappearAction;
    DateTime _matchingStartTime = DateTime::UtcNow();
    bool _isInitialize = false;
};

}  // namespace krov
