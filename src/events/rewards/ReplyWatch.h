#pragma once

#include <functional>
#include <memory>

#include "engine/Routine.h"

namespace krov {

// The game handler never calls back a failed request (it shows its own
// error popup): a request counts as failed once the handler is idle, no
// message popup is left to answer and `replied` is still unset. Then
// `onNoReply` runs, once.
engine::Routine WatchGameReply(std::shared_ptr<bool> replied, std::function<void()> onNoReply);

}  // namespace krov
