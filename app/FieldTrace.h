#pragma once

#include <cstdint>
#include <string>

#include "battle/objects/InGameSummonDataBase.h"

namespace krov {

// A fingerprint of a battle's field over all its steps: every object's
// number, owner, lane, position, state and hit points after each step, in
// sequence order. A replay queues its cards ahead of their time, so an
// object counts from its spawn time on; pre-placed units count by their
// positions and hit points only. Positions are taken in the left-hand
// seat's frame, the battle's own, whichever seat the field is seen from:
// the two clients of a networked battle, and a battle and its replay
// watched from either seat, all agree exactly when their fields do.
class FieldTrace {
public:
    void AddStep(const FieldUnitList& fieldUnits, int64_t stepTimeTicks);
    // The line the runners print: the fingerprint and the steps it covers.
    std::string Line() const;

private:
    uint64_t _hash = 14'695'981'039'346'656'037ull;
    long _steps = 0;
};

}  // namespace krov
