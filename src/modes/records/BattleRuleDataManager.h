#pragma once

#include <optional>
#include <vector>

#include "framework/DateTime.h"
#include "framework/GSingleton.h"
#include "framework/OrderedMap.h"
#include "framework/enums/GameEnumsAToL.h"

namespace krov {

class HTTPResponse;

// The battle rules the game server enforces now, filed by battle mode.
class BattleRuleDataManager : public GSingleton<BattleRuleDataManager> {
public:
    struct BattleRuleData {
        BattleModeType battleMode = BattleModeType::NONE;
        int battleRule = 0;  // battle-rule table number
        std::optional<DateTime> endTime;  // none when the server sends no end
    };

    // Takes the array of a "battleRuleList"; an entry with a rule number
    // already filed under its mode updates it. A null value changes nothing.
    void SetBattleRuleDatas(const HTTPResponse& res);
    const std::vector<BattleRuleData>* GetBattleRuleDatas(BattleModeType mode) const { return rules_.Find(mode); }

private:
    OrderedMap<BattleModeType, std::vector<BattleRuleData>> rules_;
};

}  // namespace krov
