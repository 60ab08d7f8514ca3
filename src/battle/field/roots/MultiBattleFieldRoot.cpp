/*
 * Runs a battle in which a server decides the summons. Setup prepares the stage and the field and
 * gives the battle manager its mana rates. A released card is sent as a request, and the response
 * either drops the pending placement or, when it carries this player's own spawn, completes it
 * through the base class.
 */
#include "battle/field/roots/MultiBattleFieldRoot.h"

#include "battle/field/BattleController.h"
#include "battle/field/roots/InGameTile.h"
#include "framework/Debug.h"
#include "framework/enums/LadderTier.h"
#include "state/StorageBattle.h"
#include "state/records/battlefield/StageManager.h"
#include "tables/battle/TableBattleRule.h"
#include "wire/protocol/BattleResponses.h"

namespace krov {

void MultiBattleFieldRoot::Initialize() {
    Debug::LogWarning("------------------------------------MultiBattleFieldRoot Initialize");
    const StorageBattle& battle = StorageBattle::instance();
    StageManager::instance().InitStage(LadderTier::NONE, battle.battleMode(), battle.battleRuleTableNo(),
                                       battle.stageTableNo());
    // A field that cannot be built has said so; the matched battle still goes on.
    BattleFieldInitialize();
    SetUnitPreLoad();
    BattleManagerBase* manager = CurrentManager();
    if (!manager) {
        Debug::LogError("[MultiBattleFieldRoot] Initialize, no battle manager.");
        return;
    }
    BindManager(*manager, {});
    if (const TableBattleRuleData* rule = StageManager::instance().curBattleRuleTableData())
        manager->SetBattleMana(rule->increaseMana(), rule->burningIncreaseMana());
}

void MultiBattleFieldRoot::SummonSelectedCard() {
    BattleManagerBase* manager = CurrentManager();
    InGameTile* tile = _curSelectedTile.get();
    if (!manager || !tile || !manager->IsSummonRequestAble()) return;
    // The reply can arrive later than this call, so the callback carries a Ref and tests it before
    // touching the root.
    engine::Ref<MultiBattleFieldRoot> self(this);
    manager->RequestSummon(tile->lineType(), tile->tileNo(), [self](const Protocol::Response& res) {
        if (self) self->ResponseSummon(res);
    });
}

void MultiBattleFieldRoot::ResponseSummon(const Protocol::Response& res) {
    if (res.Error != Protocol::ErrorCode::NONE_E) {
        SummonFailedDirection();
        if (BattleManagerBase* manager = CurrentManager()) manager->RemoveRequestCardNoAtFirst();
        return;
    }
    // Spawns of other users arrive here too and must not use up this player's card. A SpawnTime of
    // 1500 becomes 15,000,000, the tick scale SummonOnClient also passes.
    if (res.UnitSummon && res.UnitSummon->UserNo == StorageBattle::instance().myUserNo())
        UseCardAndDirection(res.UnitSummon->SpawnTime * 10'000);
}

}  // namespace krov
