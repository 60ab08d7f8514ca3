/*
 * Checks how one player's ranking entry is read from a JSON reply, including the five parts of the
 * kingdom emblem, which are kept in a map by logo type. Missing members become zero or empty,
 * while a reply without an object gives a null pointer.
 */
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "framework/enums/LadderTier.h"
#include "framework/enums/SocialEnums.h"
#include "state/records/social/PlayerRankingData.h"
#include "wire/http/HTTPResponse.h"

namespace {

using namespace krov;

// Copies the map into a vector in iteration order, because comparing vectors also checks the order
// of the entries, which a lookup by type would not.
std::vector<std::pair<LogoType, int>> Marks(const PlayerRankingData& player) {
    std::vector<std::pair<LogoType, int>> marks;
    for (const auto& [type, tableNo] : *player.kingdomMarkTableNoDictionary()) marks.emplace_back(type, tableNo);
    return marks;
}

TEST(PlayerRankingDataTest, ReadsTheReplyKeysIntoItsOwnNamesAndTheEmblemInLogoTypeOrder) {
    // The reply lists the emblem keys out of order; the map still follows the logo types.
    auto player = PlayerRankingData::ConvertToData(HTTPResponse::Parse(R"({"userNo": 9007199254740993, "rank": 3,
        "score": 1200, "nick": "ace", "level": 14, "location": 82, "kingdomNo": 5, "kingdomName": "North",
        "leagueTier": 207, "kingdomMarkBorder": 15, "kingdomMarkSymbolColor": 14, "kingdomMarkSymbol": 13,
        "kingdomMarkPatternColor": 12, "kingdomMarkPattern": 11})"));
    ASSERT_NE(player, nullptr);
    // This is 2^53 + 1, the first whole number a double cannot hold; reading it through one would
    // give a number ending in 992.
    EXPECT_EQ(player->userNo(), 9007199254740993u);
    EXPECT_EQ(player->rank(), 3);
    EXPECT_EQ(player->score(), 1200);
    EXPECT_EQ(player->nickName(), "ace");
    EXPECT_EQ(player->level(), 14);
    EXPECT_EQ(player->location(), 82);
    EXPECT_EQ(player->kingdomNo(), 5u);
    EXPECT_EQ(player->kingdomName(), "North");
    // The reply's "leagueTier" is exposed as arenaTier, with 207 converted to the enum, just as
    // "nick" becomes nickName.
    EXPECT_EQ(player->arenaTier(), LadderTier::Gold3);
    const std::vector<std::pair<LogoType, int>> expected{
        {LogoType::Pattern, 11}, {LogoType::PatternColor, 12}, {LogoType::Symbol, 13}, {LogoType::SymbolColor, 14}, {LogoType::Border, 15}};
    EXPECT_EQ(Marks(*player), expected);
}

TEST(PlayerRankingDataTest, MissingKeysReadAsZeroAndEmptyAndNoObjectGivesNoRecord) {
    auto player = PlayerRankingData::ConvertToData(HTTPResponse::Parse(R"({"userNo": 4})"));
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->rank(), 0);
    EXPECT_EQ(player->kingdomNo(), 0u);
    EXPECT_EQ(player->kingdomName(), "");
    EXPECT_EQ(player->nickName(), "");
    EXPECT_EQ(player->arenaTier(), LadderTier::NONE);
    // All five emblem entries exist even without a kingdom, each with table number 0, so readers
    // can look up a part without handling a missing key.
    ASSERT_EQ(Marks(*player).size(), 5u) << "a player without a kingdom still has all five emblem entries";
    for (const auto& [type, tableNo] : *player->kingdomMarkTableNoDictionary()) EXPECT_EQ(tableNo, 0) << EnumName(type);

    EXPECT_EQ(PlayerRankingData::ConvertToData(HTTPResponse::Parse("null")), nullptr);
}

}  // namespace
