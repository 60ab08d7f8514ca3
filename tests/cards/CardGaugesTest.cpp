/*
 * Checks two card gauges built from small inline layouts, one for a quantity against a requirement
 * and one for trophies within a rank band. The tests draw a starting state at once, and several
 * then start a count-up to a new one and step the clock to look at labels, bar and marks on the
 * way and at the end. A quantity count-up starts from the value last shown, so the starting state
 * matters to what follows.
 */
#include <gtest/gtest.h>

#include "CardsFixture.h"
#include "widgets/CardGauges.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Widgets.h"
#include "tables/battle/CardSideTables.h"

namespace {

using namespace krov;
using testsupport::CardsFixture;

// The tests find the parts by these child names, and the slider names its foreground by a path
// from the gauge's root, so a renamed child has to change in both places.
constexpr const char* kQuantityLayout = R"({"name":"Gauge","components":[{"type":"CardInfoGauge"},{"type":"UIWidget"}],
  "children":[
    {"name":"1_Slider","components":[{"type":"UISlider","foreground":"1_Slider/Fg"}],
     "children":[{"name":"Fg","components":[{"type":"UISprite"}]}]},
    {"name":"2_Value","components":[{"type":"UILabel"}]},
    {"name":"3_FX"},
    {"name":"4_Arrow","components":[{"type":"UISprite"},{"type":"TweenScale","style":"PingPong"}]}]})";

class CardInfoGaugeTest : public CardsFixture {
protected:
    CardInfoGaugeTest() {
        root = Build(kQuantityLayout);
        gauge = root->GetComponent<CardInfoGauge>();
    }
    std::string Bar() const { return root->Find("1_Slider/Fg")->GetComponent<engine::UISprite>()->spriteName; }
    float BarValue() const { return root->Find("1_Slider")->GetComponent<engine::UISlider>()->value(); }
    engine::UILabel* Label() const { return root->Find("2_Value")->GetComponent<engine::UILabel>(); }
    std::string Arrow() const { return root->Find("4_Arrow")->GetComponent<engine::UISprite>()->spriteName; }
    bool Fx() const { return root->Find("3_FX")->activeSelf(); }
    bool ArrowTweening() const { return root->Find("4_Arrow")->GetComponent<engine::TweenScale>()->enabled(); }

    engine::GameObject* root;
    CardInfoGauge* gauge;
};

TEST_F(CardInfoGaugeTest, DrawsTheThreeStatesWithTheirFlags) {
    struct Case {
        int current, max;
        bool maxLevel, fx, tween;
        std::string bar, arrow;
        float value;
        bool fxShown, tweening;
    };
    // The bar is current over max, 12/20 = 0.6, and stops at 1 for 25/20. The effect shows when
    // the requirement is met and its flag is on, the arrow moves when it is met and the tween flag
    // is on. At max level the bar is full even for 3/40, and both stay off in spite of their
    // flags.
    for (const Case& c : {
             Case{12, 20, false, true, true, "card_blue_gauge_bg", "battle_deck_card_lv_up_disabledn_icon", 0.6f, false, false},
             Case{20, 20, false, true, true, "card_green_gauge_bg", "battle_deck_card_lv_up_activation_icon", 1, true, true},
             Case{25, 20, false, false, true, "card_green_gauge_bg", "battle_deck_card_lv_up_activation_icon", 1, false, true},
             Case{20, 20, false, true, false, "card_green_gauge_bg", "battle_deck_card_lv_up_activation_icon", 1, true, false},
             Case{3, 40, true, true, true, "card_gauge_max_bg", "battle_deck_card_lv_up_max_icon", 1, false, false},
         }) {
        SCOPED_TRACE(std::to_string(c.current) + "/" + std::to_string(c.max));
        gauge->SetData(c.current, c.max, c.maxLevel, c.fx, c.tween);
        EXPECT_EQ(Label()->text(), std::to_string(c.current) + "/" + std::to_string(c.max));
        EXPECT_EQ(Bar(), c.bar);
        EXPECT_EQ(Arrow(), c.arrow);
        EXPECT_FLOAT_EQ(BarValue(), c.value);
        EXPECT_EQ(Fx(), c.fxShown);
        EXPECT_EQ(ArrowTweening(), c.tweening);
    }
    gauge->SetData(3, 40, true, false, false);
    EXPECT_NEAR(Label()->effectColor.r, 188 / 255.f, 1e-6);
}

TEST_F(CardInfoGaugeTest, CountUpRunsHalfAUnitAheadAndEndsOnTheTarget) {
    gauge->SetData(0, 10, false, false, false);
    gauge->UpdateDataWithDirection(10, true, false, 0.5f);
    Step(0.25);
    EXPECT_EQ(Label()->text(), "0/10") << "still waiting the start delay";
    // Brings the time to 0.55 s, just past the 0.5 s delay, so the count has started but not
    // ended.
    RunFor(0.3, 0.1);
    const int shown = gauge->shownQuantity();
    ASSERT_GT(shown, 0);
    ASSERT_LT(shown, 10);
    EXPECT_EQ(Label()->text(), std::to_string(shown) + "/10");
    // The bar may run up to half a unit ahead of the number: with 3 shown it lies above 0.2 and at
    // most at 0.35.
    EXPECT_GT(BarValue(), static_cast<float>(shown - 1) / 10);
    EXPECT_LE(BarValue(), (static_cast<float>(shown) + 0.5f) / 10);
    RunFor(1, 0.1);
    EXPECT_EQ(Label()->text(), "10/10");
    EXPECT_FLOAT_EQ(BarValue(), 1);
    EXPECT_EQ(Bar(), "card_green_gauge_bg");
    EXPECT_TRUE(Fx());
}

TEST_F(CardInfoGaugeTest, UnchangedQuantityDoesNothingAndAnInactiveGaugeJumps) {
    gauge->SetData(4, 10, false, false, false);
    Label()->SetText("marker");
    gauge->UpdateDataWithDirection(4, true, true, 0);
    EXPECT_EQ(Label()->text(), "marker");

    root->SetActive(false);
    // The one second delay is skipped too, as an inactive gauge takes the new text at once.
    gauge->UpdateDataWithDirection(8, false, false, 1);
    EXPECT_EQ(Label()->text(), "8/10");
    EXPECT_EQ(gauge->shownQuantity(), 4) << "the shown value is where a next count-up starts";
}

TEST_F(CardInfoGaugeTest, AStoppedCountUpResumesFromTheValueReached) {
    gauge->SetData(0, 100, false, false, false);
    gauge->UpdateDataWithDirection(100, false, false, 0);
    RunFor(0.3, 0.1);
    const int reached = gauge->shownQuantity();
    ASSERT_GT(reached, 0);
    gauge->UpdateDataWithDirection(50, false, false, 0);
    Step(0.0001);
    // A restart from 0 would show a value near 0 after so short a step. If 30 was reached, at
    // least 29 must show; if 70 was reached, the new target of 50 is the limit and at least 49
    // must show.
    EXPECT_GE(gauge->shownQuantity(), std::min(reached, 50) - 1);
    RunFor(1, 0.1);
    EXPECT_EQ(Label()->text(), "50/100");
}

TEST_F(CardInfoGaugeTest, PlunderColoursByWinOrLoss) {
    // The last argument tells a win from a loss: false draws red with a moving arrow, true draws
    // blue.
    gauge->SetPlunderData(3, 10, false);
    EXPECT_EQ(Bar(), "card_red_gauge_bg");
    EXPECT_NEAR(Label()->effectColor.r, 150 / 255.f, 1e-6);
    EXPECT_TRUE(ArrowTweening());
    gauge->SetPlunderData(3, 10, true);
    EXPECT_EQ(Bar(), "card_blue_gauge_bg");
    EXPECT_EQ(Arrow(), "battle_deck_card_lv_up_disabledn_icon");
    EXPECT_FALSE(Fx());
}

TEST_F(CardInfoGaugeTest, AnEmptyRequirementFillsTheBarUnlessNothingIsHeld) {
    gauge->SetData(3, 0, false, false, false);
    EXPECT_EQ(Bar(), "card_green_gauge_bg");
    EXPECT_FLOAT_EQ(BarValue(), 1);
    gauge->SetData(0, 0, false, false, false);
    EXPECT_FLOAT_EQ(BarValue(), 0) << "0 out of 0 leaves the bar empty, not undefined";
}

TEST_F(CardInfoGaugeTest, ThePlunderCountUpIsNotTheGainEffect) {
    gauge->SetPlunderData(3, 10, false);
    gauge->PlunderUpdateDataWithDirection(8, false, 0);
    Step(0.1);
    // Comes 0.1 s into the count-up. StopDirection must leave the plunder count-up running, so the
    // label still gets to 8.
    gauge->StopDirection();
    RunFor(2, 0.05);
    EXPECT_EQ(Label()->text(), "8/10");
    EXPECT_EQ(Bar(), "card_red_gauge_bg") << "the win/lose count-up ran to its end";
}

constexpr const char* kRankLayout = R"({"name":"Rank","components":[{"type":"CardRankGauge"}],"children":[
    {"name":"1_Slider","components":[{"type":"UISlider"}]},
    {"name":"2_Trophy","components":[{"type":"UILabel"}]},
    {"name":"3_Rank","components":[{"type":"UILabel"}]},
    {"name":"10_Up"},
    {"name":"21_HotTime"}]})";

class CardRankGaugeTest : public CardsFixture {
protected:
    CardRankGaugeTest() {
        root = Build(kRankLayout);
        gauge = root->GetComponent<CardRankGauge>();
    }
    std::string Trophy() const { return root->Find("2_Trophy")->GetComponent<engine::UILabel>()->text(); }
    std::string Rank() const { return root->Find("3_Rank")->GetComponent<engine::UILabel>()->text(); }
    float BarValue() const { return root->Find("1_Slider")->GetComponent<engine::UISlider>()->value(); }

    engine::GameObject* root;
    CardRankGauge* gauge;
};

TEST_F(CardRankGaugeTest, DrawsTheBandAndTheTopRank) {
    // The bar measures the way through the band, not the share of its upper end: (15 - 10) / (30 -
    // 10) = 0.25. The label does show the upper end, 15/30.
    gauge->SetData(15, 10, 30, 1, true);
    EXPECT_EQ(Trophy(), "15/30");
    EXPECT_EQ(Rank(), "1");
    EXPECT_FLOAT_EQ(BarValue(), 0.25f);
    EXPECT_FALSE(root->Find("10_Up")->activeSelf());

    gauge->SetData(5, 10, 30, 1, false);
    EXPECT_FLOAT_EQ(BarValue(), 0) << "below the band start";

    const int top = TableCardArenaTrophy::GetMaxRank();
    // At the top rank there is no next band to fill: the label drops the upper end and the bar
    // stays at 0, although 500 lies within 400 to 900.
    gauge->SetData(500, 400, 900, top, true);
    EXPECT_EQ(Trophy(), "500");
    EXPECT_FLOAT_EQ(BarValue(), 0);
}

TEST_F(CardRankGaugeTest, ARankChangeFillsTheOldBandThenCountsTheNewOneAndShowsTheMark) {
    gauge->SetData(20, 10, 30, 1, true);
    // Moves to rank 2 with 5 trophies and a band of 30 to 60. The rank label changes after the old
    // band has filled, so it still reads 1 at 0.05 s and reads 2 by 0.55 s; the final 5/60 and the
    // mark are checked two seconds later.
    gauge->UpdateDataWithDirection(true, 5, 30, 60, 2, 0);
    Step(0.05);
    EXPECT_EQ(Rank(), "1") << "still filling the old band";
    EXPECT_TRUE(root->Find("21_HotTime")->activeSelf());
    RunFor(0.5, 0.05);
    EXPECT_EQ(Rank(), "2");
    RunFor(2, 0.05);
    EXPECT_EQ(Trophy(), "5/60");
    EXPECT_TRUE(root->Find("10_Up")->activeSelf());
}

TEST_F(CardRankGaugeTest, AnEmptyBandIsFullWhenTrophiesPassItAndTheMarksAreOptional) {
    // A band from 10 to 10 has no width to divide by, so the bar is either full or empty: 12 is
    // past it and fills it, 10 is not and leaves it at 0.
    gauge->SetData(12, 10, 10, 1, true);
    EXPECT_FLOAT_EQ(BarValue(), 1);
    gauge->SetData(10, 10, 10, 1, true);
    EXPECT_FLOAT_EQ(BarValue(), 0);

    // This layout has neither the 10_Up nor the 21_HotTime child, and their absence must not be
    // logged as a layout error.
    auto* plain = Build(R"({"name":"Plain","components":[{"type":"CardRankGauge"}],"children":[
        {"name":"1_Slider","components":[{"type":"UISlider"}]},
        {"name":"2_Trophy","components":[{"type":"UILabel"}]},
        {"name":"3_Rank","components":[{"type":"UILabel"}]}]})");
    plain->GetComponent<CardRankGauge>()->SetData(15, 10, 30, 1, true);
    EXPECT_FALSE(log.Contains("[Layout]"));
}

}  // namespace
