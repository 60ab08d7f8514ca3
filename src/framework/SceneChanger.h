#pragma once

#include <memory>

#include "framework/Enum.h"

namespace engine {
class SceneLoadOperation;
}

namespace krov {

// The application's scenes; the values are their build indexes.
#define KROV_ENUM_SceneList(X)                                                                     \
    X(None, -1) X(Logo, 0) X(Login, 1) X(Lobby, 2) X(MultiInGame, 3) X(Loading, 4) X(StartUp, 5)    \
    X(SingleInGame, 6) X(ReplayInGame, 7) X(Synopsis, 8) X(WorldRaidInGame, 9) X(WaveInGame, 10)    \
    X(Count, 11)
KROV_DECLARE_ENUM(SceneList)

// Every change of scene goes through here: directly, or through the loading
// scene, which frees memory and loads the next scene in the background. A
// change counts as under way until the loading scene completes it. Main
// thread only; the fields start over with each engine.
class SceneChanger {
public:
    static void ChangeScene(SceneList nextScene, bool isLoading);
    // Starts the background load of the requested scene.
    static std::shared_ptr<engine::SceneLoadOperation> ChangeNextScene();
    static void CompleteLoading();
    static bool IsChangingScene();

    static SceneList preScene();
    static SceneList nextScene();
    // The scene the engine shows as active.
    static SceneList curScene();
};

}  // namespace krov
