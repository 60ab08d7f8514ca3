#pragma once

#include "engine/Object.h"

namespace krov {

// The component on a battle rule's map-effect object: shows or hides the
// object that holds the effect when the player switches the option.
class BattleMapEffectController : public engine::Component {
public:
    // The object that holds the map effect, linked on the object template.
    engine::Ref<engine::GameObject> battleMapEffectParentObject;

    void SetBattleMapEffectAcitve(bool isActive);
    void ReadFields(const engine::Fields& fields) override;
    void RemapReferences(const engine::ReferenceMap& map) override;
};

}  // namespace krov
