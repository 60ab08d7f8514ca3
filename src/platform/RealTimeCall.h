#pragma once

#include <functional>

namespace platform {

// Calls `call` once, in the first frame of the running engine at or past
// `seconds` of real time from now, the way an SDK answers some time after
// it was asked. The returned id cancels it with CancelRealTimeCall.
int CallAfterRealSeconds(float seconds, std::function<void()> call);
void CancelRealTimeCall(int id);

}  // namespace platform
