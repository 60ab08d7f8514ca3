#include "widgets/effects/ParticleTargetPosGraphs.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/Log.h"
#include "engine/Resources.h"
#include "support/SourcePaths.h"
#include "widgets/effects/EffectFixture.h"

namespace {

using engine::Quat;
using engine::Vec3;
using testsupport::ExpectNear;

// A beam of natural length 1 along z from its root, driven by "lazerdummy".
class LaserGraphTest : public testsupport::EffectFixture {
protected:
    engine::GameObject* Beam(const char* component, Vec3 root, Vec3 target, const std::string& extra = "") {
        Build(R"({"name":"lazerdummy"})");
        auto* fx = Build(R"({"name":"Fx","children":[{"name":"effect_Body"},{"name":"BoddyEnd"},{"name":"effect_End"}],
            "components":[{"type":")" + std::string(component) + "\"" + extra + "}]}");
        fx->Find("effect_Body")->SetPosition(root);
        fx->Find("BoddyEnd")->SetPosition(root + Vec3{0, 0, 1});
        fx->Find("effect_End")->SetPosition(target);
        return fx;
    }
    engine::GameObject& Body(engine::GameObject* fx) { return *fx->Find("effect_Body"); }
    Vec3 Forward(engine::GameObject* fx) { return Body(fx).rotation().Rotate({0, 0, 1}); }
};

TEST_F(LaserGraphTest, TargetBeyondTheEndStretchesAndTurns) {
    for (const char* type : {"particletargetpos_V3_beta_Component", "particletargetpos_V3_Component"}) {
        auto* fx = Beam(type, {0, 0, 0}, {2, 0, 0});
        Step();
        ExpectNear(Body(fx).localScale(), {1, 1, 2});
        ExpectNear(Forward(fx), {1, 0, 0});
        engine().Destroy(fx);
        Step();
    }
}

TEST_F(LaserGraphTest, NearerTargetResetsTheScaleAndOnlyTheFirstVersionTurns) {
    auto* beta = Beam("particletargetpos_V3_beta_Component", {0, 0, 0}, {0.5f, 0, 0});
    Body(beta).SetLocalScale({1, 1, 4});
    Step();
    ExpectNear(Body(beta).localScale(), {1, 1, 1});
    EXPECT_EQ(Body(beta).rotation(), Quat::Identity());
    engine().DestroyImmediate(beta);

    auto* first = Beam("particletargetpos_V3_Component", {0, 0, 0}, {0.5f, 0, 0}, R"(,"z":1.5,"w":-2,"y":7)");
    Step();
    ExpectNear(Body(first).localScale(), {1, 1, 1});
    ExpectNear(Forward(first), {1, 0, 0});
    // Its three exposed numbers come from the template; no step reads them.
    auto* graph = first->GetComponent<krov::particletargetpos_V3_Component>();
    EXPECT_EQ(graph->z(), 1.5f);
    EXPECT_EQ(graph->w(), -2.0f);
    EXPECT_EQ(graph->y(), 7.0f);
    graph->Sety(0.25f);
    EXPECT_EQ(graph->y(), 0.25f);
}

struct TiltCase {
    Vec3 root;
    Vec3 target;
    float yawDegrees;  // the tilt about the body's own up axis after the turn
};

class LaserTiltTest : public LaserGraphTest, public ::testing::WithParamInterface<TiltCase> {};

TEST_P(LaserTiltTest, TiltFollowsTheSideOfTheTarget) {
    const auto& c = GetParam();
    auto* fx = Beam("particletargetpos_V3_beta_Component", c.root, c.target, R"(,"offset":[0,10,0])");
    Step();  // the first pass compares with a stored target x of 0
    Step();
    Quat expected = engine::LookRotation(c.target - c.root, {0, 0, 0}) * Quat::Euler(0, c.yawDegrees, 0);
    ExpectNear(Forward(fx), expected.Rotate({0, 0, 1}), 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Sides, LaserTiltTest,
                         ::testing::Values(TiltCase{{1, 0, 0}, {0, 0, 3}, -20},    // body to the right
                                           TiltCase{{-1, 0, 0}, {0, 0, 3}, 20},    // to the left
                                           TiltCase{{0, 0, 0}, {0, 0, 1}, 0}));    // equal x, exact length

TEST_F(LaserGraphTest, FirstPassComparesWithZero) {
    auto* fx = Beam("particletargetpos_V3_beta_Component", {2, 0, 0}, {5, 0, 4}, R"(,"offset":[0,10,0])");
    Step();  // 2 > 0 although the target lies further right
    Quat expected = engine::LookRotation(Vec3{3, 0, 4}, {0, 0, 0}) * Quat::Euler(0, -20, 0);
    ExpectNear(Forward(fx), expected.Rotate({0, 0, 1}), 1e-3f);
    Step();  // now 2 < 5
    expected = engine::LookRotation(Vec3{3, 0, 4}, {0, 0, 0}) * Quat::Euler(0, 20, 0);
    ExpectNear(Forward(fx), expected.Rotate({0, 0, 1}), 1e-3f);
}

TEST_F(LaserGraphTest, EndMarkerAtTheRootReportsEveryFrame) {
    auto* fx = Beam("particletargetpos_V3_beta_Component", {0, 0, 0}, {0, 0, 3});
    fx->Find("BoddyEnd")->SetPosition({0, 0, 0});
    Body(fx).SetLocalScale({1, 1, 5});
    engine::LogCapture log;
    Frames(3);
    EXPECT_EQ(log.Count("[Divide Float] You cannot divide by 0."), 3);
    ExpectNear(Body(fx).localScale(), {1, 1, 1});
}

// The first version turns the body with the target raised by 5 as its up
// vector (a direction, not a point above the target), the beta with none.
TEST_F(LaserGraphTest, TheFirstVersionRollsTheBodyTowardTheRaisedTarget) {
    auto* first = Beam("particletargetpos_V3_Component", {5, 0, 0}, {5, 0, 3});
    Step();
    ExpectNear(Forward(first), {0, 0, 1});
    ExpectNear(Body(first).rotation().Rotate({0, 1, 0}), Vec3{1, 1, 0} * (1 / std::sqrt(2.0f)));
    engine().DestroyImmediate(first);

    auto* beta = Beam("particletargetpos_V3_beta_Component", {5, 0, 0}, {5, 0, 3});
    Step();
    ExpectNear(Body(beta).rotation().Rotate({0, 1, 0}), {0, 1, 0});
}

// A variable emptied after start (the start hook has run, so nothing fills it
// again): the pass ends at the node that reads it, except the scale set, which
// skips an empty object. The target lies 3 natural lengths away along x.
struct MissingCase {
    const char* component;
    const char* variable;
    bool scaled;  // the body takes (1, 1, 3)
    bool turned;  // the body faces the target
    bool reported;
};

class LaserMissingTest : public LaserGraphTest, public ::testing::WithParamInterface<MissingCase> {};

TEST_P(LaserMissingTest, EndsThePassAtTheNodeThatReadsIt) {
    const auto& c = GetParam();
    auto* fx = Beam(c.component, {0, 0, 0}, {3, 0, 0});
    Step();
    Body(fx).SetLocalScale({1, 1, 5});
    Body(fx).SetRotation(Quat::Identity());
    const bool first = std::string(c.component) == "particletargetpos_V3_Component";
    const std::string variable = c.variable;
    auto clear = [&](auto* graph) {
        if (variable == "BoddyEnd") graph->SetBoddyEnd(nullptr);
        if (variable == "Target") graph->SetTarget(nullptr);
        if (variable == "scaleBody") graph->SetscaleBody(nullptr);
        if (variable == "rotarion_root") graph->Setrotarion_root(nullptr);
    };
    if (first) {
        auto* graph = fx->GetComponent<krov::particletargetpos_V3_Component>();
        clear(graph);
        if (variable == "Start_Pos") graph->SetStart_Pos(nullptr);
    } else {
        auto* graph = fx->GetComponent<krov::particletargetpos_V3_beta_Component>();
        clear(graph);
        if (variable == "effect_Body") graph->Seteffect_Body(nullptr);
    }
    engine::LogCapture log;
    Frames(2);
    ExpectNear(Body(fx).localScale(), c.scaled ? Vec3{1, 1, 3} : Vec3{1, 1, 5});
    ExpectNear(Forward(fx), c.turned ? Vec3{1, 0, 0} : Vec3{0, 0, 1});
    EXPECT_EQ(log.Count("'" + variable + "' has not been assigned"), c.reported ? 2 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    Variables, LaserMissingTest,
    ::testing::Values(MissingCase{"particletargetpos_V3_Component", "Start_Pos", false, false, true},
                      MissingCase{"particletargetpos_V3_Component", "BoddyEnd", false, false, true},
                      MissingCase{"particletargetpos_V3_Component", "Target", false, false, true},
                      MissingCase{"particletargetpos_V3_Component", "scaleBody", false, true, false},
                      MissingCase{"particletargetpos_V3_Component", "rotarion_root", true, false, true},
                      MissingCase{"particletargetpos_V3_beta_Component", "effect_Body", false, false, true},
                      MissingCase{"particletargetpos_V3_beta_Component", "BoddyEnd", false, false, true},
                      MissingCase{"particletargetpos_V3_beta_Component", "scaleBody", false, true, false},
                      MissingCase{"particletargetpos_V3_beta_Component", "rotarion_root", true, false, true}));

TEST_F(LaserGraphTest, MissingTargetKeepsTheLastShapeAndRetries) {
    auto* fx = Beam("particletargetpos_V3_beta_Component", {0, 0, 0}, {0, 0, 3});
    Step();
    ExpectNear(Body(fx).localScale(), {1, 1, 3});
    engine().DestroyImmediate(fx->Find("effect_End"));
    engine::LogCapture log;
    Frames(2);
    EXPECT_EQ(log.Count("'Target' has not been assigned"), 2);
    ExpectNear(Body(fx).localScale(), {1, 1, 3});
}

TEST_F(LaserGraphTest, BulletLaserKeepsATargetSetBeforeStart) {
    Build(R"({"name":"lazerdummy"})");
    auto* hit = Build(R"({"name":"HitPoint","position":[0,0,4]})");
    auto* fx = Build(R"({"name":"Bullet","children":[{"name":"effect_Body"},{"name":"BoddyEnd","position":[0,0,1]},
        {"name":"effect_End","position":[0,0,2]}]})");
    auto* laser = fx->AddComponent<krov::BulletLaser>();
    laser->SetTarget(hit);
    Step();
    EXPECT_EQ(laser->Target(), hit);
    EXPECT_EQ(laser->effect_Body(), fx->Find("effect_Body"));
    EXPECT_EQ(laser->scaleBody(), fx->Find("effect_Body"));
    ExpectNear(Body(fx).localScale(), {1, 1, 4});
    laser->Setoffset({0, 5, 0});
    EXPECT_EQ(laser->offset(), (Vec3{0, 5, 0}));
    // The laser and the plain component of the same graph are two kinds.
    EXPECT_EQ(fx->GetComponent<krov::particletargetpos_V3_beta_Component>(), nullptr);
}

TEST_F(LaserGraphTest, NoDriverNoMovement) {
    auto* fx = Build(R"({"name":"Fx","children":[{"name":"effect_Body"},{"name":"BoddyEnd","position":[0,0,1]},
        {"name":"effect_End","position":[0,0,3]}],"components":[{"type":"particletargetpos_V3_Component"}]})");
    Frames(2);
    ExpectNear(Body(fx).localScale(), {1, 1, 1});
    Build(R"({"name":"lazerdummy"})");
    Frames(2);
    ExpectNear(Body(fx).localScale(), {1, 1, 3});
}

// The battle's laser as the client ships it: its body, end marker and driver
// are its own children, so a target set by the view stretches it.
TEST_F(LaserGraphTest, TheShippedLaserStretchesToTheTargetItIsGiven) {
    std::string beam;
    ASSERT_TRUE(engine::ReadFile(std::string(KROV_SOURCE_DATA_DIR) + "/FX_Prefab/FX_Bullet_Beam.json", beam));
    auto* fx = Build(beam);
    auto* hit = Build(R"({"name":"hit"})");
    hit->SetPosition({3, 0, 0});
    auto* laser = fx->GetComponent<krov::BulletLaser>();
    ASSERT_NE(laser, nullptr);
    laser->SetTarget(hit);
    Frames(2);
    ExpectNear(Body(fx).localScale(), {1, 1, 3});
    ExpectNear(Forward(fx), {1, 0, 0});
}

// Lasers fired one after another: each one works its own body, and the end
// of an earlier one leaves a later one whole.
TEST_F(LaserGraphTest, ShippedLasersEachStretchTheirOwnBody) {
    std::string beam;
    ASSERT_TRUE(engine::ReadFile(std::string(KROV_SOURCE_DATA_DIR) + "/FX_Prefab/FX_Bullet_Beam.json", beam));
    auto fire = [&](Vec3 from, Vec3 to) {
        auto* fx = Build(beam);
        fx->SetPosition(from);
        auto* hit = Build(R"({"name":"hit"})");
        hit->SetPosition(to);
        fx->GetComponent<krov::BulletLaser>()->SetTarget(hit);
        Step();
        return fx;
    };
    auto* first = fire({0, 0, 0}, {3, 0, 0});
    auto* second = fire({0, 5, 0}, {0, 5, 2});
    ExpectNear(Body(first).localScale(), {1, 1, 3});
    ExpectNear(Body(second).localScale(), {1, 1, 2});
    engine().Destroy(first);
    engine::LogCapture log;
    Frames(2);
    EXPECT_FALSE(log.Contains("'effect_Body' has not been assigned"));
    ExpectNear(Body(second).localScale(), {1, 1, 2});
}

}  // namespace
