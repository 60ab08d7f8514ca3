#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/Object.h"
#include "engine/ui/Delegate.h"
#include "engine/ui/Pointer.h"

namespace engine {

class UIWidget;

// A pressable widget: click delegates, run only while enabled, and the
// colours of its states applied to its target widget.
class UIButton : public Component, public PointerHandler {
public:
    EventDelegateList onClick;
    // Told the button's object and whether it is now held, on each press
    // and release.
    std::vector<std::function<void(GameObject&, bool)>> onPress;
    Color defaultColor = Color::White();
    // Shown while the pointer is over the button and not pressing it.
    Color hoverColor{0.88f, 0.78f, 0.59f, 1};
    Color pressedColor{0.72f, 0.72f, 0.72f, 1};
    Color disabledColor{0.5f, 0.5f, 0.5f, 1};
    // The widget that shows the state colours; none: the widget on this object.
    Ref<GameObject> tweenTarget;
    // The sprites a sprite target shows in each state; empty: it keeps its own.
    std::string normalSprite;
    std::string hoverSprite;
    std::string pressedSprite;

    bool isEnabled() const { return isEnabled_; }
    void SetEnabled(bool enabled);
    // Sets the three state sprites and shows the one of the current state.
    void SetStateSprites(std::string normal, std::string hover, std::string pressed);
    bool isPressed() const { return pressed_; }
    bool isHovered() const { return hovered_; }
    // The button whose click delegates are running.
    static UIButton* current();

    void OnPointerClick() override;
    void OnPointerPress(bool pressed) override;
    void OnPointerHover(bool isOver) override;
    void ReadFields(const Fields& fields) override;
    void RemapReferences(const ReferenceMap& map) override;

protected:
    void Awake() override { ApplyColor(); }
    // Whether a click counts now.
    bool AcceptsClicks() const { return isEnabled_ && isActiveAndEnabled(); }

private:
    void ApplyColor();
    UIWidget* Target() const;
    bool isEnabled_ = true;
    bool pressed_ = false;
    bool hovered_ = false;
};

// A button with an on/off value; toggles of one group (above 0) act as
// radio buttons.
class UIToggle final : public UIButton {
public:
    int group = 0;
    bool optionCanBeNone = false;
    // Shown exactly while the toggle is on.
    Ref<GameObject> activeObject;
    EventDelegateList onChange;

    bool value() const { return value_; }
    void Set(bool value, bool notify = true);
    static UIToggle* current();
    void OnPointerClick() override;
    void ReadFields(const Fields& fields) override;
    void RemapReferences(const ReferenceMap& map) override;

protected:
    void Awake() override;

private:
    bool value_ = false;
};

// A text field: typed text, a character limit, submit and change delegates.
class UIInput final : public Component, public PointerHandler {
public:
    int characterLimit = 0;  // 0: none
    bool hidesValue = false; // a password: the label shows one '*' per character
    Ref<GameObject> label;   // label showing the value
    EventDelegateList onChange;
    EventDelegateList onSubmit;

    const std::string& value() const { return value_; }
    void SetValue(std::string value);
    // The placeholder: what the label shows while the value is empty.
    const std::string& defaultText() const { return defaultText_; }
    void SetDefaultText(std::string text);
    bool isSelected() const { return selected_; }
    static UIInput* current();

    void OnPointerClick() override { selected_ = true; }
    // Takes the keyboard focus as a tap on it does.
    void Select() { selected_ = true; }
    void OnPointerText(const std::string& text) override;
    void OnPointerSubmit() override;
    void ReadFields(const Fields& fields) override;
    void RemapReferences(const ReferenceMap& map) override;

private:
    void UpdateLabel();
    std::string value_;
    std::string defaultText_;
    bool selected_ = false;
};

// A bar showing a value from 0 to 1, optionally in steps; the foreground
// widget's width (or sprite fill) follows the value.
class UIProgressBar : public Component {
public:
    enum class FillDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };
    Ref<GameObject> foreground;
    int numberOfSteps = 0;
    FillDirection fillDirection = FillDirection::LeftToRight;
    EventDelegateList onChange;

    float value() const { return value_; }
    void SetValue(float value);
    static UIProgressBar* current();
    void ReadFields(const Fields& fields) override;
    void RemapReferences(const ReferenceMap& map) override;

protected:
    void Awake() override { ForceUpdate(); }
    void ForceUpdate();
    float fullSize_ = -1;

private:
    float value_ = 1;
};

// A progress bar the user drags: a drag along the bar of its full length
// moves the value from 0 to 1.
class UISlider final : public UIProgressBar, public PointerHandler {
public:
    void OnPointerDrag(Vec2 delta) override;
};

}  // namespace engine
