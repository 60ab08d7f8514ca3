#include "Scenes.h"

#include "engine/Engine.h"
#include "engine/Layout.h"
#include "engine/Log.h"

namespace krov {

namespace {
// The logo scene's root until the start-up chain is in place.
class LogoRoot : public engine::Component {
protected:
    void Start() override { engine::Log::Info("Logo scene started"); }
};

struct SceneEntry {
    int index;
    const char* name;
};
constexpr SceneEntry kScenes[] = {
    {0, "Logo"},        {1, "Login"},          {2, "Lobby"},        {3, "MultiInGame"},
    {4, "Loading"},     {5, "StartUp"},        {6, "SingleInGame"}, {7, "ReplayInGame"},
    {8, "Synopsis"},    {9, "WorldRaidInGame"}, {10, "WaveInGame"},
};
}  // namespace

void RegisterScenes(engine::Engine& engine) {
    engine::ComponentRegistry::Global().Register<LogoRoot>("LogoRoot");
    for (auto& s : kScenes) engine.RegisterScene({s.index, s.name, {}, {}});
}

}  // namespace krov
