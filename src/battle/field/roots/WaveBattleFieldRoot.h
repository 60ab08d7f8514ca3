#pragma once

#include "battle/field/roots/BattleFieldRootBase.h"

namespace krov {

// The field root of the wave battle scene: the battle server sends every
// spawn, so the root only builds and draws the field. It has no per-frame
// work of its own and never marks its set-up complete, so a touch does not
// hurry the start directing.
class WaveBattleFieldRoot : public BattleFieldRootBase {
public:
    void Initialize() override;
    void UpdateBattleField(BattleManagerBase&) override {}
    // Hurries the map's and the wave hand's start directing, once. No touch
    // reaches it, since the root has no per-frame work.
    void StartDirectionSkip();

private:
    bool _isStartDirectionSkip = false;
};

}  // namespace krov
