/*
 * Holds the player's decks, wave decks and castle placements, and decodes them from server JSON.
 * PrivateUserData is the root: it decodes the decks into a map by deck index and feeds each wave
 * entry through the same checked placement call that later edits use. Those checks, and the
 * questions whether a slot is playable or full, take their bounds from the wave table row found
 * through the wave mode's first rule, so the tables must be loaded before wave decks are decoded.
 * Lookups hand out shared placements, not copies of them.
 */
#include "state/DeckRecords.h"

#include <string>

#include "framework/Debug.h"
#include "framework/QVConst.h"
#include "framework/enums/BattleModeType.h"
#include "state/records/modes/WaveDeckData.h"
#include "tables/battle/CardTables.h"
#include "tables/battle/TableBattleRule.h"
#include "tables/battle/TableWave.h"
#include "tables/indexes/BattleModeStageData.h"
#include "wire/http/GameInfoWaveData.h"
#include "wire/http/HTTPResponse.h"
#include "wire/http/ReplyMembers.h"

namespace krov {

namespace {

// The wave row of the wave mode's first rule, which bounds the wave decks;
// none when a link is missing.
const TableWaveData* WaveDeckRow() {
    using Manager = TableCustomDataManager;
    // Follows three links: the stage index, its Wave rule at index 0, and the wave row whose
    // number equals that rule's number. Callers take null as bounds unknown and refuse the
    // placement or answer false.
    auto stages = Manager::GetTableCustomData<Manager::BattleModeStageData>(Manager::kBattleModeStageData);
    auto rule = stages ? stages->GetBattleRuleData(BattleModeType::Wave, 0) : nullptr;
    if (!rule || !rule->battleRuleTableData()) return nullptr;
    return TableWave::GetData(rule->battleRuleTableData()->no());
}

// The wave's card-count bounds, read from those two lists only; a list that
// stops before the wave fails with the table's order error.
int MinCardCount(const TableWaveData& waveRow, int waveNo) {
    // Wave numbers count from 1 and the table's orders from 0, so wave 3 reads order 2.
    return TableWave::GetMinCardCountByOrder(waveRow.no(), waveNo - 1);
}
int MaxCardCount(const TableWaveData& waveRow, int waveNo) {
    return TableWave::GetMaxCardCountByOrder(waveRow.no(), waveNo - 1);
}

}  // namespace

std::shared_ptr<OutGameDeckData> OutGameDeckData::ConvertToData(const HTTPResponse& json) {
    if (json.IsEmpty()) return nullptr;
    std::vector<uint64_t> cardNos;
    // Every entry is kept in the order sent, repeated numbers too, so a position in this list is
    // the slot index that SetCardUnitNoInDeck takes.
    for (const HTTPResponse& card : ArrayOrEmpty(json, "cards")) cardNos.push_back(card.DecodeUInt64("cardNo"));
    return std::make_shared<OutGameDeckData>(json.DecodeInt("idx"), std::move(cardNos));
}

bool OutGameDeckData::IsContainUnitNo(uint64_t cardNo) const {
    for (uint64_t no : cardUnitNoList_)
        if (no == cardNo) return true;
    return false;
}

void OutGameDeckData::SetCardUnitNoInDeck(int64_t slotIdx, uint64_t cardNo) {
    // The sign is tested before the cast, since -1 as an unsigned size would be a huge number. A
    // deck of 8 cards accepts slots 0 to 7; the list never grows here.
    if (slotIdx < 0 || static_cast<size_t>(slotIdx) >= cardUnitNoList_.size()) {
        Debug::LogErrorWithAdditionalData("[OutGameDeckData] SetCardUnitNoInDeck, the deck has no such slot. slotIdx= ",
                                          std::to_string(slotIdx));
        return;
    }
    cardUnitNoList_[static_cast<size_t>(slotIdx)] = cardNo;
}

const WaveDeckMap* OutGameWaveDeckData::FindSlot(int slotIdx) const {
    // Null both before the first placement has made the map and for a slot it lacks. The pointer
    // leads into the map itself, so use it before the map is changed.
    return waveDeckList_ ? waveDeckList_->Find(slotIdx) : nullptr;
}

int OutGameWaveDeckData::CountInWave(const WaveDeckMap& slot, int waveNo) {
    int count = 0;
    for (const auto& [cardNo, placement] : slot)
        if (placement->waveNo() == waveNo) ++count;
    return count;
}

WaveDeckMap OutGameWaveDeckData::GetDeckSlotIdxToWaveDeckList(int slotIdx) const {
    const WaveDeckMap* slot = FindSlot(slotIdx);
    // The map is copied but its placements are shared pointers: adding to or clearing the result
    // leaves the deck alone, while a change made to a placement shows in both.
    return slot ? *slot : WaveDeckMap{};
}

std::shared_ptr<WaveDeckData> OutGameWaveDeckData::GetWaveDeckDataByDeckSlotIdxAndCardNo(int slotIdx,
                                                                                        uint64_t cardNo) const {
    const WaveDeckMap* slot = FindSlot(slotIdx);
    if (!slot) return nullptr;
    const auto* placement = slot->Find(cardNo);
    return placement ? *placement : nullptr;
}

int OutGameWaveDeckData::GetDeckDataSetCountByDeckSlotIdxAndWaveNoTo(int slotIdx, int waveNo) const {
    const WaveDeckMap* slot = FindSlot(slotIdx);
    return slot ? CountInWave(*slot, waveNo) : 0;
}

WaveDeckMap OutGameWaveDeckData::GetDeckDataListByDeckSlotIdxAndWaveNoTo(int slotIdx, int waveNo) const {
    WaveDeckMap inWave;
    if (const WaveDeckMap* slot = FindSlot(slotIdx))
        for (const auto& [cardNo, placement] : *slot)
            if (placement->waveNo() == waveNo) inWave.Add(cardNo, placement);
    return inWave;
}

uint64_t OutGameWaveDeckData::GetDeckDataSetCardNoByDeckSlotIdxAndWaveNoAndLineTypeAndTileIdxTo(
    int slotIdx, int waveNo, LineType line, int tileIdx, UnitSummonType summonType) const {
    const WaveDeckMap* slot = FindSlot(slotIdx);
    if (!slot) return 0;
    // Scans in placement order, so the earliest match wins should two cards share a position.
    for (const auto& [cardNo, placement] : *slot)
        if (placement->waveNo() == waveNo && placement->line() == line && placement->tileIdx() == tileIdx &&
            placement->summonType() == summonType)
            return cardNo;
    return 0;
}

// All refusals come before the first write, so a refused entry creates neither the map nor the
// slot. A null entry or a missing wave row is dropped without a log.
void OutGameWaveDeckData::AddDeckSlotIdxToWaveDeckData(int slotIdx, std::shared_ptr<WaveDeckData> entry) {
    if (!entry) return;
    const TableWaveData* waveRow = WaveDeckRow();
    if (!waveRow) return;
    const int waveNo = entry->waveNo();
    if (waveNo < QVConst::DEFAULT_WAVE_NO || waveNo > waveRow->waveCount()) {
        Debug::LogErrorWithAdditionalData("[StorageUser] AddWaveDeckData, Unavailable WaveNo... waveNo = ",
                                          std::to_string(waveNo));
        return;
    }
    // The count holds the entry's own card too when it is already placed in this wave.
    const WaveDeckMap* slot = FindSlot(slotIdx);
    const int placed = slot ? CountInWave(*slot, waveNo) : 0;
    // With a maximum of 5 and 5 cards placed, a sixth is refused, and so is moving one of those 5
    // to another tile of the same wave. A card coming from another wave is not in this count, so
    // it needs a free place here.
    if (placed >= MaxCardCount(*waveRow, waveNo)) {
        Debug::LogErrorWithAdditionalData("[StorageUser] AddWaveDeckData, Wave to DeckSetting is Full... waveNo = ",
                                          std::to_string(waveNo));
        return;
    }
    if (!waveDeckList_) waveDeckList_.emplace();
    waveDeckList_->Add(slotIdx, WaveDeckMap{});  // kept when the slot exists
    // Read before the entry is moved from; within the Set call the order in which arguments are
    // evaluated is not fixed, and the pointer could already be empty.
    const uint64_t cardNo = entry->cardNo();
    // Keyed by card, so a card already in the slot gets its old placement replaced and never sits
    // in two waves of one slot.
    waveDeckList_->Find(slotIdx)->Set(cardNo, std::move(entry));
}

void OutGameWaveDeckData::ClearDeckSlotIdxToWaveDeckData(int slotIdx) {
    // Looks the slot up directly because FindSlot gives only a const map. An unknown slot is left
    // uncreated.
    if (WaveDeckMap* slot = waveDeckList_ ? waveDeckList_->Find(slotIdx) : nullptr) slot->clear();
}

bool OutGameWaveDeckData::IsAllDeckSettingCardInUsed() const {
    if (!waveDeckList_) return false;
    // One non-empty slot is enough; cleared slots stay in the map and are passed over.
    for (const auto& [slotIdx, slot] : *waveDeckList_)
        if (!slot.empty()) return true;
    return false;
}

bool OutGameWaveDeckData::IsDeckSlotIdxToSettingDeckBattlePossible(int slotIdx) const {
    const WaveDeckMap* slot = FindSlot(slotIdx);
    if (!slot) return false;
    const TableWaveData* waveRow = WaveDeckRow();
    if (!waveRow) return false;
    // The last wave is included. Each wave must pass: with bounds 1 to 5, counts of 3 and 0 in two
    // waves fail at the second. A cleared slot is still checked here, whereas one never made has
    // already answered false.
    for (int waveNo = QVConst::DEFAULT_WAVE_NO; waveNo <= waveRow->waveCount(); ++waveNo) {
        const int count = CountInWave(*slot, waveNo);
        if (count < MinCardCount(*waveRow, waveNo) || count > MaxCardCount(*waveRow, waveNo)) return false;
    }
    return true;
}

bool OutGameWaveDeckData::IsDeckSlotIdxToSettingDeckCardFullCheck(int slotIdx) const {
    const WaveDeckMap* slot = FindSlot(slotIdx);
    if (!slot) return false;
    const TableWaveData* waveRow = WaveDeckRow();
    if (!waveRow) return false;
    // Only the upper bound matters, and a count above it would pass as full too.
    for (int waveNo = QVConst::DEFAULT_WAVE_NO; waveNo <= waveRow->waveCount(); ++waveNo)
        if (CountInWave(*slot, waveNo) < MaxCardCount(*waveRow, waveNo)) return false;
    return true;
}

// Looks the row up without logging a missing one; the pointer is then null while the table number
// is kept.
PlacementDeckSlotData::PlacementDeckSlotData(uint64_t userNo, LineType lineType, UnitSummonType unitSummonType,
                                             int tableNo)
    : userNo_(userNo),
      lineType_(lineType),
      unitSummonType_(unitSummonType),
      tableNo_(tableNo),
      cardTableData_(TableCard::GetDataShared(tableNo)) {}

std::shared_ptr<PlacementDeckSlotData> PlacementDeckSlotData::ConverToData(const HTTPResponse& json) {
    if (json.IsEmpty()) return nullptr;
    return std::make_shared<PlacementDeckSlotData>(json.DecodeUInt64("userNo"),
                                                   static_cast<LineType>(json.DecodeInt("lineType")),
                                                   static_cast<UnitSummonType>(json.DecodeInt("unitType")),
                                                   json.DecodeInt("tableNo"));
}

void PlacementDeckSlotData::UpdateData(const PlacementDeckSlotData* other) {
    if (!other) {
        Debug::LogError("[PlacementDeckSlotData] UpdateData, placementDeckSlotData is null");
        return;
    }
    // The lane identifies the record, so it is checked before anything is written; the user number
    // is not compared.
    if (other->lineType_ != lineType_) {
        Debug::LogError("[PlacementDeckSlotData] UpdateData, _lineType is not equal to placementDeckSlotData.lineType");
        return;
    }
    unitSummonType_ = other->unitSummonType_;
    tableNo_ = other->tableNo_;
    // Shares the row the other record already resolved, which keeps number and row in step without
    // a second lookup.
    cardTableData_ = other->cardTableData_;
}

// A null wave deck is replaced by an empty one, so waveDeckData() starts out non-null for records
// built here.
PrivateUserData::PrivateUserData(int selectedDeckNo, DeckDataMap deckDataDictionary,
                                 std::shared_ptr<OutGameWaveDeckData> waveDeckData, std::string kingdomWithdrawTime)
    : selectedDeckNo_(selectedDeckNo),
      deckDataDictionary_(std::move(deckDataDictionary)),
      waveDeckData_(waveDeckData ? std::move(waveDeckData) : std::make_shared<OutGameWaveDeckData>()),
      kingdomWithdrawTime_(std::move(kingdomWithdrawTime)) {}

std::shared_ptr<OutGameDeckData> PrivateUserData::currentDeckData() const {
    const auto* deck = deckDataDictionary_.Find(selectedDeckNo_);
    return deck ? *deck : nullptr;
}

std::shared_ptr<PrivateUserData> PrivateUserData::ConvertToData(const HTTPResponse& json) {
    if (json.IsEmpty()) return nullptr;
    const int selectedDeckNo = json.DecodeInt("selectedDeckIdx");
    DeckDataMap decks;
    for (const HTTPResponse& element : ArrayOrEmpty(json, "decks")) {
        auto deck = OutGameDeckData::ConvertToData(element);
        if (!deck) continue;
        // Add refuses an index already present, so the first deck with that index stays and the
        // later one is logged and dropped.
        if (!decks.Add(deck->deckIndex(), deck))
            Debug::LogErrorWithAdditionalData(
                "[PrivateUserData] ConvertToData, deckDataDictionary already contain deckNo. deckNo= ",
                std::to_string(deck->deckIndex()));
    }
    auto waveDecks = std::make_shared<OutGameWaveDeckData>();
    // Stored as sent, without checking that the slot exists; reading the selected list of an
    // unknown slot gives an empty map.
    waveDecks->SetSelectDeckSlotIdx(json.DecodeInt("selectedWaveIdx"));
    for (const HTTPResponse& element : ArrayOrEmpty(json, "waves")) {
        const GameInfoWaveData wave = GameInfoWaveData::Decode(element);
        // Entries pass the wave and card-count checks one at a time in the order sent, so those
        // past a wave's maximum are logged and left out while the earlier ones remain. A later
        // entry for the same slot and card replaces the earlier one if its wave still has room.
        waveDecks->AddDeckSlotIdxToWaveDeckData(wave.slotIdx, std::make_shared<WaveDeckData>(wave));
    }
    return std::make_shared<PrivateUserData>(selectedDeckNo, std::move(decks), std::move(waveDecks),
                                             json.DecodeStr("kingdomWithdrawTime").value_or(""));
}

}  // namespace krov
