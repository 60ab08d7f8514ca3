#pragma once

// The battle's mode, rule and stage rows, chosen once per battle, and the
// field geometry derived from them. Each client simulates in its own frame:
// position 0 and tile 0 of every line are at the local side's end; the other
// client's frame is the mirror image. Positions are thousandths of a world
// unit, 32-bit integer arithmetic throughout.

#include <array>
#include <memory>
#include <optional>
#include <vector>

#include "framework/GSingleton.h"
#include "tables/indexes/TableCustomDataManager.h"

namespace krov {

enum class BattleModeType : int;
enum class LadderTier : int;
enum class LineType : int;

class TableBattleModeData;
class TableBattleRuleData;
class TableStageData;

class StageManager : public GSingleton<StageManager> {
public:
    static constexpr int CAMP_POSITION_X_OFFSET_VALUE = -10'000;
    static constexpr int GUARDIAN_POSITION_X_OFFSET_VALUE = 0;
    static constexpr int BULLET_STANDARD_TILE_RANGE = 20;
    static constexpr float CONVERT_X_TO_RESOURCE_MULTIPLY_VALUE = 0.001f;
    static constexpr int CONVERT_X_POSITION_VALUE = 1'000;

    // Chooses the rows of a battle and builds its line table; a given stage
    // number wins over the rule's map choice.
    void InitStage(LadderTier tier, BattleModeType battleMode, int battleRuleTableNo,
                   std::optional<int> setStageTableNo = std::nullopt);
    // The tier's base map; 0 for a tier without a row.
    static int GetTierStageTableNo(LadderTier tier);

    int lineCount() const { return static_cast<int>(_lineTileCountList.size()); }
    // Tiles of the line; 0 for a line the rule does not have.
    int GetTileCount(LineType line) const {
        const int index = static_cast<int>(line) - 1;
        return index >= 0 && index < lineCount() ? _lineTileCountList[static_cast<size_t>(index)] : 0;
    }
    // World units; -1 without a mode row.
    int tileSize() const;
    // Positions; -1,000 without a mode row. Kept from the stage's choice: every unit step reads it.
    int convertTileSize() const { return _convertTileSize; }
    // How far a position on `to` stands from the same position measured
    // along `from` on a field seen from the right-hand seat: there every line
    // is mirrored from the left-hand seat's end, where all lines start
    // together, so they end together instead. Kept from the stage's choice:
    // every target check across lines on that seat reads it.
    int LineShift(LineType from, LineType to) const {
        const auto f = static_cast<size_t>(from), t = static_cast<size_t>(to);
        return f < kShiftedLines && t < kShiftedLines ? _lineShifts[f][t] : ComputeLineShift(from, to);
    }
    // World units; -1 without a mode row.
    int GetBulletSpeedStandardDistance() const {
        return curBattleModeData() ? tileSize() * BULLET_STANDARD_TILE_RANGE : -1;
    }
    // Where the views put the line's first tile relative to its centre, world units.
    float GetLineStartPosition(LineType line) const;
    // The far end an object may walk to: the start of the last tile for an ally, 0 for an enemy.
    int GetLineLimitPosition(LineType lineType, bool isAlly) const;
    int ReverseTileNo(LineType lineType, int tileNo) const { return GetTileCount(lineType) - 1 - tileNo; }
    int ConvertUnitPositionFromTileNo(bool isRightSideUnit, LineType lineType, int tileNo, int offsetPosX) const;
    // In the header: the field trace mirrors the other side's objects every step.
    int ConvertToEnemyPosition(LineType lineType, int unitPosition) const {
        return convertTileSize() * (GetTileCount(lineType) - 1) - unitPosition;
    }
    // Line length in positions; 0 for a line the rule does not have.
    int GetLineLength(LineType line) const;

    const TableStageData* curStageData() const { return _curStageData.get(); }
    const TableBattleModeData* curBattleModeData() const;
    const TableBattleRuleData* curBattleRuleTableData() const;
    // Where a warp ends on the Middle line. A battle whose rule the tables
    // lack (the server may name one they do not hold) still opens warps when
    // its guardians fall: the warp then ends on the first tile, and the
    // views mark and show it there.
    int warpTileLocation() const;

private:
    // The line numbers LineShift keeps: no line, the three lines and the count.
    static constexpr size_t kShiftedLines = 5;

    int ChooseStageTableNo(LadderTier tier, std::optional<int> setStageTableNo) const;
    int ComputeLineShift(LineType from, LineType to) const;

    std::shared_ptr<const TableStageData> _curStageData;
    // Shares the mode and rule rows, so they outlive a table reload.
    std::shared_ptr<const TableCustomDataManager::BattleRuleData> _curBattleRule;
    std::vector<int> _lineTileCountList;
    // By line, from the first (Top): every unit step reads it.
    std::vector<int> _lineLengthList;
    int _convertTileSize = -CONVERT_X_POSITION_VALUE;
    std::array<std::array<int, kShiftedLines>, kShiftedLines> _lineShifts{};
};

}  // namespace krov
