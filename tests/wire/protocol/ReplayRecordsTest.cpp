/*
 * Pins the byte form of the replay records by comparing literal hex with what the encoders append,
 * and by decoding hand-written bytes and checking the fields. Each test builds a record or a hex
 * string, passes it through the static Serialize or Deserialize functions and looks at the bytes,
 * the values or the error text. Required fields are enforced on encoding only: decoding accepts
 * input without them, and MissingField then shows which one stops the encoder. Cases about record
 * combinations rely on MinimalRecord and on the fixed head of bytes it encodes to.
 */
#include <gtest/gtest.h>

#include "ProtocolTestSupport.h"
#include "wire/protocol/ProtocolError.h"
#include "wire/protocol/ReplayRecords.h"

#include <string>

namespace {

using krov::proto::Bytes;
using krov::proto::InputStream;
using krov::proto::MissingFieldError;
using krov::proto::test::DecodeError;
using krov::proto::test::Hex;
using krov::proto::test::ToHex;

// The field a failed encoding names, or "(no error)".
template <class M>
std::string MissingField(Bytes& out, const M& record) {
    // Serialize appends as it goes, so after a failure `out` still holds the fields written before
    // the missing one, and callers compare that remainder to prove the order of checks.
    try {
        M::Serialize(out, record);
    } catch (const MissingFieldError& error) {
        // The text is the same for every missing field; only field() tells them apart.
        EXPECT_STREQ(error.what(), "Required by proto speci" "fication.");
        return error.field();
    }
    return "(no error)";
}

TEST(ReplayBattleRecordsTest, EmptyInputIsABattleThatCannotBeEncoded) {
    // Decoding nothing is not an error: numbers stay 0, lists stay empty and the token stays
    // without a value.
    const Replay::ReplayBattle battle = Replay::ReplayBattle::Deserialize(Bytes{});
    EXPECT_EQ(battle.SuffleSeedID, 0u);
    EXPECT_EQ(battle.StageNo, 0);
    EXPECT_FALSE(battle.RoomToken.has_value());
    EXPECT_TRUE(battle.ManasByTeams.empty() && battle.LinesByTeams.empty() && battle.CampsByTeam.empty() &&
                battle.UnitsByTeam.empty() && battle.EmoticonsByTeam.empty() && battle.MapEffectUnitsByTeam.empty() &&
                battle.BattleRounds.empty());
    Bytes out;
    EXPECT_EQ(MissingField(out, battle), "RoomToken");
    // Zero numbers are written, not left out: 08 00 is field 1 and 10 00 is field 2.
    EXPECT_EQ(ToHex(out), "08 00 10 00") << "the fields before the token are already written";
}

TEST(ReplayBattleRecordsTest, BattleWithoutListsWritesItsFirstThreeKeys) {
    Replay::ReplayBattle battle;
    battle.SuffleSeedID = 300;
    battle.RoomToken = "T";
    const Bytes bytes = Replay::ReplayBattle::SerializeToBytes(battle);
    // 300 is 2 * 128 + 44, so its low seven bits with the continuation bit give AC and the rest
    // gives 02. 1A is field 3, length-delimited, followed by the count 1 and 'T'.
    EXPECT_EQ(ToHex(bytes), "08 AC 02 10 00 1A 01 54");
    EXPECT_EQ(Replay::ReplayBattle::Deserialize(bytes), battle);
}

TEST(ReplayBattleRecordsTest, SmallRecordsByteForByte) {
    Replay::ReplayLine line;
    line.LineIdx = 1;
    line.TileIdxs = {3, 4};
    // List numbers are not packed: each element repeats the key 10.
    EXPECT_EQ(ToHex(Replay::ReplayLine::SerializeToBytes(line)), "08 01 10 03 10 04");

    line.LineIdx = -1;
    line.TileIdxs.clear();
    const Bytes negative = Replay::ReplayLine::SerializeToBytes(line);
    // A negative int32 is sign-extended to 64 bits before it is written, which takes ten bytes:
    // nine of FF and a last 01 for the 64th bit.
    EXPECT_EQ(ToHex(negative), "08 FF FF FF FF FF FF FF FF FF 01");
    EXPECT_EQ(Replay::ReplayLine::Deserialize(negative).LineIdx, -1);

    Replay::ReplayMana mana;
    mana.UserNo = 5;
    mana.Mana = 10.0f;
    // 15 is field 2 as a 32-bit value; 10.0f is 0x41200000, lowest byte first.
    EXPECT_EQ(ToHex(Replay::ReplayMana::SerializeToBytes(mana)), "08 05 15 00 00 20 41");

    Replay::ReplayBattleRound round;
    round.RoundNo = 1;
    round.EndTime = 2;
    round.Scores.resize(1);
    round.Scores[0].Team = 2;
    round.Scores[0].BonusScore = 1.0f;
    // The score is framed by 22 0C: two bytes for Team and five for each of the two floats make
    // 12. The float left at zero is written too.
    EXPECT_EQ(ToHex(Replay::ReplayBattleRound::SerializeToBytes(round)),
              "08 01 10 00 18 02 22 0C 08 02 15 00 00 00 00 1D 00 00 80 3F");
}

TEST(ReplayBattleRecordsTest, UnlistedFieldsAreSkippedByTheirWireType) {
    // ReplayUnit has no field 7: as a varint, a 64-bit, a length-delimited and a 32-bit value.
    for (const char* unknown : {"38 96 01", "39 01 02 03 04 05 06 07 08", "3A 02 08 01", "3D 01 02 03 04"}) {
        // The unknown value sits between two known fields, so a skip of the wrong length would
        // disturb one of them. In 3A 02 08 01, for instance, reading the payload as fields would
        // change SpawnTime from 7 to 1.
        const auto unit = Replay::ReplayUnit::Deserialize(Hex(std::string("08 07 ") + unknown + " 30 09"));
        EXPECT_EQ(unit.SpawnTime, 7) << unknown;
        EXPECT_EQ(unit.UserNo, 9u) << unknown;
        EXPECT_EQ(unit.LineIdx, 0) << "the skipped value is never read as a key: " << unknown;
    }
    // ReplayUnits has no field 2; its units are field 3.
    const auto units = Replay::ReplayUnits::Deserialize(Hex("08 02 12 02 08 05 10 04 1A 02 28 0B"));
    // Both forms of field 2 are passed over. Had the body 08 05 been read as fields of this
    // record, Team would be 5.
    EXPECT_EQ(units.Team, 2);
    ASSERT_EQ(units.Units.size(), 1u);
    EXPECT_EQ(units.Units[0].TableNo, 11);
}

// A declared field whose key comes in a longer form than its one byte is still that field.
TEST(ReplayBattleRecordsTest, ALongerKeyOfADeclaredFieldReadsTheField) {
    struct Case {
        const char* hex;
        int stageNo;
        size_t manas;
        int32_t team;
    };
    // A padded varint keeps its value: 90 00 is 0x10 plus a zero group, still key 16, which is
    // field 2 as a varint. 95 00 is key 21, field 2 as a 32-bit value, so four bytes are skipped
    // before 10 04 sets StageNo.
    const Case cases[] = {
        {"90 00 05", 5, 0, 0},                 // StageNo in two bytes
        {"90 80 80 00 05", 5, 0, 0},           // and in four
        {"A2 00 02 08 02", 0, 1, 2},           // a ManasByTeams entry
        {"22 03 88 00 01 10 06", 6, 1, 1},     // the entry's Team inside its byte count
        {"95 00 01 02 03 04 10 04", 4, 0, 0},  // a listed number with another wire type is still skipped
    };
    for (const Case& c : cases) {
        const auto battle = Replay::ReplayBattle::Deserialize(Hex(c.hex));
        EXPECT_EQ(battle.StageNo, c.stageNo) << c.hex;
        ASSERT_EQ(battle.ManasByTeams.size(), c.manas) << c.hex;
        // Rows without an entry leave the team column unused.
        if (c.manas) {
            EXPECT_EQ(battle.ManasByTeams[0].Team, c.team) << c.hex;
        }
    }
    // 80 00 is a padded zero key, so field number 0 is refused in the long form as well.
    EXPECT_EQ(DecodeError<Replay::ReplayBattle>("80 00"), "Invalid field id: 0, something went wrong in the stream");
}

TEST(ReplayBattleRecordsTest, RepeatedFieldsLastNumberWinsListsAccumulate) {
    // The two entries of field 7 are split by a second StageNo; list elements need not be adjacent
    // to be collected in order.
    const auto battle = Replay::ReplayBattle::Deserialize(Hex("10 03 3A 02 08 01 10 04 3A 02 08 02"));
    EXPECT_EQ(battle.StageNo, 4);
    ASSERT_EQ(battle.UnitsByTeam.size(), 2u);
    EXPECT_EQ(battle.UnitsByTeam[0].Team, 1);
    EXPECT_EQ(battle.UnitsByTeam[1].Team, 2);

    // Decoding into a battle that holds two entries appends after them.
    Replay::ReplayBattle held;
    held.ManasByTeams.resize(2);
    held.ManasByTeams[1].Team = 2;
    // The overload that takes a record merges into it and does not clear it first, so a caller
    // that reuses a record keeps its old list entries.
    Replay::ReplayBattle::Deserialize(Hex("22 02 08 01"), held);
    ASSERT_EQ(held.ManasByTeams.size(), 3u);
    EXPECT_EQ(held.ManasByTeams[1].Team, 2);
    EXPECT_EQ(held.ManasByTeams[2].Team, 1);
}

TEST(ReplayBattleRecordsTest, NestedCampBoundedByItsByteCount) {
    // Team 1, then a camp of LineIdx 0 and UnitSeq 5 (four bytes).
    const auto camps = Replay::ReplayCamps::Deserialize(Hex("08 01 12 04 08 00 10 05"));
    ASSERT_EQ(camps.Camps.size(), 1u);
    EXPECT_EQ(camps.Camps[0].UnitSeq, 5u);
    // A count of 3 ends the camp right after the key 10, so reading its value 05 crosses the limit
    // even though the input has that byte.
    EXPECT_EQ(DecodeError<Replay::ReplayCamps>("08 01 12 03 08 00 10 05"), "Read past max limit");
    // A count of 6 promises two bytes more than the input holds, so here the input ends before the
    // limit does.
    EXPECT_EQ(DecodeError<Replay::ReplayCamps>("08 01 12 06 08 00 10 05"), "") << "an end of input without a text";
    EXPECT_EQ(DecodeError<Replay::ReplayCamps>("08 01 00 01"), "Invalid field id: 0, something went wrong in the stream");
}

// An empty string counts as present and an unset one does not. Setting these four to "" is what
// lets the record encode; each is written as its key and a count of 0.
Replay::ReplayRecord MinimalRecord() {
    Replay::ReplayRecord record;
    record.Nick = "";
    record.DownloadURL = "";
    record.Comment = "";
    record.RoomToken = "";
    return record;
}

// The bytes of MinimalRecord up to and including RoomToken, then what follows.
constexpr const char* kMinimalRecordHead =
    "08 00 10 00 18 00 20 00 2A 00 30 00 38 00 40 00 48 00 62 00 6A 00 70 00 7A 00 ";

TEST(ReplayRecordsTest, TwoByteKeysAndOptionalTableKey) {
    Replay::ReplayRecord record = MinimalRecord();
    record.BattleRule = 3;
    record.ExpireTime = -1;
    // From field 16 on a key needs two bytes: 17 * 8 = 136 becomes 88 01, and 18 * 8 = 144 becomes
    // 90 01.
    EXPECT_EQ(ToHex(Replay::ReplayRecord::SerializeToBytes(record)),
              std::string(kMinimalRecordHead) + "88 01 03 90 01 FF FF FF FF FF FF FF FF FF 01");

    // TableKey may be missing without an error and then leaves no bytes; when set it is field 16,
    // key 82 01, and goes before BattleRule.
    record.TableKey = "ab";
    const Bytes bytes = Replay::ReplayRecord::SerializeToBytes(record);
    EXPECT_EQ(ToHex(bytes),
              std::string(kMinimalRecordHead) + "82 01 02 61 62 88 01 03 90 01 FF FF FF FF FF FF FF FF FF 01");
    EXPECT_EQ(Replay::ReplayRecord::Deserialize(bytes), record);
}

TEST(ReplayRecordsTest, RequiredStringsAreCheckedInFieldOrder) {
    Replay::ReplayRecord record = MinimalRecord();
    // A filled list makes the next check meaningful: if lists were written ahead of the required
    // strings, its bytes would show up in `out`.
    record.Users.resize(1);
    record.Nick.reset();
    Bytes out;
    EXPECT_EQ(MissingField(out, record), "Nick");
    EXPECT_EQ(ToHex(out), "08 00 10 00 18 00 20 00") << "no list written before the failure";

    for (auto [field, name] : {std::pair{&Replay::ReplayRecord::DownloadURL, "DownloadURL"},
                               std::pair{&Replay::ReplayRecord::Comment, "Comment"},
                               std::pair{&Replay::ReplayRecord::RoomToken, "RoomToken"}}) {
        // A fresh record for each round leaves exactly one string unset, so the reported name can
        // only be that one.
        Replay::ReplayRecord missing = MinimalRecord();
        (missing.*field).reset();
        Bytes ignored;
        EXPECT_EQ(MissingField(ignored, missing), name);
    }

    Replay::ReplayUser user;
    user.Nick = "n";
    Bytes ignored;
    EXPECT_EQ(MissingField(ignored, user), "KingdomName");
}

TEST(ReplayRecordsTest, MisTypedBattleRuleIsSkipped) {
    // Field 17 arrives length-delimited: 8A 01 with two bytes that look like keys.
    const auto record = Replay::ReplayRecord::Deserialize(Hex("08 05 8A 01 02 88 01 90 01 07"));
    EXPECT_EQ(record.Sequence, 5);
    // 8A 01 is field 17 with a count of 2. Were the skipped payload read as fields, 88 01 would be
    // BattleRule's own key and 90 01 its value, 144.
    EXPECT_EQ(record.BattleRule, 0);
    EXPECT_EQ(record.ExpireTime, 7);
}

TEST(ReplayRecordsTest, UserWritesEveryTwoByteKey) {
    Replay::ReplayUser user;
    user.Nick = "";
    user.KingdomName = "";
    // Empty lists write nothing, so one default element each is needed to bring out the keys A2 01
    // and AA 01.
    user.CardSlots.resize(1);
    user.Waves.resize(1);
    EXPECT_EQ(ToHex(Replay::ReplayUser::SerializeToBytes(user)),
              "08 00 10 00 18 00 20 00 2A 00 32 00 38 00 40 00 48 00 50 00 58 00 60 00 70 00 78 00 "
              "80 01 00 88 01 00 90 01 00 98 01 00 A2 01 04 08 00 10 00 AA 01 02 08 00 B0 01 00 B8 01 00");
}

TEST(ReplayRecordsTest, CardAndWaveRecords) {
    const auto card = Replay::ReplayCard::Deserialize(Hex("08 01 20 04 2D 01 02 03 04 30 06"));
    EXPECT_EQ(card.CardNo, 1u);
    EXPECT_EQ(card.Rank, 6);
    Replay::ReplayCard expected;
    expected.CardNo = 1;
    expected.Rank = 6;
    // Comparing whole records shows that the values sent under fields 4 and 5 left no trace in any
    // compared field.
    EXPECT_EQ(card, expected);

    Replay::ReplayWaveInfo wave;
    wave.WaveNo = 2;
    wave.CardNos = {7, 9};
    EXPECT_EQ(ToHex(Replay::ReplayWaveInfo::SerializeToBytes(wave)), "08 02 10 07 10 09");
}

TEST(ReplayRecordsTest, TaskMergesARecordThatOccursTwice) {
    // Record with Timestamp 5, then Record with BattleRule 4.
    const auto task = Replay::ReplayTask::Deserialize(Hex("0A 02 70 05 0A 03 88 01 04"));
    ASSERT_TRUE(task.Record.has_value());
    // The second occurrence is decoded into the record already there, so the Timestamp from the
    // first survives.
    EXPECT_EQ(task.Record->Timestamp, 5);
    EXPECT_EQ(task.Record->BattleRule, 4);
    EXPECT_FALSE(task.Battle.has_value());

    Replay::ReplayTask complete = task;
    // The decoded record has no strings and would fail first; a complete one lets the encoder get
    // as far as the battle.
    complete.Record = MinimalRecord();
    Bytes out;
    EXPECT_EQ(MissingField(out, complete), "Battle");
    // The count 0x20 is 32: 26 bytes of head and two fields of three bytes each.
    EXPECT_EQ(ToHex(out), std::string("0A 20 ") + kMinimalRecordHead + "88 01 00 90 01 00") << "record written first";

    Replay::ReplayTask empty;
    Bytes none;
    EXPECT_EQ(MissingField(none, empty), "Record");
    EXPECT_TRUE(none.empty());
}

TEST(ReplayRecordsTest, LengthDelimitedFormsOfTheRoot) {
    Replay::ReplayBattle battle;
    battle.SuffleSeedID = 77;
    battle.StageNo = 3;
    battle.RoomToken = "room";
    battle.UnitsByTeam.resize(1);
    battle.UnitsByTeam[0].Units.resize(1);
    battle.UnitsByTeam[0].Units[0].SpawnTime = 1'500;
    Bytes framed;
    Replay::ReplayBattle::SerializeLengthDelimited(framed, battle);
    InputStream in(framed);
    EXPECT_EQ(Replay::ReplayBattle::DeserializeLengthDelimited(in), battle);
    // The stream must stand exactly behind the counted body, with nothing left over.
    EXPECT_TRUE(in.exhausted());
    // The framed form is not the whole-stream form: its byte count is read as a key.
    try {
        // Either outcome is accepted, a protocol error or a different battle; only an equal
        // battle, or another kind of exception, fails the test.
        EXPECT_NE(Replay::ReplayBattle::Deserialize(framed), battle);
    } catch (const krov::proto::ProtocolError&) {
    }
    // A counted read of the body alone; a negative count overruns at once.
    const Bytes body = Replay::ReplayBattle::SerializeToBytes(battle);
    InputStream counted(body);
    // Here the caller supplies the count, so the input has no length prefix.
    EXPECT_EQ(Replay::ReplayBattle::DeserializeLength(counted, static_cast<int32_t>(body.size())), battle);
    EXPECT_EQ(krov::proto::test::ErrorText([&] {
                  InputStream negative(body);
                  Replay::ReplayBattle::DeserializeLength(negative, -1);
              }),
              "Read past max limit");
    EXPECT_EQ(std::string(Replay::ProtoVersion::HashKey).size(), 64u);
}

}  // namespace
