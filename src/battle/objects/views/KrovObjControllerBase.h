#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "battle/objects/KrovSummonControllerBase.h"
#include "engine/Math.h"

namespace engine {
class Animator;
class AudioSource;
}  // namespace engine

namespace krov {

class InGameObjDataBase;
class InGameUIProgressBase;
class StatusEffectDirecting;
class UnitLinkSoundController;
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
    static constexpr const char* ANIMATOR_NAME = "Animator";
    static constexpr const char* TRANSFORM_NAME = "Transform_obj";
    static constexpr const char* FX_ROOT_NAME = "FX_Root";

    void Init(std::shared_ptr<InGameSummonDataBase> data) override;
    void RemoveObject() override;
    void StopEffectSound() override;

    virtual void SetUIRoot(engine::GameObject* root) { _uiRoot = root; }
    virtual void SetProgressBar(InGameUIProgressBase* progressBar) { _progressBar = progressBar; }
    virtual void OnPreIdle();
    virtual void OnIdle();
    virtual void OnPreSummoning();
    virtual void OnSummoning();
    virtual void OnMove();
    virtual void OnSpecialIdle();
    virtual void OnSpecialState();
    virtual void OnSpecialAttack(bool isPlayAni);
    virtual void OnSpecialMove();
    virtual void OnAttack();
    virtual void OnDead();
    virtual void OnRemove();
    virtual void UpdateController();

    void SetAttackPossibleMark(engine::GameObject* obj) { _attackPossibleMark = obj; }
    void SetFusionPossibleMark(engine::GameObject* obj) { _fusionPossibleMark = obj; }
    void SetActiveAttackPossibleMark(bool isActive);
    void SetActiveFusionPossibleMark(bool isActive);
    void SetActiveSummonUnitAttackRangeIn(bool isRangeIn);
    void SetColorBlink(bool isOn, BlinkColorType color);
    void ResetShaderColorDirecting();
    void SetDirection(UnitDirection direction);
    void OnSetAttackTarget(uint64_t targetSeq);

    void OnAnimation(UnitState state);
    void PlayAnimation(UnitState unitState, int layerIndex, float normalizedTime);
    void PlayAnimationWithName(engine::Animator* animator, const std::string& animationName, int layerIndex,
                               float normalizedTime);
    bool HasAnimationHash(int32_t animationHash, int layerIndex);
    float GetCurrentAnimationPlayTime();
    void PlayLinkSound(UnitState state);
    void PlayMoveSound();
    void StopMoveSound();

    engine::Animator* GetAnimator();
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
    KrovObjControllerBase* attackTargetController() const { return _attackTargetController.get(); }
    bool isMoveSoundOn() const { return _isMoveSoundOn; }
    engine::AudioSource* moveSoundSource() const { return _moveSoundSrc.get(); }
    // The status effects shown on this view, by type.
    std::map<UnitStatusEffectType, engine::Ref<StatusEffectDirecting>>& statusEffectDirectings() {
        return _statusEffectDirectingDictionary;
    }

    // The animation state name of each state an object view shows, and its hash.
    static const std::map<UnitState, std::string>& aniList();
    static const std::map<UnitState, int32_t>& aniHashDictionary();

    // Configured on the resource: a second display that turns with the animator.
    engine::Ref<engine::GameObject> _anotherAnimatorTransform;

protected:
    void Update() override;
    // Bullets are kept until the next state change.
    void ClearBullets();
    void PlayRowSound(const std::string& path, float pitch, float delaySeconds) const;
    // Prepares a state without a bound model (lobby previews) or warns.
    bool WarnWithoutModel() const;
    void EndStatusEffectDirectings();

    std::map<FxParentType, engine::Ref<engine::GameObject>> _fxParentList;
    engine::Vec3 _originAngle{};
    InGameUIProgressBase* _progressBar = nullptr;
    engine::Ref<engine::GameObject> _uiRoot;
    engine::Ref<engine::GameObject> _attackPossibleMark;
    engine::Ref<engine::GameObject> _fusionPossibleMark;
    std::map<UnitStatusEffectType, engine::Ref<StatusEffectDirecting>> _statusEffectDirectingDictionary;
    std::vector<UnitStatusEffectType> _statusEffectDirectingRemoveList;
    bool _isRangeIn = false;
    float _animationStartTime = 0;
    engine::Ref<engine::AudioSource> _moveSoundSrc;
    bool _isMoveSoundOn = false;
    engine::Ref<KrovObjControllerBase> _attackTargetController;
    std::vector<engine::Ref<engine::GameObject>> _bulletList;
    std::vector<engine::Ref<UnitLinkSoundController>> _unitLinkSoundControllerList;
    bool _isLinkSoundListSet = false;
    bool _isWarpState = false;
    float _animatorOriginRotationY = 0;

private:
    void SetFxParentTrans();
    engine::GameObject* FindUnderAnimator(const std::string& path) const;
    engine::GameObject* FindUnderAnimatorOrSelf(const std::string& path);
    void BindModel(InGameObjDataBase& model);
    engine::Routine PreSummoningDirection();
    engine::Routine MoveSoundPlayer();

    engine::Ref<engine::Animator> _animator;
    engine::Ref<engine::GameObject> _childTransform;
    engine::Ref<engine::GameObject> _fxRoot;
    engine::Ref<engine::GameObject> _possibleMarkTrans;
    engine::Ref<engine::GameObject> _hpProgressUiTrans;
};

}  // namespace krov
