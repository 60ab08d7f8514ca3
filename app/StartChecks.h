#pragma once

#include <optional>
#include <string>

namespace engine {
class Engine;
}

namespace krov {

// Checks made before the first frame, so that a run that cannot work says
// why at once; each gives the one line to log, or none when all is well.
std::optional<std::string> DataFolderProblem(const std::string& dataDir);
std::optional<std::string> UserDataFolderProblem(const std::string& userDataDir);
// The start scene (build index 0) has a layout that reads.
std::optional<std::string> StartSceneProblem(engine::Engine& engine);
// The data folder holds the sheets the scenes read.
std::optional<std::string> TablesProblem(const std::string& dataDir);
std::optional<std::string> UntilSceneProblem(const engine::Engine& engine, const std::string& sceneName);

}  // namespace krov
