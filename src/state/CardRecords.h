#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "tables/indexes/TableCustomDataManager.h"

namespace krov {

enum class LadderTier : int;

class HTTPResponse;
class TableCardData;

// The derived indexes a card takes its maximum level and ladder tier from,
// fetched by the first card that asks and kept for the cards made with it,
// so that a long card list looks them up once (an index the manager cannot
// give is asked for again, as each card would).
class CardIndexes {
public:
    const TableCustomDataManager::CardMaxLevelData* maxLevels() const;
    const TableCustomDataManager::UnitLadderTierData* ladderTiers() const;

private:
    mutable std::shared_ptr<TableCustomDataManager::CardMaxLevelData> maxLevels_;
    mutable std::shared_ptr<TableCustomDataManager::UnitLadderTierData> ladderTiers_;
};

// One owned card: level, copies, arena trophies and rank, and the costume
// it wears (`tableNo` is the costume's card row while one is worn).
class CardData {
public:
    CardData(uint64_t cardNo, int tableNo, int level, int quantity, int rank, int trophy, int prevRank, int prevTrophy);
    // The same, its derived values read through indexes shared with other cards.
    CardData(uint64_t cardNo, int tableNo, int level, int quantity, int rank, int trophy, int prevRank, int prevTrophy,
             const CardIndexes& indexes);
    CardData(const CardData&) = delete;
    CardData& operator=(const CardData&) = delete;
    // Kingdom cards extend the record.
    virtual ~CardData() = default;

    // A working copy for level-ups and info views: the same card in the row
    // it shows (so a worn costume stays worn and the derived values follow
    // that row), without the previous rank and trophies.
    static std::shared_ptr<CardData> Copy(const CardData& other);
    // None for no object; missing members read as 0.
    static std::shared_ptr<CardData> ConvertToData(const HTTPResponse& json);

    // Wears the costume of that card row; the card's own row and its
    // derived values stay.
    void SetSpecialData(int costumeTableNo);
    // A change that would take the count beyond what it can hold is logged and not applied.
    void UpdateDeltaQtyCardData(int delta);
    // Takes level, copies, rank and trophies of a newer record of the card.
    void UpdateCardData(const CardData& other);
    void UpdateCardData(int level, int quantity, int rank, int trophy);
    // The copies left; below 0 when more were spent than held.
    int DecreaseCardQty(int amount);

    // None when the card table lacks the row.
    const TableCardData* cardTableData() const { return cardTableData_.get(); }
    // The row shared, for holders that may outlive a table reload.
    const std::shared_ptr<const TableCardData>& sharedCardTableData() const { return cardTableData_; }
    uint64_t cardNo() const { return cardNo_; }
    int originTableNo() const { return originTableNo_; }
    int tableNo() const { return tableNo_; }
    int level() const { return level_; }
    int quantity() const { return quantity_; }
    int arenaTrophy() const { return arenaTrophy_; }
    int prevArenaTrophy() const { return prevArenaTrophy_; }
    int arenaRank() const { return arenaRank_; }
    int prevArenaRank() const { return prevArenaRank_; }
    int maxLevel() const { return maxLevel_; }
    LadderTier ladderTier() const { return ladderTier_; }

private:
    void SetTableRow(int tableNo);

    std::shared_ptr<const TableCardData> cardTableData_;
    uint64_t cardNo_;
    int originTableNo_;
    int tableNo_;
    int level_;
    int quantity_;
    int arenaTrophy_;
    int prevArenaTrophy_;
    int arenaRank_;
    int prevArenaRank_;
    int maxLevel_ = 0;
    LadderTier ladderTier_{};
};

using CardDataList = std::vector<std::shared_ptr<CardData>>;

// A costume slot: a base card and the costume card equipped on it, one of
// them shown at a time. The cards are shared with the map they came from.
class CardSlotData {
public:
    // Base card first, then the equipped costume card.
    explicit CardSlotData(CardDataList cardDataList) : cardDataList_(std::move(cardDataList)) {}
    // A slot turns only by ChangeCard, which its keepers hear of.
    CardSlotData(const CardSlotData&) = default;
    CardSlotData& operator=(const CardSlotData&) = delete;

    int curIdx() const { return curIdx_; }
    const CardDataList& cardDataList() const { return cardDataList_; }
    // The card shown; none for a slot without cards.
    std::shared_ptr<CardData> mainCard() const;
    // The same without taking a reference, for the hand's every frame.
    const CardData* FindMainCard() const {
        return cardDataList_.empty() ? nullptr : cardDataList_[static_cast<size_t>(curIdx_)].get();
    }
    uint64_t mainCardNo() const;
    // The card after the shown one, wrapping; none for fewer than two cards.
    std::shared_ptr<CardData> subCard() const;
    uint64_t subCardNo() const;
    // Shows the next card, back to the first after the last.
    void ChangeCard();
    // Counts every change of the card some slot or card record shows (a
    // slot turned to its next card, a costume worn): a view that keeps what
    // a slot showed reads it again only when this moved. Main thread only.
    static unsigned shownCardChanges() { return shownCardChanges_; }
    static void NoteShownCardChange() { ++shownCardChanges_; }

private:
    static inline unsigned shownCardChanges_ = 0;
    int curIdx_ = 0;
    CardDataList cardDataList_;
};

// One owned costume (special card) and whether it is worn.
class CardSpecialData {
public:
    CardSpecialData(uint64_t no, int specialTableNo, int cardTableNo, bool isUsed)
        : no_(no), specialTableNo_(specialTableNo), cardTableNo_(cardTableNo), isUsed_(isUsed) {}

    // None for no object.
    static std::shared_ptr<CardSpecialData> ConvertToData(const HTTPResponse& json);
    // Takes the worn flag of a newer record of the same costume; another
    // costume is logged and changes nothing.
    void UpdateData(const CardSpecialData* other);

    uint64_t no() const { return no_; }
    int specialTableNo() const { return specialTableNo_; }
    int cardTableNo() const { return cardTableNo_; }
    bool isUsed() const { return isUsed_; }

private:
    uint64_t no_;
    int specialTableNo_;
    int cardTableNo_;
    bool isUsed_;
};

// One owned unique card for the pre-placed castle units.
class UniqueCardData {
public:
    UniqueCardData(uint64_t userNo, int tableNo);

    // None for no object.
    static std::shared_ptr<UniqueCardData> ConvertToData(const HTTPResponse& json);
    // Nothing can change; a missing record or another card row is logged.
    void UpdateData(const UniqueCardData* other) const;

    uint64_t userNo() const { return userNo_; }
    int tableNo() const { return tableNo_; }
    // None when the card table lacks the row.
    const TableCardData* cardTableData() const { return cardTableData_.get(); }

private:
    uint64_t userNo_;
    int tableNo_;
    std::shared_ptr<const TableCardData> cardTableData_;
};

}  // namespace krov
