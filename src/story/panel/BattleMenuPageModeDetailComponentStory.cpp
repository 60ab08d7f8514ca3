/*
 * Drives the world-tour story panel: which world and difficulty are shown, which stage is
 * selected, and which rewards, conditions and buttons go with them. SetData is the hub; it picks
 * the world table for a difficulty, stores tier and world row and lets SetUI redraw from them, and
 * the arrows, the difficulty button, the swipe and the automatic focus lead there. A selected
 * stage passes through SelectStageInfoItem, which fills the left-hand panels before SetUIActive
 * settles the start, deck and reward-notice buttons. _focusTurnOverToUser decides whether the
 * automatic focus may still replace a world the user chose.
 */
#include "story/panel/BattleMenuPageModeDetailComponentStory.h"

#include <algorithm>

#include "engine/ui/Containers.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Widgets.h"
#include "framework/BGMController.h"
#include "framework/BackButton.h"
#include "framework/Debug.h"
#include "framework/GlobalMessagePopup.h"
#include "framework/NumberedRegistry.h"
#include "framework/PopupBase.h"
#include "framework/QVConst.h"
#include "framework/QVPlayerPrefs.h"
#include "framework/ResourceLoader.h"
#include "framework/TableText.h"
#include "framework/TREE.h"
#include "framework/enums/BattleModeType.h"
#include "framework/enums/EventEnums.h"
#include "framework/enums/LadderTier.h"
#include "framework/enums/WealthType.h"
#include "lobby/scene/LobbyMain.h"
#include "lobby/topbar/FixedUI.h"
#include "modes/menu/BattleMenuPage.h"
#include "modes/menu/PlayerRankingOpening.h"
#include "net/http/BattleRequests.h"
#include "net/http/ShopItemRequests.h"
#include "rules/Feedback.h"
#include "rules/RuleSupport.h"
#include "rules/ShopPackRules.h"
#include "rules/SpriteNames.h"
#include "rules/StoryRules.h"
#include "shop/ProductDirecting.h"
#include "shop/ProductItemInfo.h"
#include "state/StorageShop.h"
#include "state/StorageUser.h"
#include "state/records/battlefield/StageManager.h"
#include "state/records/shop/PackRecords.h"
#include "state/records/shop/ShopBuyItemData.h"
#include "state/records/shop/ShopItemPackData.h"
#include "state/records/story/StoryFindingData.h"
#include "state/records/story/StoryRecords.h"
#include "story/panel/MapInfoPage.h"
#include "story/panel/StageSelectUI.h"
#include "story/panel/StoryCardInfoItem.h"
#include "story/panel/StoryModeMapDioramaObject.h"
#include "story/panel/StoryModeRewardPopup.h"
#include "story/panel/StoryModeSpecialOfferPopup.h"
#include "story/tutorial/TutorialProcessInfo.h"
#include "tables/battle/StageTables.h"
#include "tables/battle/StoryTables.h"
#include "tables/battle/TableBattleMode.h"
#include "tables/battle/TableBattleRule.h"
#include "tables/core/TableUIString.h"
#include "tables/economy/TableItemBox.h"
#include "tables/economy/TableShopItem.h"
#include "tables/economy/TableShopItemPack.h"
#include "tables/indexes/StoryIndexes.h"
#include "widgets/ClickBinding.h"

namespace krov {

namespace {

constexpr int kNormalUIString = 1316;
constexpr int kHardUIString = 1317;
constexpr int kLockedStageUIString = 1321;
constexpr int kFirstClearTitleUIString = 1322;
constexpr int kRepeatTitleUIString = 1323;
// The special-offer button needs a normal tutorial number above this one: at 801 it is still
// hidden, at 802 it may show.
constexpr int kSpecialOfferTutorialStep = 801;

// Can come back null, so the callers test it before reading world or stage lists.
std::shared_ptr<TableCustomDataManager::StoryData> StoryIndex() {
    return TableCustomDataManager::GetTableCustomData<TableCustomDataManager::StoryData>(
        TableCustomDataManager::kStoryData);
}

engine::GameObject* StoryPart(const std::map<int, engine::GameObject*>& parts, int no) {
    return PartOf<engine::GameObject>(parts, no);
}

// Goes two levels down: finds the numbered part first, then lists that part's own numbered
// children.
template <class E>
std::map<int, engine::GameObject*> StoryChildren(const std::map<int, engine::GameObject*>& parts, E part) {
    return TREE::GetChildList<engine::GameObject>(StoryPart(parts, static_cast<int>(part)));
}

void ShowPanelPart(const engine::Ref<engine::GameObject>& object, bool active) {
    if (object) object->SetActive(active);
}

void RefuseStory(int uiString) {
    KROVUtil::OnToastMessageAndEffectSound(TableUIString::GetUIString(uiString), "Sound/Se/", "failure_sound");
}

// Starts with the object itself, so a page on the same object is found too; null when the top of
// the parent chain is reached without one.
BattleMenuPage* PageAbove(engine::GameObject* object) {
    for (engine::GameObject* at = object; at; at = at->parent())
        if (auto* page = at->GetComponent<BattleMenuPage>()) return page;
    return nullptr;
}

}  // namespace

// ---- The story's battle button ----

bool BattleButtonStory::Initialize(BattleModeStageIndex index, BattleModeType mode) {
    // A refusal by the base ends the set-up before the reward part is looked up. The index is
    // moved into the base, so it must not be read after this call.
    if (!BattleButtonBase::Initialize(std::move(index), mode)) return false;
    _battleButtonBaseRewardComponent =
        PartOf<BattleButtonBaseRewardComponent>(parts(), static_cast<int>(StoryParts::kRewardParent));
    return true;
}

void BattleButtonStory::SetUI() {
    BattleButtonBase::SetUI();
    // Comes after the base call, so the reward part ends up hidden whatever the base did with it.
    if (_battleButtonBaseRewardComponent) _battleButtonBaseRewardComponent->gameObject().SetActive(false);
}

// ---- The swipe over the world strip ----

void StoryMapDioramaSwipe::OnPointerDragStart() {
    // Each drag measures its own travel from zero.
    _travelX = 0;
    if (onDragStart) onDragStart();
}

void StoryMapDioramaSwipe::OnPointerDragEnd() {
    // Screen pixels to UI units, then to world units through the strip's scale.
    auto roots = engine::UIRoot::list();
    // Without a UI root the factor is 1 and screen pixels count as UI units.
    const float pixel = roots.empty() ? 1 : roots.front()->pixelSizeAdjustment();
    // A travel of 200 pixels with an adjustment of 1.5 and a scale of 0.01 gives 3 world units,
    // the unit in which DioramaDragEnd compares.
    const float world = _travelX * pixel * gameObject().lossyScale().x;
    _travelX = 0;
    if (onDragEnd) onDragEnd(world);
}

// Only sideways movement counts, and it is summed with its sign: 50 to the right and 50 back to
// the left ends as no swipe.
void StoryMapDioramaSwipe::OnPointerDrag(engine::Vec2 delta) { _travelX += delta.x; }

// ---- Set-up ----

bool BattleMenuPageModeDetailComponentStory::Initialize(BattleModeStageIndex index,
                                                        std::function<void()> changeBattleModeButtonClickAction,
                                                        std::function<void()> battleMenuPageOpenDeckViewAction,
                                                        const BattleMenuPageDelegateData& bundle) {
    if (!BattleMenuPageModeDetailComponentBase::Initialize(std::move(index), std::move(changeBattleModeButtonClickAction),
                                                           std::move(battleMenuPageOpenDeckViewAction), bundle))
        return false;
    const auto& panel = parts();
    if ((_stageSelectUI = PartOf<StageSelectUI>(panel, static_cast<int>(Parts::StageSelectUI)))) {
        _stageSelectUI->Initialize();
        // The callbacks keep this Ref and test it on each call, so they do nothing once it no
        // longer refers to a panel.
        engine::Ref<BattleMenuPageModeDetailComponentStory> self(this);
        _stageSelectUI->SetCallbackDatas(
            [self](StoryModeStageInfoItem* item) {
                if (self) self->SelectStageInfoItem(item);
            },
            {nullptr, [self] {
                 if (self) self->SetDataWithStageFocus();
             }});
    }
    if ((_mapInfoPage = PartOf<MapInfoPage>(panel, static_cast<int>(Parts::MapInfoPage)))) {
        _mapInfoPage->Initialize();
        // Starts closed, because the map-info button toggles on isOpen() and its first click
        // should open the page.
        _mapInfoPage->ClosePage();
    }
    BindStoryInfo(StoryPart(panel, static_cast<int>(Parts::StoryInfo)));
    // The buttons sit inside the grid, one level below TopRightUI, so the grid's own children are
    // listed here. The grid itself is kept as well, since SetTopButtonUI moves it.
    const auto top = TREE::GetChildList<engine::GameObject>(
        StoryPart(StoryChildren(panel, Parts::TopRightUI), static_cast<int>(TopUIParts::ButtonGrid)));
    _topButtonGrid = StoryPart(StoryChildren(panel, Parts::TopRightUI), static_cast<int>(TopUIParts::ButtonGrid));
    BindClick(StoryPart(top, static_cast<int>(TopUIParts::RewardButton)), this,
              &BattleMenuPageModeDetailComponentStory::OnRewardButtonClick);
    BindClick(StoryPart(top, static_cast<int>(TopUIParts::MapInfoButton)), this,
              &BattleMenuPageModeDetailComponentStory::OnMapInfoButtonClick);
    _rankingButton = StoryPart(top, static_cast<int>(TopUIParts::RankingButton));
    BindClick(_rankingButton.get(), this, &BattleMenuPageModeDetailComponentStory::OnRankingButtonClick);
    _worldBossTexture =
        PartOf<engine::UITexture>(StoryChildren(panel, Parts::RightUI), static_cast<int>(RightUIParts::WorldBossTexture));
    BindLeftUI(StoryPart(panel, static_cast<int>(Parts::LeftUI)));
    BindBottomRightUI(StoryPart(panel, static_cast<int>(Parts::BottomRightUI)));
    // The actions come from the page found further up the hierarchy. Without such a page they are
    // not set here, which is why the places that call them test them first.
    if (BattleMenuPage* page = PageAbove(&gameObject())) {
        engine::Ref<BattleMenuPage> owner(page);
        SetUISettingAction(
            [owner](bool active) {
                if (owner) owner->SetBackButtonActive(active);
            },
            [owner](bool active) {
                if (owner) owner->SetDeckUIActivate(active);
            });
    }
    return true;
}

void BattleMenuPageModeDetailComponentStory::BindStoryInfo(engine::GameObject* storyInfo) {
    const auto info = TREE::GetChildList<engine::GameObject>(storyInfo);
    const auto title = StoryChildren(info, StoryInfoParts::MainStoryInfoPanel);
    _mainStoryTitleLabel = PartOf<engine::UILabel>(title, static_cast<int>(MainStoryInfoPanelParts::MainStoryTitleLabel));
    _ipTypeIcon = PartOf<engine::UISprite>(title, static_cast<int>(MainStoryInfoPanelParts::IpTypeIcon));
    _prevMainStoryButton = StoryPart(title, static_cast<int>(MainStoryInfoPanelParts::PrevMainStoryButton));
    _nextMainStoryButton = StoryPart(title, static_cast<int>(MainStoryInfoPanelParts::NextMainStoryButton));
    BindClick(_prevMainStoryButton.get(), this, &BattleMenuPageModeDetailComponentStory::OnPrevMainStoryButtonClick);
    BindClick(_nextMainStoryButton.get(), this, &BattleMenuPageModeDetailComponentStory::OnNextMainStoryButtonClick);
    if (engine::GameObject* list = StoryPart(info, static_cast<int>(StoryInfoParts::MapDioramaObjectListParent))) {
        if (auto* view = list->GetComponentInChildren<engine::UIScrollView>(true)) {
            // CenterMapDiorama springs the strip to its resting place, so the scroll view adds no
            // drag effect of its own.
            view->dragEffect = engine::UIScrollView::DragEffect::None;
            _mapDioramaScrollView = &view->gameObject();
        }
    }
    if (engine::GameObject* trigger = StoryPart(info, static_cast<int>(StoryInfoParts::MapDioramaObjectEventTrigger))) {
        // A swipe component already on the trigger is reused; adding a second would give the
        // trigger two of them.
        auto* swipe = trigger->GetComponent<StoryMapDioramaSwipe>();
        if (!swipe) swipe = trigger->AddComponent<StoryMapDioramaSwipe>();
        engine::Ref<BattleMenuPageModeDetailComponentStory> self(this);
        swipe->onDragStart = [self] {
            if (self) self->DioramaDragStart();
        };
        swipe->onDragEnd = [self](float worldDeltaX) {
            if (self) self->DioramaDragEnd(worldDeltaX);
        };
    }
    const auto difficulty = StoryChildren(info, StoryInfoParts::DifficultyUI);
    _difficultyButton = StoryPart(difficulty, static_cast<int>(DifficultyButtonParts::DifficultyButton));
    _difficultyLabel = PartOf<engine::UILabel>(difficulty, static_cast<int>(DifficultyButtonParts::DifficultyLabel));
    BindClick(_difficultyButton.get(), this, &BattleMenuPageModeDetailComponentStory::OnDifficultyButtonClick);
}

void BattleMenuPageModeDetailComponentStory::BindLeftUI(engine::GameObject* leftUI) {
    const auto left = TREE::GetChildList<engine::GameObject>(leftUI);
    // The condition lines are laid out by the grid in child 1 of this part; without it the lines
    // are created with no parent grid.
    if ((_clearConditionInfo = StoryPart(left, static_cast<int>(LeftUIParts::SubStoryClearConditionInfo))))
        if (engine::GameObject* grid = StoryPart(TREE::GetChildList<engine::GameObject>(_clearConditionInfo.get()), 1))
            _clearConditionGrid = grid->GetComponent<engine::UIGrid>();
    if ((_clearRewardPreview = StoryPart(left, static_cast<int>(LeftUIParts::FirstClearRewardPreview)))) {
        // The preview itself is a second way to the reward popup, bound to the same handler as the
        // top reward button.
        BindClick(_clearRewardPreview.get(), this, &BattleMenuPageModeDetailComponentStory::OnRewardButtonClick);
        const auto preview = TREE::GetChildList<engine::GameObject>(_clearRewardPreview.get());
        _clearRewardTitle = PartOf<engine::UILabel>(preview, static_cast<int>(ClearRewardPreviewParts::Title));
        _clearRewardGrid = PartOf<engine::UIGrid>(preview, static_cast<int>(ClearRewardPreviewParts::ItemGrid));
        _clearRewardLimitLabel = PartOf<engine::UILabel>(preview, static_cast<int>(ClearRewardPreviewParts::LimitCountLabel));
    }
    if ((_mapEffectInfo = StoryPart(left, static_cast<int>(LeftUIParts::MapEffectInfo)))) {
        const auto effect = TREE::GetChildList<engine::GameObject>(_mapEffectInfo.get());
        _mapEffectIcon = PartOf<engine::UISprite>(effect, static_cast<int>(MapEffectInfoParts::Icon));
        _mapEffectDescription = PartOf<engine::UILabel>(effect, static_cast<int>(MapEffectInfoParts::Description));
    }
    if ((_cardUseQuestTipInfo = StoryPart(left, static_cast<int>(LeftUIParts::CardUseQuestTipInfo)))) {
        _cardItemGrid = PartOf<engine::UIGrid>(TREE::GetChildList<engine::GameObject>(_cardUseQuestTipInfo.get()),
                                               static_cast<int>(CardUseQuestTipParts::CardGrid));
        // Exists only when the template has the tip section; SetCardUseQuestTipUI returns early
        // when it is null.
        _cardItemList = std::make_unique<ObjectPoolingList<StoryCardInfoItem>>(
            CARD_ITEM_PATH, _cardItemGrid ? &_cardItemGrid->gameObject() : nullptr, false);
    }
    if ((_tabButtonUI = StoryPart(left, static_cast<int>(LeftUIParts::TabButtonUI)))) {
        const auto tabs = TREE::GetChildList<engine::GameObject>(_tabButtonUI.get());
        _tipTabButton = StoryPart(tabs, static_cast<int>(TabButtonParts::TipButton));
        _rewardTabButton = StoryPart(tabs, static_cast<int>(TabButtonParts::RewardButton));
        BindClick(_tipTabButton.get(), this, &BattleMenuPageModeDetailComponentStory::CardTabButtonClick);
        BindClick(_rewardTabButton.get(), this, &BattleMenuPageModeDetailComponentStory::RewardTabButtonClick);
    }
}

void BattleMenuPageModeDetailComponentStory::BindBottomRightUI(engine::GameObject* bottomRightUI) {
    const auto bottom = TREE::GetChildList<engine::GameObject>(bottomRightUI);
    if ((_startButton = StoryPart(bottom, static_cast<int>(BottomRightUIParts::StartButton)))) {
        const auto start = TREE::GetChildList<engine::GameObject>(_startButton.get());
        _enabledStartButton = StoryPart(start, static_cast<int>(StartButtonParts::EnabledStartButton));
        _disabledStartButton = StoryPart(start, static_cast<int>(StartButtonParts::DisabledStartButton));
        // The click is bound to the parent of the enabled and disabled looks, so the same handler
        // serves both.
        BindClick(_startButton.get(), this, &BattleMenuPageModeDetailComponentStory::OnStartButtonClick);
    }
    _deckButton = StoryPart(bottom, static_cast<int>(BottomRightUIParts::DeckButton));
    // The handler is a member of the base class, so the object is cast to that class to agree with
    // the member pointer.
    BindClick(_deckButton.get(), static_cast<BattleMenuPageModeDetailComponentBase*>(this),
              &BattleMenuPageModeDetailComponentBase::OpenDeckViewAction);
    _specialOfferButton = StoryPart(bottom, static_cast<int>(BottomRightUIParts::SpecialOfferButton));
    BindClick(_specialOfferButton.get(), this, &BattleMenuPageModeDetailComponentStory::OnSpecialOfferButtonClick);
    if ((_rewardNotice = StoryPart(bottom, static_cast<int>(BottomRightUIParts::RewardNotice)))) {
        BindClick(_rewardNotice.get(), this, &BattleMenuPageModeDetailComponentStory::OnRewardNoticeClick);
        _rewardNoticeName = PartOf<engine::UILabel>(TREE::GetChildList<engine::GameObject>(_rewardNotice.get()),
                                                    static_cast<int>(RewardNoticeParts::RewardName));
    }
}

void BattleMenuPageModeDetailComponentStory::SetUISettingAction(std::function<void(bool)> setBackButtonActiveAction,
                                                                std::function<void(bool)> setDeckUIActiveAction) {
    _setBackButtonActiveAction = std::move(setBackButtonActiveAction);
    _setDeckUIActiveAction = std::move(setDeckUIActiveAction);
}

void BattleMenuPageModeDetailComponentStory::Active() {
    gameObject().SetActive(true);
    // Cleared before the focus call, which returns at once while the flag is set. Each activation
    // thus drops a world the user had browsed to and searches afresh.
    _focusTurnOverToUser = false;
    SetDataWithStageFocus();
    ShowTutorial();
    UpdateUserStoryRecordData();
    ShowWorldTourSoftTutorials();
}

// ---- The world shown ----

void BattleMenuPageModeDetailComponentStory::SetData(LadderTier tier, BattleModeType difficulty,
                                                     bool needFindingLastStory) {
    // The tier's row names one world per difficulty. A missing row gives -1 as the world number,
    // and SetUI then stops early if no world row is found for it.
    const TableStageDifficultyData* row = TableStageDifficulty::GetData(ToInt(tier));
    const auto index = StoryIndex();
    int mainStoryNo = -1;
    if (difficulty == BattleModeType::HardStory) {
        if (index) _mainStoryTableNoDictionary = index->GetSortedHardMainStoryTableNoDictionary();
        mainStoryNo = row ? row->storyHard() : -1;
    } else if (difficulty == BattleModeType::NormalStory) {
        if (index) _mainStoryTableNoDictionary = index->GetSortedNormalMainStoryTableNoDictionary();
        mainStoryNo = row ? row->storyNormal() : -1;
    } else {
        Debug::Log("[BattleMenuPageModeDetailComponentStory] wrong story mode difficulty key. key=" +
                   std::to_string(ToInt(difficulty)));
        // An unknown difficulty returns before the fields below change, so the world shown stays
        // as it was.
        return;
    }
    // Row, tier and difficulty are stored together before the redraw, because SetUI and its
    // helpers read them as one state.
    _mainStoryTableData = TableMainStory::GetData(mainStoryNo);
    _currentTier = tier;
    _currentMainStoryDifficulty = difficulty;
    // Refreshed before a stage can be selected, because SetUIActive chooses the look of the start
    // button from this flag.
    RefreshRewardReceiveableOnPrev();
    SetUI();
    // Needs the stage list that SetUI has just filled; earlier, the search would look through the
    // previous world's stages.
    if (needFindingLastStory) SelectStageInfoItemWithSubStoryTableNo(_currentTier, _latestSubStoryTableNo);
}

void BattleMenuPageModeDetailComponentStory::RefreshRewardReceiveableOnPrev() {
    // FindStory fills both results in one call; only the unclaimed reward matters here.
    StoryFindingData unrewarded, next;
    KROVUtil::FindStory(unrewarded, next);
    _isRewardReceiveableOnPrev = unrewarded.IsFindSuccess();
}

// False as well for a tier without a world in the current dictionary, which holds the worlds of
// one difficulty at a time.
bool BattleMenuPageModeDetailComponentStory::IsWorldCleared(LadderTier tier) const {
    auto it = _mainStoryTableNoDictionary.find(tier);
    return it != _mainStoryTableNoDictionary.end() && StorageUser::instance().IsMainStoryCleared(it->second);
}

// Asks the index for the normal Prologue rather than using the dictionary, which may hold the hard
// worlds at that moment. No index or no such world counts as not cleared.
bool BattleMenuPageModeDetailComponentStory::IsPrologueCleared() const {
    const auto index = StoryIndex();
    const int prologue = index ? index->GetNormalMainStoryTableNoByTier(LadderTier::Prologue) : -1;
    return prologue != -1 && StorageUser::instance().IsMainStoryCleared(prologue);
}

void BattleMenuPageModeDetailComponentStory::SetUI() {
    BattleMenuPageModeDetailComponentBase::SetUI();
    // This panel has its own start button, so the base's battle button is hidden once the base has
    // drawn its part.
    if (BattleButtonBase* button = battleButtonBase()) button->gameObject().SetActive(false);
    SetBattleMenuPagePlayButtonUI("", false);
    if (!_mainStoryTableData) {
        Debug::Log("[BattleMenuPageModeDetailComponentStory] SetUI, _mainStoryTableData is null.");
        return;
    }
    SetTitleUI();
    const auto index = StoryIndex();
    if (_stageSelectUI && index)
        if (const auto* stages = index->GetSubStoryTableDataList(_mainStoryTableData->no())) _stageSelectUI->SetData(*stages);
    // Neighbours are found by number: tier 3 looks for 2 and 4. The dictionary test below hides an
    // arrow that would lead to a tier without a world.
    const auto below = static_cast<LadderTier>(ToInt(_currentTier) - 1);
    const auto above = static_cast<LadderTier>(ToInt(_currentTier) + 1);
    ShowPanelPart(_prevMainStoryButton, _mainStoryTableNoDictionary.contains(below));
    // Going forward also needs a cleared Prologue; going back does not.
    ShowPanelPart(_nextMainStoryButton, IsPrologueCleared() && _mainStoryTableNoDictionary.contains(above));
    if (_worldBossTexture) {
        _worldBossTexture->mainTexture = ResourceLoader::LoadResource<engine::Texture>(
            _mainStoryTableData->resourceRoute() + _mainStoryTableData->resourceName(), true);
        // When no texture could be loaded the object is hidden, so neither an empty picture nor
        // the last world's boss remains.
        _worldBossTexture->gameObject().SetActive(_worldBossTexture->mainTexture != nullptr);
    }
    SetDifficultyUI();
    // Must precede SetMapDioramaUI and CenterMapDiorama, which work on the two dictionaries it
    // fills.
    BuildMapDioramaList();
    SetSpecialOfferButtonActive(false);
    SetMapDioramaUI();
    CenterMapDiorama();
    SetTopButtonUI();
    if (LobbyMain* lobby = LobbyMain::instance()) lobby->SetLobbyBackgroundPrefab(_mainStoryTableData->backGroundPrefabName());
}

void BattleMenuPageModeDetailComponentStory::SetTitleUI() {
    // Title and icon are hidden first, so a tier without a stage row does not keep the previous
    // world's name.
    if (_mainStoryTitleLabel) _mainStoryTitleLabel->gameObject().SetActive(false);
    if (_ipTypeIcon) _ipTypeIcon->gameObject().SetActive(false);
    const TableStageData* stage = TableStage::GetData(StageManager::GetTierStageTableNo(_currentTier));
    if (!stage) return;
    if (_mainStoryTitleLabel) {
        _mainStoryTitleLabel->gameObject().SetActive(true);
        _mainStoryTitleLabel->SetText(stage->mapNameText());
    }
    // A type of 0 has no logo to show, and the icon stays hidden.
    if (_ipTypeIcon && ToInt(stage->iPType()) != 0) {
        _ipTypeIcon->gameObject().SetActive(true);
        _ipTypeIcon->spriteName = KROVUtil::GetIPTypeLogoSpriteName(stage->iPType());
    }
}

void BattleMenuPageModeDetailComponentStory::SetDifficultyUI() {
    const bool hard = _currentMainStoryDifficulty == BattleModeType::HardStory;
    if (_difficultyLabel) _difficultyLabel->SetText(TableUIString::GetUIString(hard ? kHardUIString : kNormalUIString));
    const auto index = StoryIndex();
    // Looks up the same tier in the difficulty not shown; -1 means there is no such world, and the
    // switch button is hidden.
    const int other = !index ? -1
                      : hard ? index->GetNormalMainStoryTableNoByTier(_currentTier)
                             : index->GetHardMainStoryTableNoByTier(_currentTier);
    ShowPanelPart(_difficultyButton, other != -1);
}

// Builds the strip once. A missing scroll view or an empty dictionary returns before the flag is
// set, so a later redraw can try again; after success the same dioramas serve both difficulties.
void BattleMenuPageModeDetailComponentStory::BuildMapDioramaList() {
    if (_mapDioramaListCreated || !_mapDioramaScrollView || _mainStoryTableNoDictionary.empty()) return;
    engine::Ref<BattleMenuPageModeDetailComponentStory> self(this);
    int k = 0;
    for (const auto& [tier, mainNo] : _mainStoryTableNoDictionary) {
        // Raised before the creation check, so a diorama that fails leaves a gap instead of
        // shifting the others. With an interval of d the first stands at x = d, the second at 2d
        // and the third at 3d.
        ++k;
        engine::GameObject* created = ResourceLoader::CreatePrefab(MAP_DIORAMA_OBJECT_PATH, _mapDioramaScrollView.get(), false);
        auto* diorama = created ? created->GetComponent<StoryModeMapDioramaObject>() : nullptr;
        if (!diorama) continue;
        diorama->Initialize(
            [self](LadderTier t) { return self && self->GetSpecialOfferBuyAble(t); },
            [self](LadderTier t) { return self && self->GetHasSubStoryReward(t); });
        const engine::Vec3 at{k * DIORAMA_SCROLL_INTERVAL, 1, 1};
        created->SetLocalPosition(at);
        _mapDioramaObjectDictionary[tier] = diorama;
        // Kept so that CenterMapDiorama can find where each tier stands.
        _mapDioramaObjectLocalPositionDictionary[tier] = at;
    }
    if (auto* view = _mapDioramaScrollView->GetComponent<engine::UIScrollView>()) view->SetDragAmount(0, 0);
    _mapDioramaListCreated = true;
}

void BattleMenuPageModeDetailComponentStory::SetMapDioramaUI() {
    // Carries the opened state along the map's order: the first world is open, and each later one
    // is open when the world just before it is cleared. If A is cleared and B is not, then A and B
    // are open and C is closed.
    bool open = true;
    for (auto& [tier, diorama] : _mapDioramaObjectDictionary) {
        if (!diorama) continue;
        diorama->SetData(tier, open);
        diorama->SetState(tier == _currentTier);
        open = IsWorldCleared(tier);
    }
    for (auto& [tier, diorama] : _mapDioramaObjectDictionary) {
        if (!diorama) continue;
        // Only the current world and its direct neighbours are active: at tier 3 these are 2, 3
        // and 4.
        diorama->gameObject().SetActive(std::abs(ToInt(tier) - ToInt(_currentTier)) < 2);
        diorama->SetState(tier == _currentTier);
    }
}

// Springs the panel to the negated position of the tier's diorama: one standing at x = 30 is
// centred when the panel is at x = -30. Nothing moves when the tier has no diorama.
void BattleMenuPageModeDetailComponentStory::CenterMapDiorama() {
    auto it = _mapDioramaObjectLocalPositionDictionary.find(_currentTier);
    if (!_mapDioramaScrollView || it == _mapDioramaObjectLocalPositionDictionary.end()) return;
    const engine::Vec3 at = it->second;
    engine::SpringPanel::Begin(*_mapDioramaScrollView, {-at.x, -at.y, -at.z}, 20);
}

void BattleMenuPageModeDetailComponentStory::SetTopButtonUI() {
    const bool prologueCleared = IsPrologueCleared();
    if (_rankingButton) _rankingButton->SetActive(prologueCleared);
    if (_topButtonGrid) {
        // The grid has a different place while the ranking button is hidden. It is laid out again
        // afterwards because the number of visible buttons has changed.
        _topButtonGrid->SetLocalPosition(prologueCleared ? TOP_BUTTON_PARENT_ORIGIN_LOCAL_POSITION
                                                         : TOP_BUTTON_PARENT_TARGET_LOCAL_POSITION);
        if (auto* grid = _topButtonGrid->GetComponent<engine::UIGrid>()) grid->Reposition();
    }
    // Before the Prologue is cleared the player cannot leave the world tour.
    if (BackButton* back = BackButton::instance()) back->SetLock(!prologueCleared);
    // Keeps the page's visible back button in step with the lock set above.
    if (_setBackButtonActiveAction) _setBackButtonActiveAction(prologueCleared);
}

// Ignores a tier without a world in the current difficulty, so the arrow handlers can ask for one
// up or one down without checking the ends.
void BattleMenuPageModeDetailComponentStory::RefreshWithTier(LadderTier tier) {
    if (!_mainStoryTableNoDictionary.contains(tier)) return;
    SetData(tier, _currentMainStoryDifficulty, false);
    // From here on SetDataWithStageFocus leaves the chosen world alone, until Active or the end of
    // a reward directing clears the flag.
    _focusTurnOverToUser = true;
}

void BattleMenuPageModeDetailComponentStory::OnPrevMainStoryButtonClick() {
    RefreshWithTier(static_cast<LadderTier>(ToInt(_currentTier) - 1));
}

void BattleMenuPageModeDetailComponentStory::OnNextMainStoryButtonClick() {
    RefreshWithTier(static_cast<LadderTier>(ToInt(_currentTier) + 1));
}

// Stays on the same tier and swaps only the difficulty. SetDifficultyUI shows this button just
// when the other difficulty has a world for the tier.
void BattleMenuPageModeDetailComponentStory::OnDifficultyButtonClick() {
    SetData(_currentTier,
            _currentMainStoryDifficulty == BattleModeType::HardStory ? BattleModeType::NormalStory
                                                                     : BattleModeType::HardStory,
            false);
}

void BattleMenuPageModeDetailComponentStory::DioramaDragStart() { _dragStarted = true; }

void BattleMenuPageModeDetailComponentStory::DioramaDragEnd(float worldDeltaX) {
    // An end without a start is ignored, and clearing the flag makes each drag count once.
    if (!_dragStarted) return;
    _dragStarted = false;
    std::optional<LadderTier> asked;
    // A swipe to the right brings the previous world, one to the left the next. With a threshold
    // of 1, a travel of 1.5 at tier 4 asks for tier 3, -1.5 asks for tier 5, and 0.5 asks for
    // nothing.
    if (worldDeltaX > DIORAMA_SWIPE_THRESHOLD) asked = static_cast<LadderTier>(ToInt(_currentTier) - 1);
    else if (worldDeltaX < -DIORAMA_SWIPE_THRESHOLD) asked = static_cast<LadderTier>(ToInt(_currentTier) + 1);
    if (asked) {
        auto it = _mapDioramaObjectDictionary.find(*asked);
        // Once the Prologue is cleared, worlds that are still closed can be looked at too; before
        // that only opened ones are accepted.
        if (it != _mapDioramaObjectDictionary.end() && it->second && (IsPrologueCleared() || it->second->isOpened())) {
            RefreshWithTier(*asked);
            return;
        }
    }
    // Reached by a swipe that was too short or was refused; it springs the strip back to the
    // current world.
    CenterMapDiorama();
}

// ---- The focus ----

void BattleMenuPageModeDetailComponentStory::SetDataWithStageFocus() {
    // While the user's own choice of world holds, the automatic focus does nothing.
    if (_focusTurnOverToUser) return;
    StoryFindingData unrewarded, next;
    KROVUtil::FindStory(unrewarded, next);
    // The order of the search is an unclaimed reward, then the last stage played, then the next
    // stage to play. If none is found the panel stays as it is. Only the last-played case has
    // SetData select the stage that was found.
    if (unrewarded.IsFindSuccess()) {
        _latestSubStoryTableNo = unrewarded.subTableStoryNo();
        SetData(unrewarded.tier(), unrewarded.difficulty(), false);
        return;
    }
    StoryFindingData lastPlayed;
    GetLastPlayedStage(lastPlayed);
    if (lastPlayed.IsFindSuccess()) {
        _latestSubStoryTableNo = lastPlayed.subTableStoryNo();
        SetData(lastPlayed.tier(), lastPlayed.difficulty(), true);
        return;
    }
    if (!next.IsFindSuccess()) return;
    _latestSubStoryTableNo = next.subTableStoryNo();
    SetData(next.tier(), next.difficulty(), false);
}

void BattleMenuPageModeDetailComponentStory::SelectStageInfoItemWithSubStoryTableNo(LadderTier tier,
                                                                                     int subStoryTableNo) {
    // Another tier is opened in normal difficulty. Passing false keeps SetData from making a
    // selection of its own before the one below.
    if (tier != LadderTier::NONE && tier != _currentTier) SetData(tier, BattleModeType::NormalStory, false);
    if (!_stageSelectUI) return;
    // If the world below is not cleared, the first stage is shown instead of the one asked for: at
    // tier 4 this happens while tier 3 is unfinished. A world below that is missing from the
    // dictionary counts as not cleared.
    if (ToInt(tier) > ToInt(LadderTier::Prologue) && !IsWorldCleared(static_cast<LadderTier>(ToInt(tier) - 1))) {
        SelectStageInfoItem(_stageSelectUI->GetStageButton(0));
        return;
    }
    // A stage number not in this world's list leaves the selection unchanged.
    if (StoryModeStageInfoItem* button = _stageSelectUI->FindStageButton([subStoryTableNo](StoryModeStageInfoItem* item) {
            return item->subStoryTableData() && item->subStoryTableData()->no() == subStoryTableNo;
        }))
        _stageSelectUI->Select(button);
}

// ---- The selected stage ----

void BattleMenuPageModeDetailComponentStory::SelectStageInfoItem(StoryModeStageInfoItem* item) {
    // Lookups such as GetStageButton(0) can pass null here when there is no button.
    if (!item) return;
    if (const TableSubStoryData* row = item->subStoryTableData()) {
        // The order of these calls matters. SetClearQuestInfoUI places its lines by whether the
        // reward preview is visible, so the preview comes first; SetCardUseQuestTipUI may hide the
        // preview again, so it comes last.
        SetMapEffectUI(*row);
        SetClearRewardPreview(*row);
        SetClearQuestInfoUI(row);
        SetCardUseQuestTipUI(row);
    } else {
        Debug::Log("[BattleMenuPageDetailComponentStory] SelectStageInfoItem, selected item's subStoryTableData is null.");
    }
    // Reads the stage from the stage list's current button, not from the item passed in here.
    SetUIActive();
    // A locked stage can still be looked at; the panels above are filled before the message
    // appears. The next stage in line gets no message although it is locked.
    if (item->currentStageState() == StoryModeStageInfoItem::StageState::kLock && !item->isNextStage())
        RefuseStory(kLockedStageUIString);
}

void BattleMenuPageModeDetailComponentStory::SetMapEffectUI(const TableSubStoryData& row) {
    const TableBattleRuleData* rule = TableBattleRule::GetData(row.battleRuleInfo());
    // A battle map effect of -1 means the rule has none; a missing rule row hides the panel as
    // well.
    const bool shown = rule && rule->battleMapEffect() != -1;
    ShowPanelPart(_mapEffectInfo, shown);
    if (!shown) return;
    if (_mapEffectIcon) _mapEffectIcon->spriteName = rule->mapEffect();
    if (_mapEffectDescription) _mapEffectDescription->SetText(rule->mapEffectNameText());
}

void BattleMenuPageModeDetailComponentStory::SetClearRewardPreview(const TableSubStoryData& row) {
    // Hidden first, so that the early returns below do not leave another stage's rewards on show.
    ShowPanelPart(_clearRewardPreview, false);
    const bool repeat = StorageUser::instance().IsSubStoryRewardReceived(row.no());
    // Once the first-clear reward is taken, only a repeatable stage with a repeat reward other
    // than -1 still has something to preview.
    if (repeat && !(row.repeatType() == RepeatType::Repeat && row.storyRepeatReward() != -1)) return;
    if (_clearRewardLimitLabel) _clearRewardLimitLabel->gameObject().SetActive(repeat);
    std::vector<int> items;
    if (repeat) {
        // The repeat reward lies two steps away: the pack's first item names a box, and the box
        // lists the actual rewards. An empty list at either step ends the preview, which also
        // keeps front() from being called on an empty list.
        const TableShopItemPackData* pack = TableShopItemPack::GetData(row.storyRepeatReward());
        if (!pack || pack->shopItemLinkList().empty()) return;
        const TableItemBoxData* box = TableItemBox::GetData(pack->shopItemLinkList().front());
        if (!box || box->rewardLinkList().empty()) return;
        // A copy, because the mode's victory reward may be appended below and the table's own list
        // must not grow.
        items = box->rewardLinkList();
        if (_mainStoryTableData)
            if (const auto* mode = TableBattleMode::GetDataByType(_mainStoryTableData->modeType());
                mode && !mode->victoryWealthRewardLinkList().empty())
                items.push_back(mode->victoryWealthRewardLinkList().front());
        if (_clearRewardTitle) _clearRewardTitle->SetText(TableUIString::GetUIString(kRepeatTitleUIString));
        if (_clearRewardLimitLabel) {
            // No limit record counts as none gained yet, so with a daily maximum of 5 the label
            // reads 0 / 5.
            const auto limit = StorageUser::instance().GetShopItemLimitData(QVConst::DAILY_PACK_STORY_REWARD_DATA);
            _clearRewardLimitLabel->SetText(
                std::to_string(limit ? limit->count() : 0) + " / " +
                std::to_string(TableShopItem::GetAbleToGainCount(QVConst::DAILY_PACK_STORY_REWARD_DATA)));
        }
    } else {
        const TableShopItemPackData* pack = TableShopItemPack::GetData(row.storyFirstClearReward());
        if (!pack) return;
        // For a first clear the pack's items are shown directly, without the step through an item
        // box.
        items = pack->shopItemLinkList();
        if (_clearRewardTitle) _clearRewardTitle->SetText(TableUIString::GetUIString(kFirstClearTitleUIString));
    }
    if (items.empty()) return;
    ShowPanelPart(_clearRewardPreview, true);
    // The entries are reused between stages, so those of the last preview are hidden before the
    // needed ones are switched on again.
    for (auto& item : _clearRewardList)
        if (item) item->gameObject().SetActive(false);
    size_t used = 0;
    // i counts the rewards looked at and used counts the entries shown. An unknown item thus takes
    // one of the preview's places but leaves no gap in the grid: of three rewards with the second
    // unknown, two entries appear.
    for (size_t i = 0; i < items.size() && i < PRODUCT_INFO_IN_PREVIEW_MAX; ++i) {
        const TableShopItemData* shopItem = TableShopItem::GetData(items[i]);
        if (!shopItem) continue;
        // A new entry is created only when the existing ones are used up; if that fails, the loop
        // ends and the entries already filled stay visible.
        if (used == _clearRewardList.size()) {
            engine::GameObject* created = ResourceLoader::CreatePrefab(
                std::string(QVConst::PRODUCT_ITEM_INFO_PREFAB_PATH),
                _clearRewardGrid ? &_clearRewardGrid->gameObject() : nullptr, false);
            auto* info = created ? created->GetComponent<ProductItemInfo>() : nullptr;
            if (!info) break;
            info->Initialize();
            _clearRewardList.emplace_back(info);
        }
        ProductItemInfo* info = _clearRewardList[used++].get();
        if (!info) continue;
        info->gameObject().SetActive(true);
        info->SetData(shopItem, 0, _currentTier, ProductItemInfo::DisplayType::Simplify, false);
    }
    if (_clearRewardGrid) _clearRewardGrid->Reposition();
}

void BattleMenuPageModeDetailComponentStory::SetClearQuestInfoUI(const TableSubStoryData* row) {
    if (!row) {
        Debug::Log("[BattleMenuPageModeDetailComponentStory] SetClearConditionInfoUI, subStoryTableData is null");
        return;
    }
    ShowPanelPart(_clearConditionInfo, true);
    // These four lists run in parallel, one position per condition. The size test below is what
    // allows the loop to index them all with the same i.
    const auto& types = row->storyFirstClearConditionalList();
    const auto& names = row->questNameTextList();
    const auto& values = row->firstClearConditionalValueList();
    const auto& subValues = row->firstClearConditionalSubValueList();
    if (values.size() != names.size() || values.size() != types.size() || subValues.size() != values.size()) {
        Debug::Log("[BattleMenuPageModeDetailComponentStory] SetClearConditionInfoUI, Clear Conditional Data Count is "
                   "not equal.");
        return;
    }
    // Relies on SetClearRewardPreview having run for this stage. With the preview visible the
    // conditions take the position and line spacing meant to go with it, otherwise the separate
    // ones.
    const bool withPreview = _clearRewardPreview && _clearRewardPreview->activeSelf();
    if (_clearConditionInfo)
        _clearConditionInfo->SetLocalPosition(withPreview ? QUEST_UI_ORIGIN_LOCAL_POSITION : QUEST_UI_SEPERATE_LOCAL_POSITION);
    if (_clearConditionGrid)
        _clearConditionGrid->cellHeight = withPreview ? QUEST_UI_ORIGIN_GRID_INTERVAL : QUEST_UI_SEPERATE_GRID_INTERVAL;
    // Lines are reused, so a stage with two conditions after one with three must not keep the
    // third line visible.
    for (ClearQuestInfoItem& line : _clearQuestInfoItemList) line.SetActive(false);
    bool met[3];
    StorageUser::instance().GetSubStoryClearCondition(row->no(), met[0], met[1], met[2]);
    for (size_t i = 0; i < types.size(); ++i) {
        // The list grows in step with i, so one new line is enough to make position i valid.
        if (i >= _clearQuestInfoItemList.size()) {
            engine::GameObject* created = ResourceLoader::CreatePrefab(
                CLEAR_QUEST_INFO_PATH, _clearConditionGrid ? &_clearConditionGrid->gameObject() : nullptr, false);
            if (!created) break;
            _clearQuestInfoItemList.emplace_back(created);
        }
        ClearQuestInfoItem& line = _clearQuestInfoItemList[i];
        line.SetActive(true);
        bool isTimer = false, isFail = false;
        const std::string name = KROVUtil::GetSingleQuestTargetNameStr(types[i], values[i], names[i]);
        const std::string info = KROVUtil::GetSingleQuestTargetClearConditionValueStr(
            types[i], 0, static_cast<float>(values[i]), static_cast<float>(subValues[i]), isTimer, isFail);
        // The record holds results for three conditions only. The test on i keeps a fourth line
        // from reading past the array and draws it as not met.
        line.SetData(i < 3 && met[i], name, info, isTimer, false);
    }
    if (_clearConditionGrid) _clearConditionGrid->Reposition();
}

void BattleMenuPageModeDetailComponentStory::SetCardUseQuestTipUI(const TableSubStoryData* row) {
    // Tip and both tabs are hidden first, so the returns below leave a stage without tip cards in
    // the plain layout.
    ShowPanelPart(_cardUseQuestTipInfo, false);
    ShowPanelPart(_tabButtonUI, false);
    ShowPanelPart(_tipTabButton, false);
    ShowPanelPart(_rewardTabButton, false);
    if (!row) {
        Debug::Log("[BattleMenuPageModeDetailComponentStory] SetCardUseQuestTipUI, subStoryTableData is null");
        return;
    }
    const auto record = StorageUser::instance().GetSubStoryData(row->no());
    // A stage already completed needs no card tip; a stage without a record counts as not
    // completed.
    if ((record && record->IsComplete()) || !_cardItemList) return;
    _cardItemList->SetAllObjectActive(false);
    const auto& types = row->storyFirstClearConditionalList();
    const auto& values = row->firstClearConditionalValueList();
    // Bounded by both lists, since this method does not check that their lengths agree. For a
    // card-use condition the value is passed to the card item as its data.
    for (size_t i = 0; i < types.size() && i < values.size(); ++i)
        if (types[i] == QuestTargetType::StorySelectCardUse)
            if (StoryCardInfoItem* item = _cardItemList->GetObject()) item->SetData(values[i]);
    // The tabs appear only if at least one condition asks for a card.
    if (_cardItemList->ActivatedItemCount() == 0) return;
    ShowPanelPart(_cardUseQuestTipInfo, true);
    ShowPanelPart(_tabButtonUI, true);
    if (_cardItemGrid) _cardItemGrid->Reposition();
    // Starts on the tip tab, the same state that CardTabButtonClick sets up: tip shown, preview
    // hidden, and only the button to the rewards visible.
    ShowPanelPart(_clearRewardPreview, false);
    ShowPanelPart(_rewardTabButton, true);
}

// Only the button of the tab that is not shown stays visible, so this handler and
// RewardTabButtonClick undo each other.
void BattleMenuPageModeDetailComponentStory::CardTabButtonClick() {
    ShowPanelPart(_tipTabButton, false);
    ShowPanelPart(_rewardTabButton, true);
    ShowPanelPart(_clearRewardPreview, false);
    ShowPanelPart(_cardUseQuestTipInfo, true);
}

void BattleMenuPageModeDetailComponentStory::RewardTabButtonClick() {
    ShowPanelPart(_rewardTabButton, false);
    ShowPanelPart(_tipTabButton, true);
    ShowPanelPart(_clearRewardPreview, true);
    ShowPanelPart(_cardUseQuestTipInfo, false);
}

void BattleMenuPageModeDetailComponentStory::SetUIActive() {
    StoryModeStageInfoItem* selected = _stageSelectUI ? _stageSelectUI->currentStageButton() : nullptr;
    const TableSubStoryData* row = selected ? selected->subStoryTableData() : nullptr;
    // With no stage selected, or a button without a table row, the buttons keep their last state.
    if (!row) return;
    const auto record = StorageUser::instance().GetSubStoryData(row->no());
    const bool complete = record && record->IsComplete();
    // Complete but not yet claimed: the notice then replaces both the start button and the deck.
    const bool rewardWaiting = complete && !record->isGetReward();
    if (rewardWaiting && _rewardNoticeName)
        _rewardNoticeName->SetText(TableShopItemPack::GetPackageNameText(row->storyFirstClearReward()));
    // An uncompleted stage can be started; a completed one whose reward is claimed only if it is
    // repeatable. A waiting reward must be claimed first.
    const bool startable = !rewardWaiting && (!(complete && record->isGetReward()) || row->repeatType() == RepeatType::Repeat);
    ShowPanelPart(_rewardNotice, rewardWaiting);
    const bool locked = selected->currentStageState() == StoryModeStageInfoItem::StageState::kLock;
    // The deck needs a cleared Prologue and a stage that is unlocked or next in line. A locked
    // next stage therefore shows the deck but no start button.
    const bool deckAllowed = IsPrologueCleared() && (!locked || selected->isNextStage());
    if (_setDeckUIActiveAction) _setDeckUIActiveAction(!rewardWaiting && deckAllowed);
    ShowPanelPart(_startButton, !locked && startable);
    // While a reward is unclaimed somewhere in the story, stages not yet completed show the
    // disabled look; completed ones keep the enabled one.
    const bool disabledLook = _isRewardReceiveableOnPrev && !complete;
    ShowPanelPart(_enabledStartButton, !disabledLook);
    ShowPanelPart(_disabledStartButton, disabledLook);
}

// ---- Rewards and the special offer ----

void BattleMenuPageModeDetailComponentStory::OnRewardButtonClick() {
    auto* popup = PopupBase::GetPopup<StoryModeRewardPopup>(UIPopupNo::kStoryModeRewardPopup);
    if (!popup) return;
    popup->OpenDefaultPopup();
    popup->SetData(_mainStoryTableNoDictionary, _currentTier, 0);
}

void BattleMenuPageModeDetailComponentStory::OnMapInfoButtonClick() {
    if (_currentTier == LadderTier::NONE || !_mapInfoPage) return;
    // The same button opens and closes the page.
    if (_mapInfoPage->isOpen()) _mapInfoPage->ClosePage();
    else _mapInfoPage->OpenPage(_currentTier);
}

void BattleMenuPageModeDetailComponentStory::OnRankingButtonClick() {
    if (PlayerRankingOpening* rankings = PlayerRankingOpening::Installed())
        rankings->OpenPlayerRanking(UIPopupNo::kWorldTourRanking);
}

void BattleMenuPageModeDetailComponentStory::OnRewardNoticeClick() {
    StoryModeStageInfoItem* selected = _stageSelectUI ? _stageSelectUI->currentStageButton() : nullptr;
    if (!selected) return;
    const TableSubStoryData* row = selected->subStoryTableData();
    if (!row) {
        Debug::Log("[BattleMenuPageModeDetailComponentStory] OnRewardNoticeClick, subStoryTableData is null...");
        return;
    }
    // The reply arrives later, so it goes through a Ref that is tested before the panel is
    // touched.
    engine::Ref<BattleMenuPageModeDetailComponentStory> self(this);
    BattleRequests::instance().RequestSubStoryClear(
        row->no(), [self](int pack, const GameInfoNetManager::ProductList& products,
                          const GameInfoNetManager::ProductList& fromPack) {
            if (self) self->OnReceiveSubStoryClear(pack, products, fromPack);
        });
}

void BattleMenuPageModeDetailComponentStory::OnReceiveSubStoryClear(int shopItemPackTableNo,
                                                                    const GameInfoNetManager::ProductList& products,
                                                                    const GameInfoNetManager::ProductList& productsFromPack) {
    // The stored list belongs to one user, as its key is built from the user number. Cards just
    // received are taken off it before the directing starts.
    const std::string newCards = QVConst::UserKey(QVConst::NEW_CARD_DIRECTING_LIST, StorageUser::instance().userNo());
    for (const ProductData& product : products)
        if (product.wealthType() == WealthType::Card) QVPlayerPrefs::RemoveList(newCards, product.no());
    SetUIActive();
    engine::Ref<BattleMenuPageModeDetailComponentStory> self(this);
    // Runs when the directing ends, or at once when there is no directing component, so the
    // follow-up steps happen either way.
    auto onEnd = [self] {
        if (self) self->OnRewardDirectingEnd();
    };
    if (ProductDirectingComponent* directing = productDirectingComponent())
        directing->StartDirecting(shopItemPackTableNo, products, productsFromPack, {}, onEnd);
    else onEnd();
    RefreshRewardReceiveableOnPrev();
}

void BattleMenuPageModeDetailComponentStory::OnRewardDirectingEnd() {
    if (FixedUI* topBar = FixedUI::instance()) topBar->UpdateUIData();
    OpenSpecialOfferIfLastStageCleared();
    // Gives the focus back to the automatic search, so the next SetDataWithStageFocus may move on
    // from this world.
    _focusTurnOverToUser = false;
    StoryModeStageInfoItem* selected = _stageSelectUI ? _stageSelectUI->currentStageButton() : nullptr;
    if (selected) selected->UpdateState();
    // The selected stage's card and button are refreshed from the new record, since the reward was
    // claimed while both were on screen.
    if (SelectedStageInfo* card = _stageSelectUI ? _stageSelectUI->selectedStageInfo() : nullptr)
        card->ForceUpdateClearFlag(true, true);
}

void BattleMenuPageModeDetailComponentStory::OpenSpecialOfferIfLastStageCleared() {
    // Opens the offer only when the selected stage is the last of its world.
    if (!_stageSelectUI || !_mainStoryTableData) return;
    StoryModeStageInfoItem* last = nullptr;
    // GetStageButton ends the loop by returning null past the last button, which leaves the final
    // one in last; a world without buttons leaves it null.
    for (int i = 0; StoryModeStageInfoItem* button = _stageSelectUI->GetStageButton(i); ++i) last = button;
    if (!last || last != _stageSelectUI->currentStageButton()) return;
    // Worlds in this list do not open the offer on their own; the offer button calls
    // OpenSpecialOfferPopup directly and skips this test.
    if (std::find(_forceOpenExeptMainStoryTableNoList.begin(), _forceOpenExeptMainStoryTableNoList.end(),
                  _mainStoryTableData->no()) != _forceOpenExeptMainStoryTableNoList.end())
        return;
    OpenSpecialOfferPopup(_currentTier);
}

// false does not mean hidden: the button still shows when the world's clear reward is found in the
// pack table. true only skips that lookup; a negative reward or a tutorial number that is too low
// hides the button in both cases.
void BattleMenuPageModeDetailComponentStory::SetSpecialOfferButtonActive(bool isForceActive) {
    ShowPanelPart(_specialOfferButton, false);
    if (!_mainStoryTableData || _mainStoryTableData->mainStoryClearReward() < 0) return;
    TutorialProcessInfo* tutorial = TutorialProcessInfo::instance();
    if (!tutorial || tutorial->GetNormalTypeCurrentTutorialTableNo() <= kSpecialOfferTutorialStep) return;
    ShowPanelPart(_specialOfferButton,
             isForceActive || TableShopItemPack::GetData(_mainStoryTableData->mainStoryClearReward()) != nullptr);
}

void BattleMenuPageModeDetailComponentStory::OnSpecialOfferButtonClick() { OpenSpecialOfferPopup(_currentTier); }

void BattleMenuPageModeDetailComponentStory::OpenSpecialOfferPopup(LadderTier tier) {
    auto* popup = PopupBase::GetPopup<StoryModeSpecialOfferPopup>(UIPopupNo::kStoryModeSpecialOfferPopup);
    if (!popup) return;
    popup->OpenDefaultPopup();
    engine::Ref<BattleMenuPageModeDetailComponentStory> self(this);
    popup->SetData(tier, [self](const ShopBuyItemData& item, bool isSpecialPackage) {
        if (self) self->OnPurchaseSpecialOffer(item, isSpecialPackage);
    });
}

void BattleMenuPageModeDetailComponentStory::OnPurchaseSpecialOffer(const ShopBuyItemData& shopBuyItemData,
                                                                    bool /*isSpecialPackage*/) {
    if (!KROVUtil::IsAbleToBuyItem(shopBuyItemData, false)) return;
    engine::Ref<BattleMenuPageModeDetailComponentStory> self(this);
    // Copied out because the reply comes later, when the referenced item may no longer exist.
    const int packNo = shopBuyItemData.no();
    // The first callback is a static function and needs no panel, so a pack that is no longer sold
    // is recorded even if the panel is gone. The second callback tests the panel first.
    ShopItemRequests::instance().RequestShopBuy(
        packNo, &BattleMenuPageModeDetailComponentStory::SetShopDisableItem,
        [self, packNo](const GameInfoNetManager::ProductList& products, const GameInfoNetManager::ProductList& fromPack) {
            if (!self) return;
            self->SetSpecialOfferButtonActive(false);
            const TableShopItemPackData* pack = TableShopItemPack::GetData(packNo);
            KROVUtil::OnToastMessageAndEffectSound(
                rules::FormatUIString("BattleMenuPageModeDetailComponentStory", 459, {pack ? pack->packageNameText() : std::string()}),
                "Sound/Se/", "success_sound");
            if (ProductDirectingComponent* directing = self->productDirectingComponent())
                directing->StartDirecting(packNo, products, fromPack, {}, [] {
                    if (FixedUI* topBar = FixedUI::instance()) topBar->UpdateUIData();
                });
        });
}

// Marks the pack as disabled in the shop's stored state before telling the user in a message.
void BattleMenuPageModeDetailComponentStory::SetShopDisableItem(int shopItemPackTableNo) {
    StorageShop::instance().SetShopDisableItem(shopItemPackTableNo);
    GlobalMessagePopup::instance().OpenPopup(GlobalMessagePopup::PopupType::Yes, TableUIString::GetUIString(405),
                                             TableUIString::GetUIString(937));
}

bool BattleMenuPageModeDetailComponentStory::GetSpecialOfferBuyAble(LadderTier tier) const {
    // IsWorldCleared is true only for a tier found in the dictionary, so the at() below cannot
    // throw.
    if (tier == LadderTier::NONE || !IsWorldCleared(tier)) return false;
    const int pack = TableMainStory::GetMainStoryClearReward(_mainStoryTableNoDictionary.at(tier));
    const TableShopItemPackData* row = TableShopItemPack::GetData(pack);
    if (!row) return false;
    const auto bought = StorageShop::instance().GetShopItemPackData(pack);
    // Bought packs are subtracted from the allowed number: with a limit of 2 and one bought, 1 is
    // left and the offer stands; after the second it does not. No purchase record counts as none
    // bought.
    return row->repeatCount() - (bought ? bought->buyCount() : 0) > 0;
}

bool BattleMenuPageModeDetailComponentStory::GetHasSubStoryReward(LadderTier tier) const {
    auto it = _mainStoryTableNoDictionary.find(tier);
    const auto index = StoryIndex();
    if (tier == LadderTier::NONE || it == _mainStoryTableNoDictionary.end() || !index) return false;
    const auto* stages = index->GetSubStoryTableDataList(it->second);
    if (!stages) return false;
    // One completed stage with an unclaimed reward is enough; null stages and stages without a
    // record are passed over.
    return std::any_of(stages->begin(), stages->end(), [](const TableSubStoryData* stage) {
        const auto record = stage ? StorageUser::instance().GetSubStoryData(stage->no()) : nullptr;
        return record && record->IsComplete() && !record->isGetReward();
    });
}

void BattleMenuPageModeDetailComponentStory::SetBGM() {
    // A world without a music name leaves the music as it is.
    if (!_mainStoryTableData || !KROVUtil::HasStringValue(_mainStoryTableData->bGMResourceName())) return;
    if (BGMController* bgm = BGMController::instance()) bgm->SetBGM(_mainStoryTableData->bGMResourceName(), true, 1, true);
}

}  // namespace krov
