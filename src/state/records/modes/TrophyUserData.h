#pragma once

#include <memory>

#include "wire/http/ReplyMembers.h"

namespace krov {

// A player's record in a points mode (trophy mode, the mini-game, the
// plunder streaks): points and winning streaks.
class TrophyUserData {
public:
    TrophyUserData(int point, int maxPoint, int winningStreakCount, int maxWinningStreakCount)
        : point_(point),
          maxPoint_(maxPoint),
          winningStreakCount_(winningStreakCount),
          maxWinningStreakCount_(maxWinningStreakCount) {}

    // Every one of the four members must be there; none for no object.
    static std::shared_ptr<TrophyUserData> ConvertToData(const ReplyMembers* members);
    // The same, read in place from the record's object.
    static std::shared_ptr<TrophyUserData> ConvertToData(const HTTPResponse& object);
    // Takes the four values of a newer record; none changes nothing.
    void UpdateData(const TrophyUserData* other) {
        if (other) *this = *other;
    }

    int point() const { return point_; }
    int maxPoint() const { return maxPoint_; }
    int winningStreakCount() const { return winningStreakCount_; }
    int maxWinningStreakCount() const { return maxWinningStreakCount_; }

private:
    int point_;
    int maxPoint_;
    int winningStreakCount_;
    int maxWinningStreakCount_;
};

}  // namespace krov
