#pragma once

#include <string>
#include <typeinfo>

namespace krov {

// The readable, namespace-qualified name of a type, as "krov::BGMController".
std::string DemangledName(const std::type_info& type);

template <class T>
std::string TypeName() {
    return DemangledName(typeid(T));
}

}  // namespace krov
