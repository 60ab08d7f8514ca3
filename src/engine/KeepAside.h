#pragma once

#include <optional>
#include <string>

namespace engine {

// Moves a file the client cannot read out of the way, so that writing a new
// one loses nothing: "<path>.unreadable", or "<path>.unreadable.2", ".3", ...
// when earlier copies are kept already. The new path, or none when the file
// could not be moved (the caller must then leave the file alone).
std::optional<std::string> KeepFileAside(const std::string& path);

}  // namespace engine
