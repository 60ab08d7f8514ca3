/*
 * Fills the records of a spawn and of the objects it creates, storing numbers as given without
 * range checks. The constructor that takes a wire unit delegates to the one that takes plain
 * values, so the members are set in one place. Neither type has setters, so a different spawn
 * means building a new record.
 */
#include "state/records/battlefield/UnitSpawnData.h"

#include "wire/protocol/BattleRecords.h"

namespace krov {

SummonUnit::SummonUnit(uint64_t seqNo, int tableNo, int level, UnitSummonType summonType,
                       CardDifferentiateType differentiateType, float summonCoolTime, float returnMana,
                       int statControlLinkNo)
    : _seqNo(seqNo),
      _tableNo(tableNo),
      _level(level),
      _summonType(summonType),
      _cardDifferentiateType(differentiateType),
      _summonCoolTime(summonCoolTime),
      _returnMana(returnMana),
      _statControlLinkNo(statControlLinkNo) {}

// Copies the numbers out of the unit, so the record does not depend on the message staying alive.
SummonUnit::SummonUnit(const Protocol::Unit& unit, UnitSummonType summonType, CardDifferentiateType differentiateType,
                       float summonCoolTime, float returnMana)
    : SummonUnit(unit.UnitSeq, unit.TableNo, unit.Level, summonType, differentiateType, summonCoolTime, returnMana,
                 unit.UnitLinkStat) {}

// A null list becomes a new empty one, so the spawn can be looped over without a null check. The
// list and the sound name arrive by value and are moved into the members.
UnitSpawnData::UnitSpawnData(uint64_t userNo, uint64_t unitNo, int cardTableNo, SummonUnitList summonUnitList,
                             int64_t spawnTimeTicks, int cardLevel, LineType lineType, uint64_t linkUnitSeqNo,
                             std::string summonSoundName, float summonSoundDelayTime, int tileNo,
                             UnitSpawnType spawnType, int positionX)
    : _userNo(userNo),
      _unitNo(unitNo),
      _linkUnitSeqNo(linkUnitSeqNo),
      _cardTableNo(cardTableNo),
      _summonUnitList(summonUnitList ? std::move(summonUnitList)
                                     : std::make_shared<std::vector<std::shared_ptr<SummonUnit>>>()),
      _spawnTimeTicks(spawnTimeTicks),
      _cardLevel(cardLevel),
      _lineType(lineType),
      _tileNo(tileNo),
      _spawnType(spawnType),
      _forcedPositionX(positionX),
      _summonSoundName(std::move(summonSoundName)),
      _summonSoundDelayTime(summonSoundDelayTime) {}

}  // namespace krov
