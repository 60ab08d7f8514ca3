#pragma once

#include <optional>
#include <string>

#include "state/records/battleobjects/UnitViewTiming.h"

namespace engine {
class Fields;
}

namespace krov {

// The timing records that a unit's view resource ("ingameunit/<resource
// name>") carries on its object-view component, read from the resource's
// layout without building the view, so that a battle times its objects by
// the very values its views show, with or without a scene:
//   - a unit, building or guardian view: "attackAnimationData" and
//     "specialAnimationData" (animationPlayTime, attackTriggerTime,
//     damageTriggerTime, multiAttackTriggerTimeList, and the bulletMoveType of
//     each entry of bulletOriginObjectList) and "fusionDestroyAnimationTime";
//   - a camp view: those and "awakePlayTime";
//   - an area spell view: "attackTriggerTime" and "attackMultiTriggerTimeList".
// Absent numbers read as 0 and absent lists as empty, as on a view. The
// views read their own records with the same calls, so a battle with views
// copies from a view what one without them reads from its resource.
class UnitViewTimingReader {
public:
    // The records of the fields of one object-view component, by its kind.
    static UnitViewTiming HitPointObjectRecords(const engine::Fields& view);
    static UnitViewTiming CampRecords(const engine::Fields& view);
    static UnitViewTiming RangeSpellRecords(const engine::Fields& view);

    // The records of the view of a unit table row; none, with a logged
    // error, for a missing row, a missing view or one without an object view.
    static std::optional<UnitViewTiming> Read(int unitTableNo);
    static std::optional<UnitViewTiming> ReadView(const std::string& resourceName);
    // The records of a view layout given as text (`source` names it in errors).
    static std::optional<UnitViewTiming> Parse(const std::string& viewText, const std::string& source);
};

}  // namespace krov
