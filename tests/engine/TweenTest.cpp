/*
 * Runs small scenes on the fixture's engine in frames of a chosen length and compares what tweens
 * and target followers leave on their objects with values worked out by hand. A typical test
 * creates an object, starts a tween on it, advances time with Step or RunFor and then reads the
 * transform, alpha or fill back, not the tween's own state. Names, callbacks and frame lengths
 * carry meaning here: a frame length is picked so that a frame ends exactly at a fraction of the
 * duration. CameraRig receives the named messages of value and path tweens, while FrameMover makes
 * changes from inside a frame, where the order against the follower's LateUpdate matters.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <utility>
#include <vector>

#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/Layout.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenGroupPlayer.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Widgets.h"
#include "support/EngineFixture.h"

namespace {

using engine::GameObject;
using engine::Vec3;

// Takes the values a value tween reports by name.
class CameraRig : public engine::Component {
public:
    // The values of UpdateCamera in order of arrival, one entry per message, so the size also
    // tells how many frames reported.
    std::vector<float> heights;
    int completed = 0;
    // The result says whether the name was handled. An unknown name must give false: that is how
    // UpdateFOV, sent to an object carrying this component, ends up logged as having no operation.
    bool OnMessage(std::string_view name, const engine::MessageArgs& args) override {
        if (name == "UpdateCamera") {
            heights.push_back(engine::MessageFloat(args, 0));
            return true;
        }
        if (name == "OnCompleteCamPos") {
            ++completed;
            return true;
        }
        return false;
    }
};

// Adds nothing to the fixture; it gives the tests below a common suite name and brings engine(),
// dataDir(), Step and RunFor into their bodies.
class TweenTest : public testsupport::EngineFixture {};

// The popup opening: alpha 0.05 -> 1 over 0.4 s and scale 0.01 -> 1 over 0.15 s.
struct OpeningCase {
    // Also picks the branch in the test body ("alpha" or anything else) and becomes the suffix of
    // the test name.
    const char* name;
    float from, to, duration;
    // The number of equal frames the duration is cut into; the last of them has to land on the
    // end.
    int steps;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// OpeningCase. Without it a failure would show the parameter as raw bytes.
void PrintTo(const OpeningCase& c, std::ostream* os) { *os << c.name; }

// TweenTest already brings in the test base class, so the parameter comes from WithParamInterface;
// TestWithParam would bring in that base a second time.
class PopupOpeningTest : public TweenTest, public ::testing::WithParamInterface<OpeningCase> {};

// Checks the values between the ends to a tolerance but the end itself exactly, then runs on to
// see that the finished callback does not come again.
TEST_P(PopupOpeningTest, ReachesItsEndExactlyAndFinishesOnce) {
    const OpeningCase& c = GetParam();
    auto* go = GameObject::Create("Popup");
    auto* panel = go->AddComponent<engine::UIPanel>();
    // The string is built so that the comparison is by content; comparing the two char pointers
    // would compare addresses.
    bool alpha = std::string(c.name) == "alpha";
    engine::UITweener* tween;
    // Reads the animated value back from the panel or the transform, so the checks below serve
    // both cases. It captures by reference and is called while those locals are alive.
    auto read = [&] { return alpha ? panel->alpha() : go->localScale().x; };
    if (alpha) {
        // Begin is given a duration and an end but no start, so the start value has to be on the
        // panel before the call.
        panel->SetAlpha(c.from);
        tween = engine::TweenAlpha::Begin(*go, c.duration, c.to);
    } else {
        go->SetLocalScale(Vec3{c.from, c.from, c.from});
        tween = engine::TweenScale::Begin(*go, c.duration, Vec3{c.to, c.to, c.to});
    }
    int finished = 0;
    tween->onFinished.Add([&] { ++finished; });
    // No frame has run yet: starting the tween must not make the value jump.
    EXPECT_FLOAT_EQ(read(), c.from);
    // Alpha takes 0.4 / 2 = 0.2 s a frame, scale 0.15 / 3 = 0.05 s.
    double step = c.duration / c.steps;
    // Stops one frame short of the end. Alpha is checked once, at 0.05 + 0.95 / 2 = 0.525; scale
    // twice, at 0.01 + 0.99 / 3 = 0.34 and then 0.67.
    for (int i = 1; i < c.steps; ++i) {
        Step(step);
        EXPECT_NEAR(read(), c.from + (c.to - c.from) * static_cast<float>(i) / static_cast<float>(c.steps), 1e-4)
            << "after step " << i;
        EXPECT_EQ(finished, 0);
    }
    // The closing frame stands outside the loop because it is held to exact equality, although the
    // summed frame times may differ from the duration by rounding.
    Step(step);
    EXPECT_EQ(read(), c.to) << "exactly the end value";
    EXPECT_EQ(finished, 1);
    // Half a second past the end: a tween that went on running would call back again or disturb
    // the value.
    RunFor(0.5);
    EXPECT_EQ(read(), c.to);
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(tween->enabled());
}

// The generated names may hold just letters, digits and underscores and must differ from one
// another, so a new case needs a name that fits.
INSTANTIATE_TEST_SUITE_P(Popup, PopupOpeningTest,
                         ::testing::Values(OpeningCase{"alpha", 0.05f, 1, 0.4f, 2}, OpeningCase{"scale", 0.01f, 1, 0.15f, 3}),
                         [](const auto& info) { return std::string(info.param.name); });

// Takes a tween that a layout holds switched off, starts it by hand and follows it through a
// change of time scale, which it obeys because ignoreTimeScale is false.
TEST_F(TweenTest, LayoutTweenPlaysWhenEnabledAndRewinds) {
    dataDir().Write("SimpleInfo/Row.json", R"({ "name": "Row", "components": [
        { "type": "UIWidget" },
        { "type": "TweenAlpha", "enabled": false, "from": 0, "to": 1, "duration": 0.5, "style": "Once",
          "method": "EaseInQuad", "ignoreTimeScale": false } ] })");
    GameObject* row = engine().Instantiate(*engine().resources().Load<engine::Prefab>("SimpleInfo/Row"));
    auto* tween = row->GetComponent<engine::UITweener>();
    ASSERT_TRUE(tween);
    auto* widget = row->GetComponent<engine::UIWidget>();
    Step(0.25);
    EXPECT_FLOAT_EQ(widget->alpha(), 1) << "an off tween waits";
    // Rewinding and enabling together must put the "from" value on the widget before a frame has
    // run, otherwise the widget would show at full alpha for one frame.
    tween->ResetToBeginning();
    tween->SetEnabled(true);
    EXPECT_FLOAT_EQ(widget->alpha(), 0);
    engine().SetTimeScale(0.5f);
    // Half a second at half speed is 0.25 s of game time, half of the 0.5 s duration; EaseInQuad
    // turns 0.5 into 0.5 * 0.5 = 0.25.
    Step(0.5);
    EXPECT_NEAR(widget->alpha(), 0.25f, 1e-4) << "game time at half speed, eased in";
    engine().SetTimeScale(1);
    // At full speed again, 0.25 s adds the missing half, so the tween ends in this frame and
    // switches itself off.
    Step(0.25);
    EXPECT_FLOAT_EQ(widget->alpha(), 1);
    EXPECT_FALSE(tween->enabled());
}

TEST_F(TweenTest, EasingCurvesMeetTheirEnds) {
    using engine::Ease;
    // A curve added to Ease has to be added to this list as well to have its ends checked. The two
    // Back curves leave the range 0 to 1 on the way but still have to meet both ends.
    for (Ease e : {Ease::Linear, Ease::EaseInQuad, Ease::EaseOutQuad, Ease::EaseInOutQuad, Ease::EaseInCubic,
                   Ease::EaseOutCubic, Ease::EaseInOutCubic, Ease::EaseInSine, Ease::EaseOutSine, Ease::EaseInOutSine,
                   Ease::EaseInBack, Ease::EaseOutBack}) {
        EXPECT_FLOAT_EQ(engine::Evaluate(e, 0), 0);
        EXPECT_FLOAT_EQ(engine::Evaluate(e, 1), 1);
    }
    // 1 - (1 - 0.5)^2 = 0.75, the mirror image of the ease-in value on the next line.
    EXPECT_FLOAT_EQ(engine::Evaluate(Ease::EaseOutQuad, 0.5f), 0.75f) << "fast at first";
    EXPECT_FLOAT_EQ(engine::Evaluate(Ease::EaseInQuad, 0.5f), 0.25f);
    // The first half of the curve is 4 * t^3, so 0.25 gives 4 * 0.015625 = 0.0625.
    EXPECT_FLOAT_EQ(engine::Evaluate(Ease::EaseInOutCubic, 0.25f), 0.0625f);
    EXPECT_GT(engine::Evaluate(Ease::EaseOutBack, 0.8f), 1.0f) << "overshoots the end";
    EXPECT_LT(engine::Evaluate(Ease::EaseInBack, 0.2f), 0.0f) << "pulls back first";
}

TEST_F(TweenTest, DelayHoldsTheStartAndReverseRunsBack) {
    auto* go = GameObject::Create("Mover");
    auto* t = engine::TweenPosition::Begin(*go, 1, Vec3{10, 0, 0});
    // Set after Begin but before a frame has run, which is early enough for the delay to count in
    // full.
    t->delay = 0.5f;
    Step(0.25);
    EXPECT_FLOAT_EQ(go->localPosition().x, 0);
    // 0.75 s have passed in total, 0.5 s of them delay, so a quarter of the one-second move is
    // done: 2.5 of 10.
    Step(0.5);  // 0.25 s past the delay
    EXPECT_NEAR(go->localPosition().x, 2.5f, 1e-4);
    // Going back takes as long as coming did: the 0.25 s already played are undone by the next
    // frame of 0.25 s.
    t->PlayReverse();
    Step(0.25);
    EXPECT_NEAR(go->localPosition().x, 0, 1e-4);
    EXPECT_FALSE(t->enabled()) << "reversed to its start, the tween is done";
    // The direction has to be turned forward again before the reset, so that the beginning means x
    // = 0 and the next run heads for 10.
    t->PlayForward();
    t->ResetToBeginning();
    EXPECT_FLOAT_EQ(go->localPosition().x, 0);
    // Delay and move need 0.5 + 1 = 1.5 s, so two seconds are enough even with the delay counted
    // again.
    RunFor(2, 0.25);
    EXPECT_FLOAT_EQ(go->localPosition().x, 10) << "the delay runs again after a reset";
}

TEST_F(TweenTest, LoopAndPingPongKeepRunning) {
    auto* go = GameObject::Create("Pulse");
    auto* loop = engine::TweenScale::Begin(*go, 1, Vec3{2, 2, 2});
    // The start is written out, so the figures below do not rest on the scale a new object has.
    loop->from = Vec3::One();
    loop->style = engine::UITweener::Style::PingPong;
    int finished = 0;
    loop->onFinished.Add([&] { ++finished; });
    Step(0.75);
    EXPECT_NEAR(go->localScale().x, 1.75f, 1e-4);
    // 1.25 s into a one-second tween folds back to a factor of 0.75, hence the same 1.75 as a
    // frame earlier, now on the way down.
    Step(0.5);  // past the end by 0.25: on the way back
    EXPECT_NEAR(go->localScale().x, 1.75f, 1e-4);
    // 2.25 s is past the lower turning point at 2 and 0.25 into the second way up: 1 + 0.25 =
    // 1.25.
    Step(1);
    EXPECT_NEAR(go->localScale().x, 1.25f, 1e-4);
    // The style is changed while the tween runs. Three more seconds pass several ends without a
    // finished callback or a switch-off.
    loop->style = engine::UITweener::Style::Loop;
    RunFor(3);
    EXPECT_TRUE(loop->enabled());
    EXPECT_EQ(finished, 0) << "repeating tweens never finish";
}

TEST_F(TweenTest, ValueTweenReportsThroughANamedOperation) {
    auto* go = GameObject::Create("Camera");
    auto* rig = go->AddComponent<CameraRig>();
    // Reports values from 2 to 6 over half a second as UpdateCamera messages to the object
    // carrying the tween.
    auto* t = engine::TweenValue::Add(*go, 0.5f, 2, 6, "UpdateCamera");
    t->method = engine::Ease::EaseOutQuad;
    t->callWhenFinished = "OnCompleteCamPos";
    RunFor(0.5, 0.25);
    // An ASSERT because the next lines index into the vector; two frames of 0.25 s must give two
    // reports, with no extra one at the start.
    ASSERT_EQ(rig->heights.size(), 2u);
    // At half time the ease-out gives 0.75, and 2 + (6 - 2) * 0.75 = 5.
    EXPECT_NEAR(rig->heights[0], 5, 1e-4) << "quadratic ease-out at half time: 3/4 of the way";
    EXPECT_FLOAT_EQ(rig->heights[1], 6);
    EXPECT_EQ(rig->completed, 1);
    // The check for removal comes one frame after the finish, which leaves the tween that frame to
    // go away.
    Step();
    EXPECT_EQ(go->GetComponent<engine::TweenValue>(), nullptr) << "library tweens remove themselves";

    // The capture has to exist before the tween runs, so that the message is caught.
    engine::LogCapture log;
    // The rig is still on the object but answers false to this name, so each of the five frames
    // finds no taker and yet one line is logged.
    engine::TweenValue::Add(*go, 0.5f, 0, 1, "UpdateFOV");
    RunFor(0.5, 0.1);
    EXPECT_EQ(log.Count("Tween: no operation 'UpdateFOV' on 'Camera'"), 1) << "reported once, not every frame";
}

// A fill tween moves the fill of the sprite on its object, read from a
// layout like any tween, and leaves an object without a sprite alone.
TEST_F(TweenTest, AFillTweenFillsTheSpriteOnItsObject) {
    auto* go = GameObject::Create("Clock");
    auto* sprite = go->AddComponent<engine::UISprite>();
    sprite->fillAmount = 0.25f;
    auto* fill = go->AddComponent<engine::TweenFill>();
    // Takes 0.25 from the sprite as the start, so it has to follow the assignment of fillAmount
    // and precede the reset that goes back to that start.
    fill->SetStartToCurrentValue();
    fill->to = 1;
    fill->duration = 1;
    fill->ignoreTimeScale = false;
    fill->ResetToBeginning();
    fill->PlayForward();
    // A frame without time first: the frame in which a play begins counts no time, so the next
    // half second counts in full.
    Step(0);
    Step(0.5);
    // Halfway from 0.25 to 1 is 0.25 + 0.75 / 2 = 0.625.
    EXPECT_NEAR(sprite->fillAmount, 0.625f, 1e-4);
    Step(0.5);
    EXPECT_FLOAT_EQ(sprite->fillAmount, 1);
    EXPECT_FALSE(fill->enabled()) << "a once tween stops at its end";

    auto* bare = GameObject::Create("NoSprite");
    auto* lone = bare->AddComponent<engine::TweenFill>();
    // With no sprite to read, the value is 0. Writing one and running a frame after that have no
    // sprite to act on and must simply pass.
    EXPECT_FLOAT_EQ(lone->value(), 0);
    lone->SetValue(0.5f);
    Step(0.5);
}

TEST_F(TweenTest, TweenStartedByAClickCountsTimeFromTheNextFrame) {
    auto* go = GameObject::Create("Open");
    auto* button = go->AddComponent<engine::UIButton>();
    auto* panel = go->AddComponent<engine::UIPanel>();
    // Runs inside the frame that handles the click, so the tween is born in the middle of that
    // frame. Alpha is set to 0 first because Begin starts from the current value.
    button->onClick.Add([&] {
        panel->SetAlpha(0);
        engine::TweenAlpha::Begin(*go, 1, 1);
    });
    // The click waits in the input until the next Step, whose 0.5 s must not be credited to the
    // tween; otherwise alpha would be 0.5 one frame early.
    engine().input().InjectClick("Open");
    Step(0.5);
    EXPECT_FLOAT_EQ(panel->alpha(), 0) << "the frame's time passed before the click";
    Step(0.5);
    EXPECT_NEAR(panel->alpha(), 0.5f, 1e-4);
}

// An alpha tween moves the first live panel on its object, else its first
// live widget, frame by frame: a panel added during the tween takes over from
// the widget, a second panel added later does not, and once the panels are
// destroyed the first widget still alive goes on. A copy moves its own.
TEST_F(TweenTest, AnAlphaTweenMovesThePanelOnItsObjectElseItsWidget) {
    auto* go = GameObject::Create("Fade");
    auto* widget = go->AddComponent<engine::UIWidget>();
    auto* spare = go->AddComponent<engine::UIWidget>();
    for (engine::UIRect* rect : {static_cast<engine::UIRect*>(widget), static_cast<engine::UIRect*>(spare)}) rect->SetAlpha(0);
    // 100 s is far longer than the test runs, so the tween is never finished. A frame of 0.25 s
    // still changes alpha by 0.0025, enough for the exact comparison below.
    engine::TweenAlpha::Begin(*go, 100, 1);
    Step(0.25);
    // Which of the rects one frame moves.
    auto moved = [this](std::vector<engine::UIRect*> rects) {
        // Alphas are taken before and after a single frame, and the answer keeps the order of the
        // list passed in. Its entries are dereferenced, so a destroyed rect must not be in it.
        std::vector<float> before;
        for (const engine::UIRect* rect : rects) before.push_back(rect->alpha());
        Step(0.25);
        std::vector<bool> changed;
        for (size_t i = 0; i < rects.size(); ++i) changed.push_back(rects[i]->alpha() != before[i]);
        return changed;
    };
    using Moved = std::vector<bool>;
    EXPECT_EQ(moved({widget, spare}), (Moved{true, false})) << "the first widget, without a panel";

    engine().Destroy(widget);
    // Destroy, unlike DestroyImmediate further down, does not act at once; this frame lets it take
    // effect before the next measurement.
    Step(0.25);
    EXPECT_EQ(moved({spare}), (Moved{true})) << "the next widget once the first is destroyed";

    auto* panel = go->AddComponent<engine::UIPanel>();
    EXPECT_EQ(moved({spare, panel}), (Moved{false, true})) << "a panel added meanwhile comes first";
    auto* late = go->AddComponent<engine::UIPanel>();
    EXPECT_EQ(moved({spare, panel, late}), (Moved{false, true, false})) << "a later panel leaves the first in front";

    engine().DestroyImmediate(panel);
    EXPECT_EQ(moved({spare, late}), (Moved{false, true})) << "the later panel once the first is gone";
    engine().DestroyImmediate(late);
    EXPECT_EQ(moved({spare}), (Moved{true})) << "back to the widget without panels";

    // Copied in mid-run: the copy's tween has to find the widget on the copy, while the original
    // goes on moving its own, so both change in the same frame.
    GameObject* copy = engine().Instantiate(*go);
    auto* copiedWidget = copy->GetComponent<engine::UIWidget>();
    ASSERT_TRUE(copiedWidget);
    EXPECT_EQ(moved({spare, copiedWidget}), (Moved{true, true})) << "the copy moves its own widget";
}

TEST_F(TweenTest, SideBySideScaleTweensWithDelaysGrowAndShrink) {
    auto* go = GameObject::Create("Icon");
    go->SetLocalScale({0, 0, 0});
    // The last argument is the delay: this one grows from 0.5 s to 0.6 s, the next one shrinks
    // from 1.4 s to 1.5 s.
    engine::TweenScale::Add(*go, 0.1f, Vec3::One(), 0.5f);
    engine::TweenScale::Add(*go, 0.1f, Vec3{0, 0, 0}, 1.4f);
    RunFor(0.6, 0.05);
    EXPECT_NEAR(go->localScale().x, 1, 1e-4);
    // Time is now 1.4 s, the end of the second delay. Had the shrink taken its start when it was
    // added, it would run from 0 to 0 and the icon would vanish at once instead of shrinking.
    RunFor(0.8, 0.05);
    EXPECT_NEAR(go->localScale().x, 1, 1e-4) << "the shrink starts from where the grow ended";
    RunFor(0.1, 0.05);
    EXPECT_NEAR(go->localScale().x, 0, 1e-4);
}

// Once a newer one starts, it alone moves the scale: the older one, still
// running, is gone; one still waiting out its delay starts in its turn.
TEST_F(TweenTest, ANewerAddedScaleTweenReplacesTheRunningOne) {
    auto* go = GameObject::Create("Icon");
    go->SetLocalScale({0, 0, 0});
    // Reaches a scale of 1 after half a second, and would be at 1.5 by the check at 0.75 s if it
    // were still writing.
    engine::TweenScale::Add(*go, 1, Vec3{2, 2, 2}, 0);
    engine::TweenScale::Add(*go, 0.1f, Vec3::One(), 0.8f);
    RunFor(0.5, 0.05);
    EXPECT_NEAR(go->localScale().x, 1, 1e-4);
    // Starts at 0.5 s without a delay and is through at 0.7 s. The tween waiting until 0.8 s must
    // survive it.
    engine::TweenScale::Add(*go, 0.2f, Vec3{0, 0, 0}, 0);
    RunFor(0.25, 0.05);
    EXPECT_NEAR(go->localScale().x, 0, 1e-4) << "the first grow no longer writes the scale";
    EXPECT_EQ(go->GetComponents<engine::TweenScale>().size(), 1u) << "the delayed one still waits";
    // Time goes from 0.75 s to 0.95 s; the delayed tween runs between 0.8 s and 0.9 s and brings
    // the scale back to 1.
    RunFor(0.2, 0.05);
    EXPECT_NEAR(go->localScale().x, 1, 1e-4);
}

TEST_F(TweenTest, PunchShakesAndComesToRest) {
    auto* go = GameObject::Create("Card");
    go->SetLocalScale(Vec3::One());
    engine::TweenPunch::PunchScale(*go, Vec3{0.15f, 0.15f, 0.15f}, 0.3f);
    float furthest = 0;
    // Nine frames of 1/30 s span the 0.3 s of the shake. The largest deviation is kept because the
    // shake swings to both sides and single frames may pass near rest.
    for (int i = 0; i < 9; ++i) {
        Step(1.0 / 30);
        furthest = std::max(furthest, std::abs(go->localScale().x - 1));
    }
    EXPECT_GT(furthest, 0.05f);
    EXPECT_LE(furthest, 0.15f);
    // Goes clearly past the end, whatever rounding the nine frames left, before the scale is
    // compared for equality with its rest.
    RunFor(0.1);
    EXPECT_EQ(go->localScale(), Vec3::One());
}

TEST_F(TweenTest, ARotationPunchSwingsAboutItsStartingTurnAndEndsThere) {
    struct Case {
        const char* name;
        engine::Quat start;
    };
    // The three starts are no turn, no turn with a negative zero in x, and a real turn about y,
    // which the swing about z must leave alone.
    for (const Case& c : {Case{"unturned", engine::Quat::Identity()}, Case{"negative zero", engine::Quat{-0.0f, 0, 0, 1}},
                          Case{"turned", engine::Quat::Euler(0, 30, 0)}}) {
        auto* go = GameObject::Create("Bar");
        go->SetLocalRotation(c.start);
        const Vec3 startAngles = c.start.ToEuler();
        engine::TweenPunch::PunchRotation(*go, Vec3{0, 0, 10}, 0.3f);
        float furthest = 0;
        for (int i = 0; i < 9; ++i) {
            Step(1.0 / 30);
            const Vec3 angles = go->localRotation().ToEuler();
            EXPECT_NEAR(angles.y, startAngles.y, 1e-3) << c.name;
            // Angles may come back as 359 for -1; the remainder by 360 folds the difference into
            // -180 to 180, so that such a swing counts as 1 degree and not 359.
            furthest = std::max(furthest, std::abs(std::remainder(angles.z - startAngles.z, 360.0f)));
        }
        EXPECT_GT(furthest, 3.0f) << c.name;
        RunFor(0.1);
        // The reference is built from the Euler angles of the start, not taken from the start
        // itself, because the two can differ in their last bits or in the sign of a zero.
        const engine::Quat end = go->localRotation(), expected = engine::Quat::Euler(startAngles.x, startAngles.y, startAngles.z);
        // Compares bytes, since == on floats takes 0 and -0 for equal.
        EXPECT_EQ(std::memcmp(&end, &expected, sizeof end), 0) << c.name << ": at rest on the turn it started from";
        engine().DestroyImmediate(go);
    }
}

// Shakes stepped together reach the same factors: each still moves its own
// object from its own rest by its own amount and kind, shake after shake.
TEST_F(TweenTest, ShakesThatMeetTheSameFactorsEachFollowTheirOwnRestAndAmount) {
    auto* small = GameObject::Create("Small");
    auto* raised = GameObject::Create("Raised");
    auto* large = GameObject::Create("Large");
    auto* moved = GameObject::Create("Moved");
    auto* turned = GameObject::Create("Turned");
    for (int shake = 0; shake < 2; ++shake) {
        // The raised object rests at 2 in the first shake and at 3 in the second, so a rest
        // remembered from the first would show as an error of 1.
        const float rest = 2.0f + static_cast<float>(shake);
        small->SetLocalScale(Vec3::One());
        raised->SetLocalScale(Vec3{rest, rest, rest});
        large->SetLocalScale(Vec3::One());
        // Small is the yardstick. The other amounts are fixed multiples of its 0.1 and share its
        // duration, so one measured swing predicts them all.
        engine::TweenPunch::PunchScale(*small, Vec3{0.1f, 0.1f, 0.1f}, 0.4f);
        engine::TweenPunch::PunchScale(*raised, Vec3{0.1f, 0.1f, 0.1f}, 0.4f);
        engine::TweenPunch::PunchScale(*large, Vec3{0.3f, 0.3f, 0.3f}, 0.4f);
        engine::TweenPunch::PunchPosition(*moved, Vec3{0, 0, 10}, 0.4f);
        engine::TweenPunch::PunchRotation(*turned, Vec3{0, 0, 10}, 0.4f);
        float furthest = 0;
        // Fourteen frames of 1/30 s are about 0.47 s, beyond the 0.4 s of the shakes, so the last
        // frames compare the objects at rest.
        for (int frame = 0; frame < 14; ++frame) {
            Step(1.0 / 30);
            const float swing = small->localScale().x - 1;
            furthest = std::max(furthest, std::abs(swing));
            // When small swings by 0.05, raised must be 0.05 off its rest, large 0.15, moved 5
            // units and turned 5 degrees.
            EXPECT_NEAR(raised->localScale().x - rest, swing, 1e-5) << "shake " << shake << " frame " << frame;
            EXPECT_NEAR(large->localScale().x - 1, 3 * swing, 1e-5) << "shake " << shake << " frame " << frame;
            EXPECT_NEAR(moved->localPosition().z, 100 * swing, 1e-3) << "shake " << shake << " frame " << frame;
            EXPECT_NEAR(std::remainder(turned->localRotation().ToEuler().z, 360.0f), 100 * swing, 1e-3)
                << "shake " << shake << " frame " << frame;
        }
        // Guards against a pass by standing still: with no swing at all, the comparisons above
        // would hold as well.
        EXPECT_GT(furthest, 0.03f) << "shake " << shake;
        EXPECT_EQ(raised->localScale(), (Vec3{rest, rest, rest})) << "shake " << shake << " ends at its own rest";
    }
}

// Two shakes one after another, on an object that keeps its shake and on one
// that gets a new tween each time: the kept shake must swing exactly as a new one.
TEST_F(TweenTest, AKeptShakeSwingsAgainExactlyAsANewOne) {
    using Target = engine::TweenPunch::Target;
    struct Case {
        const char* name;
        Target target;
        Vec3 amount;
    };
    // Brings the three kinds of pose into one type, so a single byte comparison serves them. A
    // rotation hands over the z, w and x of its quaternion.
    const auto pose = [](const GameObject& go, Target target) {
        switch (target) {
            case Target::Position: return go.localPosition();
            case Target::Scale: return go.localScale();
            case Target::Rotation: {
                const engine::Quat q = go.localRotation();
                return Vec3{q.z, q.w, q.x};
            }
        }
        // Reached for a value outside the three enumerators; without it such a value would run off
        // the end of a function that returns something.
        return Vec3{};
    };
    for (const Case& c : {Case{"position", Target::Position, Vec3{4, -2, 0}},
                          Case{"scale", Target::Scale, Vec3{0.15f, 0.15f, 0.15f}},
                          Case{"rotation", Target::Rotation, Vec3{0, 0, 10}}}) {
        auto* kept = GameObject::Create("Kept");
        auto* fresh = GameObject::Create("Fresh");
        // Lives across both shakes of a case, since it is the keeper that hands the first tween
        // out again for the second.
        engine::PunchKeeper keeper;
        for (int shake = 0; shake < 2; ++shake) {
            bool isNew = false;
            keeper.Punch(*kept, c.target, c.amount, 0.3f, &isNew);
            // The first shake has to create a tween; the second must find that one at rest and use
            // it again.
            EXPECT_EQ(isNew, shake == 0) << c.name;
            switch (c.target) {
                case Target::Position: engine::TweenPunch::PunchPosition(*fresh, c.amount, 0.3f); break;
                case Target::Scale: engine::TweenPunch::PunchScale(*fresh, c.amount, 0.3f); break;
                case Target::Rotation: engine::TweenPunch::PunchRotation(*fresh, c.amount, 0.3f); break;
            }
            // Twelve frames are 0.4 s against a shake of 0.3 s, so the kept tween is idle before
            // the second shake asks for it.
            for (int frame = 0; frame < 12; ++frame) {
                Step(1.0 / 30);
                const Vec3 a = pose(*kept, c.target), b = pose(*fresh, c.target);
                // Byte equality rather than a tolerance: the kept tween may not carry over even a
                // rounding difference or the sign of a zero.
                EXPECT_EQ(std::memcmp(&a, &b, sizeof a), 0) << c.name << " shake " << shake << " frame " << frame;
            }
            EXPECT_EQ(kept->GetComponents<engine::TweenPunch>().size(), 1u) << c.name << ": one tween, kept";
            // A tween from the plain Punch calls has removed itself by now, where the kept one
            // stays on its object.
            EXPECT_TRUE(fresh->GetComponents<engine::TweenPunch>().empty()) << c.name;
        }
        engine().DestroyImmediate(kept);
        engine().DestroyImmediate(fresh);
    }
}

TEST_F(TweenTest, AShakeAskedForWhileTheKeptOneRunsGetsATweenOfItsOwn) {
    auto* go = GameObject::Create("Bar");
    engine::PunchKeeper keeper;
    bool isNew = false;
    engine::TweenPunch* first = keeper.Punch(*go, engine::TweenPunch::Target::Rotation, Vec3{0, 0, 10}, 0.3f, &isNew);
    // One frame into a shake of 0.3 s, the kept tween is still busy when the second request
    // arrives.
    Step(1.0 / 30);
    engine::TweenPunch* second = keeper.Punch(*go, engine::TweenPunch::Target::Rotation, Vec3{0, 0, 10}, 0.3f, &isNew);
    EXPECT_TRUE(isNew);
    EXPECT_NE(first, second);
    EXPECT_EQ(go->GetComponents<engine::TweenPunch>().size(), 2u);
    RunFor(0.5);
    ASSERT_EQ(go->GetComponents<engine::TweenPunch>().size(), 1u) << "the extra shake is gone, the kept one stays";
    // isNew still holds true from the second request, so the check after this one also shows that
    // Punch writes false and does not merely leave the variable alone.
    EXPECT_EQ(keeper.Punch(*go, engine::TweenPunch::Target::Rotation, Vec3{0, 0, 10}, 0.3f, &isNew), first);
    EXPECT_FALSE(isNew);
}

TEST_F(TweenTest, PathMoveFollowsThePointsAndLooksAtTheTarget) {
    auto* target = GameObject::Create("Target");
    target->SetPosition({0, 0, 100});
    auto* cam = GameObject::Create("Cam");
    auto* rig = cam->AddComponent<CameraRig>();
    // Two legs of equal length in two seconds: the corner at (10, 0, 0) falls on one second, the
    // end on two.
    auto* t = engine::TweenPath::Add(*cam, {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}}, 2);
    t->lookTarget = target;
    t->callWhenFinished = "OnCompleteCamPos";
    RunFor(1, 0.5);
    EXPECT_NEAR(cam->position().x, 10, 1e-3);
    EXPECT_NEAR(cam->position().y, 0, 1e-3);
    Vec3 forward = cam->rotation().Rotate({0, 0, 1});
    // From (10, 0, 0) to (0, 0, 100) is (-10, 0, 100) with a length of about 100.5, so the forward
    // vector's x should be near -0.0995.
    Vec3 toTarget = target->position() - cam->position();
    EXPECT_NEAR(forward.x, toTarget.x / toTarget.Magnitude(), 1e-3);
    RunFor(1, 0.5);
    EXPECT_NEAR(cam->position().y, 10, 1e-3);
    // The path tween announces its end through the same kind of named message as a value tween,
    // and does so once.
    EXPECT_EQ(rig->completed, 1);
}

}  // namespace

namespace {

TEST_F(TweenTest, APlayMovedToAFactorGoesOnFromThere) {
    auto* go = GameObject::Create("Bar");
    auto* tween = go->AddComponent<engine::TweenScale>();
    tween->from = Vec3{0, 0, 0};
    tween->to = Vec3{1, 1, 1};
    tween->duration = 1;
    tween->Play(true);
    tween->ResetToBeginning();
    // Comes after the reset, which would take the factor back to the start. The scale must follow
    // at once, before a frame has run.
    tween->SetTweenFactor(0.75f);
    EXPECT_FLOAT_EQ(go->localScale().x, 0.75f) << "applied at once";
    EXPECT_FLOAT_EQ(tween->tweenFactor(), 0.75f);
    int finished = 0;
    tween->onFinished.Add([&] { ++finished; });
    Step(0.1);  // the frame of the play counts no time
    // A quarter of one second is left, so the third of these frames of 0.1 s crosses the end.
    RunFor(0.3, 0.1);
    EXPECT_EQ(finished, 1) << "a quarter of the duration was left";
    // A factor beyond the end is held at 1.
    tween->SetTweenFactor(2);
    EXPECT_FLOAT_EQ(tween->tweenFactor(), 1);
}

// A follower sits on its target's world position after each frame, whatever
// moved: the target, a parent of the target, the target to another parent,
// the follower's own parent, the follower itself, or the follower to another
// parent.
TEST_F(TweenTest, AFollowerKeepsToItsTargetWhateverMoved) {
    GameObject* field = GameObject::Create("field");
    GameObject* unit = GameObject::Create("unit");
    unit->SetParent(field, false);
    unit->SetLocalPosition({1, 0, 0});
    GameObject* hud = GameObject::Create("hud");
    // A scaled parent makes the label's local and world positions differ: to stand at world (1, 0,
    // 0) it needs local (2, 0, 0). Copying the target's position into the local one would fail
    // here.
    hud->SetLocalScale({0.5f, 0.5f, 0.5f});
    GameObject* label = GameObject::Create("label");
    label->SetParent(hud, false);
    label->AddComponent<engine::UIFollowTarget>()->SetTarget(unit);
    GameObject* lane = GameObject::Create("lane");
    lane->SetLocalPosition({0, 5, -2});
    // The moves run in this order and build on one another; an entry finds the scene as the ones
    // before it left it, so moving or removing one changes the later ones.
    const std::vector<std::pair<const char*, std::function<void()>>> moves = {
        {"nothing", [] {}},
        {"the target", [&] { unit->SetLocalPosition({4, 2, 0}); }},
        {"the target's parent", [&] { field->SetLocalPosition({0, -3, 1}); }},
        {"the target's parent by a turn and a scale",
         [&] {
             // Here the target's local position stays as it was and its world position changes
             // through the parent's turn and scale.
             field->SetLocalRotation(engine::Quat::Euler(0, 0, 30));
             field->SetLocalScale({2, 2, 2});
         }},
        {"the target's parent straight again",
         [&] {
             field->SetLocalRotation(engine::Quat{});
             field->SetLocalScale({1, 1, 1});
         }},
        {"the target to the root", [&] { unit->SetParent(nullptr, false); }},
        {"the target under a parent that then moved",
         [&] {
             // Both changes fall between the same two frames: the follower has to notice the new
             // parent and that parent's own move.
             unit->SetParent(lane, false);
             lane->SetLocalPosition({0, 6, -2});
         }},
        {"the target back under its parent", [&] { unit->SetParent(field, false); }},
        {"the follower's parent", [&] { hud->SetLocalPosition({7, 7, 0}); }},
        {"the follower", [&] { label->SetLocalPosition({0, 0, 0}); }},
        {"the follower to another parent", [&] { label->SetParent(field, false); }},
        {"nothing again", [] {}},
    };
    for (const auto& [what, move] : moves) {
        move();
        Step();
        EXPECT_EQ(label->position(), unit->position()) << "after moving " << what;
    }
}

// Runs a move in its Update, before the followers' LateUpdate of that
// frame, or a late one in its LateUpdate, among the followers' own.
class FrameMover : public engine::Component {
public:
    // Set from outside to be run once; an empty function means there is nothing to do.
    std::function<void()> move;
    std::function<void()> lateMove;

private:
    void Update() override {
        // The slot is emptied before the call, so the move runs in one frame and a move stored by
        // the callback itself would be kept for the next. An empty std::function would throw if
        // called, hence the test.
        if (move) std::exchange(move, nullptr)();
    }
    void LateUpdate() override {
        // Emptied before the call in the same way; the place among the other LateUpdates is what
        // the test on awakening order relies on.
        if (lateMove) std::exchange(lateMove, nullptr)();
    }
};

// Frames of rest leave the follower where it is; a move after them, made
// between frames or by another component within the frame, places it in
// that same frame.
TEST_F(TweenTest, AFollowerIsPlacedInTheFrameOfAMoveAfterFramesOfRest) {
    GameObject* field = GameObject::Create("field");
    GameObject* unit = GameObject::Create("unit");
    unit->SetParent(field, false);
    GameObject* hud = GameObject::Create("hud");
    GameObject* label = GameObject::Create("label");
    label->SetParent(hud, false);
    label->AddComponent<engine::UIFollowTarget>()->SetTarget(unit);
    auto* mover = GameObject::Create("mover")->AddComponent<FrameMover>();
    // Shared by the moves and raised by each, so values run from 1 to 10 over the two rounds and
    // no move repeats a place, which would let a follower that missed it still pass.
    float step = 0;
    const std::vector<std::pair<const char*, std::function<void()>>> moves = {
        {"the target", [&] { unit->SetLocalPosition({++step, 0, 0}); }},
        {"the target's parent", [&] { field->SetLocalPosition({0, ++step, 0}); }},
        {"the follower's parent", [&] { hud->SetLocalPosition({0, 0, ++step}); }},
        {"the follower's parent by its scale", [&] { hud->SetLocalScale({2, 2, ++step}); }},
        {"the follower", [&] { label->SetLocalPosition({++step, 1, 1}); }},
    };
    for (const bool withinTheFrame : {false, true}) {
        for (const auto& [what, move] : moves) {
            // Three quiet frames let the follower come to rest before it is disturbed.
            for (int rest = 0; rest < 3; ++rest) Step();
            EXPECT_EQ(label->position(), unit->position()) << "at rest before moving " << what;
            if (withinTheFrame)
                mover->move = move;
            else
                move();
            Step();
            EXPECT_EQ(label->position(), unit->position())
                << "in the frame of moving " << what << (withinTheFrame ? " within the frame" : " between frames");
        }
    }
}

// A follower whose target is gone stays where it was, and follows the next one.
TEST_F(TweenTest, AFollowerOutlivesItsTarget) {
    GameObject* unit = GameObject::Create("unit");
    unit->SetLocalPosition({3, 0, 0});
    GameObject* label = GameObject::Create("label");
    auto* follow = label->AddComponent<engine::UIFollowTarget>();
    follow->SetTarget(unit);
    Step();
    engine::Engine::Current().Destroy(unit);
    // The first frame carries out the destruction, the second has the follower run without a
    // target; the label must keep (3, 0, 0) through both.
    Step();
    Step();
    EXPECT_EQ(label->position(), (Vec3{3, 0, 0}));
    GameObject* next = GameObject::Create("next");
    next->SetLocalPosition({-2, 5, 0});
    // The same component is used again: having lost a target must not stop it from following a new
    // one.
    follow->SetTarget(next);
    Step();
    EXPECT_EQ(label->position(), next->position());
}

// A follower at rest is placed in the frame a follower that looks every
// frame would be: a move made in LateUpdate by a component awoken before
// the follower places it in that frame, one awoken after it in the next.
TEST_F(TweenTest, AFollowerAtRestIsPlacedInTheFrameALookingOneWouldBe) {
    struct Case {
        const char* name;
        bool moverFirst;
        bool placedInTheFrame;
    };
    // The second case pins the lag of one frame on purpose; a follower placed earlier than that
    // would fail as well.
    const Case cases[] = {{"awoken before", true, true}, {"awoken after", false, false}};
    for (const Case& c : cases) {
        GameObject* unit = GameObject::Create("unit");
        GameObject* label = GameObject::Create("label");
        FrameMover* mover = nullptr;
        // Creation order decides the case: the component awoken first has its LateUpdate first.
        if (c.moverFirst) mover = GameObject::Create("mover")->AddComponent<FrameMover>();
        label->AddComponent<engine::UIFollowTarget>()->SetTarget(unit);
        if (!c.moverFirst) mover = GameObject::Create("mover")->AddComponent<FrameMover>();
        for (int rest = 0; rest < 4; ++rest) Step();
        // Set after the rest, so the one move falls into the LateUpdate of the next frame.
        mover->lateMove = [&] { unit->SetLocalPosition({5, 0, 0}); };
        Step();
        EXPECT_EQ(label->position(), (c.placedInTheFrame ? Vec3{5, 0, 0} : Vec3{}))
            << "a mover " << c.name << ", in the frame of the move";
        Step();
        EXPECT_EQ(label->position(), (Vec3{5, 0, 0})) << "a mover " << c.name << ", the frame after";
        // The objects go before the next case, so that its mover and follower are awoken in an
        // order of their own.
        engine::Engine::Current().DestroyImmediate(unit);
        engine::Engine::Current().DestroyImmediate(label);
        engine::Engine::Current().DestroyImmediate(&mover->gameObject());
    }
}

// What happens to a follower at rest or to its target wakes it when it
// should, and leaves nothing behind when either goes.
TEST_F(TweenTest, AFollowerAtRestWakesForWhatConcernsIt) {
    struct Case {
        const char* name;
        // Runs while the follower rests; answers where the label should be after a frame.
        std::function<Vec3(GameObject& unit, GameObject& label, engine::UIFollowTarget& follow)> act;
    };
    const std::vector<Case> cases = {
        {"moved while disabled, then enabled",
         [](GameObject& unit, GameObject&, engine::UIFollowTarget& follow) {
             // A frame passes while the follower is off, so it cannot react to the move then;
             // switching it on has to make it look again.
             follow.SetEnabled(false);
             unit.SetLocalPosition({2, 0, 0});
             // These lambdas capture nothing and so cannot call Step, a member of the fixture;
             // they run their frame through the current engine.
             engine::Engine::Current().Tick();
             follow.SetEnabled(true);
             return Vec3{2, 0, 0};
         }},
        {"moved while its object was inactive, then active",
         [](GameObject& unit, GameObject& label, engine::UIFollowTarget&) {
             // As above, but the whole object is off instead of the component.
             label.SetActive(false);
             unit.SetLocalPosition({0, 3, 0});
             engine::Engine::Current().Tick();
             label.SetActive(true);
             return Vec3{0, 3, 0};
         }},
        {"given another target",
         [](GameObject&, GameObject&, engine::UIFollowTarget& follow) {
             GameObject* other = GameObject::Create("other");
             other->SetLocalPosition({-4, 0, 1});
             // Neither label nor old target moves here, so the change of target alone has to wake
             // the follower.
             follow.SetTarget(other);
             return Vec3{-4, 0, 1};
         }},
        {"the old target moved after another was given",
         [](GameObject& unit, GameObject&, engine::UIFollowTarget& follow) {
             GameObject* other = GameObject::Create("other");
             other->SetLocalPosition({0, 0, 6});
             follow.SetTarget(other);
             engine::Engine::Current().Tick();
             // The first target is no longer followed; its move to (9, 9, 9) must not draw the
             // label away from (0, 0, 6).
             unit.SetLocalPosition({9, 9, 9});
             return Vec3{0, 0, 6};
         }},
        {"its target turned in place, then moved",
         [](GameObject& unit, GameObject&, engine::UIFollowTarget&) {
             // A turn in place leaves the target's position as it was. The follower must come
             // through that frame still ready for the real move.
             unit.SetLocalRotation(engine::Quat::Euler(0, 0, 45));
             engine::Engine::Current().Tick();
             unit.SetLocalPosition({3, -1, 0});
             return Vec3{3, -1, 0};
         }},
        {"scaled in place, then its target moved",
         [](GameObject& unit, GameObject& label, engine::UIFollowTarget&) {
             label.SetLocalScale({1.5f, 1.5f, 1});
             engine::Engine::Current().Tick();
             unit.SetLocalPosition({0, -2, 0});
             return Vec3{0, -2, 0};
         }},
        {"its target destroyed, then it moved",
         [](GameObject& unit, GameObject& label, engine::UIFollowTarget&) {
             // With the target gone nothing may pull the label back, so it keeps the place given
             // to it by hand.
             engine::Engine::Current().DestroyImmediate(&unit);
             label.SetLocalPosition({1, 1, 1});
             return Vec3{1, 1, 1};
         }},
        {"its object copied, then the target moved",
         [](GameObject& unit, GameObject& label, engine::UIFollowTarget&) {
             // The target lies outside the copied object, so label and copy follow the same unit
             // and both must react to its one move.
             GameObject* copy = engine::Engine::Current().Instantiate(label);
             unit.SetLocalPosition({7, 0, 0});
             engine::Engine::Current().Tick();
             EXPECT_EQ(copy->position(), (Vec3{7, 0, 0})) << "the copy";
             return Vec3{7, 0, 0};
         }},
        {"destroyed, then the target moved",
         [](GameObject& unit, GameObject&, engine::UIFollowTarget& follow) {
             // The label stays at the origin, and moving the unit must not reach for the destroyed
             // component.
             engine::Engine::Current().DestroyImmediate(&follow);
             unit.SetLocalPosition({8, 0, 0});
             return Vec3{};
         }},
    };
    for (const Case& c : cases) {
        GameObject* unit = GameObject::Create("unit");
        GameObject* label = GameObject::Create("label");
        auto* follow = label->AddComponent<engine::UIFollowTarget>();
        follow->SetTarget(unit);
        for (int rest = 0; rest < 4; ++rest) Step();
        // The act may destroy the unit or the follower, so neither is touched after this call;
        // just the label is read.
        const Vec3 expected = c.act(*unit, *label, *follow);
        Step();
        EXPECT_EQ(label->position(), expected) << c.name;
        // Some cases add objects and one destroys the unit, so the scene is cleared by its roots
        // rather than by the names used here.
        for (GameObject* root : engine::Engine::Current().activeScene()->rootObjects())
            engine::Engine::Current().DestroyImmediate(root);
    }
}

}  // namespace
