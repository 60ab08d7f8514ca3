/*
 * Tests the replay order of matchmaking and message histories and the tick arithmetic of the
 * socket clock. Each history test fills a join response with envelopes whose sequence numbers it
 * picks, passes it to HistoryInSequence, and checks the numbers as well as the element addresses,
 * which tell records of equal sequence apart.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "wire/protocol/Envelope.h"
#include "wire/protocol/RecordHistory.h"
#include "wire/protocol/SocketTime.h"

#include <cstdint>
#include <vector>

namespace {

using krov::proto::HistoryInSequence;
using krov::proto::MakeEnvelope;
using krov::proto::RecordSequence;
using testing::ElementsAre;

// Neither type can be deduced from the argument, so callers name both, body first.
template <class Body, class Envelope>
Envelope WithSequence(std::uint64_t sequence) {
    Body body;
    body.Sequence = sequence;
    return MakeEnvelope<Envelope>(body);
}

template <class Envelope>
std::vector<std::uint64_t> Sequences(const std::vector<const Envelope*>& records) {
    std::vector<std::uint64_t> sequences;
    for (const Envelope* record : records) sequences.push_back(RecordSequence(*record));
    return sequences;
}

TEST(RecordHistoryTest, MatchmakingRecordsReplayInUnsignedSequenceOrder) {
    using MatchmakingProtocol::Response;
    Response::Join join;
    join.MatchmakingRecordList = {
        WithSequence<Response::OpenCustomizeMatch, Response>(7),
        WithSequence<Response::CloseCustomizeMatch, Response>(3),
        WithSequence<Response::AttendCustomizeMatch, Response>(1ull << 63),
        WithSequence<Response::AttendCustomizeMatch, Response>(5),
        MakeEnvelope<Response>(Response::Latency{}),
    };
    // A record whose body its packet type does not name counts as 0.
    Response mislabelled = WithSequence<Response::OpenCustomizeMatch, Response>(9);
    mislabelled.PacketType = MatchmakingProtocol::PacketType::closeCustomizeMatch;
    join.MatchmakingRecordList.push_back(mislabelled);

    // The result points into the list of join, so the list must be complete by now: a later
    // push_back could move its elements.
    const auto ordered = HistoryInSequence(join);
    // The Latency record and the mislabelled one give the two zeros. Read as signed, 1ull << 63
    // would be negative and sort first instead of last.
    EXPECT_THAT(Sequences(ordered), ElementsAre(0u, 0u, 3u, 5u, 7u, 1ull << 63));
    EXPECT_EQ(ordered[0], &join.MatchmakingRecordList[4]) << "equal sequences keep their order";
    EXPECT_EQ(ordered[1], &join.MatchmakingRecordList[5]);
}

TEST(RecordHistoryTest, MessageHistoryJoinsDonationsServerMessagesAndChat) {
    using MessageProtocol::Response;
    Response::Join join;
    join.ChatRecordList = {WithSequence<Response::Chatting, Response>(4),
                           WithSequence<Response::Chatting, Response>(0)};
    join.DonationRecordList = {WithSequence<Response::IndividualDonationUpdate, Response>(4)};
    join.ServerMessageRecordList = {WithSequence<Response::KingdomMemberDemote, Response>(2),
                                    WithSequence<Response::NewKingdomReplay, Response>(9),
                                    MakeEnvelope<Response>(Response::Login{})};
    const auto ordered = HistoryInSequence(join);
    // Three lists merge here: the zeros are Login and the second chat line, the fours a donation
    // and the first chat line.
    EXPECT_THAT(Sequences(ordered), ElementsAre(0u, 0u, 2u, 4u, 4u, 9u));
    EXPECT_EQ(ordered[0], &join.ServerMessageRecordList[2]);
    EXPECT_EQ(ordered[1], &join.ChatRecordList[1]);
    EXPECT_EQ(ordered[3], &join.DonationRecordList[0]) << "donations come before chat lines of the same number";
    EXPECT_EQ(ordered[4], &join.ChatRecordList[0]);
    EXPECT_TRUE(HistoryInSequence(Response::Join{}).empty());
}

TEST(SocketTimeTest, LatencyTruncatesTowardZero) {
    const std::int64_t now = 639'000'000'000'000'000;
    // One millisecond is 10'000 ticks: 99'999 / 10'000 gives 9, and -125'000 / 10'000 gives -12,
    // where rounding down would give -13.
    EXPECT_EQ(krov::proto::LatencyMilliseconds(now, now - 250'000), 25);
    EXPECT_EQ(krov::proto::LatencyMilliseconds(now, now - 99'999), 9);
    EXPECT_EQ(krov::proto::LatencyMilliseconds(now, now + 125'000), -12);
    EXPECT_EQ(krov::proto::CurrentLatency(-12), 12u);
    EXPECT_EQ(krov::proto::CurrentLatency(35), 35u);
    // The magnitude of INT64_MIN does not fit a signed 64-bit integer.
    EXPECT_EQ(krov::proto::CurrentLatency(INT64_MIN), UINT32_MAX) << "held at the top, not wrapped";
    EXPECT_EQ(krov::proto::UnixMilliseconds(krov::proto::kUnixEpochTicks + 12'345'678), 1234);
}

}  // namespace
