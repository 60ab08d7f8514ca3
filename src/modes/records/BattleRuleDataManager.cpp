/*
 * Turns the server's rule array into shared records and merges them into one list per battle mode.
 * Each element is decoded on its own, then either copied into the held record with the same mode
 * and rule number or appended. Merging removes nothing, so a rule left out of a later reply stays
 * listed with its last end time.
 */
#include "modes/records/BattleRuleDataManager.h"

#include <algorithm>
#include <string>

#include "framework/Debug.h"
#include "framework/Util.h"
#include "net/http/core/HTTPResponse.h"

namespace krov {

std::shared_ptr<BattleRuleDataManager::BattleRuleData> BattleRuleDataManager::BattleRuleData::ConvertToData(
    const HTTPResponse& json) {
    if (json.IsEmpty()) return nullptr;
    const std::string endText = json.DecodeStr("endTime").value_or("");
    std::optional<DateTime> endTime;
    // One second of ticks is added after parsing, so an end of 12:00:00 is held as 12:00:01.
    if (!endText.empty())
        endTime = DateTime{Util::ConvertUnixTimeToDateTime(endText).ticks + DateTime::kTicksPerSecond};
    return std::make_shared<BattleRuleData>(static_cast<BattleModeType>(json.DecodeInt("battleMode")),
                                            json.DecodeInt("battleRule"), endTime);
}

void BattleRuleDataManager::BattleRuleData::UpdateData(const BattleRuleData& other) {
    if (other.battleModeType_ != battleModeType_) {
        Debug::LogError("[BattleRuleData] UpdateData, _battleModeType not equal.");
        return;
    }
    battleRuleTableNo_ = other.battleRuleTableNo_;
    endTime_ = other.endTime_;
}

void BattleRuleDataManager::SetBattleRuleDatas(const HTTPResponse& res) {
    if (res.IsEmpty()) return;
    for (const HTTPResponse& element : res.DecodeArr()) {
        auto rule = BattleRuleData::ConvertToData(element);
        if (!rule) continue;
        const BattleModeType mode = rule->battleModeType();
        // The mode's list must exist before the result of Find is dereferenced below.
        if (!battleRuleDataDictionary_.Contains(mode)) battleRuleDataDictionary_.Add(mode, {});
        RuleList& list = *battleRuleDataDictionary_.Find(mode);
        auto held = std::find_if(list.begin(), list.end(),
                                 [&](const auto& r) { return r->battleRuleTableNo() == rule->battleRuleTableNo(); });
        // Updating in place keeps the record's position, and holders of the shared pointer see the
        // new end time.
        if (held != list.end())
            (*held)->UpdateData(*rule);
        else
            list.push_back(std::move(rule));
    }
}

}  // namespace krov
