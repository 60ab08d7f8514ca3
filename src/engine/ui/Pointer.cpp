#include "engine/ui/Pointer.h"

#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/Log.h"

namespace engine {

namespace {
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
}  // namespace

void DeliverPointerEvents(Engine& engine) {
    for (const PointerEvent& e : engine.input().pointerEvents()) {
        GameObject* target = engine.FindObject(e.path);
        if (!target || !target->activeInHierarchy()) {
            Log::Warning("UI event for '" + e.path + "' dropped: no active object there.");
            continue;
        }
        Ref<GameObject> alive(target);
        std::vector<Ref<Component>> handlers;
        for (auto& c : target->components())
            if (dynamic_cast<PointerHandler*>(c.get())) handlers.emplace_back(c.get());
        for (auto& ref : handlers) {
            Component* c = ref.get();
            if (!c || !alive || !c->isActiveAndEnabled()) continue;
            Deliver(*dynamic_cast<PointerHandler*>(c), e);
        }
    }
}

}  // namespace engine
