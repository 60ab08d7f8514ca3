#include "engine/Resources.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "engine/Layout.h"
#include "engine/render/Video.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

constexpr const char* kNotARegularFile = "not a regular file (a FIFO, a device or a folder)";

// `path` opened to read once a look found it there and told `info` of it:
// when it is a regular file, with what the system tells of it then in
// `info`; -1 with `fault` telling why.
int OpenAfterLook(const std::string& path, struct stat& info, std::string& fault) {
    if (!S_ISREG(info.st_mode)) {
        fault = kNotARegularFile;
        return -1;
    }
    // Opened without waiting: a FIFO put in its place meanwhile, without a
    // writer, would hold the open forever, and the stop signals are only
    // heard between frames.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        fault = std::strerror(errno);
        return -1;
    }
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        fault = kNotARegularFile;
        return -1;
    }
    return fd;
}

// `path` opened to read as OpenAfterLook opens it; -1 with `fault` telling
// why, also when it cannot be looked at.
int OpenRegular(const std::string& path, struct stat& info, std::string& fault) {
    // Looked at before it is opened: opening some devices acts by itself. The
    // look alone tells a missing file (assets are looked for under several
    // extensions).
    if (::stat(path.c_str(), &info) != 0) {
        fault = std::strerror(errno);
        return -1;
    }
    return OpenAfterLook(path, info, fault);
}

enum class ReadEnd { Whole, Failed, TooLarge };

// Reads what is left of `fd` into `bytes` after its first `have` bytes: into
// the room it has while it lasts, then on in blocks, stopping once past
// `maxBytes`; a failed read leaves the reason in errno. A file read to the
// `told` bytes the system gave it is whole without a further read to find
// its end; one that tells none is read to its end.
ReadEnd ReadRest(int fd, std::string& bytes, size_t have, size_t maxBytes, size_t told) {
    char spill[4096];
    for (;;) {
        if (have > maxBytes) return ReadEnd::TooLarge;
        if (told != 0 && have == told && have == bytes.size()) return ReadEnd::Whole;
        const bool full = have == bytes.size();
        const ssize_t got = full ? ::read(fd, spill, sizeof spill) : ::read(fd, bytes.data() + have, bytes.size() - have);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) {
            bytes.resize(have);
            return got == 0 ? ReadEnd::Whole : ReadEnd::Failed;
        }
        if (full) bytes.append(spill, static_cast<size_t>(got));
        have += static_cast<size_t>(got);
    }
}

// Reads the whole of `fd`, of which the system told `told` bytes.
ReadEnd ReadAll(int fd, size_t told, size_t maxBytes, std::string& bytes) {
    // Most files fit in a first block. One the system tells no smaller than
    // the block is read straight into a result of that size, so that its
    // bytes are held once and never copied. A file that gives the bytes it
    // told is whole; one that gives fewer, or more at its first read (a file
    // still growing, or one that tells none), is read on to its end or one
    // block past the cap.
    char first[16384];
    if (told >= sizeof first) {
        bytes.resize(told);
        return ReadRest(fd, bytes, 0, maxBytes, told);
    }
    ssize_t got;
    do got = ::read(fd, first, sizeof first);
    while (got < 0 && errno == EINTR);
    if (got < 0) return ReadEnd::Failed;
    if (static_cast<size_t>(got) < sizeof first) {
        bytes.assign(first, static_cast<size_t>(got));
        return got == 0 ? ReadEnd::Whole : ReadRest(fd, bytes, bytes.size(), maxBytes, told);
    }
    bytes.assign(first, sizeof first);
    return ReadRest(fd, bytes, sizeof first, maxBytes, told);
}

bool IsRegularFile(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

// Reads the whole of `fd`, open on `path` as `info` tells of it, as
// ReadFileWithin reads a file, and closes it.
bool ReadOpened(int fd, const struct stat& info, size_t maxBytes, std::string& out, std::string& fault) {
    std::string bytes;
    const ReadEnd end = static_cast<uintmax_t>(info.st_size) > maxBytes
                            ? ReadEnd::TooLarge
                            : ReadAll(fd, static_cast<size_t>(std::max<off_t>(info.st_size, 0)), maxBytes, bytes);
    if (end == ReadEnd::Failed) fault = std::strerror(errno);
    if (end == ReadEnd::TooLarge) fault = "larger than " + std::to_string(maxBytes) + " bytes";
    ::close(fd);
    if (end != ReadEnd::Whole) return false;
    out = std::move(bytes);
    return true;
}

// Reads `path` as ReadFile reads it when a look finds it there; false at
// once, with no reason worked out, when the look finds nothing: most files
// looked for under another extension are not there, and one that is takes
// no second look.
bool ReadIfThere(const std::string& path, std::string& out) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) return false;
    std::string fault;
    const int fd = OpenAfterLook(path, info, fault);
    return fd >= 0 && ReadOpened(fd, info, kReadFileCap, out, fault);
}

}  // namespace

bool ReadFile(const std::string& path, std::string& out) {
    std::string fault;
    return ReadFileWithin(path, kReadFileCap, out, fault);
}

int OpenRegularFile(const std::string& path, std::string& fault) {
    struct stat info {};
    return OpenRegular(path, info, fault);
}

bool ReadFileWithin(const std::string& path, size_t maxBytes, std::string& out, std::string& fault) {
    fault.clear();
    struct stat info {};
    const int fd = OpenRegular(path, info, fault);
    return fd >= 0 && ReadOpened(fd, info, maxBytes, out, fault);
}

namespace {

// A temporary file beside `path` that this call creates ("x": never one that
// already exists), so that no file of another's is written over; empty when none can be made.
std::string CreateTemporary(const std::string& path, std::FILE*& file) {
    constexpr int kAttempts = 100;
    for (int n = 0; n < kAttempts; ++n) {
        std::string temporary = path + ".tmp" + (n == 0 ? "" : "." + std::to_string(n));
        file = std::fopen(temporary.c_str(), "wbx");
        if (file) return temporary;
        std::error_code ec;
        if (!fs::exists(temporary, ec)) return {};
    }
    return {};
}

// The nearest folder of `folder` that exists, itself included: the first a write would change.
fs::path NearestFolder(fs::path folder) {
    std::error_code ec;
    while (folder.has_relative_path() && !fs::exists(folder, ec)) folder = folder.parent_path();
    return folder.empty() ? fs::path(".") : folder;
}

}  // namespace

bool MarkedReadOnly(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && (info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0;
}

bool WriteFile(const std::string& path, const std::string& bytes) {
    std::error_code ec;
    fs::path p(path);
    // Replacing a read-only file, or adding to a read-only folder, would undo what its mark keeps.
    if (MarkedReadOnly(path) || MarkedReadOnly(NearestFolder(p.parent_path()).string())) return false;
    if (p.has_parent_path()) fs::create_directories(p.parent_path(), ec);
    std::FILE* file = nullptr;
    const std::string temporary = CreateTemporary(path, file);
    if (temporary.empty()) return false;
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    const bool closed = std::fclose(file) == 0;
    // Only a whole copy replaces the file at `path`.
    if (written && closed && fs::file_size(temporary, ec) == bytes.size() && !ec) {
        fs::rename(temporary, path, ec);
        if (!ec) return true;
    }
    fs::remove(temporary, ec);
    return false;
}

namespace {
std::string BaseName(const std::string& path) {
    auto slash = path.find_last_of("/\\");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

float ReadLength(const std::string& bytes) {
    float length = 0;
    auto at = bytes.find("length=");
    if (at != std::string::npos) {
        const char* begin = bytes.data() + at + 7;
        std::from_chars(begin, bytes.data() + bytes.size(), length);
    }
    return length;
}

std::shared_ptr<Asset> ReadClip(const std::string& name, const std::string& bytes) {
    return std::make_shared<AudioClip>(name, ReadLength(bytes));
}

std::shared_ptr<Asset> ReadVideo(const std::string& name, const std::string& bytes) {
    return std::make_shared<VideoClip>(name, ReadLength(bytes));
}

std::shared_ptr<Asset> ReadPng(const std::string& name, const std::string& bytes) {
    auto be32 = [&](size_t at) {
        return static_cast<int>((static_cast<unsigned char>(bytes[at]) << 24) |
                                (static_cast<unsigned char>(bytes[at + 1]) << 16) |
                                (static_cast<unsigned char>(bytes[at + 2]) << 8) | static_cast<unsigned char>(bytes[at + 3]));
    };
    if (bytes.size() < 24) return std::make_shared<Texture>(name, 0, 0);
    return std::make_shared<Texture>(name, be32(16), be32(20));
}
}  // namespace

const std::vector<std::pair<std::string, Resources::Reader>>& Resources::Readers() {
    static const std::vector<std::pair<std::string, Reader>> readers = {
        {".txt", [](const std::string& n, std::string b) { return std::make_shared<TextAsset>(n, std::move(b)); }},
        {".bytes", [](const std::string& n, std::string b) { return std::make_shared<TextAsset>(n, std::move(b)); }},
        {".json", [](const std::string& n, std::string b) { return std::make_shared<Prefab>(n, std::move(b)); }},
        {".clip", ReadClip},
        {".wav", [](const std::string& n, std::string) { return std::make_shared<AudioClip>(n, 0.0f); }},
        {".ogg", [](const std::string& n, std::string) { return std::make_shared<AudioClip>(n, 0.0f); }},
        {".png", ReadPng},
        {".video", ReadVideo},
    };
    return readers;
}

std::shared_ptr<Asset> Resources::Read(const std::string& extension, const std::string& name, const std::string& bytes) {
    for (auto& [ext, reader] : Readers())
        if (ext == extension) return reader(name, bytes);
    return nullptr;
}

Resources::Resources(std::string dataDir) : dataDir_(std::move(dataDir)) {}

bool Resources::Exists(const std::string& path) const {
    const std::string file = dataDir_ + "/" + path;
    // The usual extension first: there the file most likely is.
    const auto known = folders_.find(std::string_view(file).substr(0, file.find_last_of('/')));
    const size_t usual = UsualExtension(known != folders_.end() ? &known->second : nullptr);
    const auto& readers = Readers();
    if (usual != Folder::kNone && IsRegularFile(file + readers[usual].first)) return true;
    for (size_t at = 0; at < readers.size(); ++at)
        if (at != usual && IsRegularFile(file + readers[at].first)) return true;
    return false;
}

std::shared_ptr<Asset> Resources::LoadAsset(const std::string& path) {
    const auto known = cache_.lower_bound(path);
    if (known != cache_.end() && known->first == path) return known->second;
    // A path found under no extension is kept as none, so that a sound the
    // data lacks is not looked for again at each play; UnloadUnusedAssets
    // forgets it with the unused assets.
    auto asset = ReadAsset(path);
    cache_.insert_or_assign(known, path, asset);
    return asset;
}

std::shared_ptr<Asset> Resources::ReadAsset(const std::string& path) {
    // One path, its extension written over for each look, with room for the longest.
    constexpr size_t kExtensionRoom = 8;
    std::string file;
    file.reserve(dataDir_.size() + 1 + path.size() + kExtensionRoom);
    file.append(dataDir_).append(1, '/').append(path);
    const size_t slash = file.find_last_of('/');
    Folder* const folder = FolderOf(file.substr(0, slash));
    if (!folder) return nullptr;
    const size_t stem = file.size();
    const auto& readers = Readers();
    const size_t usual = UsualExtension(folder);
    for (size_t at = 0; at < readers.size(); ++at) {
        const auto& [ext, reader] = readers[at];
        file.resize(stem);
        file.append(ext);
        if (folder->listed && !folder->Holds(std::string_view(file).substr(slash + 1))) continue;
        // Under another extension than the usual one, a missing file is told
        // by the look alone, with no reason worked out.
        const bool lookFirst = !folder->listed && usual != Folder::kNone && at != usual;
        std::string bytes;
        if (lookFirst ? ReadIfThere(file, bytes) : ReadFile(file, bytes)) {
            folder->usualExtension = lastFoundExtension_ = at;
            return reader(BaseName(path), std::move(bytes));
        }
        if (!folder->listed) ++folder->misses;
    }
    return nullptr;
}

namespace {
// A change time at least this old cannot hide a later change: file times
// come from a clock that moves in ticks of a few milliseconds.
constexpr int64_t kSettledNs = 2'000'000'000;

int64_t ChangedNs(const struct stat& info) {
    return static_cast<int64_t>(info.st_mtim.tv_sec) * 1'000'000'000 + info.st_mtim.tv_nsec;
}

bool Settled(int64_t changedNs) {
    const int64_t now = std::chrono::duration_cast<std::chrono::nanoseconds>(
                            std::chrono::system_clock::now().time_since_epoch())
                            .count();
    return now - changedNs >= kSettledNs;
}
}  // namespace

Resources::Folder* Resources::FolderOf(const std::string& path) {
    // A folder searched name by name needs no look at its change time: the
    // opens themselves find what it holds now. Only a listing must be held
    // against a later change, and one is made only once the misses pay for it.
    if (auto known = folders_.find(path);
        known != folders_.end() && !known->second.listed && known->second.misses < kMissesWorthAListing)
        return &known->second;
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) {
        folders_.erase(path);
        return nullptr;
    }
    const int64_t changed = ChangedNs(info);
    Folder& folder = folders_[path];
    if (folder.changedNs != changed) {
        folder = Folder{};
        folder.changedNs = changed;
    }
    if (!folder.listed && folder.misses >= kMissesWorthAListing && Settled(changed)) List(path, folder);
    return &folder;
}

void Resources::List(const std::string& path, Folder& folder) {
    folder.misses = 0;
    DIR* dir = ::opendir(path.c_str());
    if (!dir) return;
    std::vector<size_t> lengths;
    while (const dirent* e = ::readdir(dir)) {
        const std::string_view name = e->d_name;
        folder.text.append(name);
        lengths.push_back(name.size());
    }
    ::closedir(dir);
    folder.names.reserve(lengths.size());
    size_t at = 0;
    for (const size_t length : lengths) {
        folder.names.push_back(std::string_view(folder.text).substr(at, length));
        at += length;
    }
    std::sort(folder.names.begin(), folder.names.end());
    folder.listed = true;
}

size_t Resources::UsualExtension(const Folder* folder) const {
    return folder && folder->usualExtension != Folder::kNone ? folder->usualExtension : lastFoundExtension_;
}

bool Resources::Folder::Holds(std::string_view name) const {
    return std::binary_search(names.begin(), names.end(), name);
}

void Resources::LeaveToExit() {
    static auto* const left = new std::vector<std::map<std::string, std::shared_ptr<Asset>>>();
    left->push_back(std::move(cache_));
    cache_.clear();
}

void Resources::UnloadUnusedAssets() {
    std::erase_if(cache_, [](auto& entry) { return entry.second.use_count() <= 1; });
}

}  // namespace engine
