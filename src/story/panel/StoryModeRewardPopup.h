#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/Object.h"
#include "framework/PopupBase.h"
#include "framework/enums/LadderTier.h"
#include "framework/enums/WealthType.h"
#include "tables/indexes/TableCustomDataManager.h"

namespace engine {
class UIButton;
class UIDragScrollView;
class UIGrid;
class UILabel;
class UIScrollView;
class UITable;
class UIWidget;
}  // namespace engine

namespace krov {

class BoosterPackDetailInfoTooltip;
class ProductItemInfo;
class TableShopItemPackData;
class TableSubStoryData;

// What each stage of a world pays: the first-clear rewards, the repeat
// rewards with their chances, and the gold and pack limits of the world's
// battle mode. It only shows; nothing is granted here.
class StoryModeRewardPopup : public PopupBase {
public:
    enum class Parts : int {
        MainStoryTitleLabel = 1, PrevMainStoryButton = 2, NextMainStorydButton = 3, DescriptionParent = 4,
        StageListScrollView = 10, RewardListScrollView = 20
    };
    enum class ScrollViewParts : int { SortingObject = 0 };
    enum class DescriptionParts : int { DescriptionLabel = 1, BoosterPackTooltipParent = 2 };
    enum class RewardListScrollViewParts : int { FirstClearRewardTab = 1, RepeatClearRewardTab = 2 };
    enum class ClearRewardTabParts : int { Background = 0, Title = 1, ItemGrid = 2 };
    enum class RepeatClearDetailParts : int { Pack = 1, Gold = 2 };
    enum class RepeatClearDetailTabParts : int { ItemGrid = 0, ItemBackground = 1, LimitLabel = 2 };
    enum class StoryRewardType : int { First = 0, Repeat = 1 };
    static constexpr const char* STORY_REWARD_STAGE_BUTTON_PATH = "ListItem/StoryModeRewardPopupStageButton";
    static constexpr int MAX_STAGE_BUTTON_COUNT_IN_SCROLL = 5;
    static constexpr int REWARD_TAB_BACKGROUND_DEFAULT_HEIGHT = 280;
    static constexpr int REWARD_TAB_BACKGROUND_ADD_VALUE = -20;

    // One stage of the list: its name and whether it is the one shown.
    class RewardPopupStageButton : public engine::Component {
    public:
        enum class Parts : int { StageNumberLabel = 1, SelectedObject = 2 };
        void Initialize();
        void SetData(const std::string& stageName, int stageIndex, std::function<void(int)> onClickAction);
        void SetSelectedState(bool selected);
        // Whether a drag on the button drags the stage list.
        void SetDragScrollView(bool active);
        void OnClick();
        int stageIndex() const { return _stageIndex; }
        bool selected() const { return _selected; }

    private:
        engine::Ref<engine::UIButton> _button;
        engine::Ref<engine::UIDragScrollView> _dragScrollView;
        engine::Ref<engine::UILabel> _stageNumberLabel;
        engine::Ref<engine::GameObject> _selectedObject;
        std::string _stageName;
        int _stageIndex = -1;
        bool _selected = false;
        std::function<void(int)> _onClickAction;
        bool _isInitialized = false;
    };

    // "({0}%)" of a chance from 0 to 1, in single precision with at most
    // seven significant digits: 0.3 gives "(30%)", 0.125 "(12.5%)".
    static std::string ChanceText(float probability);
    // The first-clear background for that many tiles: one row keeps the
    // default height, each further row adds a cell less the overlap.
    static int FirstClearBackgroundHeight(int tiles, int perLine, float cellHeight);
    // The count a repeat box's reward tile shows: its shop item's amount, but
    // one for a card, special, castle guardian, buff or emoticon, whose shop
    // item's value is the row of that card, buff or emoticon (one comes out of
    // the box), so the tile shows no count.
    static int RepeatRewardCount(WealthType wealthType, int wealthValue);

    void SetData(std::map<LadderTier, int> mainStoryTableNoDictionary, LadderTier currentTier, int initializeIndex);
    void RefreshDatas(LadderTier currentTier, int stageIndex);
    // The stages of the shown world's main story (none for a world the index lacks).
    void SetSubStoryData();
    // The pack of one reward type of that stage, none beyond the list.
    void SetdDatas(StoryRewardType rewardType, int subStoryDataIndex);
    void SetRewardItemDatas(int subStoryTableIndex);
    // Redraws everything; a reset also scrolls the stage list to the shown stage's end of it.
    void SetUI(bool resetStageButtonScrollView);
    void UpdateButtonsStates();
    void HideDescription();
    void ShowBoosterPackInfo(engine::GameObject& target, int shopItemTableNo);
    // The description label is never filled: the overlay only holds the pack tooltip.
    void ShowItemDescription() {}
    void ClickStageButton(int buttonIndex);
    void OnPrevMainStoryButtonClick();
    void OnNextMainStoryButtonClick();
    // A card reward opens its card in place of this popup, which comes back
    // when the card closes; packs and other items open nothing.
    void OnRewardClickAction(ProductItemInfo* tile);
    // A pack reward's tooltip over the description overlay, beside the tile.
    void OnRewardToolTipButtonClickAction(ProductItemInfo* tile);
    engine::GameObject* descriptionParent() const { return _descriptionParent.get(); }
    engine::GameObject* packToolTipParent() const { return _packToolTipParent.get(); }

    int currentStageButtonIndex() const { return _currentStageButtonIndex; }
    LadderTier currentTier() const { return _currentTier; }
    const std::vector<engine::Ref<RewardPopupStageButton>>& stageButtonList() const { return _stageButtonList; }
    const std::vector<engine::Ref<ProductItemInfo>>& firstClearRewardList() const { return _firstClearRewardList; }
    const std::vector<engine::Ref<ProductItemInfo>>& repeatClearPackRewardList() const { return _repeatClearPackRewardList; }

protected:
    void OnInitialize() override;

private:
    void SetFirstClearRewardList();
    void SetRepeatClearRewardList();
    void SetStageButtonList();
    void UpdateArrowButtonState();
    void RefreshRewardScrollViewUI();
    // The tile at that index of a pool, made when missing; the gold tile takes no tap handlers.
    ProductItemInfo* Tile(std::vector<engine::Ref<ProductItemInfo>>& pool, size_t index, engine::UIGrid* grid,
                          bool withHandlers);

    engine::Ref<engine::UILabel> _mainStoryTitleLabel;
    engine::Ref<engine::GameObject> _prevMainStoryButton, _nextMainStoryButton, _descriptionParent;
    engine::Ref<engine::UIButton> _descriptionButton;
    engine::Ref<engine::UILabel> _descriptionLabel;  // bound, never filled
    engine::Ref<engine::GameObject> _packToolTipParent;
    engine::Ref<BoosterPackDetailInfoTooltip> _packToolTip;
    engine::Ref<engine::UIScrollView> _stageListScrollView, _rewardListScrollView;
    engine::Ref<engine::UIGrid> _stageListItemGrid;
    engine::Ref<engine::UITable> _rewardTabParentTable;
    engine::Ref<engine::GameObject> _firstClearRewardTab, _repeatClearRewardTab, _packTabParent, _goldTabParent;
    engine::Ref<engine::UIWidget> _firstClearRewardBackground, _packBackground, _goldBackground;
    engine::Ref<engine::UILabel> _firstClearRewardTitleLabel, _repeatClearRewardTitleLabel, _packLimitLabel,
        _goldLimitLabel;
    engine::Ref<engine::UIGrid> _firstClearRewardListItemGrid, _repeatClearTabParentGrid, _packItemGrid, _goldItemGrid;
    std::vector<engine::Ref<RewardPopupStageButton>> _stageButtonList;
    std::vector<engine::Ref<ProductItemInfo>> _firstClearRewardList, _repeatClearPackRewardList, _repeatGoldReward;
    int _currentStageButtonIndex = -1;
    std::vector<const TableSubStoryData*> _subStoryTableDataList;
    const TableShopItemPackData* _firstClearRewardData = nullptr;
    const TableShopItemPackData* _repeatClearRewardData = nullptr;
    LadderTier _currentTier = LadderTier::NONE;
    std::map<LadderTier, int> _mainStoryTableNoDictionary;
    std::shared_ptr<const TableCustomDataManager::StoryData> _storyData;
};

}  // namespace krov
