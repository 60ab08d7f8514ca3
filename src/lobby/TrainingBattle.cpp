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
    const TableBattleModeData* row = TableBattleMode::GetData(static_cast<int>(BattleModeType::Training));
    const int rule = row && !row->battleRuleList().empty() ? row->battleRuleList().front() : 0;
    StorageBattle::instance().SetBattleModeAndRule(BattleModeType::Training, rule);
    SceneChanger::ChangeScene(SceneList::SingleInGame, true);
}

}  // namespace krov
