/*
 * Enters three component types in the engine's global registry under string names; layouts know
 * them by these strings, so renaming a class must leave them unchanged.
 */
#include "devtools/DevToolsComponents.h"

#include "devtools/ProtoTypeInGameUI.h"
#include "devtools/TestBattleFieldRoot.h"
#include "devtools/TestInGameUI.h"
#include "engine/Layout.h"

namespace krov {

void RegisterDevToolsComponents() {
    auto& registry = engine::ComponentRegistry::Global();
    registry.Register<TestInGameUI>("TestInGameUI");
    registry.Register<ProtoTypeInGameUI>("ProtoTypeInGameUI");
    registry.Register<TestBattleFieldRoot>("TestBattleFieldRoot");
}

}  // namespace krov
