#pragma once

#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Routine.h"

namespace engine {
class UILabel;
class UISprite;
}  // namespace engine

namespace krov {

// The stage logo and map name that slide in while a battle waits to start
// and slide out again once it plays; the object goes when the move out ends.
class BattleStartWaitDirecting : public engine::Component {
public:
    static constexpr const char* kPrefabPath = "InGameUI/BattleStartWaitDirecting";
    static constexpr float DURATION_TIME = 0.75f;
    enum class Parts : int { kDirectingParent = 100 };
    enum class DirectingParts : int { kLogo = 1, kMapName = 2 };

    void Initialize();
    void SetAppear();
    void SetDisappear();
    void DirectingEnd();

    engine::GameObject* directingParent() const { return _directingParent; }
    engine::Vec3 targetPosition() const { return _directingParentTargetPosition; }
    const engine::UISprite* logoSprite() const { return _logoSprite; }
    const engine::UILabel* mapName() const { return _mapName; }

private:
    // Moves the directing parent to `position`, replacing any move under way.
    void MoveTo(engine::Vec3 position, bool endWhenDone);

    engine::GameObject* _directingParent = nullptr;
    engine::Vec3 _directingParentOriginPosition{};
    engine::Vec3 _directingParentTargetPosition{};
    engine::UISprite* _logoSprite = nullptr;
    engine::UILabel* _mapName = nullptr;
    bool _isInitialize = false;
};

// A label that counts the seconds a battle has waited to start, and goes
// once the battle plays.
class BattleStartWaitChecker : public engine::Component {
public:
    static constexpr const char* kWaitCheckRoutine = "StartWaitCheck";
    static constexpr int kWaitTimeUIString = 487;
    enum class Parts : int { kWaitTime = 1 };

    void OpenChecker();
    void Initialize();

    const engine::UILabel* waitTime() const { return _waitTime; }

private:
    engine::Routine StartWaitCheck();

    engine::UILabel* _waitTime = nullptr;
    bool _isInitialize = false;
};

}  // namespace krov
