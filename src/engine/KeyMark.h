#pragma once

#include <cstdint>
#include <string_view>

namespace engine {

// One of sixteen marks a key's first and last bytes and length pick. An
// object keeps the marks of its keys: most keys asked of it are not there,
// and most of those are told apart by their mark alone.
constexpr uint16_t KeyMark(std::string_view key) {
    if (key.empty()) return 1;
    const unsigned mixed = static_cast<unsigned char>(key.front()) + static_cast<unsigned char>(key.back()) * 5u +
                           static_cast<unsigned>(key.size()) * 11u;
    return static_cast<uint16_t>(1u << (mixed & 15));
}

}  // namespace engine
