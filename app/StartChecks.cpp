/*
 * Probes the folders, files, certificates and scenes a run depends on and turns the first failure
 * it meets into a message. The checks share no state; inside each, a later test relies on the
 * earlier ones having passed. They are not all passive: the user-data check makes a missing folder
 * and opens a file in it for writing, and the start scene check loads a layout through the
 * engine's resources, so it needs an engine with its scenes registered.
 */
#include "StartChecks.h"

#include <fcntl.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <sys/stat.h>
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
    // The error_code overloads report a failed lookup as false instead of throwing.
    if (fs::is_directory(dataDir, ec)) return std::nullopt;
    if (fs::exists(dataDir, ec)) return "the data folder '" + dataDir + "' is not a folder";
    return "the data folder '" + dataDir + "' does not exist (give the built-in resources with --data DIR)";
}

std::optional<std::string> UserDataFolderProblem(const std::string& userDataDir) {
    const std::string named = "the user-data folder '" + userDataDir + "' ";
    struct stat info {};
    if (::stat(userDataDir.c_str(), &info) != 0) {
        // ENOTDIR means that a parent in the path is a file, as in "notes.txt/user".
        if (errno == ENOTDIR) return named + "is not a folder and cannot be made one";
        if (errno != ENOENT) return named + "cannot be read or written: " + std::strerror(errno);
        // The engine could not make it: making it again tells why.
        std::error_code ec;
        // Missing parents are made too. On success the folder stays and goes on to the write test
        // below.
        fs::create_directories(userDataDir, ec);
        if (ec) return named + "cannot be made: " + ec.message();
    } else if (!S_ISDIR(info.st_mode)) {
        return named + "is not a folder and cannot be made one";
    }
    // Only writing tells: permissions, read-only mounts and quotas all show
    // here. A file made without a name is gone once closed and leaves the
    // folder's entries alone; where the system makes none such, a named file
    // is made and removed.
    int fd = ::open(userDataDir.c_str(), O_WRONLY | O_TMPFILE | O_CLOEXEC, 0600);
    // EOPNOTSUPP comes from a filesystem without unnamed files, EISDIR from a kernel that does not
    // know the flag. Other errors are real refusals and skip the fallback.
    if (fd < 0 && (errno == EOPNOTSUPP || errno == EISDIR)) {
        const std::string probe = userDataDir + "/.krov-write-check-" + std::to_string(::getpid());
        // O_EXCL fails if the name is already there, even as a link, so the unlink below removes
        // only a file made here.
        fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd >= 0) ::unlink(probe.c_str());
    }
    if (fd < 0) return named + "cannot be written: " + std::strerror(errno);
    ::close(fd);
    // The superuser may write into any folder: one no one may write is still kept read-only.
    if (engine::MarkedReadOnly(userDataDir)) return named + "cannot be written: it is marked read-only";
    return std::nullopt;
}

std::optional<std::string> RecordPathProblem(const std::string& recordFile, const std::vector<FileRead>& reads) {
    const std::string named = "--record " + recordFile + ": ";
    struct stat info {};
    // lstat looks at the link itself; stat would follow it and the link test below could never
    // match.
    if (::lstat(recordFile.c_str(), &info) != 0) {
        if (errno == ENOENT) return std::nullopt;
        return named + std::strerror(errno);
    }
    if (S_ISLNK(info.st_mode)) return named + "a symbolic link, not left to be replaced";
    if (!S_ISREG(info.st_mode)) return named + "not a regular file (a FIFO, a device or a folder)";
    // The superuser may write any file: one no one may write is still read-only.
    if ((info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0 || ::access(recordFile.c_str(), W_OK) != 0)
        return named + "a read-only file";
    for (const FileRead& read : reads) {
        struct stat given {};
        // Device and inode together identify a file, so another spelling of the path, a hard link
        // or a link to the record file is caught too. An empty path or one that cannot be looked
        // up matches nothing.
        if (!read.path.empty() && ::stat(read.path.c_str(), &given) == 0 && given.st_dev == info.st_dev &&
            given.st_ino == info.st_ino)
            return named + read.what;
    }
    return std::nullopt;
}

namespace {

// Whether two paths name one file: one place, or one file under two names.
bool OneFile(const std::string& a, const std::string& b) {
    std::error_code ecA, ecB;
    // weakly_canonical resolves the part that exists and tidies the rest, so files not yet made
    // can be compared: with the folder "user" there, "user/./prefs" and "user/prefs" give one
    // place.
    const fs::path placeA = fs::weakly_canonical(a, ecA), placeB = fs::weakly_canonical(b, ecB);
    if (!ecA && !ecB && placeA == placeB) return true;
    // Catches hard links, whose places differ. If a file is missing this fails and gives false.
    return fs::equivalent(a, b, ecA);
}

}  // namespace

std::optional<std::string> RecordOverKeptFileProblem(const std::string& recordFile, const std::vector<FileRead>& kept) {
    for (const FileRead& file : kept)
        if (OneFile(recordFile, file.path)) return "--record " + recordFile + ": " + file.what;
    return std::nullopt;
}

std::optional<std::string> CertificatesProblem(const std::string& pemText) {
    static constexpr std::string_view kBegin = "-----BEGIN CERTIFICATE-----";
    static constexpr std::string_view kEnd = "-----END CERTIFICATE-----";
    int count = 0;
    // The search resumes just past the begin line, so count numbers the blocks from 1 for the
    // messages.
    for (size_t at = pemText.find(kBegin); at != std::string::npos; at = pemText.find(kBegin, at + kBegin.size())) {
        ++count;
        const size_t end = pemText.find(kEnd, at);
        if (end == std::string::npos) return "hold certificate block " + std::to_string(count) + " without its end line";
        const std::string_view block(pemText.data() + at, end + kEnd.size() - at);
        // The BIO reads pemText in place, and its length stops the parser at this block's end
        // line.
        BIO* bio = BIO_new_mem_buf(block.data(), static_cast<int>(block.size()));
        X509* certificate = bio ? PEM_read_bio_X509(bio, nullptr, nullptr, nullptr) : nullptr;
        const bool parsed = certificate != nullptr;
        // Both frees accept null, so one path cleans up after success and failure; the result is
        // noted before.
        X509_free(certificate);
        BIO_free(bio);
        if (!parsed) return "hold certificate block " + std::to_string(count) + ", which does not parse as a certificate";
    }
    if (count == 0) return std::string("hold no PEM certificate");
    return std::nullopt;
}

std::optional<std::string> StartSceneProblem(engine::Engine& engine) {
    const engine::SceneInfo* start = engine.FindSceneInfo(0);
    if (!start) return std::string("no start scene is registered");
    // A scene without a path of its own falls back on its name: "Logo" gives "scenes/Logo".
    const std::string layout = start->layoutPath.empty() ? "scenes/" + start->name : start->layoutPath;
    auto prefab = engine.resources().Load<engine::Prefab>(layout);
    if (!prefab)
        return "the start scene " + start->name + " has no layout '" + layout + "' in the data folder '" +
               engine.dataPath() + "'";
    // Null above means that no layout was found; an invalid prefab was found but not read, and
    // carries its own error.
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
        // is_empty runs only on a real folder. One entry of whatever kind is enough, as no sheet
        // is opened here.
        if (!fs::is_directory(tables, ec) || fs::is_empty(tables, ec))
            return "the data folder '" + dataDir + "' has no tables (no sheets in " + folder + "/)";
    }
    return std::nullopt;
}

std::optional<std::string> UntilSceneProblem(const engine::Engine& engine, const std::string& sceneName) {
    // An empty name asks for no scene to stop at, so it passes.
    if (sceneName.empty() || engine.FindSceneInfo(sceneName)) return std::nullopt;
    return "--until-scene names no registered scene: '" + sceneName + "'";
}

}  // namespace krov
