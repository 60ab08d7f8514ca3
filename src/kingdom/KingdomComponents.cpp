/*
 * Ties the kingdom screens, popups, list rows and small widgets to text names in the engine's
 * global component registry. Layouts name their components by these strings, so each string is a
 * contract with layout data, while the C++ type beside it decides which class is used. The single
 * function keeps no state of its own, and it has to run before a layout that uses one of the names
 * is loaded.
 */
#include "kingdom/KingdomComponents.h"

#include "engine/Layout.h"
#include "kingdom/battle/KingdomBattleInfoView.h"
#include "kingdom/battle/KingdomBattleModeButtonBase.h"
#include "kingdom/battle/KingdomBattleRoundInfoListItem.h"
#include "kingdom/battle/KingdomDeckSettingView.h"
#include "kingdom/battle/KingdomNonUnitUpgradePopup.h"
#include "kingdom/cards/KingdomCardDetailView.h"
#include "kingdom/halloffame/EndedSeasonSimpleInfo.h"
#include "kingdom/halloffame/HallOfFameView.h"
#include "kingdom/halloffame/KingdomHallOfFamePopups.h"
#include "kingdom/cards/KingdomCardInfoItem.h"
#include "kingdom/cards/KingdomHistorySimpleInfo.h"
#include "kingdom/cards/KingdomCardInfoPopup.h"
#include "kingdom/cards/KingdomCardListView.h"
#include "kingdom/cards/KingdomCardSlotSpecialInfoPopup.h"
#include "kingdom/cards/KingdomCardSpecialInfoPopup.h"
#include "kingdom/marks/KingdomMarkSettingPopup.h"
#include "kingdom/views/ApproveKingdomPopup.h"
#include "kingdom/views/KingdomBattleDailyRewardPopup.h"
#include "kingdom/views/KingdomBattleRewardInfoView.h"
#include "kingdom/views/KingdomBattleRewardViews.h"
#include "kingdom/views/KingdomRankingInfoListPopup.h"
#include "kingdom/views/KingdomRewardWidgets.h"
#include "kingdom/views/CreateKingdomPopup.h"
#include "kingdom/views/KingdomCreateView.h"
#include "kingdom/views/KingdomDetailInfoListView.h"
#include "kingdom/views/KingdomInfoListView.h"
#include "kingdom/views/KingdomMainView.h"
#include "kingdom/views/KingdomSearchListView.h"
#include "kingdom/views/KingdomSettingView.h"
#include "kingdom/views/KingdomUserSimpleInfo.h"
#include "kingdom/views/KingdomView.h"

namespace krov {

// To add a component, include the header that defines it above and add one line here with the name
// that its layouts use.
void RegisterKingdomComponents() {
    // Held by reference, so the entries go into the shared registry and not into a local copy.
    auto& registry = engine::ComponentRegistry::Global();
    // In each call the string repeats the class name, but the compiler doesn't check that they
    // agree. If a class is renamed, its string has to stay as it is unless the layouts change with
    // it.
    registry.Register<KingdomBattleModeButtonBase>("KingdomBattleModeButtonBase");
    registry.Register<KingdomBattleRoundInfoListItem>("KingdomBattleRoundInfoListItem");
    registry.Register<KingdomView>("KingdomView");
    registry.Register<KingdomMainView>("KingdomMainView");
    registry.Register<KingdomInfoListView>("KingdomInfoListView");
    registry.Register<KingdomCreateView>("KingdomCreateView");
    registry.Register<CreateKingdomPopup>("CreateKingdomPopup");
    registry.Register<KingdomSearchListView>("KingdomSearchListView");
    // No include above bears this name, because the class comes in through the header of another
    // view. The same holds for several other row and widget types below, so search the included
    // headers before adding a new one.
    registry.Register<KingdomSimpleInfo>("KingdomSimpleInfo");
    registry.Register<KingdomSettingView>("KingdomSettingView");
    registry.Register<KingdomCardInfoItem>("KingdomCardInfoItem");
    registry.Register<KingdomHistorySimpleInfo>("KingdomHistorySimpleInfo");
    registry.Register<KingdomCardInfoPopup>("KingdomCardInfoPopup");
    registry.Register<KingdomCardListView>("KingdomCardListView");
    registry.Register<KingdomCardDetailView>("KingdomCardDetailView");
    registry.Register<KingdomCardSpecialInfoPopup>("KingdomCardSpecialInfoPopup");
    registry.Register<KingdomCardSlotSpecialInfoPopup>("KingdomCardSlotSpecialInfoPopup");
    registry.Register<KingdomUserSimpleInfo>("KingdomUserSimpleInfo");
    registry.Register<KingdomDetailInfoListView>("KingdomDetailInfoListView");
    registry.Register<KingdomUserDetailSimpleInfo>("KingdomUserDetailSimpleInfo");
    registry.Register<ApproveKingdomPopup>("ApproveKingdomPopup");
    registry.Register<KingdomMarkSettingPopup>("KingdomMarkSettingPopup");
    registry.Register<KingdomBattleDailyRewardPopup>("KingdomBattleDailyRewardPopup");
    // The names in this group differ by a single word, such as View against Popup or Kingdom
    // against Personal. A type paired with its neighbour's string would still compile and would
    // only show up as the wrong component in a layout.
    registry.Register<KingdomBattleKingdomRewardView>("KingdomBattleKingdomRewardView");
    registry.Register<KingdomBattlePersonalRewardView>("KingdomBattlePersonalRewardView");
    registry.Register<KingdomBattleKingdomRewardPopup>("KingdomBattleKingdomRewardPopup");
    registry.Register<KingdomBattleRewardInfoView>("KingdomBattleRewardInfoView");
    registry.Register<KingdomRewardIcon>("KingdomRewardIcon");
    registry.Register<KingdomRewardObject>("KingdomRewardObject");
    registry.Register<KingdomRankingInfoListPopup>("KingdomRankingInfoListPopup");
    registry.Register<KingdomRankingSimpleInfo>("KingdomRankingSimpleInfo");
    registry.Register<KingdomTopRankKingdomInfoItem>("KingdomTopRankKingdomInfoItem");
    registry.Register<ApproveSignSimpleInfo>("ApproveSignSimpleInfo");
    registry.Register<KingdomBattleInfoView>("KingdomBattleInfoView");
    registry.Register<KingdomNonUnitUpgradePopup>("KingdomNonUnitUpgradePopup");
    registry.Register<KingdomDeckSettingView>("KingdomDeckSettingView");
    registry.Register<EndedSeasonSimpleInfo>("EndedSeasonSimpleInfo");
    registry.Register<HallOfFameView>("HallOfFameView");
    // The list and detail variants are separate classes with separate names, so registering one
    // doesn't cover the other.
    registry.Register<KingdomHallOfFameListPopup>("KingdomHallOfFameListPopup");
    registry.Register<KingdomHallOfFameDetailListPopup>("KingdomHallOfFameDetailListPopup");
    registry.Register<KingdomHallOfFameSimpleInfo>("KingdomHallOfFameSimpleInfo");
    registry.Register<KingdomHallOfFameDetailSimpleInfo>("KingdomHallOfFameDetailSimpleInfo");
    registry.Register<HallOfFameTopRankKingdomInfoListItem>("HallOfFameTopRankKingdomInfoListItem");
}

}  // namespace krov
