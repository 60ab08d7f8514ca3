// A replay task file as `krov --replay` loads it. The first byte chooses the
// form of the rest: 'z' a replay task's bytes, compressed here as the file
// holds them, anything else the file's bytes as they stand. The file lies in
// a user's replay folder, so that the owner check runs too.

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
    const std::filesystem::path path = std::filesystem::path(fuzzsupport::UserDataDir()) / "ReplayBattle" / "7" / "task.dat";
    krov::replayfile::WriteFile(path, data[0] == 'z' ? krov::replayfile::Gzip(bytes) : bytes);
    try {
        krov::replaytask::Load(path, data[0] == 'z' ? 7 : 0);
    } catch (const krov::ReplayTaskFileError&) {
    }
    return 0;
}
