// Random and truncated input never crashes the decoder nor reads out of
// bounds: every decode either succeeds or fails with one of the known texts.
// Also built with AddressSanitizer and UBSan as test_wire_protocol_asan.

#include <gtest/gtest.h>

#include "ProtocolTestSupport.h"
#include "wire/protocol/BattleRequests.h"
#include "wire/protocol/BattleResponses.h"
#include "wire/protocol/BattleUserRecords.h"
#include "wire/protocol/ProtocolError.h"
#include "wire/protocol/ReplayRecords.h"

#include <cstdio>
#include <random>
#include <set>
#include <string>

namespace {

using krov::proto::Bytes;
using krov::proto::ByteView;
using krov::proto::InputStream;
using krov::proto::ProtocolError;

// "Expected <count> got <count>"
bool IsShortStringFailure(const std::string& text) {
    unsigned long expected = 0, got = 0;
    char tail = 0;
    return std::sscanf(text.c_str(), "Expected %lu got %lu%c", &expected, &got, &tail) == 2 && got < expected;
}

bool IsKnownFailure(const std::string& text) {
    static const std::set<std::string> fixed = {
        "Invalid field id: 0, something went wrong in the stream",
        "Read past max limit",
        "Stream ended too early",
        "",  // the input ended inside a fixed-width value or a length-limited record
        "Got larger VarInt than 64 bit unsigned",
        "Got larger VarInt than 32bit unsigned",
        "Invalid boolean value",
        "Records nested too deep",
    };
    static const std::set<std::string> wireTypes = {
        "Unknown wire type: 3", "Unknown wire type: 4", "Unknown wire type: 6", "Unknown wire type: 7"};
    return fixed.count(text) > 0 || wireTypes.count(text) > 0 || IsShortStringFailure(text);
}

// Decodes `bytes` as M in the whole-array and the length-delimited forms; a
// record that decodes encodes again and decodes to the same record.
template <class M>
void DecodeOrFailCleanly(ByteView bytes) {
    try {
        const M record = M::Deserialize(bytes);
        Bytes again;
        try {
            again = M::SerializeToBytes(record);
        } catch (const krov::proto::MissingFieldError&) {
            return;  // decoding does not ask for required fields
        }
        EXPECT_EQ(M::Deserialize(again), record);
    } catch (const ProtocolError& error) {
        EXPECT_TRUE(IsKnownFailure(error.what())) << error.what();
    }
    try {
        InputStream in(bytes);
        M::DeserializeLengthDelimited(in);
    } catch (const ProtocolError& error) {
        EXPECT_TRUE(IsKnownFailure(error.what())) << error.what();
    }
}

void DecodeAsEveryRecord(ByteView bytes) {
    DecodeOrFailCleanly<Protocol::User>(bytes);
    DecodeOrFailCleanly<Protocol::Kingdom>(bytes);
    DecodeOrFailCleanly<Protocol::BattleRound>(bytes);
    DecodeOrFailCleanly<Protocol::PlacementUnit>(bytes);
    DecodeOrFailCleanly<Replay::ReplayTask>(bytes);
    DecodeOrFailCleanly<Replay::ReplayUser>(bytes);
    DecodeOrFailCleanly<Protocol::Request>(bytes);
    DecodeOrFailCleanly<Protocol::Response>(bytes);
    DecodeOrFailCleanly<ProtoTest::Sample>(bytes);
    DecodeOrFailCleanly<ProtoTest::Tree>(bytes);
}

// Decodes `bytes` into a record kept across inputs: it ends as a new decode
// ends, or fails with the same text and is left new.
template <class M>
void ReplaceAsANewDecode(ByteView bytes, M& kept) {
    std::string expectedError;
    M expected;
    try {
        expected = M::Deserialize(bytes);
    } catch (const ProtocolError& error) {
        expectedError = error.what();
    }
    try {
        M::DeserializeReplacing(bytes, kept);
        EXPECT_EQ(expectedError, "");
        EXPECT_EQ(kept, expected);
    } catch (const ProtocolError& error) {
        EXPECT_EQ(error.what(), expectedError);
        EXPECT_EQ(kept, M{});
    }
}

struct KeptRecords {
    Protocol::User user;
    Protocol::Response response;
    ProtoTest::Sample sample;
    ProtoTest::Tree tree;

    void Replace(ByteView bytes) {
        ReplaceAsANewDecode(bytes, user);
        ReplaceAsANewDecode(bytes, response);
        ReplaceAsANewDecode(bytes, sample);
        ReplaceAsANewDecode(bytes, tree);
    }
};

Bytes FullUser() {
    Protocol::User user;
    user.UserNo = 77;
    user.Nick = "nick";
    user.Cards.resize(2);
    user.Cards[1].Level = -1;
    user.PlacementUnits.resize(1);
    user.PlacementUnits[0].Unit.emplace();
    user.Team = Protocol::TeamDirection::TEAM_RIGHT;
    user.CardSlots.resize(1);
    user.Waves.resize(1);
    user.Waves[0].CardNos = {1, 2, 3};
    user.MapEffectUnit.emplace();
    user.PlunderAbleCards.resize(1);
    user.WinCardPoint = 5;
    return Protocol::User::SerializeToBytes(user);
}

TEST(DecoderFuzzTest, EveryTruncationOfAValidRecord) {
    const Bytes full = FullUser();
    for (std::size_t length = 0; length <= full.size(); ++length) {
        // A copy of exactly `length` bytes, so that reading past it is caught by the sanitizer.
        const Bytes prefix(full.begin(), full.begin() + static_cast<std::ptrdiff_t>(length));
        DecodeAsEveryRecord(prefix);
    }
}

TEST(DecoderFuzzTest, RandomBytes) {
    std::mt19937 random(20261226);
    std::uniform_int_distribution<int> byte(0, 255);
    std::uniform_int_distribution<int> length(0, 48);
    for (int round = 0; round < 4000; ++round) {
        Bytes bytes(static_cast<std::size_t>(length(random)));
        for (auto& b : bytes) b = static_cast<std::uint8_t>(byte(random));
        DecodeAsEveryRecord(bytes);
    }
}

TEST(DecoderFuzzTest, MutatedValidRecords) {
    std::mt19937 random(7);
    const Bytes full = FullUser();
    std::uniform_int_distribution<std::size_t> position(0, full.size() - 1);
    std::uniform_int_distribution<int> byte(0, 255);
    for (int round = 0; round < 4000; ++round) {
        Bytes bytes = full;
        for (int flips = 1 + round % 3; flips > 0; --flips) bytes[position(random)] = static_cast<std::uint8_t>(byte(random));
        bytes.resize(position(random) + 1);
        DecodeAsEveryRecord(bytes);
    }
}

TEST(DecoderFuzzTest, KeptRecordsReplacedByValidAndMutatedRecords) {
    std::mt19937 random(11);
    const Bytes full = FullUser();
    std::uniform_int_distribution<std::size_t> position(0, full.size() - 1);
    std::uniform_int_distribution<int> byte(0, 255);
    KeptRecords kept;
    for (int round = 0; round < 2000; ++round) {
        Bytes bytes = full;
        if (round % 4 != 0) {
            for (int flips = 1 + round % 3; flips > 0; --flips)
                bytes[position(random)] = static_cast<std::uint8_t>(byte(random));
            bytes.resize(position(random) + 1);
        }
        kept.Replace(bytes);
    }
}

}  // namespace
