#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/Object.h"

namespace engine {

// What a renderer is drawn with: a colour and a render queue.
struct Material {
    std::string name;
    // The shader by name and the float properties set on it.
    std::string shader;
    std::map<std::string, float> floats;
    Color color = Color::White();
    int renderQueue = 3000;
    Vec2 mainTextureScale{1, 1};
    Vec2 mainTextureOffset;
};

// Draws its object; here it only holds the state others read and set.
class Renderer : public Component {
public:
    int sortingOrder = 0;
    std::string sortingLayerName = "Default";
    Vec3 boundsSize;  // extent of what it draws, in world units

    // The renderer's own material: made from the shared one on first use,
    // so that changing it affects this renderer alone.
    Material& material() { return own_ ? *own_ : MakeOwnMaterial(); }
    const Material& sharedMaterial() const { return *shared_; }
    void SetSharedMaterial(std::shared_ptr<Material> material);
    bool hasOwnMaterial() const { return own_ != nullptr; }
    void ReadFields(const Fields& fields) override;

    Renderer();
    Renderer(const Renderer& other);

    // What a layout part gives every renderer, read once for the builds of the part.
    struct LaidOut {
        int sortingOrder = 0;
        std::string sortingLayerName;
        Vec3 boundsSize;
        std::string material;
        Color materialColor;
        int renderQueue = 3000;
    };
    static LaidOut ReadLaidOut(const Fields& fields);

protected:
    void Apply(const LaidOut& laid);

private:
    Material& MakeOwnMaterial();

    std::shared_ptr<Material> shared_;
    std::shared_ptr<Material> own_;
};

class SpriteRenderer final : public Renderer {
public:
    std::string spriteName;
    Color color = Color::White();
    void ReadFields(const Fields& fields) override;
};

// One part of a rigged 2D character (on a renderer's object): its order
// within the rig and an offset order that the rig adds to it.
class RigPartSorting final : public Component {
public:
    int baseOrder = 0;
    int offsetOrder = 0;
    void ResetOffset() { offsetOrder = 0; }
    void ReadFields(const Fields& fields) override;
};

// A camera: position is its object's; field of view in degrees.
class Camera final : public Component {
public:
    float fieldOfView = 60;
    bool orthographic = false;
    float orthographicSize = 5;
    float depth = 0;
    int cullingMask = -1;
    bool isMain = false;  // the scene's main camera
    bool hasTargetTexture = false;  // renders into a texture rather than the screen
    // The part of the screen the camera draws into, in viewport units
    // (0 to 1 across the screen from the bottom left).
    Rect rect{0, 0, 1, 1};

    Camera();
    Camera(const Camera& other);
    ~Camera() override;

    // The enabled main camera of the loaded scenes, else none.
    static Camera* main();
    // The enabled cameras of the loaded scenes, in the order of the scenes' trees.
    static std::vector<Camera*> allCameras();
    // The ray from a screen pixel (x, y) into the scene, along the object's
    // forward axis (+z turned by its rotation).
    Ray ScreenPointToRay(Vec3 screenPoint) const;
    // The world point at distance z along the ray through the viewport
    // point (x, y from 0 to 1 across the screen).
    Vec3 ViewportToWorldPoint(Vec3 viewportPoint) const;
    // The viewport point (x, y from 0 to 1 across the screen) of a world
    // point, with z its distance in front of the camera.
    Vec3 WorldToViewportPoint(Vec3 worldPoint) const;
    void ReadFields(const Fields& fields) override;
};

}  // namespace engine
