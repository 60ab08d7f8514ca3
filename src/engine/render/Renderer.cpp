#include "engine/render/Renderer.h"

#include "engine/Engine.h"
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

std::vector<Camera*> Camera::allCameras() { return Engine::Current().FindObjectsOfType<Camera>(); }

void Camera::ReadFields(const Fields& f) {
    fieldOfView = f.GetFloat("fieldOfView", fieldOfView);
    orthographic = f.GetBool("orthographic");
    orthographicSize = f.GetFloat("orthographicSize", orthographicSize);
    depth = f.GetFloat("depth");
    cullingMask = f.GetInt("cullingMask", -1);
    isMain = f.GetBool("main");
}

}  // namespace engine
