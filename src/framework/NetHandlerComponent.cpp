/*
 * Remembers by exact type which handlers have been destroyed; the record starts over when the
 * engine binding reports a change.
 */
#include "framework/NetHandlerComponent.h"

#include <typeindex>
#include <unordered_set>

#include "framework/EngineBinding.h"

namespace krov {
namespace {

struct EndedTypes {
    EngineBinding binding;
    std::unordered_set<std::type_index> types;
};

std::unordered_set<std::type_index>& Ended() {
    static EndedTypes ended;
    if (ended.binding.Rebind()) ended.types.clear();
    return ended.types;
}

}  // namespace

bool NetHandlerComponent::HasEnded(const std::type_info& type) { return Ended().contains(type); }

// typeid on the object yields its concrete class, not this base, to match the exact type HasEnded
// looks up.
void NetHandlerComponent::OnDestroy() { Ended().insert(typeid(*this)); }

}  // namespace krov
