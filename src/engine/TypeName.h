#pragma once

#include <string>
#include <typeinfo>

namespace engine {

// The readable, namespace-qualified name of a type, as "krov::BGMController",
// for the log: the compiler's own name of it is mangled.
std::string ReadableTypeName(const std::type_info& type);

}  // namespace engine
