/*
 * Runs the replay's pause, speed and quit buttons and the routines that fade them in and out.
 * OnInitialize finds the controls and starts a routine that waits for the battle timer, fills in
 * the record date and fades the buttons in. From there the routines hand over to one another: the
 * fade-in starts the hide timer, the timer starts the fade-out, and a touch on the touch area
 * begins again. The click handlers share _playSpeed, _prevPlaySpeed and _isPause, and a new
 * _playSpeed reaches the engine only through ApplyTimeScale.
 */
#include "replay/InGameUIReplayMenu.h"

#include <algorithm>
#include <chrono>

#include "battle/field/BattleController.h"
#include "battle/field/BattleManagerBase.h"
#include "engine/Engine.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Widgets.h"
#include "framework/GlobalMessagePopup.h"
#include "framework/NumberedRegistry.h"
#include "framework/SceneChanger.h"
#include "framework/TREE.h"
#include "framework/Util.h"
#include "framework/YieldUtil.h"
#include "platform/DateTimeCulture.h"
#include "platform/Device.h"
#include "rules/BattleUsers.h"
#include "state/StorageReplay.h"
#include "state/records/replay/ReplayData.h"
#include "tables/core/TableUIString.h"

namespace krov {

namespace {

constexpr double kRoutineTick = 0.05;
constexpr float kFadeStep = 0.1f;
constexpr double kStartLeftSeconds = 181.0;
constexpr double kShowDelay = 5;
constexpr int kQuitTitleText = 404;
constexpr int kQuitMessageText = 56;
constexpr int kQuitConfirmText = 311;
constexpr int kQuitCancelText = 312;
constexpr const char* kFadeInRoutine = "ButtonsFadeIn";
constexpr const char* kFadeOutRoutine = "ButtonsFadeOut";
constexpr const char* kCheckTimerRoutine = "ShowButtonCheckTimer";

struct SpeedRow {
    InGameUIReplayMenu::PlaySpeed speed;
    float timeScale;
    int labelText;
};
// The last column is a UI string number. Max has no row, as it only marks the end of the cycle in
// SpeedBtnClick.
constexpr SpeedRow kSpeeds[] = {
    {InGameUIReplayMenu::PlaySpeed::Half, 0.5f, 68},
    {InGameUIReplayMenu::PlaySpeed::x1, 1.0f, 69},
    {InGameUIReplayMenu::PlaySpeed::x2, 2.0f, 70},
    {InGameUIReplayMenu::PlaySpeed::x4, 4.0f, 71},
};

}  // namespace

std::string InGameUIReplayMenu::FormatRecordTime(int64_t unixMilliseconds) {
    using namespace std::chrono;
    // The calendar's date-time holds any record time, however far out, at its nearer end.
    const DateTime time = Util::ConvertUnixTimeToDateTime(static_cast<double>(unixMilliseconds));
    using Ticks = duration<int64_t, std::ratio<1, DateTime::kTicksPerSecond>>;
    // Calendar ticks start at the calendar's own zero, so the epoch's ticks come off to give a
    // time counted from 1970.
    const sys_time<Ticks> moment{Ticks(time.ticks - DateTime::kUnixEpochTicks)};
    // Floor rather than a plain cast, so that a time before 1970 falls on the day it belongs to:
    // one second before the epoch gives 31 December 1969 and 23:59:59, not a negative clock on 1
    // January.
    const sys_days day = floor<days>(moment);
    const year_month_day date{day};
    const hh_mm_ss<Ticks> clock{moment - day};
    return platform::Device::dateTimeCulture().FormatShort(
        {static_cast<int>(date.year()), static_cast<int>(static_cast<unsigned>(date.month())),
         static_cast<int>(static_cast<unsigned>(date.day())), static_cast<int>(clock.hours().count()),
         static_cast<int>(clock.minutes().count()), static_cast<int>(clock.seconds().count())});
}

// Looks the controls up level by level through their child numbers: part 100, then its parts, then
// the buttons below part 1. A missing part leaves its pointer null, and the code that uses it
// checks for that.
void InGameUIReplayMenu::OnInitialize() {
    const auto children = TREE::GetChildList<engine::GameObject>(&gameObject());
    _directingParent = PartOf<engine::GameObject>(children, static_cast<int>(DirectingParentPart::DirectingParent));
    if (_directingParent) {
        const auto parts = TREE::GetChildList<engine::GameObject>(_directingParent);
        _btnsParent = PartOf<engine::UIPanel>(parts, static_cast<int>(Parts::ButtonsParent));
        _showBtnsTouchArea = PartOf<engine::UIButton>(parts, static_cast<int>(Parts::ShowButtonTouchArea));
        _recordTimeLabel = PartOf<engine::UILabel>(parts, static_cast<int>(Parts::RecordTimeLabel));
        if (_btnsParent) {
            const auto buttons = TREE::GetChildList<engine::GameObject>(&_btnsParent->gameObject());
            _pauseBtn = PartOf<engine::UIButton>(buttons, static_cast<int>(ButtonParts::PauseBtn));
            _speedBtn = PartOf<engine::UIButton>(buttons, static_cast<int>(ButtonParts::SpeedBtn));
            _quitBtn = PartOf<engine::UIButton>(buttons, static_cast<int>(ButtonParts::QuitBtn));
        }
    }
    if (_pauseBtn) _pauseBtn->onClick.Add([this] { PauseBtnClick(); });
    if (_speedBtn) {
        _speedBtn->onClick.Add([this] { SpeedBtnClick(); });
        _speedLabel = _speedBtn->gameObject().GetComponentInChildren<engine::UILabel>(true);
    }
    if (_quitBtn) _quitBtn->onClick.Add([this] { QuitBtnClick(); });
    if (_showBtnsTouchArea) _showBtnsTouchArea->onClick.Add([this] { ShowButtons(); });
    if (_recordTimeLabel) _recordTimeLabel->SetText("-");
    // Must be set before a fade or hide routine runs, since they dereference it without a check.
    _wait = YieldUtil::GetWaitForSeconds(static_cast<float>(kRoutineTick));
    // Comes after the speed label is bound, because this call also writes the label's text.
    SetPlaySpeed(PlaySpeed::x1);
    _isPause = false;
    StartRoutine(StartUIAction(), "StartUIAction");
}

// A speed without a row keeps the current speed and label, and only applies the time scale again.
// The pause flag is left alone, which is why SpeedBtnClick ends a pause before calling this.
void InGameUIReplayMenu::SetPlaySpeed(PlaySpeed speed) {
    const auto row = std::find_if(std::begin(kSpeeds), std::end(kSpeeds),
                                  [&](const SpeedRow& entry) { return entry.speed == speed; });
    if (row != std::end(kSpeeds)) {
        _playSpeedType = speed;
        _playSpeed = row->timeScale;
        if (_speedLabel) _speedLabel->SetText(TableUIString::GetUIString(row->labelText));
    }
    ApplyTimeScale();
}

void InGameUIReplayMenu::ApplyTimeScale() const { engine::Engine::Current().SetTimeScale(_playSpeed); }

void InGameUIReplayMenu::SetPauseSprite(const char* spriteName) {
    if (_pauseBtn) _pauseBtn->SetStateSprites(spriteName, spriteName, spriteName);
}

// Pausing at x2 keeps 2 in _prevPlaySpeed and sets the speed to 0; the next click puts the 2 back.
// _playSpeedType does not change, so the speed label still shows x2 during the pause.
void InGameUIReplayMenu::PauseBtnClick() {
    _isPause = !_isPause;
    if (_isPause) {
        _prevPlaySpeed = _playSpeed;
        _playSpeed = 0;
        SetPauseSprite(PLAY_BUTTON_SPRITE);
    } else {
        _playSpeed = _prevPlaySpeed;
        SetPauseSprite(PAUSE_BUTTON_SPRITE);
    }
    ApplyTimeScale();
    _showBtnsCheckTime = 0;
}

void InGameUIReplayMenu::SpeedBtnClick() {
    // Ends the pause first, or playback would run on with _isPause still set and the play icon
    // showing.
    if (_isPause) PauseBtnClick();
    // Steps through the enum's numbers: x2 is 3, so the next is 4, x4. After x4 comes 5, which is
    // Max, and the cycle starts again at Half.
    const int next = ToInt(_playSpeedType) + 1;
    SetPlaySpeed(next >= ToInt(PlaySpeed::Max) ? PlaySpeed::Half : static_cast<PlaySpeed>(next));
    _showBtnsCheckTime = 0;
}

void InGameUIReplayMenu::QuitBtnClick() {
    GlobalMessagePopup::instance().OpenPopup(
        GlobalMessagePopup::PopupType::YesNo, TableUIString::GetUIString(kQuitTitleText),
        TableUIString::GetUIString(kQuitMessageText), TableUIString::GetUIString(kQuitConfirmText),
        [this] { OnReplayQuit(); }, TableUIString::GetUIString(kQuitCancelText), [this] { OnReplayQuitCancel(); });
    // While paused the pause already holds playback and keeps the speed to
    // resume at; the question must not overwrite that speed with the pause's 0.
    if (!_isPause) {
        _prevPlaySpeed = _playSpeed;
        _playSpeed = 0;
    }
    ApplyTimeScale();
    _showBtnsCheckTime = 0;
}

// After a question asked during a pause the speed stays 0, and the pause button resumes later.
// Otherwise playback goes on at the speed kept by QuitBtnClick.
void InGameUIReplayMenu::OnReplayQuitCancel() {
    if (!_isPause) _playSpeed = _prevPlaySpeed;
    ApplyTimeScale();
}

void InGameUIReplayMenu::OnReplayQuit() {
    StorageReplay::instance().ResetPlayBattleReplayData();
    // The time scale belongs to the whole engine and the quit question has set it to 0, so it goes
    // back to 1 before the scene changes.
    SetPlaySpeed(PlaySpeed::x1);
    KROVUtil::ResetInGameData();
    SceneChanger::ChangeScene(SceneList::Lobby, true);
}

void InGameUIReplayMenu::ShowButtons() {
    // The flag turns true only at the end of a fade-in and false only at the end of a fade-out. A
    // touch during the fade-in therefore restarts that routine, which goes on from the alpha
    // reached, while a touch during the fade-out does nothing.
    if (_isShowBtns) return;
    StopRoutine(kFadeInRoutine);
    StartRoutine(ButtonsFadeIn(), kFadeInRoutine);
}

engine::Routine InGameUIReplayMenu::StartUIAction() {
    while (true) {
        BattleController* controller = BattleController::instance();
        BattleManagerBase* manager = controller ? controller->battleManager() : nullptr;
        // Checked again each frame, since the controller or its manager may not exist yet when the
        // menu is initialised.
        if (manager && manager->battleTimer().leftTimeSecond() <= kStartLeftSeconds) break;
        co_await engine::NextFrame();
    }
    // Without a replay in storage the label keeps the "-" from OnInitialize.
    if (const auto& replay = StorageReplay::instance().playReplayData(); replay && _recordTimeLabel)
        _recordTimeLabel->SetText(FormatRecordTime(replay->recordData().recordTime()));
    co_await engine::WaitSeconds(kShowDelay);
    StartRoutine(ButtonsFadeIn(), kFadeInRoutine);
}

engine::Routine InGameUIReplayMenu::ButtonsFadeIn() {
    if (!_btnsParent) co_return;
    while (true) {
        _btnsParent->SetAlpha(_btnsParent->alpha() + kFadeStep);
        if (_btnsParent->alpha() >= 1) break;
        co_await *_wait;
    }
    // A panel's alpha stays within 0 and 1.
    _btnsParent->SetAlpha(1);
    _isShowBtns = true;
    // The start's fade-in may come over buttons a touch already showed: the
    // one hide timer starts again, as a second would count its shared time
    // twice as fast.
    StopRoutine(kCheckTimerRoutine);
    StartRoutine(ShowButtonCheckTimer(), kCheckTimerRoutine);
}

engine::Routine InGameUIReplayMenu::ShowButtonCheckTimer() {
    _showBtnsCheckTime = 0;
    while (true) {
        // Pause, speed and quit clicks set this shared count back to 0 from outside, so the limit
        // runs from the last click. Without one, about a hundred steps of 0.05 pass before the
        // count exceeds 5.
        _showBtnsCheckTime += static_cast<float>(kRoutineTick);
        if (_showBtnsCheckTime > SHOW_BUTTON_TIME) break;
        co_await *_wait;
    }
    StartRoutine(ButtonsFadeOut(), kFadeOutRoutine);
}

engine::Routine InGameUIReplayMenu::ButtonsFadeOut() {
    if (!_btnsParent) co_return;
    while (true) {
        _btnsParent->SetAlpha(_btnsParent->alpha() - kFadeStep);
        if (_btnsParent->alpha() <= 0) break;
        co_await *_wait;
    }
    _btnsParent->SetAlpha(0);
    // Set only once the buttons are fully out; from here ShowButtons accepts a touch again.
    _isShowBtns = false;
}

}  // namespace krov
