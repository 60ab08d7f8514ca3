// Writes the binary seeds of the fuzz targets into the folder named on the
// command line, one subfolder per target: every record family filled by the
// protocol tests' own filler, framed and compressed as they travel or are kept.

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <zlib.h>

#include "RecordTestSupport.h"
#include "framework/AssetBundle.h"
#include "wire/protocol/BattlePacket.h"
#include "wire/protocol/BattleRequests.h"
#include "wire/protocol/BattleResponses.h"
#include "wire/protocol/MatchmakingProtocol.h"
#include "wire/protocol/MessageProtocol.h"
#include "wire/protocol/ReplayBattleRecords.h"
#include "wire/protocol/ReplayRecords.h"

namespace {

namespace fs = std::filesystem;
using krov::proto::Bytes;

// main sets this once, before the first Write, and Write joins each seed's target folder and file
// name to it.
fs::path root;

// Creates the target's folder on demand, so main needs no set-up step per target. Binary mode
// keeps the bytes as given, and a seed of the same name from an earlier run is replaced.
void Write(const std::string& target, const std::string& name, const std::string& bytes) {
    fs::create_directories(root / target);
    std::ofstream(root / target / name, std::ios::binary) << bytes;
}

void Write(const std::string& target, const std::string& name, const Bytes& bytes) {
    Write(target, name, std::string(bytes.begin(), bytes.end()));
}

// A filled record's bytes; empty when the filling left a required record out.
template <class M>
Bytes FilledBytes(int depth, int seed) {
    // Serializing throws when a required record is unset, as a shallow filling can leave it. The
    // empty result lets WriteFilled, WritePushes and the frame loop pass over that depth instead
    // of ending the run.
    try {
        return M::SerializeToBytes(krov::proto::test::detail::Filled<M>(depth, seed));
    } catch (const krov::proto::MissingFieldError&) {
        return {};
    }
}

// The seed is depth + 1, so the four files differ in values as well as in nesting: depth 2 is
// filled with seed 3 and lands in "response-2". A depth without bytes leaves a gap in the
// numbering.
template <class M>
void WriteFilled(const std::string& target, const std::string& name) {
    for (int depth : {0, 1, 2, 3}) {
        const Bytes bytes = FilledBytes<M>(depth, depth + 1);
        if (!bytes.empty()) Write(target, name + "-" + std::to_string(depth), bytes);
    }
}

std::string Gzip(const Bytes& bytes) {
    z_stream stream{};
    // A window of 15 bits is zlib's largest; the added 16 asks for a gzip header and trailer
    // instead of zlib's own.
    deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY);
    // deflateBound reads the settings of an initialized stream, so it comes after deflateInit2.
    // Its bound leaves room for the single Z_FINISH call below to write everything at once.
    std::string out(deflateBound(&stream, bytes.size()) + 32, '\0');
    stream.next_in = const_cast<Bytef*>(bytes.data());
    stream.avail_in = static_cast<uInt>(bytes.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = static_cast<uInt>(out.size());
    deflate(&stream, Z_FINISH);
    // Cuts the buffer from its upper bound down to the bytes really written.
    out.resize(stream.total_out);
    deflateEnd(&stream);
    return out;
}

// Pushes as the push targets read them: a first byte for a registration's answer ('1') or not ('0').
template <class M>
void WritePushes(const std::string& target) {
    for (int depth : {0, 1, 2, 3}) {
        const Bytes bytes = FilledBytes<M>(depth, depth + 1);
        if (bytes.empty()) continue;
        // Both answers are written for the same body: depth 2 gives "push-0-2" and "push-1-2",
        // which differ only in their first byte.
        for (char registration : {'0', '1'})
            Write(target, std::string("push-") + registration + "-" + std::to_string(depth),
                  registration + std::string(bytes.begin(), bytes.end()));
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <folder>\n", argv[0]);
        return 2;
    }
    root = argv[1];
    WriteFilled<Protocol::Response>("protocol", "response");
    WriteFilled<Protocol::Request>("protocol", "request");
    WriteFilled<MessageProtocol::Response>("message_protocol", "response");
    WriteFilled<MessageProtocol::Request>("message_protocol", "request");
    WriteFilled<MatchmakingProtocol::Response>("matchmaking_protocol", "response");
    WriteFilled<MatchmakingProtocol::Request>("matchmaking_protocol", "request");
    WriteFilled<Replay::ReplayBattle>("replay_protocol", "battle");
    WriteFilled<Replay::ReplayTask>("replay_protocol", "task");
    WritePushes<MessageProtocol::Response>("message_push");
    WritePushes<MatchmakingProtocol::Response>("matchmaking_push");

    // The leading letter picks the form of the rest. After "z" the bytes are plain and the fuzz
    // target compresses them; "f" is no form letter, so the gzip bytes made here are taken as they
    // stand.
    const Bytes battle = FilledBytes<Replay::ReplayBattle>(1, 1);
    Write("replay_file", "battle-plain", "z" + std::string(battle.begin(), battle.end()));
    Write("replay_file", "battle-file", "f" + Gzip(battle));
    const Bytes task = FilledBytes<Replay::ReplayTask>(1, 1);
    Write("replay_task", "task-plain", "z" + std::string(task.begin(), task.end()));
    Write("replay_task", "task-file", "f" + Gzip(task));
    // The upper-case letter also puts the file into a user's replay folder, which brings in the
    // owner check.
    Write("replay_task", "task-of-a-user", "Z" + std::string(task.begin(), task.end()));

    // Two frames end to end in one buffer, so that a reader has to find where the first one stops.
    // A body that could not be filled adds no frame.
    Bytes stream;
    for (const Bytes& body : {FilledBytes<Protocol::Response>(0, 1), FilledBytes<Protocol::Response>(1, 3)}) {
        if (body.empty()) continue;
        const Bytes frame = krov::proto::EncodeFrame(Protocol::PacketType::Ping, body);
        stream.insert(stream.end(), frame.begin(), frame.end());
    }
    Write("frame", "two-frames", stream);

    Write("bundle", "assets",
          krov::AssetBundle::Build({{"AssetBundleManifest", ".txt", "tables\t0123456789abcdef0123456789abcdef\n"},
                                    {"layout", ".json", R"({"name":"root","children":[]})"},
                                    {"tabledata/902_InitTable", ".txt", "No\tUpdateImage\n1\t2\n"}}));
    return 0;
}
