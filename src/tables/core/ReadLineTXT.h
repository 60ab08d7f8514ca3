#pragma once

#include <optional>
#include <string>
#include <vector>

namespace krov {

// Reads built-in text resources as lines.
class ReadLineTXT {
public:
    // The lines of the text (ending at LF, CR LF or CR), or none when the
    // resource is missing ("Cannot load text asset : " + path is logged).
    static std::optional<std::vector<std::string>> LoadTxt(const std::string& fullPath);
};

}  // namespace krov
