/*
 * Fills reusable pieces of UI from plain strings, numbers and callbacks. The popup passes its
 * lists on to one block of widgets, which stores them until its SetUI matches each value to a
 * widget by position. Initialize has to run before that, since it finds the widgets. The slider
 * row works apart from the popup: its SetData initializes it on demand and writes straight to the
 * widgets.
 */
#include "widgets/MultiPurpose.h"

#include "engine/Resources.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Widgets.h"
#include "framework/Debug.h"
#include "framework/ResourceLoader.h"
#include "framework/TREE.h"
#include "widgets/ListViewer.h"

namespace krov {

namespace {
// The numbered children of `parent` that carry a T, in ascending number.
template <class T>
std::vector<engine::Ref<T>> NumberedWidgets(engine::GameObject* parent) {
    std::vector<engine::Ref<T>> widgets;
    if (!parent) return widgets;
    // The child's number gives only the order: children 1, 2 and 5 land at indexes 0, 1 and 2, so
    // a gap in the numbering leaves no gap in the list.
    for (auto& [number, widget] : TREE::GetChildList<T>(parent)) widgets.emplace_back(widget);
    return widgets;
}

// Applies value i to widget i; widgets beyond the values are hidden.
template <class T, class Apply>
void Fill(const std::vector<engine::Ref<T>>& widgets, const std::vector<std::string>& values, Apply apply) {
    // With three widgets and two values, widgets 0 and 1 get their value and widget 2 is hidden.
    // Values past the last widget are dropped without a message.
    for (size_t i = 0; i < widgets.size(); ++i) {
        T* widget = widgets[i].get();
        if (!widget) continue;
        if (i < values.size())
            apply(*widget, values[i]);
        else
            widget->gameObject().SetActive(false);
    }
}
}  // namespace

// ---- UIMultiPurposeObject

void UIMultiPurposeObject::Initialize() {
    if (_isInitialize) return;
    _isInitialize = true;
    auto parts = TREE::GetChildList<engine::GameObject>(&gameObject());
    // Each parent is optional: a block shows only the kinds its layout holds.
    _labelList = NumberedWidgets<engine::UILabel>(OptionalPartOf(parts, static_cast<int>(Parts::kLabelsParent)));
    _spriteList = NumberedWidgets<engine::UISprite>(OptionalPartOf(parts, static_cast<int>(Parts::kSpritesParent)));
    _textureList = NumberedWidgets<engine::UITexture>(OptionalPartOf(parts, static_cast<int>(Parts::kTextureParent)));
}

// Empties only the pending values. The widgets keep what they show until the next SetUI, which
// hides them if no new lists were set in between.
void UIMultiPurposeObject::ClearData() {
    _textList.clear();
    _spriteNameList.clear();
    _texturePathList.clear();
}

void UIMultiPurposeObject::SetUI() {
    // Before Initialize the widget lists are empty and the fills below would silently do nothing,
    // so the wrong call order is logged instead.
    if (!_isInitialize) {
        Debug::LogError("[UIMultiPurposeObject] SetUI, this object not initialized");
        return;
    }
    Fill(_labelList, _textList, [](engine::UILabel& label, const std::string& text) { label.SetText(text); });
    Fill(_spriteList, _spriteNameList,
         [](engine::UISprite& sprite, const std::string& name) { sprite.spriteName = name; });
    Fill(_textureList, _texturePathList, [](engine::UITexture& texture, const std::string& path) {
        texture.mainTexture = ResourceLoader::LoadResource<engine::Texture>(path, true);
    });
}

// ---- UIMultiPurposePopup

void UIMultiPurposePopup::OnInitialize() {
    _uiMultiPurposeObject = GetPart<UIMultiPurposeObject>(Parts::kUIMultiPurposeObject);
    if (_uiMultiPurposeObject) _uiMultiPurposeObject->Initialize();
    engine::GameObject* ok = GetPart<engine::GameObject>(Parts::kOkButton);
    engine::UIButton* button = ok ? ok->GetComponent<engine::UIButton>() : nullptr;
    if (!button && ok) button = ok->GetComponentInChildren<engine::UIButton>(true);
    if (!button) return;
    // The handler holds a Ref and tests it at click time rather than capturing a raw this, so a
    // click that arrives after the popup is gone does nothing.
    button->onClick.Add([self = engine::Ref<UIMultiPurposePopup>(this)] {
        if (self) self->OkButtonClick();
    });
}

void UIMultiPurposePopup::OpenPopup(bool isIndependent, bool isFadeDirecting, bool isScaleDirecitng) {
    PopupBase::OpenPopup(isIndependent, isFadeDirecting, isScaleDirecitng);
    if (_uiMultiPurposeObject) _uiMultiPurposeObject->ClearData();
    _okButtonClickAction = nullptr;
}

void UIMultiPurposePopup::SetTexts(const std::vector<std::string>& texts) {
    if (_uiMultiPurposeObject) _uiMultiPurposeObject->SetTexts(texts);
}

void UIMultiPurposePopup::SetSpriteNames(const std::vector<std::string>& names) {
    if (_uiMultiPurposeObject) _uiMultiPurposeObject->SetSpriteNames(names);
}

void UIMultiPurposePopup::SetTexturePaths(const std::vector<std::string>& paths) {
    if (_uiMultiPurposeObject) _uiMultiPurposeObject->SetTexutrePaths(paths);
}

void UIMultiPurposePopup::SetUI() {
    if (_uiMultiPurposeObject) _uiMultiPurposeObject->SetUI();
}

// Runs the stored action and nothing else; closing the popup is left to that action.
void UIMultiPurposePopup::OkButtonClick() {
    if (_okButtonClickAction) _okButtonClickAction();
}

// ---- UISliderQuickLinkInfo

void UISliderQuickLinkInfo::Initialize() {
    if (_isInitialize) return;
    _isInitialize = true;
    auto parts = TREE::GetChildList<engine::GameObject>(&gameObject());
    _sliderLabel = PartOf<engine::UILabel>(parts, static_cast<int>(Parts::SliderLabel));
    _slider = PartOf<engine::UISlider>(parts, static_cast<int>(Parts::Slider));
    _quickBtn = PartOf<engine::UIButton>(parts, static_cast<int>(Parts::QuickButton));
    // The label and slider are already bound here, so a row without a quick button still shows its
    // text and value.
    if (!_quickBtn) return;
    _quickBtn->onClick.Add([self = engine::Ref<UISliderQuickLinkInfo>(this)] {
        if (self) self->QuickLinkClick();
    });
    // The icon is numbered under the button, not under the row, so its number 1 does not clash
    // with the row's own part 1, the label.
    auto iconParts = TREE::GetChildList<engine::GameObject>(&_quickBtn->gameObject());
    _quickIcon = PartOf<engine::UISprite>(iconParts, static_cast<int>(QuickButtonParts::Icon));
}

void UISliderQuickLinkInfo::SetData(const std::string& sliderStr, float sliderValue, const std::string& quickIconName,
                                    std::function<void()> quickLinkAction) {
    Initialize();
    if (_sliderLabel) _sliderLabel->SetText(sliderStr);
    if (_slider) _slider->SetValue(sliderValue);
    if (_quickIcon) _quickIcon->spriteName = quickIconName;
    _quickLinkAction = std::move(quickLinkAction);
    // Tests the member because the parameter has been moved from. An empty action hides the
    // button, and a later call with an action shows it again.
    if (_quickBtn) _quickBtn->gameObject().SetActive(static_cast<bool>(_quickLinkAction));
}

void UISliderQuickLinkInfo::QuickLinkClick() {
    if (_quickLinkAction) _quickLinkAction();
}

}  // namespace krov
