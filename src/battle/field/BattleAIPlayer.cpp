/*
 * Keeps two separate installable makers and builds computer players through them; an empty maker
 * gives null instead of being called.
 */
#include "battle/field/BattleAIPlayer.h"

namespace krov {

namespace {

// A function-local static is built on first use, so installing works even during another source
// file's static initialization.
BattleAIPlayer::Maker& NormalMaker() {
    static BattleAIPlayer::Maker maker;
    return maker;
}

BattleAIPlayer::Maker& ReactionMaker() {
    static BattleAIPlayer::Maker maker;
    return maker;
}

}  // namespace

void BattleAIPlayer::InstallNormalMaker(Maker maker) { NormalMaker() = std::move(maker); }
void BattleAIPlayer::InstallReactionMaker(Maker maker) { ReactionMaker() = std::move(maker); }

std::unique_ptr<BattleAIPlayer> BattleAIPlayer::MakeNormal(const Setup& setup) {
    return NormalMaker() ? NormalMaker()(setup) : nullptr;
}

std::unique_ptr<BattleAIPlayer> BattleAIPlayer::MakeReaction(const Setup& setup) {
    return ReactionMaker() ? ReactionMaker()(setup) : nullptr;
}

}  // namespace krov
