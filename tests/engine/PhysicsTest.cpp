/*
 * Checks ray casts against box colliders, the camera's conversions between screen, viewport and
 * world, and the tags of game objects. The camera tests use a 200 by 100 screen, so the view is
 * twice as wide as it is high, and a camera at (1, 2, -10) looking along +z; the expected numbers
 * follow from these.
 */
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/Layout.h"
#include "engine/Physics.h"
#include "engine/render/Renderer.h"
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
    // Nearer than both others, but it starts at x = 2.5, so a ray along the z axis passes it by.
    Box("aside", {3, 0, 2});
    const engine::Ray ray{{0, 0, 0}, {0, 0, 1}};
    engine::RaycastHit hit;
    ASSERT_TRUE(engine::Physics::Raycast(ray, 100, ~0, hit));
    EXPECT_EQ(hit.gameObject, near);
    // Distance is to the surface, not the centre: the box is 1 deep around z = 5, so its front
    // lies at 4.5.
    EXPECT_FLOAT_EQ(hit.distance, 4.5f);
    // With layer 8 alone in the mask, the box on layer 0 does not block the ray.
    ASSERT_TRUE(engine::Physics::Raycast(ray, 100, engine::Layers::Mask(8), hit));
    EXPECT_EQ(hit.gameObject, far);
    EXPECT_FALSE(engine::Physics::Raycast(ray, 4, ~0, hit));
    near->SetActive(false);
    // The inactive box no longer counts, and the far one has its front at 9.5, beyond the reach of
    // 9.
    EXPECT_FALSE(engine::Physics::Raycast(ray, 9, ~0, hit));
}

TEST_F(PhysicsTest, CamerasTurnAScreenPointIntoARay) {
    engine().screen().SetResolution(200, 100);
    auto* object = engine::GameObject::Create("camera");
    object->SetLocalPosition({1, 2, -10});
    auto* camera = object->AddComponent<engine::Camera>();
    camera->orthographic = true;
    camera->orthographicSize = 5;
    const engine::Ray centre = camera->ScreenPointToRay({100, 50, 0});
    EXPECT_EQ(centre.origin, (engine::Vec3{1, 2, -10}));
    EXPECT_EQ(centre.direction, (engine::Vec3{0, 0, 1}));
    const engine::Ray corner = camera->ScreenPointToRay({200, 100, 0});
    // orthographicSize is half the height of the view: 5 up from y = 2 gives 7, and 5 * 2 across
    // from x = 1 gives 11.
    EXPECT_FLOAT_EQ(corner.origin.x, 11);
    EXPECT_FLOAT_EQ(corner.origin.y, 7);

    camera->orthographic = false;
    // The angle is measured vertically, so the top edge lies 45 degrees above the middle, where y
    // and z of the direction are equal.
    camera->fieldOfView = 90;
    const engine::Ray top = camera->ScreenPointToRay({100, 100, 0});
    EXPECT_EQ(top.origin, (engine::Vec3{1, 2, -10}));
    EXPECT_NEAR(top.direction.y, top.direction.z, 1e-5) << "the top edge is 45 degrees up";
    EXPECT_NEAR(top.direction.Magnitude(), 1, 1e-5);
}

TEST_F(PhysicsTest, AWorldPointGoesToTheViewportAndBack) {
    engine().screen().SetResolution(200, 100);
    auto* object = engine::GameObject::Create("camera");
    object->SetLocalPosition({1, 2, -10});
    auto* camera = object->AddComponent<engine::Camera>();
    for (bool orthographic : {true, false}) {
        camera->orthographic = orthographic;
        const engine::Vec3 world{4, -1, 3};
        const engine::Vec3 viewport = camera->WorldToViewportPoint(world);
        // Depth is counted from the camera along its view: 3 - (-10) = 13, in both projections.
        EXPECT_FLOAT_EQ(viewport.z, 13);
        const engine::Vec3 back = camera->ViewportToWorldPoint(viewport);
        if (!orthographic) {
            // The perspective way back runs along the ray, z being its length.
            const engine::Ray ray = camera->ScreenPointToRay({viewport.x * 200, viewport.y * 100, 0});
            // Seen from the camera the point lies 4 - 1 = 3 across and 13 ahead, so the ray must
            // have that slope whatever its length.
            EXPECT_NEAR(ray.direction.x / ray.direction.z, 3.0f / 13, 1e-5);
            continue;
        }
        EXPECT_NEAR(back.x, world.x, 1e-4);
        EXPECT_NEAR(back.y, world.y, 1e-4);
    }
    // The camera is still in perspective from the last pass. Its own position has depth 0, which
    // cannot be divided by, and the answer is the middle of the viewport.
    EXPECT_EQ(camera->WorldToViewportPoint(object->position()), (engine::Vec3{0.5f, 0.5f, 0}));
}

}  // namespace

namespace {

class TagTest : public testsupport::EngineFixture {};

TEST_F(TagTest, TagsComeFromLayoutsAndSurviveCopies) {
    // The file must be in place before the load, which names it without its extension.
    dataDir().Write("Prefabs/Unit.json", R"({"name":"Unit","tag":"Enemy"})");
    auto prefab = engine().resources().Load<engine::Prefab>("Prefabs/Unit");
    ASSERT_TRUE(prefab);
    auto* unit = engine().Instantiate(*prefab);
    EXPECT_EQ(unit->tag(), "Enemy");
    EXPECT_TRUE(unit->CompareTag("Enemy"));
    // This copies the live object, not the prefab, so the tag has to be carried over from one
    // object to the next.
    EXPECT_EQ(engine().Instantiate(*unit)->tag(), "Enemy");
    EXPECT_EQ(engine::GameObject::Create("plain")->tag(), "Untagged");
}

}  // namespace
