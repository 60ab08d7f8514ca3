/*
 * Registers QVConfig by name with the global component registry, then lets the view components
 * register themselves.
 */
#include "framework/FrameworkComponents.h"

#include "engine/Layout.h"
#include "framework/QVConfigHandler.h"
#include "framework/ViewComponents.h"

namespace krov {

void RegisterFrameworkComponents() {
    engine::ComponentRegistry::Global().Register<QVConfig>("QVConfig");
    RegisterViewComponents();
}

}  // namespace krov
