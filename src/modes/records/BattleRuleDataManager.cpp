#include "modes/records/BattleRuleDataManager.h"

#include <algorithm>
#include <charconv>
#include <string>

#include "net/http/core/HTTPResponse.h"

namespace krov {

namespace {

// "endTime" is Unix seconds as text; the rule holds until one second after it.
std::optional<DateTime> DecodeEndTime(const HTTPResponse& entry) {
    const std::string text = entry.DecodeStr("endTime").value_or("");
    if (text.empty()) return std::nullopt;
    int64_t seconds = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), seconds);
    if (error != std::errc() || end != text.data() + text.size())
        throw HTTPDecodeError("battle rule endTime is no number: " + text);
    return DateTime::FromUnixMilliseconds((seconds + 1) * 1000);
}

}  // namespace

void BattleRuleDataManager::SetBattleRuleDatas(const HTTPResponse& res) {
    if (res.IsEmpty()) return;
    for (const HTTPResponse& entry : res.DecodeArr()) {
        BattleRuleData rule{static_cast<BattleModeType>(entry.DecodeInt("battleMode")), entry.DecodeInt("battleRule"),
                            DecodeEndTime(entry)};
        if (!rules_.Contains(rule.battleMode)) rules_.Add(rule.battleMode, {});
        std::vector<BattleRuleData>& list = *rules_.Find(rule.battleMode);
        auto held = std::find_if(list.begin(), list.end(), [&](const auto& r) { return r.battleRule == rule.battleRule; });
        if (held != list.end())
            *held = rule;
        else
            list.push_back(rule);
    }
}

}  // namespace krov
