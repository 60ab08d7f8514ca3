#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "framework/DateTime.h"
#include "framework/GSingleton.h"
#include "framework/OrderedMap.h"
#include "framework/enums/GameEnumsAToL.h"

namespace krov {

class HTTPResponse;

// The battle rules the game server enforces now, filed by battle mode in
// the order first received.
class BattleRuleDataManager : public GSingleton<BattleRuleDataManager> {
public:
    class BattleRuleData {
    public:
        BattleRuleData(BattleModeType battleModeType, int battleRuleTableNo, std::optional<DateTime> endTime)
            : battleModeType_(battleModeType), battleRuleTableNo_(battleRuleTableNo), endTime_(endTime) {}
        // "battleMode", "battleRule" and "endTime" (Unix milliseconds as
        // text, kept one second later; none when empty); none for no object.
        static std::shared_ptr<BattleRuleData> ConvertToData(const HTTPResponse& json);
        // Takes the rule and end time of a record of the same mode; another
        // mode is logged and changes nothing.
        void UpdateData(const BattleRuleData& other);

        BattleModeType battleModeType() const { return battleModeType_; }
        int battleRuleTableNo() const { return battleRuleTableNo_; }
        const std::optional<DateTime>& endTime() const { return endTime_; }

    private:
        BattleModeType battleModeType_;
        int battleRuleTableNo_;
        std::optional<DateTime> endTime_;
    };
    using RuleList = std::vector<std::shared_ptr<BattleRuleData>>;

    // Takes the array of a "battleRuleList"; a record with a rule number
    // already filed under its mode updates it. A null value changes nothing.
    void SetBattleRuleDatas(const HTTPResponse& res);
    const RuleList* GetBattleRuleDatas(BattleModeType mode) const { return battleRuleDataDictionary_.Find(mode); }

private:
    OrderedMap<BattleModeType, RuleList> battleRuleDataDictionary_;
};

}  // namespace krov
