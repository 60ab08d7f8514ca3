#pragma once

#include <memory>

namespace krov {

class BattleAIPlayer;
class NormalMultiBattleManager;
class SingleBattleManager;

// The headless runtime's auto-play: the reaction opponent's rules playing the
// user's own cards, through the summon the battle gives its repeat story
// auto-play or, in a networked battle, through the player's summon requests.
// The battles make an auto-play of their own only in repeat story battles; a
// runner installs one of these where it wants the user's side played.
std::unique_ptr<BattleAIPlayer> MakePlayerAutoPlay(SingleBattleManager& manager);
std::unique_ptr<BattleAIPlayer> MakePlayerAutoPlay(NormalMultiBattleManager& manager);

}  // namespace krov
