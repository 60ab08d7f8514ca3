/*
 * Inflates a gzip stream held in memory in steps of 16 KiB, returning text only when the stream
 * reaches its end within the byte limit.
 */
#include "net/http/GzipText.h"

#include <zlib.h>

namespace krov {

std::optional<std::string> GunzipText(std::string_view bytes, std::size_t maxBytes) {
    z_stream stream{};
    // 15 window bits plus 16: a gzip wrapper only.
    if (inflateInit2(&stream, 15 + 16) != Z_OK) return std::nullopt;
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
    stream.avail_in = static_cast<uInt>(bytes.size());
    std::string out;
    char chunk[16384];
    int status = Z_OK;
    while (status == Z_OK) {
        stream.next_out = reinterpret_cast<Bytef*>(chunk);
        stream.avail_out = sizeof chunk;
        status = inflate(&stream, Z_NO_FLUSH);
        const std::size_t produced = sizeof chunk - stream.avail_out;
        // Tested before the append, so out never grows past maxBytes: with a limit of 100 and 90
        // bytes held, a step that yields 11 ends the call.
        if (out.size() + produced > maxBytes) {
            inflateEnd(&stream);
            return std::nullopt;
        }
        out.append(chunk, produced);
        if (status == Z_BUF_ERROR && stream.avail_in == 0) break;  // truncated stream
    }
    inflateEnd(&stream);
    if (status != Z_STREAM_END) return std::nullopt;
    return out;
}

}  // namespace krov
