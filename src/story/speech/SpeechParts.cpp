/*
 * Builds the speaker pictures and balloons from numbered child objects. A SpeechCharacter saves
 * the colour of each widget when it is made, so that darkening can be undone later. A
 * SpeechUIComponent looks up its labels and backgrounds on first use and then shows, hides or
 * centres them according to the name and text it gets. SoftSpeechUIComponent creates its own
 * character under child 101 and feeds that character's name and its numbered text through the base
 * SetData, so its fields have to be read before Awake.
 */
#include "story/speech/SpeechParts.h"

#include <charconv>

#include "engine/Layout.h"
#include "engine/ui/Widgets.h"
#include "framework/Debug.h"
#include "framework/ResourceLoader.h"
#include "framework/TREE.h"
#include "framework/enums/GuideEnums.h"
#include "story/NumberedChild.h"
#include "tables/core/TableUIString.h"
#include "widgets/LocalizedWidgets.h"

namespace krov {

namespace {

void SetActive(const engine::Ref<engine::GameObject>& object, bool isActive) {
    if (object) object->SetActive(isActive);
}

}  // namespace

// A null root leaves all references empty, and the other methods then do nothing or return an
// empty name. The colours must be saved here, before SetShadow can change them.
SpeechCharacter::SpeechCharacter(engine::GameObject* rootObject_) : _rootObject(rootObject_) {
    if (!rootObject_) return;
    _characterObject = NumberedChild(rootObject_, 1);
    _characterNameObject = NumberedChild(_characterObject.get(), 2);
    // The name object just carries the text key that GetCharacterName reads, so it is kept out of
    // sight.
    krov::SetActive(_characterNameObject, false);
    for (engine::UIWidget* widget : rootObject_->GetComponentsInChildren<engine::UIWidget>(true)) {
        _characterWidgetArray.emplace_back(widget);
        _characterWidgetOriginalColorDictionary[widget] = widget->color;
    }
}

void SpeechCharacter::SetActive(bool isActive) { krov::SetActive(_rootObject, isActive); }

// The whole key has to be a number: "120" looks up text 120, while "12a" or an empty key gives an
// empty name, which SetData treats as no speaker.
std::string SpeechCharacter::GetCharacterName() const {
    if (!_characterNameObject) return {};
    auto* lang = _characterNameObject->GetComponent<UILang>();
    if (!lang) return {};
    int key = 0;
    const auto& text = lang->key;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), key);
    if (ec != std::errc() || end != text.data() + text.size()) return {};
    return TableUIString::GetUIString(key);
}

void SpeechCharacter::RevertToOriginalColor() {
    for (auto& ref : _characterWidgetArray) {
        engine::UIWidget* widget = ref.get();
        if (!widget) continue;
        auto it = _characterWidgetOriginalColorDictionary.find(widget);
        widget->color = it == _characterWidgetOriginalColorDictionary.end() ? engine::Color::White() : it->second;
    }
}

// Works on the current colour, so repeated calls add up: a red of 0.8 becomes 0.4, then 0.2.
// RevertToOriginalColor undoes any number of calls at once.
void SpeechCharacter::SetShadow() {
    for (auto& ref : _characterWidgetArray)
        if (engine::UIWidget* widget = ref.get()) {
            widget->color.r *= 0.5f;
            widget->color.g *= 0.5f;
            widget->color.b *= 0.5f;
        }
}

// Does its work once, however often the setters call it. The call is virtual, so in a
// SoftSpeechUIComponent the setters reach the override, which calls this version by its qualified
// name.
void SpeechUIComponent::Initialize() {
    if (_isInitialize) return;
    _isInitialize = true;
    TREE::GetChildList(_parts, &gameObject());
    auto part = [&](int number) -> engine::GameObject* {
        auto it = _parts.find(number);
        return it == _parts.end() ? nullptr : it->second;
    };
    _speechTextBackground = part(1);
    _speechCharacterNameBackground = part(2);
    if (auto* text = part(3)) _speechText = text->GetComponent<engine::UILabel>();
    if (auto* name = part(4)) _speechCharacterName = name->GetComponent<engine::UILabel>();
}

void SpeechUIComponent::SetData(const std::string& speechCharName_, const std::string& speechText_) {
    Initialize();
    auto showLabel = [](const engine::Ref<engine::UILabel>& label, bool isActive) {
        if (label) label->gameObject().SetActive(isActive);
    };
    if (speechText_ == "-1" || speechText_ == "-") {
        showLabel(_speechCharacterName, false);
        showLabel(_speechText, false);
        SetActive(_speechCharacterNameBackground, false);
        return;
    }
    // A balloon is reused, so whatever an earlier call hid or centred is put back before the name
    // is looked at.
    showLabel(_speechCharacterName, true);
    showLabel(_speechText, true);
    SetSpeechText(speechText_);
    if (_speechText) _speechText->alignment = engine::UILabel::Alignment::Automatic;
    if (speechCharName_ == "-1") {
        showLabel(_speechCharacterName, false);
        SetActive(_speechCharacterNameBackground, false);
    } else if (speechCharName_.empty()) {
        // Without a speaker the text stands alone in the middle of the balloon.
        if (_speechCharacterName) _speechCharacterName->SetText(speechCharName_);
        if (_speechText) _speechText->alignment = engine::UILabel::Alignment::Center;
        SetActive(_speechCharacterNameBackground, false);
    } else {
        if (_speechCharacterName) _speechCharacterName->SetText(speechCharName_);
        SetActive(_speechCharacterNameBackground, true);
    }
}

// Replaces the text alone; the name, the alignment and what is visible stay as SetData left them,
// which suits the later segments of one speech.
void SpeechUIComponent::SetSpeechText(const std::string& speechText_) {
    Initialize();
    if (_speechText) _speechText->SetText(speechText_);
}

void SpeechUIComponent::SetSpeechBackgroundActive(bool isActive) {
    Initialize();
    SetActive(_speechTextBackground, isActive);
}

void SoftSpeechUIComponent::ReadFields(const engine::Fields& fields) {
    _speechTextStrNo = fields.GetInt("speechTextStrNo", _speechTextStrNo);
    _speechCharacterPrefabName = fields.GetString("speechCharacterPrefabName", _speechCharacterPrefabName);
    _characterDirectionType = static_cast<TutorialCharacterDirectionType>(
        fields.GetInt("characterDirectionType", static_cast<int>(_characterDirectionType)));
    _characterPostion = fields.GetVec3("characterPostion", _characterPostion);
}

void SoftSpeechUIComponent::Awake() {
    Initialize();
    SetData();
}

void SoftSpeechUIComponent::Initialize() {
    // Tested before the base call, which sets the flag; the other way round the character would
    // never be created.
    if (_isInitialize) return;
    SpeechUIComponent::Initialize();
    if (_speechCharacterPrefabName.empty()) return;
    engine::GameObject* parent = nullptr;
    if (auto it = _parts.find(101); it != _parts.end()) parent = it->second;
    engine::GameObject* created =
        ResourceLoader::CreatePrefab(SPEECH_CHARACTER_PREFAB_PATH + _speechCharacterPrefabName, parent, true);
    if (!created) {
        Debug::Log("[SoftSpeechUIComponent] Initialize, Can't create character. characterPrefabName= " +
                   _speechCharacterPrefabName);
        return;
    }
    _speechCharacter = std::make_shared<SpeechCharacter>(created);
    _speechCharacter->SetActive(true);
}

void SoftSpeechUIComponent::SetData() {
    // A number below 1 gives an empty text instead of a lookup.
    const std::string text = _speechTextStrNo >= 1 ? TableUIString::GetUIString(_speechTextStrNo) : std::string();
    std::string name;
    if (_speechCharacter) {
        name = _speechCharacter->GetCharacterName();
        if (auto* character = _speechCharacter->characterObject()) {
            if (_characterDirectionType == TutorialCharacterDirectionType::Reversal)
                character->SetLocalScale({-1, 1, 1});
            character->SetLocalPosition(_characterPostion);
        }
    }
    SpeechUIComponent::SetData(name, text);
}

}  // namespace krov
