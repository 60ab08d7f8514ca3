/*
 * Enters the battle interface's component types in the engine's global registry under text names,
 * so that they can be made by name. One function makes all the entries; the names are distinct,
 * and no entry uses the result of another. Name and type are spelled alike except for
 * "SingleInGameUIRoot", which stands for the normal root. A new component needs its header
 * included above and a line in the function.
 */
#include "battle/ui/BattleInterfaceComponents.h"

#include "battle/ui/BattleStartWait.h"
#include "battle/ui/GoldRushRewardResult.h"
#include "battle/ui/HpProgressBars.h"
#include "battle/ui/InGameUIBattleStart.h"
#include "battle/ui/InGameUIDirectionController.h"
#include "battle/ui/NormalInGameUIScore.h"
#include "battle/ui/WaveIngameUIScore.h"
#include "battle/ui/WorldRaidIngameUIScore.h"
#include "events/quests/ClearQuestDisplayer.h"
#include "kingdom/marks/KingdomMarkItem.h"
#include "modes/WorldRaidStart.h"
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

// The names have to be registered before a layout that uses them is built. Changing a string here
// means changing the layouts that carry it, since the text is the only link between the two.
void RegisterBattleInterfaceComponents() {
    auto& registry = engine::ComponentRegistry::Global();
    registry.Register<InGameUINormalBattleTimer>("InGameUINormalBattleTimer");
    registry.Register<InGameUIWaveBattleTimer>("InGameUIWaveBattleTimer");
    registry.Register<InGameCampProgress>("InGameCampProgress");
    registry.Register<InGameUnitProgress>("InGameUnitProgress");
    registry.Register<InGameHandCard>("InGameHandCard");
    registry.Register<InGameOptionSettingComponent>("InGameOptionSettingComponent");
    registry.Register<InGameUserAIComponent>("InGameUserAIComponent");
    // BattleInterfaceLinks searches below the interface root for this type, and its card calls do
    // nothing where none is found.
    registry.Register<NormalInGameUIUserHand>("NormalInGameUIUserHand");
    registry.Register<WaveInGameUIUserHand>("WaveInGameUIUserHand");
    // BattleInterfaceLinks asks the prefabs it creates for this type and the three after it, and
    // gives up quietly when the component is absent.
    registry.Register<SummonUnitInfoUI>("SummonUnitInfoUI");
    registry.Register<ConsumeSummonCost>("ConsumeSummonCost");
    registry.Register<SummonProgress>("SummonProgress");
    // Inside this namespace the plain name means the widget, not the interface of the same name
    // nested in BattleFieldInterface.
    registry.Register<SummonWarning>("SummonWarning");
    registry.Register<SummonWarningObject>("SummonWarningObject");
    // The battles against the computer need nothing of their own beyond the normal root.
    registry.Register<NormalInGameUIRoot>("SingleInGameUIRoot");
    // Has a type of its own, unlike the entry above, which reuses the normal root under a second
    // name.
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
    registry.Register<InGameUINormalBattleStart>("InGameUINormalBattleStart");
    registry.Register<InGameUIWorldRaidBattleStart>("InGameUIWorldRaidBattleStart");
    registry.Register<ZantimerWarning>("ZantimerWarning");
    registry.Register<InGameUIDirectionController>("InGameUIDirectionController");
    registry.Register<NormalInGameUIScore>("NormalInGameUIScore");
    // Written with a small g in "Ingame", as is the world raid score below but not the normal one
    // above. The string follows the type's spelling, so keep it when tidying names.
    registry.Register<WaveIngameUIScore>("WaveIngameUIScore");
    registry.Register<InGameDamageStatisticItem>("InGameDamageStatisticItem");
    registry.Register<WorldRaidIngameUIScore>("WorldRaidIngameUIScore");
    // Widgets of the areas below that the start and score views are built of.
    registry.Register<KingdomMarkItem>("KingdomMarkItem");
    registry.Register<ClearQuestDisplayer>("ClearQuestDisplayer");
    registry.Register<WorldRaidStart>("WorldRaidStart");
}

}  // namespace krov
