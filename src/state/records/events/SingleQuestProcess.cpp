/*
 * Keeps one process-wide maker that builds the quest tracker for a battle mode; without one Make
 * returns null, which callers must expect.
 */
#include "state/records/events/SingleQuestProcess.h"

namespace krov {

namespace {

SingleQuestProcess::Maker& InstalledMaker() {
    static SingleQuestProcess::Maker maker;
    return maker;
}

}  // namespace

void SingleQuestProcess::InstallMaker(Maker maker) { InstalledMaker() = std::move(maker); }

std::unique_ptr<SingleQuestProcess> SingleQuestProcess::Make(BattleModeType battleMode) {
    return InstalledMaker() ? InstalledMaker()(battleMode) : nullptr;
}

}  // namespace krov
