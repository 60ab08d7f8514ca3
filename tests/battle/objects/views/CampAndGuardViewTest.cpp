/*
 * Drives castle and guardian views through models and a stepped clock, and checks what reaches the
 * scene: camera, battle result, animations, warp markers, alerts and progress bar. The fixture's
 * helpers make a model, a main camera or a castle that has just died; a test then steps frames and
 * reads the outcome. The end-direction flag and play mode in StorageBattle, the installed alert
 * and the fixture's line objects are shared, so tests set or replace them before they rely on
 * them. A view is bound with Init before its model changes state, because the bound view is what
 * answers the change.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ViewFixture.h"
#include "battle/objects/views/BattleAllyAlert.h"
#include "battle/objects/views/InGameUIProgressBase.h"
#include "battle/objects/views/KrovCampController.h"
#include "battle/objects/views/UnitLinkSoundController.h"
#include "engine/Audio.h"
#include "engine/anim/Animation.h"
#include "engine/Layout.h"
#include "engine/render/Renderer.h"
#include "engine/tween/Tween.h"
#include "framework/enums/PlayMode.h"
#include "framework/enums/LineType.h"
#include "framework/enums/UnitState.h"
#include "framework/enums/UnitSummonType.h"
#include "state/StorageBattle.h"
#include "state/records/battlefield/StageManager.h"
#include "tables/battle/TableBattleRule.h"
#include "widgets/effects/DirectingController.h"

namespace {

using namespace krov;
using testsupport::LinedFieldObject;
using testsupport::PlainBar;
using testsupport::StandingModel;

// The alerts the views raise, in order.
struct AlertRecorder : BattleAllyAlert {
    // Storing the side of each call lets a test compare the number, the order and the side of the
    // alerts at once: two hits on allied objects give {true, true}.
    void EnableAlert(bool isAlly) override { raised.push_back(isAlly); }
    std::vector<bool> raised;
};

class CampAndGuardViewTest : public testsupport::ViewFixture {
protected:
    // The side is fixed to the left and only number, kind and line vary. Tests that need the ally
    // flag ask StorageBattle for it through the model's user number instead of assuming it.
    std::shared_ptr<LinedFieldObject> Model(uint64_t seq, UnitSummonType type, LineType line) {
        return std::make_shared<LinedFieldObject>(seq, type, Protocol::TeamDirection::TEAM_LEFT, line, 1);
    }
    // The view starts at 40 degrees, so a castle's widening by 7 ends at 47, the value the tests
    // compare with. A test that makes several main cameras destroys each one before it makes the
    // next.
    static engine::Camera* MainCamera() {
        auto* camera = engine::GameObject::Create("Main Camera")->AddComponent<engine::Camera>();
        camera->isMain = true;
        camera->fieldOfView = 40;
        return camera;
    }
    // A camp view whose model was just destroyed, the result not yet released.
    KrovCampController* DestroyedCamp() {
        // Cleared first, so that a true read later was set by the destruction that follows and is
        // not left over from before.
        StorageBattle::instance().setIsEndDirection(false);
        auto* camp = MakeObjView<KrovCampController>();
        campModel = Model(1, UnitSummonType::Camp, LineType::Middle);
        camp->Init(campModel);
        // The death comes after Init so that it reaches the view as a change of its bound model's
        // state, which starts the destruction directing.
        campModel->ChangeState(UnitState::Dead);
        return camp;
    }
    // Looks at direct children only and returns the first with that name; null means that no such
    // marker was made. The line itself must still be in `lines`, since its entry is dereferenced
    // without a check.
    engine::GameObject* Child(LineType line, const std::string& name) {
        for (engine::GameObject* child : lines[line]->children())
            if (child->name() == name) return child;
        return nullptr;
    }

    // Set by DestroyedCamp and null in tests that don't call it. Keeping it here lets a test move
    // the dead castle's model on to a further state.
    std::shared_ptr<LinedFieldObject> campModel;
};

// At 60 frames a second the gap to the widened view shrinks by 0.95 a
// frame: 115 frames until 0.02 remain, then the view snaps to 7 degrees
// wider, and the result is released only after that.
TEST_F(CampAndGuardViewTest, TheCameraWidensOverExactly115FramesBeforeTheResultIsReleased) {
    engine::Camera* camera = MainCamera();
    DestroyedCamp();
    // The expected count follows from the gap of 7 degrees: 7 x 0.95^114 is about 0.0202, still
    // above 0.02, and 7 x 0.95^115 is about 0.0192. A change to the factor, the limit or the 7
    // degrees changes the 115.
    int widening = 0;
    float previous = camera->fieldOfView;
    // The cap of 600 frames, ten seconds, ends the loop if the view never reaches 47, so that a
    // failure shows in the checks below and not as an endless run.
    for (int frame = 0; frame < 600 && camera->fieldOfView < 47; ++frame) {
        Step(1.0 / 60);
        // Frames that leave the view as it was, such as those in which the castle is still
        // shrinking, are not counted.
        if (camera->fieldOfView != previous) ++widening;
        previous = camera->fieldOfView;
    }
    EXPECT_EQ(widening, 115);
    EXPECT_FLOAT_EQ(camera->fieldOfView, 47);
    EXPECT_FALSE(StorageBattle::instance().isEndDirection()) << "0.05 s after the camera settles";
    // Six frames at this step, enough to get past the 0.05 s between the settled camera and the
    // release.
    RunFor(0.1, 1.0 / 60);
    EXPECT_TRUE(StorageBattle::instance().isEndDirection());
}

// The map, and its camera with it, may go while the castle's directing
// still widens the camera: the directing ends and releases the result.
TEST_F(CampAndGuardViewTest, ACameraDestroyedWhileItWidensEndsTheDirectingAndReleasesTheResult) {
    engine::Camera* camera = MainCamera();
    DestroyedCamp();
    // Two seconds lie past the shrinking but well within the widening, which alone takes 115
    // frames, about 1.9 s. The camera is therefore lost in mid-movement.
    RunFor(2, 1.0 / 60);
    ASSERT_GT(camera->fieldOfView, 40) << "the widening has begun";
    engine().Destroy(&camera->gameObject());
    // This makes 3 s since the death. With its camera left alone the directing still holds the
    // result back after 3.1 s, as the test of the whole destruction checks, so a release by now
    // comes from the loss of the camera.
    RunFor(1, 1.0 / 60);
    EXPECT_TRUE(StorageBattle::instance().isEndDirection());
}

// Runs each kind in each of the two play modes. The amount may depend on the kind alone, 10 upward
// for a castle and 5 for a guardian, so a replay has to give the same punch as a single game.
TEST_F(CampAndGuardViewTest, EveryHitPunchesTheCameraByTheKindsAmountInReplaysToo) {
    const struct {
        UnitSummonType type;
        engine::Vec3 amount;
    } kinds[] = {{UnitSummonType::Camp, {0, 10, 0}}, {UnitSummonType::Guardian, {0, 5, 0}}};
    for (const PlayMode mode : {PlayMode::SINGLE, PlayMode::REPLAY})
        for (const auto& kind : kinds) {
            // A new camera each round means that a punch found on it was started by this round's
            // hit.
            engine::Camera* camera = MainCamera();
            StorageBattle::instance().SetPlayMode(mode);
            // Both branches of the conditional need a common type. The cast gives the first one
            // the base pointer, and the second then converts to it by itself.
            KrovObjControllerBase* view = kind.type == UnitSummonType::Camp
                                              ? static_cast<KrovObjControllerBase*>(MakeObjView<KrovCampController>())
                                              : MakeObjView<KrovGuardController>();
            // The punch depends on this component: a hit on a view without it raises the alert but
            // leaves the camera alone, which a later test checks.
            view->gameObject().AddComponent<DirectingController>();
            view->Init(Model(1, kind.type, LineType::Middle));
            view->OnDamage();
            const auto* punch = camera->gameObject().GetComponent<engine::TweenPunch>();
            ASSERT_NE(punch, nullptr) << ToInt(kind.type) << " " << ToInt(mode);
            EXPECT_EQ(punch->target, engine::TweenPunch::Target::Position);
            EXPECT_FLOAT_EQ(punch->amount.x, kind.amount.x);
            EXPECT_FLOAT_EQ(punch->amount.y, kind.amount.y);
            EXPECT_FLOAT_EQ(punch->amount.z, kind.amount.z);
            EXPECT_FLOAT_EQ(punch->duration, 0.2f);
            // Camera and view both go before the next round, which would otherwise start with a
            // second camera marked as main and an old view still in the scene.
            engine().Destroy(&camera->gameObject());
            engine().Destroy(&view->gameObject());
            Step();
        }
}

TEST_F(CampAndGuardViewTest, CampDestructionShrinksWidensTheCameraAndThenReleasesTheResult) {
    engine::Camera* camera = MainCamera();
    KrovCampController* camp = DestroyedCamp();

    RunFor(1.6);
    EXPECT_LT(camp->gameObject().localScale().x, 0.05f);
    EXPECT_FALSE(StorageBattle::instance().isEndDirection());
    // The finer step gives the widening the 60 frames a second at which its 115 frames make about
    // 1.9 s. At 3.1 s after the death the view is still widening, and one second later the result
    // is out.
    RunFor(1.5, 1.0 / 60);
    EXPECT_FALSE(StorageBattle::instance().isEndDirection()) << "the widening takes about 1.9 s";
    RunFor(1, 1.0 / 60);
    EXPECT_TRUE(StorageBattle::instance().isEndDirection());
    EXPECT_FLOAT_EQ(camera->fieldOfView, 47);
    campModel->ChangeState(UnitState::Remove);
    // Four more seconds leave room for a delayed return, so a castle given back late would be
    // caught as well.
    RunFor(4);
    EXPECT_TRUE(camp->InUse()) << "a destroyed castle stays on the field";
}

// Waking up and turning groggy show only their animations: no effect, no
// link sound. Turning to attack runs the whole special move and shows the bar.
TEST_F(CampAndGuardViewTest, ACastleWakesAndTurnsGroggyByAnimationAloneAndShowsItsBarToAttack) {
    struct ShownBar : InGameUIProgressBase {
        void ActiveHpProgress() override { shown = true; }
        void DeactiveHpProgress() override { shown = false; }
        bool shown = false;
    };
    struct Linked {
        UnitState state;
        // A pointer to member lets the table name an effect list before it is tied to a view;
        // `camp->*l.effects` applies it below.
        std::vector<KrovObjControllerBase::EffectPack> KrovObjControllerBase::*effects;
        const char* name;
        const char* animation;
        // One expectation for the effect, the link sound and the bar together: they appear for the
        // special move and stay away for the other two states.
        bool played;
        UnitLinkSoundController* link = nullptr;
    };
    Linked linked[] = {
        {UnitState::SpecialIdle, &KrovObjControllerBase::_specialIdleEffect, "wakeFx", "idleSp", false},
        {UnitState::SpecialAttack, &KrovObjControllerBase::_specialEffect, "groggyFx", "attackSp", false},
        {UnitState::SpecialMove, &KrovObjControllerBase::_specialMoveEffect, "turnFx", "moveSp", true},
    };
    auto* camp = MakeObjView<KrovCampController>();
    // The animator gets a state for each name in the view's own list, so that the animation a
    // handler starts can be read back by its name.
    for (const auto& [state, name] : KrovObjControllerBase::aniList())
        animator->AddState({engine::AnimationClipInfo{name, 0.8f, false, {}}, 1});
    for (Linked& l : linked) {
        l.link = animator->gameObject().AddComponent<UnitLinkSoundController>();
        l.link->_activateState = l.state;
        l.link->_audioClip = std::make_shared<engine::AudioClip>(l.name, 1);
        // The lists are filled before Init, because binding the view is what makes the effect
        // instances from them.
        camp->*l.effects = {{nullptr, std::make_shared<engine::Prefab>(
                                          l.name, std::string(R"({"name":")") + l.name + R"("})")}};
    }
    auto* bar = engine::GameObject::Create("bar")->AddComponent<ShownBar>();
    camp->SetProgressBar(bar);
    camp->Init(Model(1, UnitSummonType::Camp, LineType::Middle));
    // Hidden by hand after Init, so that whatever binding did to the bar can't pass for the work
    // of a handler.
    bar->DeactiveHpProgress();

    // The special move has to stay last. It is the one that shows the bar, and nothing hides the
    // bar again between rounds, so a state expected to leave it hidden would fail after it.
    for (const Linked& l : linked) {
        SCOPED_TRACE(l.animation);
        if (l.state == UnitState::SpecialIdle) camp->OnSpecialIdle();
        if (l.state == UnitState::SpecialAttack) camp->OnSpecialAttack(true);
        if (l.state == UnitState::SpecialMove) camp->OnSpecialMove();
        EXPECT_EQ(animator->GetCurrentAnimatorStateInfo().name, l.animation);
        const engine::GameObject* effect = camp->gameObject().Find(l.name);
        // An effect that was never found and one that exists but is hidden both count as not
        // played. The sound is judged the same way, with a missing source equal to a silent one.
        EXPECT_EQ(effect && effect->activeSelf(), l.played);
        EXPECT_EQ(l.link->audioSource() && l.link->audioSource()->isPlaying(), l.played);
        EXPECT_EQ(bar->shown, l.played);
    }
}

// Two destruction directings at once would widen the camera from an
// already widened view: the second start replaces the first.
TEST_F(CampAndGuardViewTest, ADestructionStartedAgainWhileItRunsWidensTheCameraOnce) {
    engine::Camera* camera = MainCamera();
    auto* camp = MakeObjView<KrovCampController>();
    camp->Init(Model(1, UnitSummonType::Camp, LineType::Middle));
    camp->StartCampDestroyDirection(0);
    RunFor(0.5, 1.0 / 60);
    // The second start uses the other entry point, half a second into the first run, so replacing
    // a running directing must work whichever of the two is called.
    camp->CampDestroyDirection(0);
    RunFor(2, 1.0 / 60);
    EXPECT_GT(camera->fieldOfView, 41) << "the widening has begun";
    RunFor(4, 1.0 / 60);
    // After 6.5 s in all, time enough for either run to finish, the view must have gained its 7
    // degrees exactly once, from 40 to 47.
    EXPECT_FLOAT_EQ(camera->fieldOfView, 47);
}

// The markers come from the side's resource; the middle one lies where the
// opposing units arrive, on the guardian's own side of the Middle line.
TEST_F(CampAndGuardViewTest, GuardianMarksItsWarpPointsFromItsDestruction) {
    // Each side's resource has a child named by its colour, and the test tells by that child which
    // resource a marker was made from. The files must exist before the guardian is bound, since
    // Init makes the markers.
    dataDir().Write("FX_Prefab/UnitRevert_blue.json", R"({"name":"UnitRevert_blue","children":[{"name":"blue"}]})");
    dataDir().Write("FX_Prefab/UnitRevert_red.json", R"({"name":"UnitRevert_red","children":[{"name":"red"}]})");
    struct Side {
        Protocol::TeamDirection team;
        const char* colour;
    };
    for (const Side& side : {Side{Protocol::TeamDirection::TEAM_LEFT, "blue"},
                             Side{Protocol::TeamDirection::TEAM_RIGHT, "red"}}) {
        SCOPED_TRACE(side.colour);
        // The markers carry the same names in both rounds, so on the old lines Child would return
        // those of the first side.
        for (auto& [line, parent] : lines) parent = engine::GameObject::Create("line");  // a field of its own
        auto* guard = MakeObjView<KrovGuardController>();
        // A place away from zero tells a marker that was set to the guardian's position from one
        // that stayed at the origin.
        guard->gameObject().SetLocalPosition({3.5f, 0, 0});
        auto model = std::make_shared<LinedFieldObject>(4, UnitSummonType::Guardian, side.team, LineType::Top, 1);
        guard->Init(model);
        engine::GameObject* own = Child(LineType::Top, "4_WARP_EFFECT");
        engine::GameObject* middle = Child(LineType::Middle, "0_MIDDLE_WARP_EFFECT");  // one per user
        ASSERT_TRUE(own && middle);
        EXPECT_FALSE(own->activeSelf());
        EXPECT_FALSE(middle->activeSelf());
        EXPECT_NE(own->Find(side.colour), nullptr);
        EXPECT_NE(middle->Find(side.colour), nullptr);
        EXPECT_EQ(own->localPosition(), guard->gameObject().localPosition());
        const StageManager& stage = StageManager::instance();
        // The model counts positions in thousandths of a view unit, hence the factor: 3500 in the
        // model is 3.5 in the view.
        EXPECT_FLOAT_EQ(middle->localPosition().x,
                        static_cast<float>(stage.ConvertUnitPositionFromTileNo(
                            model->isAlly(), LineType::Middle, stage.curBattleRuleTableData()->warpTileLocation(), 0)) *
                            0.001f);

        model->ChangeState(UnitState::Dead);
        EXPECT_TRUE(own->activeSelf());
        EXPECT_TRUE(middle->activeSelf());
        // This call hides the guardian's own marker alone; the Middle marker that its death
        // switched on is not touched.
        guard->SetWarfEffectActive(false);
        EXPECT_FALSE(own->activeSelf());
        EXPECT_TRUE(middle->activeSelf()) << "an open warp point stays marked";
    }
}

// A guardian on a field without a Middle line marks only its own warp
// point: its Middle marker has no line to stand on, and none is made loose
// at the scene's root, once per call.
TEST_F(CampAndGuardViewTest, WithoutAMiddleLineAGuardianMarksOnlyItsOwnWarpPoint) {
    dataDir().Write("FX_Prefab/UnitRevert_blue.json", R"({"name":"UnitRevert_blue"})");
    // Taken out before Init, so that the guardian never sees a Middle line, neither when the
    // markers are made nor when its death shows them.
    lines.erase(LineType::Middle);
    auto* guard = MakeObjView<KrovGuardController>();
    auto model = std::make_shared<LinedFieldObject>(4, UnitSummonType::Guardian, Protocol::TeamDirection::TEAM_LEFT,
                                                    LineType::Top, 1);
    guard->Init(model);
    model->ChangeState(UnitState::Dead);
    engine::GameObject* own = Child(LineType::Top, "4_WARP_EFFECT");
    ASSERT_NE(own, nullptr);
    EXPECT_TRUE(own->activeSelf());
    // The search covers the whole scene and not one line's children, because a marker made without
    // a parent would hang under no line.
    EXPECT_EQ(engine::Engine::Current().FindObject("0_MIDDLE_WARP_EFFECT"), nullptr);
}

TEST_F(CampAndGuardViewTest, EveryHitOnACastleOrGuardianRaisesTheAllyAlertForItsOwnersSide) {
    auto recorder = std::make_shared<AlertRecorder>();
    BattleAllyAlert::Install(recorder);
    auto* camp = MakeObjView<KrovCampController>();
    camp->gameObject().AddComponent<DirectingController>();
    auto hitCamp = Model(1, UnitSummonType::Camp, LineType::Middle);
    camp->Init(hitCamp);
    auto* guard = MakeObjView<KrovGuardController>();
    guard->gameObject().AddComponent<DirectingController>();
    guard->Init(Model(2, UnitSummonType::Guardian, LineType::Top));
    camp->OnDamage();
    guard->OnDamage();
    // One value serves both hits, since Model makes castle and guardian for the same side.
    const bool isAlly = StorageBattle::instance().IsAlly(hitCamp->userNo());
    EXPECT_EQ(recorder->raised, (std::vector<bool>{isAlly, isAlly}));
}

// A castle or guardian resource made without the directing component still
// takes its hits: no camera punch, but the alert for its side.
TEST_F(CampAndGuardViewTest, AHitOnACastleOrGuardianWithoutDirectingRaisesOnlyTheAlert) {
    for (const UnitSummonType type : {UnitSummonType::Camp, UnitSummonType::Guardian}) {
        // A new recorder for each kind keeps the list to this round's single alert, so an alert
        // raised twice would also fail the comparison.
        auto recorder = std::make_shared<AlertRecorder>();
        BattleAllyAlert::Install(recorder);
        engine::Camera* camera = MainCamera();
        KrovObjControllerBase* view = type == UnitSummonType::Camp
                                          ? static_cast<KrovObjControllerBase*>(MakeObjView<KrovCampController>())
                                          : MakeObjView<KrovGuardController>();
        auto model = Model(1, type, LineType::Middle);
        view->Init(model);
        view->OnDamage();
        EXPECT_EQ(recorder->raised, std::vector<bool>{StorageBattle::instance().IsAlly(model->userNo())}) << ToInt(type);
        EXPECT_EQ(camera->gameObject().GetComponent<engine::TweenPunch>(), nullptr) << ToInt(type);
        engine().Destroy(&camera->gameObject());
        engine().Destroy(&view->gameObject());
        Step();
    }
}

// A castle or guardian model whose hit points, shield and facing change as
// the model's own steps change them.
TEST_F(CampAndGuardViewTest, ARestingCastleOrGuardianShowsEveryChangeOfItsModel) {
    struct Change {
        const char* what;
        std::function<void(StandingModel&, KrovObjControllerBase&)> apply;
        // These are the values after the change, not differences. The changes run in order on one
        // model, so each row builds on the rows above it, and moving a row changes what the later
        // ones must expect.
        int hp, shield;
        UnitDirection facing;
    };
    // Starting from 1000 hit points, the first hit leaves 700. The shield of 500 then takes the
    // next 200 and keeps 300 while the hit points stay at 700, breaking it leaves 0, and the last
    // hit takes the remaining 700. When the view alone is turned to the right, it must come back
    // to the model's Left.
    const std::vector<Change> changes = {
        {"a hit", [](StandingModel& m, KrovObjControllerBase&) { m.Hit(-300); }, 700, 0, UnitDirection::Right},
        {"a shield", [](StandingModel& m, KrovObjControllerBase&) { m.AddShieldHP(500); }, 700, 500,
         UnitDirection::Right},
        {"a hit on the shield", [](StandingModel& m, KrovObjControllerBase&) { m.Hit(-200); }, 700, 300,
         UnitDirection::Right},
        {"a broken shield", [](StandingModel& m, KrovObjControllerBase&) { m.ShieldBreak(); }, 700, 0,
         UnitDirection::Right},
        {"a turn", [](StandingModel& m, KrovObjControllerBase&) { m.Face(UnitDirection::Left); }, 700, 0,
         UnitDirection::Left},
        {"a turn of the view alone",
         [](StandingModel&, KrovObjControllerBase& v) { v.SetDirection(UnitDirection::Right); }, 700, 0,
         UnitDirection::Left},
        {"the killing hit", [](StandingModel& m, KrovObjControllerBase&) { m.Hit(-700); }, 0, 0,
         UnitDirection::Left},
    };
    for (const UnitSummonType type : {UnitSummonType::Camp, UnitSummonType::Guardian}) {
        KrovObjControllerBase* view = type == UnitSummonType::Camp
                                          ? static_cast<KrovObjControllerBase*>(MakeObjView<KrovCampController>())
                                          : MakeObjView<KrovGuardController>();
        auto* bar = engine::GameObject::Create("bar")->AddComponent<PlainBar>();
        auto model = std::make_shared<StandingModel>(5, type);
        model->SetHP(1000);
        view->SetProgressBar(bar);
        view->Init(model);
        bar->InitializeProgressBar(type, {}, Protocol::TeamDirection::TEAM_LEFT, 0, 0, 1000, 100, {}, 1, true, true);
        for (const Change& change : changes) {
            // Settled at the model as it is, the view has nothing to do and rests.
            RunFor(0.2);
            change.apply(*model, *view);
            // A single step has to be enough: a view at rest must notice the change in the very
            // next frame.
            Step();
            EXPECT_EQ(bar->curHP(), change.hp) << change.what;
            EXPECT_EQ(bar->curShieldHP(), change.shield) << change.what;
            EXPECT_EQ(view->curDirection(), change.facing) << change.what;
        }
    }
}

}  // namespace
