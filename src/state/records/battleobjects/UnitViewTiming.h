#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "state/records/battleobjects/UnitControllerData.h"

namespace krov {

// The timing fields that the view template of a field object carries: a
// hit-point object view (units, buildings, camps, guardians) has its attack
// and special animation packs, a camp view also its awakening, a range-spell
// view its trigger times (read by UnitViewTimingReader).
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

}  // namespace krov
