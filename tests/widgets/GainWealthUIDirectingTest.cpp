/*
 * Runs a pool of reward effects on a fake clock and checks its icons and delta labels at chosen
 * moments. The fixture writes two templates and builds a pool that stays empty until Initialize
 * names the icon template and the counts. The tests then request effects, move time with RunUntil
 * where timing matters, and read the game objects behind the pool's lists. A finished effect is an
 * inactive object, which is also what makes it available to the next request.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/Log.h"
#include "engine/ui/Widgets.h"
#include "framework/ResourceLoader.h"
#include "widgets/GainWealthUIDirecting.h"
#include "WidgetFixture.h"

namespace {

using krov::GainWealthUIDirectingPoolComponent;

class GainWealthUIDirectingTest : public testsupport::WidgetFixture {
protected:
    // Cached resources are released before the templates are written, so nothing loaded by an
    // earlier test can stand in for them. Both templates must exist before a test calls
    // Initialize.
    GainWealthUIDirectingTest() {
        krov::ResourceLoader::ReleaseAllResource();
        WriteTemplate("Directing/TestGainWealthUIDirectingObject",
                      R"({"name":"Icon","components":[{"type":"UISprite"},{"type":"GainWealthUIDirectingObject"}]})");
        // Initialize is passed only the icon template's name, so the label template has to sit
        // under exactly this path.
        WriteTemplate("Directing/GainWealthUIDeltaValueDirectingObject",
                      R"({"name":"Delta","components":[{"type":"UILabel"},{"type":"GainWealthUIDeltaValueDirectingObject"}]})");
        pool = Build(R"({"name":"Pool","components":[{"type":"GainWealthUIDirectingPoolComponent"}]})")
                   ->GetComponent<GainWealthUIDirectingPoolComponent>();
    }
    ~GainWealthUIDirectingTest() override { krov::ResourceLoader::ReleaseAllResource(); }

    // Advances the fake clock in small frames up to `seconds` after the start.
    void RunUntil(double seconds) {
        constexpr double kFrame = 0.01;
        // The half-frame margin absorbs rounding in the running sum, so the loop stops on the
        // frame nearest to the target. Times are absolute: RunUntil(0.55) after RunUntil(0.49)
        // makes six steps, and a time already reached makes none.
        while (elapsed + kFrame / 2 < seconds) {
            Step(kFrame);
            elapsed += kFrame;
        }
    }

    GainWealthUIDirectingPoolComponent* pool = nullptr;
    double elapsed = 0;
};

TEST_F(GainWealthUIDirectingTest, PoolIsMadeOnceAndGrowsWhenEveryObjectIsBusy) {
    pool->Initialize("TestGainWealthUIDirectingObject", 2, 1);
    // The second call asks for different counts, yet the lists keep the sizes 2 and 1 from the
    // first.
    pool->Initialize("TestGainWealthUIDirectingObject", 5, 5);
    ASSERT_EQ(pool->directionObjectList().size(), 2u);
    ASSERT_EQ(pool->deltaValueDirectionObjectList().size(), 1u);
    for (auto* icon : pool->directionObjectList()) {
        EXPECT_FALSE(icon->gameObject().activeSelf());
        EXPECT_EQ(icon->gameObject().parent(), &pool->gameObject());
    }

    // No time passes between the requests, so the first two occupy both icons and the third finds
    // none free.
    for (int i = 0; i < 3; ++i) pool->SetUIDirectingData("gold", {}, {100, 0, 0}, {}, 1, 0);
    ASSERT_EQ(pool->directionObjectList().size(), 3u) << "a third icon is made and kept";
    for (auto* icon : pool->directionObjectList()) EXPECT_TRUE(icon->gameObject().activeSelf());

    // With no delay and a duration of 1, the icons land at 0 + 0.2 + 1 = 1.2 s, so 1.3 is just
    // past it.
    RunUntil(1.3);
    for (auto* icon : pool->directionObjectList()) EXPECT_FALSE(icon->gameObject().activeSelf()) << "landed: free again";
    pool->SetUIDirectingData("gold", {}, {}, {}, 1, 0);
    EXPECT_EQ(pool->directionObjectList().size(), 3u) << "a free icon is reused";
    EXPECT_TRUE(pool->directionObjectList()[0]->gameObject().activeSelf()) << "the first free one in pool order";
}

TEST_F(GainWealthUIDirectingTest, IconGrowsSpinsFliesShrinksAndIsFreedOnSchedule) {
    pool->Initialize("TestGainWealthUIDirectingObject", 1, 0);
    // The icon starts at the first position plus the offset, 10 + 5 = 15 in x, while the target
    // stays at 110. With a delay of 0.5 and a duration of 1, the flight runs from 0.7 to 1.7 s.
    pool->SetUIDirectingData("candy", {10, 20, 0}, {110, 220, 0}, {5, 0, 0}, 1, 0.5f);
    engine::GameObject& icon = pool->directionObjectList()[0]->gameObject();
    EXPECT_EQ(icon.GetComponent<engine::UISprite>()->spriteName, "candy");
    EXPECT_EQ(icon.localScale(), (engine::Vec3{0, 0, 0}));
    EXPECT_EQ(icon.position(), (engine::Vec3{15, 20, 0}));

    RunUntil(0.49);
    EXPECT_EQ(icon.localScale().x, 0) << "nothing before the delay";
    RunUntil(0.55);
    EXPECT_GT(icon.localScale().x, 0);
    EXPECT_LT(icon.localScale().x, 1);
    RunUntil(0.69);
    EXPECT_FLOAT_EQ(icon.localScale().x, 1);
    EXPECT_EQ(icon.position(), (engine::Vec3{15, 20, 0})) << "the flight starts at 0.7 s";
    // Halfway through the flight, only strict bounds on x are checked, so the shape of the path is
    // left open. The angle is kept to be compared again at 1.45 s.
    RunUntil(1.2);
    const float angle = icon.localRotation().ToEuler().z;
    EXPECT_NEAR(angle, std::round(angle), 1e-3) << "the spin ends on a whole angle";
    EXPECT_GT(icon.position().x, 15);
    EXPECT_LT(icon.position().x, 110);
    RunUntil(1.45);
    EXPECT_FLOAT_EQ(icon.localRotation().ToEuler().z, angle) << "the spin is over after 0.2 d";
    EXPECT_GT(icon.localScale().x, 0);
    EXPECT_LT(icon.localScale().x, 1);
    RunUntil(1.51);
    EXPECT_EQ(icon.localScale().x, 0);
    EXPECT_TRUE(icon.activeSelf()) << "still flying, invisible";
    // Landing is due at 0.5 + 0.2 + 1 = 1.7 s. Scale reached zero well before that, so only the
    // active flag and the position show the end.
    RunUntil(1.72);
    EXPECT_FALSE(icon.activeSelf());
    EXPECT_EQ(icon.position(), (engine::Vec3{110, 220, 0}));
}

TEST_F(GainWealthUIDirectingTest, DeltaLabelShowsGroupedPlusValueAndRises) {
    pool->Initialize("TestGainWealthUIDirectingObject", 0, 1);
    struct Case {
        uint64_t delta;
        const char* text;
    };
    for (const Case& c : {Case{0, "+0"}, Case{1500, "+1,500"}, Case{1234567, "+1,234,567"}}) {
        pool->SetUIDeltaDirectingData(c.delta, {0, 10, 0}, 80, 1, 0);
        // The clock stands still during the loop, so earlier labels are still busy and each later
        // request appends one. The last in the list is therefore the label just requested.
        auto* label = pool->deltaValueDirectionObjectList().back();
        EXPECT_EQ(label->gameObject().GetComponent<engine::UILabel>()->text(), c.text);
    }
    ASSERT_EQ(pool->deltaValueDirectionObjectList().size(), 3u);
    engine::GameObject& label = pool->deltaValueDirectionObjectList()[0]->gameObject();
    EXPECT_EQ(label.localPosition(), (engine::Vec3{0, 60, 0})) << "placed 50 above the start";
    RunUntil(1.05);
    EXPECT_FALSE(label.activeSelf());
    // The label starts at 10 + 50 = 60 and rises by the requested 80, ending at 140 after 1 s.
    EXPECT_EQ(label.localPosition(), (engine::Vec3{0, 140, 0}));
}

// A screen whose directing template is missing from the data, or carries no
// directing object, shows no effect and says so; its gains still go on.
TEST_F(GainWealthUIDirectingTest, AMissingOrEmptyTemplateMakesNothingAndIsReported) {
    WriteTemplate("Directing/PlainGainWealthUIDirectingObject", R"({"name":"Plain","components":[{"type":"UISprite"}]})");
    struct Case {
        const char* name;
        const char* logged;
    };
    for (const Case& c : {Case{"AbsentGainWealthUIDirectingObject",
                               "[GainWealthUIDirectingPoolComponent] no directing template at "
                               "Directing/AbsentGainWealthUIDirectingObject"},
                          Case{"PlainGainWealthUIDirectingObject",
                               "[GainWealthUIDirectingPoolComponent] the template "
                               "Directing/PlainGainWealthUIDirectingObject carries no directing object"}}) {
        // Each case needs its own pool, because a second Initialize on the same one would change
        // nothing.
        auto* screen = Build(R"({"name":"Pool","components":[{"type":"GainWealthUIDirectingPoolComponent"}]})")
                           ->GetComponent<GainWealthUIDirectingPoolComponent>();
        engine::LogCapture log;
        screen->Initialize(c.name, 2, 0);
        EXPECT_TRUE(log.Contains(c.logged)) << c.name;
        EXPECT_TRUE(screen->directionObjectList().empty()) << c.name;
        // A pool with no usable template must stay empty here, unlike a busy pool, which grows on
        // request.
        screen->SetUIDirectingData("gold", {}, {100, 0, 0}, {}, 1, 0);
        EXPECT_TRUE(screen->directionObjectList().empty()) << c.name;
    }
}

}  // namespace
