/*
 * Answers which engine is running by asking the engine itself.
 */
#include "framework/EngineBinding.h"

#include "engine/Engine.h"

namespace krov {

uint64_t RunningEngineId() { return engine::Engine::CurrentId(); }

}  // namespace krov
