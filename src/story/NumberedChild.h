#pragma once

#include "framework/TREE.h"

namespace krov {

// The numbered child ("<number>_<name>") of an object, or none.
inline engine::GameObject* NumberedChild(const engine::GameObject* parent, int number) {
    auto children = TREE::GetChildList<engine::GameObject>(parent);
    auto it = children.find(number);
    return it == children.end() ? nullptr : it->second;
}

}  // namespace krov
