/*
 * Walks a source data folder recursively and rewrites each regular file in a temporary folder,
 * throwing on the first failure.
 */
#include "support/ShippedData.h"

#include <filesystem>
#include <stdexcept>

#include "engine/Resources.h"
#include "support/SourcePaths.h"

namespace testsupport {

void CopyShippedData(const TempDir& into, const std::string& folder) {
    const std::filesystem::path data(KROV_SOURCE_DATA_DIR);
    for (const auto& entry : std::filesystem::recursive_directory_iterator(data / folder)) {
        if (!entry.is_regular_file()) continue;
        std::string bytes;
        if (!engine::ReadFile(entry.path().string(), bytes))
            throw std::runtime_error("could not read " + entry.path().string());
        // Relative to the data root, not to `folder`, so the folder's own name stays in the path.
        into.Write(std::filesystem::relative(entry.path(), data).string(), bytes);
    }
}

}  // namespace testsupport
