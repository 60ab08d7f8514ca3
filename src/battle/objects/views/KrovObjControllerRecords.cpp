// The combat records an object view's resource configures: state effects,
// the attack and special animation records with their bullets, the hit
// effects it shows on its victims, the second display transform, and the
// timing records the battle copies from them.

#include <memory>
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
    if (!resource)
        LayoutMisses::Report("resource " + path + " (field " + std::string(field) + ") not found under " +
                             LayoutMisses::PathOf(&view));
    return resource;
}

std::shared_ptr<engine::Asset> ResourceNamed(const engine::Fields& fields, engine::FieldKey key,
                                             const engine::GameObject& view) {
    return Resource(fields.GetString(key), key.name(), view);
}

}  // namespace

void KrovObjControllerBase::ReadFields(const engine::Fields& fields) {
    const engine::GameObject& view = gameObject();
    const auto effects = [&](engine::FieldKey key, std::vector<EffectPack>& packs) {
        packs.clear();
        for (const engine::Fields& pack : fields.Children(key))
            packs.push_back({pack.GetObject("parent"), ResourceNamed(pack, "resource", view)});
    };
    effects("_attackEffect", _attackEffect);
    effects("_preSummoningEffect", _preSummoningEffect);
    effects("_summoningEffect", _summoningEffect);
    effects("_moveEffect", _moveEffect);
    effects("_deadEffect", _deadEffect);
    effects("_specialIdleEffect", _specialIdleEffect);
    effects("_specialEffect", _specialEffect);
    effects("_specialMoveEffect", _specialMoveEffect);

    const auto animation = [&](engine::FieldKey key, AnimationPack& record) {
        const auto pack = fields.Child(key);
        if (!pack) return;
        record.animationPlayTime = pack->GetFloat("animationPlayTime");
        record.attackTriggerTime = pack->GetFloat("attackTriggerTime");
        record.damageTriggerTime = pack->GetFloat("damageTriggerTime");
        record.bulletAnimationTime = pack->GetFloat("bulletAnimationTime", record.bulletAnimationTime);
        record.bulletOriginObjectList.clear();
        for (const engine::Fields& bullet : pack->Children("bulletOriginObjectList")) {
            BulletPack& to = record.bulletOriginObjectList.emplace_back();
            to.parent = bullet.GetObject("parent");
            to.resource = ResourceNamed(bullet, "resource", view);
            to.finishEffectResource = ResourceNamed(bullet, "finishEffectResource", view);
            to.bulletMoveType = static_cast<BulletMoveType>(
                bullet.GetInt("bulletMoveType", static_cast<int>(BulletMoveType::Forward)));
            to.hitPositionType = static_cast<FxParentType>(bullet.GetInt("hitPositionType"));
            to.destroyTime = bullet.GetFloat("destroyTime");
            to.notCreatedInterval = bullet.GetFloat("notCreatedInterval");
        }
    };
    animation("attackAnimationData", attackAnimationData);
    animation("specialAnimationData", specialAnimationData);

    // Without the field the view shows no hit effects; with it, empty entries are skipped.
    if (fields.Has("_damageEffect")) {
        _damageEffect.emplace();
        for (const std::string& path : fields.GetStrings("_damageEffect"))
            _damageEffect->push_back(Resource(path, "_damageEffect", view));
    }
    fusionDestroyAnimationTime = fields.GetFloat("fusionDestroyAnimationTime");
    _viewTiming = UnitViewTimingReader::HitPointObjectRecords(fields);
    _anotherAnimatorTransform = fields.GetObject("_anotherAnimatorTransform");
}

}  // namespace krov
