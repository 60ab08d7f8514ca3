/*
 * Checks the trophy record and the wave deck placement built from server replies. The trophy
 * record can be decoded from a member map or straight from the response, and the tests hold both
 * ways to the same values and the same errors. The placement is made from an already decoded wave
 * entry, whose lane index becomes a line type.
 */
#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "framework/enums/LineType.h"
#include "framework/enums/UnitSummonType.h"
#include "state/records/modes/TrophyUserData.h"
#include "state/records/modes/WaveDeckData.h"
#include "support/DecodeErrors.h"
#include "wire/http/GameInfoWaveData.h"

namespace {

using namespace krov;

TEST(TrophyUserDataTest, NeedsEveryOneOfItsMembers) {
    // The last member is present but null. That counts as given and reads as 0, whereas leaving
    // the key out throws, as the loop below shows for each key.
    const ReplyMembers full = HTTPResponse::Parse(
                                  R"({"point": 10, "maxPoint": 20, "winningStreakCount": 3,
                                      "maxWinningStreakCount": null})")
                                  .DecodeDic();
    auto trophy = TrophyUserData::ConvertToData(&full);
    ASSERT_NE(trophy, nullptr);
    EXPECT_EQ(trophy->maxPoint(), 20);
    EXPECT_EQ(trophy->winningStreakCount(), 3);
    EXPECT_EQ(trophy->maxWinningStreakCount(), 0);
    EXPECT_EQ(TrophyUserData::ConvertToData(nullptr), nullptr);

    for (const char* key : {"point", "maxPoint", "winningStreakCount", "maxWinningStreakCount"}) {
        SCOPED_TRACE(key);
        ReplyMembers members = full;
        members.erase(key);
        EXPECT_THROW(TrophyUserData::ConvertToData(&members), HTTPDecodeError);
    }
}

TEST(TrophyUserDataTest, ReadInPlaceItGivesWhatItsMemberMapGives) {
    // The extra key "other" must be ignored by the direct reader.
    const HTTPResponse full = HTTPResponse::Parse(
        R"({"point": 10, "maxPoint": 20, "winningStreakCount": 3, "maxWinningStreakCount": null, "other": 1})");
    auto trophy = TrophyUserData::ConvertToData(full);
    ASSERT_NE(trophy, nullptr);
    EXPECT_EQ(trophy->point(), 10);
    EXPECT_EQ(trophy->maxPoint(), 20);
    EXPECT_EQ(trophy->winningStreakCount(), 3);
    EXPECT_EQ(trophy->maxWinningStreakCount(), 0);

    for (const char* key : {"point", "maxPoint", "winningStreakCount", "maxWinningStreakCount"}) {
        SCOPED_TRACE(key);
        // The key is erased from a fresh JSON copy, so each round lacks exactly one member. The
        // map is then decoded from that same reduced response, which gives both readers equal
        // input.
        nlohmann::json object = nlohmann::json::parse(full.Dump());
        object.erase(key);
        const HTTPResponse inPlace(object);
        const ReplyMembers members = inPlace.DecodeDic();
        const std::string error = testsupport::DecodeErrorOf([&] { TrophyUserData::ConvertToData(inPlace); });
        EXPECT_NE(error, "");
        // Comparing the error texts, not just the fact of failing, keeps the two readers from
        // drifting apart in what they report.
        EXPECT_EQ(error, testsupport::DecodeErrorOf([&] { TrophyUserData::ConvertToData(&members); }));
    }
}

TEST(WaveDeckDataTest, CountsTheServersLanesFromTop) {
    const GameInfoWaveData wave = GameInfoWaveData::Decode(HTTPResponse::Parse(
        R"({"userNo": 1, "slotIdx": 2, "waveNo": 3, "idx": 4, "lineIdx": 0, "tileIdx": 5, "cardNo": "66",
            "unitSummonType": 4})"));
    // Lane index 0 is the top and 2 the bottom, and the card number sent as "66" arrives as a
    // number.
    const WaveDeckData placement(wave);
    EXPECT_EQ(placement.cardNo(), 66u);
    EXPECT_EQ(placement.waveNo(), 3);
    EXPECT_EQ(placement.line(), LineType::Top);
    EXPECT_EQ(placement.tileIdx(), 5);
    EXPECT_EQ(placement.summonType(), UnitSummonType::Spell);
    EXPECT_EQ(WaveDeckData(GameInfoWaveData{.lineIdx = 2}).line(), LineType::Bottom);
}

}  // namespace
