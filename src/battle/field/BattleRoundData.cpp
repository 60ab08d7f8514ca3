#include "battle/field/BattleRoundData.h"

#include "state/records/battlefield/BattleTimer.h"

namespace krov {

BattleRoundData::BattleRoundData(const Protocol::BattleRound& round)
    : _no(round.RoundNo),
      _startTimeTicks(BattleTimer::WrappingTicks(round.StartTime)),
      _endTimeTicks(BattleTimer::WrappingTicks(round.EndTime)),
      _scores(std::vector<BattleRoundScoreData>{}) {
    for (const auto& score : round.Scores) _scores->emplace_back(score.TeamDir, score.Score, score.BonusScore);
}

BattleRoundData::BattleRoundData(int roundNo, int64_t startTimeMs, int64_t endTimeMs)
    : _no(roundNo), _startTimeTicks(BattleTimer::WrappingTicks(startTimeMs)), _endTimeTicks(BattleTimer::WrappingTicks(endTimeMs)) {}

void BattleRoundData::UpdateScore(const BattleRoundScoreData& score) {
    if (!_scores) return;
    for (auto& entry : *_scores)
        if (entry.team() == score.team()) entry = score;
}

}  // namespace krov
