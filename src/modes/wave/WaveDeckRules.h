#pragma once

#include <cstdint>
#include <memory>

#include "state/DeckRecords.h"
#include "tables/battle/TableWave.h"
#include "tables/indexes/TableCustomDataManager.h"

namespace krov {

class CardData;
class TableWaveData;
enum class LineType : int;
enum class UnitSummonType : int;

// A wave rule read over a set of wave placements: the rule's limits and
// field, what the placements hold and where a card may go. It keeps
// references only: the placements, the rule and its wave row stay with
// their owner, which outlives the view.
class WaveDeckRules {
public:
    using BattleRuleData = TableCustomDataManager::BattleRuleData;

    WaveDeckRules(const WaveDeckMap& placements, const BattleRuleData& rule, const TableWaveData& wave)
        : _placements(placements), _rule(rule), _wave(wave) {}

    const WaveDeckMap& placements() const { return _placements; }
    const BattleRuleData& rule() const { return _rule; }
    const TableWaveData& wave() const { return _wave; }
    int waveCount() const;
    WaveDeckLimits Limits(int waveNo) const;

    // The first placement of that kind on that tile; wave 0 matches every wave.
    std::shared_ptr<WaveDeckData> Find(int waveNo, LineType line, int tileIdx, UnitSummonType summonType) const;
    // Placements of the wave: all of them, their summed cost, the spells
    // among them, the first spell in map order (0 when none).
    int CountInWave(int waveNo) const;
    int UsedManaInWave(int waveNo) const;
    int SpellCountInWave(int waveNo) const;
    uint64_t FirstSpellInWave(int waveNo) const;
    // The positive arena trophies of every placed card.
    int TrophySum() const;
    bool IsPlaced(uint64_t cardNo) const { return _placements.Contains(cardNo); }
    bool IsWaveFull(int waveNo) const;
    bool IsUnaffordable(const CardData& card, int waveNo) const;
    // Whether a card linked to the card of that origin row (by its slot
    // special row) is in the wave; the first placement of each linked card decides.
    bool IsCardTableNoByCardSlotSpecialLinkUsedWaveNoToSettingDeck(int cardTableNo, int waveNo) const;

    // The UI string refusing `card` for the wave, 0 when it may be picked.
    // Every failing test overrides an earlier one, so the last one speaks.
    int SelectionRefusal(const CardData& card, int waveNo, bool isSpellTab) const;
    // Whether `selected` (none: nothing) may go on tile t of lane index k in
    // the wave, or on the building row between lanes k and k + 1, which
    // holds its buildings in every wave.
    bool IsLaneTileSettable(const CardData* selected, int waveNo, int laneIdx, int tileIdx) const;
    bool IsBuildingTileSettable(const CardData* selected, int laneIdx, int tileIdx) const;
    // The wave to show after a placement in `waveNo`: the next one not full
    // when it filled up, round after the last.
    int WaveToShowAfterPlacing(int waveNo) const;
    // The UI string refusing a save, 0 when every wave holds its bounds.
    int SaveRefusal() const;
    // The average cost that the automatic setting treats as cheap enough.
    int AutoSetAverageCost(int waveNo) const;

private:
    int NextWave(int waveNo) const;

    const WaveDeckMap& _placements;
    const BattleRuleData& _rule;
    const TableWaveData& _wave;
};

}  // namespace krov
