/*
 * Turns state changes of an area spell into animation and sound. Init hooks the model's delegates
 * to the On... handlers, collects the link sounds on the animator's object and ends in the ghost
 * pose, with or without a model. Most handlers go through PlayAnimation and PlayLinkSound for one
 * state; those needing a table row or a delay read them from the model. State names and hashes are
 * shared by all instances, while animator and sounds belong to one view. Removal is a delayed
 * destroy, which RemoveObject cancels before destroying at once.
 */
#include "battle/objects/views/KrovRangeSpellController.h"

#include "battle/objects/InGameRangeSpellData.h"
#include "battle/objects/views/UnitLinkSoundController.h"
#include "battle/objects/views/UnitViewTimingReader.h"
#include "engine/AnimationHash.h"
#include "engine/Engine.h"
#include "engine/Layout.h"
#include "engine/anim/Animation.h"
#include "framework/Debug.h"
#include "framework/enums/UnitState.h"
#include "tables/battle/UnitTables.h"

namespace krov {

const std::map<UnitState, std::string>& KrovRangeSpellController::aniList() {
    // Built on the first call and kept for the whole run, so the returned reference stays valid.
    // States left out here have no animation on this view.
    static const std::map<UnitState, std::string> names{
        {UnitState::Idle, "idle"},     {UnitState::PreSummoning, "presummoning"}, {UnitState::Summoning, "summoning"},
        {UnitState::Attack, "attack"}, {UnitState::SpecialAttack, "attackSp"},     {UnitState::Move, "move"},
        {UnitState::Dead, "die"}};
    return names;
}

void KrovRangeSpellController::ReadFields(const engine::Fields& fields) {
    _isAbleFlipForEnemy = fields.GetBool("_isAbleFlipForEnemy");
    // A resource without this field turns by rotation.
    flipType = static_cast<FlipType>(fields.GetInt("flipType", static_cast<int>(FlipType::Rotate)));
    _viewTiming = UnitViewTimingReader::RangeSpellRecords(fields);
}

void KrovRangeSpellController::Init(std::shared_ptr<InGameSummonDataBase> data) {
    // The base takes over the pointer that is moved here, so the code below has to read
    // _summonData and not data.
    KrovSummonControllerBase::Init(std::move(data));
    if (_summonData) {
        // An ally faces right and an enemy left, but SetDirection ignores this on resources that
        // may not flip.
        _originDirection = _summonData->isAlly() ? UnitDirection::Right : UnitDirection::Left;
        SetDirection(_originDirection);
        InGameSummonDataBase& model = *_summonData;
        // The lambdas hold a plain this and do not keep the view alive, so the model must not call
        // them once the view is gone. They call virtual handlers, so a derived view's overrides
        // are reached.
        model.setSummoningDelegate([this] { OnSummoning(); });
        model.setMoveDelegate([this] { OnMove(); });
        model.setAttackDelegate([this] { OnAttack(); });
        model.setSpecialAttackDelegate([this](bool isPlayAni) { OnSpecialAttack(isPlayAni); });
        model.setDeadDelegate([this] { OnDead(); });
        model.setRemoveDelegate([this] { OnRemove(); });
        SetLocalPositionX(model.curResourcePositionX());
        // Has to come before OnSummoningGhost below, which already reports a state to the list. A
        // reused view keeps its first collection.
        if (engine::Animator* animator = GetAnimator()) _unitLinkSoundControllerList.Collect(&animator->gameObject());
    }
    if (_aniHashDictionary.empty()) BuildAniHashDictionary();
    OnSummoningGhost();
}

void KrovRangeSpellController::BuildAniHashDictionary() {
    for (const auto& [state, name] : aniList()) _aniHashDictionary[state] = engine::AnimationNameHash(name);
}

void KrovRangeSpellController::RemoveObject() {
    // A return scheduled by the model's Remove must not hit a later use.
    CancelScheduledDestroy();
    DestroyThisObject();
}

void KrovRangeSpellController::SetDirection(UnitDirection direction) {
    // Returns before _curDirection is stored, so a view that cannot flip keeps its earlier value.
    if (!_isAbleFlipForEnemy) return;
    _curDirection = direction;
    const bool left = direction == UnitDirection::Left;
    // Left gives a yaw of 180 degrees or an x scale of -1, right gives 0 or 1. The whole scale is
    // written, so y and z become 1 as well.
    if (flipType == FlipType::Rotate)
        gameObject().SetLocalRotation(engine::Quat::Euler(0, left ? 180.f : 0.f, 0));
    else if (flipType == FlipType::Scale)
        gameObject().SetLocalScale({left ? -1.f : 1.f, 1, 1});
}

// Only these three states are handled here; summoning, moving and the special attack arrive
// through the model's delegates.
void KrovRangeSpellController::OnAnimation(UnitState state) {
    switch (state) {
        case UnitState::Idle: OnIdle(); break;
        case UnitState::Attack: OnAttack(); break;
        case UnitState::Dead: OnDead(); break;
        default: break;
    }
}

engine::Animator* KrovRangeSpellController::GetAnimator() {
    // Only a successful lookup is kept, so a view whose "Animator" child is absent searches again
    // on the next call.
    if (!_animator) {
        engine::GameObject* child = gameObject().Find("Animator");
        engine::Animator* animator = child ? child->GetComponent<engine::Animator>() : nullptr;
        if (!animator) return nullptr;
        _animator = animator;
        _animatorOriginRotationY = child->localRotation().ToEuler().y;
    }
    return _animator.get();
}

void KrovRangeSpellController::PlayAnimation(UnitState unitState, std::optional<int> layerIndex,
                                             float normalizedTime) {
    engine::Animator* animator = GetAnimator();
    if (!animator) return;
    // Covers a call that comes before the first Init has filled the table.
    if (_aniHashDictionary.empty()) BuildAniHashDictionary();
    auto hash = _aniHashDictionary.find(unitState);
    if (hash == _aniHashDictionary.end()) return;
    // The engine's animator has its states on layer 0 alone.
    if (layerIndex.value_or(0) != 0 || !animator->HasStateHash(hash->second)) return;
    // at() cannot throw here, because the hash table takes its keys from this same map.
    const std::string& name = aniList().at(unitState);
    if (layerIndex)
        animator->Play(name, *layerIndex, normalizedTime);
    else
        animator->Play(name);
}

void KrovRangeSpellController::PlayLinkSound(UnitState state) {
    _unitLinkSoundControllerList.PlaySound(state, 1);
}

void KrovRangeSpellController::SetPlayLinkSoundPitch() {
    _unitLinkSoundControllerList.SetPitch(1);
}

InGameRangeSpellData* KrovRangeSpellController::objData() const {
    // Gives null both without a model and for a model of another type.
    return dynamic_cast<InGameRangeSpellData*>(_summonData.get());
}

bool KrovRangeSpellController::WarnWithoutModel() const {
    if (_summonData) return false;
    Debug::LogWarning("Object Data is null");
    return true;
}

void KrovRangeSpellController::OnIdle() {
    PlayAnimation(UnitState::Idle, 0, 0);
    PlayLinkSound(UnitState::Idle);
}

void KrovRangeSpellController::OnSummoningGhost() {
    PlayAnimation(UnitState::PreSummoning, 0, 0);
    PlayLinkSound(UnitState::PreSummoning);
}

void KrovRangeSpellController::OnSummoning() {
    // Plays a sound but no animation, so the pose set by OnSummoningGhost stays until another
    // handler changes it.
    if (_summonData) PlaySummonSound(_summonData->summonSoundDelayTime());
}

void KrovRangeSpellController::OnSpecialAttack(bool isPlayAni) {
    if (isPlayAni) {
        WarnWithoutModel();
        PlayAnimation(UnitState::SpecialAttack, 0, 0);
        PlayLinkSound(UnitState::SpecialAttack);
    }
    // The effect sound depends on the model alone and is heard even when isPlayAni is false.
    if (_summonData) {
        const TableUnitData& row = *_summonData->tableUnitData();
        PlayEffectSound(row.attackSkillSound(), 1, row.attackSkillSoundDelayTime());
    }
}

void KrovRangeSpellController::OnMove() {
    WarnWithoutModel();
    PlayAnimation(UnitState::Move, 0, 0);
    PlayLinkSound(UnitState::Move);
}

void KrovRangeSpellController::OnAttack() {
    // Only the effect sound needs the model's row; the animation and link sound below also run for
    // a ghost.
    if (!WarnWithoutModel()) {
        const TableUnitData& row = *_summonData->tableUnitData();
        PlayEffectSound(row.attackEffectSound(), 1, row.attackEffectDelayTime());
    }
    PlayAnimation(UnitState::Attack, 0, 0);
    PlayLinkSound(UnitState::Attack);
}

void KrovRangeSpellController::OnDead() {
    WarnWithoutModel();
    PlayAnimation(UnitState::Dead, 0, 0);
    PlayLinkSound(UnitState::Dead);
}

void KrovRangeSpellController::OnRemove() {
    // Leaves the view standing for 4.5 seconds after the model is removed, unless RemoveObject
    // comes first.
    ScheduleDestroyThisObject(kReturnDelaySeconds);
}

void KrovRangeSpellController::Update() {
    // A ghost has no model to follow and stays where it was put.
    if (!_summonData) return;
    FollowModelPositionX();
}

}  // namespace krov
