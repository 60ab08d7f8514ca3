/*
 * Checks the byte layout of the replay records, from a single user or line up to the whole
 * ReplayBattle. Records are filled, encoded and compared with literal bytes, and several are
 * decoded again to see that presence, order and list membership survive. Optional texts and nested
 * records may be missing on both encoding and decoding, and that absence must stay distinct from
 * an empty or default value.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "ProtocolTestSupport.h"
#include "wire/protocol/BattleReplayRecords.h"

namespace {

using krov::proto::Bytes;
using krov::proto::test::Hex;
using krov::proto::test::ToHex;
using testing::HasSubstr;

TEST(BattleReplayRecordsTest, UserFieldsFromSixteenTakeTwoByteKeys) {
    Protocol::ReplayUser user;
    user.Idx = 1;
    // Above 2^63, so a signed 64-bit field would not hold it; KingdomNo gets the same treatment.
    user.UserNo = (1ull << 63) + 1;
    user.Nick = "n";
    user.Level = 9;
    user.Tier = 110;
    user.Point = 1200;
    user.Cards.resize(1);
    user.Team = 2;
    user.KingdomNo = (1ull << 63) + 2;
    user.KingdomName = "k";
    user.KingdomMarkPattern = 1;
    user.KingdomMarkPatternColor = 2;
    user.KingdomMarkSymbol = 3;
    user.KingdomMarkSymbolColor = 4;
    user.KingdomMarkBorder = 5;
    user.KingdomLevel = 6;
    user.WinCardLevel = 7;
    user.WinCardPoint = 8;
    const Bytes bytes = Protocol::ReplayUser::SerializeToBytes(user);
    // Field 15 still fits a one-byte key, 78. Field 16 gives 16 * 8 = 128, which needs a second
    // varint byte: 80 01.
    EXPECT_THAT(ToHex(bytes), HasSubstr("78 05 80 01 06 88 01 07 90 01 08"));
    EXPECT_EQ(Protocol::ReplayUser::Deserialize(bytes), user);
}

TEST(BattleReplayRecordsTest, UnsetTextsAreLeftOutAndEmptyOnesKept) {
    Protocol::ReplayRecord record;
    EXPECT_EQ(ToHex(Protocol::ReplayRecord::SerializeToBytes(record)),
              "08 00 10 00 18 00 20 00 28 00 30 00 38 00 40 00");
    EXPECT_FALSE(Protocol::ReplayRecord::Deserialize(Protocol::ReplayRecord::SerializeToBytes(record))
                     .RecordTime.has_value());
    record.RecordTime = "";
    const Bytes bytes = Protocol::ReplayRecord::SerializeToBytes(record);
    // Eight scalars take 16 bytes, and each byte takes three characters in the text, so the record
    // time begins at character 48. Its key 52 is followed by length zero.
    EXPECT_EQ(ToHex(bytes).substr(48), "52 00");
    EXPECT_EQ(Protocol::ReplayRecord::Deserialize(bytes).RecordTime, "");

    EXPECT_EQ(ToHex(Protocol::ReplayUser::SerializeToBytes(Protocol::ReplayUser{})),
              "08 00 10 00 20 00 28 00 30 00 40 00 48 00 58 00 60 00 68 00 70 00 78 00 80 01 00 88 01 00 90 01 00")
        << "no nickname and no kingdom name";
    // 1A 00 is a nickname of length zero, which counts as present; the kingdom name has no key
    // here and stays unset.
    const auto user = Protocol::ReplayUser::Deserialize(Hex("08 01 1A 00"));
    EXPECT_EQ(user.Nick, "");
    EXPECT_FALSE(user.KingdomName.has_value());
}

TEST(BattleReplayRecordsTest, EntriesWithoutTheirRecord) {
    Protocol::ReplayCamp camp;
    camp.LineIdx = 2;
    // Unlike PlacementUnit, a camp without its Unit encodes without an error; only the line number
    // is written.
    EXPECT_EQ(ToHex(Protocol::ReplayCamp::SerializeToBytes(camp)), "08 02");
    EXPECT_FALSE(Protocol::ReplayCamp::Deserialize(Hex("08 02")).Unit.has_value());

    Protocol::ReplayLine line;
    line.Idx = 1;
    EXPECT_EQ(ToHex(Protocol::ReplayLine::SerializeToBytes(line)), "08 01");
    EXPECT_FALSE(Protocol::ReplayLine::Deserialize(Hex("08 01")).Line.has_value());
}

TEST(BattleReplayRecordsTest, LinesKeepTheirListsApart) {
    Protocol::ReplayLines lines;
    lines.EnemiesFixedLine.resize(2);
    lines.EnemiesFixedLine[0].Idx = 1;
    lines.EnemiesFixedLine[1].Idx = 2;
    lines.EnemiesFixedLine[1].Line.emplace().TileIdxs = {9};
    const Bytes bytes = Protocol::ReplayLines::SerializeToBytes(lines);
    // Key 22 is field 4, used once per entry. The first entry has no Line and is two bytes long;
    // the second nests one and is eight. The three empty lists add nothing, so a decoder that
    // mixed up the keys would fill one of them.
    EXPECT_EQ(ToHex(bytes), "22 02 08 01 22 08 08 02 12 04 08 00 10 09");
    const auto decoded = Protocol::ReplayLines::Deserialize(bytes);
    EXPECT_TRUE(decoded.AlliesScoreLine.empty());
    EXPECT_TRUE(decoded.AlliesFixedLine.empty());
    EXPECT_TRUE(decoded.EnemiesScoreLine.empty());
    EXPECT_EQ(decoded, lines);
}

TEST(BattleReplayRecordsTest, EmoticonUsesDecodeInOrder) {
    // Use times 1, 2^31 + 1 and 3 ms.
    const auto uses = Protocol::ReplayEmoticons::Deserialize(
        Hex("08 04 12 06 08 01 10 00 18 05 12 0A 08 81 80 80 80 08 10 01 18 05 12 06 08 03 10 02 18 06"));
    EXPECT_EQ(uses.Idx, 4);
    ASSERT_EQ(uses.Emoticons.size(), 3u);
    EXPECT_EQ(uses.Emoticons[0].UseTime, 1);
    EXPECT_EQ(uses.Emoticons[1].UseTime, (std::int64_t{1} << 31) + 1);
    EXPECT_EQ(uses.Emoticons[1].Idx, 1);
    EXPECT_EQ(uses.Emoticons[2].Idx, 2);
    EXPECT_EQ(uses.Emoticons[2].TableNo, 6);
}

TEST(BattleReplayRecordsTest, ReplayBattleKeys) {
    Protocol::ReplayBattle battle;
    battle.Mana = 1.0f;
    battle.SeedID = 2;
    battle.LadderTier = 3;
    battle.Line.emplace();
    battle.UserCamps.resize(1);
    battle.UserUnits.resize(1);
    battle.UserEmoticons.resize(1);
    // Mana is a float under 0D. The nested records are all defaults and shrink to 08 00, two bytes
    // each, under the keys 22, 2A, 32 and 3A of fields 4 to 7.
    EXPECT_EQ(ToHex(Protocol::ReplayBattle::SerializeToBytes(battle)),
              "0D 00 00 80 3F 10 02 18 03 22 02 08 00 2A 02 08 00 32 02 08 00 3A 02 08 00");
}

}  // namespace
