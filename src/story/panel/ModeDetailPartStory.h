#pragma once

#include <memory>
#include <string>

#include "framework/enums/BattleModeType.h"
#include "framework/enums/LadderTier.h"
#include "modes/ModeDetailPartBase.h"
#include "tables/indexes/TableCustomDataManager.h"

namespace engine {
class GameObject;
class UILabel;
class UITexture;
}  // namespace engine

namespace krov {

class TableMainStoryData;
class TableSubStoryData;

// The world tour among the mode detail parts: the first normal world not
// yet cleared, its diorama, the stage the player is at and the stars won
// there. It never takes the story lock.
class ModeDetailPartStory : public ModeDetailPartBase {
public:
    enum class Parts : int { kMapDioramaTexture = 10, kWorldProgressInfo = 11, kStarProgressInfo = 12 };
    enum class WorldProgressInfoParts : int { kWorldTitle = 1, kStageTitle = 2 };
    enum class StarProgressionInfo : int { kStarProgressionLabel = 1 };

    BattleModeType battleModeType() const override { return BattleModeType::Story; }
    void SetData() override;

    LadderTier ladderTier() const { return _ladderTier; }
    const TableSubStoryData* subStoryTableData() const { return _subStoryTableData; }
    int starCount() const { return _starCount; }
    int totalStarCount() const { return _totalStarCount; }
    engine::UILabel* starProgressLabel() const { return _starProgressLabel; }
    engine::UILabel* worldTitleLabel() const { return _worldTitleLabel; }

protected:
    void OnInitialize() override;
    // The lock as every detail part shows it, then the world, stage and stars.
    void SetUI() override;

private:
    void SetMainStoryInfo();
    void SetSubStoryInfo();

    engine::UITexture* _mapDioramaTexture = nullptr;
    engine::GameObject* _worldProgressInfoParent = nullptr;
    engine::UILabel* _worldTitleLabel = nullptr;
    engine::UILabel* _stageTitleLabel = nullptr;
    engine::GameObject* _starProgressInfoParent = nullptr;
    engine::UILabel* _starProgressLabel = nullptr;
    LadderTier _ladderTier = LadderTier::NONE;
    // The page shows the normal worlds only.
    BattleModeType _difficulty = BattleModeType::NormalStory;
    const TableMainStoryData* _mainStoryTableData = nullptr;
    const TableSubStoryData* _subStoryTableData = nullptr;
    int _starCount = 0;
    int _totalStarCount = 0;
    std::shared_ptr<const TableCustomDataManager::StoryData> _storyData;
};

}  // namespace krov
