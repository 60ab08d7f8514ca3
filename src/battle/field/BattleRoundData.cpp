#include "battle/field/BattleRoundData.h"

#include "state/records/battlefield/BattleTimer.h"
#include "state/records/replay/ReplayBattleData.h"

namespace krov {

// A round's times are moments the battle clock waits for: one past what ticks hold stays the farthest
// moment, so a round far ahead never reads as one long over.
BattleRoundData::BattleRoundData(const Protocol::BattleRound& round)
    : _no(round.RoundNo),
      _startTimeTicks(BattleTimer::SaturatingTicks(round.StartTime)),
      _endTimeTicks(BattleTimer::SaturatingTicks(round.EndTime)),
      _scores(std::vector<BattleRoundScoreData>{}) {
    for (const auto& score : round.Scores) _scores->emplace_back(score.TeamDir, score.Score, score.BonusScore);
}

BattleRoundData::BattleRoundData(const ReplayBattleRoundData& round)
    : _no(round.roundNo()),
      _startTimeTicks(BattleTimer::SaturatingTicks(round.startTime())),
      _endTimeTicks(BattleTimer::SaturatingTicks(round.endTime())) {}

void BattleRoundData::UpdateScore(const BattleRoundScoreData& score) {
    if (!_scores) return;
    for (auto& entry : *_scores)
        if (entry.team() == score.team()) entry = score;
}

}  // namespace krov
