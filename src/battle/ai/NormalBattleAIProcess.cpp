#include "battle/ai/NormalBattleAIProcess.h"

#include <algorithm>
#include <string>
#include <vector>

#include "battle/field/records/InGameBattleConfig.h"
#include "battle/field/records/InGameUserData.h"
#include "battle/field/records/StageManager.h"
#include "engine/Engine.h"
#include "battle/objects/InGameObjDataBase.h"
#include "framework/Debug.h"
#include "framework/KROVUtil.h"
#include "state/CardRecords.h"
#include "state/StorageBattle.h"
#include "state/UserData.h"
#include "tables/battle/CardTables.h"
#include "tables/battle/TableAIFunction.h"
#include "tables/battle/TableBattleRule.h"
#include "tables/battle/TableTutorialAI.h"
#include "tables/battle/TutorialAIScript.h"

namespace krov {

namespace {

constexpr float kMaxDummyMana = 10.0f;
// Two summons of the opponent are at least this far apart.
constexpr int64_t kMinimumSpawnCoolTimeTicks = 5'000'000;
// A summon lands this long after it is requested.
constexpr int64_t kSummonLatencyTicks = 1'000'000;
// A script lane of 4 (one past the lanes) repeats the lane of the previous summon.
constexpr LineType kPreviousLine = LineType::Count;
constexpr LineType kLanes[] = {LineType::Top, LineType::Middle, LineType::Bottom};

}  // namespace

NormalBattleAIProcess::NormalBattleAIProcess(const Setup& setup)
    // The first summon is never held back by the gap to a previous one.
    : _setup(setup), _lastSummonTimeTicks(-kMinimumSpawnCoolTimeTicks) {
    _aiRow = TableTutorialAI::GetData(setup.aiTableNo);
    const TableBattleRuleData* rule = StageManager::instance().curBattleRuleTableData();
    if (!_aiRow || !rule || !setup.battleUser || !setup.battleUser->inGameUserData() || !setup.tileList) {
        Debug::LogError("[NormalBattleAIProcess] no opponent row, rule or user. aiTableNo= " +
                        std::to_string(setup.aiTableNo));
        _aiRow = nullptr;
        return;
    }
    _script = std::make_unique<TutorialAIScript>(*_aiRow, *rule,
                                                 InGameBattleConfig::instance().battleDataMultiplyAdjustingValue());
    _nextSpawnTimeTicks = _script->FirstStepDueTicks();
    _battleSpeedMultiply = _aiRow->aICostSpeed();
    _increaseMana = rule->increaseMana();
    _burningIncreaseMana = rule->burningIncreaseMana();
    const auto flags = KROVUtil::GetAIFunctionActivateFlagDictionary(TableAIFunction::GetData(_aiRow->aIFunctionData()));
    const bool* manaReturn = flags ? flags->Find(AIFunctionType::ManaReturn) : nullptr;
    _isManaReturnOn = manaReturn && *manaReturn;
}

NormalBattleAIProcess::~NormalBattleAIProcess() = default;

void NormalBattleAIProcess::SetInGameBattleInfoData() {
    if (!_aiRow) return;
    _aiTeam = _setup.battleUser->inGameUserData()->teamDirection();
    _isReverse = _aiTeam == StorageBattle::instance().alliesTeamDirection();
    _isSetting = true;
}

void NormalBattleAIProcess::CalculateMana(float generatedMana) {
    const float gained = _battleSpeedMultiply * generatedMana;
    const float mana = _dummyCurrentMana + gained;
    if (mana > kMaxDummyMana) {
        _overMana += mana - kMaxDummyMana;
        _dummyCurrentMana = kMaxDummyMana;
    } else {
        _dummyCurrentMana = mana;
        _totalGenMana += gained;
    }
}

void NormalBattleAIProcess::ChargeMana(float cost) {
    _dummyCurrentMana -= cost;
    _useMana += cost;
    if (_dummyCurrentMana < 0.0f) {
        _insufficientMana += _dummyCurrentMana;
        _dummyCurrentMana = 0.0f;
    }
}

bool NormalBattleAIProcess::IsCardSpawnAble(const CardData& cardData) const {
    const auto found = _cardSpawnLimitCountDictionary.find(cardData.tableNo());
    return found == _cardSpawnLimitCountDictionary.end() || found->second < 1;
}

void NormalBattleAIProcess::SetNextSpawnTimeWithNormally(bool isBurning) {
    ++_spawnOrder;
    const int64_t wait = _script->Advance(isBurning);
    // An endless wait (no steps, zero rate) must not wrap the due time.
    _nextSpawnTimeTicks = wait >= TutorialAIScript::kNever - _nextSpawnTimeTicks ? TutorialAIScript::kNever
                                                                                  : _nextSpawnTimeTicks + wait;
}

void NormalBattleAIProcess::UpdateAIData(int64_t, int64_t curTimeTicks, float addMana, bool isBurning) {
    if (!_aiRow || !_isSetting) return;
    CalculateMana(addMana);
    if (_nextSpawnTimeTicks >= curTimeTicks) return;
    if (curTimeTicks - _lastSummonTimeTicks < kMinimumSpawnCoolTimeTicks) return;

    const TutorialAIScript::Step step = _script->CurrentStep();
    const std::shared_ptr<InGameDeckData>& deck = _setup.battleUser->inGameUserData()->inGameDeckData();
    const std::shared_ptr<CardData> card = deck ? deck->GetCard(step.cardTableNo) : nullptr;
    if (!card || !card->cardTableData()) {
        // A script card missing from the deck is passed over, so the rest of the script still plays.
        Debug::LogError("[NormalBattleAIProcess] UpdateAIData, no deck card for the script. cardTableNo= " +
                        std::to_string(step.cardTableNo));
        SetNextSpawnTimeWithNormally(isBurning);
        return;
    }
    const Position position = FindPosition(*card, step.lane);
    if (!position.found()) {
        SetNextSpawnTimeWithNormally(isBurning);
        return;
    }
    if (!RequestSpawn(position.line, position.tileNo, *card, curTimeTicks + kSummonLatencyTicks)) {
        Debug::LogError("[NormalBattleAIProcess] UpdateAIData, RequestSpawn failed.");
        return;
    }
    _lastSummonTimeTicks = curTimeTicks;
    _previousLine = position.line;
    ChargeMana(static_cast<float>(card->cardTableData()->summonCost()));
    SetNextSpawnTimeWithNormally(isBurning);
}

NormalBattleAIProcess::Position NormalBattleAIProcess::FindPosition(const CardData& card, LineType scriptLine) {
    const UnitSummonType type = card.cardTableData()->unitSummonType();
    if (type != UnitSummonType::Unit && type != UnitSummonType::Building) return {};
    if (type == UnitSummonType::Building && !IsCardSpawnAble(card)) return {};
    const LineType line = ChooseLine(scriptLine);
    if (line == LineType::NONE) return {};
    const int tileNo = FrontOwnedTileNo(line);
    if (tileNo < 0) return {};
    return {line, tileNo};
}

bool NormalBattleAIProcess::IsLineOpen(LineType line) const {
    if (!_setup.tileList->count(line)) return false;
    if (line == LineType::Top) return _aiRow->topLine() >= 1;
    if (line == LineType::Bottom) return _aiRow->bottomLine() >= 1;
    return line == LineType::Middle;
}

LineType NormalBattleAIProcess::ChooseLine(LineType scriptLine) {
    if (scriptLine == kPreviousLine && _previousLine != LineType::NONE) scriptLine = _previousLine;
    if (IsLineOpen(scriptLine)) return scriptLine;
    // No lane named, or one closed to this opponent: draw among its open lanes
    // from the engine's seeded source so a battle can be replayed.
    std::vector<LineType> open;
    for (LineType line : kLanes)
        if (IsLineOpen(line)) open.push_back(line);
    if (open.empty()) return LineType::NONE;
    const int pick = !engine::Engine::HasCurrent() ? 0 : engine::Engine::Current().random().Range(0, static_cast<int>(open.size()));
    return open[static_cast<size_t>(pick)];
}

int NormalBattleAIProcess::FrontOwnedTileNo(LineType line) const {
    const std::vector<Protocol::TeamDirection>& owners = _setup.tileList->at(line);
    const int count = static_cast<int>(owners.size());
    // Inner tiles only; index 0 is the local player's end, so the opposing
    // side's end comes first unless this side is the local player's.
    for (int k = 1; k <= count - 2; ++k) {
        const int tile = _isReverse ? count - 1 - k : k;
        if (owners[static_cast<size_t>(tile)] == _aiTeam) return tile;
    }
    return -1;
}

bool NormalBattleAIProcess::RequestSpawn(LineType line, int tileNo, const CardData& card, int64_t summonTimeTicks) {
    if (!_setup.requestSummon ||
        !_setup.requestSummon(_setup.battleUser->userNo(), line, tileNo, &card, summonTimeTicks))
        return false;
    for (auto& [tableNo, count] : _cardSpawnLimitCountDictionary) --count;
    const UnitSummonType type = card.cardTableData()->unitSummonType();
    if (type != UnitSummonType::Unit) _cardSpawnLimitCountDictionary[card.tableNo()] = MINUMUM_SPAWN_CYCLE_COUNT;
    return true;
}

void NormalBattleAIProcess::DestroyUnit(const InGameObjDataBase& objData, bool isBurning) {
    if (!_aiRow || !_isManaReturnOn || objData.destroyType() != Protocol::DestroyType::RETURN_MANA ||
        objData.userNo() != _setup.battleUser->userNo())
        return;
    // The returned mana stands for the time the opponent would have waited for it.
    const float rate = isBurning ? _burningIncreaseMana : _increaseMana;
    if (rate > 0.0f && _nextSpawnTimeTicks != TutorialAIScript::kNever)
        _nextSpawnTimeTicks -= static_cast<int64_t>(objData.returnMana() / rate * 10'000'000.0f);
    _dummyCurrentMana += objData.returnMana();
}

void InstallNormalBattleAIProcess() {
    BattleAIProcess::InstallNormalMaker(
        [](const BattleAIProcess::Setup& setup) -> std::unique_ptr<BattleAIProcess> {
            return std::make_unique<NormalBattleAIProcess>(setup);
        });
}

}  // namespace krov
