/*
 * Turns a delay into a frame hook that compares the engine's unscaled time with a due time on each
 * run and removes itself when it fires.
 */
#include "platform/RealTimeCall.h"

#include <memory>

#include "engine/Engine.h"

namespace platform {

int CallAfterRealSeconds(float seconds, std::function<void()> call) {
    engine::Engine& engine = engine::Engine::Current();
    const double dueAt = engine.unscaledTime() + seconds;
    // The hook's id exists only after AddFrameHook returns, so the lambda reads it through this
    // shared cell.
    auto id = std::make_shared<int>(0);
    *id = engine.AddFrameHook(engine::FramePhase::BeforeUpdate, [&engine, dueAt, id, call = std::move(call)] {
        if (engine.unscaledTime() < dueAt) return;
        // The hook goes first: the call may start another.
        const auto keep = call;
        engine.RemoveFrameHook(*id);
        keep();
    });
    return *id;
}

void CancelRealTimeCall(int id) { engine::Engine::Current().RemoveFrameHook(id); }

}  // namespace platform
