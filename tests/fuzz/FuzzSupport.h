#pragma once

// What the fuzz entry points share: a headless engine on the built-in data
// with a user-data folder of its own, and the input as text.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/Engine.h"

namespace fuzzsupport {

// The built-in data of the source tree.
const char* SourceDataDir();

// A folder of this process's own, removed at exit.
const std::string& UserDataDir();

// Starts a fresh engine on the built-in data and UserDataDir(), ending the previous one first.
engine::Engine& RestartEngine();
// The engine of the last RestartEngine, started on first use.
engine::Engine& CurrentEngine();

inline std::string_view Text(const uint8_t* data, size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

}  // namespace fuzzsupport
