/*
 * Adds shield, warp and fusion behaviour for units, and a first state for buildings, on top of the
 * shared object view. The shield object is made on first need and then only switched on and off,
 * with _isShieldEffectOn remembering the last request.
 */
#include "battle/objects/views/KrovUnitController.h"

#include "battle/objects/InGameObjDataBase.h"
#include "battle/objects/views/InGameUIProgressBase.h"
#include "framework/ResourceLoader.h"
#include "framework/enums/UnitState.h"

namespace krov {

void KrovUnitController::Init(std::shared_ptr<InGameSummonDataBase> data) {
    // Without a model not even the base is initialised, unlike the building view below.
    if (!data) return;
    KrovObjControllerBase::Init(std::move(data));
    _summonData->setFusionDestroyDelegate([this] { OnFusionDestroy(); });
    OnAnimation(_summonData->state());
}

void KrovUnitController::ShowShieldEffect(bool isActive) {
    _isShieldEffectOn = isActive;
    if (isActive) {
        if (!_shieldEffectObj)
            _shieldEffectObj =
                ResourceLoader::CreatePrefab(SHIELD_EFFECT_PATH, GetFxParentTrans(FxParentType::FX_Shield), false);
        if (_shieldEffectObj) _shieldEffectObj->SetActive(true);
    } else if (_shieldEffectObj) {
        _shieldEffectObj->SetActive(false);
    }
}

void KrovUnitController::OnWarf() {
    // Only the object is hidden; the flag keeps the last request, and OnWarfFinish decides from
    // the model whether to show it again.
    if (_shieldEffectObj) _shieldEffectObj->SetActive(false);
    KrovObjControllerBase::OnWarf();
}

void KrovUnitController::OnWarfFinish() {
    KrovObjControllerBase::OnWarfFinish();
    // The shield may have been used up meanwhile, so the current value counts: 0 keeps it hidden.
    if (_shieldEffectObj) _shieldEffectObj->SetActive(objData() && objData()->curShieldHP() > 0);
}

void KrovUnitController::OnRemove() {
    // With the flag cleared, the next SetShiledEffectActive(true) counts as a change and shows the
    // shield again.
    _isShieldEffectOn = false;
    if (_shieldEffectObj) _shieldEffectObj->SetActive(false);
    KrovObjControllerBase::OnRemove();
}

void KrovUnitController::OnFusionDestroy() {
    PlayAnimation(UnitState::FusionDestroy, 0, 0);
    PlayEffects(UnitState::FusionDestroy);
    PlayLinkSound(UnitState::FusionDestroy);
    StopMoveSound();
}

void KrovBuildingController::Init(std::shared_ptr<InGameSummonDataBase> data) {
    KrovObjControllerBase::Init(std::move(data));
    // Without a model there is no state to show.
    if (_summonData) OnAnimation(_summonData->state());
}

}  // namespace krov
