/*
 * Checks the effect widgets by building small object trees from JSON, stepping the engine and
 * reading back the state the components leave. The tests advance time through Step and RunFor, so
 * the expected values follow from the durations and positions written in the JSON. Trees whose
 * behaviour before activation matters start inactive and are switched on later. Captured log text
 * is matched where a call's visible result is its message.
 */
#include "widgets/effects/EffectComponents.h"

#include <gtest/gtest.h>

#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Physics.h"
#include "engine/Resources.h"
#include "engine/anim/Animation.h"
#include "engine/render/Renderer.h"
#include "engine/tween/Tween.h"
#include "framework/PopupBase.h"
#include "support/SourcePaths.h"
#include "widgets/effects/EffectFixture.h"

namespace {

using engine::Vec3;
using testsupport::ExpectNear;

class EffectComponentsTest : public testsupport::EffectFixture {};

// ---- TouchEffect

class TouchEffectTest : public EffectComponentsTest {
protected:
    // The templates are written before the tree is built, so that the touch component can load
    // them by path. The screen and the UI root are both 720 high, so one pixel is one UI unit, and
    // pixel (640, 360), the centre, is the UI origin.
    void SetUp() override {
        // The shipped tap and press effects.
        for (const char* path : {"UIPrefab/Ux_touch", "UIPrefab/Ux_touch_press"}) {
            std::string text;
            ASSERT_TRUE(engine::ReadFile(std::string(KROV_SOURCE_DATA_DIR) + "/" + path + ".json", text)) << path;
            WriteTemplate(path, text);
        }
        engine().screen().SetResolution(1280, 720);
        auto* root = Build(R"({"name":"UI Root","components":[{"type":"UIRoot","manualHeight":720}],
            "children":[{"name":"Touch","components":[{"type":"TouchEffect"}]}]})");
        touch = root->Find("Touch")->GetComponent<krov::TouchEffect>();
    }
    void Pointer(engine::TouchPhase phase, engine::Vec2 at) {
        engine().input().InjectTouch({0, at, phase});
        Step();
    }
    engine::ParticleSystem* Sparks() { return touch->effect(1)->Find("Particle")->GetComponent<engine::ParticleSystem>(); }
    krov::TouchEffect* touch = nullptr;
};

// Index 0 is the tap effect, index 1 the press effect, which stays hidden on Began and appears
// with the first move. Positions are pixels less the screen centre: (700, 400) gives (60, 40), and
// the release at (740, 420) gives (100, 60).
TEST_F(TouchEffectTest, PressFollowsThePointerAndReleaseShowsTheTap) {
    ASSERT_NE(touch->effect(0), nullptr);
    EXPECT_FALSE(touch->effect(0)->activeSelf());
    EXPECT_FALSE(touch->effect(1)->activeSelf());
    Pointer(engine::TouchPhase::Began, {640, 360});
    EXPECT_FALSE(touch->effect(1)->activeSelf());
    Pointer(engine::TouchPhase::Moved, {700, 400});
    EXPECT_TRUE(touch->effect(1)->activeSelf());
    EXPECT_TRUE(Sparks()->loop);
    ExpectNear(touch->effect(1)->localPosition(), {60, 40, 0});
    Pointer(engine::TouchPhase::Ended, {740, 420});
    EXPECT_EQ(touch->currentIndex(), 0);
    EXPECT_FALSE(Sparks()->loop);
    EXPECT_TRUE(touch->effect(0)->activeSelf());
    ExpectNear(touch->effect(0)->localPosition(), {100, 60, 0});
    EXPECT_TRUE(touch->effect(1)->activeSelf());  // its particles run out
}

TEST_F(TouchEffectTest, QuickTapShowsOnlyTheTapEffect) {
    Pointer(engine::TouchPhase::Began, {100, 100});
    Pointer(engine::TouchPhase::Ended, {100, 100});
    EXPECT_TRUE(touch->effect(0)->activeSelf());
    EXPECT_FALSE(touch->effect(1)->activeSelf());
    // A tap effect still showing is hidden as soon as the next press begins.
    Pointer(engine::TouchPhase::Began, {100, 100});
    EXPECT_FALSE(touch->effect(0)->activeSelf());
}

// ---- FX_DestroyAfterParticle

TEST_F(EffectComponentsTest, EffectWithStoppedParticlesEndsAtOnce) {
    // With playOnAwake false nothing is playing at the first check. Without an endActionType the
    // object is switched off rather than destroyed, so fx can still be read.
    auto* fx = Build(R"({"name":"Fx","components":[{"type":"FX_DestroyAfterParticle"}],
        "children":[{"name":"P","components":[{"type":"ParticleSystem","playOnAwake":false}]}]})");
    EXPECT_FALSE(fx->activeSelf());
}

TEST_F(EffectComponentsTest, EffectEndsOnTheFirstCheckAfterItsParticles) {
    // Particles can live until 0.5 + 0.2 = 0.7 s. The run to 0.65 s includes the check at 0.6 s,
    // which still finds them playing; the second run ends at 0.9 s. endActionType 1 destroys the
    // object, so a Ref is watched instead of the raw pointer.
    auto* fx = Build(R"({"name":"Fx","components":[
        {"type":"ParticleSystem","loop":false,"duration":0.5,"startLifetime":0.2},
        {"type":"FX_DestroyAfterParticle","endActionType":1}]})");
    engine::Ref<engine::GameObject> ref(fx);
    RunFor(0.65, 0.05);
    EXPECT_TRUE(ref);
    RunFor(0.25, 0.05);  // checks every 0.2 s: the one at 0.8 s finds nothing playing
    EXPECT_FALSE(ref);
}

// ---- PlayTweenWhenEnable

class PlayTweenTest : public EffectComponentsTest {
protected:
    // Starts inactive so that a test can call the component before it is initialised. Scale ends
    // at 0.5 + 1 = 1.5 s, delay included, and so does alpha, which makes a tie. The position tween
    // loops and so does not compete despite its five seconds. The child's tween counts only when
    // applyToChild is true.
    engine::GameObject* Panel(bool applyToChild) {
        return Build(std::string(R"({"name":"Panel","active":false,"components":[
            {"type":"PlayTweenWhenEnable","isApplyToChild":)") + (applyToChild ? "true" : "false") + R"(},
            {"type":"TweenScale","from":[0,0,0],"to":[1,1,1],"duration":1,"delay":0.5},
            {"type":"TweenAlpha","from":0,"to":1,"duration":1.5},
            {"type":"TweenPosition","style":"Loop","duration":5}],
            "children":[{"name":"Child","components":[{"type":"TweenScale","duration":9}]}]})");
    }
};

TEST_F(PlayTweenTest, FinishedActionGoesToTheLongestOnceTweenFirstOfEquals) {
    auto* panel = Panel(false);
    auto* play = panel->GetComponent<krov::PlayTweenWhenEnable>();
    engine::LogCapture log;
    play->SetTweenFinishedAction([] {}, krov::PlayTweenWhenEnable::TweenFinishedActionType::kOnce);
    EXPECT_TRUE(log.Contains("[PlayTweenWhenEnable] SetTweenFinishedAction, _tweeners is null"));
    panel->SetActive(true);
    int finished = 0;
    play->SetTweenFinishedAction([&] { ++finished; }, krov::PlayTweenWhenEnable::TweenFinishedActionType::kOnce);
    EXPECT_EQ(panel->GetComponent<engine::TweenScale>()->onFinished.size(), 1u);
    EXPECT_TRUE(panel->GetComponent<engine::TweenAlpha>()->onFinished.empty());
    // Just past the tied end at 1.5 s. A kOnce handler is taken off its tween after it has run.
    RunFor(1.7);
    EXPECT_EQ(finished, 1);
    EXPECT_TRUE(panel->GetComponent<engine::TweenScale>()->onFinished.empty());
}

// kNone leaves the handler on the tween. Switching the panel off and on replays the tweens, and
// each 9.2 s run passes the nine-second end once, which makes two calls.
TEST_F(PlayTweenTest, KeptActionRunsOnEveryReplay) {
    auto* panel = Panel(true);
    panel->SetActive(true);
    auto* play = panel->GetComponent<krov::PlayTweenWhenEnable>();
    int finished = 0;
    // The child's nine-second tween is the longest once tween of the tree.
    play->SetTweenFinishedAction([&] { ++finished; }, krov::PlayTweenWhenEnable::TweenFinishedActionType::kNone);
    RunFor(9.2);
    panel->SetActive(false);
    panel->SetActive(true);
    ExpectNear(panel->Find("Child")->localScale(), {1, 1, 1});
    RunFor(9.2);
    EXPECT_EQ(finished, 2);
}

// At 0.8 s the scale tween is 0.3 s past its delay, so the rewind to zero is a visible change. The
// reset also disables the play component; if it did not, switching the panel off and on would
// replay the tweens and the scale would again be above zero after 0.8 s.
TEST_F(PlayTweenTest, ResetAndStopRewindsAndKeepsTheTweensFromReplaying) {
    auto* panel = Panel(false);
    panel->SetActive(true);
    RunFor(0.8);
    auto* play = panel->GetComponent<krov::PlayTweenWhenEnable>();
    play->ResetTweenAndStop();
    ExpectNear(panel->localScale(), {0, 0, 0});
    EXPECT_FALSE(play->enabled());
    EXPECT_FALSE(panel->GetComponent<engine::TweenScale>()->enabled());
    panel->SetActive(false);
    panel->SetActive(true);
    RunFor(0.8);
    ExpectNear(panel->localScale(), {0, 0, 0});
}

TEST_F(PlayTweenTest, OperationsBeforeInitialiseLogAndNoOnceTweenLogs) {
    auto* panel = Build(R"({"name":"P","active":false,"components":[{"type":"PlayTweenWhenEnable"},
        {"type":"TweenAlpha","style":"PingPong"}]})");
    auto* play = panel->GetComponent<krov::PlayTweenWhenEnable>();
    engine::LogCapture log;
    play->PlayForward();
    play->PlayReverse();
    play->ResetTweenAndStop();
    EXPECT_TRUE(log.Contains("[PlayTweenWhenEnable] PlayForward, _tweeners is null"));
    EXPECT_TRUE(log.Contains("[PlayTweenWhenEnable] PlayReverse, _tweeners is null"));
    EXPECT_TRUE(log.Contains("[PlayTweenWhenEnable] StopAndResetTween, _tweeners is null"));
    panel->SetActive(true);
    // The component is initialised by now, but its one tween is a PingPong, so there is no once
    // tween to take the action.
    play->SetTweenFinishedAction([] {}, krov::PlayTweenWhenEnable::TweenFinishedActionType::kNone);
    EXPECT_TRUE(log.Contains("[PlayTweenWhenEnable] SetTweenFinishedAction, lastTweener is null"));
}

// ---- small mechanical components

TEST_F(EffectComponentsTest, RendererSortingOrderReappliesWithinAFrame) {
    // The child is inactive and still gets the order 7, so the search for renderers includes
    // inactive children.
    auto* o = Build(R"({"name":"O","components":[{"type":"RendererSortingOrder","sortingOrder":7}],
        "children":[{"name":"R","active":false,"components":[{"type":"MeshRenderer"}]}]})");
    auto* renderer = o->Find("R")->GetComponent<engine::Renderer>();
    EXPECT_EQ(renderer->sortingOrder, 7);
    o->GetComponent<krov::RendererSortingOrder>()->sortingOrder = 12;
    Step();
    Step();
    EXPECT_EQ(renderer->sortingOrder, 12);
}

TEST_F(EffectComponentsTest, RotateTurnsAHundredDegreesASecond) {
    // Half a second adds 50 degrees to the starting 30, giving 80. If the starting frame did not
    // turn, four frames would reach only 70.
    auto* o = Build(R"({"name":"O","rotation":[0,30,0],"components":[{"type":"Rotate"}]})");
    RunFor(0.5, 0.1);  // five frames, the first of which also starts it
    EXPECT_NEAR(o->rotation().ToEuler().y, 30 + 100 * 0.5f, 1e-2);
}

TEST_F(EffectComponentsTest, RandPositionStaysInItsRectangle) {
    for (int i = 0; i < 20; ++i) {
        auto* o = Build(R"({"name":"O","components":[{"type":"RandPosition","minRandPosition":[-2,1],
            "maxRandPosition":[3,4]}]})");
        Step();
        Vec3 p = o->localPosition();
        EXPECT_GE(p.x, -2);
        EXPECT_LE(p.x, 3);
        EXPECT_GE(p.y, 1);
        EXPECT_LE(p.y, 4);
        EXPECT_EQ(p.z, 0);
    }
}

TEST_F(EffectComponentsTest, SkinnedMeshUpdateRateBecomesTwo) {
    // The rate is static, so it is set to another value first; a 2 left from elsewhere could
    // otherwise satisfy the check.
    engine::ParticleSystem::skinnedMeshUpdateRate = 1;
    Build(R"({"name":"O","components":[{"type":"SetSkinnedMeshUpdateRate"}]})");
    Step();
    EXPECT_EQ(engine::ParticleSystem::skinnedMeshUpdateRate, 2);
}

TEST_F(EffectComponentsTest, DeactiveActionLogsAndWarnsWithoutAPopupNumber) {
    auto* o = Build(R"({"name":"O","components":[{"type":"GameObjectDeactiveAction","deactiveAction":1}]})");
    engine::LogCapture log;
    o->SetActive(false);
    EXPECT_TRUE(log.Contains("[GameObjectDeactiveAction] OnDisable, Action = kOpenPopup"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning,
                             "[GameObjectDeactiveAction] OnDisable, DeactiveAction.kOpenPopup. popupNo == kNone"));
}

class FollowingPopup : public krov::PopupBase {
protected:
    void OnInitialize() override {}
};

// The object going away opens the popup of its number in place of the
// current one.
TEST_F(EffectComponentsTest, DeactiveActionOpensItsPopup) {
    // The type must be registered before JSON naming it is built, and the popups initialised
    // before GetPopup is asked. The number 13 ties together the object's name, kProfilePopup and
    // the popupNo given below.
    engine::ComponentRegistry::Global().Register<FollowingPopup>("FollowingPopup");
    auto* popups = Build(R"({"name":"Popups","components":[{"type":"UIPanel"}],"children":[
        {"name":"13_Profile","components":[{"type":"FollowingPopup"}]}]})");
    krov::PopupBase::InitializePopupBase(popups);
    auto* popup = krov::PopupBase::GetPopup(krov::UIPopupNo::kProfilePopup);
    ASSERT_NE(popup, nullptr);
    ASSERT_FALSE(popup->isOpen());
    auto* o = Build(R"({"name":"O","components":[{"type":"GameObjectDeactiveAction","deactiveAction":1,"popupNo":13}]})");
    engine::LogCapture log;
    o->SetActive(false);
    EXPECT_TRUE(log.Contains("[GameObjectDeactiveAction] OnDisable, Action = kOpenPopup"));
    EXPECT_TRUE(popup->isOpen());
    EXPECT_EQ(krov::PopupBase::current(), popup);
    // The popups are reached through static functions, so they are cleared here to keep them out
    // of later tests.
    krov::PopupBase::DestroyAllView();
}

TEST_F(EffectComponentsTest, BubbleBurstsOnContactAndTheEmitterThrowsOneASecond) {
    auto* source = Build(R"({"name":"Bubble","active":false,"components":[{"type":"bubble"},{"type":"Rigidbody2D"}]})");
    auto* emitter = Build(R"({"name":"Emitter","position":[1,2,0],"components":[{"type":"bubbleEmitter","side":true}]})");
    // Set before the first frame, because the emitter throws at about 0, 1 and 2 s and copies this
    // object each time. The search below includes inactive objects, so it counts the template too.
    emitter->GetComponent<krov::bubbleEmitter>()->bubble = source;
    Step();
    RunFor(2.05, 0.05);
    auto made = engine().FindObjectsOfType<krov::bubble>(true);
    ASSERT_EQ(made.size(), 4u);  // the template and three copies
    for (auto* b : made) {
        if (&b->gameObject() == source) continue;
        auto v = b->gameObject().GetComponent<engine::Rigidbody2D>()->velocity;
        EXPECT_GE(v.x, 2);
        EXPECT_LE(v.x, 5);
        EXPECT_LE(v.y, -0.1f);
        EXPECT_GE(v.y, -10);
        EXPECT_EQ(b->gameObject().position(), (Vec3{1, 2, 0}));
    }
    // The Ref is taken first because made[1] must not be used once the next frame has destroyed
    // its object.
    engine::Ref<engine::GameObject> burst(&made[1]->gameObject());
    made[1]->OnCollisionEnter2D(nullptr);
    Step();
    EXPECT_FALSE(burst);
}

TEST_F(EffectComponentsTest, ArmCreepsTowardWhatStaysInItsTriggerThenHome) {
    // Each call moves the target a tenth of the remaining way in x and y and sets z to 0. From (0,
    // 0) toward (10, 20) it reaches (1, 2). A null visitor sends it toward Home: x becomes 1 + 0.1
    // * (-10 - 1) = -0.1 and y becomes 2 - 0.2 = 1.8.
    auto* arm = Build(R"({"name":"Arm","children":[{"name":"target","position":[0,0,5]},{"name":"Home","position":[-10,0,0]}],
        "components":[{"type":"ArmTrigger","home":"Home"}]})");
    auto* visitor = Build(R"({"name":"Fly","position":[10,20,3]})");
    auto* trigger = arm->GetComponent<krov::ArmTrigger>();
    trigger->OnTriggerStay2D(visitor);
    ExpectNear(arm->Find("target")->position(), {1, 2, 0});
    trigger->OnTriggerStay2D(nullptr);
    ExpectNear(arm->Find("target")->position(), {-0.1f, 1.8f, 0});
}

}  // namespace
