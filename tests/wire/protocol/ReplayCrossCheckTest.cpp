// libprotobuf reads the replay records we write and writes records we read;
// the replay schema is in ascending field order, so both agree byte for byte.

#include <gtest/gtest.h>

#include <google/protobuf/descriptor.h>
#include <google/protobuf/descriptor.pb.h>
#include <google/protobuf/dynamic_message.h>
#include <google/protobuf/text_format.h>

#include "ProtocolTestSupport.h"
#include "wire/protocol/ReplayRecords.h"

#include <memory>
#include <string>

namespace {

namespace gp = google::protobuf;
using krov::proto::Bytes;
using krov::proto::test::ToHex;

// The replay schema as proto2, written as the text form of its file descriptor.
constexpr const char* kReplaySchema = R"pb(
  name: "replay.proto" package: "Replay" syntax: "proto2"
  message_type { name: "ReplayMana"
    field { name: "UserNo" number: 1 type: TYPE_UINT64 label: LABEL_OPTIONAL }
    field { name: "Mana" number: 2 type: TYPE_FLOAT label: LABEL_OPTIONAL } }
  message_type { name: "ReplayManas"
    field { name: "Team" number: 1 type: TYPE_INT32 label: LABEL_OPTIONAL }
    field { name: "Manas" number: 2 type: TYPE_MESSAGE label: LABEL_REPEATED type_name: ".Replay.ReplayMana" } }
  message_type { name: "ReplayLine"
    field { name: "LineIdx" number: 1 type: TYPE_INT32 label: LABEL_OPTIONAL }
    field { name: "TileIdxs" number: 2 type: TYPE_INT32 label: LABEL_REPEATED } }
  message_type { name: "ReplayLines"
    field { name: "Team" number: 1 type: TYPE_INT32 label: LABEL_OPTIONAL }
    field { name: "ScoreLines" number: 2 type: TYPE_MESSAGE label: LABEL_REPEATED type_name: ".Replay.ReplayLine" }
    field { name: "FixedLines" number: 3 type: TYPE_MESSAGE label: LABEL_REPEATED type_name: ".Replay.ReplayLine" } }
  message_type { name: "ReplayCamp"
    field { name: "LineIdx" number: 1 type: TYPE_INT32 label: LABEL_OPTIONAL }
    field { name: "UnitSeq" number: 2 type: TYPE_UINT64 label: LABEL_OPTIONAL }
    field { name: "TableNo" number: 3 type: TYPE_INT32 label: LABEL_OPTIONAL }
    field { name: "Level" number: 4 type: TYPE_INT32 label: LABEL_OPTIONAL }
    field { name: "UnitLinkStat" number: 5 type: TYPE_INT32 label: LABEL_OPTIONAL }
    field { name: "SummonType" number: 6 type: TYPE_INT32 label: LABEL_OPTIONAL }
    field { name: "CardTableNo" number: 7 type: TYPE_INT32 label: LABEL_OPTIONAL } }
  message_type { name: "ReplayCamps"
    field { name: "Team" number: 1 type: TYPE_INT32 label: LABEL_OPTIONAL }
    field { name: "Camps" number: 2 type: TYPE_MESSAGE label: LABEL_REPEATED type_name: ".Replay.ReplayCamp" } }
  message_type { name: "ReplayUnit"
    field { name: "SpawnTime" number: 1 type: TYPE_INT64 label: LABEL_OPTIONAL }
    field { name: "LineIdx" number: 2 type: TYPE_INT32 label: LABEL_OPTIONAL }
    field { name: "TileIdx" number: 3 type: TYPE_INT32 label: LABEL_OPTIONAL }
    field { name: "UnitSeq" number: 4 type: TYPE_UINT64 label: LABEL_OPTIONAL }
    field { name: "TableNo" number: 5 type: TYPE_INT32 label: LABEL_OPTIONAL }
    field { name: "UserNo" number: 6 type: TYPE_UINT64 label: LABEL_OPTIONAL } }
  message_type { name: "ReplayUnits"
    field { name: "Team" number: 1 type: TYPE_INT32 label: LABEL_OPTIONAL }
    field { name: "Units" number: 3 type: TYPE_MESSAGE label: LABEL_REPEATED type_name: ".Replay.ReplayUnit" } }
  message_type { name: "ReplayEmoticon"
    field { name: "UseTime" number: 1 type: TYPE_INT64 label: LABEL_OPTIONAL }
    field { name: "UserNo" number: 2 type: TYPE_UINT64 label: LABEL_OPTIONAL }
    field { name: "EmoticonTableNo" number: 3 type: TYPE_INT32 label: LABEL_OPTIONAL }
    field { name: "EmoticonIdx" number: 4 type: TYPE_INT32 label: LABEL_OPTIONAL } }
  message_type { name: "ReplayEmoticons"
    field { name: "Team" number: 1 type: TYPE_INT32 label: LABEL_OPTIONAL }
    field { name: "Emoticons" number: 3 type: TYPE_MESSAGE label: LABEL_REPEATED type_name: ".Replay.ReplayEmoticon" } }
  message_type { name: "ReplayBattleRoundScore"
    field { name: "Team" number: 1 type: TYPE_INT32 label: LABEL_OPTIONAL }
    field { name: "Score" number: 2 type: TYPE_FLOAT label: LABEL_OPTIONAL }
    field { name: "BonusScore" number: 3 type: TYPE_FLOAT label: LABEL_OPTIONAL } }
  message_type { name: "ReplayBattleRound"
    field { name: "RoundNo" number: 1 type: TYPE_INT32 label: LABEL_OPTIONAL }
    field { name: "StartTime" number: 2 type: TYPE_INT64 label: LABEL_OPTIONAL }
    field { name: "EndTime" number: 3 type: TYPE_INT64 label: LABEL_OPTIONAL }
    field { name: "Scores" number: 4 type: TYPE_MESSAGE label: LABEL_REPEATED type_name: ".Replay.ReplayBattleRoundScore" } }
  message_type { name: "ReplayBattle"
    field { name: "SuffleSeedID" number: 1 type: TYPE_UINT64 label: LABEL_OPTIONAL }
    field { name: "StageNo" number: 2 type: TYPE_INT32 label: LABEL_OPTIONAL }
    field { name: "RoomToken" number: 3 type: TYPE_STRING label: LABEL_REQUIRED }
    field { name: "ManasByTeams" number: 4 type: TYPE_MESSAGE label: LABEL_REPEATED type_name: ".Replay.ReplayManas" }
    field { name: "LinesByTeams" number: 5 type: TYPE_MESSAGE label: LABEL_REPEATED type_name: ".Replay.ReplayLines" }
    field { name: "CampsByTeam" number: 6 type: TYPE_MESSAGE label: LABEL_REPEATED type_name: ".Replay.ReplayCamps" }
    field { name: "UnitsByTeam" number: 7 type: TYPE_MESSAGE label: LABEL_REPEATED type_name: ".Replay.ReplayUnits" }
    field { name: "EmoticonsByTeam" number: 8 type: TYPE_MESSAGE label: LABEL_REPEATED type_name: ".Replay.ReplayEmoticons" }
    field { name: "MapEffectUnitsByTeam" number: 9 type: TYPE_MESSAGE label: LABEL_REPEATED type_name: ".Replay.ReplayCamps" }
    field { name: "BattleRounds" number: 10 type: TYPE_MESSAGE label: LABEL_REPEATED type_name: ".Replay.ReplayBattleRound" } }
  message_type { name: "ReplayCard"
    field { name: "CardNo" number: 1 type: TYPE_UINT64 label: LABEL_OPTIONAL }
    field { name: "TableNo" number: 2 type: TYPE_INT32 label: LABEL_OPTIONAL }
    field { name: "Level" number: 3 type: TYPE_INT32 label: LABEL_OPTIONAL }
    field { name: "Rank" number: 6 type: TYPE_INT32 label: LABEL_OPTIONAL }
    field { name: "Trophy" number: 7 type: TYPE_INT32 label: LABEL_OPTIONAL } }
  message_type { name: "ReplayCardSlot"
    field { name: "BaseCardNo" number: 1 type: TYPE_UINT64 label: LABEL_OPTIONAL }
    field { name: "EquipedCardNo" number: 2 type: TYPE_UINT64 label: LABEL_OPTIONAL } }
  message_type { name: "ReplayWaveInfo"
    field { name: "WaveNo" number: 1 type: TYPE_INT32 label: LABEL_OPTIONAL }
    field { name: "CardNos" number: 2 type: TYPE_UINT64 label: LABEL_REPEATED } }
  message_type { name: "ReplayUser"
    field { name: "UserNo" number: 1 type: TYPE_UINT64 label: LABEL_OPTIONAL }
    field { name: "KingdomNo" number: 2 type: TYPE_UINT64 label: LABEL_OPTIONAL }
    field { name: "Point" number: 3 type: TYPE_INT32 label: LABEL_OPTIONAL }
    field { name: "Tier" number: 4 type: TYPE_INT32 label: LABEL_OPTIONAL }
    field { name: "Nick" number: 5 type: TYPE_STRING label: LABEL_REQUIRED }
    field { name: "KingdomName" number: 6 type: TYPE_STRING label: LABEL_REQUIRED }
    field { name: "KingdomMarkPattern" number: 7 type: TYPE_INT32 label: LABEL_OPTIONAL }
    field { name: "KingdomMarkPatternColor" number: 8 type: TYPE_INT32 label: LABEL_OPTIONAL }
    field { name: "KingdomMarkSymbol" number: 9 type: TYPE_INT32 label: LABEL_OPTIONAL }
    field { name: "KingdomMarkSymbolColor" number: 10 type: TYPE_INT32 label: LABEL_OPTIONAL }
    field { name: "KingdomMarkBorder" number: 11 type: TYPE_INT32 label: LABEL_OPTIONAL }
    field { name: "TeamColor" number: 12 type: TYPE_INT32 label: LABEL_OPTIONAL }
    field { name: "Cards" number: 13 type: TYPE_MESSAGE label: LABEL_REPEATED type_name: ".Replay.ReplayCard" }
    field { name: "AcquiredTrophy" number: 14 type: TYPE_INT32 label: LABEL_OPTIONAL }
    field { name: "Level" number: 15 type: TYPE_INT32 label: LABEL_OPTIONAL }
    field { name: "KingdomLevel" number: 16 type: TYPE_INT32 label: LABEL_OPTIONAL }
    field { name: "AdditionalTrophy" number: 17 type: TYPE_INT32 label: LABEL_OPTIONAL }
    field { name: "Emoticon" number: 18 type: TYPE_INT32 label: LABEL_OPTIONAL }
    field { name: "Location" number: 19 type: TYPE_INT32 label: LABEL_OPTIONAL }
    field { name: "CardSlots" number: 20 type: TYPE_MESSAGE label: LABEL_REPEATED type_name: ".Replay.ReplayCardSlot" }
    field { name: "Waves" number: 21 type: TYPE_MESSAGE label: LABEL_REPEATED type_name: ".Replay.ReplayWaveInfo" }
    field { name: "WinCardLevel" number: 22 type: TYPE_INT32 label: LABEL_OPTIONAL }
    field { name: "WinCardPoint" number: 23 type: TYPE_INT32 label: LABEL_OPTIONAL } }
  message_type { name: "ReplayScore"
    field { name: "TeamColor" number: 1 type: TYPE_INT32 label: LABEL_OPTIONAL }
    field { name: "Score" number: 2 type: TYPE_INT32 label: LABEL_OPTIONAL }
    field { name: "CastleScore" number: 3 type: TYPE_INT32 label: LABEL_OPTIONAL } }
  message_type { name: "ReplayRecord"
    field { name: "Sequence" number: 1 type: TYPE_INT64 label: LABEL_OPTIONAL }
    field { name: "UserNo" number: 2 type: TYPE_UINT64 label: LABEL_OPTIONAL }
    field { name: "KingdomNo" number: 3 type: TYPE_UINT64 label: LABEL_OPTIONAL }
    field { name: "TargetUserNo" number: 4 type: TYPE_UINT64 label: LABEL_OPTIONAL }
    field { name: "Nick" number: 5 type: TYPE_STRING label: LABEL_REQUIRED }
    field { name: "Type" number: 6 type: TYPE_INT32 label: LABEL_OPTIONAL }
    field { name: "BattleType" number: 7 type: TYPE_INT32 label: LABEL_OPTIONAL }
    field { name: "GameResult" number: 8 type: TYPE_INT32 label: LABEL_OPTIONAL }
    field { name: "WinnerTeamColor" number: 9 type: TYPE_INT32 label: LABEL_OPTIONAL }
    field { name: "Users" number: 10 type: TYPE_MESSAGE label: LABEL_REPEATED type_name: ".Replay.ReplayUser" }
    field { name: "Scores" number: 11 type: TYPE_MESSAGE label: LABEL_REPEATED type_name: ".Replay.ReplayScore" }
    field { name: "DownloadURL" number: 12 type: TYPE_STRING label: LABEL_REQUIRED }
    field { name: "Comment" number: 13 type: TYPE_STRING label: LABEL_REQUIRED }
    field { name: "Timestamp" number: 14 type: TYPE_INT64 label: LABEL_OPTIONAL }
    field { name: "RoomToken" number: 15 type: TYPE_STRING label: LABEL_REQUIRED }
    field { name: "TableKey" number: 16 type: TYPE_STRING label: LABEL_OPTIONAL }
    field { name: "BattleRule" number: 17 type: TYPE_INT32 label: LABEL_OPTIONAL }
    field { name: "ExpireTime" number: 18 type: TYPE_INT64 label: LABEL_OPTIONAL } }
)pb";

// Holds a libprotobuf runtime built from the schema text, so no generated message classes are
// needed. googletest constructs a new fixture for each test, hence each test has its own pool and
// factory. A test encodes a record with SerializeToBytes, sends the bytes through
// ThroughLibprotobuf, then compares what comes back with what went in, first as bytes and then,
// decoded by our reader, as a record.
class ReplayCrossCheckTest : public testing::Test {
protected:
    // A fatal failure in SetUp keeps googletest from running the test body, so New can rely on the
    // schema being in the pool.
    void SetUp() override {
        gp::FileDescriptorProto file;
        ASSERT_TRUE(gp::TextFormat::ParseFromString(kReplaySchema, &file));
        // BuildFile returns null when the descriptors do not fit together, for instance when two
        // fields of a message share a number or a type_name finds no message. The leading dot in
        // ".Replay.ReplayMana" makes the name absolute, so the package in the schema text and
        // these names must change together.
        ASSERT_NE(pool_.BuildFile(file), nullptr);
    }

    // Makes an empty message of the named type. The name comes without its package, so
    // "ReplayBattle" is looked up as "Replay.ReplayBattle". It must be a message of the schema
    // text: the lookup returns null for any other name, and GetPrototype needs a descriptor.
    std::unique_ptr<gp::Message> New(const std::string& name) {
        const gp::Descriptor* descriptor = pool_.FindMessageTypeByName("Replay." + name);
        // The prototype stays the property of the factory. Calling New() on it gives a separate,
        // mutable message that the caller owns and must destroy before factory_ goes.
        return std::unique_ptr<gp::Message>(factory_.GetPrototype(descriptor)->New());
    }

    // Their parse of our bytes, written back by them.
    Bytes ThroughLibprotobuf(const std::string& name, const Bytes& ours) {
        auto theirs = New(name);
        // EXPECT and not ASSERT, because an ASSERT macro returns without a value and does not
        // compile in a function that returns Bytes. After a failed parse the test therefore runs
        // on into its comparisons. The parse returns false for malformed bytes and also when a
        // required field is absent.
        EXPECT_TRUE(theirs->ParseFromArray(ours.data(), static_cast<int>(ours.size())));
        // libprotobuf keeps fields it does not know and writes them out again, so the bytes could
        // agree even where our field number is missing from the schema. This check on the outer
        // message makes such a field fail the test.
        EXPECT_TRUE(theirs->GetReflection()->GetUnknownFields(*theirs).empty()) << "every field is in their schema";
        // Proto2 remembers whether an optional field was present, so a zero that we wrote is
        // written back, and a field that we left out stays out.
        const std::string text = theirs->SerializeAsString();
        return Bytes(text.begin(), text.end());
    }

private:
    // The order of these two members matters: factory_ takes the address of pool_ and its message
    // types rest on descriptors in the pool. Members are destroyed in reverse order, so the
    // factory goes first.
    gp::DescriptorPool pool_;
    gp::DynamicMessageFactory factory_{&pool_};
};

// Puts an element into each of the seven lists of ReplayBattle, fields 4 to 10, so every nested
// message type of the battle is written at least once at its own level.
TEST_F(ReplayCrossCheckTest, BattleWithEveryListAgreesByteForByte) {
    Replay::ReplayBattle battle;
    // Bit 63 is set, so the varint takes the full ten bytes, seven bits to a byte: it starts with
    // 83 for the low bits and ends with 01 for the top one.
    battle.SuffleSeedID = (1ull << 63) + 3;
    battle.StageNo = 2;
    // The schema marks RoomToken as required, so the parse in ThroughLibprotobuf would fail
    // without it.
    battle.RoomToken = "room-1";
    battle.ManasByTeams.resize(1);
    battle.ManasByTeams[0].Team = 1;
    battle.ManasByTeams[0].Manas = {Replay::ReplayMana{}};
    // 4.5 has an exact float form, 0x40900000, which goes out as four little-endian bytes after
    // the key: 15 00 00 90 40.
    battle.ManasByTeams[0].Manas[0].Mana = 4.5f;
    battle.LinesByTeams.resize(1);
    battle.LinesByTeams[0].ScoreLines.resize(1);
    // A negative int32 is sign-extended to 64 bits before it is written: key 08, nine bytes FF,
    // then 01. A five-byte form would parse to the same -1 but come back as ten bytes and fail the
    // hex comparison.
    battle.LinesByTeams[0].ScoreLines[0].LineIdx = -1;
    // The schema does not ask for packing, so each number carries its own key: 10 00 10 07.
    // libprotobuf would also accept a packed list, but would write it back in this form. The 0
    // must be written too, as list elements have no default to fall back on.
    battle.LinesByTeams[0].ScoreLines[0].TileIdxs = {0, 7};
    battle.LinesByTeams[0].FixedLines.resize(1);
    battle.CampsByTeam.resize(1);
    // The first camp stays as constructed and only the second gets a value, so an element with
    // nothing assigned must still hold its place in the list.
    battle.CampsByTeam[0].Camps.resize(2);
    battle.CampsByTeam[0].Camps[1].SummonType = 2;
    battle.UnitsByTeam.resize(1);
    // Units is field 3 of ReplayUnits, as Emoticons is of ReplayEmoticons; neither message has a
    // field 2. Numbering the fields by position would break both.
    battle.UnitsByTeam[0].Units.resize(1);
    battle.UnitsByTeam[0].Units[0].SpawnTime = -5;
    battle.EmoticonsByTeam.resize(1);
    battle.EmoticonsByTeam[0].Emoticons.resize(1);
    battle.EmoticonsByTeam[0].Emoticons[0].EmoticonIdx = 3;
    // Shares its element type with CampsByTeam, so only the key tells the two lists apart: 4A for
    // field 9, 32 for field 6.
    battle.MapEffectUnitsByTeam.resize(1);
    battle.BattleRounds.resize(1);
    battle.BattleRounds[0].Scores.resize(1);
    battle.BattleRounds[0].Scores[0].Score = 0.25f;
    const Bytes ours = Replay::ReplayBattle::SerializeToBytes(battle);
    const Bytes theirs = ThroughLibprotobuf("ReplayBattle", ours);
    EXPECT_EQ(ToHex(theirs), ToHex(ours));
    // A value that our writer dropped would be missing from both byte strings, and the hex
    // comparison would still pass. Decoding and comparing with the original record covers that
    // case.
    EXPECT_EQ(Replay::ReplayBattle::Deserialize(theirs), battle);
}

// Field numbers up to 15 fit a one-byte key, since 15 << 3 is 120; from 16 on the key is a
// two-byte varint. This record sets such fields at the outer level and inside a user.
TEST_F(ReplayCrossCheckTest, RecordWithTwoByteKeysAgreesByteForByte) {
    Replay::ReplayRecord record;
    record.Sequence = -2;
    record.Nick = "n";
    record.BattleType = 20;
    record.Users.resize(1);
    // Three bytes, each with its top bit set: the length prefix must count bytes, 3, and not
    // characters.
    record.Users[0].Nick = "\xED\x95\x9C";
    record.Users[0].KingdomName = "";
    record.Users[0].Cards.resize(1);
    record.Users[0].Cards[0].Trophy = 9;
    // Field 16 is the first with a two-byte key: 16 << 3 is 128, so the field is written as 80 01
    // 04.
    record.Users[0].KingdomLevel = 4;
    record.Users[0].CardSlots.resize(1);
    record.Users[0].Waves.resize(1);
    // An unpacked list of uint64, written as 10 01 10 02 inside the wave.
    record.Users[0].Waves[0].CardNos = {1, 2};
    // Key and value both take two bytes here: 23 << 3 is 184, written B8 01, and 300 is written AC
    // 02.
    record.Users[0].WinCardPoint = 300;
    record.Scores.resize(1);
    record.Scores[0].CastleScore = 1;
    record.DownloadURL = "https://example.invalid/r.dat";
    record.Comment = "";
    record.RoomToken = "tok";
    // A length-delimited field with a two-byte key: (16 << 3) | 2 is 130, so the bytes are 82 01,
    // the length 02, then the text.
    record.TableKey = "k1";
    record.BattleRule = 17;
    // Needs 41 bits, so it would be cut short if handled as 32-bit; the varint takes six bytes.
    record.ExpireTime = 1'700'000'000'000;
    const Bytes ours = Replay::ReplayRecord::SerializeToBytes(record);
    const Bytes theirs = ThroughLibprotobuf("ReplayRecord", ours);
    EXPECT_EQ(ToHex(theirs), ToHex(ours));
    // Checks our reader on bytes that libprotobuf wrote, two-byte keys included.
    EXPECT_EQ(Replay::ReplayRecord::Deserialize(theirs), record);
}

}  // namespace
