#pragma once

#include "state/records/modes/BattleRuleDataManager.h"

namespace krov {

// The battle rule store's source: "battle/battlerule", also for the error popups' retry.
class GameServerBattleRules : public BattleRuleSource {
public:
    void RequestBattleRule(std::function<void()> stored) override;
};

}  // namespace krov
