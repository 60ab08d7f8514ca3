/*
 * Keeps the in-battle switches in step across the button pictures, the component's
 * InGameOptionData and, for three of the four, the settings in GameOptionController. Initialize
 * finds the widgets, builds an ImageButton for each row of kSwitches and loads the stored values,
 * but the pictures show them only after SetUI. A click runs from the engine button through
 * ImageButton::ButtonClick to a handler, which flips the picture, records the value and reports
 * the whole option set. The auto-play overlay is separate and only hides itself and tells its
 * owner.
 */
#include "battleui/InGameOptions.h"

#include "engine/ui/Containers.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Widgets.h"
#include "framework/Debug.h"
#include "framework/NumberedRegistry.h"
#include "framework/TREE.h"
#include "lobby/options/GameOptionController.h"
#include "widgets/effects/EffectComponents.h"

namespace krov {

namespace {
using Option = InGameOptionData::Option;
using OptionFlag = GameOptionController::OptionFlag;

bool StoredOption(OptionFlag flag, bool defaultValue) {
    return GameOptionController::instance().GetSettingBoolean(flag, defaultValue);
}

// The switches of the row: grid child, pictures off and on.
struct SwitchLayout {
    Option option;
    int gridChild;
    const char* normalImageName;
    const char* activatedImageName;
    void (InGameOptionSettingComponent::*handler)(InGameOptionSettingComponent::ImageButton&);
};
// Grid children count down while the option values count up, so the two are not interchangeable:
// kEmoticonReceive is option 0 but child 4, and only kBGMOn has 2 for both.
constexpr SwitchLayout kSwitches[] = {
    {Option::kEmoticonReceive, 4, "block_messages_btn", "enable_message_btn",
     &InGameOptionSettingComponent::EmoticonImageButtonClick},
    {Option::kEffectSoundOn, 3, "ingame_setting_sound_off", "ingame_setting_sound_on",
     &InGameOptionSettingComponent::EffectSoundImageButtonClick},
    {Option::kBGMOn, 2, "ingame_setting_song_off", "ingame_setting_song_on",
     &InGameOptionSettingComponent::BGMImageButtonClick},
    {Option::kBattleMapEffectOn, 1, "ingame_setting_effect_off", "ingame_setting_effect_on",
     &InGameOptionSettingComponent::BattleMapEffectImageButtonClick},
};
}  // namespace

// --- InGameOptionData ---

InGameOptionData::InGameOptionData(bool isDefaultValue) {
    // Relies on the options being numbered from 0 without gaps, with kCount last; an option added
    // before kCount is then filled in too.
    for (int option = 0; option < static_cast<int>(Option::kCount); ++option)
        _optionValueDictionary[static_cast<Option>(option)] = isDefaultValue;
}

void InGameOptionData::SetOptionValue(Option option, bool value) {
    // Changes existing entries only, so a value such as kCount cannot slip into the map.
    if (auto it = _optionValueDictionary.find(option); it != _optionValueDictionary.end()) it->second = value;
}

bool InGameOptionData::GetOptionValue(Option option) const {
    // A plain index would insert a missing option, which a const method cannot do.
    auto it = _optionValueDictionary.find(option);
    return it != _optionValueDictionary.end() && it->second;
}

const std::vector<Option>& InGameOptionData::UpdateOption(const InGameOptionData* other) {
    // The caller gets a reference to this list, so the next call overwrites what an earlier one
    // returned.
    _changeOptionList.clear();
    // Without another set the values stay as they are and the list comes back empty.
    if (!other) return _changeOptionList;
    for (const auto& [option, value] : other->_optionValueDictionary) {
        // The comparison has to come before the assignment, or no change would ever be seen. If
        // all four are true here and the other has kBGMOn false, the list holds just kBGMOn.
        if (GetOptionValue(option) != value) _changeOptionList.push_back(option);
        _optionValueDictionary[option] = value;
    }
    return _changeOptionList;
}

// --- ImageButton ---

InGameOptionSettingComponent::ImageButton::ImageButton(engine::GameObject* rootObject, std::string normalImageName,
                                                       std::string activatedImageName, ClickAction buttonClickAction)
    : _rootObject(rootObject) {
    // A missing object leaves _button null and the click action unset. SetUI and ButtonClick then
    // do nothing, but the switch still keeps its on or off state.
    if (!_rootObject) {
        Debug::LogError("[ImageButton] ImageButton, _rootObject is null");
        return;
    }
    _button = _rootObject->GetComponentInChildren<engine::UIButton>(true);
    // The handler captures this, so an ImageButton must not move in memory. The component
    // therefore holds each one through a unique_ptr.
    if (_button) _button->onClick.Add([this] { ButtonClick(); });
    _normalImageName = std::move(normalImageName);
    _activatedImageName = std::move(activatedImageName);
    _buttonClickAction = std::move(buttonClickAction);
    // The state is still off at this point, so the first picture is the normal one.
    SetUI();
}

void InGameOptionSettingComponent::ImageButton::SetUI() {
    if (!_button) return;
    // One sprite fills all three button states, so the picture depends on _isActivated alone and
    // not on the pointer.
    const std::string& sprite = _isActivated ? _activatedImageName : _normalImageName;
    _button->SetStateSprites(sprite, sprite, sprite);
}

void InGameOptionSettingComponent::ImageButton::ButtonClick() {
    if (_buttonClickAction) _buttonClickAction(*this);
}

// --- InGameOptionSettingComponent ---

void InGameOptionSettingComponent::Initialize(OptionChangeAction optionChangeAction) {
    // A repeated call is dropped whole, including its new callback.
    if (_isInitialize) return;
    auto parts = TREE::GetChildList<engine::GameObject>(&gameObject());
    engine::GameObject* gear = PartOf<engine::GameObject>(parts, static_cast<int>(Parts::kMenuImageButton));
    _menuImageButton = std::make_unique<ImageButton>(gear, "ingame_setting_off", "ingame_setting_on",
                                                     [this](ImageButton& button) { MenuImageButtonClick(button); });
    if (gear) {
        auto gearParts = TREE::GetChildList<engine::GameObject>(gear);
        if (engine::GameObject* directing = PartOf<engine::GameObject>(gearParts, 1)) {
            _menuImageButtonDirectingTween = directing->GetComponent<PlayTweenWhenEnable>();
            if (_menuImageButtonDirectingTween) _menuImageButtonDirectingTween->Initialize();
        }
    }
    if ((_menuParent = PartOf<engine::GameObject>(parts, static_cast<int>(Parts::kMenuParent)))) {
        auto menuParts = TREE::GetChildList<engine::GameObject>(_menuParent);
        _backgroundSprite = PartOf<engine::UISprite>(menuParts, static_cast<int>(MenuParts::kBackground));
        _buttonGrid = PartOf<engine::UIGrid>(menuParts, static_cast<int>(MenuParts::kButtonGrid));
    }
    // Without a grid the map is empty and each switch is built with a null object. The dictionary
    // still gets its four entries, so SetUI can walk it without checking the buttons.
    const auto switches = _buttonGrid ? TREE::GetChildList<engine::GameObject>(&_buttonGrid->gameObject())
                                      : std::map<int, engine::GameObject*>{};
    for (const SwitchLayout& layout : kSwitches) {
        // Copied out of the table row so that the lambda can hold the member pointer by value.
        auto handler = layout.handler;
        _imageButtonDictionary[layout.option] = std::make_unique<ImageButton>(
            PartOf<engine::GameObject>(switches, layout.gridChild), layout.normalImageName, layout.activatedImageName,
            [this, handler](ImageButton& button) { (this->*handler)(button); });
    }
    // Creates the option data that the click handlers and inGameOptionData() dereference without a
    // check, so neither may be used before Initialize.
    LoadOptionData();
    _isOptionMenuOpen = false;
    _optionChangeAction = std::move(optionChangeAction);
    _isInitialize = true;
}

void InGameOptionSettingComponent::LoadOptionData() {
    // Starts with every option on. Receiving emoticons is not read from the settings below, so
    // each load turns it on again.
    _inGameOptionData = std::make_unique<InGameOptionData>(true);
    _inGameOptionData->SetOptionValue(Option::kEffectSoundOn, StoredOption(OptionFlag::EFFECT_SOUND_ACTIVATED, true));
    _inGameOptionData->SetOptionValue(Option::kBGMOn, StoredOption(OptionFlag::BGM_SOUND_ACTIVATED, true));
    // The map effect is the one option whose default is off.
    _inGameOptionData->SetOptionValue(Option::kBattleMapEffectOn,
                                      StoredOption(OptionFlag::BATTLE_MAP_EFFECT_ACTIVATED, false));
}

InGameOptionSettingComponent::ImageButton* InGameOptionSettingComponent::imageButton(Option option) {
    auto it = _imageButtonDictionary.find(option);
    return it == _imageButtonDictionary.end() ? nullptr : it->second.get();
}

// Redraws everything from the stored state: the gear and the menu follow _isOptionMenuOpen, the
// switches follow the option data. Calling it again changes nothing further.
void InGameOptionSettingComponent::SetUI() {
    if (_menuImageButton) {
        _menuImageButton->SetActivated(_isOptionMenuOpen);
        _menuImageButton->SetUI();
    }
    if (_menuParent) _menuParent->SetActive(_isOptionMenuOpen);
    for (const auto& [option, button] : _imageButtonDictionary) {
        button->SetActivated(_inGameOptionData->GetOptionValue(option));
        button->SetUI();
    }
}

// Shows or hides one switch, then closes the gap in the grid and fits the background to the
// switches that remain.
void InGameOptionSettingComponent::SetOptionUIActive(Option option, bool isActive) {
    ImageButton* button = imageButton(option);
    if (!button || !button->rootObject()) return;
    button->rootObject()->SetActive(isActive);
    if (!_buttonGrid) return;
    _buttonGrid->Reposition();
    int shown = 0;
    // Reads each object's own active flag and not its state in the hierarchy, so the count also
    // holds while the menu parent is hidden.
    for (const auto& [each, other] : _imageButtonDictionary)
        shown += other->rootObject() && other->rootObject()->activeSelf() ? 1 : 0;
    // One cell is added to the count: three switches shown at a cell width of 60 give 240. A
    // fraction is cut off by the cast.
    if (_backgroundSprite) _backgroundSprite->width = static_cast<int>(_buttonGrid->cellWidth * static_cast<float>(shown + 1));
}

// Takes its direction from _isOptionMenuOpen, so that flag must already hold the new state.
void InGameOptionSettingComponent::PlayAppearDirecting() {
    if (!_menuImageButtonDirectingTween) return;
    if (_isOptionMenuOpen)
        _menuImageButtonDirectingTween->PlayForward();
    else
        _menuImageButtonDirectingTween->PlayReverse();
}

// Flips the switch and returns the new state, which the handlers store; the option data is not
// touched here.
bool InGameOptionSettingComponent::BaseImageButtonClick(ImageButton& button) {
    button.SetActivated(!button.isActivated());
    button.SetUI();
    return button.isActivated();
}

void InGameOptionSettingComponent::MenuImageButtonClick(ImageButton& button) {
    // Set first, since both calls below read it.
    _isOptionMenuOpen = BaseImageButtonClick(button);
    SetUI();
    PlayAppearDirecting();
}

void InGameOptionSettingComponent::EmoticonImageButtonClick(ImageButton& button) {
    // Kept in the option data only, so the choice is lost when the options are loaded again.
    _inGameOptionData->SetOptionValue(Option::kEmoticonReceive, BaseImageButtonClick(button));
    ReportChange();
}

void InGameOptionSettingComponent::EffectSoundImageButtonClick(ImageButton& button) {
    const bool isOn = BaseImageButtonClick(button);
    // The device setting and the option data are both written before the report, so the callback
    // finds the two in agreement.
    GameOptionController::instance().SetSettingBoolean(OptionFlag::EFFECT_SOUND_ACTIVATED, isOn);
    _inGameOptionData->SetOptionValue(Option::kEffectSoundOn, isOn);
    ReportChange();
}

void InGameOptionSettingComponent::BGMImageButtonClick(ImageButton& button) {
    const bool isOn = BaseImageButtonClick(button);
    GameOptionController::instance().SetSettingBoolean(OptionFlag::BGM_SOUND_ACTIVATED, isOn);
    _inGameOptionData->SetOptionValue(Option::kBGMOn, isOn);
    ReportChange();
}

void InGameOptionSettingComponent::BattleMapEffectImageButtonClick(ImageButton& button) {
    const bool isOn = BaseImageButtonClick(button);
    _inGameOptionData->SetOptionValue(Option::kBattleMapEffectOn, isOn);
    GameOptionController::instance().SetSettingBoolean(OptionFlag::BATTLE_MAP_EFFECT_ACTIVATED, isOn);
    ReportChange();
}

// Passes the full set without saying which option changed; a receiver with its own copy can find
// that out through UpdateOption.
void InGameOptionSettingComponent::ReportChange() {
    if (_optionChangeAction) _optionChangeAction(*_inGameOptionData);
}

// --- InGameUserAIComponent ---

void InGameUserAIComponent::Initialize(std::function<void()> cancelAction) {
    if (_isInitialize) return;
    _isInitialize = true;
    auto parts = TREE::GetChildList<engine::GameObject>(&gameObject());
    _cancelButton = PartOf<engine::UIButton>(parts, static_cast<int>(Parts::kCancelButton));
    if (_cancelButton) _cancelButton->onClick.Add([this] { CancelButtonClick(); });
    _cancelAction = std::move(cancelAction);
}

void InGameUserAIComponent::SetAcitive(bool isActive) { gameObject().SetActive(isActive); }

void InGameUserAIComponent::CancelButtonClick() {
    // Hidden before the callback runs, so the owner sees the overlay closed and may open it again
    // from there.
    SetAcitive(false);
    if (_cancelAction) _cancelAction();
}

}  // namespace krov
