/*
 * Turns pointer and text input into new control state, shows that state on the widgets, and then
 * runs the control's delegates. The setters of toggle, input and bar return early when the value
 * stays the same, so onChange runs only for real changes. Widgets are updated before onChange
 * runs, so a listener already finds the new state shown. During a run, one slot per control type
 * holds the control concerned, and a shared listener reads it through current(). ReadFields writes
 * the state directly and runs no delegates.
 */
#include "engine/ui/Controls.h"

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"
#include "engine/Layout.h"
#include "engine/ui/Widgets.h"

namespace engine {

namespace {
// Sets `slot` to `value` while it lives, as the "current" of a delegate run.
template <class T>
class CurrentScope {
public:
    // previous_ is copied before the body overwrites the slot. That makes runs nest: if a click
    // listener of A clicks B, current() is B during the inner run and A again after it.
    CurrentScope(Ref<T>& slot, T* value) : slot_(slot), previous_(slot) { slot_ = Ref<T>(value); }
    // Being a destructor, this also restores the slot when an exception leaves the run.
    ~CurrentScope() { slot_ = previous_; }

private:
    Ref<T>& slot_;
    Ref<T> previous_;
};

// Set only while delegates run. A toggle fills g_button during onClick and g_toggle during
// onChange; a slider shares g_bar with plain progress bars.
Ref<UIButton> g_button;
Ref<UIToggle> g_toggle;
Ref<UIInput> g_input;
Ref<UIProgressBar> g_bar;

// Cuts a UTF-8 text after `limit` characters.
std::string LimitCharacters(const std::string& text, int limit) {
    // Zero or less means no limit.
    if (limit <= 0) return text;
    int count = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        // Bytes of the form 10xxxxxx continue a character and are not counted, so the cut below
        // falls on the first byte of a character and never splits one.
        if ((static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) continue;
        // With limit 2 and "aéb" (four bytes), the count reaches 2 at 'b', byte 3, and the first
        // three bytes, "aé", are returned.
        if (count++ == limit) return text.substr(0, i);
    }
    return text;
}

std::string MaskCharacters(const std::string& text) {
    std::string mask;
    // One '*' for each lead byte, so "é" gives one star although it takes two bytes.
    for (char byte : text)
        if ((static_cast<unsigned char>(byte) & 0xC0) != 0x80) mask += '*';
    return mask;
}
}  // namespace

// --- button -----------------------------------------------------------------

UIButton* UIButton::current() { return g_button.get(); }

void UIButton::SetEnabled(bool enabled) {
    isEnabled_ = enabled;
    ApplyColor();
}

UIWidget* UIButton::Target() const {
    // The result is null when there is no object or it has no widget; ApplyColor then changes
    // nothing.
    GameObject* o = tweenTarget ? tweenTarget.get() : owner();
    return o ? o->GetComponent<UIWidget>() : nullptr;
}

void UIButton::ApplyColor() {
    if (UIWidget* w = Target()) {
        // Disabled wins over pressed, and pressed over hovered, so a button held under the pointer
        // shows pressedColor.
        Color c = !isEnabled_ ? disabledColor : pressed_ ? pressedColor : hovered_ ? hoverColor : defaultColor;
        // The widget keeps its own alpha, so a state change does not undo a fade applied to it.
        c.a = w->color.a;
        w->color = c;
        const std::string& sprite = pressed_ ? pressedSprite : hovered_ ? hoverSprite : normalSprite;
        // Only a sprite has a name to change; a label used as target just takes the colour.
        if (auto* shown = dynamic_cast<UISprite*>(w); shown && !sprite.empty()) shown->spriteName = sprite;
    }
}

void UIButton::SetStateSprites(std::string normal, std::string hover, std::string pressed) {
    normalSprite = std::move(normal);
    hoverSprite = std::move(hover);
    pressedSprite = std::move(pressed);
    ApplyColor();
}

void UIButton::OnPointerClick() {
    // A toggle's click arrives here after its onChange has run, so a listener that disabled the
    // toggle there also stops onClick.
    if (!AcceptsClicks()) return;
    CurrentScope<UIButton> scope(g_button, this);
    onClick.Execute();
}

void UIButton::OnPointerPress(bool pressed) {
    if (!AcceptsClicks()) return;
    pressed_ = pressed;
    ApplyColor();
    // A copy: a listener may change the list.
    const auto listeners = onPress;
    for (const auto& listener : listeners) listener(gameObject(), pressed);
}

void UIButton::OnPointerHover(bool isOver) {
    if (!AcceptsClicks()) return;
    hovered_ = isOver;
    ApplyColor();
}

void UIButton::ReadFields(const Fields& f) {
    isEnabled_ = f.GetBool("isEnabled", true);
    defaultColor = f.GetColor("defaultColor", defaultColor);
    hoverColor = f.GetColor("hoverColor", hoverColor);
    pressedColor = f.GetColor("pressedColor", pressedColor);
    disabledColor = f.GetColor("disabledColor", disabledColor);
    tweenTarget = f.GetObject("tweenTarget");
    normalSprite = f.GetString("normalSprite", normalSprite);
    hoverSprite = f.GetString("hoverSprite", hoverSprite);
    pressedSprite = f.GetString("pressedSprite", pressedSprite);
    onClick.ReadFields(f, "onClick");
}

void UIButton::RemapReferences(const ReferenceMap& map) {
    tweenTarget = map.Map(tweenTarget);
    onClick.RemapReferences(map);
}

// --- toggle -----------------------------------------------------------------

UIToggle* UIToggle::current() { return g_toggle.get(); }

void UIToggle::Awake() {
    UIButton::Awake();
    if (activeObject) activeObject->SetActive(value_);
}

void UIToggle::Set(bool value, bool notify) {
    // Besides skipping needless notifications, this ends the mutual calls between toggles of one
    // group.
    if (value_ == value) return;
    value_ = value;
    // value_ is already true here, so a listener of a toggle being switched off sees the new
    // choice. If A is on and B is set, A goes off and runs its onChange first, then B runs its
    // own. Members are matched by group number alone, not by their place in the hierarchy.
    if (value && group > 0)
        for (UIToggle* other : Engine::Current().FindObjectsOfType<UIToggle>(true))
            if (other != this && other->group == group) other->Set(false, notify);
    if (activeObject) activeObject->SetActive(value);
    if (notify) {
        CurrentScope<UIToggle> scope(g_toggle, this);
        onChange.Execute();
    }
}

void UIToggle::OnPointerClick() {
    if (!AcceptsClicks()) return;
    // The toggle that is on in a group cannot be clicked off unless optionCanBeNone is set, but
    // its onClick still runs. Set comes first so that onClick listeners read the new value.
    if (!(value_ && group > 0 && !optionCanBeNone)) Set(!value_);
    UIButton::OnPointerClick();
}

void UIToggle::ReadFields(const Fields& f) {
    UIButton::ReadFields(f);
    group = f.GetInt("group");
    optionCanBeNone = f.GetBool("optionCanBeNone");
    value_ = f.GetBool("startsActive");
    activeObject = f.GetObject("activeObject");
}

void UIToggle::RemapReferences(const ReferenceMap& map) {
    UIButton::RemapReferences(map);
    activeObject = map.Map(activeObject);
    onChange.RemapReferences(map);
}

// --- input ------------------------------------------------------------------

UIInput* UIInput::current() { return g_input.get(); }

void UIInput::SetValue(std::string value) {
    // Cutting comes before comparing: with limit 3 and value "abc", typing "d" gives "abc" again,
    // and neither the label nor onChange is touched.
    value = LimitCharacters(value, characterLimit);
    if (value == value_) return;
    value_ = std::move(value);
    UpdateLabel();
    CurrentScope<UIInput> scope(g_input, this);
    onChange.Execute();
}

void UIInput::SetDefaultText(std::string text) {
    defaultText_ = std::move(text);
    UpdateLabel();
}

void UIInput::UpdateLabel() {
    if (!label) return;
    auto* l = label->GetComponent<UILabel>();
    if (!l) return;
    // The placeholder is chosen before masking, so it stays readable in a password field.
    if (value_.empty()) l->SetText(defaultText_);
    else l->SetText(hidesValue ? MaskCharacters(value_) : value_);
}

void UIInput::OnPointerText(const std::string& text) {
    if (!isActiveAndEnabled()) return;
    selected_ = true;
    SetValue(value_ + text);
}

void UIInput::OnPointerSubmit() {
    if (!isActiveAndEnabled()) return;
    // Cleared before the delegates run, so a listener that calls Select keeps the field selected.
    selected_ = false;
    CurrentScope<UIInput> scope(g_input, this);
    onSubmit.Execute();
}

void UIInput::ReadFields(const Fields& f) {
    characterLimit = f.GetInt("characterLimit");
    hidesValue = f.GetText("inputType") == "Password";
    label = f.GetObject("label");
    defaultText_ = f.GetString("defaultText");
    // characterLimit must be read before this line, and label, hidesValue and the placeholder
    // before UpdateLabel.
    value_ = LimitCharacters(f.GetString("value"), characterLimit);
    UpdateLabel();
}

void UIInput::RemapReferences(const ReferenceMap& map) {
    label = map.Map(label);
    onChange.RemapReferences(map);
    onSubmit.RemapReferences(map);
}

// --- progress bar and slider ------------------------------------------------

UIProgressBar* UIProgressBar::current() { return g_bar.get(); }

void UIProgressBar::SetValue(float value) {
    value = std::clamp(value, 0.0f, 1.0f);
    // N steps give N - 1 intervals: with 5 steps, 0.6 * 4 = 2.4 rounds to 2 and yields 0.5.
    // Requiring more than one step also avoids dividing by zero.
    if (numberOfSteps > 1) {
        float steps = static_cast<float>(numberOfSteps - 1);
        value = std::round(value * steps) / steps;
    }
    if (value == value_) return;
    value_ = value;
    ForceUpdate();
    CurrentScope<UIProgressBar> scope(g_bar, this);
    onChange.Execute();
}

void UIProgressBar::ForceUpdate() {
    if (!foreground) return;
    // A filled sprite shows the value by its fill and keeps its size.
    if (auto* sprite = foreground->GetComponent<UISprite>(); sprite && sprite->type == UISprite::Type::Filled) {
        sprite->fillAmount = value_;
        return;
    }
    auto* w = foreground->GetComponent<UIWidget>();
    if (!w) return;
    bool horizontal = fillDirection == FillDirection::LeftToRight || fillDirection == FillDirection::RightToLeft;
    // Measured once, while the widget still has its full size; later its width or height holds the
    // scaled size, and measuring again would shrink the bar each time. A full size of 200 at value
    // 0.25 gives 50.
    if (fullSize_ < 0) fullSize_ = static_cast<float>(horizontal ? w->width : w->height);
    int size = static_cast<int>(std::lround(fullSize_ * value_));
    if (horizontal)
        w->width = size;
    else
        w->height = size;
}

void UIProgressBar::ReadFields(const Fields& f) {
    foreground = f.GetObject("foreground");
    numberOfSteps = f.GetInt("numberOfSteps");
    const std::string_view d = f.GetText("fillDirection", "LeftToRight");
    fillDirection = d == "RightToLeft"   ? FillDirection::RightToLeft
                    : d == "BottomToTop" ? FillDirection::BottomToTop
                    : d == "TopToBottom" ? FillDirection::TopToBottom
                                         : FillDirection::LeftToRight;
    // Clamped as in SetValue, but not rounded to a step.
    value_ = std::clamp(f.GetFloat("value", 1), 0.0f, 1.0f);
}

void UIProgressBar::RemapReferences(const ReferenceMap& map) {
    foreground = map.Map(foreground);
    onChange.RemapReferences(map);
}

void UISlider::OnPointerDrag(Vec2 delta) {
    // fullSize_ is negative until ForceUpdate has measured the foreground, and a zero length could
    // not be divided by.
    if (!isActiveAndEnabled() || fullSize_ <= 0) return;
    float along = 0;
    switch (fillDirection) {
        case FillDirection::LeftToRight: along = delta.x; break;
        case FillDirection::RightToLeft: along = -delta.x; break;
        case FillDirection::BottomToTop: along = delta.y; break;
        case FillDirection::TopToBottom: along = -delta.y; break;
    }
    // On a bar 200 long, a drag of 50 in the fill direction adds 0.25. SetValue clamps at the ends
    // and rounds to steps.
    SetValue(value() + along / fullSize_);
}

}  // namespace engine
