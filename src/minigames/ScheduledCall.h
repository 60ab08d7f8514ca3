#pragma once

#include <functional>
#include <string>

namespace engine {
class Component;
}

namespace krov {

// Calls `call` once, `seconds` (scaled time) from now, as a routine of
// `owner` named `name`. Scheduling a name that is pending adds another run;
// CancelCalls(owner, name) cancels every pending run of it. Like the owner's
// other routines, pending calls end with the owner and when its object is
// deactivated.
void ScheduleCall(engine::Component& owner, const std::string& name, float seconds, std::function<void()> call);
void CancelCalls(engine::Component& owner, const std::string& name);

}  // namespace krov
