#pragma once

#include <functional>
#include <string>

namespace engine {
class Component;
}

namespace krov {

// Calls `call` once, `seconds` (scaled time) from now, on behalf of `owner`
// under `name`. Scheduling a name that is pending adds another run;
// CancelCalls(owner, name) cancels every pending run of it. Pending calls
// go on while the owner's object is hidden and are dropped once the owner
// is gone.
void ScheduleCall(engine::Component& owner, const std::string& name, float seconds, std::function<void()> call);
void CancelCalls(engine::Component& owner, const std::string& name);

}  // namespace krov
