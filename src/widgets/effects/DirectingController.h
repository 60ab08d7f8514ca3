#pragma once

#include <vector>

#include "engine/Object.h"
#include "engine/Routine.h"

namespace engine {
class Camera;
class Renderer;
class RigPartSorting;
class SpriteRenderer;
}  // namespace engine

namespace krov {

enum class BlinkColorType : int;

// On the root of a field-object view: the draw order of its renderers by
// depth, fades, a red blink, a tint, a layer move and a camera punch. It
// reads nothing from the layout, so each copy of a view copies the one that
// was laid out.
class DirectingController final : public engine::Component {
public:
    static constexpr bool kReadsOnlyItsFields = true;
    struct RendererEntry {
        engine::Ref<engine::Renderer> renderer;
        engine::Ref<engine::RigPartSorting> rigSorting;
        int baseOrder = 0;
    };

    DirectingController() = default;
    // A copy of a live view is a view of its own: it collects its own renderers.
    DirectingController(const DirectingController& other)
        : engine::Component(other), _sortingPositionMultipleValue(other._sortingPositionMultipleValue) {}

    void SetSortingPositionMultipleValue(float value) { _sortingPositionMultipleValue = value; }
    void Initialize();
    void BakeChildrensRenderer(engine::GameObject& trs);
    void AdjustRenderSorting();
    int SetRenderSortingOrder();
    void SetLayerAllRenderer(int layer);
    void SetAddColor(engine::Color color);
    void SetColorBlink(bool isOn, BlinkColorType color);
    void StartFadeIn(float duration, float startAlpha, float endAlpha);
    void StartFadeOut(float duration);
    void SetMaterialAlphaValue(float alpha);
    void PunchCamera(engine::Vec3 amount, float duration);
    void EndCameraPunch();

    bool isBlinkOn() const { return _isBlinkOn; }
    int minimumSortingOrder() const { return _minimumSortingOrder; }
    const std::vector<RendererEntry>& renderers() const { return _renderersList; }

protected:
    void Start() override;

private:
    static engine::Camera* mainCamera();
    // −(world z × the multiplier), truncated: the order of the view's lowest part.
    int PositionOrder() const;
    // One sorting pass; the position order when `givesOrder`, else whatever it used.
    int SortRenderers(bool givesOrder);
    static std::vector<RendererEntry> CollectRenderers(engine::GameObject& trs);
    // Initialize with the view's own renderers, collected by the caller.
    void InitializeWith(std::vector<RendererEntry>&& ownRenderers);
    void Bake(std::vector<RendererEntry>&& entries);
    // The sprite renderers among `renderers`, in their order: a sprite
    // renderer is a renderer, so this spares a second walk of the tree.
    static std::vector<engine::Ref<engine::SpriteRenderer>> SpritesAmong(const std::vector<RendererEntry>& renderers);
    void SetAllColors(engine::Color color);
    engine::Routine RedColorBlinkRoutine();
    engine::Routine UpdateFadeIn(float duration, float startAlpha, float endAlpha);
    engine::Routine UpdateFadeOut(float duration);

    static engine::Ref<engine::Camera> _camera;
    bool _isInitialize = false;
    bool _isBlinkOn = false;
    std::vector<RendererEntry> _renderersList;
    // The 2D toolkit's sprites: sprite renderers, whose own colour is set.
    std::vector<engine::Ref<engine::SpriteRenderer>> _toolkitSpriteList;
    int _minimumSortingOrder = 0;
    engine::Vec3 _originMainCamPos;
    float _sortingPositionMultipleValue = 1;
    engine::RoutineHandle _fadeDirectingCoroutine;
};

}  // namespace krov
