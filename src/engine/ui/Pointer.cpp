#include "engine/ui/Pointer.h"

#include <algorithm>
#include <optional>
#include <utility>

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
    bool held = false;
    // The object whose drag this press started: it hears the drag end.
    Ref<GameObject> dragged;
    // The object the press went down on.
    Ref<GameObject> pressed;
};
Press g_press;
// The object the pointer is over.
Ref<GameObject> g_hovered;

void Deliver(PointerHandler& h, const PointerEvent& e) {
    switch (e.kind) {
        case PointerEventKind::Click: h.OnPointerClick(); break;
        case PointerEventKind::Press: h.OnPointerPress(true); break;
        case PointerEventKind::Release: h.OnPointerPress(false); break;
        case PointerEventKind::Drag: h.OnPointerDrag(e.delta); break;
        case PointerEventKind::Text: h.OnPointerText(e.text); break;
        case PointerEventKind::Submit: h.OnPointerSubmit(); break;
        case PointerEventKind::Hover: h.OnPointerHover(true); break;
        case PointerEventKind::Drop: break;
    }
}

// Tells each enabled handler on `target` one thing, through `tell`; a handler
// may destroy the object or its fellows as it is told.
template <class Tell>
void TellHandlers(GameObject& target, Tell tell) {
    Ref<GameObject> alive(&target);
    std::vector<Ref<Component>> handlers;
    for (auto& c : target.components())
        if (dynamic_cast<PointerHandler*>(c.get())) handlers.emplace_back(c.get());
    for (auto& ref : handlers) {
        Component* c = ref.get();
        if (!c || !alive || !c->isActiveAndEnabled()) continue;
        tell(*dynamic_cast<PointerHandler*>(c));
    }
}

void EndDrag() {
    if (GameObject* dragged = g_press.dragged.get(); dragged && dragged->activeInHierarchy())
        TellHandlers(*dragged, [](PointerHandler& h) { h.OnPointerDragEnd(); });
    g_press.dragged = {};
}
// Lets the held press go over `target`: its object hears its drag end and
// its release, then `target` the drop of the dragged object, when it dragged.
void DropHeldPress(GameObject& target, const std::string& path) {
    if (!g_press.held) {
        Log::Warning("UI drop on '" + path + "' dropped: no press is held.");
        return;
    }
    Ref<GameObject> dragged = g_press.dragged;
    Ref<GameObject> pressed = g_press.pressed;
    Ref<GameObject> over(&target);
    EndDrag();
    if (GameObject* object = pressed.get(); object && object->activeInHierarchy())
        TellHandlers(*object, [](PointerHandler& h) { h.OnPointerPress(false); });
    g_press = {};
    if (!dragged || !over) return;
    TellHandlers(*over, [&dragged](PointerHandler& h) {
        if (GameObject* still = dragged.get()) h.OnPointerDrop(*still);
    });
}

// The order panels are drawn in: by sorting order, then depth; an object
// in no panel is drawn under every panel.
std::optional<std::pair<int, int>> PanelOrder(const GameObject& object) {
    const UIPanel* panel = UIPanel::Find(&object);
    if (!panel) return std::nullopt;
    return std::pair{panel->sortingOrder, panel->depth};
}

// True when `target` is drawn in front of `catcher`: in a panel drawn over
// the catcher's, or, among panels drawn together, under one of the
// catcher's later siblings, as a menu's buttons lie over its own background.
bool LiesInFrontOf(const GameObject& target, const GameObject& catcher) {
    if (const auto targetOrder = PanelOrder(target), catcherOrder = PanelOrder(catcher); targetOrder != catcherOrder)
        return targetOrder > catcherOrder;
    const GameObject* parent = catcher.parent();
    if (!parent) return false;
    const GameObject* branch = &target;
    while (branch && branch->parent() != parent) branch = branch->parent();
    if (!branch) return false;
    const auto& siblings = parent->children();
    const auto catcherAt = std::find(siblings.begin(), siblings.end(), &catcher);
    const auto branchAt = std::find(siblings.begin(), siblings.end(), branch);
    return branchAt > catcherAt;
}

// Why a touch at `target` would not reach it; empty when it does.
std::string Obstacle(Engine& engine, GameObject& target) {
    auto colliders = target.GetComponents<BoxCollider>();
    if (!colliders.empty() && std::none_of(colliders.begin(), colliders.end(), [](BoxCollider* c) { return c->enabled(); }))
        return "its collider is off";
    for (BoxCollider* catcher : engine.FindObjectsOfType<BoxCollider>())
        if (catcher->fullScreen && CatchesTouch(catcher->gameObject(), target))
            return "caught by '" + catcher->gameObject().name() + "'";
    return {};
}
}  // namespace

bool CatchesTouch(const GameObject& catcher, const GameObject& target) {
    return &catcher != &target && !target.IsChildOf(&catcher) && !LiesInFrontOf(target, catcher);
}

void DeliverPointerEvents(Engine& engine) {
    for (const PointerEvent& e : engine.input().pointerEvents()) {
        GameObject* target = engine.FindObject(e.path);
        if (!target || !target->activeInHierarchy()) {
            Log::Warning("UI event for '" + e.path + "' dropped: no active object there.");
            continue;
        }
        const bool heldPress = (e.kind == PointerEventKind::Drag || e.kind == PointerEventKind::Release) &&
                               g_press.held && g_press.pressed.get() == target;
        if (std::string why = heldPress ? std::string() : Obstacle(engine, *target); !why.empty()) {
            Log::Info("UI event for '" + e.path + "' did not arrive: " + why + ".");
            continue;
        }
        Ref<GameObject> alive(target);
        const bool wholeGesture = e.kind == PointerEventKind::Drag && !g_press.held;
        if (e.kind == PointerEventKind::Press) {
            const auto cameras = UICamera::list();
            g_press = {Ref<UICamera>(cameras.empty() ? nullptr : cameras.front()), e.position.value_or(Vec2{}), true, {}, Ref<GameObject>(target)};
        } else if (e.kind == PointerEventKind::Drag) {
            g_press.position = g_press.position + e.delta;
            if (!g_press.dragged) {
                g_press.dragged = Ref<GameObject>(target);
                TellHandlers(*target, [](PointerHandler& h) { h.OnPointerDragStart(); });
            }
        } else if (e.kind == PointerEventKind::Release) {
            EndDrag();
        } else if (e.kind == PointerEventKind::Drop) {
            DropHeldPress(*target, e.path);
            continue;
        } else if (e.kind == PointerEventKind::Hover) {
            if (g_hovered.get() == target) continue;
            if (GameObject* before = g_hovered.get(); before && before->activeInHierarchy())
                TellHandlers(*before, [](PointerHandler& h) { h.OnPointerHover(false); });
            g_hovered = Ref<GameObject>(target);
        }
        if (alive) TellHandlers(*alive, [&e](PointerHandler& h) { Deliver(h, e); });
        if (wholeGesture) EndDrag();
        if (e.kind == PointerEventKind::Release) g_press = {};
    }
}

UICamera* UICamera::currentCamera() { return g_press.camera.get(); }
Vec2 UICamera::currentTouchPosition() { return g_press.position; }

}  // namespace engine
