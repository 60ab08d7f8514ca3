#include "kingdom/KingdomComponents.h"

#include "engine/Layout.h"
#include "kingdom/views/KingdomView.h"

namespace krov {

void RegisterKingdomComponents() { engine::ComponentRegistry::Global().Register<KingdomView>("KingdomView"); }

}  // namespace krov
