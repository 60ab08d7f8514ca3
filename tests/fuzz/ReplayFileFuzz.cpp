// A local replay file. The first byte chooses the form of the rest: 'z' a
// replay battle's bytes, compressed here as the file holds them, anything
// else the file's bytes as they stand.

#include <exception>
#include <string>
#include <vector>

#include <zlib.h>

#include "FuzzSupport.h"
#include "state/StorageReplay.h"
#include "state/StorageReplayFile.h"
#include "state/records/replay/ReplayData.h"
#include "wire/protocol/ProtocolError.h"
#include "wire/protocol/ReplayBattleRecords.h"

namespace {

std::vector<uint8_t> Gzip(std::string_view bytes) {
    z_stream stream{};
    deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY);
    std::vector<uint8_t> out(deflateBound(&stream, bytes.size()) + 32);
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
    stream.avail_in = static_cast<uInt>(bytes.size());
    stream.next_out = out.data();
    stream.avail_out = static_cast<uInt>(out.size());
    deflate(&stream, Z_FINISH);
    out.resize(stream.total_out);
    deflateEnd(&stream);
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    fuzzsupport::CurrentEngine();
    const std::string_view rest = fuzzsupport::Text(data + 1, size - 1);
    constexpr uint64_t kUserNo = 7;
    krov::replayfile::WriteFile(krov::replayfile::FilePath(kUserNo, "room"),
                                data[0] == 'z' ? Gzip(rest) : std::vector<uint8_t>(rest.begin(), rest.end()));
    try {
        if (auto battle = krov::StorageReplay::instance().LoadReplayBattleDataLocal(kUserNo, "room")) {
            krov::ReplayData replay;
            replay.SetBattleData(*battle);
        }
    } catch (const krov::ReplayFileError&) {
    } catch (const krov::proto::ProtocolError&) {
    }
    return 0;
}
