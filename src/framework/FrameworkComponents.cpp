#include "framework/FrameworkComponents.h"

#include "engine/Layout.h"
#include "framework/QVConfigHandler.h"

namespace krov {

void RegisterFrameworkComponents() { engine::ComponentRegistry::Global().Register<QVConfig>("QVConfig"); }

}  // namespace krov
