/*
 * Checks a currency bar that shows a number and counts towards a new one over several frames, with
 * a scale punch when the number rises. SetData places a value at once, while
 * UpdateDataWithDirection stores the target immediately and lets the label follow, so the tests
 * compare the stored value with the text as time is stepped. Much of the detail concerns where a
 * count starts: from the last value that was fully shown, not from what the label reads.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/tween/Tween.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Widgets.h"
#include "framework/LayoutMisses.h"
#include "widgets/WealthInfoBar.h"
#include "WidgetFixture.h"

namespace {

using krov::WealthInfoBar;

// The bar finds its label and button by the number in front of the name: part 2 is the value and
// part 5 the plus button.
constexpr const char* kBar = R"({"name":"Bar","components":[{"type":"UIWidget"},{"type":"WealthInfoBar"}],"children":[
    {"name":"2_Value","components":[{"type":"UILabel"}]},
    {"name":"5_Plus","components":[{"type":"UIButton"}]}]})";

class WealthInfoBarTest : public testsupport::WidgetFixture {
protected:
    WealthInfoBarTest() { bar = Build(kBar)->GetComponent<WealthInfoBar>(); }
    std::string Text() const { return bar->valueLabel()->text(); }

    // Runs frames until the count has ended, noting each shown number and the largest x scale seen.
    std::vector<std::string> Follow(double seconds) {
        // The list starts with the text before the first step and takes a new entry only when the
        // text changes, so neighbours always differ and the tests can demand a strict rise or
        // fall.
        std::vector<std::string> shown{Text()};
        for (double t = 0; t < seconds; t += 0.05) {
            Step(0.05);
            if (Text() != shown.back()) shown.push_back(Text());
            maxScale = std::max(maxScale, bar->gameObject().localScale().x);
        }
        return shown;
    }

    WealthInfoBar* bar = nullptr;
    // Starts at the resting scale of 1, so it stays exactly 1 unless a punch enlarges the bar.
    float maxScale = 1;
};

TEST_F(WealthInfoBarTest, ShowsGroupedQuantityWithOptionalMaximum) {
    bar->SetData(1234, 30);
    EXPECT_EQ(Text(), "1,234/30");
    // A maximum of 0 means there is none, so the slash and the second number are left out.
    bar->SetData(1234567, 0);
    EXPECT_EQ(Text(), "1,234,567");
}

TEST_F(WealthInfoBarTest, CountsUpAfterTheDelayWithPunchesAndEndsOnTheExactValue) {
    bar->SetData(100, 0);
    bar->UpdateDataWithDirection(175, 0.5f);
    // The stored value is the target straight away, even though the label has not started to move.
    EXPECT_EQ(bar->currentValue(), 175u);
    RunFor(0.45, 0.05);
    EXPECT_EQ(Text(), "100") << "still waiting for the start delay";
    auto shown = Follow(1.0);
    ASSERT_GE(shown.size(), 4u) << "counts through several numbers";
    EXPECT_EQ(shown.back(), "175");
    // stoi stops at a comma, but these counts stay below 1,000 and have none.
    for (size_t i = 1; i < shown.size(); ++i) EXPECT_GT(std::stoi(shown[i]), std::stoi(shown[i - 1]));
    EXPECT_GT(maxScale, 1.0f) << "a rise punches";
    RunFor(0.3, 0.05);
    EXPECT_FLOAT_EQ(bar->gameObject().localScale().x, 1.0f);
}

TEST_F(WealthInfoBarTest, DecreaseCountsDownWithoutPunchAndSameValueDoesNothing) {
    bar->SetData(500, 0);
    bar->UpdateDataWithDirection(500, 0);
    Step(0.05);
    EXPECT_EQ(Text(), "500");
    EXPECT_FLOAT_EQ(bar->gameObject().localScale().x, 1.0f);

    bar->UpdateDataWithDirection(200, 0);
    auto shown = Follow(1.0);
    EXPECT_EQ(shown.back(), "200");
    for (size_t i = 1; i < shown.size(); ++i) EXPECT_LT(std::stoi(shown[i]), std::stoi(shown[i - 1]));
    EXPECT_FLOAT_EQ(maxScale, 1.0f) << "a decrease never punches";
}

TEST_F(WealthInfoBarTest, HiddenBarShowsAtOnceAndTheNextCountStartsFromTheOlderValue) {
    bar->SetData(100, 0);
    bar->gameObject().SetActive(false);
    // While hidden, the label jumps to 900 but the start point for the next count stays at 100.
    // The next count therefore runs from 100 to 1,000, and its first frame reads below 900.
    bar->UpdateDataWithDirection(900, 0);
    EXPECT_EQ(Text(), "900") << "no count while hidden";
    bar->gameObject().SetActive(true);
    bar->UpdateDataWithDirection(1000, 0);
    Step(0.05);
    EXPECT_LT(std::stoi(Text()), 900) << "the count runs from the last value fully shown (100)";
    RunFor(1.0, 0.05);
    EXPECT_EQ(Text(), "1,000");
}

TEST_F(WealthInfoBarTest, AnInterruptedCountStartsOverFromTheOlderValueAndDisablingShowsTheTarget) {
    bar->SetData(100, 0);
    bar->UpdateDataWithDirection(200, 0);
    RunFor(0.4, 0.05);
    ASSERT_GT(std::stoi(Text()), 100);
    ASSERT_LT(std::stoi(Text()), 200);
    // A looping tween that does not belong to the count. Interrupting the count must disable it
    // too, but must not remove it from the object.
    auto* glow = engine::TweenAlpha::Begin(bar->gameObject(), 1, 0.5f);
    glow->style = engine::UITweener::Style::Loop;
    bar->UpdateDataWithDirection(300, 0);
    EXPECT_EQ(Text(), "200") << "the interrupted count shows its own target first";
    for (auto* tween : bar->gameObject().GetComponents<engine::UITweener>())
        EXPECT_FALSE(tween->enabled()) << "every tween on the bar stops, not only the punch's";
    EXPECT_EQ(bar->gameObject().GetComponent<engine::TweenAlpha>(), glow) << "a tween of the bar's own is kept, stopped";
    EXPECT_FLOAT_EQ(bar->gameObject().localScale().x, 1.0f);
    // The new count runs from 100 to 300 because the one to 200 never finished, so a frame later
    // the label has dropped below the 200 it just showed.
    Step(0.05);
    EXPECT_LT(std::stoi(Text()), 200) << "then drops back towards 100, the last value counted to the end";
    RunFor(1.0, 0.05);
    EXPECT_EQ(Text(), "300");

    bar->UpdateDataWithDirection(900, 0);
    RunFor(0.2, 0.05);
    bar->SetEnabled(false);
    EXPECT_EQ(Text(), "900") << "disabled mid-count: the value at once";
    EXPECT_FLOAT_EQ(bar->gameObject().localScale().x, 1.0f);
}

TEST_F(WealthInfoBarTest, TheDifferenceIsCountedIn32BitsAndTheEndIsExact) {
    // 5,000,000,000 - 0 held in 32 bits is 705,032,704: the count runs to that, then shows the value itself.
    bar->SetData(0, 0);
    bar->UpdateDataWithDirection(5'000'000'000u, 0);
    uint64_t highest = 0;
    for (int frame = 0; frame < 20; ++frame) {
        Step(0.05);
        if (Text() != "5,000,000,000") {
            std::string digits;
            // Commas are removed first because stoull would stop at the first one and read
            // 705,032,704 as 705.
            for (char c : Text())
                if (c != ',') digits += c;
            highest = std::max<uint64_t>(highest, std::stoull(digits));
        }
    }
    EXPECT_EQ(Text(), "5,000,000,000");
    EXPECT_GT(highest, 0u);
    // No number on the way may exceed the 32-bit difference; the exact target is left out of the
    // maximum above because it is set at the end and not counted to.
    EXPECT_LE(highest, 705'032'704u);
}

TEST_F(WealthInfoBarTest, ACountUpTimeLastsUntilTheNextSetData) {
    bar->SetData(0, 0);
    bar->SetDirectionTime(2.0f);
    bar->UpdateDataWithDirection(1000, 0);
    // One second into a two-second count the target is not reached; 1.2 s more takes it past the
    // end.
    RunFor(1.0, 0.05);
    EXPECT_LT(std::stoi(Text()), 1000) << "half way through two seconds";
    RunFor(1.2, 0.05);
    EXPECT_EQ(Text(), "1,000");
    // SetData also puts the count time back to its default, so a custom time must be set again
    // after each SetData.
    bar->SetData(0, 0);
    EXPECT_FLOAT_EQ(bar->directionTime(), WealthInfoBar::DIRECTION_TIME);
}

TEST_F(WealthInfoBarTest, ALayoutWithoutTheLabelOrThePlusButtonIsAMiss) {
    std::vector<std::string> misses;
    // The collector is shared by the whole program and holds a reference to a local vector, so it
    // is cleared again before the test ends.
    krov::LayoutMisses::SetCollector([&](const std::string& miss) { misses.push_back(miss); });
    Build(R"({"name":"Bare","components":[{"type":"WealthInfoBar"}],"children":[{"name":"1_Icon"}]})")
        ->GetComponent<WealthInfoBar>()
        ->SetData(5, 0);
    krov::LayoutMisses::SetCollector(nullptr);
    // Exactly two misses, the label before the button. The icon in the layout is not reported.
    ASSERT_EQ(misses.size(), 2u);
    EXPECT_NE(misses[0].find("part 2 (UILabel)"), std::string::npos) << misses[0];
    EXPECT_NE(misses[1].find("part 5 (UIButton)"), std::string::npos) << misses[1];
}

TEST_F(WealthInfoBarTest, PlusButtonRunsItsActionAndCanBeHidden) {
    int clicks = 0;
    bar->SetData(0, 0);
    // Pressed before an action is set: nothing may happen, and the count of 1 below shows that
    // this press is not made up for later.
    bar->PlusButtonClick();
    bar->SetPlusButtonAction([&] { ++clicks; });
    // Runs the button's own click list, which shows that the bar has connected the button to the
    // action.
    bar->plusButton()->onClick.Execute();
    EXPECT_EQ(clicks, 1);
    bar->SetPlusButtonActive(false);
    EXPECT_FALSE(bar->plusButton()->gameObject().activeSelf());
}

}  // namespace
