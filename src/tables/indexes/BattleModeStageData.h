#pragma once

#include <memory>
#include <vector>

#include "tables/indexes/TableCustomDataManager.h"

namespace Protocol {
enum class TeamDirection : int;
}

namespace krov {

enum class BattleModeType : int;
enum class LadderTier : int;

class TableBattleModeData;
class TableBattleRuleData;
class TableStageFixedTIleInitData;
class TableStageTileInitData;

// One battle rule of a mode with its lanes' tiles. Lanes are positions in
// the rule's lists; the right team's tile numbers are mirrored within their
// lane, so every list counts from the left team's end. The record shares its
// rows, tile rows included, so a holder may keep it across a table reload.
// The lane lists are built on their first ask: a battle reads only counts,
// and of one rule among all the modes' rules.
class TableCustomDataManager::BattleRuleData {
public:
    using LaneTiles = OrderedMap<int, std::vector<int>>;

    BattleRuleData(std::shared_ptr<const TableBattleModeData> battleModeTableData,
                   std::shared_ptr<const TableBattleRuleData> battleRuleTableData);

    const TableBattleModeData* battleModeTableData() const { return _battleModeTableData.get(); }
    const TableBattleRuleData* battleRuleTableData() const { return _battleRuleTableData.get(); }
    const LaneTiles& lineLeftTileListDictionary() const;
    const LaneTiles& lineRightTileListDictionary() const;
    const LaneTiles& lineLeftFixedTileListDictionary() const;
    const LaneTiles& lineRightFixedTileListDictionary() const;
    const OrderedMap<int, int>& lineTileCountDictionary() const;
    int totalTileCount() const { return _totalTileCount; }
    // The fixed tiles of TEAM_LEFT or TEAM_RIGHT; 0 for another side.
    int GetFixedTileCount(Protocol::TeamDirection teamDirection) const;
    int GetTotalFixedTileCount() const { return _leftFixedTileCount + _rightFixedTileCount; }

private:
    struct Lanes;
    // Tables are read on the main thread only, so the first ask builds
    // the lists without a lock.
    const Lanes& lanes() const;
    Lanes BuildLanes() const;

    std::shared_ptr<const TableBattleModeData> _battleModeTableData;
    std::shared_ptr<const TableBattleRuleData> _battleRuleTableData;
    // By lane; none where the rule names no row that exists.
    std::vector<std::shared_ptr<const TableStageTileInitData>> _tileInits;
    std::vector<std::shared_ptr<const TableStageFixedTIleInitData>> _fixedTileInits;
    int _leftFixedTileCount = 0;
    int _rightFixedTileCount = 0;
    int _totalTileCount = 0;
    mutable std::shared_ptr<const Lanes> _lanes;
};

// The battle rules of each mode with their tiles, and the rule each ladder
// tier switches to. A rule number below 1 means the mode's first rule.
class TableCustomDataManager::BattleModeStageData : public TableCustomDataManager::TableCustomData {
public:
    void InitializeData() override;
    void ClearData() override;

    std::shared_ptr<const BattleRuleData> GetBattleRuleData(BattleModeType battleModeType, int battleRuleTableNo) const;
    const TableBattleModeData* GetBattleModeTableData(BattleModeType battleModeType, int battleRuleTableNo) const;
    const TableBattleRuleData* GetBattleRuleTableData(BattleModeType battleModeType, int battleRuleTableNo) const;
    // Values of the rule's mode row; -1 without such a rule.
    int GetResultProcessingTime(BattleModeType battleModeType, int battleRuleTableNo) const;
    int GetInitTicket(BattleModeType battleModeType, int battleRuleTableNo) const;
    int GetCountOfTicketsUsed(BattleModeType battleModeType, int battleRuleTableNo) const;
    int GetBattleModeLimitStory(BattleModeType battleModeType, int battleRuleTableNo) const;
    // The rule's battle length in seconds; 0 without such a rule.
    float GetBattleModeInGameBattleTime(BattleModeType battleModeType, int battleRuleTableNo) const;
    // Tile counts of the rule; 0 without such a rule.
    int GetTotalFixedTileCount(BattleModeType battleModeType, int battleRuleTableNo) const;
    int GetTotalStarTileCount(BattleModeType battleModeType, int battleRuleTableNo) const;
    int GetFixedTileCount(Protocol::TeamDirection teamDirection, BattleModeType battleModeType,
                          int battleRuleTableNo) const;
    // The rule a tier switches to; 0, with an error logged, for a tier without one.
    int GetStageDifficultyBattleRuleTableNoByTier(LadderTier tier) const;

private:
    int ModeValue(BattleModeType battleModeType, int battleRuleTableNo, int (*value)(const TableBattleModeData&)) const;

    OrderedMap<BattleModeType, std::vector<std::shared_ptr<const BattleRuleData>>>
        _battleRuleDataDictionaryByBattleModeType;
    OrderedMap<LadderTier, int> _stageDifficultyBattleRuleTableNoByTier;
};

}  // namespace krov
