#include "battle/ui/BattleInterfaceComponents.h"

#include "battle/ui/BattleStartWait.h"
#include "battle/ui/GoldRushRewardResult.h"
#include "battle/ui/HpProgressBars.h"
#include "battle/ui/InGameBattleResultLeague.h"
#include "battle/ui/InGameHandCard.h"
#include "battle/ui/InGameOptions.h"
#include "battle/ui/InGameUINormalBattleTimer.h"
#include "battle/ui/InGameUIPlunderSelect.h"
#include "battle/ui/InGameUIRoot.h"
#include "battle/ui/InGameUIWaveBattleTimer.h"
#include "battle/ui/NormalInGameUIBattleResult.h"
#include "battle/ui/PlunderInfoItem.h"
#include "battle/ui/ResultPages.h"
#include "battle/ui/SummonFeedback.h"
#include "battle/ui/UserHand.h"
#include "battle/ui/WaveInGameUIBattleResult.h"
#include "battle/ui/WorldRaidInGameUIBattleResult.h"
#include "engine/Layout.h"
#include "modes/LeagueInfoItem.h"

namespace krov {

void RegisterBattleInterfaceComponents() {
    auto& registry = engine::ComponentRegistry::Global();
    registry.Register<InGameUINormalBattleTimer>("InGameUINormalBattleTimer");
    registry.Register<InGameUIWaveBattleTimer>("InGameUIWaveBattleTimer");
    registry.Register<InGameCampProgress>("InGameCampProgress");
    registry.Register<InGameUnitProgress>("InGameUnitProgress");
    registry.Register<InGameHandCard>("InGameHandCard");
    registry.Register<InGameOptionSettingComponent>("InGameOptionSettingComponent");
    registry.Register<InGameUserAIComponent>("InGameUserAIComponent");
    registry.Register<NormalInGameUIUserHand>("NormalInGameUIUserHand");
    registry.Register<WaveInGameUIUserHand>("WaveInGameUIUserHand");
    registry.Register<SummonUnitInfoUI>("SummonUnitInfoUI");
    registry.Register<ConsumeSummonCost>("ConsumeSummonCost");
    registry.Register<SummonProgress>("SummonProgress");
    registry.Register<SummonWarning>("SummonWarning");
    registry.Register<SummonWarningObject>("SummonWarningObject");
    // The battles against the computer need nothing of their own beyond the normal root.
    registry.Register<NormalInGameUIRoot>("SingleInGameUIRoot");
    registry.Register<MultiInGameUIRoot>("MultiInGameUIRoot");
    registry.Register<InGameUIPlunderSelect>("InGameUIPlunderSelect");
    registry.Register<PlunderInfoItem>("PlunderInfoItem");
    registry.Register<BattleStartWaitDirecting>("BattleStartWaitDirecting");
    registry.Register<BattleStartWaitChecker>("BattleStartWaitChecker");
    registry.Register<NormalInGameUIBattleResult>("NormalInGameUIBattleResult");
    registry.Register<GoldRushRewardResult>("GoldRushRewardResult");
    registry.Register<InGameBattleResultLeague>("InGameBattleResultLeague");
    registry.Register<LeagueInfoItem>("LeagueInfoItem");
    registry.Register<WaveInGameUIRoot>("WaveInGameUIRoot");
    registry.Register<WaveInGameUIBattleResult>("WaveInGameUIBattleResult");
    registry.Register<WaveResultTrophyResultPage>("WaveResultTrophyResultPage");
    registry.Register<WorldRaidInGameUIRoot>("WorldRaidInGameUIRoot");
    registry.Register<WorldRaidInGameUIBattleResult>("WorldRaidInGameUIBattleResult");
    registry.Register<WaveResultDamageStatisticsPage>("WaveResultDamageStatisticsPage");
    registry.Register<DamageStatisticsItem>("DamageStatisticsItem");
    registry.Register<MiniDamageStatisticsItem>("MiniDamageStatisticsItem");
}

}  // namespace krov
