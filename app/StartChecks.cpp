#include "StartChecks.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "engine/Engine.h"
#include "engine/Layout.h"
#include "engine/Resources.h"

namespace krov {

namespace fs = std::filesystem;

std::optional<std::string> DataFolderProblem(const std::string& dataDir) {
    std::error_code ec;
    if (fs::is_directory(dataDir, ec)) return std::nullopt;
    if (fs::exists(dataDir, ec)) return "the data folder '" + dataDir + "' is not a folder";
    return "the data folder '" + dataDir + "' does not exist (give the built-in resources with --data DIR)";
}

std::optional<std::string> UserDataFolderProblem(const std::string& userDataDir) {
    std::error_code ec;
    if (!fs::is_directory(userDataDir, ec))
        return "the user-data folder '" + userDataDir + "' is not a folder and cannot be made one";
    // Only writing tells: permissions, read-only mounts and quotas all show
    // here. A file made without a name is gone once closed and leaves the
    // folder's entries alone; where the system makes none such, a named file
    // is made and removed.
    int fd = ::open(userDataDir.c_str(), O_WRONLY | O_TMPFILE | O_CLOEXEC, 0600);
    if (fd < 0 && (errno == EOPNOTSUPP || errno == EISDIR)) {
        const std::string probe = userDataDir + "/.krov-write-check-" + std::to_string(::getpid());
        fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd >= 0) ::unlink(probe.c_str());
    }
    if (fd < 0) return "the user-data folder '" + userDataDir + "' cannot be written: " + std::strerror(errno);
    ::close(fd);
    return std::nullopt;
}

std::optional<std::string> StartSceneProblem(engine::Engine& engine) {
    const engine::SceneInfo* start = engine.FindSceneInfo(0);
    if (!start) return std::string("no start scene is registered");
    const std::string layout = start->layoutPath.empty() ? "scenes/" + start->name : start->layoutPath;
    auto prefab = engine.resources().Load<engine::Prefab>(layout);
    if (!prefab)
        return "the start scene " + start->name + " has no layout '" + layout + "' in the data folder '" +
               engine.dataPath() + "'";
    if (!prefab->valid())
        return "the start scene " + start->name + " could not load: its layout '" + layout +
               "' could not be read: " + prefab->error();
    return std::nullopt;
}

std::optional<std::string> TablesProblem(const std::string& dataDir) {
    // The sign-in scene reads its texts from these sheets before any bundle comes;
    // without them every screen shows empty.
    std::error_code ec;
    for (const char* folder : {"tabledata", "tabledatalocalize"}) {
        const fs::path tables = fs::path(dataDir) / folder;
        if (!fs::is_directory(tables, ec) || fs::is_empty(tables, ec))
            return "the data folder '" + dataDir + "' has no tables (no sheets in " + folder + "/)";
    }
    return std::nullopt;
}

std::optional<std::string> UntilSceneProblem(const engine::Engine& engine, const std::string& sceneName) {
    if (sceneName.empty() || engine.FindSceneInfo(sceneName)) return std::nullopt;
    return "--until-scene names no registered scene: '" + sceneName + "'";
}

}  // namespace krov
