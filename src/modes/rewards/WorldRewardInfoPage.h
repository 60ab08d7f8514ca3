#pragma once

#include <memory>
#include <vector>

#include "shop/WorldPackSlots.h"
#include "tables/indexes/TableCustomDataManager.h"
#include "widgets/ListViewer.h"

namespace engine {
class UILabel;
class UISprite;
class UITexture;
}  // namespace engine

namespace krov {

class MinimalizePackItem;
enum class BattleModeType : int;
enum class LadderTier : int;

// The rewards of a battle mode in one world (ladder tier): the victory gold,
// how often it is given, and the packs of the world; the arrows step
// through the worlds the mode is open in.
class WorldRewardInfoPage : public PageBase {
public:
    enum class Parts : int {
        kWorldName = 0, kWorldNameShadow = 1, kVictoryGold = 2, kVictoryGoldLimit = 3, kRewardListParent = 4,
        kPrevWorldButton = 10, kNextWorldButton = 11, kBoosterPackDetailInfoTooltipParent = 20, kWorldDiorama = 30,
        kWorldLogo = 31, kClose = 99
    };
    // Where the pack tooltip sits inside its parent.
    static constexpr engine::Vec3 TOOLTIP_ADDITIONAL_POSITION{-75, 150, 0};

    bool Initialize() override;
    bool ClosePage() override;
    // The page grows in from a point, and shrinks away before it hides.
    void Activate() override;
    void Deactivate() override;
    void SetActiveFalse();
    void SetData(LadderTier tier, BattleModeType modeType);
    void SetUI();
    void SetPackItemListUI();
    void SetDirectionButtonUIActive();
    void OnNextWorldButtonClick();
    void OnPrevWorldButtonClick();
    void OpenBoosterPackDetailTooltip();
    void ClosePackDetailTooltip();
    void CloseButtonClick() { ClosePage(); }

    LadderTier currentTier() const { return _currentTier; }
    const std::vector<engine::Ref<MinimalizePackItem>>& packItemList() const;

private:
    void StopTweens();

    engine::Ref<engine::UILabel> _worldName, _worldNameShadow, _victoryGold, _victoryGoldLimit;
    engine::Ref<engine::GameObject> _prevWorldButton, _nextWorldButton;
    engine::Ref<engine::UITexture> _worldDioramaTexture;
    engine::Ref<engine::UISprite> _worldLogo;
    std::unique_ptr<WorldPackSlots> _packSlots;
    std::vector<int> _packItemNoList{145, 132, 133, 134, 135, 110, 111, 112};
    LadderTier _currentTier{}, _minTier{}, _maxTier{};
    BattleModeType _currentBattleModeType{};
    int _victoryGoldValue = 0;
    int _victoryGoldLimitValue = 0;
    std::shared_ptr<TableCustomDataManager::StoryData> _customStoryTableData;
};

}  // namespace krov
