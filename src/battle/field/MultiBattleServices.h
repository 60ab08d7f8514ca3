#pragma once

#include "net/battle/BattleLinkServices.h"

namespace krov {

// Installs the makers of the managers of battles against other players and
// of wave battles. The client calls it once at start.
void InstallMultiBattleServices();

// The battle controller's running battle, as the battle link and the
// socket.io handlers drive it.
class RunningBattleOfField : public RunningBattle {
public:
    void SetBattleManager(PlayMode playMode) override;
    void StopBattleTimer() override;
    void ApplyPauseTime(int64_t totalAdjustMillisecond) override;
    bool EndBattleTimer() override;
};

}  // namespace krov
