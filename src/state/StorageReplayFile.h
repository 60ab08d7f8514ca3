#pragma once

// The local replay files: "<persistent data folder>/ReplayBattle/<userNo>/<roomToken>.dat",
// each the gzip stream of one replay battle exactly as it was downloaded.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace krov {

// A replay file that could not be written, or read back as a gzip stream.
class ReplayFileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

namespace replayfile {

// Room tokens come from the server and become file names (the token and
// ".dat"): a plain name is accepted, one that could leave the folder or
// break the stored-file list is not: empty, "..", a path separator ("/" or
// "\\"), a control character (NUL among them) or the list's separator "<".
bool IsSafeFileName(std::string_view name);

// The user's folder of replay files.
std::filesystem::path UserFolder(uint64_t userNo);
// The file of a safe name in the user's folder.
std::filesystem::path FilePath(uint64_t userNo, std::string_view name);

// A replay battle is a few kilobytes; a larger stream is refused rather than held.
inline constexpr std::size_t kMaxDecompressedBytes = 16u << 20;

// The decompressed content of a gzip file; fails with ReplayFileError on a
// stream that is not gzip, is cut short or decompresses to more than `maxBytes`.
std::vector<uint8_t> ReadGzipFile(const std::filesystem::path& path, std::size_t maxBytes = kMaxDecompressedBytes);

// The gzip stream of `bytes`, as the game server serves replay files.
std::vector<uint8_t> Gzip(const std::vector<uint8_t>& bytes);

// Writes `bytes` as the whole file, creating missing folders; fails with an error on any failure.
void WriteFile(const std::filesystem::path& path, const std::vector<uint8_t>& bytes);

}  // namespace replayfile

}  // namespace krov
