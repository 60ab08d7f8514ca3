#pragma once

#include <optional>
#include <string>
#include <vector>

namespace engine {
class Engine;
}

namespace krov {

// Checks made before the first frame, so that a run that cannot work says
// why at once; each gives the one line to log, or none when all is well.
std::optional<std::string> DataFolderProblem(const std::string& dataDir);
std::optional<std::string> UserDataFolderProblem(const std::string& userDataDir);
// A file the run was given to read, and what it is ("the deck file the battle reads").
struct FileRead {
    std::string path;
    std::string what;
};
// `--record` writes only where nothing is or a regular file it may write
// stands, never over a file the run reads: a link, a FIFO or a device is
// someone else's, and the file would be replaced by the replay.
std::optional<std::string> RecordPathProblem(const std::string& recordFile, const std::vector<FileRead>& reads);
// Nor over a file the client keeps in its user-data folder, which may not be
// there yet: it is written once the run has started, and the replay would then
// take its place. Such a file is known by its place.
std::optional<std::string> RecordOverKeptFileProblem(const std::string& recordFile, const std::vector<FileRead>& kept);
// Every PEM certificate block of a trusted-certificates text parses, and
// there is one; else what the text holds instead ("hold no PEM certificate").
std::optional<std::string> CertificatesProblem(const std::string& pemText);
// The start scene (build index 0) has a layout that reads.
std::optional<std::string> StartSceneProblem(engine::Engine& engine);
// The data folder holds the sheets the scenes read.
std::optional<std::string> TablesProblem(const std::string& dataDir);
std::optional<std::string> UntilSceneProblem(const engine::Engine& engine, const std::string& sceneName);

}  // namespace krov
