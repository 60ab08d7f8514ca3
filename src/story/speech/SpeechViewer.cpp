/*
 * Shows one speech: a speaker borrowed through the delegate, the left or right balloon, a
 * background sprite and an optional template object. SetSpeech fills all of these from a tutorial
 * row, and SetSpeechText then replaces just the text for later segments. Initialize has to come
 * first, as it stores the delegate and collects the balloons. CloseSpeech either hides the viewer
 * or leaves its speaker darkened, depending on the row, while ForceCloseSpeech hides it in both
 * cases.
 */
#include "story/speech/SpeechViewer.h"

#include "engine/Engine.h"
#include "engine/Layout.h"
#include "engine/ui/Widgets.h"
#include "framework/Debug.h"
#include "framework/ResourceLoader.h"
#include "framework/TREE.h"
#include "framework/TableText.h"
#include "framework/enums/GuideEnums.h"
#include "story/speech/SpeechParts.h"
#include "tables/content/TutorialTables.h"
#include "widgets/TextEffects.h"
#include "widgets/UIBehaviours.h"

namespace krov {

namespace {

template <class T>
T FirstOr(const std::vector<T>& list, T fallback) {
    return list.empty() ? fallback : list.front();
}

}  // namespace

void SpeechViewer::ReadFields(const engine::Fields& fields) {
    if (auto* holder = fields.GetObject("textTypingEffect")) _textTypingEffectComponent = holder->GetComponent<TextTypingEffect>();
}

void SpeechViewer::RemapReferences(const engine::ReferenceMap& map) {
    _textTypingEffectComponent = map.Map(_textTypingEffectComponent);
}

void SpeechViewer::Initialize(GetCharacterDeleagate getCharacterDelegate_) {
    // The delegate is replaced on each call, while the lookup of the children below runs once.
    _getCharacterDelegate = std::move(getCharacterDelegate_);
    if (_isInitialize) return;
    _isInitialize = true;
    auto parts = TREE::GetChildList<engine::GameObject>(&gameObject());
    if (auto it = parts.find(0); it != parts.end()) _backgroundSprite = it->second->GetComponentInChildren<engine::UISprite>(true);
    if (auto it = parts.find(1); it != parts.end()) {
        _speechParent = it->second;
        for (auto [number, balloon] : TREE::GetChildList<SpeechUIComponent>(it->second)) {
            // Other numbers are passed over, so the cast yields one of the two sides and the
            // dictionary holds no further balloons.
            if (number != static_cast<int>(SpeechType::kLeft) && number != static_cast<int>(SpeechType::kRight)) continue;
            balloon->Initialize();
            _speechPartDictionary[static_cast<SpeechType>(number)] = balloon;
        }
    }
    if (auto it = parts.find(10); it != parts.end()) _prefabParent = it->second;
}

void SpeechViewer::SetSpeech(std::shared_ptr<const TableTutorialData> tableData, const std::string& text) {
    // Frees this viewer's earlier speaker first, so the delegate can hand the same character out
    // again instead of making a copy.
    Deactive();
    _tutorialTableData = std::move(tableData);
    if (_backgroundSprite) _backgroundSprite->gameObject().SetActive(true);
    gameObject().SetActive(true);
    _currentSpeechPart = nullptr;
    if (!_tutorialTableData) return;
    const TableTutorialData& row = *_tutorialTableData;

    const auto& images = row.tutorialCharacterIMGList();
    if (!images.empty() && KROVUtil::HasStringValue(images.front())) {
        if (_getCharacterDelegate)
            _speechCharacter = _getCharacterDelegate(FirstOr<std::string>(row.tutorialCharacterUIRouteList(), "") + images.front());
        else
            Debug::Log("[SpeechViewer] SetSpeech, _getCharacterDelegate is null");
    }

    // Rows without a direction speak from the left.
    const bool reversal = FirstOr(row.tutorialCharacterDirectionList(), TutorialCharacterDirectionType::NONE) ==
                          TutorialCharacterDirectionType::Reversal;
    const SpeechType side = reversal ? SpeechType::kRight : SpeechType::kLeft;
    std::string name;
    if (_speechCharacter) {
        // A pooled character may still be darkened or mirrored from an earlier speech, so its
        // colours, scale and position are all set anew.
        _speechCharacter->RevertToOriginalColor();
        if (auto* character = _speechCharacter->characterObject()) {
            character->SetLocalScale(reversal ? engine::Vec3{-1, 1, 1} : engine::Vec3::One());
            character->SetLocalPosition(
                {FirstOr(row.characterXLocationList(), 0.0f), FirstOr(row.characterYLocationList(), 0.0f), 0});
        }
        name = _speechCharacter->GetCharacterName();
    }

    SpeechUIComponent* part = nullptr;
    // SetSpeechUI picks _currentSpeechPart, which SetSpeechData writes to, so the order matters. A
    // text equal to ONLY_PREFAB_TEXT turns off the balloon's background.
    SetSpeechUI(side, part, text == ONLY_PREFAB_TEXT);
    SetSpeechData(name, text);

    if (_prefabParent) {
        // The earlier row's object is removed even when this row names none. The offset below goes
        // to the parent, not to the new object.
        TREE::RemoveAllChildObject(_prefabParent.get());
        if (KROVUtil::HasStringValue(row.prefabString())) {
            const std::string path = row.tutorialPrefabRoute() + row.prefabString();
            engine::GameObject* created = ResourceLoader::CreatePrefab(path, _prefabParent.get(), false);
            if (!created) {
                Debug::LogError("[SpeechViewer] SetSpeech, Can't create prefab. path= " + path);
            } else {
                _prefabParent->SetLocalPosition({row.prefabXLocation(), row.prefabYLocation(), 0});
                if (auto* sort = created->GetComponent<UISortBehavior>()) sort->_baseWidget = _backgroundSprite.get();
            }
        }
    }
}

void SpeechViewer::SetSpeechUI(SpeechType speechType, SpeechUIComponent*& speechPart, bool isOnlyPrefabText) {
    speechPart = nullptr;
    for (auto [type, balloon] : _speechPartDictionary) {
        const bool chosen = type == speechType;
        balloon->gameObject().SetActive(chosen);
        if (chosen) speechPart = balloon;
    }
    _currentSpeechPart = speechPart;
    if (!speechPart) {
        Debug::Log("[SpeechViewer] SetSpeechUI, speechPart is null. type= " + EnumName(speechType));
        return;
    }
    speechPart->SetSpeechBackgroundActive(!isOnlyPrefabText);
}

void SpeechViewer::SetSpeechData(const std::string& speechCharName, const std::string& speechText) {
    if (!_currentSpeechPart) return;
    _currentSpeechPart->SetData(speechCharName, speechText);
}

void SpeechViewer::SetSpeechText(const std::string& text) {
    if (!_currentSpeechPart) return;
    _currentSpeechPart->SetSpeechText(text);
}

// A viewer without a typing effect counts as finished, so a tap goes straight on to the next
// segment.
bool SpeechViewer::IsTextTypingEffectEnd() const {
    return !_textTypingEffectComponent || _textTypingEffectComponent->IsTypingEffectEnd();
}

void SpeechViewer::SetTextTypingEffectEnd() {
    if (_textTypingEffectComponent) _textTypingEffectComponent->StopTypingEffect();
}

// The row is dropped on the first call, so a second call hides a viewer that the first one
// darkened instead of darkening it twice. A remainSpeech of 1 or more keeps the speaker on screen;
// 0 or less hides it.
void SpeechViewer::CloseSpeech() {
    if (_tutorialTableData) {
        const int remain = _tutorialTableData->remainSpeech();
        _tutorialTableData.reset();
        if (remain < 1)
            Deactive();
        else
            SetShadow();
    } else {
        Deactive();
    }
    if (_prefabParent) TREE::RemoveAllChildObject(_prefabParent.get());
}

// With no row left, CloseSpeech takes the hiding branch whatever remainSpeech said.
void SpeechViewer::ForceCloseSpeech() {
    _tutorialTableData.reset();
    CloseSpeech();
}

// Switching the speaker off returns it to the pool. The reference is dropped too, so that a later
// call cannot hide a character by then lent to another viewer.
void SpeechViewer::Deactive() {
    if (_speechCharacter) _speechCharacter->SetActive(false);
    _speechCharacter.reset();
    gameObject().SetActive(false);
}

void SpeechViewer::SetShadow() {
    if (_backgroundSprite) _backgroundSprite->gameObject().SetActive(false);
    if (_currentSpeechPart) _currentSpeechPart->gameObject().SetActive(false);
    if (_speechCharacter) _speechCharacter->SetShadow();
}

}  // namespace krov
