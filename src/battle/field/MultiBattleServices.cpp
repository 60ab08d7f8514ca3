/*
 * Links the network side to whichever battle the controller is running. The controller receives
 * makers for the two manager types, and each timer call looks up the current manager's timer
 * afresh, so no pointer to an earlier battle is kept. Without a controller or manager these calls
 * do nothing.
 */
#include "battle/field/MultiBattleServices.h"

#include "battle/field/BattleController.h"
#include "battle/field/NormalMultiBattleManager.h"
#include "battle/field/WaveMultiBattleManager.h"
#include "framework/enums/PlayMode.h"
#include "net/battle/BattleLinkServices.h"

namespace krov {

namespace {

BattleTimer* RunningBattleTimer() {
    BattleController* controller = BattleController::instance();
    BattleManagerBase* manager = controller ? controller->battleManager() : nullptr;
    return manager ? &manager->battleTimer() : nullptr;
}

}  // namespace

void InstallMultiBattleServices() {
    BattleController::MultiManagerMaker::Install([] { return BattleManagerBase::Create<NormalMultiBattleManager>(); });
    BattleController::WaveBattleManagerMaker::Install([] { return BattleManagerBase::Create<WaveMultiBattleManager>(); });
}

void RunningBattleOfField::SetBattleManager(PlayMode playMode) {
    if (BattleController* controller = BattleController::instance()) controller->SetBattleManager(playMode);
}

void RunningBattleOfField::StopBattleTimer() {
    BattleTimer* timer = RunningBattleTimer();
    if (timer && timer->timerState() != BattleTimer::TimerState::End) timer->StopTimer();
}

void RunningBattleOfField::ApplyPauseTime(int64_t totalAdjustMillisecond) {
    BattleTimer* timer = RunningBattleTimer();
    if (!timer) return;
    // The pause adjustment is stored even on an ended timer, but such a timer is not started
    // again.
    timer->SetAdjustPauseTime(totalAdjustMillisecond);
    if (timer->timerState() != BattleTimer::TimerState::End) timer->RestartTimer();
}

// False tells the caller that there was no running battle whose timer could be ended.
bool RunningBattleOfField::EndBattleTimer() {
    BattleTimer* timer = RunningBattleTimer();
    if (!timer) return false;
    timer->EndTimer();
    return true;
}

}  // namespace krov
