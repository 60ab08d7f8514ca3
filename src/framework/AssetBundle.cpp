/*
 * Packs assets into bundle files and reads them back, parses the manifest that gives each bundle
 * its hash, and keeps bundle files in a size-limited folder on disk. Hash128 ties these together:
 * a bundle's version is the MD5 of its bytes, the manifest lists it as text, and the cache uses it
 * as file name and checks the content against it on every load. Damaged or malformed input is
 * answered with null or none, never with a partly read result.
 */
#include "framework/AssetBundle.h"

#include <openssl/evp.h>

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <filesystem>

#include "engine/KeepAside.h"
#include "engine/Resources.h"
#include "framework/Debug.h"

namespace fs = std::filesystem;

namespace krov {

// Writes the highest four bits of each word first and keeps leading zeros, so the text is always
// 32 digits per hash and Parse can read it back.
std::string Hash128::ToString() const {
    static constexpr char digits[] = "0123456789abcdef";
    std::string text;
    for (uint32_t word : words)
        for (int shift = 28; shift >= 0; shift -= 4) text += digits[(word >> shift) & 0xF];
    return text;
}

std::optional<Hash128> Hash128::Parse(std::string_view text) {
    if (text.size() != 32) return std::nullopt;
    Hash128 hash;
    for (int i = 0; i < 4; ++i) {
        const char* begin = text.data() + 8 * i;
        auto [end, ec] = std::from_chars(begin, begin + 8, hash.words[i], 16);
        // The end check refuses a group that stops early: "12g45678" would otherwise be read as
        // 0x12.
        if (ec != std::errc() || end != begin + 8) return std::nullopt;
    }
    return hash;
}

Hash128 Hash128::Compute(std::string_view bytes) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    EVP_Digest(bytes.data(), bytes.size(), digest, &length, EVP_md5(), nullptr);
    Hash128 hash;
    // Four digest bytes fill each word, first byte highest, so ToString shows the usual MD5 text.
    for (int i = 0; i < 16; ++i) hash.words[i / 4] = (hash.words[i / 4] << 8) | digest[i];
    return hash;
}

namespace {

// Walks through the bytes and refuses to read past their end. It holds a reference, so the bytes
// must outlive it. After a false result the position may already have moved past a length, so the
// caller has to give up.
class Reader {
public:
    explicit Reader(const std::string& bytes) : bytes_(bytes) {}
    bool Number(uint32_t& out, int size) {
        // Compares with what is left instead of adding to the position, so a large length cannot
        // overflow the test.
        if (bytes_.size() - at_ < static_cast<size_t>(size)) return false;
        out = 0;
        // Lowest byte first: the bytes 02 01 give 258. The unsigned cast keeps bytes above 127
        // from spreading their sign over the result.
        for (int i = size - 1; i >= 0; --i) out = (out << 8) | static_cast<unsigned char>(bytes_[at_ + static_cast<size_t>(i)]);
        at_ += static_cast<size_t>(size);
        return true;
    }
    bool Text(std::string& out, int lengthSize) {
        uint32_t length;
        if (!Number(length, lengthSize) || bytes_.size() - at_ < length) return false;
        out = bytes_.substr(at_, length);
        at_ += length;
        return true;
    }
    bool atEnd() const { return at_ == bytes_.size(); }

private:
    const std::string& bytes_;
    size_t at_ = 0;
};

// The counterpart of Reader::Number: 258 in two bytes is written as 02 01.
void PutNumber(std::string& out, uint32_t value, int size) {
    for (int i = 0; i < size; ++i) out += static_cast<char>((value >> (8 * i)) & 0xFF);
}

void PutText(std::string& out, const std::string& text, int lengthSize) {
    PutNumber(out, static_cast<uint32_t>(text.size()), lengthSize);
    out += text;
}

}  // namespace

// Layout: magic, version, entry count, then name, extension and content of each entry, each behind
// its length. Build writes the same order and the same length sizes, so the two must change
// together.
std::shared_ptr<AssetBundle> AssetBundle::FromBytes(std::string name, const std::string& bytes) {
    if (!bytes.starts_with(MAGIC)) return nullptr;
    Reader reader(bytes);
    uint32_t magic, version, count;
    if (!reader.Number(magic, 4) || !reader.Number(version, 4) || version != VERSION || !reader.Number(count, 4))
        return nullptr;
    auto bundle = std::make_shared<AssetBundle>();
    bundle->_name = std::move(name);
    for (uint32_t i = 0; i < count; ++i) {
        AssetBundleEntry entry;
        if (!reader.Text(entry.name, 2) || !reader.Text(entry.extension, 2) || !reader.Text(entry.bytes, 4))
            return nullptr;
        bundle->_entries.push_back(std::move(entry));
    }
    // Bytes left over after the last entry mean a malformed file, which is refused as a whole.
    return reader.atEnd() ? bundle : nullptr;
}

std::string AssetBundle::Build(const std::vector<AssetBundleEntry>& entries) {
    std::string out(MAGIC);
    PutNumber(out, VERSION, 4);
    PutNumber(out, static_cast<uint32_t>(entries.size()), 4);
    for (const auto& entry : entries) {
        PutText(out, entry.name, 2);
        PutText(out, entry.extension, 2);
        PutText(out, entry.bytes, 4);
    }
    return out;
}

bool AssetBundle::Contains(const std::string& assetName) const {
    return std::any_of(_entries.begin(), _entries.end(), [&](const auto& e) { return e.name == assetName; });
}

std::vector<std::string> AssetBundle::GetAllAssetNames() const {
    std::vector<std::string> names;
    for (const auto& entry : _entries) names.push_back(entry.name);
    return names;
}

// With repeated names the first entry wins; an unknown name gives null.
std::shared_ptr<engine::Asset> AssetBundle::LoadAsset(const std::string& assetName) const {
    for (const auto& entry : _entries)
        if (entry.name == assetName) return engine::Resources::Read(entry.extension, entry.name, entry.bytes);
    return nullptr;
}

void AssetBundle::Unload() {
    _entries.clear();
}

// Reads one bundle per line, as name, tab and 32 hex digits. Lines may end in LF or CRLF, the last
// may have no ending, and empty lines are skipped. One bad line refuses the whole manifest, and
// `error`, if given, tells why.
std::optional<AssetBundleManifest> AssetBundleManifest::Parse(std::string_view text, std::string* error) {
    AssetBundleManifest manifest;
    auto fail = [&](std::string why) -> std::optional<AssetBundleManifest> {
        if (error) *error = std::move(why);
        return std::nullopt;
    };
    size_t start = 0;
    while (start < text.size()) {
        size_t lf = text.find('\n', start);
        std::string_view line = text.substr(start, lf == std::string_view::npos ? std::string_view::npos : lf - start);
        start = lf == std::string_view::npos ? text.size() : lf + 1;
        if (line.ends_with('\r')) line.remove_suffix(1);
        if (line.empty()) continue;
        const size_t tab = line.find('\t');
        if (tab == std::string_view::npos) return fail("no hash: " + std::string(line));
        std::string name(line.substr(0, tab));
        auto hash = Hash128::Parse(line.substr(tab + 1));
        if (!IsValidBundleName(name)) return fail("invalid bundle name: " + name);
        if (!hash) return fail("invalid hash of " + name);
        // emplace copies the name, which is still needed for the message and for the list that
        // keeps the file's order.
        if (!manifest._hashes.emplace(name, *hash).second) return fail("repeated bundle name: " + name);
        manifest._names.push_back(std::move(name));
    }
    return manifest;
}

std::string AssetBundleManifest::Format(const std::vector<std::pair<std::string, Hash128>>& bundles) {
    std::string text;
    for (const auto& [name, hash] : bundles) text += name + "\t" + hash.ToString() + "\n";
    return text;
}

// An unknown name gives a default Hash128, not an error.
Hash128 AssetBundleManifest::GetAssetBundleHash(const std::string& bundleName) const {
    auto it = _hashes.find(bundleName);
    return it == _hashes.end() ? Hash128{} : it->second;
}

// Names become folders in the cache, so each part between slashes must be non-empty, not a dot
// path, and made of plain characters. "ui/icons_2" passes; "/ui", "ui//a" and "../ui" do not.
bool AssetBundleManifest::IsValidBundleName(std::string_view name) {
    if (name.empty()) return false;
    size_t start = 0;
    for (;;) {
        size_t slash = name.find('/', start);
        std::string_view part = name.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
        if (part.empty() || part == "." || part == "..") return false;
        for (char c : part)
            if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-' ||
                  c == '.'))
                return false;
        if (slash == std::string_view::npos) return true;
        start = slash + 1;
    }
}

namespace {
constexpr const char* kBundleExtension = ".bundle";
}  // namespace

AssetBundleCache::AssetBundleCache(std::string folder) : _folder(std::move(folder)) {}

void AssetBundleCache::SetMaximumAvailableSpace(uint64_t bytes) {
    _maximumAvailableSpace = bytes;
    // A lower limit takes effect at once, without waiting for the next Store.
    EvictAbove(bytes, {});
}

std::string AssetBundleCache::PathOf(const std::string& bundleName, const Hash128& hash) const {
    return _folder + "/" + bundleName + "/" + hash.ToString() + kBundleExtension;
}

std::optional<std::string> AssetBundleCache::Load(const std::string& bundleName, const Hash128& hash) {
    if (!AssetBundleManifest::IsValidBundleName(bundleName)) return std::nullopt;
    const std::string path = PathOf(bundleName, hash);
    std::error_code ec;
    if (!fs::is_regular_file(path, ec)) return std::nullopt;
    std::string bytes, fault;
    // The limit also caps how much is read into memory; SIZE_MAX matters where size_t is narrower
    // than 64 bits.
    const bool read = engine::ReadFileWithin(path, static_cast<size_t>(std::min<uint64_t>(_maximumAvailableSpace, SIZE_MAX)),
                                             bytes, fault);
    // A file that fails the check is moved aside and reported as not cached, so the caller can
    // fetch and store it anew.
    if (!read || Hash128::Compute(bytes) != hash) {
        const auto aside = engine::KeepFileAside(path);
        Debug::LogError("[AssetBundleCache] Load, the cached file is not the version it is stored as. path= " + path +
                        (aside ? ", kept as " + *aside : ", left where it is: " + (read ? std::string("not movable") : fault)));
        return std::nullopt;
    }
    // Eviction goes by write time, so this renewal makes it drop the least recently used files
    // first. A failure is ignored, as the bytes are good.
    fs::last_write_time(path, fs::file_time_type::clock::now(), ec);  // recently used
    return bytes;
}

bool AssetBundleCache::Store(const std::string& bundleName, const Hash128& hash, const std::string& bytes) {
    // A bundle larger than the whole limit is refused before older versions are removed.
    if (!AssetBundleManifest::IsValidBundleName(bundleName) || bytes.size() > _maximumAvailableSpace) return false;
    const std::string path = PathOf(bundleName, hash);
    std::error_code ec;
    // Older versions give way; a file kept aside stays until the size limit drops it.
    for (const auto& old : fs::directory_iterator(fs::path(path).parent_path(), ec))
        if (old.is_regular_file(ec) && old.path().extension() == kBundleExtension && old.path() != fs::path(path))
            fs::remove(old.path(), ec);
    if (!engine::WriteFile(path, bytes)) return false;
    // The new file counts towards the limit but is spared, or a coarse file time could let it be
    // the first to go.
    EvictAbove(_maximumAvailableSpace, path);
    return true;
}

uint64_t AssetBundleCache::usedSpace() const {
    uint64_t used = 0;
    std::error_code ec;
    // A missing folder ends the loop at once and gives 0, since errors go to `ec` instead of being
    // thrown.
    for (const auto& file : fs::recursive_directory_iterator(_folder, ec))
        if (file.is_regular_file(ec)) used += file.file_size(ec);
    return used;
}

void AssetBundleCache::EvictAbove(uint64_t limit, const std::string& keep) {
    std::error_code ec;
    std::vector<std::pair<fs::file_time_type, fs::path>> files;
    uint64_t used = 0;
    for (const auto& file : fs::recursive_directory_iterator(_folder, ec)) {
        if (!file.is_regular_file(ec)) continue;
        used += file.file_size(ec);
        if (file.path() != fs::path(keep)) files.emplace_back(file.last_write_time(ec), file.path());
    }
    // Pairs sort by time first, so the oldest file is at the front.
    std::sort(files.begin(), files.end());
    for (const auto& [time, path] : files) {
        // With a limit of 100 and files of 60, 30 and 20 from old to new, the 60 goes, 50 remain
        // and the loop stops.
        if (used <= limit) break;
        // The minimum keeps the unsigned total from wrapping below zero.
        used -= std::min<uint64_t>(used, fs::file_size(path, ec));
        fs::remove(path, ec);
    }
}

}  // namespace krov
