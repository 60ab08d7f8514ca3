/*
 * Connects the battle field to the layout system in two steps: component names are registered
 * first, then a scene's field layout is loaded and built. The order matters, because a layout can
 * only create components whose names are known.
 */
#include "battle/field/roots/BattleFieldComponents.h"

#include "battle/field/ObjectPicker.h"
#include "battle/field/roots/BattleMapEffectController.h"
#include "battle/field/roots/InGameTile.h"
#include "battle/field/roots/MultiBattleFieldRoot.h"
#include "battle/field/roots/SingleBattleFieldRoot.h"
#include "battle/field/roots/WaveBattleFieldRoot.h"
#include "battle/field/roots/WorldRaidBattleFieldRoot.h"
#include "engine/Engine.h"
#include "engine/Layout.h"
#include "engine/Log.h"
#include "engine/Resources.h"

namespace krov {

void RegisterBattleFieldComponents() {
    auto& registry = engine::ComponentRegistry::Global();
    registry.Register<SingleBattleFieldRoot>("SingleBattleFieldRoot");
    registry.Register<MultiBattleFieldRoot>("MultiBattleFieldRoot");
    registry.Register<WaveBattleFieldRoot>("WaveBattleFieldRoot");
    registry.Register<WorldRaidBattleFieldRoot>("WorldRaidBattleFieldRoot");
    registry.Register<InGameTile>("InGameTile");
    registry.Register<BattleFieldScreenResolution>("BattleFieldScreenResolution");
    registry.Register<ObjectPicker>("ObjectPicker");
    registry.Register<BattleMapEffectController>("BattleMapEffectController");
}

void BuildBattleFieldRoot(const std::string& sceneName) {
    engine::Engine& engine = engine::Engine::Current();
    const std::string path = "scenes/" + sceneName + "Field";
    // Asking Exists first turns a missing layout into a null prefab, so that a missing and an
    // unreadable layout end in the same error below.
    auto prefab = engine.resources().Exists(path) ? engine.resources().Load<engine::Prefab>(path) : nullptr;
    if (!prefab || !prefab->valid()) {
        // The scene then stays without a field root; nothing is thrown to the caller.
        engine::Log::Error("Battle field layout '" + path + "' could not be read.");
        return;
    }
    // The null parent makes the field a root of its own beside the interface.
    engine::BuildLayout(*prefab, nullptr);
}

}  // namespace krov
