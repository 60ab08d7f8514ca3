#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace krov {

// The text of a gzip stream held in memory; none when it is no complete gzip stream.
std::optional<std::string> GunzipText(std::string_view bytes);

}  // namespace krov
