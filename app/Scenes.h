#pragma once

namespace engine {
class Engine;
}

namespace krov {

// The developers' test battle scene: the single battle with the test
// panels, outside the player's scene list, loaded only by `krov --battle test`.
constexpr int kTestBattleSceneIndex = 11;

// Registers the application's scenes under their build indexes.
void RegisterScenes(engine::Engine& engine);

}  // namespace krov
