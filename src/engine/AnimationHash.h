#pragma once

#include <cstdint>
#include <string_view>

namespace engine {

// The animation system's hash of a state or parameter name: the CRC-32
// (IEEE, reflected) of its UTF-8 bytes, as a signed 32-bit number. Views
// test a state by its hash before playing it by name.
constexpr int32_t AnimationNameHash(std::string_view name) {
    uint32_t crc = 0xFFFFFFFFu;
    for (char c : name) {
        crc ^= static_cast<uint8_t>(c);
        for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return static_cast<int32_t>(~crc);
}

}  // namespace engine
