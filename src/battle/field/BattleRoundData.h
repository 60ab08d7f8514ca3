#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "wire/protocol/BattleRecords.h"

namespace krov {

class ReplayBattleRoundData;

// One team's score in a wave-battle round.
class BattleRoundScoreData {
public:
    BattleRoundScoreData(Protocol::TeamDirection team, float score, float bonusScore)
        : _team(team), _score(score), _bonusScore(bonusScore) {}
    Protocol::TeamDirection team() const { return _team; }
    float score() const { return _score; }
    float bonusScore() const { return _bonusScore; }

private:
    Protocol::TeamDirection _team;
    float _score;
    float _bonusScore;
};

// A round of a wave battle: its battle-time span in ticks and, from the
// server, each team's score.
class BattleRoundData {
public:
    explicit BattleRoundData(const Protocol::BattleRound& round);
    // A round recorded in a replay: times in milliseconds, no scores.
    explicit BattleRoundData(const ReplayBattleRoundData& round);

    // Every stored entry of the score's team takes its score and bonus.
    void UpdateScore(const BattleRoundScoreData& score);

    int no() const { return _no; }
    int64_t startTimeTicks() const { return _startTimeTicks; }
    int64_t endTimeTicks() const { return _endTimeTicks; }
    const std::optional<std::vector<BattleRoundScoreData>>& scores() const { return _scores; }

private:
    int _no;
    int64_t _startTimeTicks;
    int64_t _endTimeTicks;
    std::optional<std::vector<BattleRoundScoreData>> _scores;
};

}  // namespace krov
