#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "tables/indexes/TableCustomDataManager.h"

namespace krov {

enum class CardRarity : int;
enum class SpecialType : int;
enum class UnitSummonType : int;

class TableCardData;
class TableCardSpecialData;
class TableFusionTableData;

// The special rows as records of slots and their variant cards.
class TableCustomDataManager::CardSpecialData : public TableCustomDataManager::TableCustomData {
public:
    class DetailSpecialCardData {
    public:
        DetailSpecialCardData(int slotIndex, int cardTableNo)
            : _specialSlotLinkIndex(slotIndex), _specialCardTableNo(cardTableNo) {}
        int specialSlotLinkIndex() const { return _specialSlotLinkIndex; }
        int specialCardTableNo() const { return _specialCardTableNo; }

    private:
        int _specialSlotLinkIndex;
        int _specialCardTableNo;
    };

    // One slot of a special row: its kind, name and variants.
    class DetailSpecialData {
    public:
        DetailSpecialData(SpecialType type, std::string name, std::vector<DetailSpecialCardData> cards)
            : _specialType(type), _specialTypeName(std::move(name)), _detailSpecialCardDataList(std::move(cards)) {}
        SpecialType specialType() const { return _specialType; }
        const std::string& specialTypeName() const { return _specialTypeName; }
        const std::vector<DetailSpecialCardData>& detailSpecialCardDataList() const { return _detailSpecialCardDataList; }
        bool HasSpecialCardTableNo(int specialCardTableNo) const;

    private:
        SpecialType _specialType;
        std::string _specialTypeName;
        std::vector<DetailSpecialCardData> _detailSpecialCardDataList;
    };

    class SpecialData {
    public:
        using Slots = std::vector<std::pair<int, DetailSpecialData>>;

        explicit SpecialData(const TableCardSpecialData& row);
        int specialTableNo() const { return _speicalTableNo; }
        int baseCardIndex() const { return _baseCardIndex; }
        // (slot index, slot) in ascending slot index.
        const Slots& GetDetailSpecialDataDictionaryEnumerator() const { return _detailSpecialDataDictionary; }
        // The first slot index; -1, logged, without slots.
        int GetFirstCategoryIndex() const;
        // The slot, or none, logged.
        const DetailSpecialData* GetDetailSpecialData(int slotIndex) const;

    private:
        int _speicalTableNo;
        int _baseCardIndex;
        Slots _detailSpecialDataDictionary;
    };

    void InitializeData() override;
    void ClearData() override;

    // The record, or none, logged.
    std::shared_ptr<const SpecialData> GetSpecialData(int specialTableNo) const;
    // The special row a card belongs to (as base card or variant), or 0.
    int GetSpecialTableNoBySpecialCardTableNo(int specialCardTableNo) const;
    // The base card of a variant; any other card is its own origin.
    int GetOriginCardTableNoBySpecialCardTableNo(int specialCardTableNo) const;
    // The kind of the slot that lists the variant, or NONE.
    SpecialType GetSpecialTypeBySpecialCardTableNo(int specialCardTableNo) const;

private:
    // The first slot, in record then slot order, that lists the card.
    std::pair<const SpecialData*, const DetailSpecialData*> FindSlotListing(int specialCardTableNo) const;

    OrderedMap<int, std::shared_ptr<const SpecialData>> _specialDataDictionary;
};

// For each base card, its special card numbers by kind, and the kinds' names.
class TableCustomDataManager::SpecialCardListData : public TableCustomDataManager::TableCustomData {
public:
    class CardSpecialLinkData {
    public:
        using Lists = OrderedMap<SpecialType, std::vector<int>>;

        int baseCardTableNo() const { return _baseCardTableNo; }
        const Lists& specialCardListDictionary() const { return _specialCardListDictionary; }
        // The list of the kind, added empty when the kind has none.
        std::vector<int>& GetCardTableNoList(SpecialType specialType);
        // A copy of the list of the kind, empty when the kind has none; the
        // record is left as it is, so a reader never adds a kind to it.
        std::vector<int> CopyCardTableNoList(SpecialType specialType) const;

    private:
        friend class SpecialCardListData;
        void SetBaseCard(int baseCardTableNo);
        int _baseCardTableNo = 0;
        Lists _specialCardListDictionary;
    };

    void InitializeData() override;
    void ClearData() override;

    std::shared_ptr<CardSpecialLinkData> GetCardSpecialLinkData(int cardTableNo) const;
    std::string GetSpecialTypeName(SpecialType specialType) const;

private:
    CardSpecialLinkData& RecordOf(int no);

    OrderedMap<int, std::shared_ptr<CardSpecialLinkData>> _specialCardDataDictionary;
    OrderedMap<SpecialType, std::string> _specialTypeNameDictionary;
};

// The costume cards of each summon type.
class TableCustomDataManager::CostumeData : public TableCustomDataManager::TableCustomData {
public:
    using Cards = std::vector<const TableCardData*>;

    void InitializeData() override;
    void ClearData() override;

    const Cards* GetCostumeCardTableDataListByUnitSummonType(UnitSummonType unitSummonType) const;
    // The card rows of the card's special row, or none.
    std::optional<Cards> GetUnitCostumeCardTableDataList(const TableCardData* cardTableData) const;

private:
    OrderedMap<UnitSummonType, Cards> _costumeCardTableDataListByUnitSummonTypeDictionary;
};

// The fusion rows by fusion card and by source unit.
class TableCustomDataManager::FusionData : public TableCustomDataManager::TableCustomData {
public:
    using Rows = std::vector<const TableFusionTableData*>;

    void InitializeData() override;
    void ClearData() override;

    const TableFusionTableData* GetFusionTableDataByFusionCardTableNo(int fusionCardTableNo) const;
    // The rows naming the unit among their sources; none for a unit that can't fuse.
    const Rows* GetFusionTableDataList(int unitTableNo) const;
    // The row the two units make together, or none.
    const TableFusionTableData* GetSourceUnitToPossibleFusionTableData(int baseUnitNo, int targetUnitNo) const;

private:
    OrderedMap<int, const TableFusionTableData*> _fusionTableDataByFusionCardTableNoDictionary;
    OrderedMap<int, Rows> _targetFusionTableDataListDictionary;
};

// The highest card level of each rarity.
class TableCustomDataManager::CardMaxLevelData : public TableCustomDataManager::TableCustomData {
public:
    void InitializeData() override;
    void ClearData() override;

    int GetCardMaxLevel(CardRarity rarity) const;

private:
    OrderedMap<CardRarity, int> _cardMaxLevelDataDictionary;
};

}  // namespace krov
