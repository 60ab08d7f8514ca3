#pragma once

namespace krov {

enum class LadderTier : int;

// Win-card progress: level, experience and the plunder winning streaks.
class WinCardUserData {
public:
    // The level of a player without win-card progress.
    static constexpr int kFirstLevel = 1;

    WinCardUserData(int level, int exp, int winningStreakCount, int maxWinningStreakCount)
        : level_(level), exp_(exp), winningStreakCount_(winningStreakCount), maxWinningStreakCount_(maxWinningStreakCount) {}

    // Takes the values of a newer record in place; a level of 0 or below
    // keeps the stored one, and a higher level marks the rise.
    void UpdateData(const WinCardUserData& other) {
        if (other.level_ > 0) {
            if (other.level_ > level_) isRankTierUp_ = true;
            level_ = other.level_;
        }
        exp_ = other.exp_;
        winningStreakCount_ = other.winningStreakCount_;
        maxWinningStreakCount_ = other.maxWinningStreakCount_;
    }
    void SetChangedRankTierUpComplete() { isRankTierUp_ = false; }
    // The ladder tier of the level; unranked below level 1.
    LadderTier rankTier() const;

    int lv() const { return level_; }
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
