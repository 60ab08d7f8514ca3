/*
 * Lists the first-clear and repeat-clear rewards of a world's stages and lets the player move
 * between stages and worlds. OnInitialize collects the widgets, SetData stores which main story
 * belongs to which tier, and RefreshDatas loads a world's stages and redraws everything. A tap on
 * a stage swaps only the reward rows and redraws without moving the stage list. Stage buttons and
 * reward tiles are pooled: they are created when a list grows and hidden when it shrinks, so code
 * that counts tiles has to look at the active ones.
 */
#include "story/panel/StoryModeRewardPopup.h"

#include <cstdio>

#include "cards/info/UserCardInfoPopup.h"
#include "engine/ui/Containers.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Widgets.h"
#include "framework/Debug.h"
#include "framework/QVConfigHandler.h"
#include "framework/QVConst.h"
#include "framework/ResourceLoader.h"
#include "framework/TREE.h"
#include "framework/enums/WealthType.h"
#include "rules/RuleSupport.h"
#include "rules/WealthRules.h"
#include "shop/BoosterPackWidgets.h"
#include "shop/ProductItemInfo.h"
#include "story/panel/PackTooltip.h"
#include "tables/battle/StoryTables.h"
#include "tables/battle/TableBattleMode.h"
#include "tables/core/TableUIString.h"
#include "tables/economy/TableItemBox.h"
#include "tables/economy/TableShopItem.h"
#include "tables/economy/TableShopItemPack.h"
#include "tables/indexes/StoryIndexes.h"
#include "widgets/ClickBinding.h"

namespace krov {

namespace {

// Text of the limit labels, which takes the number that can still be gained as its one argument.
constexpr int kLimitUIString = 1395;

std::map<int, engine::GameObject*> RewardChildren(const engine::GameObject* parent) {
    return TREE::GetChildList<engine::GameObject>(parent);
}

engine::GameObject* RewardPart(const std::map<int, engine::GameObject*>& parts, int no) {
    return PartOf<engine::GameObject>(parts, no);
}

// The content moved past its far end (right, or down) and brought back to
// the clip edge; a list that fits stays at its start.
void ScrollToEnd(engine::UIScrollView& view) {
    // The move below is relative, so it has to start from the list's beginning.
    view.ResetPosition();
    const engine::UIBounds bounds = view.bounds();
    if (bounds.empty) return;
    // Moving by the whole content size overshoots on purpose: minus x brings up the right end,
    // plus y the bottom. RestrictWithinBounds then pulls the content back to the edge.
    view.MoveRelative({view.shouldMoveHorizontally() ? -bounds.size().x : 0,
                       view.shouldMoveVertically() ? bounds.size().y : 0, 0});
    view.RestrictWithinBounds(true);
}

// Hides the tiles from `first` on, those a list shows no reward on.
void HideRewardTiles(const std::vector<engine::Ref<ProductItemInfo>>& tiles, size_t first = 0) {
    // A start index at or past the end of the pool hides nothing.
    for (size_t i = first; i < tiles.size(); ++i)
        if (tiles[i]) tiles[i]->gameObject().SetActive(false);
}

}  // namespace

// ---- A stage of the list ----

void StoryModeRewardPopup::RewardPopupStageButton::Initialize() {
    // Keeps the click from being bound twice.
    if (_isInitialized) return;
    _button = gameObject().GetComponent<engine::UIButton>();
    BindClick(&gameObject(), this, &RewardPopupStageButton::OnClick);
    _dragScrollView = gameObject().GetComponent<engine::UIDragScrollView>();
    const auto parts = RewardChildren(&gameObject());
    _stageNumberLabel = PartOf<engine::UILabel>(parts, static_cast<int>(Parts::StageNumberLabel));
    _selectedObject = RewardPart(parts, static_cast<int>(Parts::SelectedObject));
    _isInitialized = true;
}

// The index is the stage's position in the popup's stage list and is handed back unchanged on a
// tap.
void StoryModeRewardPopup::RewardPopupStageButton::SetData(const std::string& stageName, int stageIndex,
                                                           std::function<void(int)> onClickAction) {
    _stageName = stageName;
    _stageIndex = stageIndex;
    _onClickAction = std::move(onClickAction);
    if (_stageNumberLabel) _stageNumberLabel->SetText(_stageName);
}

void StoryModeRewardPopup::RewardPopupStageButton::SetDragScrollView(bool active) {
    if (_dragScrollView) _dragScrollView->SetEnabled(active);
}

void StoryModeRewardPopup::RewardPopupStageButton::SetSelectedState(bool selected) {
    _selected = selected;
    if (_selectedObject) _selectedObject->SetActive(selected);
}

void StoryModeRewardPopup::RewardPopupStageButton::OnClick() {
    // A button with index -1 or without an action ignores taps.
    if (_stageIndex != -1 && _onClickAction) _onClickAction(_stageIndex);
}

// ---- The popup ----

int StoryModeRewardPopup::RepeatRewardCount(WealthType wealthType, int wealthValue) {
    // For these types the wealth value is not shown as an amount: a card with value 305 counts as
    // 1. For the remaining types the value is the count, so 500 stays 500.
    switch (wealthType) {
        case WealthType::Card:
        case WealthType::Special:
        case WealthType::CastleGuardian:
        case WealthType::Buff:
        case WealthType::Emoticon: return 1;
        default: return wealthValue;
    }
}

// Turns a fraction into a percentage, so 0.125 gives "(12.5%)". Seven significant digits hide
// float rounding and %g drops trailing zeros, which makes 0.1 read "(10%)". A percentage below
// 0.0001 comes out in exponent form.
std::string StoryModeRewardPopup::ChanceText(float probability) {
    const float percent = probability * 100.0f;
    char digits[32];
    std::snprintf(digits, sizeof digits, "%.7g", static_cast<double>(percent));
    return "(" + std::string(digits) + "%)";
}

// Rows are rounded up: 7 tiles at 3 per line make 2 full rows and 1 part row, so 3. The height
// then grows by 2 cell heights plus the fixed extra. The cell height loses its fraction first, so
// 110.5 adds 220 here. With perLine at 0 or below, all tiles count as one row.
int StoryModeRewardPopup::FirstClearBackgroundHeight(int tiles, int perLine, float cellHeight) {
    const int rows = perLine > 0 ? tiles / perLine + (tiles % perLine ? 1 : 0) : (tiles > 0 ? 1 : 0);
    // No tiles and a single row both give the default height, without the extra.
    if (rows < 2) return REWARD_TAB_BACKGROUND_DEFAULT_HEIGHT;
    return REWARD_TAB_BACKGROUND_DEFAULT_HEIGHT + (rows - 1) * static_cast<int>(cellHeight) + REWARD_TAB_BACKGROUND_ADD_VALUE;
}

// Looks up all widgets once and binds the fixed buttons. A part that is not found leaves its
// reference empty, which is why the later methods test the references before use.
void StoryModeRewardPopup::OnInitialize() {
    _mainStoryTitleLabel = GetPart<engine::UILabel>(Parts::MainStoryTitleLabel);
    _prevMainStoryButton = GetPart<engine::GameObject>(Parts::PrevMainStoryButton);
    _nextMainStoryButton = GetPart<engine::GameObject>(Parts::NextMainStorydButton);
    BindClick(_prevMainStoryButton.get(), this, &StoryModeRewardPopup::OnPrevMainStoryButtonClick);
    BindClick(_nextMainStoryButton.get(), this, &StoryModeRewardPopup::OnNextMainStoryButtonClick);
    // The assignment inside the condition is intended: it stores the part and enters the block
    // only if there is one.
    if ((_descriptionParent = GetPart<engine::GameObject>(Parts::DescriptionParent))) {
        // A tap on the overlay hides it with the tooltip it holds.
        if ((_descriptionButton = _descriptionParent->GetComponent<engine::UIButton>()))
            BindClick(_descriptionButton.get(), this, &StoryModeRewardPopup::HideDescription);
        const auto description = RewardChildren(_descriptionParent.get());
        _descriptionLabel = PartOf<engine::UILabel>(description, static_cast<int>(DescriptionParts::DescriptionLabel));
        _packToolTipParent = RewardPart(description, static_cast<int>(DescriptionParts::BoosterPackTooltipParent));
        _packToolTip = CreatePackTooltip(_packToolTipParent.get());
    }
    if (engine::GameObject* stages = GetPart<engine::GameObject>(Parts::StageListScrollView)) {
        _stageListScrollView = stages->GetComponent<engine::UIScrollView>();
        if (engine::GameObject* grid = RewardPart(RewardChildren(stages), static_cast<int>(ScrollViewParts::SortingObject))) {
            _stageListItemGrid = grid->GetComponent<engine::UIGrid>();
            // Buttons already placed in the grid become the first entries of the pool, in child
            // order. A button's place in this list is its stage index, and SetStageButtonList adds
            // more behind them when a world has more stages.
            for (engine::GameObject* child : grid->children()) {
                auto* button = child->GetComponent<RewardPopupStageButton>();
                if (!button) button = child->AddComponent<RewardPopupStageButton>();
                button->Initialize();
                _stageButtonList.emplace_back(button);
            }
        }
    }
    if (engine::GameObject* rewards = GetPart<engine::GameObject>(Parts::RewardListScrollView)) {
        _rewardListScrollView = rewards->GetComponent<engine::UIScrollView>();
        engine::GameObject* table = RewardPart(RewardChildren(rewards), static_cast<int>(ScrollViewParts::SortingObject));
        if (table) _rewardTabParentTable = table->GetComponent<engine::UITable>();
        const auto tabs = RewardChildren(table);
        if ((_firstClearRewardTab = RewardPart(tabs, static_cast<int>(RewardListScrollViewParts::FirstClearRewardTab)))) {
            const auto first = RewardChildren(_firstClearRewardTab.get());
            _firstClearRewardBackground = PartOf<engine::UIWidget>(first, static_cast<int>(ClearRewardTabParts::Background));
            _firstClearRewardTitleLabel = PartOf<engine::UILabel>(first, static_cast<int>(ClearRewardTabParts::Title));
            _firstClearRewardListItemGrid = PartOf<engine::UIGrid>(first, static_cast<int>(ClearRewardTabParts::ItemGrid));
        }
        if ((_repeatClearRewardTab = RewardPart(tabs, static_cast<int>(RewardListScrollViewParts::RepeatClearRewardTab)))) {
            const auto repeat = RewardChildren(_repeatClearRewardTab.get());
            _repeatClearRewardTitleLabel = PartOf<engine::UILabel>(repeat, static_cast<int>(ClearRewardTabParts::Title));
            _repeatClearTabParentGrid = PartOf<engine::UIGrid>(repeat, static_cast<int>(ClearRewardTabParts::ItemGrid));
            // The same part was fetched above as a grid; here its object is needed, because the
            // pack and gold blocks are its children.
            const auto detail =
                RewardChildren(RewardPart(repeat, static_cast<int>(ClearRewardTabParts::ItemGrid)));
            // Fills the references of one block, so that pack and gold share the same lookup. If
            // the block is missing, its grid, background and label references are left as they
            // are.
            const auto block = [&](RepeatClearDetailParts part, engine::Ref<engine::GameObject>& parent,
                                   engine::Ref<engine::UIGrid>& grid, engine::Ref<engine::UIWidget>& background,
                                   engine::Ref<engine::UILabel>& limit) {
                if (!(parent = RewardPart(detail, static_cast<int>(part)))) return;
                const auto parts = RewardChildren(parent.get());
                grid = PartOf<engine::UIGrid>(parts, static_cast<int>(RepeatClearDetailTabParts::ItemGrid));
                background = PartOf<engine::UIWidget>(parts, static_cast<int>(RepeatClearDetailTabParts::ItemBackground));
                limit = PartOf<engine::UILabel>(parts, static_cast<int>(RepeatClearDetailTabParts::LimitLabel));
            };
            block(RepeatClearDetailParts::Pack, _packTabParent, _packItemGrid, _packBackground, _packLimitLabel);
            block(RepeatClearDetailParts::Gold, _goldTabParent, _goldItemGrid, _goldBackground, _goldLimitLabel);
        }
    }
    // SetSubStoryData reads the stage lists from here; without this data each world shows no
    // stages.
    _storyData = TableCustomDataManager::GetTableCustomData<TableCustomDataManager::StoryData>(
        TableCustomDataManager::kStoryData);
}

// The dictionary maps each tier to its main story number. It is kept because the arrow buttons use
// it to decide which neighbouring worlds exist.
void StoryModeRewardPopup::SetData(std::map<LadderTier, int> mainStoryTableNoDictionary, LadderTier currentTier,
                                   int initializeIndex) {
    _mainStoryTableNoDictionary = std::move(mainStoryTableNoDictionary);
    RefreshDatas(currentTier, initializeIndex);
}

// The order matters: SetSubStoryData reads the new tier, SetRewardItemDatas indexes the stage list
// it fills, and SetUI draws the result of both.
void StoryModeRewardPopup::RefreshDatas(LadderTier currentTier, int stageIndex) {
    _currentTier = currentTier;
    _currentStageButtonIndex = stageIndex;
    SetSubStoryData();
    SetRewardItemDatas(stageIndex);
    SetUI(true);
}

void StoryModeRewardPopup::SetSubStoryData() {
    // Clearing first keeps the previous world's stages from staying when the new tier has none.
    _subStoryTableDataList.clear();
    auto it = _mainStoryTableNoDictionary.find(_currentTier);
    // A world without a stage list shows none rather than stopping the popup.
    if (it != _mainStoryTableNoDictionary.end() && _storyData)
        if (const auto* stages = _storyData->GetSubStoryTableDataList(it->second)) _subStoryTableDataList = *stages;
}

// Sets the reward row for one of the two tabs. An index outside the list or an empty entry gives
// null, and the list methods hide the tab for a null row.
void StoryModeRewardPopup::SetdDatas(StoryRewardType rewardType, int subStoryDataIndex) {
    const bool known = subStoryDataIndex >= 0 && subStoryDataIndex < static_cast<int>(_subStoryTableDataList.size());
    const TableSubStoryData* stage = known ? _subStoryTableDataList[static_cast<size_t>(subStoryDataIndex)] : nullptr;
    if (rewardType == StoryRewardType::First)
        _firstClearRewardData = stage ? TableShopItemPack::GetData(stage->storyFirstClearReward()) : nullptr;
    else
        _repeatClearRewardData = stage ? TableShopItemPack::GetData(stage->storyRepeatReward()) : nullptr;
}

// Both rows are set together, so the two tabs cannot show rewards of different stages.
void StoryModeRewardPopup::SetRewardItemDatas(int subStoryTableIndex) {
    SetdDatas(StoryRewardType::First, subStoryTableIndex);
    SetdDatas(StoryRewardType::Repeat, subStoryTableIndex);
}

// Fills the lists first, because the later steps depend on them: UpdateButtonsStates indexes the
// stage buttons and RefreshRewardScrollViewUI counts the active reward tiles. The flag decides
// whether the stage list is scrolled as well.
void StoryModeRewardPopup::SetUI(bool resetStageButtonScrollView) {
    auto it = _mainStoryTableNoDictionary.find(_currentTier);
    const TableMainStoryData* main = it == _mainStoryTableNoDictionary.end() ? nullptr : TableMainStory::GetData(it->second);
    if (_mainStoryTitleLabel) _mainStoryTitleLabel->SetText(main ? main->mainStoryNameText() : "");
    SetFirstClearRewardList();
    SetRepeatClearRewardList();
    SetStageButtonList();
    UpdateButtonsStates();
    UpdateArrowButtonState();
    RefreshRewardScrollViewUI();
    // A tooltip opened for the previous stage must not stay over the new rewards.
    HideDescription();
    if (_rewardListScrollView) _rewardListScrollView->ResetPosition();
    // After a tap on a stage the list stays where the player scrolled it; only a refresh of the
    // whole world moves it.
    if (!resetStageButtonScrollView || !_stageListScrollView) return;
    // The index starts at 0, so index + 1 is the stage's position. With a maximum of 5, index 4
    // keeps the list at its start and index 5 sends it to the end.
    if (_currentStageButtonIndex + 1 <= MAX_STAGE_BUTTON_COUNT_IN_SCROLL) _stageListScrollView->ResetPosition();
    else ScrollToEnd(*_stageListScrollView);
}

void StoryModeRewardPopup::UpdateButtonsStates() {
    // All marks are removed before one is set, so at most one button is marked. An index outside
    // the list leaves none marked.
    for (const auto& button : _stageButtonList)
        if (button) button->SetSelectedState(false);
    if (_currentStageButtonIndex >= 0 && _currentStageButtonIndex < static_cast<int>(_stageButtonList.size()))
        if (RewardPopupStageButton* current = _stageButtonList[static_cast<size_t>(_currentStageButtonIndex)].get())
            current->SetSelectedState(true);
}

void StoryModeRewardPopup::HideDescription() {
    if (_descriptionParent) _descriptionParent->SetActive(false);
}

// Returns the tile at the index, creating tiles until the pool reaches it: with 2 tiles, index 3
// adds two. The handlers are attached only on creation, so a pool has to be used with the same
// withHandlers value throughout. If the prefab cannot be created or has no ProductItemInfo, the
// result is null and the pool does not grow.
ProductItemInfo* StoryModeRewardPopup::Tile(std::vector<engine::Ref<ProductItemInfo>>& pool, size_t index,
                                            engine::UIGrid* grid, bool withHandlers) {
    while (pool.size() <= index) {
        engine::GameObject* created = ResourceLoader::CreatePrefab(std::string(QVConst::PRODUCT_ITEM_INFO_PREFAB_PATH),
                                                                   grid ? &grid->gameObject() : nullptr, false);
        auto* tile = created ? created->GetComponent<ProductItemInfo>() : nullptr;
        if (!tile) return nullptr;
        tile->Initialize();
        if (withHandlers) {
            // The tiles keep these callbacks, so each one tests the Ref before it reaches the
            // popup.
            engine::Ref<StoryModeRewardPopup> self(this);
            tile->SetOnClick([self](ProductItemInfo* clicked) {
                if (self) self->OnRewardClickAction(clicked);
            });
            tile->SetOnTooltipButtonClick([self](ProductItemInfo* clicked) {
                if (self) self->OnRewardToolTipButtonClickAction(clicked);
            });
        }
        pool.emplace_back(tile);
    }
    ProductItemInfo* tile = pool[index].get();
    // A pooled tile may have been hidden by HideRewardTiles for a shorter list, so it is switched
    // on again here.
    if (tile) tile->gameObject().SetActive(true);
    return tile;
}

void StoryModeRewardPopup::SetFirstClearRewardList() {
    // A stage without a reward row, or with an empty row, hides the whole tab.
    const bool shown = _firstClearRewardData && !_firstClearRewardData->shopItemLinkList().empty();
    if (_firstClearRewardTab) _firstClearRewardTab->SetActive(shown);
    if (!shown) return;
    const auto& links = _firstClearRewardData->shopItemLinkList();
    const auto& counts = _firstClearRewardData->shopItemCountList();
    // Links and counts belong together by position. With different lengths the pairs cannot be
    // relied on, so the tab is hidden instead of showing a reward with a wrong amount.
    if (links.size() != counts.size()) {
        _firstClearRewardTab->SetActive(false);
        // The error is written only while the reporter is switched on, but the tab is hidden
        // either way.
        if (QVConfigHandler::instance().IsReporterOn())
            Debug::LogError("[StoryModeRewardPopup] SetClearRewardList, shopItemLinkList.Count and shopItemCountList.Count "
                        "are not Equal.");
        return;
    }
    for (size_t i = 0; i < links.size(); ++i)
        if (ProductItemInfo* tile = Tile(_firstClearRewardList, i, _firstClearRewardListItemGrid.get(), true))
            tile->SetData(TableShopItem::GetData(links[i]), counts[i], _currentTier, ProductItemInfo::DisplayType::Origin,
                          true);
    // After a stage with 5 rewards, one with 3 hides tiles 3 and 4. This precedes Reposition, so
    // the grid is laid out with the final set of tiles.
    HideRewardTiles(_firstClearRewardList, links.size());
    if (_firstClearRewardListItemGrid) _firstClearRewardListItemGrid->Reposition();
}

// Unlike the first-clear list, the row's links are not the tiles themselves. The first link names
// an item box, and the tiles show that box's contents with their chances, followed by the gold of
// the world's battle mode.
void StoryModeRewardPopup::SetRepeatClearRewardList() {
    const bool shown = _repeatClearRewardData && !_repeatClearRewardData->shopItemLinkList().empty();
    if (_repeatClearRewardTab) _repeatClearRewardTab->SetActive(shown);
    if (!shown) return;
    const TableItemBoxData* box = TableItemBox::GetData(_repeatClearRewardData->shopItemLinkList().front());
    if (!box || box->rewardLinkList().empty()) {
        // The tab stays shown; the rewards and chances of the stage shown before are not this stage's.
        HideRewardTiles(_repeatClearPackRewardList);
        return;
    }
    const auto& rewards = box->rewardLinkList();
    const auto& chances = box->itemProbabilityList();
    for (size_t i = 0; i < rewards.size(); ++i) {
        const TableShopItemData* item = TableShopItem::GetData(rewards[i]);
        ProductItemInfo* tile = Tile(_repeatClearPackRewardList, i, _packItemGrid.get(), true);
        // A tile that could not be created skips only its own reward.
        if (!tile) continue;
        // A reward without a shop row is passed on as null with count 0.
        tile->SetData(item, item ? RepeatRewardCount(item->wealthType(), item->wealthValue()) : 0, _currentTier,
                      ProductItemInfo::DisplayType::Origin, true);
        // The chance list may be shorter than the reward list; a missing entry reads "(0%)".
        tile->SetSubTextLabel(ChanceText(i < chances.size() ? chances[i] : 0));
    }
    HideRewardTiles(_repeatClearPackRewardList, rewards.size());
    // The background spans all cells in one line at the grid's scale, plus a margin of 40. Four
    // rewards with cells 100 wide at scale 0.5 give 200 + 40 = 240. The cast drops the fraction
    // before the margin is added.
    if (_packBackground && _packItemGrid)
        _packBackground->width = static_cast<int>(_packItemGrid->cellWidth * static_cast<float>(rewards.size()) *
                                                  _packItemGrid->gameObject().localScale().x) + 40;
    if (_packItemGrid) _packItemGrid->Reposition();

    auto it = _mainStoryTableNoDictionary.find(_currentTier);
    const TableMainStoryData* main = it == _mainStoryTableNoDictionary.end() ? nullptr : TableMainStory::GetData(it->second);
    // The gold comes from the battle mode of the world's main story, so it is the same for each
    // stage of that world.
    const TableBattleModeData* mode = main ? TableBattleMode::GetDataByType(main->modeType()) : nullptr;
    const bool gold = mode && !mode->victoryWealthRewardLinkList().empty();
    if (_goldTabParent) _goldTabParent->SetActive(gold);
    if (!gold) return;
    const auto& links = mode->victoryWealthRewardLinkList();
    // The position in the victory list carries meaning: the first link is the gold item with its
    // limit, the second supplies the pack's limit. Reordering the table would swap the labels.
    const int goldItem = links[0];
    // There is just one gold tile, at index 0 of its own pool. It is created without handlers, and
    // its amount depends on the current tier.
    if (ProductItemInfo* tile = Tile(_repeatGoldReward, 0, _goldItemGrid.get(), false))
        tile->SetData(TableShopItem::GetData(goldItem), TableShopItem::GetTierLinkByTier(goldItem, _currentTier),
                      _currentTier, ProductItemInfo::DisplayType::Origin, true);
    const auto limitText = [](int shopItemNo) {
        return rules::FormatUIString("StoryModeRewardPopup", kLimitUIString,
                                     {TableShopItem::GetAbleToGainCount(shopItemNo)});
    };
    if (_goldLimitLabel) _goldLimitLabel->SetText(limitText(goldItem));
    if (_packLimitLabel && links.size() > 1) _packLimitLabel->SetText(limitText(links[1]));
}

// Grows the button pool to the number of stages, then gives each button its stage or hides it. The
// buttons share one click callback and differ by the index they pass to it.
void StoryModeRewardPopup::SetStageButtonList() {
    engine::Ref<StoryModeRewardPopup> self(this);
    const auto click = [self](int index) {
        if (self) self->ClickStageButton(index);
    };
    while (_stageButtonList.size() < _subStoryTableDataList.size()) {
        engine::GameObject* created = ResourceLoader::CreatePrefab(
            STORY_REWARD_STAGE_BUTTON_PATH, _stageListItemGrid ? &_stageListItemGrid->gameObject() : nullptr, false);
        // The loop ends only when the pool is large enough, so a failed creation must break out or
        // it would never stop. The stages without a button are then not shown.
        if (!created) break;
        auto* button = created->GetComponent<RewardPopupStageButton>();
        if (!button) button = created->AddComponent<RewardPopupStageButton>();
        button->Initialize();
        _stageButtonList.emplace_back(button);
    }
    // Goes over the whole pool, not just the stages, so buttons left from a longer world are
    // hidden.
    for (size_t i = 0; i < _stageButtonList.size(); ++i) {
        RewardPopupStageButton* button = _stageButtonList[i].get();
        if (!button) continue;
        // An empty entry hides its button but keeps its place, so the later indices still match
        // the stage list.
        const bool used = i < _subStoryTableDataList.size() && _subStoryTableDataList[i];
        button->gameObject().SetActive(used);
        if (used) button->SetData(_subStoryTableDataList[i]->subStoryNameText(), static_cast<int>(i), click);
    }
    if (_stageListItemGrid) _stageListItemGrid->Reposition();
}

// An arrow shows only if the tier numbered directly before or after is in the dictionary. With
// tiers 1, 2 and 4, tier 2 has a previous arrow but no next one, as gaps are not skipped.
void StoryModeRewardPopup::UpdateArrowButtonState() {
    if (_prevMainStoryButton)
        _prevMainStoryButton->SetActive(_mainStoryTableNoDictionary.contains(static_cast<LadderTier>(ToInt(_currentTier) - 1)));
    if (_nextMainStoryButton)
        _nextMainStoryButton->SetActive(_mainStoryTableNoDictionary.contains(static_cast<LadderTier>(ToInt(_currentTier) + 1)));
}

void StoryModeRewardPopup::RefreshRewardScrollViewUI() {
    if (!_firstClearRewardBackground || !_firstClearRewardListItemGrid) return;
    int shown = 0;
    // Only active tiles count, since the pool may hold hidden ones from a stage with more rewards.
    for (const auto& tile : _firstClearRewardList)
        if (tile && tile->gameObject().activeSelf()) ++shown;
    _firstClearRewardBackground->height = FirstClearBackgroundHeight(shown, _firstClearRewardListItemGrid->maxPerLine,
                                                                     _firstClearRewardListItemGrid->cellHeight);
    // The table is laid out after the height is set, so that the repeat tab is placed by the new
    // background size.
    if (_rewardTabParentTable) _rewardTabParentTable->Reposition();
}

// Ignores a tap on the stage already shown as well as an index without a button. The reward rows
// and the index are replaced before SetUI, which draws from both.
void StoryModeRewardPopup::ClickStageButton(int buttonIndex) {
    if (buttonIndex < 0 || buttonIndex >= static_cast<int>(_stageButtonList.size()) ||
        buttonIndex == _currentStageButtonIndex || !_stageButtonList[static_cast<size_t>(buttonIndex)])
        return;
    SetRewardItemDatas(buttonIndex);
    _currentStageButtonIndex = buttonIndex;
    SetUI(false);
}

// Opens the information popup for card tiles that hold card data and ignores every other reward.
// This popup closes meanwhile and opens again when the card popup is closed.
void StoryModeRewardPopup::OnRewardClickAction(ProductItemInfo* tile) {
    const TableShopItemData* item = tile ? tile->shopItemTableData() : nullptr;
    if (!item || KROVUtil::IsPack(item->wealthType()) || item->wealthType() != WealthType::Card || !tile->cardData()) return;
    auto* card = dynamic_cast<UserCardInfoPopup*>(PopupBase::FindPopup(UIPopupNo::kUserCardInfoPopupWithoutButton));
    if (!card) return;
    card->OpenDefaultPopup();
    card->SetData(tile->cardData(), nullptr, DeckInfoItem::CardInfoItemType::kInfo);
    ClosePopup();
    engine::Ref<StoryModeRewardPopup> self(this);
    engine::Ref<UserCardInfoPopup> cardPopup(card);
    // The same card popup is also opened from other places, such as StoryCardInfoItem. Removing
    // the function after one use keeps a later close there from bringing the reward popup back. It
    // should stay the last statement, because replacing the function can destroy this closure and
    // what it captured.
    card->SetCloseAfterFunc([self, cardPopup] {
        if (self) self->OpenDefaultPopup();
        if (cardPopup) cardPopup->SetCloseAfterFunc(nullptr);
    });
}

// The counterpart of OnRewardClickAction: only pack tiles lead to the tooltip.
void StoryModeRewardPopup::OnRewardToolTipButtonClickAction(ProductItemInfo* tile) {
    const TableShopItemData* item = tile ? tile->shopItemTableData() : nullptr;
    if (!item || !KROVUtil::IsPack(item->wealthType())) return;
    ShowBoosterPackInfo(tile->gameObject(), item->no());
}

// Fills the shared tooltip for one pack in the current tier and places it beside the tapped tile.
void StoryModeRewardPopup::ShowBoosterPackInfo(engine::GameObject& target, int shopItemTableNo) {
    if (!_packToolTip) return;
    _packToolTip->SetData(shopItemTableNo, _currentTier);
    engine::GameObject& tooltip = _packToolTip->gameObject();
    tooltip.SetActive(true);
    // The tile's world position is taken first, as the two objects have different parents. The
    // shift of 100 to the left and 50 down is then made in the tooltip's local units, with its
    // depth unchanged.
    tooltip.SetPosition(target.position());
    const engine::Vec3 at = tooltip.localPosition();
    tooltip.SetLocalPosition({at.x - 100, at.y - 50, at.z});
    // The tooltip sits under this overlay and is not visible until the overlay is active too.
    if (_descriptionParent) _descriptionParent->SetActive(true);
}

// Moves to the tier one below and starts at its first stage. The dictionary is checked again here,
// so a tap without a previous world changes nothing.
void StoryModeRewardPopup::OnPrevMainStoryButtonClick() {
    const auto tier = static_cast<LadderTier>(ToInt(_currentTier) - 1);
    if (_mainStoryTableNoDictionary.contains(tier)) RefreshDatas(tier, 0);
}

// Works like the previous button, one tier up: from tier 3 it opens tier 4 at stage index 0 if
// tier 4 is in the dictionary.
void StoryModeRewardPopup::OnNextMainStoryButtonClick() {
    const auto tier = static_cast<LadderTier>(ToInt(_currentTier) + 1);
    if (_mainStoryTableNoDictionary.contains(tier)) RefreshDatas(tier, 0);
}

}  // namespace krov
