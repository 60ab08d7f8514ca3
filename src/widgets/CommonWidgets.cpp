/*
 * Enters the shared widget components into the global component registry, each under a string
 * equal to its class name. One call of RegisterCommonWidgetComponents covers them all, the effect
 * widgets included, and no line depends on the result of another. A new widget needs its header
 * included above and a line of its own in the function.
 */
#include "widgets/CommonWidgets.h"

#include "engine/Layout.h"
#include "widgets/CardGauges.h"
#include "widgets/DisplayWidgets.h"
#include "widgets/DonationCardInfo.h"
#include "widgets/EmoticonMenu.h"
#include "widgets/GainWealthUIDirecting.h"
#include "widgets/InGameCard.h"
#include "widgets/KingdomMarkItem.h"
#include "widgets/ListViewer.h"
#include "widgets/MultiPurpose.h"
#include "widgets/RankingWidgets.h"
#include "widgets/SelectionWidgets.h"
#include "widgets/TextEffects.h"
#include "widgets/ToastMessage.h"
#include "widgets/UIBehaviours.h"
#include "widgets/WealthInfoBar.h"
#include "widgets/effects/EffectWidgets.h"

namespace krov {

void RegisterCommonWidgetComponents() {
    // The reference matters: the entries have to land in the shared registry and not in a local
    // copy.
    auto& registry = engine::ComponentRegistry::Global();
    // The compiler checks the class in the angle brackets but not the string. A misspelt string
    // would still build and enter the component under the wrong name, so when a class is renamed,
    // its string and whatever looks it up have to be considered together.
    registry.Register<ToastMessagePrefab>("ToastMessagePrefab");
    registry.Register<CardInfoGauge>("CardInfoGauge");
    registry.Register<CardRankGauge>("CardRankGauge");
    registry.Register<WealthInfoBar>("WealthInfoBar");
    registry.Register<EmoticonMenu>("EmoticonMenu");
    registry.Register<EmoticonDetailComponent>("EmoticonDetailComponent");
    registry.Register<ListViewerComponent>("ListViewerComponent");
    registry.Register<DonationCardInfo>("DonationCardInfo");
    registry.Register<PageBase>("PageBase");
    registry.Register<ChoiceList>("ChoiceList");
    registry.Register<ChoiceListItem>("ChoiceListItem");
    registry.Register<CommonCategoryParent>("CommonCategoryParent");
    registry.Register<CommonCategoryButton>("CommonCategoryButton");
    registry.Register<SwitchingObject>("SwitchingObject");
    registry.Register<TrophyUIComponent>("TrophyUIComponent");
    registry.Register<CountryFlagDisplayer>("CountryFlagDisplayer");
    registry.Register<KingdomMarkItem>("KingdomMarkItem");
    registry.Register<DeltaRank>("DeltaRank");
    registry.Register<PlayerRankingSimpleInfo>("PlayerRankingSimpleInfo");
    registry.Register<ArenaRankingSimpleInfo>("ArenaRankingSimpleInfo");
    registry.Register<RaidRankingSimpleInfo>("RaidRankingSimpleInfo");
    registry.Register<RankingTopRankPlayerInfoListItem>("RankingTopRankPlayerInfoListItem");
    registry.Register<ArenaRankingTopRankPlayerInfoListItem>("ArenaRankingTopRankPlayerInfoListItem");
    registry.Register<SimpleWealthItem>("SimpleWealthItem");
    registry.Register<WinningStreakUIComponent>("WinningStreakUIComponent");
    registry.Register<DotDotDot>("DotDotDot");
    registry.Register<TextTypingEffect>("TextTypingEffect");
    registry.Register<TimerEndAction>("TimerEndAction");
    registry.Register<UISortBehavior>("UISortBehavior");
    registry.Register<OpenWebButton>("OpenWebButton");
    registry.Register<UIMultiPurposeObject>("UIMultiPurposeObject");
    registry.Register<UIMultiPurposePopup>("UIMultiPurposePopup");
    registry.Register<UISliderQuickLinkInfo>("UISliderQuickLinkInfo");
    registry.Register<InGameCard>("InGameCard");
    registry.Register<GainWealthUIDirectingPoolComponent>("GainWealthUIDirectingPoolComponent");
    registry.Register<GainWealthUIDirectingObject>("GainWealthUIDirectingObject");
    registry.Register<GainWealthUIDeltaValueDirectingObject>("GainWealthUIDeltaValueDirectingObject");
    // The effect widgets keep their own list; calling it from here spares callers a second
    // registration call.
    RegisterEffectWidgetComponents();
}

}  // namespace krov
