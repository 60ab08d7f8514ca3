/*
 * Drives a picker over a scene of one camera and one tile with injected touches, and checks both
 * the mouse state it reports and the object it finds. The fixture's constructor builds the scene
 * for each test; Frame then injects a touch, runs an engine step and polls the picker, which
 * writes its find into the shared picked member.
 */
#include <gtest/gtest.h>

#include "battle/field/ObjectPicker.h"
#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/Physics.h"
#include "engine/render/Renderer.h"
#include "support/EngineFixture.h"

namespace {

using namespace krov;

class ObjectPickerTest : public testsupport::EngineFixture {
protected:
    ObjectPickerTest() {
        auto* cameraObject = engine::GameObject::Create("camera");
        cameraObject->SetLocalPosition({0, 0, -10});
        auto* camera = cameraObject->AddComponent<engine::Camera>();
        camera->orthographic = true;  // not main: the picker falls back to the first camera
        tile = engine::GameObject::Create("tile");
        tile->AddComponent<engine::BoxCollider>();
        picker = engine::GameObject::Create("field")->AddComponent<ObjectPicker>();
    }
    MouseState Frame(engine::TouchPhase phase) {
        engine().input().InjectTouch({0, {640, 360}, phase});
        // The step sits between injecting and polling, so the picker reads a frame that already
        // carries the touch.
        Step();
        return picker->UpdatePickerFrame(picked, {}, hitPoint);
    }

    engine::GameObject* tile = nullptr;
    ObjectPicker* picker = nullptr;
    engine::GameObject* picked = nullptr;
    engine::Vec3 hitPoint;
};

TEST_F(ObjectPickerTest, HoldingPicksEveryFrameAndLiftingOnlyWhenAsked) {
    picker->InitPicker(0, false);
    EXPECT_EQ(Frame(engine::TouchPhase::Began), MouseState::DOWN);
    EXPECT_EQ(picked, tile);
    EXPECT_EQ(Frame(engine::TouchPhase::Stationary), MouseState::DOWN);
    EXPECT_EQ(picked, tile);
    // With the flag false a lift still reports UP but clears the pick; with true, below, the lift
    // keeps the tile and the cancelled touch clears it.
    EXPECT_EQ(Frame(engine::TouchPhase::Ended), MouseState::UP);
    EXPECT_EQ(picked, nullptr);

    picker->InitPicker(0, true);
    EXPECT_EQ(Frame(engine::TouchPhase::Ended), MouseState::UP);
    EXPECT_EQ(picked, tile);
    EXPECT_EQ(Frame(engine::TouchPhase::Canceled), MouseState::NONE);
    EXPECT_EQ(picked, nullptr);
}

// The main camera is preferred; the picker keeps the camera it found until
// that one is gone, then looks again.
TEST_F(ObjectPickerTest, TheMainCameraIsPreferredAndAGoneCameraIsLookedUpAgain) {
    engine::Camera* first = picker->pickCamera();
    ASSERT_NE(first, nullptr) << "without a main camera, the first camera";
    auto* mainObject = engine::GameObject::Create("main camera");
    mainObject->SetLocalPosition({0, 0, -10});
    auto* mainCamera = mainObject->AddComponent<engine::Camera>();
    mainCamera->isMain = true;
    EXPECT_EQ(picker->pickCamera(), first) << "the stored camera still exists";
    engine().Destroy(&first->gameObject());
    // Destroying takes effect with this step; the next lookup then finds the stored camera gone
    // and takes the main one.
    Step();
    EXPECT_EQ(picker->pickCamera(), mainCamera);
}

}  // namespace
