#pragma once

// A replay kept as one file: the gzip stream of a replay task, the record of
// a battle with its recording. The headless runtime plays such files and
// writes them for the battles it plays; a file in a user's replay folder
// ("ReplayBattle/<userNo>/") must be a record of that user.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <stdexcept>

namespace Replay {
struct ReplayRecord;
struct ReplayTask;
}  // namespace Replay

namespace krov {

class ReplayData;

// A file that cannot be played: unreadable, not a replay, cut short or of another user.
class ReplayTaskFileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

namespace replaytask {

// The replay of the file, its record read for `signedInUserNo` (0 for none:
// the first Blue participant owns it and no side is turned). The file stays as it is.
std::shared_ptr<ReplayData> Load(const std::filesystem::path& path, uint64_t signedInUserNo);
// The same, for the user `watcher` names from the file's record.
std::shared_ptr<ReplayData> Load(const std::filesystem::path& path,
                                 const std::function<uint64_t(const Replay::ReplayRecord&)>& watcher);

// Writes the task as the whole file, creating missing folders.
void Save(const std::filesystem::path& path, const Replay::ReplayTask& task);

}  // namespace replaytask

}  // namespace krov
