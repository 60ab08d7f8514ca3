/*
 * Declares the settings tab with its two reusable controls, a stepped slider and a toggle. The
 * controls know nothing of the options: they hold widget pointers and a display state, and report
 * presses through an action that the popup supplies. The popup owns them as members, and their
 * click handlers keep their addresses, so they must stay in place once initialised. Initialize
 * comes first on each control, followed by its action.
 */
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "framework/PopupBase.h"

namespace engine {
// Forward declarations are enough, as the widgets are held here only by pointer.
class GameObject;
class UIButton;
class UILabel;
class UISlider;
class UISprite;
}  // namespace engine

namespace krov {

// The settings tab of the option window: volumes with their switches, the
// frame rate, power saving, vibration and push, and the way to the
// language, nickname and lobby music choices and to the account tab.
class GameOptionSettingPopup final : public PopupBase {
public:
    // GetPart looks the popup's objects up by these values, so each number has to match the
    // layout; the gaps are harmless.
    enum class Parts : int {
        kBgmControl = 1, kSfxControl = 2, kFrameControl = 3, kChangeLanguageButton = 5, kChangeNickNameButton = 6,
        kChangeSoundButton = 7, kPushNotificationButton = 21, kPowerSavingButton = 22, kVibrateButton = 23,
        kBGMActivatedButton = 24, kSFXActivatedButton = 25, kAccountTab = 101
    };
    // Key of the chosen language in the engine's own preferences, apart from the encrypted game
    // options.
    static constexpr const char* LANGUAGE_KEY = "LANGUAGE";
    // Serves two purposes: values this close to an end of a slider snap to it, and volume changes
    // smaller than this are ignored, such as 0.80 to 0.805.
    static constexpr float VALUE_GAP = 0.01f;

    // A volume slider with minus and plus buttons (children 1, 2 and 3).
    class SliderButtonOption {
    public:
        // Call once per control: each call adds its handlers again, and a press would then move
        // the value by two steps.
        void Initialize(engine::GameObject* root, float minValue, float maxValue, float currentValue, int sliderCount);
        // Replaces the earlier action; without one, the slider still moves but reports nothing.
        void SetValueChangeAction(std::function<void(float)> action) { _valueChangeAction = std::move(action); }
        // Greys the control out; it stays usable.
        void SetDisable(bool isDisable);
        // Takes a value in the control's own units, limits it to the range, moves the slider and
        // reports the result.
        void UpdateCurrentValue(float settingValue);
        float currentValue() const { return _currentValue; }
        // What one press of minus or plus moves the value by.
        float buttonChangeUnitValue() const { return _buttonChangeUnitValue; }
        // This and the two button getters give none when the layout lacks the widget.
        engine::UISlider* slider() const { return _slider; }
        engine::UIButton* minusButton() const { return _minusButton; }
        engine::UIButton* plusButton() const { return _pluButton; }
        bool isDisabled() const { return _isDisabled; }

    private:
        std::vector<engine::UISprite*> _uiBasicSpriteArray;
        engine::UISlider* _slider = nullptr;
        engine::UIButton* _minusButton = nullptr;
        engine::UIButton* _pluButton = nullptr;
        std::function<void(float)> _valueChangeAction;
        // The range is the maximum less the minimum, and the slider shows the value divided by it.
        // Initialize replaces all of these.
        float _minValue = 0, _maxValue = 1, _currentValue = 0, _range = 1, _buttonChangeUnitValue = 0.2f;
        bool _isDisabled = false;
    };

    // A toggle with a label (child 1) and an on mark (child 2); a click hands back its value.
    class OptionToggleButton {
    public:
        // The button value is what tells toggles of one group apart; call this once, as with the
        // slider.
        void Initialize(engine::GameObject* root, std::string displayText, int buttonValue, bool isActive);
        void SetButtonAction(std::function<void(int)> action) { _buttonClickAction = std::move(action); }
        // Shows a state without calling the action.
        void SetValue(bool isActive);
        int buttonValue() const { return _buttonValue; }
        bool isActive() const { return _isActive; }
        engine::UIButton* button() const { return _button; }

    private:
        engine::UIButton* _button = nullptr;
        engine::UILabel* _valueLabel = nullptr;
        // Visible exactly while the toggle is on, if the layout has it.
        engine::GameObject* _togleObject = nullptr;
        std::string _displayText;
        int _buttonValue = 0;
        bool _isActive = false;
        std::function<void(int)> _buttonClickAction;
    };

    // The tab the option window opens on.
    static UIPopupNo currentOptionPopup();
    // Shared by the whole program rather than kept per popup.
    static void SetCurrentOptionPopup(UIPopupNo no);

    void OpenPopup(bool isIndependent, bool isFadeDirecting, bool isScaleDirecitng) override;
    void SetUI();

    // The value arrives already limited to 0 to 1, with the ends exact.
    void BGMValueChangeAction(float value);
    void SFXValueChangeAction(float value);
    void FPSFlagSettingAction(int value);
    void ChangeLanguageButtonClick();
    // The number is a LocalizingNations value.
    void LanguageSelectAction(int language);
    void ChangeNickNameButtonClick();
    void ChangeSoundButtonClick();
    void SoundSelectAction(int bgm);
    void PushNotificationButtonClick();
    void PowerSavingButtonClick();
    void VibrateButtonClick();
    void BGMActivatedButtonClick();
    void SFXActivatedButtonClick();
    void OpenAccountPopup();

    SliderButtonOption& bgmController() { return _bgmController; }
    SliderButtonOption& sfxController() { return _sfxController; }
    // Read-only, because adding to the list or copying its toggles would separate them from the
    // addresses their handlers hold.
    const std::vector<OptionToggleButton>& frameToggleButtonList() const { return _frameToggleButtonList; }
    OptionToggleButton& allowPushButton() { return _allowPushButton; }
    OptionToggleButton& bgmActivatedButton() { return _bgmActivatedButton; }
    OptionToggleButton& sfxActivatedButton() { return _sfxActivatedButton; }
    OptionToggleButton& powerSavingButton() { return _powerSavingButton; }
    const engine::UILabel* languageLabel() const { return _languageLabel; }
    const engine::UILabel* bgmLabel() const { return _bgmLabel; }
    const engine::GameObject* changeNickNameNewMark() const { return _changeNickNameButtonNewMarkObject; }
    const engine::GameObject* accountTabNewMark() const { return _accountTabNewMarkObject; }
    int curBgm() const { return _curBgm; }

protected:
    void OnInitialize() override;

private:
    // The flags are OptionFlag values passed as int, since that enum is nested in a class this
    // header does not include. The two flags, the slider and the toggle must all belong to the
    // same sound.
    void VolumeChange(int volumeFlag, int switchFlag, float value, SliderButtonOption& slider, OptionToggleButton& toggle);
    void SoundSwitchClick(int volumeFlag, int switchFlag, SliderButtonOption& slider, OptionToggleButton& toggle);
    void Bind(Parts part, void (GameOptionSettingPopup::*handler)());

    SliderButtonOption _bgmController;
    SliderButtonOption _sfxController;
    // One entry per frame rate choice that found a button, so it may be shorter than the list of
    // choices.
    std::vector<OptionToggleButton> _frameToggleButtonList;
    OptionToggleButton _allowPushButton;
    OptionToggleButton _powerSavingButton;
    OptionToggleButton _vibrateButton;
    OptionToggleButton _bgmActivatedButton;
    OptionToggleButton _sfxActivatedButton;
    // These four stay none if the layout lacks them, and SetUI tests each one before use.
    engine::UILabel* _languageLabel = nullptr;
    engine::UILabel* _bgmLabel = nullptr;
    engine::GameObject* _changeNickNameButtonNewMarkObject = nullptr;
    engine::GameObject* _accountTabNewMarkObject = nullptr;
    // A placeholder until the first SetUI reads the account's saved choice.
    int _curBgm = 1;
};

}  // namespace krov
