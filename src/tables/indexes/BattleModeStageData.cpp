/*
 * Indexes the battle rules by mode and answers questions about them. InitializeData pairs each
 * mode row with the rule rows it names and records the rule a ladder tier switches to. The mode
 * and rule getters go through GetBattleRuleData, which picks the record, and then read one value
 * from its rows or counts. A record sums its tile counts on construction but builds its lane lists
 * on the first request. Records share ownership of their rows, while the row getters return raw
 * pointers that own nothing.
 */
#include "tables/indexes/BattleModeStageData.h"

#include <string>
#include <utility>

#include "framework/Debug.h"
#include "framework/enums/BattleModeType.h"
#include "framework/enums/LadderTier.h"
#include "tables/battle/StageTables.h"
#include "tables/battle/TableBattleMode.h"
#include "tables/battle/TableBattleRule.h"
#include "tables/battle/TileTables.h"
#include "wire/protocol/BattleRecords.h"

namespace krov {

using Manager = TableCustomDataManager;

// --- one rule ---

struct Manager::BattleRuleData::Lanes {
    LaneTiles leftTiles;
    LaneTiles rightTiles;
    LaneTiles leftFixedTiles;
    LaneTiles rightFixedTiles;
    // Must be filled before AddLaneTiles runs, which mirrors the right team's tiles against these
    // counts.
    OrderedMap<int, int> tileCounts;

    // Appends the left numbers as they are and the right ones mirrored in
    // the lane (none without a tile count).
    void AddLaneTiles(int lane, const std::vector<int>& left, const std::vector<int>& right, LaneTiles& leftLanes,
                      LaneTiles& rightLanes) const {
        // Both sides get an entry for the lane up front, so a lane without a tile count still
        // shows an empty right list rather than no key.
        if (!leftLanes.Contains(lane)) leftLanes.Add(lane, {});
        if (!rightLanes.Contains(lane)) rightLanes.Add(lane, {});
        auto& leftList = *leftLanes.Find(lane);
        leftList.insert(leftList.end(), left.begin(), left.end());
        const int* count = tileCounts.Find(lane);
        if (!count) return;
        auto& rightList = *rightLanes.Find(lane);
        // In a lane of 20 tiles, the right team's tile 0 becomes 19 and its tile 3 becomes 16. The
        // 1 is taken off because tiles count from 0.
        for (int tile : right) rightList.push_back(*count - tile - 1);
    }
};

Manager::BattleRuleData::BattleRuleData(std::shared_ptr<const TableBattleModeData> battleModeTableData,
                                        std::shared_ptr<const TableBattleRuleData> battleRuleTableData)
    : _battleModeTableData(std::move(battleModeTableData)), _battleRuleTableData(std::move(battleRuleTableData)) {
    // If either row is missing, construction stops with all counts at 0, and BuildLanes later
    // gives empty maps for the same reason.
    if (!_battleModeTableData) {
        Debug::LogError("[BattleRuleData] BattleRuleData, _battleModeTableData is null");
        return;
    }
    if (!_battleRuleTableData) {
        Debug::LogError("[BattleRuleData] BattleRuleData, _battleRuleTableData is null");
        return;
    }
    for (int count : _battleRuleTableData->tileCountList()) _totalTileCount += count;
    const auto& tileInits = _battleRuleTableData->tileInitTableList();
    _tileInits.reserve(tileInits.size());
    // A number without a row still takes a slot as a null pointer, because the position in this
    // list is the lane number. Skipping it would move every later lane down by one.
    for (int no : tileInits) _tileInits.push_back(TableStageTileInit::GetDataShared(no));
    const auto& fixedInits = _battleRuleTableData->fixedTileIList();
    _fixedTileInits.reserve(fixedInits.size());
    for (int no : fixedInits) {
        auto fixed = TableStageFixedTIleInit::GetDataShared(no);
        if (fixed) {
            // The counts come straight from the rows, so asking for them never builds the lane
            // lists.
            _leftFixedTileCount += static_cast<int>(fixed->team1FixedTileNoList().size());
            _rightFixedTileCount += static_cast<int>(fixed->team2FixedTileNoList().size());
        }
        // Stored even when null, again to keep positions equal to lanes. The move comes after the
        // counting above, which still needs the pointer.
        _fixedTileInits.push_back(std::move(fixed));
    }
}

// This and the next four getters return references into the cached lanes, which stay valid as long
// as the record lives. The first call to any of them builds all five maps.
const Manager::BattleRuleData::LaneTiles& Manager::BattleRuleData::lineLeftTileListDictionary() const { return lanes().leftTiles; }
const Manager::BattleRuleData::LaneTiles& Manager::BattleRuleData::lineRightTileListDictionary() const { return lanes().rightTiles; }
const Manager::BattleRuleData::LaneTiles& Manager::BattleRuleData::lineLeftFixedTileListDictionary() const { return lanes().leftFixedTiles; }
const Manager::BattleRuleData::LaneTiles& Manager::BattleRuleData::lineRightFixedTileListDictionary() const { return lanes().rightFixedTiles; }
const OrderedMap<int, int>& Manager::BattleRuleData::lineTileCountDictionary() const { return lanes().tileCounts; }

// The cache is mutable so that a const record can fill it on demand. Once set it is not replaced,
// and a copy of the record made afterwards shares the same lanes.
const Manager::BattleRuleData::Lanes& Manager::BattleRuleData::lanes() const {
    if (!_lanes) _lanes = std::make_shared<const Lanes>(BuildLanes());
    return *_lanes;
}

Manager::BattleRuleData::Lanes Manager::BattleRuleData::BuildLanes() const {
    Lanes lanes;
    if (!_battleModeTableData || !_battleRuleTableData) return lanes;
    const auto& tileCounts = _battleRuleTableData->tileCountList();
    // The counts go in first, since the AddLaneTiles calls below look them up in this same object;
    // with the order reversed, no right tiles would be added.
    for (size_t lane = 0; lane < tileCounts.size(); ++lane) lanes.tileCounts.Add(static_cast<int>(lane), tileCounts[lane]);
    // A lane whose row is missing gets no key in the tile maps, while one whose row has empty
    // lists gets a key with empty lists.
    for (size_t lane = 0; lane < _tileInits.size(); ++lane)
        if (const auto& init = _tileInits[lane])
            lanes.AddLaneTiles(static_cast<int>(lane), init->team1TileNoList(), init->team2TileNoList(),
                               lanes.leftTiles, lanes.rightTiles);
    for (size_t lane = 0; lane < _fixedTileInits.size(); ++lane)
        if (const auto& fixed = _fixedTileInits[lane])
            lanes.AddLaneTiles(static_cast<int>(lane), fixed->team1FixedTileNoList(), fixed->team2FixedTileNoList(),
                               lanes.leftFixedTiles, lanes.rightFixedTiles);
    return lanes;
}

// Answers from the sums made in the constructor, across all lanes of the rule.
int Manager::BattleRuleData::GetFixedTileCount(Protocol::TeamDirection teamDirection) const {
    switch (teamDirection) {
        case Protocol::TeamDirection::TEAM_LEFT: return _leftFixedTileCount;
        case Protocol::TeamDirection::TEAM_RIGHT: return _rightFixedTileCount;
        default: return 0;
    }
}

// --- the index ---

void Manager::BattleModeStageData::InitializeData() {
    for (const auto& [no, mode] : TableBattleMode::GetSheet()) {
        BattleModeType type = mode->modeType();
        if (type == BattleModeType::NONE) continue;
        // The first row of a mode wins: a later row of the same type is logged and dropped
        // together with its rules.
        if (_battleRuleDataDictionaryByBattleModeType.Contains(type)) {
            Debug::LogErrorWithAdditionalData(
                "[BattleModeStageData] InitializeData, _battleModeTableDataDictionary already contain key. key= ",
                EnumName(type));
            continue;
        }
        // Rule numbers without a row are left out, which can change the mode's first rule: for 5,
        // 6 and 7 with no row 5, rule 6 comes first. A mode left without rules is still added,
        // with an empty list.
        std::vector<std::shared_ptr<const BattleRuleData>> rules;
        for (int ruleNo : mode->battleRuleList())
            if (auto rule = TableBattleRule::GetDataShared(ruleNo))
                rules.push_back(std::make_shared<const BattleRuleData>(mode, std::move(rule)));
        _battleRuleDataDictionaryByBattleModeType.Add(type, std::move(rules));
    }
    for (const auto& [no, difficulty] : TableStageDifficulty::GetSheet()) {
        // Tiers with a value of 0 or less are not stored, so a later request for one logs an error
        // and returns 0.
        if (difficulty->battleRuleChangeTier() <= 0) continue;
        if (!_stageDifficultyBattleRuleTableNoByTier.Add(difficulty->ladderTier(), difficulty->battleRuleChangeTier()))
            Debug::LogErrorWithAdditionalData(
                "[BattleModeStageData] InitializeData, _stageDifficultyBattleRuleTableNoByTier already contain key. "
                "key= ",
                EnumName(difficulty->ladderTier()));
    }
}

// Needed before InitializeData runs again, as modes still present would be logged as duplicates
// and keep their old rules. A record that a caller still shares survives this.
void Manager::BattleModeStageData::ClearData() {
    _battleRuleDataDictionaryByBattleModeType.clear();
    _stageDifficultyBattleRuleTableNoByTier.clear();
}

std::shared_ptr<const Manager::BattleRuleData> Manager::BattleModeStageData::GetBattleRuleData(
    BattleModeType battleModeType, int battleRuleTableNo) const {
    const auto* rules = _battleRuleDataDictionaryByBattleModeType.Find(battleModeType);
    if (!rules || rules->empty()) return nullptr;
    // For a mode with rules 12 and 15, number 0 gives 12 and number 15 gives 15, but 3 gives null;
    // an unknown number does not fall back to the first rule.
    if (battleRuleTableNo < 1) return rules->front();
    // The rule row can be read without a null check because InitializeData only makes records for
    // rule rows it has found.
    for (const auto& rule : *rules)
        if (rule->battleRuleTableData()->no() == battleRuleTableNo) return rule;
    return nullptr;
}

const TableBattleModeData* Manager::BattleModeStageData::GetBattleModeTableData(BattleModeType battleModeType,
                                                                               int battleRuleTableNo) const {
    auto rule = GetBattleRuleData(battleModeType, battleRuleTableNo);
    // The row outlives the local pointer because the index still shares the record. After
    // ClearData the raw pointer is good only while something else keeps the row.
    return rule ? rule->battleModeTableData() : nullptr;
}

const TableBattleRuleData* Manager::BattleModeStageData::GetBattleRuleTableData(BattleModeType battleModeType,
                                                                               int battleRuleTableNo) const {
    auto rule = GetBattleRuleData(battleModeType, battleRuleTableNo);
    return rule ? rule->battleRuleTableData() : nullptr;
}

// Takes a plain function pointer, so the lambdas passed by the getters below cannot capture
// anything. The -1 for a missing rule keeps it apart from a column that really holds 0.
int Manager::BattleModeStageData::ModeValue(BattleModeType battleModeType, int battleRuleTableNo,
                                            int (*value)(const TableBattleModeData&)) const {
    const auto* mode = GetBattleModeTableData(battleModeType, battleRuleTableNo);
    return mode ? value(*mode) : -1;
}

int Manager::BattleModeStageData::GetResultProcessingTime(BattleModeType battleModeType, int battleRuleTableNo) const {
    return ModeValue(battleModeType, battleRuleTableNo, [](const TableBattleModeData& m) { return m.resultProcessingTime(); });
}

int Manager::BattleModeStageData::GetInitTicket(BattleModeType battleModeType, int battleRuleTableNo) const {
    return ModeValue(battleModeType, battleRuleTableNo, [](const TableBattleModeData& m) { return m.initTicket(); });
}

int Manager::BattleModeStageData::GetCountOfTicketsUsed(BattleModeType battleModeType, int battleRuleTableNo) const {
    return ModeValue(battleModeType, battleRuleTableNo, [](const TableBattleModeData& m) { return m.countOfTicketsUsed(); });
}

int Manager::BattleModeStageData::GetBattleModeLimitStory(BattleModeType battleModeType, int battleRuleTableNo) const {
    // The value returned is the mode row's battleModeTierLimit.
    return ModeValue(battleModeType, battleRuleTableNo, [](const TableBattleModeData& m) { return m.battleModeTierLimit(); });
}

float Manager::BattleModeStageData::GetBattleModeInGameBattleTime(BattleModeType battleModeType,
                                                                  int battleRuleTableNo) const {
    const auto* rule = GetBattleRuleTableData(battleModeType, battleRuleTableNo);
    // Read from the rule row rather than the mode row, so two rules of one mode can differ in
    // length.
    return rule ? static_cast<float>(rule->inGameBattleTime()) : 0.0f;
}

int Manager::BattleModeStageData::GetTotalFixedTileCount(BattleModeType battleModeType, int battleRuleTableNo) const {
    auto rule = GetBattleRuleData(battleModeType, battleRuleTableNo);
    return rule ? rule->GetTotalFixedTileCount() : 0;
}

int Manager::BattleModeStageData::GetTotalStarTileCount(BattleModeType battleModeType, int battleRuleTableNo) const {
    auto rule = GetBattleRuleData(battleModeType, battleRuleTableNo);
    // What is left after both teams' fixed tiles are taken off: 60 tiles with 6 fixed on each side
    // give 48.
    return rule ? rule->totalTileCount() - rule->GetTotalFixedTileCount() : 0;
}

int Manager::BattleModeStageData::GetFixedTileCount(Protocol::TeamDirection teamDirection,
                                                    BattleModeType battleModeType, int battleRuleTableNo) const {
    auto rule = GetBattleRuleData(battleModeType, battleRuleTableNo);
    return rule ? rule->GetFixedTileCount(teamDirection) : 0;
}

int Manager::BattleModeStageData::GetStageDifficultyBattleRuleTableNoByTier(LadderTier tier) const {
    // Takes the tier alone, without a mode; the number found can be passed to the other getters as
    // their battleRuleTableNo. The 0 returned on failure would make them pick the mode's first
    // rule.
    if (const int* ruleNo = _stageDifficultyBattleRuleTableNoByTier.Find(tier)) return *ruleNo;
    Debug::LogErrorWithAdditionalData(
        "[BattleModeStageData] GetStageDifficultyBattleRuleTableNoByTier, _stageDifficultyBattleRuleTableNoByTier is "
        "not found key= ",
        EnumName(tier));
    return 0;
}

}  // namespace krov
