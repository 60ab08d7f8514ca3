#include <gmock/gmock.h>

#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/Layout.h"
#include "engine/Physics.h"
#include "support/EngineFixture.h"

namespace {

class PhysicsTest : public testsupport::EngineFixture {
protected:
    engine::GameObject* Box(const char* name, engine::Vec3 position, int layer = 0) {
        auto* object = engine::GameObject::Create(name);
        object->SetLocalPosition(position);
        object->SetLayer(layer);
        object->AddComponent<engine::BoxCollider>();
        return object;
    }
};

TEST_F(PhysicsTest, RayHitsTheNearestBoxOnTheMaskedLayersWithinReach) {
    auto* near = Box("near", {0, 0, 5});
    auto* far = Box("far", {0, 0, 10}, 8);
    Box("aside", {3, 0, 2});
    const engine::Ray ray{{0, 0, 0}, {0, 0, 1}};
    engine::RaycastHit hit;
    ASSERT_TRUE(engine::Physics::Raycast(ray, 100, ~0, hit));
    EXPECT_EQ(hit.gameObject, near);
    EXPECT_FLOAT_EQ(hit.distance, 4.5f);
    ASSERT_TRUE(engine::Physics::Raycast(ray, 100, engine::Layers::Mask(8), hit));
    EXPECT_EQ(hit.gameObject, far);
    EXPECT_FALSE(engine::Physics::Raycast(ray, 4, ~0, hit));
    near->SetActive(false);
    EXPECT_FALSE(engine::Physics::Raycast(ray, 9, ~0, hit));
}

TEST_F(PhysicsTest, MainCameraTurnsAScreenPointIntoARay) {
    EXPECT_EQ(engine::Camera::main(), nullptr);
    auto* object = engine::GameObject::Create("camera");
    auto* camera = object->AddComponent<engine::Camera>();
    EXPECT_EQ(engine::Camera::main(), nullptr) << "only a camera tagged MainCamera is the main one";
    object->SetTag("MainCamera");
    ASSERT_EQ(engine::Camera::main(), camera);
    engine().screen().SetResolution(200, 100);
    camera->orthographicSize = 5;
    object->SetLocalPosition({1, 2, -10});
    const engine::Ray centre = camera->ScreenPointToRay({100, 50, 0});
    EXPECT_EQ(centre.origin, (engine::Vec3{1, 2, -10}));
    EXPECT_EQ(centre.direction, (engine::Vec3{0, 0, 1}));
    const engine::Ray corner = camera->ScreenPointToRay({200, 100, 0});
    EXPECT_FLOAT_EQ(corner.origin.x, 11);
    EXPECT_FLOAT_EQ(corner.origin.y, 7);
}

}  // namespace

namespace {

class TagTest : public testsupport::EngineFixture {};

TEST_F(TagTest, TagsComeFromLayoutsAndSurviveCopies) {
    dataDir().Write("Prefabs/Cam.json", R"({"name":"Cam","tag":"MainCamera","components":[
        {"type":"Camera","orthographicSize":3.5}]})");
    auto prefab = engine().resources().Load<engine::Prefab>("Prefabs/Cam");
    ASSERT_TRUE(prefab);
    auto* cam = engine().Instantiate(*prefab);
    EXPECT_EQ(cam->tag(), "MainCamera");
    ASSERT_NE(engine::Camera::main(), nullptr);
    EXPECT_FLOAT_EQ(engine::Camera::main()->orthographicSize, 3.5f);
    EXPECT_EQ(engine().Instantiate(*cam)->tag(), "MainCamera");
    EXPECT_EQ(engine::GameObject::Create("plain")->tag(), "Untagged");
}

}  // namespace
