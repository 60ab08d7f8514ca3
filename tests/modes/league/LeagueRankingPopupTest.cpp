/*
 * Tests the league ranking popup from the request that opens it to the blocks it fills: top ranks,
 * list, own row, season name and time, nickname search and location filter. OpenWith goes through
 * the wave panel's button and feeds in the first reply; later steps call the popup or its widgets
 * and answer with AnswerLast. The popup opens and changes sides with the reply, not with the
 * click, so the tests look at the state both before and after it. Wall clock and server time are
 * set to the same moment, which makes the season texts predictable.
 */
#include "modes/menu/BattleMenuFixture.h"

#include <nlohmann/json.hpp>

#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/ui/Controls.h"
#include "framework/PopupBase.h"
#include "framework/enums/BattleModeType.h"
#include "framework/enums/ServerType.h"
#include "framework/enums/SocialEnums.h"
#include "modes/league/LeagueRankingInfoListPopup.h"
#include "net/http/GameRequestSender.h"
#include "tables/content/KingdomTables.h"
#include "tables/core/TableUIString.h"
#include "widgets/SelectionWidgets.h"
#include "wire/http/ServerTimeManager.h"

namespace leaguerankingtest {

using krov::LeagueRankingInfoListPopup;

constexpr int64_t kNowMs = 1'800'000'000'000;  // 2027-01-15 08:00 UTC
// 24 * 60 * 60 * 1000. Season bounds are written as offsets from kNowMs in these units.
constexpr int64_t kDayMs = 86'400'000;

// One season as the server sends it: the number is bare, the times are milliseconds in quotes.
std::string Schedule(int no, int64_t startMs, int64_t endMs) {
    return R"({"no": )" + std::to_string(no) + R"(, "startTime": ")" + std::to_string(startMs) + R"(", "endTime": ")" +
           std::to_string(endMs) + R"(", "quests": [], "rewardLinks": []})";
}

// Ranks start at 1 but nicknames at P0, so the player of rank 2 is "P1". Players(4, 100) gives
// users 100 to 103 with ranks 1 to 4; a count of 0 gives an empty array.
std::string Players(int count, int firstUserNo) {
    std::string list;
    for (int i = 0; i < count; ++i)
        list += std::string(i ? "," : "") + R"({"userNo": )" + std::to_string(firstUserNo + i) + R"(, "rank": )" +
                std::to_string(i + 1) + R"(, "score": 100, "nick": "P)" + std::to_string(i) + R"("})";
    return "[" + list + "]";
}

// The shipped league ranking popup in the lobby's popup registry, reached
// through the wave panel's ranking button, with the requests kept whole.
class LeagueRankingPopupTest : public modestest::BattleMenuFixture {
protected:
    LeagueRankingPopupTest() {
        for (const char* path : {"UIPrefab/LeagueRankingInfoListPopup.json", "SimpleInfo/LeagueRankingSimpleInfo.json"})
            UseShippedData(path);
        // Fixed texts with placeholders, so the tests can spell out results: "Season 8", "2 to 12
        // letters", and a date with dots between year, month and day.
        UseUITexts({{"387", "Season {0}"}, {"468", "{0} to {1} letters"}, {"869", "{0}.{1}.{2}"}});
        ReloadPage();
        krov::GameRequestSender::Install([this](krov::HTTPRequest request, krov::GameInfoNetManager::ReplyHandler onReply) {
            requests.push_back({request.Type(), request.ToJsonText()});
            pending.push_back(std::move(onReply));
        });
        engine::GameObject* popups = engine::GameObject::Create("Popups");
        popups->AddComponent<engine::UIPanel>();
        krov::ResourceLoader::CreatePrefab("UIPrefab/LeagueRankingInfoListPopup", popups, false)
            ->SetName("253_LeagueRankingInfoListPopup");
        krov::PopupBase::InitializePopupBase(popups);
        // The server time given next is the moment the wall clock was just set to, so the gap
        // between the two is zero and countdowns start from kNowMs.
        wallClock().SetUtcMs(kNowMs);
        EXPECT_TRUE(krov::ServerTimeManager::instance().SetServerTimeGap(krov::ServerType::kLobby, std::to_string(kNowMs)));
        popup = krov::PopupBase::GetPopup<LeagueRankingInfoListPopup>(krov::UIPopupNo::kLeagueRankingInfoListPopup);
    }
    // Clears the popup registry, which is reached through static calls and would otherwise keep
    // this test's views.
    ~LeagueRankingPopupTest() override { krov::PopupBase::DestroyAllView(); }

    // Opens through the wave panel and answers the ranking request.
    void OpenWith(const std::string& reply) {
        page->OpenPageWithSpecifiedBattleMode(krov::BattleModeType::Wave);
        // Requests from opening the wave panel are dropped here, so the size check counts the
        // button's request alone.
        requests.clear();
        pending.clear();
        Click("11_BattleMenuPageModeDetailParent/20_Wave/31_RankingButton");
        ASSERT_EQ(requests.size(), 1u);
        EXPECT_EQ(requests[0].path, "ranking/league");
        EXPECT_FALSE(popup->isOpen()) << "nothing opens before the reply";
        AnswerLast(reply);
    }
    // Answers the newest request and forgets the older handlers, emptying the list before the
    // handler runs so that a follow-up request is kept. `requests` is left alone, which is why
    // tests clear it themselves before a step they count. A failed ASSERT ends this helper, not
    // the test that called it.
    void AnswerLast(const std::string& reply) {
        ASSERT_FALSE(pending.empty());
        auto onReply = std::move(pending.back());
        pending.clear();
        onReply(krov::HTTPResponse::Parse(reply));
    }
    engine::GameObject* Part(const std::string& path) { return popup->gameObject().Find(path); }
    std::string Text(const std::string& path) { return Part(path)->GetComponent<engine::UILabel>()->text(); }
    // Goes through the input field and the button's handler, so the length check in the popup is
    // part of what is tested.
    void Search(const std::string& nick) {
        Part("22_SearchInput")->GetComponent<engine::UIInput>()->SetValue(nick);
        popup->SearchButtonClick();
    }

    // Borrowed from the popup registry; the destructor removes it together with the other views.
    LeagueRankingInfoListPopup* popup = nullptr;
    // Path and body are kept apart so that the path can be compared whole: "ranking/league" must
    // not pass for "ranking/league/prev".
    struct Sent {
        std::string path;
        std::string body;
    };
    std::vector<Sent> requests;
};

TEST_F(LeagueRankingPopupTest, FourTopRankingsFillFourItemsAndTheLastOfTwoSeasonsIsNamed) {
    // Season 7 ended 30 days ago and season 8 ends in one day. Both are in the reply, and the
    // block must name the last one.
    OpenWith(R"({"rankings": )" + Players(9, 100) + R"(, "topRankings": )" + Players(4, 100) +
             R"(, "leagueSchedules": [)" + Schedule(7, kNowMs - 60 * kDayMs, kNowMs - 30 * kDayMs) + "," +
             Schedule(8, kNowMs - kDayMs, kNowMs + kDayMs) + "]}");
    ASSERT_TRUE(popup->isOpen());
    ASSERT_EQ(popup->topRankItems().size(), 6u);
    // There are six items for four players, so positions 0 to 3 are shown and 4 and 5 are hidden.
    for (size_t i = 0; i < 6; ++i) EXPECT_EQ(popup->topRankItems()[i]->gameObject().activeSelf(), i < 4) << i;
    EXPECT_EQ(Text("10_TopRankPlayerInfoListParent/2_TopRank/5_PlayerName"), "P1");
    EXPECT_EQ(popup->listViewerComponent()->dataList().size(), 9u);
    EXPECT_FALSE(Part("11_MyRankingInfoItemParent/MyRank")->activeSelf()) << "no own record, no own row";
    EXPECT_EQ(Text("50_CurrentSeasonInfo/1_SeasonName"), "Season 8");
    // Checks the beginning only, because the remaining time follows it and changes with the clock.
    EXPECT_EQ(Text("50_CurrentSeasonInfo/2_SeasonTime").rfind(krov::TableUIString::GetUIString(284), 0), 0u);
    EXPECT_FALSE(Part("51_PreviousSeasonInfo")->activeSelf());

    // Moves one second past the end of season 8, then runs three frames of half a second to let
    // the countdown notice.
    wallClock().AdvanceMs(kDayMs + 1000);
    for (int frame = 0; frame < 3; ++frame) StepClocks(0.5);
    EXPECT_EQ(Text("50_CurrentSeasonInfo/2_SeasonTime"), "-") << "the countdown ends in a dash";
}

TEST_F(LeagueRankingPopupTest, ThePreviousSideShowsItsDatesAndKeepsItsSideUnderTheLocationFilter) {
    OpenWith(R"({"rankings": [], "leagueSchedules": [)" + Schedule(8, kNowMs - kDayMs, kNowMs + kDayMs) + "]}");
    requests.clear();
    // The change of side is a request first; the flag and the blocks are checked after the answer.
    popup->ChangeKingdomRanking();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].path, "ranking/league/prev");
    // This reply carries a playerRanking, unlike the first test's, and that is what brings up the
    // own row.
    AnswerLast(R"({"rankings": )" + Players(2, 300) + R"(, "playerRanking": {"userNo": 5, "rank": 40, "nick": "Hero"},
                  "leagueSchedules": [)" + Schedule(7, kNowMs - 60 * kDayMs, kNowMs - 30 * kDayMs) + "]}");
    EXPECT_FALSE(popup->isShowCurrentRanking());
    EXPECT_TRUE(Part("51_PreviousSeasonInfo")->activeSelf());
    EXPECT_FALSE(Part("50_CurrentSeasonInfo")->activeSelf());
    // The bounds are 60 and 30 days before kNowMs, each put through the date text and joined with
    // a tilde.
    EXPECT_EQ(Text("51_PreviousSeasonInfo/2_SeasonTime"), "2026.11.16~2026.12.16");
    EXPECT_TRUE(Part("11_MyRankingInfoItemParent/MyRank")->activeSelf());

    requests.clear();
    // The filter must ask again on the side being shown, so the path stays the previous season's
    // and only the location in the body changes.
    popup->RankingLocationTypeChoiceItemClick(1);
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].path, "ranking/league/prev");
    EXPECT_NE(requests[0].body.find(R"("locationType":1)"), std::string::npos) << requests[0].body;
    AnswerLast(R"({"rankings": )" + Players(1, 400) + "}");
    EXPECT_FALSE(popup->isShowCurrentRanking());
    EXPECT_EQ(popup->listViewerComponent()->dataList().size(), 1u);
    EXPECT_EQ(Text("51_PreviousSeasonInfo/1_SeasonName"), krov::TableUIString::GetUIString(705))
        << "a reply without seasons shows the no-season block";

    requests.clear();
    // Created before the refused click, since it has to be listening when the error is written. It
    // stays alive for the check after the next click too.
    engine::LogCapture log;
    popup->RankingLocationTypeChoiceItemClick(99);
    EXPECT_TRUE(requests.empty());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "filterValueList index over. selectedValue= 99"));

    // Only a position past the filter's values is refused; any other is the filter sent.
    popup->RankingLocationTypeChoiceItemClick(-1);
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_NE(requests[0].body.find(R"("locationType":-1)"), std::string::npos) << requests[0].body;
    EXPECT_FALSE(log.Contains(engine::LogLevel::Error, "selectedValue= -1"));
}

TEST_F(LeagueRankingPopupTest, AnOpeningAsksForTheCurrentSideAndShowsItOnlyWithTheReply) {
    OpenWith(R"({"rankings": []})");
    // Puts the popup on the previous side before closing it. Otherwise the flag would already be
    // true at the reopening, and the test could not tell whether the request or the reply changes
    // it.
    popup->ChangeKingdomRanking();
    AnswerLast(R"({"rankings": []})");
    popup->ClosePopup();
    requests.clear();
    // Opening without data is allowed and still sends the ranking request.
    popup->OpenWithSetData(nullptr);
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].path, "ranking/league");
    EXPECT_FALSE(popup->isShowCurrentRanking()) << "a request that never answers leaves the side as it was";
    AnswerLast(R"({"rankings": []})");
    EXPECT_TRUE(popup->isOpen());
    EXPECT_TRUE(popup->isShowCurrentRanking());
}

// Without the stop, the running season's countdown went on writing its time
// over the no-season block of a later reply.
TEST_F(LeagueRankingPopupTest, ALaterReplyWithoutSeasonsStopsTheCountdownOfTheEarlierSeason) {
    OpenWith(R"({"rankings": [], "leagueSchedules": [)" + Schedule(8, kNowMs - kDayMs, kNowMs + kDayMs) + "]}");
    // The filter click is just a way to get a second reply into the open popup, this time one
    // without seasons.
    popup->RankingLocationTypeChoiceItemClick(1);
    AnswerLast(R"({"rankings": []})");
    EXPECT_EQ(Text("50_CurrentSeasonInfo/2_SeasonTime"), "-");
    // Season 8 still has a day to run, so a countdown left alive would replace the dash with a
    // time during these four seconds.
    for (int frame = 0; frame < 4; ++frame) StepClocks(1.0);
    EXPECT_EQ(Text("50_CurrentSeasonInfo/2_SeasonTime"), "-");
}

TEST_F(LeagueRankingPopupTest, ANicknameIsSearchedOnlyWithinTheLengthLimits) {
    OpenWith(R"({"rankings": []})");
    const std::string tooShortOrLong = "2 to 12 letters";
    struct Case {
        std::string nick;
        bool searched;
    };
    // The cases sit on both sides of each limit: 1 and 2 letters, 12 and 13 letters. The empty
    // name is apart because it has a message of its own.
    for (const Case& c : {Case{"", false}, Case{"a", false}, Case{"ab", true}, Case{"abcdefghijkl", true},
                          Case{"abcdefghijklm", false}}) {
        requests.clear();
        toasts.clear();
        Search(c.nick);
        EXPECT_EQ(requests.size(), c.searched ? 1u : 0u) << c.nick;
        if (c.searched) {
            EXPECT_NE(requests[0].body.find("\"nick\":\"" + c.nick + "\""), std::string::npos);
            // Answered so that the next case starts with no request waiting.
            AnswerLast(R"({"rankings": []})");
        } else {
            ASSERT_EQ(toasts.size(), 1u) << c.nick;
            EXPECT_EQ(toasts[0], c.nick.empty() ? krov::TableUIString::GetUIString(446) : tooShortOrLong);
        }
    }
}

TEST_F(LeagueRankingPopupTest, TheLocationChoicesAreTheFiltersTextsByPositionFromTheFirstOpening) {
    OpenWith(R"({"rankings": []})");
    const krov::TableKingdomFilterData* filter =
        krov::TableKingdomFilter::GetKingdomFilterByFilterType(krov::KingdomFilterType::LocationType);
    ASSERT_NE(filter, nullptr);
    // Position 2 is clicked below, so the filter needs at least three values.
    ASSERT_GE(filter->filterValueList().size(), 3u);
    // The argument includes inactive children, so the list is found even if it is folded away.
    auto* choices = Part("24_RankingLocationChoiceListParent")->GetComponentInChildren<krov::ChoiceList>(true);
    ASSERT_NE(choices, nullptr);
    EXPECT_EQ(choices->currentValue(), filter->filterBaseValue());
    const auto& rows = choices->choiceListItemList();
    ASSERT_EQ(rows.size(), filter->filterValueList().size());
    // Each row is compared with the filter text at the same index; the check for empty text
    // catches a label and a table text that are both blank and so would match.
    for (size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i]->itemValue(), static_cast<int>(i)) << "a choice is its position";
        EXPECT_EQ(rows[i]->labelText(), filter->kingdomFilterStringTextList().at(i));
        EXPECT_FALSE(rows[i]->labelText().empty()) << i;
    }

    requests.clear();
    // Clicks the widget, not the popup's method, and so covers the path from the row to the
    // request. The choice made here is also what the change of side below has to undo.
    choices->ChoiceListItemClick(2);
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].path, "ranking/league");
    EXPECT_NE(requests[0].body.find(R"("locationType":2)"), std::string::npos) << requests[0].body;
    AnswerLast(R"({"rankings": []})");
    EXPECT_EQ(choices->currentValue(), 2);
    EXPECT_EQ(popup->rankingLocationTypeValue(), 2);

    requests.clear();
    popup->ChangeKingdomRanking();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_NE(requests[0].body.find("\"locationType\":" + std::to_string(filter->filterBaseValue())), std::string::npos)
        << "a change of side starts over from the default filter";
}

// Season times come from the server as text; one that does not read stops
// at the season block with a logged error instead of the reply's handler.
TEST_F(LeagueRankingPopupTest, AnUnreadableSeasonTimeShowsADashAndTheRestOfThePopup) {
    // OpenWith handles the reply before it returns, so the capture has to start ahead of it.
    engine::LogCapture log;
    OpenWith(R"({"rankings": )" + Players(3, 100) + R"(, "topRankings": )" + Players(1, 100) +
             R"(, "leagueSchedules": [{"no": 8, "startTime": "soon", "endTime": "later", "quests": [], "rewardLinks": []}]})");
    ASSERT_TRUE(popup->isOpen());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "[LeagueRankingInfoListPopup] SeasonInfo, "));
    // The name needs only the season's number, so it appears although the times cannot be read;
    // list and top ranks are filled as well.
    EXPECT_EQ(Text("50_CurrentSeasonInfo/1_SeasonName"), "Season 8");
    EXPECT_EQ(Text("50_CurrentSeasonInfo/2_SeasonTime"), "-");
    EXPECT_EQ(popup->listViewerComponent()->dataList().size(), 3u);
    EXPECT_TRUE(popup->topRankItems()[0]->gameObject().activeSelf());
}

TEST_F(LeagueRankingPopupTest, AnItemOfUserZeroAsksForNoProfile) {
    OpenWith(R"({"rankings": [], "topRankings": [{"userNo": 0, "rank": 1, "score": 1, "nick": "Nobody"},
                                                 {"userNo": 77, "rank": 2, "score": 1, "nick": "Some"}]})");
    requests.clear();
    Part("10_TopRankPlayerInfoListParent/1_TopRank")->GetComponent<engine::UIButton>()->OnPointerClick();
    EXPECT_TRUE(requests.empty());
    // The counterpart to the click above: a real user number sends the request, which shows that
    // the first button's silence comes from user 0.
    Part("10_TopRankPlayerInfoListParent/2_TopRank")->GetComponent<engine::UIButton>()->OnPointerClick();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].path, "get_another_user");
    EXPECT_NE(requests[0].body.find(R"("anotherUserNo":77)"), std::string::npos) << requests[0].body;
}

// A layout is a contract: a top-rank child or item parent without its item
// is a reported miss naming where it is, and the other items still work.
TEST_F(LeagueRankingPopupTest, ATopRankChildWithoutItsItemIsALayoutMiss) {
    std::string text;
    ASSERT_TRUE(engine::ReadFile(std::string(KROV_SOURCE_DATA_DIR) + "/UIPrefab/LeagueRankingInfoListPopup.json", text));
    nlohmann::json layout = nlohmann::json::parse(text);
    for (nlohmann::json& part : layout["children"]) {
        if (part["name"] == "10_TopRankPlayerInfoListParent") {
            nlohmann::json& last = part["children"].back();
            // Guards the edit: if the layout's last child were another one, the missing component
            // would be reported under a different path than the one expected below.
            ASSERT_EQ(last["name"], "6_TopRank");
            // Copies the components except the rank item, so the child itself stays in the layout
            // and only its item is gone.
            nlohmann::json kept = nlohmann::json::array();
            for (const nlohmann::json& component : last["components"])
                if (component["type"] != "ArenaRankingTopRankPlayerInfoListItem") kept.push_back(component);
            last["components"] = kept;
        }
        if (part["name"] == "11_MyRankingInfoItemParent") part["children"].clear();
    }
    // Saved under a new name in the test's data folder, so the edited layout loads beside the
    // shipped one that the fixture already uses.
    dataDir().Write("UIPrefab/EditedLeagueRanking.json", layout.dump());
    engine::LogCapture log;
    // Built without a parent and outside the registry, so it is reached through its component and
    // not through GetPopup.
    auto* edited = krov::ResourceLoader::CreatePrefab("UIPrefab/EditedLeagueRanking", nullptr, false)
                       ->GetComponent<LeagueRankingInfoListPopup>();
    ASSERT_NE(edited, nullptr);
    edited->OpenPopup(true, false, false);
    EXPECT_TRUE(log.Contains("[Layout] component ArenaRankingTopRankPlayerInfoListItem missing under LeagueRankingInfoListPopup/10_TopRankPlayerInfoListParent/6_TopRank"));
    EXPECT_TRUE(log.Contains("[Layout] component ArenaRankingTopRankPlayerInfoListItem missing under LeagueRankingInfoListPopup/11_MyRankingInfoItemParent"));
    // Six children, one without its item: the five others are still collected.
    EXPECT_EQ(edited->topRankItems().size(), 5u);
    edited->ClosePopup();
}

}  // namespace leaguerankingtest
