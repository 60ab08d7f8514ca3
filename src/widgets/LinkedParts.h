#pragma once

#include <string>

#include "engine/Layout.h"
#include "engine/Object.h"

namespace krov {

// The component T of the object that a layout field links by path; none
// when the field is absent or the object lacks T.
template <class T>
engine::Ref<T> LinkedComponent(const engine::Fields& fields, const std::string& key) {
    engine::GameObject* object = fields.GetObject(key);
    return object ? object->GetComponent<T>() : nullptr;
}

}  // namespace krov
