/*
 * Ties a pooled display object to the model of one field object, places it on its line and later
 * hands it back to the pool. Init lets go of a previous model, registers the view, places it and
 * only then binds it and listens for state changes. DestroyThisObject takes the view out of the
 * registry, releases the model and hides the object, either directly or through a named delayed
 * routine.
 */
#include "battle/objects/KrovSummonControllerBase.h"

#include <cmath>

#include "battle/objects/FieldSummonObjManager.h"
#include "battle/objects/InGameSummonDataBase.h"
#include "engine/Engine.h"
#include "framework/ResourceLoader.h"
#include "framework/enums/BattleEnums.h"
#include "framework/enums/UnitSummonType.h"
#include "tables/battle/CardTables.h"
#include "tables/battle/UnitTables.h"
#include "widgets/effects/DirectingController.h"

namespace krov {

namespace {

// The summon sound's text: the card row's own string when the model's copy
// matches one of the row's two sounds, the model's copy otherwise.
const std::string& SummonSoundText(const InGameSummonDataBase& model) {
    // Returned by reference throughout, because missing sounds are remembered by where their text
    // lives; returning a copy would give a new place at each call.
    const std::string& sound = model.summonSoundName();
    if (const TableCardData* row = model.tableCardData()) {
        if (row->startUnitSound() == sound) return row->startUnitSound();
        if (row->startEffectSound() == sound) return row->startEffectSound();
    }
    return sound;
}

// Random depth of a unit keeps units of one height band apart in z:
// ground units draw in front of flying ones.
float RandomDepth(uint64_t objSeqNo, const TableUnitData* unitRow) {
    // The depth follows from the sequence number, so one object gets the same z each time. Flying
    // units span -18 to -7 and ground units -6 to 18, so the bands never overlap; sequence number
    // 30 gives 30 % 25 - 6 = -1 on the ground and 30 % 12 - 18 = -12 in the air. Other units, or a
    // missing row, spread over -18 to 18.
    float base = -18;
    uint64_t spread = 37;
    const FlyingType flyingType = unitRow ? unitRow->flyingType() : FlyingType::NONE;
    if (flyingType == FlyingType::Ground) {
        base = -6;
        spread = 25;
    } else if (flyingType == FlyingType::Flying) {
        spread = 12;
    }
    return base + static_cast<float>(objSeqNo % spread);
}

}  // namespace

void KrovSummonControllerBase::SetUp() {
    _directingController = gameObject().GetComponent<DirectingController>();
}

void KrovSummonControllerBase::Init(std::shared_ptr<InGameSummonDataBase> data) {
    // Passing the model already held keeps its binding; only a different one is released.
    if (_summonData && _summonData != data) _summonData->ReleaseView(this);
    _summonData = std::move(data);
    FollowModelAgain();  // a view that rested without a live model follows this one
    // The registry is gone once the application quits, while that frame still draws.
    if (FieldSummonObjManager* registry = FieldSummonObjManager::instance()) registry->AddSummonObj(this);
    _inUse = true;
    // The directing controller must be looked up before SetPositionAndDepth, which uses it to
    // refresh the render sorting.
    if (!_directingController) SetUp();
    if (!_summonData) return;
    gameObject().SetLocalScale(engine::Vec3::One());
    SetPositionAndDepth();
    _originDirection = _summonData->isAlly() ? UnitDirection::Right : UnitDirection::Left;
    _summonData->BindView(this);
    // The lambda keeps a bare pointer to this view, so the binding has to end before the view
    // does; DestroyThisObject and the destructor both call ReleaseView.
    _summonData->setChangeStateDelegate([this](UnitState state) { ChangeStateAction(state); });
}

void KrovSummonControllerBase::ResetObjList() {
    for (const auto& obj : _shouldBeGoneObjList)
        if (engine::GameObject* live = obj.get()) engine::Engine::Current().Destroy(live);
    // Emptied so that the next use of the pooled view starts without the objects of this one.
    _shouldBeGoneObjList.clear();
}

void KrovSummonControllerBase::DestroyThisObject() {
    ResetObjList();
    // Unregistering comes before the model is dropped, because the view is registered under the
    // model's sequence number.
    if (FieldSummonObjManager* registry = FieldSummonObjManager::instance()) registry->RemoveSummonObj(this);
    if (_summonData) _summonData->ReleaseView(this);
    _summonData.reset();
    _inUse = false;
    gameObject().SetActive(false);
}

KrovSummonControllerBase::~KrovSummonControllerBase() {
    if (_summonData) _summonData->ReleaseView(this);
}

void KrovSummonControllerBase::ChangeStateAction(UnitState state) {
    if (_cameraDirectorAction) _cameraDirectorAction(state);
}

void KrovSummonControllerBase::PlayEffectSound(const std::string& path, float pitch, float delaySeconds,
                                               int sameSkipTime) {
    ResourceLoader::PlayEffectSoundFullPath(path, true, pitch, delaySeconds, sameSkipTime, 1);
}

void KrovSummonControllerBase::PlaySummonSound(float delaySeconds, int sameSkipTime) const {
    PlayEffectSound(SummonSoundText(*_summonData), 1, delaySeconds, sameSkipTime);
}

void KrovSummonControllerBase::ScheduleDestroyThisObject(float seconds) {
    // A delayed call, not a directing: each one scheduled fires unless cancelled.
    StartRoutine(DestroyAfter(seconds), "DestroyThisObject");
}

void KrovSummonControllerBase::CancelScheduledDestroy() {
    // Finds the routine by name, so this text must stay equal to the one given to StartRoutine.
    StopRoutine("DestroyThisObject");
}

engine::Routine KrovSummonControllerBase::DestroyAfter(float seconds) {
    co_await engine::WaitSeconds(seconds);
    DestroyThisObject();
}

void KrovSummonControllerBase::FollowModelPositionX() { FollowPositionX(_summonData->curResourcePositionX()); }

void KrovSummonControllerBase::SetPositionAndDepth() {
    _showsModel = false;
    engine::GameObject& self = gameObject();
    auto line = _lineParentList.find(_summonData->curLine());
    // A line that is not in the list, or whose object is gone, leaves the parent and layer as they
    // were.
    if (line != _lineParentList.end() && line->second) {
        self.SetParent(line->second.get(), false);
        self.SetLayerRecursively(line->second->layer());
    }
    // With an offset of 5, a building gets -5 and a unit with random depth ignores the offset;
    // everything else keeps 5.
    float z = _posOffset;
    if (_summonData->summonType() == UnitSummonType::Unit && _isRandPosZ)
        z = RandomDepth(_summonData->objSeqNo(), _summonData->tableUnitData());
    else if (_summonData->summonType() == UnitSummonType::Building)
        z = -_posOffset;
    self.SetLocalPosition({_summonData->curResourcePositionX(), 0, z});
    // Sorting is refreshed last, once the parent, layer and z are in place.
    if (_directingController) _directingController->AdjustRenderSorting();
}

}  // namespace krov
