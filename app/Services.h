#pragma once

namespace engine {
class Engine;
}

namespace krov {

// Makes every component type known to layouts and installs every link the
// lower areas reach the higher ones through. Runs once per engine, once the
// engine exists (it owns what the links hold) and before the first scene loads.
void InstallServices(engine::Engine& engine);

}  // namespace krov
