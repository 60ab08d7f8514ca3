#include "modes/ModeComponents.h"

#include "engine/Layout.h"
#include "modes/menu/BattleMenuPage.h"
#include "modes/menu/BattleMenuPageCenterAddonBase.h"
#include "modes/menu/BattleModeSelectPopup.h"
#include "modes/menu/CenterAddons.h"
#include "modes/menu/CommentAfterFirstBattle.h"
#include "modes/menu/KROVBattleScheduleTimer.h"
#include "modes/preview/BattleMenuPageCenterAddonMapInformation.h"
#include "modes/preview/AISelectPortrait.h"
#include "modes/preview/BattleMapInfomationPopup.h"
#include "modes/preview/MapInfoTile.h"
#include "modes/preview/MatchingComponents.h"
#include "modes/training/TrainingMode.h"
#include "modes/trophy/TrophyMode.h"

namespace krov {

void RegisterModeComponents() {
    auto& registry = engine::ComponentRegistry::Global();
    registry.Register<BattleMenuPage>("BattleMenuPage");
    registry.Register<BattleModeSelectPopup>("BattleModeSelectPopup");
    registry.Register<BattleButtonBaseRewardComponent>("BattleButtonBaseRewardComponent");
    registry.Register<BattleMenuPageModeDetailComponentTraining>("BattleMenuPageModeDetailComponentTraining");
    registry.Register<BattleButtonTraining>("BattleButtonTraining");
    registry.Register<BattleMenuPageModeDetailComponentTrophy>("BattleMenuPageModeDetailComponentTrophy");
    registry.Register<BattleButtonTrophy>("BattleButtonTrophy");
    registry.Register<KROVBattleScheduleTimer>("KROVBattleScheduleTimer");
    registry.Register<CommentAfterFirstBattle>("CommentAfterFirstBattle");
    registry.Register<BattleMenuPageCenterAddonUserInfo>("BattleMenuPageCenterAddonUserInfo");
    registry.Register<BattleMenuPageCenterAddonUpdateImage>("BattleMenuPageCenterAddonUpdateImage");
    registry.Register<BattleMenuPageCenterAddonArenaPassPreview>("BattleMenuPageCenterAddonArenaPassPreview");
    registry.Register<BattleMenuPageCenterAddonBattleReward>("BattleMenuPageCenterAddonBattleReward");
    registry.Register<MapInfoTileListItem>("MapInfoTileListItem");
    registry.Register<BattleMapInfomationPopup>("BattleMapInfomationPopup");
    registry.Register<AISelectPortrait>("AISelectPortrait");
    registry.Register<BattleMenuPageCenterAddonMapInformation>("BattleMenuPageCenterAddonMapInformation");
    registry.Register<MatchingComponent>("MatchingComponent");
    registry.Register<CommonMatchingComponent>("CommonMatchingComponent");
    registry.Register<ArenaMatchingComponent>("ArenaMatchingComponent");
}

}  // namespace krov
