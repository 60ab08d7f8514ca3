#pragma once

#include "battle/field/roots/NormalBattleFieldRoot.h"

namespace Protocol {
struct Response;
}

namespace krov {

// The field root of the networked battle scene: the battle server orders
// every summon, so a released card becomes a request to it, and its reply
// (or the spawn notice) ends the placement.
class MultiBattleFieldRoot : public NormalBattleFieldRoot {
public:
    void Initialize() override;
    void SummonSelectedCard() override;
    // The reply to a summon, and the notice of every spawn.
    void ResponseSummon(const Protocol::Response& res);
};

}  // namespace krov
