/*
 * Checks how battle and user records turn into protobuf-style bytes and back. Most cases encode a
 * record, compare the result with literal bytes, then decode it and compare the records; others
 * decode hand-written bytes to reach input the encoder does not produce. Together they show the
 * shared rules: scalars are written even when zero, unset optionals and empty lists are left out,
 * and decoding into a used object clears what the bytes do not mention.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "ProtocolTestSupport.h"
#include "framework/enums/WealthType.h"
#include "wire/protocol/BattleUserRecords.h"
#include "wire/protocol/ProtocolError.h"

namespace {

using krov::proto::Bytes;
using krov::proto::test::Hex;
using krov::proto::test::ToHex;
using Protocol::TeamDirection;
using testing::ElementsAre;

// Floats are four little-endian bytes under wire type 5: 1.5f is 3FC00000, so 00 00 C0 3F. The
// untouched BonusScore still goes out as four zero bytes under 1D.
TEST(BattleRecordsTest, RoundScoreAndLineBytes) {
    Protocol::BattleRoundScore score;
    score.TeamDir = TeamDirection::TEAM_LEFT;
    score.Score = 1.5f;
    EXPECT_EQ(ToHex(Protocol::BattleRoundScore::SerializeToBytes(score)), "08 01 15 00 00 C0 3F 1D 00 00 00 00");

    Protocol::Line line;
    line.LineIdx = 1;
    // Repeated numbers are not packed: each tile gets its own key 10, and tile 0 is written like
    // the others. An emptied list therefore leaves no trace at all.
    line.TileIdxs = {0, 1};
    EXPECT_EQ(ToHex(Protocol::Line::SerializeToBytes(line)), "08 01 10 00 10 01");
    line.TileIdxs.clear();
    const Bytes bare = Protocol::Line::SerializeToBytes(line);
    EXPECT_EQ(ToHex(bare), "08 01");
    EXPECT_EQ(Protocol::Line::Deserialize(bare), line);
}

TEST(BattleRecordsTest, RoundScoresDecodeIntoTheirRound) {
    Protocol::BattleRound round;
    round.RoundNo = 2;
    round.StartTime = 90'000;
    // A negative end time has to survive the round trip too.
    round.EndTime = -1;
    round.Scores.resize(2);
    round.Scores[0].TeamDir = TeamDirection::TEAM_LEFT;
    round.Scores[0].Score = 12.25f;
    round.Scores[1].TeamDir = TeamDirection::TEAM_RIGHT;
    round.Scores[1].BonusScore = 3.0f;
    EXPECT_EQ(Protocol::BattleRound::Deserialize(Protocol::BattleRound::SerializeToBytes(round)), round);

    // A score without its side reads as NONE_TD, even decoded into one that had a side.
    Protocol::BattleRoundScore score;
    score.TeamDir = TeamDirection::TEAM_RIGHT;
    // 15 is the key of Score; the key of TeamDir, 08, is missing from these bytes.
    Protocol::BattleRoundScore::Deserialize(Hex("15 00 00 80 3F"), score);
    EXPECT_EQ(score.TeamDir, TeamDirection::NONE_TD);
    EXPECT_EQ(score.Score, 1.0f);
}

TEST(BattleRecordsTest, PlacementUnitNeedsItsUnitToEncodeOnly) {
    Protocol::PlacementUnit placement;
    placement.CardTableNo = 7;
    try {
        // Unit is required on encoding, so this call must throw; reaching the next line means the
        // check is gone. Decoding the same content, 08 07, succeeds and leaves Unit empty, so a
        // decoded placement may not be encodable again.
        Protocol::PlacementUnit::SerializeToBytes(placement);
        ADD_FAILURE();
    } catch (const krov::proto::MissingFieldError& error) {
        EXPECT_EQ(error.field(), "Unit");
    }
    const auto decoded = Protocol::PlacementUnit::Deserialize(Hex("08 07"));
    EXPECT_EQ(decoded.CardTableNo, 7);
    EXPECT_FALSE(decoded.Unit.has_value());

    placement.Unit.emplace();
    // Bit 63 is set to prove the number is carried as unsigned 64 bits. It needs ten varint bytes,
    // so the nested unit is 1 + 10 + 8 = 19 bytes long, the 13 after key 12.
    placement.Unit->UnitSeq = (1ull << 63) + 5;
    placement.Unit->SummonType = 2;
    const Bytes bytes = Protocol::PlacementUnit::SerializeToBytes(placement);
    EXPECT_EQ(ToHex(bytes), "08 07 12 13 08 85 80 80 80 80 80 80 80 80 01 10 00 18 00 20 00 28 02");
    EXPECT_EQ(Protocol::PlacementUnit::Deserialize(bytes), placement);
}

TEST(BattleRecordsTest, NegativeQuantityTakesTenBytes) {
    Protocol::Product product;
    product.No = 3;
    product.WealthType = 1;
    // Negative numbers are sign-extended to 64 bits before the varint is written. The low seven
    // bits of -5 are 7B, which gives FB with the continuation bit, followed by eight FF and a
    // final 01.
    product.DeltaQuantity = -5;
    const Bytes bytes = Protocol::Product::SerializeToBytes(product);
    EXPECT_EQ(ToHex(bytes), "08 03 10 01 18 00 20 00 28 FB FF FF FF FF FF FF FF FF 01");
    EXPECT_EQ(Protocol::Product::Deserialize(bytes).DeltaQuantity, -5);
}

TEST(BattleRecordsTest, ReportsEncodeEveryScalar) {
    Protocol::PlacementUnitStat stat;
    stat.UnitSeq = 4;
    EXPECT_EQ(ToHex(Protocol::PlacementUnitStat::SerializeToBytes(stat)), "08 04 10 00");
    Protocol::TeamScore teamScore;
    teamScore.TeamDir = TeamDirection::TEAM_RIGHT;
    teamScore.Score = 1234;
    // 1234 is D2 09: 0x52 + 9 * 128.
    EXPECT_EQ(ToHex(Protocol::TeamScore::SerializeToBytes(teamScore)), "08 02 10 D2 09");
    Protocol::CardTrophyReward reward;
    reward.CardNo = 9;
    reward.AdditionalTrophy = -1;
    EXPECT_EQ(Protocol::CardTrophyReward::Deserialize(Protocol::CardTrophyReward::SerializeToBytes(reward)), reward);
}

TEST(BattleUserRecordsTest, UserWithOnlyItsNumber) {
    Protocol::User user;
    user.UserNo = 7;
    const Bytes bytes = Protocol::User::SerializeToBytes(user);
    // From field 16 on a key takes two bytes: field 20 is 20 * 8 = 160, written A0 01. The gaps in
    // the key sequence, such as 12 for field 2, belong to members that hold nothing here.
    EXPECT_EQ(ToHex(bytes), "08 07 18 00 20 00 28 00 38 00 40 00 50 00 58 00 60 00 A0 01 00 B0 01 00 B8 01 00");

    Protocol::User decoded;
    // The target starts with another type and side, so leftovers from an earlier use would make
    // the comparison fail.
    decoded.UserType = Protocol::UserType::PLAYER;
    decoded.Team = TeamDirection::TEAM_LEFT;
    Protocol::User::Deserialize(bytes, decoded);
    EXPECT_EQ(decoded, user);
    EXPECT_EQ(decoded.UserType, Protocol::UserType::NONE_UT);
    EXPECT_EQ(decoded.Team, TeamDirection::NONE_TD);
    EXPECT_FALSE(decoded.Nick.has_value());
    EXPECT_FALSE(decoded.MapEffectUnit.has_value());
}

TEST(BattleUserRecordsTest, FullUserRoundTrip) {
    Protocol::User user;
    user.UserNo = 1;
    // Two UTF-8 characters of three bytes each; the text has to come back byte for byte.
    user.Nick = "\xED\x95\x9C\xEA\xB8\x80";
    user.Cards.resize(2);
    user.Cards[0].CardNo = 11;
    user.Cards[1].CardNo = 12;
    user.PlacementUnits.resize(1);
    // Without this the encoder would throw MissingFieldError for the placement's Unit.
    user.PlacementUnits[0].Unit.emplace();
    user.KingdomNo = 5;
    user.UserType = Protocol::UserType::PLAYER;
    user.Team = TeamDirection::TEAM_RIGHT;
    user.CardSlots.resize(1);
    user.CardSlots[0].BaseCardNo = 11;
    user.Waves.resize(1);
    user.Waves[0].CardNos = {11, 12};
    user.MapEffectUnit.emplace();
    user.MapEffectUnit->SummonType = 4;
    user.PlunderAbleCards.resize(1);
    user.WinCardPoint = 300;
    const Bytes bytes = Protocol::User::SerializeToBytes(user);
    EXPECT_EQ(Protocol::User::Deserialize(bytes), user);
}

TEST(BattleUserRecordsTest, SlotWithWrongWireTypeIsSkipped) {
    // Field 17 as a varint (88 01), then Waves and WinCardPoint.
    const auto user = Protocol::User::Deserialize(Hex("08 01 88 01 05 92 01 04 08 01 10 03 B8 01 09"));
    EXPECT_TRUE(user.CardSlots.empty());
    ASSERT_EQ(user.Waves.size(), 1u);
    EXPECT_THAT(user.Waves[0].CardNos, ElementsAre(3u));
    EXPECT_EQ(user.WinCardPoint, 9);
}

// The reader adds the entries up (the user records' own tests); decoding keeps each, in order.
TEST(BattleUserRecordsTest, WavesWithTheSameNumberAreKeptAsTheirOwnEntries) {
    // 92 01 is the key of Waves; each occurrence appends an entry, so the second does not merge
    // into the first although both have WaveNo 1.
    const auto user = Protocol::User::Deserialize(Hex("92 01 04 08 01 10 03 92 01 04 08 01 10 04"));
    ASSERT_EQ(user.Waves.size(), 2u);
    for (size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(user.Waves[i].WaveNo, 1) << i;
        EXPECT_THAT(user.Waves[i].CardNos, ElementsAre(3u + i)) << i;
    }
}

TEST(BattleUserRecordsTest, CardSkipsItsUnusedFieldFive) {
    Protocol::Card card;
    card.CardNo = 1;
    card.Rank = 2;
    card.Trophy = 3;
    EXPECT_EQ(ToHex(Protocol::Card::SerializeToBytes(card)), "08 01 10 00 18 00 20 00 30 02 38 03");
    // 28 63 is field 5 holding 99. It is dropped, and the fields missing from these bytes read as
    // zero, which makes the result equal to the card above.
    const auto decoded = Protocol::Card::Deserialize(Hex("08 01 28 63 30 02 38 03"));
    EXPECT_EQ(decoded, card);
}

TEST(BattleUserRecordsTest, KingdomWithoutName) {
    Protocol::Kingdom kingdom;
    kingdom.KingdomNo = 8;
    kingdom.KingdomMarkBorder = 4;
    const Bytes bytes = Protocol::Kingdom::SerializeToBytes(kingdom);
    // The name would stand under key 12 between 08 08 and 18 00.
    EXPECT_EQ(ToHex(bytes), "08 08 18 00 30 00 38 00 40 00 48 00 50 00 58 00 60 04 68 00");
    const auto decoded = Protocol::Kingdom::Deserialize(bytes);
    EXPECT_FALSE(decoded.KingdomName.has_value());
    EXPECT_EQ(decoded, kingdom);
}

TEST(BattleUserRecordsTest, EnumerationNames) {
    EXPECT_EQ(krov::EnumName(TeamDirection::DOUBT_TEAM_RIGHT), "DOUBT_TEAM_RIGHT");
    EXPECT_EQ(krov::EnumName(Protocol::UserType::OBSERVER), "OBSERVER");
    // The DOUBT sides start at 100, apart from the small values of the plain sides.
    EXPECT_EQ(static_cast<int>(TeamDirection::DOUBT_TEAM_START), 100);
}

}  // namespace
