/*
 * Checks the bytes of the requests a battle client sends, alone, inside the Request envelope and
 * nested in a resync. HexOf encodes a record by itself, while SubMessageHex encodes a whole
 * envelope and cuts off its Seq and Time, so a case can focus on the key and body of one request.
 * Other cases decode partial bytes into used objects, or compare a decoded request with the one
 * that was encoded.
 */
#include <gtest/gtest.h>

#include "ProtocolTestSupport.h"
#include "wire/protocol/BattleRequests.h"

#include <algorithm>
#include <string_view>

namespace {

using krov::proto::Bytes;
using krov::proto::test::Hex;
using krov::proto::test::ToHex;
using Protocol::PacketType;
using Protocol::Request;

// Works for any record type with a static SerializeToBytes that yields Bytes.
template <class M>
std::string HexOf(const M& record) {
    return ToHex(M::SerializeToBytes(record));
}

// The envelope's bytes after Seq 0 and Time 0.
std::string SubMessageHex(const Request& request) {
    const std::string text = HexOf(request);
    // Four bytes at three characters each make twelve. The check does not stop the test, so a
    // request with another Seq or Time is reported and then cut at the wrong place.
    EXPECT_EQ(text.substr(0, 12), "08 00 10 00 ");
    return text.substr(12);
}

TEST(BattleRequestsTest, SmallRequestsWriteEveryField) {
    Request::PingReq heartbeat;
    EXPECT_EQ(HexOf(heartbeat), "08 00");
    heartbeat.HandShake = true;
    EXPECT_EQ(HexOf(heartbeat), "08 01");

    Request::UnitSummonReq summon;
    summon.CardNo = 5;
    summon.TableNo = 1001;
    summon.LineIdx = 0;
    summon.TileIdx = 2;
    // 1001 is E9 07: 0x69 + 7 * 128. The fields under 18 and 20 are zero and still written.
    EXPECT_EQ(HexOf(summon), "08 05 10 E9 07 18 00 20 00 28 02");

    // Field 1 stays zero and is written as 08 00, so a missing pick is sent as a zero and not as
    // an absent field.
    Request::PlunderCardReq finalWithoutPick;
    finalWithoutPick.Selected = true;
    EXPECT_EQ(HexOf(finalWithoutPick), "08 00 10 01");

    EXPECT_EQ(HexOf(Request::GameStartReq{}), "08 00 10 00");

    Request::DestroyUnitReq camp;
    camp.DestroyUserNo = 42;
    camp.UnitSeq = 7;
    camp.DestroyTime = 7;
    camp.PlayTime = 10'000;
    // 28 90 4E is the play time: 0x10 + 0x4E * 128 = 10,000.
    EXPECT_EQ(HexOf(camp), "08 2A 10 07 18 00 20 07 28 90 4E 30 00");

    Request::TileChangeReq tile;
    tile.TileIdx = 4;
    tile.ChangeTime = 2;
    EXPECT_EQ(HexOf(tile), "08 00 10 00 18 04 20 02 28 00");
}

TEST(BattleRequestsTest, EnvelopesOfFreezeAndHealthCheck) {
    Request freeze;
    freeze.Freeze.emplace().Freeze = true;
    // 5A is field 11 with a length. The two cases below use fields 16 and 17, whose keys take two
    // bytes.
    EXPECT_EQ(SubMessageHex(freeze), "5A 02 08 01");

    Request report;
    auto& check = report.BattleHealthCheck.emplace();
    check.AlliesTileCount = 5;
    check.EnemiesTileCount = 3;
    check.PlacementUnitStats.resize(2);
    check.PlacementUnitStats[0].UnitSeq = 1;
    check.PlacementUnitStats[0].Hp = 1000;
    check.PlacementUnitStats[1].UnitSeq = 2;
    check.PlayTime = 100'000'000;
    // 16 is a length of 22 bytes: 4 for the two tile counts, 7 and 6 for the stats, 5 for the play
    // time. The second stat is a byte shorter because its zero Hp needs one byte where 1000 needs
    // two.
    EXPECT_EQ(SubMessageHex(report),
              "82 01 16 08 05 10 03 1A 05 08 01 10 E8 07 1A 04 08 02 10 00 20 80 C2 D7 2F");

    Request flip;
    flip.PlunderCardFlip.emplace().CardGrade = 3;
    EXPECT_EQ(SubMessageHex(flip), "8A 01 02 08 03");
}

TEST(BattleRequestsTest, MatchingWritesAnEmptyTableKey) {
    Request::MatchingReq matching;
    matching.UserNo = 9;
    matching.Token = "t";
    matching.GameDataVersion = "";
    matching.ProtocolVersion = std::string(Protocol::ProtoVersion::HashKey);
    const Bytes bytes = Request::MatchingReq::SerializeToBytes(matching);
    // Only the first nine bytes are compared, up to the length 40 of the 64-character key, so a
    // new schema revision does not break this line.
    EXPECT_EQ(ToHex(Bytes(bytes.begin(), bytes.begin() + 9)), "08 09 12 01 74 1A 00 22 40");
    EXPECT_EQ(Request::MatchingReq::Deserialize(bytes), matching);

    // Texts left unset are not written and decode as unset.
    const auto bare = Request::MatchingReq::Deserialize(Hex("08 09"));
    EXPECT_FALSE(bare.Token.has_value());
    EXPECT_FALSE(bare.GameDataVersion.has_value());
}

TEST(BattleRequestsTest, ResyncCarriesHeldRequestsInOrder) {
    // An empty list leaves a resync with no bytes at all.
    EXPECT_EQ(HexOf(Request::ResyncReq{}), "");

    Protocol::RequestData bare;
    bare.Type = PacketType::UnitSummon;
    EXPECT_EQ(HexOf(bare), "08 85 01");

    Request::ResyncReq resync;
    auto& destroy = resync.Requests.emplace_back();
    destroy.Type = PacketType::DestroyUnit;
    // Each held request is a complete envelope with its own Seq and Time. Lengths nest from the
    // inside: 12 bytes of DestroyUnit, 18 for its envelope, 23 for the entry. DestroyUnit is 135
    // and GameResult 132, so the expected bytes keep list order, not type order.
    destroy.Data.emplace().DestroyUnit.emplace().UnitSeq = 3;
    auto& result = resync.Requests.emplace_back();
    result.Type = PacketType::GameResult;
    result.Data.emplace().GameResult.emplace().EndType = Protocol::GameEndType::COLDGAME;
    EXPECT_EQ(HexOf(resync),
              "0A 17 08 87 01 12 12 08 00 10 00 52 0C 08 00 10 03 18 00 20 00 28 00 30 00 "
              "0A 0F 08 84 01 12 0A 08 00 10 00 3A 04 08 00 10 01");
    EXPECT_EQ(Request::ResyncReq::Deserialize(Request::ResyncReq::SerializeToBytes(resync)), resync);
}

TEST(BattleRequestsTest, DecodingResetsTheDeclaredDefaults) {
    Protocol::RequestData data;
    data.Type = PacketType::Freeze;
    // The bytes hold Data but no Type, so the old Freeze has to give way to None.
    Protocol::RequestData::Deserialize(Hex("12 04 08 00 10 00"), data);
    EXPECT_EQ(data.Type, PacketType::None);
    ASSERT_TRUE(data.Data.has_value());

    Request::GameResultReq result;
    result.EndType = Protocol::GameEndType::TIMEOUT;
    Request::GameResultReq::Deserialize(Hex("08 00"), result);
    EXPECT_EQ(result.EndType, Protocol::GameEndType::NONE_GT);

    Request::DestroyUnitReq destroy;
    destroy.DestroyType = Protocol::DestroyType::WAVE_SCORE;
    Request::DestroyUnitReq::Deserialize(Hex("10 07"), destroy);
    EXPECT_EQ(destroy.DestroyType, Protocol::DestroyType::NONE_DT);
    EXPECT_EQ(destroy.UnitSeq, 7u);
}

TEST(BattleRequestsTest, WaveResultCarriesBothTeamScores) {
    Request::GameResultReq result;
    result.EndType = Protocol::GameEndType::TIMEOUT;
    result.Scores.resize(2);
    result.Scores[0].TeamDir = Protocol::TeamDirection::TEAM_RIGHT;
    result.Scores[0].Score = 300;
    result.Scores[1].TeamDir = Protocol::TeamDirection::TEAM_LEFT;
    // Scores are written in list order, right side first, and the zero score of the left side is
    // included.
    EXPECT_EQ(HexOf(result), "08 00 10 02 1A 05 08 02 10 AC 02 1A 04 08 01 10 00");

    Request::EmoticonReq emoticon;
    // Repeated receivers each get their own key 08, like other number lists.
    emoticon.SendUserNo = {7, 9};
    emoticon.EmoticonIdx = 2;
    emoticon.EmoticonTableNo = 1;
    EXPECT_EQ(HexOf(emoticon), "08 07 08 09 10 02 18 01");
}

// The battle schema's revision, sent in every matching request, is 64 lower-case hexadecimal digits.
TEST(BattleRequestsTest, ProtocolVersionIsSixtyFourLowerCaseHexDigits) {
    const std::string_view key = Protocol::ProtoVersion::HashKey;
    EXPECT_EQ(key.size(), 64u);
    // Explicit ranges are used because a general hex-digit test would accept upper case too.
    EXPECT_TRUE(std::ranges::all_of(key, [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); }))
        << key;
}

}  // namespace
