#pragma once

#include <functional>
#include <memory>

#include "framework/MonoSingleton.h"

namespace krov {

enum class PlayMode : int;

class BattleManagerBase;

// The entry point of every battle scene: makes the manager of the play mode
// and lets it advance the battle once a frame.
class BattleController : public MonoSingleton<BattleController> {
public:
    // Makes a new manager of one play mode (built with BattleManagerBase::Create).
    using ManagerFactory = std::function<std::shared_ptr<BattleManagerBase>()>;

    // The managers live with their own modes' code; each registers its
    // factory when its area starts. A second registration replaces the first.
    static void RegisterBattleManager(PlayMode playMode, ManagerFactory factory);
    static void ClearBattleManagerFactories();

    // Drops the running manager and makes the one of the play mode; a mode
    // without a manager leaves none (logged with the reporter on).
    void SetBattleManager(PlayMode playMode);
    void ReleaseBattleManager();
    BattleManagerBase* battleManager() const { return _battleManager.get(); }

protected:
    void Update() override;
    // The objects must not ask a manager that went with its controller.
    void OnDestroy() override {
        ReleaseBattleManager();
        MonoSingleton::OnDestroy();
    }
    void OnApplicationQuit() override {}

private:
    std::shared_ptr<BattleManagerBase> _battleManager;
};

}  // namespace krov
