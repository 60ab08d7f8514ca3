/*
 * Builds the paths of local replay files and moves their bytes to and from disk. The path builders
 * join whatever name they get, so callers run IsSafeFileName first. Reading decompresses block by
 * block under a byte limit, writing stores the given bytes unchanged, and Gzip compresses purely
 * in memory. Small guard classes own the decoder and the file descriptor, so both are released
 * whether reading returns or throws.
 */
#include "state/StorageReplayFile.h"

#include <unistd.h>
#include <zlib.h>

#include <array>
#include <cerrno>
#include <cstring>

#include "engine/Engine.h"
#include "engine/Resources.h"
#include "framework/QVPlayerPrefs.h"
#include "state/StorageReplay.h"

namespace krov::replayfile {

namespace {

constexpr std::size_t kReadBlockBytes = 1024;
// 15 window bits plus 16: a gzip wrapper only, never a raw or zlib stream.
constexpr int kGzipOnlyWindowBits = 15 + 16;

bool IsSafeCharacter(char c) {
    // Where char is signed, bytes from 0x80 up would be negative and fail the lower bound. As
    // unsigned they pass, so UTF-8 letters are accepted.
    const auto byte = static_cast<unsigned char>(c);
    return byte >= 0x20 && byte != 0x7f && c != '/' && c != '\\' && c != QVPlayerPrefs::LIST_SPLIT_CHARACTER[0];
}

// Owns one zlib decoder. Copying is barred because two owners would both end the same decoder
// state.
class Inflater {
public:
    Inflater() {
        if (inflateInit2(&stream_, kGzipOnlyWindowBits) != Z_OK) throw ReplayFileError("gzip decoder unavailable");
    }
    ~Inflater() { inflateEnd(&stream_); }
    Inflater(const Inflater&) = delete;
    Inflater& operator=(const Inflater&) = delete;
    z_stream& stream() { return stream_; }

private:
    // Zeroed because inflateInit2 reads the allocator and input fields; null allocators select
    // zlib's own.
    z_stream stream_{};
};

// Closes a file descriptor when it goes.
class ClosedAtEnd {
public:
    explicit ClosedAtEnd(int fd) : fd_(fd) {}
    ~ClosedAtEnd() { ::close(fd_); }
    ClosedAtEnd(const ClosedAtEnd&) = delete;
    ClosedAtEnd& operator=(const ClosedAtEnd&) = delete;

private:
    int fd_;
};

}  // namespace

bool IsSafeFileName(std::string_view name) {
    if (name.empty() || name == "..") return false;
    for (char c : name)
        if (!IsSafeCharacter(c)) return false;
    return true;
}

std::filesystem::path UserFolder(uint64_t userNo) {
    return std::filesystem::path(engine::Engine::Current().persistentDataPath()) / StorageReplay::BATTLE_DATA_FILE_PATH /
           std::to_string(userNo);
}

std::filesystem::path FilePath(uint64_t userNo, std::string_view name) {
    // The ending is appended as text, so a dot in the name survives: "a.b" becomes "a.b.dat".
    return UserFolder(userNo) / (std::string(name) + ".dat");
}

std::vector<uint8_t> ReadGzipFile(const std::filesystem::path& path, std::size_t maxBytes) {
    std::string fault;
    const int fd = engine::OpenRegularFile(path.string(), fault);
    if (fd < 0) throw ReplayFileError("cannot open " + path.string() + ": " + fault);
    // Created only after the check above, so the guard never holds a negative descriptor.
    const ClosedAtEnd closed(fd);
    Inflater inflater;
    z_stream& stream = inflater.stream();
    std::array<unsigned char, kReadBlockBytes> input{};
    std::array<unsigned char, kReadBlockBytes> output{};
    std::vector<uint8_t> content;
    // Counts compressed bytes over all members, apart from the decompressed size in `content`;
    // `maxBytes` limits each of them.
    std::size_t taken = 0;
    // A gzip stream may hold several members, one after another: all are
    // read, until a read finds the file's end between two of them.
    bool inMember = true;
    for (;;) {
        // New input is read only once the last block is used up. A block that inflates to 5000
        // bytes takes five rounds of output, four of 1024 and one of 904.
        if (stream.avail_in == 0) {
            ssize_t count;
            do count = ::read(fd, input.data(), input.size());
            while (count < 0 && errno == EINTR);
            if (count < 0) throw ReplayFileError("cannot read " + path.string() + ": " + std::strerror(errno));
            if (count == 0) {
                // An empty file ends here too, since `inMember` starts out true.
                if (inMember) throw ReplayFileError("gzip stream cut short: " + path.string());
                break;
            }
            // A stream that inflates to little from much (empty blocks) is bounded too.
            if ((taken += static_cast<std::size_t>(count)) > maxBytes)
                throw ReplayFileError("replay larger than " + std::to_string(maxBytes) + " bytes: " + path.string());
            stream.next_in = input.data();
            stream.avail_in = static_cast<uInt>(count);
        }
        // Reached only when bytes follow a finished member. The reset keeps the unread input, so
        // the next member starts exactly where the last one ended; bytes that are not gzip then
        // fail in inflate.
        if (!inMember) {
            if (inflateReset(&stream) != Z_OK) throw ReplayFileError("gzip decoder unavailable");
            inMember = true;
        }
        stream.next_out = output.data();
        stream.avail_out = static_cast<uInt>(output.size());
        const int status = inflate(&stream, Z_NO_FLUSH);
        if (status != Z_OK && status != Z_STREAM_END && status != Z_BUF_ERROR)
            throw ReplayFileError(std::string("not a gzip stream: ") + (stream.msg ? stream.msg : "invalid data"));
        const std::size_t produced = output.size() - stream.avail_out;
        // Tested before the append, so `content` never grows past the limit; exactly `maxBytes` is
        // still accepted.
        if (content.size() + produced > maxBytes)
            throw ReplayFileError("replay larger than " + std::to_string(maxBytes) + " bytes: " + path.string());
        content.insert(content.end(), output.begin(), output.begin() + static_cast<std::ptrdiff_t>(produced));
        if (status == Z_STREAM_END) inMember = false;
    }
    return content;
}

// A folder that cannot be created throws a filesystem error, a failed write a ReplayFileError.
void WriteFile(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
    // A bare file name lives in the working folder, which exists.
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path());
    if (!engine::WriteFile(path.string(), std::string(bytes.begin(), bytes.end())))
        throw ReplayFileError("cannot write " + path.string());
}

std::vector<uint8_t> Gzip(const std::vector<uint8_t>& bytes) {
    z_stream stream{};
    if (deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, kGzipOnlyWindowBits, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        throw ReplayFileError("gzip encoder unavailable");
    // deflateBound gives the largest size the result can have, which lets a single deflate call
    // with Z_FINISH do all the work.
    std::vector<uint8_t> out(deflateBound(&stream, static_cast<uLong>(bytes.size())));
    stream.next_in = const_cast<Bytef*>(bytes.data());
    stream.avail_in = static_cast<uInt>(bytes.size());
    stream.next_out = out.data();
    stream.avail_out = static_cast<uInt>(out.size());
    const int status = deflate(&stream, Z_FINISH);
    // Cuts the buffer to what was written: a bound of 120 with 80 bytes left over gives 40.
    out.resize(out.size() - stream.avail_out);
    // Ends the encoder before the status is judged, so its memory is freed on the throwing path as
    // well.
    deflateEnd(&stream);
    if (status != Z_STREAM_END) throw ReplayFileError("gzip encoding failed");
    return out;
}

}  // namespace krov::replayfile
