#pragma once

#include <string>

#include "framework/PopupBase.h"

namespace engine {
class UIButton;
class UIPanel;
}  // namespace engine

namespace krov {

enum class LadderTier : int;
class SynopsisControlComponent;

// The lobby popup that plays the scenario of one world over the current
// popup; the back key stays locked while it is open and the lobby music
// comes back when it fades out.
class SynopsisPlayPopup : public PopupBase {
public:
    enum class Parts : int { kBackground = 0, kObjectParent = 1, kNextButton = 50, kSkipButton = 100, kFadePanel = 1000 };
    static constexpr const char* ANIMATION_PREFIX = "cut";

    // Opens nothing, with a log, for a tier without a row or without a scenario.
    void SetDataWithOpenPopup(LadderTier tier);
    void SetSynopsisControlData(const std::string& synopsisPrefabPath, LadderTier tier);
    void TouchScreen();
    void CloseWithFade();

    void OpenPopup(bool isIndependent, bool isFadeDirecting, bool isScaleDirecitng) override;
    void ClosePopup() override;

    SynopsisControlComponent* currentSynopsis() const { return _currentSynosisControlComponent.get(); }
    const std::string& previousBGMName() const { return _previousBGMName; }

protected:
    void OnInitialize() override;

private:
    engine::Routine FadeEffect();

    engine::Ref<engine::GameObject> _objectParentTransform;
    engine::Ref<engine::UIButton> _nextButton;
    engine::Ref<engine::UIButton> _skipButton;
    engine::Ref<engine::UIPanel> _fadePanel;
    engine::Ref<SynopsisControlComponent> _currentSynosisControlComponent;
    float _fadeDirectionTime = 0.5f;
    bool _isSkip = false;
    std::string _previousBGMName;
};

}  // namespace krov
