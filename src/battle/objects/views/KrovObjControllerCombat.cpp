// The combat side of the object views: state effects, bullets and hits.

#include <cmath>
#include <iterator>

#include "battle/objects/InGameObjDataBase.h"
#include "battle/objects/views/KrovObjControllerBase.h"
#include "battle/objects/views/KrovUnitController.h"
#include "engine/Engine.h"
#include "engine/anim/Animation.h"
#include "framework/Debug.h"
#include "framework/ResourceLoader.h"
#include "framework/enums/UnitState.h"
#include "framework/enums/UnitSummonType.h"
#include "tables/battle/UnitTables.h"
#include "widgets/effects/DirectingController.h"
#include "widgets/effects/ParticleTargetPosGraphs.h"

namespace krov {

namespace {

// Turns an object view's states and hits into visible effects, bullets and sounds. State effects
// are instantiated once, kept inactive, and switched on and off by state. Bullets start when a
// trigger timer runs out: the attack or special entry point checks shooter and target, and both
// hand over to one firing routine that places, moves or attaches each configured bullet and
// schedules its finish effect. On the receiving side, a hit takes its effects from the last
// attacker's view and shows them on this one, with a short colour flash.
constexpr int64_t kTicksPerSecond = 10'000'000;
constexpr float kFinishEffectTick = 0.1f;
constexpr float kDamageFlashSeconds = 0.15f;
constexpr engine::Color kAllyHitColor{0, 0, 1, 1};
constexpr engine::Color kEnemyHitColor{1, 0, 0, 1};
// A negative x scale flips a bullet left to right; it is applied when the hit point lies to the
// left of the bullet's origin.
const engine::Vec3 kMirrored{-1, 1, 1};

// Moves a bullet linearly in world space to its hit point, then tells it to
// destroy itself.
class BulletFlight : public engine::Component {
public:
    // Both end points are fixed at launch, so the bullet flies to where the target's anchor was
    // when fired and does not follow a target that moves on.
    BulletFlight(engine::Vec3 from, engine::Vec3 to, float duration) : _from(from), _to(to), _duration(duration) {}

protected:
    void Update() override {
        _elapsed += engine::Time::deltaTime();
        // The fraction is capped at 1 so a long frame cannot overshoot: with a duration of 0.5 and
        // 0.2 elapsed it is 0.4, at 0.7 elapsed it is 1. A duration of zero or less arrives on the
        // first update.
        const float t = _duration > 0 ? std::min(1.0f, _elapsed / _duration) : 1.0f;
        gameObject().SetPosition(_from + (_to - _from) * t);
        // The flag lets the arrival run once, since the object may go on updating after it was
        // told to destroy itself.
        if (t >= 1 && !_arrived) {
            _arrived = true;
            // A bullet without a destroy component that answers still ends here.
            if (!gameObject().SendMessage("DestroyObject")) engine::Engine::Current().Destroy(&gameObject());
        }
    }

private:
    engine::Vec3 _from, _to;
    float _duration;
    float _elapsed = 0;
    bool _arrived = false;
};

// The shortest rotation that turns `from` onto `to`; opposite directions
// turn half way about the vertical axis.
engine::Quat FromToRotation(engine::Vec3 from, engine::Vec3 to) {
    // Only directions matter, so both vectors are scaled to unit length first; the dot product is
    // then the cosine of the angle between them.
    from = engine::Normalized(from);
    to = engine::Normalized(to);
    const float dot = engine::Dot(from, to);
    if (to.SqrMagnitude() == 0) return engine::Quat::Identity();
    // For opposite vectors both the cross product and 1 + dot approach zero, which would leave
    // nothing to divide by below, so a fixed half turn about y is returned instead.
    if (dot < -0.99999f) return engine::Quat{0, 1, 0, 0};
    const engine::Vec3 axis = engine::Cross(from, to);
    // The cross product with 1 + dot as w, normalised, is the half-angle form of the rotation, so
    // no trigonometry is needed. From (1,0,0) to (0,1,0): dot 0, axis (0,0,1), w 1, length about
    // 1.414, giving (0, 0, 0.707, 0.707), a quarter turn about z.
    const float w = 1 + dot;
    const float length = std::sqrt(axis.SqrMagnitude() + w * w);
    return engine::Quat{axis.x / length, axis.y / length, axis.z / length, w / length};
}

void PlaceUnder(engine::GameObject& obj, engine::GameObject* parent) {
    // Every hit and finish effect is turned the same way: the turn is worked out once.
    static const engine::Quat kTurnedAround = engine::Quat::Euler(0, 180, 0);
    // The parent is set first because the position, scale and rotation that follow are local to
    // it.
    obj.SetParent(parent, false);
    obj.SetLocalPosition({});
    obj.SetLocalScale(engine::Vec3::One());
    obj.SetLocalRotation(kTurnedAround);
}

}  // namespace

KrovObjControllerBase::EffectPackContainObject::EffectPackContainObject(engine::GameObject* instance)
    : _rootGameObject(instance),
      // Only a unit view turns with its owner: a building, camp or guardian
      // view shown as an effect keeps its own facing.
      _krovUnitController(instance->GetComponent<KrovUnitController>()) {
    // Instances are wrapped after they have been deactivated, so the search has to include
    // inactive objects. The list is gathered once here, and playing an effect needs no further
    // search.
    for (auto* particles : instance->GetComponentsInChildren<engine::ParticleSystem>(true))
        _particleSystemArray.emplace_back(particles);
}

void KrovObjControllerBase::EffectPackContainObject::SetActive(bool isActive) const {
    if (engine::GameObject* root = _rootGameObject.get()) {
        root->SetActive(isActive);
        return;
    }
    Debug::LogErrorWithAdditionalData(
        "[KrovObCOntrollerBase][EffectPackContainObject] SetActive, rootGameObject is null...", "");
}

std::optional<KrovObjControllerBase::EffectInstanceList> KrovObjControllerBase::CreateEffectPackContainObjectList(
    const std::vector<EffectPack>& packs) {
    // No configured packs gives no list at all, while packs whose prefabs could not be created
    // give a shorter or empty list. Playing either shows nothing.
    if (packs.empty()) return std::nullopt;
    EffectInstanceList instances;
    for (const EffectPack& pack : packs) {
        // A pack without its own parent hangs its effect on the view itself.
        engine::GameObject* anchor = pack.parent ? pack.parent.get() : &gameObject();
        engine::GameObject* instance = ResourceLoader::CreatePrefab(pack.resource, anchor);
        if (!instance) continue;
        // Instances start hidden; they appear when PlayEffects reaches their state.
        instance->SetActive(false);
        if (auto* directing = instance->GetComponent<DirectingController>()) directing->AdjustRenderSorting();
        instances.emplace_back(instance);
    }
    return instances;
}

const std::optional<KrovObjControllerBase::EffectInstanceList>* KrovObjControllerBase::EffectInstancesOf(
    UnitState state) const {
    static_assert(kStateSlots == static_cast<size_t>(UnitState::Remove) + 1, "one slot per state");
    // A negative state number becomes a huge unsigned value in this cast, so the single upper
    // bound check below rejects it too.
    const auto slot = static_cast<size_t>(state);
    return slot < _effectInstancesByState.size() ? &_effectInstancesByState[slot] : nullptr;
}

void KrovObjControllerBase::BuildEffectInstances() {
    // A pooled view keeps its instances.
    if (_effectInstancesBuilt) return;
    // The states not listed here keep an empty slot, which PlayEffects treats as having nothing to
    // play.
    const std::pair<UnitState, const std::vector<EffectPack>*> lists[] = {
        {UnitState::Attack, &_attackEffect},           {UnitState::SpecialIdle, &_specialIdleEffect},
        {UnitState::SpecialAttack, &_specialEffect},   {UnitState::SpecialMove, &_specialMoveEffect},
        {UnitState::PreSummoning, &_preSummoningEffect}, {UnitState::Summoning, &_summoningEffect},
        {UnitState::Move, &_moveEffect},               {UnitState::Dead, &_deadEffect}};
    for (const auto& [state, packs] : lists)
        _effectInstancesByState[static_cast<size_t>(state)] = CreateEffectPackContainObjectList(*packs);
    _effectInstancesBuilt = true;
}

void KrovObjControllerBase::PlayEffects(UnitState state) {
    // Before BuildEffectInstances has run there is nothing to hide or show.
    if (!_effectInstancesBuilt) return;
    auto hideAll = [this](UnitState listState) {
        if (const auto& instances = _effectInstancesByState[static_cast<size_t>(listState)])
            for (const EffectPackContainObject& instance : *instances) instance.SetActive(false);
    };
    // Attack and SpecialMove effects run only in their own state.
    if (state != UnitState::Attack) hideAll(UnitState::Attack);
    if (state != UnitState::SpecialMove) hideAll(UnitState::SpecialMove);
    const std::optional<EffectInstanceList>* instances = EffectInstancesOf(state);
    if (!instances || !*instances) return;
    InGameObjDataBase* model = objData();
    for (const EffectPackContainObject& instance : **instances) {
        // An effect that is itself a unit view is turned to this view's facing before it is shown,
        // so it does not appear looking the wrong way.
        if (KrovObjControllerBase* unitView = instance.krovUnitController()) unitView->SetDirection(_curDirection);
        // Hiding first restarts the effect; a running SpecialMove effect goes on.
        if (state != UnitState::SpecialMove) instance.SetActive(false);
        instance.SetActive(true);
        // The simulation speed is taken from the model each time the effect is played, so pooled
        // instances do not keep the rate of an earlier use. Without a model they keep the speed
        // they had.
        if (model)
            for (const auto& particles : instance.particleSystemArray())
                if (particles) particles->SetSimulationSpeed(model->speedRate());
    }
}

void KrovObjControllerBase::ClearBulletObjList() {
    // The list holds the laser bullets that were fired without a destroy time. One that has
    // already gone yields null and is skipped.
    for (const auto& bullet : _bulletList)
        if (engine::GameObject* live = bullet.get()) engine::Engine::Current().Destroy(live);
    _bulletList.clear();
}

float KrovObjControllerBase::AttackSpeedRateOf(const void* view) {
    const InGameObjDataBase* model = static_cast<const KrovObjControllerBase*>(view)->objData();
    return model ? model->attackSpeedRate() : 1.0f;
}

// A step off the timer each frame until it runs out, tested before each
// step: the later frames' steps the frame's countdown takes, without
// resuming the routine.
engine::Routine KrovObjControllerBase::AttackBulletAfterTrigger(float triggerTime) {
    // The attack timer runs at the model's attack speed: a trigger time of 0.6 at a rate of 2
    // takes about 0.3 seconds. A trigger time of zero or less fires without waiting.
    float remaining = triggerTime;
    if (remaining > 0) {
        remaining -= engine::Time::deltaTime() * AttackSpeedRateOf(this);
        co_await engine::Countdown(remaining, &AttackSpeedRateOf, this, true);
    }
    PlayAttackBulletObj();
}

engine::Routine KrovObjControllerBase::SpecialBulletAfterTrigger(float triggerTime,
                                                                 engine::Ref<KrovObjControllerBase> target) {
    // Unlike the attack timer, this one runs on the plain clock, so attack speed does not shift a
    // special's trigger.
    float remaining = triggerTime;
    if (remaining > 0) {
        remaining -= engine::Time::deltaTime();
        co_await engine::Countdown(remaining, &ClockRate, nullptr, true);
    }
    // The target is held as a reference across the wait and resolved only now; if it has gone,
    // null is passed on and PlaySpecialBulletObj returns without firing.
    PlaySpecialBulletObj(target.get());
}

void KrovObjControllerBase::PlayAttackBulletObj() {
    InGameObjDataBase* model = objData();
    // The target is read when the timer ends, not when it starts, so a change of target during the
    // wind-up sends the bullet to the new one.
    KrovObjControllerBase* target = _attackTargetController.get();
    if (!model || !target || model->state() > UnitState::SpecialState || !target->summonData()) return;
    const UnitState targetState = target->summonData()->state();
    if (targetState == UnitState::FusionDestroy || targetState == UnitState::Warf) return;
    // The flight lasts as long as the model's damage delay, converted from ticks: 5,000,000 ticks
    // become 0.5 seconds.
    FireBullets(attackAnimationData, *target,
                static_cast<float>(model->attackDamageTriggerTimeTicks()) / static_cast<float>(kTicksPerSecond),
                "[KrovObjControlllerBase] PlayAttackBulletObj, pack.parent is null. name= ");
}

void KrovObjControllerBase::PlaySpecialBulletObj(KrovObjControllerBase* targetController) {
    InGameObjDataBase* model = objData();
    if (!model || !targetController || !targetController->summonData()) return;
    // Stricter than the attack bullet: a target in any state numbered above SpecialState is
    // refused, not just one in FusionDestroy or Warf.
    if (model->state() > UnitState::SpecialState || targetController->summonData()->state() > UnitState::SpecialState)
        return;
    FireBullets(specialAnimationData, *targetController,
                static_cast<float>(model->specialDamageTriggerTimeTicks()) / static_cast<float>(kTicksPerSecond),
                "[KrovObjControlllerBase] PlaySpecialBulletObj, pack.parent is null. name= ");
}

// Both callers have checked that this view and the target have their models, which are read here
// without another test. The record is taken by reference because a missing parent is filled in.
void KrovObjControllerBase::FireBullets(AnimationPack& record, KrovObjControllerBase& target, float flightTime,
                                        const char* errorLog) {
    const float ownX = _summonData->curResourcePositionX();
    const float targetX = target.summonData()->curResourcePositionX();
    for (BulletPack& pack : record.bulletOriginObjectList) {
        if (!pack.parent) {
            Debug::LogErrorWithAdditionalData(errorLog, gameObject().name());
            // The fallback is stored in the pack, so later shots start from the view itself
            // without logging the error again.
            pack.parent = &gameObject();
        }
        const bool isForward =
            pack.bulletMoveType == BulletMoveType::Forward || pack.bulletMoveType == BulletMoveType::ForwardWithDirection;
        engine::GameObject* hitAnchor = target.GetFxParentTrans(pack.hitPositionType);
        // A forward bullet is left out when the target is too close for a visible flight:
        // positions 10 and 11.5 with an interval of 2 create none. The finish effect below is
        // still scheduled, so the hit is shown either way.
        if (!(isForward && std::fabs(ownX - targetX) <= pack.notCreatedInterval)) {
            engine::GameObject* bullet = CreateBullet(pack);
            // A pack whose bullet could not be created skips its finish effect as well, unlike one
            // left out for distance.
            if (!bullet) continue;
            const engine::Vec3 hitPoint = target.GetFxParentTransPos(pack.hitPositionType);
            // Positive when the origin is to the right of the hit point, so the shot goes left and
            // the bullet has to be mirrored.
            const float dx = pack.parent->position().x - hitPoint.x;
            switch (pack.bulletMoveType) {
                case BulletMoveType::Point:
                    bullet->SetPosition(hitPoint);
                    engine::Engine::Current().Destroy(bullet, pack.destroyTime);
                    if (dx > 0) bullet->SetLocalScale(kMirrored);
                    break;
                case BulletMoveType::Laser:
                    // The beam is attached to its origin so that it moves along with the shooter,
                    // keeping its world placement as it is attached.
                    bullet->SetParent(pack.parent.get(), true);
                    if (auto* laser = bullet->GetComponentInChildren<BulletLaser>(true)) laser->SetTarget(hitAnchor);
                    // A laser with a destroy time ends by itself; one without is kept in the list
                    // until ClearBulletObjList destroys it.
                    if (pack.destroyTime > 0)
                        engine::Engine::Current().Destroy(bullet, pack.destroyTime);
                    else
                        _bulletList.emplace_back(bullet);
                    break;
                case BulletMoveType::Forward:
                case BulletMoveType::ForwardWithDirection: {
                    // Playback is scaled so the animation spans the flight: an animation time of
                    // 2.5 over a flight of 0.5 seconds plays at speed 5.
                    if (auto* animator = bullet->GetComponentInChildren<engine::Animator>(true))
                        animator->SetSpeed(record.bulletAnimationTime / flightTime);
                    bullet->AddComponent<BulletFlight>(bullet->position(), hitPoint, flightTime);
                    if (dx > 0) bullet->SetLocalScale(kMirrored);
                    if (pack.bulletMoveType == BulletMoveType::ForwardWithDirection) {
                        // A mirrored bullet points along negative x, so its turn has to start from
                        // there; starting from positive x would aim it backwards.
                        const engine::Vec3 from{dx > 0 ? -1.f : 1.f, 0, 0};
                        const engine::Vec3 to = hitPoint - bullet->position();
                        bullet->SetRotation(FromToRotation(from, to));
                    }
                    break;
                }
            }
        }
        if (pack.finishEffectResource)
            StartRoutine(CreateBulletFinishEffect(flightTime, hitAnchor, pack.finishEffectResource));
    }
}

engine::GameObject* KrovObjControllerBase::CreateBullet(const BulletPack& pack) {
    if (!pack.resource) return nullptr;
    // The bullet goes under the view's parent, not the view, so it does not move or turn with the
    // shooter during its flight.
    engine::GameObject* line = gameObject().parent();
    engine::GameObject* bullet = ResourceLoader::CreatePrefab(pack.resource, line, pack.parent->position());
    // The loader places the copy at the position; the line keeps it in the battle's tree.
    if (bullet && line && bullet->parent() != line) bullet->SetParent(line, true);
    return bullet;
}

engine::Routine KrovObjControllerBase::CreateBulletFinishEffect(float createTime,
                                                                engine::Ref<engine::GameObject> createTrans,
                                                                std::shared_ptr<engine::Asset> resource) {
    float remaining = createTime;
    // Time is counted in whole steps of 0.1, with at least one wait: 0.25 goes to 0.15, 0.05 and
    // -0.05, so the effect appears after three waits, about 0.3 seconds.
    while (remaining >= 0) {
        remaining -= kFinishEffectTick;
        co_await engine::WaitSeconds(kFinishEffectTick);
    }
    if (engine::GameObject* effect = ResourceLoader::CreatePrefab(resource, createTrans.get())) {
        PlaceUnder(*effect, createTrans.get());
        AddShouldBeGoneObj(effect);
    }
}

void KrovObjControllerBase::OnDamage() {
    if (_isWarpState) return;
    ProcessingHitEffect();
    // A view without a model flashes in the enemy colour.
    if (_directingController)
        _directingController->SetAddColor(_summonData && _summonData->isAlly() ? kAllyHitColor : kEnemyHitColor);
    StartRoutine(ResetShaderColorAfter(kDamageFlashSeconds));
    if (_summonData && _summonData->tableUnitData())
        PlayRowSound(_summonData->tableUnitData()->hitSound(), 1, _summonData->tableUnitData()->hitSoundDelayTime());
}

engine::Routine KrovObjControllerBase::ResetShaderColorAfter(float seconds) {
    co_await engine::WaitSeconds(seconds);
    ResetShaderColorDirecting();
}

void KrovObjControllerBase::ProcessingHitEffect() {
    InGameObjDataBase* model = objData();
    // Sequence number 0 means no attacker is recorded, either because none was set or because its
    // effects were already shown.
    if (!model || model->lastAttackerSeq() == 0) return;
    KrovObjControllerBase* attacker = RegisteredObjView(model->lastAttackerSeq());
    // Spells and attackers without configured damage effects add nothing here; the flash and sound
    // in OnDamage do not depend on this.
    if (!attacker || !attacker->summonData() || attacker->summonData()->summonType() == UnitSummonType::Spell ||
        !attacker->_damageEffect)
        return;
    engine::GameObject* hitAnchor = GetFxParentTrans(FxParentType::FX_Hit);
    for (const auto& resource : *attacker->_damageEffect) {
        if (!resource) continue;
        if (engine::GameObject* effect = ResourceLoader::CreatePrefab(resource, hitAnchor)) {
            PlaceUnder(*effect, hitAnchor);
            AddShouldBeGoneObj(effect);
        }
    }
    // Clearing the attacker once its effects are shown keeps a later call from showing the same
    // hit again.
    model->ResetLastAttacker();
}

}  // namespace krov
