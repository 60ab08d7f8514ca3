#include "battle/ai/ReactionBattleAIProcess.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <optional>

#include "battle/ai/AIRandom.h"
#include "battle/ai/BattleAIRecords.h"
#include "battle/field/NormalMultiBattleManager.h"
#include "battle/objects/InGameObjDataBase.h"
#include "framework/Debug.h"
#include "framework/QVConfigHandler.h"
#include "framework/enums/BattleEnums.h"
#include "framework/enums/CardEnums.h"
#include "framework/enums/LineType.h"
#include "framework/enums/UnitState.h"
#include "framework/enums/UnitSummonType.h"
#include "state/CardRecords.h"
#include "state/InGameUserData.h"
#include "state/StorageBattle.h"
#include "state/UserData.h"
#include "state/records/battlefield/InGameBattleConfig.h"
#include "state/records/battlefield/StageManager.h"
#include "state/records/battlefield/UnitSpawnData.h"
#include "tables/battle/CardTables.h"
#include "tables/battle/UnitTables.h"

namespace krov {

namespace {

const TableUnitData* FirstUnitRow(const CardData* card) {
    const TableCardData* row = card ? card->cardTableData() : nullptr;
    return row && !row->unitLinkList().empty() ? TableUnit::GetData(row->unitLinkList().front()) : nullptr;
}

bool IsTanker(const CardData* card) {
    const TableUnitData* unit = FirstUnitRow(card);
    return unit && unit->unitDetailType() == UnitDetailType::Tanker;
}

UnitSummonType SummonTypeOf(const CardData* card) {
    return card && card->cardTableData() ? card->cardTableData()->unitSummonType() : UnitSummonType::NONE;
}

// Objects of the card, dead, are worth nothing to either side.
bool IsWorthlessDead(const TableCardData& card) {
    const UnitSummonType type = card.unitSummonType();
    if (type == UnitSummonType::Camp || type == UnitSummonType::Guardian) return false;
    for (size_t link = 0; link < card.unitLinkList().size(); ++link)
        if (ReturnManaOf(card, link) != 0) return false;
    return true;
}

void TraceToSavedLog(const char* text) {
    // Made into a line only where a play log keeps it.
    if (Debug::KeepsPlayLog() && QVConfigHandler::instance().IsReporterOn()) Debug::LogSave(text);
}

}  // namespace

void ReactionBattleAIProcess::EvaluationData::SetData(std::shared_ptr<CardData> cardData, LineType lineType,
                                                      int tileNo, float evaluationValue) {
    _cardData = std::move(cardData);
    _lineType = lineType;
    _tileNo = tileNo;
    _evaluationValue = evaluationValue;
}

ReactionBattleAIProcess::ReactionBattleAIProcess(const Setup& setup)
    : BattleAIProcess(setup), _basicRun(std::make_unique<SubModule>()) {
    _evaluationDataList.reserve(4);
    _nextCheckTime = ai_random::Range(60'000'000, 80'000'000);
    _adjustSpawnTimeTicks = InGameBattleConfig::instance().adjustSpawnTimeTicks();
}

ReactionBattleAIProcess::~ReactionBattleAIProcess() = default;

void ReactionBattleAIProcess::SetBattleSyncCheckTimeTick(int64_t checkTimeTick) {
    if (checkTimeTick >= 0) _battleSimultaeTimeTick = checkTimeTick + 1'000'000;
}

float ReactionBattleAIProcess::GetValue(const InGameSummonDataBase& obj) const {
    const bool own = obj.teamDirection() == aiTeamDirection();
    if (const auto* fighting = ObjDataOf(&obj)) {
        const Protocol::DestroyType left = fighting->destroyType();
        if (left == Protocol::DestroyType::RETURN_MANA || left == Protocol::DestroyType::FUSION_BASE ||
            left == Protocol::DestroyType::FUSION_TARGET)
            return 0;
    }
    return WorthOf(obj.summonType(), own, obj.returnMana());
}

float ReactionBattleAIProcess::WorthOf(UnitSummonType type, bool own, float returnMana) {
    switch (type) {
        case UnitSummonType::Camp: return own ? -90.0f : 100.0f;
        case UnitSummonType::Guardian: return own ? -40.0f : 50.0f;
        case UnitSummonType::Spell: return 0;
        default: return own ? -1.3f * returnMana : 1.5f * 1.3f * returnMana;
    }
}

void ReactionBattleAIProcess::SetEvaluationValue(
    std::shared_ptr<CardData> cardData, LineType lineType, int tileNo, EvaluationData& evaluationData,
    const std::vector<std::shared_ptr<InGameSummonDataBase>>& deadUnitList) const {
    evaluationData.ClearData();
    float value = 0;
    for (const auto& dead : deadUnitList) value += GetValue(*dead);
    evaluationData.SetData(std::move(cardData), lineType, tileNo, value);
}

// Every card a decision tries: flattened.
[[gnu::flatten]] void ReactionBattleAIProcess::SpawnOnField(FieldUnitList& field, int64_t playTimeTicks, const CardData& cardData,
                                           LineType summonLine, int summonTileNo) const {
    uint64_t nextSeqNo = kTrialObjectSeq;
    const SummonUnitList units =
        BattleManagerBase::MakeCardSummonUnits(*cardData.cardTableData(), cardData.level(), nextSeqNo);
    const UnitSpawnData spawn(aiUserData()->userNo(), cardData.cardNo(), cardData.tableNo(), units, playTimeTicks,
                              cardData.level(), summonLine, 0, "", 0, summonTileNo, UnitSpawnType::None, 0);
    const int tileSize = StageManager::instance().convertTileSize();
    const int count = static_cast<int>(units->size());
    for (int i = 0; i < count; ++i) {
        const SummonUnit& unit = *(*units)[static_cast<size_t>(i)];
        const int offset = SubModule::SpawnOffsetX(&formation(), unit.summonType(), count, i);
        if (auto object =
                BattleManagerBase::CreateUnitData(field, unit.seqNo(), spawn, i, tileSize, offset, nullptr))
            field[unit.seqNo()] = std::move(object);
    }
}

void ReactionBattleAIProcess::RunCopy(FieldUnitList& copy, int64_t playTimeTicks, int64_t runTicks) {
    subModule().RunModule(formation(), copy, _deadUnitList, runTicks, SYNC_TIME, playTimeTicks);
}

bool ReactionBattleAIProcess::TrialOnlyWaits(const FieldUnitList& field, int64_t playTimeTicks,
                                             const CardData& cardData, LineType summonLine, int summonTileNo,
                                             int64_t arrivalTicks) {
    // An object waits through a step that stands at least a tick before its arrival.
    if (playTimeTicks + _basicStepCount * SYNC_TIME > arrivalTicks - 1) return false;
    // The card's objects would replace an object under one of their numbers;
    // the field holds its numbers in ascending order, most of them all below those.
    if (!field.empty() && std::prev(field.end())->first >= kTrialObjectSeq) {
        const size_t count = cardData.cardTableData()->unitLinkList().size();
        for (size_t k = 0; k < count; ++k)
            if (field.contains(kTrialObjectSeq + k)) return false;
    }
    const int64_t arrivalAfterTicks = arrivalTicks - playTimeTicks;
    // A kept play log holds the creation lines of the trials made: there a
    // trial made at another position is not taken for this one.
    const bool isLogged = Debug::KeepsPlayLog();
    for (const WaitingTrial& known : _waitingTrials)
        if (known.cardTableNo == cardData.tableNo() && known.cardLevel == cardData.level() &&
            known.arrivalAfterTicks == arrivalAfterTicks && known.stepCount == _basicStepCount &&
            (!isLogged || (known.line == summonLine && known.tileNo == summonTileNo)))
            return known.waits;
    const bool waits = WaitsAlone(playTimeTicks, cardData, summonLine, summonTileNo, arrivalTicks);
    _waitingTrials.push_back(
        {cardData.tableNo(), cardData.level(), summonLine, summonTileNo, arrivalAfterTicks, _basicStepCount, waits});
    return waits;
}

// Every card, position and run the auto-play tries: flattened.
[[gnu::flatten]] bool ReactionBattleAIProcess::WaitsAlone(int64_t playTimeTicks, const CardData& cardData,
                                                          LineType summonLine, int summonTileNo, int64_t arrivalTicks) {
    SpawnOnField(_waitingField, arrivalTicks, cardData, summonLine, summonTileNo);
    StorageBattle& battle = StorageBattle::instance();
    const int cloneNo = battle.cloneNo();
    bool spawns = false;
    bool waits = true;
    for (const auto& [seq, object] : _waitingField) {
        object->ChangedFieldAndDelegate(_waitingField, [&spawns](const UnitSpawnData&) { spawns = true; });
        for (int64_t step = 1; waits && step <= _basicStepCount; ++step) {
            waits = object->state() == UnitState::PreSummoning;
            if (waits) object->UpdateState(SYNC_TIME, playTimeTicks + step * SYNC_TIME);
        }
        waits = waits && !spawns && object->state() == UnitState::PreSummoning;
    }
    waits = waits && battle.cloneNo() == cloneNo;
    battle.SetCloneSeqNo(cloneNo);
    // Their delegate reads this call's flag: they go with it.
    _waitingField.clear();
    return waits;
}

bool ReactionBattleAIProcess::IsChoiceKnownWithoutBasic(const FieldUnitList& field, float mana,
                                                        const std::array<WaitingRecord, 4>& records) {
    // The most the dead of a run can be worth, either way.
    double worth = 0;
    for (const auto& [seq, object] : field) {
        switch (object->summonType()) {
            case UnitSummonType::Camp: worth += 100; break;
            case UnitSummonType::Guardian: worth += 50; break;
            case UnitSummonType::Spell: break;
            default: worth += 1.5 * 1.3 * std::abs(static_cast<double>(object->returnMana())); break;
        }
    }
    // There a float's step is at most 1/128, far below the half point between additions.
    if (worth >= 65'536) return false;
    double best = -1;
    for (const WaitingRecord& record : records) {
        if (!record.isPending) continue;
        double total = 0;
        for (int k = 0; k < record.count; ++k) total += record.values[static_cast<size_t>(k)];
        best = std::max(best, total);
    }
    if (mana >= MANA_LIMIT || std::abs(best - EVALUATION_BENEFIT_VALUE) >= 0.25) return true;
    // Halves that far below a float's range add up exactly, and so do the
    // additions: when every object's worth, from either side, is a whole
    // number of halves, every record stands exactly its additions above the
    // run, and the run's value cancels out of the comparison.
    const auto isInHalves = [](float value) {
        const float twice = value * 2.0f;
        return std::isfinite(twice) && twice == std::trunc(twice);
    };
    return std::all_of(field.begin(), field.end(), [&](const auto& entry) {
        const UnitSummonType type = entry.second->summonType();
        const float returnMana = entry.second->returnMana();
        return isInHalves(WorthOf(type, true, returnMana)) && isInHalves(WorthOf(type, false, returnMana));
    });
}

bool ReactionBattleAIProcess::UpdateAIData(int64_t deltaTimeTicks, int64_t playTimeTicks, float generatedMana,
                                           bool isIncreaseManaTime) {
    if (!manager() || manager()->playState() != PlayState::PLAYING ||
        !BattleAIProcess::UpdateAIData(deltaTimeTicks, playTimeTicks, generatedMana, isIncreaseManaTime))
        return false;
    // A networked battle that warns of its connection takes no summon: the
    // auto-play rests. The manager is the AI's for its whole life: its kind is
    // looked up at the first step, not at every one.
    if (!_isNetworkedLookedUp) {
        _isNetworkedLookedUp = true;
        _networked = dynamic_cast<const NormalMultiBattleManager*>(manager());
    }
    if (_networked && _networked->isInGameWarning()) return false;
    // Most steps fall between two checks.
    if (_nextCheckTime >= playTimeTicks || !IsMinimumSpawnCoolTimeOver(playTimeTicks)) return true;
    return WeighHand(playTimeTicks, isIncreaseManaTime);
}

// Out of line: the steps between two checks keep their entry short.
[[gnu::noinline]] bool ReactionBattleAIProcess::WeighHand(int64_t playTimeTicks, bool isIncreaseManaTime) {
    const float mana = aiUserData()->inGameUserData()->mana();
    InGameDeckData* deck = aiDeckData();
    std::array<std::shared_ptr<CardData>, 4> hand;
    bool anyAffordable = false;
    for (int position = 0; position < 4; ++position) {
        const auto slot = deck ? deck->GetCardBySlotInOrderDeck(position) : nullptr;
        auto card = slot ? slot->mainCard() : nullptr;
        const bool affordable =
            card && card->cardTableData() && mana + 0.1f >= static_cast<float>(card->cardTableData()->summonCost());
        anyAffordable = anyAffordable || affordable;
        if (affordable) hand[static_cast<size_t>(position)] = std::move(card);
    }
    if (!anyAffordable) return false;

    TraceToSavedLog("[ReactionBattleAIProcess] Checking start.");
    StorageBattle& battle = StorageBattle::instance();
    const int cloneNo = battle.cloneNo();
    // Asked only when a tanker card is tried, which most decisions do not: the
    // field it reads stands still while the cards are weighed.
    std::optional<bool> ownTanker;
    const auto hasOwnTanker = [&] {
        static const std::vector<UnitDetailType> kTankers{UnitDetailType::Tanker};
        if (!ownTanker)
            ownTanker = std::any_of(std::begin(kLanes), std::end(kLanes), [&](LineType lane) {
                return aiInGameBattleInfoData()->GetUnitCountByUnitDetailTypes(lane, kTankers) > 0;
            });
        return *ownTanker;
    };
    // The previous summon's card is the same for every card weighed: its row is looked up once.
    std::optional<bool> previousTanker;
    const auto isPreviousTanker = [&] {
        if (!previousTanker) previousTanker = IsTanker(previousSummonCardData().get());
        return *previousTanker;
    };

    // Nothing changes the field while the cards are weighed: every copy is made from it.
    const FieldUnitList& field = manager()->fieldUnitList();
    // The run without a summon gives the same whenever it is made, as long as
    // it starts from the clone number the decision starts from: it is made
    // only when something reads its value, its copy or the clone numbers it
    // takes. Until then the trials that only wait owe the numbers it takes;
    // a copy that runs first has it made, and so takes the numbers it would
    // take had it been made first. Its value may be left unread only while
    // the field's own objects bound it: when no spawn can be worth anything
    // dead. Else it is made before the first card's trial.
    const bool copiesMaySpawn =
        std::any_of(field.begin(), field.end(), [](const auto& entry) { return entry.second->maySpawn(); });
    const bool mayWaitForBasic = !copiesMaySpawn || std::all_of(field.begin(), field.end(), [](const auto& entry) {
        return !entry.second->maySpawn() || EverySpawnCard(entry.second->tableUnitData(), IsWorthlessDead);
    });
    _basicEvaluationData.ClearData();
    bool isBasicWeighed = false;
    int waitsBeforeBasic = 0;
    const auto weighDoingNothing = [&] {
        if (isBasicWeighed) return;
        isBasicWeighed = true;
        CloneField(field, _basicAfterFieldDataDictionary);
        _basicRun->RunModule(formation(), _basicAfterFieldDataDictionary, _basicDeadUnitList, _battleSimultaeTimeTick,
                             SYNC_TIME, playTimeTicks);
        _basicStepCount = _basicRun->stepCount();
        _basicCloneCount = battle.cloneNo() - cloneNo;
        battle.SetCloneSeqNo(battle.cloneNo() + waitsBeforeBasic * _basicCloneCount);
        SetEvaluationValue(nullptr, LineType::NONE, 0, _basicEvaluationData, _basicDeadUnitList);
    };
    if (mayWaitForBasic) {
        _basicStepCount = SubModule::StepCountOf(_battleSimultaeTimeTick, SYNC_TIME);
        _basicCloneCount = 0;
    }
    // A spell is aimed on a copy of the field run until it strikes. When
    // that run is no shorter than the one without a summon, the latter goes
    // on instead: the same steps from the same start, as long as the clone
    // counter stands where it stood when that run began (the steps then see
    // the same numbers) and nothing has read its copy yet.
    bool isBasicCopyRead = false;
    const auto spellField = [&](int64_t runTicks) -> const FieldUnitList& {
        weighDoingNothing();
        if (!isBasicCopyRead && battle.cloneNo() == cloneNo &&
            SubModule::StepCountOf(runTicks, SYNC_TIME) >= _basicRun->stepCount()) {
            isBasicCopyRead = true;
            _basicRun->ExtendModule(runTicks);
            return _basicAfterFieldDataDictionary;
        }
        CloneField(field, _trialField);
        RunCopy(_trialField, playTimeTicks, runTicks);
        return _trialField;
    };

    for (EvaluationData& record : _evaluationDataList) record.ClearData();
    // The records of trials that only wait, made before the run without a
    // summon was weighed: the additions their value takes once it is.
    std::array<WaitingRecord, 4> waitingRecords{};
    const int64_t summonTimeTicks = playTimeTicks + BASE_SUMMON_DELAY_TICKS;
    FieldUnitList& copy = _trialField;
    for (size_t position = 0; position < hand.size(); ++position) {
        const std::shared_ptr<CardData>& card = hand[position];
        if (!card) continue;
        if (_evaluationDataList.size() <= position) _evaluationDataList.resize(position + 1);
        const LineType proposal = _isFirstSummonProcessed ? LineType::NONE
                                  : ai_random::Range(0, 100) % 2 == 1 ? LineType::Bottom
                                                                      : LineType::Top;
        LineType line = LineType::NONE;
        int tile = 0;
        int64_t runTicks = _battleSimultaeTimeTick;
        const UnitSummonType type = SummonTypeOf(card.get());
        if (type == UnitSummonType::Building) {
            GetBuildingSummonPosition(*card, proposal, isIncreaseManaTime, line, tile);
        } else if (type == UnitSummonType::Spell) {
            const TableUnitData* spell = FirstUnitRow(card.get());
            runTicks = _adjustSpawnTimeTicks +
                       (spell ? static_cast<int64_t>(GetSpellAttackTime(*spell, *card->cardTableData()) * 10'000'000.0f)
                              : 0);
            // A spell that can be aimed at nothing on any copy has no victims to
            // find: it is aimed on no field at all, and nothing is stepped for it.
            GetSpellSummonPosition(IsAttackSpellAimless(field, *card) ? _noField : spellField(runTicks), true,
                                   playTimeTicks, *card, LineType::NONE, isIncreaseManaTime, line, tile);
        } else if (type == UnitSummonType::Unit) {
            bool priority = false;
            GetUnitSummonPosition(*card, proposal, isIncreaseManaTime, priority, line, tile);
        }
        if (line == LineType::NONE) continue;
        if (line == previousSummonLine() && SummonTypeOf(previousSummonCardData().get()) == UnitSummonType::Spell &&
            type == UnitSummonType::Spell)
            continue;
        if (!mayWaitForBasic) weighDoingNothing();
        EvaluationData& record = _evaluationDataList[position];
        WaitingRecord& waiting = waitingRecords[position];
        const int64_t arrivalTicks = _adjustSpawnTimeTicks + summonTimeTicks;
        if (runTicks == _battleSimultaeTimeTick &&
            TrialOnlyWaits(field, playTimeTicks, *card, line, tile, arrivalTicks)) {
            // The run without a summon, with its dead and the clone numbers its steps take.
            record.ClearData();
            record.SetData(card, line, tile, _basicEvaluationData.evaluationValue());
            waiting.isPending = !isBasicWeighed;
            if (isBasicWeighed)
                battle.SetCloneSeqNo(battle.cloneNo() + _basicCloneCount);
            else
                ++waitsBeforeBasic;
        } else {
            weighDoingNothing();
            CloneField(field, copy);
            SpawnOnField(copy, arrivalTicks, *card, line, tile);
            RunCopy(copy, playTimeTicks, runTicks);
            SetEvaluationValue(card, line, tile, record, _deadUnitList);
        }
        const auto add = [&](float value) {
            if (waiting.isPending)
                waiting.Add(value);
            else
                record.AddAdditionalEvaluationValue(value);
        };
        if (IsTanker(card.get()) && !hasOwnTanker()) add(FIELD_HAS_NOT_TANKER_EVALUATION_ADDITIONAL_VALUE);
        if (line == previousSummonLine() && type == UnitSummonType::Unit && isPreviousTanker())
            add(SPAWN_AFTER_TANKER_EVALUATION_ADDITIONAL_VALUE);
        if (type == UnitSummonType::Spell) add(SPELL_EVALUATION_ADDITIONAL_VALUE);
    }
    // The waiting records take the run's value and then their additions in
    // their order, unless the choice is known without it.
    const bool anyPending = std::any_of(waitingRecords.begin(), waitingRecords.end(),
                                        [](const WaitingRecord& waiting) { return waiting.isPending; });
    if (anyPending && !IsChoiceKnownWithoutBasic(field, mana, waitingRecords)) weighDoingNothing();
    for (size_t position = 0; position < _evaluationDataList.size(); ++position) {
        const WaitingRecord& waiting = waitingRecords[position];
        if (!waiting.isPending) continue;
        EvaluationData& record = _evaluationDataList[position];
        // Unweighed, the run counts as the zero the additions stand on.
        record.SetData(record.cardData(), record.lineType(), record.tileNo(), _basicEvaluationData.evaluationValue());
        for (int k = 0; k < waiting.count; ++k)
            record.AddAdditionalEvaluationValue(waiting.values[static_cast<size_t>(k)]);
    }
    battle.SetCloneSeqNo(cloneNo);
    TraceToSavedLog("[ReactionBattleAIProcess] Checking end.");

    const EvaluationData* best = nullptr;
    for (const EvaluationData& record : _evaluationDataList)
        if (record.IsUsableData() && (!best || record.evaluationValue() > best->evaluationValue())) best = &record;
    if (!best) return false;

    if (mana >= MANA_LIMIT ||
        best->evaluationValue() - _basicEvaluationData.evaluationValue() > EVALUATION_BENEFIT_VALUE) {
        if (!RequestSpawn(aiUserData()->userNo(), playTimeTicks, best->lineType(), best->tileNo(), *best->cardData(),
                          summonTimeTicks, true)) {
            Debug::LogErrorOnLocal("[ReactionBattleAIProcess] UpdateAIData, RequestSpawn failed.");
            _nextCheckTime += NEXT_CHECK_BY_SUMMON_FAILED;
            return false;
        }
    }
    _nextCheckTime += isIncreaseManaTime ? NEXT_CHECK_BURN : NEXT_CHECK_NORMAL;
    _isFirstSummonProcessed = true;
    return true;
}

}  // namespace krov
