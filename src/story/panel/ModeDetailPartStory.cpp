/*
 * Picks the world and stage to show from the player's saved progress, counts the stars and writes
 * the result into the panel's widgets. SetData runs the steps in a fixed order: the world choice
 * feeds the stage search, and the drawing step reads the fields both have filled. Table rows are
 * held as plain pointers, while the index used to find them is kept through a shared pointer.
 */
#include "story/panel/ModeDetailPartStory.h"

#include "engine/ui/Widgets.h"
#include "framework/Debug.h"
#include "framework/NumberedRegistry.h"
#include "framework/QVConst.h"
#include "framework/ResourceLoader.h"
#include "framework/TREE.h"
#include "rules/DisplayNames.h"
#include "state/StorageUser.h"
#include "state/records/story/StoryRecords.h"
#include "tables/battle/LadderTables.h"
#include "tables/battle/StoryTables.h"
#include "tables/core/TableUIString.h"
#include "tables/indexes/StoryIndexes.h"

namespace krov {

namespace {

constexpr int kNormalStoryUIString = 1316;
constexpr int kHardStoryUIString = 1317;

// "[difficulty] " before the world's name; nothing for another mode.
std::string DifficultyPrefix(BattleModeType difficulty) {
    if (difficulty == BattleModeType::HardStory) return "[" + TableUIString::GetUIString(kHardStoryUIString) + "] ";
    if (difficulty == BattleModeType::NormalStory) return "[" + TableUIString::GetUIString(kNormalStoryUIString) + "] ";
    return {};
}

}  // namespace

void ModeDetailPartStory::OnInitialize() {
    ModeDetailPartBase::OnInitialize();
    _mapDioramaTexture = PartOf<engine::UITexture>(parts(), static_cast<int>(Parts::kMapDioramaTexture));
    _worldProgressInfoParent = PartOf<engine::GameObject>(parts(), static_cast<int>(Parts::kWorldProgressInfo));
    // Each parent has its own child list, so the world title and the star label can both use key 1
    // without clashing.
    const auto world = TREE::GetChildList<engine::GameObject>(_worldProgressInfoParent);
    _worldTitleLabel = PartOf<engine::UILabel>(world, static_cast<int>(WorldProgressInfoParts::kWorldTitle));
    _stageTitleLabel = PartOf<engine::UILabel>(world, static_cast<int>(WorldProgressInfoParts::kStageTitle));
    _starProgressInfoParent = PartOf<engine::GameObject>(parts(), static_cast<int>(Parts::kStarProgressInfo));
    const auto stars = TREE::GetChildList<engine::GameObject>(_starProgressInfoParent);
    _starProgressLabel = PartOf<engine::UILabel>(stars, static_cast<int>(StarProgressionInfo::kStarProgressionLabel));
    _storyData = TableCustomDataManager::GetTableCustomData<TableCustomDataManager::StoryData>(
        TableCustomDataManager::kStoryData);
}

// Initialize comes first because both searches need _storyData and SetUI needs the widgets, which
// OnInitialize fetches. SetSubStoryInfo in turn needs the world row chosen by SetMainStoryInfo.
void ModeDetailPartStory::SetData() {
    Initialize();
    SetMainStoryInfo();
    SetSubStoryInfo();
    SetUI();
}

void ModeDetailPartStory::SetMainStoryInfo() {
    if (!_storyData) return;
    // Once every world is cleared the last one stays shown.
    for (const auto& [tier, mainNo] : _storyData->GetSortedNormalMainStoryTableNoDictionary()) {
        // The fields are written before the cleared test, so they hold the world at which the loop
        // stops. With two worlds cleared and a third not, all three are written in turn and the
        // third remains. An empty dictionary leaves the fields unchanged.
        _ladderTier = tier;
        _difficulty = BattleModeType::NormalStory;
        _mainStoryTableData = TableMainStory::GetData(mainNo);
        if (!StorageUser::instance().IsMainStoryCleared(mainNo)) return;
    }
}

void ModeDetailPartStory::SetSubStoryInfo() {
    // Reset before the early returns, so a failed lookup cannot leave the stage and stars of an
    // earlier call behind.
    _starCount = 0;
    _totalStarCount = 0;
    _subStoryTableData = nullptr;
    if (!_mainStoryTableData) {
        Debug::Log("[ModeDetailPartStory] SetSubStoryInfo, _mainStoryTableData is null.");
        return;
    }
    const auto* stages = _storyData ? _storyData->GetSubStoryTableDataList(_mainStoryTableData->no()) : nullptr;
    if (!stages) {
        Debug::Log("[ModeDetailPartStory] SetSubStoryInfo, subStoryTableDataList is null.");
        return;
    }
    for (const TableSubStoryData* stage : *stages) {
        // Set before the record is tested, so a stage without a record still becomes the one
        // shown. When all stages are complete, the last one stays.
        _subStoryTableData = stage;
        const auto record = StorageUser::instance().GetSubStoryData(stage->no());
        if (!record) break;
        if (!record->IsComplete()) {
            for (int i = 0; i < QVConst::STAR_MAX_PER_SINGLE_SUB_STORY; ++i)
                _starCount += record->GetIndexToClearConditionState(i) ? 1 : 0;
            break;
        }
        // A complete stage counts with full stars, without a look at its single conditions. At
        // three stars a stage, two complete stages and a third with one condition met give 3 + 3 +
        // 1 = 7.
        _starCount += QVConst::STAR_MAX_PER_SINGLE_SUB_STORY;
    }
    // The total covers the whole world, including stages after the one where the loop stopped:
    // five stages at three stars make 15, shown as 7/15.
    _totalStarCount = static_cast<int>(stages->size()) * QVConst::STAR_MAX_PER_SINGLE_SUB_STORY;
}

void ModeDetailPartStory::SetUI() {
    ModeDetailPartBase::SetUI();
    // The base part is already drawn at this point; returning leaves this class's picture and
    // labels as they were.
    if (!_mainStoryTableData) {
        Debug::Log("[ModeDetailPartStory] SetUI, _mainStoryTableData is null.");
        return;
    }
    if (!_subStoryTableData) {
        Debug::Log("[ModeDetailPartStory] SetUI, _subStoryTableData is null.");
        return;
    }
    if (const TableLadderTierData* tier = TableLadderTier::GetData(ToInt(_ladderTier)); tier && _mapDioramaTexture)
        _mapDioramaTexture->mainTexture = ResourceLoader::LoadResource<engine::Texture>(
            tier->dioramaMapResourceRoute() + tier->dioramaMapResourceName(), true);
    if (_worldTitleLabel)
        _worldTitleLabel->SetText(DifficultyPrefix(_difficulty) + KROVUtil::GetTierName(_ladderTier));
    if (_stageTitleLabel) _stageTitleLabel->SetText(_subStoryTableData->subStoryNameText());
    if (_starProgressLabel) _starProgressLabel->SetText(std::to_string(_starCount) + "/" + std::to_string(_totalStarCount));
}

}  // namespace krov
