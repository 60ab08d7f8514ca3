/*
 * Fills the engine's global component registry, pairing view types with the names by which layouts
 * ask for them. Layouts can find these components once this has run.
 */
#include "battle/objects/views/BattleViewComponents.h"

#include "battle/objects/views/KrovCampController.h"
#include "battle/objects/views/KrovRangeSpellController.h"
#include "battle/objects/views/KrovUnitController.h"
#include "battle/objects/views/StatusEffectDirecting.h"
#include "battle/objects/views/UnitLinkSoundController.h"
#include "engine/Layout.h"

namespace krov {

void RegisterBattleViewComponents() {
    auto& registry = engine::ComponentRegistry::Global();
    // The string is the name stored in layouts, separate from the class name: a class renamed in
    // code keeps its string, or the layouts must change with it.
    registry.Register<UnitLinkSoundController>("UnitLinkSoundController");
    registry.Register<StatusEffectDirecting>("StatusEffectDirecting");
    registry.Register<KrovUnitController>("KrovUnitController");
    registry.Register<KrovBuildingController>("KrovBuildingController");
    registry.Register<KrovCampController>("KrovCampController");
    registry.Register<KrovGuardController>("KrovGuardController");
    registry.Register<KrovRangeSpellController>("KrovRangeSpellController");
}

}  // namespace krov
