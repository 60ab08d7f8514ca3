/*
 * Fills two maker slots, normal and reaction, with lambdas that build a new process from the
 * battle's Setup and hand its ownership to whoever asked for it.
 */
#include "battle/ai/BattleAIInstall.h"

#include <memory>

#include "battle/ai/NormalBattleAIProcess.h"
#include "battle/ai/ReactionBattleAIProcess.h"

namespace krov {

void InstallBattleAIProcesses() {
    BattleAIPlayer::NormalMaker::Install([](const BattleAIPlayer::Setup& setup) -> std::unique_ptr<BattleAIPlayer> {
        return std::make_unique<NormalBattleAIProcess>(setup);
    });
    BattleAIPlayer::ReactionMaker::Install([](const BattleAIPlayer::Setup& setup) -> std::unique_ptr<BattleAIPlayer> {
        return std::make_unique<ReactionBattleAIProcess>(setup);
    });
}

}  // namespace krov
