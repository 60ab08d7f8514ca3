#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/Object.h"
#include "framework/Enum.h"

namespace engine {
class UISprite;
}

namespace krov {

class SpeechCharacter;
class SpeechUIComponent;
class TableTutorialData;
class TextTypingEffect;

// One set of balloons (left and right), the speaking character and the
// row's extra template. Children: 0 holds the background sprite, 1 the
// balloons (1 left, 2 right), 10 the parent of the extra template.
#define KROV_ENUM_SpeechViewerSpeechType(X) X(kLeft, 1) X(kRight, 2)

class SpeechViewer : public engine::Component {
public:
    enum class SpeechType : int { KROV_ENUM_SpeechViewerSpeechType(KROV_ENUM_MEMBER_) };
    static constexpr const char* ONLY_PREFAB_TEXT = "-";
    using GetCharacterDeleagate = std::function<std::shared_ptr<SpeechCharacter>(const std::string& characterPath)>;

    void Initialize(GetCharacterDeleagate getCharacterDelegate_);
    void SetSpeech(std::shared_ptr<const TableTutorialData> tableData, const std::string& text);
    void SetSpeechUI(SpeechType speechType, SpeechUIComponent*& speechPart, bool isOnlyPrefabText);
    void SetSpeechData(const std::string& speechCharName, const std::string& speechText);
    void SetSpeechText(const std::string& text);
    // A typing effect on the template types only for whoever sets it up;
    // while it types, a tap completes the text instead of moving on.
    bool IsTextTypingEffectEnd() const;
    void SetTextTypingEffectEnd();
    // Keeps the speaker darkened when the row asks for it, else hides the viewer.
    void CloseSpeech();
    void ForceCloseSpeech();
    void Deactive();
    void SetShadow();

    SpeechUIComponent* currentSpeechPart() const { return _currentSpeechPart; }
    SpeechCharacter* speechCharacter() const { return _speechCharacter.get(); }
    engine::GameObject* prefabParent() const { return _prefabParent.get(); }
    engine::UISprite* backgroundSprite() const { return _backgroundSprite.get(); }
    void ReadFields(const engine::Fields& fields) override;
    void RemapReferences(const engine::ReferenceMap& map) override;

private:
    engine::Ref<engine::UISprite> _backgroundSprite;
    engine::Ref<engine::GameObject> _speechParent;
    std::map<SpeechType, SpeechUIComponent*> _speechPartDictionary;
    engine::Ref<engine::GameObject> _prefabParent;
    SpeechUIComponent* _currentSpeechPart = nullptr;
    std::shared_ptr<const TableTutorialData> _tutorialTableData;
    std::shared_ptr<SpeechCharacter> _speechCharacter;
    GetCharacterDeleagate _getCharacterDelegate;
    engine::Ref<TextTypingEffect> _textTypingEffectComponent;
    bool _isInitialize = false;
};

KROV_ENUM_TRAITS_(SpeechViewer::SpeechType, KROV_ENUM_SpeechViewerSpeechType)

}  // namespace krov
