/*
 * Claims a randomly named folder, writes files below it and deletes the tree on destruction.
 */
#include "support/TempDir.h"

#include <filesystem>
#include <random>
#include <stdexcept>

#include "engine/Resources.h"

namespace testsupport {

namespace fs = std::filesystem;

TempDir::TempDir() {
    std::random_device rd;
    for (int attempt = 0; attempt < 16; ++attempt) {
        fs::path p = fs::temp_directory_path() / ("krov-test-" + std::to_string(rd()));
        std::error_code ec;
        // False for a name already taken, so another test's folder is never adopted; the next
        // attempt draws a new number.
        if (fs::create_directory(p, ec)) {
            path_ = p.string();
            return;
        }
    }
    throw std::runtime_error("could not make a temporary folder");
}

TempDir::~TempDir() {
    // The error_code overload reports failure without throwing from the destructor.
    std::error_code ec;
    fs::remove_all(path_, ec);
}

void TempDir::Write(const std::string& relative, const std::string& content) const {
    if (!engine::WriteFile(path_ + "/" + relative, content)) throw std::runtime_error("could not write " + relative);
}

}  // namespace testsupport
