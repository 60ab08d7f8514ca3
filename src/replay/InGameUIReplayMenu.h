#pragma once

#include <memory>
#include <string>

#include "battleui/InGameUIBase.h"
#include "engine/Routine.h"
#include "framework/Enum.h"

namespace engine {
class GameObject;
class UIButton;
class UILabel;
class UIPanel;
}  // namespace engine

namespace krov {

class WaitForSeconds;

#define KROV_ENUM_ReplayPlaySpeed(X) X(Half, 1) X(x1, 2) X(x2, 3) X(x4, 4) X(Max, 5)

// The replay HUD's controls: pause, the playback speed and quit, a touch
// area that brings the buttons back, and the date of the recorded battle.
// The buttons fade in a few seconds into the replay and out again after
// 5 s of game time without use. Speed and pause set the engine's time
// scale, which drives the replay's clock.
class InGameUIReplayMenu : public InGameUIBase {
public:
    enum class PlaySpeed : int { KROV_ENUM_ReplayPlaySpeed(KROV_ENUM_MEMBER_) };
    enum class DirectingParentPart : int { DirectingParent = 100 };
    enum class Parts : int { ButtonsParent = 1, ShowButtonTouchArea = 2, RecordTimeLabel = 10 };
    enum class ButtonParts : int { PauseBtn = 1, SpeedBtn = 2, QuitBtn = 3 };

    static constexpr const char* PAUSE_BUTTON_SPRITE = "pause_icon";
    static constexpr const char* PLAY_BUTTON_SPRITE = "play_icon";
    static constexpr float SHOW_BUTTON_TIME = 5;

    void SetPlaySpeed(PlaySpeed speed);
    void PauseBtnClick();
    void SpeedBtnClick();
    void QuitBtnClick();
    void ShowButtons();
    void OnReplayQuit();
    void OnReplayQuitCancel();

    PlaySpeed playSpeedType() const { return _playSpeedType; }
    float playSpeed() const { return _playSpeed; }
    bool isPause() const { return _isPause; }
    bool isShowBtns() const { return _isShowBtns; }
    const engine::UIPanel* buttonsParent() const { return _btnsParent; }
    const engine::UILabel* recordTimeLabel() const { return _recordTimeLabel; }
    const engine::UILabel* speedLabel() const { return _speedLabel; }
    engine::UIButton* pauseButton() const { return _pauseBtn; }

    // The record time as the label shows it: the current culture's short
    // date and short time, without conversion to local time.
    static std::string FormatRecordTime(int64_t unixMilliseconds);

protected:
    void OnInitialize() override;

private:
    void SetPauseSprite(const char* spriteName);
    void ApplyTimeScale() const;
    engine::Routine StartUIAction();
    engine::Routine ButtonsFadeIn();
    engine::Routine ButtonsFadeOut();
    engine::Routine ShowButtonCheckTimer();

    engine::GameObject* _directingParent = nullptr;
    engine::UIPanel* _btnsParent = nullptr;
    engine::UIButton* _showBtnsTouchArea = nullptr;
    engine::UILabel* _recordTimeLabel = nullptr;
    engine::UIButton* _pauseBtn = nullptr;
    engine::UIButton* _speedBtn = nullptr;
    engine::UIButton* _quitBtn = nullptr;
    engine::UILabel* _speedLabel = nullptr;
    PlaySpeed _playSpeedType = PlaySpeed::x1;
    float _playSpeed = 1;
    bool _isPause = false;
    float _prevPlaySpeed = 1;
    bool _isShowBtns = false;
    // The tick of the fade and hide routines, made once.
    std::shared_ptr<const WaitForSeconds> _wait;
    float _showBtnsCheckTime = 0;
};

KROV_ENUM_TRAITS_(InGameUIReplayMenu::PlaySpeed, KROV_ENUM_ReplayPlaySpeed)

}  // namespace krov
