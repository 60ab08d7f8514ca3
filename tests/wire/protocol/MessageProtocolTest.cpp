#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "ProtocolTestSupport.h"
#include "RecordTestSupport.h"
#include "framework/enums/BattleEnums.h"
#include "wire/protocol/Envelope.h"
#include "wire/protocol/MessageProtocol.h"
#include "wire/protocol/ProtocolError.h"

namespace message_protocol_test {

using krov::proto::Bytes;
using krov::proto::BodyOf;
using krov::proto::MakeEnvelope;
using krov::proto::test::ErrorText;
using krov::proto::test::FieldNumbers;
using krov::proto::test::MissingField;
using krov::proto::test::Filled;
using krov::proto::test::Hex;
using krov::proto::test::ToHex;
using MessageProtocol::GroupInfo;
using MessageProtocol::PacketType;
using MessageProtocol::Request;
using MessageProtocol::Response;
using MessageProtocol::Target;
using testing::ElementsAre;
using testing::IsEmpty;

GroupInfo Group(Target target, std::uint64_t no) { return krov::proto::test::Room<GroupInfo>(target, no); }

TEST(MessageProtocolTest, EveryRecordRoundTripsWithEveryFieldSet) {
    KROV_PROTO_MESSAGE_RECORDS(KROV_EXPECT_ROUND_TRIP_)
    KROV_PROTO_MESSAGE_ENVELOPES(KROV_EXPECT_ROUND_TRIP_)
    KROV_PROTO_SCOPE_MessageProtocol_Request(KROV_EXPECT_NESTED_ROUND_TRIP_)
    KROV_PROTO_SCOPE_MessageProtocol_Response(KROV_EXPECT_NESTED_ROUND_TRIP_)
}

TEST(MessageProtocolTest, JoinRequestBytes) {
    Request::Join world;
    world.JoinGroup = Group(Target::CHANNEL, 0);
    world.ChannelAutoAssign = true;
    const Request worldJoin = MakeEnvelope<Request>(world);
    EXPECT_EQ(worldJoin.PacketType, PacketType::join);
    EXPECT_EQ(ToHex(Request::SerializeToBytes(worldJoin)), "08 65 AA 06 0A 12 04 08 02 10 00 18 00 28 01");

    Request::Join kingdom;
    kingdom.JoinGroup = Group(Target::KINGDOM, 1234);
    EXPECT_EQ(ToHex(Request::SerializeToBytes(MakeEnvelope<Request>(kingdom))),
              "08 65 AA 06 0B 12 05 08 03 10 D2 09 18 00 28 00");

    EXPECT_EQ(ToHex(Request::SerializeToBytes(Request{})), "08 00");
}

TEST(MessageProtocolTest, RecordBytes) {
    EXPECT_EQ(ToHex(GroupInfo::SerializeToBytes(Group(Target::CHANNEL, 0))), "08 02 10 00");
    EXPECT_EQ(ToHex(GroupInfo::SerializeToBytes(Group(Target::KINGDOM, 7))), "08 03 10 07");

    MessageProtocol::User user;
    user.UserNo = 5;
    EXPECT_EQ(ToHex(MessageProtocol::User::SerializeToBytes(user)), "08 05 18 00 20 00 28 00");
    user.Nick = "\xC3\xA9";
    user.Id = "k";
    EXPECT_EQ(ToHex(MessageProtocol::User::SerializeToBytes(user)), "08 05 12 02 C3 A9 18 00 20 00 28 00 32 01 6B");
}

TEST(MessageProtocolTest, RequiredFieldsRefuseTheEncodingInFieldOrder) {
    EXPECT_EQ(MissingField(Request::Join{}), "JoinGroup");
    Request::Chatting chat;
    EXPECT_EQ(MissingField(chat), "Sender");
    chat.Sender.emplace();
    EXPECT_EQ(MissingField(chat), "ReceiveGroup");
    chat.ReceiveGroup = Group(Target::KINGDOM, 3);
    EXPECT_EQ(MissingField(chat), "Message");
    EXPECT_THAT(ErrorText([] { Request::SerializeToBytes(MakeEnvelope<Request>(Request::Join{})); }),
                testing::HasSubstr("Required by proto speci" "fication."));

    // Serialize writes each field as it goes: a nested record that fails leaves
    // the fields before it and its own key in the output, and only those.
    struct Partial {
        const char* name;
        Request request;
        const char* written;
    };
    Request chatRequest = MakeEnvelope<Request>(chat);
    const Partial partials[] = {
        {"a join without its room", MakeEnvelope<Request>(Request::Join{}), "FF 08 65 AA 06"},
        {"a chat line without its text", chatRequest, "FF 08 C9 01 CA 0C"},
    };
    for (const Partial& p : partials) {
        SCOPED_TRACE(p.name);
        Bytes out = Hex("FF");
        EXPECT_THROW(Request::Serialize(out, p.request), krov::proto::MissingFieldError);
        EXPECT_EQ(ToHex(out), p.written);
        Bytes delimited = Hex("FF");
        EXPECT_THROW(Request::SerializeLengthDelimited(delimited, p.request), krov::proto::MissingFieldError);
        EXPECT_EQ(ToHex(delimited), "FF") << "a length-prefixed record is written whole or not at all";
    }

    // Reading tests none of them.
    const auto line = Response::Chatting::Deserialize(Hex("28 07"));
    EXPECT_EQ(line.Sequence, 7u);
    EXPECT_FALSE(line.Sender.has_value());
}

TEST(MessageProtocolTest, ResponseWritesItsFieldsInTableOrder) {
    EXPECT_THAT(FieldNumbers(Response::SerializeToBytes(Filled<Response>())),
                ElementsAre(1, 101, 201, 902, 903, 711, 712, 713, 714, 715, 716, 717, 718, 721, 501, 701, 1000,
                            1101, 1101));
    EXPECT_THAT(FieldNumbers(Response::IndividualDonationUpdate::SerializeToBytes(
                    Filled<Response::IndividualDonationUpdate>())),
                ElementsAre(1, 2, 3, 4, 6, 5, 7, 8, 9, 20, 21, 23, 24, 22, 25, 26, 26, 99));
}

TEST(MessageProtocolTest, NoticesTravelAsOneListField) {
    Response push;
    push.PacketType = PacketType::notice;
    for (std::uint64_t sequence : {1u, 0u, 1u}) {
        Response::Notice notice;
        notice.Sequence = sequence;
        notice.Message = R"({"message":"[LANG:5]","args":[]})";
        push.NoticeField.push_back(notice);
    }
    const Bytes bytes = Response::SerializeToBytes(push);
    EXPECT_EQ(ToHex(Bytes(bytes.begin() + 3, bytes.begin() + 5)), "EA 44");
    EXPECT_THAT(FieldNumbers(bytes), ElementsAre(1, 1101, 1101, 1101));
    const Response decoded = Response::Deserialize(bytes);
    ASSERT_EQ(decoded.NoticeField.size(), 3u);
    EXPECT_EQ(decoded, push);
    EXPECT_EQ(MissingField(Response::Notice{}), "Message");
}

TEST(MessageProtocolTest, ReaderTakesOnlyTheBodyThePacketTypeNames) {
    Response::Chatting line;
    line.Sender.emplace();
    line.ReceiveGroup = Group(Target::CHANNEL, 2);
    line.Message = "hi";
    Response response = MakeEnvelope<Response>(line);
    response.JoinField.emplace().JoinGroup = Group(Target::CHANNEL, 1);
    const Response decoded = Response::Deserialize(Response::SerializeToBytes(response));
    ASSERT_NE(BodyOf<Response::Chatting>(decoded), nullptr);
    EXPECT_EQ(BodyOf<Response::Chatting>(decoded)->Message, "hi");
    EXPECT_EQ(BodyOf<Response::Join>(decoded), nullptr) << "present, but not named by the packet type";

    Response empty;
    empty.PacketType = PacketType::chatting;
    EXPECT_EQ(BodyOf<Response::Chatting>(empty), nullptr) << "named, but missing";
}

TEST(MessageProtocolTest, JoinAnswerHoldsWholeEnvelopes) {
    const auto bare = Response::Deserialize(Hex("08 65 AA 06 04 12 02 08 02"));
    const Response::Join* join = BodyOf<Response::Join>(bare);
    ASSERT_NE(join, nullptr);
    EXPECT_THAT(join->ChatRecordList, IsEmpty());
    EXPECT_THAT(join->DonationRecordList, IsEmpty());
    EXPECT_THAT(join->ServerMessageRecordList, IsEmpty());
    EXPECT_EQ(join->JoinGroup->Target, Target::CHANNEL);

    Response::Join answer;
    answer.JoinGroup = Group(Target::KINGDOM, 9);
    Response::KingdomBanish banish;
    banish.ReceiveGroup = Group(Target::KINGDOM, 9);
    banish.KingUserNick = "King";
    banish.TargetUserNick = "Gone";
    banish.Sequence = 4;
    answer.ServerMessageRecordList.push_back(MakeEnvelope<Response>(banish));
    answer.OnUserNoList = {1, 1ull << 63};
    const Response decoded = Response::Deserialize(Response::SerializeToBytes(MakeEnvelope<Response>(answer)));
    const Response::Join* decodedJoin = BodyOf<Response::Join>(decoded);
    ASSERT_NE(decodedJoin, nullptr);
    ASSERT_EQ(decodedJoin->ServerMessageRecordList.size(), 1u);
    const auto* record = BodyOf<Response::KingdomBanish>(decodedJoin->ServerMessageRecordList[0]);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->TargetUserNick, "Gone");
    EXPECT_THAT(decodedJoin->OnUserNoList, ElementsAre(1u, 1ull << 63));
}

TEST(MessageProtocolTest, JoinAnswersNestedTooDeepFailCleanly) {
    auto nested = [](int depth) {
        Response response;
        for (int level = 0; level < depth; ++level) {
            Response::Join join;
            join.JoinGroup = Group(Target::CHANNEL, 1);
            join.ChatRecordList.push_back(std::move(response));
            response = MakeEnvelope<Response>(std::move(join));
        }
        return Response::SerializeToBytes(response);
    };
    EXPECT_NO_THROW(Response::Deserialize(nested(40)));
    EXPECT_EQ(ErrorText([&] { Response::Deserialize(nested(60)); }), "Records nested too deep");
}

TEST(MessageProtocolTest, KingdomNoticesWriteTheirLayouts) {
    EXPECT_THAT(FieldNumbers(Response::KingdomBanish::SerializeToBytes(Filled<Response::KingdomBanish>())),
                ElementsAre(2, 5, 11, 12, 13, 14, 16, 99));
    EXPECT_THAT(FieldNumbers(Response::KingdomJoinAccept::SerializeToBytes(Filled<Response::KingdomJoinAccept>())),
                ElementsAre(2, 5, 11, 12, 13, 14, 15, 99));
    EXPECT_THAT(
        FieldNumbers(Response::KingdomMemberPromote::SerializeToBytes(Filled<Response::KingdomMemberPromote>())),
        ElementsAre(2, 5, 11, 12, 13, 14, 15, 16, 99));
    EXPECT_THAT(FieldNumbers(Response::KingdomLeave::SerializeToBytes(Filled<Response::KingdomLeave>())),
                ElementsAre(2, 5, 11, 12, 99));

    // KingdomNo is field 15 in one layout and 16 in the other: each skips the other number.
    EXPECT_EQ(Response::KingdomJoinAccept::Deserialize(Hex("80 01 09")).KingdomNo, 0u);
    const auto banish = Response::KingdomBanish::Deserialize(Hex("78 05 80 01 09"));
    EXPECT_EQ(banish.KingdomNo, 9u);
    EXPECT_EQ(Response::KingdomMemberDemote::Deserialize(Hex("78 06")).DemotedMemberType, 6u);

    const auto join = Response::KingdomJoin::Deserialize(Hex("12 02 08 03 28 02 58 0B 98 06 01"));
    EXPECT_FALSE(join.Nick.has_value());
    EXPECT_EQ(join.UserNo, 11u);
    EXPECT_EQ(join.TimeStamp, 1);
    EXPECT_EQ(MissingField(join), "Nick");
    Response::KingdomMasterDelegation delegation;
    delegation.ReceiveGroup.emplace();
    EXPECT_EQ(MissingField(delegation), "KingUserNick");
}

TEST(MessageProtocolTest, ReplayNoticeWritesItsOptionalTextsOnlyWhenSet) {
    Response::NewKingdomReplay replay = Filled<Response::NewKingdomReplay>();
    replay.RoomToken.reset();
    replay.TableKey.reset();
    replay.UserId.reset();
    const Bytes bytes = Response::NewKingdomReplay::SerializeToBytes(replay);
    EXPECT_THAT(FieldNumbers(bytes), ElementsAre(2, 5, 6, 7, 11, 12, 13, 14, 15, 16, 17, 17, 18, 18, 19, 20, 21, 22, 99));
    const auto decoded = Response::NewKingdomReplay::Deserialize(bytes);
    EXPECT_FALSE(decoded.RoomToken.has_value());
    EXPECT_FALSE(decoded.UserId.has_value());
    EXPECT_EQ(decoded, replay);

    Response::NewKingdomReplay bare;
    bare.ReceiveGroup.emplace();
    bare.Nick = "n";
    EXPECT_EQ(MissingField(bare), "Comment");
    bare.Comment = "c";
    EXPECT_EQ(MissingField(bare), "DownloadURL");
    EXPECT_EQ(MissingField(Response::Login{}), "ReceiveGroup");
}

TEST(MessageProtocolTest, RecordsSkipUnusedNumbersAndKeepUnknownValues) {
    const auto card = MessageProtocol::Card::Deserialize(Hex("08 01 28 09 30 02"));
    EXPECT_EQ(card.CardNo, 1u);
    EXPECT_EQ(card.Rank, 2);
    const auto info = MessageProtocol::ReceiveDonationInfo::Deserialize(Hex("20 01 2A 01 41 30 03 38 04"));
    EXPECT_EQ(info.TableNo, 3);
    EXPECT_EQ(info.Qty, 4);
    EXPECT_FALSE(MessageProtocol::DonationProgress::Deserialize(Hex("08 01 18 02")).Nick.has_value());

    // Packed card numbers are not read.
    EXPECT_THAT(MessageProtocol::ReplayWaveInfo::Deserialize(Hex("08 01 12 02 03 04")).CardNos, IsEmpty());

    const auto participant = MessageProtocol::ReplayUserInfo::Deserialize(Hex("50 09 80 01 07 B0 01 FF FF FF FF 0F"));
    EXPECT_EQ(participant.TeamColor, 9);
    EXPECT_EQ(participant.Point, 7);
    EXPECT_EQ(participant.WinCardPoint, -1);
    EXPECT_THAT(participant.Cards, IsEmpty());
    EXPECT_THAT(participant.CardSlots, IsEmpty());
    EXPECT_THAT(participant.Waves, IsEmpty());

    const GroupInfo odd = GroupInfo::Deserialize(Hex("08 2A"));
    EXPECT_EQ(static_cast<int>(odd.Target), 42);
    EXPECT_EQ(ToHex(GroupInfo::SerializeToBytes(odd)), "08 2A 10 00");
    // A room read without its target keeps the target of the one it is read into.
    GroupInfo reused = Group(Target::KINGDOM, 3);
    GroupInfo::Deserialize(Hex("10 04"), reused);
    EXPECT_EQ(reused.Target, Target::KINGDOM);
    EXPECT_EQ(reused.No, 4u);
    // Likewise an envelope read without its packet type.
    Response envelope;
    envelope.PacketType = PacketType::notice;
    Response::Deserialize(Hex("10 00"), envelope);
    EXPECT_EQ(envelope.PacketType, PacketType::notice);
}

TEST(MessageProtocolTest, EnumerationsAndVersionTag) {
    EXPECT_EQ(krov::EnumName(PacketType::individualDonationUpdate), "individualDonationUpdate");
    EXPECT_EQ(static_cast<int>(PacketType::notice), 1101);
    EXPECT_EQ(static_cast<int>(MessageProtocol::PacketLayer::NOTICE), 1100);
    EXPECT_EQ(krov::EnumName(Target::NATION), "NATION");
    EXPECT_EQ(MessageProtocol::ProtoVersion::HashKey.size(), 64u);
}

}  // namespace message_protocol_test
