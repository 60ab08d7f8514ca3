#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/OrderedMap.h"

namespace krov {

enum class LineType : int;
enum class UnitSummonType : int;

class HTTPResponse;
class TableCardData;
class WaveDeckData;

// One deck of cards outside battle, by the server's deck index.
class OutGameDeckData {
public:
    OutGameDeckData(int deckIndex, std::vector<uint64_t> cardUnitNoList)
        : deckIndex_(deckIndex), cardUnitNoList_(std::move(cardUnitNoList)) {}

    // A deck as the server sends it: "idx" and the "cardNo" of each of its
    // "cards" in order; none for no object.
    static std::shared_ptr<OutGameDeckData> ConvertToData(const HTTPResponse& json);

    int deckIndex() const { return deckIndex_; }
    // Card numbers in slot order.
    const std::vector<uint64_t>& cardUnitNoList() const { return cardUnitNoList_; }
    bool IsContainUnitNo(uint64_t cardNo) const;
    // Replaces the card at a slot of the deck; a slot the deck lacks is logged.
    // Wide, so that a server's slot counted from 1 turns into an index
    // without overflowing.
    void SetCardUnitNoInDeck(int64_t slotIdx, uint64_t cardNo);

private:
    int deckIndex_;
    std::vector<uint64_t> cardUnitNoList_;
};

// A kingdom deck: a deck as the player's are, whose card numbers are the
// table numbers of the kingdom's cards.
class KingdomDeckData : public OutGameDeckData {
public:
    using OutGameDeckData::OutGameDeckData;
};

// A wave-deck slot's placements, one per card, in the order they were placed.
using WaveDeckMap = OrderedMap<uint64_t, std::shared_ptr<WaveDeckData>>;

// The wave decks: per wave-deck slot, which card sits in which wave, lane
// and tile, under the wave mode's bounds on how many cards a wave holds.
class OutGameWaveDeckData {
public:
    int selectedDeckSlotIdx() const { return selectedDeckSlotIdx_; }
    void SetSelectDeckSlotIdx(int slotIdx) { selectedDeckSlotIdx_ = slotIdx; }

    // The slot's placements; an empty map (not stored) when it has none.
    WaveDeckMap GetCurrentSelectedWaveDeckList() const { return GetDeckSlotIdxToWaveDeckList(selectedDeckSlotIdx_); }
    WaveDeckMap GetDeckSlotIdxToWaveDeckList(int slotIdx) const;
    std::shared_ptr<WaveDeckData> GetWaveDeckDataByDeckSlotIdxAndCardNo(int slotIdx, uint64_t cardNo) const;
    int GetDeckDataSetCountByDeckSlotIdxAndWaveNoTo(int slotIdx, int waveNo) const;
    WaveDeckMap GetDeckDataListByDeckSlotIdxAndWaveNoTo(int slotIdx, int waveNo) const;
    // The card placed at that wave, lane and tile with that kind; 0 when none.
    uint64_t GetDeckDataSetCardNoByDeckSlotIdxAndWaveNoAndLineTypeAndTileIdxTo(int slotIdx, int waveNo, LineType line,
                                                                              int tileIdx,
                                                                              UnitSummonType summonType) const;

    // Places a card, or moves it when the slot already holds it. A wave
    // outside the mode's waves, or one already holding its most cards
    // (the moved card itself counted when it sits in that wave), is logged
    // and changes nothing.
    void AddDeckSlotIdxToWaveDeckData(int slotIdx, std::shared_ptr<WaveDeckData> entry);
    // Empties the slot; the slot itself stays.
    void ClearDeckSlotIdxToWaveDeckData(int slotIdx);

    // Whether any slot holds a placement.
    bool IsAllDeckSettingCardInUsed() const;
    // Whether every wave of the slot holds between its least and most cards.
    bool IsDeckSlotIdxToSettingDeckBattlePossible(int slotIdx) const;
    // Whether every wave of the slot holds its most cards.
    bool IsDeckSlotIdxToSettingDeckCardFullCheck(int slotIdx) const;

private:
    const WaveDeckMap* FindSlot(int slotIdx) const;
    // Placements of the slot in the wave.
    static int CountInWave(const WaveDeckMap& slot, int waveNo);

    int selectedDeckSlotIdx_ = 0;
    std::optional<OrderedMap<int, WaveDeckMap>> waveDeckList_;  // made with the first placement
};

// The card pre-placed on one lane of a player's castle.
class PlacementDeckSlotData {
public:
    PlacementDeckSlotData(uint64_t userNo, LineType lineType, UnitSummonType unitSummonType, int tableNo);

    // None for no object; missing members read as 0.
    static std::shared_ptr<PlacementDeckSlotData> ConverToData(const HTTPResponse& json);
    // Takes the card of a newer record of the same lane; anything else is logged.
    void UpdateData(const PlacementDeckSlotData* other);

    uint64_t userNo() const { return userNo_; }
    LineType lineType() const { return lineType_; }
    UnitSummonType unitSummonType() const { return unitSummonType_; }
    int tableNo() const { return tableNo_; }
    // None when the card table lacks the row.
    const TableCardData* cardTableData() const { return cardTableData_.get(); }

private:
    uint64_t userNo_;
    LineType lineType_;
    UnitSummonType unitSummonType_;
    int tableNo_;
    std::shared_ptr<const TableCardData> cardTableData_;
};

using DeckDataMap = OrderedMap<int, std::shared_ptr<OutGameDeckData>>;

// The signed-in user's private data: decks, wave decks and when the user
// last left a kingdom.
class PrivateUserData {
public:
    PrivateUserData(int selectedDeckNo, DeckDataMap deckDataDictionary, std::shared_ptr<OutGameWaveDeckData> waveDeckData,
                    std::string kingdomWithdrawTime);

    // None for no object. Absent "decks" or "waves" read as empty.
    static std::shared_ptr<PrivateUserData> ConvertToData(const HTTPResponse& json);

    int selectedDeckNo() const { return selectedDeckNo_; }
    const DeckDataMap& deckDataDictionary() const { return deckDataDictionary_; }
    const std::shared_ptr<OutGameWaveDeckData>& waveDeckData() const { return waveDeckData_; }
    // Unix milliseconds as decimal text; empty when never.
    const std::string& kingdomWithdrawTime() const { return kingdomWithdrawTime_; }
    // The deck in use; none when no deck has the selected index.
    std::shared_ptr<OutGameDeckData> currentDeckData() const;
    void SetSelectedDeckNo(int deckNo) { selectedDeckNo_ = deckNo; }
    void SetKingdomWithdrawTime(std::string time) { kingdomWithdrawTime_ = std::move(time); }

private:
    int selectedDeckNo_;
    DeckDataMap deckDataDictionary_;
    std::shared_ptr<OutGameWaveDeckData> waveDeckData_;
    std::string kingdomWithdrawTime_;
};

}  // namespace krov
