#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "engine/Math.h"
#include "framework/enums/BattleModeType.h"
#include "modes/menu/BattleMenuPageModeDetailComponentBase.h"
#include "modes/menu/KROVBattleScheduleTimer.h"
#include "state/records/events/EventData.h"
#include "widgets/SelectionWidgets.h"

namespace engine {
class GameObject;
class UIButton;
class UIGrid;
class UILabel;
class UISprite;
}  // namespace engine

namespace krov {

class CommentAfterFirstBattle;
class KROVTimer;
class MapInfoTileUIComponent;
class TableBattleModeData;
class TableStageControlData;
class TableStageDifficultyData;
struct TimeSpan;

// The cell width of the difficulty buttons: the grid's own up to two,
// narrower by 12 for each button past two.
std::optional<float> WinCardButtonCellWidth(int buttonCount);
// Whether the stage-difficulty row opens a win-card difficulty to its tier:
// its setting is not -1 (the family mode reads the normal difficulty's).
bool IsActiveWinCardMode(const TableStageDifficultyData* row, BattleModeType mode);

// The start button of the win-card panel: one select button per running or
// waiting difficulty, the choice of the last played one, its picture,
// coupon cost and countdown.
class BattleButtonWinCard : public BattleButtonBase {
public:
    enum class Parts : int {
        WinCardModeImage = 10, CouponUI = 11, Timer = 20, WinCardModeButtonParent = 30, MapInfoTileUIParent = 40,
        LevelInfoButton = 50, LevelInfoToolTip = 51
    };
    enum class MapInfoTileUIParts : int { NormalTileGrid = 1, BuildingGrid = 2 };
    enum class LevelInfoUIParts : int { Title = 0, CampTitle = 1, CardTitle = 2, CampLevelInfo = 10, CardLevelInfo = 11 };

    // The coupon cost's colour while the player has enough coupons.
    static constexpr engine::Color ENOUGH_COUPON_COLOR{1, 0.9098039f, 0.72156864f, 1};
    static constexpr float BUTTON_GRID_BASE_INTERVAL = 108;
    static constexpr float BUTTON_GRID_ADDITIONAL_INTERVAL = 12;
    static constexpr int BUTTON_GRID_REPOSITION_FLAG_VALUE = 2;

    // One difficulty's select button.
    class ModeSelectButton {
    public:
        enum class State : int { Disable = 10, Enable = 11, Selected = 12 };
        enum class StateObjectPart : int { CardImage = 0 };
        enum class Parts : int { Lock = 0 };

        ModeSelectButton(engine::GameObject* root, std::function<void(ModeSelectButton*)> clickAction);
        // A missing event is logged and changes nothing.
        void SetData(const EventData* eventData, BattleModeType mode, bool isTierLock);
        // Back to a button never given an event: its old event has left the
        // list, and choosing it would count down to an end already past.
        void Clear();
        void SetUI();
        // Shown unless closed or tier-locked; waiting is disabled, running
        // enabled or selected, and closing keeps the state.
        void SetButtonStateByTimerState(KROVBattleScheduleTimer::RunningState state);
        void Select(bool isSelected);
        void Click();

        const std::optional<EventData>& eventData() const { return _eventData; }
        BattleModeType targetBattleModeType() const { return _targetBattleModeType; }
        bool isTierLock() const { return _isTierLock; }
        State currentState() const { return _currentState; }
        engine::GameObject* root() const { return _root.get(); }

    private:
        engine::Ref<engine::GameObject> _root;
        engine::Ref<engine::UIButton> _button;
        engine::Ref<KROVBattleScheduleTimer> _scheduleTimer;
        std::map<int, engine::Ref<engine::GameObject>> _objectByStateDictionary;
        std::vector<engine::Ref<engine::UISprite>> _cardImageSpriteList;
        engine::Ref<engine::GameObject> _tierLock;
        std::optional<EventData> _eventData;
        BattleModeType _targetBattleModeType{};
        State _currentState = State::Disable;
        bool _isTierLock = false;
        bool _isSelected = false;
        std::function<void(ModeSelectButton*)> _clickAction;
    };

    using ModeSelectSuccessDelegate = std::function<void(const EventData&)>;
    using ModeTimerEndDelegate = std::function<void()>;
    // The panel's callbacks: a difficulty was chosen, its event ended.
    class ModeSelectUIDelegateData {
    public:
        ModeSelectUIDelegateData() = default;
        ModeSelectUIDelegateData(ModeSelectSuccessDelegate modeSelectSuccess, ModeTimerEndDelegate timerEnd)
            : _modeSelectSuccessDelegate(std::move(modeSelectSuccess)), _timerEndDelegate(std::move(timerEnd)) {}
        const ModeSelectSuccessDelegate& modeSelectSuccess() const { return _modeSelectSuccessDelegate; }
        const ModeTimerEndDelegate& modeTimerEnd() const { return _timerEndDelegate; }

    private:
        ModeSelectSuccessDelegate _modeSelectSuccessDelegate;
        ModeTimerEndDelegate _timerEndDelegate;
    };

    BattleButtonWinCard();
    ~BattleButtonWinCard() override;

    bool Initialize(BattleModeStageIndex index, BattleModeType mode) override;
    void SetDelegateData(ModeSelectUIDelegateData delegateData) { _delegateData = std::move(delegateData); }
    void SetData(std::vector<EventData> winCardEventList);
    using BattleButtonBase::SetUI;
    void SetUI(bool refreshButtonUI);
    bool IsWinCardProgress() const;
    bool IsWinCardAble() const { return _currentModeButton && _currentModeButton->eventData(); }
    void WinCardModeChangeButtonClick(ModeSelectButton* button);
    void LevelInfoButtonClick();
    void LevelInfoUIClick();
    void TimerEndAction();
    void TimerAction(TimeSpan remaining);
    // The chosen difficulty's map without its camps.
    void SetMapInformationUI();

    ModeSelectButton* currentModeButton() const { return _currentModeButton; }
    ModeSelectButton* modeButton(BattleModeType mode);

protected:
    void PlayBattleAction() override;

private:
    void RefreshButtons();
    void AutoSelectWinCardMode();
    // The difficulty last played, by its stored event type (Normal when
    // none is stored or the stored value cannot be read).
    BattleModeType GetLastWinCardMode() const;
    void DrawChosenMode();
    void SetLevelInfoToolTip();

    engine::Ref<engine::UISprite> _winCardModeImage;
    engine::Ref<engine::UILabel> _couponLabel;
    engine::Ref<engine::UILabel> _timerLabel;
    engine::Ref<engine::UIGrid> _winCardModeButtonGrid;
    engine::Ref<engine::GameObject> _mapInfoTileUIParent;
    std::unique_ptr<MapInfoTileUIComponent> _mapInfoTileUIComponent;
    engine::Ref<engine::UIButton> _levelInfoButton;
    engine::Ref<engine::GameObject> _levelInfoToolTip;
    engine::Ref<engine::UILabel> _levelInfoTitleLabel;
    engine::Ref<engine::UILabel> _campLevelTitleLabel;
    engine::Ref<engine::UILabel> _cardLevelTitleLabel;
    engine::Ref<engine::UILabel> _campLevelInfoLabel;
    engine::Ref<engine::UILabel> _cardLevelInfoLabel;
    const TableBattleModeData* _currentBattleModeTableData = nullptr;
    std::vector<std::pair<BattleModeType, std::shared_ptr<ModeSelectButton>>> _winCardModeButtonDictionary;
    ModeSelectButton* _currentModeButton = nullptr;
    std::vector<EventData> _winCardEventList;
    const TableStageDifficultyData* _stageDifficultyTableData = nullptr;
    engine::Ref<KROVTimer> _timer;
    ModeSelectUIDelegateData _delegateData;
};

// A difficulty to choose: its reward icon and name, or, greyed, the tier
// that opens it.
class WinCardDifficultyItem : public SlotItemBase {
public:
    enum class Parts : int { kDifficultyIcon = 1, kDifficultyLabel = 2, kSelectMark = 3, kLock = 4 };

    static WinCardDifficultyItem* current() { return dynamic_cast<WinCardDifficultyItem*>(SlotItemBase::current()); }
    void SetData(const EventData& eventData, int userLadderTierNo);
    void SetSelect(bool isSelect);

protected:
    void OnInitialize() override;
    void OnSelectSlot(bool isSelect) override { SetSelect(isSelect); }

private:
    engine::Ref<engine::UISprite> _difficultyIcon;
    engine::Ref<engine::UILabel> _difficultyName;
    engine::Ref<engine::GameObject> _selectMark;
    engine::Ref<engine::UILabel> _limitLock;
};

// The win-card modes on the battle menu page: the difficulty through the
// mode button, the guide and title, the start with its card requirement,
// the new mark and the first-battle comment.
class BattleMenuPageModeDetailComponentWinCard : public BattleMenuPageModeDetailComponentBase {
public:
    enum class WinCardParts : int { kRewardButton = 30, kRankingButton = 31, kGuideText = 100, kFirstBattleCommentParent = 101 };
    static constexpr int kWinCardSoftTutorialNos[] = {37, 39, 80};

    void SetUI() override;
    void Active() override;
    bool HasNewMarkActivatedReason() const override;
    void SetOpenWorldTourAction(std::function<void()> action) { _openWorldTourAction = std::move(action); }
    void SetSelectWinCardBattle(const EventData& eventData);
    // The chosen difficulty's event ended: the page asks for the events again.
    void TimerEndAction();
    void RewardButtonClick();
    void OnRankingButtonClick();
    void DeselectCurrentItem();

    BattleModeType selectedWinCardBattleModeType() const { return _selectedWinCardBattleModeType; }

protected:
    void SetBattleModeType() override;
    void InitializeModeParts() override;
    void BattleButtonProcessPlayBattle() override;

private:
    BattleButtonWinCard* winCardButton() const;
    bool WinCardBattlePossibleCheck() const;
    void CheckLastBattleResultAndShowComment();
    // The win-card guides one after the other, then the arena's game tips.
    static void ShowSoftTutorialFrom(size_t index);

    engine::Ref<engine::UIButton> _rewardButton;
    engine::Ref<engine::UIButton> _rankingButton;
    engine::Ref<engine::UILabel> _guidText;
    engine::Ref<engine::GameObject> _firstBattleCommentParent;
    engine::Ref<CommentAfterFirstBattle> _firstBattleComment;
    std::optional<std::vector<EventData>> _winCardEventDataList;
    std::optional<EventData> _selectedWinCardEventData;
    BattleModeType _selectedWinCardBattleModeType = BattleModeType::PlunderNormal;
    const TableStageControlData* _selectedWinCardBattleStageControlTableData = nullptr;
    engine::Ref<WinCardDifficultyItem> _currSelectedWinCardDifficultyItem;
    std::function<void()> _openWorldTourAction;
};

}  // namespace krov
