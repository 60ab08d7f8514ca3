/*
 * Turns the server's battle rule replies into records and answers which rule a mode uses now.
 * SetBattleRuleDatas files each decoded record in a list per mode. GetBattleRuleData then takes
 * the front record of that list, while GetBattleRuleDataWithTier, for wave battles, picks the
 * record whose table number belongs to the tier. Either hands a record out only while IsValid
 * accepts its end time; otherwise it returns null and, if asked to, starts a request whose end
 * runs the caller's action, from where the caller can ask again.
 */
#include "state/records/modes/BattleRuleDataManager.h"

#include <algorithm>

#include "framework/Debug.h"
#include "framework/Util.h"
#include "framework/enums/BattleModeType.h"
#include "framework/enums/ServerType.h"
#include "tables/indexes/BattleModeStageData.h"
#include "tables/indexes/TableCustomDataManager.h"
#include "wire/http/HTTPResponse.h"
#include "wire/http/ServerTimeManager.h"

namespace krov {

std::shared_ptr<BattleRuleDataManager::BattleRuleData> BattleRuleDataManager::BattleRuleData::ConvertToData(
    const HTTPResponse& json) {
    if (json.IsDataNull()) return nullptr;
    std::optional<DateTime> endTime;
    const std::string text = json.DecodeStr("endTime").value_or(std::string());
    if (!text.empty()) {
        try {
            // The text "1700000000000" is kept as the moment 1700000001000, so IsValid accepts the
            // rule for one second past the time the server named.
            endTime = DateTime{Util::ConvertUnixTimeToDateTime(text).ticks + DateTime::kTicksPerSecond};
        } catch (const NumberFormatError&) {
            // A malformed number becomes a decoding error of the reply. It leaves
            // SetBattleRuleDatas in mid-loop, so the entries before it stay stored and those after
            // it are not read.
            throw HTTPDecodeError("[BattleRuleData] ConvertToData, endTime is not a number: " + text);
        }
    }
    return std::make_shared<BattleRuleData>(static_cast<BattleModeType>(json.DecodeInt("battleMode")),
                                            json.DecodeInt("battleRule"), endTime);
}

void BattleRuleDataManager::BattleRuleData::UpdateData(const BattleRuleData* battleRuleData) {
    if (!battleRuleData) return;
    // A record is filed under its mode, so taking over another mode's rule would leave it under
    // the wrong key.
    if (battleRuleData->_battleModeType != _battleModeType) {
        Debug::Log("[BattleRuleData] UpdateData, _battleModeType not equal.");
        return;
    }
    _battleRuleTableNo = battleRuleData->_battleRuleTableNo;
    // A missing end time is copied too, and makes the held rule invalid from then on.
    _endTime = battleRuleData->_endTime;
}

// Merges the reply into what is held: a rule the reply does not name stays until ClearData.
void BattleRuleDataManager::SetBattleRuleDatas(const HTTPResponse& array) {
    if (array.IsDataNull()) return;
    for (const HTTPResponse& element : array.DecodeArr()) {
        auto rule = BattleRuleData::ConvertToData(element);
        if (!rule) continue;
        // The empty list is added first so that the Find below, which is dereferenced unchecked,
        // has an entry to return.
        if (!_battleRuleDataDictionary.Contains(rule->battleModeType()))
            _battleRuleDataDictionary.Add(rule->battleModeType(), {});
        RuleList& list = *_battleRuleDataDictionary.Find(rule->battleModeType());
        // Within a mode the table number identifies a rule. One named twice, in the same reply or
        // a later one, stays a single entry with the last end time; it is changed in place, so
        // callers still holding the pointer see the new time.
        auto held = std::find_if(list.begin(), list.end(), [&](const auto& r) {
            return r->battleRuleTableNo() == rule->battleRuleTableNo();
        });
        if (held != list.end())
            (*held)->UpdateData(rule.get());
        else
            list.push_back(std::move(rule));
    }
}

std::shared_ptr<BattleRuleDataManager::BattleRuleData> BattleRuleDataManager::GetBattleRuleData(
    BattleModeType mode, Action refreshEndAction, bool requestWhenFail) {
    // Wave rules differ by tier, which this method does not know. The refusal comes before any
    // request, so the action is not run either.
    if (mode == BattleModeType::Wave) {
        Debug::Log("[BattleRuleDataManager] GetBattleRuleData, BattleModeType.WaveType to is not used this Func...");
        return nullptr;
    }
    const RuleList* list = _battleRuleDataDictionary.Find(mode);
    if (list && !list->empty() && IsValid(*list->front())) return list->front();
    if (requestWhenFail) RequestBattleRuleData(std::move(refreshEndAction));
    return nullptr;
}

std::shared_ptr<BattleRuleDataManager::BattleRuleData> BattleRuleDataManager::GetBattleRuleDataWithTier(
    BattleModeType mode, LadderTier tier, Action refreshEndAction, bool requestWhenFail) {
    if (mode != BattleModeType::Wave) {
        Debug::Log("[BattleRuleDataManager] GetBattleRuleDataWithTier, BattleModeType.WaveType to is use this Func...");
        return nullptr;
    }
    const RuleList* list = _battleRuleDataDictionary.Find(mode);
    if (list && !list->empty()) {
        using Manager = TableCustomDataManager;
        // Records carry no tier, so the stage table translates the tier into a rule table number
        // and the list is searched for that.
        const int wanted = Manager::GetTableCustomData<Manager::BattleModeStageData>(Manager::kBattleModeStageData)
                               ->GetStageDifficultyBattleRuleTableNoByTier(tier);
        auto found = std::find_if(list->begin(), list->end(),
                                  [&](const auto& rule) { return rule->battleRuleTableNo() == wanted; });
        if (found != list->end() && IsValid(**found)) return *found;
    }
    // Reached when the mode has no rules, when none matches the tier, and when the match has
    // expired.
    if (requestWhenFail) RequestBattleRuleData(std::move(refreshEndAction));
    return nullptr;
}

int BattleRuleDataManager::GetWaveBattleRuleTableNo(BattleModeType mode, LadderTier tier, Action refreshEndAction) {
    if (mode != BattleModeType::Wave) {
        Debug::Log("[BattleRuleDataManager] GetWaveBattleRuleTableNo, BattleModeType.WaveType to is use this Func...");
        return 0;
    }
    // A miss always starts a request here, yet this call still returns 0; the number has to be
    // asked for again once the action runs.
    auto rule = GetBattleRuleDataWithTier(mode, tier, std::move(refreshEndAction), true);
    return rule ? rule->battleRuleTableNo() : 0;
}

bool BattleRuleDataManager::IsValid(const BattleRuleData& rule) {
    // The end time is tested before it is dereferenced. A rule without one counts as invalid, not
    // as unlimited.
    return rule.endTime() && !ServerTimeManager::instance().IsTimeOver(ServerType::kLobby, *rule.endTime());
}

int BattleRuleDataManager::GetBattleRuleTableNo(BattleModeType mode, Action refreshEndAction) {
    if (mode == BattleModeType::Wave) {
        Debug::Log(
            "[BattleRuleDataManager] GetBattleRuleTableNo, BattleModeType.WaveType to is not used this Func...");
        return 0;
    }
    auto rule = GetBattleRuleData(mode, std::move(refreshEndAction), true);
    return rule ? rule->battleRuleTableNo() : 0;
}

void BattleRuleDataManager::RequestBattleRuleData(Action refreshEndAction) {
    BattleRuleSource* source = BattleRuleSource::Installed();
    // Without a source the action is dropped and never runs.
    if (!source) {
        Debug::LogError("[BattleRuleDataManager] RequestBattleRuleData, no game server link");
        return;
    }
    // The callback owns the action because it may run after this method has returned. Calling an
    // empty std::function throws, hence the test inside.
    source->RequestBattleRule([refreshEndAction = std::move(refreshEndAction)] {
        Debug::Log("[BattleRuleDataManager] RequestBattleRuleData, Updated!");
        if (refreshEndAction) refreshEndAction();
    });
}

}  // namespace krov
