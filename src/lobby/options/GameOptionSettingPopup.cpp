/*
 * Connects the widgets of the settings tab to the stored options. OnInitialize finds the widgets,
 * shows the cached options on them and adds the click handlers; SetUI refreshes the texts and new
 * marks at each opening. A press runs from the widget through SliderButtonOption or
 * OptionToggleButton to a popup method, which sets the option and then updates the display. Each
 * volume is tied to its switch in both directions, by VolumeChange and SoundSwitchClick. Push and
 * language differ: push waits for the server's answer, and a new language is saved only after a
 * confirmation and then reloads the logo scene.
 */
#include "lobby/options/GameOptionSettingPopup.h"

#include <cmath>

#include "engine/Engine.h"
#include "engine/PlayerPrefs.h"
#include "engine/ui/Containers.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Widgets.h"
#include "framework/Debug.h"
#include "framework/FirebaseController.h"
#include "framework/GlobalMessagePopup.h"
#include "framework/GlobalUIEventBlocker.h"
#include "framework/LocalPushManager.h"
#include "framework/QVConst.h"
#include "framework/QVPlayerPrefs.h"
#include "framework/SceneChanger.h"
#include "framework/TREE.h"
#include "lobby/LobbyLinks.h"
#include "lobby/LobbyTexts.h"
#include "lobby/options/GameOptionController.h"
#include "lobby/options/SelectListPopups.h"
#include "net/http/UserRequests.h"
#include "rules/DisplayNames.h"
#include "state/StorageNotice.h"
#include "state/StorageUser.h"
#include "tables/content/SoundTables.h"
#include "tables/core/StringTableLoader.h"
#include "tables/indexes/SettingsIndexes.h"
#include "widgets/ToastMessage.h"

namespace krov {

namespace {
using Flag = GameOptionController::OptionFlag;

// Presses of plus from silence to full volume: over the range 0 to 1, one press moves the volume
// by 0.2.
constexpr int kVolumeSteps = 5;
constexpr int kFrameLowTextNo = 344;
constexpr int kFrameHighTextNo = 345;
constexpr int kRefusedLanguageTextNo = 397;
constexpr int kLanguageTitleNo = 570, kLanguageMessageNo = 666, kLanguageOkNo = 667, kLanguageCancelNo = 668;
// The tutorial step from which the nickname may be changed again.
constexpr int kNickNameTutorialNo = 950;
constexpr float kToastSeconds = 0.75f;
constexpr engine::Color kDisabledColor{0.5f, 0.5f, 0.5f, 1};

// The one place that holds the current tab. It is a static, so it outlives any single popup object
// and starts on the settings tab.
UIPopupNo& CurrentOptionPopupNo() {
    static UIPopupNo no = UIPopupNo::kGameSettingOptionPopup;
    return no;
}

GameOptionController& Options() { return GameOptionController::instance(); }

// Finds a child by its number; a layout without that number gives none, which callers have to test
// for.
engine::GameObject* Child(engine::GameObject* parent, int no) {
    auto parts = TREE::GetChildList<engine::GameObject>(parent);
    auto it = parts.find(no);
    return it == parts.end() ? nullptr : it->second;
}
template <class T>
T* ChildComponent(engine::GameObject* parent, int no) {
    engine::GameObject* child = Child(parent, no);
    return child ? child->GetComponent<T>() : nullptr;
}

// The lobby music choice is kept per account: the user number ends the key, so accounts sharing a
// device do not overwrite each other's choice.
std::string BgmSaveKey() {
    return std::string(QVConst::BGM_SAVE) + std::to_string(StorageUser::instance().userNo());
}

std::string BgmTitle(int bgm) {
    return TextOrEmpty([bgm] { return TableSound::GetBGMTitleText(bgm); });
}

// Callers must handle none, which is the result whenever GetPopup throws a std::exception;
// anything else thrown passes through.
template <class Popup>
Popup* RegisteredPopup(UIPopupNo no) {
    // A popup that this lobby does not hold is reported, not thrown at the player.
    try {
        return PopupBase::GetPopup<Popup>(no);
    } catch (const std::exception& e) {
        Debug::LogError(std::string("[GameOptionSettingPopup] popup missing: ") + e.what());
        return nullptr;
    }
}
}  // namespace

// ---- Slider control ----

void GameOptionSettingPopup::SliderButtonOption::Initialize(engine::GameObject* root, float minValue, float maxValue,
                                                            float currentValue, int sliderCount) {
    // Gathered once for SetDisable, which tints all of them together.
    if (root) _uiBasicSpriteArray = root->GetComponentsInChildren<engine::UISprite>(true);
    _slider = ChildComponent<engine::UISlider>(root, 1);
    _minusButton = ChildComponent<engine::UIButton>(root, 2);
    _pluButton = ChildComponent<engine::UIButton>(root, 3);
    _minValue = minValue;
    _maxValue = maxValue;
    _range = maxValue - minValue;
    // One button step: a range of 0 to 1 with a sliderCount of 5 gives 0.2. The count divides the
    // range, so it must be above 0.
    _buttonChangeUnitValue = _range / static_cast<float>(sliderCount);
    _currentValue = currentValue;
    if (_slider) {
        // The slider is positioned before its change handler is added, so showing the starting
        // value does not count as a change by the player.
        _slider->SetValue(_currentValue / _range);
        // The handlers keep this object's address, so it must neither move nor be copied elsewhere
        // while the widgets can still call it.
        _slider->onChange.Add([this] { UpdateCurrentValue(_slider->value() * _range); });
    }
    // Steps start from the stored value and may go past the ends, as 0 - 0.2 does;
    // UpdateCurrentValue brings them back into range.
    if (_minusButton) _minusButton->onClick.Add([this] { UpdateCurrentValue(_currentValue - _buttonChangeUnitValue); });
    if (_pluButton) _pluButton->onClick.Add([this] { UpdateCurrentValue(_currentValue + _buttonChangeUnitValue); });
}

void GameOptionSettingPopup::SliderButtonOption::SetDisable(bool isDisable) {
    _isDisabled = isDisable;
    // White leaves the sprites in their own colours.
    const engine::Color color = isDisable ? kDisabledColor : engine::Color::White();
    for (engine::UISprite* sprite : _uiBasicSpriteArray) sprite->color = color;
    // The buttons' default colour changes along with the sprites, so a button going back to its
    // default shows the same tint.
    for (engine::UIButton* button : {_minusButton, _pluButton})
        if (button) button->defaultColor = color;
}

// Every change, by drag or by button, comes through here. Values within VALUE_GAP of an end, or
// beyond it, become exactly that end: 0.995 and 1.2 both become 1, and 0.004 becomes 0. The exact
// 0 matters, since VolumeChange switches the sound off only at 0 and a rounding remainder after
// several steps would leave it on.
void GameOptionSettingPopup::SliderButtonOption::UpdateCurrentValue(float settingValue) {
    if (settingValue < _minValue + VALUE_GAP) settingValue = _minValue;
    if (settingValue > _maxValue - VALUE_GAP) settingValue = _maxValue;
    _currentValue = settingValue;
    if (_slider) _slider->SetValue(_currentValue / _range);
    // Called last, when the stored value and the slider already agree. It is also called when the
    // value did not change; VolumeChange filters those calls out.
    if (_valueChangeAction) _valueChangeAction(_currentValue);
}

// ---- Toggle ----

void GameOptionSettingPopup::OptionToggleButton::Initialize(engine::GameObject* root, std::string displayText,
                                                            int buttonValue, bool isActive) {
    // The button sits on the root itself, unlike the label and the mark, which are its children.
    _button = root ? root->GetComponent<engine::UIButton>() : nullptr;
    _valueLabel = ChildComponent<engine::UILabel>(root, 1);
    _togleObject = Child(root, 2);
    _displayText = std::move(displayText);
    _buttonValue = buttonValue;
    // The action is looked up at the press, so SetButtonAction may follow Initialize. The handler
    // keeps this toggle's address, so the toggle must not move afterwards.
    if (_button)
        _button->onClick.Add([this] {
            if (_buttonClickAction) _buttonClickAction(_buttonValue);
        });
    SetValue(isActive);
}

// Changes the display only: no option is set and no action is called, so a popup method can call
// it from within a click.
void GameOptionSettingPopup::OptionToggleButton::SetValue(bool isActive) {
    _isActive = isActive;
    if (_valueLabel) _valueLabel->SetText(_displayText);
    if (_togleObject) _togleObject->SetActive(isActive);
}

// ---- Popup ----

UIPopupNo GameOptionSettingPopup::currentOptionPopup() { return CurrentOptionPopupNo(); }
void GameOptionSettingPopup::SetCurrentOptionPopup(UIPopupNo no) { CurrentOptionPopupNo() = no; }

// Ties a click on a part to a popup method without arguments. A part that is absent or has no
// button is passed over, and the rest of the tab still works.
void GameOptionSettingPopup::Bind(Parts part, void (GameOptionSettingPopup::*handler)()) {
    engine::GameObject* object = GetPart<engine::GameObject>(part);
    engine::UIButton* button = object ? object->GetComponent<engine::UIButton>() : nullptr;
    if (!button) return;
    engine::Ref<GameOptionSettingPopup> self(this);
    button->onClick.Add([self, handler] {
        // The reference is tested at the press, so the handler does not run on a popup that is
        // gone.
        if (self) (self.get()->*handler)();
    });
}

// Builds the tab from the current options. The defaults of 0 and false given to the getters count
// only for options neither cached nor saved; after LoadOptionValueAndProcessing each option is
// cached, and the defaults used there stand instead.
void GameOptionSettingPopup::OnInitialize() {
    engine::Ref<GameOptionSettingPopup> self(this);
    // Wraps a one-argument popup method so that it runs only while the popup exists. The generic
    // parameter lets it serve the volumes (float) and the frame rate (int) alike.
    auto on = [self](auto handler) {
        return [self, handler](auto value) {
            if (self) (self.get()->*handler)(value);
        };
    };

    _bgmController.Initialize(GetPart<engine::GameObject>(Parts::kBgmControl), 0, 1,
                              Options().GetSettingValue(Flag::BGM_SOUND, 0), kVolumeSteps);
    // Set after Initialize, so filling in the starting volume cannot store anything.
    _bgmController.SetValueChangeAction(on(&GameOptionSettingPopup::BGMValueChangeAction));
    _sfxController.Initialize(GetPart<engine::GameObject>(Parts::kSfxControl), 0, 1,
                              Options().GetSettingValue(Flag::EFFECT_SOUND, 0), kVolumeSteps);
    _sfxController.SetValueChangeAction(on(&GameOptionSettingPopup::SFXValueChangeAction));

    // The order here is the order of the grid's children: the first child is the low rate, the
    // second the high one.
    const std::pair<int, int> frameChoices[] = {{static_cast<int>(GameOptionController::FPSOption::kLow), kFrameLowTextNo},
                                                {static_cast<int>(GameOptionController::FPSOption::kHigh), kFrameHighTextNo}};
    engine::GameObject* grid = GetPart<engine::GameObject>(Parts::kFrameControl);
    // Without a grid the list is empty, so the loop below logs once and makes no toggle.
    const auto frameButtons = grid ? grid->children() : std::vector<engine::GameObject*>{};
    // The toggles keep their own address for their click handlers.
    _frameToggleButtonList.reserve(std::size(frameChoices));
    // A saved number that is neither 0 nor 1 matches no choice and leaves both toggles off.
    const int fps = Options().GetSettingFlag(Flag::FPS, 0);
    for (size_t i = 0; i < std::size(frameChoices); ++i) {
        if (i >= frameButtons.size()) {
            Debug::Log("[GameOptionSettingPopup] OnIntialize, Not enough _frameToggleButton.");
            break;
        }
        const auto [value, textNo] = frameChoices[i];
        OptionToggleButton& toggle = _frameToggleButtonList.emplace_back();
        toggle.Initialize(frameButtons[i], UIText(textNo), value, fps == value);
        toggle.SetButtonAction(on(&GameOptionSettingPopup::FPSFlagSettingAction));
    }

    // From here on the parts are independent of one another, and each may be absent from the
    // layout.
    Bind(Parts::kChangeLanguageButton, &GameOptionSettingPopup::ChangeLanguageButtonClick);
    Bind(Parts::kChangeNickNameButton, &GameOptionSettingPopup::ChangeNickNameButtonClick);
    Bind(Parts::kChangeSoundButton, &GameOptionSettingPopup::ChangeSoundButtonClick);
    Bind(Parts::kAccountTab, &GameOptionSettingPopup::OpenAccountPopup);
    _languageLabel = ChildComponent<engine::UILabel>(GetPart<engine::GameObject>(Parts::kChangeLanguageButton), 1);
    _bgmLabel = ChildComponent<engine::UILabel>(GetPart<engine::GameObject>(Parts::kChangeSoundButton), 1);
    // Child 11 is the new mark on both the nickname button and the account tab; SetUI decides
    // whether it shows.
    _changeNickNameButtonNewMarkObject = Child(GetPart<engine::GameObject>(Parts::kChangeNickNameButton), 11);
    _accountTabNewMarkObject = Child(GetPart<engine::GameObject>(Parts::kAccountTab), 11);

    // For plain on/off toggles the button value is a dummy 0 that the handler ignores: each
    // handler works out the new state from the stored option instead.
    auto toggle = [&](OptionToggleButton& button, Parts part, bool isActive, void (GameOptionSettingPopup::*handler)()) {
        button.Initialize(GetPart<engine::GameObject>(part), "", 0, isActive);
        button.SetButtonAction([self, handler](int) {
            if (self) (self.get()->*handler)();
        });
    };
    toggle(_allowPushButton, Parts::kPushNotificationButton, Options().isPushNotificationEnable(),
           &GameOptionSettingPopup::PushNotificationButtonClick);
    toggle(_powerSavingButton, Parts::kPowerSavingButton, Options().GetSettingBoolean(Flag::POWER_SAVING, false),
           &GameOptionSettingPopup::PowerSavingButtonClick);
    toggle(_vibrateButton, Parts::kVibrateButton, Options().GetSettingBoolean(Flag::VIBRATE, false),
           &GameOptionSettingPopup::VibrateButtonClick);
    toggle(_bgmActivatedButton, Parts::kBGMActivatedButton, Options().GetSettingBoolean(Flag::BGM_SOUND_ACTIVATED, false),
           &GameOptionSettingPopup::BGMActivatedButtonClick);
    toggle(_sfxActivatedButton, Parts::kSFXActivatedButton,
           Options().GetSettingBoolean(Flag::EFFECT_SOUND_ACTIVATED, false), &GameOptionSettingPopup::SFXActivatedButtonClick);
    // This has to follow the toggles' Initialize, because it reads their state to decide whether a
    // slider starts grey.
    _bgmController.SetDisable(!_bgmActivatedButton.isActive());
    _sfxController.SetDisable(!_sfxActivatedButton.isActive());
}

void GameOptionSettingPopup::OpenPopup(bool isIndependent, bool isFadeDirecting, bool isScaleDirecitng) {
    PopupBase::OpenPopup(isIndependent, isFadeDirecting, isScaleDirecitng);
    // Refreshed at each opening, since the user data, the tutorial step and the saved music may
    // have changed since OnInitialize.
    SetUI();
}

void GameOptionSettingPopup::SetUI() {
    const LocalizingNations language = StringTableLoader::instance().localizing();
    if (_languageLabel) _languageLabel->SetText(TextOrEmpty([language] { return KROVUtil::GetLocalizeNationName(language); }));
    // Read again each time because the key depends on the current user; an account without a saved
    // choice gets the default music.
    _curBgm = QVPlayerPrefs::GetInt(BgmSaveKey(), QVConst::DEFAULT_BGM_SAVE);
    if (_bgmLabel) _bgmLabel->SetText(BgmTitle(_curBgm));
    StorageUser& user = StorageUser::instance();
    // The mark invites a player who has never changed the nickname. The comparison is strict: at
    // tutorial number 950 the mark stays hidden, at 951 with a change count of 0 it shows.
    if (_changeNickNameButtonNewMarkObject)
        _changeNickNameButtonNewMarkObject->SetActive(LobbyLinks::TutorialTableNo() > kNickNameTutorialNo &&
                                                      user.nickNameChangeCount() < 1);
    // Shown as long as the current patch note is not the one the user was last rewarded for; any
    // difference counts, not just a higher number.
    if (_accountTabNewMarkObject)
        _accountTabNewMarkObject->SetActive(StorageNotice::instance().currPatchNoteNo() != user.lastRewardPatchNoteNo());
}

// Stores a new volume and lets the switch follow it. Dragging from 0.4 to 0 stores 0, switches the
// sound off and greys the slider; dragging back up to 0.2 stores 0.2, switches it on and removes
// the grey.
void GameOptionSettingPopup::VolumeChange(int volumeFlag, int switchFlag, float value, SliderButtonOption& slider,
                                          OptionToggleButton& toggle) {
    const auto volume = static_cast<Flag>(volumeFlag);
    const auto sound = static_cast<Flag>(switchFlag);
    // Drops calls that change nothing, such as plus pressed at full volume, so the preference is
    // not written again.
    if (std::fabs(Options().GetSettingValue(volume, 0) - value) < VALUE_GAP) return;
    // The volume is stored before the switch is set, because switching on applies the stored
    // volume.
    Options().SetSettingValue(volume, value);
    const bool isOn = value > 0;
    if (Options().GetSettingBoolean(sound, false) != isOn) {
        Options().SetSettingBoolean(sound, isOn);
        toggle.SetValue(isOn);
        slider.SetDisable(value == 0);
    }
}

void GameOptionSettingPopup::BGMValueChangeAction(float value) {
    VolumeChange(static_cast<int>(Flag::BGM_SOUND), static_cast<int>(Flag::BGM_SOUND_ACTIVATED), value, _bgmController,
                 _bgmActivatedButton);
}

void GameOptionSettingPopup::SFXValueChangeAction(float value) {
    VolumeChange(static_cast<int>(Flag::EFFECT_SOUND), static_cast<int>(Flag::EFFECT_SOUND_ACTIVATED), value,
                 _sfxController, _sfxActivatedButton);
}

// Flips a sound switch and keeps its volume. With the volume at 0, switching on moves the slider
// to 0 + 0.2; that reaches VolumeChange, which stores 0.2 and finds the switch already on, so the
// switch is not set a second time. With the volume at 0.8, only the switch changes.
void GameOptionSettingPopup::SoundSwitchClick(int volumeFlag, int switchFlag, SliderButtonOption& slider,
                                              OptionToggleButton& toggle) {
    const auto sound = static_cast<Flag>(switchFlag);
    const bool isOn = !Options().GetSettingBoolean(sound, false);
    // The switch has to be on before the slider is raised, or VolumeChange would set it itself.
    Options().SetSettingBoolean(sound, isOn);
    toggle.SetValue(isOn);
    slider.SetDisable(!isOn);
    // Switching on at no volume raises it by one step so that it is heard.
    if (isOn && Options().GetSettingValue(static_cast<Flag>(volumeFlag), 0) < VALUE_GAP)
        slider.UpdateCurrentValue(slider.currentValue() + slider.buttonChangeUnitValue());
}

void GameOptionSettingPopup::BGMActivatedButtonClick() {
    SoundSwitchClick(static_cast<int>(Flag::BGM_SOUND), static_cast<int>(Flag::BGM_SOUND_ACTIVATED), _bgmController,
                     _bgmActivatedButton);
}

void GameOptionSettingPopup::SFXActivatedButtonClick() {
    SoundSwitchClick(static_cast<int>(Flag::EFFECT_SOUND), static_cast<int>(Flag::EFFECT_SOUND_ACTIVATED),
                     _sfxController, _sfxActivatedButton);
}

void GameOptionSettingPopup::PowerSavingButtonClick() {
    const bool isOn = !Options().GetSettingBoolean(Flag::POWER_SAVING, false);
    // The setter saves the option and changes the screen's sleep timeout at once.
    Options().SetSettingBoolean(Flag::POWER_SAVING, isOn);
    _powerSavingButton.SetValue(isOn);
}

// Saves and caches the choice; the controller passes nothing on to the engine for this option.
void GameOptionSettingPopup::VibrateButtonClick() {
    const bool isOn = !Options().GetSettingBoolean(Flag::VIBRATE, false);
    Options().SetSettingBoolean(Flag::VIBRATE, isOn);
    _vibrateButton.SetValue(isOn);
}

void GameOptionSettingPopup::FPSFlagSettingAction(int value) {
    Options().SetSettingFlag(Flag::FPS, value);
    // Going through the whole list keeps the choice exclusive: value 0 turns the first toggle on
    // and the second off.
    for (OptionToggleButton& toggle : _frameToggleButtonList) toggle.SetValue(toggle.buttonValue() == value);
}

void GameOptionSettingPopup::PushNotificationButtonClick() {
    // Only a wish: the stored state and the toggle stay as they are until the server answers.
    const bool wanted = !Options().isPushNotificationEnable();
    engine::Ref<GameOptionSettingPopup> self(this);
    UserRequests::instance().RequestUserPush(
        FirebaseController::instance().notificationMng().GetToken(), wanted, [self](bool enablePush) {
            // The server's answer counts, not the requested state. The options and the local push
            // are updated even if the popup has closed for good in the meantime; only the toggle
            // needs the popup.
            Options().SetPushNotificationEnable(enablePush);
            if (LocalPushManager* local = LocalPushManager::instance()) local->isLocalPushEnable(enablePush);
            if (self) self->_allowPushButton.SetValue(enablePush);
            Debug::LogWarning(std::string("Change Push State : ") + (enablePush ? "True" : "False"));
        });
}

void GameOptionSettingPopup::ChangeLanguageButtonClick() {
    auto* popup = RegisteredPopup<LanguageSelectPopup>(UIPopupNo::kLanguageSelectPopup);
    if (!popup) return;
    popup->OpenPopup(true, true, true);
    engine::Ref<GameOptionSettingPopup> self(this);
    // The chosen language comes back as a number and goes on to LanguageSelectAction.
    popup->SetLanguageSelectAction([self](int language) {
        if (self) self->LanguageSelectAction(language);
    });
}

// Checks a chosen language and asks before switching. Nothing is saved for a refused language, for
// the one already in use, or when the player cancels.
void GameOptionSettingPopup::LanguageSelectAction(int language) {
    const auto nation = static_cast<LocalizingNations>(language);
    const auto languages = TableCustomDataManager::GetTableCustomData<TableCustomDataManager::SettingLanguageData>(
        TableCustomDataManager::kSettingLanguageData);
    // Without the language table no language can be confirmed as selectable, so every choice is
    // refused with the toast.
    if (!languages || !languages->IsSettingAbleLocalizingNations(nation)) {
        ToastMessage::SetMessage(UIText(kRefusedLanguageTextNo), kToastSeconds, 0);
        return;
    }
    if (nation == StringTableLoader::instance().localizing()) return;
    GlobalMessagePopup::instance().OpenPopup(
        GlobalMessagePopup::PopupType::YesNo, UIText(kLanguageTitleNo), UIText(kLanguageMessageNo), UIText(kLanguageOkNo),
        [language] {
            // Saved before the scene change. The running string table is not touched here, so the
            // tab keeps its present language until then.
            engine::Engine::Current().prefs().SetInt(LANGUAGE_KEY, language);
            // Input is blocked before the change begins, so that no further press reaches the
            // scene being left.
            if (GlobalUIEventBlocker* blocker = GlobalUIEventBlocker::instance()) blocker->SetEventBlocker(true);
            SceneChanger::ChangeScene(SceneList::Logo, true);
        },
        UIText(kLanguageCancelNo), {});
}

void GameOptionSettingPopup::ChangeNickNameButtonClick() { LobbyLinks::OpenLaterNickNameChange(); }

void GameOptionSettingPopup::ChangeSoundButtonClick() {
    auto* popup = RegisteredPopup<SoundSelectPopup>(UIPopupNo::kSoundSelectPopup);
    if (!popup) return;
    popup->OpenPopup(true, true, true);
    engine::Ref<GameOptionSettingPopup> self(this);
    // The current music goes in as the starting choice; the selection comes back to
    // SoundSelectAction.
    popup->SetSoundPopup(_curBgm, [self](int bgm) {
        if (self) self->SoundSelectAction(bgm);
    });
}

// Updates the label and the saved choice for this account; playback is not started here.
void GameOptionSettingPopup::SoundSelectAction(int bgm) {
    _curBgm = bgm;
    if (_bgmLabel) _bgmLabel->SetText(BgmTitle(bgm));
    QVPlayerPrefs::SetInt(BgmSaveKey(), bgm);
}

void GameOptionSettingPopup::OpenAccountPopup() {
    // Recorded before the account tab opens, so currentOptionPopup already names that tab while it
    // is opening.
    SetCurrentOptionPopup(UIPopupNo::kGameAccountOptionPopup);
    if (PopupBase* account = RegisteredPopup<PopupBase>(UIPopupNo::kGameAccountOptionPopup))
        account->OpenPopup(false, false, false);
}

}  // namespace krov
