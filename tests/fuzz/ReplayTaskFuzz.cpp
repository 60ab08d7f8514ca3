// A replay task file as `krov --replay` loads it. The first byte chooses the
// form of the rest: 'z' or 'Z' a replay task's bytes, compressed here as the
// file holds them, anything else the file's bytes as they stand; in upper
// case the file lies in a user's replay folder, so that the owner check runs.

#include <cctype>
#include <filesystem>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "replay/ReplayTaskFile.h"
#include "state/StorageReplayFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    fuzzsupport::CurrentEngine();
    const std::string_view rest = fuzzsupport::Text(data + 1, size - 1);
    const std::vector<uint8_t> bytes(rest.begin(), rest.end());
    const bool compressed = data[0] == 'z' || data[0] == 'Z';
    const bool inUserFolder = std::isupper(data[0]) != 0;
    const std::filesystem::path path = std::filesystem::path(fuzzsupport::UserDataDir()) /
                                       (inUserFolder ? "ReplayBattle/7" : "tasks") / "task.dat";
    krov::replayfile::WriteFile(path, compressed ? krov::replayfile::Gzip(bytes) : bytes);
    try {
        krov::replaytask::Load(path);
    } catch (const krov::ReplayTaskFileError&) {
    }
    return 0;
}
