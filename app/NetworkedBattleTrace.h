#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>
#include <utility>
#include <vector>

#include "FieldTrace.h"

namespace krov {

// The field trace of a networked battle, kept step by step so that the two
// clients of one battle compare over the same steps: a client that goes back
// to a snapshot (or rebuilds its battle after rejoining) steps the same
// times again, and each repeated step replaces what was traced from it on; a
// client may step on for a moment past the end the server names, and the
// line counts the steps up to that end only.
class SteppedFieldTrace {
public:
    void AddStep(const FieldUnitList& fieldUnits, int64_t stepTimeTicks);
    // The trace line over the steps at or before `endTicks`.
    std::string LineUpTo(int64_t endTicks) const;

private:
    std::vector<std::pair<int64_t, FieldTrace>> _steps;
};

// From now on every networked battle of the client is traced, and its
// result is written to `out` when the battle shows it, as one line:
// "battle result winner TEAM_LEFT end 61350 ms (COLDGAME) trace ..." (the
// winning side as the server names it, the end in battle milliseconds).
void TraceNetworkedBattles(std::ostream& out);

}  // namespace krov
