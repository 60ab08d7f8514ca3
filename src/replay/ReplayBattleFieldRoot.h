#pragma once

#include "battle/field/roots/BattleFieldRootBase.h"

namespace krov {

// The field root of the replay scene: builds the recorded stage and hands
// the replay battle manager (made before the scene loads) its drawing
// callbacks, which starts playback. The manager plays alone, so the root
// has no per-frame work.
class ReplayBattleFieldRoot : public BattleFieldRootBase {
public:
    // The map camera sees a little more of the field than in a live battle.
    static constexpr float kCameraFieldOfViewScale = 1.05f;

    void Initialize() override;
    bool BattleFieldInitialize() override;
    void UpdateBattleField(BattleManagerBase&) override {}
};

}  // namespace krov
