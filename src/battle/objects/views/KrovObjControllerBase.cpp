/*
 * Turns a field object's model into what is seen and heard. Init prepares the view and binds its
 * handlers to the model's delegates; from then on a state change in the model calls a handler,
 * which starts the matching animation, effects and sounds and starts or stops the walking sound.
 * Parts of the resource are looked up by name under the animator and kept. The tint is shared by
 * range marking, blinking and status effects, and falls back through ResetShaderColorDirecting.
 * OnRemove winds the view down and schedules its end, while RemoveObject ends it at once.
 */
#include "battle/objects/views/KrovObjControllerBase.h"

#include <cmath>

#include "battle/objects/FieldSummonObjManager.h"
#include "battle/objects/InGameObjDataBase.h"
#include "battle/objects/views/InGameUIProgressBase.h"
#include "battle/objects/views/StatusEffectDirecting.h"
#include "battle/objects/views/UnitLinkSoundController.h"
#include "engine/AnimationHash.h"
#include "engine/Audio.h"
#include "engine/Engine.h"
#include "engine/Resources.h"
#include "engine/anim/Animation.h"
#include "engine/tween/Tween.h"
#include "framework/Debug.h"
#include "framework/EffectAudioController.h"
#include "framework/ResourceLoader.h"
#include "framework/enums/BattleEnums.h"
#include "framework/enums/BattleModeType.h"
#include "framework/enums/UnitState.h"
#include "framework/enums/UnitStatusEffectType.h"
#include "state/StorageBattle.h"
#include "tables/battle/UnitTables.h"
#include "widgets/effects/DirectingController.h"

namespace krov {

namespace {

constexpr engine::Color kRangeInColor{0.5f, 0.5f, 0.5f, 1};
constexpr engine::Color kNoAddColor{0, 0, 0, 1};
constexpr engine::Color kPreSummoningColor{0, 0, 0, 0.5f};
constexpr float kRemoveFadeSeconds = 1.5f;
// Longer than the 1.5 s fade, so the view has faded out before it is taken away.
constexpr float kReturnDelaySeconds = 3;
// Seconds reported as the animation length when there is no animator to ask.
constexpr float kNoAnimatorPlayTime = 0.3f;
// Summon sounds of a repeated request inside this window play once.
constexpr int kSummonSoundSkipMilliseconds = 1000;
// Summoned objects other than clones are heard a second after they appear.
constexpr float kSummonSoundExtraDelay = 1.0f;

}  // namespace

// The names are those of the animator's states. A state without an entry plays nothing, as
// PlayAnimation then finds no name for it. PlayAnimation also keeps pointers into this map, so it
// must stay unchanged once built.
const std::map<UnitState, std::string>& KrovObjControllerBase::aniList() {
    static const std::map<UnitState, std::string> names{
        {UnitState::PreIdle, "preidle"},       {UnitState::Idle, "idle"},
        {UnitState::PreSummoning, "presummoning"}, {UnitState::Summoning, "summoning"},
        {UnitState::Attack, "attack"},         {UnitState::SpecialIdle, "idleSp"},
        {UnitState::SpecialAttack, "attackSp"}, {UnitState::SpecialMove, "moveSp"},
        {UnitState::SpecialState, "Spstate"},  {UnitState::Move, "move"},
        {UnitState::Dead, "die"},              {UnitState::FusionDestroy, "fusionDestroy"}};
    return names;
}

const std::map<UnitState, int32_t>& KrovObjControllerBase::aniHashDictionary() {
    // Built once from aniList, so a name added there gets its hash here without further work.
    static const std::map<UnitState, int32_t> hashes = [] {
        std::map<UnitState, int32_t> built;
        for (const auto& [state, name] : aniList()) built[state] = engine::AnimationNameHash(name);
        return built;
    }();
    return hashes;
}

// Null when there is no data or it is not a field object's model, so callers test it before use.
InGameObjDataBase* KrovObjControllerBase::objData() const {
    return ObjDataOf(_summonData.get());
}

// May run again on a view that has served before: found parts are kept, while facing, sounds,
// directings, bar and warp state are set afresh. The base Init goes first because the rest reads
// _summonData.
void KrovObjControllerBase::Init(std::shared_ptr<InGameSummonDataBase> data) {
    KrovSummonControllerBase::Init(std::move(data));
    if (!_fxParentsFound) SetFxParentTrans();
    if (InGameObjDataBase* model = objData()) {
        _originDirection = model->originDirection();
        SetDirection(_originDirection);
        BindModel(*model);
        SetLocalPositionX(model->curResourcePositionX());
        if (const TableUnitData* row = model->tableUnitData()) {
            // Multiplies the scale the view has at this point instead of setting one: a size of
            // 1.2 on a scale of 1.5 gives 1.8.
            gameObject().SetLocalScale(gameObject().localScale() * row->resourceSizeControl());
            engine::Animator* animator = GetAnimator();
            // Made once per view. A later Init keeps the source together with the clip it was
            // first given.
            if (!_moveSoundSrc && animator) {
                auto* source = animator->gameObject().AddComponent<engine::AudioSource>();
                source->SetClip(ResourceLoader::LoadResource<engine::AudioClip>(row->moveSound(), false));
                _moveSoundSrc = source;
            }
        }
        _isMoveSoundOn = false;
        if (_moveSoundSrc) _moveSoundSrc->SetEnabled(false);
        if (engine::Animator* animator = GetAnimator()) _unitLinkSoundControllerList.Collect(&animator->gameObject());
    }
    if (engine::Animator* animator = GetAnimator()) animator->SetSpeed(1);
    if (engine::GameObject* child = GetChildTransform()) _originAngle = child->localRotation().ToEuler();
    BuildEffectInstances();
    // Ending comes before clearing: once the entries are gone, nothing here could reach the
    // running directings to end them.
    EndStatusEffectDirectings();
    _statusEffectDirectingDictionary.clear();
    if (_progressBar) {
        // A warp shrinks the bar's object, so it goes back to full size before it is shown for the
        // new object.
        if (engine::GameObject* bar = _progressBar->barObject()) bar->SetLocalScale(engine::Vec3::One());
        _progressBar->ActiveHpProgress();
    }
    _attackTargetController.reset();
    // Drawn once per Init and used by OnMove as the starting point of the walk animation, so that
    // units sent out together do not step in unison.
    _animationStartTime = engine::Engine::Current().viewRandom().Value();
    // A warp tween still running from before would go on scaling the unit or its bar.
    for (auto* tween : {_warpUnitTweenScale.get(), _warpProgressHPScale.get()})
        if (tween) tween->SetEnabled(false);
    _isWarpState = false;
    // A virtual call, so a derived view's own handler runs here. It comes last because it uses the
    // data, anchors, effects and sounds prepared above.
    OnPreSummoning();
}

// The delegates hold a bare `this`, so the view must outlive its binding to the model. They call
// virtual handlers, which is how derived views react to the same events. FollowModelAgain wakes a
// resting view when a shown value of the model changes.
void KrovObjControllerBase::BindModel(InGameObjDataBase& model) {
    model.setIdleDelegate([this] { OnIdle(); });
    model.setPreSummoningDelegate([this] { OnPreSummoning(); });
    model.setSummoningDelegate([this] { OnSummoning(); });
    model.setMoveDelegate([this] { OnMove(); });
    model.setSpecialIdleDelegate([this] { OnSpecialIdle(); });
    model.setSpecialStateDelegate([this] { OnSpecialState(); });
    model.setSpecialAttackDelegate([this](bool isPlayAni) { OnSpecialAttack(isPlayAni); });
    model.setSpecialMoveDelegate([this] { OnSpecialMove(); });
    model.setAttackDelegate([this] { OnAttack(); });
    model.setDeadDelegate([this] { OnDead(); });
    model.setRemoveDelegate([this] { OnRemove(); });
    model.setDamageDelegate([this] { OnDamage(); });
    model.setWarfDelegate([this] { OnWarf(); });
    model.setWarfFinishDelegate([this] { OnWarfFinish(); });
    model.setStatusEffectDelegate([this] { OnStatusEffect(); });
    model.setSetAttackTargetDelegate([this](uint64_t targetSeq) { OnSetAttackTarget(targetSeq); });
    model.setShownChangeDelegate([this] { FollowModelAgain(); });
}

void KrovObjControllerBase::EndStatusEffectDirectings() {
    // An ended directing goes back to the pool while the entry stays: one
    // that now hangs under another view shows that view's effect.
    const engine::GameObject* hit = GetFxParentTrans(FxParentType::FX_Hit);
    // Only directings still under this view's own hit anchor are ended. The dictionary entries
    // stay, and Init clears them afterwards.
    for (auto& [type, directing] : _statusEffectDirectingDictionary)
        if (directing && directing->parentTransform() == hit) directing->DirectingEnd();
    _statusEffectDirectingRemoveList.clear();
}

void KrovObjControllerBase::ResetObjList() {
    // Effect instances are switched off, not destroyed, and remain for the next use. States with
    // no instances built hold null and are skipped.
    KrovSummonControllerBase::ResetObjList();
    for (const auto& instances : _effectInstancesByState)
        if (instances)
            for (const EffectPackContainObject& instance : *instances) instance.SetActive(false);
}

void KrovObjControllerBase::RemoveObject() {
    // OnRemove schedules the end of the view 3 s ahead. That call is cancelled right after and the
    // view goes now; in the other order the scheduled call would remain and come due on a view
    // already ended.
    OnRemove();
    CancelScheduledDestroy();
    DestroyThisObject();
}

void KrovObjControllerBase::StopEffectSound() {
    StopMoveSound();
    _unitLinkSoundControllerList.StopSound();
}

// Child lookups.

engine::Animator* KrovObjControllerBase::FindAnimator() {
    // A failed search is not remembered: the error is logged with the unit's table number, or 0
    // without a row, and a later search may still succeed.
    engine::GameObject* child = gameObject().Find(ANIMATOR_NAME);
    engine::Animator* animator = child ? child->GetComponent<engine::Animator>() : nullptr;
    if (!animator) {
        const TableUnitData* row = _summonData ? _summonData->tableUnitData() : nullptr;
        Debug::LogErrorWithAdditionalData("[KrovObjControllerBase] GetAnimator, _animator is null. UnitTableNo= ",
                                          std::to_string(row ? row->no() : 0));
        return nullptr;
    }
    _animator = animator;
    // The origin is the facing the resource was made with: an animator
    // found again after the view turned keeps the first one.
    if (!_isAnimatorOriginRotationSet) _animatorOriginRotationY = child->localRotation().ToEuler().y;
    _isAnimatorOriginRotationSet = true;
    return animator;
}

// Searches by name on each call and reports nothing when the animator object or the path is
// absent. The getters below keep what it finds.
engine::GameObject* KrovObjControllerBase::FindUnderAnimator(const std::string& path) const {
    engine::GameObject* animatorObject = gameObject().Find(ANIMATOR_NAME);
    return animatorObject ? animatorObject->Find(path) : nullptr;
}

// Never null: a resource without the named child uses the view's own object, so marks and bars
// then sit at the view's origin.
engine::GameObject* KrovObjControllerBase::FindUnderAnimatorOrSelf(const std::string& path) {
    engine::GameObject* found = FindUnderAnimator(path);
    return found ? found : &gameObject();
}

engine::GameObject* KrovObjControllerBase::GetChildTransform() {
    // A miss is not kept, so a resource without this child is searched again on the next call and
    // callers must accept null.
    if (!_childTransform) _childTransform = FindUnderAnimator(TRANSFORM_NAME);
    return _childTransform.get();
}

engine::GameObject* KrovObjControllerBase::GetFXRoot() {
    if (!_fxRoot) _fxRoot = FindUnderAnimator(FX_ROOT_NAME);
    return _fxRoot.get();
}

engine::GameObject* KrovObjControllerBase::GetPossibleMarkTrans() {
    // The fallback is kept like a real find: once the view itself has been taken, the named child
    // is not searched for again.
    if (!_possibleMarkTrans) _possibleMarkTrans = FindUnderAnimatorOrSelf("AttackPossibleMarkTrans");
    return _possibleMarkTrans.get();
}

engine::GameObject* KrovObjControllerBase::GetHpProgressUiTrans() {
    if (!_hpProgressUiTrans) _hpProgressUiTrans = FindUnderAnimatorOrSelf("HpProgressUiTrans");
    return _hpProgressUiTrans.get();
}

void KrovObjControllerBase::SetFxParentTrans() {
    // Every anchor sits under the one effects root: it is found once, not once per anchor.
    const engine::GameObject* fxRoot = FindUnderAnimator(FX_ROOT_NAME);
    // The enum's names double as the child names in the resource, so renaming an FxParentType
    // value breaks the link to its anchor. A missing anchor becomes the view's own object.
    for (size_t type = 0; type < _fxParentList.size(); ++type) {
        engine::GameObject* anchor = fxRoot ? fxRoot->Find(EnumName(static_cast<FxParentType>(type))) : nullptr;
        _fxParentList[type] = anchor ? anchor : &gameObject();
    }
    _fxParentsFound = true;
}

engine::GameObject* KrovObjControllerBase::GetFxParentTrans(FxParentType type) const {
    const auto index = static_cast<size_t>(type);
    // A type outside the list gives null, and GetFxParentTransPos then answers with the zero
    // position.
    return index < _fxParentList.size() ? _fxParentList[index].get() : nullptr;
}

engine::Vec3 KrovObjControllerBase::GetFxParentTransPos(FxParentType type) const {
    engine::GameObject* anchor = GetFxParentTrans(type);
    return anchor ? anchor->position() : engine::Vec3{};
}

// Facing, marks and colours.

void KrovObjControllerBase::TurnTo(UnitDirection direction) {
    // Stored before the animator is looked up, so the facing is known even for a view that cannot
    // be turned.
    _curDirection = direction;
    // Turned from outside its frame, a resting view turns back to its model's facing.
    FollowModelAgain();
    engine::Animator* animator = GetAnimator();
    if (!animator) return;
    // Left mirrors the resource's own angle: 0 becomes 180, 180 becomes 0 and 30 becomes 150. It
    // is worked out from the original angle, not the current one, so turning left twice does not
    // turn the view back.
    const float y = direction == UnitDirection::Left ? std::fabs(_animatorOriginRotationY - 180) : _animatorOriginRotationY;
    const engine::Quat facing = engine::Quat::Euler(0, y, 0);
    animator->gameObject().SetLocalRotation(facing);
    if (_anotherAnimatorTransform) _anotherAnimatorTransform->SetLocalRotation(facing);
}

void KrovObjControllerBase::SetActiveAttackPossibleMark(bool isActive) {
    if (_attackPossibleMark) _attackPossibleMark->SetActive(isActive);
}

void KrovObjControllerBase::SetActiveFusionPossibleMark(bool isActive) {
    if (_fusionPossibleMark) _fusionPossibleMark->SetActive(isActive);
}

void KrovObjControllerBase::SetActiveSummonUnitAttackRangeIn(bool isRangeIn) {
    // Set before the reset below, which reads it to choose the colour.
    _isRangeIn = isRangeIn;
    if (!isRangeIn) {
        ResetShaderColorDirecting();
    } else if (_directingController) {
        _directingController->SetAddColor(kRangeInColor);
    }
}

void KrovObjControllerBase::SetColorBlink(bool isOn, BlinkColorType color) {
    if (_directingController) _directingController->SetColorBlink(isOn, color);
    if (!isOn) ResetShaderColorDirecting();
}

// Chooses the resting tint by priority: the Increase effect's colour, then the range colour, then
// none. A unit that leaves the range or stops blinking while under Increase thus gets the effect's
// colour back.
void KrovObjControllerBase::ResetShaderColorDirecting() {
    if (!_directingController) return;
    const auto* increase = _statusEffectDirectingDictionary.Find(UnitStatusEffectType::Increase);
    // An entry may outlast its directing, so both the entry and the pointer in it are tested.
    if (increase && *increase)
        _directingController->SetAddColor((*increase)->changeColorValue());
    else
        _directingController->SetAddColor(_isRangeIn ? kRangeInColor : kNoAddColor);
}

void KrovObjControllerBase::OnSetAttackTarget(uint64_t targetSeq) {
    // Sequence number 0 stands for no target. A number whose object has no registered view also
    // leaves the target null.
    if (targetSeq == 0) {
        _attackTargetController.reset();
        return;
    }
    _attackTargetController = RegisteredObjView(targetSeq);
}

KrovObjControllerBase* KrovObjControllerBase::RegisteredObjView(uint64_t objSeqNo) {
    const FieldSummonObjManager* registry = FieldSummonObjManager::instance();
    return registry ? ObjControllerOf(registry->GetSummonObj(objSeqNo)) : nullptr;
}

// Animation.

void KrovObjControllerBase::OnAnimation(UnitState state) {
    // Replays a state through its handler, with sounds and effects. PreSummoning, Summoning and
    // FusionDestroy are not handled here and do nothing.
    switch (state) {
        case UnitState::PreIdle: OnPreIdle(); break;
        case UnitState::Idle: OnIdle(); break;
        case UnitState::Attack: OnAttack(); break;
        case UnitState::Move: OnMove(); break;
        case UnitState::SpecialIdle: OnSpecialIdle(); break;
        case UnitState::SpecialAttack: OnSpecialAttack(true); break;
        case UnitState::SpecialMove: OnSpecialMove(); break;
        case UnitState::SpecialState: OnSpecialState(); break;
        case UnitState::Dead: OnDead(); break;
        default: break;
    }
}

void KrovObjControllerBase::PlayAnimation(UnitState unitState, int layerIndex, float normalizedTime) {
    // No two state names share a hash, so the state's hash leads back to
    // its own name: the animator is asked for that name directly.
    // aniList()'s names by the state's number, as a state change asks.
    static const auto namesByState = [] {
        std::array<const std::string*, kStateSlots> built{};
        // The index is not checked, so a state listed in aniList must have a number below
        // kStateSlots.
        for (const auto& [listed, name] : aniList()) built[static_cast<size_t>(listed)] = &name;
        return built;
    }();
    const auto slot = static_cast<size_t>(unitState);
    const std::string* name = slot < namesByState.size() ? namesByState[slot] : nullptr;
    engine::Animator* animator = name ? GetAnimator() : nullptr;
    if (!animator) return;
    // The kept entries point into one animator's state table. Another animator or a new version of
    // its states makes them stale, so they are dropped together before one is used.
    if (_statesFoundOn.get() != animator || _statesFoundVersion != animator->statesVersion()) {
        _statesFoundOn = animator;
        _statesFoundVersion = animator->statesVersion();
        _foundStates.fill(nullptr);
    }
    const engine::Animator::StateEntry*& found = _foundStates[slot];
    // Found once per state and then reused. A state the animator lacks stays null: nothing plays,
    // and the next request searches again.
    if (!found) found = animator->FindState(*name);
    if (found) animator->PlayState(*found, layerIndex, normalizedTime);
}

void KrovObjControllerBase::PlayAnimationWithName(engine::Animator* animator, const std::string& animationName,
                                                  int layerIndex, float normalizedTime) {
    // A state the controller lacks is skipped without a word.
    engine::Animator* target = animator ? animator : GetAnimator();
    if (target) target->TryPlay(animationName, layerIndex, normalizedTime);
}

bool KrovObjControllerBase::HasAnimationHash(int32_t animationHash, int /*layerIndex*/) {
    engine::Animator* animator = GetAnimator();
    // The engine's animator has one layer.
    return animator && animator->HasStateHash(animationHash);
}

float KrovObjControllerBase::GetCurrentAnimationPlayTime() {
    engine::Animator* animator = GetAnimator();
    if (!animator) return kNoAnimatorPlayTime;
    // A step of zero time lets a state requested just before take effect, so that the length read
    // below belongs to it and not to the one it replaced.
    animator->Advance(0);
    return animator->GetCurrentAnimatorStateInfo(0).length;
}

// Sounds.

void KrovObjControllerBase::PlayLinkSound(UnitState state) {
    // Views whose data is not a field object's model play at normal speed.
    _unitLinkSoundControllerList.PlaySound(state, objData() ? objData()->speedRate() : 1.0f);
}

void KrovObjControllerBase::PlayRowSound(const std::string& path, float pitch, float delaySeconds) const {
    if (_summonData) PlayEffectSound(path, pitch, delaySeconds);
}

void KrovObjControllerBase::PlayMoveSound() {
    if (!_moveSoundSrc || !_moveSoundSrc->clip()) return;
    // Once the application quits there is no effect volume: the rest of
    // that frame still steps the battle, and walking units stay silent.
    const EffectAudioController* effectAudio = EffectAudioController::instance();
    const float volume = effectAudio ? effectAudio->effectAudioVolume() : 0;
    if (volume <= 0) return;
    _isMoveSoundOn = true;
    _moveSoundSrc->volume = volume;
    _moveSoundSrc->SetEnabled(true);
    // Silences what is left of an earlier walk. The routine started next decides when the sound is
    // heard, after the row's start delay.
    _moveSoundSrc->Stop();
    _moveSoundRoutine = RestartRoutine(MoveSoundPlayer(), "MoveSoundPlayer");
}

void KrovObjControllerBase::StopMoveSound() {
    // The routine goes first, so it cannot start the source again after it is switched off.
    StopRoutine(_moveSoundRoutine);
    _isMoveSoundOn = false;
    if (_moveSoundSrc) _moveSoundSrc->SetEnabled(false);
}

float KrovObjControllerBase::WalkSpeedRateOf(const void* view) {
    // The countdown hands back the pointer untyped. The cast is valid because MoveSoundPlayer
    // passes its `this` as a KrovObjControllerBase pointer; a pointer of another type must not be
    // given.
    const InGameObjDataBase* model = static_cast<const KrovObjControllerBase*>(view)->objData();
    return model ? model->speedRate() : 1.0f;
}

// From the next frame on, a step off the timer each frame at the walking
// speed, and the sound once it runs out: the frame's countdown takes the
// steps, and resumes the routine only to play.
engine::Routine KrovObjControllerBase::MoveSoundPlayer() {
    const TableUnitData* row = _summonData ? _summonData->tableUnitData() : nullptr;
    float remaining = row ? row->moveStartSoundDelayTime() : 0;
    // Bound to `remaining`, so setting that variable after a sound starts the next wait. A delay
    // of 0.4 s at speed rate 2 runs out after about 0.2 s.
    const engine::Countdown untilSound(remaining, &WalkSpeedRateOf, this, false);
    while (true) {
        co_await untilSound;
        if (_moveSoundSrc) _moveSoundSrc->Play();
        remaining = row ? row->moveLoopDelayTime() : 0;
    }
}

// State handlers.

bool KrovObjControllerBase::WarnWithoutModel() const {
    // True tells the caller to leave out the steps that need data. The handlers still go on to
    // their animation.
    if (_summonData) return false;
    Debug::LogWarning("Object Data is null");
    return true;
}

void KrovObjControllerBase::OnPreIdle() {
    // Bullets of the previous state are cleared first in the handlers, except in the two attack
    // handlers, which leave the bullet list alone.
    ClearBulletObjList();
    PlayAnimation(UnitState::PreIdle, 0, 0);
    PlayLinkSound(UnitState::PreIdle);
    StopMoveSound();
}

void KrovObjControllerBase::OnIdle() {
    ClearBulletObjList();
    PlayAnimation(UnitState::Idle, 0, 0);
    PlayLinkSound(UnitState::Idle);
    StopMoveSound();
}

void KrovObjControllerBase::OnPreSummoning() {
    ClearBulletObjList();
    // Restarted by name because Init and the model can both ask for this state; two copies would
    // compete over the tint and the fade.
    RestartRoutine(PreSummoningDirection(), "PreSummoningDirection");
    if (_summonData && StorageBattle::instance().battleMode() != BattleModeType::Wave) {
        // In seconds: a row delay of 0.5 gives 1.5 for a summoned unit and 0.5 for a clone. In
        // wave mode no summon sound is requested.
        const float delay = _summonData->summonSoundDelayTime() + (_summonData->isClone() ? 0 : kSummonSoundExtraDelay);
        PlaySummonSound(delay, kSummonSoundSkipMilliseconds);
    }
    PlayEffects(UnitState::PreSummoning);
    PlayAnimation(UnitState::PreSummoning, 0, 0);
    PlayLinkSound(UnitState::PreSummoning);
    StopMoveSound();
}

// Keeps the unit darkened until the model leaves PreSummoning, then shows the body and fades it
// in. It checks the state once a frame, so it does not matter which state follows, and it also
// ends if the data goes away.
engine::Routine KrovObjControllerBase::PreSummoningDirection() {
    if (_directingController) _directingController->SetAddColor(kPreSummoningColor);
    while (_summonData && _summonData->state() == UnitState::PreSummoning) co_await engine::NextFrame();
    if (engine::GameObject* child = GetChildTransform()) child->SetActive(true);
    if (_directingController) _directingController->StartFadeIn(0.3f, 0.4f, 1);
}

void KrovObjControllerBase::OnSummoning() {
    ClearBulletObjList();
    PlayEffects(UnitState::Summoning);
    PlayAnimation(UnitState::Summoning, 0, 0);
    PlayLinkSound(UnitState::Summoning);
    StopMoveSound();
}

void KrovObjControllerBase::OnMove() {
    ClearBulletObjList();
    PlayEffects(UnitState::Move);
    // The start is a fraction of the animation: a drawn value of 0.25 begins a quarter of the way
    // through the walk.
    PlayAnimation(UnitState::Move, 0, _animationStartTime);
    PlayLinkSound(UnitState::Move);
    PlayMoveSound();
}

void KrovObjControllerBase::OnSpecialIdle() {
    ClearBulletObjList();
    PlayEffects(UnitState::SpecialIdle);
    PlayAnimation(UnitState::SpecialIdle, 0, 0);
    PlayLinkSound(UnitState::SpecialIdle);
    StopMoveSound();
    // The sound's pitch follows the model's speed rate, so a hastened or slowed unit sounds in
    // step with its movement.
    if (InGameObjDataBase* model = objData(); model && model->tableUnitData())
        PlayRowSound(model->tableUnitData()->idleSkillSound(), model->speedRate(),
                     model->tableUnitData()->idleSkillSoundDelayTime());
}

void KrovObjControllerBase::OnSpecialState() {
    ClearBulletObjList();
    PlayEffects(UnitState::SpecialState);
    PlayAnimation(UnitState::SpecialState, 0, 0);
    PlayLinkSound(UnitState::SpecialState);
    StopMoveSound();
}

void KrovObjControllerBase::OnSpecialMove() {
    ClearBulletObjList();
    PlayEffects(UnitState::SpecialMove);
    PlayAnimation(UnitState::SpecialMove, 0, 0);
    PlayLinkSound(UnitState::SpecialMove);
    StopMoveSound();
    if (InGameObjDataBase* model = objData(); model && model->tableUnitData())
        PlayRowSound(model->tableUnitData()->moveSkillSound(), model->speedRate(),
                     model->tableUnitData()->moveSkillSoundDelayTime());
}

void KrovObjControllerBase::OnAttack() {
    if (!WarnWithoutModel()) {
        InGameObjDataBase* model = objData();
        // A bullet needs both a configured origin object and a first target; an attack without
        // them still plays its sound, effects and animation.
        if (model && !attackAnimationData.bulletOriginObjectList.empty() && model->attackFirstTargetUnit()) {
            // A trigger time of zero or less fires at once. Otherwise the bullet waits in a
            // routine that is started, not restarted, so that a following attack does not replace
            // it.
            if (attackAnimationData.attackTriggerTime <= 0)
                PlayAttackBulletObj();
            else
                StartRoutine(AttackBulletAfterTrigger(attackAnimationData.attackTriggerTime));
        }
        if (model && model->tableUnitData())
            PlayRowSound(model->tableUnitData()->attackUnitSound(), model->attackSpeedRate(),
                         model->tableUnitData()->attackUnitDelayTime());
    }
    PlayEffects(UnitState::Attack);
    PlayAnimation(UnitState::Attack, 0, 0);
    PlayLinkSound(UnitState::Attack);
    StopMoveSound();
}

void KrovObjControllerBase::OnSpecialAttack(bool isPlayAni) {
    // With false, the bullet, effects, animation and linked sound are left out, while the walking
    // sound still stops and the row's skill sound still plays.
    if (isPlayAni) {
        InGameObjDataBase* model = objData();
        if (!WarnWithoutModel() && model && !specialAnimationData.bulletOriginObjectList.empty()) {
            if (InGameObjDataBase* target = model->specialFirstTargetUnit()) {
                // The target's view is looked up now but used after the trigger time, and may be
                // gone by then. The reference is held in place of a bare pointer for that reason.
                engine::Ref<KrovObjControllerBase> targetView(RegisteredObjView(target->objSeqNo()));
                StartRoutine(SpecialBulletAfterTrigger(specialAnimationData.attackTriggerTime, targetView));
            }
        }
        PlayEffects(UnitState::SpecialAttack);
        PlayAnimation(UnitState::SpecialAttack, 0, 0);
        PlayLinkSound(UnitState::SpecialAttack);
    }
    StopMoveSound();
    if (InGameObjDataBase* model = objData(); model && model->tableUnitData())
        PlayRowSound(model->tableUnitData()->attackSkillSound(), model->attackSpeedRate(),
                     model->tableUnitData()->attackSkillSoundDelayTime());
}

// Shows the death only. The bar, the status directings and the view itself are dealt with in
// OnRemove, or by a derived view.
void KrovObjControllerBase::OnDead() {
    ClearBulletObjList();
    if (_summonData && _summonData->tableUnitData())
        PlayRowSound(_summonData->tableUnitData()->deadSound(), 1, _summonData->tableUnitData()->deadSoundDelayTime());
    PlayEffects(UnitState::Dead);
    PlayAnimation(UnitState::Dead, 0, 0);
    PlayLinkSound(UnitState::Dead);
    StopMoveSound();
}

void KrovObjControllerBase::OnRemove() {
    _isWarpState = false;
    ClearBulletObjList();
    StopMoveSound();
    // Switching the blink off also resets the tint, so this comes before the fade-out begins.
    SetColorBlink(false, BlinkColorType::Red);
    SetActiveAttackPossibleMark(false);
    SetActiveFusionPossibleMark(false);
    if (_directingController) _directingController->StartFadeOut(kRemoveFadeSeconds);
    // Done now and not when the view goes, so that the pooled directings are free for other views
    // during the 3 s wait.
    EndStatusEffectDirectings();
    if (_progressBar) _progressBar->DeactiveHpProgress();
    // Leaves time for the 1.5 s fade and the bar's own 2 s hiding delay to finish first.
    // RemoveObject cancels this call when the view must go at once.
    ScheduleDestroyThisObject(kReturnDelaySeconds);
}

}  // namespace krov
