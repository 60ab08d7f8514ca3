#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/Object.h"
#include "framework/PopupBase.h"

namespace engine {
class UIButton;
class UILabel;
class UISlider;
class UISprite;
class UITexture;
}  // namespace engine

namespace krov {

// A block of numbered labels, sprites and textures that its owner fills from
// plain lists of strings. Widgets beyond the lists are hidden, never shown
// again here.
class UIMultiPurposeObject : public engine::Component {
public:
    enum class Parts : int { kLabelsParent = 1, kSpritesParent = 2, kTextureParent = 3 };

    void Initialize();
    void SetTexts(const std::vector<std::string>& texts) { _textList = texts; }
    void SetSpriteNames(const std::vector<std::string>& names) { _spriteNameList = names; }
    void SetTexutrePaths(const std::vector<std::string>& paths) { _texturePathList = paths; }
    void ClearData();
    void SetUI();

    const std::vector<engine::Ref<engine::UILabel>>& labelList() const { return _labelList; }
    const std::vector<engine::Ref<engine::UISprite>>& spriteList() const { return _spriteList; }
    const std::vector<engine::Ref<engine::UITexture>>& textureList() const { return _textureList; }

private:
    std::vector<std::string> _textList;
    std::vector<engine::Ref<engine::UILabel>> _labelList;
    std::vector<std::string> _spriteNameList;
    std::vector<engine::Ref<engine::UISprite>> _spriteList;
    std::vector<std::string> _texturePathList;
    std::vector<engine::Ref<engine::UITexture>> _textureList;
    bool _isInitialize = false;
};

// A popup around one block with an OK button. Open it first (which clears
// the block and the OK action), then fill it, then SetUI.
class UIMultiPurposePopup : public PopupBase {
public:
    enum class Parts : int { kUIMultiPurposeObject = 1, kOkButton = 98 };

    void OpenPopup(bool isIndependent, bool isFadeDirecting, bool isScaleDirecitng) override;
    void ClosePopup() override { PopupBase::ClosePopup(); }
    void SetTexts(const std::vector<std::string>& texts);
    void SetSpriteNames(const std::vector<std::string>& names);
    void SetTexturePaths(const std::vector<std::string>& paths);
    void SetUI();
    void SetOkButtonAction(std::function<void()> action) { _okButtonClickAction = std::move(action); }
    void OkButtonClick();
    UIMultiPurposeObject* multiPurposeObject() const { return _uiMultiPurposeObject.get(); }

protected:
    void OnInitialize() override;

private:
    engine::Ref<UIMultiPurposeObject> _uiMultiPurposeObject;
    std::function<void()> _okButtonClickAction;
};

// A row of a label, a slider and an icon button that runs an action.
class UISliderQuickLinkInfo : public engine::Component {
public:
    enum class Parts : int { SliderLabel = 1, Slider = 2, QuickButton = 3 };
    enum class QuickButtonParts : int { Icon = 1 };

    void Initialize();
    void SetData(const std::string& sliderStr, float sliderValue, const std::string& quickIconName,
                 std::function<void()> quickLinkAction);
    void QuickLinkClick();

private:
    engine::Ref<engine::UILabel> _sliderLabel;
    engine::Ref<engine::UISlider> _slider;
    engine::Ref<engine::UIButton> _quickBtn;
    engine::Ref<engine::UISprite> _quickIcon;
    std::function<void()> _quickLinkAction;
    bool _isInitialize = false;
};

}  // namespace krov
