/*
 * Keeps the previous, current and requested scenes in one shared record and drives the engine's
 * scene loads from it. A change through the loading scene takes three calls: ChangeScene records
 * the request, ChangeNextScene starts its background load, and CompleteLoading makes it current.
 * Until then the two differ, which is what IsChangingScene reports.
 */
#include "framework/SceneChanger.h"

#include "engine/Engine.h"
#include "framework/Debug.h"
#include "framework/EngineBinding.h"
#include "framework/QVConfigHandler.h"

namespace krov {

namespace {
struct ChangerState {
    EngineBinding binding;
    SceneList preScene = SceneList::None;
    SceneList curScene = SceneList::None;
    SceneList nextScene = SceneList::None;
};

ChangerState& SceneChangerState() {
    static ChangerState s;
    // Every access passes through here, so a new engine finds all three back at None.
    if (s.binding.Rebind()) {
        s.preScene = s.curScene = s.nextScene = SceneList::None;
    }
    return s;
}

bool IsReporterOn() { return QVConfigHandler::instance().IsReporterOn(); }
}  // namespace

void SceneChanger::ChangeScene(SceneList nextScene, bool isLoading) {
    ChangerState& s = SceneChangerState();
    s.preScene = s.curScene;
    s.nextScene = nextScene;
    if (isLoading) {
        engine::Engine::Current().LoadScene(ToInt(SceneList::Loading));
    } else {
        // With no loading scene to complete the change, it is completed here, before the load is
        // asked for.
        CompleteLoading();
        engine::Engine::Current().LoadScene(ToInt(nextScene));
    }
    if (IsReporterOn()) Debug::LogWarning("Start Loading Scene : " + EnumName(nextScene));
}

std::shared_ptr<engine::SceneLoadOperation> SceneChanger::ChangeNextScene() {
    const SceneList next = SceneChangerState().nextScene;
    if (IsReporterOn()) Debug::LogWarning("_nextScene : " + EnumName(next));
    return engine::Engine::Current().LoadSceneAsync(ToInt(next));
}

void SceneChanger::CompleteLoading() {
    ChangerState& s = SceneChangerState();
    s.curScene = s.nextScene;
}

bool SceneChanger::IsChangingScene() {
    ChangerState& s = SceneChangerState();
    return s.curScene != s.nextScene;
}

SceneList SceneChanger::preScene() { return SceneChangerState().preScene; }
SceneList SceneChanger::nextScene() { return SceneChangerState().nextScene; }

// Asks the engine, not the record: on the way from Lobby to SingleInGame this can give Loading
// while the record still holds Lobby.
SceneList SceneChanger::curScene() {
    const engine::Scene* active = engine::Engine::Current().activeScene();
    return active ? static_cast<SceneList>(active->buildIndex()) : SceneList::None;
}

}  // namespace krov
