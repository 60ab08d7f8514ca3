#pragma once

#include <typeinfo>

#include "engine/Object.h"

namespace krov {

// A network handler kept by a NetSingleton. Its destruction, whatever the
// reason (its scene ending, its holder destroyed, the quit), ends its type:
// from then on the NetSingleton of the type hands out none for the rest of
// the engine's life. Concrete handlers that extend OnDestroy call the base.
class NetHandlerComponent : public engine::Component {
public:
    // A handler of exactly this type has been destroyed in this engine.
    static bool HasEnded(const std::type_info& type);

protected:
    void OnDestroy() override;
};

}  // namespace krov
