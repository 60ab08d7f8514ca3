#include "widgets/effects/CameraShake.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/Layout.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "framework/enums/UnitState.h"
#include "widgets/effects/EffectFixture.h"

namespace {

using engine::Vec3;
using krov::CameraDirector;
using krov::CameraShaker;
using krov::UnitState;

// A field-object view that hands its state changes to the director's hook.
class FakeView : public engine::Component, public krov::CameraDirectorHost {
public:
    void SetCameraDirectorAction(krov::ChangeStateAction action) override { hook = std::move(action); }
    krov::ChangeStateAction hook;
};

class CameraShakeTest : public testsupport::EffectFixture {
protected:
    // Frames of 1/16 s keep the shake's sums exact.
    static constexpr double kTick = 0.0625;
    const Vec3 kOrigin{0, 0, -10};  // far from the unit circle, so hops land on their targets

    CameraShaker& Shaker() {
        auto* camera = Build(R"({"name":"Cam","position":[0,0,-10],
            "components":[{"type":"Camera"},{"type":"CameraShaker"}]})");
        Step(kTick);
        return *camera->GetComponent<CameraShaker>();
    }
    float Offset(CameraShaker& shaker) { return (shaker.gameObject().localPosition() - kOrigin).Magnitude(); }
    bool AtOrigin(CameraShaker& shaker) { return shaker.gameObject().localPosition() == kOrigin; }
};

TEST_F(CameraShakeTest, ZeroDurationEndsAtOnceOnTheOrigin) {
    auto& shaker = Shaker();
    shaker.gameObject().SetLocalPosition({1, 1, 1});
    shaker.Shake(3, 0);
    EXPECT_TRUE(AtOrigin(shaker));
}

TEST_F(CameraShakeTest, HopsLandAtTheFadingAmplitudeThenSnapBack) {
    auto& shaker = Shaker();
    shaker.Shake(2, 1);
    // A hop lands every second frame (0.125 s); full strength up to 0.7 s,
    // then falling to 15 % at the end.
    const std::pair<int, float> landings[] = {{2, 2.0f}, {6, 2.0f}, {10, 2.0f}, {12, 1.71667f}, {14, 1.00833f},
                                              {16, 0.3f}};
    int frame = 1;  // the first step ran in the call
    for (auto [at, amplitude] : landings) {
        while (frame < at) {
            Step(kTick);
            ++frame;
        }
        EXPECT_NEAR(Offset(shaker), amplitude, 1e-3) << "frame " << at;
    }
    Step(kTick);
    EXPECT_TRUE(AtOrigin(shaker));
    Frames(3, kTick);
    EXPECT_TRUE(AtOrigin(shaker));
}

// Drawing from the battle's shared generator would make a shown battle play
// differently from the same battle unshown (a replay, a look-ahead, the
// other player's screen): the shake draws from the view generator alone.
TEST_F(CameraShakeTest, AShakeLeavesTheSharedGeneratorUntouched) {
    auto& shaker = Shaker();
    engine::Random untouched = engine().random();
    shaker.Shake(2, 1);
    Frames(20, kTick);
    EXPECT_EQ(engine().random().Range(0, 1 << 30), untouched.Range(0, 1 << 30));
    EXPECT_EQ(engine().random().Range(0, 1 << 30), untouched.Range(0, 1 << 30));
}

TEST_F(CameraShakeTest, EachHopCrossesToTheFarSide) {
    auto& shaker = Shaker();
    shaker.Shake(1, 2);
    Step(kTick);  // the first landing
    Vec3 previous;
    for (int landing = 0; landing < 6; ++landing) {
        Frames(2, kTick);
        Vec3 d = shaker.gameObject().localPosition() - kOrigin;
        EXPECT_EQ(d.z, 0);
        // Half a turn, give or take a quarter.
        if (landing > 0) {
            EXPECT_LT(engine::Dot(d, previous), 0.01f);
        }
        previous = d;
    }
}

TEST_F(CameraShakeTest, ANewShakeCutsTheRunningOneWithoutReturning) {
    auto& shaker = Shaker();
    shaker.Shake(2, 0.5f);
    Frames(3, kTick);
    Vec3 cut = shaker.gameObject().localPosition();
    shaker.Shake(0.01f, 1);
    // It moves on from where the camera stood toward the small amplitude.
    EXPECT_GT((shaker.gameObject().localPosition() - kOrigin).Magnitude(), 0.01f);
    EXPECT_NE(shaker.gameObject().localPosition(), cut);
    Frames(6, kTick);  // past the first shake's end: the second still runs
    EXPECT_FALSE(AtOrigin(shaker));
    Frames(12, kTick);
    EXPECT_TRUE(AtOrigin(shaker));
}

class CameraDirectorTest : public CameraShakeTest {
protected:
    engine::GameObject* DirectedView(const std::string& list) {
        auto* view = engine::GameObject::Create("Unit");
        auto* fake = view->AddComponent<FakeView>();
        auto* director = view->AddComponent<CameraDirector>();
        engine::Prefab prefab("Shakes", R"({"name":"x","components":[{"type":"CameraDirector","cameraShakeDataList":)" +
                                             list + "}]}");
        auto* data = engine().Instantiate(prefab);
        director->cameraShakeDataList = data->GetComponent<CameraDirector>()->cameraShakeDataList;
        engine().Destroy(data);
        EXPECT_TRUE(fake->hook);
        return view;
    }
    void Report(engine::GameObject* view, UnitState state) { view->GetComponent<FakeView>()->hook(state); }
};

TEST_F(CameraDirectorTest, ListedStateShakesAndTheDelayedEntryTakesOver) {
    auto& shaker = Shaker();
    auto* view = DirectedView(R"([{"triggerState":5,"durationTime":1,"intensity":0.5},
        {"triggerState":5,"startDelayTime":0.5,"durationTime":1,"intensity":3},
        {"triggerState":13,"durationTime":5,"intensity":1}])");
    Report(view, UnitState::Move);
    EXPECT_TRUE(AtOrigin(shaker));
    Report(view, UnitState::Attack);
    float before = 0, after = 0;
    for (int i = 0; i < 7; ++i) {
        Step(kTick);
        before = std::max(before, Offset(shaker));
    }
    for (int i = 0; i < 9; ++i) {
        Step(kTick);
        after = std::max(after, Offset(shaker));
    }
    EXPECT_LE(before, 0.5f + 1e-4f);
    EXPECT_GT(after, 2.0f);
    Frames(4, kTick);  // 1.25 s after the state: the first shake alone would be over
    EXPECT_FALSE(AtOrigin(shaker));
    Frames(6, kTick);
    EXPECT_TRUE(AtOrigin(shaker));
}

TEST_F(CameraDirectorTest, ViewDirectorIgnoresSwitchOnAndDropsAWaitingShakeWhenRemoved) {
    auto& shaker = Shaker();
    auto* view = DirectedView(R"([{"triggerState":13,"startDelayTime":1,"durationTime":1,"intensity":1}])");
    view->SetActive(false);
    view->SetActive(true);
    Frames(2, kTick);
    EXPECT_TRUE(AtOrigin(shaker));
    Report(view, UnitState::Dead);
    Frames(8, kTick);
    view->SetActive(false);
    Frames(16, kTick);
    EXPECT_TRUE(AtOrigin(shaker));
}

TEST_F(CameraDirectorTest, EffectDirectorShakesEverySwitchOn) {
    auto& shaker = Shaker();
    auto* effect = Build(R"({"name":"Boom","components":[{"type":"CameraDirector","isEffect":true,
        "cameraShakeDataList":[{"triggerState":0,"durationTime":0.25,"intensity":1}]}]})");
    EXPECT_FALSE(AtOrigin(shaker));
    Frames(6, kTick);
    EXPECT_TRUE(AtOrigin(shaker));
    effect->SetActive(false);
    effect->SetActive(true);
    EXPECT_FALSE(AtOrigin(shaker));
}

TEST_F(CameraDirectorTest, ACopiedViewHooksItsOwnDirector) {
    auto& shaker = Shaker();
    auto* view = DirectedView(R"([{"triggerState":5,"durationTime":1}])");
    engine::ComponentRegistry::Global().Register<FakeView>("FakeView");
    auto* copy = engine().Instantiate(*view);
    ASSERT_TRUE(copy->GetComponent<FakeView>()->hook);
    // Only the copy's own director knows this entry.
    copy->GetComponent<CameraDirector>()->cameraShakeDataList[0].triggerState = UnitState::Dead;
    Report(copy, UnitState::Dead);
    EXPECT_FALSE(AtOrigin(shaker));
}

TEST_F(CameraDirectorTest, NoShakerMeansNothingHappens) {
    engine::LogCapture log;
    auto* view = DirectedView(R"([{"triggerState":5}])");
    Report(view, UnitState::Attack);
    Frames(3);
    EXPECT_TRUE(log.Lines().empty());
}

// The shaker is looked up when a director is set up and kept until its
// object goes; a shake still waiting for its delay then calls nothing, and
// the next director set up finds the camera that came after.
TEST_F(CameraDirectorTest, AGoneShakerIsNotCalledAndTheNextDirectorFindsTheNewOne) {
    auto& first = Shaker();
    auto* view = DirectedView(R"([{"triggerState":13,"startDelayTime":0.25,"durationTime":1,"intensity":1}])");
    Report(view, UnitState::Dead);
    engine().Destroy(&first.gameObject());
    Frames(8, kTick);  // past the delay: nothing left to shake, nothing fails

    auto& second = Shaker();
    Report(view, UnitState::Dead);
    Frames(6, kTick);
    EXPECT_TRUE(AtOrigin(second)) << "a director already set up does not look again";
    auto* next = DirectedView(R"([{"triggerState":13,"durationTime":1,"intensity":1}])");
    Report(next, UnitState::Dead);
    EXPECT_FALSE(AtOrigin(second));
}

TEST_F(CameraDirectorTest, LobbyDirectorShakesOnSwitchOnAndComplainsWithoutAShaker) {
    {
        engine::LogCapture log;
        auto* lobby = Build(R"({"name":"Lobby","components":[{"type":"CameraDirectorForLobby",
            "cameraShakeDataForLobbyList":[{"durationTime":0.5}]}]})");
        EXPECT_TRUE(log.Contains("[CameraDirectorForLobby] OnEnable, _mainCameraShaker is null"));
        lobby->GetComponent<krov::CameraDirectorForLobby>()->Shake(1, 1);
        EXPECT_TRUE(log.Contains("[CameraDirectorForLobby] Shake, _mainCameraShaker is null"));
        engine().Destroy(lobby);
        Step();
    }
    auto& shaker = Shaker();
    auto* lobby = Build(R"({"name":"Lobby","components":[{"type":"CameraDirectorForLobby",
        "cameraShakeDataForLobbyList":[{"startDelayTime":0.25,"durationTime":0.5}]}]})");
    Frames(3, kTick);
    EXPECT_TRUE(AtOrigin(shaker));
    Frames(2, kTick);
    EXPECT_FALSE(AtOrigin(shaker));
    EXPECT_TRUE(lobby->SendMessage("Shake", {2.0f, 0.0f}));
    EXPECT_TRUE(AtOrigin(shaker));
}

TEST_F(CameraShakeTest, EventCameraStartsOffAndIsSwitchedThroughItsInstance) {
    auto* camera = Build(R"({"name":"EventCam","components":[{"type":"Camera"},{"type":"EventCamera"}]})");
    EXPECT_FALSE(camera->activeSelf());
    ASSERT_EQ(krov::EventCamera::instance(), camera->GetComponent<krov::EventCamera>());
    krov::EventCamera::instance()->SetActive(true);
    EXPECT_TRUE(camera->activeSelf());
}

TEST_F(CameraShakeTest, MissingEventCameraLogsOnEachAccess) {
    engine::LogCapture log;
    EXPECT_EQ(krov::EventCamera::instance(), nullptr);
    EXPECT_EQ(krov::EventCamera::instance(), nullptr);
    EXPECT_EQ(log.Count("[EventCamera] Can't Find -EventCamera"), 2);
}

}  // namespace
