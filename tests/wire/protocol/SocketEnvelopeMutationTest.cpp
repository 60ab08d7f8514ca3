// Corrupted server envelopes of both socket.io families decode or fail with a
// protocol error, never anything else: every byte of a fully set envelope is
// replaced in turn, and every prefix of it is decoded.

#include <gtest/gtest.h>

#include "RecordTestSupport.h"
#include "wire/protocol/MatchmakingProtocol.h"
#include "wire/protocol/MessageProtocol.h"
#include "wire/protocol/ProtocolError.h"

#include <cstdint>

namespace {

using krov::proto::Bytes;

template <class M>
void DecodeOrFail(const Bytes& bytes) {
    try {
        M::Deserialize(bytes);
    } catch (const krov::proto::ProtocolError&) {
    }
}

template <class Envelope>
void ExpectCorruptionFailsCleanly() {
    const Bytes valid = Envelope::SerializeToBytes(krov::proto::test::Filled<Envelope>());
    for (std::size_t at = 0; at < valid.size(); ++at) {
        for (std::uint8_t replacement : {0x00, 0x07, 0x7F, 0x80, 0xFF}) {
            Bytes corrupt = valid;
            corrupt[at] = replacement;
            DecodeOrFail<Envelope>(corrupt);
        }
        DecodeOrFail<Envelope>(Bytes(valid.begin(), valid.begin() + static_cast<std::ptrdiff_t>(at)));
    }
}

TEST(SocketEnvelopeMutationTest, MessageServerResponses) { ExpectCorruptionFailsCleanly<MessageProtocol::Response>(); }

TEST(SocketEnvelopeMutationTest, MatchmakingResponses) {
    ExpectCorruptionFailsCleanly<MatchmakingProtocol::Response>();
}

}  // namespace
