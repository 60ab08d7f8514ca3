#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "battle/ai/BattleAIProcess.h"

namespace krov {

enum class LineType : int;

// The computer opponent of single-player and world-raid battles: it plays
// the cyclic card script of its AI row, finding a position for each card.
// It pays no mana (the manager's entry for the computer side takes any
// card); time alone paces it, and a simulated balance is kept as bookkeeping.
class NormalBattleAIProcess : public BattleAIProcess {
public:
    // Summons before a building or spell card may be played again.
    static constexpr int MINUMUM_SPAWN_CYCLE_COUNT = 4;

    explicit NormalBattleAIProcess(const Setup& setup);
    ~NormalBattleAIProcess() override;

    bool UpdateAIData(int64_t deltaTimeTicks, int64_t playTimeTicks, float generatedMana,
                      bool isIncreaseManaTime) override;
    bool RequestSpawn(uint64_t userNo, int64_t playTimeTicks, LineType summonLine, int summonTileNo,
                      const CardData& cardData, int64_t summonTimeTicks, bool isSavingPreviousLine) override;
    void DestroyUnit(const InGameObjDataBase& objData, bool isIncreaseManaTime) override;
    void SetAddSpawnPauseTime(float pauseTime) override;

    bool IsCardSpawnAble(const CardData& cardData) const;
    void SetNextSpawnTimeWithNormally(bool isIncreaseManaTime);
    // Moves the next summon later by `additionalTimeTicks`, scaled as a script interval.
    void AddNextSpawnTimeTicks(int64_t additionalTimeTicks, bool isIncreaseManaTime);
    void CalculateMana(float generatedMana);

    int64_t nextSpawnTimeTicks() const { return _nextSpawnTimeTicks; }
    int spawnOrder() const { return _spawnOrder; }
    int64_t spawnPauseTimeTicks() const { return _spawnPauseTimeTicks; }
    int64_t aiAdjustingStartManaTimeTicks() const { return _aiAdjustingStartManaTimeTicks; }
    // Cards given up for lack of a position, with the script interval they owe.
    const std::vector<std::pair<uint64_t, int64_t>>& spellKeepingDictionary() const { return _spellKeepingDictionary; }
    float dummyCurrentMana() const { return _dummyCurrentMana; }
    float overMana() const { return _overMana; }
    float insufficientMana() const { return _insufficientMana; }
    float useMana() const { return _useMana; }
    float totalGenMana() const { return _totalGenMana; }

private:
    // The script interval of position j, unscaled.
    int64_t ScriptInterval(int j) const;
    int64_t ScaleInterval(int64_t ticks, bool isIncreaseManaTime) const;
    void AddToNextSpawnTime(int64_t ticks);
    void ChargeMana(const CardData& card);
    bool TryKeptSpells(int64_t playTimeTicks, bool isIncreaseManaTime);
    // The script's card that is due: placed and requested, or passed over
    // when it has no place; true when it was summoned.
    bool PlayScriptCard(int64_t playTimeTicks, bool isIncreaseManaTime);
    // The field a spell is aimed on: a copy advanced by the spell's strike
    // time when the profile asks for it, else the live field.
    const FieldUnitList& SpellField(const CardData& card, int64_t playTimeTicks, bool& isSimulated);
    void StartSpellCoolDown(int64_t playTimeTicks);

    FieldUnitList _spellSimulatedFieldDataDictionary;
    std::vector<std::shared_ptr<InGameSummonDataBase>> _deadUnitList;
    int _cycleLength = 0;
    int64_t _nextSpawnTimeTicks = 0;
    int _spawnOrder = 0;
    std::map<uint64_t, int> _cardSpawnLimitCountDictionary;
    int64_t _spawnPauseTimeTicks = 0;
    int64_t _aiAdjustingStartManaTimeTicks = 0;
    std::vector<std::pair<uint64_t, int64_t>> _spellKeepingDictionary;
    int64_t _nextSpellCheckGapTicks = 0;
    int64_t _nextSpellCheckTime = 0;
    int64_t _nextSpellSpawnAbleTimeTicks = 0;
    float _increaseManaRatePerTick = 0;
    double _increaseManaGapPercent = 1;
    float _battleSpeedMultiply = 1;
    float _dummyCurrentMana = 5.0f;
    float _overMana = 0.0f;
    float _insufficientMana = 0.0f;
    float _useMana = 0.0f;
    float _totalGenMana = 5.0f;
    float _increaseMana = 0;
    float _burningIncreaseMana = 0;
};

}  // namespace krov
