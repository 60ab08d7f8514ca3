/*
 * These tests bind a summon view to a field-object model through Init and check where the view
 * lands, what it registers and what it lets go. The fixture's helpers build an unbound view and a
 * model; a test sets up the view, calls Init, and reads the game object's parent, layer and
 * position. DestroyThisObject ends a use and leaves the view ready for another Init. The line
 * parents must be handed over before Init, because Init picks the parent from them.
 */
#include <gtest/gtest.h>

#include <vector>

#include "ViewFixture.h"
#include "battle/objects/KrovSummonControllerBase.h"
#include "framework/enums/LineType.h"
#include "framework/enums/UnitState.h"
#include "framework/enums/UnitSummonType.h"

namespace {

using namespace krov;
using testsupport::LinedFieldObject;

class SummonViewBaseTest : public testsupport::ViewFixture {
protected:
    // Returns a view that is configured but not yet bound, so a test can still replace its lines
    // or add a callback before Init.
    KrovSummonControllerBase* View(float posOffset = 0, bool isRandPosZ = false) {
        auto* view = engine::GameObject::Create("view")->AddComponent<KrovSummonControllerBase>();
        view->SetLineParentList(lines);
        view->SetIsRandPosZ(isRandPosZ);
        view->SetPosOffset(posOffset);
        return view;
    }
    // The default unitTableNo of 0 matches no table row, so such a model has no height to affect
    // its depth.
    std::shared_ptr<LinedFieldObject> Model(uint64_t seq, UnitSummonType type, int unitTableNo = 0,
                                            LineType line = LineType::Middle) {
        return std::make_shared<LinedFieldObject>(seq, type, Protocol::TeamDirection::TEAM_LEFT, line, unitTableNo);
    }
};

TEST_F(SummonViewBaseTest, DepthByKindAndHeight) {
    struct Case {
        uint64_t seq;
        UnitSummonType type;
        int unitTableNo;  // sample rows: 1 ground, 4 flying; 0 is no row, so no height
        bool isRandPosZ;
        float expectedZ;
    };
    // With the random flag on, seq 30 gives -1 on the ground and -12 in flight. With it off, the
    // same ground unit sits at the offset 3 itself, and a camp stays at 3 even with the flag on.
    const std::vector<Case> cases{
        {30, UnitSummonType::Unit, 1, true, -1},      {30, UnitSummonType::Unit, 4, true, -12},
        {74, UnitSummonType::Unit, 0, true, -18},     {30, UnitSummonType::Unit, 1, false, 3},
        {30, UnitSummonType::Building, 1, true, -3},  {30, UnitSummonType::Camp, 0, true, 3},
    };
    for (const Case& c : cases) {
        KrovSummonControllerBase* view = View(3, c.isRandPosZ);
        view->Init(Model(c.seq, c.type, c.unitTableNo));
        EXPECT_FLOAT_EQ(view->gameObject().localPosition().z, c.expectedZ) << c.seq << " " << c.unitTableNo;
        // Several cases share seq 30, and views are registered by seq, so this one is released
        // before the next takes the number.
        view->DestroyThisObject();
    }
}

TEST_F(SummonViewBaseTest, InitPlacesRegistersAndForwardsStateChanges) {
    KrovSummonControllerBase* view = View();
    auto model = Model(7, UnitSummonType::Unit, 0, LineType::Top);
    // Model positions are in thousandths of a view unit: 4500 becomes x 4.5. Moving before Init
    // shows that Init places the view without waiting for a frame.
    model->MoveTo(4500);
    std::vector<UnitState> heard;
    view->SetCameraDirectorAction([&](UnitState state) { heard.push_back(state); });
    view->Init(model);

    EXPECT_TRUE(view->InUse());
    EXPECT_EQ(FieldSummonObjManager::instance()->GetSummonObj(7), view);
    EXPECT_EQ(view->gameObject().parent(), lines[LineType::Top].get());
    EXPECT_EQ(view->gameObject().layer(), kTopLayer);
    EXPECT_FLOAT_EQ(view->gameObject().localPosition().x, 4.5f);
    EXPECT_EQ(view->originDirection(), UnitDirection::Right);

    model->ChangeState(UnitState::Move);
    // The exact match also means that Init itself reported no state to the callback.
    EXPECT_EQ(heard, std::vector<UnitState>{UnitState::Move});
}

TEST_F(SummonViewBaseTest, ReturningDropsTheModelAndTheMadeObjects) {
    KrovSummonControllerBase* view = View();
    view->Init(Model(3, UnitSummonType::Unit));
    engine::GameObject* hit = engine::GameObject::Create("hit");
    // The reference turns false once its object is destroyed, so the check after the frame never
    // touches a dead pointer.
    engine::Ref<engine::GameObject> hitRef(hit);
    view->AddShouldBeGoneObj(hit);

    view->DestroyThisObject();
    Step();
    EXPECT_FALSE(hitRef);
    // The view outlives its return: it is switched off and unbound, not destroyed, so it can still
    // be queried here.
    EXPECT_EQ(view->summonData(), nullptr);
    EXPECT_FALSE(view->InUse());
    EXPECT_FALSE(view->gameObject().activeSelf());
    EXPECT_EQ(FieldSummonObjManager::instance()->GetSummonObj(3), nullptr);
}

// A view whose line the field does not hold, or holds no longer, stays
// where it is and still takes its place and depth on it.
TEST_F(SummonViewBaseTest, AViewWithoutItsLineStaysUnderItsParent) {
    KrovSummonControllerBase::LineParentList gone = lines;
    // This leaves an entry for the top line whose object is already destroyed, while the second
    // list in the loop has no entry at all.
    gone[LineType::Top] = engine::GameObject::Create("gone top");
    engine::Engine::Current().DestroyImmediate(gone[LineType::Top].get());
    for (const auto& list : {gone, KrovSummonControllerBase::LineParentList{}}) {
        KrovSummonControllerBase* view = View(3);
        // Replaces the full list that View set, which must happen before Init looks up the line.
        view->SetLineParentList(list);
        auto model = Model(9, UnitSummonType::Camp, 0, LineType::Top);
        model->MoveTo(1500);
        view->Init(model);
        EXPECT_EQ(view->gameObject().parent(), nullptr);
        EXPECT_FLOAT_EQ(view->gameObject().localPosition().x, 1.5f);
        EXPECT_FLOAT_EQ(view->gameObject().localPosition().z, 3);
        view->DestroyThisObject();
    }
}

TEST_F(SummonViewBaseTest, APooledViewFollowsTheLinesItIsHandedAtEachUse) {
    KrovSummonControllerBase* view = View();
    view->Init(Model(5, UnitSummonType::Unit, 0, LineType::Top));
    EXPECT_EQ(view->gameObject().parent(), lines[LineType::Top].get());
    view->DestroyThisObject();

    // The same lines again, then a field whose top line is another object.
    view->SetLineParentList(lines);
    view->Init(Model(6, UnitSummonType::Unit, 0, LineType::Top));
    EXPECT_EQ(view->gameObject().parent(), lines[LineType::Top].get());
    view->DestroyThisObject();
    KrovSummonControllerBase::LineParentList moved = lines;
    // The new object has no layer set, so a view still carrying kTopLayer from its earlier uses
    // would fail the layer check.
    moved[LineType::Top] = engine::GameObject::Create("new top");
    view->SetLineParentList(moved);
    view->Init(Model(8, UnitSummonType::Unit, 0, LineType::Top));
    EXPECT_EQ(view->gameObject().parent(), moved[LineType::Top].get());
    EXPECT_EQ(view->gameObject().layer(), 0) << "the new line's layer";
}

}  // namespace
