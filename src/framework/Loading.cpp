/*
 * Runs the change of scene as one routine, started when the component awakes. The routine frees
 * the old resources, starts the next load with activation off, feeds its progress to the bar each
 * frame, and then allows activation. The bar is optional, so every use of it is behind a null
 * check.
 */
#include "framework/Loading.h"

#include "engine/Engine.h"
#include "engine/Layout.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "framework/BGMController.h"
#include "framework/Debug.h"
#include "framework/ProgressingComponent.h"
#include "framework/ResourceLoader.h"
#include "framework/SceneChanger.h"
#include "framework/TREE.h"
#include "framework/UpperServices.h"

namespace krov {

namespace {
// The wait in ChangeScene ends here and not at 1, because activation is still off while it polls.
constexpr float kActivationHeldAt = 0.9f;

// The whole percentage modulo 4 gives the number of dots: 0.5 gives 50 % 4 = 2, 0.75 gives 75 % 4
// = 3.
std::string WithDots(const std::string& text, float progress) {
    return text + std::string(static_cast<int>(progress * 100) % 4, '.');
}
}  // namespace

void Loading::ReadFields(const engine::Fields& fields) { _prefabSet = fields.GetStrings("prefabSet"); }

void Loading::Awake() {
    auto widgets = TREE::GetChildList<ProgressingComponent>(&gameObject());
    if (auto it = widgets.find(1); it != widgets.end()) _progressingComponent = it->second;
    StartRoutine(ChangeScene(), "ChangeScene");
}

engine::Routine Loading::ChangeScene() {
    Debug::LogWarning("[Loading] ChangeScene, Start Change Scene");
    if (BGMController* bgm = BGMController::instance()) bgm->SetBGM(std::string(BGMController::LOADING), false, 1, false);
    // The loader lets go first, since the sweep below frees only what nothing references any more.
    ResourceLoader::ReleaseAllResource();
    // The engine frees unreferenced assets at once; nothing is left to wait for.
    engine::Engine::Current().resources().UnloadUnusedAssets();
    Debug::LogWarning("[Loading] Awake, GC Complete");
    co_await engine::WaitSeconds(0.1);

    ProgressingComponent* progress = _progressingComponent.get();
    std::vector<std::string> guides;
    // The draw needs at least one entry to index; with an empty set the bar gets an empty guide
    // list.
    if (!_prefabSet.empty())
        guides.push_back(_prefabSet[engine::Engine::Current().random().Range(0, static_cast<int>(_prefabSet.size()))]);
    if (progress) {
        progress->Initialize(guides);
        progress->SetGageSliderValue(0);
    }
    auto load = SceneChanger::ChangeNextScene();
    // Must come before the first wait below, or the new scene could replace this one while the
    // routine still runs.
    load->SetAllowSceneActivation(false);
    const std::string loadingText = UpperServices::UIString(LOADING_TEXT_STRING);

    while (load->progress() < kActivationHeldAt) {
        if (progress) {
            progress->SetGageSliderValue(load->progress());
            progress->SetGageStringValue(WithDots(loadingText, load->progress()));
        }
        co_await engine::NextFrame();
    }
    if (SceneChanger::preScene() == SceneList::MultiInGame && UpperServices::IsBattleLinkConnecting()) {
        Debug::LogWarning("[Loading] ChangeScene, Wait pvp socket disconnect.");
        co_await engine::NextFrame();
    }
    co_await engine::NextFrame();

    // No wait follows, so the completion call and the full bar are done in this same step of the
    // routine.
    load->SetAllowSceneActivation(true);
    SceneChanger::CompleteLoading();
    if (progress) {
        progress->SetGageSliderValue(1);
        progress->SetGageStringValue(loadingText);
    }
    Debug::LogWarning("[Loading] ChangeScene, Change Scene Complete");
}

}  // namespace krov
