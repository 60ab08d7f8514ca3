/*
 * Plays the world raid result view forward in simulated time and reads its labels, buttons and
 * damage rows at chosen moments. The fixture builds the view from its layouts and hides it; most
 * tests then open it with scores for a numbered deck, run the clock and compare the text. They
 * follow the order of the score count-up, points and OK button, then the damage page with its
 * three best rows and the list below them, and near the end the battle root that opens the view
 * itself. Card numbers tie the deck to the score map, so both use the same numbering.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "BattleUIFixture.h"
#include "battleui/BattleInterfaceComponents.h"
#include "battleui/InGameUIRoot.h"
#include "battleui/ResultPages.h"
#include "battleui/WorldRaidInGameUIBattleResult.h"
#include "engine/Log.h"
#include "engine/ui/Containers.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Widgets.h"
#include "framework/ResourceLoader.h"
#include "framework/enums/BattleModeType.h"
#include "framework/enums/GameResult.h"
#include "framework/enums/LadderTier.h"
#include "state/CardRecords.h"
#include "tables/battle/TableBattleRule.h"
#include "widgets/CommonWidgets.h"
#include "widgets/InGameCard.h"

namespace {

using namespace krov;

// SetUp leaves the view initialized but inactive, so a view that is active later was opened by the
// test's own call or by the battle root it sets up.
class WorldRaidResultTest : public testsupport::BattleUIFixture {
protected:
    void SetUp() override {
        BattleUIFixture::SetUp();
        RegisterCommonWidgetComponents();
        RegisterBattleInterfaceComponents();
        for (const char* layout : {"InGameUI/WorldRaidInGameUIBattleResult", "InGameUI/BattleStartWaitDirecting",
                                   "ListItem/MiniDamageStatisticsItem",
                                   "UIUnitCard/SummonCard"})
            CopyRepositoryFile(std::string(layout) + ".json");
        _view = ResourceLoader::CreatePrefab("InGameUI/WorldRaidInGameUIBattleResult", nullptr, false)
                    ->GetComponent<WorldRaidInGameUIBattleResult>();
        _view->Initialize();
        _view->gameObject().SetActive(false);
    }

    // The player with a deck of cards numbered 1 to `count` (all of the sample card 105).
    std::shared_ptr<UserData> PlayerWithDeck(int count) {
        auto me = std::make_shared<UserData>(1, "me", "", 1, 0, LadderTier::NONE, 0, UserData::kNoMaxTier, 0);
        auto deck = std::make_shared<InGameDeckData>();
        for (int no = 1; no <= count; ++no)
            deck->AddCard(no, std::make_shared<CardData>(no, 105, 1, 1, 0, 0, 0, 0));
        me->SetInGameUserDataLink(std::make_shared<InGameUserData>(Protocol::UserType::PLAYER,
                                                                   Protocol::TeamDirection::TEAM_LEFT, deck));
        return me;
    }
    // Opens the view before handing it a win, and the RunFor times of the tests count from here.
    // The scores map a card number to its damage; without them no card has a score to rank.
    // battleScore is the part of totalScore won in this battle, so the total starts at their
    // difference: 5000 - 1200 = 3,800.
    void Show(uint64_t battleScore, int totalScore, int points, std::map<uint64_t, uint64_t> scores = {}) {
        _view->OpenView();
        _view->SetBattleResult(GameResult::Win, PlayerWithDeck(7), battleScore, std::move(scores), totalScore, points, 0);
    }
    std::string Text(const char* path) const { return _view->gameObject().Find(path)->GetComponent<engine::UILabel>()->text(); }
    bool OkShown() const { return _view->okBtn()->gameObject().activeSelf(); }
    WaveResultDamageStatisticsPage& page() const { return *_view->damageStatisticsPage(); }

    WorldRaidInGameUIBattleResult* _view = nullptr;
};

// The checks sit on both sides of each change. Nothing is counted at 6.9 s, the count is under way
// at 7.2 s and over at 7.4 s; the 30 points are in at 9.7 s with OK still hidden, and OK shows by
// 10.2 s. The RunFor times add up, so a changed delay in the view shifts the later checks too.
TEST_F(WorldRaidResultTest, TheBattleScoreCountsIntoTheTotalThenThePointsAndOkFollow) {
    Show(1200, 5000, 30);
    RunFor(6.9);
    EXPECT_EQ(Text("103_DamageScore"), "+ 0");
    EXPECT_EQ(Text("104_TotalScore"), "3,800");
    RunFor(0.3);
    EXPECT_NE(Text("104_TotalScore"), "5,000") << "the count-up lasts about 0.42 s";
    RunFor(0.2);
    EXPECT_EQ(Text("103_DamageScore"), "+ 1,200");
    EXPECT_EQ(Text("104_TotalScore"), "5,000");
    EXPECT_FALSE(OkShown());
    RunFor(2.3);
    EXPECT_EQ(Text("102_WorldRaidPoint"), "+30") << "a point a frame";
    EXPECT_FALSE(OkShown());
    RunFor(0.5);
    EXPECT_TRUE(OkShown());
    EXPECT_TRUE(_view->damageStatisticsButton()->gameObject().activeSelf());
}

// At 24 frames a second the count-up's first step is a tenth of the way
// exactly when worked out as frame time × 3 / 1.25; a step of frame time ×
// 2.4 lands a hair above it and its ceiling one point higher.
TEST_F(WorldRaidResultTest, TheFirstCountedFrameAtTwentyFourFramesASecondShowsATenthOfTheScore) {
    Show(1200, 5000, 0);
    // Steps until the damage label first changes, so the check lands on the first counted frame
    // whatever the wait before it. The bound of 240 frames, ten seconds, ends the loop if no count
    // starts.
    for (int frame = 0; frame < 24 * 10 && Text("103_DamageScore") == "+ 0"; ++frame) Step(1.0 / 24);
    // A tenth of 1200 on top of the starting 3800 gives 120 and 3,920; a ceiling one point higher
    // would read 121 and 3,921.
    EXPECT_EQ(Text("103_DamageScore"), "+ 120");
    EXPECT_EQ(Text("104_TotalScore"), "3,920");
}

// The count-up counts in 32 bits: a battle score beyond them (past the
// accumulated total, which is a 32-bit count) shows no counted value past
// what 32 bits hold; the end shows the scores as given.
TEST_F(WorldRaidResultTest, TheCountUpStaysWithinThirtyTwoBits) {
    Show(3'000'000'000ull, 5000, 0);
    // Keeps digits and a minus sign, so "+ 2,000" gives 2000. The 64-bit result lets a value past
    // the 32-bit limit show up as such in the comparisons.
    auto number = [this](const char* path) {
        std::string digits;
        for (char c : Text(path))
            if (c == '-' || (c >= '0' && c <= '9')) digits += c;
        return static_cast<int64_t>(std::stoll(digits));
    };
    RunFor(6.9);
    int64_t largestDamage = 0, largestTotal = 0;
    // Samples both labels frame by frame, since an overshoot could last a single frame. The loop
    // stops before it samples the final score, because 3,000,000,000 is itself above INT32_MAX
    // (2,147,483,647) and would break the bound meant for counted values.
    for (int frame = 0; frame < 30 && Text("103_DamageScore") != "+ 3,000,000,000"; ++frame) {
        largestDamage = std::max(largestDamage, number("103_DamageScore"));
        largestTotal = std::max(largestTotal, number("104_TotalScore"));
        Step();
    }
    EXPECT_GT(largestDamage, 2'000'000'000) << "the count-up ran";
    EXPECT_LE(largestDamage, INT32_MAX);
    EXPECT_LE(largestTotal, INT32_MAX);
    EXPECT_EQ(Text("103_DamageScore"), "+ 3,000,000,000");
    EXPECT_EQ(Text("104_TotalScore"), "5,000");
}

// With nothing to count OK comes sooner than after 30 points: it is there by 9.1 s, while the 30
// points still hold it back at 9.7 s.
TEST_F(WorldRaidResultTest, NoPointsGainedShowsPlusZeroAndOkFollowsHalfASecondLater) {
    Show(1200, 5000, 0);
    RunFor(8.6);
    EXPECT_EQ(Text("102_WorldRaidPoint"), "+0");
    EXPECT_FALSE(OkShown());
    RunFor(0.5);
    EXPECT_TRUE(OkShown());
}

// By score the order is card 4 (3000), cards 2 and 5 (1234 each), then 1 (100), 6 (10) and 7 (0).
// The first three fill the best rows and the others the list. Card 3 is absent from the map and
// gets no row, while card 7 with an explicit 0 keeps one.
TEST_F(WorldRaidResultTest, TheDamagePageRanksByScoreKeepingDeckOrderForTiesAndReplaysItsBars) {
    // Card 3 has no score; cards 2 and 5 tie.
    Show(5000, 5000, 0, {{1, 100}, {2, 1234}, {4, 3000}, {5, 1234}, {6, 10}, {7, 0}});
    const auto& best = page().bestDamageStatisticsItemList();
    ASSERT_EQ(best.size(), 3u);
    const auto& list = page().allDamageStatisticsItemList();
    ASSERT_EQ(list.size(), 3u) << "rows made from the list template";

    _view->DamageStatisticsButtonClick();
    EXPECT_FALSE(OkShown()) << "the page hides the OK button";
    RunFor(1.0);
    EXPECT_EQ(best[0]->damageLabel()->text(), "3,000");
    EXPECT_EQ(best[1]->damageLabel()->text(), "1,234");
    // 1234 of 5000 is 24.68 percent, rounded to one decimal.
    EXPECT_EQ(best[1]->damagePercentLabel()->text(), "24.7%");
    EXPECT_EQ(best[1]->inGameCard()->cardData()->cardNo(), 2u) << "equal scores keep deck order";
    EXPECT_EQ(best[2]->inGameCard()->cardData()->cardNo(), 5u);
    EXPECT_EQ(best[0]->damageLabel()->fontSize, best[1]->damageLabel()->fontSize) << "the wave style adds no size";
    EXPECT_NE(best[0]->damageLabel()->color.b, best[1]->damageLabel()->color.b) << "the top row has its colour";
    EXPECT_EQ(list[0]->damageLabel()->text(), "100");
    EXPECT_EQ(list[1]->damageLabel()->text(), "10");
    EXPECT_EQ(list[2]->damageLabel()->text(), "0") << "a score of 0 does not animate";
    EXPECT_FALSE(list[0]->dragObject()->gameObject().activeSelf()) << "3 rows of 100 fit in 460";

    page().exitButton()->OnPointerClick();
    EXPECT_TRUE(OkShown()) << "closing the page brings the OK button back";
    _view->DamageStatisticsButtonClick();
    // Read with no time run since the click, so the label has to drop back to 0 at once instead of
    // keeping the 3,000 of the first opening.
    EXPECT_EQ(best[0]->damageLabel()->text(), "0") << "reopening replays the bars";
    RunFor(1.0);
    EXPECT_EQ(best[0]->damageLabel()->text(), "3,000");
}

// Seven scores leave four list rows beyond the best three, and an eighth makes five, 500 high
// against a view of 460. The list is a reference to the page's own container, so its size follows
// the second SetData.
TEST_F(WorldRaidResultTest, ListRowsBecomeDraggableOnceTheyOutgrowTheView) {
    std::map<uint64_t, uint64_t> scores;
    for (uint64_t no = 1; no <= 7; ++no) scores[no] = 100 * no;
    Show(2800, 2800, 0, scores);
    const auto& list = page().allDamageStatisticsItemList();
    ASSERT_EQ(list.size(), 4u);
    _view->DamageStatisticsButtonClick();
    EXPECT_FALSE(list[0]->dragObject()->gameObject().activeSelf()) << "4 rows of 100 are 400";
    page().exitButton()->OnPointerClick();

    auto* scroll = page().gameObject().GetComponentInChildren<engine::UIScrollView>(true);
    ASSERT_NE(scroll, nullptr);
    const float top = scroll->gameObject().localPosition().y;
    // Moves the list off its top first; otherwise the position check below would hold even if
    // SetData left the scroll alone.
    scroll->MoveRelative({0, 120, 0});
    scores[8] = 1;
    auto me = PlayerWithDeck(8);
    page().SetData(me, &scores, 2801);
    EXPECT_EQ(scroll->gameObject().localPosition().y, top) << "the list shows from its top again";
    _view->DamageStatisticsButtonClick();
    ASSERT_EQ(list.size(), 5u);
    EXPECT_TRUE(list[0]->dragObject()->gameObject().activeSelf()) << "5 rows of 100 are 500";
}

std::string BarSprite(const DamageStatisticsItem& row) {
    return row.damageSlider()->foreground->GetComponent<engine::UISprite>()->spriteName;
}

// The result screens draw in the wave style; a caller may ask for the raid one.
// List rows keep the bar sprite of their layout whatever the style.
TEST_F(WorldRaidResultTest, EachStyleDrawsTheTopRowsBarAndSizeAndListRowsKeepTheirBar) {
    Show(5000, 5000, 0, {{1, 500}, {2, 400}, {3, 300}, {4, 200}});
    const auto& best = page().bestDamageStatisticsItemList();
    MiniDamageStatisticsItem* listed = page().allDamageStatisticsItemList().at(0);
    EXPECT_EQ(BarSprite(*best[0]), "auto_arena_graph_blue");
    EXPECT_EQ(BarSprite(*best[1]), "auto_arena_graph_yellow");
    const int normalSize = best[1]->damageLabel()->fontSize;
    EXPECT_EQ(best[0]->damageLabel()->fontSize, normalSize);

    auto card = std::make_shared<CardData>(9, 105, 1, 1, 0, 0, 0, 0);
    // sizeUp is the font growth over a normal row. In the third case a list row is asked to be a
    // top row: size and colour follow the request, the bar sprite does not.
    struct Case { DamageStatisticsItem* row; bool top; const char* sprite; int sizeUp; };
    for (const Case& c : std::vector<Case>{{best[0], true, "raid_graph_orange", 10},
                                           {best[1], false, "raid_graph_violet", 0},
                                           {listed, true, "auto_arena_graph_yellow", 10}}) {
        c.row->SetData(card, 100, 400, BattleModeType::WorldRaid, c.top, false);
        EXPECT_EQ(BarSprite(*c.row), c.sprite) << c.sprite;
        EXPECT_EQ(c.row->damageLabel()->fontSize - normalSize, c.sizeUp) << c.sprite;
        const engine::Color colour = c.top ? engine::Color{248 / 255.0f, 241 / 255.0f, 46 / 255.0f, 1} : engine::Color::White();
        EXPECT_EQ(c.row->damagePercentLabel()->color, colour) << c.sprite;
    }
}

// The parentheses come from the row's state, set by the last argument of SetData, and not from the
// number: the row holds 1 of 4, yet GetPercent formats the 0 it is given. The best rows exist once
// the view is initialized, so no result has to be shown.
TEST_F(WorldRaidResultTest, APercentOfASubRowIsInParentheses) {
    EXPECT_EQ(page().bestDamageStatisticsItemList()[0]->GetPercent(24.68), "24.7%");
    auto* sub = page().bestDamageStatisticsItemList()[1];
    sub->Initialize();
    sub->SetData(std::make_shared<CardData>(9, 105, 1, 1, 0, 0, 0, 0), 1, 4, BattleModeType::WorldRaid, false, true);
    EXPECT_EQ(sub->GetPercent(0), "(0.0%)");
}

// A battle whose total is nothing: a row's share of it is nothing, not the
// NaN of a division by 0, so the bar stays empty and the percent reads 0.
TEST_F(WorldRaidResultTest, ARowOfAnEmptyTotalFillsNoBarAndReadsNoPercent) {
    Show(0, 0, 0, {{1, 40}});
    _view->DamageStatisticsButtonClick();
    RunFor(1.0);
    const DamageStatisticsItem* row = page().bestDamageStatisticsItemList()[0];
    EXPECT_EQ(row->damageLabel()->text(), "40");
    EXPECT_EQ(row->damagePercentLabel()->text(), "0.0%");
    const engine::GameObject* slider = row->gameObject().Find("10_DamageSlider");
    ASSERT_NE(slider, nullptr);
    EXPECT_FLOAT_EQ(slider->GetComponent<engine::UIProgressBar>()->value(), 0.0f);
}

// A list row placed in the layout's grid is taken before any is made, and
// is set up before it is filled, like the rows the page makes itself.
TEST_F(WorldRaidResultTest, AListRowPlacedInTheLayoutIsSetUpAndFilledFirst) {
    // Builds a second view because the one from SetUp is already initialized, and this row has to
    // be in the grid before Initialize runs.
    auto* view = ResourceLoader::CreatePrefab("InGameUI/WorldRaidInGameUIBattleResult", nullptr, false)
                     ->GetComponent<WorldRaidInGameUIBattleResult>();
    engine::GameObject* grid = view->gameObject().Find("121_AdditionalPage/2_DamageStatisticsPage/2_AllUnitsScroll/1_ItemGrid");
    ASSERT_NE(grid, nullptr);
    engine::GameObject* placed = ResourceLoader::CreatePrefab("ListItem/MiniDamageStatisticsItem", grid, false);
    ASSERT_NE(placed, nullptr);
    placed->SetName("1_PlacedRow");
    view->Initialize();
    view->OpenView();
    view->SetBattleResult(GameResult::Win, PlayerWithDeck(7), 1000, {{1, 400}, {2, 300}, {3, 200}, {4, 100}}, 1000, 0, 0);
    const auto& list = view->damageStatisticsPage()->allDamageStatisticsItemList();
    ASSERT_EQ(list.size(), 1u) << "the placed row serves the fourth card";
    ASSERT_TRUE(list[0]->isInitialize());
    view->DamageStatisticsButtonClick();
    RunFor(1.0);
    EXPECT_EQ(list[0]->damageLabel()->text(), "100");
    EXPECT_EQ(list[0]->damagePercentLabel()->text(), "10.0%");
}

// Without the list row's layout the cards beyond the best rows are logged
// and left out; the best rows still show.
TEST_F(WorldRaidResultTest, WithoutTheListRowLayoutTheCardsBeyondTheBestRowsAreLogged) {
    // The file goes before Show, since the page needs the row layout while it takes the result.
    // The log capture also has to exist by then to catch the message.
    std::filesystem::remove(dataDir().path() + "/ListItem/MiniDamageStatisticsItem.json");
    engine::LogCapture log;
    Show(1000, 1000, 0, {{1, 400}, {2, 300}, {3, 200}, {4, 100}});
    EXPECT_TRUE(log.Contains("[WaveResultDamageStatisticsPage] SetUI, no list row for card 4"));
    EXPECT_TRUE(page().allDamageStatisticsItemList().empty());
    _view->DamageStatisticsButtonClick();
    RunFor(1.0);
    EXPECT_EQ(page().bestDamageStatisticsItemList()[2]->damageLabel()->text(), "200");
}

// The manager's result alone must not open the view: it stays hidden while the end direction flag
// is off. The eight seconds after the flag turns on cover the opening and the whole count-up. The
// flag lives in a shared singleton, so the test sets it at the start and puts it back at the end.
TEST_F(WorldRaidResultTest, TheWorldRaidRootOpensTheResultOnceTheEndDirectingIsDone) {
    StorageBattle::instance().setIsEndDirection(false);
    StartBattle(180);
    engine::GameObject* root = engine::GameObject::Create("1_InGameUIRoot");
    root->AddComponent<WorldRaidInGameUIRoot>();
    _view->gameObject().SetParent(root);
    Step();
    EXPECT_FALSE(_view->gameObject().activeSelf());
    _manager->ReportWorldRaidResult(1200, 5000);
    RunFor(1, 0.1);
    EXPECT_FALSE(_view->gameObject().activeSelf());
    StorageBattle::instance().setIsEndDirection(true);
    RunFor(8, 0.1);
    EXPECT_TRUE(_view->gameObject().activeSelf());
    EXPECT_EQ(Text("104_TotalScore"), "5,000");
    StorageBattle::instance().setIsEndDirection(false);
}

TEST_F(WorldRaidResultTest, TheRaidBossIsTheRulesSecondPlacementUnit) {
    const TableBattleRuleData* rule = StageManager::instance().curBattleRuleTableData();
    ASSERT_NE(rule, nullptr);
    const auto& placements = rule->placementUnitList();
    // Index 1 is the second unit; for a rule with fewer than two the expected number is 0.
    EXPECT_EQ(WorldRaidInGameUIRoot::RaidBossCardTableNo(), placements.size() >= 2 ? placements[1] : 0);
}

}  // namespace
