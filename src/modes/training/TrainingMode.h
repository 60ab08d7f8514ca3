#pragma once

#include "modes/menu/BattleMenuPageModeDetailComponentBase.h"

namespace krov {

// The start button of training: locked until its sub-story is cleared, with
// the mode's reward pictures.
class BattleButtonTraining : public BattleButtonBase {
public:
    enum class TrainingParts : int { kRewardParent = 10 };

    bool Initialize(BattleModeStageIndex index, BattleModeType mode) override;
    void SetUI() override;
    bool IsDisableBackgroundActive() const override { return IsBattleModeLimitByStoryClear(); }
    bool IsLock() const override { return IsBattleModeLimitByStoryClear(); }

protected:
    void PlayBattleAction() override;

private:
    engine::Ref<BattleButtonBaseRewardComponent> _battleButtonBaseRewardComponent;
};

// Practice against the computer: a training quest step is reported to the
// game server, then the single-player battle scene loads with the training
// rule. No matching, no daily gold check.
class BattleMenuPageModeDetailComponentTraining : public BattleMenuPageModeDetailComponentBase {
public:
    void SetUI() override;

protected:
    void SetBattleModeType() override;
    void BattleButtonProcessPlayBattle() override;
};

}  // namespace krov
