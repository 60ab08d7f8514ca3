/*
 * Fills the engine's global component registry with the classes of the battle interface, pairing
 * each type with a text name. One function does it all in a straight run of calls that pass no
 * results to one another. The components range from timers, hands and summon widgets to score and
 * result views for several battle modes, and a few come from the quest and mode areas.
 */
#include "battleui/BattleInterfaceComponents.h"

#include "battleui/BattleStartWait.h"
#include "battleui/GameResultScoreCalculating.h"
#include "battleui/GoldRushRewardResult.h"
#include "battleui/HpProgressBars.h"
#include "battleui/InGameBattleResultLeague.h"
#include "battleui/InGameHandCard.h"
#include "battleui/InGameOptions.h"
#include "battleui/InGameUIBattleStart.h"
#include "battleui/InGameUIDirectionController.h"
#include "battleui/InGameUINormalBattleTimer.h"
#include "battleui/InGameUIPlunderSelect.h"
#include "battleui/InGameUIRoot.h"
#include "battleui/InGameUIWaveBattleTimer.h"
#include "battleui/NormalInGameUIBattleResult.h"
#include "battleui/NormalInGameUIScore.h"
#include "battleui/PlunderInfoItem.h"
#include "battleui/ResultPages.h"
#include "battleui/SummonFeedback.h"
#include "battleui/UserHand.h"
#include "battleui/WaveInGameUIBattleResult.h"
#include "battleui/WaveIngameUIScore.h"
#include "battleui/WorldRaidInGameUIBattleResult.h"
#include "battleui/WorldRaidIngameUIScore.h"
#include "engine/Layout.h"
#include "events/quests/ClearQuestDisplayer.h"
#include "modes/LeagueInfoItem.h"
#include "modes/WorldRaidStart.h"

namespace krov {

// Each string repeats the name of its type, and no name or type occurs twice; keep to both when
// adding a line. The compiler checks the type argument but not the string, so a misspelled name
// still builds. Renaming a class likewise leaves its string as it was, until that is changed by
// hand.
void RegisterBattleInterfaceComponents() {
    // Bound by reference, so the entries go into the shared registry and outlast this function
    // instead of landing in a local copy.
    auto& registry = engine::ComponentRegistry::Global();
    registry.Register<InGameUINormalBattleTimer>("InGameUINormalBattleTimer");
    registry.Register<InGameUIWaveBattleTimer>("InGameUIWaveBattleTimer");
    registry.Register<InGameCampProgress>("InGameCampProgress");
    registry.Register<InGameUnitProgress>("InGameUnitProgress");
    registry.Register<InGameHandCard>("InGameHandCard");
    registry.Register<InGameOptionSettingComponent>("InGameOptionSettingComponent");
    registry.Register<InGameUserAIComponent>("InGameUserAIComponent");
    // BattleFieldWidgets asks for this hand and the next one by type; InGameUIUserHandBase, which
    // it also searches by, gets no entry of its own here.
    registry.Register<NormalInGameUIUserHand>("NormalInGameUIUserHand");
    registry.Register<WaveInGameUIUserHand>("WaveInGameUIUserHand");
    // BattleFieldWidgets creates this one and SummonWarning from prefabs, whereas it finds
    // ConsumeSummonCost and SummonProgress on pooled objects.
    registry.Register<SummonUnitInfoUI>("SummonUnitInfoUI");
    registry.Register<ConsumeSummonCost>("ConsumeSummonCost");
    registry.Register<SummonProgress>("SummonProgress");
    registry.Register<SummonWarning>("SummonWarning");
    registry.Register<SummonWarningObject>("SummonWarningObject");
    registry.Register<SingleInGameUIRoot>("SingleInGameUIRoot");
    registry.Register<MultiInGameUIRoot>("MultiInGameUIRoot");
    registry.Register<InGameUIPlunderSelect>("InGameUIPlunderSelect");
    registry.Register<PlunderInfoItem>("PlunderInfoItem");
    registry.Register<BattleStartWaitDirecting>("BattleStartWaitDirecting");
    registry.Register<BattleStartWaitChecker>("BattleStartWaitChecker");
    registry.Register<NormalInGameUIBattleResult>("NormalInGameUIBattleResult");
    registry.Register<GameResultScoreCalculating>("GameResultScoreCalculating");
    registry.Register<GoldRushRewardResult>("GoldRushRewardResult");
    registry.Register<InGameBattleResultLeague>("InGameBattleResultLeague");
    // Declared in the modes area, yet registered here next to the league result view.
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
    // The small g in "Ingame" belongs to the class name, unlike in NormalInGameUIScore above, and
    // the string has to repeat it exactly to match.
    registry.Register<WaveIngameUIScore>("WaveIngameUIScore");
    registry.Register<InGameDamageStatisticItem>("InGameDamageStatisticItem");
    registry.Register<WorldRaidIngameUIScore>("WorldRaidIngameUIScore");
    // Widgets of the areas below that the start and score views are built of.
    registry.Register<ClearQuestDisplayer>("ClearQuestDisplayer");
    registry.Register<WorldRaidStart>("WorldRaidStart");
}

}  // namespace krov
