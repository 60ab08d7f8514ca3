#pragma once

// A replay kept as one file: the gzip stream of a replay task, the record of
// a battle with its recording. The headless runtime plays such files and
// writes them for the battles it plays; a file in a user's replay folder
// ("ReplayBattle/<userNo>/") must be a record of that user.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <stdexcept>

namespace Replay {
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

// The file's task, checked: its record and recording are of one battle, and
// a file in a user's folder is a record of that user.
Replay::ReplayTask Read(const std::filesystem::path& path);
// The replay of a task, its record read for the signed-in user (none: the
// first Blue participant owns it and no side is turned).
std::shared_ptr<ReplayData> MakeReplay(const Replay::ReplayTask& task);
// The replay of the file, which stays as it is.
std::shared_ptr<ReplayData> Load(const std::filesystem::path& path);

// Writes the task as the whole file, creating missing folders.
void Save(const std::filesystem::path& path, const Replay::ReplayTask& task);

}  // namespace replaytask

}  // namespace krov
