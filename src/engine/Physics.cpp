#include "engine/Physics.h"

#include <algorithm>
#include <limits>

#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/Layout.h"

namespace engine {

void BoxCollider::ReadFields(const Fields& fields) {
    center = fields.GetVec3("center", center);
    size = fields.GetVec3("size", size);
    fullScreen = fields.GetBool("fullScreen", fullScreen);
}

namespace {

// Slab test of a ray against an axis-aligned box; the entry distance.
bool IntersectBox(const Ray& ray, Vec3 min, Vec3 max, float& distance) {
    float near = 0;
    float far = std::numeric_limits<float>::infinity();
    const float origin[3] = {ray.origin.x, ray.origin.y, ray.origin.z};
    const float direction[3] = {ray.direction.x, ray.direction.y, ray.direction.z};
    const float lo[3] = {min.x, min.y, min.z};
    const float hi[3] = {max.x, max.y, max.z};
    for (int axis = 0; axis < 3; ++axis) {
        if (direction[axis] == 0) {
            if (origin[axis] < lo[axis] || origin[axis] > hi[axis]) return false;
            continue;
        }
        float t1 = (lo[axis] - origin[axis]) / direction[axis];
        float t2 = (hi[axis] - origin[axis]) / direction[axis];
        if (t1 > t2) std::swap(t1, t2);
        near = std::max(near, t1);
        far = std::min(far, t2);
        if (near > far) return false;
    }
    distance = near;
    return true;
}

}  // namespace

bool Physics::Raycast(const Ray& ray, float maxDistance, int layerMask, RaycastHit& hit) {
    bool found = false;
    for (BoxCollider* collider : Engine::Current().FindObjectsOfType<BoxCollider>()) {
        GameObject& object = collider->gameObject();
        if ((Layers::Mask(object.layer()) & layerMask) == 0) continue;
        const Vec3 scale = object.lossyScale();
        const Vec3 middle = object.position() + Scale(collider->center, scale);
        const Vec3 half = Scale(collider->size, scale) * 0.5f;
        const Vec3 extent{std::abs(half.x), std::abs(half.y), std::abs(half.z)};
        float distance = 0;
        if (!IntersectBox(ray, middle - extent, middle + extent, distance) || distance > maxDistance) continue;
        if (found && distance >= hit.distance) continue;
        found = true;
        hit = {&object, distance, ray.origin + ray.direction * distance};
    }
    return found;
}

}  // namespace engine
