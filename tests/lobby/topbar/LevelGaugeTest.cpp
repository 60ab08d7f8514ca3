/*
 * Drives the three level gauges of the top bar (user, arena, kingdom) and the arena's tier alert
 * on small object trees built from JSON. SetData draws a state at once, while
 * UpdateDataWithDirection counts towards a new one after a delay. A count that gains a level holds
 * the gauge's BLOCK_KEY in the shared GlobalUIEventBlocker until it ends, and the user gauge then
 * opens a popup while the arena gauge creates an alert. Time moves only when a test calls Run or
 * Step, so the order of those calls and the checks between them is part of each test. Table sheets
 * have to be written before the read that should see them.
 */
#include <gmock/gmock.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>

#include <algorithm>

#include "TopBarFixture.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Widgets.h"
#include "framework/ContentsUIBase.h"
#include "framework/GlobalUIEventBlocker.h"
#include "framework/PlatformInfoManager.h"
#include "framework/PopupBase.h"
#include "framework/ResourceLoader.h"
#include "framework/enums/LadderTier.h"
#include "lobby/topbar/LeagueOpenAlram.h"
#include "platform/Browser.h"
#include "support/SourcePaths.h"
#include "tables/battle/LadderTables.h"
#include "tables/core/TableErrors.h"
#include "tables/core/TableInitTable.h"
#include "lobby/topbar/KingdomLevelInfoGauge.h"
#include "lobby/topbar/UserArenaLevelInfoGauge.h"
#include "lobby/topbar/UserLevelInfoGauge.h"

namespace {

using krov::GlobalUIEventBlocker;
using krov::LadderTier;
using krov::UserArenaLevelInfoGauge;
using krov::UserLevelInfoGauge;

// The slider child carries both the UISprite and the UISlider, so the sprite name and the fill
// value checked by the tests come from the same object.
constexpr const char* kUserGauge = R"({"name":"Gauge","components":[{"type":"UIWidget"},{"type":"UserLevelInfoGauge"}],
  "children":[{"name":"1_Slider","components":[{"type":"UISprite"},{"type":"UISlider"}]},
              {"name":"2_Value","components":[{"type":"UILabel"}]},
              {"name":"10_Level","components":[{"type":"UILabel"}]}]})";
// The arena gauge has a texture where the other two have a level label, so its tests follow the
// drawn level through the picture and the exp text.
constexpr const char* kArenaGauge = R"({"name":"Arena","components":[{"type":"UIWidget"},{"type":"UserArenaLevelInfoGauge"}],
  "children":[{"name":"1_Slider","components":[{"type":"UISprite"},{"type":"UISlider"}]},
              {"name":"2_Value","components":[{"type":"UILabel"}]},
              {"name":"10_Tier","components":[{"type":"UITexture"}]}]})";
constexpr const char* kKingdomGauge = R"({"name":"Kingdom","components":[{"type":"UIWidget"},{"type":"KingdomLevelInfoGauge"}],
  "children":[{"name":"1_Slider","components":[{"type":"UISprite"},{"type":"UISlider"}]},
              {"name":"2_Value","components":[{"type":"UILabel"}]},
              {"name":"10_Level","components":[{"type":"UILabel"}]}]})";
// 322 is the number behind UIPopupNo::kUserLevelUpPopup, as the messages expected for a missing or
// wrong popup show. Changing the number in the name would leave the gauge without its popup.
constexpr const char* kPopups = R"({"name":"Popups","components":[{"type":"UIPanel"}],"children":[
  {"name":"322_LevelUp","components":[{"type":"UIPanel"},{"type":"StandInLevelUpPopup"}],
   "children":[{"name":"1_Level","components":[{"type":"UILabel"}]}]}]})";

// The level-up popup of the home area: keeps the levels it was given.
class StandInLevelUpPopup : public krov::UserLevelUpPopupBase {
public:
    // Called by the gauge when a level-up opens the popup. The levels are stored as given, so a
    // test can tell which pair of levels was announced; both stay 0 until then.
    void SetData(int prev, int curr, int /*tier*/) override {
        prevLevel = prev;
        currLevel = curr;
    }
    int prevLevel = 0;
    int currLevel = 0;

protected:
    void OnInitialize() override {}
};

// A level-up popup whose stats fail to read, as a level past the castle's stat links does.
class FailingLevelUpPopup : public krov::UserLevelUpPopupBase {
public:
    // Throws while the gauge is opening the popup, so the exception passes through the gauge's own
    // code. The text is matched word for word in the gauge's log by the lobby test below.
    void SetData(int, int, int) override { throw krov::TableOrderError("Order 14 is out of range for row 1"); }

protected:
    void OnInitialize() override {}
};

// A popup of another kind, registered under the level-up popup's number.
class OtherPopup : public krov::PopupBase {
protected:
    // The class derives from PopupBase directly, not from UserLevelUpPopupBase, so it can be
    // registered as a popup yet cannot serve as the level-up popup.
    void OnInitialize() override {}
};

// Tells whether one particular key is on the block list. This is narrower than isBlocked(), which
// the tests ask as well when no key at all may remain. It shows presence, not how many times a key
// was raised.
bool Holds(int32_t key) {
    const auto& keys = GlobalUIEventBlocker::instance()->blockKeyList();
    return std::find(keys.begin(), keys.end(), key) != keys.end();
}

class UserLevelGaugeTest : public testsupport::TopBarFixture {
protected:
    UserLevelGaugeTest() {
        engine::ComponentRegistry::Global().Register<StandInLevelUpPopup>("StandInLevelUpPopup");
        gauge = Build(kUserGauge)->GetComponent<UserLevelInfoGauge>();
        krov::PopupBase::InitializePopupBase(Build(kPopups));
        popup = krov::PopupBase::GetPopup<StandInLevelUpPopup>(krov::UIPopupNo::kUserLevelUpPopup);
    }
    std::string Text() const { return gauge->valueLabel()->text(); }
    std::string Level() const { return gauge->levelLabel()->text(); }

    // Both pointers refer to components of the objects built in the constructor; the fixture does
    // not delete them.
    UserLevelInfoGauge* gauge = nullptr;
    StandInLevelUpPopup* popup = nullptr;
};

TEST_F(UserLevelGaugeTest, DrawsExpOverTheNextLevelsNeed) {
    // The maximum of a level is the needExp of the row after it. Level 2 reads row 3, which needs
    // 200, so 50 exp draws as 50/200 and fills the bar to 0.25.
    gauge->SetData(50, 2);
    EXPECT_EQ(Text(), "50/200");
    EXPECT_EQ(Level(), "2");
    EXPECT_FLOAT_EQ(gauge->slider()->value(), 0.25f);
    EXPECT_EQ(gauge->gaugeSprite()->spriteName, "exp_progress");
}

// A level row missing from the table fails its read; the gauge still draws and counts.
TEST_F(UserLevelGaugeTest, ALevelWithoutARowIsLoggedAndDrawnWithoutAMaximum) {
    // The sheet stops at row 2, and drawing level 2 asks for row 3. That missing key gives the
    // logged message and the maximum of -1, which the later count to 80 keeps.
    WriteSheet("tabledata/901_UserLevel", "no\tneedExp\n1\t0\n2\t100\n");
    engine::LogCapture log;
    gauge->SetData(50, 2);
    EXPECT_TRUE(log.Contains("The key is not valid : 3"));
    EXPECT_EQ(Text(), "50/-1");
    gauge->UpdateDataWithDirection(80, 2, 0);
    Run(1.0);
    EXPECT_EQ(Text(), "80/-1");
}

TEST_F(UserLevelGaugeTest, TwoLevelsFillQuicklyUnderTheBlockThenTheRestFillsAndThePopupOpens) {
    gauge->SetData(50, 1);
    gauge->UpdateDataWithDirection(40, 3, 0.5f);
    EXPECT_TRUE(Holds(UserLevelInfoGauge::BLOCK_KEY)) << "raised from the start of the count";
    // The delay passed above is 0.5 s, so at 0.45 s the level must still be the old one although
    // the block is already up.
    Run(0.45);
    EXPECT_EQ(Level(), "1") << "waiting for the start delay";
    std::vector<std::string> levels;
    // Twenty steps of 0.05 s cap the wait at one second, so a popup that never opens ends in the
    // failed assertion below instead of an endless loop.
    for (int i = 0; i < 20 && !popup->isOpen(); ++i) {
        Step(0.05);
        // Only changes are recorded. However many frames a level lasts it appears once, and a
        // skipped or repeated level would show up in the list.
        if (levels.empty() || levels.back() != Level()) levels.push_back(Level());
    }
    ASSERT_TRUE(popup->isOpen());
    EXPECT_THAT(levels, testing::ElementsAre("1", "2", "3"));
    // The popup gets the last step of the climb, 2 to 3, not the level 1 the count started from.
    EXPECT_EQ(popup->prevLevel, 2);
    EXPECT_EQ(popup->currLevel, 3);
    EXPECT_FALSE(Holds(UserLevelInfoGauge::BLOCK_KEY)) << "lowered once the popup is open";
    Run(1.0);
    EXPECT_EQ(Text(), "40/300");
}

// The shipped text of the maximum level carries the exp.
TEST_F(UserLevelGaugeTest, TheMaximumLevelDrawsTheFullBarAndTheExpAlsoWhileTheLevelsBelowFill) {
    const int top = krov::TableInitTable::GetUserMaxLvLimit(1);
    // Level n needs 100 * n exp to fill. If the top were 30, level 29 would fill at 2900; the
    // gauge starts at 2800, and a fifth of the missing 100 gives the MAX 2820 expected after the
    // first frame.
    const int below = 100 * (top - 1);  // the exp that fills the level below the top
    gauge->SetData(below - 100, top - 1);
    gauge->UpdateDataWithDirection(150, top, 0);
    Step(0.05);
    // The full bar and its sprite are shown from the first frame of the count, while the level
    // label still names the level below the top. Sprite and label therefore change at different
    // moments.
    EXPECT_EQ(gauge->gaugeSprite()->spriteName, "max_exp_progress");
    EXPECT_FLOAT_EQ(gauge->slider()->value(), 1.0f);
    EXPECT_EQ(Text(), "MAX " + std::to_string(below - 80)) << "the level below fills a fifth of its last 100 exp in the first frame";
    EXPECT_EQ(Level(), std::to_string(top - 1));
    Run(1.0);
    EXPECT_EQ(Text(), "MAX 150");
    EXPECT_EQ(Level(), std::to_string(top));
}

// Without the popup in the lobby, or with one that cannot draw the level,
// the level-up is reported and the count still ends: the input stays free
// and the new exp is drawn.
TEST_F(UserLevelGaugeTest, ALobbyWithoutTheLevelUpPopupReportsItAndFreesTheInput) {
    engine::ComponentRegistry::Global().Register<OtherPopup>("OtherPopup");
    engine::ComponentRegistry::Global().Register<FailingLevelUpPopup>("FailingLevelUpPopup");
    struct Case {
        const char* popups;
        const char* logged;
    };
    // The three cases are no popup under the number, a popup of the wrong type, and a right popup
    // that throws. All run on the same gauge, so a block left by one case would also show in the
    // next.
    for (Case c : {Case{R"({"name":"None","components":[{"type":"UIPanel"}]})", "popup not registered: 322"},
                   {R"({"name":"Other","components":[{"type":"UIPanel"}],"children":[
                       {"name":"322_Other","components":[{"type":"UIPanel"},{"type":"OtherPopup"}]}]})",
                    "popup of another kind: 322"},
                   {R"({"name":"Failing","components":[{"type":"UIPanel"}],"children":[
                       {"name":"322_Failing","components":[{"type":"UIPanel"},{"type":"FailingLevelUpPopup"}]}]})",
                    "Order 14 is out of range for row 1"}}) {
        SCOPED_TRACE(c.logged);
        krov::PopupBase::InitializePopupBase(Build(c.popups));
        engine::LogCapture log;
        gauge->SetData(50, 1);
        gauge->UpdateDataWithDirection(40, 2, 0);
        Run(1.5);
        EXPECT_TRUE(log.Contains(std::string("[UserLevelInfoGauge] GainEffect, ") + c.logged));
        EXPECT_FALSE(Holds(UserLevelInfoGauge::BLOCK_KEY));
        EXPECT_FALSE(GlobalUIEventBlocker::instance()->isBlocked());
        // Level 2 needs 200, so this shows the count reached its target even though the popup
        // could not be shown.
        EXPECT_EQ(Text(), "40/200");
    }
}

// The table logs a failed read of the highest level, which then reads as 0:
// no level has a maximum exp, and the count still ends with the popup.
TEST_F(UserLevelGaugeTest, AFailedReadOfTheHighestLevelIsLoggedAndEveryLevelDrawsWithoutAMaximum) {
    const std::string sheet = "tabledata/902_InitTable";
    struct Case {
        // A sheet is spoiled inside the loop rather than when the list is built, so each case
        // starts from its own damage and not from the sum of them.
        std::function<void()> spoil;
        const char* logged;
    };
    for (const Case& c :
         {Case{[&] { WriteSheet(sheet, "no\tuserMaxLvLimit\n"); }, "The key is not valid : 1"},
          Case{[&] { WriteSheet(sheet, "no\tuserMaxLvLimit\nfirst\t30\n"); },
               "[TableSingleton] Load, tabledata/902_InitTable: line 1 cell 0 'first' does not convert"},
          Case{[&] { std::filesystem::remove(dataDir().path() + "/" + sheet + ".txt"); },
               "[TableSingleton] Load, tabledata/902_InitTable: the sheet could not be loaded"}}) {
        SCOPED_TRACE(c.logged);
        Reset();
        // Spoiling has to come before the new gauge's first SetData, which is where the highest
        // level is read. The log capture starts after the gauge is built, so the message must come
        // from that call.
        c.spoil();
        auto* fresh = Build(kUserGauge)->GetComponent<UserLevelInfoGauge>();
        engine::LogCapture log;
        fresh->SetData(50, 2);
        EXPECT_TRUE(log.Contains(c.logged));
        // Row 3 exists in the user level sheet, but with a highest level of 0 the level 2 lies
        // above it and gets -1. The sprite stays the ordinary one because level 2 is not the
        // highest level either.
        EXPECT_EQ(fresh->valueLabel()->text(), "50/-1");
        EXPECT_EQ(fresh->gaugeSprite()->spriteName, "exp_progress");
        fresh->UpdateDataWithDirection(40, 3, 0);
        Run(1.5);
        EXPECT_EQ(fresh->valueLabel()->text(), "40/-1");
        EXPECT_EQ(fresh->levelLabel()->text(), "3");
        EXPECT_FALSE(Holds(UserLevelInfoGauge::BLOCK_KEY));
        EXPECT_TRUE(popup->isOpen());
        // The popup outlives the loop's Reset. Left open, it would make the next case's isOpen
        // check pass without a new level-up.
        popup->ClosePopup();
    }
}

TEST_F(UserLevelGaugeTest, HiddenOrInterruptedCountsHoldNoBlockAndOpenNoPopup) {
    gauge->SetData(50, 1);
    gauge->gameObject().SetActive(false);
    // A hidden gauge cannot count, so the new level is drawn within this call, with no block
    // raised and no popup opened.
    gauge->UpdateDataWithDirection(10, 2, 0);
    EXPECT_EQ(Level(), "2");
    EXPECT_FALSE(Holds(UserLevelInfoGauge::BLOCK_KEY));

    gauge->gameObject().SetActive(true);
    gauge->UpdateDataWithDirection(10, 3, 0.5f);
    // Restarts the count while the first one still waits for its delay with the block raised. One
    // hide afterwards must leave no hold behind from either start.
    gauge->UpdateDataWithDirection(20, 3, 0.5f);
    gauge->gameObject().SetActive(false);
    EXPECT_EQ(Level(), "2") << "hiding ends the count where it stood";
    EXPECT_FALSE(Holds(UserLevelInfoGauge::BLOCK_KEY)) << "a restarted and then stopped level-up lowers its block";
    EXPECT_FALSE(GlobalUIEventBlocker::instance()->isBlocked());
    // Runs past the delay and the count, so a level-up that survived the hiding would have had
    // time to open the popup.
    Run(1.0);
    EXPECT_FALSE(popup->isOpen());
}

class ArenaLevelGaugeTest : public testsupport::TopBarFixture {
protected:
    ArenaLevelGaugeTest() {
        gauge = Build(kArenaGauge)->GetComponent<UserArenaLevelInfoGauge>();
        // The alert is created from the shipped template, so the tests check its real layout. The
        // stream iterators copy the text with its whitespace unchanged.
        std::ifstream shipped(std::string(krov::testpaths::SourceDataDir()) + "/UIPrefab/LeagueOpenAlram.json");
        WriteTemplate("UIPrefab/LeagueOpenAlram", std::string(std::istreambuf_iterator<char>(shipped), {}));
    }
    // Inactive alerts are included. An alert that has ended still counts, which is why a size that
    // stays at 1 proves that no second alert was created.
    std::vector<krov::LeagueOpenAlram*> Alerts() { return engine().FindObjectsOfType<krov::LeagueOpenAlram>(true); }
    // Dereferences the row without a check, so it may be called only for tiers that have a row in
    // the ladder table.
    static std::string TierName(LadderTier tier) {
        return krov::TableLadderTier::GetData(static_cast<int>(tier))->tierNameStringText();
    }

    UserArenaLevelInfoGauge* gauge = nullptr;
};

TEST_F(ArenaLevelGaugeTest, EachLevelGainedAnnouncesTheTierChangeWithTheSilverDirecting) {
    gauge->SetData(5, 3);
    EXPECT_EQ(gauge->valueLabel()->text(), "5/60");
    gauge->UpdateDataWithDirection(10, 4, 0);
    EXPECT_TRUE(Holds(UserArenaLevelInfoGauge::BLOCK_KEY));
    // Covers the count and the creation of the alert but not the alert's own 5 s, so it is still
    // up when its labels are checked.
    Run(1.5);
    ASSERT_EQ(Alerts().size(), 1u);
    krov::LeagueOpenAlram& alert = *Alerts()[0];
    EXPECT_TRUE(alert.additionalDirectingParent()->activeSelf()) << "the silver tier's additional directing";
    ASSERT_TRUE(alert.gameObject().activeSelf());
    EXPECT_EQ(alert.prevTierName()->text(), TierName(LadderTier::Show2));
    EXPECT_EQ(alert.currentTierName()->text(), "실버 3") << "the shipped name of the arena tier";
    EXPECT_FALSE(Holds(UserArenaLevelInfoGauge::BLOCK_KEY));
    EXPECT_EQ(gauge->valueLabel()->text(), "10/100");

    Run(5.0);
    EXPECT_FALSE(alert.gameObject().activeSelf()) << "the alert ends after its time";

    gauge->gameObject().SetActive(false);
    // Level 5 is the highest arena level, so even a hidden update switches to the full sprite and
    // the MAX text, here with 0 exp.
    gauge->UpdateDataWithDirection(0, 5, 0);
    EXPECT_EQ(Alerts().size(), 1u) << "a hidden gauge announces nothing";
    EXPECT_EQ(gauge->gaugeSprite()->spriteName, "max_exp_progress");
    EXPECT_EQ(gauge->valueLabel()->text(), "MAX 0");
}

// A view of the lobby, for the announcement to stand in.
class AnnouncingView : public krov::ContentsUIBase {
protected:
    void OnInitialize() override {}
};

TEST_F(ArenaLevelGaugeTest, TheTierPictureFollowsTheLevelDrawnAndTheAnnouncementStandsInTheCurrentView) {
    engine::ComponentRegistry::Global().Register<AnnouncingView>("AnnouncingView");
    krov::ContentsUIBase::InitializeAllView(Build(R"({"name":"Views","children":[{"name":"99_Home","components":[{"type":"AnnouncingView"}]}]})"));
    auto* view = krov::ContentsUIBase::GetView(krov::UIViewNo::kContentsMainView);
    view->OpenView();
    // The picture files must exist before SetData asks for them. They are empty because the test
    // compares which texture is used, not what it shows.
    for (int tier : {2, 3}) dataDir().Write("Diorama/arena_" + std::to_string(tier) + ".png", "");
    auto picture = [](int tier) {
        return krov::ResourceLoader::LoadResource<engine::Texture>("Diorama/arena_" + std::to_string(tier), true);
    };
    // Without this check a picture that failed to load would be null on both sides of the last
    // comparison, which would then pass. The comparisons also need repeated loads of a path to
    // give the same texture.
    ASSERT_NE(picture(3), nullptr);
    gauge->SetData(5, 2);
    EXPECT_EQ(gauge->tierTexture()->mainTexture, picture(2));
    gauge->UpdateDataWithDirection(10, 3, 0);
    Run(1.5);
    ASSERT_EQ(Alerts().size(), 1u);
    // With a view open the alert becomes a child of that view's object, so it belongs to the view
    // that is current when the level is gained.
    EXPECT_EQ(Alerts()[0]->gameObject().parent(), &view->gameObject());
    EXPECT_FALSE(Alerts()[0]->additionalDirectingParent()->activeSelf()) << "only the silver tier adds its directing";
    EXPECT_EQ(gauge->tierTexture()->mainTexture, picture(3));
}

TEST_F(ArenaLevelGaugeTest, AHiddenUpdateAndTheHighestLevelShowTheTierPictureOfTheLevelDrawn) {
    for (int picture : {2, 3, 5}) dataDir().Write("Diorama/arena_" + std::to_string(picture) + ".png", "");
    auto picture = [](int no) {
        return krov::ResourceLoader::LoadResource<engine::Texture>("Diorama/arena_" + std::to_string(no), true);
    };
    gauge->SetData(5, 2);
    gauge->gameObject().SetActive(false);
    const struct {
        int exp, level, picture;
        // The picture is numbered by the level, not by the tier: the highest level uses picture 5
        // although its tier is 204.
        const char* sprite;
    } cases[] = {{10, 3, 3, "exp_progress"}, {0, 5, 5, "max_exp_progress"} /* the highest arena level, tier 204 */};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        gauge->UpdateDataWithDirection(c.exp, c.level, 0);
        EXPECT_EQ(gauge->tierTexture()->mainTexture, picture(c.picture)) << "drawn at once";
        EXPECT_EQ(gauge->gaugeSprite()->spriteName, c.sprite);
    }
    EXPECT_TRUE(Alerts().empty()) << "a hidden gauge announces nothing";
}

// The highest level has no next level to fill, so its exp is never looked up:
// a sheet that stops before that level's row still draws the full gauge. The
// gauge has no tier picture here, the one lookup the level itself asks for.
TEST_F(ArenaLevelGaugeTest, TheHighestLevelDrawsTheFullGaugeWithoutReadingItsRow) {
    // Rows end at level 4 while the gauge is set to level 5, so any lookup of row 5 would log an
    // invalid key and fail the last check.
    WriteSheet("tabledata/910_WinCardLevel",
               "no\tladderTier\tneedExp\taccuExp\n1\t1\t10\t10\n2\t2\t20\t30\n3\t3\t30\t60\n4\t204\t40\t100\n");
    auto* bare = Build(R"({"name":"Bare","components":[{"type":"UIWidget"},{"type":"UserArenaLevelInfoGauge"}],
      "children":[{"name":"1_Slider","components":[{"type":"UISprite"},{"type":"UISlider"}]},
                  {"name":"2_Value","components":[{"type":"UILabel"}]}]})")
                     ->GetComponent<UserArenaLevelInfoGauge>();
    engine::LogCapture log;
    bare->SetData(7, 5);
    EXPECT_FLOAT_EQ(bare->slider()->value(), 1.0f);
    EXPECT_EQ(bare->gaugeSprite()->spriteName, "max_exp_progress");
    EXPECT_EQ(bare->valueLabel()->text(), "MAX 7");
    EXPECT_FALSE(log.Contains("The key is not valid")) << "no row of the highest level is read";
}

TEST_F(ArenaLevelGaugeTest, TheTierAlertShowsBothTiersThenEndsByItself) {
    // Created without a parent and without a gauge, so the alert's own timing can be tested from
    // the moment SetDataAndDirectingOn is called.
    auto* object = krov::ResourceLoader::CreatePrefab(krov::UserArenaLevelInfoGauge::kAnnouncementPath, nullptr, false);
    auto& alert = *object->GetComponent<krov::LeagueOpenAlram>();
    int ended = 0;
    alert.SetDataAndDirectingOn(LadderTier::Show1, LadderTier::Show2, [&] { ++ended; });
    EXPECT_TRUE(alert.directingObject()->activeSelf());
    EXPECT_FALSE(alert.additionalDirectingParent()->activeSelf());
    EXPECT_EQ(alert.prevTierName()->text(), TierName(LadderTier::Show1));
    EXPECT_EQ(alert.currentTierName()->text(), TierName(LadderTier::Show2));
    // 4.9 s and then 0.2 s more bracket the scheduled end at 5 s: the action must not have run
    // before it and must have run exactly once after it.
    Run(4.9);
    EXPECT_EQ(ended, 0);
    Run(0.2);
    EXPECT_EQ(ended, 1);
    // What happens at the end depends on the init table. If the tier reached is the rating tier
    // the alert stays with its request, otherwise it hides, so the expectation is read from the
    // table.
    const bool reviewTier = krov::TableInitTable::GetReviewActivateCondition(1) == LadderTier::Show2;
    EXPECT_EQ(alert.gameObject().activeSelf(), reviewTier) << "it stays only to ask for a rating";
    EXPECT_EQ(alert.appRatingPopup()->activeSelf(), reviewTier);
}

}  // namespace

namespace {

TEST_F(ArenaLevelGaugeTest, APressEndsTheAlertAtOnceAndItsScheduledEndStillComes) {
    const LadderTier reviewTier = krov::TableInitTable::GetReviewActivateCondition(1);
    ASSERT_NE(krov::TableLadderTier::GetData(static_cast<int>(reviewTier)), nullptr);
    // The second alert goes to Show3 and is expected to hide at its end. Were Show3 the rating
    // tier, it would stay up with the request instead.
    ASSERT_NE(reviewTier, LadderTier::Show3);
    auto* object = krov::ResourceLoader::CreatePrefab(krov::UserArenaLevelInfoGauge::kAnnouncementPath, nullptr, false);
    auto& alert = *object->GetComponent<krov::LeagueOpenAlram>();
    int first = 0, second = 0;
    alert.SetDataAndDirectingOn(reviewTier, reviewTier, [&] { ++first; });
    Run(1.0);
    alert.directingObject()->GetComponent<engine::UIButton>()->OnPointerClick();
    EXPECT_EQ(first, 1);
    ASSERT_TRUE(alert.appRatingPopup()->activeSelf()) << "the rating request keeps the alert up";
    // With the 1.0 s before the press this makes 5.1 s, just past the scheduled end, so the action
    // counted once at the press is counted again.
    Run(4.1);
    EXPECT_EQ(first, 2) << "the scheduled end, not cancelled by the press, runs the kept action again";
    EXPECT_TRUE(alert.appRatingPopup()->activeSelf());
    alert.SetDataAndDirectingOn(LadderTier::Show2, LadderTier::Show3, [&] { ++second; });
    Run(5.1);
    EXPECT_EQ(first, 2) << "a new alert's action replaces the kept one";
    EXPECT_EQ(second, 1);
    EXPECT_FALSE(alert.gameObject().activeSelf());
}

// Pressed on a tier that asks for no rating, the alert hides at once; its
// scheduled end is a call, not a routine of the hidden alert, so it still
// comes and runs the kept action a second time.
TEST_F(ArenaLevelGaugeTest, APressThatHidesTheAlertLeavesItsScheduledEndToCome) {
    // The alert ends on Show2, so Show2 must not be the rating tier; otherwise the press would
    // leave the request on screen rather than hide the alert.
    ASSERT_NE(krov::TableInitTable::GetReviewActivateCondition(1), LadderTier::Show2);
    auto* object = krov::ResourceLoader::CreatePrefab(krov::UserArenaLevelInfoGauge::kAnnouncementPath, nullptr, false);
    auto& alert = *object->GetComponent<krov::LeagueOpenAlram>();
    int ended = 0;
    alert.SetDataAndDirectingOn(LadderTier::Show1, LadderTier::Show2, [&] { ++ended; });
    Run(1.0);
    alert.directingObject()->GetComponent<engine::UIButton>()->OnPointerClick();
    EXPECT_EQ(ended, 1);
    EXPECT_FALSE(alert.gameObject().activeSelf()) << "no rating asked: the press hides the alert";
    // 1.0 s and 3.9 s make 4.9 s, still before the scheduled end; the next 0.2 s cross it although
    // the alert is already hidden.
    Run(3.9);
    EXPECT_EQ(ended, 1);
    Run(0.2);
    EXPECT_EQ(ended, 2) << "the scheduled end, 5 s after the alert opened";
    EXPECT_FALSE(alert.gameObject().activeSelf());
}

// A tier without a row ends the alert at once without keeping the new
// action: only an action kept before runs.
TEST_F(ArenaLevelGaugeTest, AnAlertWithoutATierRowEndsWithoutRunningItsNewAction) {
    auto* object = krov::ResourceLoader::CreatePrefab(krov::UserArenaLevelInfoGauge::kAnnouncementPath, nullptr, false);
    auto& alert = *object->GetComponent<krov::LeagueOpenAlram>();
    int kept = 0, refused = 0;
    alert.SetDataAndDirectingOn(LadderTier::Show1, LadderTier::Show2, [&] { ++kept; });
    // 987 stands for a tier without a row. The call ends the alert that is already showing, so the
    // earlier action runs here, before any time passes.
    alert.SetDataAndDirectingOn(LadderTier::Show1, static_cast<LadderTier>(987), [&] { ++refused; });
    EXPECT_EQ(kept, 1) << "the earlier alert's action, run as the alert ends";
    EXPECT_EQ(refused, 0);
    EXPECT_FALSE(alert.directingObject()->activeSelf());
    Run(5.1);
    EXPECT_EQ(refused, 0);
}

// The rating tier is compared as it stands: with no tier read from the init
// table, a one-tier alert (whose own tier stays unset) asks for a rating too.
TEST_F(ArenaLevelGaugeTest, WithoutARatingTierReadTheOneTierAlertAsksForARating) {
    // A header without rows leaves the rating tier unread, and the sheet must be in place before
    // the alert looks it up.
    WriteSheet("tabledata/902_InitTable", "no\treviewActivateCondition\n");
    auto* object = krov::ResourceLoader::CreatePrefab(krov::UserArenaLevelInfoGauge::kAnnouncementPath, nullptr, false);
    auto& alert = *object->GetComponent<krov::LeagueOpenAlram>();
    // The overload without a previous tier. The action is null, so the end of the alert also has
    // to cope with having nothing to run.
    alert.SetDataAndDirectingOn(LadderTier::Show1, nullptr);
    Run(5.1);
    EXPECT_TRUE(alert.appRatingPopup()->activeSelf());
    EXPECT_TRUE(alert.gameObject().activeSelf());
}

TEST_F(ArenaLevelGaugeTest, TheOneTierAlertShowsTheTierInBothPicturesAndNamesItOnce) {
    auto* object = krov::ResourceLoader::CreatePrefab(krov::UserArenaLevelInfoGauge::kAnnouncementPath, nullptr, false);
    auto& alert = *object->GetComponent<krov::LeagueOpenAlram>();
    alert.SetDataAndDirectingOn(LadderTier::Show1, nullptr);
    EXPECT_TRUE(alert.directingObject()->activeSelf());
    EXPECT_EQ(alert.prevTierName()->text(), TierName(LadderTier::Show1));
    EXPECT_EQ(alert.currentTierName()->text(), "");
}

// The rating request on the rating tier: rating opens the store page, closing
// opens nothing; either answer hides the request and the whole alert.
TEST_F(ArenaLevelGaugeTest, EitherAnswerToTheRatingRequestHidesTheAlertAndOnlyRatingOpensTheStore) {
    const LadderTier reviewTier = krov::TableInitTable::GetReviewActivateCondition(1);
    // The store address is static and outlives the test's objects, so it is set before the alerts
    // and cleared after the loop to keep it from later tests.
    krov::PlatformInfoManager::storeURL = "https://store.example/krov";
    const struct {
        const char* button;
        std::vector<std::string> opened;
    } cases[] = {{"1_Rate", {"https://store.example/krov"}}, {"99_Close", {}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        // The browser's list of opened pages keeps growing across cases. Its length is remembered
        // here so that only the entries added by this case's button are compared below.
        const std::vector<std::string> before = platform::Browser::openedURLs();
        auto* object = krov::ResourceLoader::CreatePrefab(krov::UserArenaLevelInfoGauge::kAnnouncementPath, nullptr, false);
        auto& alert = *object->GetComponent<krov::LeagueOpenAlram>();
        // Ending on the rating tier is what brings up the request once the 5 s have passed; the
        // previous tier plays no part in it.
        alert.SetDataAndDirectingOn(LadderTier::Rookie, reviewTier, nullptr);
        Run(5.1);
        ASSERT_TRUE(alert.appRatingPopup()->activeSelf());
        ASSERT_TRUE(alert.gameObject().activeSelf()) << "the request keeps the alert up until it is answered";
        alert.appRatingPopup()->Find(c.button)->GetComponent<engine::UIButton>()->OnPointerClick();
        const std::vector<std::string> after = platform::Browser::openedURLs();
        EXPECT_EQ(std::vector<std::string>(after.begin() + static_cast<std::ptrdiff_t>(before.size()), after.end()), c.opened);
        EXPECT_FALSE(alert.appRatingPopup()->activeSelf());
        EXPECT_FALSE(alert.gameObject().activeSelf());
    }
    krov::PlatformInfoManager::storeURL.clear();
}

}  // namespace

namespace {

// The shipped kingdom sheets: levels need 1000, 2000, ... exp and level 5 is the top.
class KingdomLevelGaugeTest : public testsupport::TopBarFixture {
protected:
    // The sheet is copied before the gauge is built, so the gauge cannot read the kingdom table
    // without it.
    KingdomLevelGaugeTest() {
        CopyRepositorySheet("tabledata/510_Kingdom");
        gauge = Build(kKingdomGauge)->GetComponent<krov::KingdomLevelInfoGauge>();
    }
    std::string Level() const { return gauge->levelLabel()->text(); }

    krov::KingdomLevelInfoGauge* gauge = nullptr;
};

TEST_F(KingdomLevelGaugeTest, ALevelGainedFillsUnderTheKingdomBlockAndTheLabelFollowsTheLevel) {
    gauge->SetData(500, 1);
    // As with the user gauge, the maximum is the need of the next level's row: level 1 shows the
    // 2000 of level 2, and after the gain level 2 shows the 3000 of level 3.
    EXPECT_EQ(gauge->valueLabel()->text(), "500/2000");
    EXPECT_EQ(Level(), "1");
    EXPECT_EQ(gauge->gaugeSprite()->spriteName, "kingdom_exp_progress");
    gauge->UpdateDataWithDirection(100, 2, 0);
    // The kingdom gauge raises its own key, with no popup or alert to wait for; the block goes
    // down when the count itself is over.
    EXPECT_TRUE(Holds(krov::KingdomLevelInfoGauge::BLOCK_KEY));
    Run(1.5);
    EXPECT_FALSE(Holds(krov::KingdomLevelInfoGauge::BLOCK_KEY)) << "lowered with the gauge's pop";
    EXPECT_EQ(Level(), "2");
    EXPECT_EQ(gauge->valueLabel()->text(), "100/3000");
}

TEST_F(KingdomLevelGaugeTest, TheKingdomTablesTopLevelShowsTheFullBar) {
    // Level 5 has no next row to take a maximum from, so the bar is full whatever the exp, and
    // 4200 is written after MAX instead of as a fraction.
    gauge->SetData(4200, 5);
    EXPECT_EQ(gauge->gaugeSprite()->spriteName, "max_exp_progress");
    EXPECT_FLOAT_EQ(gauge->slider()->value(), 1.0f);
    EXPECT_EQ(gauge->valueLabel()->text(), "MAX 4200");
    EXPECT_EQ(Level(), "5");
}

}  // namespace
