#pragma once

#include <map>
#include <memory>

#include "engine/Object.h"
#include "framework/DateTime.h"
#include "framework/TimeSpan.h"

namespace engine {
class UILabel;
}  // namespace engine

namespace krov {

class KROVTimer;
class KingdomRankingInfoData;
class KingdomScheduleData;

// One kingdom battle round of a round list: its name, its kingdom's rank
// and score in it, and a countdown to its start or its end.
class KingdomBattleRoundInfoListItem : public engine::Component {
public:
    enum class Parts : int { kRoundNameLabel = 1, kTimerLabel = 2, kRankLabel = 3, kScoreLabel = 4, kStartsInLabel = 12 };
    enum class RoundType : int { kNone = 0, kPrevRound = 1, kCurRound = 2, kNextRound = 3 };
    enum class RoundProgressingState : int { kWaitingStart = 0, kPlaying = 1, kEnd = 2 };

    // Once: finds the labels and adds the two countdowns.
    void Initialize();
    // Logged and left as it was without a schedule or a ranking (or with
    // unreadable round times). Only the current round counts down.
    void SetData(std::shared_ptr<KingdomScheduleData> kingdomScheduleData,
                 std::shared_ptr<KingdomRankingInfoData> kingdomRankingInfoData, int roundIndex, RoundType roundType);

    RoundProgressingState progressingState() const { return _progressingState; }
    RoundType roundType() const { return _roundType; }

private:
    void SetUI();
    void SetLabel(engine::UILabel* label, const std::string& text) const;
    void StartTimerAction(TimeSpan left);
    void EndTimerAction(TimeSpan left);
    void StartTimeEndAction();
    void EndTimeEndAction();

    engine::UILabel* _roundNameLabel = nullptr;
    engine::UILabel* _timerLabel = nullptr;
    engine::UILabel* _rankLabel = nullptr;
    engine::UILabel* _scoreLabel = nullptr;
    engine::UILabel* _startsInLabel = nullptr;  // optional
    std::shared_ptr<KingdomScheduleData> _kingdomScheduleData;
    DateTime _roundStartTime;
    DateTime _roundEndTime;
    KROVTimer* _roundStartTimer = nullptr;
    KROVTimer* _roundEndTimer = nullptr;
    std::shared_ptr<KingdomRankingInfoData> _kingdomRankingInfoData;
    int _roundIndex = 0;
    RoundType _roundType = RoundType::kCurRound;
    bool _isInitialize = false;
    RoundProgressingState _progressingState = RoundProgressingState::kEnd;
};

}  // namespace krov
