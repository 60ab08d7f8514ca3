/*
 * Adds to the shared object view what castles and guardians do when hit, in special states and
 * when destroyed. A hit runs the base handler, then raises the interface alert and shakes the
 * camera. A castle's death runs as a timed routine that ends by setting the flag the result
 * screens wait for. A guardian's death plays at once and turns on warp markers, which are prepared
 * hidden when the guardian appears and found again later by name.
 */
#include "battle/objects/views/KrovCampController.h"

#include <string>

#include "battle/objects/InGameObjDataBase.h"
#include "battle/objects/views/BattleAllyAlert.h"
#include "battle/objects/views/InGameUIProgressBase.h"
#include "battle/objects/views/UnitViewTimingReader.h"
#include "engine/Engine.h"
#include "engine/render/Renderer.h"
#include "engine/tween/Tween.h"
#include "framework/QVConst.h"
#include "framework/ResourceLoader.h"
#include "framework/enums/LineType.h"
#include "framework/enums/UnitState.h"
#include "state/StorageBattle.h"
#include "state/records/battlefield/StageManager.h"
#include "widgets/effects/DirectingController.h"

namespace krov {

namespace {
// Each hit on a castle or guardian flashes the alert when the object is the player's team's.
void RaiseAllyAlert(const InGameSummonDataBase* data) {
    BattleAllyAlert* alert = BattleAllyAlert::Installed();
    // Called for hits on either side: the argument tells the interface whether the struck object
    // is an ally.
    if (alert && data) alert->EnableAlert(StorageBattle::instance().IsAlly(data->userNo()));
}

constexpr float kCameraPunchSeconds = 0.2f;
constexpr float kCameraWidening = 7;
// The share of the remaining gap closed per second. From a gap of 7 down to the 0.02 that counts
// as done takes about 2 s, whatever the starting field of view.
constexpr float kCameraWideningRate = 3;
constexpr float kCameraWideningDone = 0.02f;

engine::GameObject* FindDirectChild(engine::GameObject* parent, const std::string& name) {
    if (!parent) return nullptr;
    for (engine::GameObject* child : parent->children())
        if (child->name() == name) return child;
    return nullptr;
}

}  // namespace

void KrovCampController::Init(std::shared_ptr<InGameSummonDataBase> data) {
    KrovObjControllerBase::Init(std::move(data));
    // The base Init already ends in OnPreSummoning, so it runs twice here. Its routine is
    // restarted by name and its summon sound has a skip window, so neither is doubled.
    OnPreSummoning();
}

void KrovCampController::ReadFields(const engine::Fields& fields) {
    KrovObjControllerBase::ReadFields(fields);
    _viewTiming = UnitViewTimingReader::CampRecords(fields);
    // Copied out of the records just read, so CampRecords has to have filled `camp` before this
    // line.
    awakePlayTime = _viewTiming.camp->awakePlayTime;
}

void KrovCampController::OnDamage() {
    KrovObjControllerBase::OnDamage();
    RaiseAllyAlert(_summonData.get());
    if (_directingController) _directingController->PunchCamera({0, 10, 0}, kCameraPunchSeconds);
}

void KrovCampController::OnSpecialIdle() {
    // Replaces the base handler instead of extending it: no effects, linked sound, row sound or
    // bullet clearing, just the animation.
    PlayAnimation(UnitState::SpecialIdle, 0, 0);
}

void KrovCampController::OnSpecialAttack(bool /*isPlayAni*/) {
    PlayAnimation(UnitState::SpecialAttack, 0, 0);
}

void KrovCampController::OnSpecialMove() {
    KrovObjControllerBase::OnSpecialMove();
    if (_progressBar) _progressBar->ActiveHpProgress();
}

void KrovCampController::OnDead() {
    if (_progressBar) _progressBar->DeactiveHpProgress();
    StartCampDestroyDirection(0);
}

void KrovCampController::StartCampDestroyDirection(uint64_t /*destroyUserNo*/) {
    // Restarting under one name keeps a second call from running two destructions side by side.
    // The user number plays no part in the sequence.
    RestartRoutine(CampDestroyRoutine(), "CampDestroyRoutine");
}

engine::Routine KrovCampController::CampDestroyRoutine() {
    co_await engine::WaitSeconds(1);
    engine::TweenPunch::PunchScale(gameObject(), {0.3f, 0.3f, 0.3f}, 0.4f);
    co_await engine::WaitSeconds(0.3);
    // Starts 0.3 s into the 0.4 s punch. With the first wait, the shrink begins 1.3 s after the
    // death and the base death handling follows at 1.6 s.
    engine::TweenScale* shrink = engine::TweenScale::Begin(gameObject(), 0.3f, {0.01f, 0.01f, 0.01f});
    shrink->method = engine::Ease::EaseInExpo;
    co_await engine::WaitSeconds(0.3);
    // Named with its class on purpose: a plain OnDead() would reach this class's override and
    // restart this very routine.
    KrovObjControllerBase::OnDead();
    // Held across frames: the camera may go with its map before the widening ends.
    const engine::Ref<engine::Camera> camera(engine::Camera::main());
    const float target = camera ? camera->fieldOfView + kCameraWidening : 0;
    co_await engine::NextFrame();
    while (camera) {
        // A frame longer than a third of a second makes the step larger than the gap. The test
        // below then still holds and sets the exact target, so an overshoot does not last.
        if (camera->fieldOfView < target)
            camera->fieldOfView += (target - camera->fieldOfView) * kCameraWideningRate * engine::Time::deltaTime();
        if (camera->fieldOfView >= target - kCameraWideningDone) {
            camera->fieldOfView = target;
            co_await engine::WaitSeconds(0.05);
            break;
        }
        co_await engine::NextFrame();
    }
    // Tested again because the camera may have gone during the short wait. Without a camera the
    // sequence still goes on to set the flag.
    if (camera) camera->fieldOfView = target;
    // The result screens wait for this flag.
    StorageBattle::instance().setIsEndDirection(true);
}

void KrovGuardController::Init(std::shared_ptr<InGameSummonDataBase> data) {
    KrovObjControllerBase::Init(std::move(data));
    OnPreSummoning();
}

void KrovGuardController::OnPreSummoning() {
    KrovObjControllerBase::OnPreSummoning();
    SetWarfEffectActive(false);
}

void KrovGuardController::OnDamage() {
    KrovObjControllerBase::OnDamage();
    RaiseAllyAlert(_summonData.get());
    if (_directingController) _directingController->PunchCamera({0, 5, 0}, kCameraPunchSeconds);
}

void KrovGuardController::OnDead() {
    if (_progressBar) _progressBar->DeactiveHpProgress();
    KrovObjControllerBase::OnDead();
    SetWarfEffectActive(true);
}

// Keeps two markers: one beside the guardian on its own line and one on the middle line. Both hang
// under line objects, not under this view, so they do not depend on the view staying.
void KrovGuardController::SetWarfEffectActive(bool isActive) {
    if (!_summonData) return;
    const std::string markerPath(_summonData->isAlly() ? QVConst::UNIT_WARF_START_EFFECT_BLUE_PATH
                                                       : QVConst::UNIT_WARF_START_EFFECT_RED_PATH);
    engine::GameObject* line = gameObject().parent();
    // The sequence number makes the name unique to this guardian: object 12 gives
    // "12_WARP_EFFECT". A later call finds the marker by it instead of creating a second one.
    const std::string ownName = std::to_string(_summonData->objSeqNo()) + WARP_POST_FIX;
    engine::GameObject* own = FindDirectChild(line, ownName);
    if (!own && (own = ResourceLoader::CreatePrefab(markerPath, line, false))) {
        own->SetName(ownName);
        own->SetLocalPosition(gameObject().localPosition());
    }
    if (own) own->SetActive(isActive);

    auto middleLine = _lineParentList.find(LineType::Middle);
    engine::GameObject* middle = middleLine == _lineParentList.end() ? nullptr : middleLine->second.get();
    // Named by user, not by object, so guardians of one user share a single middle marker.
    const std::string middleName = std::to_string(_summonData->userNo()) + MIDDLE_WARP_POST_FIX;
    engine::GameObject* marker = FindDirectChild(middle, middleName);
    if (marker) {
        // An open warp point stays marked.
        if (!marker->activeInHierarchy()) marker->SetActive(isActive);
        return;
    }
    if (!middle || !(marker = ResourceLoader::CreatePrefab(markerPath, middle, false))) return;
    marker->SetName(middleName);
    // The tile conversion gives thousandths of a field unit: 4500 becomes 4.5 below. The side is
    // passed in because the position depends on it.
    const int positionX = StageManager::instance().ConvertUnitPositionFromTileNo(
        _summonData->isAlly(), LineType::Middle, StageManager::instance().warpTileLocation(), 0);
    marker->SetLocalPosition({static_cast<float>(positionX) * 0.001f, marker->localPosition().y, 0});
    marker->SetActive(isActive);
}

}  // namespace krov
