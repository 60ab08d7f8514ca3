/*
 * Pins down rotation maths first, then the behaviour of objects, a scroll view and an animator.
 * The maths tests call the quaternion functions directly, most of them with inputs and answers
 * from parameter tables. The rest run on the engine fixture: they build objects, advance frames
 * with Step and read the outcome. Their statements depend on order, as a destruction request or a
 * momentum value is judged by the frames stepped after it.
 */
#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <numbers>

#include "engine/Engine.h"
#include "engine/Layout.h"
#include "engine/anim/Animation.h"
#include "engine/ui/Containers.h"
#include "support/EngineFixture.h"

namespace {

using engine::GameObject;
using engine::Quat;
using engine::Vec3;

void ExpectNear(Vec3 a, Vec3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-4);
    EXPECT_NEAR(a.y, b.y, 1e-4);
    EXPECT_NEAR(a.z, b.z, 1e-4);
}

// The forward vector may have any length but zero, since the test normalizes it before comparing.
// The expected up is compared as it stands, so it must be a unit vector at right angles to
// forward.
struct LookCase {
    Vec3 forward;
    Vec3 up;
    Vec3 expectedUp;
};

class LookRotationTest : public ::testing::TestWithParam<LookCase> {};

TEST_P(LookRotationTest, ForwardLandsOnTheDirectionAndUpAsCloseAsItCan) {
    const auto& c = GetParam();
    Quat q = engine::LookRotation(c.forward, c.up);
    ExpectNear(q.Rotate({0, 0, 1}), engine::Normalized(c.forward));
    ExpectNear(q.Rotate({0, 1, 0}), c.expectedUp);
}

INSTANTIATE_TEST_SUITE_P(
    Directions, LookRotationTest,
    ::testing::Values(LookCase{{0, 0, 1}, {0, 1, 0}, {0, 1, 0}}, LookCase{{1, 0, 0}, {0, 1, 0}, {0, 1, 0}},
                      LookCase{{0, 0, -3}, {0, 1, 0}, {0, 1, 0}}, LookCase{{0, 1, 0}, {0, 0, 1}, {0, 0, 1}},
                      LookCase{{0, 0, 1}, {1, 0, 0}, {1, 0, 0}},
                      // No usable up: the least-roll rotation.
                      LookCase{{1, 0, 0}, {0, 0, 0}, {0, 1, 0}}, LookCase{{2, 0, 0}, {4, 0, 0}, {0, 1, 0}}));

TEST(LookRotation, ZeroForwardIsTheIdentity) { EXPECT_EQ(engine::LookRotation({}, {0, 1, 0}), Quat::Identity()); }

// The quaternion is compared part by part, so its sign counts although q and -q turn alike: 360
// degrees about y halves to 180, whose cosine makes w -1, not 1.
struct EulerCase {
    Vec3 degrees;
    Quat expected;
};

class EulerTest : public ::testing::TestWithParam<EulerCase> {};

// Turns about one axis skip the other two; the order z, then x, then y holds.
TEST_P(EulerTest, TurnsAboutEachAxisInOrder) {
    const auto& c = GetParam();
    const Quat q = Quat::Euler(c.degrees.x, c.degrees.y, c.degrees.z);
    EXPECT_NEAR(q.x, c.expected.x, 1e-6);
    EXPECT_NEAR(q.y, c.expected.y, 1e-6);
    EXPECT_NEAR(q.z, c.expected.z, 1e-6);
    EXPECT_NEAR(q.w, c.expected.w, 1e-6);
}

// Sine and cosine of 45 degrees, the half angle of a 90 degree turn.
constexpr float kHalfRoot = 0.70710678f;
// In {90, 90, 0} each part has the size 0.7071 * 0.7071 = 0.5. The minus on z tells the order: x
// turned after y would give +0.5 there.
INSTANTIATE_TEST_SUITE_P(
    Angles, EulerTest,
    ::testing::Values(EulerCase{{0, 0, 0}, {0, 0, 0, 1}}, EulerCase{{90, 0, 0}, {kHalfRoot, 0, 0, kHalfRoot}},
                      EulerCase{{0, 90, 0}, {0, kHalfRoot, 0, kHalfRoot}},
                      EulerCase{{0, 0, 90}, {0, 0, kHalfRoot, kHalfRoot}},
                      EulerCase{{-0.0f, 0, -90}, {0, 0, -kHalfRoot, kHalfRoot}},
                      EulerCase{{90, 90, 0}, {0.5f, 0.5f, -0.5f, 0.5f}},
                      EulerCase{{90, 0, 90}, {0.5f, -0.5f, 0.5f, 0.5f}},
                      EulerCase{{0, 360, 0}, {0, 0, 0, -1}}));

// A turn about z alone, the shake of widgets in their plane, is worked out
// without the product with the two plain-zero turns before it: it must still
// be that product to the bit (the sign of its zeros, NaN for no angle).
TEST(EulerAboutZ, IsTheFullProductToTheBit) {
    constexpr float kDegToRad = std::numbers::pi_v<float> / 180.0f;
    // Compared as bits because float equality takes -0 for 0 and never finds NaN equal to itself.
    const auto bits = [](Quat q) {
        return std::array{std::bit_cast<uint32_t>(q.x), std::bit_cast<uint32_t>(q.y), std::bit_cast<uint32_t>(q.z),
                          std::bit_cast<uint32_t>(q.w)};
    };
    const float z[] = {10,     -10,     0.25f,    -0.25f,  179.5f, -179.5f, 270,   -300,     359.9f, 720.5f,
                       1e-30f, -1e-30f, 1e-44f,   -1e-44f, 1e30f,  -1e30f,  -0.0f, std::numeric_limits<float>::infinity(),
                       std::numeric_limits<float>::quiet_NaN()};
    for (float deg : z) {
        const float half = deg * kDegToRad * 0.5f;
        const float s = half == 0 ? half : std::sin(half);
        // The half angle can be zero when the angle is not: 1e-44f times kDegToRad underflows to
        // 0, and -1e-44f to -0. Multiplying by half keeps that sign in the turn's x, y and z.
        const Quat turn = half == 0 ? Quat{0 * half, 0 * half, 1 * half, 1} : Quat{0 * s, 0 * s, 1 * s, std::cos(half)};
        // The product with the identity can change the signs of zeros, so it can't be shortened to
        // the turn alone.
        EXPECT_EQ(bits(Quat::Euler(0, 0, deg)), bits(deg == 0 ? Quat::Identity() : Quat::Identity() * turn))
            << "z " << deg;
    }
}

class EffectSupportTest : public testsupport::EngineFixture {};

TEST_F(EffectSupportTest, LookAtAndSelfRotate) {
    GameObject* parent = GameObject::Create("Parent");
    parent->SetRotation(Quat::Euler(0, 90, 0));
    GameObject* o = GameObject::Create("O");
    o->SetParent(parent);
    o->SetPosition({1, 0, 0});
    o->LookAt({1, 0, 5});
    // The parent is turned by 90 degrees, so a world rotation stored as the local one would give
    // (1, 0, 0) here.
    ExpectNear(o->rotation().Rotate({0, 0, 1}), {0, 0, 1});
    o->Rotate({0, 90, 0});  // about its own up axis
    ExpectNear(o->rotation().Rotate({0, 0, 1}), {1, 0, 0});
    Quat before = o->rotation();
    o->LookAt(o->position());  // a point on the object: no turn
    EXPECT_EQ(o->rotation(), before);
}

TEST_F(EffectSupportTest, DelayedDestroyWaitsForScaledTime) {
    GameObject* a = GameObject::Create("A");
    GameObject* now = GameObject::Create("Now");
    // The refs can be asked after destruction, when the raw pointers would dangle.
    engine::Ref<GameObject> ra(a), rnow(now);
    engine().Destroy(a, 0.5f);
    engine().Destroy(now, 0);
    Step(0.2);
    EXPECT_TRUE(ra);
    EXPECT_FALSE(rnow);
    // At scale 0 the full second adds nothing to the wait, which stays at 0.2 of 0.5 seconds until
    // the last 0.3 complete it.
    engine().SetTimeScale(0);
    Step(1);
    EXPECT_TRUE(ra);
    engine().SetTimeScale(1);
    Step(0.3);
    EXPECT_FALSE(ra);
}

TEST_F(EffectSupportTest, ScrollViewReportsGlidingAndRest) {
    engine::Prefab prefab("List", R"({"name":"List","components":[{"type":"UIPanel"},
        {"type":"UIScrollView","dragEffect":"Momentum","restrictWithinPanel":false}]})");
    auto* view = engine().Instantiate(prefab)->GetComponent<engine::UIScrollView>();
    int moves = 0, stops = 0;
    view->onMomentumMove.Add([&] { ++moves; });
    view->onStoppedMoving.Add([&] { ++stops; });
    Step();
    // Both counters only rise, so a sum of 0 means neither event fired.
    EXPECT_EQ(moves + stops, 0);
    view->currentMomentum = {0, 20, 0};
    Step();
    EXPECT_EQ(moves, 1);
    // The bound makes a view that never comes to rest fail the next check instead of looping
    // forever.
    for (int i = 0; i < 200 && stops == 0; ++i) Step();
    EXPECT_EQ(stops, 1);
    int movesAtRest = moves;
    Step();
    EXPECT_EQ(moves, movesAtRest);
    EXPECT_EQ(stops, 1);
}

TEST_F(EffectSupportTest, AnimatorIntegersDefaultToZero) {
    auto* animator = GameObject::Create("A")->AddComponent<engine::Animator>();
    // Read before anything has set the name.
    EXPECT_EQ(animator->GetInteger("playtrack"), 0);
    animator->SetInteger("playtrack", 3);
    EXPECT_EQ(animator->GetInteger("playtrack"), 3);
}

}  // namespace
