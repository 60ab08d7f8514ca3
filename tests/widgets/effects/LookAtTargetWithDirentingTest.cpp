/*
 * Runs a camera rig built from JSON through its two movements: the focus walk, which eases camera
 * height, target depth and field of view together, and the opening flight, which follows a path
 * and turns the camera to its target. The fixture lets one frame pass before a test starts a
 * movement, advances time with RunFor and compares the result. Where an exact end position is
 * compared, the run lasts longer than the movement.
 */
#include "widgets/effects/LookAtTargetWithDirenting.h"

#include <gtest/gtest.h>

#include "engine/render/Renderer.h"
#include "engine/tween/Tween.h"
#include "widgets/effects/EffectFixture.h"

namespace {

using krov::LookAtTargetWithDirenting;
using testsupport::ExpectNear;

class CameraWalkTest : public testsupport::EffectFixture {
protected:
    void SetUp() override {
        // The walk takes the camera height from 5 to 8 and the target depth from 3 to 1. The last
        // path node equals the camera's own position, so a finished flight ends there.
        map = Build(R"({"name":"Map","children":[
            {"name":"Target","position":[0,0,3]},
            {"name":"Cam","position":[0,5,-10],"components":[{"type":"Camera","main":true,"fieldOfView":40},
                {"type":"TweenPathPoints","pathName":"opening","nodes":[0,20,-30, 0,10,-20, 0,5,-10]},
                {"type":"LookAtTargetWithDirenting","target":"Target","maxCamPosY":8,"maxFocusPosZ":1}]}]})");
        cam = map->Find("Cam");
        target = map->Find("Target");
        walk = cam->GetComponent<LookAtTargetWithDirenting>();
        Step();
    }
    float Fov() { return cam->GetComponent<engine::Camera>()->fieldOfView; }
    engine::Vec3 Forward() { return cam->rotation().Rotate({0, 0, 1}); }

    engine::GameObject* map = nullptr;
    engine::GameObject* cam = nullptr;
    engine::GameObject* target = nullptr;
    LookAtTargetWithDirenting* walk = nullptr;
};

TEST_F(CameraWalkTest, FocusWalkEasesOutToTheEditorEndsAndBack) {
    walk->StartCameraWalk(true);
    EXPECT_TRUE(walk->isFocusMode());
    RunFor(0.25);
    // Quadratic ease-out: three quarters of the way at half the time.
    EXPECT_NEAR(cam->localPosition().y, 5 + 3 * 0.75f, 0.25f);
    // 0.6 s in total outlasts the 0.5 s tweens, so the ends can be compared without a frame's
    // tolerance.
    RunFor(0.35);
    EXPECT_FLOAT_EQ(cam->localPosition().y, 8);
    EXPECT_FLOAT_EQ(target->localPosition().z, 1);
    EXPECT_FLOAT_EQ(Fov(), 22);  // the focus field of view the editor left alone
    walk->StartCameraWalk(false);
    RunFor(0.6);
    EXPECT_FLOAT_EQ(cam->localPosition().y, 5);
    EXPECT_FLOAT_EQ(target->localPosition().z, 3);
    EXPECT_FLOAT_EQ(Fov(), 40);
    EXPECT_EQ(cam->localPosition().z, -10);
}

TEST_F(CameraWalkTest, TurningBackStartsFromTheFocusEndsNotWhereTheWalkStood) {
    walk->StartCameraWalk(true);
    RunFor(0.1);
    // After 0.1 s of 0.5 s the ease has covered 1 - 0.8 * 0.8 = 0.36 of the way, a height near
    // 6.08. A return starting there is easy to tell from one starting at 8.
    EXPECT_LT(cam->localPosition().y, 7);
    walk->StartCameraWalk(false);
    auto tweens = cam->GetComponents<engine::TweenValue>();
    ASSERT_EQ(tweens.size(), 6u);  // the focus walk's three still run beside them
    const std::pair<float, float> ends[] = {{8, 5}, {1, 3}, {22, 40}};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(tweens[3 + i]->from, ends[i].first);
        EXPECT_EQ(tweens[3 + i]->to, ends[i].second);
        EXPECT_EQ(tweens[3 + i]->method, engine::Ease::EaseOutQuad);
        EXPECT_EQ(tweens[3 + i]->duration, 0.5f);
    }
    // The old tweens have about 0.4 s left and the new ones 0.5 s, so both work on the same values
    // for a while; the return ends last and settles them.
    RunFor(0.7);
    EXPECT_FLOAT_EQ(cam->localPosition().y, 5);
}

TEST_F(CameraWalkTest, OpeningFlightFollowsThePathThenKeepsAimingAtTheTarget) {
    walk->StartCameraDirecting();
    RunFor(1.5);
    EXPECT_GT(cam->position().y, 5);
    // The flight turns it, a little behind the aim while the camera moves.
    ExpectNear(Forward(), engine::Normalized(target->position() - cam->position()), 1e-2f);
    // By 3.3 s the flight is over. From then on the aim is renewed frame by frame, so the target
    // moved below needs just one Step.
    RunFor(1.8);
    ExpectNear(cam->position(), {0, 5, -10});
    ExpectNear(Forward(), engine::Normalized(target->position() - cam->position()), 1e-3f);
    target->SetPosition({4, 0, 3});
    Step();
    ExpectNear(Forward(), engine::Normalized(target->position() - cam->position()), 1e-3f);
}

TEST_F(CameraWalkTest, TheFlightTurnsTowardsTheTargetOverItsLookTime) {
    walk->StartCameraDirecting();
    RunFor(0.15);  // past the delay: the flight has begun
    // Cosine of the angle between the view direction and the line to the target: 1 is a perfect
    // aim, 0.999 about 2.6 degrees off.
    const auto aim = [&] { return engine::Dot(Forward(), engine::Normalized(target->position() - cam->position())); };
    const float first = aim();
    EXPECT_LT(first, 0.999f) << "the first frames turn it part of the way";
    RunFor(0.5);
    EXPECT_GT(aim(), first);
    EXPECT_GT(aim(), 0.999f) << "caught up within a few look times";
}

TEST_F(CameraWalkTest, NoTargetNoFlight) {
    walk->SetTarget(nullptr);
    walk->StartCameraDirecting();
    EXPECT_EQ(cam->GetComponent<engine::TweenPath>(), nullptr);
    RunFor(4);
    ExpectNear(cam->position(), {0, 5, -10});
}

TEST_F(CameraWalkTest, BeforeTheFlightEndsNothingButTheFlightTurnsTheCamera) {
    engine::Quat start = cam->rotation();
    // No flight has been started. The target moves well aside, so a camera that aimed by itself
    // would turn within this second.
    target->SetPosition({9, 0, 0});
    RunFor(1);
    EXPECT_EQ(cam->rotation(), start);
}

// A map camera laid out without its target or its named path: the walk moves
// what there is and the flight stands still, then aims at the target.
TEST_F(CameraWalkTest, ACameraWithoutItsTargetOrPathWalksWhatItHas) {
    auto* bare = Build(R"({"name":"Bare","children":[{"name":"Aim","position":[0,0,3]},
        {"name":"Cam","position":[0,5,-10],"components":[{"type":"Camera","fieldOfView":40},
            {"type":"LookAtTargetWithDirenting","maxCamPosY":8}]}]})");
    engine::GameObject* camera = bare->Find("Cam");
    auto* directing = camera->GetComponent<LookAtTargetWithDirenting>();
    Step();
    directing->StartCameraWalk(true);
    RunFor(0.6);
    EXPECT_FLOAT_EQ(camera->localPosition().y, 8);
    EXPECT_FLOAT_EQ(camera->GetComponent<engine::Camera>()->fieldOfView, 22);

    // The walk left the camera at height 8. With no path to fly it keeps that place while the
    // flight's time passes, and the aim is checked after that.
    directing->SetTarget(bare->Find("Aim"));
    directing->StartCameraDirecting();
    RunFor(3.3);
    ExpectNear(camera->position(), {0, 8, -10});
    ExpectNear(camera->rotation().Rotate({0, 0, 1}),
               engine::Normalized(bare->Find("Aim")->position() - camera->position()), 1e-3f);
}

}  // namespace
