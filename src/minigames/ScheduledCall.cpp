/*
 * Runs delayed calls as routines on one shared runner object. ScheduleCall starts a routine under
 * a key made from owner and name, and CancelCalls stops by the same key. The owner is checked
 * again once the wait is over.
 */
#include "minigames/ScheduledCall.h"

#include <cstdint>

#include "framework/MonoSingleton.h"

namespace krov {

namespace {
// Runs the pending calls of every owner, so that hiding an owner does not stop them.
class ScheduledCallRunner : public MonoSingleton<ScheduledCallRunner> {};

// The address keeps equal names of different owners apart: an owner at 4096 with name "Tick" gives
// "4096:Tick".
std::string KeyOf(const engine::Component& owner, const std::string& name) {
    return std::to_string(reinterpret_cast<std::uintptr_t>(&owner)) + ":" + name;
}

// Parameters are taken by value so that the coroutine holds its own copies while it waits;
// references could dangle by then.
engine::Routine CallAfter(float seconds, engine::Ref<engine::Component> owner, std::function<void()> call) {
    co_await engine::WaitSeconds(seconds);
    if (owner) call();
}
}  // namespace

void ScheduleCall(engine::Component& owner, const std::string& name, float seconds, std::function<void()> call) {
    // Without a runner the call is dropped silently.
    if (ScheduledCallRunner* runner = ScheduledCallRunner::instance())
        runner->StartRoutine(CallAfter(seconds, engine::Ref<engine::Component>(&owner), std::move(call)),
                             KeyOf(owner, name));
}

void CancelCalls(engine::Component& owner, const std::string& name) {
    if (ScheduledCallRunner* runner = ScheduledCallRunner::instance()) runner->StopRoutine(KeyOf(owner, name));
}

}  // namespace krov
