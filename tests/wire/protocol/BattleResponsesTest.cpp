/*
 * Checks decoding and encoding of the server's answers and the text form used to show them. A
 * Response is an envelope of Seq, Error and Time plus optional answers, and a GameStartAck can in
 * turn carry earlier Responses, so the cases follow nested data down several levels. Two
 * representations are compared: the wire bytes write zero scalars, the text leaves them out.
 * Decoding into a used object must fall back to the declared defaults for fields that are absent.
 */
#include <gtest/gtest.h>

#include "ProtocolTestSupport.h"
#include "wire/protocol/BattleResponses.h"
#include "wire/protocol/RecordText.h"

namespace {

using krov::proto::Bytes;
using krov::proto::test::Hex;
using krov::proto::test::ToHex;
using Protocol::ErrorCode;
using Protocol::GameStatus;
using Protocol::PacketType;
using Protocol::Response;
using Protocol::TeamDirection;

TEST(BattleResponsesTest, MissingErrorMeansSuccess) {
    Response response;
    response.Error = ErrorCode::SUMMON_FAILED;
    // Keys 08 and 18 are Seq and Time; key 10, the error, is absent. The SUMMON_FAILED left in the
    // object must not survive, or a successful answer would look refused.
    Response::Deserialize(Hex("08 05 18 E8 07"), response);
    EXPECT_EQ(response.Seq, 5u);
    EXPECT_EQ(response.Error, ErrorCode::NONE_E);
    EXPECT_EQ(response.Time, 1000);

    // 96 0A is 0x16 + 10 * 128 = 1302.
    EXPECT_EQ(Response::Deserialize(Hex("10 96 0A")).Error, ErrorCode::TILECHANGE_ALREADY_VOTING);
}

// The text form log lines show: the fields that hold a value, lower camel
// case, 64-bit numbers quoted, enumerations by name, records and lists nested.
TEST(BattleResponsesTest, AnAnswersTextFormShowsTheFieldsThatHoldAValue) {
    EXPECT_EQ(krov::proto::ToText(Response{}), "{}");
    Response refused;
    refused.Seq = 50;
    refused.Error = ErrorCode::SUMMON_NOT_ENOUGH_MANA;
    EXPECT_EQ(krov::proto::ToText(refused), R"({ "seq": "50", "error": "SUMMON_NOT_ENOUGH_MANA" })");
    Response nested;
    // 77 has no enumerator, so the text shows the number in quotes where a name would stand.
    nested.Error = static_cast<ErrorCode>(77);
    nested.GameStart.emplace();
    nested.GameStart->Mana = 2.5f;
    nested.GameStart->Team = TeamDirection::TEAM_LEFT;
    // The first entry keeps its defaults and appears as {}: list entries are not dropped, so
    // positions stay true.
    nested.GameStart->Responses.resize(2);
    nested.GameStart->Responses[1].Type = PacketType::Leave;
    // Ping is filled after GameStart but comes first in the text, so the output does not depend on
    // the order of assignment.
    nested.Ping.emplace();
    nested.Ping->HandShake = true;
    EXPECT_EQ(krov::proto::ToText(nested),
              R"({ "error": "77", "ping": { "handShake": true }, "gameStart": { "mana": 2.5, "team": "TEAM_LEFT", )"
              R"("responses": [ {}, { "type": "Leave" } ] } })");
}

TEST(BattleResponsesTest, AnswerFieldsAndTheirKeys) {
    // Field 4 (22) to field 15 (7A) on one-byte keys, field 16 on 82 01.
    const auto response = Response::Deserialize(Hex("22 02 08 01 7A 00 82 01 04 08 01 10 05"));
    ASSERT_TRUE(response.Ping.has_value());
    EXPECT_TRUE(response.Ping->HandShake);
    EXPECT_TRUE(response.Resync.has_value());
    ASSERT_TRUE(response.PlunderCardFlip.has_value());
    EXPECT_EQ(response.PlunderCardFlip->Check, 1);
    EXPECT_EQ(response.PlunderCardFlip->RemainPlunderTicket, 5);
    EXPECT_FALSE(response.Matching.has_value());
    EXPECT_FALSE(response.GameStart.has_value());

    Response encoded;
    encoded.Resync.emplace();
    encoded.PlunderCardFlip.emplace();
    // An empty Resync is two bytes, while a default PlunderCardFlip still writes its two zero
    // scalars.
    EXPECT_EQ(ToHex(Response::SerializeToBytes(encoded)), "08 00 10 00 18 00 7A 00 82 01 04 08 00 10 00");
}

TEST(BattleResponsesTest, AnswersResetTheirDeclaredDefaults) {
    Response::MatchingAck matching;
    matching.Status = GameStatus::RECONN;
    // Only RoomNo is in the bytes; E8 07 is 0x68 + 7 * 128 = 1000.
    Response::MatchingAck::Deserialize(Hex("08 E8 07"), matching);
    EXPECT_EQ(matching.Status, GameStatus::NONE_GS);
    EXPECT_EQ(matching.RoomNo, 1000u);

    Response::GameStartAck start;
    start.Team = TeamDirection::TEAM_LEFT;
    start.Status = GameStatus::SUCCEED;
    // Empty input is valid and means that nothing was sent, so both enumerations go back to their
    // NONE values. The cases below repeat this for the other answers.
    Response::GameStartAck::Deserialize(Hex(""), start);
    EXPECT_EQ(start.Team, TeamDirection::NONE_TD);
    EXPECT_EQ(start.Status, GameStatus::NONE_GS);

    Response::GameResultAck result;
    result.Status = GameStatus::SUCCEED;
    result.WinTeamDir = TeamDirection::DOUBT_TEAM_LEFT;
    result.EndType = Protocol::GameEndType::COLDGAME;
    Response::GameResultAck::Deserialize(Hex(""), result);
    EXPECT_EQ(result.Status, GameStatus::NONE_GS);
    EXPECT_EQ(result.WinTeamDir, TeamDirection::NONE_TD);
    EXPECT_EQ(result.EndType, Protocol::GameEndType::NONE_GT);

    Response::DestroyUnitAck destroy;
    destroy.DestroyType = Protocol::DestroyType::FUSION_BASE;
    Response::DestroyUnitAck::Deserialize(Hex(""), destroy);
    EXPECT_EQ(destroy.DestroyType, Protocol::DestroyType::NONE_DT);
    EXPECT_FALSE(destroy.BattleRound.has_value());

    Protocol::ResponseData data;
    data.Type = PacketType::Leave;
    Protocol::ResponseData::Deserialize(Hex(""), data);
    EXPECT_EQ(data.Type, PacketType::None);
}

TEST(BattleResponsesTest, GameStartOfARejoinReplaysEarlierAnswers) {
    // Field 13 holds the answers, field 14 SyncTicks 500,000, field 16 a round, 17 the map-effect unit.
    const Bytes bytes = Hex(
        "28 03 6A 0D 08 85 01 12 08 08 09 4A 04 08 07 28 01 70 A0 C2 1E "
        "82 01 02 08 02 8A 01 02 18 04");
    const auto start = Response::GameStartAck::Deserialize(bytes);
    EXPECT_EQ(start.Status, GameStatus::SUCCEED);
    // ASSERT stops the test here, since the lines below index the list and would read past its end
    // if it were empty.
    ASSERT_EQ(start.Responses.size(), 1u);
    EXPECT_EQ(start.Responses[0].Type, PacketType::UnitSummon);
    ASSERT_TRUE(start.Responses[0].Data.has_value());
    EXPECT_EQ(start.Responses[0].Data->Seq, 9u);
    ASSERT_TRUE(start.Responses[0].Data->UnitSummon.has_value());
    EXPECT_EQ(start.Responses[0].Data->UnitSummon->UserNo, 7u);
    EXPECT_EQ(start.Responses[0].Data->UnitSummon->LineIdx, 1);
    EXPECT_EQ(start.SyncTicks, 500'000);
    ASSERT_EQ(start.BattleRounds.size(), 1u);
    EXPECT_EQ(start.BattleRounds[0].RoundNo, 2);
    ASSERT_TRUE(start.AlliesMapEffectUnit.has_value());
    EXPECT_EQ(start.AlliesMapEffectUnit->Level, 4);
    // Only field 17 was sent, so the enemies' unit must not be filled from the allies' bytes.
    EXPECT_FALSE(start.EnemiesMapEffectUnit.has_value());
}

TEST(BattleResponsesTest, ResultWritesItsAdditionalTrophiesOnATwoByteKey) {
    Response::GameResultAck result;
    result.Status = GameStatus::SUCCEED;
    // A side from the range above 100 and a negative delta both have to pass through the round
    // trip.
    result.WinTeamDir = TeamDirection::DOUBT_TEAM_RIGHT;
    result.LadderPointDelta = -12;
    result.AddtionalTrophyDelta = 3;
    result.Products.resize(1);
    const Bytes bytes = Response::GameResultAck::SerializeToBytes(result);
    const std::string text = ToHex(bytes);
    EXPECT_EQ(text.substr(0, 12), "08 00 10 03 ");
    // The last five characters are the last two bytes: the second byte of the key 80 01 and the
    // value 3. This also shows that no field follows.
    EXPECT_EQ(text.substr(text.size() - 5), "01 03");
    EXPECT_NE(text.find("78 00 80 01 03"), std::string::npos);  // ServerEndTime, then field 16
    EXPECT_EQ(Response::GameResultAck::Deserialize(bytes), result);
}

TEST(BattleResponsesTest, ErrorCodesKeepTheServerTableKeys) {
    // Adding or removing a code changes this count, so it has to be updated together with the
    // table.
    EXPECT_EQ(krov::EnumEntries<ErrorCode>().size(), 26u);
    // Names are compared letter for letter because they appear in the text form; renaming an
    // enumerator fails here.
    EXPECT_EQ(krov::EnumName(static_cast<ErrorCode>(1801)), "NOT_ENOUGH_WEALTH_QUANTITH");
    EXPECT_EQ(krov::EnumName(static_cast<ErrorCode>(1006)), "CLOSE_BY_ANORMAL_ACTIVITY");
    EXPECT_EQ(krov::EnumName(static_cast<ErrorCode>(1702)), "ABUSING_DOUBT");
    EXPECT_EQ(krov::EnumName(static_cast<ErrorCode>(1000)), "SYSTEM_ERROR_LIMIT");
    // A code the table does not know is carried as its number.
    EXPECT_EQ(Response::Deserialize(Hex("10 E7 07")).Error, static_cast<ErrorCode>(999));
}

}  // namespace
