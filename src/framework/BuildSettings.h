#pragma once

#include <string>
#include <string_view>

namespace krov {

// Named build settings: the keys of the build configuration "qvconfig"
// beyond those the configuration record knows (service keys and
// identifiers). A setting missing from the file, or empty, keeps the
// default the code gives. Values are never logged.
class BuildSettings {
public:
    static std::string Get(std::string_view key, std::string_view defaultValue);
};

}  // namespace krov
