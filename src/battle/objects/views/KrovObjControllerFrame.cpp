// The object views' frame: each follows its model's facing, bar, position
// and shield. Kept in one unit, so that a frame whose model changed nothing
// costs a few comparisons rather than a chain of calls; castles and
// guardians, which do not move, rest between the model's notices of a change.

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


// The frame's steps of every view, inlined into each kind's frame: a frame
// whose model changed nothing then costs no calls.
[[gnu::always_inline]] inline void KrovObjControllerBase::FeedProgressBar(const InGameObjDataBase& model,
                                                                          bool isDirecting) {
    if (!_progressBar) return;
    const int maxShieldHP = model.curMaxShieldHP(), shieldHP = model.curShieldHP(), hp = model.curHP();
    if (!_progressBar->IsSettledAt(maxShieldHP, shieldHP, hp))
        _progressBar->UpdateValue(maxShieldHP, shieldHP, hp, isDirecting);
}

[[gnu::always_inline]] inline void KrovObjControllerBase::FollowModel(const InGameObjDataBase& model,
                                                                      bool isDirecting) {
    SetDirection(model.curDirection());
    FeedProgressBar(model, isDirecting);
}

void KrovObjControllerBase::UpdateController() {
    InGameObjDataBase* model = ObjDataOf(_summonData.get());
    if (!model) return;
    FollowModel(*model, true);
    // Castles and guardians show nothing else: once facing and bar show the
    // model, the view rests until the model tells of a change.
    if (ShowsModel(*model)) SetUpdating(false);
}

bool KrovObjControllerBase::ShowsModel(const InGameObjDataBase& model) const {
    return _curDirection == model.curDirection() &&
           (!_progressBar || _progressBar->IsSettledAt(model.curMaxShieldHP(), model.curShieldHP(), model.curHP()));
}


void KrovUnitController::UpdateController() {
    InGameObjDataBase* model = ObjDataOf(_summonData.get());
    if (!model) return;
    FollowModel(*model, true);
    FollowPositionX(model->curResourcePositionX());
    SetShiledEffectActive(model->curShieldHP() > 0);
}

void KrovBuildingController::UpdateController() {
    if (InGameObjDataBase* model = ObjDataOf(_summonData.get())) FollowModel(*model, false);
}

}  // namespace krov
