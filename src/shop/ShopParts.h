#pragma once

#include <type_traits>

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
template <class T, class E>
    requires std::is_enum_v<E>
T* FindShopPart(const engine::GameObject* owner, E part) {
    return FindShopPart<T>(owner, static_cast<int>(part));
}

}  // namespace krov
