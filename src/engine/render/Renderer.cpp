/*
 * Keeps the draw state of renderers and does the projection maths of cameras; nothing is drawn
 * here. A layout part is decoded into a plain struct, which Apply copies into the renderer along
 * with a fresh shared material. Cameras list themselves when constructed and leave the list when
 * destroyed, and main and allCameras filter that list by the loaded scenes. The projection methods
 * read the screen size and the owner's transform at each call, so their results hold for the
 * current frame's state.
 */
#include "engine/render/Renderer.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/Layout.h"

namespace engine {

Renderer::Renderer() : shared_(std::make_shared<Material>()) {}

// The copy goes on sharing the shared material but duplicates an own one, so a change through
// material() on either renderer leaves the other alone. The raised use count also keeps Apply from
// overwriting a material that both still hold.
Renderer::Renderer(const Renderer& other)
    : Component(other),
      sortingOrder(other.sortingOrder),
      sortingLayerName(other.sortingLayerName),
      boundsSize(other.boundsSize),
      shared_(other.shared_),
      own_(other.own_ ? std::make_shared<Material>(*other.own_) : nullptr) {}

Material& Renderer::MakeOwnMaterial() {
    own_ = std::make_shared<Material>(*shared_);
    return *own_;
}

// Dropping the own material makes the next material() call copy the new shared one. Null becomes a
// default Material, because sharedMaterial() and MakeOwnMaterial dereference shared_ without a
// check.
void Renderer::SetSharedMaterial(std::shared_ptr<Material> material) {
    shared_ = material ? std::move(material) : std::make_shared<Material>();
    own_.reset();
}

Renderer::LaidOut Renderer::ReadLaidOut(const Fields& f) {
    return {f.GetInt("sortingOrder"),        f.GetString("sortingLayerName", "Default"), f.GetVec3("boundsSize"),
            f.GetString("material"),          f.GetColor("materialColor"),                 f.GetInt("renderQueue", 3000)};
}

void Renderer::Apply(const LaidOut& laid) {
    sortingOrder = laid.sortingOrder;
    sortingLayerName = laid.sortingLayerName;
    boundsSize = laid.boundsSize;
    // The material the renderer was made with, while no other holds it,
    // serves as the fresh one the layout describes.
    std::shared_ptr<Material> m = shared_.use_count() == 1 && !own_ ? std::move(shared_) : std::make_shared<Material>();
    *m = Material{};
    // The assignment above has reset the shader, its floats and the texture settings too, so a
    // reused material carries nothing over.
    m->name = laid.material;
    m->color = laid.materialColor;
    m->renderQueue = laid.renderQueue;
    // Also refills shared_ where it was moved from above.
    SetSharedMaterial(std::move(m));
}

void Renderer::ReadFields(const Fields& f) { Apply(*f.Decoded<LaidOut>(&ReadLaidOut)); }

void RigPartSorting::ReadFields(const Fields& f) {
    baseOrder = f.GetInt("baseOrder", baseOrder);
    offsetOrder = f.GetInt("offsetOrder", offsetOrder);
}

namespace {
struct SpriteLaidOut {
    Renderer::LaidOut renderer;
    std::string sprite;
    Color color;
};
}  // namespace

void SpriteRenderer::ReadFields(const Fields& f) {
    const auto laid = f.Decoded<SpriteLaidOut>([](const Fields& fields) {
        return SpriteLaidOut{ReadLaidOut(fields), fields.GetString("sprite"), fields.GetColor("color")};
    });
    Apply(laid->renderer);
    spriteName = laid->sprite;
    color = laid->color;
}

namespace {
// Every camera in existence: a scene holds a few among thousands of
// objects, so the cameras are looked for here rather than in the trees.
std::vector<Camera*>& LiveCameras() {
    static std::vector<Camera*> cameras;
    return cameras;
}

// The camera's place in a depth-first walk of the loaded scenes (an
// object's components before its children), or none when no walk of the
// enabled cameras would meet it.
std::optional<std::vector<size_t>> TreePlace(const Camera& camera, const std::vector<Scene*>& scenes) {
    const GameObject* object = camera.owner();
    if (!object || !camera.enabled() || camera.IsDestroyRequested() || !object->activeInHierarchy()) return std::nullopt;
    const auto scene = std::find(scenes.begin(), scenes.end(), object->scene());
    // An object outside the loaded scenes has no place, and its cameras are left out.
    if (scene == scenes.end()) return std::nullopt;
    const auto& components = object->components();
    const auto slot = std::find_if(components.begin(), components.end(), [&](auto& c) { return c.get() == &camera; });
    std::vector<size_t> place{0, static_cast<size_t>(slot - components.begin())};
    const GameObject* o = object;
    for (; o->parent(); o = o->parent()) place.push_back(1 + static_cast<size_t>(o->siblingIndex()));
    place.push_back(static_cast<size_t>(o->siblingIndex()));
    place.push_back(static_cast<size_t>(scene - scenes.begin()));
    // Collected from the object up to its root, then turned round so that the scene index is
    // compared first and the root's sibling index next.
    std::reverse(place.begin(), place.end());
    return place;
}
}  // namespace

Camera::Camera() { LiveCameras().push_back(this); }

Camera::Camera(const Camera& other)
    : Component(other),
      fieldOfView(other.fieldOfView),
      orthographic(other.orthographic),
      orthographicSize(other.orthographicSize),
      depth(other.depth),
      cullingMask(other.cullingMask),
      isMain(other.isMain),
      hasTargetTexture(other.hasTargetTexture),
      rect(other.rect) {
    // A copy lives at its own address, so it has to be listed as well, or main and allCameras
    // would not find it.
    LiveCameras().push_back(this);
}

Camera::~Camera() { std::erase(LiveCameras(), this); }

// Where several cameras are marked main, the first in the order of allCameras wins. The list is
// built and sorted anew on each call.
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
        // orthographicSize is half the view's height in world units. With size 5 on a screen 1000
        // pixels high, a pixel is 5 / 500 = 0.01 units, so a point 100 pixels above the centre
        // starts its ray 1 unit up.
        const float unitsPerPixel = halfHeight > 0 ? orthographicSize / halfHeight : 0;
        return {gameObject().position() + rotation.Rotate(fromCentre * unitsPerPixel), rotation.Rotate({0, 0, 1})};
    }
    // World units per pixel at distance 1, with the field of view measured vertically: 60 degrees
    // on 1000 pixels gives 0.577 / 500, about 0.00115. A screen without height divides by 1
    // instead.
    const float slope = std::tan(fieldOfView * 0.5f * 3.14159265f / 180.0f) / (halfHeight > 0 ? halfHeight : 1);
    Vec3 direction{fromCentre.x * slope, fromCentre.y * slope, 1};
    direction = direction * (1.0f / direction.Magnitude());
    return {gameObject().position(), rotation.Rotate(direction)};
}

Vec3 Camera::ViewportToWorldPoint(Vec3 viewportPoint) const {
    const Screen& screen = Engine::Current().screen();
    const Ray ray = ScreenPointToRay({viewportPoint.x * screen.width(), viewportPoint.y * screen.height(), 0});
    // The ray has unit length, so z is measured along it. WorldToViewportPoint returns depth along
    // the forward axis, which in perspective is a different number away from the screen's centre.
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
        // A point level with the camera or behind it cannot be projected and comes out at the
        // centre (0.5, 0.5), so callers have to look at z.
        if (local.z > 0 && slope > 0) fromCentre = {local.x / (local.z * slope), local.y / (local.z * slope), 0};
    }
    return {(fromCentre.x + halfWidth) / screen.width(), (fromCentre.y + halfHeight) / screen.height(), local.z};
}

std::vector<Camera*> Camera::allCameras() {
    const std::vector<Scene*> scenes = Engine::Current().loadedScenes();
    std::vector<std::pair<std::vector<size_t>, Camera*>> placed;
    for (Camera* camera : LiveCameras())
        if (auto place = TreePlace(*camera, scenes)) placed.emplace_back(std::move(*place), camera);
    std::sort(placed.begin(), placed.end());
    std::vector<Camera*> out;
    out.reserve(placed.size());
    for (auto& entry : placed) out.push_back(entry.second);
    return out;
}

void Camera::ReadFields(const Fields& f) {
    fieldOfView = f.GetFloat("fieldOfView", fieldOfView);
    orthographic = f.GetBool("orthographic");
    orthographicSize = f.GetFloat("orthographicSize", orthographicSize);
    depth = f.GetFloat("depth");
    cullingMask = f.GetInt("cullingMask", -1);
    isMain = f.GetBool("main");
    hasTargetTexture = f.GetBool("hasTargetTexture");
    // A list of another length leaves rect as it was.
    if (const std::vector<float> r = f.GetFloats("rect"); r.size() == 4) rect = {r[0], r[1], r[2], r[3]};
}

}  // namespace engine
