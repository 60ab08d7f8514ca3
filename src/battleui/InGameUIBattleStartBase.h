#pragma once

#include <map>

#include "battleui/InGameUIBase.h"
#include "engine/Routine.h"

namespace engine {
class UIPlayTween;
}  // namespace engine

namespace krov {

// The battle start view: opened by the interface root once the battle plays,
// it waits for the battle to run, plays its animation once, starts the stage
// music and hides itself; its opening directing can be cut short.
class InGameUIBattleStartBase : public InGameUIBase {
public:
    static constexpr const char* AI_WARNING_ZANTIMER = "InGameUI/ZantimerWarning";
    static constexpr const char* kWaitGameStartRoutine = "WaitGameStart";
    static constexpr const char* kUpdateCameraDirectionRoutine = "UpdateCameraDirection";
    static constexpr const char* kUpdateSoundPlayDirectionRoutine = "UpdateSoundPlayDirection";
    static constexpr int kTimeAttackWarningText = 1191;

    virtual void OpenView() = 0;
    // Cuts the opening short: ends the directing when a skip was asked for, else plays the animation now.
    virtual void SkipOpenDirection();
    void StartDirectionSkip() { _isStartDirectionSkip = true; }
    void OpenBattleMap();
    // The end of the directing: the optional computer-opponent warning, then the view hides.
    virtual void EndBattleDirection();

    const engine::UIPlayTween* playTweener() const { return _playTweener; }

protected:
    void OnInitialize() override { InitUI(); }
    virtual void InitUI();
    virtual void SetDirection() {}
    void StartOpeningRoutines();
    // The scene's first UI root, where the end-of-directing banners go.
    static engine::GameObject* FirstUIRoot();

    std::map<int, engine::GameObject*> _parts;

private:
    engine::Routine WaitGameStart();
    engine::Routine UpdateCameraDirection();
    engine::Routine UpdateSoundPlayDirection();

    engine::UIPlayTween* _playTweener = nullptr;
    bool _isStartDirectionSkip = false;
};

}  // namespace krov
