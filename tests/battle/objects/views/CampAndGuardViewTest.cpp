#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ViewFixture.h"
#include "battle/objects/views/BattleAllyAlert.h"
#include "battle/objects/views/KrovCampController.h"
#include "engine/render/Renderer.h"
#include "framework/enums/LineType.h"
#include "framework/enums/UnitState.h"
#include "framework/enums/UnitSummonType.h"
#include "state/StorageBattle.h"

namespace {

using namespace krov;
using testsupport::LinedFieldObject;

class CampAndGuardViewTest : public testsupport::ViewFixture {
protected:
    std::shared_ptr<LinedFieldObject> Model(uint64_t seq, UnitSummonType type, LineType line) {
        return std::make_shared<LinedFieldObject>(seq, type, Protocol::TeamDirection::TEAM_LEFT, line, 1);
    }
    engine::GameObject* Child(LineType line, const std::string& name) {
        for (engine::GameObject* child : lines[line]->children())
            if (child->name() == name) return child;
        return nullptr;
    }
};

TEST_F(CampAndGuardViewTest, CampDestructionShrinksWidensTheCameraAndThenReleasesTheResult) {
    auto* camera = engine::GameObject::Create("Main Camera")->AddComponent<engine::Camera>();
    camera->isMain = true;
    camera->fieldOfView = 40;
    StorageBattle::instance().setIsEndDirection(false);
    auto* camp = MakeObjView<KrovCampController>();
    auto model = Model(1, UnitSummonType::Camp, LineType::Middle);
    camp->Init(model);
    model->ChangeState(UnitState::Dead);

    RunFor(1.6);
    EXPECT_LT(camp->gameObject().localScale().x, 0.05f);
    EXPECT_FALSE(StorageBattle::instance().isEndDirection());
    RunFor(1.5, 1.0 / 60);
    EXPECT_FALSE(StorageBattle::instance().isEndDirection()) << "the widening takes about 1.9 s";
    RunFor(1, 1.0 / 60);
    EXPECT_TRUE(StorageBattle::instance().isEndDirection());
    EXPECT_FLOAT_EQ(camera->fieldOfView, 47);
    model->ChangeState(UnitState::Remove);
    RunFor(4);
    EXPECT_TRUE(camp->InUse()) << "a destroyed castle stays on the field";
}

TEST_F(CampAndGuardViewTest, GuardianMarksItsWarpPointsFromItsDestruction) {
    dataDir().Write("FX_Prefab/UnitRevert_blue.json", R"({"name":"UnitRevert_blue"})");
    auto* guard = MakeObjView<KrovGuardController>();
    auto model = Model(4, UnitSummonType::Guardian, LineType::Top);
    guard->Init(model);
    engine::GameObject* own = Child(LineType::Top, "4_WARP_EFFECT");
    engine::GameObject* middle = Child(LineType::Middle, "0_MIDDLE_WARP_EFFECT");  // one per user
    ASSERT_TRUE(own && middle);
    EXPECT_FALSE(own->activeSelf());
    EXPECT_FALSE(middle->activeSelf());

    model->ChangeState(UnitState::Dead);
    EXPECT_TRUE(own->activeSelf());
    EXPECT_TRUE(middle->activeSelf());
    guard->SetWarfEffectActive(false);
    EXPECT_FALSE(own->activeSelf());
    EXPECT_TRUE(middle->activeSelf()) << "an open warp point stays marked";
}

TEST_F(CampAndGuardViewTest, EveryHitOnACastleOrGuardianRaisesTheAllyAlertForItsOwnersSide) {
    struct Recorder : BattleAllyAlert {
        void EnableAlert(bool isAlly) override { raised.push_back(isAlly); }
        std::vector<bool> raised;
    };
    auto recorder = std::make_shared<Recorder>();
    BattleAllyAlert::Install(recorder);
    auto* camp = MakeObjView<KrovCampController>();
    auto campModel = Model(1, UnitSummonType::Camp, LineType::Middle);
    camp->Init(campModel);
    auto* guard = MakeObjView<KrovGuardController>();
    guard->Init(Model(2, UnitSummonType::Guardian, LineType::Top));
    camp->OnDamage();
    guard->OnDamage();
    const bool isAlly = StorageBattle::instance().IsAlly(campModel->userNo());
    EXPECT_EQ(recorder->raised, (std::vector<bool>{isAlly, isAlly}));
}

}  // namespace
