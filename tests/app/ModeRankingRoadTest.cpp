/*
 * Drives the battle menu page through its mode panels and checks the rankings they show, with the
 * test playing the game server. Each test enters the lobby, opens the page at a mode, hands a
 * made-up two-player reply to the ranking request, then reads labels, sprites and cells out of the
 * resulting objects. The fixture's `paths` and `pending` carry the control flow: a request adds to
 * both, and the helpers pair them up from the front. That pairing holds only if `paths` is cleared
 * while nothing is pending. Shared helpers check rows, emblems and profiles, so the tests differ
 * mainly in object paths and row types.
 */
#include <gtest/gtest.h>

#include <string>

#include "LobbyRoadFixture.h"
#include "engine/ui/Widgets.h"
#include "framework/PopupBase.h"
#include "framework/UIScreenNumbers.h"
#include "framework/enums/BattleModeType.h"
#include "framework/enums/ServerType.h"
#include "framework/enums/WealthType.h"
#include "modes/goldrush/GoldRushMode.h"
#include "modes/league/LeagueRankingInfoListPopup.h"
#include "modes/menu/BattleMenuPage.h"
#include "modes/worldraid/WorldRaidAddons.h"
#include "state/records/modes/BattleRuleDataManager.h"
#include "state/records/modes/SeasonSchedules.h"
#include "tables/core/TableUIString.h"
#include "tables/indexes/BattleModeStageData.h"
#include "widgets/KingdomMarkItem.h"
#include "widgets/RankingWidgets.h"
#include "wire/http/ServerTimeManager.h"

namespace {

// A full path from the UI root, so it goes to FindObject and ClickObject. Click puts the main
// view's path in front of its argument and would double that part.
constexpr const char* kPage = "UI Root/3_ContentsView/99_ContentsMainView/30_BattleMenuPage";

// A ranked player of rank 1 with a kingdom, a location and a league tier,
// and one of rank 4 without a kingdom or location.
std::string Ranked(int firstUserNo) {
    // The second player is numbered firstUserNo + 1, so Ranked(40) yields users 40 and 41, and a
    // tapped row can be told by its number. That player has kingdomNo 0 but still carries the name
    // "Gone": a row that printed the name without looking at the number would show "Gone" and fail
    // the no-kingdom check in ExpectPlayers.
    return R"([{"userNo": )" + std::to_string(firstUserNo) + R"(, "rank": 1, "score": 900, "nick": "Ace", "level": 12,
                "location": 1, "kingdomNo": 7, "kingdomName": "North", "leagueTier": 1, "kingdomMarkPattern": 1,
                "kingdomMarkPatternColor": 1, "kingdomMarkSymbol": 1, "kingdomMarkSymbolColor": 1, "kingdomMarkBorder": 1},
               {"userNo": )" + std::to_string(firstUserNo + 1) + R"(, "rank": 4, "score": 300, "nick": "Bee", "level": 3,
                "kingdomNo": 0, "kingdomName": "Gone", "leagueTier": 1}])";
}
// Another player's profile as "get_another_user" answers it.
std::string ProfileReply() {
    nlohmann::json league;
    // The first assignment by key turns the null value into a JSON object. Each field is zero
    // because the tests check that the profile opens, not what it shows.
    for (const char* key : {"leagueTier", "currMaxLeagueTier", "rank", "seasonScore", "prevLeagueTier", "prevRank",
                            "achievedLeagueTier", "maxLeagueTier", "maxRank", "maxSeasonScore", "currLeagueNo", "prevLeagueNo",
                            "lastRewardLeagueNo", "ableToRequestReward", "winningStreakCount", "maxWinningStreakCount"})
        league[key] = 0;
    // One object serves as both trophyInfo and plunderInfo in the reply.
    const nlohmann::json streaks = {{"point", 10}, {"maxPoint", 20}, {"winningStreakCount", 0}, {"maxWinningStreakCount", 0}};
    return nlohmann::json{{"nick", "Ace"}, {"leagueInfo", league}, {"trophyInfo", streaks}, {"plunderInfo", streaks}}.dump();
}
// User number, nick and level match the account that the fixture's constructor sets up, so this
// record stands for the player's own row. Rank 4 is the value the raid popup's rank label is
// checked against.
constexpr const char* kOwnRecord = R"({"userNo": 31, "rank": 4, "score": 300, "nick": "Hero", "level": 2})";

// The shipped battle menu: each mode panel's ranking shows its ranked
// players in its own rows.
class ModeRankingRoadTest : public testsupport::LobbyRoadFixture {
protected:
    // Returns null after a recorded failure when the page component is missing, so callers assert
    // the result before using it. EXPECT is used because gtest's ASSERT macros cannot stand in a
    // function that returns a value.
    krov::BattleMenuPage* OpenMenu() {
        EnterLobby();
        Click("200_WrappedUI/450_Bottom/1_Play");
        auto* menu = engine().FindObject(kPage)->GetComponent<krov::BattleMenuPage>();
        EXPECT_NE(menu, nullptr);
        return menu;
    }
    // Empty answers until the request of that path, which gets the reply.
    void AnswerUntil(const std::string& path, const std::string& reply) {
        // Both fronts are removed before the reply runs. A handler may send further requests,
        // which are appended to `paths` and `pending` alike, so the two stay in step and the loop
        // can also reach a request that an earlier reply set off.
        while (!pending.empty() && paths.front() != path) {
            paths.erase(paths.begin());
            auto onReply = std::move(pending.front());
            pending.pop_front();
            onReply(krov::HTTPResponse::Parse("{}"));
        }
        // A fatal assertion leaves just this helper, not the test, so the callers go on to assert
        // the popup or addon they expect.
        ASSERT_FALSE(pending.empty()) << path << " was not asked";
        // Reply takes the request off `pending` but leaves `paths` alone, so its path is dropped
        // here to keep the two level.
        paths.erase(paths.begin());
        Reply(reply);
    }
    // A missing child is recorded as a failure naming its path, and null is returned for the
    // caller to handle.
    engine::GameObject* Under(engine::GameObject& root, const std::string& path) {
        engine::GameObject* found = root.Find(path);
        EXPECT_NE(found, nullptr) << path;
        return found;
    }
    // A missing object reads as an empty string, so the caller's comparison fails as well instead
    // of the test crashing.
    std::string Text(engine::GameObject& root, const std::string& path) {
        engine::GameObject* found = Under(root, path);
        return found ? found->GetComponent<engine::UILabel>()->text() : std::string();
    }
    // An emblem counts when the mark is not in its no-kingdom state and has a pattern sprite. A
    // missing mark also returns false, but it records a failure first, so EXPECT_FALSE on a
    // kingdomless row cannot pass merely because the widget is absent.
    bool HasEmblem(engine::GameObject& root, const std::string& parent) {
        engine::GameObject* found = Under(root, parent);
        auto* mark = found ? found->GetComponentInChildren<krov::KingdomMarkItem>(true) : nullptr;
        EXPECT_NE(mark, nullptr) << parent;
        return mark && !mark->isNoKingdomMarkShown() && !mark->patternSpriteName().empty();
    }
    // A row or item of the two players: medal and emblem for the first, the
    // no-kingdom text for the second.
    void ExpectPlayers(engine::GameObject& first, engine::GameObject& second, const std::string& medal,
                       const std::string& mark, const std::string& kingdom, const std::string& nick,
                       const std::string& flag) {
        // Child names come in as arguments because the layouts differ: the medal is
        // "2_RankMarkSprite" in a top-rank item and "3_RankMarkSprite" in a list row.
        EXPECT_TRUE(Under(first, medal)->activeSelf());
        EXPECT_EQ(Under(first, medal)->GetComponent<engine::UISprite>()->spriteName, "gold_medal_icon");
        EXPECT_FALSE(Under(second, medal)->activeSelf()) << "rank 4 has no medal";
        EXPECT_TRUE(HasEmblem(first, mark));
        EXPECT_FALSE(HasEmblem(second, mark));
        EXPECT_EQ(Text(first, kingdom), "North");
        // Compared with the table's own text rather than a literal, so the check follows the
        // shipped strings.
        EXPECT_EQ(Text(second, kingdom), krov::TableUIString::GetUIString(102));
        EXPECT_EQ(Text(first, nick), "Ace");
        EXPECT_EQ(Under(first, flag)->GetComponent<engine::UISprite>()->spriteName, "flag_kr") << "the location's flag";
        EXPECT_EQ(Under(second, flag)->GetComponent<engine::UISprite>()->spriteName, "flag_none");
    }
    // The list holds that many rows, each drawn by a cell of that kind.
    template <class Row>
    static void ListViewerCellsAre(const krov::ListViewerComponent& list, size_t count) {
        // The viewer may hold more cells than rows, so the data count must match exactly while the
        // cell count need only reach it. Both are fatal, which keeps the loop's indexes in range.
        ASSERT_EQ(list.dataList().size(), count);
        ASSERT_GE(list.simpleInfoList().size(), count);
        for (size_t i = 0; i < count; ++i)
            EXPECT_NE(dynamic_cast<Row*>(list.simpleInfoList()[i].get()), nullptr) << "cell " << i;
    }
    // A tap on `button` asks for that player's profile, which takes the
    // ranking's place until it closes.
    void ExpectProfileInPlaceOf(engine::UIButton& button, int userNo, const krov::PopupBase& ranking) {
        // Cleared so that the comparison below sees just the requests this tap sends. Nothing may
        // be pending on entry, since Reply answers whichever request is at the front.
        paths.clear();
        button.OnPointerClick();
        ASSERT_EQ(paths, std::vector<std::string>{"get_another_user"});
        EXPECT_EQ(bodies.back()["anotherUserNo"], userNo);
        Reply(ProfileReply());
        auto* profile = krov::PopupBase::FindPopup(krov::UIPopupNo::kProfilePopup);
        ASSERT_NE(profile, nullptr);
        EXPECT_TRUE(profile->isOpen());
        EXPECT_FALSE(ranking.isOpen()) << "the profile replaces the ranking";
        profile->ClosePopup();
        // The ranking is open again on return, so the helper can be called several times in a row
        // on the same popup.
        EXPECT_TRUE(ranking.isOpen()) << "closing the profile brings the ranking back";
    }
    // A missing child gives false without a failure of its own. The picture must also be active
    // and have a texture, since an active object with no texture would draw no tier.
    static bool TierShown(engine::GameObject& root) {
        engine::GameObject* texture = root.Find("20_RankTexture");
        return texture && texture->activeSelf() && texture->GetComponent<engine::UITexture>()->mainTexture;
    }
};

TEST_F(ModeRankingRoadTest, ThePanelsRankingButtonsAskForTheirRankings) {
    struct Case {
        krov::BattleModeType mode;
        const char* button;
        const char* request;
    };
    const Case cases[] = {
        {krov::BattleModeType::Trophy, "22_Trophy/21_RankingButton/Button", "ranking/user"},
        {krov::BattleModeType::Plunder, "2_WinCard/31_RankingButton/Button", "ranking/plunder"},
    };
    krov::BattleMenuPage* menu = OpenMenu();
    ASSERT_NE(menu, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        menu->OpenPageWithSpecifiedBattleMode(c.mode);
        // Cleared after the page has opened, so requests sent by opening it do not count towards
        // the single one expected from the button.
        paths.clear();
        ClickObject(std::string(kPage) + "/11_BattleMenuPageModeDetailParent/" + c.button);
        ASSERT_EQ(paths.size(), 1u);
        EXPECT_EQ(paths.front(), c.request);
        // Empties the queue before the next mode is opened; the old entry in `paths` goes with the
        // next round's clear.
        AnswerAll();
    }
}

TEST_F(ModeRankingRoadTest, TheLeagueRankingShowsTierPicturesEmblemsAndMedalsAndItsRowsOpenProfiles) {
    krov::BattleMenuPage* menu = OpenMenu();
    ASSERT_NE(menu, nullptr);
    menu->OpenPageWithSpecifiedBattleMode(krov::BattleModeType::Wave);
    // Answering what the page asked for and then clearing `paths` leaves both queues empty, the
    // level start AnswerUntil needs.
    AnswerAll();
    paths.clear();
    ClickObject(std::string(kPage) + "/11_BattleMenuPageModeDetailParent/20_Wave/31_RankingButton");
    // The same two players fill the list and the top ranks, so ExpectPlayers can check both
    // layouts against one set of values.
    AnswerUntil("ranking/league", R"({"rankings": )" + Ranked(40) + R"(, "topRankings": )" + Ranked(40) +
                                      R"(, "playerRanking": )" + kOwnRecord + "}");
    auto* popup = krov::PopupBase::GetPopup<krov::LeagueRankingInfoListPopup>(krov::UIPopupNo::kLeagueRankingInfoListPopup);
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(popup->isOpen());

    ASSERT_GE(popup->topRankItems().size(), 2u);
    engine::GameObject& top1 = popup->topRankItems()[0]->gameObject();
    engine::GameObject& top2 = popup->topRankItems()[1]->gameObject();
    ExpectPlayers(top1, top2, "2_RankMarkSprite", "3_KingdomMarkItemParent", "4_KingdomName", "5_PlayerName", "8_Flag");
    EXPECT_TRUE(TierShown(top1)) << "the top item shows the league tier's picture";
    engine::GameObject* mine = popup->gameObject().Find("11_MyRankingInfoItemParent/MyRank");
    ASSERT_NE(mine, nullptr);
    EXPECT_TRUE(mine->activeSelf());
    EXPECT_EQ(Text(*mine, "5_PlayerName"), "Hero");

    ListViewerCellsAre<krov::ArenaRankingSimpleInfo>(*popup->listViewerComponent(), 2);
    engine::GameObject& row1 = popup->listViewerComponent()->simpleInfoList().at(0)->gameObject();
    engine::GameObject& row2 = popup->listViewerComponent()->simpleInfoList().at(1)->gameObject();
    ExpectPlayers(row1, row2, "3_RankMarkSprite", "5_KingdomMarkItemParent", "6_KingdomNameLabel", "7_UserNameLabel", "10_FlagIcon");
    EXPECT_TRUE(TierShown(row1)) << "a league row shows the league tier's picture";

    // A tapped row, top-rank item or own item opens its player's profile.
    struct Case {
        engine::GameObject* item;
        int userNo;
    };
    // One item of each kind is tapped: a list row (40), a top-rank item (41) and the player's own
    // (31). Each pass relies on the one before having closed its profile.
    for (const Case& c : {Case{&row1, 40}, Case{&top2, 41}, Case{mine, 31}}) {
        SCOPED_TRACE(c.userNo);
        ExpectProfileInPlaceOf(*c.item->GetComponent<engine::UIButton>(), c.userNo, *popup);
    }
    EXPECT_TRUE(mine->activeSelf()) << "the ranking comes back drawn";
}

TEST_F(ModeRankingRoadTest, TheWorldRaidRankingsShowRaidRowsWithEmblemsAndPlainScores) {
    constexpr int64_t kRaidStartMs = 1'800'000'000'000;
    constexpr int64_t kMinuteMs = 60'000;
    krov::BattleMenuPage* menu = OpenMenu();
    ASSERT_NE(menu, nullptr);
    // Puts the clock 30 minutes into a raid that lasts 120, so the schedule set below is running.
    // The server time handed over next is the same instant, so the two agree.
    wallClock().SetUtcMs(kRaidStartMs + 30 * kMinuteMs);
    ASSERT_TRUE(krov::ServerTimeManager::instance().SetServerTimeGap(krov::ServerType::kLobby,
                                                                     std::to_string(kRaidStartMs + 30 * kMinuteMs)));
    krov::WorldRaidDataManager::instance().SetWorldRaidScheduleDataDictionary(krov::HTTPResponse::Parse(
        R"([{"no": 3, "startTime": ")" + std::to_string(kRaidStartMs) + R"(", "endTime": ")" +
        std::to_string(kRaidStartMs + 120 * kMinuteMs) + R"("}])"));
    // The rule's end time lies far beyond the test's clock, so it has not run out when the page
    // opens.
    krov::BattleRuleDataManager::instance().SetBattleRuleDatas(
        krov::HTTPResponse::Parse(R"([{"battleMode": 18, "battleRule": 3, "endTime": "4000000000000"}])"));
    // The account's raid state, ticket and sub-story are set before the page opens at the mode.
    auto& user = krov::StorageUser::instance();
    user.userData()->setIsInWorldRaid(true);
    user.SetUserWealth(krov::WealthType::WorldRaidTicket, 1);
    user.SetAvaliableSubStoryNo(100);
    paths.clear();
    menu->OpenPageWithSpecifiedBattleMode(krov::BattleModeType::WorldRaid);
    // No button is tapped here: opening the page at this mode is what asks for the ranking.
    AnswerUntil("ranking/world/raid", R"({"rankings": )" + Ranked(50) + R"(, "playerRanking": )" + kOwnRecord + "}");

    engine::GameObject* addon = engine().FindObject(std::string(kPage) + "/10_CenterAddon/4_WorldRaidSimpleRanking");
    ASSERT_NE(addon, nullptr);
    auto* simple = addon->GetComponent<krov::BattleMenuPageCenterAddonWorldRaidSimpleRanking>();
    ListViewerCellsAre<krov::RaidRankingSimpleInfo>(*simple->listViewerComponent(), 2);
    engine::GameObject& row1 = simple->listViewerComponent()->simpleInfoList().at(0)->gameObject();
    engine::GameObject& row2 = simple->listViewerComponent()->simpleInfoList().at(1)->gameObject();
    ExpectPlayers(row1, row2, "3_RankMarkSprite", "5_KingdomMarkItemParent", "6_KingdomNameLabel", "7_UserNameLabel", "10_FlagIcon");
    EXPECT_EQ(Text(row1, "12_ScoreLabel"), "900") << "the raid score is a plain number";
    EXPECT_EQ(Text(row1, "8_UserLevelLabel"), "12");
    engine::GameObject* mine = addon->Find("2_MyRanking/MyRow");
    ASSERT_NE(mine, nullptr);
    EXPECT_TRUE(mine->activeSelf());
    EXPECT_EQ(Text(*mine, "7_UserNameLabel"), "Hero");

    paths.clear();
    row1.GetComponent<engine::UIButton>()->OnPointerClick();
    EXPECT_EQ(paths, std::vector<std::string>{"get_another_user"}) << "a tapped raid row asks for its player's profile";
    // Takes the profile request off the queue. Left there, it would be at the front and swallow
    // the profile reply meant for the later tap in the popup.
    AnswerAll();

    ClickObject(std::string(kPage) + "/11_BattleMenuPageModeDetailParent/18_WorldRaid/20_RankingButton/Button");
    auto* popup = krov::PopupBase::GetPopup<krov::WorldRaidRankingPopup>(krov::UIPopupNo::kWorldRaidRankingPopup);
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(popup->isOpen());
    // No further ranking reply is given after the button is tapped, so these rows come from the
    // one answered for the addon.
    ListViewerCellsAre<krov::RaidRankingSimpleInfo>(*popup->listViewerComponent(), 2);
    ASSERT_NE(popup->myRankingInfoItem(), nullptr);
    EXPECT_TRUE(popup->myRankingInfoItem()->gameObject().activeSelf()) << "a ranked player has a row in the popup";
    EXPECT_EQ(Text(popup->myRankingInfoItem()->gameObject(), "2_RankLabel"), "4");

    ExpectProfileInPlaceOf(*popup->listViewerComponent()->simpleInfoList().at(0)->gameObject().GetComponent<engine::UIButton>(),
                           50, *popup);
    // The fixture's destructor drops loaded sheets and tables, while this schedule and rule sit in
    // shared instances. They are cleared here so that later tests do not start with a raid
    // running.
    krov::WorldRaidDataManager::instance().ClearAllData();
    krov::BattleRuleDataManager::instance().ClearData();
}

TEST_F(ModeRankingRoadTest, TheGoldRushRankingShowsPlayerRowsWithTheTimeRecord) {
    krov::BattleMenuPage* menu = OpenMenu();
    ASSERT_NE(menu, nullptr);
    paths.clear();
    menu->OpenPageWithSpecifiedBattleMode(krov::BattleModeType::GoldRush);
    // This reply has no playerRanking, so just the two listed players are checked.
    AnswerUntil("ranking/goldrush", R"({"rankings": )" + Ranked(60) + "}");
    engine::GameObject* addon = engine().FindObject(std::string(kPage) + "/10_CenterAddon/2_GoldRushRanking");
    ASSERT_NE(addon, nullptr);
    auto* ranking = addon->GetComponent<krov::BattleMenuPageCenterAddonGoldRushRanking>();
    ListViewerCellsAre<krov::GoldRushRankingSimpleInfo>(*ranking->listViewerComponent(), 2);
    engine::GameObject& row1 = ranking->listViewerComponent()->simpleInfoList().at(0)->gameObject();
    engine::GameObject& row2 = ranking->listViewerComponent()->simpleInfoList().at(1)->gameObject();
    ExpectPlayers(row1, row2, "3_RankMarkSprite", "5_KingdomMarkItemParent", "6_KingdomNameLabel", "7_UserNameLabel", "10_FlagIcon");
    EXPECT_EQ(Under(row1, "0_Background")->GetComponent<engine::UISprite>()->spriteName, "ranking_bg_1");
    const auto index = krov::TableCustomDataManager::GetTableCustomData<krov::TableCustomDataManager::BattleModeStageData>(
        krov::TableCustomDataManager::kBattleModeStageData);
    ASSERT_NE(index, nullptr);
    // The expected text is built from the shipped stage's battle time and the first player's score
    // of 900, so a change to that time in the table does not break the test.
    EXPECT_EQ(Text(row1, "9_ScoreLabel/1_Score"),
              krov::GoldRushTimeRecordText(index->GetBattleModeInGameBattleTime(krov::BattleModeType::GoldRush, 0), 900))
        << "the trophy widget holds the time record";

    // The test ends with this request unanswered, as it checks the asking and not the profile
    // itself.
    paths.clear();
    row1.GetComponent<engine::UIButton>()->OnPointerClick();
    EXPECT_EQ(paths, std::vector<std::string>{"get_another_user"});
}

}  // namespace
