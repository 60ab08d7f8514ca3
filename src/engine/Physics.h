#pragma once

#include <vector>

#include "engine/Math.h"
#include "engine/Object.h"

namespace engine {

struct RaycastHit {
    GameObject* gameObject = nullptr;
    float distance = 0;
    Vec3 point;
};

// An axis-aligned box around its object's position (offset by center,
// sized by size times the object's scale) that rays can hit. It is also the
// touch area of a UI object: while it is off, no pointer event reaches its
// object; a full-screen one (an input blocker) catches every event aimed at
// objects outside its own tree.
class BoxCollider : public Component {
public:
    Vec3 center;
    Vec3 size = Vec3::One();
    bool fullScreen = false;

    void ReadFields(const Fields& fields) override;
};

// A 2D rigid body's state: the velocity that the 2D physics moves it with.
class Rigidbody2D final : public Component {
public:
    Vec2 velocity;
};

class Physics {
public:
    // Every layer but "Ignore Raycast" (2).
    static constexpr int kDefaultRaycastLayers = ~(1 << 2);
    // The nearest active collider on a layer in layerMask that the ray
    // reaches within maxDistance.
    static bool Raycast(const Ray& ray, float maxDistance, int layerMask, RaycastHit& hit);
    // Every active collider on a layer in layerMask that the ray reaches
    // within maxDistance, nearest first.
    static std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance, int layerMask);
};

}  // namespace engine
