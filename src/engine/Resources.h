#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Anything loaded by path.
class Asset {
public:
    explicit Asset(std::string name) : name_(std::move(name)) {}
    virtual ~Asset() = default;
    const std::string& name() const { return name_; }

private:
    std::string name_;
};

class TextAsset final : public Asset {
public:
    TextAsset(std::string name, std::string text) : Asset(std::move(name)), text_(std::move(text)) {}
    const std::string& text() const { return text_; }
    const std::string& bytes() const { return text_; }

private:
    std::string text_;
};

class AudioClip final : public Asset {
public:
    AudioClip(std::string name, float length) : Asset(std::move(name)), length_(length) {}
    float length() const { return length_; }

private:
    float length_;
};

class Texture final : public Asset {
public:
    Texture(std::string name, int width, int height) : Asset(std::move(name)), width_(width), height_(height) {}
    int width() const { return width_; }
    int height() const { return height_; }

private:
    int width_;
    int height_;
};

// Built-in resources under the data folder, addressed by path without
// extension. The file's extension tells the asset kind:
//   .txt, .bytes   text asset
//   .json          prefab (an object layout)
//   .clip          audio clip (text "length=<seconds>"); .wav/.ogg clips of length 0
//   .png           texture (size read from the header)
// Loaded assets are cached until UnloadUnusedAssets finds them unreferenced.
class Resources {
public:
    explicit Resources(std::string dataDir);

    template <class T>
    std::shared_ptr<T> Load(const std::string& path) {
        return std::dynamic_pointer_cast<T>(LoadAsset(path));
    }
    std::shared_ptr<Asset> LoadAsset(const std::string& path);
    bool Exists(const std::string& path) const;
    // Drops cached assets that nothing else holds.
    void UnloadUnusedAssets();
    std::size_t cachedCount() const { return cache_.size(); }
    // Hands the cached assets to the process's end, which frees them at no
    // cost; they stay reachable until then.
    void LeaveToExit();
    const std::string& dataDir() const { return dataDir_; }

    // Reads an asset from a file of the given extension; used for bundles too.
    // The bytes are the reader's to keep.
    using Reader = std::function<std::shared_ptr<Asset>(const std::string& name, std::string bytes)>;
    static const std::vector<std::pair<std::string, Reader>>& Readers();
    static std::shared_ptr<Asset> Read(const std::string& extension, const std::string& name, const std::string& bytes);

    // A miss (a look for a name the folder lacks) costs about a microsecond,
    // and listing a folder some ten microseconds and half as much again a
    // name: a folder is listed once its misses have cost what a listing of a
    // hundred names does.
    static constexpr int kMissesWorthAListing = 48;

private:
    // What is known of a data folder since it last changed: a later change
    // moves its change time on. An asset is looked for under each extension
    // in turn until the folder has cost about as many misses as listing it
    // would; it is then listed, and an asset is opened only under the
    // extensions it has.
    struct Folder {
        // No extension yet: none found in the folder.
        static constexpr size_t kNone = SIZE_MAX;
        int64_t changedNs = 0;
        int misses = 0;
        bool listed = false;
        // The extension an asset of the folder was last found under. Its
        // file is opened at once; a file under another extension is first
        // asked for, which costs less than a failed open.
        size_t usualExtension = kNone;
        // The names one after another, and views of them in order: one
        // block for a folder of many files.
        std::string text;
        std::vector<std::string_view> names;
        bool Holds(std::string_view name) const;
    };
    std::shared_ptr<Asset> ReadAsset(const std::string& path);
    // The folder as it stands, listed once that pays and its change time is
    // old enough to tell a later change; none when there is no such folder.
    Folder* FolderOf(const std::string& path);
    static void List(const std::string& path, Folder& folder);
    // The extension whose file is opened at once in `folder`: the one found
    // there last, or in a folder not searched yet, the one found anywhere last.
    size_t UsualExtension(const Folder* folder) const;

    std::string dataDir_;
    std::map<std::string, std::shared_ptr<Asset>> cache_;
    std::map<std::string, Folder, std::less<>> folders_;
    size_t lastFoundExtension_ = Folder::kNone;
};

// The largest file ReadFile reads.
inline constexpr size_t kReadFileCap = size_t{256} << 20;
// Reads a whole regular file of at most kReadFileCap bytes, as ReadFileWithin
// does; false when it cannot be read, is larger, or is no regular file.
bool ReadFile(const std::string& path, std::string& out);
// Opens a regular file to read, never waiting on a FIFO or a device: its
// descriptor, or -1 with `fault` telling why ("Permission denied", "not a
// regular file (a FIFO, a device or a folder)").
int OpenRegularFile(const std::string& path, std::string& fault);
// Reads a whole regular file of at most `maxBytes` bytes, as a file a user
// names is read: false with `fault` telling why, as OpenRegularFile does, or
// "larger than N bytes"; nothing past the cap is read.
bool ReadFileWithin(const std::string& path, size_t maxBytes, std::string& out, std::string& fault);
// A file or folder no one may write (no write permission bit): the user's
// mark, which the superuser, who may write anything, keeps too.
bool MarkedReadOnly(const std::string& path);
// Writes a whole file, creating its folders: through a temporary file of its
// own, renamed over `path` once whole, so that a failed write leaves the file
// that was there and no other file is written over. A file or folder marked
// read-only (no write permission for anyone) is left as it is.
bool WriteFile(const std::string& path, const std::string& bytes);

}  // namespace engine
