/*
 * Tries numbered names in turn until one is free, then renames the file to it.
 */
#include "engine/KeepAside.h"

#include <filesystem>

namespace engine {

std::optional<std::string> KeepFileAside(const std::string& path) {
    namespace fs = std::filesystem;
    const std::string base = path + ".unreadable";
    for (int n = 1;; ++n) {
        const std::string aside = n == 1 ? base : base + "." + std::to_string(n);
        std::error_code ec;
        // Links are not followed, so even a dangling one counts as a taken name.
        if (fs::symlink_status(aside, ec).type() != fs::file_type::not_found) {
            if (ec) return std::nullopt;
            continue;
        }
        fs::rename(path, aside, ec);
        if (ec) return std::nullopt;
        return aside;
    }
}

}  // namespace engine
