#include "battle/field/BattleRoundData.h"

namespace krov {

namespace {
constexpr int64_t kTicksPerMillisecond = 10'000;
}

BattleRoundData::BattleRoundData(const Protocol::BattleRound& round)
    : _no(round.RoundNo),
      _startTimeTicks(round.StartTime * kTicksPerMillisecond),
      _endTimeTicks(round.EndTime * kTicksPerMillisecond),
      _scores(std::vector<BattleRoundScoreData>{}) {
    for (const auto& score : round.Scores) _scores->emplace_back(score.TeamDir, score.Score, score.BonusScore);
}

BattleRoundData::BattleRoundData(int roundNo, int64_t startTimeMs, int64_t endTimeMs)
    : _no(roundNo), _startTimeTicks(startTimeMs * kTicksPerMillisecond), _endTimeTicks(endTimeMs * kTicksPerMillisecond) {}

void BattleRoundData::UpdateScore(const BattleRoundScoreData& score) {
    if (!_scores) return;
    for (auto& entry : *_scores)
        if (entry.team() == score.team()) entry = score;
}

}  // namespace krov
