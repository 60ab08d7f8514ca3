#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/Object.h"
#include "framework/SceneChanger.h"

namespace engine {
class UIButton;
class UIPanel;
}  // namespace engine

namespace krov {

class SynopsisControlComponent;

// A view of the synopsis scene, set up once by the scene's root.
class SynopsisUIBase : public engine::Component {
public:
    void Initialize();
    bool isInitialize() const { return _isInitialize; }

protected:
    virtual void OnInitialize() = 0;

private:
    bool _isInitialize = false;
};

// The root of the synopsis scene: sets up its numbered views when the scene starts.
class SynopsisUIRoot : public engine::Component {
public:
    void Initialize();

protected:
    void Start() override { Initialize(); }

private:
    std::vector<engine::Ref<SynopsisUIBase>> _synopsisUIList;
};

// The prologue: its numbered scenes play in turn from 0; leaving (skip or
// after the last scene) fades out, marks the prologue seen and loads the
// next scene.
class SynopsisView : public SynopsisUIBase {
public:
    enum class Parts : int { kNextButton = 50, kSkipButton = 100, kFadePanel = 1000 };
    static constexpr const char* ANIMATION_PREFIX = "scene";
    static constexpr const char* SYNOPSIS_POSTFIX = "_SYNOPSIS_INTRO";

    static void SetNextScene(SceneList scene);
    static SceneList nextScene();
    // userNo + "_SYNOPSIS_INTRO"
    static std::string SynopsisIntroKey();

    void SetSynopsisControlData();
    void TouchScreen();
    void GoToNextScene();

    SynopsisControlComponent* currentSynopsis() const { return _currentSynosisControlComponent.get(); }
    engine::UIPanel* fadePanel() const { return _fadePanel.get(); }

protected:
    void OnInitialize() override;

private:
    engine::Routine FadeEffect();

    std::map<int, engine::GameObject*> _parts;
    std::map<int, SynopsisControlComponent*> _synopsisControlComponentDictionary;
    engine::Ref<engine::UIButton> _nextButton;
    engine::Ref<engine::UIButton> _skipButton;
    engine::Ref<engine::UIPanel> _fadePanel;
    engine::Ref<SynopsisControlComponent> _currentSynosisControlComponent;
    float _fadeDirectionTime = 0.5f;
    int _sceneOrder = 0;
    bool _isSkip = false;
};

// Runs a fade panel from alpha 0 to 1 over `duration` seconds of frame time.
engine::Routine FadePanelIn(engine::Ref<engine::UIPanel> panel, float duration);

}  // namespace krov
