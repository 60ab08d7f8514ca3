#pragma once

// One frame of a locally timed battle, inline for the managers that run
// one: most frames only advance the clock and wait for the next step.

#include "battle/field/BattleManagerBase.h"
#include "engine/Engine.h"
#include "framework/enums/PlayMode.h"
#include "state/StorageBattle.h"

namespace krov {

inline bool BattleManagerBase::RunLocalFrame(PlayMode ownPlayMode, bool stopsAtTheEnd) {
    if (StorageBattle::instance().playMode() != ownPlayMode || _playState != PlayState::PLAYING ||
        _frameAsyncTicks <= 0)
        return false;
    int64_t delta = 0;
    // A stopped clock does not ask for the engine's frame.
    const int64_t playTime = _battleTimer->timerState() == BattleTimer::TimerState::Playing
                                 ? _battleTimer->AdvanceLocal(engine::Engine::Current().deltaTime(), delta)
                                 : _battleTimer->playTimeTicks();
    _addedDeltaTimeTicks += delta;
    if (_addedDeltaTimeTicks > _frameAsyncTicks) RunLocalSteps(playTime, stopsAtTheEnd);
    return true;
}

}  // namespace krov
