/*
 * Declares the story side of the battle menu: a start button, a swipe listener for the strip of
 * worlds, and the panel that joins them with a stage list and a world info page. The panel keeps
 * the chosen tier and difficulty, and its per-world state sits in maps keyed by LadderTier. A
 * battle start leads from OnStartButtonClick to a request made with a mode and a stage row, and
 * replies come back through the OnReceive methods. The tutorial has its own claim, purchase and
 * battle start beside the ordinary ones, and reports its progress through callbacks.
 */
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/Math.h"
#include "engine/ui/Pointer.h"
#include "framework/ObjectPoolingList.h"
#include "framework/enums/BattleModeType.h"
#include "framework/enums/LadderTier.h"
#include "modes/menu/BattleMenuPageModeDetailComponentBase.h"
#include "net/http/GameInfoNetManager.h"
#include "widgets/ClearQuestInfoItem.h"

namespace engine {
class SpringPanel;
class UIButton;
class UIGrid;
class UILabel;
class UISprite;
class UITexture;
}  // namespace engine

namespace krov {

class MapInfoPage;
class ProductItemInfo;
class StageSelectUI;
class StoryCardInfoItem;
class StoryFindingData;
class StoryModeMapDioramaObject;
class StoryModeStageInfoItem;
class TableMainStoryData;
class TableSubStoryData;
class ShopBuyItemData;

// The story's start button on the battle menu page: never locked or greyed,
// no reward strip; its play action is the story panel's start.
class BattleButtonStory : public BattleButtonBase {
public:
    enum class StoryParts : int { kRewardParent = 10 };

    bool Initialize(BattleModeStageIndex index, BattleModeType mode) override;
    void SetUI() override;
    bool IsDisableBackgroundActive() const override { return false; }
    bool IsLock() const override { return false; }

protected:
    // Passes straight to the base, so a change to how a story battle starts belongs in the base or
    // in the panel's OnStartButtonClick, not here.
    void PlayBattleAction() override { BattleButtonBase::PlayBattleAction(); }

private:
    engine::Ref<BattleButtonBaseRewardComponent> _battleButtonBaseRewardComponent;
};

// Forwards a swipe over the world strip: the press and the release, with
// the pointer's travel in world units.
class StoryMapDioramaSwipe : public engine::Component, public engine::PointerHandler {
public:
    // Both callbacks are empty until an owner assigns them. Invoking an empty std::function throws
    // std::bad_function_call, so a call needs an assignment or a test first.
    std::function<void()> onDragStart;
    std::function<void(float worldDeltaX)> onDragEnd;

    void OnPointerDragStart() override;
    void OnPointerDrag(engine::Vec2 delta) override;
    void OnPointerDragEnd() override;

private:
    // A drag event brings only its own delta, so the distance handed over at release has to be
    // summed between the events. The sum must restart from zero for each press, or one swipe's
    // distance would carry over into the next.
    float _travelX = 0;
};

// The world tour on the battle menu page: one world at a time with its
// stages, the selected stage's conditions, reward and map effect, the
// first-clear reward claim, the world's special offer and the start of a
// stage's battle; after a battle it plays the stars the battle gained.
class BattleMenuPageModeDetailComponentStory : public BattleMenuPageModeDetailComponentBase {
public:
    // Child numbers of the panel's top-level groups. The enums below number the children inside
    // one group, so a number means something only together with its parent: 1 is
    // MainStoryInfoPanel under StoryInfo but TipButton under TabButtonUI.
    enum class Parts : int {
        StoryInfo = 11, StageSelectUI = 12, TopRightUI = 21, LeftUI = 22, RightUI = 23, BottomLeftUI = 24,
        BottomRightUI = 25, MapInfoPage = 100
    };
    enum class StoryInfoParts : int {
        MainStoryInfoPanel = 1, MapDioramaObjectListParent = 2, MapDioramaObjectEventTrigger = 3, DifficultyUI = 4
    };
    enum class MainStoryInfoPanelParts : int {
        MainStoryTitleLabel = 1, IpTypeIcon = 2, PrevMainStoryButton = 10, NextMainStoryButton = 11
    };
    // Numbering starts at 0 here, as it does in TopUIParts and ClearRewardPreviewParts, so 0 is a
    // real part and cannot serve as a "no part" value.
    enum class DifficultyButtonParts : int { DifficultyButton = 0, DifficultyLabel = 1, DifficultyIcon = 2 };
    enum class TopUIParts : int { ButtonGrid = 0, RewardButton = 1, MapInfoButton = 2, RankingButton = 3 };
    enum class RightUIParts : int { WorldBossTexture = 1 };
    enum class LeftUIParts : int {
        SubStoryClearConditionInfo = 1, FirstClearRewardPreview = 2, MapEffectInfo = 3, CardUseQuestTipInfo = 4,
        TabButtonUI = 10
    };
    enum class ClearRewardPreviewParts : int { Title = 0, ItemGrid = 1, InvisibleRewardMark = 2, LimitCountLabel = 3 };
    enum class MapEffectInfoParts : int { Icon = 1, Description = 2 };
    enum class CardUseQuestTipParts : int { CardGrid = 1 };
    enum class TabButtonParts : int { TipButton = 1, RewardButton = 2 };
    enum class BottomRightUIParts : int { StartButton = 1, DeckButton = 2, SpecialOfferButton = 3, RewardNotice = 4 };
    enum class StartButtonParts : int { EnabledStartButton = 1, DisabledStartButton = 2 };
    enum class RewardNoticeParts : int { RewardName = 1, RewardNewMark = 2 };

    // These resource paths are plain strings that the compiler cannot check; a moved or renamed
    // asset shows up only at run time.
    static constexpr const char* MAP_DIORAMA_OBJECT_PATH = "ListItem/StoryModeMapObject";
    static constexpr const char* CLEAR_QUEST_INFO_PATH = "ListItem/StoryModeClearQuestInfo";
    static constexpr const char* CARD_ITEM_PATH = "ListItem/StoryCardInfoItem";
    static constexpr int PRODUCT_INFO_IN_PREVIEW_MAX = 4;
    static constexpr float DIORAMA_SCROLL_INTERVAL = 120;
    // The quest list has two layouts, each made of a grid interval and a local position: 60 with y
    // at -12, or 90 with y at 35. The second is 47 units further along y and 30 wider in spacing,
    // so the two values of a layout have to be switched together.
    static constexpr float QUEST_UI_ORIGIN_GRID_INTERVAL = 60;
    static constexpr float QUEST_UI_SEPERATE_GRID_INTERVAL = 90;
    // The two positions differ in x alone: from -140 to -55 is a shift of 85, with y and z
    // unchanged.
    static constexpr engine::Vec3 TOP_BUTTON_PARENT_ORIGIN_LOCAL_POSITION{-140, -54, 0};
    static constexpr engine::Vec3 TOP_BUTTON_PARENT_TARGET_LOCAL_POSITION{-55, -54, 0};
    static constexpr engine::Vec3 QUEST_UI_ORIGIN_LOCAL_POSITION{192, -12, 0};
    static constexpr engine::Vec3 QUEST_UI_SEPERATE_LOCAL_POSITION{192, 35, 0};
    // A swipe shorter than this, in world units, recentres on the world shown.
    static constexpr float DIORAMA_SWIPE_THRESHOLD = 0.2f;

    bool Initialize(BattleModeStageIndex index, std::function<void()> changeBattleModeButtonClickAction,
                    std::function<void()> battleMenuPageOpenDeckViewAction,
                    const BattleMenuPageDelegateData& bundle) override;
    // The back button and the deck UI lie outside this panel, which reaches them only through
    // these two callbacks. They are empty before this call, so it has to come before any step that
    // shows or hides either one.
    void SetUISettingAction(std::function<void(bool)> setBackButtonActiveAction,
                            std::function<void(bool)> setDeckUIActiveAction);
    void SetUI() override;
    void Active() override;

    void SetData(LadderTier tier, BattleModeType difficulty, bool needFindingLastStory);
    void RefreshWithTier(LadderTier tier);
    // Selects by table number, for callers that hold no list item; SelectStageInfoItem takes the
    // item itself.
    void SelectStageInfoItemWithSubStoryTableNo(LadderTier tier, int subStoryTableNo);
    void SetDataWithStageFocus();
    void SelectStageInfoItem(StoryModeStageInfoItem* item);
    // This query and the next take a tier instead of reading the current one, so they can be asked
    // about a world that is not on display. Being const, they leave the selection alone.
    bool GetHasSubStoryReward(LadderTier tier) const;
    bool GetSpecialOfferBuyAble(LadderTier tier) const;

    void OnPrevMainStoryButtonClick();
    void OnNextMainStoryButtonClick();
    void OnDifficultyButtonClick();
    void OnRewardButtonClick();
    void OnRewardNoticeClick();
    void OnSpecialOfferButtonClick();
    void OnMapInfoButtonClick();
    void OnRankingButtonClick();
    // The cards a stage's quests ask for, in place of its reward preview
    // until the reward tab is chosen; nothing for a stage already complete.
    void SetCardUseQuestTipUI(const TableSubStoryData* subStoryTableData);
    void CardTabButtonClick();
    void RewardTabButtonClick();
    // Has the same signature as StoryMapDioramaSwipe::onDragStart, and DioramaDragEnd the same as
    // onDragEnd, so the pair can be wired to that component directly.
    void DioramaDragStart();
    // The travel is judged against DIORAMA_SWIPE_THRESHOLD: 0.15 is too short and recentres on the
    // same world, while 0.5 counts as a swipe.
    void DioramaDragEnd(float worldDeltaX);
    // Switches the music to the main story's own track, when it names one.
    // No flow of the panel calls it; a control may be bound to it.
    void SetBGM();

    // The battle start and the return from it.
    void OnStartButtonClick();
    void StartWithStageInfoIteem(StoryModeStageInfoItem* item);
    // Mode and stage row are passed in, so the battle started does not depend on what is selected
    // in the list.
    void StartStoryBattle(BattleModeType battleModeType, const TableSubStoryData* subStoryTableData);
    // Static, like the two methods after it: they work with no panel alive and cannot read its
    // selection. That is why the tier, difficulty and both table numbers all have to be passed.
    static void SaveCurrentStageFlag(LadderTier tier, BattleModeType difficulty, int mainStoryTableNo, int subStoryTableNo);
    static void ClearCurrentStageFlag();
    static void GetLastPlayedStage(StoryFindingData& result);
    void UpdateUserStoryRecordData();

    // The tutorial steps the panel runs.
    void ShowTutorial();
    // The result arrives through processFinishAction and not through a return value, since a step
    // may have to wait for a server reply. Each path through a step, including a request that gets
    // no reply, needs to end in a callback, or the caller hears nothing more.
    void ProcessTutorialAddtionalAction(int tableNo, bool isSaveConditionSatisfy,
                                        std::function<void(bool)> blockerSettingAction,
                                        std::function<void(bool isContinue)> processFinishAction);
    void TutorialSectionEndAction(int nextSectionTutorialTableNo);
    void StartTutorialSubStoryBattle(BattleModeType battleMode, int subStoryTableNo);

    void OnPurchaseSpecialOffer(const ShopBuyItemData& shopBuyItemData, bool isSpecialPackage);

    LadderTier currentTier() const { return _currentTier; }
    BattleModeType currentMainStoryDifficulty() const { return _currentMainStoryDifficulty; }
    // Null until a main story row has been set, so callers have to test it.
    const TableMainStoryData* mainStoryTableData() const { return _mainStoryTableData; }
    const std::map<LadderTier, int>& mainStoryTableNoDictionary() const { return _mainStoryTableNoDictionary; }
    StageSelectUI* stageSelectUI() const { return _stageSelectUI.get(); }
    MapInfoPage* mapInfoPage() const { return _mapInfoPage.get(); }
    // Returns the live map by reference: it changes under the caller when the panel changes it, so
    // iterators should not be kept across a rebuild of the strip.
    const std::map<LadderTier, engine::Ref<StoryModeMapDioramaObject>>& mapDioramaObjects() const {
        return _mapDioramaObjectDictionary;
    }
    bool focusTurnOverToUser() const { return _focusTurnOverToUser; }
    bool isRewardReceiveableOnPrev() const { return _isRewardReceiveableOnPrev; }

protected:
    // The inherited button mode is Story whatever the difficulty. The difficulty is also a
    // BattleModeType but lives in _currentMainStoryDifficulty, so the two fields must not be
    // swapped.
    void SetBattleModeType() override { _battleButtonBattleModeType = BattleModeType::Story; }
    // The base class's play hook ends in the same handler as a click on start, so a check placed
    // there covers both ways in.
    void BattleButtonProcessPlayBattle() override { OnStartButtonClick(); }

private:
    // Each binder needs the root of its own group: LeftUIParts and BottomRightUIParts both use 1
    // to 4, so the wrong root would yield the wrong widgets.
    void BindStoryInfo(engine::GameObject* storyInfo);
    void BindLeftUI(engine::GameObject* leftUI);
    void BindBottomRightUI(engine::GameObject* bottomRightUI);
    void RefreshRewardReceiveableOnPrev();
    bool IsPrologueCleared() const;
    bool IsWorldCleared(LadderTier tier) const;
    void SetTitleUI();
    void SetDifficultyUI();
    void BuildMapDioramaList();
    void SetMapDioramaUI();
    void CenterMapDiorama();
    void SetTopButtonUI();
    void SetSpecialOfferButtonActive(bool isForceActive);
    void SetMapEffectUI(const TableSubStoryData& row);
    void SetClearRewardPreview(const TableSubStoryData& row);
    // Takes a pointer where the two methods above take references, so a caller can pass null here,
    // while the other two need an actual row.
    void SetClearQuestInfoUI(const TableSubStoryData* row);
    void SetUIActive();
    // Products of the claim and products out of a pack come in separate lists, so anything that
    // shows the whole gain has to read both.
    void OnReceiveSubStoryClear(int shopItemPackTableNo, const GameInfoNetManager::ProductList& products,
                                const GameInfoNetManager::ProductList& productsFromPack);
    void OnRewardDirectingEnd();
    void OpenSpecialOfferIfLastStageCleared();
    void OpenSpecialOfferPopup(LadderTier tier);
    // The token and the AI, rule and stage numbers come in as arguments, beside the mode and row
    // the battle was asked for. The row is a bare pointer, so the table must outlive the wait for
    // the reply.
    void OnReceiveSingleBattleStart(BattleModeType battleModeType, const TableSubStoryData* row,
                                    const std::string& battleToken, int aiTableNo, int battleRuleTableNo,
                                    int stageTableNo);
    void CountStageTry(int subStoryTableNo);
    // The tutorial's first-clear claim of a stage, and the special offer it buys; `noReply` runs when the
    // request ends without its reply being applied.
    void ClaimTutorialReward(LadderTier tier, int subStoryTableNo, bool isSaveConditionSatisfy,
                             const std::function<void(bool)>& finish, std::function<void()> noReply);
    void OnReceiveTutorialSubStoryClear(int shopItemPackTableNo, const GameInfoNetManager::ProductList& products,
                                        const GameInfoNetManager::ProductList& productsFromPack);
    // `finish` comes by reference and `noReply` by value. Whatever outlives this call, such as a
    // reply handler, has to copy `finish`; capturing the reference would leave it dangling.
    void BuyTutorialSpecialOffer(bool isSaveConditionSatisfy, const std::function<void(bool)>& finish,
                                 std::function<void()> noReply);
    void ShowWorldTourSoftTutorials();
    // The shop refused the pack: it is gone from sale.
    static void SetShopDisableItem(int shopItemPackTableNo);

    LadderTier _currentTier = LadderTier::NONE;
    BattleModeType _currentMainStoryDifficulty = BattleModeType::NONE;
    const TableMainStoryData* _mainStoryTableData = nullptr;
    // operator[] with a tier that is not in the map would add it with table number 0, and it
    // cannot be used in const methods at all; find does neither harm.
    std::map<LadderTier, int> _mainStoryTableNoDictionary;
    int _latestSubStoryTableNo = 0;
    bool _focusTurnOverToUser = false;
    bool _isRewardReceiveableOnPrev = false;
    bool _mapDioramaListCreated = false;
    bool _dragStarted = false;
    std::map<LadderTier, engine::Ref<StoryModeMapDioramaObject>> _mapDioramaObjectDictionary;
    // Uses the same tier keys as the object map above, so the two have to stay in step.
    std::map<LadderTier, engine::Vec3> _mapDioramaObjectLocalPositionDictionary;
    const std::vector<int> _forceOpenExeptMainStoryTableNoList{100, 300, 400};
    // Holds the items by value, which is why their header is included and not forward declared.
    // Growing the vector can move them, so a pointer to an item does not survive an addition.
    std::vector<ClearQuestInfoItem> _clearQuestInfoItemList;
    std::vector<engine::Ref<ProductItemInfo>> _clearRewardList;
    std::function<void(bool)> _setBackButtonActiveAction, _setDeckUIActiveAction;

    engine::Ref<StageSelectUI> _stageSelectUI;
    engine::Ref<MapInfoPage> _mapInfoPage;
    engine::Ref<engine::UILabel> _mainStoryTitleLabel;
    engine::Ref<engine::UISprite> _ipTypeIcon;
    engine::Ref<engine::GameObject> _prevMainStoryButton, _nextMainStoryButton;
    engine::Ref<engine::GameObject> _difficultyButton;
    engine::Ref<engine::UILabel> _difficultyLabel;
    engine::Ref<engine::GameObject> _mapDioramaScrollView;
    engine::Ref<engine::GameObject> _topButtonGrid, _rankingButton;
    engine::Ref<engine::UITexture> _worldBossTexture;
    engine::Ref<engine::GameObject> _clearConditionInfo;
    engine::Ref<engine::UIGrid> _clearConditionGrid;
    engine::Ref<engine::GameObject> _clearRewardPreview;
    engine::Ref<engine::UILabel> _clearRewardTitle, _clearRewardLimitLabel;
    engine::Ref<engine::UIGrid> _clearRewardGrid;
    engine::Ref<engine::GameObject> _mapEffectInfo;
    engine::Ref<engine::UISprite> _mapEffectIcon;
    engine::Ref<engine::UILabel> _mapEffectDescription;
    engine::Ref<engine::GameObject> _cardUseQuestTipInfo, _tabButtonUI, _tipTabButton, _rewardTabButton;
    std::unique_ptr<ObjectPoolingList<StoryCardInfoItem>> _cardItemList;
    engine::Ref<engine::UIGrid> _cardItemGrid;
    engine::Ref<engine::GameObject> _startButton, _enabledStartButton, _disabledStartButton;
    engine::Ref<engine::GameObject> _deckButton, _specialOfferButton, _rewardNotice;
    engine::Ref<engine::UILabel> _rewardNoticeName;
};

}  // namespace krov
