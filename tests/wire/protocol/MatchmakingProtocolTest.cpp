#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "ProtocolTestSupport.h"
#include "RecordTestSupport.h"
#include "framework/enums/BattleModeType.h"
#include "framework/enums/ServiceEnums.h"
#include "wire/protocol/Envelope.h"
#include "wire/protocol/MatchmakingProtocol.h"
#include "wire/protocol/ProtocolError.h"

namespace matchmaking_protocol_test {

using krov::proto::Bytes;
using krov::proto::BodyOf;
using krov::proto::MakeEnvelope;
using krov::proto::test::FieldNumbers;
using krov::proto::test::MissingField;
using krov::proto::test::Filled;
using krov::proto::test::Hex;
using krov::proto::test::ToHex;
using MatchmakingProtocol::GroupInfo;
using MatchmakingProtocol::PacketType;
using MatchmakingProtocol::Request;
using MatchmakingProtocol::Response;
using MatchmakingProtocol::Target;
using testing::ElementsAre;
using testing::IsEmpty;

GroupInfo Group(Target target, std::uint64_t no) { return krov::proto::test::Room<GroupInfo>(target, no); }

TEST(MatchmakingProtocolTest, EveryRecordRoundTripsWithEveryFieldSet) {
    KROV_PROTO_MATCHMAKING_RECORDS(KROV_EXPECT_ROUND_TRIP_)
    KROV_PROTO_MATCHMAKING_ENVELOPES(KROV_EXPECT_ROUND_TRIP_)
    KROV_PROTO_SCOPE_MatchmakingProtocol_Request(KROV_EXPECT_NESTED_ROUND_TRIP_)
    KROV_PROTO_SCOPE_MatchmakingProtocol_Response(KROV_EXPECT_NESTED_ROUND_TRIP_)
}

TEST(MatchmakingProtocolTest, RequestBytes) {
    Request::CancelOfficialMatch cancel;
    cancel.BattleModeType = 22;
    EXPECT_EQ(ToHex(Request::SerializeToBytes(MakeEnvelope<Request>(cancel))), "08 F6 03 B2 1F 02 08 16");

    Request::Join join;
    join.JoinGroup = Group(Target::KINGDOM, 5);
    EXPECT_EQ(ToHex(Request::SerializeToBytes(MakeEnvelope<Request>(join))),
              "08 65 AA 06 0A 12 04 08 03 10 05 18 00 28 00");

    Request::OpenCustomizeMatch open;
    open.BattleModeType = 4;
    open.ReceiveGroup = Group(Target::KINGDOM, 5);
    open.Message = "730";
    open.BattleRule = 401;
    open.CurrentLatency = 35;
    EXPECT_EQ(ToHex(Request::SerializeToBytes(MakeEnvelope<Request>(open))),
              "08 D9 04 CA 25 15 08 04 12 04 08 03 10 05 1A 03 37 33 30 20 91 03 58 00 98 06 23");
    open.Message.reset();
    EXPECT_THAT(FieldNumbers(Request::OpenCustomizeMatch::SerializeToBytes(open)), ElementsAre(1, 2, 4, 11, 99));
}

TEST(MatchmakingProtocolTest, LatencyRequestTakesSixteenBytes) {
    Request::Latency beat;
    beat.SendTime = 639'000'000'000'000'000;  // late 2026
    const Bytes bytes = Request::SerializeToBytes(MakeEnvelope<Request>(beat));
    EXPECT_EQ(bytes.size(), 16u);
    EXPECT_EQ(ToHex(Bytes(bytes.begin(), bytes.begin() + 7)), "08 E8 07 C2 3E 0A 08");
    beat.SendTime = 72'300'000'000'000'000;  // the year 230
    EXPECT_EQ(Request::SerializeToBytes(MakeEnvelope<Request>(beat)).size(), 16u);
}

TEST(MatchmakingProtocolTest, InvitationsNeedTheirRoomThenTheirToken) {
    Request::AttendCustomizeMatch attend;
    EXPECT_EQ(MissingField(attend), "ReceiveGroup");
    attend.ReceiveGroup = Group(Target::USER, 2);
    EXPECT_EQ(MissingField(attend), "MatchmakingToken");
    attend.MatchmakingToken = "";
    const Bytes bytes = Request::AttendCustomizeMatch::SerializeToBytes(attend);
    EXPECT_EQ(ToHex(bytes), "08 00 12 04 08 05 10 02 28 00 32 00 98 06 00");
    EXPECT_EQ(MissingField(Request::CloseCustomizeMatch{}), "ReceiveGroup");
    EXPECT_EQ(MissingField(Request::RejectCustomizeMatch{}), "ReceiveGroup");
    EXPECT_EQ(MissingField(Request::Join{}), "JoinGroup");
    EXPECT_EQ(MissingField(MatchmakingProtocol::HostInfo{}), "Host");
    EXPECT_THAT(FieldNumbers(Request::CloseCustomizeMatch::SerializeToBytes(Filled<Request::CloseCustomizeMatch>())),
                ElementsAre(1, 2, 5, 6, 11));
}

TEST(MatchmakingProtocolTest, EnvelopesWriteTheirFieldsInTableOrder) {
    Request request = Filled<Request>();
    EXPECT_THAT(FieldNumbers(Request::SerializeToBytes(request)),
                ElementsAre(1, 101, 501, 502, 601, 602, 603, 604, 505, 506, 1000));
    // The encoder writes whatever is set, whatever the packet type.
    Request two = MakeEnvelope<Request>(Request::ExceptAiBattle{});
    two.RejectCustomizeMatchField = Filled<Request::RejectCustomizeMatch>();
    const Bytes twoBytes = Request::SerializeToBytes(two);
    EXPECT_THAT(FieldNumbers(twoBytes), ElementsAre(1, 604, 505));
    EXPECT_EQ(ToHex(Bytes(twoBytes.begin() + 3, twoBytes.begin() + 5)), "E2 25");

    const Bytes responseBytes = Response::SerializeToBytes(Filled<Response>());
    EXPECT_THAT(FieldNumbers(responseBytes), ElementsAre(1, 101, 501, 502, 601, 602, 603, 701, 703, 505, 1000));
    // Decoding takes the fields in any order.
    const Bytes reordered = Hex("C2 3E 02 08 07 CA 1F 02 10 01 08 F9 03");
    const Response decoded = Response::Deserialize(reordered);
    EXPECT_EQ(decoded.PacketType, PacketType::exceptAiBattle);
    ASSERT_NE(BodyOf<Response::ExceptAiBattle>(decoded), nullptr);
    EXPECT_TRUE(BodyOf<Response::ExceptAiBattle>(decoded)->IsExcept);
    EXPECT_EQ(decoded.LatencyField->SendTime, 7);
    EXPECT_EQ(BodyOf<Response::Latency>(decoded), nullptr);
}

// The key that follows the packet type in an envelope carrying `sub`.
template <class Sub>
std::string SubRecordKey(const Sub& sub) {
    const Bytes bytes = Response::SerializeToBytes(MakeEnvelope<Response>(sub));
    krov::proto::InputStream in(bytes);
    in.ReadVarint32();
    in.ReadVarint32();
    const std::size_t start = in.position();
    in.ReadVarint32();
    return ToHex(Bytes(bytes.begin() + static_cast<std::ptrdiff_t>(start),
                       bytes.begin() + static_cast<std::ptrdiff_t>(in.position())));
}

TEST(MatchmakingProtocolTest, SubRecordKeysTakeTwoBytes) {
    EXPECT_EQ(SubRecordKey(Filled<Response::Join>()), "AA 06");
    EXPECT_EQ(SubRecordKey(Filled<Response::RequestOfficialMatch>()), "AA 1F");
    EXPECT_EQ(SubRecordKey(Filled<Response::CancelOfficialMatch>()), "B2 1F");
    EXPECT_EQ(SubRecordKey(Filled<Response::ExceptAiBattle>()), "CA 1F");
    EXPECT_EQ(SubRecordKey(Filled<Response::OpenCustomizeMatch>()), "CA 25");
    EXPECT_EQ(SubRecordKey(Filled<Response::AttendCustomizeMatch>()), "D2 25");
    EXPECT_EQ(SubRecordKey(Filled<Response::CloseCustomizeMatch>()), "DA 25");
    EXPECT_EQ(SubRecordKey(Filled<Response::SuccessMatchmaking>()), "EA 2B");
    EXPECT_EQ(SubRecordKey(Filled<Response::AiBattleRecommend>()), "FA 2B");
    EXPECT_EQ(SubRecordKey(Filled<Response::Latency>()), "C2 3E");

    Response::OpenCustomizeMatch open;
    open.ReceiveGroup.emplace();
    open.OpenUserNick = "";
    open.OpenUserId = "";
    open.TimeStamp = 5;
    const std::string hex = ToHex(Response::OpenCustomizeMatch::SerializeToBytes(open));
    EXPECT_EQ(hex.substr(hex.size() - 8), "98 06 05");
}

TEST(MatchmakingProtocolTest, OpenRecordWritesItsUserIdAfterItsNick) {
    Response::OpenCustomizeMatch open = Filled<Response::OpenCustomizeMatch>();
    EXPECT_THAT(FieldNumbers(Response::OpenCustomizeMatch::SerializeToBytes(open)),
                ElementsAre(1, 2, 3, 5, 6, 7, 4, 8, 9, 10, 11, 12, 99));
    open.MatchmakingToken.reset();
    open.Message.reset();
    EXPECT_THAT(FieldNumbers(Response::OpenCustomizeMatch::SerializeToBytes(open)),
                ElementsAre(1, 2, 5, 6, 7, 4, 8, 10, 11, 12, 99));
    open.OpenUserNick.reset();
    open.OpenUserId.reset();
    EXPECT_EQ(MissingField(open), "OpenUserNick");

    Response::AttendCustomizeMatch attend = Filled<Response::AttendCustomizeMatch>();
    attend.MatchmakingToken.reset();
    EXPECT_EQ(MissingField(attend), "MatchmakingToken");
    Response::CloseCustomizeMatch close = Filled<Response::CloseCustomizeMatch>();
    close.MatchmakingToken.reset();
    EXPECT_EQ(MissingField(close), "MatchmakingToken");
    EXPECT_EQ(MissingField(Response::SuccessMatchmaking{}), "PvpHost");
    EXPECT_EQ(MissingField(Response::AiBattleRecommend{}), "AiBattleToken");
}

TEST(MatchmakingProtocolTest, HandOverHostsInTheOrderReceived) {
    Response::SuccessMatchmaking handOver;
    handOver.PvpHost = "third.example";
    handOver.PvpPort = 9000;
    for (const auto& [host, family] : {std::pair{"10.0.0.1", 1}, std::pair{"::1", 2}}) {
        MatchmakingProtocol::HostInfo info;
        info.Host = host;
        info.AddressFamily = family;
        handOver.PvpHosts.push_back(info);
    }
    const Response decoded =
        Response::Deserialize(Response::SerializeToBytes(MakeEnvelope<Response>(handOver)));
    const auto* body = BodyOf<Response::SuccessMatchmaking>(decoded);
    ASSERT_NE(body, nullptr);
    ASSERT_EQ(body->PvpHosts.size(), 2u);
    EXPECT_EQ(body->PvpHosts[0].Host, "10.0.0.1");
    EXPECT_EQ(body->PvpHosts[1].AddressFamily, 2);
    EXPECT_EQ(body->PvpPort, 9000u);
    EXPECT_FALSE(body->PvpAuthToken.has_value());

    // Lists that did not arrive read as empty lists.
    EXPECT_THAT(Response::SuccessMatchmaking::Deserialize(Hex("60 A8 46")).PvpHosts, IsEmpty());
    EXPECT_THAT(Response::Join::Deserialize(Hex("12 02 08 03")).MatchmakingRecordList, IsEmpty());
}

TEST(MatchmakingProtocolTest, AnswersReadTheirFlagsAndTargets) {
    const auto recommend = Response::AiBattleRecommend::Deserialize(Hex("08 01 12 01 74 38 00"));
    EXPECT_FALSE(recommend.AlertAIBattle);
    EXPECT_EQ(recommend.AiBattleToken, "t");
    EXPECT_TRUE(Response::AiBattleRecommend::Deserialize(Hex("38 01")).AlertAIBattle);
    EXPECT_THAT(krov::proto::test::DecodeError<Response::AiBattleRecommend>("38 02"), testing::Not("(no error)"));
    const auto matching = Response::RequestOfficialMatch::Deserialize(Hex("08 16 30 E0 D4 03 38 01"));
    EXPECT_EQ(matching.WaitingTime, 60'000u);
    EXPECT_TRUE(matching.ActiveAICancel);

    GroupInfo reused = Group(Target::USER, 3);
    GroupInfo::Deserialize(Hex("10 08"), reused);
    EXPECT_EQ(reused.Target, Target::USER) << "only battle fields carry a preset";
    EXPECT_EQ(reused.No, 8u);
}

TEST(MatchmakingProtocolTest, EnumerationsAndVersionTag) {
    EXPECT_EQ(krov::EnumName(PacketType::aiBattleRecommend), "aiBattleRecommend");
    EXPECT_EQ(static_cast<int>(PacketType::rejectCustomizeMatch), 604);
    EXPECT_EQ(static_cast<int>(MatchmakingProtocol::PacketLayer::MATCHMAKING), 700);
    EXPECT_EQ(krov::EnumName(Target::USER), "USER");
    EXPECT_EQ(MatchmakingProtocol::ProtoVersion::HashKey,
              "42ddacc0bcf7fcd85b491219c0279f7d7a36731f9b3a3d30eb792931c70362b7");
}

}  // namespace matchmaking_protocol_test
