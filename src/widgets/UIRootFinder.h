#pragma once

#include <string>

#include "engine/Object.h"

namespace krov {

// The object carrying the scene's UI root, cached while it lives; none,
// with `errorLine` logged, when the scene has no UI root.
engine::GameObject* FindUIRootObject(engine::Ref<engine::GameObject>& cache, const std::string& errorLine);

}  // namespace krov
