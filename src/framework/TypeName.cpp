/*
 * Forwards to the engine's function, so framework/TypeName.h need not include the engine's header.
 */
#include "framework/TypeName.h"

#include "engine/TypeName.h"

namespace krov {

std::string DemangledName(const std::type_info& type) { return engine::ReadableTypeName(type); }

}  // namespace krov
