/*
 * Drives the hall of fame page, its season list popup and its season ranking popup from canned
 * replies, without a network. The fixture loads the shipped layouts, puts a recording sender in
 * place of the real one and answers a request inside the call that sends it, so a test checks the
 * screen straight after a click. A test fills the reply table first, then opens a view or popup,
 * then reads labels, active flags and the recorded requests. Clicks that lead to another page end
 * in a small view that remembers the number it was opened with.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/Layout.h"
#include "engine/Log.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Widgets.h"
#include "framework/BackButton.h"
#include "framework/ContentsUIBase.h"
#include "framework/PopupBase.h"
#include "framework/ViewFixture.h"
#include "kingdom/KingdomComponents.h"
#include "kingdom/halloffame/EndedSeasonSimpleInfo.h"
#include "kingdom/halloffame/HallOfFameView.h"
#include "kingdom/halloffame/KingdomHallOfFamePopups.h"
#include "net/http/GameInfoNetManager.h"
#include "net/http/GameRequestSender.h"
#include "state/StorageUser.h"
#include "state/records/kingdom/KingdomRankingRecords.h"
#include "tables/indexes/DropTablesAndIndexes.h"
#include "widgets/CommonWidgets.h"
#include "widgets/KingdomMarkItem.h"
#include "widgets/MultiPurpose.h"
#include "wire/http/HTTPRequest.h"
#include "wire/http/HTTPResponse.h"

namespace hall_of_fame_test {

using krov::HTTPResponse;
using krov::UIViewNo;

// Stands in for the ranking hub and the kingdom page.
class ViewStandIn : public krov::ContentsUIBase, public krov::ContentsSetDataView {
public:
    // The number is stored before the view opens, so it is already readable once the view is
    // active.
    void OpenViewWithSetData(int64_t record) override {
        shown = record;
        OpenView();
    }
    // Stays 0 until some click opens the view with a number, so 0 together with an inactive view
    // means that nothing was opened.
    int64_t shown = 0;

protected:
    void OnInitialize() override {}
};

// Builds one kingdom object as JSON text. The extra fields are pasted in before the closing brace,
// so they must bring their own leading comma: number 4 with a seasonNo of 2 becomes {"kingdomNo":
// 4, "kingdomMarks": [], "seasonNo": 2}.
std::string Kingdom(uint64_t no, const std::string& more = "") {
    return R"({"kingdomNo": )" + std::to_string(no) + R"(, "kingdomMarks": [])" + more + "}";
}

// Sets up the views, popups and request recorder anew for a test. The order in the constructor
// matters: components, layouts and sheets come first, because instantiating the prefabs looks them
// up by name.
class HallOfFameTest : public viewtest::ViewFixture {
protected:
    HallOfFameTest() {
        // Tables are dropped here and again in the destructor, so a test neither inherits loaded
        // sheets nor leaves its own behind.
        testsupport::DropTablesAndIndexes();
        krov::RegisterKingdomComponents();
        krov::RegisterCommonWidgetComponents();
        // The prefab text below names this type as a string, so it has to be registered before the
        // views are instantiated.
        engine::ComponentRegistry::Global().Register<ViewStandIn>("ViewStandIn");
        engine::ComponentRegistry::Global().Register<krov::KingdomMarkItem>("KingdomMarkItem");
        for (const char* layout : {"UIPrefab/HallOfFameView.json", "UIPrefab/KingdomHallOfFameListPopup.json",
                                   "UIPrefab/KingdomHallOfFameDetailListPopup.json", "SimpleInfo/KingdomHallOfFameSimpleInfo.json",
                                   "SimpleInfo/KingdomHallOfFameDetailSimpleInfo.json", "ListItem/KingdomHallOfFameDetailListItem.json",
                                   "ListItem/KingdomMarkItem.json"})
            UseShippedData(layout);
        UseShippedSheets();
        engine::GameObject::Create("Back")->AddComponent<krov::BackButton>();
        // Takes the place of the network. The handler is called before the send returns; a request
        // whose type has no entry in the table is recorded but stays unanswered, which is how a
        // test shows a page still waiting.
        krov::GameRequestSender::Install([this](krov::HTTPRequest request,
                                                krov::GameInfoNetManager::ReplyHandler onReply) {
            paths.push_back(request.Type());
            bodies.push_back(nlohmann::json::parse(request.ToJsonText()));
            // The count comes first because indexing the map with an unknown type would insert an
            // empty text, and later requests of that type would then be answered with it.
            if (replies.count(request.Type())) onReply(HTTPResponse::Parse(replies[request.Type()]));
        });
        // The kingdom page and the ranking hub are bare recording views; the hall of fame page
        // alone uses its shipped layout.
        engine::Prefab views("Views", R"({"name": "3_ContentsView", "children": [
            {"name": "20_KingdomInfo", "components": [{"type": "ViewStandIn"}]},
            {"name": "250_RankingHub", "components": [{"type": "ViewStandIn"}]},
            {"name": "251_HallOfFameView", "layout": "UIPrefab/HallOfFameView"}]})");
        krov::ContentsUIBase::InitializeAllView(engine().Instantiate(views, nullptr));
        krov::PopupBase::InitializePopupBase(engine().Instantiate(engine::Prefab("Popups", R"({"name": "Popups",
            "components": [{"type": "UIPanel"}], "children": [
            {"name": "256_List", "layout": "UIPrefab/KingdomHallOfFameListPopup"},
            {"name": "257_Detail", "layout": "UIPrefab/KingdomHallOfFameDetailListPopup"}]})"), nullptr));
        // Clears whatever the setup put into the back list, so that it holds only what the test
        // itself opens.
        krov::BackButton::openViewList().clear();
    }
    // The back list is shared state that outlives the fixture, so it is emptied before the popups
    // it could refer to are destroyed.
    ~HallOfFameTest() override {
        krov::BackButton::openViewList().clear();
        krov::PopupBase::DestroyAllView();
        testsupport::DropTablesAndIndexes();
    }
    krov::KingdomHallOfFameListPopup* List() {
        return krov::PopupBase::GetPopup<krov::KingdomHallOfFameListPopup>(krov::UIPopupNo::kKingdomHallOfFamePopup);
    }
    krov::KingdomHallOfFameDetailListPopup* Detail() {
        return krov::PopupBase::GetPopup<krov::KingdomHallOfFameDetailListPopup>(krov::UIPopupNo::kKingdomHallOfFameDetailPopup);
    }
    // The kingdom page under test is the recording view, so its shown number tells which kingdom a
    // click asked for.
    ViewStandIn* KingdomPage() { return krov::ContentsUIBase::GetView<ViewStandIn>(UIViewNo::kKingdomInfoView); }
    // JSON reply texts keyed by request type. They are looked up at the moment of sending, so a
    // test can change an entry between two openings.
    std::map<std::string, std::string> replies;
    // Request types in sending order, answered or not; the entry at the same index in bodies is
    // that request's parsed content.
    std::vector<std::string> paths;
    std::vector<nlohmann::json> bodies;
};

// A reply without a season list, like an empty list, shows the no-season object; the missing list is
// reported, and the seasons of an earlier opening are no longer listed.
TEST_F(HallOfFameTest, WithoutSeasonsTheNoSeasonObjectShowsInPlaceOfThePodium) {
    // Counts the season rows on screen. The cast passes over cells of another kind, and the active
    // flag passes over rows that are still in the list but hidden.
    auto shownSeasons = [this] {
        int shown = 0;
        for (const auto& cell : List()->simpleInfoList())
            if (auto* season = dynamic_cast<krov::KingdomHallOfFameSimpleInfo*>(cell.get()); season && season->gameObject().activeSelf())
                ++shown;
        return shown;
    };
    // Pairs a reply with whether the warning is expected: an object without the list is reported,
    // while an empty list is a normal answer and is not.
    for (const auto& [reply, reported] : std::vector<std::pair<std::string, bool>>{
             {"{}", true}, {R"({"seasonTopRanks": [], "topRankCounts": []})", false}}) {
        // Both rounds start by showing one real season, so the later count of 0 proves that the
        // old row went away and not merely that none was ever drawn.
        replies["kingdom/ranking/top"] = R"({"seasonTopRanks": [)" + Kingdom(4, R"(, "seasonNo": 2)") + "]}";
        List()->OpenPopupWithSetData();
        ASSERT_EQ(shownSeasons(), 1) << reply;
        List()->ClosePopup();

        // The capture starts after the first opening, so only the reply under test can supply the
        // warning.
        engine::LogCapture log;
        replies["kingdom/ranking/top"] = reply;
        List()->OpenPopupWithSetData();
        ASSERT_TRUE(List()->isOpen()) << reply;
        EXPECT_TRUE(List()->gameObject().Find("2_NoSeason")->activeSelf()) << reply;
        EXPECT_FALSE(List()->gameObject().Find("1_TopRanking")->activeSelf()) << reply;
        EXPECT_EQ(shownSeasons(), 0) << reply;
        // Comparing with the flag checks both directions: the warning must appear for the missing
        // list and must be absent for the empty one.
        EXPECT_EQ(log.Contains(engine::LogLevel::Warning,
                               "[KingdomHallOfFameListView] SetSimpleInfoList, _seasonTopKingdomRankDataList is null"),
                  reported)
            << reply;
        List()->ClosePopup();
    }
}

TEST_F(HallOfFameTest, ThePodiumShowsMedalsHidesSurplusSlotsAndAKingdomNumberZeroOpensNothing) {
    // Two podium kingdoms for three slots: the first has number 0, the second has number 5 and
    // three first places.
    replies["kingdom/ranking/top"] = R"({"seasonTopRanks": [)" + Kingdom(4, R"(, "seasonNo": 2)") + R"(],
        "topRankCounts": [)" + Kingdom(0) + ", " + Kingdom(5, R"(, "firstCount": 3)") + "]}";
    List()->OpenPopupWithSetData();
    const auto& slots = List()->topRankItems();
    // The podium has three slots however many kingdoms the reply holds; the surplus is hidden, not
    // removed.
    ASSERT_EQ(slots.size(), 3u);
    EXPECT_TRUE(slots[0]->gameObject().activeSelf());
    EXPECT_TRUE(slots[1]->gameObject().activeSelf());
    EXPECT_FALSE(slots[2]->gameObject().activeSelf()) << "two podium kingdoms";
    EXPECT_EQ(slots[0]->gameObject().Find("1_Medal")->GetComponent<engine::UISprite>()->spriteName, "gold_medal_icon");
    EXPECT_EQ(slots[1]->gameObject().Find("1_Medal")->GetComponent<engine::UISprite>()->spriteName, "silver_icon");
    EXPECT_EQ(slots[1]->gameObject().Find("6_First")->GetComponent<engine::UILabel>()->text(), "3");

    // The click on kingdom 0 has to come first: the next click opens the page, after which an
    // inactive page could no longer be checked.
    slots[0]->ListItemClick();
    EXPECT_FALSE(KingdomPage()->gameObject().activeSelf()) << "kingdom number 0";
    slots[1]->ListItemClick();
    EXPECT_EQ(KingdomPage()->shown, 5);
}

// A row drawn with a kingdom and then hidden by a shorter list forgets the kingdom: a click opens nothing.
TEST_F(HallOfFameTest, ARowHiddenByAShorterListForgetsItsKingdom) {
    // The common start of both replies, left open after a comma so that podium lists of different
    // lengths can be appended.
    const std::string season = R"({"seasonTopRanks": [)" + Kingdom(4, R"(, "seasonNo": 2)") + "], ";
    replies["kingdom/ranking/top"] = season + R"("topRankCounts": [)" + Kingdom(5) + ", " + Kingdom(6) + ", " + Kingdom(7) + "]}";
    List()->OpenPopupWithSetData();
    List()->ClosePopup();
    replies["kingdom/ranking/top"] = season + R"("topRankCounts": [)" + Kingdom(5) + "]}";
    List()->OpenPopupWithSetData();
    // This slot drew kingdom 7 in the first opening and got no kingdom in the second. Had it kept
    // the old record, the click below would open the page with 7.
    auto* hidden = List()->topRankItems()[2];
    ASSERT_FALSE(hidden->gameObject().activeSelf());
    hidden->ListItemClick();
    EXPECT_FALSE(KingdomPage()->gameObject().activeSelf());
    EXPECT_EQ(KingdomPage()->shown, 0);
}

TEST_F(HallOfFameTest, TheThirdPlaceGetsCopperAndTheFourthNoMedal) {
    // Built by hand because the shipped podium has no fourth slot. It carries only the medal and
    // rank parts, so SetData also has to manage without the others, such as the first-place count.
    auto* slot = engine().Instantiate(engine::Prefab("Slot", R"({"name": "Slot", "components": [{"type": "UIButton"},
        {"type": "HallOfFameTopRankKingdomInfoListItem"}], "children": [{"name": "1_Medal", "components": [{"type": "UISprite"}]},
        {"name": "2_Rank", "components": [{"type": "UILabel"}]}]})"), nullptr)->GetComponent<krov::HallOfFameTopRankKingdomInfoListItem>();
    auto record = krov::KingdomTopRankCountData::ConvertToData(HTTPResponse::Parse(Kingdom(3)));
    // The second argument counts from 0: index 2 is third place and gets copper, index 3 is fourth
    // place, hides the medal and writes "4" as its rank.
    slot->SetData(record, 2);
    EXPECT_EQ(slot->gameObject().Find("1_Medal")->GetComponent<engine::UISprite>()->spriteName, "copper_icon");
    slot->SetData(record, 3);
    EXPECT_FALSE(slot->gameObject().Find("1_Medal")->activeSelf());
    EXPECT_EQ(slot->gameObject().Find("2_Rank")->GetComponent<engine::UILabel>()->text(), "4");
    // The table every slot shares.
    using Slot = krov::HallOfFameTopRankKingdomInfoListItem;
    // The table is asked by place, counting from 1, unlike the index given to SetData. Place 4 has
    // no image and yields null, so a caller must check before using the name.
    EXPECT_STREQ(Slot::TOP_RANK_COUNT_MARK_IMAGE_NAME(1), "gold_medal_icon");
    EXPECT_STREQ(Slot::TOP_RANK_COUNT_MARK_IMAGE_NAME(2), "silver_icon");
    EXPECT_STREQ(Slot::TOP_RANK_COUNT_MARK_IMAGE_NAME(3), "copper_icon");
    EXPECT_EQ(Slot::TOP_RANK_COUNT_MARK_IMAGE_NAME(4), nullptr);
}

// A season row names its season, spans its period over two lines, shows an empty name for a record without one;
// tapping it asks for that season's ranking, which opens the detail popup on the season.
TEST_F(HallOfFameTest, ASeasonRowShowsItsPeriodOnTwoLinesAndOpensItsSeasonsRanking) {
    // The start and end times are quoted strings in the reply, not JSON numbers. The record has no
    // kingdom name, which is why the name label is expected to be empty.
    replies["kingdom/ranking/top"] = R"({"seasonTopRanks": [)" +
        Kingdom(4, R"(, "seasonNo": 3, "score": 1200, "kingNick": "Road1", "startTime": "1798761600000", "endTime": "1799366400000")") +
        R"(], "topRankCounts": []})";
    // Must be in the table before the row is tapped, since the answer is given during the tap.
    replies["kingdom/ranking/top/detail"] = R"({"seasonTopRanks": [)" + Kingdom(4, R"(, "rank": 1, "rounds": [])") + "]}";
    List()->OpenPopupWithSetData();
    krov::KingdomHallOfFameSimpleInfo* row = nullptr;
    for (const auto& cell : List()->simpleInfoList())
        if (auto* season = dynamic_cast<krov::KingdomHallOfFameSimpleInfo*>(cell.get()); season && season->gameObject().activeSelf())
            row = season;
    ASSERT_NE(row, nullptr);
    auto text = [row](const char* part) { return row->gameObject().Find(part)->GetComponent<engine::UILabel>()->text(); };
    // Table strings appear here as "UI" and their number, so these checks tell which string a
    // label uses but not its wording or the values put into it.
    EXPECT_EQ(text("1_Season"), "UI387");
    EXPECT_EQ(text("2_Period"), "UI869\n~UI869") << "the start's date, a line break, then \"~\" and the end's";
    EXPECT_EQ(text("4_Name"), "");
    EXPECT_EQ(text("5_King"), "Road1");
    EXPECT_EQ(text("7_Score"), "1200");

    // One call runs the whole chain: the tap sends the detail request, the canned reply comes back
    // and the popup opens, so the checks can follow directly.
    row->gameObject().GetComponent<engine::UIButton>()->onClick.Execute();
    EXPECT_EQ(paths.back(), "kingdom/ranking/top/detail");
    ASSERT_TRUE(Detail()->isOpen());
    EXPECT_EQ(Detail()->gameObject().Find("1_Season")->GetComponent<engine::UILabel>()->text(), "UI613");
    // No kingdom was tapped in the popup; opening it already selects one, here the only kingdom of
    // the reply.
    ASSERT_NE(Detail()->currentSelectedKingdomDetailData(), nullptr);
    EXPECT_EQ(Detail()->currentSelectedKingdomDetailData()->kingdomNo(), 4u);
}

TEST_F(HallOfFameTest, ASeasonsRankingKeepsEachKingdomOnceAndRedrawsTheChosenKingdomsRounds) {
    engine::LogCapture log;
    // Three records for two kingdoms. Kingdom 4 comes twice, first with rank 1 and two rounds,
    // then with rank 9 and none, so the rank and the line count both show which of the two was
    // kept.
    Detail()->SetDataWithOpen(2, {krov::KingdomSeasonTopRankDetailData::ConvertToData(HTTPResponse::Parse(Kingdom(4, R"(,
                                      "rank": 1, "rounds": [{"roundIdx": 1, "score": 30}, {"roundIdx": 2, "score": 40}])"))),
                                  krov::KingdomSeasonTopRankDetailData::ConvertToData(HTTPResponse::Parse(Kingdom(4, R"(, "rank": 9, "rounds": [])"))),
                                  krov::KingdomSeasonTopRankDetailData::ConvertToData(HTTPResponse::Parse(Kingdom(6, R"(,
                                      "rank": 2, "rounds": [{"roundIdx": 1, "score": 7}])")))});
    ASSERT_TRUE(Detail()->isOpen());
    EXPECT_TRUE(log.Contains("already contain kingdomNo. kingdomNo= 4"));
    ASSERT_NE(Detail()->currentSelectedKingdomDetailData(), nullptr);
    EXPECT_EQ(Detail()->currentSelectedKingdomDetailData()->rank(), 1) << "the first record of kingdom 4 stays";
    // Counts only active lines, because lines not needed for the chosen kingdom are hidden but
    // stay in the list.
    auto shownLines = [this] {
        int shown = 0;
        for (auto* line : Detail()->seasonRoundInfoListItems()) shown += line->gameObject().activeSelf() ? 1 : 0;
        return shown;
    };
    EXPECT_EQ(shownLines(), 2);
    // The season row breaks its period over two lines; a round's line must not, so the absence of
    // a line break is checked rather than the text.
    const std::string period =
        Detail()->seasonRoundInfoListItems()[0]->gameObject().Find("1_Labels/2_Period")->GetComponent<engine::UILabel>()->text();
    EXPECT_EQ(period.find('\n'), std::string::npos) << "a round's period stays on one line";

    // Plays the choice of kingdom 6 by hand. The select call takes no argument, so the cell must
    // first get its record and be made current; only then can the popup pick that record up.
    auto* summary = Detail()->gameObject().Find("10_Summary/Kingdom")->GetComponent<krov::KingdomHallOfFameDetailSimpleInfo>();
    summary->SetSimpleInfo(std::make_shared<krov::KingdomHallOfFameDetailSimpleInfoData>(
        krov::KingdomSeasonTopRankDetailData::ConvertToData(HTTPResponse::Parse(Kingdom(6, R"(, "rank": 2, "rounds": [{"roundIdx": 1}])")))));
    summary->SetCurrent();
    Detail()->HallOfFameDetailSimpleInfoSelect();
    EXPECT_EQ(Detail()->currentSelectedKingdomDetailData()->kingdomNo(), 6u);
    // Kingdom 6 has one round, so of the two lines drawn for kingdom 4 one is filled again and the
    // other is hidden.
    EXPECT_EQ(shownLines(), 1);
    // Opens the page of the kingdom now selected, so 6 here also shows that the earlier selection
    // of 4 is gone.
    Detail()->KingdomDetailInfoClick();
    EXPECT_EQ(KingdomPage()->shown, 6);
}

// A null element of either season reply is no season and no kingdom: the list shows the real season alone,
// and the ranking selects and draws the first real kingdom.
TEST_F(HallOfFameTest, ANullElementOfASeasonReplyIsLeftOut) {
    // The null comes first, so code that simply took the first element would fail here.
    replies["kingdom/ranking/top"] = R"({"seasonTopRanks": [null, )" + Kingdom(4, R"(, "seasonNo": 2)") + "]}";
    List()->OpenPopupWithSetData();
    std::vector<uint64_t> seasons;
    for (const auto& cell : List()->simpleInfoList())
        if (auto* season = dynamic_cast<krov::KingdomHallOfFameSimpleInfo*>(cell.get()); season && season->gameObject().activeSelf())
            seasons.push_back(season->seasonNo());
    EXPECT_EQ(seasons, (std::vector<uint64_t>{2}));

    // Again the null leads. The selection must skip it, and the summary's rank label must read 2,
    // the rank of kingdom 6, to show that the same record was also drawn.
    Detail()->SetDataWithOpen(2, {nullptr, krov::KingdomSeasonTopRankDetailData::ConvertToData(HTTPResponse::Parse(Kingdom(6, R"(,
                                      "rank": 2, "rounds": [{"roundIdx": 1, "score": 7}])")))});
    ASSERT_NE(Detail()->currentSelectedKingdomDetailData(), nullptr);
    EXPECT_EQ(Detail()->currentSelectedKingdomDetailData()->kingdomNo(), 6u);
    EXPECT_EQ(Detail()->gameObject().Find("10_Summary/Kingdom/1_Rank")->GetComponent<engine::UILabel>()->text(), "2");
}

TEST_F(HallOfFameTest, ThePageOpensOnlyOnTheSummaryAndItsBackLeadsToTheRankingHub) {
    // Account and key are set before the page opens because the summary request carries them.
    krov::StorageUser::instance().SetUserNo(77);
    krov::StorageUser::instance().SetKey("login-key");
    auto* page = krov::ContentsUIBase::GetView<krov::HallOfFameView>(UIViewNo::kHallOfFame);
    // There is no reply for the summary yet, so this opening only sends the request and the page
    // stays inactive.
    page->OpenView();
    EXPECT_EQ(paths, std::vector<std::string>{"rank/top/summary"});
    ASSERT_EQ(bodies.size(), 1u);
    // The whole body is compared, so a field added to the request would fail the test as surely as
    // a missing one.
    EXPECT_EQ(bodies[0], (nlohmann::json{{"key", "login-key"}, {"userNo", 77}})) << "the account and the login key only";
    EXPECT_FALSE(page->gameObject().activeSelf()) << "no answer yet";
    // Even an empty object counts as the answer: its arrival opens the page, not its content.
    replies["rank/top/summary"] = "{}";
    engine::LogCapture log;
    page->OpenView();
    ASSERT_TRUE(page->gameObject().activeSelf());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Open ResponseHallOfFameInfo : "));
    EXPECT_NE(page->normalRate(), nullptr) << "the summary parts are found, though nothing fills them";
    EXPECT_NE(page->unitCamera(), nullptr);
    EXPECT_NE(page->kingdomMark(), nullptr);
    EXPECT_NE(page->leagueHallOfFameButton(), nullptr) << "the league button is found, though it opens nothing";
    EXPECT_TRUE(page->leagueHallOfFameDictionary().empty()) << "the reply's contents are not read";
    EXPECT_TRUE(page->kingdomHallOfFameDictionary().empty());
    replies["kingdom/ranking/top"] = "{}";
    // Clicks the button found in the shipped layout, which checks the button's wiring as well as
    // the popup it opens.
    page->gameObject().Find("2_KingdomHallOfFame")->GetComponent<engine::UIButton>()->OnPointerClick();
    EXPECT_TRUE(List()->isOpen());
    page->BackButtonClick();
    EXPECT_FALSE(page->gameObject().activeSelf());
    EXPECT_TRUE(krov::ContentsUIBase::GetView(UIViewNo::kRankingHub)->gameObject().activeSelf());
}

// Both ways back, the page's button and the lobby's back (its back button and back key), lead to the ranking
// hub, not to the view opened before.
TEST_F(HallOfFameTest, BackFromThePageLeadsToTheRankingHubNotToThePreviousView) {
    replies["rank/top/summary"] = "{}";
    auto* page = krov::ContentsUIBase::GetView<krov::HallOfFameView>(UIViewNo::kHallOfFame);
    auto* hub = krov::ContentsUIBase::GetView(UIViewNo::kRankingHub);
    // Both ways share the same checks; the name is printed on failure to tell which one went
    // wrong.
    const struct {
        const char* way;
        std::function<void()> back;
    } ways[] = {
        {"button", [&] { page->gameObject().Find("99_Back")->GetComponent<engine::UIButton>()->OnPointerClick(); }},
        {"lobby's back", [] { krov::BackButton::instance()->RunBackButton(); }},
    };
    for (const auto& way : ways) {
        // Opens another view before the page, so there is a previous view that back could wrongly
        // return to. Both rounds repeat this, since the first one ends on the hub.
        KingdomPage()->OpenViewWithSetData(4);
        page->OpenView();
        ASSERT_TRUE(page->gameObject().activeSelf()) << way.way;
        way.back();
        EXPECT_FALSE(page->gameObject().activeSelf()) << way.way;
        EXPECT_FALSE(KingdomPage()->gameObject().activeSelf()) << way.way;
        EXPECT_TRUE(hub->gameObject().activeSelf()) << way.way;
    }
}

TEST_F(HallOfFameTest, AnEndedSeasonRowKeepsOnlyItsOwnRecordAndFindsItsParts) {
    auto* info = engine().Instantiate(engine::Prefab("Row", R"({"name": "Row", "components": [{"type": "EndedSeasonSimpleInfo"}],
        "children": [{"name": "1_Season", "components": [{"type": "UILabel"}]},
                     {"name": "7_SeasonScore", "components": [{"type": "UILabel"}]}]})"), nullptr)
                     ->GetComponent<krov::EndedSeasonSimpleInfo>();
    ASSERT_NE(info, nullptr);
    // Called by hand, as no list creates this row; the parts are looked up only afterwards.
    info->Initialize();
    EXPECT_NE(info->GetPart<engine::UILabel>(krov::EndedSeasonSimpleInfo::Parts::kSeasonScore), nullptr);
    auto record = std::make_shared<krov::EndedSeasonSimpleData>();
    info->SetSimpleInfo(record);
    // The row hands back the very record it was given, not a copy.
    EXPECT_EQ(info->endedSeasonSimpleData(), record);
    // A record of the base type replaces the kept one with null, so the row does not go on showing
    // the former season's record as its own.
    info->SetSimpleInfo(std::make_shared<krov::DataStructBase>());
    EXPECT_EQ(info->endedSeasonSimpleData(), nullptr) << "another kind of record is not kept";
}

}  // namespace hall_of_fame_test
