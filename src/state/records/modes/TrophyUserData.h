#pragma once

#include <memory>

#include "wire/http/ReplyMembers.h"

namespace krov {

// A player's record in a points mode (trophy mode, the mini-game, the
// plunder streaks): points and winning streaks.
class TrophyUserData {
public:
    TrophyUserData(int point, int maxPoint, int winningStreakCount, int maxWinningStreakCount)
        : _point(point),
          _maxPoint(maxPoint),
          _winningStreakCount(winningStreakCount),
          _maxWinningStreakCount(maxWinningStreakCount) {}

    // Every one of the four members must be there; none for no object.
    static std::shared_ptr<TrophyUserData> ConvertToData(const ReplyMembers* members);
    // The same, read in place from the record's object.
    static std::shared_ptr<TrophyUserData> ConvertToData(const HTTPResponse& object);
    // Takes the four values of a newer record; none changes nothing.
    void UpdateData(const TrophyUserData* other) {
        if (other) *this = *other;
    }

    int point() const { return _point; }
    int maxPoint() const { return _maxPoint; }
    int winningStreakCount() const { return _winningStreakCount; }
    int maxWinningStreakCount() const { return _maxWinningStreakCount; }

private:
    int _point;
    int _maxPoint;
    int _winningStreakCount;
    int _maxWinningStreakCount;
};

}  // namespace krov
