#pragma once

#include <cstdint>

#include "engine/Link.h"

namespace krov {

enum class PlayMode : int;

// The running battle as the battle link and the socket.io handlers drive it:
// its manager and its timer, in the battle field above them. Required; main
// thread only.
class RunningBattle : public engine::RequiredLink<RunningBattle, "RunningBattle"> {
public:
    // Creates and initialises the battle manager of a play mode (MULTI or
    // WAVE_BATTLE); its initialisation sets the link's delegates.
    virtual void SetBattleManager(PlayMode playMode) = 0;
    // Stops the running battle's timer unless it has ended.
    virtual void StopBattleTimer() = 0;
    // Applies the server's pause total to the battle timer and, unless it has
    // ended, restarts it.
    virtual void ApplyPauseTime(int64_t totalAdjustMillisecond) = 0;
    // Ends the running battle's timer; false without a running battle.
    virtual bool EndBattleTimer() = 0;
};

// The two socket.io connections, above the battle link, which closes them
// for good when it fails. Required.
class SocketServerConnections : public engine::RequiredLink<SocketServerConnections, "SocketServerConnections"> {
public:
    virtual void DisconnectForGood() = 0;
};

}  // namespace krov
