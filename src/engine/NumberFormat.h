#pragma once

#include <string>

namespace engine {

// The device's number format: the texts between digit groups and before the
// decimals. A headless device formats as the invariant culture does.
struct NumberFormat {
    std::string groupSeparator = ",";
    std::string decimalSeparator = ".";
};

}  // namespace engine
