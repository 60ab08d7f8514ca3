#pragma once

namespace engine {
class Engine;
}

namespace krov {

// Registers the application's scenes under their build indexes.
void RegisterScenes(engine::Engine& engine);

}  // namespace krov
