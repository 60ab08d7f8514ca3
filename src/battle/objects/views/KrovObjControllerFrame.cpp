// The object views' frame: each follows its model's facing, bar, position
// and shield. Kept in one unit, so that a frame whose model changed nothing
// costs a few comparisons rather than a chain of calls.

#include "battle/objects/InGameObjDataBase.h"
#include "battle/objects/views/InGameUIProgressBase.h"
#include "battle/objects/views/KrovObjControllerBase.h"
#include "battle/objects/views/KrovUnitController.h"
#include "framework/enums/UnitState.h"

namespace krov {

void KrovObjControllerBase::Update() {
    // A model that died never comes back to life, and a view without one
    // has nothing to follow: the view rests until it is bound again.
    if (!_summonData || _summonData->state() >= UnitState::Dead) {
        SetUpdating(false);
        return;
    }
    UpdateController();
}

void KrovObjControllerBase::UpdateController() {
    InGameObjDataBase* model = ObjDataOf(_summonData.get());
    if (!model) return;
    SetDirection(model->curDirection());
    FeedProgressBar(*model, true);
}

void KrovObjControllerBase::FeedProgressBar(const InGameObjDataBase& model, bool isDirecting) {
    if (!_progressBar) return;
    const int maxShieldHP = model.curMaxShieldHP(), shieldHP = model.curShieldHP(), hp = model.curHP();
    if (!_progressBar->IsSettledAt(maxShieldHP, shieldHP, hp))
        _progressBar->UpdateValue(maxShieldHP, shieldHP, hp, isDirecting);
}

void KrovUnitController::UpdateController() {
    KrovObjControllerBase::UpdateController();
    InGameObjDataBase* model = ObjDataOf(_summonData.get());
    if (!model) return;
    FollowModelPositionX();
    SetShiledEffectActive(model->curShieldHP() > 0);
}

void KrovBuildingController::UpdateController() {
    InGameObjDataBase* model = ObjDataOf(_summonData.get());
    if (!model) return;
    SetDirection(model->curDirection());
    FeedProgressBar(*model, false);
}

}  // namespace krov
