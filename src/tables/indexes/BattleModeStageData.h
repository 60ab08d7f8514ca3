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

// One battle rule of a mode with its lanes' tiles. Lanes are positions in
// the rule's lists; the right team's tile numbers are mirrored within their
// lane, so every list counts from the left team's end. The record shares its
// two rows, so a holder may keep it across a table reload.
class TableCustomDataManager::BattleRuleData {
public:
    using LaneTiles = OrderedMap<int, std::vector<int>>;

    BattleRuleData(std::shared_ptr<const TableBattleModeData> battleModeTableData,
                   std::shared_ptr<const TableBattleRuleData> battleRuleTableData);

    const TableBattleModeData* battleModeTableData() const { return _battleModeTableData.get(); }
    const TableBattleRuleData* battleRuleTableData() const { return _battleRuleTableData.get(); }
    const LaneTiles& lineLeftTileListDictionary() const { return _lineLeftTileListDictionary; }
    const LaneTiles& lineRightTileListDictionary() const { return _lineRightTileListDictionary; }
    const LaneTiles& lineLeftFixedTileListDictionary() const { return _lineLeftFixedTileListDictionary; }
    const LaneTiles& lineRightFixedTileListDictionary() const { return _lineRightFixedTileListDictionary; }
    const OrderedMap<int, int>& lineTileCountDictionary() const { return _lineTileCountDictionary; }
    int totalTileCount() const { return _totalTileCount; }
    // The fixed tiles of TEAM_LEFT or TEAM_RIGHT; 0 for another side.
    int GetFixedTileCount(Protocol::TeamDirection teamDirection) const;
    int GetTotalFixedTileCount() const { return _leftFixedTileCount + _rightFixedTileCount; }

private:
    // Appends the left numbers as they are and the right ones mirrored in
    // the lane (none without a tile count).
    void AddLaneTiles(int lane, const std::vector<int>& left, const std::vector<int>& right, LaneTiles& leftTiles,
                      LaneTiles& rightTiles);

    std::shared_ptr<const TableBattleModeData> _battleModeTableData;
    std::shared_ptr<const TableBattleRuleData> _battleRuleTableData;
    int _leftFixedTileCount = 0;
    int _rightFixedTileCount = 0;
    LaneTiles _lineLeftTileListDictionary;
    LaneTiles _lineRightTileListDictionary;
    LaneTiles _lineLeftFixedTileListDictionary;
    LaneTiles _lineRightFixedTileListDictionary;
    OrderedMap<int, int> _lineTileCountDictionary;
    int _totalTileCount = 0;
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
