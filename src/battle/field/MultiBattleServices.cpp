#include "battle/field/MultiBattleServices.h"

#include "battle/field/BattleController.h"
#include "battle/field/NormalMultiBattleManager.h"
#include "battle/field/WaveMultiBattleManager.h"
#include "battle/field/records/InGameUserData.h"
#include "framework/KROVUtil.h"
#include "framework/enums/MatchEnums.h"
#include "net/battle/BattleLinkServices.h"
#include "state/StorageBattle.h"
#include "state/UserData.h"

namespace krov {

namespace {

BattleTimer* RunningBattleTimer() {
    BattleController* controller = BattleController::instance();
    BattleManagerBase* manager = controller ? controller->battleManager() : nullptr;
    return manager ? &manager->battleTimer() : nullptr;
}

}  // namespace

void InstallMultiBattleServices() {
    BattleController::RegisterBattleManager(PlayMode::MULTI,
                                            [] { return BattleManagerBase::Create<NormalMultiBattleManager>(); });
    BattleController::RegisterBattleManager(PlayMode::WAVE_BATTLE,
                                            [] { return BattleManagerBase::Create<WaveMultiBattleManager>(); });

    BattleLinkServices& services = BattleLinkServices::Get();
    services.setBattleManager = [](PlayMode playMode) {
        if (BattleController* controller = BattleController::instance()) controller->SetBattleManager(playMode);
    };
    services.makeInGameUserDataList = [](const std::vector<Protocol::User>& users,
                                         const std::vector<Protocol::Kingdom>& kingdoms, BattleModeType battleMode) {
        return KROVUtil::MakeInGameUserDataList(users, &kingdoms, battleMode);
    };
    services.setMyMana = [](float mana) {
        const auto me = StorageBattle::instance().GetMyUserData();
        if (me && me->inGameUserData()) me->inGameUserData()->SetManaValue(mana);
    };
    services.stopBattleTimer = [] {
        BattleTimer* timer = RunningBattleTimer();
        if (timer && timer->timerState() != BattleTimer::TimerState::End) timer->StopTimer();
    };
    services.applyPauseTime = [](int64_t totalAdjustMillisecond) {
        BattleTimer* timer = RunningBattleTimer();
        if (!timer) return;
        timer->SetAdjustPauseTime(totalAdjustMillisecond);
        if (timer->timerState() != BattleTimer::TimerState::End) timer->RestartTimer();
    };
    services.resetInGameData = [] { KROVUtil::ResetInGameData(); };
}

}  // namespace krov
