/*
 * Drives the kingdom ranking popup against canned server replies and checks the labels, medals,
 * panels and requests that result. The fixture builds the popup from its layout, pins the clock
 * and installs a request sender that answers at once from a JSON string, so a test sets that
 * string, calls a popup method and can assert on the next line. The path of a sent request lands
 * in a shared list, and comparing its size before and after an action shows whether the action
 * asked the server anything. Some tests swap in their own sender to read request bodies or to
 * withhold the reply.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "KingdomViewFixture.h"
#include "engine/Layout.h"
#include "engine/Resources.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Widgets.h"
#include "framework/ResourceLoader.h"
#include "framework/enums/ServerType.h"
#include "kingdom/views/KingdomRankingInfoListPopup.h"
#include "state/records/kingdom/KingdomRankingRecords.h"
#include "tables/content/KingdomTables.h"
#include "tables/core/TableUIString.h"
#include "widgets/CommonWidgets.h"
#include "widgets/KingdomMarkItem.h"
#include "wire/http/ServerTimeManager.h"

namespace kingdom_ranking_info_list_popup_test {

using kingdomtest::InfoStandIn;
using krov::HTTPResponse;
using krov::UIViewNo;

// Milliseconds, past the 32-bit range, hence int64_t. The schedules in the replies are placed
// around it: an end of 1799500000000 is 500,000,000 ms in the past, and 1801000000000 is
// 1,000,000,000 ms ahead, about 11.6 days.
constexpr int64_t kNowMs = 1'800'000'000'000;

// Builds one ranking record; rank is the first argument although kingdomNo comes first in the
// JSON, so Ranked(1, 11) is kingdom 11 at rank 1. The kingdomMaxMemberCount of 2 is a position in
// the limit table, not a number of members, which is why four members do not exceed it.
std::string Ranked(int rank, int kingdomNo) {
    return R"({"kingdomNo": )" + std::to_string(kingdomNo) + R"(, "rank": )" + std::to_string(rank) +
           R"(, "kingdomName": "[FF0000]K", "kingdomMemberCount": 4, "kingdomMaxMemberCount": 2, "kingdomMarks": []})";
}

// The shipped member limits are 10, 20 and 30 (positions 0 to 2).
class KingdomRankingInfoListPopupTest : public kingdomtest::KingdomViewFixture {
protected:
    // The order matters: component types are registered before the layouts that name them are
    // built, and the popup can be fetched only once BuildPopups has run.
    KingdomRankingInfoListPopupTest()
        : KingdomViewFixture({"UIPrefab/KingdomRankingInfoListPopup.json", "SimpleInfo/KingdomRankingSimpleInfo.json",
                              "ListItem/KingdomMarkItem.json"}) {
        krov::RegisterCommonWidgetComponents();
        engine::ComponentRegistry::Global().Register<krov::KingdomMarkItem>("KingdomMarkItem");
        wallClock().SetUtcMs(kNowMs);
        // Comes after the clock is set, so whatever this call reads from the clock is already
        // kNowMs.
        krov::ServerTimeManager::instance().GetServerTimeUnitData(krov::ServerType::kLobby);
        // Replies inside the send call itself, so no test has to wait or step for a response. The
        // string is parsed anew for each request, which lets a test change the reply between two
        // calls, and the path is recorded before the reply is handled, keeping the list in sending
        // order.
        krov::GameRequestSender::Install(
            [this](krov::HTTPRequest request, krov::GameInfoNetManager::ReplyHandler onReply) {
                paths.push_back(request.Type());
                onReply(HTTPResponse::Parse(reply));
            });
        // Stands in for the kingdom page, so that a test can read which kingdom number a tap
        // passed to it.
        BuildViews(R"({"name": "20_Page", "components": [{"type": "InfoStandIn"}]})");
        BuildPopups(R"({"name": "254_KingdomRankingInfoListPopup", "layout": "UIPrefab/KingdomRankingInfoListPopup"})");
        popup = krov::PopupBase::GetPopup<krov::KingdomRankingInfoListPopup>(krov::UIPopupNo::kKingdomRankingInfoListPopup);
    }
    // Collects the rows a player would see: cells of another type and cells whose object is
    // inactive are left out. The pointers are borrowed from the popup's cells, so fetch them again
    // after anything that redraws the list.
    std::vector<krov::KingdomRankingSimpleInfo*> Rows() const {
        std::vector<krov::KingdomRankingSimpleInfo*> rows;
        for (const auto& cell : popup->simpleInfoList())
            if (auto* row = dynamic_cast<krov::KingdomRankingSimpleInfo*>(cell.get()); row && row->gameObject().activeSelf())
                rows.push_back(row);
        return rows;
    }

    // Borrowed from PopupBase, not owned by the fixture.
    krov::KingdomRankingInfoListPopup* popup = nullptr;
    // JSON text for the next replies. It starts empty, so a test fills it before the first call
    // that sends a request.
    std::string reply;
};

// The reply carries two top records and four list records, so the list and the top slots can be
// told apart by their counts.
TEST_F(KingdomRankingInfoListPopupTest, RowsShowMedalsForTheTopThreeAndTheLimitAtTheRecordsPosition) {
    reply = R"({"kingdomSchedules": [], "topRankings": [)" + Ranked(1, 11) + "," + Ranked(2, 12) + R"(], "rankings": [)" +
            Ranked(1, 11) + "," + Ranked(2, 12) + "," + Ranked(3, 13) + "," + Ranked(4, 14) + "]}";
    popup->OpenViewWithSetData();
    ASSERT_TRUE(popup->isOpen());
    EXPECT_EQ(paths.back(), "ranking/kingdom");
    auto rows = Rows();
    ASSERT_EQ(rows.size(), 4u);
    const char* medals[] = {"gold_medal_icon", "silver_icon", "copper_icon"};
    for (size_t i = 0; i < 3; ++i) EXPECT_EQ(rows[i]->gameObject().Find("2_Medal")->GetComponent<engine::UISprite>()->spriteName, medals[i]);
    // Rank 4 has no medal, so the object is hidden; the loop above therefore stops at three rows.
    EXPECT_FALSE(rows[3]->gameObject().Find("2_Medal")->activeSelf());
    EXPECT_FALSE(rows[0]->gameObject().Find("3_DeltaRankParent/DeltaRank")->activeSelf()) << "the rank change never shows";
    // The record holds 4 members and limit position 2, and position 2 is 30, giving "4/30".
    EXPECT_EQ(rows[0]->gameObject().Find("9_Members")->GetComponent<engine::UILabel>()->text(), "4/30");
    EXPECT_EQ(rows[0]->gameObject().Find("6_Name")->GetComponent<engine::UILabel>()->text(), "[FF0000]K") << "names keep their colour codes";

    const auto& tops = popup->topRankItems();
    // The slots are fixed at three however many records arrive; an unused slot is hidden rather
    // than removed.
    ASSERT_EQ(tops.size(), 3u);
    EXPECT_TRUE(tops[1]->gameObject().activeSelf());
    EXPECT_FALSE(tops[2]->gameObject().activeSelf()) << "two records leave the third slot hidden";
    EXPECT_FALSE(popup->gameObject().Find("11_MyKingdom/1_Top")->activeSelf()) << "no ranked kingdom of the player";
}

// One tap must do both things: hand kingdom 11 to the page and close the popup.
TEST_F(KingdomRankingInfoListPopupTest, TappingATopKingdomOpensItsPageAndClosesThePopup) {
    reply = R"({"topRankings": [)" + Ranked(1, 11) + R"(], "rankings": []})";
    popup->OpenViewWithSetData();
    popup->topRankItems()[0]->ItemClick();
    auto* page = krov::ContentsUIBase::GetView<InfoStandIn>(UIViewNo::kKingdomInfoView);
    EXPECT_EQ(page->shown, 11);
    EXPECT_FALSE(popup->isOpen());
}

// A top item shows the kingdom's level in UI string 432, its king, members of
// the limit and score; the player's own kingdom below the top three shows its
// rank without a medal.
TEST_F(KingdomRankingInfoListPopupTest, TopItemsShowLevelKingMembersAndScoreAndRankFourHasNoMedal) {
    // The two limit positions differ on purpose: position 1 gives the top item "4/20" and position
    // 0 gives the player's own kingdom "2/10", so a mix-up between the records would show.
    reply = R"({"topRankings": [{"kingdomNo": 11, "rank": 1, "score": 900, "kingdomName": "North", "kingdomLevel": 3,
                "kingNick": "Hero", "kingdomMemberCount": 4, "kingdomMaxMemberCount": 1, "kingdomMarks": []}],
                "rankings": [], "playerKingdomRanking": {"kingdomNo": 14, "rank": 4, "score": 7, "kingdomName": "Mine",
                "kingdomMemberCount": 2, "kingdomMaxMemberCount": 0, "kingdomMarks": []}})";
    // Makes the stub return the real table text in place of a tag such as "UI446", because the
    // level check needs the string's "{0}" placeholder. It is set before opening, as the labels
    // are filled then.
    testsupport::UpperStub::Get().uiString = [](int no) { return krov::TableUIString::GetUIString(no); };
    popup->OpenViewWithSetData();
    auto text = [](engine::GameObject& item, const char* part) { return item.Find(part)->GetComponent<engine::UILabel>()->text(); };
    engine::GameObject& top = popup->topRankItems()[0]->gameObject();
    std::string level = krov::TableUIString::GetUIString(432);
    // Replaces the three characters of "{0}" with the level 3. If string 432 had no placeholder,
    // find would return npos and replace would throw std::out_of_range, failing the test.
    level.replace(level.find("{0}"), 3, "3");
    EXPECT_EQ(text(top, "1_Rank"), "1");
    EXPECT_EQ(top.Find("2_Medal")->GetComponent<engine::UISprite>()->spriteName, "gold_medal_icon");
    EXPECT_EQ(text(top, "4_Level"), level);
    EXPECT_EQ(text(top, "5_Name"), "North");
    EXPECT_EQ(text(top, "6_King"), "Hero");
    EXPECT_EQ(text(top, "8_Members"), "4/20");
    EXPECT_EQ(text(top, "9_Score"), "900");
    engine::GameObject* mine = popup->gameObject().Find("11_MyKingdom/1_Top");
    ASSERT_TRUE(mine->activeSelf());
    EXPECT_EQ(text(*mine, "1_Rank"), "4");
    EXPECT_FALSE(mine->Find("2_Medal")->activeSelf());
    EXPECT_EQ(text(*mine, "8_Members"), "2/10");
}

// A top item of the shipped popup: the medal of each of the first three ranks, none from rank 4, the rank in its
// label whatever the medal; SetUI draws the kept record again, and an item left without a record draws nothing.
TEST_F(KingdomRankingInfoListPopupTest, ATopItemShowsTheMedalOfItsRankAndRedrawsItsRecord) {
    // Empty rankings are enough here: the top slots exist without records, and the test feeds one
    // of them by hand.
    reply = R"({"topRankings": [], "rankings": []})";
    popup->OpenViewWithSetData();
    ASSERT_FALSE(popup->topRankItems().empty());
    krov::KingdomTopRankKingdomInfoItem* item = popup->topRankItems()[0];
    engine::GameObject& object = item->gameObject();
    auto* rank = object.Find("1_Rank")->GetComponent<engine::UILabel>();
    engine::GameObject* medal = object.Find("2_Medal");
    const struct {
        int rank;
        const char* sprite;
    } cases[] = {{1, "gold_medal_icon"}, {2, "silver_icon"}, {3, "copper_icon"}, {4, nullptr}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rank);
        item->SetData(krov::KingdomRankingData::ConvertToData(HTTPResponse::Parse(Ranked(c.rank, 11))));
        EXPECT_EQ(rank->text(), std::to_string(c.rank));
        EXPECT_EQ(medal->activeSelf(), c.sprite != nullptr);
        if (c.sprite) {
            EXPECT_EQ(medal->GetComponent<engine::UISprite>()->spriteName, c.sprite);
        }
        const char* table = krov::KingdomTopRankKingdomInfoItem::TOP_RANK_COUNT_MARK_IMAGE_NAME(c.rank);
        // The lookup gives null for rank 4, and a std::string must not be built from null, so both
        // sides turn null into an empty string before comparing.
        EXPECT_EQ(table ? std::string(table) : "", c.sprite ? std::string(c.sprite) : "");
        // Spoils the label first, so the check after SetUI passes only if SetUI really wrote the
        // rank again.
        rank->SetText("stale");
        item->SetUI();
        EXPECT_EQ(rank->text(), std::to_string(c.rank)) << "redrawn from the kept record";
    }
    // Null data hides the item and also drops the kept record; that is why the SetUI below leaves
    // "stale" in place instead of bringing back rank 4.
    item->SetData(nullptr);
    EXPECT_FALSE(object.activeSelf());
    rank->SetText("stale");
    item->SetUI();
    EXPECT_EQ(rank->text(), "stale");
}

// An item nobody gave a tap action answers a tap with nothing.
TEST_F(KingdomRankingInfoListPopupTest, ATopItemWithoutATapActionIgnoresTaps) {
    // Built outside the popup, so nothing has given the item a tap action. The prefab has no label
    // or medal children either, so SetData also has to cope with their absence.
    engine::GameObject* loose = engine().Instantiate(
        engine::Prefab("Loose", R"({"name": "Loose", "components": [{"type": "UIButton"}, {"type": "KingdomTopRankKingdomInfoItem"}]})"),
        nullptr);
    auto* item = loose->GetComponent<krov::KingdomTopRankKingdomInfoItem>();
    item->SetData(krov::KingdomRankingData::ConvertToData(HTTPResponse::Parse(Ranked(1, 11))));
    EXPECT_TRUE(loose->activeSelf());
    // Goes through the button rather than calling ItemClick, which covers the link between the two
    // components as well.
    loose->GetComponent<engine::UIButton>()->OnPointerClick();
    EXPECT_EQ(krov::ContentsUIBase::GetView<InfoStandIn>(UIViewNo::kKingdomInfoView)->shown, 0);
    // The popup was never opened in this test, so the list is empty from the start and a single
    // request would show.
    EXPECT_TRUE(paths.empty());
}

TEST_F(KingdomRankingInfoListPopupTest, ARowGivenDataOfAnotherKindKeepsNoKingdomForATap) {
    reply = R"({"kingdomSchedules": [], "topRankings": [], "rankings": [)" + Ranked(1, 11) + "]}";
    popup->OpenViewWithSetData();
    auto rows = Rows();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0]->kingdomNo(), 11u);
    // A plain DataStructBase is not a ranking record. The row must reset its number from 11 to 0
    // rather than keep the kingdom it showed before.
    rows[0]->SetSimpleInfo(std::make_shared<krov::DataStructBase>());
    EXPECT_EQ(rows[0]->kingdomNo(), 0u) << "a later tap opens nothing";
}

TEST_F(KingdomRankingInfoListPopupTest, ThePreviousSeasonNamesItsRoundCountAndIsNotSorted) {
    // The season ended before kNowMs, so its panel shows a date range instead of a countdown. The
    // round count of 12 appears at the end of the expected label "UI70712", after the tag of
    // string 707.
    reply = R"({"kingdomSchedules": [{"type": 3, "no": 4, "startTime": "1799000000000", "endTime": "1799500000000"}],
                "rankings": [], "roundCount": 12})";
    popup->OpenViewWithSetData();
    popup->ChangeKingdomRanking();
    EXPECT_EQ(paths.back(), "ranking/kingdom/prev");
    EXPECT_FALSE(popup->isShowCurrentRanking());
    auto& panel = *popup->gameObject().Find("51_PreviousSeason");
    EXPECT_TRUE(panel.activeSelf());
    EXPECT_EQ(panel.Find("3_RoundName")->GetComponent<engine::UILabel>()->text(), "UI70712");
    EXPECT_NE(panel.Find("2_SeasonTime")->GetComponent<engine::UILabel>()->text().find('~'), std::string::npos)
        << "an ended season shows its dates";
    // Counted after the switch, which itself sends a request; the sort tap that follows must add
    // none.
    const size_t sent = paths.size();
    popup->RankingKingdomSortTypeChoiceItemClick(1);
    EXPECT_EQ(paths.size(), sent);
}

TEST_F(KingdomRankingInfoListPopupTest, ARunningSeasonOffersBothChoicesAndThePreviousOneOnlyTheLocation) {
    reply = R"({"kingdomSchedules": [{"type": 3, "no": 5, "startTime": "1799000000000", "endTime": "1801000000000"}],
                "rankings": []})";
    popup->OpenViewWithSetData();
    // Reads the state of the button that opens a choice list, given the name of the list's object.
    auto enabled = [this](const char* list) {
        return popup->gameObject().Find(std::string(list) + "/List/2_Open")->GetComponent<engine::UIButton>()->isEnabled();
    };
    EXPECT_TRUE(enabled("24_Location"));
    EXPECT_TRUE(enabled("25_Sort"));
    popup->ChangeKingdomRanking();
    EXPECT_TRUE(enabled("24_Location"));
    EXPECT_FALSE(enabled("25_Sort"));

    // Returns to the current ranking before the sender is replaced, so the switch's own request is
    // not among the captured bodies.
    popup->ChangeKingdomRanking();
    std::vector<nlohmann::json> bodies;
    // Captures the local vector by reference, so requests may go through this sender only while
    // the test body is running. It does not record paths.
    krov::GameRequestSender::Install([this, &bodies](krov::HTTPRequest request, krov::GameInfoNetManager::ReplyHandler onReply) {
        bodies.push_back(nlohmann::json::parse(request.ToJsonText()));
        onReply(HTTPResponse::Parse(reply));
    });
    popup->gameObject().Find("22_Input")->GetComponent<engine::UIInput>()->SetValue("North");
    popup->SearchButtonClick();
    ASSERT_EQ(bodies.size(), 1u);
    EXPECT_EQ(bodies.back()["name"], "North");
    popup->RankingLocationTypeChoiceItemClick(1);
    // Were no request sent, the last body would still be the search for "North", so this check
    // also proves that the location choice asked the server.
    EXPECT_EQ(bodies.back()["name"], "") << "a new location asks without the name";
    EXPECT_EQ(bodies.back()["locationType"], 1);
}

TEST_F(KingdomRankingInfoListPopupTest, TheSearchTypeButtonCyclesItsLabelWithoutAsking) {
    reply = R"({"rankings": []})";
    popup->OpenViewWithSetData();
    auto* label = popup->gameObject().Find("21_SearchType")->GetComponentInChildren<engine::UILabel>(true);
    const std::string first = label->text();
    EXPECT_EQ(first, krov::TableUIString::GetUIString(24005)) << "a search by kingdom name";
    // The label alone changes on a press; the count taken here must still hold after two presses.
    const size_t sent = paths.size();
    popup->SearchTypeButtonClick();
    EXPECT_EQ(label->text(), krov::TableUIString::GetUIString(24006)) << "a search by nickname";
    popup->SearchTypeButtonClick();
    EXPECT_EQ(label->text(), first) << "two search types: the second press wraps to the first";
    EXPECT_EQ(paths.size(), sent);
}

// A text the search type refuses is toasted and never sent: an empty one, a kingdom name or a nickname outside
// the shipped limits (2 to 12 characters); an index outside a choice row is logged and changes nothing.
TEST_F(KingdomRankingInfoListPopupTest, ARefusedSearchOrChoiceSendsNothing) {
    reply = R"({"rankings": []})";
    popup->OpenViewWithSetData();
    auto* input = popup->gameObject().Find("22_Input")->GetComponent<engine::UIInput>();
    struct Case { int searchTypePresses; const char* text; const char* toast; };
    // The long texts are 19 and 15 characters against a maximum of 12, the short ones a single
    // character against a minimum of 2. The toast tells the cases apart: UI446 for empty, UI429
    // for a kingdom name, UI468 for a nickname.
    for (const Case& c : {Case{0, "", "UI446"}, Case{0, "N", "UI429"}, Case{0, "Northwind-Northwind", "UI429"},
                          Case{1, "R", "UI468"}, Case{1, "Road1Road1Road1", "UI468"}}) {
        // Two switches put the search type back to the kingdom name, so the presses of an earlier
        // case do not carry over. They send requests of their own, hence the count is taken after
        // them.
        popup->ChangeKingdomRanking();
        popup->ChangeKingdomRanking();  // back on the current ranking, options at their start
        for (int i = 0; i < c.searchTypePresses; ++i) popup->SearchTypeButtonClick();
        toasts.clear();
        const size_t sent = paths.size();
        input->SetValue(c.text);
        popup->SearchButtonClick();
        EXPECT_EQ(toasts, std::vector<std::string>{c.toast}) << c.text;
        EXPECT_EQ(paths.size(), sent) << c.text;
    }
    const size_t sent = paths.size();
    // Both choices are tried on the current ranking, where a valid index would be accepted, so it
    // is the index 99 that stops the request.
    popup->RankingLocationTypeChoiceItemClick(99);
    popup->RankingKingdomSortTypeChoiceItemClick(99);
    EXPECT_EQ(paths.size(), sent);
}

// The kingdom-name limits are those of kingdom row 1 as the popup read it at
// its initialisation: a kingdom table read again later does not move them.
TEST_F(KingdomRankingInfoListPopupTest, TheNameLimitsAreTheKingdomRowReadAtInitialisation) {
    reply = R"({"rankings": []})";
    popup->OpenViewWithSetData();
    // Has to come after the popup exists, since the limits under test are those it read before
    // this second read.
    RereadKingdomTableWithLongerNames();

    toasts.clear();
    const size_t sent = paths.size();
    popup->gameObject().Find("22_Input")->GetComponent<engine::UIInput>()->SetValue("N");
    popup->SearchButtonClick();
    EXPECT_EQ(toasts, std::vector<std::string>{"UI429"});
    EXPECT_EQ(paths.size(), sent);
}

// A running season counts down with UI string 284 before the time left; a round already ended shows "-".
TEST_F(KingdomRankingInfoListPopupTest, ARunningSeasonCountsDownAndAnEndedRoundShowsADash) {
    // The entry of type 3 feeds the season labels and the one of type 1 the round labels. The
    // season still has 1,000,000,000 ms to run, while the round ended 500,000,000 ms ago.
    reply = R"({"kingdomSchedules": [{"type": 3, "no": 5, "startTime": "1799000000000", "endTime": "1801000000000"},
                                     {"type": 1, "no": 9, "idx": 2, "startTime": "1799000000000", "endTime": "1799500000000"}],
                "rankings": []})";
    popup->OpenViewWithSetData();
    Step();
    auto& panel = *popup->gameObject().Find("50_CurrentSeason");
    EXPECT_EQ(panel.Find("1_SeasonName")->GetComponent<engine::UILabel>()->text(), "UI387");
    // rfind with position 0 can match only at the start of the text, so this tests the prefix and
    // leaves the remaining time unchecked.
    EXPECT_EQ(panel.Find("2_SeasonTime")->GetComponent<engine::UILabel>()->text().rfind("UI284", 0), 0u);
    EXPECT_EQ(panel.Find("4_RoundTime")->GetComponent<engine::UILabel>()->text(), "-");
}

// A drawing stops the countdowns of the one before: a season that has gone
// from the reply keeps its "-", which the last season's timer would else
// write over at its next tick.
TEST_F(KingdomRankingInfoListPopupTest, ASeasonGoneFromTheReplyKeepsItsDashWithoutTheLastSeasonsCountdown) {
    reply = R"({"kingdomSchedules": [{"type": 3, "no": 5, "startTime": "1799000000000", "endTime": "1801000000000"}],
                "rankings": []})";
    popup->OpenViewWithSetData();
    Step();
    auto* seasonTime = popup->gameObject().Find("50_CurrentSeason")->Find("2_SeasonTime")->GetComponent<engine::UILabel>();
    // Confirms that a countdown is running first; without it the final "-" would prove nothing
    // about stopping one.
    ASSERT_EQ(seasonTime->text().rfind("UI284", 0), 0u);

    reply = R"({"kingdomSchedules": [], "rankings": []})";
    // Away and back again, so the current ranking is requested and drawn once more, now from the
    // reply without schedules.
    popup->ChangeKingdomRanking();
    popup->ChangeKingdomRanking();
    // Moves the wall clock and the engine together by a second, three times, giving a leftover
    // timer several chances to overwrite the dash.
    for (int second = 0; second < 3; ++second) {
        wallClock().AdvanceMs(1000);
        Step(1.0);
    }
    EXPECT_EQ(seasonTime->text(), "-");
}

// A drawing fills the hidden season panel too, from its own ranking's results.
TEST_F(KingdomRankingInfoListPopupTest, OpeningOnTheCurrentSeasonAlsoDrawsTheHiddenPreviousPanel) {
    reply = R"({"kingdomSchedules": [{"type": 3, "no": 5, "startTime": "1799000000000", "endTime": "1801000000000"}],
                "rankings": []})";
    popup->OpenViewWithSetData();
    auto& previous = *popup->gameObject().Find("51_PreviousSeason");
    // The panel is inactive, yet its labels below are already filled. UI705 and UI706 are the
    // texts for a ranking that has no results so far.
    EXPECT_FALSE(previous.activeSelf());
    EXPECT_EQ(previous.Find("1_SeasonName")->GetComponent<engine::UILabel>()->text(), "UI705")
        << "no previous season asked yet";
    EXPECT_EQ(previous.Find("3_RoundName")->GetComponent<engine::UILabel>()->text(), "UI706");
}

// Opening asks for the current ranking, but the popup turns to it only on the
// reply: a request that fails leaves the previous season shown and said.
TEST_F(KingdomRankingInfoListPopupTest, OpeningTurnsToTheCurrentSeasonOnlyOnItsReply) {
    reply = R"({"kingdomSchedules": [], "rankings": []})";
    popup->OpenViewWithSetData();
    popup->ChangeKingdomRanking();
    ASSERT_FALSE(popup->isShowCurrentRanking());
    // Records the path but never calls the reply handler, which is how a failed request looks to
    // the popup.
    krov::GameRequestSender::Install([this](krov::HTTPRequest request, krov::GameInfoNetManager::ReplyHandler) {
        paths.push_back(request.Type());
    });
    popup->OpenViewWithSetData();
    EXPECT_EQ(paths.back(), "ranking/kingdom");
    EXPECT_FALSE(popup->isShowCurrentRanking());
    EXPECT_TRUE(popup->gameObject().Find("51_PreviousSeason")->activeSelf());
    const size_t sent = paths.size();
    // The sort choice follows the ranking on screen, not the one last asked for, so it is refused
    // even though the current ranking was just requested.
    popup->RankingKingdomSortTypeChoiceItemClick(1);
    EXPECT_EQ(paths.size(), sent) << "the previous season is still the one shown, and it has no sort";

    // Answers again, so the same opening call now completes and the popup swaps its two panels.
    krov::GameRequestSender::Install([this](krov::HTTPRequest request, krov::GameInfoNetManager::ReplyHandler onReply) {
        paths.push_back(request.Type());
        onReply(HTTPResponse::Parse(reply));
    });
    popup->OpenViewWithSetData();
    EXPECT_TRUE(popup->isShowCurrentRanking());
    EXPECT_TRUE(popup->gameObject().Find("50_CurrentSeason")->activeSelf());
    EXPECT_FALSE(popup->gameObject().Find("51_PreviousSeason")->activeSelf());
}

}  // namespace kingdom_ranking_info_list_popup_test
