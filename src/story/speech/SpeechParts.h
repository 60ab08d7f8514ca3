#pragma once

#include <map>
#include <memory>
#include <string>

#include "engine/Object.h"

namespace engine {
class UILabel;
class UISprite;
class UIWidget;
}  // namespace engine

namespace krov {

enum class TutorialCharacterDirectionType : int;

// One character picture made from a character template: child 1 of the
// root is the part that moves and flips, its child 2 names the character.
class SpeechCharacter {
public:
    explicit SpeechCharacter(engine::GameObject* rootObject_);

    void SetActive(bool isActive);
    // The UI text named by the name object's key; empty without one.
    std::string GetCharacterName() const;
    void RevertToOriginalColor();
    // Halves every widget's red, green and blue; the alpha stays.
    void SetShadow();

    engine::GameObject* characterObject() const { return _characterObject.get(); }
    engine::GameObject* rootObject() const { return _rootObject.get(); }

private:
    engine::Ref<engine::GameObject> _rootObject;
    engine::Ref<engine::GameObject> _characterObject;
    engine::Ref<engine::GameObject> _characterNameObject;
    std::vector<engine::Ref<engine::UIWidget>> _characterWidgetArray;
    std::map<const engine::UIWidget*, engine::Color> _characterWidgetOriginalColorDictionary;
};

// One speech balloon: 1 text background, 2 name background, 3 text, 4 name.
class SpeechUIComponent : public engine::Component {
public:
    virtual void Initialize();
    // A text of "-1" or "-" hides the labels; a name of "-1" hides the name,
    // an empty name leaves the text alone in the balloon.
    void SetData(const std::string& speechCharName_, const std::string& speechText_);
    void SetSpeechText(const std::string& speechText_);
    void SetSpeechBackgroundActive(bool isActive);
    const std::map<int, engine::GameObject*>& parts() const { return _parts; }
    engine::UILabel* speechText() const { return _speechText.get(); }
    engine::UILabel* speechCharacterName() const { return _speechCharacterName.get(); }

protected:
    std::map<int, engine::GameObject*> _parts;
    engine::Ref<engine::UILabel> _speechText;
    engine::Ref<engine::UILabel> _speechCharacterName;
    engine::Ref<engine::GameObject> _speechTextBackground;
    engine::Ref<engine::GameObject> _speechCharacterNameBackground;
    bool _isInitialize = false;
};

// A balloon with a fixed text and character, placed on other templates;
// it fills itself when it comes alive.
class SoftSpeechUIComponent final : public SpeechUIComponent {
public:
    static constexpr const char* SPEECH_CHARACTER_PREFAB_PATH = "speechcharacter/";

    void Initialize() override;
    void SetData();
    void ReadFields(const engine::Fields& fields) override;
    SpeechCharacter* speechCharacter() const { return _speechCharacter.get(); }
    int speechTextStrNo() const { return _speechTextStrNo; }

protected:
    void Awake() override;

private:
    int _speechTextStrNo = 0;
    std::string _speechCharacterPrefabName;
    TutorialCharacterDirectionType _characterDirectionType{};
    engine::Vec3 _characterPostion{};
    std::shared_ptr<SpeechCharacter> _speechCharacter;
};

}  // namespace krov
