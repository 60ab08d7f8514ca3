#include "modes/training/TrainingMode.h"

#include "framework/NumberedRegistry.h"
#include "framework/enums/BattleModeType.h"
#include "lobby/TrainingBattle.h"
#include "modes/preview/BattleMenuPageCenterAddonMapInformation.h"
#include "tables/battle/TableBattleMode.h"

namespace krov {

namespace {

int FirstRuleOf(BattleModeType mode) {
    const TableBattleModeData* row = TableBattleMode::GetData(static_cast<int>(mode));
    return row && !row->battleRuleList().empty() ? row->battleRuleList().front() : 0;
}

}  // namespace

bool BattleButtonTraining::Initialize(BattleModeStageIndex index, BattleModeType mode) {
    if (!BattleButtonBase::Initialize(std::move(index), mode)) return false;
    if ((_battleButtonBaseRewardComponent =
             PartOf<BattleButtonBaseRewardComponent>(parts(), static_cast<int>(TrainingParts::kRewardParent))))
        _battleButtonBaseRewardComponent->Initilaize();
    return true;
}

void BattleButtonTraining::SetUI() {
    BattleButtonBase::SetUI();
    if (_battleButtonBaseRewardComponent) _battleButtonBaseRewardComponent->SetRewardList(battleModeType());
}

void BattleButtonTraining::PlayBattleAction() {
    if (IsBattleModeLimitByStoryClear()) {
        Refuse(StoryLockMessage());
        return;
    }
    BattleButtonBase::PlayBattleAction();
}

void BattleMenuPageModeDetailComponentTraining::SetBattleModeType() { _battleButtonBattleModeType = BattleModeType::Training; }

void BattleMenuPageModeDetailComponentTraining::SetUI() {
    BattleMenuPageModeDetailComponentBase::SetUI();
    // Training shows the ladder's own first map, whatever its own rule is.
    if (auto* map = dynamic_cast<BattleMenuPageCenterAddonMapInformation*>(
            GetBattleMenuPageCenterAddonBase(CenterAddonParts::kMapInformation))) {
        map->Active();
        map->SetMapData(BattleModeType::Trophy, FirstRuleOf(BattleModeType::Trophy), std::nullopt, nullptr, true);
    }
    if (BattleButtonBase* button = battleButtonBase()) button->SetUI();
}

void BattleMenuPageModeDetailComponentTraining::BattleButtonProcessPlayBattle() {
    TrainingBattle::Start();
}

}  // namespace krov
