// Battle modes, the ladder, the computer opponent's switches, the story
// search and quest texts.

#include "rules/BattleModeRules.h"
#include "rules/StoryRules.h"

#include "framework/OrderedMap.h"
#include "framework/enums/BattleEnums.h"
#include "framework/enums/BattleModeType.h"
#include "framework/enums/EventEnums.h"
#include "framework/enums/LadderTier.h"
#include "framework/enums/MiniGameEnums.h"
#include "framework/enums/ScreenEnums.h"
#include "rules/RuleSupport.h"
#include "state/records/events/EventData.h"
#include "state/records/events/QuestData.h"
#include "state/records/story/StoryFindingData.h"
#include "state/records/story/StoryRecords.h"
#include "tables/battle/CardTables.h"
#include "tables/battle/StoryTables.h"
#include "tables/battle/TableAIFunction.h"
#include "tables/content/EventTables.h"
#include "tables/content/GuideTables.h"
#include "tables/core/TableErrors.h"
#include "tables/indexes/LadderIndexes.h"
#include "tables/indexes/StoryIndexes.h"
#include "tables/indexes/TableCustomDataManager.h"

namespace krov {

namespace {
// Callers get null for an index that cannot be loaded and answer neutrally; an exception other
// than TableLoadError still passes through.
template <class Index>
std::shared_ptr<Index> IndexOf(TableCustomDataManager::TableCustomDataType type) {
    try {
        return TableCustomDataManager::GetTableCustomData<Index>(type);
    } catch (const TableLoadError&) {
        return nullptr;  // a sheet of the index could not be loaded (it has logged why)
    }
}
}  // namespace

bool KROVUtil::IsBattleModeTypeToStoryBattle(BattleModeType battleModeType) {
    // Story modes are told by number, both ends included: 189 is one, 190 is not. A mode added
    // inside this range counts as story with no change here.
    const int value = static_cast<int>(battleModeType);
    return 100 <= value && value <= 189;
}

// ConvertToPlunderBattleModeType relies on this list, so a new plunder mode needs a case here to
// be folded into Plunder.
bool KROVUtil::IsPlunderBattleModeType(BattleModeType battleModeType) {
    switch (battleModeType) {
        case BattleModeType::Plunder:
        case BattleModeType::PlunderNormal:
        case BattleModeType::PlunderHard:
        case BattleModeType::PlunderHell:
        case BattleModeType::PlunderHero:
        case BattleModeType::PlunderLegend: return true;
        default: return false;
    }
}

BattleModeType KROVUtil::ConvertToPlunderBattleModeType(BattleModeType battleModeType) {
    return IsPlunderBattleModeType(battleModeType) ? BattleModeType::Plunder : battleModeType;
}

bool KROVUtil::IsCurrentBattleToTierUp(LadderTier tier, BattleModeType battleMode, int currLadderPoint, int gapPoint,
                                       bool isAIBattle) {
    const auto ladder = IndexOf<TableCustomDataManager::LadderBattleInfoData>(TableCustomDataManager::kLadderBattleInfo);
    if (!ladder) return false;
    const int need = ladder->GetNextTierNeedLadderPoint(tier);
    // A need below 1 is taken as no further tier to reach; without this test 0 points would
    // already be enough.
    if (need < 1) return false;
    // With 980 points, a win worth 30 and a need of 1000 the answer is yes; with 960 points it is
    // no. The sum is taken in 64 bits so that it cannot overflow an int.
    return int64_t{currLadderPoint} + ladder->GetCurrentBattleWinPoint(tier, battleMode, gapPoint, isAIBattle) >= need;
}

std::shared_ptr<OrderedMap<AIFunctionType, bool>> KROVUtil::GetAIFunctionActivateFlagDictionary(
    const TableAIFunctionData* aiFunctionTableData) {
    if (!aiFunctionTableData) return nullptr;
    auto flags = std::make_shared<OrderedMap<AIFunctionType, bool>>();
    const auto& types = aiFunctionTableData->aIFunctionTypeList();
    const auto& activates = aiFunctionTableData->aIFunctionActivateTypeList();
    for (size_t i = 0; i < types.size(); ++i) {
        // The two lists pair up by position, and a type past the end of the activation list is
        // off: three types with a single Activate entry give on, off, off.
        const bool on = i < activates.size() && activates[i] == AIFunctionActivateType::Activate;
        if (!flags->Add(types[i], on))
            rules::LogRuleError("GetAIFunctionActivateFlagDictionary",
                                "aiFunctionActivateFlag already contain type. Type= ", EnumName(types[i]));
    }
    return flags;
}

ZorpGameType KROVUtil::GetZorpGameTypeByContentsOnType(ContentsOnType /*contentsOnType*/) { return ZorpGameType::NONE; }

// Walks the normal story in order and stops at the first stage not yet complete, which becomes
// lastStory. unrewardedStory is the latest complete stage on the way whose reward is unclaimed. If
// of stages 1 to 4 the first two are complete, 1 is unrewarded and 3 is not complete, the results
// are 1 and 3.
void KROVUtil::FindStory(StoryFindingData& unrewardedStory, StoryFindingData& lastStory) {
    // Both results are reset first, so an index that fails to load leaves them unfound rather than
    // stale.
    unrewardedStory = StoryFindingData();
    lastStory = StoryFindingData();
    const auto stories = IndexOf<TableCustomDataManager::StoryData>(TableCustomDataManager::kStoryData);
    if (!stories) return;
    StoryFindingData candidate;
    StoryFindingData visited;
    bool toPlay = false;
    for (const auto& [tier, mainNo] : stories->GetSortedNormalMainStoryTableNoDictionary()) {
        const auto* stages = stories->GetSubStoryTableDataList(mainNo);
        if (!stages) continue;
        for (const auto* stage : *stages) {
            if (!stage) continue;
            // Noted before the stage is tested, so after a full walk it names the last stage for
            // the fallback at the end.
            visited.SetData(tier, BattleModeType::NormalStory, mainNo, stage->no());
            const auto record = rules::SubStory(stage->no());
            // A stage with no record at all counts as not complete.
            if (!record || !record->IsComplete()) {
                lastStory.SetData(tier, BattleModeType::NormalStory, mainNo, stage->no());
                toPlay = true;
                break;
            }
            // Later finds overwrite earlier ones, so the unclaimed reward furthest along the story
            // wins.
            if (!record->isGetReward()) candidate.SetData(tier, BattleModeType::NormalStory, mainNo, record->storyNo());
        }
        // The inner break leaves only the stage loop; this one ends the walk over the main
        // stories.
        if (toPlay) break;
    }
    unrewardedStory = candidate;
    // Every stage cleared and rewarded: the last one is the stage to show.
    if (!unrewardedStory.IsFindSuccess() && !lastStory.IsFindSuccess()) lastStory = visited;
}

std::string KROVUtil::GetSingleQuestTargetNameStr(QuestTargetType questTargetType, int mainValue,
                                                  const std::string& defaultStr) {
    if (questTargetType != QuestTargetType::StorySelectCardUse) return defaultStr;
    // For this target mainValue is a card number, and an unknown card gives the default text.
    const auto* card = TableCard::GetData(mainValue);
    return card ? rules::FormatUIString("GetSingleQuestTargetNameStr", 602655, {card->nameText()}) : defaultStr;
}

std::string KROVUtil::GetSingleQuestTargetClearConditionValueStr(QuestTargetType questTargetType, float currentValue,
                                                                 float mainValue, float subValue, bool& isTimerInfo,
                                                                 bool& isFail) {
    constexpr std::string_view method = "GetSingleQuestTargetClearConditionValueStr";
    // Both flags are written on each call, so a caller's values from an earlier target cannot
    // linger.
    isTimerInfo = false;
    isFail = false;
    const auto whole = [](float value) { return std::to_string(static_cast<int>(value)); };
    const auto seconds = [&](float value) {
        return rules::FormatUIString(method, 721, {static_cast<int64_t>(static_cast<int>(value))});
    };
    switch (questTargetType) {
        case QuestTargetType::StoryBattleTimeConditionWin:
            isTimerInfo = true;
            // Reaching the limit exactly still passes: 60 of 60 gives 0 seconds, while 61 fails
            // with no text. Fractions are cut, so 29.5 seconds left reads as 29.
            if (currentValue <= mainValue) return seconds(mainValue - currentValue);
            isFail = true;
            return {};
        case QuestTargetType::StoryBattleOnlyUnitUseWin:
        case QuestTargetType::StoryBattleOnlyBuildingUseWin:
        case QuestTargetType::StoryBattleOnlySpellUseWin:
        case QuestTargetType::StoryBattleOnlyGroundUnitUseWin:
        case QuestTargetType::StoryBattleOnlyAirUnitUseWin:
        case QuestTargetType::StoryBattleGuardianAllSurvive:
            // Being below the goal is not yet a failure; the value must also be negative. With a
            // goal of 1, a value of 0 is still open and -1 has failed.
            isFail = currentValue < mainValue && currentValue < 0;
            return {};
        case QuestTargetType::StoryBattleTimeAttack:
            isTimerInfo = true;
            isFail = currentValue < mainValue;
            return seconds(mainValue - currentValue);
        case QuestTargetType::StorySelectCardUse:
            // mainValue names the card here, as in GetSingleQuestTargetNameStr, so the count runs
            // against subValue: 2 of 5 gives "2/5", and 5 of 5 gives an empty text.
            return currentValue < subValue ? whole(currentValue) + "/" + whole(subValue) : std::string();
        default:
            return currentValue < mainValue ? whole(currentValue) + "/" + whole(mainValue) : std::string();
    }
}

bool KROVUtil::IsAllClearEventQuest(const std::vector<std::shared_ptr<EventData>>* eventDataList) {
    if (!eventDataList) return true;
    for (const auto& event : *eventDataList) {
        // Missing events and missing table rows are passed over, so a list with no usable event
        // counts as all clear, just as a null or empty one does.
        if (!event) continue;
        const auto* eventQuest = TableEventQuest::GetData(event->increase());
        if (!eventQuest) continue;
        const auto* quest = TableQuest::GetData(eventQuest->questTableLink());
        if (!quest) continue;
        const auto record = rules::Quest(quest->no());
        // The quest is in the tables but has no record, which counts as not cleared.
        if (!record) return false;
        const auto* detail = TableQuestDetail::GetData(record->detailTableNo());
        // A link of 0 or more keeps the quest open even when the present step is complete; the
        // step must be complete and have a negative link. A missing detail row does not block.
        if (detail && (detail->questLinkTableNo() >= 0 || !record->isComplete())) return false;
    }
    return true;
}

}  // namespace krov
