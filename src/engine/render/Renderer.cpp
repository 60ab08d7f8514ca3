#include "engine/render/Renderer.h"

#include <cmath>

#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/Layout.h"

namespace engine {

Renderer::Renderer() : shared_(std::make_shared<Material>()) {}

Renderer::Renderer(const Renderer& other)
    : Component(other),
      sortingOrder(other.sortingOrder),
      sortingLayerName(other.sortingLayerName),
      boundsSize(other.boundsSize),
      shared_(other.shared_),
      own_(other.own_ ? std::make_shared<Material>(*other.own_) : nullptr) {}

Material& Renderer::material() {
    if (!own_) own_ = std::make_shared<Material>(*shared_);
    return *own_;
}

void Renderer::SetSharedMaterial(std::shared_ptr<Material> material) {
    shared_ = material ? std::move(material) : std::make_shared<Material>();
    own_.reset();
}

void Renderer::ReadFields(const Fields& f) {
    sortingOrder = f.GetInt("sortingOrder");
    sortingLayerName = f.GetString("sortingLayerName", "Default");
    boundsSize = f.GetVec3("boundsSize");
    auto m = std::make_shared<Material>();
    m->name = f.GetString("material");
    m->color = f.GetColor("materialColor");
    m->renderQueue = f.GetInt("renderQueue", 3000);
    SetSharedMaterial(std::move(m));
}

void RigPartSorting::ReadFields(const Fields& f) {
    baseOrder = f.GetInt("baseOrder", baseOrder);
    offsetOrder = f.GetInt("offsetOrder", offsetOrder);
}

void SpriteRenderer::ReadFields(const Fields& f) {
    Renderer::ReadFields(f);
    spriteName = f.GetString("sprite");
    color = f.GetColor("color");
}

Camera* Camera::main() {
    for (Camera* c : allCameras())
        if (c->isMain) return c;
    return nullptr;
}

Ray Camera::ScreenPointToRay(Vec3 screenPoint) const {
    const Screen& screen = Engine::Current().screen();
    const float halfHeight = screen.height() / 2.0f;
    const float halfWidth = screen.width() / 2.0f;
    const Vec3 fromCentre{screenPoint.x - halfWidth, screenPoint.y - halfHeight, 0};
    const Quat rotation = gameObject().rotation();
    if (orthographic) {
        const float unitsPerPixel = halfHeight > 0 ? orthographicSize / halfHeight : 0;
        return {gameObject().position() + rotation.Rotate(fromCentre * unitsPerPixel), rotation.Rotate({0, 0, 1})};
    }
    const float slope = std::tan(fieldOfView * 0.5f * 3.14159265f / 180.0f) / (halfHeight > 0 ? halfHeight : 1);
    Vec3 direction{fromCentre.x * slope, fromCentre.y * slope, 1};
    direction = direction * (1.0f / direction.Magnitude());
    return {gameObject().position(), rotation.Rotate(direction)};
}

Vec3 Camera::ViewportToWorldPoint(Vec3 viewportPoint) const {
    const Screen& screen = Engine::Current().screen();
    const Ray ray = ScreenPointToRay({viewportPoint.x * screen.width(), viewportPoint.y * screen.height(), 0});
    return ray.origin + ray.direction * viewportPoint.z;
}

Vec3 Camera::WorldToViewportPoint(Vec3 worldPoint) const {
    const Screen& screen = Engine::Current().screen();
    const float halfHeight = screen.height() / 2.0f;
    const float halfWidth = screen.width() / 2.0f;
    if (halfHeight <= 0 || halfWidth <= 0) return {};
    const Vec3 local = gameObject().rotation().Inverse().Rotate(worldPoint - gameObject().position());
    Vec3 fromCentre{};
    if (orthographic) {
        const float unitsPerPixel = orthographicSize / halfHeight;
        if (unitsPerPixel > 0) fromCentre = {local.x / unitsPerPixel, local.y / unitsPerPixel, 0};
    } else {
        const float slope = std::tan(fieldOfView * 0.5f * 3.14159265f / 180.0f) / halfHeight;
        if (local.z > 0 && slope > 0) fromCentre = {local.x / (local.z * slope), local.y / (local.z * slope), 0};
    }
    return {(fromCentre.x + halfWidth) / screen.width(), (fromCentre.y + halfHeight) / screen.height(), local.z};
}

std::vector<Camera*> Camera::allCameras() { return Engine::Current().FindObjectsOfType<Camera>(); }

void Camera::ReadFields(const Fields& f) {
    fieldOfView = f.GetFloat("fieldOfView", fieldOfView);
    orthographic = f.GetBool("orthographic");
    orthographicSize = f.GetFloat("orthographicSize", orthographicSize);
    depth = f.GetFloat("depth");
    cullingMask = f.GetInt("cullingMask", -1);
    isMain = f.GetBool("main");
    hasTargetTexture = f.GetBool("hasTargetTexture");
    if (const std::vector<float> r = f.GetFloats("rect"); r.size() == 4) rect = {r[0], r[1], r[2], r[3]};
}

}  // namespace engine
