#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Asset;
}

namespace krov {

// A 128-bit value as four 32-bit words; its text is 32 lower-case hex
// digits, each word high digit first.
struct Hash128 {
    uint32_t words[4] = {};
    std::string ToString() const;
    static std::optional<Hash128> Parse(std::string_view text);
    // The MD5 digest of the bytes: the content hash of a bundle file.
    static Hash128 Compute(std::string_view bytes);
    friend bool operator==(const Hash128&, const Hash128&) = default;
};

// One asset of a bundle: the name it is loaded by, the extension that
// selects its reader (".txt", ".json", ".png", ...) and its bytes.
struct AssetBundleEntry {
    std::string name;
    std::string extension;
    std::string bytes;
};

// A bundle of assets held in memory. The file is our own archive:
//   "KRAB"                      4 bytes
//   version                     u32 little endian, 1
//   entry count                 u32
//   per entry, in order:
//     name length, name         u16, UTF-8 bytes
//     extension length, ext     u16, UTF-8 bytes (with its dot)
//     data length, data         u32, raw bytes
// and nothing after the last entry. Assets are read with the engine's
// resource readers, by extension, each time they are asked for.
class AssetBundle {
public:
    static constexpr std::string_view MAGIC = "KRAB";
    static constexpr uint32_t VERSION = 1;

    // None when the bytes are no well-formed bundle.
    static std::shared_ptr<AssetBundle> FromBytes(std::string name, const std::string& bytes);
    static std::string Build(const std::vector<AssetBundleEntry>& entries);

    const std::string& name() const { return _name; }
    bool Contains(const std::string& assetName) const;
    std::vector<std::string> GetAllAssetNames() const;
    // The asset, or none when the bundle lacks it or no reader knows its kind.
    std::shared_ptr<engine::Asset> LoadAsset(const std::string& assetName) const;
    // Drops the bundle's contents; later loads answer none.
    void Unload();

private:
    std::string _name;
    std::vector<AssetBundleEntry> _entries;
};

// The manifest of the bundle set: every bundle name in a fixed order and
// its content hash. Carried as the text asset "AssetBundleManifest" of the
// manifest bundle, one "<name><TAB><32 hex digits>" line per bundle.
class AssetBundleManifest {
public:
    // None when a line does not read (its fault in `error`).
    static std::optional<AssetBundleManifest> Parse(std::string_view text, std::string* error = nullptr);
    static std::string Format(const std::vector<std::pair<std::string, Hash128>>& bundles);

    const std::vector<std::string>& GetAllAssetBundles() const { return _names; }
    Hash128 GetAssetBundleHash(const std::string& bundleName) const;

    // Bundle names are paths under the cache folder and the base address:
    // letters, digits, "_", "-", "." and "/" between non-empty parts, no "." or ".." part.
    static bool IsValidBundleName(std::string_view name);

private:
    std::vector<std::string> _names;
    std::map<std::string, Hash128> _hashes;
};

// The download cache of bundle files, by name and hash, under a folder of
// the persistent data. It keeps one version per bundle name and, above its
// size limit, drops the files used longest ago.
class AssetBundleCache {
public:
    explicit AssetBundleCache(std::string folder);

    // A folder needs no preparation; the loader still asks, as for any cache.
    bool ready() const { return true; }
    void SetMaximumAvailableSpace(uint64_t bytes);
    // The bytes of that version, or none when it is not cached. A file whose
    // content is not the version it is stored as is no cached version: it is
    // kept aside (logged), so that the download that replaces it loses nothing.
    std::optional<std::string> Load(const std::string& bundleName, const Hash128& hash);
    // False when the file cannot be written (the bundle is then simply not cached).
    bool Store(const std::string& bundleName, const Hash128& hash, const std::string& bytes);
    uint64_t usedSpace() const;

private:
    std::string PathOf(const std::string& bundleName, const Hash128& hash) const;
    void EvictAbove(uint64_t limit, const std::string& keep);

    std::string _folder;
    uint64_t _maximumAvailableSpace = UINT64_MAX;
};

}  // namespace krov
