#include "battle/ui/BattleInterfaceComponents.h"

#include "battle/ui/HpProgressBars.h"
#include "battle/ui/InGameHandCard.h"
#include "battle/ui/InGameUINormalBattleTimer.h"
#include "battle/ui/SummonFeedback.h"
#include "battle/ui/UserHand.h"
#include "engine/Layout.h"

namespace krov {

void RegisterBattleInterfaceComponents() {
    auto& registry = engine::ComponentRegistry::Global();
    registry.Register<InGameUINormalBattleTimer>("InGameUINormalBattleTimer");
    registry.Register<InGameCampProgress>("InGameCampProgress");
    registry.Register<InGameUnitProgress>("InGameUnitProgress");
    registry.Register<InGameHandCard>("InGameHandCard");
    registry.Register<NormalInGameUIUserHand>("NormalInGameUIUserHand");
    registry.Register<SummonUnitInfoUI>("SummonUnitInfoUI");
    registry.Register<ConsumeSummonCost>("ConsumeSummonCost");
    registry.Register<SummonProgress>("SummonProgress");
    registry.Register<SummonWarning>("SummonWarning");
    registry.Register<SummonWarningObject>("SummonWarningObject");
}

}  // namespace krov
