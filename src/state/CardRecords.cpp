/*
 * Turns server JSON into owned-card, costume and unique-card records and keeps them current.
 * Decoding builds a record through its constructor, which resolves the card table row once and
 * shares it from then on; later server records are merged into the existing object, so holders of
 * the shared pointer see the change. A card also derives its maximum level and ladder tier at
 * construction from the cached indexes. Slots share their cards with other holders, and both a
 * slot turn and a costume change bump one static counter that views poll.
 */
#include "state/CardRecords.h"

#include <cstdint>
#include <limits>
#include <string>

#include "framework/Debug.h"
#include "tables/battle/CardTables.h"
#include "tables/indexes/CardIndexes.h"
#include "tables/indexes/LadderIndexes.h"
#include "wire/http/HTTPResponse.h"

namespace krov {

namespace {

// The card row, or none with a logged error: a row the server names must
// exist, and a record without it must still not break its holders.
std::shared_ptr<const TableCardData> CardRow(int tableNo, const char* record) {
    auto row = TableCard::GetDataShared(tableNo);
    if (!row) Debug::LogError(std::string(record) + ", card table row is missing. tableNo= " + std::to_string(tableNo));
    return row;
}

}  // namespace

const TableCustomDataManager::CardMaxLevelData* CardIndexes::maxLevels() const {
    using Manager = TableCustomDataManager;
    // Only a successful fetch is kept, so a null result is retried on the next call. Once set, the
    // pointer is never replaced, so the raw pointer handed out stays valid as long as this object
    // lives.
    if (!maxLevels_) maxLevels_ = Manager::GetTableCustomData<Manager::CardMaxLevelData>(Manager::kCardMaxLevelData);
    return maxLevels_.get();
}

const TableCustomDataManager::UnitLadderTierData* CardIndexes::ladderTiers() const {
    using Manager = TableCustomDataManager;
    if (!ladderTiers_)
        ladderTiers_ = Manager::GetTableCustomData<Manager::UnitLadderTierData>(Manager::kUnitLadderTier);
    return ladderTiers_.get();
}

// The temporary index holder lives until the delegated constructor has finished, so the pointers
// read from it there are good. Nothing is shared between cards made this way: each one fetches the
// indexes again.
CardData::CardData(uint64_t cardNo, int tableNo, int level, int quantity, int rank, int trophy, int prevRank,
                   int prevTrophy)
    : CardData(cardNo, tableNo, level, quantity, rank, trophy, prevRank, prevTrophy, CardIndexes()) {}

CardData::CardData(uint64_t cardNo, int tableNo, int level, int quantity, int rank, int trophy, int prevRank,
                   int prevTrophy, const CardIndexes& indexes)
    : cardNo_(cardNo),
      originTableNo_(tableNo),
      tableNo_(tableNo),
      level_(level),
      quantity_(quantity),
      arenaTrophy_(trophy),
      prevArenaTrophy_(prevTrophy),
      arenaRank_(rank),
      prevArenaRank_(prevRank) {
    // Must come before the maximum level is read, which needs the rarity of the row set here.
    // Without a row the maximum level stays 0, while the ladder tier, looked up by number alone,
    // is still filled.
    SetTableRow(tableNo);
    if (const auto* maxLevels = indexes.maxLevels(); maxLevels && cardTableData_)
        maxLevel_ = maxLevels->GetCardMaxLevel(cardTableData_->rarity());
    if (const auto* ladderTiers = indexes.ladderTiers()) ladderTier_ = ladderTiers->GetUnitAppearLadderTier(tableNo);
}

std::shared_ptr<CardData> CardData::Copy(const CardData& other) {
    // Built from the shown row, then given back its origin. A card of row 100 wearing costume row
    // 205 is constructed with 205, so its derived values follow 205, and its origin is then reset
    // from 205 to 100.
    auto copy = std::make_shared<CardData>(other.cardNo_, other.tableNo_, other.level_, other.quantity_,
                                           other.arenaRank_, other.arenaTrophy_, 0, 0);
    if (other.originTableNo_ != 0) copy->originTableNo_ = other.originTableNo_;
    return copy;
}

std::shared_ptr<CardData> CardData::ConvertToData(const HTTPResponse& json) {
    if (json.IsEmpty()) return nullptr;
    return std::make_shared<CardData>(json.DecodeUInt64("no"), json.DecodeInt("tableNo"), json.DecodeInt("level"),
                                      json.DecodeInt("quantity"), json.DecodeInt("rank"), json.DecodeInt("trophy"),
                                      json.DecodeInt("prevRank"), json.DecodeInt("prevTrophy"));
}

// Keeps the number even when the row is missing, and leaves the origin, maximum level and ladder
// tier alone. It does not count as a shown-card change, so construction leaves the counter still.
void CardData::SetTableRow(int tableNo) {
    tableNo_ = tableNo;
    cardTableData_ = CardRow(tableNo, "[CardData] SetTableRow");
}

void CardData::SetSpecialData(int costumeTableNo) {
    SetTableRow(costumeTableNo);
    // Noted after the row is swapped, so a view that reads again on the new count finds the
    // costume.
    CardSlotData::NoteShownCardChange();
}

void CardData::UpdateCardData(const CardData& other) {
    UpdateCardData(other.level_, other.quantity_, other.arenaRank_, other.arenaTrophy_);
}

void CardData::UpdateCardData(int level, int quantity, int rank, int trophy) {
    level_ = level;
    quantity_ = quantity;
    arenaRank_ = rank;
    arenaTrophy_ = trophy;
}

void CardData::UpdateDeltaQtyCardData(int delta) {
    // Summed in 64 bits so the range test itself cannot overflow: 2147483647 plus 1 gives
    // 2147483648, which is above the int maximum and is refused with the old count kept.
    const int64_t quantity = int64_t{quantity_} + delta;
    if (quantity > std::numeric_limits<int>::max() || quantity < std::numeric_limits<int>::min()) {
        Debug::LogError("[CardData] UpdateDeltaQtyCardData, the count is out of range. cardNo= " +
                        std::to_string(cardNo_) + ", quantity= " + std::to_string(quantity_) +
                        ", delta= " + std::to_string(delta));
        return;
    }
    quantity_ = static_cast<int>(quantity);
}

int CardData::DecreaseCardQty(int amount) {
    quantity_ -= amount;
    return quantity_;
}

std::shared_ptr<CardData> CardSlotData::mainCard() const {
    if (cardDataList_.empty()) return nullptr;
    // The index is in range for a non-empty slot: it starts at 0, only ChangeCard moves it, and
    // the list keeps its size after construction.
    return cardDataList_[static_cast<size_t>(curIdx_)];
}

uint64_t CardSlotData::mainCardNo() const {
    auto card = mainCard();
    return card ? card->cardNo() : 0;
}

std::shared_ptr<CardData> CardSlotData::subCard() const {
    const size_t count = cardDataList_.size();
    if (count < 2) return nullptr;
    // With two cards and index 1, (1 + 1) % 2 gives 0, the base card.
    return cardDataList_[(static_cast<size_t>(curIdx_) + 1) % count];
}

uint64_t CardSlotData::subCardNo() const {
    auto card = subCard();
    return card ? card->cardNo() : 0;
}

void CardSlotData::ChangeCard() {
    ++curIdx_;
    // Also brings the index back to 0 for a slot with one card or none; the change is counted even
    // then.
    if (curIdx_ >= static_cast<int>(cardDataList_.size())) curIdx_ = 0;
    NoteShownCardChange();
}

std::shared_ptr<CardSpecialData> CardSpecialData::ConvertToData(const HTTPResponse& json) {
    if (json.IsEmpty()) return nullptr;
    const uint64_t no = json.DecodeUInt64("no");
    const int specialTableNo = json.DecodeInt("tableNo");
    const int cardTableNo = json.DecodeInt("cardTableNo");
    // The slot index is part of the entry and must read as a number, though the record does not keep it.
    static_cast<void>(json.DecodeInt("slotIdx"));
    return std::make_shared<CardSpecialData>(no, specialTableNo, cardTableNo, json.DecodeBool("used"));
}

void CardSpecialData::UpdateData(const CardSpecialData* other) {
    if (!other) return;
    // The three identity checks run before anything is written, so a mismatch leaves the worn flag
    // as it was.
    if (other->no_ != no_) {
        Debug::LogErrorOnLocal("[CardSpecialData] UpdateData, _no is not equal.");
        return;
    }
    if (other->specialTableNo_ != specialTableNo_) {
        Debug::LogError("[CardSpecialData] UpdateData, _specialTableNo is not equal.");
        return;
    }
    if (other->cardTableNo_ != cardTableNo_) {
        Debug::LogError("[CardSpecialData] UpdateData, _cardTableNo is not equal.");
        return;
    }
    isUsed_ = other->isUsed_;
}

UniqueCardData::UniqueCardData(uint64_t userNo, int tableNo)
    : userNo_(userNo), tableNo_(tableNo), cardTableData_(CardRow(tableNo, "[UniqueCardData] UniqueCardData")) {}

std::shared_ptr<UniqueCardData> UniqueCardData::ConvertToData(const HTTPResponse& json) {
    if (json.IsEmpty()) return nullptr;
    return std::make_shared<UniqueCardData>(json.DecodeUInt64("userNo"), json.DecodeInt("tableNo"));
}

// Const because the record has no changeable state; the owner number is not compared.
void UniqueCardData::UpdateData(const UniqueCardData* other) const {
    if (!other)
        Debug::LogError("[UniqueCardData] UpdateData, uniqueCardData is null");
    else if (other->tableNo_ != tableNo_)
        Debug::LogError("[UniqueCardData] UpdateData, _tableNo not equal to uniqueCardData.tableNo");
}

}  // namespace krov
