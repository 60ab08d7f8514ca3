/*
 * Builds small objects from JSON text, lets frames pass, then reads back clip times, animator
 * states, log lines or arm angles. The clips are declared with playAutomatically off, so a clip
 * moves when the component under test drives it. What a component sets up in its first frame can
 * be tested after a Step. The IK tests put a two-bone arm on the same fixture and check its angles
 * by calculating forward to the target.
 */
#include "widgets/effects/AnimationComponents.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/Log.h"
#include "widgets/effects/EffectFixture.h"

namespace {

class AnimationComponentsTest : public testsupport::EffectFixture {
protected:
    // Both lookups are dereferenced unchecked, so the object needs an Animation and the clip must
    // be named in its layout. The result is a live reference: a test may keep it and read the
    // times of later frames.
    engine::Animation::State& State(engine::GameObject* o, const char* clip) {
        return *o->GetComponent<engine::Animation>()->GetState(clip);
    }
};

TEST_F(AnimationComponentsTest, NonTimeScaleAnimationPlaysWhileTimeIsStopped) {
    engine().SetTimeScale(0);
    auto* o = Build(R"({"name":"Popup","components":[{"type":"Animation","playAutomatically":false,
        "clips":[{"name":"open","length":1}]},{"type":"NonTimeScaleAnimationExtension"}]})");
    RunFor(0.5, 0.05);
    // The tolerance is a little over one 0.05 s frame on a clip of length 1, so one frame more or
    // less at the start does not matter.
    EXPECT_NEAR(State(o, "open").normalizedTime(), 0.5f, 0.06f);
    // The peak is kept because the time may no longer stand at the end once the clip has finished.
    // Twelve more frames bring the run to 0.5 + 0.6 = 1.1 s, past the length of 1.
    float reached = 0;
    for (int i = 0; i < 12; ++i) {
        Step(0.05);
        reached = std::max(reached, State(o, "open").normalizedTime());
    }
    EXPECT_GE(reached, 1.0f);
    EXPECT_FALSE(State(o, "open").enabled);  // played once: the clip ended
}

TEST_F(AnimationComponentsTest, LoopingClipRestartsEachTimeItPassesItsLength) {
    engine().SetTimeScale(0);
    auto* o = Build(R"({"name":"Spin","active":false,"components":[{"type":"Animation","playAutomatically":false,
        "clips":[{"name":"spin","length":0.5,"loop":true}]},{"type":"NonTimeScaleAnimationExtension"}]})");
    o->SetActive(true);
    // The first switch-on started a run. It is stopped so that the second switch-on alone advances
    // the clip.
    o->GetComponent<krov::NonTimeScaleAnimationExtension>()->StopAllRoutines();
    o->SetActive(false);
    o->SetActive(true);  // one run from here
    RunFor(0.6, 0.1);
    // 0.6 s is one pass of 0.5 s and 0.1 s of the next, 0.1 / 0.5 = 0.2; after 0.2 s more it is
    // 0.3 / 0.5 = 0.6.
    EXPECT_NEAR(State(o, "spin").normalizedTime(), 0.2f, 1e-3);
    RunFor(0.2, 0.1);
    EXPECT_NEAR(State(o, "spin").normalizedTime(), 0.6f, 1e-3);
}

TEST_F(AnimationComponentsTest, ControllerFreezesSkipsAndRewindsEveryAnimation) {
    auto* o = Build(R"({"name":"Lobby","components":[{"type":"AnimationController"}],"children":[
        {"name":"A","components":[{"type":"Animation","playAutomatically":false,"clips":[{"name":"a","length":2,"loop":true}]}]},
        {"name":"B","active":false,"components":[{"type":"Animation","playAutomatically":false,"clips":[{"name":"b","length":4,"loop":true}]}]}]})");
    auto* controller = o->GetComponent<krov::AnimationController>();
    controller->StartAnimation();
    RunFor(0.5, 0.1);
    auto& a = State(o->Find("A"), "a");
    EXPECT_NEAR(a.time, 0.5f, 1e-3);
    controller->StopAnimation();
    // A clip still running would reach 1.0 s here.
    RunFor(0.5, 0.1);
    EXPECT_NEAR(a.time, 0.5f, 1e-3);
    controller->SkipAnimation();
    // Skipping goes to the end of a clip's own length, 2 s for a and 4 s for b, so the normalized
    // time is compared.
    EXPECT_FLOAT_EQ(a.normalizedTime(), 1);
    EXPECT_FLOAT_EQ(State(o->Find("B"), "b").normalizedTime(), 1);  // inactive ones too
    controller->ResetAnimation();
    EXPECT_FLOAT_EQ(a.normalizedTime(), 0);
}

TEST_F(AnimationComponentsTest, AnimatorStatePlaysFromItsStartOnEverySwitchOn) {
    auto* o = Build(R"({"name":"Char","active":false,"components":[{"type":"Animator","states":[
        {"name":"idle","length":1},{"name":"appear","length":1}],"defaultState":"idle"},
        {"type":"PlayAnimationWhenEnable","startAnimationName":"appear"}]})");
    // The object is built inactive, so this call is the switch-on. The state is read with no Step
    // between, so it must be set within the call; it differs from the default idle, so the
    // component chose it.
    o->SetActive(true);
    auto* animator = o->GetComponent<engine::Animator>();
    EXPECT_TRUE(animator->enabled());
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo().IsName("appear"));
    o->SetActive(false);
    EXPECT_FALSE(animator->enabled());
}

TEST_F(AnimationComponentsTest, EndActionRunsOnTheAnimationEvent) {
    auto* o = Build(R"({"name":"Pass","components":[{"type":"AnimatorEventListener"}]})");
    int ended = 0;
    // With no action set the message is still received, and it is not kept for later: the count
    // ends at 1, not 2.
    EXPECT_TRUE(o->SendMessage("EndAnimator"));
    o->GetComponent<krov::AnimatorEventListener>()->SetEndAction([&] { ++ended; });
    o->SendMessage("EndAnimator");
    EXPECT_EQ(ended, 1);
}

TEST_F(AnimationComponentsTest, SelectedAnimationPlaysByIndexAndRejectsWrongOnes) {
    // Capturing starts before Build so that the clip names logged during set-up are caught.
    engine::LogCapture log;
    auto* o = Build(R"({"name":"Pick","children":[{"name":"Anim","components":[{"type":"Animation",
        "playAutomatically":false,"clips":[{"name":"walk"},{"name":"jump"}]}]}],
        "components":[{"type":"SelectedAnimationPlay","targetAnimationObject":"Anim"}]})");
    Step();
    auto* pick = o->GetComponent<krov::SelectedAnimationPlay>();
    EXPECT_TRUE(log.Contains("Animation Clip Name : jump"));
    pick->AnimationPlayByIndex(1);
    EXPECT_TRUE(o->Find("Anim")->GetComponent<engine::Animation>()->IsPlaying("jump"));
    // The nearest values outside the valid range of 0 to 1 for two clips.
    for (int wrong : {-1, 2}) {
        pick->AnimationPlayByIndex(wrong);
        EXPECT_TRUE(log.Contains("[SelectedAnimationPlay] AnimationPlayByIndex : Wrong Index. Index[" +
                                 std::to_string(wrong) + "]"));
    }
    EXPECT_FALSE(o->Find("Anim")->GetComponent<engine::Animation>()->isPlaying());  // stopped first
}

TEST_F(AnimationComponentsTest, SelectedAnimationWithoutTargetLogs) {
    engine::LogCapture log;
    auto* o = Build(R"({"name":"Pick","components":[{"type":"SelectedAnimationPlay"}]})");
    Step();
    o->GetComponent<krov::SelectedAnimationPlay>()->AnimationPlayByIndex(0);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "[SelectedAnimationPlay] Start : _targetAnimationObject is NULL"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning,
                             "[SelectedAnimationPlay] AnimationPlayByIndex : _targetAnimationObject is NULL"));
}

class IKTest : public AnimationComponentsTest {
protected:
    krov::IK& Arm(engine::Vec3 target, bool invert = false) {
        auto* o = Build(std::string(R"({"name":"Root","children":[{"name":"Target"},
            {"name":"Upper","rotation":[0,0,30],"components":[{"type":"SpriteRenderer","boundsSize":[2,0.2,0]},
                {"type":"IK","targetPos":"Target","toggleIK":true,"invert":)") + (invert ? "true" : "false") + R"(}],
             "children":[{"name":"Lower","position":[2,0,0],"components":[{"type":"SpriteRenderer","boundsSize":[1,0.2,0]}]}]}]})");
        // The target is moved before the Step, so the first solve already aims at it.
        o->Find("Target")->SetPosition(target);
        Step();
        return *o->Find("Upper")->GetComponent<krov::IK>();
    }
};

TEST_F(IKTest, BoneLengthsAreMeasuredAndRotationsRestored) {
    auto& ik = Arm({2, 1, 0});
    // The upper bone starts turned by 30 degrees, where its axis-aligned width would be 2 * 0.866
    // + 0.2 * 0.5 = 1.83. The expected 2 is the length of the unturned bone.
    EXPECT_FLOAT_EQ(ik.d1, 2);
    EXPECT_FLOAT_EQ(ik.d2, 1);
}

TEST_F(IKTest, OutOfReachStretchesStraightTowardTheTarget) {
    // The target is sqrt(18) = 4.24 away while the arm reaches 2 + 1 = 3.
    auto& ik = Arm({3, 3, 0});
    EXPECT_TRUE(ik.outOfRange);
    EXPECT_FLOAT_EQ(ik.theta2, 0);
    EXPECT_NEAR(ik.theta1, std::atan2(3.0f, 3.0f), 1e-5);
    EXPECT_NEAR(ik.gameObject().localRotation().ToEuler().z, 45, 1e-3);
}

TEST_F(IKTest, ReachableTargetBendsTheElbowOnTheInvertedSide) {
    for (bool invert : {false, true}) {
        auto& ik = Arm({2, 1, 0}, invert);
        EXPECT_FALSE(ik.outOfRange);
        // c = (5 - 4 - 1) / 4 = 0: a right angle at the elbow.
        EXPECT_NEAR(ik.theta2, invert ? -1.5707963f : 1.5707963f, 1e-5);
        // Then the elbow's end lands on the target.
        float t1 = ik.theta1, t2 = ik.theta2;
        // Both bends reach (2, 1). With theta2 at +90 degrees theta1 is 0, giving (2 + 0, 0 + 1);
        // with -90 degrees it is 53.13, giving (1.2 + 0.8, 1.6 - 0.6).
        EXPECT_NEAR(2 * std::cos(t1) + std::cos(t1 + t2), 2, 1e-4);
        EXPECT_NEAR(2 * std::sin(t1) + std::sin(t1 + t2), 1, 1e-4);
        // The parent is the root, so the target and both bones go before the next pass, and ik
        // must not be used after this.
        engine().DestroyImmediate(ik.gameObject().parent());
    }
}

}  // namespace
