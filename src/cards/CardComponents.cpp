/*
 * Enters the card and deck components in the engine's global component registry, pairing each C++
 * class with the string that names it. The function only adds entries and builds no component
 * itself. The include list above supplies the full class definitions that the template calls need,
 * so a new component takes both its header and a line in the function.
 */
#include "cards/CardComponents.h"

#include "cards/costume/CostumePopups.h"
#include "cards/costume/InGameUnitPreviewComponent.h"
#include "cards/deck/DeckButtons.h"
#include "cards/deck/DeckInfoItem.h"
#include "cards/deck/DeckInfoView.h"
#include "cards/deck/SortCardDataButton.h"
#include "cards/info/CardInfoSingleStatItem.h"
#include "cards/info/CardLevelUpPopup.h"
#include "cards/info/MinionStatInfo.h"
#include "cards/info/UserCardInfoPopup.h"
#include "cards/placement/PlacementUnitSettingPopup.h"
#include "cards/placement/RecommendedDeckPopup.h"
#include "cards/specials/CardListItems.h"
#include "cards/specials/SpecialListItems.h"
#include "cards/specials/UserCardSpecialPopups.h"
#include "engine/Layout.h"

namespace krov {

void RegisterCardComponents() {
    // Bound by reference, since the entries must land in the shared registry; with a plain auto
    // they would go into a local copy or fail to build.
    auto& registry = engine::ComponentRegistry::Global();
    // The template argument picks the class and the string is its key. The compiler does not
    // compare the two, so a misspelt string still builds, and renaming a class does not rename its
    // key.
    registry.Register<SortCardDataButton>("SortCardDataButton");
    registry.Register<DeckSlotButton>("DeckSlotButton");
    registry.Register<DeckTypeButton>("DeckTypeButton");
    registry.Register<DeckSettingInformationWaveNoButton>("DeckSettingInformationWaveNoButton");
    registry.Register<SimpleInfoDeckCardItem>("SimpleInfoDeckCardItem");
    registry.Register<DeckInfoItem>("DeckInfoItem");
    registry.Register<DeckInfoView>("DeckInfoView");
    registry.Register<CardInfoSingleStatItem>("CardInfoSingleStatItem");
    registry.Register<CardInfoSpecialTypeItem>("CardInfoSpecialTypeItem");
    registry.Register<MinionStatInfo>("MinionStatInfo");
    registry.Register<UserCardInfoPopup>("UserCardInfoPopup");
    registry.Register<CardLevelUpPopup>("CardLevelUpPopup");
    // The list item and its scroll parent are separate components with separate keys; the costume
    // popups use this pair for their lists.
    registry.Register<CardListItem>("CardListItem");
    registry.Register<CardListItemScrollParent>("CardListItemScrollParent");
    registry.Register<RecommendedDeckPopup>("RecommendedDeckPopup");
    registry.Register<RecommendedDeckUnitTypeItem>("RecommendedDeckUnitTypeItem");
    registry.Register<InGameUnitPreviewComponent>("InGameUnitPreviewComponent");
    // The three list items have counterparts in the three CardSpecialInfoPopupAddon entries below:
    // normal, fusion and slot.
    registry.Register<SpecialListItemNormal>("SpecialListItemNormal");
    registry.Register<SpecialListItemFusionSpecial>("SpecialListItemFusionSpecial");
    registry.Register<SpecialListItemSlotSpecial>("SpecialListItemSlotSpecial");
    registry.Register<CardSpecialInfoPopupCategoryButton>("CardSpecialInfoPopupCategoryButton");
    registry.Register<CardSpecialInfoPopupAddonNormal>("CardSpecialInfoPopupAddonNormal");
    registry.Register<CardSpecialInfoPopupAddonFusionSpecial>("CardSpecialInfoPopupAddonFusionSpecial");
    registry.Register<CardSpecialInfoPopupAddonSlotSpecial>("CardSpecialInfoPopupAddonSlotSpecial");
    registry.Register<UserCardSpecialInfoPopup>("UserCardSpecialInfoPopup");
    registry.Register<UserCardSlotSpecialInfoPopup>("UserCardSlotSpecialInfoPopup");
    registry.Register<PlacementUnitSettingPopup>("PlacementUnitSettingPopup");
    // The two costume list popups, the base card popup and TransformCardAddOn are all implemented
    // in CostumePopups.cpp.
    registry.Register<CardCostumeCollectionPopup>("CardCostumeCollectionPopup");
    registry.Register<UserCardCostumeTradingPopup>("UserCardCostumeTradingPopup");
    registry.Register<CostumeBaseCardInfoPopup>("CostumeBaseCardInfoPopup");
    registry.Register<TransformCardAddOn>("TransformCardAddOn");
    registry.Register<SettingPlacementListItem>("SettingPlacementListItem");
    registry.Register<PlacementUnitPurchaseItem>("PlacementUnitPurchaseItem");
}

}  // namespace krov
