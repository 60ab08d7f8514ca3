#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/Link.h"
#include "framework/DateTime.h"
#include "framework/GSingleton.h"
#include "framework/OrderedMap.h"

namespace krov {

enum class BattleModeType : int;
enum class LadderTier : int;

class HTTPResponse;

// Where the battle rule store fetches its rules: the game server's rule
// request, above this area. Required.
class BattleRuleSource : public engine::RequiredLink<BattleRuleSource, "BattleRuleSource"> {
public:
    // `stored` runs once the reply is stored, never on a failed request.
    virtual void RequestBattleRule(std::function<void()> stored) = 0;
};

// The battle rule the server last named for each mode, kept for the whole
// run. A rule is used only while its end time lies ahead of the lobby
// server's clock; a missing or stale one can be fetched again.
class BattleRuleDataManager : public GSingleton<BattleRuleDataManager> {
public:
    using Action = std::function<void()>;

    class BattleRuleData {
    public:
        BattleRuleData(BattleModeType battleModeType, int battleRuleTableNo, std::optional<DateTime> endTime)
            : _battleModeType(battleModeType), _battleRuleTableNo(battleRuleTableNo), _endTime(endTime) {}
        // None for no object. "endTime" (Unix ms as text) is kept one second
        // later; an empty or missing one leaves none.
        static std::shared_ptr<BattleRuleData> ConvertToData(const HTTPResponse& json);
        // Takes the rule and end time of a record of the same mode.
        void UpdateData(const BattleRuleData* battleRuleData);

        BattleModeType battleModeType() const { return _battleModeType; }
        int battleRuleTableNo() const { return _battleRuleTableNo; }
        const std::optional<DateTime>& endTime() const { return _endTime; }

    private:
        BattleModeType _battleModeType;
        int _battleRuleTableNo;
        std::optional<DateTime> _endTime;
    };
    using RuleList = std::vector<std::shared_ptr<BattleRuleData>>;

    // Stores a "battleRuleList" array; null changes nothing.
    void SetBattleRuleDatas(const HTTPResponse& array);
    // The mode's rule while it is valid; otherwise none, after asking the
    // server again when `requestWhenFail`. Not for wave battles.
    std::shared_ptr<BattleRuleData> GetBattleRuleData(BattleModeType mode, Action refreshEndAction,
                                                      bool requestWhenFail);
    // The rule row of GetBattleRuleData, or 0.
    int GetBattleRuleTableNo(BattleModeType mode, Action refreshEndAction);
    // Wave battles only: the valid rule of the tier's stage difficulty,
    // otherwise none, after asking again when `requestWhenFail`.
    std::shared_ptr<BattleRuleData> GetBattleRuleDataWithTier(BattleModeType mode, LadderTier tier,
                                                              Action refreshEndAction, bool requestWhenFail);
    // The rule row of GetBattleRuleDataWithTier, or 0.
    int GetWaveBattleRuleTableNo(BattleModeType mode, LadderTier tier, Action refreshEndAction);
    // Asks the server for the rules; the action runs once they are stored.
    void RequestBattleRuleData(Action refreshEndAction);
    void ClearData() { _battleRuleDataDictionary.clear(); }

    const RuleList* GetRuleList(BattleModeType mode) const { return _battleRuleDataDictionary.Find(mode); }

private:
    static bool IsValid(const BattleRuleData& rule);

    OrderedMap<BattleModeType, RuleList> _battleRuleDataDictionary;
};

}  // namespace krov
