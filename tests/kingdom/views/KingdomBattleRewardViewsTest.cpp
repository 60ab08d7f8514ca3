/*
 * Drives the pages and the popup that hand out kingdom battle rewards, from the kingdom home to
 * the claim. The fixture sets the clock, fills the shared kingdom pool with one finished round and
 * answers requests at once from canned replies. OpenKingdomHome then adds the kingdom, and the
 * home itself moves on to the King's or the member's page when a reward waits. The tests click and
 * read labels, the view stack, sent paths or the log. What a page reads while opening, such as an
 * edited sheet or a claim record, has to be in place before the home opens.
 */
#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "KingdomViewFixture.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Widgets.h"
#include "framework/MessagePopup.h"
#include "framework/ViewComponents.h"
#include "framework/enums/EconomyEnums.h"
#include "framework/enums/ServerType.h"
#include "framework/enums/SocialEnums.h"
#include "framework/enums/WealthType.h"
#include "kingdom/views/KingdomBattleRewardViews.h"
#include "kingdom/views/KingdomMainView.h"
#include "kingdom/views/KingdomRewardWidgets.h"
#include "rules/WealthRules.h"
#include "shop/ShopComponents.h"
#include "state/records/kingdom/KingdomBaseData.h"
#include "state/KingdomData.h"
#include "state/records/kingdom/KingdomRankingInfoData.h"
#include "support/UpperStub.h"
#include "widgets/CommonWidgets.h"
#include "wire/http/ServerTimeManager.h"

namespace kingdom_battle_reward_views_test {

using krov::HTTPResponse;
using krov::UIViewNo;

// Epoch milliseconds. The times in the tests are offsets from this moment: the round's window runs
// from three hours to one hour before it.
constexpr int64_t kNowMs = 1'800'000'000'000;
constexpr int64_t kHourMs = 3'600'000;

// The records carry their times as decimal strings, so the offset is added to the fixed moment and
// turned into text: Ms(-kHourMs) gives "1799996400000".
std::string Ms(int64_t offset) { return std::to_string(kNowMs + offset); }

// Round 5 of the previous rankings ended an hour ago; kingdom 1 (founded a
// day ago) ranked first in it. The shipped round reward row 1 pays ranks 1 to 1.
class KingdomBattleRewardViewsTest : public kingdomtest::KingdomViewFixture {
protected:
    KingdomBattleRewardViewsTest()
        : KingdomViewFixture({"UIPrefab/KingdomMainView.json", "UIPrefab/KingdomBattleKingdomRewardView.json",
                              "UIPrefab/KingdomBattlePersonalRewardView.json",
                              "UIPrefab/KingdomBattleKingdomRewardPopup.json"}) {
        krov::RegisterCommonWidgetComponents();
        krov::RegisterShopComponents();
        // Set before any window is compared with the clock: at another moment round 5 might not
        // count as finished, and no reward page would open.
        wallClock().SetUtcMs(kNowMs);
        krov::ServerTimeManager::instance().GetServerTimeUnitData(krov::ServerType::kLobby);
        me = SignIn();
        // Makes the signed-in player a member of kingdom 1. The member list and the claim records
        // below name the same player as user 7.
        me->SetKingdomBaseDataLink(krov::KingdomBaseData::ConvertToData(HTTPResponse::Parse(R"({"kingdomNo": 1})")));
        pool.SetKingdomPrevScheduleDataDictionay(HTTPResponse::Parse(
            R"([{"type": 1, "no": 5, "startTime": ")" + Ms(-3 * kHourMs) + R"(", "endTime": ")" + Ms(-kHourMs) + R"("}])"));
        pool.SetPreviousKingdomRankingInfoDataListDictionary(
            HTTPResponse::Parse(R"([{"type": 1, "no": 5, "kingdomNo": 1, "rank": 1, "score": 40}])"));
        // Answers inside the send call: when a click returns, the path is recorded and the reply
        // handler has run. A path without an entry in replies gets an empty object, so a test has
        // to set its reply before the click.
        krov::GameRequestSender::Install(
            [this](krov::HTTPRequest request, krov::GameInfoNetManager::ReplyHandler onReply) {
                paths.push_back(request.Type());
                onReply(HTTPResponse::Parse(replies.count(request.Type()) ? replies[request.Type()] : "{}"));
            });
        // The last view stands for the lobby. It has a component but no layout, since the tests
        // only ask whether it is the view landed on.
        BuildViews(R"({"name": "11_KingdomMainView", "layout": "UIPrefab/KingdomMainView"},
            {"name": "41_KingdomBattlePersonalRewardView", "layout": "UIPrefab/KingdomBattlePersonalRewardView"},
            {"name": "42_KingdomBattleKingdomRewardView", "layout": "UIPrefab/KingdomBattleKingdomRewardView"},
            {"name": "99_ContentsMainView", "components": [{"type": "OpenCountingView"}]})");
        BuildPopups(R"({"name": "181_KingdomBattleKingdomRewardPopup", "layout": "UIPrefab/KingdomBattleKingdomRewardPopup"})");
        krov::BackButton::openViewList().clear();
    }
    // `fields`: more of the kingdom's fields, each followed by a comma.
    void OpenKingdomHome(int memberType, int64_t joinedAt, const std::string& fields = "") {
        // Member type 6 leads to the King's page and 2 to the member's page in the tests below;
        // joinedAt is an offset from now. A test may call this again: kingdom 1 is then added
        // anew, and the later join time or level is the one that counts.
        pool.AddKingdomData(krov::KingdomData::ConvertToData(
                                HTTPResponse::Parse(R"({"kingdomNo": 1, )" + fields + R"("createdTime": ")" + Ms(-24 * kHourMs) +
                                                    R"(", "members": [{"userNo": 7, "type": )" + std::to_string(memberType) +
                                                    R"(, "joinTime": ")" + Ms(joinedAt) + R"("}]})"),
                                nullptr));
        pool.GetKingdomData(1)->SetDataAvailableTime();
        // The home decides where to go. With a reward of round 5 still to claim, the reward page
        // is the current view when this call returns; otherwise the home stays current.
        krov::ContentsUIBase::GetView<krov::KingdomMainView>(UIViewNo::kKingdomMainView)->OpenViewWithSetData();
    }
    static bool Shown(krov::ContentsUIBase* view, const char* path) { return view->gameObject().Find(path)->activeSelf(); }
    // The member page's gold total once shop row 7 is a gold row of `value`.
    std::string MemberGoldWithGoldRow7(const char* value) {
        EditShopRow7({{1, "1"}, {2, value}});
        OpenKingdomHome(2, -2 * kHourMs);
        auto* page = krov::ContentsUIBase::GetView<krov::KingdomBattlePersonalRewardView>(UIViewNo::kKingdomBattlePersonalRewardView);
        // A fatal assertion needs a function returning void, so a page that did not open is
        // reported through the returned text, which then fails the caller's comparison.
        if (krov::ContentsUIBase::currentView() != page) return "the member page did not open";
        return page->gameObject().Find("12_Gold")->GetComponent<engine::UILabel>()->text();
    }
    // Rewrites cells of shop row 7, which the personal box 1 holds and the round pays three of.
    void EditShopRow7(const std::map<size_t, std::string>& cellsByIndex) {
        // The keys of cellsByIndex count cells from 0, which is the row number itself. Row 7 is
        // split at its tabs, changed and joined again, and the other lines pass through as they
        // are. An index past the row's last cell throws from at, while a failed read ends only
        // this helper and not the calling test.
        const std::string sheet = "tabledata/801_ShopItem.txt";
        std::string text;
        ASSERT_TRUE(engine::ReadFile(dataDir().path() + "/" + sheet, text));
        std::istringstream lines(text);
        std::string edited;
        for (std::string line; std::getline(lines, line);) {
            // Compares at the start of the line and includes the tab, so rows such as 17 or 70 are
            // left alone.
            if (line.rfind("7\t", 0) == 0) {
                std::vector<std::string> cells;
                std::stringstream split(line);
                for (std::string cell; std::getline(split, cell, '\t');) cells.push_back(cell);
                for (const auto& [index, cell] : cellsByIndex) cells.at(index) = cell;
                line.clear();
                for (size_t i = 0; i < cells.size(); ++i) line += (i ? "\t" : "") + cells[i];
            }
            edited += line + "\n";
        }
        dataDir().Write(sheet, edited);
        // A table that is already loaded keeps its old rows, so the tables are dropped and the
        // next read takes the edited sheet.
        krov::TableSingletonManager::ClearAllTableSingleton();
    }

    // One shared instance: what a test sets here is what the pages read.
    krov::KingdomDataPoolManager& pool = krov::KingdomDataPoolManager::instance();
    std::shared_ptr<krov::UserData> me;
    // Reply bodies by request path, looked up by the installed sender.
    std::map<std::string, std::string> replies;
};

// The King has two claims on round 5, the kingdom's and his own. The way home is withheld while
// either is open, so after the kingdom's claim only that part's button disappears and 91_MainView
// stays hidden.
TEST_F(KingdomBattleRewardViewsTest, AKingClaimsTheKingdomRewardAndThenOnlyHisOwnIsLeft) {
    OpenKingdomHome(6, -24 * kHourMs);
    auto* page = krov::ContentsUIBase::GetView<krov::KingdomBattleKingdomRewardView>(UIViewNo::kKingdomBattleKingdomRewardView);
    ASSERT_EQ(krov::ContentsUIBase::currentView(), page);
    EXPECT_TRUE(Shown(page, "20_KingdomReward/90_Open"));
    EXPECT_TRUE(Shown(page, "21_PersonalReward/90_Open"));
    EXPECT_FALSE(Shown(page, "91_MainView"));

    // The record in the reply names round 5 as the last one kingdom 1 has claimed, which is why
    // the page stops offering it. The single reward entry is box 3, shown next to experience and
    // points.
    replies["kingdom/ranking/reward"] = R"({"tableNo": 1, "rewards": [{"tableNo": 3, "shopItemTableNos": [], "products": [],
        "productsFromPack": []}], "kingdomRankingRewardRecords": [{"kingdomNo": 1, "type": 1, "lastRankingNo": 5}]})";
    page->gameObject().Find("20_KingdomReward/90_Open")->GetComponent<engine::UIButton>()->OnPointerClick();
    EXPECT_EQ(paths.back(), "kingdom/ranking/reward");
    auto* popup = krov::PopupBase::GetPopup<krov::KingdomBattleKingdomRewardPopup>(krov::UIPopupNo::kKingdomBattleKingdomRewardPopup);
    ASSERT_TRUE(popup->isOpen());
    int boxes = 0;
    for (auto* object : popup->rewardObjects()) boxes += object->gameObject().activeSelf() ? 1 : 0;
    EXPECT_EQ(boxes, 3) << "experience, points and the kingdom's box";
    popup->ClosePopup();
    EXPECT_FALSE(Shown(page, "20_KingdomReward/90_Open"));
    EXPECT_TRUE(Shown(page, "21_PersonalReward/90_Open"));
    EXPECT_FALSE(Shown(page, "91_MainView"));
}

// The round row names a point shop row and a first box the sheets lack: both
// are logged and skipped, and the box after them still shows.
TEST_F(KingdomBattleRewardViewsTest, MissingShopAndBoxRowsOfARewardAreLoggedAndSkipped) {
    // Nothing in this test drops loaded tables, so the sheet is changed before the home opens and
    // the page reads it.
    const std::string sheet = "tabledata/515_KingdomRoundReward.txt";
    std::string text;
    ASSERT_TRUE(engine::ReadFile(dataDir().path() + "/" + sheet, text));
    // From the fifth cell on: shop rows 4 (experience) and 5 (points), member boxes 1 x3 and 2 x1,
    // an unused pair, then kingdom box 3 x2. The replacement names shop row 999 for the points,
    // puts box 998 in the first kingdom place and moves box 3 to the second.
    const std::string shipped = "1\t0\t1\t1\t4\t5\t1\t3\t2\t1\t-1\t-1\t3\t2\t-1\t-1";
    const auto at = text.find(shipped);
    ASSERT_NE(at, std::string::npos) << "the shipped round row 1 changed";
    text.replace(at, shipped.size(), "1\t0\t1\t1\t4\t999\t1\t3\t2\t1\t-1\t-1\t998\t1\t3\t2");
    dataDir().Write(sheet, text);
    // Starts before the home opens, because both lines are logged while the page is being filled.
    engine::LogCapture log;
    OpenKingdomHome(6, -24 * kHourMs);
    auto* page = krov::ContentsUIBase::GetView<krov::KingdomBattleKingdomRewardView>(UIViewNo::kKingdomBattleKingdomRewardView);
    ASSERT_EQ(krov::ContentsUIBase::currentView(), page);
    EXPECT_TRUE(log.Contains("shopItemTableData is null. tableNo= 999"));
    EXPECT_TRUE(log.Contains("itemBoxData is null. tableNo= 998"));
    int icons = 0;
    for (engine::GameObject* icon : page->gameObject().Find("20_KingdomReward/10_Grid")->children()) icons += icon->activeSelf();
    EXPECT_EQ(icons, 1) << "box 3";
}

// The round ended at -kHourMs, so a join one millisecond later is too late and the home stays
// current. A join two hours ago lies inside the window, which began three hours ago, and is paid:
// a member need not have been there from the start.
TEST_F(KingdomBattleRewardViewsTest, AMemberWhoJoinedAfterTheRoundEndedIsOfferedNothing) {
    OpenKingdomHome(2, -kHourMs + 1);
    EXPECT_EQ(krov::ContentsUIBase::currentView(), krov::ContentsUIBase::GetView(UIViewNo::kKingdomMainView));

    OpenKingdomHome(2, -2 * kHourMs);
    auto* page = krov::ContentsUIBase::GetView<krov::KingdomBattlePersonalRewardView>(UIViewNo::kKingdomBattlePersonalRewardView);
    ASSERT_EQ(krov::ContentsUIBase::currentView(), page);
    EXPECT_TRUE(page->isOpenButtonActive());
    // The reward still waits, so there is no way home yet, and the button back to the King's page
    // is not for an ordinary member.
    EXPECT_FALSE(Shown(page, "91_MainView"));
    EXPECT_FALSE(Shown(page, "92_ReturnKingReward"));
}

// The tier packs sit in every second cell from index 13. Show1 is the second tier and takes 77; if
// the first tier's 0 were dropped, the places would shift and it would get 78. The pack is listed
// three times because the round pays box 1 three times.
TEST_F(KingdomBattleRewardViewsTest, AMembersTierPicksItsPackAtItsPlaceInTheTierLinks) {
    // Shop row 7 gets the tier packs 0, 77 and 78 for the first three tiers.
    EditShopRow7({{13, "0"}, {15, "77"}, {17, "78"}});
    OpenKingdomHome(2, -2 * kHourMs);
    auto* page = krov::ContentsUIBase::GetView<krov::KingdomBattlePersonalRewardView>(UIViewNo::kKingdomBattlePersonalRewardView);
    ASSERT_EQ(krov::ContentsUIBase::currentView(), page);
    me->SetTier(krov::LadderTier::Show1);
    // The page was filled on opening with the tier the player had then, so it has to be filled
    // again to pick by the new one.
    page->RefreshView();
    EXPECT_EQ(page->packTableNos(), (std::vector<int>{77, 77, 77})) << "the second tier's place, its 0 entry counted";
}

// The round's second personal box holds shop row 11, whose only tier pack (3) is the first tier's: a player
// of no tier, which has no place in the links, and a player past them both get no pack and a log.
TEST_F(KingdomBattleRewardViewsTest, AMemberWithoutAPlaceInTheTierLinksGetsNoPack) {
    // The expected packs come from shop row 11 alone: row 7 as shipped adds none for these three
    // tiers.
    const struct {
        krov::LadderTier tier;
        std::vector<int> packs;
    } cases[] = {{krov::LadderTier::NONE, {}}, {krov::LadderTier::Prologue, {3}}, {krov::LadderTier::Show1, {}}};
    OpenKingdomHome(2, -2 * kHourMs);
    auto* page = krov::ContentsUIBase::GetView<krov::KingdomBattlePersonalRewardView>(UIViewNo::kKingdomBattlePersonalRewardView);
    ASSERT_EQ(krov::ContentsUIBase::currentView(), page);
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.tier));
        me->SetTier(c.tier);
        // A new capture per case, so a line logged for the previous tier does not count for this
        // one.
        engine::LogCapture log;
        page->RefreshView();
        EXPECT_EQ(page->packTableNos(), c.packs);
        // The line is expected exactly where no pack is found, so the tier that does get its pack
        // must leave the log without it.
        EXPECT_EQ(log.Contains("no tier pack for the player's tier. shopItemTableNo= 11"), c.packs.empty());
    }
}

// The shipped round row 1 pays the kingdom box 3 twice (100 experience and 50 points each, drawn at random)
// with the shop rows 4 (10) and 5 (50), and the King the boxes 1 x3 (100 gold and 10 candy each, at random)
// and 2 (a set box, not summed).
TEST_F(KingdomBattleRewardViewsTest, TheKingsPageTotalsWhatEachPartPays) {
    OpenKingdomHome(6, -24 * kHourMs);
    auto* page = krov::ContentsUIBase::GetView<krov::KingdomBattleKingdomRewardView>(UIViewNo::kKingdomBattleKingdomRewardView);
    ASSERT_EQ(krov::ContentsUIBase::currentView(), page);
    // Worked out: experience is 2 x 100 + 10 = 210 and points are 2 x 50 + 50 = 150. The King's
    // own part is 3 x 100 = 300 gold and 3 x 10 = 30 candy, with box 2 present only as the icon
    // x1.
    const struct {
        const char* part;
        const char* first;
        const char* second;
        std::vector<std::string> icons;
    } cases[] = {{"20_KingdomReward", "210", "150", {"x2"}}, {"21_PersonalReward", "300", "30", {"x3", "x1"}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.part);
        engine::GameObject* part = page->gameObject().Find(c.part);
        EXPECT_EQ(part->Find("1_FirstWealth")->GetComponent<engine::UILabel>()->text(), c.first);
        EXPECT_EQ(part->Find("2_SecondWealth")->GetComponent<engine::UILabel>()->text(), c.second);
        std::vector<std::string> icons;
        for (engine::GameObject* icon : part->Find("10_Grid")->children())
            if (icon->activeSelf()) icons.push_back(icon->Find("2_Count")->GetComponent<engine::UILabel>()->text());
        EXPECT_EQ(icons, c.icons);
    }
}

// Both pages head a round with the round's texts and a season with the season's, the ranking number in the
// reward line and the paid range in the player's line.
TEST_F(KingdomBattleRewardViewsTest, BothPagesWriteTheRankingInTheTextsOfItsKind) {
    // Texts 388, 620, 621 and 622 get a placeholder, so the value filled in shows up behind the
    // text's number. The other labels have none and must read as the bare text.
    testsupport::UpperStub::Get().uiString = [](int no) {
        return "UI" + std::to_string(no) + (no == 388 || no == 620 || no == 621 || no == 622 ? " {0}" : "");
    };
    using Type = krov::KingdomBattleScheduleType;
    // Rank 1 falls in the round row for ranks 1 to 1 and reads 1. Rank 2 falls in the season row
    // for 2 to 3, so the player's line shows that whole range and not the player's own rank.
    const struct {
        Type type;
        uint64_t no;
        int rank;
        std::vector<std::string> texts;  // rank, score, reward info, rank value, score value, my reward
    } cases[] = {{Type::Round, 5, 1, {"UI264", "UI265", "UI388 5", "1", "40", "UI621 1"}},
                 {Type::Season, 2, 2, {"UI618", "UI619", "UI620 2", "2", "40", "UI622 2 ~ 3"}}};
    auto* king = krov::ContentsUIBase::GetView<krov::KingdomBattleKingdomRewardView>(UIViewNo::kKingdomBattleKingdomRewardView);
    auto* member = krov::ContentsUIBase::GetView<krov::KingdomBattlePersonalRewardView>(UIViewNo::kKingdomBattlePersonalRewardView);
    // Both pages are opened directly and handed their ranking, so a season can be shown although
    // the fixture's pool holds only a round.
    king->OpenView();
    member->OpenView();
    for (const auto& c : cases) {
        auto ranking = std::make_shared<krov::KingdomRankingInfoData>(c.type, c.no, 1, c.rank, 40, 0.5f);
        king->SetData(ranking);
        member->SetData(ranking, true, false);
        // The two pointers are of different types, and a braced list needs one common type, hence
        // the casts to the base.
        for (krov::ContentsUIBase* page : {static_cast<krov::ContentsUIBase*>(king), static_cast<krov::ContentsUIBase*>(member)}) {
            SCOPED_TRACE(c.texts[0] + " " + page->gameObject().name());
            std::vector<std::string> texts;
            for (const char* label : {"1_Rank", "2_Score", "3_RewardInfo", "4_RankValue", "5_ScoreValue", "6_MyReward"})
                texts.push_back(page->gameObject().Find(label)->GetComponent<engine::UILabel>()->text());
            EXPECT_EQ(texts, c.texts);
        }
    }
}

// The King goes from his page to his own reward's page, which offers no way home while the kingdom's reward
// waits, and its return button brings him back to his page.
TEST_F(KingdomBattleRewardViewsTest, TheKingsOwnRewardPageReturnsToHisPage) {
    OpenKingdomHome(6, -24 * kHourMs);
    auto* king = krov::ContentsUIBase::GetView<krov::KingdomBattleKingdomRewardView>(UIViewNo::kKingdomBattleKingdomRewardView);
    ASSERT_EQ(krov::ContentsUIBase::currentView(), king);
    king->gameObject().Find("21_PersonalReward/90_Open")->GetComponent<engine::UIButton>()->OnPointerClick();
    auto* member = krov::ContentsUIBase::GetView<krov::KingdomBattlePersonalRewardView>(UIViewNo::kKingdomBattlePersonalRewardView);
    ASSERT_EQ(krov::ContentsUIBase::currentView(), member);
    EXPECT_TRUE(Shown(member, "90_Open"));
    EXPECT_FALSE(Shown(member, "91_MainView"));
    ASSERT_TRUE(Shown(member, "92_ReturnKingReward"));
    member->gameObject().Find("92_ReturnKingReward")->GetComponent<engine::UIButton>()->OnPointerClick();
    EXPECT_EQ(krov::ContentsUIBase::currentView(), king);
    // Going back closes the member's page instead of leaving it active beneath the King's.
    EXPECT_FALSE(member->gameObject().activeSelf());
}

// With both rewards of round 5 claimed, either page offers the way home: its main-view button leaves for the
// kingdom home over the lobby, its back button and the back key for the lobby.
TEST_F(KingdomBattleRewardViewsTest, AClaimedPageLeavesForTheKingdomHomeOrTheLobby) {
    // One record is kept by kingdom and one by user, and both name round 5 as the last claimed.
    // They are set before the home opens, which then finds nothing to offer and stays current.
    pool.SetKingdomRankingRewardDataListDictionary(HTTPResponse::Parse(R"([{"kingdomNo": 1, "type": 1, "lastRankingNo": 5}])"));
    pool.SetKingdomRankingMemberRewardDataListDictionary(HTTPResponse::Parse(R"([{"userNo": 7, "type": 1, "lastRankingNo": 5}])"));
    OpenKingdomHome(6, -24 * kHourMs);
    auto* home = krov::ContentsUIBase::GetView(UIViewNo::kKingdomMainView);
    ASSERT_EQ(krov::ContentsUIBase::currentView(), home) << "nothing left to claim";
    auto* lobby = krov::ContentsUIBase::GetView(UIViewNo::kContentsMainView);
    auto* king = krov::ContentsUIBase::GetView<krov::KingdomBattleKingdomRewardView>(UIViewNo::kKingdomBattleKingdomRewardView);
    auto* member = krov::ContentsUIBase::GetView<krov::KingdomBattlePersonalRewardView>(UIViewNo::kKingdomBattlePersonalRewardView);
    auto ranking = std::make_shared<krov::KingdomRankingInfoData>(krov::KingdomBattleScheduleType::Round, 5, 1, 1, 40, 0.5f);
    const struct {
        krov::ContentsUIBase* page;
        const char* button;  // none: the back key
        krov::ContentsUIBase* lands;
        // Listed from the bottom up: the lobby lies beneath the home. The reward page itself has
        // to be gone from the list in all six cases.
        std::vector<UIViewNo> stack;
    } cases[] = {{king, "91_MainView", home, {UIViewNo::kContentsMainView, UIViewNo::kKingdomMainView}},
                 {king, "99_Back", lobby, {UIViewNo::kContentsMainView}},
                 {king, nullptr, lobby, {UIViewNo::kContentsMainView}},
                 {member, "91_MainView", home, {UIViewNo::kContentsMainView, UIViewNo::kKingdomMainView}},
                 {member, "99_Back", lobby, {UIViewNo::kContentsMainView}},
                 {member, nullptr, lobby, {UIViewNo::kContentsMainView}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.page->gameObject().name() + " " + (c.button ? c.button : "back key"));
        // Each page is opened over the kingdom home, as the home opens them.
        krov::BackButton::CloseAllOpenView();
        // With the home beneath the page, the back cases also show that leaving drops the home as
        // well, rather than returning to it.
        home->OpenView();
        if (c.page == king) {
            king->OpenView();
            king->SetData(ranking);
        } else {
            member->OpenView();
            member->SetData(ranking, true, false);
        }
        if (c.button) {
            ASSERT_TRUE(Shown(c.page, c.button));
            c.page->gameObject().Find(c.button)->GetComponent<engine::UIButton>()->OnPointerClick();
        } else {
            krov::BackButton::instance()->RunBackButton();
        }
        EXPECT_EQ(krov::ContentsUIBase::currentView(), c.lands);
        EXPECT_EQ(krov::BackButton::openViewList(), c.stack);
    }
}

// Shop row 7 made a gold row of a large and of a negative value; the box's other gold row adds 3 x 100.
TEST_F(KingdomBattleRewardViewsTest, AMembersGoldTotalIsTheCountTimesALargeValueIn64Bits) {
    // 3 x 1,000,000,000 + 3 x 100 = 3,000,000,300, which is more than a signed 32-bit number can
    // hold (2,147,483,647).
    EXPECT_EQ(MemberGoldWithGoldRow7("1000000000"), "3,000,000,300");
}

TEST_F(KingdomBattleRewardViewsTest, AMembersGoldTotalAddsANegativeProductAsItIs) {
    // 3 x -5 + 3 x 100 = 285: the negative value lowers the total and is neither cut to zero nor
    // left out.
    EXPECT_EQ(MemberGoldWithGoldRow7("-5"), "285");
}

// A reward entry shows its info button only with a tooltip text; an icon's count reads "x" and the quantity with
// thousands separators; an open button without a callback does nothing.
TEST_F(KingdomBattleRewardViewsTest, ARewardEntryWithoutATooltipHasNoInfoButtonAndAnIconCountsWithSeparators) {
    // A small tree made by hand instead of a shipped layout, so the two widgets can be tried
    // without a page. The child names are the paths by which the checks find the parts.
    engine::Prefab entries("Entries", R"({"name": "Entries", "children": [
        {"name": "Object", "components": [{"type": "KingdomRewardObject"}], "children": [
            {"name": "1_Icon", "components": [{"type": "UITexture"}]}, {"name": "2_Label", "components": [{"type": "UILabel"}]},
            {"name": "3_Open", "components": [{"type": "UIButton"}]}, {"name": "4_Info", "components": [{"type": "UIButton"}]}]},
        {"name": "Icon", "components": [{"type": "UIButton"}, {"type": "KingdomRewardIcon"}], "children": [
            {"name": "1_Icon", "components": [{"type": "UITexture"}]}, {"name": "2_Count", "components": [{"type": "UILabel"}]}]}]})");
    engine::GameObject* root = engine().Instantiate(entries, nullptr);
    auto* object = root->Find("Object")->GetComponent<krov::KingdomRewardObject>();
    object->SetData(nullptr, "Box", "", 7);
    EXPECT_EQ(object->tableNo(), 7);
    EXPECT_EQ(root->Find("Object/2_Label")->GetComponent<engine::UILabel>()->text(), "Box");
    EXPECT_FALSE(root->Find("Object/4_Info")->activeSelf());
    object->OpenButtonClick();
    object->SetData(nullptr, "Box", "What is inside", 7);
    EXPECT_TRUE(root->Find("Object/4_Info")->activeSelf());
    int opened = 0;
    object->SetOpenButtonAction([&opened](krov::KingdomRewardObject&) { ++opened; });
    // Goes through the button's own click event, unlike the direct call above, so it also proves
    // that the entry listens to its button. The earlier call came before the action was set and
    // adds nothing to the count.
    root->Find("Object/3_Open")->GetComponent<engine::UIButton>()->onClick.Execute();
    EXPECT_EQ(opened, 1);

    auto* icon = root->Find("Icon")->GetComponent<krov::KingdomRewardIcon>();
    icon->SetData("Texture/none", 12500, "");
    EXPECT_EQ(root->Find("Icon/2_Count")->GetComponent<engine::UILabel>()->text(), "x12,500");
}

// Opening a box takes its entry out of the popup's data. The open button disappears, and a second
// try on the same box finds nothing to open and only writes a log line.
TEST_F(KingdomBattleRewardViewsTest, EachBoxTheKingdomReceivedOpensOnce) {
    auto* popup = krov::PopupBase::GetPopup<krov::KingdomBattleKingdomRewardPopup>(krov::UIPopupNo::kKingdomBattleKingdomRewardPopup);
    popup->OpenDefaultPopup();
    krov::KingdomBattleKingdomRewardPopup::ByBox<std::vector<int>> shopItems;
    krov::KingdomBattleKingdomRewardPopup::ByBox<std::vector<krov::ProductData>> products, fromPacks;
    // Each box gets an entry even though its lists are empty: an empty entry can be opened, while
    // a missing one is treated as a box the reply does not hold.
    for (int box : {1, 3}) {
        shopItems.Set(box, {});
        products.Set(box, {});
        fromPacks.Set(box, {});
    }
    // Shop rows 4 and 5 fill the experience and points entries. The box numbers and their counts
    // follow as two lists matched by position: box 1 once and box 3 twice.
    popup->SetData(4, 5, {1, 3}, {1, 2}, shopItems, products, fromPacks);
    krov::KingdomRewardObject* first = nullptr;
    for (auto* object : popup->rewardObjects())
        if (object->gameObject().activeSelf() && object->tableNo() == 1) first = object;
    ASSERT_NE(first, nullptr);
    ASSERT_TRUE(first->gameObject().Find("3_Open")->activeSelf());
    first->OpenButtonClick();
    EXPECT_FALSE(first->gameObject().Find("3_Open")->activeSelf());
    engine::LogCapture log;
    // Goes straight to the popup, past the hidden button, to try the same box again.
    popup->OpenBox(*first);
    EXPECT_TRUE(log.Contains("[KingdomBattleKingdomRewardPopup] OpenBox, the reply holds no such box. tableNo= 1"));
}

// Opening a box adds to its packs the pack products of the boxes still to be
// opened; an opened box adds nothing more.
TEST_F(KingdomBattleRewardViewsTest, ABoxOpensWithThePackProductsOfTheOtherBoxesStillClosed) {
    using Popup = krov::KingdomBattleKingdomRewardPopup;
    // The card numbers used below begin with the number of their box: 11 belongs to box 1, 31 and
    // 32 to box 3.
    auto card = [](uint64_t cardNo) {
        return krov::ProductData(cardNo, krov::WealthType::Card, krov::DirectionType::NONE, 101, 1);
    };
    Popup::ByBox<std::vector<int>> shopItems;
    Popup::ByBox<std::vector<krov::ProductData>> products, fromPacks;
    for (int box : {1, 3, 4}) {
        shopItems.Set(box, {});
        products.Set(box, {});
    }
    fromPacks.Set(1, {card(11)});
    fromPacks.Set(3, {card(31), card(32)});
    fromPacks.Set(4, {});
    auto cardNos = [](const std::vector<krov::ProductData>& list) {
        std::vector<uint64_t> nos;
        for (const auto& product : list) nos.push_back(product.no());
        return nos;
    };
    // For box 1 the others are 3 and 4, and 4 is empty, which leaves 31 and 32. For box 4 both 1
    // and 3 add their cards. A box's own products are not part of the result.
    EXPECT_EQ(cardNos(Popup::AdditionalGainsOf(fromPacks, 1)), (std::vector<uint64_t>{31, 32}));
    EXPECT_EQ(cardNos(Popup::AdditionalGainsOf(fromPacks, 4)), (std::vector<uint64_t>{11, 31, 32}));

    auto* popup = krov::PopupBase::GetPopup<Popup>(krov::UIPopupNo::kKingdomBattleKingdomRewardPopup);
    popup->OpenDefaultPopup();
    popup->SetData(4, 5, {3, 1}, {1, 1}, shopItems, products, fromPacks);
    for (auto* object : popup->rewardObjects())
        if (object->gameObject().activeSelf() && object->tableNo() == 3) popup->OpenBox(*object);
    // Opening box 3 removed its products, so box 1 now finds only the empty box 4 beside it. If
    // they had stayed, cards 31 and 32 would be added a second time when box 1 opens.
    EXPECT_FALSE(popup->productsFromPack().Contains(3));
    EXPECT_EQ(cardNos(Popup::AdditionalGainsOf(popup->productsFromPack(), 1)), std::vector<uint64_t>{}) << "box 3 is open";
}

// A box row the sheets lack would have no image or name to show: logged and
// skipped, the box after it still shown.
TEST_F(KingdomBattleRewardViewsTest, TheRewardPopupSkipsABoxRowTheSheetsLack) {
    auto* popup = krov::PopupBase::GetPopup<krov::KingdomBattleKingdomRewardPopup>(krov::UIPopupNo::kKingdomBattleKingdomRewardPopup);
    popup->OpenDefaultPopup();
    engine::LogCapture log;
    // Empty maps are enough here: the entries are shown from the box numbers and the sheets, and
    // the reply's products matter only once a box is opened.
    popup->SetData(4, 5, {998, 3}, {1, 2}, {}, {}, {});
    EXPECT_TRUE(log.Contains("[KingdomBattleKingdomRewardPopup] SetData, itemBoxData is null. tableNo= 998"));
    std::vector<int> shown;
    for (auto* object : popup->rewardObjects())
        if (object->gameObject().activeSelf()) shown.push_back(object->tableNo());
    // The first two entries are experience and points, which have no box number and read 0. Box 3
    // follows them directly, so the skipped row leaves no gap.
    EXPECT_EQ(shown, (std::vector<int>{0, 0, 3}));
}

// With every reward object taken, each further box is logged on its own.
TEST_F(KingdomBattleRewardViewsTest, EachBoxPastTheLastRewardObjectIsLogged) {
    auto* popup = krov::PopupBase::GetPopup<krov::KingdomBattleKingdomRewardPopup>(krov::UIPopupNo::kKingdomBattleKingdomRewardPopup);
    popup->OpenDefaultPopup();
    const size_t objects = popup->rewardObjects().size();
    ASSERT_GE(objects, 2u);
    // As many boxes as there are objects. Experience and points take two objects, so exactly two
    // boxes find no place whatever the layout's number: with 6 objects, 4 boxes fit and 2 are
    // logged.
    const std::vector<int> boxes(objects, 3);
    engine::LogCapture log;
    popup->SetData(4, 5, boxes, std::vector<int>(objects, 1), {}, {}, {});
    EXPECT_EQ(log.Count("[KingdomBattleKingdomRewardPopup] SetData, no reward object left for an item box"), 2);
}

// SetData does not clear the claim flag first. The flag is judged anew only where the ranking's
// round has a finished window in the pool, which holds for round 5 alone; for round 6 it keeps the
// value it had, true or false.
TEST_F(KingdomBattleRewardViewsTest, AReusedPageKeepsItsClaimWhereTheRankingHasNoFinishedWindow) {
    OpenKingdomHome(2, -2 * kHourMs);
    auto* page = krov::ContentsUIBase::GetView<krov::KingdomBattlePersonalRewardView>(UIViewNo::kKingdomBattlePersonalRewardView);
    ASSERT_TRUE(page->isOpenButtonActive());
    auto ranking = [](uint64_t no, int rank, float fraction = 0.5f) {
        return std::make_shared<krov::KingdomRankingInfoData>(krov::KingdomBattleScheduleType::Round, no, 1, rank, 0, fraction);
    };
    page->SetData(ranking(6, 1), true, false);
    EXPECT_TRUE(page->isOpenButtonActive()) << "round 6 has no finished window: the flag stays as it was";
    // Rank 99 with a fraction above 1 matches no row of the round sheet, but its round 5 is
    // finished, and the window alone decides about the button.
    page->SetData(ranking(5, 99, 2.0f), true, false);
    EXPECT_TRUE(page->isOpenButtonActive()) << "a ranking without a reward row is still judged by its window";
    EXPECT_TRUE(Shown(page, "90_Open"));

    auto* king = krov::ContentsUIBase::GetView<krov::KingdomBattleKingdomRewardView>(UIViewNo::kKingdomBattleKingdomRewardView);
    king->OpenView();
    EXPECT_FALSE(king->isKingdomRewardButtonActive()) << "false until a ranking is judged";
    king->SetData(ranking(6, 1));
    EXPECT_FALSE(king->isKingdomRewardButtonActive());
    // As no ranking has been judged claimable yet, the King's page offers the way home.
    EXPECT_TRUE(Shown(king, "91_MainView"));
    king->SetData(ranking(5, 1));
    ASSERT_TRUE(king->isKingdomRewardButtonActive());
    king->SetData(ranking(6, 1));
    EXPECT_TRUE(king->isKingdomRewardButtonActive()) << "kept where the window condition does not hold";
}

TEST_F(KingdomBattleRewardViewsTest, AMemberClaimPastAWealthLimitAsksFirst) {
    krov::RegisterViewComponents();
    // The question is a MessagePopup, whose layout is not among those the fixture loads, so the
    // two tests that expect a question add it themselves.
    UseShippedData("UIPrefab/MessagePopup.json");
    engine::GameObject::Create("UI Root")->AddComponent<engine::UIRoot>();
    OpenKingdomHome(2, -2 * kHourMs);
    auto* page = krov::ContentsUIBase::GetView<krov::KingdomBattlePersonalRewardView>(UIViewNo::kKingdomBattlePersonalRewardView);
    ASSERT_TRUE(page->isOpenButtonActive());
    constexpr uint64_t kFull = 4'000'000'000'000ULL;
    // Gold is full in both passes and only candy differs: gold alone asks with text 787, gold and
    // candy together with 789.
    for (auto [candy, asked] : {std::pair{uint64_t{0}, 787}, std::pair{kFull, 789}}) {
        krov::StorageUser::instance().SetUserWealth(krov::WealthType::Gold, kFull);
        krov::StorageUser::instance().SetUserWealth(krov::WealthType::Candy, candy);
        // Opening the home may already have sent requests, so the list is emptied to leave only
        // what the click causes.
        paths.clear();
        page->OpenButtonClick();
        auto* question = krov::MessagePopup::currentMessagePopup();
        ASSERT_NE(question, nullptr);
        EXPECT_EQ(question->gameObject().Find("2_Message")->GetComponent<engine::UILabel>()->text(), "UI" + std::to_string(asked));
        EXPECT_TRUE(paths.empty()) << "nothing before the answer";
        // Cancel sends no claim and closes the question, so the next pass can ask again for the
        // same reward.
        question->CancelButtonClick();
    }
}


// The King is asked first when the kingdom's points are at their limit or its
// experience already covers its last level (sample kingdom level 5); a Yes
// sends the claim.
TEST_F(KingdomBattleRewardViewsTest, AKingsClaimPastTheKingdomsLimitsAsksFirst) {
    krov::RegisterViewComponents();
    UseShippedData("UIPrefab/MessagePopup.json");
    engine::GameObject::Create("UI Root")->AddComponent<engine::UIRoot>();
    // Taken from the wealth rule instead of being written out, so the case stays exactly at the
    // limit if that value changes.
    const std::string full = std::to_string(krov::KROVUtil::GetWealthLimitValue(krov::WealthType::KingdomPoint));
    const struct {
        int level;
        std::string points;
        int asked;  // 0: no question
    } cases[] = {{1, "0", 0}, {5, "0", 790}, {1, full, 791}, {5, full, 792}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.asked);
        // Each pass adds kingdom 1 anew with its own level and points. The text ends in a comma
        // because more fields follow it in the kingdom's record.
        OpenKingdomHome(6, -24 * kHourMs, R"("level": )" + std::to_string(c.level) + R"(, "wealth": [{"tableNo": 8, "quantity": )" +
                                              c.points + "}], ");
        auto* page = krov::ContentsUIBase::GetView<krov::KingdomBattleKingdomRewardView>(UIViewNo::kKingdomBattleKingdomRewardView);
        ASSERT_EQ(krov::ContentsUIBase::currentView(), page);
        paths.clear();
        page->KingdomRewardOpenButtonClick();
        auto* question = krov::MessagePopup::currentMessagePopup();
        if (!c.asked) {
            EXPECT_EQ(paths, std::vector<std::string>{"kingdom/ranking/reward"}) << "sent at once";
            // The empty default reply carries no claim record, so the same reward is offered again
            // in the next case. The popup is closed first so that it does not stay open over the
            // home.
            krov::PopupBase::GetPopup(krov::UIPopupNo::kKingdomBattleKingdomRewardPopup)->ClosePopup();
            continue;
        }
        ASSERT_NE(question, nullptr);
        EXPECT_EQ(question->gameObject().Find("2_Message")->GetComponent<engine::UILabel>()->text(), "UI" + std::to_string(c.asked));
        EXPECT_TRUE(paths.empty()) << "nothing before the answer";
        // The sender answers at once, so the path is already recorded when this click returns and
        // can be checked on the next line.
        question->OkButtonClick();
        EXPECT_EQ(paths, std::vector<std::string>{"kingdom/ranking/reward"}) << "Yes claims";
        krov::PopupBase::GetPopup(krov::UIPopupNo::kKingdomBattleKingdomRewardPopup)->ClosePopup();
    }
}

}  // namespace kingdom_battle_reward_views_test
