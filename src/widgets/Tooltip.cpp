/*
 * Keeps one tooltip object, created on the first request, and shows or hides its box. A request
 * made while the box is visible closes it instead, so repeating it works as a toggle. A second
 * request, a held pointer and the optional countdown all close the box through CloseTooltip.
 */
#include "widgets/Tooltip.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/ui/Widgets.h"
#include "framework/Debug.h"
#include "framework/ResourceLoader.h"
#include "framework/Utf8.h"
#include "widgets/UIRootFinder.h"

namespace krov {

namespace {
const char* const kAutoCloseRoutine = "CloseTooltip";
}  // namespace

float Tooltip::DisplaySeconds(const std::string& text) {
    // Characters as the UI counts them: UTF-16 units.
    const auto characters = static_cast<float>(utf8::Utf16Length(text));
    return std::min(BASE_DISPLAY_TIME + INCRESE_TIME * characters, MAXIMUM_TIME);
}

engine::UITooltip* Tooltip::tooltip() const {
    return _tooltipObject ? _tooltipObject->GetComponentInChildren<engine::UITooltip>(true) : nullptr;
}

void Tooltip::OpenTooltip(const std::string& text, float displayTime) {
    if (!_tooltipObject) {
        engine::GameObject* parent = FindUIRootObject(_uiRoot, "[Tooltip] GetUIRootTransform, Can't find 'UIRoot'");
        _tooltipObject = ResourceLoader::CreatePrefab(TOOLTIP_PREFAB_PATH, parent, false);
        // Without a tooltip widget there is nothing to show; retrying every frame would only repeat the error.
        if (!tooltip()) {
            Debug::LogError(std::string("[Tooltip] OpenTooltip, tooltip prefab is missing or has no tooltip. path= ") +
                            TOOLTIP_PREFAB_PATH);
            if (_tooltipObject) engine::Engine::Current().Destroy(_tooltipObject.get());
            _tooltipObject.reset();
            return;
        }
        tooltip()->Hide();
        // The first request is repeated a frame later; by then the object exists, so the call
        // passes the creation branch and shows the text.
        StartRoutine(OpenNextFrame(text, displayTime));
        return;
    }
    engine::UITooltip* box = tooltip();
    if (!box) return;
    if (box->isVisible()) {
        CloseTooltip();
        return;
    }
    // displayTime only switches the countdown on; its length comes from the text.
    if (displayTime > 0) StartRoutine(CloseAfter(DisplaySeconds(text)), kAutoCloseRoutine);
    box->Show(text);
    _shownFrame = engine::Engine::Current().frameCount();
}

void Tooltip::CloseTooltip() {
    // Stopped first so that an old countdown can't close a tooltip opened later.
    StopRoutine(kAutoCloseRoutine);
    if (engine::UITooltip* box = tooltip()) box->Hide();
}

void Tooltip::Update() {
    engine::UITooltip* box = tooltip();
    engine::Engine& engine = engine::Engine::Current();
    // The frame that showed the box is exempt, or the press that opened it could close it at once.
    if (box && box->isVisible() && engine.frameCount() != _shownFrame && engine.input().primaryPointerHeld())
        CloseTooltip();
}

// The text is taken by value because the routine can outlive the string its caller passed.
engine::Routine Tooltip::OpenNextFrame(std::string text, float displayTime) {
    co_await engine::NextFrame();
    OpenTooltip(text, displayTime);
}

engine::Routine Tooltip::CloseAfter(float seconds) {
    co_await engine::WaitSeconds(seconds);
    CloseTooltip();
}

}  // namespace krov
