// The combat records an object view's resource configures: state effects,
// the attack and special animation records with their bullets, the hit
// effects it shows on its victims, the second display transform, and the
// timing records the battle copies from them.

#include <cmath>
#include <iterator>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "battle/objects/views/KrovObjControllerBase.h"
#include "battle/objects/views/UnitViewTimingReader.h"
#include "engine/Layout.h"
#include "framework/LayoutMisses.h"
#include "framework/ResourceLoader.h"

namespace krov {

namespace {

// The resource at `path`, or none; a named resource that is not there
// breaks the view's layout contract.
std::shared_ptr<engine::Asset> Resource(const std::string& path, std::string_view field, const engine::GameObject& view) {
    if (path.empty()) return nullptr;
    auto resource = ResourceLoader::LoadAsset(path, false);
    // A failed load is reported but does not stop the read: the null goes back to the caller and
    // is stored in the view's record like a path that was left empty.
    if (!resource)
        LayoutMisses::Report("resource " + path + " (field " + std::string(field) + ") not found under " +
                             LayoutMisses::PathOf(&view));
    return resource;
}

// What a view's part of its layout holds, read once for every view the
// layout makes: the objects and resources it names are found by each view.
struct ViewPart {
    using ObjectPath = std::optional<std::string_view>;
    struct Effect {
        // Borrows its characters instead of owning them, unlike the string beside it, so the text
        // it points into has to outlive this part.
        ObjectPath parent;
        std::string resource;
    };
    struct Bullet {
        ObjectPath parent;
        std::string resource;
        std::string finishEffectResource;
        BulletMoveType bulletMoveType;
        FxParentType hitPositionType;
        float destroyTime;
        float notCreatedInterval;
    };
    struct Animation {
        // Stays false when the layout has no such record. ReadFields then leaves the view's own
        // record as it is, so the zeros below are not copied over it.
        bool present = false;
        float animationPlayTime = 0;
        float attackTriggerTime = 0;
        float damageTriggerTime = 0;
        // NaN where the field gives none (no layout number reads as NaN).
        float bulletAnimationTime = 0;
        std::vector<Bullet> bullets;
    };
    // Slot i holds the entries of the field kEffectLists[i] names, and ReadFields hands them to
    // the view's list at the same index.
    std::vector<Effect> effects[8];
    Animation attack, special;
    // Tells a missing field from an empty list: a missing one leaves the view's _damageEffect
    // alone, an empty one gives the view a list with no entries.
    std::optional<std::vector<std::string>> damageEffect;
    float fusionDestroyAnimationTime = 0;
    UnitViewTiming viewTiming;
    ObjectPath anotherAnimatorTransform;
};

// The order here must match `lists` in ReadFields, since only the index ties a field to its list.
// Index 4 is _deadEffect in both; reordering one table alone would still compile and would put
// effects into the wrong lists.
constexpr engine::FieldKey kEffectLists[8] = {"_attackEffect",  "_preSummoningEffect", "_summoningEffect",
                                              "_moveEffect",    "_deadEffect",         "_specialIdleEffect",
                                              "_specialEffect", "_specialMoveEffect"};

ViewPart::Animation AnimationOf(const engine::Fields& fields, engine::FieldKey key) {
    ViewPart::Animation record;
    const auto pack = fields.Child(key);
    if (!pack) return record;
    record.present = true;
    record.animationPlayTime = pack->GetFloat("animationPlayTime");
    record.attackTriggerTime = pack->GetFloat("attackTriggerTime");
    record.damageTriggerTime = pack->GetFloat("damageTriggerTime");
    // NaN marks the missing field because 0 is a time the layout could really give. ReadFields
    // tests for it with isnan before copying.
    record.bulletAnimationTime = pack->GetFloat("bulletAnimationTime", std::numeric_limits<float>::quiet_NaN());
    // The braces below fill Bullet by position, so their order must follow its members. The two
    // resource strings, or the two closing floats, could be swapped without a compile error. A
    // bullet without a move type goes Forward.
    for (const engine::Fields& bullet : pack->Children("bulletOriginObjectList"))
        record.bullets.push_back(
            {bullet.ObjectPath("parent"), bullet.GetString("resource"), bullet.GetString("finishEffectResource"),
             static_cast<BulletMoveType>(bullet.GetInt("bulletMoveType", static_cast<int>(BulletMoveType::Forward))),
             static_cast<FxParentType>(bullet.GetInt("hitPositionType")), bullet.GetFloat("destroyTime"),
             bullet.GetFloat("notCreatedInterval")});
    return record;
}

// Works from the fields alone and touches no view, because the result is shared. Finding objects
// and loading resources is left to ReadFields, which does both for each view.
ViewPart ViewPartOf(const engine::Fields& fields) {
    ViewPart part;
    for (size_t i = 0; i < std::size(kEffectLists); ++i)
        for (const engine::Fields& pack : fields.Children(kEffectLists[i]))
            part.effects[i].push_back({pack.ObjectPath("parent"), pack.GetString("resource")});
    part.attack = AnimationOf(fields, "attackAnimationData");
    part.special = AnimationOf(fields, "specialAnimationData");
    if (fields.Has("_damageEffect")) part.damageEffect = fields.GetStrings("_damageEffect");
    part.fusionDestroyAnimationTime = fields.GetFloat("fusionDestroyAnimationTime");
    part.viewTiming = UnitViewTimingReader::HitPointObjectRecords(fields);
    part.anotherAnimatorTransform = fields.ObjectPath("_anotherAnimatorTransform");
    return part;
}

// A copy of timing records with lists of its own, as a fresh read makes them.
UnitViewTiming WithOwnLists(UnitViewTiming timing) {
    // Copying the timing struct copies only the pointer to each list, so both copies would still
    // share one vector. This puts a new vector with the same values behind the pointer; the list
    // must not be null, as it is dereferenced.
    const auto own = [](TriggerTimeList& list) { list = std::make_shared<std::vector<float>>(*list); };
    if (timing.hitPointObject) {
        own(timing.hitPointObject->attackAnimationData.multiAttackTriggerTimeList);
        own(timing.hitPointObject->specialAnimationData.multiAttackTriggerTimeList);
    }
    if (timing.rangeSpell) own(timing.rangeSpell->attackMultiTriggerTimeList);
    return timing;
}

}  // namespace

// Joins the shared decoded part with this one view: paths become objects of this view's layout,
// resource names become loaded assets, and plain numbers are copied across.
void KrovObjControllerBase::ReadFields(const engine::Fields& fields) {
    const engine::GameObject& view = gameObject();
    // Shared and const: other views of the layout read the same part, so whatever a view may
    // change has to be copied out of it first.
    const std::shared_ptr<const ViewPart> part = fields.Decoded<ViewPart>(&ViewPartOf);
    const auto object = [&](const ViewPart::ObjectPath& path) {
        return path ? fields.ObjectAtPath(*path) : nullptr;
    };
    std::vector<EffectPack>* const lists[8] = {&_attackEffect,  &_preSummoningEffect, &_summoningEffect,
                                               &_moveEffect,    &_deadEffect,         &_specialIdleEffect,
                                               &_specialEffect, &_specialMoveEffect};
    for (size_t i = 0; i < std::size(lists); ++i) {
        // Emptied first, so that reading the fields again replaces the entries instead of adding
        // them a second time.
        lists[i]->clear();
        for (const ViewPart::Effect& effect : part->effects[i])
            lists[i]->push_back({object(effect.parent), Resource(effect.resource, "resource", view)});
    }

    const auto animation = [&](const ViewPart::Animation& from, AnimationPack& record) {
        if (!from.present) return;
        record.animationPlayTime = from.animationPlayTime;
        record.attackTriggerTime = from.attackTriggerTime;
        record.damageTriggerTime = from.damageTriggerTime;
        // Without a time in the layout the record keeps the value it already had.
        if (!std::isnan(from.bulletAnimationTime)) record.bulletAnimationTime = from.bulletAnimationTime;
        record.bulletOriginObjectList.clear();
        for (const ViewPart::Bullet& bullet : from.bullets) {
            // The reference is good only until the next emplace_back, which may move the elements,
            // so each bullet is filled completely before the loop goes on.
            BulletPack& to = record.bulletOriginObjectList.emplace_back();
            to.parent = object(bullet.parent);
            to.resource = Resource(bullet.resource, "resource", view);
            to.finishEffectResource = Resource(bullet.finishEffectResource, "finishEffectResource", view);
            to.bulletMoveType = bullet.bulletMoveType;
            to.hitPositionType = bullet.hitPositionType;
            to.destroyTime = bullet.destroyTime;
            to.notCreatedInterval = bullet.notCreatedInterval;
        }
    };
    animation(part->attack, attackAnimationData);
    animation(part->special, specialAnimationData);

    // Without the field the view shows no hit effects; with it, empty entries are skipped.
    if (part->damageEffect) {
        _damageEffect.emplace();
        // An empty path adds a null entry, so the list keeps the field's length and order: "a", ""
        // gives two entries, the second null. Code that walks the list has to expect nulls.
        for (const std::string& path : *part->damageEffect)
            _damageEffect->push_back(Resource(path, "_damageEffect", view));
    }
    fusionDestroyAnimationTime = part->fusionDestroyAnimationTime;
    // The view gets trigger time lists of its own, so changing them reaches neither the shared
    // part nor another view.
    _viewTiming = WithOwnLists(part->viewTiming);
    _anotherAnimatorTransform = object(part->anotherAnimatorTransform);
}

}  // namespace krov
