#pragma once

namespace engine {
class Engine;
}

namespace krov {

// Makes every component type known to layouts and connects the services
// that lower layers reach through hooks. Runs once per engine, before the
// first scene loads.
void InstallServices(engine::Engine& engine);

}  // namespace krov
