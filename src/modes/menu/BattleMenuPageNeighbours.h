#pragma once

#include "engine/Link.h"

namespace krov {

// What the battle menu page asks of the areas above it: the chat UI that
// it hides while open, and the battle-rule game tips of its tip button.
class BattleMenuPageNeighbours : public engine::RequiredLink<BattleMenuPageNeighbours, "BattleMenuPageNeighbours"> {
public:
    virtual void SetChattingUIActive(bool isActive) = 0;
    virtual void OpenBattleRuleGameTips() = 0;
    // The win-card guide's last page: the game tips on the arena.
    virtual void OpenArenaGuideGameTips() = 0;
};

}  // namespace krov
