/*
 * Starts a practice battle in two stages: Start sends the quest step, and Enter runs as its reply,
 * sets the mode and rule and changes the scene.
 */
#include "lobby/TrainingBattle.h"

#include "framework/SceneChanger.h"
#include "framework/Enum.h"
#include "framework/enums/BattleModeType.h"
#include "framework/enums/EventEnums.h"
#include "net/http/RewardRequests.h"
#include "state/StorageBattle.h"
#include "state/StorageUser.h"
#include "tables/battle/TableBattleMode.h"

namespace krov {

void TrainingBattle::Start() {
    StorageUser::instance().SetUserInGameWealthRecordData();
    SendQuestStep(&TrainingBattle::Enter);
}

void TrainingBattle::SendQuestStep(QuestStepReply reply) {
    RewardRequests::instance().RequestQuestDone({{ToInt(QuestTargetType::TrainingChallenge), 1, 0}}, std::move(reply));
}

void TrainingBattle::Enter() {
    // A training row without a rule fails here, before any battle is set up.
    const int rule = TableBattleMode::GetBattleRuleByOrder(static_cast<int>(BattleModeType::Training), 0);
    // The battle store is filled before the scene change is requested, so that the new scene can
    // read its mode and rule there.
    StorageBattle::instance().SetBattleModeAndRule(BattleModeType::Training, rule);
    SceneChanger::ChangeScene(SceneList::SingleInGame, true);
}

}  // namespace krov
