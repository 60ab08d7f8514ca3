/*
 * These tests drive unit, building, camp and guard views frame by frame and check that they follow
 * their models. A model change reaches a view in two ways: state changes and the fusion event act
 * at once, while position, shield and bar values show at the next Step. That is why some checks
 * follow a Step and others come straight after the call. The later tests bind views to no model
 * and expect them to stay harmlessly in place.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "ViewFixture.h"
#include "battle/objects/views/InGameUIProgressBase.h"
#include "battle/objects/views/KrovCampController.h"
#include "battle/objects/views/KrovUnitController.h"
#include "battle/objects/views/UnitLinkSoundController.h"
#include "engine/Audio.h"
#include "engine/anim/Animation.h"
#include "framework/enums/LineType.h"
#include "framework/enums/UnitState.h"
#include "framework/enums/UnitSummonType.h"

namespace {

using namespace krov;
using testsupport::LinedFieldObject;
using testsupport::PlainBar;
using testsupport::StandingModel;

// Records how the view drives its bar instead of drawing anything.
class CalmnessBar : public InGameUIProgressBase {
public:
    void ActiveHpProgress() override {}
    void DeactiveHpProgress() override {}
    bool UpdateValue(int, int, int, bool isDirecting) override {
        ++updates;
        // Latches, so a single shaking update anywhere in the run is still visible at the end.
        shook |= isDirecting;
        return true;
    }
    int updates = 0;
    bool shook = false;
};

// A unit model that plays its fusion destruction on demand.
class FusingModel : public LinedFieldObject {
public:
    using LinedFieldObject::LinedFieldObject;
    // Fires only the delegate and leaves the model's state alone, so whatever the view does in
    // response comes from the event and not from a state change.
    void Fuse() { Fire(_fusionDestroyDelegate); }
};

class UnitAndBuildingViewTest : public testsupport::ViewFixture {
protected:
    template <class View>
    View* Make() {
        return MakeObjView<View>();
    }
    // The models made here share seq 1, the middle line and table row 1, so a test binds one at a
    // time.
    std::shared_ptr<LinedFieldObject> Model(UnitSummonType type) {
        return std::make_shared<LinedFieldObject>(1, type, Protocol::TeamDirection::TEAM_LEFT, LineType::Middle, 1);
    }
};

// A far target is approached by a tenth of the remaining distance per frame. From 0 toward 10 the
// first frame gives 1.0, and the second adds a tenth of the remaining 9, giving 1.9. The target
// 3.4 is then only 1.5 away, so the view jumps there in one frame.
TEST_F(UnitAndBuildingViewTest, UnitEasesTowardFarPositionsAndSnapsToNearOnes) {
    auto* view = Make<KrovUnitController>();
    auto model = Model(UnitSummonType::Unit);
    view->Init(model);
    model->MoveTo(10000);
    Step();
    EXPECT_NEAR(view->gameObject().localPosition().x, 1.0f, 1e-5);
    Step();
    EXPECT_NEAR(view->gameObject().localPosition().x, 1.9f, 1e-5);
    model->MoveTo(3400);
    Step();
    EXPECT_FLOAT_EQ(view->gameObject().localPosition().x, 3.4f);
}

TEST_F(UnitAndBuildingViewTest, ShieldFollowsTheModelAndSurvivesAWarp) {
    // The effect is loaded from this resource, so it has to exist before the first frame that
    // shows a shield.
    dataDir().Write("FX_Prefab/UnitShield.json", R"({"name":"UnitShield"})");
    auto* view = Make<KrovUnitController>();
    auto model = Model(UnitSummonType::Unit);
    view->Init(model);
    Step();
    // The effect object is made on demand: a unit that never had a shield has none.
    EXPECT_EQ(view->shieldEffectObj(), nullptr);

    model->AddShieldHP(500);
    Step();
    ASSERT_NE(view->shieldEffectObj(), nullptr);
    EXPECT_TRUE(view->shieldEffectObj()->activeSelf());
    view->OnWarf();
    // No Step runs between the warp calls and their checks, so the handlers themselves must hide
    // and restore the effect.
    EXPECT_FALSE(view->shieldEffectObj()->activeSelf());
    view->OnWarfFinish();
    EXPECT_TRUE(view->shieldEffectObj()->activeSelf());

    model->AddShieldHP(-500);
    Step();
    // Losing the shield switches the effect off but keeps the object, which is why it can still be
    // dereferenced.
    EXPECT_FALSE(view->shieldEffectObj()->activeSelf());
}

// Without its effect's resource a shielded unit shows no shield and plays on.
TEST_F(UnitAndBuildingViewTest, AShieldWithoutItsEffectResourceShowsNothingAndTheUnitPlaysOn) {
    auto* view = Make<KrovUnitController>();
    auto model = Model(UnitSummonType::Unit);
    view->Init(model);
    model->AddShieldHP(500);
    Step();
    // The effect object stays null here, so the two warp handlers below have to cope with its
    // absence.
    EXPECT_EQ(view->shieldEffectObj(), nullptr);
    view->OnWarf();
    view->OnWarfFinish();
    model->MoveTo(1500);
    Step();
    EXPECT_FLOAT_EQ(view->gameObject().localPosition().x, 1.5f);
}

// A unit view skips the frames in which its model neither moved nor told of a
// change: each change, made while the view had nothing to do, still shows at
// the next frame.
TEST_F(UnitAndBuildingViewTest, AUnitSkippingIdleFramesShowsEveryChangeOfItsModel) {
    // The numbers are what the view and its bar must show one frame after the change. They build
    // on the rows before, so inserting or reordering a row alters the expectations of those after
    // it.
    struct Change {
        const char* what;
        std::function<void(StandingModel&, KrovObjControllerBase&)> apply;
        int hp, shield;
        UnitDirection facing;
        float x;
    };
    using Model = StandingModel;
    using View = KrovObjControllerBase;
    // Shield points absorb hits first: 500 less 200 leaves 300, less 100 leaves 200, and HP stays
    // at 700 throughout. Turning only the view lasts no longer than a frame, since the model still
    // faces left. The far step goes from 1 to 11, so one frame covers a tenth of 10 and shows 2.
    // The last row reads 11 because the easing has finished by then.
    const std::vector<Change> changes = {
        {"a hit", [](Model& m, View&) { m.Hit(-300); }, 700, 0, UnitDirection::Right, 0},
        {"a step", [](Model& m, View&) { m.MoveTo(1500); }, 700, 0, UnitDirection::Right, 1.5f},
        {"a shield", [](Model& m, View&) { m.AddShieldHP(500); }, 700, 500, UnitDirection::Right, 1.5f},
        {"a hit on the shield", [](Model& m, View&) { m.Hit(-200); }, 700, 300, UnitDirection::Right, 1.5f},
        {"a step and a hit", [](Model& m, View&) { m.MoveTo(2500), m.Hit(-100); }, 700, 200, UnitDirection::Right,
         2.5f},
        {"a broken shield", [](Model& m, View&) { m.ShieldBreak(); }, 700, 0, UnitDirection::Right, 2.5f},
        {"a turn", [](Model& m, View&) { m.Face(UnitDirection::Left); }, 700, 0, UnitDirection::Left, 2.5f},
        {"a turn of the view alone", [](Model&, View& v) { v.SetDirection(UnitDirection::Right); }, 700, 0,
         UnitDirection::Left, 2.5f},
        {"a step back", [](Model& m, View&) { m.MoveTo(1000); }, 700, 0, UnitDirection::Left, 1.0f},
        {"a far step, eased", [](Model& m, View&) { m.MoveTo(11000); }, 700, 0, UnitDirection::Left, 2.0f},
        {"the killing hit", [](Model& m, View&) { m.Hit(-700); }, 0, 0, UnitDirection::Left, 11.0f},
    };
    dataDir().Write("FX_Prefab/UnitShield.json", R"({"name":"UnitShield"})");
    auto* view = Make<KrovUnitController>();
    auto* bar = engine::GameObject::Create("bar")->AddComponent<PlainBar>();
    auto model = std::make_shared<StandingModel>(5, UnitSummonType::Unit);
    // HP is set before Init so that the first hit takes it from 1000 to 700.
    model->SetHP(1000);
    view->SetProgressBar(bar);
    view->Init(model);
    bar->InitializeProgressBar(UnitSummonType::Unit, {}, Protocol::TeamDirection::TEAM_LEFT, 0, 0, 1000, 100, {}, 1,
                               true, true);
    for (const Change& change : changes) {
        // Long enough for an eased step to arrive and for the view to have nothing left to do.
        RunFor(1);
        change.apply(*model, *view);
        // Exactly one frame: a second one would carry the eased step past the expected 2.
        Step();
        EXPECT_EQ(bar->curHP(), change.hp) << change.what;
        EXPECT_EQ(bar->curShieldHP(), change.shield) << change.what;
        EXPECT_EQ(view->curDirection(), change.facing) << change.what;
        EXPECT_FLOAT_EQ(view->gameObject().localPosition().x, change.x) << change.what;
        const engine::GameObject* shield = view->shieldEffectObj();
        // Before the first shield there is no effect object, and the null test makes that count as
        // hidden.
        EXPECT_EQ(shield && shield->activeSelf(), change.shield > 0) << change.what;
    }
}

TEST_F(UnitAndBuildingViewTest, BuildingBarFollowsWithoutShaking) {
    auto* view = Make<KrovBuildingController>();
    CalmnessBar bar;
    view->SetProgressBar(&bar);
    view->Init(Model(UnitSummonType::Building));
    Step();
    Step();
    // A lower bound, because binding may update the bar as well as the two frames.
    EXPECT_GE(bar.updates, 2);
    EXPECT_FALSE(bar.shook);
}

// The model's fusion destruction reaches the unit view it is bound to: its
// animation and link sound play and the walking sound stops.
TEST_F(UnitAndBuildingViewTest, AFusingModelPlaysItsDestructionOnItsUnitView) {
    auto* view = Make<KrovUnitController>();
    // Gives the animator a state for each name in the view's list, so the destruction animation
    // has something to play.
    for (const auto& [state, name] : KrovObjControllerBase::aniList())
        animator->AddState({engine::AnimationClipInfo{name, 0.8f, false, {}}, 1});
    auto* link = animator->gameObject().AddComponent<UnitLinkSoundController>();
    // The link sound is tied to this state, so it should stay silent during the walk and start
    // with the fusion.
    link->_activateState = UnitState::FusionDestroy;
    link->_audioClip = std::make_shared<engine::AudioClip>("merge", 1);
    auto model = std::make_shared<FusingModel>(1, UnitSummonType::Unit, Protocol::TeamDirection::TEAM_LEFT,
                                               LineType::Middle, 1);
    view->Init(model);
    view->moveSoundSource()->SetClip(std::make_shared<engine::AudioClip>("steps", 5));
    model->ChangeState(UnitState::Move);
    // The walking sound must really be on here, or finding it off after the fusion would prove
    // nothing.
    ASSERT_TRUE(view->isMoveSoundOn());

    model->Fuse();
    // Checked without a Step, so the event has to reach the animator and both sounds
    // synchronously.
    EXPECT_EQ(animator->GetCurrentAnimatorStateInfo().name, "fusionDestroy");
    ASSERT_NE(link->audioSource(), nullptr);
    EXPECT_TRUE(link->audioSource()->isPlaying());
    EXPECT_FALSE(view->isMoveSoundOn());
}

// Removal hides the shield and forgets that it was shown.
TEST_F(UnitAndBuildingViewTest, RemovalHidesTheShield) {
    dataDir().Write("FX_Prefab/UnitShield.json", R"({"name":"UnitShield"})");
    auto* view = Make<KrovUnitController>();
    auto model = Model(UnitSummonType::Unit);
    view->Init(model);
    model->AddShieldHP(500);
    Step();
    ASSERT_NE(view->shieldEffectObj(), nullptr);
    ASSERT_TRUE(view->shieldEffectObj()->activeSelf());
    model->ChangeState(UnitState::Remove);
    // The model still has its 500 shield points and no frame has run, so it is the state change
    // itself that hides the effect.
    EXPECT_FALSE(view->shieldEffectObj()->activeSelf());
    // A flag still set from before would make this request look like no change and leave the
    // effect hidden.
    view->SetShiledEffectActive(true);
    EXPECT_TRUE(view->shieldEffectObj()->activeSelf()) << "shown again: the flag was cleared by the removal";
}

// A view handed no model is left unbound, whatever its kind.
TEST_F(UnitAndBuildingViewTest, EveryObjectViewTakesAnInitWithoutAModel) {
    // The factories run inside the loop, so a view is created only when its turn comes.
    const std::vector<std::function<KrovObjControllerBase*()>> kinds = {
        [this] { return Make<KrovUnitController>(); }, [this] { return Make<KrovBuildingController>(); },
        [this] { return Make<KrovCampController>(); }, [this] { return Make<KrovGuardController>(); }};
    for (size_t kind = 0; kind < kinds.size(); ++kind) {
        KrovObjControllerBase* view = kinds[kind]();
        view->Init(nullptr);
        // Runs the per-frame update with no model bound, which must not dereference one.
        Step();
        EXPECT_EQ(view->objData(), nullptr) << "kind " << kind;
    }
}

// The warp handlers of a view without a model leave it where it is: there is
// no line or tile to show a warp at.
TEST_F(UnitAndBuildingViewTest, AViewWithoutAModelTakesTheWarpHandlersWhereItStands) {
    const std::vector<std::function<KrovObjControllerBase*()>> kinds = {
        [this] { return Make<KrovUnitController>(); }, [this] { return Make<KrovBuildingController>(); },
        [this] { return Make<KrovCampController>(); }, [this] { return Make<KrovGuardController>(); }};
    for (size_t kind = 0; kind < kinds.size(); ++kind) {
        // Adds the index of the view kind to any failure message from this pass.
        SCOPED_TRACE(kind);
        KrovObjControllerBase* view = kinds[kind]();
        engine::GameObject* stand = engine::GameObject::Create("stand");
        // A parent of its own makes a move detectable: without one, a view that was detached would
        // look the same as one left alone.
        view->gameObject().SetParent(stand);
        view->Init(nullptr);
        view->OnWarf();
        view->OnWarfFinish();
        Step();
        EXPECT_EQ(view->gameObject().parent(), stand);
    }
}

}  // namespace
