#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/Object.h"

namespace engine {
class UIButton;
class UIGrid;
class UISprite;
}  // namespace engine

namespace krov {

class PlayTweenWhenEnable;

// The four in-battle switches. Effect sound, music and the battle-map effect
// are stored device options; receiving emoticons is not stored.
class InGameOptionData {
public:
    enum class Option : int { kEmoticonReceive = 0, kEffectSoundOn = 1, kBGMOn = 2, kBattleMapEffectOn = 3, kCount = 4 };

    explicit InGameOptionData(bool isDefaultValue);
    void SetOptionValue(Option option, bool value);
    // False for an option that is not present.
    bool GetOptionValue(Option option) const;
    // Takes the other's values; the options whose value changed, in the
    // other's order (the same list object each call).
    const std::vector<Option>& UpdateOption(const InGameOptionData* other);

private:
    std::map<Option, bool> _optionValueDictionary;
    std::vector<Option> _changeOptionList;
};

// The gear button and its row of four switches; each toggle is stored where
// it is a device option and reported to the hand.
class InGameOptionSettingComponent : public engine::Component {
public:
    enum class Parts : int { kMenuImageButton = 1, kMenuParent = 10 };
    enum class MenuParts : int { kBackground = 1, kButtonGrid = 2 };

    // One switch: its picture follows its state.
    class ImageButton {
    public:
        using ClickAction = std::function<void(ImageButton&)>;
        ImageButton(engine::GameObject* rootObject, std::string normalImageName, std::string activatedImageName,
                    ClickAction buttonClickAction);
        void SetActivated(bool isActivated) { _isActivated = isActivated; }
        void SetUI();
        void ButtonClick();
        engine::GameObject* rootObject() const { return _rootObject; }
        bool isActivated() const { return _isActivated; }

    private:
        engine::GameObject* _rootObject = nullptr;
        engine::UIButton* _button = nullptr;
        std::string _normalImageName;
        std::string _activatedImageName;
        ClickAction _buttonClickAction;
        bool _isActivated = false;
    };

    using OptionChangeAction = std::function<void(const InGameOptionData&)>;

    void Initialize(OptionChangeAction optionChangeAction);
    void LoadOptionData();
    void SetUI();
    void SetOptionUIActive(InGameOptionData::Option option, bool isActive);
    void PlayAppearDirecting();

    void MenuImageButtonClick(ImageButton& button);
    void EmoticonImageButtonClick(ImageButton& button);
    void EffectSoundImageButtonClick(ImageButton& button);
    void BGMImageButtonClick(ImageButton& button);
    void BattleMapEffectImageButtonClick(ImageButton& button);
    bool BaseImageButtonClick(ImageButton& button);

    const InGameOptionData& inGameOptionData() const { return *_inGameOptionData; }
    bool isOptionMenuOpen() const { return _isOptionMenuOpen; }
    ImageButton* imageButton(InGameOptionData::Option option);
    ImageButton* menuImageButton() { return _menuImageButton.get(); }
    const engine::UISprite* backgroundSprite() const { return _backgroundSprite; }

private:
    void ReportChange();

    std::unique_ptr<ImageButton> _menuImageButton;
    PlayTweenWhenEnable* _menuImageButtonDirectingTween = nullptr;
    engine::GameObject* _menuParent = nullptr;
    engine::UISprite* _backgroundSprite = nullptr;
    engine::UIGrid* _buttonGrid = nullptr;
    std::map<InGameOptionData::Option, std::unique_ptr<ImageButton>> _imageButtonDictionary;
    std::unique_ptr<InGameOptionData> _inGameOptionData;
    bool _isOptionMenuOpen = false;
    OptionChangeAction _optionChangeAction;
    bool _isInitialize = false;
};

// The overlay shown while the player's auto-play is on, with its cancel button.
class InGameUserAIComponent : public engine::Component {
public:
    enum class Parts : int { kCancelButton = 1 };

    void Initialize(std::function<void()> cancelAction);
    void SetAcitive(bool isActive);
    void CancelButtonClick();

private:
    engine::UIButton* _cancelButton = nullptr;
    std::function<void()> _cancelAction;
    bool _isInitialize = false;
};

}  // namespace krov
