/*
 * Plays a scripted list of cards for the AI, in a cycle, each at its due time. UpdateAIData runs
 * at every step: it books mana, serves a pause, tries spells put aside earlier and then hands a
 * due card to PlayScriptCard. That finds a place by card type, requests the spawn and moves
 * _nextSpawnTimeTicks on by the script's interval. The due time links the parts: speed and the
 * burning phase shorten the waits, returned mana brings it forward, and a card given up changes it
 * by what TryKeptSpells later adds back.
 */
#include "battle/ai/NormalBattleAIProcess.h"

#include <algorithm>
#include <limits>
#include <string>

#include "battle/ai/BattleAIRecords.h"
#include "battle/objects/InGameObjDataBase.h"
#include "framework/DateTime.h"
#include "framework/Debug.h"
#include "framework/enums/BattleEnums.h"
#include "framework/enums/LineType.h"
#include "framework/enums/UnitSummonType.h"
#include "state/CardRecords.h"
#include "state/InGameUserData.h"
#include "state/UserData.h"
#include "state/records/battlefield/InGameBattleConfig.h"
#include "tables/battle/CardTables.h"
#include "tables/battle/TableAIFunction.h"
#include "tables/battle/TableBattleRule.h"
#include "tables/battle/TableTutorialAI.h"
#include "tables/battle/UnitTables.h"

namespace krov {

namespace {

// Stands for a due time that does not come. Arithmetic on due times has to keep it as it is, or a
// stopped script would start again.
constexpr int64_t kNever = std::numeric_limits<int64_t>::max();
// Script due times lie this far after the whole seconds of the script.
constexpr int64_t kDueOffsetTicks = 3;
constexpr float kMaxDummyMana = 10.0f;

// Stops at the ends of the range, where plain addition would overflow. Adding a wait to kNever
// therefore gives kNever.
int64_t SaturatingAdd(int64_t a, int64_t b) {
    if (b > 0 && a > kNever - b) return kNever;
    if (b < 0 && a < std::numeric_limits<int64_t>::min() - b) return std::numeric_limits<int64_t>::min();
    return a + b;
}

}  // namespace

NormalBattleAIProcess::NormalBattleAIProcess(const Setup& setup) : BattleAIProcess(setup) {
    // Without initialization the tables may not be read, so the members below keep their initial
    // values.
    if (!isInitialize()) return;
    const TableTutorialAIData& ai = *aiTableData();
    const size_t cards = ai.unitNoLinkList().size();
    // The shortest list sets the cycle, so an index below _cycleLength is valid in all three.
    // Lists of 10, 10 and 8 entries play 8 cards.
    const size_t shared = std::min({cards, ai.summonLineList().size(), ai.summonTimeList().size()});
    if (shared != cards)
        Debug::LogError("[NormalBattleAIProcess] NormalBattleAIProcess, the script lists differ in length; only the "
                        "shared entries play. unitNoLinkList= " +
                        std::to_string(cards) + " summonLineList= " + std::to_string(ai.summonLineList().size()) +
                        " summonTimeList= " + std::to_string(ai.summonTimeList().size()));
    _cycleLength = static_cast<int>(shared);

    const TableBattleRuleData* rule = currentBattleRuleTableData();
    _increaseMana = rule ? rule->increaseMana() : 0.0f;
    _burningIncreaseMana = rule ? rule->burningIncreaseMana() : 0.0f;
    // Mana per tick, so that 5.0f divided by it gives ticks. At 0.5 mana per second the cycle
    // waits ten more seconds before it starts again.
    _increaseManaRatePerTick = _increaseMana / static_cast<float>(DateTime::kTicksPerSecond);
    // Without a mana gain the cycle never starts again. A burning phase
    // without its rate, or with one below 0 that would run the script
    // backwards, keeps the script's pace; one that gains mana where the
    // normal phase gains none is infinitely faster: its intervals are 0.
    _aiAdjustingStartManaTimeTicks =
        _increaseManaRatePerTick > 0 ? static_cast<int64_t>(5.0f / _increaseManaRatePerTick) : kNever;
    _increaseManaGapPercent = !(_burningIncreaseMana > 0) ? 1.0
                              : _increaseMana > 0
                                  ? static_cast<double>(_burningIncreaseMana) / static_cast<double>(_increaseMana)
                                  : std::numeric_limits<double>::infinity();
    _battleSpeedMultiply = ai.aICostSpeed();
    // The first card waits just for its own time; the mana gap that ScriptInterval puts before
    // entry 0 applies from the second cycle on.
    _nextSpawnTimeTicks =
        _cycleLength > 0 ? static_cast<int64_t>(ai.summonTimeList()[0]) * DateTime::kTicksPerSecond + kDueOffsetTicks : kNever;
    const TableAIFunctionData& function = *aiFunctionTableData();
    _nextSpellCheckGapTicks = static_cast<int64_t>(function.spellAttackSearchTime() * static_cast<float>(DateTime::kTicksPerSecond));
}

NormalBattleAIProcess::~NormalBattleAIProcess() = default;

// Script times count from the start of the cycle, so a wait is the difference between neighbours.
// With times 5, 12 and 20 and a gap of 10 seconds, entry 1 waits 7, entry 2 waits 8 and entry 0
// waits 15. j must lie within the cycle, which therefore cannot be empty.
int64_t NormalBattleAIProcess::ScriptInterval(int j) const {
    const std::vector<int>& times = aiTableData()->summonTimeList();
    if (j == 0)
        return SaturatingAdd(_aiAdjustingStartManaTimeTicks, static_cast<int64_t>(times[0]) * DateTime::kTicksPerSecond);
    return static_cast<int64_t>(times[static_cast<size_t>(j)] - times[static_cast<size_t>(j - 1)]) * DateTime::kTicksPerSecond;
}

int64_t NormalBattleAIProcess::ScaleInterval(int64_t ticks, bool isIncreaseManaTime) const {
    // Tested first, because a division would turn kNever into an ordinary, finite wait.
    if (ticks == kNever) return kNever;
    // A speed of 0 would make every wait endless, and one below 0 would run
    // the script backwards into a summon at every half second: both play at speed 1.
    if (_battleSpeedMultiply != 1.0f && _battleSpeedMultiply > 0.0f)
        ticks = static_cast<int64_t>(static_cast<float>(ticks) / _battleSpeedMultiply);
    // The burning phase divides the wait once more: 12 seconds at speed 2 become 6, and at a mana
    // ratio of 1.5 they become 4. An infinite ratio gives 0.
    if (isIncreaseManaTime) ticks = static_cast<int64_t>(static_cast<double>(ticks) / _increaseManaGapPercent);
    return ticks;
}

void NormalBattleAIProcess::AddToNextSpawnTime(int64_t ticks) {
    _nextSpawnTimeTicks = SaturatingAdd(_nextSpawnTimeTicks, ticks);
}

void NormalBattleAIProcess::AddNextSpawnTimeTicks(int64_t additionalTimeTicks, bool isIncreaseManaTime) {
    AddToNextSpawnTime(ScaleInterval(additionalTimeTicks, isIncreaseManaTime));
}

// Moves on to the next entry and adds its wait to the old due time, not to the present time, so a
// card played late does not delay the rest of the script. _spawnOrder keeps counting over cycles;
// the remainder gives the entry.
void NormalBattleAIProcess::SetNextSpawnTimeWithNormally(bool isIncreaseManaTime) {
    ++_spawnOrder;
    // An empty script has no entry to wait for, and the remainder below would divide by zero.
    if (_cycleLength == 0) return;
    AddToNextSpawnTime(ScaleInterval(ScriptInterval(_spawnOrder % _cycleLength), isIncreaseManaTime));
}

// Mana stops at the cap and the excess is booked apart: 9.5 plus 1 gives 10 and adds 0.5 to
// _overMana. A step that passes the cap adds nothing to _totalGenMana.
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

// Does not refuse a card that costs too much. With 3 mana and a cost of 5, the mana falls to 0 and
// _insufficientMana, which sums shortages as negative values, changes by -2. The card must have
// table data.
void NormalBattleAIProcess::ChargeMana(const CardData& card) {
    const auto cost = static_cast<float>(card.cardTableData()->summonCost());
    _dummyCurrentMana -= cost;
    _useMana += cost;
    if (_dummyCurrentMana < 0.0f) {
        _insufficientMana += _dummyCurrentMana;
        _dummyCurrentMana = 0.0f;
    }
}

// A card that has not been played yet has no entry and is free. Otherwise RequestSpawn must have
// counted its entry down below 1.
bool NormalBattleAIProcess::IsCardSpawnAble(const CardData& cardData) const {
    const auto found = _cardSpawnLimitCountDictionary.find(cardData.cardNo());
    return found == _cardSpawnLimitCountDictionary.end() || found->second < 1;
}

void NormalBattleAIProcess::StartSpellCoolDown(int64_t playTimeTicks) {
    _nextSpellSpawnAbleTimeTicks =
        playTimeTicks + static_cast<int64_t>(aiFunctionTableData()->spellCoolDownTime()) * DateTime::kTicksPerSecond;
}

// Gives the field on which a spell looks for its target: the live one, or a copy advanced to the
// moment the spell strikes. The copy lives in a member that the next simulated call overwrites, so
// the reference must be used before then.
const FieldUnitList& NormalBattleAIProcess::SpellField(const CardData& card, int64_t playTimeTicks,
                                                       bool& isSimulated) {
    isSimulated = IsAIFunctionActivate(AIFunctionType::SpellSimulationAttack);
    if (!isSimulated) return manager()->fieldUnitList();
    const TableCardData& row = *card.cardTableData();
    const TableUnitData* spell = row.unitLinkList().empty() ? nullptr : TableUnit::GetData(row.unitLinkList().front());
    const int64_t strikeTicks =
        spell ? static_cast<int64_t>(GetSpellAttackTime(*spell, row) * static_cast<float>(DateTime::kTicksPerSecond)) : 0;
    // The simulation runs on clones; running it on the live field would change the battle itself.
    CloneField(manager()->fieldUnitList(), _spellSimulatedFieldDataDictionary);
    subModule().RunModule(formation(), _spellSimulatedFieldDataDictionary, _deadUnitList, strikeTicks, SYNC_TIME,
                          playTimeTicks);
    return _spellSimulatedFieldDataDictionary;
}

bool NormalBattleAIProcess::TryKeptSpells(int64_t playTimeTicks, bool isIncreaseManaTime) {
    // Set before the cool-down test, so a try that casts nothing also waits the full gap before
    // the next one.
    _nextSpellCheckTime = playTimeTicks + _nextSpellCheckGapTicks;
    if (!(_nextSpellSpawnAbleTimeTicks < playTimeTicks)) return false;
    InGameDeckData* deck = aiDeckData();
    for (size_t k = 0; k < _spellKeepingDictionary.size(); ++k) {
        // A copy, not a reference: owed is still needed after the entry is erased below.
        const auto [cardNo, owed] = _spellKeepingDictionary[k];
        const std::shared_ptr<CardData> card = deck ? deck->GetCard(cardNo) : nullptr;
        if (!card || !card->cardTableData() || card->cardTableData()->unitSummonType() != UnitSummonType::Spell ||
            !IsCardSpawnAble(*card))
            continue;
        bool isSimulated = false;
        const FieldUnitList& field = SpellField(*card, playTimeTicks, isSimulated);
        LineType line = LineType::NONE;
        int tile = 0;
        // The script's line is not asked for again; NONE leaves the spell free to go where it
        // finds a target.
        GetSpellSummonPosition(field, isSimulated, playTimeTicks, *card, LineType::NONE, isIncreaseManaTime, line,
                               tile);
        if (line == LineType::NONE && tile == 0) continue;
        if (!RequestSpawn(aiUserData()->userNo(), playTimeTicks, line, tile, *card,
                          playTimeTicks + BASE_SUMMON_DELAY_TICKS, false)) {
            Debug::LogError("[NormalBattleAIProcess] UpdateAIData, RequestSpawn failed.");
            continue;
        }
        // The entry goes only after the request succeeded, so a refused spell stays for a later
        // check. The erase shifts the entries behind it, and the loop ends here without using k
        // again.
        _spellKeepingDictionary.erase(_spellKeepingDictionary.begin() + static_cast<std::ptrdiff_t>(k));
        ChargeMana(*card);
        // Adds back the wait that was taken off when PlayScriptCard gave the card up, scaled for
        // the phase that holds now.
        AddToNextSpawnTime(ScaleInterval(owed, isIncreaseManaTime));
        StartSpellCoolDown(playTimeTicks);
        return true;
    }
    return false;
}

// At most one card is played per step, a kept spell before the script's card. The result is also
// true while a pause runs, although nothing is summoned. Mana is booked before the pause is looked
// at, so it keeps growing meanwhile.
bool NormalBattleAIProcess::UpdateAIData(int64_t deltaTimeTicks, int64_t playTimeTicks, float generatedMana,
                                         bool isIncreaseManaTime) {
    if (!BattleAIProcess::UpdateAIData(deltaTimeTicks, playTimeTicks, generatedMana, isIncreaseManaTime)) return false;
    CalculateMana(generatedMana);
    if (_spawnPauseTimeTicks >= 1) {
        _spawnPauseTimeTicks -= deltaTimeTicks;
        if (_spawnPauseTimeTicks < 0) {
            _spawnPauseTimeTicks = 0;
            // A pause that has run out makes the script's card due now. As the due time must lie
            // before the play time, the card can follow from a later step.
            _nextSpawnTimeTicks = playTimeTicks;
        }
        return true;
    }
    if (IsAIFunctionActivate(AIFunctionType::SpellWait) && !_spellKeepingDictionary.empty() &&
        _nextSpellCheckTime < playTimeTicks && TryKeptSpells(playTimeTicks, isIncreaseManaTime))
        return true;
    // An empty script must stop here, because PlayScriptCard takes a remainder by _cycleLength.
    if (_cycleLength == 0 || _nextSpawnTimeTicks >= playTimeTicks || !IsMinimumSpawnCoolTimeOver(playTimeTicks))
        return false;
    return PlayScriptCard(playTimeTicks, isIncreaseManaTime);
}

// Out of line: the steps before the next card is due keep their entry short.
[[gnu::noinline]] bool NormalBattleAIProcess::PlayScriptCard(int64_t playTimeTicks, bool isIncreaseManaTime) {
    const TableTutorialAIData& ai = *aiTableData();
    const int i = _spawnOrder % _cycleLength;
    const int cardTableNo = ai.unitNoLinkList()[static_cast<size_t>(i)];
    const LineType scriptLine = ai.summonLineList()[static_cast<size_t>(i)];
    InGameDeckData* deck = aiDeckData();
    const std::shared_ptr<CardData> card = deck ? deck->GetCard(cardTableNo) : nullptr;
    if (!card || !card->cardTableData()) {
        // A script card missing from the deck is passed over, so the rest of the script still plays.
        Debug::LogError("[NormalBattleAIProcess] UpdateAIData, no deck card for the script. cardTableNo= " +
                        std::to_string(cardTableNo));
        SetNextSpawnTimeWithNormally(isIncreaseManaTime);
        return false;
    }

    // NONE with tile 0 means that no place was found. It also stands for a card still blocked by
    // its spawn count, a spell in cool-down and a card type that none of the branches handles.
    LineType line = LineType::NONE;
    int tile = 0;
    bool isSummonByPriorityLineCondition = false;
    const UnitSummonType type = card->cardTableData()->unitSummonType();
    if (type == UnitSummonType::Building) {
        if (IsCardSpawnAble(*card)) GetBuildingSummonPosition(*card, scriptLine, isIncreaseManaTime, line, tile);
    } else if (type == UnitSummonType::Spell) {
        if (IsCardSpawnAble(*card) && _nextSpellSpawnAbleTimeTicks < playTimeTicks) {
            bool isSimulated = false;
            const FieldUnitList& field = SpellField(*card, playTimeTicks, isSimulated);
            GetSpellSummonPosition(field, isSimulated, playTimeTicks, *card, scriptLine, isIncreaseManaTime, line,
                                   tile);
        }
    } else if (type == UnitSummonType::Unit) {
        GetUnitSummonPosition(*card, scriptLine, isIncreaseManaTime, isSummonByPriorityLineCondition, line, tile);
    }

    if (line == LineType::NONE && tile == 0) {
        // Without the give-up function the card is dropped for this cycle and the next one waits
        // its full interval.
        if (!IsAIFunctionActivate(AIFunctionType::SummonGiveUp)) {
            SetNextSpawnTimeWithNormally(isIncreaseManaTime);
            return false;
        }
        // The wait that led to this card. Entry 0 counts without the mana gap, so the gap is not
        // taken off the next wait.
        const int64_t own = i == 0 ? static_cast<int64_t>(ai.summonTimeList()[0]) * DateTime::kTicksPerSecond : ScriptInterval(i);
        ++_spawnOrder;
        const int64_t next = ScriptInterval(_spawnOrder % _cycleLength);
        // The next card is due after its own wait less the one just spent. With waits of 7 and 8
        // seconds the due time moves by 1, and the 7 added back by TryKeptSpells make up the
        // normal 8. The value can be negative, which makes the next card due sooner.
        const int64_t forward = next == kNever ? kNever : next - own;
        AddToNextSpawnTime(ScaleInterval(forward, isIncreaseManaTime));
        if (forward != kNever)
            Trace("[NormalBattleAIProcess] UpdateAIData, Can't find summon able place. Reduce next summon time tick. "
                  "deltaTime(Sec)= " +
                  std::to_string(forward / DateTime::kTicksPerSecond));
        const auto kept = std::find_if(_spellKeepingDictionary.begin(), _spellKeepingDictionary.end(),
                                       [&](const auto& entry) { return entry.first == card->cardNo(); });
        // A card has one entry at most; giving it up again replaces the wait it is owed instead of
        // adding to it.
        if (kept != _spellKeepingDictionary.end())
            kept->second = own;
        else
            _spellKeepingDictionary.emplace_back(card->cardNo(), own);
        return false;
    }

    // On failure nothing has been changed yet, so the same script entry is tried again at a later
    // step. A line found by the priority condition is not saved as the previous line.
    if (!RequestSpawn(aiUserData()->userNo(), playTimeTicks, line, tile, *card, playTimeTicks + BASE_SUMMON_DELAY_TICKS,
                      !isSummonByPriorityLineCondition)) {
        Debug::LogError("[NormalBattleAIProcess] UpdateAIData, RequestSpawn failed.");
        return false;
    }
    ChargeMana(*card);
    SetNextSpawnTimeWithNormally(isIncreaseManaTime);
    if (type == UnitSummonType::Spell) StartSpellCoolDown(playTimeTicks);
    return true;
}

bool NormalBattleAIProcess::RequestSpawn(uint64_t userNo, int64_t playTimeTicks, LineType summonLine,
                                         int summonTileNo, const CardData& cardData, int64_t summonTimeTicks,
                                         bool isSavingPreviousLine) {
    if (!BattleAIProcess::RequestSpawn(userNo, playTimeTicks, summonLine, summonTileNo, cardData, summonTimeTicks,
                                       isSavingPreviousLine))
        return false;
    // The older counts fall before the played card gets its own, so that card starts at the full
    // value. Counts fall with successful spawns, not with time, and just for cards that are the
    // main card of a deck slot.
    if (InGameDeckData* deck = aiDeckData())
        for (const auto& slot : deck->cardSlotDataListInDeck()) {
            const auto entry = _cardSpawnLimitCountDictionary.find(slot->mainCardNo());
            if (entry != _cardSpawnLimitCountDictionary.end()) --entry->second;
        }
    _cardSpawnLimitCountDictionary[cardData.cardNo()] = MINUMUM_SPAWN_CYCLE_COUNT;
    return true;
}

void NormalBattleAIProcess::DestroyUnit(const InGameObjDataBase& objData, bool isIncreaseManaTime) {
    BattleAIProcess::DestroyUnit(objData, isIncreaseManaTime);
    if (!isAISetting() || objData.destroyType() != Protocol::DestroyType::RETURN_MANA ||
        objData.teamDirection() != aiTeamDirection() || !IsAIFunctionActivate(AIFunctionType::ManaReturn))
        return;
    const float rate = isIncreaseManaTime ? _burningIncreaseMana : _increaseMana;
    // The returned mana stands for the time the opponent would have waited for it.
    if (rate > 0.0f && _nextSpawnTimeTicks != kNever)
        _nextSpawnTimeTicks -= static_cast<int64_t>(objData.returnMana() / rate * static_cast<float>(DateTime::kTicksPerSecond));
    // Not capped here; the next CalculateMana moves what lies above the cap to _overMana.
    _dummyCurrentMana += objData.returnMana();
}

// Pauses add up when called again before the last one has run out, and each call adds the
// adjusting value, in ticks, on top of the converted seconds. UpdateAIData counts the sum down.
void NormalBattleAIProcess::SetAddSpawnPauseTime(float pauseTime) {
    _spawnPauseTimeTicks += static_cast<int64_t>(pauseTime * static_cast<float>(DateTime::kTicksPerSecond) +
                                                 InGameBattleConfig::instance().battleDataMultiplyAdjustingValue());
}

}  // namespace krov
