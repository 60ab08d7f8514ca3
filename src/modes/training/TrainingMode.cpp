/*
 * Puts training into the battle menu as a start button and a detail page. The button refuses a
 * press while the story lock holds and otherwise lets the base class carry on; the page's own step
 * then starts the training battle directly.
 */
#include "modes/training/TrainingMode.h"

#include "framework/NumberedRegistry.h"
#include "framework/enums/BattleModeType.h"
#include "lobby/TrainingBattle.h"
#include "modes/preview/BattleMenuPageCenterAddonMapInformation.h"
#include "tables/battle/TableBattleMode.h"

namespace krov {

bool BattleButtonTraining::Initialize(BattleModeStageIndex index, BattleModeType mode) {
    if (!BattleButtonBase::Initialize(std::move(index), mode)) return false;
    // The reward part is optional: a button built without it still initializes, and SetUI tests
    // the reference before filling the list.
    if ((_battleButtonBaseRewardComponent =
             PartOf<BattleButtonBaseRewardComponent>(parts(), static_cast<int>(TrainingParts::kRewardParent))))
        _battleButtonBaseRewardComponent->Initilaize();
    return true;
}

void BattleButtonTraining::SetUI() {
    BattleButtonBase::SetUI();
    if (_battleButtonBaseRewardComponent) _battleButtonBaseRewardComponent->SetRewardList(battleModeType());
}

// The lock is asked for again at the moment of the press, so the answer does not depend on when
// the button was last drawn. A locked button explains itself with the story message.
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
    // Training shows the trophy mode's first map, whatever its own rule is.
    if (auto* map = dynamic_cast<BattleMenuPageCenterAddonMapInformation*>(
            GetBattleMenuPageCenterAddonBase(CenterAddonParts::kMapInformation))) {
        map->Active();
        map->SetMapData(BattleModeType::Trophy,
                        TableBattleMode::GetBattleRuleByOrder(static_cast<int>(BattleModeType::Trophy), 0),
                        std::nullopt, nullptr, true);
    }
    if (BattleButtonBase* button = battleButtonBase()) button->SetUI();
}

void BattleMenuPageModeDetailComponentTraining::BattleButtonProcessPlayBattle() {
    TrainingBattle::Start();
}

}  // namespace krov
