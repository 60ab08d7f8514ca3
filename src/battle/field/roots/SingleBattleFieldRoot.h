#pragma once

#include <vector>

#include "battle/field/roots/NormalBattleFieldRoot.h"
#include "engine/Link.h"
#include "framework/enums/LadderTier.h"

namespace krov {

class TableTutorialAIData;

// The field root of the single-player battle scene: settles the battle mode
// and opponent, builds the stage and the single battle manager, drives the
// scripted moves of the tutorial battles and summons the player's card
// through the manager, without any server.
class SingleBattleFieldRoot : public NormalBattleFieldRoot {
public:
    // Used when no user is signed in (the scene started for testing).
    std::vector<int> myDummyUnitList;
    LadderTier standAloneTier = LadderTier::Prologue;
    int aiTableNo = 0;

    // A runtime that opens the scene itself, without a signed-in user (the
    // headless battle runner), may set the fields above once the scene has
    // read them, before the set-up uses them.
    using SceneFieldsHook =
        engine::OptionalFunctionLink<void(SingleBattleFieldRoot&), "SingleBattleFieldRoot::SceneFieldsHook">;

    void Initialize() override;
    void SummonSelectedCard() override;
    void SetSummonWarningPrefab(const TableInitTableData* tableInitTableData) override;
    void UpdateDrawCard(BattleManagerBase& manager) override;
    void ReadFields(const engine::Fields& fields) override;

    // A random opponent table of the tier's training list; 0 (logged) when it is empty.
    static int GetTrainingAITableNo(LadderTier tier);
    void ShowTutorial();
    // The scripted move of a tutorial step.
    void ProcessTutorialAddtionalAction(int tableNo, bool isSaveConditionSatisfy,
                                        const std::function<void(bool)>& blockerSettingAction,
                                        const std::function<void(bool)>& processFinishAction);
    void TutorialSectionEndAction(int nextSectionTutorialTableNo);

    const TableTutorialAIData* currentSettingAITableData() const { return _currentSettingAITableData; }

private:
    void SummonOnBottomTile(int tileNo);
    const TableTutorialAIData* _currentSettingAITableData = nullptr;
};

}  // namespace krov
