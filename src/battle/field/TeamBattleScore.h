#pragma once

#include <cstdint>

namespace Protocol {
enum class TeamDirection : int;
}

namespace krov {

// A battle that keeps each team's wave score: live wave battles and their replays.
class TeamBattleScore {
public:
    virtual ~TeamBattleScore() = default;
    virtual uint64_t GetTeamBattleScore(Protocol::TeamDirection team) const = 0;
};

}  // namespace krov
