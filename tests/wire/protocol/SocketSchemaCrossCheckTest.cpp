// libprotobuf as an independent reader and writer of the message-server and
// matchmaking records whose tables are in ascending field order, where the
// standard wire format and ours agree byte for byte. The schemas are given
// to it as descriptor text.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <google/protobuf/descriptor.h>
#include <google/protobuf/descriptor.pb.h>
#include <google/protobuf/dynamic_message.h>
#include <google/protobuf/message.h>
#include <google/protobuf/text_format.h>
#include <google/protobuf/unknown_field_set.h>

#include "ProtocolTestSupport.h"
#include "RecordTestSupport.h"
#include "wire/protocol/MatchmakingProtocol.h"
#include "wire/protocol/MessageProtocol.h"

#include <memory>
#include <string>

namespace {

namespace gp = google::protobuf;
using krov::proto::Bytes;
using krov::proto::test::Filled;
using krov::proto::test::ToHex;
using testing::ElementsAre;

// Builds one field entry of a descriptor in protobuf text format by joining adjacent string
// literals, so `name` and `type` must be literals, while `number` is a bare number turned into
// text by #. OPT_("No", 2, "TYPE_UINT64") gives field { name: 'No' number: 2 label: LABEL_OPTIONAL
// type: TYPE_UINT64 }. Text format accepts single quotes, which saves escaping.
#define OPT_(name, number, type) \
    "field { name: '" name "' number: " #number " label: LABEL_OPTIONAL type: " type " } "
// In a proto2 file, repeated numbers are written unpacked unless an option says otherwise, so each
// element gets its own key. The byte comparison depends on that.
#define LIST_(name, number, type) \
    "field { name: '" name "' number: " #number " label: LABEL_REPEATED type: " type " } "
// The label is a parameter because nested records occur as optional, required and repeated. The
// type name starts with a dot, which makes it a full name looked up from the root and not relative
// to the enclosing message.
#define SUB_(name, number, label, typeName) \
    "field { name: '" name "' number: " #number " label: " label " type: TYPE_MESSAGE type_name: '" typeName "' } "
// Enums of a proto2 file are closed: a number that the schema does not list is put among the
// unknown fields, where HasUnknownFields finds it.
#define ENUM_(name, number, typeName) \
    "field { name: '" name "' number: " #number " label: LABEL_OPTIONAL type: TYPE_ENUM type_name: '" typeName "' } "

// Shared text, but each schema embeds it at file level, so it becomes a separate type in each
// package: .MessageProtocol.Target and .MatchmakingProtocol.Target.
constexpr const char* kTargetEnum =
    "enum_type { name: 'Target' value { name: 'NONE_TG' number: 0 } value { name: 'SYSTEM' number: 1 } "
    "value { name: 'CHANNEL' number: 2 } value { name: 'KINGDOM' number: 3 } value { name: 'FRIENDS' number: 4 } "
    "value { name: 'USER' number: 5 } value { name: 'NATION' number: 6 } } ";

// The names serve only lookup and text parsing, as the wire carries numbers alone; that is why
// NewKingdomReplay can stand at the top level here while the C++ type is nested in Response.
// Numbers, types and labels must match the C++ tables, or the comparison fails. PacketType and
// Request are declared only as far as the join request needs them.
const std::string kMessageSchema =
    std::string("name: 'message.proto' package: 'MessageProtocol' syntax: 'proto2' ") + kTargetEnum +
    "enum_type { name: 'PacketType' value { name: 'NONE_PT' number: 0 } value { name: 'join' number: 101 } } "
    "message_type { name: 'GroupInfo' " ENUM_("Target", 1, ".MessageProtocol.Target") OPT_("No", 2, "TYPE_UINT64") "} "
    "message_type { name: 'User' " OPT_("UserNo", 1, "TYPE_UINT64") OPT_("Nick", 2, "TYPE_STRING")
    OPT_("Level", 3, "TYPE_INT32") OPT_("Tier", 4, "TYPE_INT32") OPT_("LadderPoint", 5, "TYPE_INT32")
    OPT_("Id", 6, "TYPE_STRING") "} "
    "message_type { name: 'Card' " OPT_("CardNo", 1, "TYPE_UINT64") OPT_("TableNo", 2, "TYPE_INT32")
    OPT_("Level", 3, "TYPE_INT32") OPT_("Qty", 4, "TYPE_INT32") OPT_("Rank", 6, "TYPE_INT32")
    OPT_("Trophy", 7, "TYPE_INT32") "} "
    "message_type { name: 'CardSlot' " OPT_("BaseCardNo", 1, "TYPE_UINT64") OPT_("EquipedCardNo", 2, "TYPE_UINT64") "} "
    "message_type { name: 'ReplayWaveInfo' " OPT_("WaveNo", 1, "TYPE_INT32") LIST_("CardNos", 2, "TYPE_UINT64") "} "
    "message_type { name: 'ReplayScore' " OPT_("TeamColor", 1, "TYPE_INT32") OPT_("Score", 2, "TYPE_INT32")
    OPT_("CastleScore", 3, "TYPE_INT32") "} "
    "message_type { name: 'ReplayUserInfo' " OPT_("UserNo", 1, "TYPE_UINT64") OPT_("Nick", 2, "TYPE_STRING")
    OPT_("KingdomNo", 3, "TYPE_UINT64") OPT_("KingdomName", 4, "TYPE_STRING")
    OPT_("KingdomMarkPattern", 5, "TYPE_INT32") OPT_("KingdomMarkPatternColor", 6, "TYPE_INT32")
    OPT_("KingdomMarkSymbol", 7, "TYPE_INT32") OPT_("KingdomMarkSymbolColor", 8, "TYPE_INT32")
    OPT_("KingdomMarkBorder", 9, "TYPE_INT32") OPT_("TeamColor", 10, "TYPE_INT32") OPT_("Tier", 11, "TYPE_INT32")
    OPT_("Level", 12, "TYPE_INT32") SUB_("Cards", 13, "LABEL_REPEATED", ".MessageProtocol.Card")
    OPT_("AcquiredTrophy", 14, "TYPE_INT32") OPT_("KingdomLevel", 15, "TYPE_INT32") OPT_("Point", 16, "TYPE_INT32")
    OPT_("Emoticon", 17, "TYPE_INT32") OPT_("Location", 18, "TYPE_INT32")
    SUB_("CardSlots", 19, "LABEL_REPEATED", ".MessageProtocol.CardSlot")
    SUB_("Waves", 20, "LABEL_REPEATED", ".MessageProtocol.ReplayWaveInfo") OPT_("WinCardLevel", 21, "TYPE_INT32")
    OPT_("WinCardPoint", 22, "TYPE_INT32") "} "
    "message_type { name: 'NewKingdomReplay' " SUB_("ReceiveGroup", 2, "LABEL_REQUIRED", ".MessageProtocol.GroupInfo")
    OPT_("Sequence", 5, "TYPE_UINT64") OPT_("GameResult", 6, "TYPE_INT32") OPT_("WinnerTeamColor", 7, "TYPE_INT32")
    OPT_("UserNo", 11, "TYPE_UINT64") OPT_("KingdomNo", 12, "TYPE_UINT64") OPT_("Nick", 13, "TYPE_STRING")
    OPT_("Type", 14, "TYPE_INT32") OPT_("BattleModeType", 15, "TYPE_INT32") OPT_("Comment", 16, "TYPE_STRING")
    SUB_("Users", 17, "LABEL_REPEATED", ".MessageProtocol.ReplayUserInfo")
    SUB_("Scores", 18, "LABEL_REPEATED", ".MessageProtocol.ReplayScore") OPT_("DownloadURL", 19, "TYPE_STRING")
    OPT_("BattleRule", 20, "TYPE_INT32") OPT_("WinCardLevel", 21, "TYPE_INT64") OPT_("WinCardPoint", 22, "TYPE_INT64")
    OPT_("TimeStamp", 99, "TYPE_INT64") OPT_("RoomToken", 100, "TYPE_STRING") OPT_("TableKey", 101, "TYPE_STRING")
    OPT_("UserId", 102, "TYPE_STRING") "} "
    "message_type { name: 'Join' " SUB_("JoinGroup", 2, "LABEL_REQUIRED", ".MessageProtocol.GroupInfo")
    OPT_("CurrentSequence", 3, "TYPE_UINT32") OPT_("ChannelAutoAssign", 5, "TYPE_BOOL") "} "
    "message_type { name: 'Request' " ENUM_("PacketType", 1, ".MessageProtocol.PacketType")
    SUB_("JoinField", 101, "LABEL_OPTIONAL", ".MessageProtocol.Join") "} ";

// Kept apart from the message schema because records of the same name, such as GroupInfo, belong
// to a different package here.
const std::string kMatchmakingSchema =
    std::string("name: 'matchmaking.proto' package: 'MatchmakingProtocol' syntax: 'proto2' ") + kTargetEnum +
    "message_type { name: 'GroupInfo' " ENUM_("Target", 1, ".MatchmakingProtocol.Target") OPT_("No", 2, "TYPE_UINT64") "} "
    "message_type { name: 'HostInfo' " OPT_("Host", 1, "TYPE_STRING") OPT_("AddressFamily", 2, "TYPE_INT32") "} "
    "message_type { name: 'SuccessMatchmaking' " OPT_("BattleModeType", 1, "TYPE_UINT32")
    OPT_("BattleRule", 2, "TYPE_UINT32") OPT_("Sequence", 5, "TYPE_UINT64") OPT_("PvpHost", 11, "TYPE_STRING")
    OPT_("PvpPort", 12, "TYPE_UINT32") OPT_("PvpAuthToken", 13, "TYPE_STRING")
    SUB_("PvpHosts", 14, "LABEL_REPEATED", ".MatchmakingProtocol.HostInfo") "} "
    "message_type { name: 'OpenCustomizeMatch' " OPT_("BattleModeType", 1, "TYPE_UINT32")
    SUB_("ReceiveGroup", 2, "LABEL_REQUIRED", ".MatchmakingProtocol.GroupInfo") OPT_("Message", 3, "TYPE_STRING")
    OPT_("BattleRule", 4, "TYPE_UINT32") OPT_("Tier", 11, "TYPE_UINT32") OPT_("CurrentLatency", 99, "TYPE_UINT32") "} ";

// Turns schema text into message types at run time, without generated classes. Messages handed out
// by New use descriptors owned by the pool and a prototype owned by the factory, so they must be
// destroyed before the SchemaPool they came from.
class SchemaPool {
public:
    explicit SchemaPool(const std::string& text) {
        gp::FileDescriptorProto file;
        // gtest's ASSERT macros return from the function and cannot be used in a constructor,
        // hence EXPECT here.
        EXPECT_TRUE(gp::TextFormat::ParseFromString(text, &file));
        // BuildFile returns null when the schema does not hold together, for instance when a type
        // name cannot be resolved or a field number occurs twice in a message.
        EXPECT_NE(pool_.BuildFile(file), nullptr);
        package_ = file.package();
    }

    std::unique_ptr<gp::Message> New(const std::string& name) {
        // Lookup takes the full name without a leading dot, so "User" becomes
        // "MessageProtocol.User".
        const gp::Descriptor* descriptor = pool_.FindMessageTypeByName(package_ + "." + name);
        EXPECT_NE(descriptor, nullptr) << name;
        // The prototype stays with the factory; New() on it makes an empty message of the same
        // type, which the caller owns.
        return std::unique_ptr<gp::Message>(factory_.GetPrototype(descriptor)->New());
    }

private:
    // Must stay declared before the factory, which holds a pointer to it: members are built in
    // this order and destroyed in reverse.
    gp::DescriptorPool pool_;
    gp::DynamicMessageFactory factory_{&pool_};
    std::string package_;
};

// Whether libprotobuf met a field or value it does not know anywhere in the message.
bool HasUnknownFields(const gp::Message& message) {
    const gp::Reflection* reflection = message.GetReflection();
    // Unknown fields are kept per message, so a look at the outermost one would miss those inside
    // nested records.
    if (!reflection->GetUnknownFields(message).empty()) return true;
    std::vector<const gp::FieldDescriptor*> fields;
    // ListFields returns only fields that are set and lists that are not empty, so the recursion
    // follows the data present and ends with it.
    reflection->ListFields(message, &fields);
    for (const gp::FieldDescriptor* field : fields) {
        // Only nested messages can hold unknown fields of their own; an unlisted enum number is
        // recorded in the message around it.
        if (field->cpp_type() != gp::FieldDescriptor::CPPTYPE_MESSAGE) continue;
        // Reflection has separate accessors for single and repeated fields, and using the wrong
        // one is a fatal error in libprotobuf.
        if (field->is_repeated()) {
            for (int i = 0; i < reflection->FieldSize(message, field); ++i)
                if (HasUnknownFields(reflection->GetRepeatedMessage(message, field, i))) return true;
        } else if (HasUnknownFields(reflection->GetMessage(message, field))) {
            return true;
        }
    }
    return false;
}

// libprotobuf takes and returns encoded data as std::string. Both conversions copy by range, so
// zero bytes inside the data do not cut it short.
std::string ToString(const Bytes& bytes) { return std::string(bytes.begin(), bytes.end()); }
Bytes ToBytes(const std::string& text) { return Bytes(text.begin(), text.end()); }

// libprotobuf parses our encoding of `record` completely and writes back the same bytes.
template <class M>
void ExpectSameBytes(SchemaPool& pool, const std::string& name, const M& record) {
    SCOPED_TRACE(name);
    const Bytes ours = M::SerializeToBytes(record);
    auto theirs = pool.New(name);
    // Parsing also fails when a required field such as ReceiveGroup is missing, so success covers
    // presence as well as form.
    ASSERT_TRUE(theirs->ParseFromString(ToString(ours)));
    // Needed besides the byte comparison: libprotobuf keeps unknown fields and writes them back
    // after the known ones, so a field missing from the schema could still yield equal bytes if it
    // came last.
    EXPECT_FALSE(HasUnknownFields(*theirs));
    // Compared as hex so that a failure prints readable bytes.
    EXPECT_EQ(ToHex(ToBytes(theirs->SerializeAsString())), ToHex(ours));
}

TEST(SocketSchemaCrossCheckTest, ReadsWhatWeWrite) {
    SchemaPool message(kMessageSchema);
    ExpectSameBytes(message, "User", Filled<MessageProtocol::User>());
    ExpectSameBytes(message, "ReplayUserInfo", Filled<MessageProtocol::ReplayUserInfo>());
    ExpectSameBytes(message, "NewKingdomReplay", Filled<MessageProtocol::Response::NewKingdomReplay>());
    // The schema's Request knows only PacketType and JoinField, and its enum only 0 and 101. The
    // type is therefore set to join and the other two nested records are removed; left in, they
    // would count as unknown fields.
    MessageProtocol::Request join = Filled<MessageProtocol::Request>();
    join.PacketType = MessageProtocol::PacketType::join;
    join.ChattingField.reset();
    join.LatencyField.reset();
    ExpectSameBytes(message, "Request", join);

    SchemaPool matchmaking(kMatchmakingSchema);
    ExpectSameBytes(matchmaking, "SuccessMatchmaking", Filled<MatchmakingProtocol::Response::SuccessMatchmaking>());
    ExpectSameBytes(matchmaking, "OpenCustomizeMatch", Filled<MatchmakingProtocol::Request::OpenCustomizeMatch>());
}

// The opposite direction: text fills a libprotobuf message, libprotobuf encodes it and our decoder
// reads the result. A misspelt field name or a missing required field already fails at the text,
// before our decoder runs.
template <class M>
M ReadTheirs(SchemaPool& pool, const std::string& name, const std::string& text) {
    auto theirs = pool.New(name);
    EXPECT_TRUE(gp::TextFormat::ParseFromString(text, theirs.get())) << text;
    return M::Deserialize(ToBytes(theirs->SerializeAsString()));
}

TEST(SocketSchemaCrossCheckTest, WeReadWhatItWrites) {
    SchemaPool message(kMessageSchema);
    // The values sit at the edges of their types: the Sequence is 2^64 - 1 and needs all ten
    // varint bytes, and the negative numbers arrive sign-extended to 64 bits and have to come back
    // as -1 and -5.
    const auto replay = ReadTheirs<MessageProtocol::Response::NewKingdomReplay>(
        message, "NewKingdomReplay",
        "ReceiveGroup { Target: KINGDOM No: 7 } Sequence: 18446744073709551615 WinnerTeamColor: -1 "
        "Users { UserNo: 5 Cards { CardNo: 1 Trophy: 30 } Waves { WaveNo: 2 CardNos: 4 CardNos: 5 } Point: 12 } "
        "Scores { TeamColor: 2 CastleScore: 3 } TimeStamp: -5 RoomToken: 'room' UserId: 'u'");
    EXPECT_EQ(replay.ReceiveGroup->Target, MessageProtocol::Target::KINGDOM);
    EXPECT_EQ(replay.Sequence, UINT64_MAX);
    EXPECT_EQ(replay.WinnerTeamColor, -1);
    ASSERT_EQ(replay.Users.size(), 1u);
    // at() throws on an empty list, so a lost nested entry shows up as a test failure and not as
    // an invalid read.
    EXPECT_EQ(replay.Users[0].Cards.at(0).Trophy, 30);
    EXPECT_THAT(replay.Users[0].Waves.at(0).CardNos, ElementsAre(4u, 5u));
    EXPECT_EQ(replay.Users[0].Point, 12);
    EXPECT_EQ(replay.Scores.at(0).CastleScore, 3);
    EXPECT_EQ(replay.TimeStamp, -5);
    EXPECT_EQ(replay.RoomToken, "room");
    // Fields that the text leaves out are not written, and must come back without a value, not as
    // empty strings.
    EXPECT_FALSE(replay.TableKey.has_value());
    EXPECT_FALSE(replay.Nick.has_value());

    SchemaPool matchmaking(kMatchmakingSchema);
    // The order in the text does not matter, since libprotobuf writes by field number: the token,
    // field 13, goes out before the hosts, field 14.
    const auto handOver = ReadTheirs<MatchmakingProtocol::Response::SuccessMatchmaking>(
        matchmaking, "SuccessMatchmaking",
        "PvpPort: 9000 PvpHosts { Host: 'a' AddressFamily: 1 } PvpHosts { Host: 'b' AddressFamily: 2 } "
        "PvpAuthToken: 'tok'");
    EXPECT_EQ(handOver.PvpPort, 9000u);
    ASSERT_EQ(handOver.PvpHosts.size(), 2u);
    EXPECT_EQ(handOver.PvpHosts[1].Host, "b");
    EXPECT_EQ(handOver.PvpAuthToken, "tok");
    // The single PvpHost, field 11, is separate from the PvpHosts list and is not filled from it.
    EXPECT_FALSE(handOver.PvpHost.has_value());
}

}  // namespace
