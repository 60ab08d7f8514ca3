// The object views' frame: each follows its model's facing, bar, position
// and shield. Kept in one unit, so that a frame whose model changed nothing
// costs a few comparisons rather than a chain of calls; castles and
// guardians, which do not move, rest between the model's notices of a change,
// and a unit skips its frame while its model neither moves nor tells of one.

#include <bit>
#include <cstdint>

#include "battle/objects/InGameObjDataBase.h"
#include "battle/objects/views/InGameUIProgressBase.h"
#include "battle/objects/views/KrovObjControllerBase.h"
#include "battle/objects/views/KrovUnitController.h"
#include "framework/enums/UnitState.h"

namespace krov {

[[gnu::always_inline]] inline bool KrovObjControllerBase::RestsWithoutLiveModel() {
    // A model that died never comes back to life, and a view without one
    // has nothing to follow: the view rests until it is bound again.
    if (_summonData && _summonData->state() < UnitState::Dead) return false;
    SetUpdating(false);
    return true;
}

void KrovObjControllerBase::Update() {
    if (!RestsWithoutLiveModel()) UpdateController();
}

void KrovUnitController::Update() {
    if (RestsWithoutLiveModel() || (_showsModel && _summonData->curPositionX() == _shownPositionX)) return;
    UpdateController();
}


// The frame's steps of every view, inlined into each kind's frame: a frame
// whose model changed nothing then costs no calls.
[[gnu::always_inline]] inline bool KrovObjControllerBase::FeedProgressBar(const InGameObjDataBase& model,
                                                                          bool isDirecting) {
    if (!_progressBar) return true;
    const int maxShieldHP = model.curMaxShieldHP(), shieldHP = model.curShieldHP(), hp = model.curHP();
    if (_progressBar->IsSettledAt(maxShieldHP, shieldHP, hp)) return true;
    _progressBar->UpdateValue(maxShieldHP, shieldHP, hp, isDirecting);
    return false;
}

[[gnu::always_inline]] inline bool KrovObjControllerBase::FollowModel(const InGameObjDataBase& model,
                                                                      bool isDirecting) {
    SetDirection(model.curDirection());
    return FeedProgressBar(model, isDirecting);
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
    const bool barShown = FollowModel(*model, true);
    const float x = model->curResourcePositionX();
    FollowPositionX(x);
    SetShiledEffectActive(model->curShieldHP() > 0);
    // Facing and shield now show the model; the bar may still be drawing
    // and the position still easing toward it.
    _shownPositionX = model->curPositionX();
    _showsModel = std::bit_cast<uint32_t>(gameObject().localPosition().x) == std::bit_cast<uint32_t>(x) &&
                  (barShown || _progressBar->IsSettledAt(model->curMaxShieldHP(), model->curShieldHP(),
                                                         model->curHP()));
}

void KrovBuildingController::UpdateController() {
    if (InGameObjDataBase* model = ObjDataOf(_summonData.get())) FollowModel(*model, false);
}

}  // namespace krov
