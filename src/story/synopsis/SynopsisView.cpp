/*
 * Plays the numbered scenes of a synopsis in turn, then fades out and changes to the next game
 * scene. The root sets up each view once; SynopsisView collects its parts and starts scene 0, and
 * a scene's end callback calls SetSynopsisControlData for the following one. A missing number and
 * the skip button both lead to GoToNextScene. The target scene is held outside the view, so
 * SetNextScene has to be called before the fade ends.
 */
#include "story/synopsis/SynopsisView.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Widgets.h"
#include "framework/EngineBinding.h"
#include "framework/GlobalUIEventBlocker.h"
#include "framework/QVPlayerPrefs.h"
#include "framework/TREE.h"
#include "state/StorageUser.h"
#include "story/synopsis/SynopsisControlComponent.h"

namespace krov {

namespace {

struct NextSceneState {
    EngineBinding binding;
    SceneList scene = SceneList::None;
};

SceneList& NextScene() {
    static NextSceneState state;
    // When Rebind returns true, the scene chosen earlier is dropped and None is used until
    // SetNextScene is called again.
    if (state.binding.Rebind()) state.scene = SceneList::None;
    return state.scene;
}

}  // namespace

// A missing panel still takes the full duration, so the caller's next step keeps its timing. With
// 0.5 s and frames of 0.125 s, alpha goes 0.25, 0.5, 0.75, 1, the first value on the starting
// frame.
engine::Routine FadePanelIn(engine::Ref<engine::UIPanel> panel, float duration) {
    if (panel) {
        panel->gameObject().SetActive(true);
        panel->SetAlpha(0);
    }
    // The frame that starts the fade is its first step.
    for (float progress = 0;;) {
        progress += engine::Time::deltaTime() / duration;
        if (panel) panel->SetAlpha(std::clamp(progress, 0.0f, 1.0f));
        if (!(progress < 1)) break;  // also a fade of no duration on a frame of no time
        co_await engine::NextFrame();
    }
    // Needed when 0 / 0 made progress not a number, since clamping leaves it so.
    if (panel) panel->SetAlpha(1);
}

void SynopsisUIBase::Initialize() {
    if (_isInitialize) return;
    // Set first, so a call from inside OnInitialize does not start a second setup.
    _isInitialize = true;
    OnInitialize();
}

void SynopsisUIRoot::Initialize() {
    _synopsisUIList.clear();
    for (auto [number, view] : TREE::GetChildList<SynopsisUIBase>(&gameObject())) _synopsisUIList.emplace_back(view);
    for (auto& view : _synopsisUIList)
        if (view && !view->isInitialize()) view->Initialize();
}

void SynopsisView::SetNextScene(SceneList scene) { NextScene() = scene; }
SceneList SynopsisView::nextScene() { return NextScene(); }

// User 42 gets "42_SYNOPSIS_INTRO", so users on one device are marked separately.
std::string SynopsisView::SynopsisIntroKey() {
    return std::to_string(StorageUser::instance().userNo()) + SYNOPSIS_POSTFIX;
}

void SynopsisView::OnInitialize() {
    TREE::GetChildList(_parts, &gameObject());
    for (auto& [number, child] : _parts)
        if (auto* scene = child->GetComponent<SynopsisControlComponent>()) {
            _synopsisControlComponentDictionary[number] = scene;
            scene->Initialize();
        }
    auto part = [&](Parts p) -> engine::GameObject* {
        auto it = _parts.find(static_cast<int>(p));
        return it == _parts.end() ? nullptr : it->second;
    };
    if (auto* next = part(Parts::kNextButton)) {
        next->SetActive(true);
        _nextButton = next->GetComponent<engine::UIButton>();
        if (_nextButton) _nextButton->onClick.Add([this] { TouchScreen(); });
    }
    if (auto* skip = part(Parts::kSkipButton)) {
        skip->SetActive(true);
        _skipButton = skip->GetComponentInChildren<engine::UIButton>(true);
        if (_skipButton) _skipButton->onClick.Add([this] { GoToNextScene(); });
    }
    if (auto* fade = part(Parts::kFadePanel)) {
        _fadePanel = fade->GetComponent<engine::UIPanel>();
        fade->SetActive(false);
    }
    // Comes last: without a scene 0 it starts the closing fade, which needs _fadePanel.
    SetSynopsisControlData();
}

// The first gap ends the prologue: with scenes 0, 1 and 3, scene 3 is not played. The early return
// leaves the last scene visible under the fade.
void SynopsisView::SetSynopsisControlData() {
    auto it = _synopsisControlComponentDictionary.find(_sceneOrder);
    if (it == _synopsisControlComponentDictionary.end()) {
        GoToNextScene();
        return;
    }
    if (auto* playing = _currentSynosisControlComponent.get()) playing->gameObject().SetActive(false);
    _currentSynosisControlComponent = it->second;
    it->second->SetData(ANIMATION_PREFIX, _sceneOrder, [this] { SetSynopsisControlData(); });
    ++_sceneOrder;
}

void SynopsisView::TouchScreen() {
    if (auto* scene = _currentSynosisControlComponent.get()) scene->GoToNextCut();
}

void SynopsisView::GoToNextScene() {
    if (_isSkip) return;
    _isSkip = true;
    if (auto* blocker = GlobalUIEventBlocker::instance()) blocker->SetEventBlocker(true, GlobalUIEventBlocker::DEFAULT_BLOCKER_VALUE);
    StartRoutine(FadeEffect(), "FadeEffect");
}

engine::Routine SynopsisView::FadeEffect() {
    co_await FadePanelIn(_fadePanel, _fadeDirectionTime);
    if (auto* blocker = GlobalUIEventBlocker::instance()) blocker->SetEventBlocker(false, GlobalUIEventBlocker::DEFAULT_BLOCKER_VALUE);
    // Marked only after the fade, so a prologue broken off before that does not count as seen.
    QVPlayerPrefs::SetBool(SynopsisIntroKey(), true);
    SceneChanger::ChangeScene(NextScene(), true);
}

}  // namespace krov
