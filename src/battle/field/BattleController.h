#pragma once

#include <memory>

#include "engine/Link.h"
#include "framework/MonoSingleton.h"

namespace krov {

enum class PlayMode : int;

class BattleManagerBase;

// The entry point of every battle scene: makes the manager of the play mode
// and lets it advance the battle once a frame.
class BattleController : public MonoSingleton<BattleController> {
public:
    // Makes a new manager of one play mode (built with BattleManagerBase::Create).
    // The managers live with their own modes' code, which provides the makers.
    template <engine::LinkName name>
    using ManagerMaker = engine::RequiredFunctionLink<std::shared_ptr<BattleManagerBase>(), name>;
    using SingleManagerMaker = ManagerMaker<"BattleController::SingleManagerMaker">;
    using MultiManagerMaker = ManagerMaker<"BattleController::MultiManagerMaker">;
    using ReplayManagerMaker = ManagerMaker<"BattleController::ReplayManagerMaker">;
    using WorldRaidManagerMaker = ManagerMaker<"BattleController::WorldRaidManagerMaker">;
    using WaveBattleManagerMaker = ManagerMaker<"BattleController::WaveBattleManagerMaker">;

    // Drops the running manager and makes the one of the play mode; a mode
    // without a manager leaves none (logged with the reporter on).
    void SetBattleManager(PlayMode playMode);
    void ReleaseBattleManager();
    BattleManagerBase* battleManager() const { return _battleManager.get(); }
    // The running manager for one who keeps it across frames.
    std::weak_ptr<BattleManagerBase> battleManagerHandle() const { return _battleManager; }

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
