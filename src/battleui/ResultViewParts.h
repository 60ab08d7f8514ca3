#pragma once

#include <string>
#include <string_view>
#include <utility>

#include "engine/Object.h"
#include "engine/ui/Widgets.h"
#include "framework/BGMController.h"
#include "framework/NumberedRegistry.h"
#include "framework/TREE.h"

// Small null-safe steps the result views repeat on their numbered parts.
namespace krov::result_view {

inline engine::GameObject* ChildPart(const engine::GameObject* parent, int no) {
    return PartOf<engine::GameObject>(TREE::GetChildList<engine::GameObject>(parent), no);
}
template <class T>
T* ChildComponent(const engine::GameObject* parent, int no) {
    engine::GameObject* child = ChildPart(parent, no);
    return child ? child->GetComponent<T>() : nullptr;
}
inline void SetShown(engine::GameObject* object, bool shown) {
    if (object) object->SetActive(shown);
}
template <class W>
void SetShown(W* widget, bool shown) {
    if (widget) widget->gameObject().SetActive(shown);
}
inline void SetText(engine::UILabel* label, std::string text) {
    if (label) label->SetText(std::move(text));
}
// Music from the bundles with a one-second cross-fade.
inline void SetBGM(std::string_view name, bool isLoop) {
    if (BGMController* bgm = BGMController::instance()) bgm->SetBGM(std::string(name), isLoop, 1.0f, true);
}

}  // namespace krov::result_view
