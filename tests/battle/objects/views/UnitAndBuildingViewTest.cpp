#include <gtest/gtest.h>

#include "ViewFixture.h"
#include "battle/objects/views/InGameUIProgressBase.h"
#include "battle/objects/views/KrovUnitController.h"
#include "engine/anim/Animation.h"
#include "framework/enums/LineType.h"
#include "framework/enums/UnitSummonType.h"

namespace {

using namespace krov;
using testsupport::LinedFieldObject;

class CalmnessBar : public InGameUIProgressBase {
public:
    void ActiveHpProgress() override {}
    void DeactiveHpProgress() override {}
    bool UpdateValue(int, int, int, bool isDirecting) override {
        ++updates;
        shook |= isDirecting;
        return true;
    }
    int updates = 0;
    bool shook = false;
};

class UnitAndBuildingViewTest : public testsupport::ViewFixture {
protected:
    template <class View>
    View* Make() {
        return MakeObjView<View>();
    }
    std::shared_ptr<LinedFieldObject> Model(UnitSummonType type) {
        return std::make_shared<LinedFieldObject>(1, type, Protocol::TeamDirection::TEAM_LEFT, LineType::Middle, 1);
    }
};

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
    dataDir().Write("FX_Prefab/UnitShield.json", R"({"name":"UnitShield"})");
    auto* view = Make<KrovUnitController>();
    auto model = Model(UnitSummonType::Unit);
    view->Init(model);
    Step();
    EXPECT_EQ(view->shieldEffectObj(), nullptr);

    model->AddShieldHP(500);
    Step();
    ASSERT_NE(view->shieldEffectObj(), nullptr);
    EXPECT_TRUE(view->shieldEffectObj()->activeSelf());
    view->OnWarf();
    EXPECT_FALSE(view->shieldEffectObj()->activeSelf());
    view->OnWarfFinish();
    EXPECT_TRUE(view->shieldEffectObj()->activeSelf());

    model->AddShieldHP(-500);
    Step();
    EXPECT_FALSE(view->shieldEffectObj()->activeSelf());
}

TEST_F(UnitAndBuildingViewTest, BuildingBarFollowsWithoutShaking) {
    auto* view = Make<KrovBuildingController>();
    CalmnessBar bar;
    view->SetProgressBar(&bar);
    view->Init(Model(UnitSummonType::Building));
    Step();
    Step();
    EXPECT_GE(bar.updates, 2);
    EXPECT_FALSE(bar.shook);
}

}  // namespace
