#pragma once

#include "state/InGameUserData.h"
#include "state/StorageBattle.h"
#include "state/UserData.h"

namespace krov {

// Whether `team` is the local player's side. Inline for the walking step,
// which asks it of most objects it moves; isAlly answers the same.
inline bool OnPlayersSide(Protocol::TeamDirection team) {
    const UserData* me = StorageBattle::instance().FindMyUserData();
    const InGameUserData* inGame = me ? me->inGameUserData().get() : nullptr;
    return inGame && inGame->teamDirection() == team;
}

}  // namespace krov
