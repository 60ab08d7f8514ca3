/*
 * Finds the box colliders a ray meets by testing each one the engine lists against an axis-aligned
 * box built from its object's position and scale. RaycastAll filters by layer, then by box and
 * distance, and sorts what is left; Raycast runs that whole query and takes the front hit, so it
 * costs as much. No state is kept between calls.
 */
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
    // Starting at 0 gives a ray that begins inside the box a distance of 0, and rejects a box
    // wholly behind it, whose far turns negative.
    float near = 0;
    float far = std::numeric_limits<float>::infinity();
    const float origin[3] = {ray.origin.x, ray.origin.y, ray.origin.z};
    const float direction[3] = {ray.direction.x, ray.direction.y, ray.direction.z};
    const float lo[3] = {min.x, min.y, min.z};
    const float hi[3] = {max.x, max.y, max.z};
    for (int axis = 0; axis < 3; ++axis) {
        // A parallel ray never crosses these planes, and dividing by 0 could give NaN.
        if (direction[axis] == 0) {
            if (origin[axis] < lo[axis] || origin[axis] > hi[axis]) return false;
            continue;
        }
        // From origin 0 along direction 2, a slab from 4 to 6 gives 2 and 3: distances count in
        // lengths of the direction.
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

std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float maxDistance, int layerMask) {
    std::vector<RaycastHit> hits;
    for (BoxCollider* collider : Engine::Current().FindObjectsOfType<BoxCollider>()) {
        GameObject& object = collider->gameObject();
        if ((Layers::Mask(object.layer()) & layerMask) == 0) continue;
        const Vec3 scale = object.lossyScale();
        const Vec3 middle = object.position() + Scale(collider->center, scale);
        const Vec3 half = Scale(collider->size, scale) * 0.5f;
        // A negative scale would put min above max, and the parallel check would then refuse every
        // origin.
        const Vec3 extent{std::abs(half.x), std::abs(half.y), std::abs(half.z)};
        float distance = 0;
        if (!IntersectBox(ray, middle - extent, middle + extent, distance) || distance > maxDistance) continue;
        hits.push_back({&object, distance, ray.origin + ray.direction * distance});
    }
    std::stable_sort(hits.begin(), hits.end(),
                     [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
    return hits;
}

bool Physics::Raycast(const Ray& ray, float maxDistance, int layerMask, RaycastHit& hit) {
    const std::vector<RaycastHit> hits = RaycastAll(ray, maxDistance, layerMask);
    if (hits.empty()) return false;
    hit = hits.front();
    return true;
}

}  // namespace engine
