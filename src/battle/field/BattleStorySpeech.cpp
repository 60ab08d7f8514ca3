/*
 * Keeps the installed story speech maker in a function-local static, built on first use, and makes
 * no speech until one has been installed.
 */
#include "battle/field/BattleStorySpeech.h"

namespace krov {

namespace {

BattleStorySpeech::Maker& InstalledMaker() {
    static BattleStorySpeech::Maker maker;
    return maker;
}

}  // namespace

void BattleStorySpeech::InstallMaker(Maker maker) { InstalledMaker() = std::move(maker); }

std::unique_ptr<BattleStorySpeech> BattleStorySpeech::Make(const TableSubStoryData* subStoryRow) {
    return InstalledMaker() ? InstalledMaker()(subStoryRow) : nullptr;
}

}  // namespace krov
