#include "engine/ui/Pointer.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/Layout.h"
#include "engine/Log.h"
#include "engine/ui/Widgets.h"

namespace engine {

namespace {
struct Press {
    Ref<UICamera> camera;
    Vec2 position;
};
Press g_press;

void Deliver(PointerHandler& h, const PointerEvent& e) {
    switch (e.kind) {
        case PointerEventKind::Click: h.OnPointerClick(); break;
        case PointerEventKind::Press: h.OnPointerPress(true); break;
        case PointerEventKind::Release: h.OnPointerPress(false); break;
        case PointerEventKind::Drag: h.OnPointerDrag(e.delta); break;
        case PointerEventKind::Text: h.OnPointerText(e.text); break;
        case PointerEventKind::Submit: h.OnPointerSubmit(); break;
    }
}
// Why a touch at `target` would not reach it; empty when it does.
std::string Obstacle(Engine& engine, GameObject& target) {
    auto colliders = target.GetComponents<BoxCollider>();
    if (!colliders.empty() && std::none_of(colliders.begin(), colliders.end(), [](BoxCollider* c) { return c->enabled(); }))
        return "its collider is off";
    for (BoxCollider* catcher : engine.FindObjectsOfType<BoxCollider>())
        if (catcher->fullScreen && &catcher->gameObject() != &target && !target.IsChildOf(&catcher->gameObject()))
            return "caught by '" + catcher->gameObject().name() + "'";
    return {};
}
}  // namespace

void DeliverPointerEvents(Engine& engine) {
    for (const PointerEvent& e : engine.input().pointerEvents()) {
        GameObject* target = engine.FindObject(e.path);
        if (!target || !target->activeInHierarchy()) {
            Log::Warning("UI event for '" + e.path + "' dropped: no active object there.");
            continue;
        }
        if (std::string why = Obstacle(engine, *target); !why.empty()) {
            Log::Info("UI event for '" + e.path + "' did not arrive: " + why + ".");
            continue;
        }
        Ref<GameObject> alive(target);
        std::vector<Ref<Component>> handlers;
        for (auto& c : target->components())
            if (dynamic_cast<PointerHandler*>(c.get())) handlers.emplace_back(c.get());
        if (e.kind == PointerEventKind::Press) {
            const auto cameras = UICamera::list();
            g_press = {Ref<UICamera>(cameras.empty() ? nullptr : cameras.front()), e.position};
        } else if (e.kind == PointerEventKind::Drag) {
            g_press.position = g_press.position + e.delta;
        }
        for (auto& ref : handlers) {
            Component* c = ref.get();
            if (!c || !alive || !c->isActiveAndEnabled()) continue;
            Deliver(*dynamic_cast<PointerHandler*>(c), e);
        }
        if (e.kind == PointerEventKind::Release) g_press = {};
    }
}

UICamera* UICamera::currentCamera() { return g_press.camera.get(); }
Vec2 UICamera::currentTouchPosition() { return g_press.position; }

}  // namespace engine
