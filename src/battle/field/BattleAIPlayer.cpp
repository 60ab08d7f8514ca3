#include "battle/field/BattleAIProcess.h"

namespace krov {

namespace {

BattleAIProcess::Maker& NormalMaker() {
    static BattleAIProcess::Maker maker;
    return maker;
}

BattleAIProcess::Maker& ReactionMaker() {
    static BattleAIProcess::Maker maker;
    return maker;
}

}  // namespace

void BattleAIProcess::InstallNormalMaker(Maker maker) { NormalMaker() = std::move(maker); }
void BattleAIProcess::InstallReactionMaker(Maker maker) { ReactionMaker() = std::move(maker); }

std::unique_ptr<BattleAIProcess> BattleAIProcess::MakeNormal(const Setup& setup) {
    return NormalMaker() ? NormalMaker()(setup) : nullptr;
}

std::unique_ptr<BattleAIProcess> BattleAIProcess::MakeReaction(const Setup& setup) {
    return ReactionMaker() ? ReactionMaker()(setup) : nullptr;
}

}  // namespace krov
