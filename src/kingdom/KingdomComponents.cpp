#include "kingdom/KingdomComponents.h"

#include "engine/Layout.h"
#include "kingdom/cards/KingdomCardDetailView.h"
#include "kingdom/cards/KingdomCardInfoItem.h"
#include "kingdom/cards/KingdomCardInfoPopup.h"
#include "kingdom/cards/KingdomCardListView.h"
#include "kingdom/cards/KingdomCardSpecialInfoPopup.h"
#include "kingdom/views/KingdomCreateView.h"
#include "kingdom/views/KingdomInfoListView.h"
#include "kingdom/views/KingdomMainView.h"
#include "kingdom/views/KingdomSearchListView.h"
#include "kingdom/views/KingdomSettingView.h"
#include "kingdom/views/KingdomView.h"

namespace krov {

void RegisterKingdomComponents() {
    auto& registry = engine::ComponentRegistry::Global();
    registry.Register<KingdomView>("KingdomView");
    registry.Register<KingdomMainView>("KingdomMainView");
    registry.Register<KingdomInfoListView>("KingdomInfoListView");
    registry.Register<KingdomCreateView>("KingdomCreateView");
    registry.Register<KingdomSearchListView>("KingdomSearchListView");
    registry.Register<KingdomSimpleInfo>("KingdomSimpleInfo");
    registry.Register<KingdomSettingView>("KingdomSettingView");
    registry.Register<KingdomCardInfoItem>("KingdomCardInfoItem");
    registry.Register<KingdomCardInfoPopup>("KingdomCardInfoPopup");
    registry.Register<KingdomCardListView>("KingdomCardListView");
    registry.Register<KingdomCardDetailView>("KingdomCardDetailView");
    registry.Register<KingdomCardSpecialInfoPopup>("KingdomCardSpecialInfoPopup");
}

}  // namespace krov
