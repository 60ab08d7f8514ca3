#pragma once

#include <memory>

#include "framework/TimeSpan.h"
#include "home/ContentsMainViewAdditionalPrefab.h"

namespace engine {
class UIButton;
class UILabel;
class UISprite;
}  // namespace engine

namespace krov {

class BuffData;
class KROVTimer;

// The home view's offer of the daily candy of a bought daily-candy buff:
// open while such a buff is collectable, with its name, its remaining life
// and the amount; OK collects it through the game server. Activating it
// opens it or closes it, so that the home view shows the first overlay that opens.
class DailyRewardBuff : public ContentsMainViewAdditionalPrefab {
public:
    enum class Parts : int { kTitleLabel = 1, kRemainingTimeLabel = 2, kWelathInfo = 3, kOkButton = 10 };
    enum class WealthInfoParts : int { kWealthTypeSprite = 1, kWealthValueLabel = 2 };

    void Activate() override { SetData(); }
    void Initialize() override;
    void SetData();
    void SetBuffRewardUI(const std::shared_ptr<BuffData>& buffData);
    void TimerAction(TimeSpan remaining);
    void TimeEndAction();
    void OkButtonClick();

    const std::shared_ptr<BuffData>& currentDisplayBuffData() const { return _currentDisplayBuffData; }

private:
    engine::UILabel* _titleLabel = nullptr;
    engine::UILabel* _remainingTimeLabel = nullptr;
    KROVTimer* _remainingTimer = nullptr;
    engine::UISprite* _wealthTypeSprite = nullptr;
    engine::UILabel* _wealthValueLabel = nullptr;
    engine::UIButton* _okButton = nullptr;
    std::shared_ptr<BuffData> _currentDisplayBuffData;
};

}  // namespace krov
