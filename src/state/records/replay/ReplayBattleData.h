#pragma once

// The playback data of one replay file: the decoded battle keyed by user
// number, with times in battle ticks (100 ns) and lanes as LineType values,
// turned so that the replay owner's side is the allied one. Built once,
// then only read, so one replay can be played any number of times.

#include <cstdint>
#include <map>
#include <optional>
#include <vector>

#include "framework/OrderedMap.h"

namespace Replay {
struct ReplayBattle;
struct ReplayUnit;
struct ReplayEmoticon;
struct ReplayLines;
struct ReplayCamp;
struct ReplayBattleRound;
}  // namespace Replay

namespace krov {

enum class LineType : int;
enum class TeamColor : int;

// One card played.
class ReplayUnitSpawnData {
public:
    explicit ReplayUnitSpawnData(const Replay::ReplayUnit& unit);

    uint64_t userNo() const { return _userNo; }
    uint64_t unitSeq() const { return _unitSeq; }  // orders spawns that fall due together
    int64_t spawnTimeTicks() const { return _spawnTimeTicks; }
    LineType lineType() const { return _lineType; }
    int tileNo() const { return _tileNo; }
    int cardTableNo() const { return _cardTableNo; }

private:
    uint64_t _userNo;
    uint64_t _unitSeq;
    int64_t _spawnTimeTicks;
    LineType _lineType;
    int _tileNo;
    int _cardTableNo;
};

// One emoticon sent.
class ReplayEmoticonData {
public:
    explicit ReplayEmoticonData(const Replay::ReplayEmoticon& emoticon);

    int64_t useTimeTicks() const { return _useTimeTicks; }
    int index() const { return _index; }  // which emoticon of the set
    int no() const { return _no; }        // the set's table number

private:
    int64_t _useTimeTicks;
    int _index;
    int _no;
};

// The tiles each side holds on each lane at the start, lanes and tiles as
// recorded (0-based; each side counts tiles from its own end).
class ReplayLineData {
public:
    using LineMap = std::map<int, std::vector<int>>;

    ReplayLineData() = default;
    explicit ReplayLineData(const std::vector<Replay::ReplayLines>& lines);
    void SetTeamSwap();

    const LineMap& alliesScoreLine() const { return _alliesScoreLine; }
    const LineMap& alliesFixedLine() const { return _alliesFixedLine; }
    const LineMap& enemiesScoreLine() const { return _enemiesScoreLine; }
    const LineMap& enemiesFixedLine() const { return _enemiesFixedLine; }

private:
    LineMap _alliesScoreLine;
    LineMap _alliesFixedLine;
    LineMap _enemiesScoreLine;
    LineMap _enemiesFixedLine;
};

// A pre-placed unit (camp or guardian) or a battle-map effect unit.
class ReplayCampData {
public:
    explicit ReplayCampData(const Replay::ReplayCamp& camp);

    int cardTableNo() const { return _cardTableNo; }
    LineType line() const { return _line; }  // the recorded lane index, not shifted
    int tableNo() const { return _tableNo; }
    int level() const { return _level; }
    int unitStatLinkNo() const { return _unitStatLinkNo; }
    int summonType() const { return _summonType; }
    uint64_t seqNo() const { return _seqNo; }

private:
    int _cardTableNo;
    LineType _line;
    int _tableNo;
    int _level;
    int _unitStatLinkNo;
    int _summonType;
    uint64_t _seqNo;
};

// A round of a wave battle; times in milliseconds as recorded.
class ReplayBattleRoundData {
public:
    explicit ReplayBattleRoundData(const Replay::ReplayBattleRound& round);

    int roundNo() const { return _roundNo; }
    int64_t startTime() const { return _startTime; }
    int64_t endTime() const { return _endTime; }

private:
    int _roundNo;
    int64_t _startTime;
    int64_t _endTime;
};

class ReplayBattleData {
public:
    using CampDataList = OrderedMap<uint64_t, std::vector<ReplayCampData>>;
    using MapEffectList = OrderedMap<uint64_t, ReplayCampData>;

    // placementUnitsUserList names the owner of each colour's pre-placed
    // units (already exchanged when the sides are swapped).
    ReplayBattleData(const Replay::ReplayBattle& replayBattle,
                     const std::map<TeamColor, uint64_t>& placementUnitsUserList, bool isTeamSwap);

    uint64_t shuffleseedID() const { return _shuffleSeedID; }
    int roomStageTableNo() const { return _roomStageTableNo; }
    const OrderedMap<uint64_t, float>& manaList() const { return _manaList; }
    const OrderedMap<uint64_t, std::vector<ReplayUnitSpawnData>>& unitSpawnDataList() const {
        return _unitSpawnDataList;
    }
    const OrderedMap<uint64_t, std::vector<ReplayEmoticonData>>& emoticonDataList() const { return _emoticonDataList; }
    const ReplayLineData& lineData() const { return _lineData; }
    const CampDataList& campDataList() const { return _campDataList; }
    // A decoded message always carries the list, so this is present (possibly empty).
    const std::optional<MapEffectList>& battleMapEffectList() const { return _battleMapEffectList; }
    const std::optional<std::vector<ReplayBattleRoundData>>& battleRoundDataList() const {
        return _battleRoundDataList;
    }

private:
    uint64_t _shuffleSeedID = 0;
    int _roomStageTableNo = 0;
    OrderedMap<uint64_t, float> _manaList;
    OrderedMap<uint64_t, std::vector<ReplayUnitSpawnData>> _unitSpawnDataList;
    OrderedMap<uint64_t, std::vector<ReplayEmoticonData>> _emoticonDataList;
    ReplayLineData _lineData;
    CampDataList _campDataList;
    std::optional<MapEffectList> _battleMapEffectList;
    std::optional<std::vector<ReplayBattleRoundData>> _battleRoundDataList;
};

}  // namespace krov
