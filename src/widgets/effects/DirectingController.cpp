#include "widgets/effects/DirectingController.h"

#include <algorithm>
#include <iterator>
#include <optional>
#include <string>

#include "engine/Engine.h"
#include "engine/render/Renderer.h"
#include "engine/tween/Tween.h"
#include "framework/YieldUtil.h"
#include "framework/enums/BattleEnums.h"

namespace krov {

namespace {
const engine::Color kOpaqueBlack{0, 0, 0, 1};
const engine::Color kOpaqueRed{1, 0, 0, 1};
constexpr float kBlinkSweepSeconds = 0.4f;
constexpr float kBlinkStepSeconds = 0.01f;
// Stopped by name as every removed view switches its blink off: the name is
// spelt once, not at each stop.
const std::string kRedBlinkRoutine = "RedColorBlinkRoutine";
}  // namespace

engine::Ref<engine::Camera> DirectingController::_camera;

engine::Camera* DirectingController::mainCamera() {
    if (!_camera) {
        engine::Camera* found = engine::Camera::main();
        if (!found) found = engine::Engine::Current().FindObjectOfType<engine::Camera>();
        _camera = found;
    }
    return _camera.get();
}

// Initialize, then a sorting pass: what AdjustRenderSorting does.
void DirectingController::Start() { AdjustRenderSorting(); }

void DirectingController::Initialize() {
    if (!_isInitialize) InitializeWith(CollectRenderers(gameObject()));
}

void DirectingController::InitializeWith(std::vector<RendererEntry>&& ownRenderers) {
    // Without a camera there is no origin to return to; it stays at zero.
    if (engine::Camera* camera = mainCamera()) _originMainCamPos = camera->gameObject().localPosition();
    Bake(std::move(ownRenderers));
    _isInitialize = true;
}

std::vector<DirectingController::RendererEntry> DirectingController::CollectRenderers(engine::GameObject& trs) {
    std::vector<RendererEntry> entries;
    for (engine::Renderer* renderer : trs.GetComponentsInChildren<engine::Renderer>(true)) {
        RendererEntry entry{renderer, renderer->gameObject().GetComponent<engine::RigPartSorting>(), 0};
        if (entry.rigSorting) {
            entry.rigSorting->ResetOffset();
            entry.baseOrder = entry.rigSorting->baseOrder;
        }
        entries.push_back(entry);
    }
    return entries;
}

std::vector<engine::Ref<engine::SpriteRenderer>> DirectingController::SpritesAmong(
    const std::vector<RendererEntry>& renderers) {
    std::vector<engine::Ref<engine::SpriteRenderer>> sprites;
    for (const RendererEntry& entry : renderers)
        if (auto* sprite = dynamic_cast<engine::SpriteRenderer*>(entry.renderer.get())) sprites.emplace_back(sprite);
    return sprites;
}

void DirectingController::BakeChildrensRenderer(engine::GameObject& trs) { Bake(CollectRenderers(trs)); }

void DirectingController::Bake(std::vector<RendererEntry>&& entries) {
    // Most effects have no renderers: their baking only lets the sprites go.
    if (entries.empty()) {
        _toolkitSpriteList.clear();
        return;
    }
    _toolkitSpriteList = SpritesAmong(entries);
    for (size_t i = 0; i < entries.size(); ++i)
        _minimumSortingOrder = i == 0 ? entries[i].baseOrder : std::min(_minimumSortingOrder, entries[i].baseOrder);
    _renderersList.insert(_renderersList.end(), std::make_move_iterator(entries.begin()),
                          std::make_move_iterator(entries.end()));
}

void DirectingController::AdjustRenderSorting() {
    if (_isInitialize) {
        SortRenderers(false);
        return;
    }
    // The first pass sorts what the baking collects, the same tree at the
    // same moment: its sprites are the baked ones, and its walk is spared.
    const size_t baked = _renderersList.size();
    InitializeWith(CollectRenderers(gameObject()));
    if (_renderersList.size() == baked) return;
    const int positionOrder = PositionOrder();
    for (size_t i = baked; i < _renderersList.size(); ++i) {
        const RendererEntry& entry = _renderersList[i];
        if (engine::Renderer* renderer = entry.renderer.get())
            renderer->sortingOrder = positionOrder + entry.baseOrder - _minimumSortingOrder;
        if (engine::RigPartSorting* rigSorting = entry.rigSorting.get()) rigSorting->offsetOrder = positionOrder;
    }
}

int DirectingController::SetRenderSortingOrder() { return SortRenderers(true); }

int DirectingController::PositionOrder() const {
    return static_cast<int>(-(gameObject().position().z * _sortingPositionMultipleValue));
}

int DirectingController::SortRenderers(bool givesOrder) {
    // The view's world depth is asked for its first renderer: most effects
    // have none, and a pass over them only lets their sprites go.
    std::optional<int> positionOrder;
    if (givesOrder) positionOrder = PositionOrder();
    // Sorted at every placement of a pooled view, whose renderers rarely
    // change: each is set in one walk, and the sprite list is kept where it
    // still matches the tree rather than built again.
    size_t sprites = 0;
    for (engine::Renderer* renderer : gameObject().GetComponentsInChildren<engine::Renderer>(true)) {
        if (!positionOrder) positionOrder = PositionOrder();
        auto* rigSorting = renderer->gameObject().GetComponent<engine::RigPartSorting>();
        renderer->sortingOrder = *positionOrder + (rigSorting ? rigSorting->baseOrder : 0) - _minimumSortingOrder;
        if (rigSorting) rigSorting->offsetOrder = *positionOrder;
        if (auto* sprite = dynamic_cast<engine::SpriteRenderer*>(renderer)) {
            if (sprites < _toolkitSpriteList.size() && _toolkitSpriteList[sprites].get() == sprite) {
                ++sprites;
                continue;
            }
            _toolkitSpriteList.resize(sprites);
            _toolkitSpriteList.emplace_back(sprite);
            ++sprites;
        }
    }
    _toolkitSpriteList.resize(sprites);
    return positionOrder.value_or(0);
}

void DirectingController::SetLayerAllRenderer(int layer) {
    Initialize();
    for (auto& entry : _renderersList)
        if (entry.renderer) entry.renderer->gameObject().SetLayer(layer);
}

void DirectingController::SetAllColors(engine::Color color) {
    for (auto& entry : _renderersList)
        if (entry.renderer) entry.renderer->material().color = color;
    for (auto& sprite : _toolkitSpriteList)
        if (sprite) sprite->color = color;
}

void DirectingController::SetAddColor(engine::Color color) {
    Initialize();
    if (_isBlinkOn) return;
    SetAllColors(color);
}

void DirectingController::SetColorBlink(bool isOn, BlinkColorType color) {
    if (!isOn) {
        _isBlinkOn = false;
        if (color == BlinkColorType::Red) StopRoutine(kRedBlinkRoutine);
        SetAddColor(kOpaqueBlack);
        return;
    }
    if (_isBlinkOn) return;
    _isBlinkOn = true;
    if (color == BlinkColorType::Red) StartRoutine(RedColorBlinkRoutine(), kRedBlinkRoutine);
}

engine::Routine DirectingController::RedColorBlinkRoutine() {
    float t = 0;
    bool forward = true;
    auto wait = YieldUtil::GetWaitForSeconds(kBlinkStepSeconds);
    while (_isBlinkOn) {
        const float step = engine::Time::deltaTime() / kBlinkSweepSeconds;
        t += forward ? step : -step;
        SetAllColors(engine::Lerp(kOpaqueBlack, kOpaqueRed, std::clamp(t, 0.0f, 1.0f)));
        if (t > 1)
            forward = false;
        else if (t < 0)
            forward = true;
        co_await *wait;
    }
}

void DirectingController::StartFadeIn(float duration, float startAlpha, float endAlpha) {
    Initialize();
    if (!_fadeDirectingCoroutine.IsDone()) StopRoutine(_fadeDirectingCoroutine);
    _fadeDirectingCoroutine = StartRoutine(UpdateFadeIn(duration, startAlpha, endAlpha));
}

void DirectingController::StartFadeOut(float duration) {
    Initialize();
    if (!_fadeDirectingCoroutine.IsDone()) StopRoutine(_fadeDirectingCoroutine);
    _fadeDirectingCoroutine = StartRoutine(UpdateFadeOut(duration));
}

// A fade's frames: each raises (or lowers) the alpha by the frame's share
// of the fade and sets it, until it reaches its end. The first is taken as
// the fade starts, the later ones in the routine's turn of each frame.
engine::Routine DirectingController::UpdateFadeIn(float duration, float startAlpha, float endAlpha) {
    struct FadeIn {
        DirectingController& faded;
        float duration, alpha, endAlpha;
        bool Step(float deltaTime) {
            alpha += deltaTime / duration;
            if (alpha > endAlpha) alpha = endAlpha;
            faded.SetMaterialAlphaValue(alpha);
            return alpha >= endAlpha;
        }
    } fade{*this, duration, startAlpha, endAlpha};
    if (!fade.Step(engine::Time::deltaTime())) co_await engine::EachFrame(fade);
}

engine::Routine DirectingController::UpdateFadeOut(float duration) {
    struct FadeOut {
        DirectingController& faded;
        float duration, alpha = 1;
        bool Step(float deltaTime) {
            alpha -= deltaTime / duration;
            if (alpha <= 0) alpha = 0;
            faded.SetMaterialAlphaValue(alpha);
            return alpha <= 0;
        }
    } fade{*this, duration};
    if (!fade.Step(engine::Time::deltaTime())) co_await engine::EachFrame(fade);
}

void DirectingController::SetMaterialAlphaValue(float alpha) {
    // Set at every frame of a fade: each handle is asked once.
    for (auto& entry : _renderersList)
        if (engine::Renderer* renderer = entry.renderer.get()) renderer->material().color.a = alpha;
}

void DirectingController::PunchCamera(engine::Vec3 amount, float duration) {
    Initialize();
    if (engine::Camera* camera = mainCamera()) engine::TweenPunch::PunchPosition(camera->gameObject(), amount, duration);
}

void DirectingController::EndCameraPunch() {
    if (engine::Camera* camera = mainCamera()) camera->gameObject().SetLocalPosition(_originMainCamPos);
}

}  // namespace krov
