#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace krov {

// Replies inflate to at most this many bytes, so a small hostile reply
// cannot make the client allocate without bound.
inline constexpr std::size_t kMaxGunzipBytes = 32u << 20;

// The text of a gzip stream held in memory; none when it is no complete gzip
// stream or inflates beyond `maxBytes`.
std::optional<std::string> GunzipText(std::string_view bytes, std::size_t maxBytes = kMaxGunzipBytes);

}  // namespace krov
