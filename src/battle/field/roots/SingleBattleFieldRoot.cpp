/*
 * Settles what a single-player battle is played with, then builds it in dependent steps. Mode,
 * rule and opponent go into StorageBattle first, because the stage and the opponent row are read
 * back from there, and the manager is set up only once the stage exists. For story battles the
 * tutorial driver is started as well; its callbacks return here to select a hand card or summon on
 * a fixed bottom tile, and each section's end asks the driver again. Scripted summons set the
 * selected tile and then go through the same SummonSelectedCard as any other summon.
 */
#include "battle/field/roots/SingleBattleFieldRoot.h"

#include <string>

#include "battle/field/BattleController.h"
#include "battle/field/BattleTutorialDriver.h"
#include "battle/field/roots/InGameTile.h"
#include "engine/Engine.h"
#include "engine/Layout.h"
#include "framework/Debug.h"
#include "framework/enums/BattleModeType.h"
#include "framework/enums/GuideEnums.h"
#include "framework/enums/LadderTier.h"
#include "framework/enums/LineType.h"
#include "framework/enums/PlayMode.h"
#include "rules/BattleModeRules.h"
#include "state/CardRecords.h"
#include "state/StorageBattle.h"
#include "state/StorageUser.h"
#include "state/UserData.h"
#include "state/records/battlefield/StageManager.h"
#include "state/records/battlefield/SubtractiveRandom.h"
#include "tables/battle/LadderTables.h"
#include "tables/battle/TableBattleMode.h"
#include "tables/battle/TableBattleRule.h"
#include "tables/battle/TableTutorialAI.h"
#include "tables/indexes/GuideIndexes.h"
#include "tables/indexes/TableCustomDataManager.h"

namespace krov {

// The unit numbers arrive as floats and are cut to whole numbers, then appended to what the list
// already holds. A tier name that matches no LadderTier leaves the default tier in place, and a
// missing aiTableNo keeps its present value.
void SingleBattleFieldRoot::ReadFields(const engine::Fields& fields) {
    for (float no : fields.GetFloats("myDummyUnitList")) myDummyUnitList.push_back(static_cast<int>(no));
    if (auto tier = EnumFromName<LadderTier>(fields.GetString("standAloneTier"))) standAloneTier = *tier;
    aiTableNo = fields.GetInt("aiTableNo", aiTableNo);
    SceneFieldsHook::Call(*this);
}

// The order matters: StorageBattle is filled first, InitStage reads mode and rule from it, the
// rule row is asked of the stage after that, and the manager gets its units and mana last. Each
// early return leaves the later steps undone.
void SingleBattleFieldRoot::Initialize() {
    StorageBattle& battle = StorageBattle::instance();
    LadderTier stageTier = standAloneTier;
    if (const auto user = StorageUser::instance().userData()) {
        stageTier = user->tier();
        const BattleModeType mode = battle.battleMode();
        if (KROVUtil::IsBattleModeTypeToStoryBattle(mode)) {
            Debug::Log("[SingleBattleFieldRoot] Initialize, Story battle start.");
            // The tutorial is started before the stage and the manager exist.
            ShowTutorial();
        } else if (mode == BattleModeType::Training) {
            // Training replaces the stored opponent at each set-up. The other signed-in modes keep
            // the aiTableNo already in StorageBattle.
            battle.SetAIData(GetTrainingAITableNo(user->tier()), "", false);
        } else if (mode == BattleModeType::GoldRush) {
            // The stage is built for maxTier() here, while the other signed-in modes use the
            // current tier().
            stageTier = user->maxTier();
        } else if (mode != BattleModeType::LadderAI) {
            // An unexpected mode is only logged; set-up goes on with the user's tier and whatever
            // mode, rule and opponent are stored.
            Debug::LogErrorWithAdditionalData("[SingleBattleFieldRoot] Initialize, Can't process battlemode. type= ",
                                              EnumName(mode));
        }
    } else {
        const int trainingNo = static_cast<int>(BattleModeType::Training);
        const TableBattleModeData* trainingMode = TableBattleMode::GetData(trainingNo);
        // The battle is played by its mode's first rule: without one there is
        // no battle to set up, and a made-up rule would play it wrong.
        if (!trainingMode || trainingMode->battleRuleList().empty()) {
            Debug::LogError("[SingleBattleFieldRoot] Initialize, the training mode has no battle rule. tableNo= " +
                            std::to_string(trainingNo));
            return;
        }
        battle.SetBattleModeAndRule(BattleModeType::Training, trainingMode->battleRuleList().front());
        battle.SetAIData(aiTableNo, "", false);
    }

    // Read back from StorageBattle, so one lookup serves both branches above. The row may be null,
    // which the map choice below and SetSummonWarningPrefab both test for.
    _currentSettingAITableData = TableTutorialAI::GetData(battle.aiTableNo());
    std::optional<int> mapOverride;
    // A mapData of -1 means the opponent names no map: mapOverride then stays empty. Another
    // value, say 3, is handed to InitStage as the map.
    if (_currentSettingAITableData && _currentSettingAITableData->mapData() != -1)
        mapOverride = _currentSettingAITableData->mapData();
    StageManager::instance().InitStage(stageTier, battle.battleMode(), battle.battleRuleTableNo(), mapOverride);

    BattleController* controller = BattleController::instance();
    if (!controller) return;
    controller->SetBattleManager(PlayMode::SINGLE);
    BattleManagerBase* manager = controller->battleManager();
    if (!manager) {
        Debug::LogError("[SingleBattleFieldRoot] Initialize, no single battle manager.");
        return;
    }
    // Must succeed before the manager is bound; on false the battle gets no dummy units, mana,
    // preload or placement units.
    if (!BattleFieldInitialize()) return;
    BindManager(*manager, myDummyUnitList);
    if (const TableBattleRuleData* rule = StageManager::instance().curBattleRuleTableData())
        manager->SetBattleMana(rule->increaseMana(), rule->burningIncreaseMana());
    SetUnitPreLoad();
    manager->SetPlacementUnitList();
    manager->SetBattleMapEffectSpell();
}

// A missing row and an empty training list end alike, in an error log and 0, so the draw below can
// count on at least one entry.
int SingleBattleFieldRoot::GetTrainingAITableNo(LadderTier tier) {
    // A tier without a row is logged and has no opponents: failing here
    // would leave the scene's battle half set up for its first step.
    static const std::vector<int> kNone;
    const TableLadderTierData* row = TableLadderTier::GetData(ToInt(tier));
    if (!row) LogMissingTableKey(ToInt(tier));
    const std::vector<int>& list = row ? row->trainingAILinkList() : kNone;
    if (list.empty()) {
        Debug::LogError("[SingleBattleField] GetTrainingAITableNo, aiTableLinkList.Count is 0. tableNo= " +
                        EnumName(tier));
        return 0;
    }
    // Any opponent of the list will do, by a generator of its own seeded with
    // the millisecond of the device's UTC time; the headless runner, which
    // plays a seed again, draws its opponent itself.
    const int64_t millisecond = (engine::Engine::Current().wallClock().UtcNowMs() % 1000 + 1000) % 1000;
    // The seed lies between 0 and 999. The added 1000 keeps it so for times before 1970: -1 gives
    // -1 % 1000 = -1, then 999, while 1234567 gives 567.
    SubtractiveRandom random(static_cast<int32_t>(millisecond));
    return list[static_cast<size_t>(random.Next(static_cast<int32_t>(list.size())))];
}

// Runs at the start of a story battle and again after each section. The current step decides
// whether anything starts: a step outside the ranges below leaves the battle without a script.
void SingleBattleFieldRoot::ShowTutorial() {
    BattleTutorialDriver* tutorial = BattleTutorialDriver::Installed();
    if (!tutorial) return;
    using Manager = TableCustomDataManager;
    const auto sections = Manager::GetTableCustomData<Manager::TutorialSectionTableNoData>(
        Manager::kTutorialSectionTableNoData);
    // Without the section table both bounds of the first five ranges become -1; the two ranges
    // given as plain numbers do not depend on it.
    const auto start = [&](TutorialSkipType type) { return sections ? sections->GetTutorialStartTableNo(type) : -1; };
    const int current = tutorial->GetNormalTypeCurrentTutorialTableNo();
    const std::pair<int, int> ranges[] = {
        {start(TutorialSkipType::Section1_1), start(TutorialSkipType::Section2_3)},
        {start(TutorialSkipType::Section4_1), start(TutorialSkipType::Section5_5)},
        {start(TutorialSkipType::Section6), start(TutorialSkipType::Section7)},
        {start(TutorialSkipType::Section8), start(TutorialSkipType::Section9)},
        {start(TutorialSkipType::Section10), start(TutorialSkipType::Section11)},
        {1230, 1250},
        {1325, 1400},
    };
    // The driver holds the callbacks beyond this call, so they test the Ref before using the root.
    // When the root is gone, the step is still reported as finished, so that the driver is not
    // left waiting for it.
    engine::Ref<SingleBattleFieldRoot> self(this);
    for (const auto& [lower, upper] : ranges) {
        // The upper bound is passed first, the lower second.
        if (!tutorial->IsNormalTypeTutorialInclusiveValue(upper, lower)) continue;
        // Starts from the driver's current step, not from the lower bound of the range, so a
        // section can be entered partway.
        tutorial->StartTutorial(
            current,
            [self](int tableNo, bool isSave, std::function<void(bool)> blocker, std::function<void(bool)> finish) {
                if (self) self->ProcessTutorialAddtionalAction(tableNo, isSave, blocker, finish);
                else if (finish) finish(true);
            },
            [self](int next) {
                if (self) self->TutorialSectionEndAction(next);
            });
    }
}

// Scripted moves come in pairs of successive steps, one selecting a hand index and the next
// summoning that card. For example, 207 selects index 1 and 208 summons it on bottom tile 9; 410
// selects index 3 and 411 uses tile 5.
void SingleBattleFieldRoot::ProcessTutorialAddtionalAction(int tableNo, bool, const std::function<void(bool)>&,
                                                           const std::function<void(bool)>& processFinishAction) {
    BattleFieldInterface* ui = Interface();
    engine::GameObject* uiRoot = GetInGameUIRoot();
    const auto select = [&](int handIndex) {
        if (ui) ui->SelectCard(uiRoot, handIndex);
    };
    switch (tableNo) {
        case 207:
        case 413: select(1); break;
        case 217: select(0); break;
        case 402: select(2); break;
        case 410: select(3); break;
        case 208:
        case 414: SummonOnBottomTile(9); break;
        case 218: SummonOnBottomTile(10); break;
        case 403:
        case 411: SummonOnBottomTile(5); break;
        default: break;
    }
    // Reported for each step, including those with no move and those whose tile was not found, so
    // the script can go on.
    if (processFinishAction) processFinishAction(true);
}

void SingleBattleFieldRoot::SummonOnBottomTile(int tileNo) {
    InGameTile* tile = GetTile(LineType::Bottom, tileNo);
    if (!tile) {
        Debug::LogError("[SingleBattleFieldRoot] ProcessTutorialAddtionalAction, no bottom tile. tileNo= " +
                        std::to_string(tileNo));
        return;
    }
    // SummonSelectedCard takes no tile argument; the tile has to be in _curSelectedTile before the
    // call.
    _curSelectedTile = tile;
    SummonSelectedCard();
}

// The next section's number is not used, since ShowTutorial asks the driver for its current step.
void SingleBattleFieldRoot::TutorialSectionEndAction(int) { ShowTutorial(); }

void SingleBattleFieldRoot::SummonSelectedCard() { SummonOnClient(); }

// The warning is left out only when an opponent row exists and neither of its lines is above 0.
// With topLine 0 and bottomLine 1 it is set up, as it is without a row.
void SingleBattleFieldRoot::SetSummonWarningPrefab(const TableInitTableData* tableInitTableData) {
    const TableTutorialAIData* ai = _currentSettingAITableData;
    if (!ai || ai->topLine() > 0 || ai->bottomLine() > 0) NormalBattleFieldRoot::SetSummonWarningPrefab(tableInitTableData);
}

// Scripted summons do not pass through here, so holding back the base drawing during a tutorial
// does not stop them.
void SingleBattleFieldRoot::UpdateDrawCard(BattleManagerBase& manager) {
    // Most frames have nothing to draw, tutorial or not.
    if (HasNothingToDraw(manager)) return;
    // A tutorial step plays its own moves; without the tutorial the player's hand is free.
    if (const BattleTutorialDriver* tutorial = BattleTutorialDriver::Installed(); tutorial && tutorial->isPlayTutorial())
        return;
    NormalBattleFieldRoot::UpdateDrawCard(manager);
}

}  // namespace krov
