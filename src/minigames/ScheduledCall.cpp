#include "minigames/ScheduledCall.h"

#include "engine/Object.h"

namespace krov {

namespace {
engine::Routine CallAfter(float seconds, std::function<void()> call) {
    co_await engine::WaitSeconds(seconds);
    call();
}
}  // namespace

void ScheduleCall(engine::Component& owner, const std::string& name, float seconds, std::function<void()> call) {
    owner.StartRoutine(CallAfter(seconds, std::move(call)), name);
}

void CancelCalls(engine::Component& owner, const std::string& name) { owner.StopRoutine(name); }

}  // namespace krov
