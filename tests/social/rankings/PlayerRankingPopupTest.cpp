/*
 * Tests the player ranking popups, their rows, the name search and location filter, and the hub
 * view that leads to the rankings. The fixture replaces the request sender with one that records
 * each request and keeps its reply handler, so nothing reaches a network and a test decides when a
 * reply arrives. The usual course is to open a popup or press a button, check the path and body in
 * sent, call Answer with a JSON reply, and then read the labels and rows it produced. Tests that
 * move from one popup or view to another first name the objects and put them under a common root
 * before initializing it.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/Layout.h"
#include "engine/Log.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Widgets.h"
#include "framework/FrameworkComponents.h"
#include "framework/PopupBase.h"
#include "framework/ResourceLoader.h"
#include "framework/enums/LadderTier.h"
#include "kingdom/KingdomComponents.h"
#include "lobby/profile/ProfileComponents.h"
#include "lobby/profile/ProfilePopup.h"
#include "net/http/GameInfoNetManager.h"
#include "net/http/GameRequestSender.h"
#include "social/SocialComponents.h"
#include "social/rankings/PlayerRankingPopup.h"
#include "social/rankings/RankingView.h"
#include "state/records/social/PlayerRankingData.h"
#include "tables/core/TableInitTable.h"
#include "tables/core/TableUIString.h"
#include "tables/indexes/IndexedTableFixture.h"
#include "widgets/CommonWidgets.h"
#include "widgets/KingdomMarkItem.h"
#include "widgets/SelectionWidgets.h"
#include "widgets/ToastMessage.h"
#include "wire/http/HTTPRequest.h"
#include "wire/http/HTTPResponse.h"

namespace player_ranking_popup_test {

using namespace krov;
using nlohmann::json;

// Two players and the own record, chosen for their edges: the first has kingdom number 0, no
// kingdom name and a nickname with markup in it, the second has a named kingdom, and the player's
// own rank is 0.
constexpr const char* kReply = R"({"rankings": [
    {"userNo": 7, "rank": 1, "score": 900, "nick": "[b]top", "level": 30, "location": 1, "kingdomNo": 0},
    {"userNo": 8, "rank": 2, "score": 800, "nick": "next", "level": 20, "location": 1, "kingdomNo": 5, "kingdomName": "K"}],
  "playerRanking": {"userNo": 42, "rank": 0, "score": 10, "nick": "me"}})";

class PlayerRankingPopupTest : public testsupport::IndexedTableFixture {
protected:
    void SetUp() override {
        CopyRepositorySheets();
        // Besides the popups and the hub, the list holds the row layouts and the kingdom mark,
        // which are loaded while a popup fills its list and so have to be in the data directory
        // too.
        for (const char* layout : {"UIPrefab/MiniRankingInfoListPopup", "UIPrefab/WinGameBattleRankingPopup",
                                   "UIPrefab/WorldTourRankingPopup", "UIPrefab/RankingView", "SimpleInfo/PlayerRankingSimpleInfo",
                                   "SimpleInfo/WinGameBattleSimpleInfo", "SimpleInfo/WorldTourRankingSimpleInfo",
                                   "ListItem/KingdomMarkItem"}) {
            std::string text;
            ASSERT_TRUE(engine::ReadFile(std::string(KROV_SOURCE_DATA_DIR) + "/" + layout + ".json", text)) << layout;
            dataDir().Write(std::string(layout) + ".json", text);
        }
        RegisterFrameworkComponents();
        RegisterCommonWidgetComponents();
        engine::ComponentRegistry::Global().Register<KingdomMarkItem>("KingdomMarkItem");
        RegisterSocialComponents();
        ToastDisplay::Install(std::make_shared<ToastOfWidgets>());
        // Takes the place of the network: the request's path and parsed body go to sent, and its
        // handler waits in replies until Answer runs it. The lambda holds this, so it is good only
        // as long as the fixture lives; each test's SetUp installs its own.
        GameRequestSender::Install([this](HTTPRequest request, GameInfoNetManager::ReplyHandler onReply) {
            sent.push_back({request.Type(), json::parse(request.ToJsonText())});
            replies.push_back(std::move(onReply));
        });
    }
    // Builds the popup under a fresh root that is initialized while still empty. That is enough
    // for tests that use the returned pointer directly; a test in which popups have to find each
    // other builds its own root and initializes it last.
    MiniRankingInfoListPopup* Popup(const char* layout) {
        engine::GameObject* root = engine::GameObject::Create("Popups");
        root->AddComponent<engine::UIPanel>();
        PopupBase::InitializePopupBase(root);
        return ResourceLoader::CreatePrefab(layout, root, false)->GetComponent<MiniRankingInfoListPopup>();
    }
    // Answers the newest open request. The handler is moved out and its entry removed before it
    // runs, because it may send another request, which adds to replies; popping afterwards would
    // then take away the wrong handler.
    void Answer(const char* reply = kReply) {
        ASSERT_FALSE(replies.empty());
        auto onReply = std::move(replies.back());
        replies.pop_back();
        onReply(HTTPResponse::Parse(reply));
    }

    struct Sent {
        std::string path;
        json body;
    };
    // The two lists grow together but are emptied apart: tests clear sent to count afresh, which
    // leaves the waiting handlers in replies, and Answer takes from replies without touching sent.
    std::vector<Sent> sent;
    std::vector<GameInfoNetManager::ReplyHandler> replies;
};

TEST_F(PlayerRankingPopupTest, EachScoreTypeAsksItsOwnRankingUnderItsTitle) {
    const struct {
        const char* layout;
        int title;
        const char* path;
        const char* row;
    } cases[] = {
        {"UIPrefab/WinGameBattleRankingPopup", 1035, "ranking/plunder", "WinGameBattleSimpleInfo"},
        {"UIPrefab/WorldTourRankingPopup", 508, "ranking/story", "WorldTourRankingSimpleInfo"},
        {"UIPrefab/MiniRankingInfoListPopup", 1034, "ranking/user", "PlayerRankingSimpleInfo"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.layout);
        // The fixture outlives the single case, so requests of the case before have to go for the
        // count of one below to hold.
        sent.clear();
        MiniRankingInfoListPopup* popup = Popup(c.layout);
        bool opened = false;
        popup->OpenWithSetData([&opened] { opened = true; });
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0].path, c.path);
        // An empty nick is what a popup sends when it opens without a search.
        EXPECT_EQ(sent[0].body["nick"], "");
        Answer();
        EXPECT_TRUE(opened);
        EXPECT_EQ(popup->gameObject().Find("1_Title")->GetComponent<engine::UILabel>()->text(), TableUIString::GetUIString(c.title));
        ASSERT_EQ(popup->rows().size(), 2u);
        const auto shown = popup->gameObject().Find("999_SimpleInfoParent")->GetComponentsInChildren<PlayerRankingSimpleInfo>();
        ASSERT_FALSE(shown.empty());
        // A find result of 0 means that the object's name begins with the row layout's name;
        // whatever follows it in the name does not matter.
        EXPECT_EQ(shown[0]->gameObject().name().find(c.row), 0u) << shown[0]->gameObject().name();
    }
}

TEST_F(PlayerRankingPopupTest, RowsShowMedalsNamesAsTheyCameAndTheNoKingdomText) {
    MiniRankingInfoListPopup* popup = Popup("UIPrefab/MiniRankingInfoListPopup");
    popup->OpenWithSetData(nullptr);
    Answer();
    const auto rows = popup->gameObject().Find("999_SimpleInfoParent")->GetComponentsInChildren<PlayerRankingSimpleInfo>();
    // The parent may hold more row objects than there are records, so only a lower bound is
    // checked. The first two stand for ranks 1 and 2.
    ASSERT_GE(rows.size(), 2u);
    const engine::GameObject& first = rows[0]->gameObject();
    EXPECT_EQ(first.Find("3_RankMarkSprite")->GetComponent<engine::UISprite>()->spriteName, "gold_medal_icon");
    EXPECT_EQ(first.Find("7_UserNameLabel")->GetComponent<engine::UILabel>()->text(), "[b]top");
    // Kingdom number 0 stands for no kingdom, and the row then shows UI string 102 in place of a
    // name.
    EXPECT_EQ(first.Find("6_KingdomNameLabel")->GetComponent<engine::UILabel>()->text(), TableUIString::GetUIString(102));
    EXPECT_EQ(rows[1]->gameObject().Find("6_KingdomNameLabel")->GetComponent<engine::UILabel>()->text(), "K");
    EXPECT_FALSE(popup->gameObject().Find("11_MyRankingInfoItemParent/MyRank")->activeSelf()) << "own rank 0 is hidden";
}

TEST_F(PlayerRankingPopupTest, ASearchSendsNamesWithinTheNicknameLimitsOnly) {
    MiniRankingInfoListPopup* popup = Popup("UIPrefab/MiniRankingInfoListPopup");
    popup->OpenWithSetData(nullptr);
    Answer();
    // The limits come from the table, so the cases follow the sheet when it changes. The shortest
    // case has minimum - 1 letters, which needs a minimum of at least 1.
    const int minimum = TableInitTable::GetData(1)->nickNameLimitMin();
    const int maximum = TableInitTable::GetData(1)->nickNameLimitMax();
    auto* input = popup->gameObject().Find("22_SearchInput")->GetComponent<engine::UIInput>();
    // Both limits are themselves allowed. With limits of 2 and 8, for example, names of 2 and 8
    // letters would be sent, and those of 1 and 9 would not.
    const struct {
        std::string text;
        bool sent;
    } cases[] = {
        {"", false}, {std::string(minimum - 1, 'a'), false}, {std::string(minimum, 'a'), true},
        {std::string(maximum, 'a'), true}, {std::string(maximum + 1, 'a'), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.size());
        sent.clear();
        input->SetValue(c.text);
        // The searches are left unanswered, so a request still waiting for its reply must not hold
        // back the next one.
        popup->SearchButtonClick();
        EXPECT_EQ(sent.size(), c.sent ? 1u : 0u);
        if (c.sent) {
            EXPECT_EQ(sent[0].body["nick"], c.text);
        }
    }
}

// UI string 468 with the shipped nickname limits in its two places.
std::string LengthRefusal() {
    std::string text = TableUIString::GetUIString(468);
    const TableInitTableData* init = TableInitTable::GetData(1);
    // The 3 is the length of the placeholder. Both placeholders have to be in the string: find
    // would otherwise return npos, and replace would throw out_of_range.
    text.replace(text.find("{0}"), 3, std::to_string(init->nickNameLimitMin()));
    text.replace(text.find("{1}"), 3, std::to_string(init->nickNameLimitMax()));
    return text;
}

TEST_F(PlayerRankingPopupTest, ARefusedSearchToastsWhyForThreeQuartersOfASecond) {
    MiniRankingInfoListPopup* popup = Popup("UIPrefab/MiniRankingInfoListPopup");
    popup->OpenWithSetData(nullptr);
    Answer();
    auto* input = popup->gameObject().Find("22_SearchInput")->GetComponent<engine::UIInput>();
    const int minimum = TableInitTable::GetData(1)->nickNameLimitMin();
    const struct {
        // Each reason has its own text: an empty field gets UI string 446, and a name one letter
        // short gets the length message with both limits filled in.
        std::string text;
        std::string toast;
    } cases[] = {{"", TableUIString::GetUIString(446)}, {std::string(minimum - 1, 'a'), LengthRefusal()}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // The toast record may already hold entries, so each case checks for exactly one more than
        // before.
        const size_t shown = ToastMessage::requests().size();
        input->SetValue(c.text);
        // Clicking the button instead of calling SearchButtonClick also tests that the layout ties
        // the button to the search.
        popup->gameObject().Find("23_SearchButton")->GetComponent<engine::UIButton>()->OnPointerClick();
        ASSERT_EQ(ToastMessage::requests().size(), shown + 1);
        EXPECT_EQ(ToastMessage::requests().back().message, c.toast);
        EXPECT_FLOAT_EQ(ToastMessage::requests().back().time, 0.75f);
    }
    // Answer took the only handler, that of the opening request, so a refused search that still
    // sent something would have left one here.
    EXPECT_TRUE(replies.empty()) << "nothing was asked";
}

// The shipped location row offers the positions 0 (everywhere), 1 and 2.
TEST_F(PlayerRankingPopupTest, ALocationChoiceAsksForItsPositionAndTheOwnRankFollowsEachReply) {
    MiniRankingInfoListPopup* popup = Popup("UIPrefab/MiniRankingInfoListPopup");
    popup->OpenWithSetData(nullptr);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].body["locationType"], 0) << "the row's default position";
    // This own record has rank 3, so the own row appears with the copper icon, unlike the rank 0
    // of kReply, which hides it.
    Answer(R"({"rankings": [{"userNo": 7, "rank": 1}], "playerRanking": {"userNo": 42, "rank": 3, "nick": "me"}})");
    engine::GameObject* own = popup->gameObject().Find("11_MyRankingInfoItemParent/MyRank");
    EXPECT_TRUE(own->activeSelf()) << "a ranked player sees the own rank";
    EXPECT_EQ(own->Find("5_PlayerName")->GetComponent<engine::UILabel>()->text(), "me");
    EXPECT_EQ(own->Find("2_RankMarkSprite")->GetComponent<engine::UISprite>()->spriteName, "copper_icon");
    auto* choices = popup->gameObject().Find("24_RankingLocationChoiceListParent")->GetComponentInChildren<ChoiceList>(true);
    ASSERT_NE(choices, nullptr);
    EXPECT_EQ(choices->currentValue(), 0);

    sent.clear();
    // The choice is sent as its position in the filter row. The new position counts at once for
    // the request, and the list and the own rank follow when the reply comes.
    popup->RankingLocationTypeChoiceItemClick(2);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].path, "ranking/user");
    EXPECT_EQ(sent[0].body["locationType"], 2);
    EXPECT_EQ(sent[0].body["nick"], "") << "a location change searches no name";
    // This reply has no playerRanking, so the own row shown after the first reply has to go again
    // instead of keeping old values. Its second record has user number 0 for the tap tested below.
    Answer(R"({"rankings": [{"userNo": 9, "rank": 1}, {"userNo": 0, "rank": 2}]})");
    EXPECT_EQ(popup->rankingLocationTypeValue(), 2);
    EXPECT_EQ(choices->currentValue(), 2);
    ASSERT_EQ(popup->rows().size(), 2u) << "the list is drawn without the player's own record";
    EXPECT_FALSE(own->activeSelf());

    sent.clear();
    const auto rows = popup->gameObject().Find("999_SimpleInfoParent")->GetComponentsInChildren<PlayerRankingSimpleInfo>();
    ASSERT_GE(rows.size(), 2u);
    ASSERT_EQ(rows[1]->userNo(), 0u);
    rows[1]->gameObject().GetComponent<engine::UIButton>()->OnPointerClick();
    EXPECT_TRUE(sent.empty()) << "a row without a user number opens no profile";

    engine::LogCapture log;
    // With three positions, 0 to 2, the value 3 is the first one past the end. It is logged as an
    // error, sends nothing and leaves the earlier choice of 2 in place.
    popup->RankingLocationTypeChoiceItemClick(3);
    EXPECT_TRUE(sent.empty());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                             "[PlayerRankingInfoListView] RankingLocationTypeChoiceItemClick, "
                             "_rankingLocationTypeFilterData.filterValueList index over. selectedValue= 3"));
    EXPECT_EQ(popup->rankingLocationTypeValue(), 2);
}

TEST_F(PlayerRankingPopupTest, ATappedRowOpensItsPlayersProfileAndClosingItShowsTheSameListAgain) {
    // The tap has to find the profile through the popup system, and closing the profile has to
    // find the way back. Both objects are therefore named and placed under the root before
    // InitializePopupBase, which the Popup helper does the other way round.
    RegisterProfileComponents();
    engine::GameObject* root = engine::GameObject::Create("Popups");
    root->AddComponent<engine::UIPanel>();
    auto* popup = ResourceLoader::CreatePrefab("UIPrefab/MiniRankingInfoListPopup", root, false)->GetComponent<MiniRankingInfoListPopup>();
    popup->gameObject().SetName("251_NormalBattleRanking");
    engine::GameObject* profileObject = engine::GameObject::Create("13_Profile");
    profileObject->SetParent(root);
    auto* profile = profileObject->AddComponent<ProfilePopup>();
    PopupBase::InitializePopupBase(root);
    popup->OpenWithSetData(nullptr);
    Answer();
    const auto rows = popup->gameObject().Find("999_SimpleInfoParent")->GetComponentsInChildren<PlayerRankingSimpleInfo>();
    ASSERT_GE(rows.size(), 2u);

    sent.clear();
    // The second row is user 8 of kReply, and the profile request must carry that number.
    rows[1]->gameObject().GetComponent<engine::UIButton>()->OnPointerClick();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].path, "get_another_user");
    EXPECT_EQ(sent[0].body["anotherUserNo"], 8);
    // Every league field is present with the value 0, so the reply has the full shape of a profile
    // reply while only the nickname and the points carry values.
    json league;
    for (const char* key : {"leagueTier", "currMaxLeagueTier", "rank", "seasonScore", "prevLeagueTier", "prevRank", "achievedLeagueTier",
                            "maxLeagueTier", "maxRank", "maxSeasonScore", "currLeagueNo", "prevLeagueNo", "lastRewardLeagueNo",
                            "ableToRequestReward", "winningStreakCount", "maxWinningStreakCount"})
        league[key] = 0;
    const json streaks = {{"point", 10}, {"maxPoint", 20}, {"winningStreakCount", 0}, {"maxWinningStreakCount", 0}};
    // The text is kept in a named string because Answer takes a plain pointer, which has to stay
    // valid while the reply is parsed.
    const std::string reply = json{{"nick", "next"}, {"leagueInfo", league}, {"trophyInfo", streaks}, {"plunderInfo", streaks}}.dump();
    Answer(reply.c_str());
    EXPECT_TRUE(profile->isOpen());
    EXPECT_FALSE(popup->isOpen()) << "the profile replaces the ranking";

    profile->ClosePopup();
    EXPECT_TRUE(popup->isOpen());
    EXPECT_EQ(popup->rows().size(), 2u) << "the list as it was";
    // The one request counted is still the profile's: the ranking comes back from the rows it
    // already holds.
    EXPECT_EQ(sent.size(), 1u) << "reopening asks nothing";

    // One value below the row and one far above it. The count of requests staying at 1 shows that
    // neither was sent.
    popup->RankingLocationTypeChoiceItemClick(-1);
    popup->RankingLocationTypeChoiceItemClick(1000);
    EXPECT_EQ(sent.size(), 1u) << "a choice outside the filter row is ignored";
}

TEST_F(PlayerRankingPopupTest, TheHubShowsEachRankOrTheNoRankText) {
    engine::GameObject* views = engine::GameObject::Create("Views");
    auto* hub = ResourceLoader::CreatePrefab("UIPrefab/RankingView", views, false)->GetComponent<RankingView>();
    hub->Initialize();
    hub->OpenView();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].path, "ranking/summary");
    // Until the summary arrives each entry can show only the placeholder, which is not the same as
    // the text for having no rank.
    EXPECT_EQ(hub->rankItem(RankingView::RankingType::kKingdom)->rank()->text(), RankingView::kUnknownRank);
    // Covers the ways to have no rank: 0, a negative number, and a missing field, as
    // kingdomRanking is here. Only the positive 12 and 3 are shown as numbers.
    Answer(R"({"normalRanking": 0, "leagueRanking": 12, "plunderRanking": 3, "storyRanking": -1})");
    const std::string noRank = TableUIString::GetUIString(1048);
    const struct {
        RankingView::RankingType type;
        std::string shown;
    } cases[] = {
        {RankingView::RankingType::kNormal, noRank}, {RankingView::RankingType::kLeague, "12"},
        {RankingView::RankingType::kWinGame, "3"}, {RankingView::RankingType::kKingdom, noRank},
        {RankingView::RankingType::kWorldTour, noRank},
    };
    for (const auto& c : cases) EXPECT_EQ(hub->rankItem(c.type)->rank()->text(), c.shown) << static_cast<int>(c.type);
}

// The least a view needs in order to exist, so that the hub's back button has a home to go to.
class HomeView : public ContentsUIBase {
protected:
    void OnInitialize() override {}
};

TEST_F(PlayerRankingPopupTest, TheHubsLeagueAndHallOfFameEntriesOnlyToastAndItsBackKeyGoesHome) {
    engine::GameObject* views = engine::GameObject::Create("Views");
    auto* hub = ResourceLoader::CreatePrefab("UIPrefab/RankingView", views, false)->GetComponent<RankingView>();
    // Both views have their names and their common parent before InitializeAllView runs, since the
    // hub gets no pointer to the home view and has to reach it through the view system.
    hub->gameObject().SetName("250_RankingView");
    engine::GameObject* homeObject = engine::GameObject::Create("99_Home");
    homeObject->SetParent(views);
    auto* home = homeObject->AddComponent<HomeView>();
    ContentsUIBase::InitializeAllView(views);
    hub->OpenView();
    // An empty reply is enough here: it settles the summary request, so that what sent holds later
    // comes from the entries alone.
    Answer("{}");
    ASSERT_TRUE(hub->gameObject().activeSelf());

    for (const char* entry : {"2_League", "6_HallOfFame"}) {
        SCOPED_TRACE(entry);
        sent.clear();
        const size_t toasts = ToastMessage::requests().size();
        // Both entries must answer with UI string 16 and send nothing, so the toast count rises by
        // one while sent stays empty.
        hub->gameObject().Find(entry)->GetComponentInChildren<engine::UIButton>(true)->OnPointerClick();
        EXPECT_TRUE(sent.empty());
        ASSERT_EQ(ToastMessage::requests().size(), toasts + 1);
        EXPECT_EQ(ToastMessage::requests().back().message, TableUIString::GetUIString(16));
    }

    ASSERT_TRUE(hub->backButtonCloseViewAction()) << "the back key runs the hub's own back button";
    // The first pair of parentheses fetches the stored action, the second runs it. An empty action
    // would throw when called, hence the assertion before it.
    hub->backButtonCloseViewAction()();
    EXPECT_FALSE(hub->gameObject().activeSelf());
    EXPECT_TRUE(home->gameObject().activeSelf());
}

TEST_F(PlayerRankingPopupTest, ARowCopiesTheRecordsValuesAndSharesItsEmblemMap) {
    // The row is built from a parsed record and not from hand-made values, so the test also covers
    // the reading of the reply: league tier 101, for example, becomes LadderTier::League2.
    const auto record = PlayerRankingData::ConvertToData(HTTPResponse::Parse(R"({"userNo": 8, "rank": 2, "score": 800, "nick": "next",
        "level": 20, "location": 1, "kingdomNo": 5, "kingdomName": "K", "leagueTier": 101, "kingdomMarkPattern": 3})"));
    const NormalRankingSimpleInfoData row(*record);
    EXPECT_EQ(row.userNo(), 8u);
    EXPECT_EQ(row.rank(), 2);
    EXPECT_EQ(row.score(), 800);
    EXPECT_EQ(row.nickName(), "next");
    EXPECT_EQ(row.level(), 20);
    EXPECT_EQ(row.location(), 1);
    EXPECT_EQ(row.arenaTier(), LadderTier::League2);
    EXPECT_EQ(row.kingdomNo(), 5u);
    EXPECT_EQ(row.kingdomName(), "K");
    EXPECT_EQ(row.kingdomMarkTableNoDictionary(), record->kingdomMarkTableNoDictionary());
}

TEST_F(PlayerRankingPopupTest, TheHubsKingdomEntryAsksForTheKingdomRankingBeforeThePopupOpens) {
    std::string text;
    ASSERT_TRUE(engine::ReadFile(std::string(KROV_SOURCE_DATA_DIR) + "/UIPrefab/KingdomRankingInfoListPopup.json", text));
    dataDir().Write("UIPrefab/KingdomRankingInfoListPopup.json", text);
    RegisterKingdomComponents();
    engine::GameObject* root = engine::GameObject::Create("Popups");
    root->AddComponent<engine::UIPanel>();
    // The name has to be set before InitializePopupBase, since the popup is looked up by its
    // number further down and not through a pointer kept from here.
    ResourceLoader::CreatePrefab("UIPrefab/KingdomRankingInfoListPopup", root, false)->SetName("254_KingdomRanking");
    PopupBase::InitializePopupBase(root);
    auto* hub = ResourceLoader::CreatePrefab("UIPrefab/RankingView", engine::GameObject::Create("Views"), false)
                    ->GetComponent<RankingView>();
    // The hub is initialized but not opened, so it sends no summary request and the single request
    // counted below comes from the button.
    hub->Initialize();
    hub->gameObject().Find("4_Kingdom")->GetComponentInChildren<engine::UIButton>(true)->OnPointerClick();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].path, "ranking/kingdom");
    auto* popup = PopupBase::FindPopup(UIPopupNo::kKingdomRankingInfoListPopup);
    ASSERT_NE(popup, nullptr);
    // The request is deliberately left unanswered: the popup may open only from the reply's
    // handler, which is still waiting in replies.
    EXPECT_FALSE(popup->isOpen()) << "the popup waits for its rankings";
}

TEST_F(PlayerRankingPopupTest, AnArenaRowShowsTheLeagueTiersPictureOrHidesIt) {
    std::string picture;
    // Only the picture of arena 1 is put into the data directory. That makes tier 2 a tier without
    // a picture, while 999 has no row in the tier table at all.
    ASSERT_TRUE(engine::ReadFile(std::string(KROV_SOURCE_DATA_DIR) + "/Diorama/arena_1.png", picture));
    dataDir().Write("Diorama/arena_1.png", picture);
    // The prefab is written out here with only the two widgets the test reads, the rank label and
    // the tier picture, so the row has to manage without the other widgets of a player row.
    auto* row = engine().Instantiate(engine::Prefab("Row", R"({"name": "Row", "components": [{"type": "ArenaRankingSimpleInfo"}],
        "children": [{"name": "2_RankLabel", "components": [{"type": "UILabel"}]},
                     {"name": "20_RankTexture", "components": [{"type": "UITexture"}]}]})"), nullptr)
                    ->GetComponent<SimpleInfoBase>();
    ASSERT_NE(row, nullptr);
    row->Initialize();
    const struct {
        int leagueTier;
        bool shown;
    } cases[] = {{1, true}, {2, false} /* no picture */, {999, false} /* no tier row */};
    // One row serves all cases, so after tier 1 has shown the picture, tier 2 has to hide it
    // again. The rank 4 must appear each time, whether or not there is a picture.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.leagueTier);
        const PlayerRankingData player(1, 4, 0, "", 0, 0, "", 0, 0, 0, 0, 0, 0, LadderTier{c.leagueTier});
        row->SetSimpleInfo(std::make_shared<NormalRankingSimpleInfoData>(player));
        EXPECT_EQ(row->gameObject().Find("2_RankLabel")->GetComponent<engine::UILabel>()->text(), "4") << "the player row's drawing";
        EXPECT_EQ(row->gameObject().Find("20_RankTexture")->activeSelf(), c.shown);
    }
}

}  // namespace player_ranking_popup_test
