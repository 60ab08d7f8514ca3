/*
 * Shows an arena season's trophy rewards as items in a scroll view and takes the player's claims.
 * The page holds the season's schedule, pass data and table rows, while each item holds two reward
 * parts, one for the season track and one for the free track. Taps are passed up through stored
 * callbacks: a part's click action carries the object, the state and the quest, the item's request
 * action drops the state, and the page's OnRewardButtonClick takes that same remaining pair.
 * Engine objects and table rows are held by raw pointer, quest and league data by shared pointer.
 */
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "engine/Math.h"
#include "engine/Routine.h"
#include "framework/DateTime.h"
#include "framework/TimeSpan.h"
#include "modes/menu/ArenaPassPageBase.h"

namespace engine {
class SpringPanel;
class UIButton;
class UIGrid;
class UILabel;
class UIProgressBar;
class UIScrollView;
class UITexture;
class Animator;
}  // namespace engine

namespace krov {

class AnimatorEventListener;
class KROVTimer;
class PackAppearWorldInfoComponent;
class PackUIComponent;
class ProductDirectingComponent;
class QuestData;
class TableQuestData;
class TableQuestDetailData;
class TableShopItemData;
// The fixed underlying type is what allows this enum to be passed by value below without its
// definition; it has to match the type given there.
enum class LadderTier : int;

// One trophy threshold of the arena pass: the two tracks' rewards, the
// gauge of the track and the gauge of the player's score.
class ArenaPassRewardInfoItem : public engine::Component {
public:
    enum class Parts : int {
        kMaxGaugeParent = 1, kGaugeParent = 2, kEndDeco = 3, kTrophyLabel = 11, kLeagueTierIcon = 12,
        kSpecialRewardParent = 21, kFreeRewardParent = 22
    };
    enum class GaugeParts : int { kSlider = 1 };

    // One track's reward at the threshold, with its state marks.
    class RewardPart {
    public:
        enum class RewardParts : int {
            kItemTexture = 1, kPackUIComponent = 2, kCountLabel = 3, kIpTypeIconListParent = 10, kLockObject = 11,
            kReceivableObject = 12, kCompleteObject = 13, kRequirePassObject = 14
        };
        // Values start at 1, so a zero-filled state is none of the four; the field below therefore
        // starts explicitly at kLock.
        enum class RewardState : int { kLock = 1, kReceivable = 2, kComplete = 3, kRequirePass = 4 };
        using ClickAction = std::function<void(engine::GameObject*, RewardState, std::shared_ptr<QuestData>)>;

        explicit RewardPart(engine::GameObject* rootObject);
        // The quest is shared, but the table row is a plain pointer that this part does not own,
        // so the row has to outlive the part or be replaced by another call.
        void SetData(std::shared_ptr<QuestData> questData, const TableQuestDetailData* questDetailTableData);
        // Only stores the state and touches no object, so the marks on screen do not follow until
        // they are redrawn, which is a separate step.
        void SetRewardState(RewardState rewardState) { _currentRewardState = rewardState; }
        RewardState currentRewardState() const { return _currentRewardState; }
        void SetRewawrdRequirePass();
        void SetRewardStateUI();
        void SetRewardColor(engine::Color color);
        // Holds a single action: a second call replaces the first, and an empty function clears
        // it.
        void SetButtonClickAction(ClickAction action) { _buttonClickAction = std::move(action); }
        void ButtonClickAction();
        bool isShown() const;
        engine::GameObject* rootObject() const { return _rootObject; }

    private:
        engine::GameObject* Child(RewardParts part) const;

        // The one pointer here without a default; the constructor has to set it. The part is a
        // plain object rather than a component, so it reaches the scene only through this root.
        engine::GameObject* _rootObject;
        engine::UITexture* _itemTexture = nullptr;
        PackUIComponent* _packUIComponent = nullptr;
        PackAppearWorldInfoComponent* _packAppearWorldInfoComponent = nullptr;
        engine::UILabel* _countLabel = nullptr;
        engine::GameObject* _lockObject = nullptr;
        engine::GameObject* _receivableObject = nullptr;
        engine::GameObject* _completeObject = nullptr;
        engine::GameObject* _requirePassObject = nullptr;  // optional
        std::shared_ptr<QuestData> _questData;
        const TableQuestDetailData* _questDetailTableData = nullptr;
        RewardState _currentRewardState = RewardState::kLock;
        ClickAction _buttonClickAction;
    };
    using RewardState = RewardPart::RewardState;
    // The player's gauge of the item and the stretch of trophies it spans.
    struct DisplayGaugeInfoData {
        // A GameObject despite its name, and null in a default-built value, so test it before
        // placing anything on the gauge.
        engine::GameObject* gaugeTransform = nullptr;
        int gaugeSize = 0;
        int startValue = 0;
        int endValue = 0;
    };
    using RequestRewardAction = std::function<void(engine::GameObject*, std::shared_ptr<QuestData>)>;

    ArenaPassRewardInfoItem();
    ~ArenaPassRewardInfoItem() override;
    void Initialize();
    // The leading four integers, the two quests and the two table rows are neighbours of the same
    // type, so swapped arguments still compile. In both pairs the season track comes before the
    // free track.
    void SetData(int userCurrentScore, int currentQuestValue, int previousQuestCount, int questCount,
                 std::shared_ptr<QuestData> seasonPassQuestData, std::shared_ptr<QuestData> freePassQuestData,
                 const TableQuestDetailData* seasonPassRewardQuestDetailData,
                 const TableQuestDetailData* freePassRewardQuestDetailData, bool isLastQuest, bool isPurchaseSeasonPass,
                 LadderTier leagueTier);
    void SetGaugeThumb(engine::GameObject* thumb);
    // Until this is called the stored function is empty, and invoking an empty std::function
    // throws, so a claim has to test it first.
    void SetRequestRewardAction(RequestRewardAction action) { _requestRewardAction = std::move(action); }
    bool IsRewardReceivable() const;
    DisplayGaugeInfoData GetDisplayGaugeInfoData() const;
    // Takes the same arguments as RewardPart's ClickAction, so it can serve as the target of
    // either track's click.
    void RewardPartButtonClickAction(engine::GameObject* rootObject, RewardState rewardState,
                                     std::shared_ptr<QuestData> questData);

    // Lends the part without giving up ownership: the pointer is null before the part is created
    // and dangles once the item is destroyed or replaces the part.
    RewardPart* seasonPassRewardPart() const { return _seasonPassRewardPart.get(); }
    RewardPart* freePassRewardPart() const { return _freePassRewardPart.get(); }
    engine::UIProgressBar* gaugeSlider() const { return _gaugeSlider; }

private:
    engine::UIProgressBar* _maxGaugeSlider = nullptr;
    engine::UIProgressBar* _gaugeSlider = nullptr;
    engine::GameObject* _endDecoObject = nullptr;
    engine::UILabel* _trophyLabel = nullptr;
    engine::UITexture* _leagueTierIcon = nullptr;
    // The item is the sole owner of both parts, so a callback stored in a part may refer back to
    // the item without outliving it through that part.
    std::unique_ptr<RewardPart> _seasonPassRewardPart;
    std::unique_ptr<RewardPart> _freePassRewardPart;
    RequestRewardAction _requestRewardAction;
    int _previousQuestCount = 0;
    int _questCount = 0;
    bool _isInitialize = false;
};

// The arena pass of one wave season: a free track and a season track that
// the pass opens, one item per trophy threshold, the player's marker, the
// countdown to the season's close, and the claims.
class ArenaPassPage : public ArenaPassPageBase {
public:
    enum class Parts : int { kScrollPanel = 11, kPassLock = 21, kTimer = 31, kRewardGuideParent = 41, kCloseButton = 99 };
    enum class ScrollPanelParts : int { kRewardInfoGridParent = 1, kTrophyInfoParent = 11 };
    enum class TrophyInfoParts : int { kCurrentTrophyLabel = 1 };
    enum class PassLockParts : int { kDirection = 1, kButton = 11 };
    enum class TimerParts : int { kTimerIcon = 1, kTimerTextLabel = 2 };
    enum class RewardGuideParts : int { kLeftGuideBtn = 1, kRightGuideBtn = 2 };
    static constexpr const char* ARENA_PASS_REWARD_INFO_ITEM_PATH = "ListItem/ArenaPassRewardInfoItem";
    static constexpr float SCROLL_POS_ADDED_OFFSET = 300.0f;
    static constexpr int kSoftTutorialTableNo = 28;

    ArenaPassPage();
    ~ArenaPassPage() override;
    // Of the operations below, only those marked override can be reached through
    // ArenaPassPageBase; the others need a pointer to this class.
    bool Initialize() override;
    void OpenPage(std::shared_ptr<LeagueScheduleData> leagueScheduleData,
                  std::shared_ptr<LeagueArenaPassData> leagueArenaPassData) override;
    bool ClosePage() override;
    // Keeps one listener, so a later call replaces the earlier one.
    void SetOnClose(std::function<void()> action) override { _closeAction = std::move(action); }
    void CloseButtonClick();
    void SettingLeagueTimeEndAction();
    void SettingLeagueTimerAction(TimeSpan timeSpan);
    void AnimatorEndAction();
    bool SetQuestData(const TableQuestData* questTableData);
    void SetUI(bool isScrollSet);
    void CheckPurchase();
    void CheckSetRewardGuideButton();
    void SetScrollPositionToRewardReceivablePosition();
    void OnRewardButtonClick(engine::GameObject* rootObject, std::shared_ptr<QuestData> questData);
    // The shop row is borrowed by reference; work that goes on after this call returns must copy
    // what it needs from it.
    void RequestReward(engine::GameObject* rootObject, int questTableNo, const TableShopItemData& shopItemTableData);
    void PassLockButtonClick();
    ArenaPassRewardInfoItem* GetArenaPassRewardInfoItem();
    void SetActiveAllRewardInfoItem(bool isActive);
    // Three-way result, not a less-than test: (3, 5) gives -1, (5, 3) gives 1 and equal counts
    // give 0. It cannot be handed to std::sort directly, since -1 and 1 both convert to true.
    // Comparing instead of subtracting also avoids integer overflow.
    static int SortByQuestCount(int x, int y) { return x < y ? -1 : x > y ? 1 : 0; }

    // This and the next getter return references to the page's own containers, so a caller sees
    // later changes and must not keep iterators across a refill.
    const std::vector<int>& questCountDataList() const { return _questCountDataList; }
    const std::map<int, ArenaPassRewardInfoItem*>& shownItems() const { return _currentDisplayingArenaPassRewardInfoItemDictionary; }
    int currRewardReceiableQuestCount() const { return _currRewardReceiableQuestCount; }
    bool isPurchasePass() const { return _isPurchasePass; }

private:
    engine::Routine ScrollRoutine();
    // Accepts only operations without arguments or result, such as CloseButtonClick or
    // PassLockButtonClick; one like SetUI, which takes a bool, does not fit.
    void Bind(engine::GameObject* object, void (ArenaPassPage::*operation)());

    engine::UIScrollView* _scrollView = nullptr;
    engine::SpringPanel* _springPanel = nullptr;
    engine::UIGrid* _rewardInfoItemGridParent = nullptr;
    std::vector<ArenaPassRewardInfoItem*> _arenaPassRewardInfoItemList;
    engine::GameObject* _trophyInfoParent = nullptr;
    engine::UILabel* _currentTrophyLabel = nullptr;
    engine::GameObject* _leftRewardGuideBtn = nullptr;
    engine::GameObject* _rightRewardGuideBtn = nullptr;
    engine::GameObject* _passLockParent = nullptr;
    engine::Animator* _passLockAnimator = nullptr;
    engine::UILabel* _timerLabel = nullptr;
    engine::Vec3 _scrollViewOriginPosition;
    std::shared_ptr<LeagueScheduleData> _settingLeagueScheduleData;
    DateTime _settingLeagueStartTime;
    // The season's end less the wave mode's result processing: the page closes then.
    DateTime _settingLeagueEndTime;
    std::shared_ptr<LeagueArenaPassData> _settingLeagueArenaPassData;
    const TableQuestData* _seasonPassQuestTableData = nullptr;
    const TableQuestData* _freePassQuestTableData = nullptr;
    std::vector<int> _questCountDataList;
    // Look rows up with find: operator[] on a missing count would insert a null row. Iteration
    // runs in ascending order of the key.
    std::map<int, const TableQuestDetailData*> _specialPassQuestDetailTableDataByQuestCount;
    std::map<int, const TableQuestDetailData*> _freePassQuestDetailTableDataByQuestCount;
    // Points at items without owning them, so an entry has to go before its item is destroyed.
    std::map<int, ArenaPassRewardInfoItem*> _currentDisplayingArenaPassRewardInfoItemDictionary;
    // Starts at -1, which a reader must treat as no count chosen yet rather than as a key into the
    // maps.
    int _currRewardReceiableQuestCount = -1;
    KROVTimer* _settingLeagueTimer = nullptr;
    int _processResultTimeSeconds = 0;
    ProductDirectingComponent* _productDirectingComponent = nullptr;
    bool _isPurchasePass = false;
    std::function<void()> _closeAction;
};

void RegisterArenaPassComponents();

}  // namespace krov
