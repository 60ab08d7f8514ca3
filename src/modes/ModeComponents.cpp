/*
 * Enters the component types of the battle menu and its modes in the engine's global component
 * registry, each under a string equal to its class name. Layouts refer to a component by text, and
 * these calls tie that text to a C++ type. The function keeps no state of its own: the registry
 * holds the result, and a type used by a layout needs its entry before that layout is built.
 */
#include "modes/ModeComponents.h"

#include "engine/Layout.h"
#include "modes/BattleModeDetailPart.h"
#include "modes/autobattle/AutoBattle.h"
#include "modes/goldrush/GoldRushMode.h"
#include "modes/goldrush/GoldRushRankingPopup.h"
#include "modes/league/LeagueInfoPage.h"
#include "modes/league/LeagueMode.h"
#include "modes/league/LeagueRankingInfoListPopup.h"
#include "modes/league/LeagueRewardDetailInfoTooltip.h"
#include "modes/menu/BattleMenuPage.h"
#include "modes/menu/BattleMenuPageCenterAddonBase.h"
#include "modes/menu/BattleModeSelectPopup.h"
#include "modes/menu/BattleModeSelectTrans.h"
#include "modes/menu/CenterAddons.h"
#include "modes/menu/CommentAfterFirstBattle.h"
#include "modes/menu/KROVBattleScheduleTimer.h"
#include "modes/menu/TournamentView.h"
#include "modes/preview/AISelectPortrait.h"
#include "modes/preview/BattleMapInfomationPopup.h"
#include "modes/preview/BattleMenuPageCenterAddonMapInformation.h"
#include "modes/preview/MapInfoTile.h"
#include "modes/preview/MatchingComponents.h"
#include "modes/rewards/MapInfomationPopup.h"
#include "modes/rewards/WorldRewardInfoPage.h"
#include "modes/training/TrainingMode.h"
#include "modes/trophy/ArenaTierGuidePopup.h"
#include "modes/trophy/TrophyMode.h"
#include "modes/wave/WaveDeckSettingInformation.h"
#include "modes/wave/WaveDeckSettingPopup.h"
#include "modes/wave/WaveMode.h"
#include "modes/wincard/LegacyBattleButtonWinCard.h"
#include "modes/wincard/WinCardMode.h"
#include "modes/worldraid/WorldRaidAddons.h"
#include "modes/worldraid/WorldRaidMode.h"
#include "modes/worldraid/WorldRaidTradingPage.h"

namespace krov {

// The key is a plain string literal, so renaming a class leaves its key as it was and the layouts
// that use it still match. Changing a key needs the same change in those layouts. The compiler
// checks the template argument but not the text, so a mistyped key still builds.
void RegisterModeComponents() {
    // Bound by reference on purpose: a plain auto would ask for a copy, and the entries would go
    // into that copy instead of the global registry.
    auto& registry = engine::ComponentRegistry::Global();
    registry.Register<BattleMenuPage>("BattleMenuPage");
    registry.Register<LeagueRewardContainInfo>("LeagueRewardContainInfo");
    registry.Register<LeagueRewardDetailInfoTooltip>("LeagueRewardDetailInfoTooltip");
    registry.Register<BattleModeSelectPopup>("BattleModeSelectPopup");
    registry.Register<BattleModeSelectTrans>("BattleModeSelectTrans");
    registry.Register<TournamentView>("TournamentView");
    registry.Register<BattleMenuPageCenterAddonWaveDeckSettingInformation>("BattleMenuPageCenterAddonWaveDeckSettingInformation");
    // ModeDetailPartBase could not be listed itself, because its battleModeType and SetData are
    // pure virtual; a layout needs a concrete part.
    registry.Register<ModeDetailPartGoldRush>("ModeDetailPartGoldRush");
    registry.Register<ModeDetailPartTrophy>("ModeDetailPartTrophy");
    registry.Register<ModeDetailPartWave>("ModeDetailPartWave");
    registry.Register<ModeDetailPartWinCard>("ModeDetailPartWinCard");
    registry.Register<ModeDetailPartWorldRaid>("ModeDetailPartWorldRaid");
    // BattleButtonGoldRush looks for this type among its numbered children and keeps it hidden; a
    // layout without it just leaves that reference empty.
    registry.Register<BattleButtonBaseRewardComponent>("BattleButtonBaseRewardComponent");
    registry.Register<BattleMenuPageModeDetailComponentTraining>("BattleMenuPageModeDetailComponentTraining");
    registry.Register<BattleButtonTraining>("BattleButtonTraining");
    registry.Register<BattleMenuPageModeDetailComponentTrophy>("BattleMenuPageModeDetailComponentTrophy");
    registry.Register<BattleButtonTrophy>("BattleButtonTrophy");
    registry.Register<ArenaTierGuidePopup>("ArenaTierGuidePopup");
    registry.Register<ArenaTierGuideInfoItem>("ArenaTierGuideInfoItem");
    registry.Register<BattleMenuPageModeDetailComponentGoldRush>("BattleMenuPageModeDetailComponentGoldRush");
    // The gold rush panel casts its button to this type. A layout that puts another button type
    // there gives the panel a null button, and it then writes no play text and keeps the disabled
    // background off.
    registry.Register<BattleButtonGoldRush>("BattleButtonGoldRush");
    // The gold rush panel casts its ranking add-on to this type as well; when that gives null, its
    // SetUI logs an error and returns before it draws anything.
    registry.Register<BattleMenuPageCenterAddonGoldRushRanking>("BattleMenuPageCenterAddonGoldRushRanking");
    // This row reads its default background number from the layout's fields, so that number can
    // change without a code change.
    registry.Register<GoldRushRankingSimpleInfo>("GoldRushRankingSimpleInfo");
    registry.Register<GoldRushRankingPopup>("GoldRushRankingPopup");
    registry.Register<BattleMenuPageModeDetailComponentWorldRaid>("BattleMenuPageModeDetailComponentWorldRaid");
    registry.Register<BattleButtonWorldRaid>("BattleButtonWorldRaid");
    registry.Register<BattleMenuPageCenterAddonRaidReward>("BattleMenuPageCenterAddonRaidReward");
    registry.Register<BattleMenuPageCenterAddonWorldRaidInformation>("BattleMenuPageCenterAddonWorldRaidInformation");
    registry.Register<BattleMenuPageCenterAddonWorldRaidSimpleRanking>("BattleMenuPageCenterAddonWorldRaidSimpleRanking");
    registry.Register<RaidRewardListItem>("RaidRewardListItem");
    registry.Register<WorldRaidRankingPopup>("WorldRaidRankingPopup");
    registry.Register<WorldRaidTradingPage>("WorldRaidTradingPage");
    // The base button has its own key beside the mode buttons, so a layout can name it directly.
    registry.Register<BattleButtonBase>("BattleButtonBase");
    registry.Register<LeagueInfoPage>("LeagueInfoPage");
    registry.Register<BattleMenuPageModeDetailComponentLeague>("BattleMenuPageModeDetailComponentLeague");
    registry.Register<LeagueRankingInfoListPopup>("LeagueRankingInfoListPopup");
    registry.Register<BattleMenuPageModeDetailComponentWave>("BattleMenuPageModeDetailComponentWave");
    registry.Register<BattleButtonWave>("BattleButtonWave");
    registry.Register<WaveDeckSettingPopup>("WaveDeckSettingPopup");
    registry.Register<WaveCardItem>("WaveCardItem");
    registry.Register<WaveMapInfoTileListItem>("WaveMapInfoTileListItem");
    registry.Register<WaveSpellSettingInfoItem>("WaveSpellSettingInfoItem");
    // AutoBattleManager creates a prefab and looks for this component on it, so the type must be
    // known by name. The auto battle actions are instead attached by type in code, with
    // AddComponent.
    registry.Register<AutoBattleUI>("AutoBattleUI");
    registry.Register<WorldRewardInfoPage>("WorldRewardInfoPage");
    registry.Register<BattleMenuPageModeDetailComponentWinCard>("BattleMenuPageModeDetailComponentWinCard");
    registry.Register<WinCardDifficultyItem>("WinCardDifficultyItem");
    registry.Register<BattleButtonWinCard>("BattleButtonWinCard");
    registry.Register<LegacyBattleButtonWinCard>("LegacyBattleButtonWinCard");
    registry.Register<KROVBattleScheduleTimer>("KROVBattleScheduleTimer");
    registry.Register<CommentAfterFirstBattle>("CommentAfterFirstBattle");
    registry.Register<BattleMenuPageCenterAddonUserInfo>("BattleMenuPageCenterAddonUserInfo");
    registry.Register<BattleMenuPageCenterAddonUpdateImage>("BattleMenuPageCenterAddonUpdateImage");
    registry.Register<BattleMenuPageCenterAddonArenaPassPreview>("BattleMenuPageCenterAddonArenaPassPreview");
    registry.Register<BattleMenuPageCenterAddonBattleReward>("BattleMenuPageCenterAddonBattleReward");
    registry.Register<MapInfoTileListItem>("MapInfoTileListItem");
    // This popup comes from the preview folder and the similarly named MapInfomationPopup from the
    // rewards folder. They are separate types with separate keys, and swapping the two strings
    // would still compile.
    registry.Register<BattleMapInfomationPopup>("BattleMapInfomationPopup");
    registry.Register<MapInfomationPopup>("MapInfomationPopup");
    registry.Register<AISelectPortrait>("AISelectPortrait");
    // The gold rush panel skips its map without a log entry when it finds no add-on of this type.
    registry.Register<BattleMenuPageCenterAddonMapInformation>("BattleMenuPageCenterAddonMapInformation");
    registry.Register<MatchingComponent>("MatchingComponent");
    registry.Register<CommonMatchingComponent>("CommonMatchingComponent");
    registry.Register<ArenaMatchingComponent>("ArenaMatchingComponent");
}

}  // namespace krov
