#pragma once

namespace krov {

// Win-card progress: level, experience and the plunder winning streaks.
class WinCardUserData {
public:
    WinCardUserData(int level, int exp, int winningStreakCount, int maxWinningStreakCount)
        : level_(level), exp_(exp), winningStreakCount_(winningStreakCount), maxWinningStreakCount_(maxWinningStreakCount) {}

    // Takes the values of a newer record in place.
    void UpdateData(const WinCardUserData& other) {
        level_ = other.level_;
        exp_ = other.exp_;
        winningStreakCount_ = other.winningStreakCount_;
        maxWinningStreakCount_ = other.maxWinningStreakCount_;
    }

    int level() const { return level_; }
    int exp() const { return exp_; }
    int winningStreakCount() const { return winningStreakCount_; }
    int maxWinningStreakCount() const { return maxWinningStreakCount_; }
    bool isRankTierUp() const { return isRankTierUp_; }

private:
    int level_;
    int exp_;
    int winningStreakCount_;
    int maxWinningStreakCount_;
    bool isRankTierUp_ = false;
};

}  // namespace krov
