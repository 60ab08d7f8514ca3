#pragma once

// The common base of the two players the client controls itself: the
// scripted opponent and the player's auto-play. It keeps a per-side, per-lane
// picture of the field rebuilt every step, weighs the lanes by aggro and
// surviving points, sends the opponent's emoticons, finds positions for
// units, buildings and spells, steps copies of the field ahead, and turns
// every decision into a summon through the manager's delegate.

#include <array>
#include <cstdint>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "battle/field/BattleAIPlayer.h"
#include "battle/objects/InGameSummonDataBase.h"
#include "framework/OrderedMap.h"
#include "framework/enums/LineType.h"

namespace krov {

enum class AIFunctionType : int;
enum class EmoticonType : int;

class CardData;
class InGameDeckData;
class InGameObjDataBase;
class TableAIFunctionData;
class TableBattleModeData;
class TableBattleRuleData;
class TableCardData;
class TableStageData;
class TableTutorialAIData;
class TableUnitData;
class UnitStatData;
class UserData;

class BattleAIProcess : public BattleAIPlayer {
public:
    class InGameBattleInfoData;
    class SpellTargetData;
    class SubModule;
    using ObjList = std::vector<InGameObjDataBase*>;

    static constexpr int64_t MINIMUM_SPAWN_COOL_TIME = 5'000'000;
    static constexpr float UNIT_CLASSIFICATION_CONDITION = 2.0f;
    static constexpr int64_t BASE_SUMMON_DELAY_TICKS = 1'000'000;
    static constexpr int64_t UNIT_SCAN_TIME = 5'000'000;
    static constexpr int SYNC_TIME = 1'000'000;

    explicit BattleAIProcess(const Setup& setup);
    ~BattleAIProcess() override;

    bool isAISetting() const override { return _isAISetting; }
    void SetInGameBattleInfoData() override;
    bool UpdateAIData(int64_t deltaTimeTicks, int64_t playTimeTicks, float generatedMana,
                      bool isIncreaseManaTime) override;
    void DestroyUnit(const InGameObjDataBase& objData, bool isIncreaseManaTime) override;
    virtual bool RequestSpawn(uint64_t userNo, int64_t playTimeTicks, LineType summonLine, int summonTileNo,
                              const CardData& cardData, int64_t summonTimeTicks, bool isSavingPreviousLine);
    // Lengthens the pause of the summons by `pauseTime` seconds.
    void SetAddSpawnPauseTime(float pauseTime) override = 0;

    // Asked many times a step: the types a mask holds are answered inline.
    bool IsAIFunctionActivate(AIFunctionType type) const {
        const auto bit = static_cast<unsigned>(static_cast<int>(type));
        return bit < kMaskedFunctionTypes ? (_activeFunctionMask >> bit & 1u) != 0 : IsUnmaskedFunctionActivate(type);
    }
    bool IsMinimumSpawnCoolTimeOver(int64_t playTimeTicks) const {
        return _previousSpawnTimeTicks + MINIMUM_SPAWN_COOL_TIME < playTimeTicks;
    }
    InGameBattleInfoData* GetInGameBattleInfoData(Protocol::TeamDirection teamDirection) const;
    void SendEmoticon(EmoticonType emoticonIndex, int64_t playTimeTicks);
    void UpdateRandomEmoticonSendTime(int64_t time);

    // Lane decision (middle condition, proposal, scramble, weights, draw),
    // then the tile; lane 0 and tile 0 when the unit has no place.
    void GetUnitSummonPosition(const CardData& cardData, LineType summonLineType, bool isIncreaseManaTime,
                               bool& isSummonByPriorityLineCondition, LineType& outLine, int& outTileNo);
    LineType GetSummonLineByCheckMiddleCondition(const TableCardData& cardTableData,
                                                 const TableUnitData& unitTableData);
    // A lane's score for a unit: 1000 when opposing units hit the AI's
    // placement from outside its reach (unless the AI's own objects there
    // kill first), else the opposing object count when it exceeds
    // `unitCount` and enough of them are targets, else 0.
    int GetSummonLineByCheckLineCondition(LineType lineType, const TableCardData& cardTableData,
                                          const TableUnitData& unitTableData, int unitCount, float targetPercent);
    // Whether the objects of a lane kill all their current targets within `delayTime` seconds.
    static bool IsLineUnitsAllTargetWillDie(const ObjList& list, float delayTime);

    // A building's lane pair (1 Top and Middle, 2 Middle and Bottom) and tile.
    void GetBuildingSummonPosition(const CardData& cardData, LineType summonLineType, bool isIncreaseManaTime,
                                   LineType& outLine, int& outTileNo);
    bool CheckBuildingSummonUnable(LineType line, int tileNo) const;
    int GetBuildingSummonTileNo(const std::vector<int>& summonAbleTileNoList, bool isLeadToBack) const;

    // Where to cast a spell on `fieldUnitList` (the live field, or a copy
    // the look-ahead advanced when `isSimulated`).
    void GetSpellSummonPosition(const FieldUnitList& fieldUnitList, bool isSimulated, int64_t playTimeTicks,
                                const CardData& cardData, LineType summonLineType, bool isIncreaseManaTime,
                                LineType& outLine, int& outTileNo);
    // Whether an attack spell can be aimed at nothing on any field the
    // look-ahead steps from `field`: no opposing object there may spawn
    // anything that returns mana, so the mana of the spell's victims comes
    // from the opposing objects it holds now, and even all of that together
    // meets neither the spell's cost nor the mana a count of victims needs.
    bool IsAttackSpellAimless(const FieldUnitList& field, const CardData& cardData) const;
    // Seconds from the request until the spell strikes.
    static float GetSpellAttackTime(const TableUnitData& spellUnitTableData, const TableCardData& cardTableData);

    static void CloneField(const FieldUnitList& origin, FieldUnitList& copyed);

    SubModule& subModule() const { return *_subModule; }
    const std::shared_ptr<UserData>& aiUserData() const { return _aiUserData; }
    const TableTutorialAIData* aiTableData() const { return _aiTableData; }
    const TableAIFunctionData* aiFunctionTableData() const { return _aiFunctionTableData; }
    const TableBattleModeData* currentBattleModeData() const { return _currentBattleModeData; }
    const TableBattleRuleData* currentBattleRuleTableData() const { return _currnetBattleRuleTableData; }
    InGameBattleInfoData* aiInGameBattleInfoData() const { return _aiInGameBattleInfoData; }
    InGameBattleInfoData* userInGameBattleInfoData() const { return _userInGameBattleInfoData; }
    Protocol::TeamDirection aiTeamDirection() const { return _aiTeamDirection; }
    Protocol::TeamDirection userTeamDirection() const { return _userTeamDirection; }
    const std::shared_ptr<CardData>& previousSummonCardData() const { return _previousSummonCardData; }
    LineType previousSummonLine() const { return _previousSummonLine; }
    int GetUnitAggroPoint(uint64_t seq) const;
    int GetUnitSurvivingPoint(uint64_t seq) const;
    int GetLineAggroPoint(LineType line) const;
    int GetLineSurvivingPoint(LineType line) const;
    const std::vector<uint64_t>& GetLineNearUnitSeqList(LineType line) const;

protected:
    bool isInitialize() const { return _isInitialize; }
    BattleManagerBase* manager() const { return _manager; }
    InGameDeckData* aiDeckData() const;
    // The unit offsets of a spawn by its number of units.
    const std::map<int, std::vector<engine::Vec3>>& formation() const;
    // A line of the AI's trace, written only while the reporter log is on.
    static void Trace(std::string_view line);
    // Whether trace lines are written (the reporter log is on and the log
    // takes their level), so that their text is built only then.
    static bool IsTracing();
    // The card's stats at its level; none without its card or info row. A missing stat-control
    // row or a level past its links fails as the table does.
    static std::shared_ptr<const UnitStatData> GetSpellStatData(const CardData& cardData);

private:
    // Follows the warp flags once `warfChanges` differs from the count last followed.
    void UpdatePlacementStatus(int64_t playTimeTicks, uint64_t warfChanges);
    void ScanLanes(int64_t playTimeTicks);
    void CompareUnitCounts(int64_t playTimeTicks);
    bool IsLaneClosed(LineType line) const;
    LineType ChooseUnitLine(const TableCardData& card, const TableUnitData& unit, LineType proposal,
                            bool& isSummonByPriorityLineCondition);
    LineType TileScrambleLine() const;
    void WeighUnitLines();
    int ChooseUnitTile(LineType line, const TableCardData& card, const TableUnitData& unit,
                       bool isSummonByPriorityLineCondition);
    // Fills _innerTiles with the lane's tiles but its two ends, from the AI side's front.
    void ListInnerTilesFrontToBack(LineType line);
    // The AI side's objects of the lane kill all their targets within
    // `delayTime` seconds and the opposing side's do not.
    bool OwnLaneKillsFirst(LineType lineType, float delayTime) const;
    using SpellTargetDataList = std::vector<std::unique_ptr<SpellTargetData>>;
    // The pool scored for a buff spell (the AI side's objects it would
    // cover) or an attack spell (the other sides' objects it would kill);
    // null when the spell's unit row or stats are missing or the field is empty.
    SpellTargetDataList* GetSpellTargetDataListForBuff(const FieldUnitList& fieldUnitList, bool isSimulated,
                                                       int64_t playTimeTicks, const TableCardData& cardTableData,
                                                       const TableUnitData* spellUnitTableData,
                                                       const UnitStatData* unitStatTableData);
    SpellTargetDataList* GetSpellTargetDataListForAttack(const FieldUnitList& fieldUnitList, bool isSimulated,
                                                         int64_t playTimeTicks, const TableCardData& cardTableData,
                                                         const TableUnitData* spellUnitTableData,
                                                         const UnitStatData* unitStatTableData);
    SpellTargetDataList* GetSpellTargetDataList(const FieldUnitList& fieldUnitList, bool isSimulated,
                                                int64_t playTimeTicks, bool isBuff, const TableCardData& cardTableData,
                                                const TableUnitData* spellUnitTableData,
                                                const UnitStatData* unitStatTableData);
    bool IsSpellRecordLaneUsable(const SpellTargetData& record) const;
    // The owners of the tiles of a lane pair's two lanes; null for a lane the table lacks.
    struct PairOwners {
        const std::vector<Protocol::TeamDirection>* upper;
        const std::vector<Protocol::TeamDirection>* lower;
    };
    PairOwners PairOwnersOf(LineType line) const;
    // Whether the lane pair's own ground fails a building at `tileNo`: the
    // tiles it covers must lie on the pair and be the AI's.
    bool IsBuildingGroundUnable(const PairOwners& pair, int tileNo) const;
    // The tiles from `low` to `high` that a building already standing keeps free of another.
    struct TileReach {
        int low;
        int high;
        bool Holds(int tileNo) const { return tileNo >= low && tileNo <= high; }
    };
    static bool IsBuildingOnPair(const InGameSummonDataBase& object, LineType line);
    TileReach BuildingReachOf(const InGameSummonDataBase& building) const;
    // Gathers the reaches of the buildings on the pair once for all its tiles.
    void ListBuildingReaches(LineType line);
    bool IsInBuildingReach(int tileNo) const;

    std::unique_ptr<SubModule> _subModule;
    // The tile choice's working lists, kept so that a choice allocates nothing.
    std::vector<int> _innerTiles;
    // What _innerTiles was listed for.
    struct InnerTilesKey {
        LineType line = LineType::NONE;
        int count = -1;
        bool isReverse = false;
        bool operator==(const InnerTilesKey&) const = default;
    };
    InnerTilesKey _innerTilesKey;
    std::vector<int> _tileCandidates;
    std::shared_ptr<UserData> _aiUserData;
    const TableTutorialAIData* _aiTableData = nullptr;
    const TableAIFunctionData* _aiFunctionTableData = nullptr;
    std::shared_ptr<OrderedMap<AIFunctionType, bool>> _aiFunctionActivateFlagDictionary;
    // The dictionary's types below kMaskedFunctionTypes that are on, one bit each.
    static constexpr unsigned kMaskedFunctionTypes = 64;
    uint64_t _activeFunctionMask = 0;
    bool IsUnmaskedFunctionActivate(AIFunctionType type) const;
    const BattleManagerBase::TileTable* _tileListReference = nullptr;
    const BattleManagerBase::TileTable* _fixedTileListReference = nullptr;
    BattleManagerBase* _manager = nullptr;
    // The battle's rows as the stage index held them when the AI was made.
    const TableBattleModeData* _currentBattleModeData = nullptr;
    const TableBattleRuleData* _currnetBattleRuleTableData = nullptr;
    std::map<Protocol::TeamDirection, std::unique_ptr<InGameBattleInfoData>> _inGameBattleInfoDataDictionary;
    InGameBattleInfoData* _aiInGameBattleInfoData = nullptr;
    InGameBattleInfoData* _userInGameBattleInfoData = nullptr;
    Protocol::TeamDirection _aiTeamDirection = Protocol::TeamDirection::NONE_TD;
    Protocol::TeamDirection _userTeamDirection = Protocol::TeamDirection::NONE_TD;
    bool _isReverse = false;
    RequestSummonDelegate _requestSummonDelegate;
    int64_t _previousSpawnTimeTicks = 0;
    int64_t _nextUnitScanTime = 0;
    // The manager's warp-flag count the placement records last followed;
    // before the first step a count the manager's, rising from 0, never reaches.
    uint64_t _followedWarfChangeCount = std::numeric_limits<uint64_t>::max();
    // The points of the objects the last lane scan saw, by ascending sequence number.
    using PointList = std::vector<std::pair<uint64_t, int>>;
    static int PointOf(const PointList& points, uint64_t seq);
    // Orders a scan's gathering by sequence number.
    static void SortBySequence(PointList& points);
    // A lane's place in the per-lane arrays; kLaneCount or more for any other line.
    static constexpr size_t kLaneCount = std::size(kLanes);
    static size_t LaneIndex(LineType line) {
        return static_cast<size_t>(line) - static_cast<size_t>(LineType::Top);
    }
    // The points a scan gathered in each lane it saw an object in.
    class LanePoints {
    public:
        void Clear() { *this = {}; }
        void Add(LineType line, int points) {
            const size_t lane = LaneIndex(line);
            _isSeen[lane] = true;
            _points[lane] += points;
        }
        bool empty() const { return _isSeen == std::array<bool, kLaneCount>{}; }
        // The lane's points; none for a lane the scan saw nothing in.
        std::optional<int> Of(LineType line) const {
            const size_t lane = LaneIndex(line);
            return lane < kLaneCount && _isSeen[lane] ? std::optional<int>(_points[lane]) : std::nullopt;
        }
        // The most of any lane seen, -1 when none was.
        int Max() const;
        int Sum() const;

    private:
        std::array<int, kLaneCount> _points{};
        std::array<bool, kLaneCount> _isSeen{};
    };
    // An object a spell may strike: where it will stand, and its hit points after the pending hits.
    struct SpellCandidate {
        InGameObjDataBase* obj;
        int positionX;
        int afterHp;
    };
    // The spell target search's objects of each lane, kept for their storage.
    std::array<std::vector<SpellCandidate>, kLaneCount> _spellCandidates;
    // Scores one tile, the spell's range running from `spellStartPosition` to
    // `spellEndPosition` short of the lane's end `limitPosition`, over the
    // lane's candidates.
    static void GetSpellTargetDataForBuff(LineType lineType, int tileNo, int spellStartPosition, int spellEndPosition,
                                          float spellAttackTime, int limitPosition,
                                          const std::vector<SpellCandidate>& candidates,
                                          SpellTargetData& spellTargetData);
    static void GetSpellTargetDataForAttack(LineType lineType, int tileNo, int spellStartPosition,
                                            int spellEndPosition, int64_t spellAttackDamage,
                                            int64_t spellBuildingDamage, float spellAttackTime, int limitPosition,
                                            const std::vector<SpellCandidate>& candidates,
                                            SpellTargetData& spellTargetData);
    // What both searches do once a tile's list is made.
    static void FinishSpellTargetData(bool isBuff, LineType lineType, int tileNo, float spellAttackTime,
                                      SpellTargetData& spellTargetData);
    PointList _unitAggroPointDictionary;
    LanePoints _lineAggroPointDictionary;
    std::array<std::vector<uint64_t>, kLaneCount> _lineAggroUnitSeqListByNearPlacementDictionary;
    PointList _unitSurvivingPointDictionary;
    LanePoints _lineSurvivingPointDictionary;
    // The scan's gathering, kept between scans for its storage.
    PointList _scannedAggroPoints;
    PointList _scannedSurvivingPoints;
    std::shared_ptr<CardData> _previousSummonCardData;
    LineType _previousSummonLine = LineType::NONE;
    std::vector<LineType> _unitSummonAdditionalWeightingLineList;
    std::vector<LineType> _buildingSummonAdditionalWeightLineList;
    // The building finder's free tiles of each lane pair and the reaches of
    // the buildings standing on it, kept so that a search allocates nothing.
    std::array<std::vector<int>, 2> _buildingTiles;
    std::vector<TileReach> _buildingReaches;
    std::vector<std::unique_ptr<SpellTargetData>> _spellTargetUnitDataList;
    std::vector<std::pair<int64_t, EmoticonType>> _emoticonReservationList;
    // The earliest time of the list, so that a step before it reads none of
    // the list; the largest time for none.
    int64_t _firstReservationTicks = std::numeric_limits<int64_t>::max();
    // Sends the reservations due before `playTimeTicks`, in the list's order.
    void SendDueReservations(int64_t playTimeTicks);
    void FindFirstReservation();
    // The timed parts of a step: the lane scan, the reservations, the
    // unit-count comparison and the random emoticon, each when due.
    void RunDueParts(int64_t playTimeTicks);
    // The earliest step time at which a timed part is due; no step before
    // it runs any of them. Each time that moves sets it again.
    void FindFirstDue();
    int64_t _firstDueTicks = 0;
    int64_t _nextUnitCountUpdateGapTicks = 100'000'000;
    int64_t _nextUnitCountUpdateTime = 0;
    std::vector<EmoticonType> _randomEmoticonTypeList;
    int64_t _randomEmoticonSendGapTicks = 100'000'000;
    int64_t _randomEmoticonSendTimeTicks = 0;
    bool _isInitialize = false;
    bool _isAISetting = false;
};

}  // namespace krov
