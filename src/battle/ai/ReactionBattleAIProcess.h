#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "battle/ai/BattleAIProcess.h"
#include "framework/enums/LineType.h"

namespace krov {

class NormalMultiBattleManager;

// The player's auto-play: about once a second it tries each affordable hand
// card on a copy of the field, compares the losses of both sides against
// doing nothing, and plays the best card when the gain is clear or the mana
// runs high.
class ReactionBattleAIProcess : public BattleAIProcess {
public:
    static constexpr int64_t BASIC_SYNC_CHECK_TIME = 31'000'000;
    static constexpr int64_t NEXT_CHECK_NORMAL = 10'000'000;
    static constexpr int64_t NEXT_CHECK_BURN = 5'000'000;
    static constexpr int64_t NEXT_CHECK_BY_SUMMON_FAILED = 1'500'000;
    static constexpr float FIELD_HAS_NOT_TANKER_EVALUATION_ADDITIONAL_VALUE = 1.5f;
    static constexpr float SPAWN_AFTER_TANKER_EVALUATION_ADDITIONAL_VALUE = 1.0f;
    static constexpr float SPELL_EVALUATION_ADDITIONAL_VALUE = 15.0f;
    static constexpr float MANA_LIMIT = 7.0f;
    static constexpr float EVALUATION_BENEFIT_VALUE = 1.5f;

    // The worth of one hand card at one position, or of doing nothing.
    class EvaluationData {
    public:
        const std::shared_ptr<CardData>& cardData() const { return _cardData; }
        LineType lineType() const { return _lineType; }
        int tileNo() const { return _tileNo; }
        float evaluationValue() const { return _evaluationValue; }
        void SetData(std::shared_ptr<CardData> cardData, LineType lineType, int tileNo, float evaluationValue);
        void ClearData() { SetData(nullptr, LineType::NONE, 0, 0); }
        bool IsUsableData() const { return _lineType != LineType::NONE; }
        void AddAdditionalEvaluationValue(float value) { _evaluationValue += value; }

    private:
        std::shared_ptr<CardData> _cardData;
        LineType _lineType = LineType::NONE;
        int _tileNo = 0;
        float _evaluationValue = 0;
    };

    explicit ReactionBattleAIProcess(const Setup& setup);
    ~ReactionBattleAIProcess() override;

    void SetBattleSyncCheckTimeTick(int64_t checkTimeTick) override;
    bool UpdateAIData(int64_t deltaTimeTicks, int64_t playTimeTicks, float generatedMana,
                      bool isIncreaseManaTime) override;
    void SetAddSpawnPauseTime(float) override {}

    // The worth of one dead object seen from the auto-play's side.
    float GetValue(const InGameSummonDataBase& obj) const;
    // The worth of a dead object of `type` returning `returnMana`, of the auto-play's side (`own`) or not.
    static float WorthOf(UnitSummonType type, bool own, float returnMana);
    void SetEvaluationValue(std::shared_ptr<CardData> cardData, LineType lineType, int tileNo,
                            EvaluationData& evaluationData,
                            const std::vector<std::shared_ptr<InGameSummonDataBase>>& deadUnitList) const;
    // Puts the card's objects into a copy as if it had been summoned.
    void SpawnOnField(FieldUnitList& field, int64_t playTimeTicks, const CardData& cardData, LineType summonLine,
                      int summonTileNo) const;

    int64_t nextCheckTime() const { return _nextCheckTime; }
    int64_t battleSimultaeTimeTick() const { return _battleSimultaeTimeTick; }
    bool isFirstSummonProcessed() const { return _isFirstSummonProcessed; }
    const EvaluationData& basicEvaluationData() const { return _basicEvaluationData; }
    const std::vector<EvaluationData>& evaluationDataList() const { return _evaluationDataList; }

private:
    // The numbers a tried card's objects take in a copy.
    static constexpr uint64_t kTrialObjectSeq = 100'000;

    // A check: tries each affordable hand card against doing nothing and
    // plays the best when it is worth it; false when no card is affordable,
    // none has a place or the summon is refused, else the next check is set.
    bool WeighHand(int64_t playTimeTicks, bool isIncreaseManaTime);
    // Runs a copy of the field for `runTicks`, with the card summoned when given.
    void RunCopy(FieldUnitList& copy, int64_t playTimeTicks, int64_t runTicks);
    // Whether the card's objects, summoned into a copy of `field` for
    // `arrivalTicks`, would only wait through the whole run without a
    // summon: neither dying nor spawning nor leaving the wait. Waiting
    // objects are seen by none of the others, so such a trial steps the
    // others exactly as that run did, with the same dead.
    bool TrialOnlyWaits(const FieldUnitList& field, int64_t playTimeTicks, const CardData& cardData,
                        LineType summonLine, int summonTileNo, int64_t arrivalTicks);
    // Whether the card's objects, alone, wait through the run: stepped once
    // for each card, arrival and run length and then known, since alone they
    // see nothing of the field and their wait counts from their own arrival.
    // Where they stand is asked for none of it: while they wait nothing moves
    // them into a search, their hit points fall with time alone, and only an
    // object in play spawns. Their creation lines go to a kept play log.
    bool WaitsAlone(int64_t playTimeTicks, const CardData& cardData, LineType summonLine, int summonTileNo,
                    int64_t arrivalTicks);

    // A record of a trial that only waits, made before the run without a
    // summon was weighed: the additions it takes, in order, after that run's value.
    struct WaitingRecord {
        bool isPending = false;
        int count = 0;
        std::array<float, 3> values{};
        void Add(float value) { values[static_cast<size_t>(count++)] = value; }
    };
    // Whether the card played, if any, is known while every record waits on
    // the unweighed run's value `b`: each record is b plus its additions,
    // which differ from record to record by half a point or more and (at the
    // worth of the field's objects, its spawns being worth nothing) round
    // alike; only a best addition of exactly
    // the benefit asked for, below the mana limit, leaves the choice to the
    // rounding of b, and not even that when every object's worth is a whole
    // number of halves (b and the records are then exact).
    static bool IsChoiceKnownWithoutBasic(const FieldUnitList& field, float mana,
                                          const std::array<WaitingRecord, 4>& records);

    struct WaitingTrial {
        int cardTableNo;
        int cardLevel;
        LineType line;
        int tileNo;
        int64_t arrivalAfterTicks;
        int64_t stepCount;
        bool waits;
    };
    std::vector<WaitingTrial> _waitingTrials;

    // The manager as a networked one, or null; looked up at the first step.
    const NormalMultiBattleManager* _networked = nullptr;
    bool _isNetworkedLookedUp = false;

    FieldUnitList _basicAfterFieldDataDictionary;
    // The run of the copy without a summon, kept so that a spell's longer
    // run may go on from it.
    std::unique_ptr<SubModule> _basicRun;
    std::vector<std::shared_ptr<InGameSummonDataBase>> _basicDeadUnitList;
    // The steps that run took and the clone numbers it used.
    int64_t _basicStepCount = 0;
    int _basicCloneCount = 0;
    // A tried card's objects alone, stepped through their wait.
    FieldUnitList _waitingField;
    // The copy each card is tried on; kept, so that its storage serves the next decision.
    FieldUnitList _trialField;
    std::vector<std::shared_ptr<InGameSummonDataBase>> _deadUnitList;
    // The field a spell with nothing to strike is aimed on.
    const FieldUnitList _noField;
    EvaluationData _basicEvaluationData;
    std::vector<EvaluationData> _evaluationDataList;
    int64_t _battleSimultaeTimeTick = BASIC_SYNC_CHECK_TIME;
    int64_t _nextCheckTime = 0;
    int64_t _adjustSpawnTimeTicks = 0;
    bool _isFirstSummonProcessed = false;
};

}  // namespace krov
