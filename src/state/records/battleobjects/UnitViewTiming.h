#pragma once

#include <optional>
#include <vector>

#include "state/records/battleobjects/UnitControllerData.h"

namespace krov {

// The timing fields that the view template of a field object carries: a
// hit-point object view (units, buildings, camps, guardians) has its attack
// and special animation packs, a camp view also its awakening, a range-spell
// view its trigger times. Headless the values come from the unit's timing
// file (UnitViewTimingReader) instead of a view template.
//
// The parts are declared before the whole: clang reads the member
// initializers of a nested struct only once its enclosing struct is
// complete, too late for the optional members below.
namespace unitview {
struct BulletPack {
    BulletMoveType bulletMoveType = BulletMoveType::Point;
};
struct AnimationPack {
    float animationPlayTime = 0;
    float attackTriggerTime = 0;
    float damageTriggerTime = 0;
    TriggerTimeList multiAttackTriggerTimeList = std::make_shared<std::vector<float>>();
    std::vector<BulletPack> bulletOriginObjectList;
};
struct HitPointObjectView {
    AnimationPack attackAnimationData;
    AnimationPack specialAnimationData;
    float fusionDestroyAnimationTime = 0;
};
struct CampView {
    float awakePlayTime = 0;
};
struct RangeSpellView {
    double attackTriggerTime = 0;
    TriggerTimeList attackMultiTriggerTimeList = std::make_shared<std::vector<float>>();
};
}  // namespace unitview

struct UnitViewTiming {
    using BulletPack = unitview::BulletPack;
    using AnimationPack = unitview::AnimationPack;
    using HitPointObjectView = unitview::HitPointObjectView;
    using CampView = unitview::CampView;
    using RangeSpellView = unitview::RangeSpellView;

    std::optional<HitPointObjectView> hitPointObject;
    std::optional<CampView> camp;
    std::optional<RangeSpellView> rangeSpell;
};

// Reads the timing file of a unit: the text resource "unittiming/<unit table
// no>" (data/unittiming/<no>.txt), one JSON object whose members carry the
// names of the view fields, each part present only for views of its kind:
//
//   { "attackAnimationData":  { "animationPlayTime": 0.8, "attackTriggerTime": 0.3,
//                               "damageTriggerTime": 0.4, "multiAttackTriggerTimeList": [],
//                               "bulletOriginObjectList": [ { "bulletMoveType": 1 } ] },
//     "specialAnimationData": { ... the same members ... },
//     "fusionDestroyAnimationTime": 0.0,     -- with the two packs: a hit-point object view
//     "awakePlayTime": 1.5,                  -- a camp view
//     "rangeSpell": { "attackTriggerTime": 0.5, "attackMultiTriggerTimeList": [0.5, 1.0] } }
//
// Absent numbers read as 0 and absent lists as empty.
class UnitViewTimingReader {
public:
    // None, with a logged error, when the file is missing or malformed.
    static std::optional<UnitViewTiming> Read(int unitTableNo);
    // None, with a logged error, for text that is not such an object.
    static std::optional<UnitViewTiming> Parse(const std::string& text, const std::string& source);
};

}  // namespace krov
