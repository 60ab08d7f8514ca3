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

}  // namespace

void ModeDetailPartStory::OnInitialize() {
    ModeDetailPartBase::OnInitialize();
    _mapDioramaTexture = PartOf<engine::UITexture>(parts(), static_cast<int>(Parts::kMapDioramaTexture));
    const auto world = TREE::GetChildList<engine::GameObject>(
        PartOf<engine::GameObject>(parts(), static_cast<int>(Parts::kWorldProgressInfo)));
    _worldTitleLabel = PartOf<engine::UILabel>(world, static_cast<int>(WorldProgressInfoParts::kWorldTitle));
    _stageTitleLabel = PartOf<engine::UILabel>(world, static_cast<int>(WorldProgressInfoParts::kStageTitle));
    const auto stars = TREE::GetChildList<engine::GameObject>(
        PartOf<engine::GameObject>(parts(), static_cast<int>(Parts::kStarProgressInfo)));
    _starProgressLabel = PartOf<engine::UILabel>(stars, static_cast<int>(StarProgressionInfo::kStarProgressionLabel));
}

void ModeDetailPartStory::SetData() {
    SetMainStoryInfo();
    SetSubStoryInfo();
    RefreshUI();
}

void ModeDetailPartStory::SetMainStoryInfo() {
    const auto index = TableCustomDataManager::GetTableCustomData<TableCustomDataManager::StoryData>(
        TableCustomDataManager::kStoryData);
    if (!index) return;
    // Once every world is cleared the last one stays shown.
    for (const auto& [tier, mainNo] : index->GetSortedNormalMainStoryTableNoDictionary()) {
        _ladderTier = tier;
        _mainStoryTableData = TableMainStory::GetData(mainNo);
        if (!StorageUser::instance().IsMainStoryCleared(mainNo)) return;
    }
}

void ModeDetailPartStory::SetSubStoryInfo() {
    _starCount = 0;
    _totalStarCount = 0;
    _subStoryTableData = nullptr;
    if (!_mainStoryTableData) {
        Debug::Log("[ModeDetailPartStory] SetSubStoryInfo, _mainStoryTableData is null.");
        return;
    }
    const auto index = TableCustomDataManager::GetTableCustomData<TableCustomDataManager::StoryData>(
        TableCustomDataManager::kStoryData);
    const auto* stages = index ? index->GetSubStoryTableDataList(_mainStoryTableData->no()) : nullptr;
    if (!stages) {
        Debug::Log("[ModeDetailPartStory] SetSubStoryInfo, subStoryTableDataList is null.");
        return;
    }
    for (const TableSubStoryData* stage : *stages) {
        if (!stage) continue;
        _subStoryTableData = stage;
        const auto record = StorageUser::instance().GetSubStoryData(stage->no());
        if (!record) break;
        if (!record->IsComplete()) {
            for (int i = 0; i < QVConst::STAR_MAX_PER_SINGLE_SUB_STORY; ++i)
                _starCount += record->GetIndexToClearConditionState(i) ? 1 : 0;
            break;
        }
        _starCount += QVConst::STAR_MAX_PER_SINGLE_SUB_STORY;
    }
    _totalStarCount = static_cast<int>(stages->size()) * QVConst::STAR_MAX_PER_SINGLE_SUB_STORY;
}

void ModeDetailPartStory::RefreshUI() {
    SetUI();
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
        _worldTitleLabel->SetText("[" + TableUIString::GetUIString(kNormalStoryUIString) + "] " +
                                  KROVUtil::GetTierName(_ladderTier));
    if (_stageTitleLabel) _stageTitleLabel->SetText(_subStoryTableData->subStoryNameText());
    if (_starProgressLabel) _starProgressLabel->SetText(std::to_string(_starCount) + "/" + std::to_string(_totalStarCount));
}

}  // namespace krov
