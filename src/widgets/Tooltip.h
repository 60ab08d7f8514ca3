#pragma once

#include <string>

#include "engine/Object.h"
#include "framework/MonoSingleton.h"

namespace engine {
class UITooltip;
}

namespace krov {

// The program-wide explanation box of the info buttons: shown until the
// next touch, or closed by itself after a time that grows with the text.
class Tooltip : public MonoSingleton<Tooltip> {
public:
    static constexpr const char* TOOLTIP_PREFAB_PATH = "UIPrefab/Tooltip";
    static constexpr float BASE_DISPLAY_TIME = 1.0f;
    static constexpr float INCRESE_TIME = 0.05f;
    static constexpr float MAXIMUM_TIME = 2.5f;

    // Shows the text, or closes the box when it is visible. A positive
    // displayTime closes it after a time that depends on the text's length.
    void OpenTooltip(const std::string& text, float displayTime);
    // Cancels a pending automatic close and hides the box.
    void CloseTooltip();

    // The seconds an automatically closing tooltip of `text` stays.
    static float DisplaySeconds(const std::string& text);
    engine::UITooltip* tooltip() const;

protected:
    void Update() override;

private:
    engine::Routine OpenNextFrame(std::string text, float displayTime);
    engine::Routine CloseAfter(float seconds);

    engine::Ref<engine::GameObject> _uiRoot;
    engine::Ref<engine::GameObject> _tooltipObject;
    // The frame that showed the box: the press that opened it came before it
    // was shown, so it is not a press elsewhere.
    long _shownFrame = -1;
};

}  // namespace krov
