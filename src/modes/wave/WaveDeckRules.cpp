/*
 * Reads a set of wave placements against a wave rule and answers how full a wave is, whether a
 * card may be picked, which tile may take it and whether the deck may be saved. The counting
 * methods scan the placement map anew on each call, so their answers follow a change to the
 * placements at once; the refusals and tile tests build on those counts and on Find. Card costs
 * and origins come from StorageUser by card number. Nothing here changes a placement. What a limit
 * of zero or less means is settled in each method separately.
 */
#include "modes/wave/WaveDeckRules.h"

#include <algorithm>

#include "framework/QVConst.h"
#include "framework/enums/BattleEnums.h"
#include "framework/enums/UnitSummonType.h"
#include "state/CardRecords.h"
#include "state/StorageUser.h"
#include "state/records/modes/WaveDeckData.h"
#include "tables/battle/CardSpecialTables.h"
#include "tables/battle/CardTables.h"
#include "tables/indexes/BattleModeStageData.h"
#include "wire/protocol/BattleRecords.h"

namespace krov {

namespace {

constexpr int kNoSpellPlaceUIString = 1342;
constexpr int kWaveFullUIString = 1341;
constexpr int kNotEnoughManaUIString = 1343;
constexpr int kLinkedCardUIString = 1424;
constexpr int kBelowMinimumUIString = 1347;
constexpr int kAboveMaximumUIString = 1348;
// Without a mana bound every card counts as cheap enough in the first pass.
constexpr int kUnboundAverageCost = 10;
// Another building keeps this many tiles free on each side of its own.
constexpr int kBuildingSpacing = 3;

using LaneTiles = TableCustomDataManager::BattleRuleData::LaneTiles;

const TableCardData* WaveCardRowOf(uint64_t cardNo) {
    const auto card = StorageUser::instance().GetCardData(cardNo);
    return card ? card->cardTableData() : nullptr;
}

// A card without a table row costs 0, so IsUnaffordable refuses it only when the wave already uses
// more than its mana.
int WaveCardCostOf(const CardData& card) {
    const TableCardData* row = card.cardTableData();
    return row ? row->summonCost() : 0;
}

// A missing list holds no tile.
bool LaneHoldsTile(const LaneTiles& tiles, int lane, int tileIdx) {
    const std::vector<int>* list = tiles.Find(lane);
    return list && std::find(list->begin(), list->end(), tileIdx) != list->end();
}

int LaneTileCount(const TableCustomDataManager::BattleRuleData& rule, int lane) {
    const int* count = rule.lineTileCountDictionary().Find(lane);
    return count ? *count : 0;
}

}  // namespace

int WaveDeckRules::waveCount() const { return _wave.waveCount(); }

WaveDeckLimits WaveDeckRules::Limits(int waveNo) const {
    return GetWaveDeckLimits(_wave, waveNo);
}

std::shared_ptr<WaveDeckData> WaveDeckRules::Find(int waveNo, LineType line, int tileIdx, UnitSummonType summonType) const {
    for (const auto& [cardNo, placement] : _placements)
        if (placement->line() == line && placement->tileIdx() == tileIdx && placement->summonType() == summonType &&
            (waveNo == 0 || placement->waveNo() == waveNo))
            return placement;
    return nullptr;
}

int WaveDeckRules::CountInWave(int waveNo) const {
    return static_cast<int>(std::count_if(_placements.begin(), _placements.end(),
                                          [waveNo](const auto& entry) { return entry.second->waveNo() == waveNo; }));
}

// A card that is not found in storage, or has no row, adds no mana here although CountInWave still
// counts it.
int WaveDeckRules::UsedManaInWave(int waveNo) const {
    int used = 0;
    for (const auto& [cardNo, placement] : _placements)
        if (placement->waveNo() == waveNo)
            if (const TableCardData* row = WaveCardRowOf(cardNo)) used += row->summonCost();
    return used;
}

int WaveDeckRules::SpellCountInWave(int waveNo) const {
    return static_cast<int>(std::count_if(_placements.begin(), _placements.end(), [waveNo](const auto& entry) {
        return entry.second->waveNo() == waveNo && entry.second->summonType() == UnitSummonType::Spell;
    }));
}

uint64_t WaveDeckRules::FirstSpellInWave(int waveNo) const {
    for (const auto& [cardNo, placement] : _placements)
        if (placement->waveNo() == waveNo && placement->summonType() == UnitSummonType::Spell) return cardNo;
    return 0;
}

int WaveDeckRules::TrophySum() const {
    int sum = 0;
    for (const auto& [cardNo, placement] : _placements)
        if (const auto card = StorageUser::instance().GetCardData(cardNo); card && card->arenaTrophy() > 0)
            sum += card->arenaTrophy();
    return sum;
}

// With a maximum of 0 or less the wave has no bound here and is never full.
bool WaveDeckRules::IsWaveFull(int waveNo) const {
    const int maxCount = Limits(waveNo).maxCardCount;
    return maxCount > 0 && CountInWave(waveNo) >= maxCount;
}

// The card must fit into what is left: with 10 mana and 7 used, a cost of 3 still fits and 4 is
// refused. A maximum of 0 or less sets no bound.
bool WaveDeckRules::IsUnaffordable(const CardData& card, int waveNo) const {
    const int maxMana = Limits(waveNo).maxMana;
    return maxMana > 0 && maxMana - UsedManaInWave(waveNo) < WaveCardCostOf(card);
}

// The links are read from the asked card's row alone, and they name origin rows, so placed cards
// are compared by originTableNo and not by card number.
bool WaveDeckRules::IsCardTableNoByCardSlotSpecialLinkUsedWaveNoToSettingDeck(int cardTableNo, int waveNo) const {
    const TableCardSlotSpecialData* links = TableCardSlotSpecial::GetData(cardTableNo);
    if (!links) return false;
    for (int linked : links->specialUnitLinkList()) {
        // The first placement of a card of that origin decides.
        for (const auto& [cardNo, placement] : _placements) {
            const auto placed = StorageUser::instance().GetCardData(cardNo);
            if (!placed || placed->originTableNo() != linked) continue;
            if (placement->waveNo() == waveNo) return true;
            break;
        }
    }
    return false;
}

// The order of the tests ranks the messages: a card that is too expensive for a wave that is also
// full gives 1343, not 1341, and a linked card outranks both.
int WaveDeckRules::SelectionRefusal(const CardData& card, int waveNo, bool isSpellTab) const {
    const WaveDeckLimits limits = Limits(waveNo);
    int refusal = 0;
    if (isSpellTab && limits.maxSpellCardCount > 0 && limits.maxSpellCardCount - SpellCountInWave(waveNo) <= 0)
        refusal = kNoSpellPlaceUIString;
    if (IsWaveFull(waveNo)) refusal = kWaveFullUIString;
    if (IsUnaffordable(card, waveNo)) refusal = kNotEnoughManaUIString;
    if (IsCardTableNoByCardSlotSpecialLinkUsedWaveNoToSettingDeck(card.originTableNo(), waveNo)) refusal = kLinkedCardUIString;
    return refusal;
}

// Starts from whether the tile is free for the card's type, then narrows that by side, lane bounds
// and camps. Without a card, or with a type other than Spell or Unit, ok stays false. Lane indexes
// count from 0 while LineType counts from 1, hence the + 1 before Find.
bool WaveDeckRules::IsLaneTileSettable(const CardData* selected, int waveNo, int laneIdx, int tileIdx) const {
    const int n = LaneTileCount(_rule, laneIdx);
    const auto line = static_cast<LineType>(laneIdx + 1);
    const TableCardData* row = selected ? selected->cardTableData() : nullptr;
    const UnitSummonType type = row ? row->unitSummonType() : UnitSummonType::NONE;
    const bool isAnywhere = row && row->unitLocationType() == UnitLocationType::All;
    bool ok = false;
    int halfRange = 0;
    if (type == UnitSummonType::Spell) {
        const bool hasSpellPlace = Limits(waveNo).maxSpellCardCount - SpellCountInWave(waveNo) > 0;
        ok = hasSpellPlace && !Find(waveNo, line, tileIdx, UnitSummonType::Spell);
        // The cast drops the fraction: a range of 5 reaches 2 tiles to either side, so on a lane
        // of 12 tiles only tiles 2 to 9 pass the bounds test below. A range under 2 gives 0 and
        // skips that test. The row cannot be null here, because the Spell type was read from it.
        if (ok) halfRange = static_cast<int>(row->summonRangeValue() * 0.5f);
    } else if (type == UnitSummonType::Unit) {
        ok = !Find(waveNo, line, tileIdx, UnitSummonType::Unit);
    }
    const bool isLeft = LaneHoldsTile(_rule.lineLeftFixedTileListDictionary(), laneIdx, tileIdx);
    const bool isRight = LaneHoldsTile(_rule.lineRightFixedTileListDictionary(), laneIdx, tileIdx);
    if (isRight) ok = ok && isAnywhere;
    // The whole spell area stays on the lane.
    if (halfRange >= 1) ok = ok && tileIdx - halfRange >= 0 && tileIdx + halfRange < n;
    // The camps at the lane's ends take spells only.
    if ((isLeft || isRight) && (tileIdx == 0 || tileIdx >= n - 1)) ok = ok && type == UnitSummonType::Spell;
    // A tile in neither fixed list belongs to no side and takes only cards whose location type is
    // All.
    return (isLeft || isRight) ? ok : ok && isAnywhere;
}

// Checks the tile in both lanes that border the row, while Find uses wave 0 because a building
// stands in all waves. It is the tile's own standing, its neighbours and the spacing to other
// buildings that decide, in that order.
bool WaveDeckRules::IsBuildingTileSettable(const CardData* selected, int laneIdx, int tileIdx) const {
    const int n = LaneTileCount(_rule, laneIdx);
    const auto row = static_cast<LineType>(laneIdx + 1);
    const TableCardData* card = selected ? selected->cardTableData() : nullptr;
    const bool isBuilding = card && card->unitSummonType() == UnitSummonType::Building;
    const bool isAnywhere = isBuilding && card->unitLocationType() == UnitLocationType::All;
    bool ok = isBuilding && !Find(0, row, tileIdx, UnitSummonType::Building);
    const LaneTiles& left = _rule.lineLeftFixedTileListDictionary();
    const LaneTiles& right = _rule.lineRightFixedTileListDictionary();
    const int upper = laneIdx, lower = laneIdx + 1;
    bool isOwnSide = false, isFixed = false;
    // A left tile counts as own side only when both bordering lanes list it; if just the upper
    // lane does, the card needs the All location.
    if (LaneHoldsTile(left, upper, tileIdx)) isOwnSide = isFixed = LaneHoldsTile(left, lower, tileIdx);
    if (LaneHoldsTile(right, upper, tileIdx)) {
        ok = ok && isAnywhere;
        if (LaneHoldsTile(right, lower, tileIdx)) isOwnSide = isFixed = true;
    }
    // Keeps buildings off the lane ends: with 12 tiles, a fixed tile must lie between 2 and 10.
    if (isFixed) ok = ok && tileIdx >= 2 && tileIdx <= n - 2;
    // The surroundings are uneven, two tiles back and one ahead: tile 5 needs 3, 4 and 6 in the
    // left lists of both lanes.
    for (int neighbour : {tileIdx + 1, tileIdx - 1, tileIdx - 2})
        ok = ok && LaneHoldsTile(left, upper, neighbour) && LaneHoldsTile(left, lower, neighbour);
    bool settable = isOwnSide ? ok : ok && isAnywhere;
    // A building on tile 5 bars 2 to 8 for the next one, so 9 is the nearest tile that passes on
    // its right.
    for (int offset = 1; settable && offset <= kBuildingSpacing; ++offset)
        if (Find(0, row, tileIdx - offset, UnitSummonType::Building) ||
            Find(0, row, tileIdx + offset, UnitSummonType::Building))
            settable = false;
    return settable;
}

int WaveDeckRules::NextWave(int waveNo) const { return waveNo + 1 > waveCount() ? QVConst::DEFAULT_WAVE_NO : waveNo + 1; }

// waveNo must be one of the rule's waves, because the search ends by coming round to it again.
// With three waves and wave 2 just filled, it tries wave 3, then the first wave, and stays on 2
// when neither has room.
int WaveDeckRules::WaveToShowAfterPlacing(int waveNo) const {
    const int maxCount = Limits(waveNo).maxCardCount;
    if (maxCount < 1 || CountInWave(waveNo) < maxCount) return waveNo;
    // A maximum of 0 counts as full, a negative one as never full.
    for (int tried = NextWave(waveNo); tried != waveNo; tried = NextWave(tried)) {
        const int triedMax = Limits(tried).maxCardCount;
        if (triedMax < 0 || CountInWave(tried) < triedMax) return tried;
    }
    return waveNo;
}

// Waves are checked in order and the first one out of bounds decides the message. The minimum
// applies as it stands, the maximum only when positive.
int WaveDeckRules::SaveRefusal() const {
    for (int waveNo = QVConst::DEFAULT_WAVE_NO; waveNo <= waveCount(); ++waveNo) {
        const WaveDeckLimits limits = Limits(waveNo);
        const int count = CountInWave(waveNo);
        if (count < limits.minCardCount) return kBelowMinimumUIString;
        if (limits.maxCardCount > 0 && count > limits.maxCardCount) return kAboveMaximumUIString;
    }
    return 0;
}

// Integer division rounds the average down: 30 mana for 8 cards gives 3. With a negative card
// maximum the left team's fixed tiles stand in for the card count, and none of them gives 0 rather
// than a division by zero. A card maximum of exactly 0 falls through to the unbound cost.
int WaveDeckRules::AutoSetAverageCost(int waveNo) const {
    const WaveDeckLimits limits = Limits(waveNo);
    if (limits.maxMana < 1) return kUnboundAverageCost;
    if (limits.maxCardCount >= 1) return limits.maxMana / limits.maxCardCount;
    if (limits.maxCardCount < 0) {
        const int fixedTiles = _rule.GetFixedTileCount(Protocol::TeamDirection::TEAM_LEFT);
        return fixedTiles == 0 ? 0 : limits.maxMana / fixedTiles;
    }
    return kUnboundAverageCost;
}

}  // namespace krov
