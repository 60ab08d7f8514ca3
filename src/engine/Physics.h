#pragma once

#include "engine/Math.h"
#include "engine/Object.h"

namespace engine {

struct Ray {
    Vec3 origin;
    Vec3 direction;  // unit length
};

struct RaycastHit {
    GameObject* gameObject = nullptr;
    float distance = 0;
    Vec3 point;
};

// A camera, headless: orthographic, looking along its object's forward
// axis (+z turned by its rotation), with the screen's aspect.
class Camera : public Component {
public:
    float orthographicSize = 5;  // half the visible height in world units
    bool hasTargetTexture = false;  // renders into a texture rather than the screen

    // The first active camera on an object tagged "MainCamera"; none without one.
    static Camera* main();
    // The ray from a screen pixel (x, y) into the scene.
    Ray ScreenPointToRay(Vec3 screenPoint) const;

    void ReadFields(const Fields& fields) override;
};

// An axis-aligned box around its object's position (offset by center,
// sized by size times the object's scale) that rays can hit.
class BoxCollider : public Component {
public:
    Vec3 center;
    Vec3 size = Vec3::One();

    void ReadFields(const Fields& fields) override;
};

class Physics {
public:
    // Every layer but "Ignore Raycast" (2).
    static constexpr int kDefaultRaycastLayers = ~(1 << 2);
    // The nearest active collider on a layer in layerMask that the ray
    // reaches within maxDistance.
    static bool Raycast(const Ray& ray, float maxDistance, int layerMask, RaycastHit& hit);
};

}  // namespace engine
