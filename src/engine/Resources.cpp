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
#include <filesystem>

#include "engine/Layout.h"
#include "engine/render/Video.h"

namespace engine {

namespace fs = std::filesystem;

bool ReadFile(const std::string& path, std::string& out) {
    // One call tells a missing file (assets are looked for under several
    // extensions); a folder opens too, so the open file is asked its kind.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat info {};
    if (::fstat(fd, &info) != 0 || S_ISDIR(info.st_mode)) {
        ::close(fd);
        return false;
    }
    // Read straight into the result, so a large file is held once; a file
    // longer than its size said (or one that tells none) is read to its end.
    std::string bytes(static_cast<size_t>(std::max<off_t>(info.st_size, 0)), '\0');
    size_t have = 0;
    char spill[4096];
    bool whole = false;
    for (;;) {
        const bool full = have == bytes.size();
        const ssize_t got = full ? ::read(fd, spill, sizeof spill) : ::read(fd, bytes.data() + have, bytes.size() - have);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) {
            whole = got == 0;
            break;
        }
        if (full) bytes.append(spill, static_cast<size_t>(got));
        have += static_cast<size_t>(got);
    }
    ::close(fd);
    if (!whole) return false;
    bytes.resize(have);
    out = std::move(bytes);
    return true;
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

}  // namespace

bool WriteFile(const std::string& path, const std::string& bytes) {
    std::error_code ec;
    fs::path p(path);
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
    std::error_code ec;
    for (auto& [ext, reader] : Readers())
        if (fs::is_regular_file(dataDir_ + "/" + path + ext, ec)) return true;
    return false;
}

std::shared_ptr<Asset> Resources::LoadAsset(const std::string& path) {
    if (auto it = cache_.find(path); it != cache_.end()) return it->second;
    // A path found under no extension is kept as none, so that a sound the
    // data lacks is not looked for again at each play; UnloadUnusedAssets
    // forgets it with the unused assets.
    auto asset = ReadAsset(path);
    cache_[path] = asset;
    return asset;
}

std::shared_ptr<Asset> Resources::ReadAsset(const std::string& path) {
    const std::string file = dataDir_ + "/" + path;
    const size_t slash = file.find_last_of('/');
    bool missing = false;
    const FolderListing* listing = ListingOf(file.substr(0, slash), missing);
    if (missing) return nullptr;
    const std::string_view name = std::string_view(file).substr(slash + 1);
    std::string entry;
    for (auto& [ext, reader] : Readers()) {
        if (listing) {
            entry.assign(name).append(ext);
            if (!listing->Holds(entry)) continue;
        }
        std::string bytes;
        if (!ReadFile(file + ext, bytes)) continue;
        return reader(BaseName(path), std::move(bytes));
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
}  // namespace

const Resources::FolderListing* Resources::ListingOf(const std::string& folder, bool& missing) {
    struct stat info {};
    if (::stat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) {
        missing = true;
        return nullptr;
    }
    const int64_t changed = ChangedNs(info);
    if (auto it = folders_.find(folder); it != folders_.end() && it->second.changedNs == changed) return &it->second;
    const int64_t now = std::chrono::duration_cast<std::chrono::nanoseconds>(
                            std::chrono::system_clock::now().time_since_epoch())
                            .count();
    folders_.erase(folder);
    if (now - changed < kSettledNs) return nullptr;
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) return nullptr;
    FolderListing listing{changed, {}, {}};
    std::vector<size_t> lengths;
    while (const dirent* e = ::readdir(dir)) {
        const std::string_view name = e->d_name;
        listing.text.append(name);
        lengths.push_back(name.size());
    }
    ::closedir(dir);
    // Viewed once the text is in its place: a short text moves with its listing.
    FolderListing& kept = folders_.insert_or_assign(folder, std::move(listing)).first->second;
    kept.names.reserve(lengths.size());
    size_t at = 0;
    for (const size_t length : lengths) {
        kept.names.push_back(std::string_view(kept.text).substr(at, length));
        at += length;
    }
    std::sort(kept.names.begin(), kept.names.end());
    return &kept;
}

bool Resources::FolderListing::Holds(std::string_view name) const {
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
