#pragma once

#include <cstdint>
#include <map>
#include <memory>

#include "battle/field/BattleAIProcess.h"

namespace krov {

class TableBattleRuleData;
class TableTutorialAIData;
class TutorialAIScript;

// The computer opponent of a single-player battle: it plays the cyclic card
// script of its AI row, finding a lane and a tile for each card. It pays no
// mana (the manager's summon entry for the computer side takes any card);
// time alone paces it, and a simulated balance is kept as bookkeeping.
class NormalBattleAIProcess : public BattleAIProcess {
public:
    // Summons before a building or spell card may be played again.
    static constexpr int MINUMUM_SPAWN_CYCLE_COUNT = 4;

    explicit NormalBattleAIProcess(const Setup& setup);
    ~NormalBattleAIProcess() override;

    bool isAISetting() const override { return _isSetting; }
    void SetInGameBattleInfoData() override;
    void UpdateAIData(int64_t deltaTimeTicks, int64_t curTimeTicks, float addMana, bool isBurning) override;
    void DestroyUnit(const InGameObjDataBase& objData, bool isBurning) override;

    bool IsCardSpawnAble(const CardData& cardData) const;
    void CalculateMana(float generatedMana);

    int64_t nextSpawnTimeTicks() const { return _nextSpawnTimeTicks; }
    int spawnOrder() const { return _spawnOrder; }
    float dummyCurrentMana() const { return _dummyCurrentMana; }
    float overMana() const { return _overMana; }
    float insufficientMana() const { return _insufficientMana; }
    float useMana() const { return _useMana; }
    float totalGenMana() const { return _totalGenMana; }

private:
    struct Position {
        LineType line = LineType::NONE;
        int tileNo = 0;
        bool found() const { return line != LineType::NONE; }
    };
    Position FindPosition(const CardData& card, LineType scriptLine);
    LineType ChooseLine(LineType scriptLine);
    bool IsLineOpen(LineType line) const;
    // The inner tile of `line` nearest the opposing side that this side owns; -1 for none.
    int FrontOwnedTileNo(LineType line) const;
    bool RequestSpawn(LineType line, int tileNo, const CardData& card, int64_t summonTimeTicks);
    void ChargeMana(float cost);
    void SetNextSpawnTimeWithNormally(bool isBurning);

    Setup _setup;
    const TableTutorialAIData* _aiRow = nullptr;
    std::unique_ptr<TutorialAIScript> _script;
    bool _isSetting = false;
    bool _isReverse = false;
    Protocol::TeamDirection _aiTeam = Protocol::TeamDirection::NONE_TD;
    LineType _previousLine = LineType::NONE;
    int64_t _lastSummonTimeTicks = 0;

    int64_t _nextSpawnTimeTicks = 0;
    int _spawnOrder = 0;
    std::map<int, int> _cardSpawnLimitCountDictionary;
    float _dummyCurrentMana = 5.0f;
    float _overMana = 0.0f;
    float _insufficientMana = 0.0f;
    float _useMana = 0.0f;
    float _totalGenMana = 5.0f;
    float _battleSpeedMultiply = 1.0f;
    float _increaseMana = 0.0f;
    float _burningIncreaseMana = 0.0f;
    // Whether a unit that returns its mana brings the next summon forward.
    bool _isManaReturnOn = false;
};

// Installs the scripted opponent as the single-player battles' computer player.
void InstallNormalBattleAIProcess();

}  // namespace krov
