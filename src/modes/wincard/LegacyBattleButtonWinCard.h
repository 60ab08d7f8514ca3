#pragma once

#include <functional>
#include <optional>
#include <string>

#include "modes/menu/BattleButtonBase.h"
#include "state/records/events/EventData.h"

namespace krov {

class KROVTimer;
struct TimeSpan;
class TableStageControlData;
enum class EventState : int;

// The older win-card start button that follows one win-card event: its
// countdown, the coupons a battle costs and the difficulty; it starts only
// while the story allows the mode and an event is given.
class LegacyBattleButtonWinCard : public BattleButtonBase {
public:
    enum class Parts : int {
        kRewardParent = 10, kTimer = 100, kNeedWinCardCouponCountLabel = 111, kDifficultIconSprite = 120,
        kDifficultTextLabel = 121
    };
    enum class TimerParts : int { kTimerIcon = 1, kTimerLabel = 2 };

    bool Initialize(BattleModeStageIndex index, BattleModeType mode) override;
    void SetUI() override;
    bool IsDisableBackgroundActive() const override;
    bool IsLock() const override { return IsBattleModeLimitByStoryClear(); }
    // The event and the stage control row of its difficulty; the button's
    // mode follows the row.
    void SetWinCardEventData(std::optional<EventData> eventData, const TableStageControlData* battleData);
    void SetTimerEndAction(std::function<void()> action) { _timerEndAction = std::move(action); }
    bool IsWinCardAble() const { return _eventData.has_value(); }
    bool IsWinCardProgress() const;
    EventState currentEventState() const { return _currentEventState; }
    // The countdown's tick and end.
    void TimerAction(TimeSpan span);
    void TimeEndAction();

protected:
    void PlayBattleAction() override;

private:
    engine::Ref<BattleButtonBaseRewardComponent> _battleButtonBaseRewardComponent;
    engine::Ref<engine::GameObject> _timerObject;
    engine::Ref<engine::UILabel> _timerLabel;
    engine::Ref<engine::UILabel> _needWinCardCouponCountLabel;
    engine::Ref<engine::UISprite> _difficultIconSprite;
    engine::Ref<engine::UILabel> _difficultTextLabel;
    engine::Ref<KROVTimer> _timer;
    BattleModeType _originBattleModeType{};
    std::optional<EventData> _eventData;
    const TableStageControlData* _battleData = nullptr;
    std::string _timerPrefixText;
    EventState _currentEventState{};
    std::function<void()> _timerEndAction;
};

}  // namespace krov
