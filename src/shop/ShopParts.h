#pragma once

#include "engine/Object.h"
#include "framework/NumberedRegistry.h"
#include "framework/TREE.h"

namespace krov {

// The child of `owner` numbered `part` itself (T = GameObject), else its
// component T; none when the child or the component is missing.
template <class T>
T* FindShopPart(const engine::GameObject* owner, int part) {
    return PartOf<T>(TREE::GetChildList<engine::GameObject>(owner), part);
}

}  // namespace krov
