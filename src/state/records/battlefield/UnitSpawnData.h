#pragma once

// The battle's inputs and the work it schedules: a spawn puts the objects of
// one card (or of one object's special action) onto the field at a battle
// time. The battle server relays spawns to both clients, the computer makes
// them, objects make them for their minions, and a replay is a list of them
// simulated again.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Protocol {
struct Unit;
}

namespace krov {

enum class CardDifferentiateType : int;
enum class LineType : int;
enum class UnitSpawnType : int;
enum class UnitSummonType : int;

// One object to create from a spawn; shared by every copy of the spawn.
class SummonUnit {
public:
    SummonUnit(uint64_t seqNo, int tableNo, int level, UnitSummonType summonType,
               CardDifferentiateType differentiateType, float summonCoolTime, float returnMana, int statControlLinkNo);
    // Sequence, table row, level and stat key from the server's unit; the rest from the card.
    SummonUnit(const Protocol::Unit& unit, UnitSummonType summonType, CardDifferentiateType differentiateType,
               float summonCoolTime, float returnMana);

    uint64_t seqNo() const { return _seqNo; }
    int tableNo() const { return _tableNo; }
    int level() const { return _level; }
    UnitSummonType summonType() const { return _summonType; }
    CardDifferentiateType cardDifferentiateType() const { return _cardDifferentiateType; }
    float summonCoolTime() const { return _summonCoolTime; }
    float returnMana() const { return _returnMana; }
    int statControlLinkNo() const { return _statControlLinkNo; }

private:
    uint64_t _seqNo;
    int _tableNo;
    int _level;
    UnitSummonType _summonType;
    CardDifferentiateType _cardDifferentiateType;
    float _summonCoolTime;
    float _returnMana;
    int _statControlLinkNo;
};

using SummonUnitList = std::shared_ptr<std::vector<std::shared_ptr<SummonUnit>>>;

// A value record: copies are independent except for the unit list, which
// every copy shares (the order of that list fixes each unit's formation slot).
class UnitSpawnData {
public:
    // Spawn time of objects placed before the battle starts.
    static constexpr int64_t PRE_PLACED_SPAWN_TIME_TICKS = -2;

    UnitSpawnData(uint64_t userNo, uint64_t unitNo, int cardTableNo, SummonUnitList summonUnitList,
                  int64_t spawnTimeTicks, int cardLevel, LineType lineType, uint64_t linkUnitSeqNo,
                  std::string summonSoundName, float summonSoundDelayTime, int tileNo, UnitSpawnType spawnType,
                  int positionX);

    UnitSpawnData Clone() const { return *this; }

    uint64_t userNo() const { return _userNo; }
    uint64_t unitNo() const { return _unitNo; }
    uint64_t linkUnitSeqNo() const { return _linkUnitSeqNo; }
    int cardTableNo() const { return _cardTableNo; }
    const SummonUnitList& summonUnitList() const { return _summonUnitList; }
    int64_t spawnTimeTicks() const { return _spawnTimeTicks; }
    int cardLevel() const { return _cardLevel; }
    LineType lineType() const { return _lineType; }
    int tileNo() const { return _tileNo; }
    UnitSpawnType spawnType() const { return _spawnType; }
    int forcedPositionX() const { return _forcedPositionX; }
    const std::string& summonSoundName() const { return _summonSoundName; }
    float summonSoundDelayTime() const { return _summonSoundDelayTime; }

private:
    uint64_t _userNo;
    uint64_t _unitNo;
    uint64_t _linkUnitSeqNo;
    int _cardTableNo;
    SummonUnitList _summonUnitList;
    int64_t _spawnTimeTicks;
    int _cardLevel;
    LineType _lineType;
    int _tileNo;
    UnitSpawnType _spawnType;
    int _forcedPositionX;
    std::string _summonSoundName;
    float _summonSoundDelayTime;
};

}  // namespace krov
