/*
 * Checks how the league page of a profile turns league and kingdom data into labels, using a small
 * page prefab written out as JSON instead of the lobby scene. Profile builds the data, with the
 * league part decoded from a reply like one from the server, and Show creates a new page and opens
 * the profile on it. The tests then read labels by their path in the prefab and ask the emblem
 * which look it shows.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "LobbyHomeFixture.h"
#include "engine/ui/Widgets.h"
#include "home/ProfileLeagueUI.h"
#include "state/ProfileData.h"
#include "state/SmallRecords.h"
#include "framework/TextFormat.h"
#include "tables/core/TableUIString.h"
#include "widgets/KingdomMarkItem.h"
#include "wire/http/HTTPResponse.h"

namespace {

using krov::ProfileData;

// Node names and nesting are what the tests' paths refer to, such as 30_Stats/4_Favorite, so a
// renamed node here has to be renamed there too.
constexpr const char* kPage = R"({"name":"League","components":[{"type":"ProfileLeagueUI"}],"children":[
  {"name":"30_Stats","children":[{"name":"1_Win","components":[{"type":"UILabel"}]},
    {"name":"4_Favorite","components":[{"type":"UILabel"}]},{"name":"5_Rate","components":[{"type":"UILabel"}]}]},
  {"name":"32_BestName","components":[{"type":"UILabel"}]},
  {"name":"34_LastSeason","components":[{"type":"UILabel"}]},{"name":"36_LastName","components":[{"type":"UILabel"}]},
  {"name":"40_Kingdom","children":[{"name":"1_BestRound","components":[{"type":"UILabel"}]}]},
  {"name":"42_Mark","components":[{"type":"KingdomMarkItem"}],"children":[{"name":"1_NoKingdom"},
    {"name":"2_Mark","children":[{"name":"1_Pattern","components":[{"type":"UISprite"}]},
      {"name":"2_Symbol","components":[{"type":"UISprite"}]},{"name":"3_Frame","components":[{"type":"UISprite"}]}]}]},
  {"name":"43_KingdomName","components":[{"type":"UILabel"}]},{"name":"45_KingdomLevel","components":[{"type":"UILabel"}]}]})";

// The tiers go to the best and the previous league. A kingdomNo of 0, the default, stands for a
// player without a kingdom.
std::shared_ptr<ProfileData> Profile(int bestTier, int lastTier, uint64_t kingdomNo = 0) {
    auto profile = std::make_shared<ProfileData>();
    ProfileData::Identity identity;
    identity.userNo = 8;
    identity.kingdomNo = kingdomNo;
    // Name and level are filled in even when kingdomNo is 0. The tests can thus show that the
    // number decides whether a kingdom is displayed, not the presence of a name.
    identity.kingdomName = "Northwatch";
    identity.kingdomLevel = 3;
    identity.markPattern = identity.markPatternColor = identity.markSymbol = identity.markSymbolColor = identity.markBorder = 1;
    profile->SetProfileData(identity);
    // The previous league number, 11, is the season that the page prints; the current one, 12,
    // differs so that a mix-up would be noticed.
    const nlohmann::json league = {
        {"leagueTier", 100}, {"currMaxLeagueTier", 100}, {"rank", 1}, {"seasonScore", 0}, {"prevLeagueTier", lastTier},
        {"prevRank", 1}, {"achievedLeagueTier", 100}, {"maxLeagueTier", bestTier}, {"maxRank", 1}, {"maxSeasonScore", 0},
        {"currLeagueNo", 12}, {"prevLeagueNo", 11}, {"lastRewardLeagueNo", 0}, {"ableToRequestReward", false},
        {"winningStreakCount", 0}, {"maxWinningStreakCount", 0}};
    // Kept in a named local because ConvertToData takes its address.
    const krov::ReplyMembers members = krov::HTTPResponse(league).DecodeDic();
    profile->SetLeagueProfileData(true, krov::ArenaUserData::ConvertToData(&members));
    return profile;
}

class ProfileLeagueUITest : public lobbytest::LobbyHomeFixture {
protected:
    // The client registers the emblem with the battle interface's components.
    ProfileLeagueUITest() { engine::ComponentRegistry::Global().Register<krov::KingdomMarkItem>("KingdomMarkItem"); }
    // Needs a page from Show first; page is null until then. The path is relative to the page's
    // own root.
    std::string Text(const std::string& path) { return page->gameObject().Find(path)->GetComponent<engine::UILabel>()->text(); }
    // Instantiates a fresh page on every call, so nothing is carried over from a profile shown
    // before; page then points to the newest one.
    void Show(std::shared_ptr<ProfileData> profile) {
        page = engine().Instantiate(engine::Prefab("League", kPage), nullptr)->GetComponent<krov::ProfileLeagueUI>();
        page->OpenProfile(std::move(profile));
    }
    krov::ProfileLeagueUI* page = nullptr;
};

TEST_F(ProfileLeagueUITest, ALeagueFromTheUnrankedTierOnCountsAsReached) {
    // The two values sit on either side of the limit: best tier 99 counts as reached and gets a
    // name, last tier 98 does not and shows a dash.
    Show(Profile(99, 98));
    EXPECT_NE(Text("32_BestName"), "-") << "99 is the unranked league, reached";
    EXPECT_EQ(Text("36_LastName"), "-");
    EXPECT_EQ(Text("34_LastSeason"), "") << "no season without a reached league";
    EXPECT_EQ(Text("30_Stats/4_Favorite"), "-") << "no favourite card row";
    EXPECT_EQ(Text("40_Kingdom/1_BestRound"), "0") << "no kingdom";
    // The level node is switched off although the profile carries level 3, because the kingdom
    // number is 0.
    EXPECT_FALSE(page->gameObject().Find("45_KingdomLevel")->activeSelf());
    EXPECT_TRUE(page->gameObject().Find("42_Mark")->GetComponent<krov::KingdomMarkItem>()->isNoKingdomMarkShown());
}

// A reached last league names its season; a kingdom shows its name and
// level, and its mark in place of the no-kingdom look.
TEST_F(ProfileLeagueUITest, ALastLeagueNamesItsSeasonAndAKingdomShowsItsNameAndLevel) {
    // Both tiers are reached, and 77 is simply a number other than 0, which gives the player a
    // kingdom.
    Show(Profile(101, 100, 77));
    EXPECT_NE(Text("36_LastName"), "-");
    // Compared with the text table instead of a fixed string: the table's word, a space and the
    // previous league number.
    EXPECT_EQ(Text("34_LastSeason"), krov::TableUIString::GetUIString(1091) + " 11");
    EXPECT_EQ(Text("43_KingdomName"), "Northwatch");
    EXPECT_TRUE(page->gameObject().Find("45_KingdomLevel")->activeSelf());
    EXPECT_EQ(Text("45_KingdomLevel"), krov::TextFormat::Format(krov::TableUIString::GetUIString(432), {3}));
    EXPECT_FALSE(page->gameObject().Find("42_Mark")->GetComponent<krov::KingdomMarkItem>()->isNoKingdomMarkShown());

    // The same leagues without a kingdom: the name label falls back to a text from the table, even
    // though the profile still holds "Northwatch".
    Show(Profile(101, 100));
    EXPECT_EQ(Text("43_KingdomName"), krov::TableUIString::GetUIString(102));
}

}  // namespace
