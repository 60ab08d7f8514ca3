// The story panel's battle start, the last-played preference and the star
// update when the panel is shown again after a battle.

#include "framework/AnalyticsManager.h"
#include "framework/Debug.h"
#include "framework/QVConst.h"
#include "framework/QVPlayerPrefs.h"
#include "framework/SceneChanger.h"
#include "framework/enums/BattleModeType.h"
#include "framework/enums/LadderTier.h"
#include "net/http/BattleRequests.h"
#include "rules/Feedback.h"
#include "state/StorageBattle.h"
#include "state/StorageUser.h"
#include "state/UserData.h"
#include "state/records/battlefield/StageManager.h"
#include "state/records/story/StoryFindingData.h"
#include "state/records/story/StoryRecords.h"
#include "story/panel/BattleMenuPageModeDetailComponentStory.h"
#include "story/panel/StageSelectUI.h"
#include "tables/battle/StoryTables.h"
#include "tables/core/TableUIString.h"

namespace krov {

namespace {

// UI string of the toast shown when a start is refused because an earlier reward is still waiting.
constexpr int kClaimRewardFirstUIString = 1181;

// The user number is read on each call, so after a change of user the same prefix leads to that
// user's own stored value.
std::string StoryPrefKey(std::string_view prefix) { return QVConst::UserKey(prefix, StorageUser::instance().userNo()); }

}  // namespace

// Takes the stage from the list's current selection and passes its row to StartStoryBattle. With
// nothing selected it ends silently, a missing table row is logged, and only the reward check
// tells the player why nothing starts.
void BattleMenuPageModeDetailComponentStory::OnStartButtonClick() {
    StoryModeStageInfoItem* selected = stageSelectUI() ? stageSelectUI()->currentStageButton() : nullptr;
    if (!selected) return;
    const TableSubStoryData* row = selected->subStoryTableData();
    if (!row) {
        Debug::Log("[BattleMenuPageModeDetailComponentStory] OnStartButtonClick, subStoryTableData is null...");
        return;
    }
    const auto record = StorageUser::instance().GetSubStoryData(row->no());
    // The waiting reward blocks only a stage that is not yet complete, and a stage without a
    // record counts as not complete. A completed stage can be replayed while the reward is still
    // unclaimed.
    if (_isRewardReceiveableOnPrev && (!record || !record->IsComplete())) {
        KROVUtil::OnToastMessageAndEffectSound(TableUIString::GetUIString(kClaimRewardFirstUIString), "Sound/Se/",
                                               "failure_sound");
        return;
    }
    if (!_mainStoryTableData) {
        Debug::Log("[BattleMenuPageModeDetailComponentStory] StartStoryBattle, mainStoryTableData is null");
        return;
    }
    // The battle mode comes from the main story row and the battle rule from the stage row, so
    // both must exist before this call.
    StartStoryBattle(_mainStoryTableData->modeType(), row);
}

// The item has to be selected first, because OnStartButtonClick reads the list's selection and
// never sees this argument. If the start button is missing or inactive, the item stays selected
// and no battle starts.
void BattleMenuPageModeDetailComponentStory::StartWithStageInfoIteem(StoryModeStageInfoItem* item) {
    SelectStageInfoItem(item);
    if (_startButton && _startButton->activeSelf()) OnStartButtonClick();
}

// Checks the rows and asks the server for a battle, then returns without changing any battle
// state. The setup happens in OnReceiveSingleBattleStart once the reply is in.
void BattleMenuPageModeDetailComponentStory::StartStoryBattle(BattleModeType battleModeType,
                                                              const TableSubStoryData* subStoryTableData) {
    if (!_mainStoryTableData) {
        Debug::Log("[BattleMenuPageModeDetailComponentStory] StartStoryBattle, mainStoryTableData is null");
        return;
    }
    if (!subStoryTableData) {
        Debug::Log("[BattleMenuPageModeDetailComponentStory] StartStoryBattle, subStoryTableData is null");
        return;
    }
    // A stage and its battle rule must share one number: stage 1203 has to name rule 1203. With
    // any other rule no request is sent.
    if (subStoryTableData->battleRuleInfo() != subStoryTableData->no()) {
        Debug::Log(
            "[BattleMenuPageModeDetailComponentStory] StartStoryBattle, subStoryTableNo not eqaul to battleRuleTableNo");
        return;
    }
    // The reply comes later, so the callback tests this Ref before calling back into the panel.
    // The stage row is captured as a plain pointer and must stay loaded until then.
    engine::Ref<BattleMenuPageModeDetailComponentStory> self(this);
    BattleRequests::instance().RequestSingleBattleStart(
        battleModeType, subStoryTableData->battleRuleInfo(),
        [self, battleModeType, subStoryTableData](const std::string& token, int aiTableNo, int rule, int stageNo) {
            if (self) self->OnReceiveSingleBattleStart(battleModeType, subStoryTableData, token, aiTableNo, rule, stageNo);
        });
}

// Records the start, stores what the battle needs and changes the scene, in that order. The row is
// used without a null check, which relies on StartStoryBattle having refused a null one.
void BattleMenuPageModeDetailComponentStory::OnReceiveSingleBattleStart(BattleModeType battleModeType,
                                                                       const TableSubStoryData* row,
                                                                       const std::string& battleToken, int aiTableNo,
                                                                       int battleRuleTableNo, int stageTableNo) {
    // The server must answer with the rule that was asked for. This check stands before every
    // write, so a mismatch leaves the saved stage, the try count and the battle storage as they
    // were.
    if (battleRuleTableNo != row->battleRuleInfo()) {
        Debug::Log("[BattleMenuPageModeDetailComponentStory] StartStoryBattle, subStoryBattleRuleTableNo(" +
                   std::to_string(row->battleRuleInfo()) + ") to serverBattleRuleTableNo(" +
                   std::to_string(battleRuleTableNo) + ") is not equls...");
        return;
    }
    auto& user = StorageUser::instance();
    const auto record = user.GetSubStoryData(row->no());
    // All three flags stay false when the user has no record for this stage.
    bool first = false, second = false, third = false;
    if (record) record->GetClearConditionState(first, second, third);
    // A repeat stage is remembered as the last played one. Any other stage clears that memory, so
    // GetLastPlayedStage does not lead back to a repeat stage played earlier.
    if (record && record->IsRepeatBattle()) {
        SaveCurrentStageFlag(_currentTier, _currentMainStoryDifficulty, _mainStoryTableData ? _mainStoryTableData->no() : -1,
                             row->no());
        AnalyticsManager::instance().SendRepeatStageTry(row->no());
    } else {
        ClearCurrentStageFlag();
        // Only tries at the user's current available stage count, and only until it is complete.
        // Replaying an older stage leaves the counter alone.
        if ((!record || !record->IsComplete()) && user.availableSubStoryNo() == row->no()) CountStageTry(row->no());
    }
    user.SetUserInGameWealthRecordData();
    // Stores the clear conditions as they stand before the battle. UpdateUserStoryRecordData
    // writes the same record again with the conditions read after it.
    user.SetUserInGameStoryRecordData(row->no(), first, second, third);
    auto& battle = StorageBattle::instance();
    // This must come before InitStage, whose mode and rule arguments are read back from
    // StorageBattle.
    battle.SetBattleModeAndSubStoryWithRule(battleModeType, row);
    const auto me = user.userData();
    // Without user data the stage is set up for the Prologue tier.
    StageManager::instance().InitStage(me ? me->maxTier() : LadderTier::Prologue, battle.battleMode(),
                                       battle.battleRuleTableNo(), stageTableNo);
    battle.SetAIData(aiTableNo, battleToken, false);
    // The scene change comes last, when the records, the stage and the AI data are all in place.
    SceneChanger::ChangeScene(SceneList::SingleInGame, true);
}

// Counts tries in a row at one stage and reports only the first to analytics. Stage 12 after
// another stage sends the report and stores count 1; a second try stores 2 without a report.
// Moving on to stage 13 reports again and starts over at 1.
void BattleMenuPageModeDetailComponentStory::CountStageTry(int subStoryTableNo) {
    const std::string stageKey = StoryPrefKey(QVConst::LATEST_SUB_STORY_TABLE_NO_KEY);
    const std::string countKey = StoryPrefKey(QVConst::LATEST_SUB_STORY_TRY_COUNT_KEY);
    int count = QVPlayerPrefs::GetInt(countKey, 0);
    if (QVPlayerPrefs::GetInt(stageKey, 0) != subStoryTableNo) {
        AnalyticsManager::instance().SendStageTry(subStoryTableNo);
        QVPlayerPrefs::SetInt(stageKey, subStoryTableNo);
        count = 0;
    }
    QVPlayerPrefs::SetInt(countKey, count + 1);
}

// One key holds one stage, so each save replaces the one before. The caller passes -1 as main
// story number when that row is missing.
void BattleMenuPageModeDetailComponentStory::SaveCurrentStageFlag(LadderTier tier, BattleModeType difficulty,
                                                                  int mainStoryTableNo, int subStoryTableNo) {
    QVPlayerPrefs::SetString(StoryPrefKey(QVConst::LAST_PLAYED_REPEAT_STORY_KEY),
                             QVConst::FormatLastPlayedStory({tier, difficulty, mainStoryTableNo, subStoryTableNo}));
}

// Overwrites the value SaveCurrentStageFlag wrote under the same key; the key itself is not
// deleted.
void BattleMenuPageModeDetailComponentStory::ClearCurrentStageFlag() {
    QVPlayerPrefs::SetString(StoryPrefKey(QVConst::LAST_PLAYED_REPEAT_STORY_KEY), "");
}

void BattleMenuPageModeDetailComponentStory::GetLastPlayedStage(StoryFindingData& result) {
    // Resetting first means the caller gets a default result, not its old contents, whenever
    // nothing usable is stored.
    result = StoryFindingData();
    const std::string value = QVPlayerPrefs::GetString(StoryPrefKey(QVConst::LAST_PLAYED_REPEAT_STORY_KEY), "");
    std::string failure;
    if (const auto record = QVConst::ParseLastPlayedStory(value, &failure)) {
        result.SetData(record->tier, record->battleMode, record->mainStoryNo, record->subStoryNo);
        return;
    }
    // Four fields that do not parse: a stored value of another version, or damaged.
    if (!failure.empty())
        Debug::Log("[BattleMenuPageModeDetailComponentStory] GetLastPlayedStage, Enum parse exception. exception= " +
                   failure);
}

// Selects the stage just played, compares its clear conditions with those stored at the battle
// start and shows the stars on its card.
void BattleMenuPageModeDetailComponentStory::UpdateUserStoryRecordData() {
    auto& user = StorageUser::instance();
    const int stageNo = user.GetInGameStoryRecordSubStoryTableNo();
    StageSelectUI* stages = stageSelectUI();
    StoryModeStageInfoItem* button = stages ? stages->FindStageButton([stageNo](StoryModeStageInfoItem* item) {
        return item->subStoryTableData() && item->subStoryTableData()->no() == stageNo;
    })
                                            : nullptr;
    // The button is null when the list is missing too, so this one test also covers the uses of
    // stages below.
    if (!button) return;
    // The selection has to precede the star update, which goes to the card of the selected stage.
    stages->Select(button);
    bool first = false, second = false, third = false;
    user.GetSubStoryClearCondition(stageNo, first, second, third);
    // These are the conditions after the battle. When the record does not accept them, the card's
    // stars are left untouched.
    if (!user.SetUserInGameStoryRecordData(stageNo, first, second, third)) return;
    bool gainedFirst = false, gainedSecond = false, gainedThird = false;
    user.CheckInGameStoryRecordData(stageNo, gainedFirst, gainedSecond, gainedThird);
    // The first set holds the stars now owned, the second those newly gained. With {true, true,
    // false} and {false, true, false}, two stars are owned and the second one is new.
    if (SelectedStageInfo* card = stages->selectedStageInfo())
        card->ForceUpdateStars({first, second, third}, {gainedFirst, gainedSecond, gainedThird});
}

}  // namespace krov
