/*
 * Null-tolerant helpers for a view's objects: they switch an object on or off and find a child by
 * number or by name, answering none instead of failing.
 */
#pragma once

#include <string>

#include "engine/Object.h"
#include "framework/TREE.h"

namespace krov::viewparts {

inline void SetActive(engine::GameObject* object, bool active) {
    if (object) object->SetActive(active);
}

// The child numbered `no` ("<no>_<name>"), or none.
inline engine::GameObject* Numbered(const engine::GameObject* parent, int no) {
    if (!parent) return nullptr;
    auto parts = TREE::GetChildList<engine::GameObject>(parent);
    auto it = parts.find(no);
    return it == parts.end() ? nullptr : it->second;
}

inline engine::GameObject* Named(const engine::GameObject* parent, const char* name) {
    if (!parent) return nullptr;
    // Of several children with the same name, the first in child order is returned.
    for (engine::GameObject* child : parent->children())
        if (child->name() == name) return child;
    return nullptr;
}

}  // namespace krov::viewparts
