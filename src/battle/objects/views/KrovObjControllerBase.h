#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "battle/objects/KrovSummonControllerBase.h"
#include "battle/objects/views/UnitLinkSoundController.h"
#include "engine/Math.h"
#include "engine/anim/Animation.h"
#include "framework/Enum.h"
#include "framework/OrderedMap.h"
#include "state/records/battleobjects/UnitControllerData.h"

namespace engine {
class Animator;
class Asset;
class AudioSource;
class ParticleSystem;
class TweenScale;
}  // namespace engine

namespace krov {

enum class LineType : int;
enum class UnitState : int;
enum class UnitStatusEffectType : int;

class InGameObjDataBase;
class InGameUIProgressBase;
class StatusEffectDirecting;
enum class BlinkColorType : int;

// Effect anchor points under "FX_Root" of an object view.
#define KROV_ENUM_FxParentType(X) \
    X(None, 0) X(FX_Top, 1) X(FX_Bottom, 2) X(FX_Hit, 3) X(FX_Center, 4) X(FX_Bullet, 5) X(FX_Shield, 6) X(Count, 7)
KROV_DECLARE_ENUM(FxParentType)

// The view of an object with hit points: it follows its model's facing and
// bar every frame until the model dies, plays each state's animation and
// sounds, and fades out and returns to its pool after the model's removal.
class KrovObjControllerBase : public KrovSummonControllerBase {
public:
    using StatusEffectDirectingDictionary = OrderedMap<UnitStatusEffectType, engine::Ref<StatusEffectDirecting>>;
    // One configured effect of a state: instantiated under parent (or the view).
    struct EffectPack {
        engine::Ref<engine::GameObject> parent;
        std::shared_ptr<engine::Asset> resource;
    };
    // One effect instance with what playing it touches.
    class EffectPackContainObject {
    public:
        explicit EffectPackContainObject(engine::GameObject* instance);
        void SetActive(bool isActive) const;
        engine::GameObject* gameObject() const { return _rootGameObject.get(); }
        KrovObjControllerBase* krovUnitController() const { return _krovUnitController.get(); }
        const std::vector<engine::Ref<engine::ParticleSystem>>& particleSystemArray() const {
            return _particleSystemArray;
        }

    private:
        engine::Ref<engine::GameObject> _rootGameObject;
        engine::Ref<KrovObjControllerBase> _krovUnitController;
        std::vector<engine::Ref<engine::ParticleSystem>> _particleSystemArray;
    };
    struct BulletPack {
        engine::Ref<engine::GameObject> parent;
        std::shared_ptr<engine::Asset> resource;
        std::shared_ptr<engine::Asset> finishEffectResource;
        BulletMoveType bulletMoveType = BulletMoveType::Forward;
        FxParentType hitPositionType = FxParentType::None;
        float destroyTime = 0;
        float notCreatedInterval = 0;
    };
    struct AnimationPack {
        float animationPlayTime = 0;
        float attackTriggerTime = 0;
        float damageTriggerTime = 0;
        float bulletAnimationTime = 2.5f;
        std::vector<BulletPack> bulletOriginObjectList;
    };
    using EffectInstanceList = std::vector<EffectPackContainObject>;

    static constexpr const char* ANIMATOR_NAME = "Animator";
    static constexpr const char* TRANSFORM_NAME = "Transform_obj";
    static constexpr const char* FX_ROOT_NAME = "FX_Root";

    void Init(std::shared_ptr<InGameSummonDataBase> data) override;
    void ReadFields(const engine::Fields& fields) override;
    KrovObjControllerBase* AsObjController() override { return this; }
    void ResetObjList() override;
    void RemoveObject() override;
    void StopEffectSound() override;

    virtual void SetUIRoot(engine::GameObject* root) { _uiRoot = root; }
    virtual void SetProgressBar(InGameUIProgressBase* progressBar) {
        _progressBar = progressBar;
        FollowModelAgain();
    }
    virtual void OnPreIdle();
    virtual void OnIdle();
    virtual void OnPreSummoning();
    virtual void OnSummoning();
    virtual void OnMove();
    // The model took damage: the last attacker's hit effects, a flash and the hit sound.
    virtual void OnDamage();
    virtual void OnSpecialIdle();
    virtual void OnSpecialState();
    virtual void OnSpecialAttack(bool isPlayAni);
    virtual void OnSpecialMove();
    virtual void OnAttack();
    virtual void OnDead();
    virtual void OnWarf();
    virtual void OnWarfFinish();
    virtual void OnRemove();
    virtual void UpdateController();
    // Shows the model's status effects and slows the view by their rates.
    void OnStatusEffect();
    void SetPlayLinkSoundPitch(float speedRate);

    void SetAttackPossibleMark(engine::GameObject* obj) { _attackPossibleMark = obj; }
    void SetFusionPossibleMark(engine::GameObject* obj) { _fusionPossibleMark = obj; }
    void SetActiveAttackPossibleMark(bool isActive);
    void SetActiveFusionPossibleMark(bool isActive);
    void SetActiveSummonUnitAttackRangeIn(bool isRangeIn);
    void SetColorBlink(bool isOn, BlinkColorType color);
    void ResetShaderColorDirecting();
    void SetDirection(UnitDirection direction) {
        if (direction != _curDirection) TurnTo(direction);
    }
    void OnSetAttackTarget(uint64_t targetSeq);

    void OnAnimation(UnitState state);
    void PlayAnimation(UnitState unitState, int layerIndex, float normalizedTime);
    void PlayAnimationWithName(engine::Animator* animator, const std::string& animationName, int layerIndex,
                               float normalizedTime);
    bool HasAnimationHash(int32_t animationHash, int layerIndex);
    float GetCurrentAnimationPlayTime();
    void PlayLinkSound(UnitState state);
    // Combat directing: state effects, bullets in time with the model and
    // the attacker's hit effects on this view.
    std::optional<EffectInstanceList> CreateEffectPackContainObjectList(const std::vector<EffectPack>& packs);
    void PlayEffects(UnitState state);
    void PlayAttackBulletObj();
    void PlaySpecialBulletObj(KrovObjControllerBase* targetController);
    engine::GameObject* CreateBullet(const BulletPack& pack);
    void ProcessingHitEffect();
    void ClearBulletObjList();
    void PlayMoveSound();
    void StopMoveSound();

    // The animator under "Animator", found once (and again after it is
    // destroyed); none, with an error logged at each ask, while there is none.
    engine::Animator* GetAnimator() {
        if (engine::Animator* animator = _animator.get()) return animator;
        return FindAnimator();
    }
    engine::GameObject* GetChildTransform();
    engine::GameObject* GetFXRoot();
    engine::GameObject* GetPossibleMarkTrans();
    engine::GameObject* GetHpProgressUiTrans();
    engine::GameObject* GetFxParentTrans(FxParentType type) const;
    engine::Vec3 GetFxParentTransPos(FxParentType type) const;

    InGameObjDataBase* objData() const;
    InGameUIProgressBase* progressBar() const { return _progressBar; }
    engine::GameObject* attackPossibleMark() const { return _attackPossibleMark.get(); }
    engine::GameObject* fusionPossibleMark() const { return _fusionPossibleMark.get(); }
    engine::GameObject* childTransform() { return GetChildTransform(); }
    engine::Vec3 originAngle() const { return _originAngle; }
    KrovObjControllerBase* attackTargetController() const { return _attackTargetController.get(); }
    bool isMoveSoundOn() const { return _isMoveSoundOn; }
    engine::AudioSource* moveSoundSource() const { return _moveSoundSrc.get(); }
    // The status effects shown on this view, by type in the order they were first shown.
    const StatusEffectDirectingDictionary& statusEffectDirectings() const { return _statusEffectDirectingDictionary; }

    // The animation state name of each state an object view shows, and its hash.
    static const std::map<UnitState, std::string>& aniList();
    static const std::map<UnitState, int32_t>& aniHashDictionary();

    // Configured on the resource.
    engine::Ref<engine::GameObject> _anotherAnimatorTransform;
    std::vector<EffectPack> _attackEffect, _preSummoningEffect, _summoningEffect, _moveEffect, _deadEffect,
        _specialIdleEffect, _specialEffect, _specialMoveEffect;
    AnimationPack attackAnimationData;
    AnimationPack specialAnimationData;
    // Shown on the objects this view hits; empty entries are skipped.
    std::optional<std::vector<std::shared_ptr<engine::Asset>>> _damageEffect;
    float fusionDestroyAnimationTime = 0;

protected:
    // Hands the model's shield and hit points to the bar, unless the bar
    // already settled at them; true when it had (or there is no bar).
    bool FeedProgressBar(const InGameObjDataBase& model, bool isDirecting);
    // Turns to the model's facing and feeds the bar: what every object view
    // follows each frame. True when the bar already showed the model.
    bool FollowModel(const InGameObjDataBase& model, bool isDirecting);
    // The facing and the bar show the model as it is.
    bool ShowsModel(const InGameObjDataBase& model) const;
    // Rests a view whose model died or that has none; true when it did.
    bool RestsWithoutLiveModel();
    void Update() override;
    void PlayRowSound(const std::string& path, float pitch, float delaySeconds) const;
    // Prepares a state without a bound model (lobby previews) or warns.
    bool WarnWithoutModel() const;
    void EndStatusEffectDirectings();

    // One slot per unit state number, for what a state change looks up.
    static constexpr size_t kStateSlots = 15;
    // The effect instances of each state a view plays effects in: none for a
    // state without configured effects.
    std::array<std::optional<EffectInstanceList>, kStateSlots> _effectInstancesByState;
    // Set once the instances are built: a pooled view keeps them.
    bool _effectInstancesBuilt = false;
    // The effect anchors by type, found once per pooled view: a view keeps
    // its children across uses.
    std::array<engine::Ref<engine::GameObject>, static_cast<size_t>(FxParentType::Count)> _fxParentList;
    bool _fxParentsFound = false;
    // The display child's local angles when the view was last bound.
    engine::Vec3 _originAngle;
    InGameUIProgressBase* _progressBar = nullptr;
    engine::Ref<engine::GameObject> _uiRoot;
    engine::Ref<engine::GameObject> _attackPossibleMark;
    engine::Ref<engine::GameObject> _fusionPossibleMark;
    StatusEffectDirectingDictionary _statusEffectDirectingDictionary;
    std::vector<UnitStatusEffectType> _statusEffectDirectingRemoveList;
    bool _isRangeIn = false;
    float _animationStartTime = 0;
    engine::Ref<engine::AudioSource> _moveSoundSrc;
    bool _isMoveSoundOn = false;
    // The move sound's routine, stopped through its handle at every change
    // of state: a stop by name would search every routine running.
    engine::RoutineHandle _moveSoundRoutine;
    engine::Ref<KrovObjControllerBase> _attackTargetController;
    std::vector<engine::Ref<engine::GameObject>> _bulletList;
    UnitLinkSoundControllerList _unitLinkSoundControllerList;
    engine::Ref<engine::TweenScale> _warpUnitTweenScale;
    engine::Ref<engine::TweenScale> _warpProgressHPScale;
    bool _isWarpState = false;
    float _animatorOriginRotationY = 0;
    bool _isAnimatorOriginRotationSet = false;

private:
    // The object view registered under a sequence number; none without one,
    // or once the registry is gone as the application quits.
    static KrovObjControllerBase* RegisteredObjView(uint64_t objSeqNo);
    void TurnTo(UnitDirection direction);
    engine::Animator* FindAnimator();
    void SetFxParentTrans();
    engine::GameObject* FindUnderAnimator(const std::string& path) const;
    engine::GameObject* FindUnderAnimatorOrSelf(const std::string& path);
    void BindModel(InGameObjDataBase& model);
    void BuildEffectInstances();
    // The slot of a state's effect instances; none for a number outside the states.
    const std::optional<EffectInstanceList>* EffectInstancesOf(UnitState state) const;
    void SetWarpTweenScaleDirecting(engine::Ref<engine::TweenScale>& tweenScale, engine::GameObject* targetObject,
                                    float duration, engine::Vec3 targetScale);
    void ShowWarpSuccessEffect(LineType line, int tileNo);
    void FireBullets(AnimationPack& record, KrovObjControllerBase& target, float flightTime, const char* errorLog);
    engine::Routine AttackBulletAfterTrigger(float triggerTime);
    engine::Routine SpecialBulletAfterTrigger(float triggerTime, engine::Ref<KrovObjControllerBase> target);
    // The rates the views' timers run at, for the frame's countdowns: the
    // model's attack or walking speed (1 without a model), or the plain clock.
    static float AttackSpeedRateOf(const void* view);
    static float WalkSpeedRateOf(const void* view);
    static float ClockRate(const void*) { return 1.0f; }
    engine::Routine CreateBulletFinishEffect(float createTime, engine::Ref<engine::GameObject> createTrans,
                                             std::shared_ptr<engine::Asset> resource);
    engine::Routine ResetShaderColorAfter(float seconds);
    engine::Routine PreSummoningDirection();
    engine::Routine MoveSoundPlayer();

    engine::Ref<engine::Animator> _animator;
    // The animator's state of each unit state, found once on the animator
    // and set of states they were found in: a state change plays it without
    // the name lookup.
    // A state the animator lacks is looked for again at the next change.
    engine::Ref<engine::Animator> _statesFoundOn;
    uint32_t _statesFoundVersion = 0;
    std::array<const engine::Animator::StateEntry*, kStateSlots> _foundStates{};
    engine::Ref<engine::GameObject> _childTransform;
    engine::Ref<engine::GameObject> _fxRoot;
    engine::Ref<engine::GameObject> _possibleMarkTrans;
    engine::Ref<engine::GameObject> _hpProgressUiTrans;
};

}  // namespace krov
