/*
 * Turns the card, special, fusion, unit and upgrade sheets into lookup structures, so that callers
 * need not scan rows themselves. Each index is filled by its InitializeData and emptied by its
 * ClearData, and the getters answer from what was stored in between. The special records hold
 * values taken from the rows, while the costume and fusion indexes hold plain pointers to rows the
 * sheets own, so the sheets have to stay loaded as long as those are in use. An unknown key gives
 * null, zero, NONE or an empty value, and only some of the getters log it.
 */
#include "tables/indexes/CardIndexes.h"

#include <algorithm>
#include <string>

#include "framework/BuildMode.h"
#include "framework/Debug.h"
#include "framework/TableText.h"
#include "framework/enums/BattleEnums.h"
#include "framework/enums/CardEnums.h"
#include "framework/enums/UnitSummonType.h"
#include "tables/battle/CardSpecialTables.h"
#include "tables/battle/CardTables.h"
#include "tables/battle/CardUpgradeTables.h"
#include "tables/battle/MatchingFusionTables.h"
#include "tables/battle/UnitTables.h"
#include "tables/core/TableUIString.h"

namespace krov {

using Manager = TableCustomDataManager;

namespace {

bool Contains(const std::vector<int>& list, int value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

}  // namespace

// --- special records ---

bool Manager::CardSpecialData::DetailSpecialData::HasSpecialCardTableNo(int specialCardTableNo) const {
    return std::any_of(_detailSpecialCardDataList.begin(), _detailSpecialCardDataList.end(),
                       [&](const auto& card) { return card.specialCardTableNo() == specialCardTableNo; });
}

// Works in two passes: the link lists are first paired into variants, then each usable kind
// becomes a slot that collects the variants pointing at its position. A variant whose slot is
// dropped in the second pass is left out without a log.
Manager::CardSpecialData::SpecialData::SpecialData(const TableCardSpecialData& row)
    : _speicalTableNo(row.no()), _baseCardIndex(row.baseCardIndex()) {
    std::vector<DetailSpecialCardData> variants;
    const auto& slotLinks = row.specialSlotLinkList();
    const auto& unitLinks = row.specialUnitLinkList();
    // Entry i of both lists describes one variant, so pairing ends with the shorter list, and a
    // negative number on either side drops the pair. Slot links {0, 0, -1} with unit links {11,
    // 12, 13} give two variants, 11 and 12, both for slot 0.
    for (size_t i = 0; i < slotLinks.size() && i < unitLinks.size(); ++i)
        if (slotLinks[i] >= 0 && unitLinks[i] >= 0) variants.emplace_back(slotLinks[i], unitLinks[i]);

    const auto& types = row.specialTypeList();
    const auto& names = row.specialSlotNameTextList();
    for (size_t i = 0; i < types.size(); ++i) {
        // A slot needs a kind other than NONE and a name with text. The bounds test has to come
        // before names[i] is read, since the name list may be shorter than the kind list.
        if (types[i] == SpecialType::NONE || i >= names.size() || !KROVUtil::HasStringValue(names[i])) continue;
        std::vector<DetailSpecialCardData> cards;
        for (const auto& variant : variants)
            if (variant.specialSlotLinkIndex() == static_cast<int>(i)) cards.push_back(variant);
        // The stored index is the position in the row's kind list, not the position in this
        // vector, so gaps remain: kinds {NormalSpecial, NONE, SlotSpecial}, all named, give
        // indexes 0 and 2. A slot without variants is still added, with an empty card list.
        _detailSpecialDataDictionary.emplace_back(static_cast<int>(i), DetailSpecialData(types[i], names[i], cards));
    }
}

int Manager::CardSpecialData::SpecialData::GetFirstCategoryIndex() const {
    if (_detailSpecialDataDictionary.empty()) {
        Debug::LogError("[SpecialData] GetFirstCategoryIndex, _detailSpecialDataDictionary.Count <= 0");
        return -1;
    }
    // The constructor appends slots in rising order, so the front holds the lowest index. It need
    // not be 0: when slot 0 was dropped, this may be 1 or more.
    return _detailSpecialDataDictionary.front().first;
}

const Manager::CardSpecialData::DetailSpecialData* Manager::CardSpecialData::SpecialData::GetDetailSpecialData(
    int slotIndex) const {
    // Compares the stored index instead of subscripting, because dropped slots make vector
    // position and slot index differ. The returned pointer aims into this record and is good only
    // as long as the record lives.
    for (const auto& [index, slot] : _detailSpecialDataDictionary)
        if (index == slotIndex) return &slot;
    Debug::LogErrorWithAdditionalData("[SpecialData] GetDetailSpecialData, _detailSpecialDataDictionary not contain "
                                      "key. key= ",
                                      std::to_string(slotIndex));
    return nullptr;
}

void Manager::CardSpecialData::InitializeData() {
    for (const auto& [no, row] : TableCardSpecial::GetSheet())
        _specialDataDictionary.Set(no, std::make_shared<const SpecialData>(*row));
}

// Drops the index's own share of the records; a caller still holding one from GetSpecialData keeps
// it alive and unchanged.
void Manager::CardSpecialData::ClearData() { _specialDataDictionary.clear(); }

std::shared_ptr<const Manager::CardSpecialData::SpecialData> Manager::CardSpecialData::GetSpecialData(
    int specialTableNo) const {
    if (const auto* data = _specialDataDictionary.Find(specialTableNo)) return *data;
    Debug::LogErrorWithAdditionalData("[CardSpecialData] GetSpecialData, _specialDataDictionary not contain key. key= ",
                                      std::to_string(specialTableNo));
    return nullptr;
}

// Looks only at variants, so a card that is merely a row's base card is not found. Both pointers
// are set or both are null, which lets callers test just one. They are not owning and must not be
// kept past ClearData.
std::pair<const Manager::CardSpecialData::SpecialData*, const Manager::CardSpecialData::DetailSpecialData*>
Manager::CardSpecialData::FindSlotListing(int specialCardTableNo) const {
    for (const auto& [no, data] : _specialDataDictionary)
        for (const auto& [index, slot] : data->GetDetailSpecialDataDictionaryEnumerator())
            if (slot.HasSpecialCardTableNo(specialCardTableNo)) return {data.get(), &slot};
    return {nullptr, nullptr};
}

int Manager::CardSpecialData::GetSpecialTableNoBySpecialCardTableNo(int specialCardTableNo) const {
    for (const auto& [no, data] : _specialDataDictionary) {
        // Base card and slots are tested row by row, not in two sweeps over all rows. A card
        // listed as a variant in an earlier row therefore gets that row's number, even if a later
        // row has it as its base card.
        if (data->baseCardIndex() == specialCardTableNo) return data->specialTableNo();
        for (const auto& [index, slot] : data->GetDetailSpecialDataDictionaryEnumerator())
            if (slot.HasSpecialCardTableNo(specialCardTableNo)) return data->specialTableNo();
    }
    return 0;
}

int Manager::CardSpecialData::GetOriginCardTableNoBySpecialCardTableNo(int specialCardTableNo) const {
    auto [data, slot] = FindSlotListing(specialCardTableNo);
    // With base card 100 and variant 205, asking for 205 gives 100. Asking for 100, which no slot
    // lists, gives 100 back, so a card number that is unknown here also passes through unchanged.
    return data ? data->baseCardIndex() : specialCardTableNo;
}

SpecialType Manager::CardSpecialData::GetSpecialTypeBySpecialCardTableNo(int specialCardTableNo) const {
    auto [data, slot] = FindSlotListing(specialCardTableNo);
    // Slots of kind NONE are never stored, so NONE here means that no slot lists the card. A base
    // card gets NONE too unless some slot names it as a variant.
    return slot ? slot->specialType() : SpecialType::NONE;
}

// --- special card lists ---

std::vector<int>& Manager::SpecialCardListData::CardSpecialLinkData::GetCardTableNoList(SpecialType specialType) {
    if (!_specialCardListDictionary.Contains(specialType)) _specialCardListDictionary.Add(specialType, {});
    return *_specialCardListDictionary.Find(specialType);
}

std::vector<int> Manager::SpecialCardListData::CardSpecialLinkData::CopyCardTableNoList(SpecialType specialType) const {
    const std::vector<int>* list = _specialCardListDictionary.Find(specialType);
    return list ? *list : std::vector<int>{};
}

void Manager::SpecialCardListData::CardSpecialLinkData::SetBaseCard(int baseCardTableNo) {
    // Zero stands for not yet set, and the first number other than zero stays. InitializeData
    // reads the special sheet before the slot special sheet, so the special row's base card takes
    // precedence when both have one.
    if (_baseCardTableNo == 0) _baseCardTableNo = baseCardTableNo;
}

Manager::SpecialCardListData::CardSpecialLinkData& Manager::SpecialCardListData::RecordOf(int no) {
    if (!_specialCardDataDictionary.Contains(no))
        _specialCardDataDictionary.Add(no, std::make_shared<CardSpecialLinkData>());
    // The first dereference reaches the shared pointer in the map, the second the record itself.
    // As the record lives on the heap, the reference stays good when more records are added.
    return **_specialCardDataDictionary.Find(no);
}

// Merges two sheets into one record per row number: the special sheet gives the normal and fusion
// lists, the slot special sheet the slot list. Numbers are appended to the lists, so ClearData has
// to run before the index is filled again.
void Manager::SpecialCardListData::InitializeData() {
    // The texts are stored now and not looked up again by GetSpecialTypeName, so the UI strings
    // must be available before this runs. A kind without an entry here has an empty name.
    _specialTypeNameDictionary.Set(SpecialType::NormalSpecial, TableUIString::GetUIString(58008));
    _specialTypeNameDictionary.Set(SpecialType::FusionSpecial, TableUIString::GetUIString(58015));
    _specialTypeNameDictionary.Set(SpecialType::SlotSpecial, TableUIString::GetUIString(1351));

    for (const auto& [no, row] : TableCardSpecial::GetSheet()) {
        const auto& types = row->specialTypeList();
        const auto& links = row->specialUnitLinkList();
        auto typed = std::count_if(types.begin(), types.end(), [](SpecialType t) { return t != SpecialType::NONE; });
        // The record is there even for a row whose kinds and cards do not pair up.
        CardSpecialLinkData& record = RecordOf(no);
        // The row is used only if it has as many links as kinds other than NONE. Kinds
        // {NormalSpecial, FusionSpecial, NONE} with links {11, 12} count 2 and 2, so 11 goes to
        // the normal list and 12 to the fusion list.
        if (static_cast<size_t>(typed) != links.size()) {
            if (buildmode::IsReporterOn())
                Debug::LogError("[CardSpecialLinkData] SetSpecialData, specialTypeList.Count value is not equal to "
                                "specialUnitLinkList.Count value.");
            // The row is skipped whether or not the reporter is on; only the message depends on
            // it. Its record keeps base card 0 and no lists until a slot special row with the same
            // number fills it.
            continue;
        }
        // A NONE ahead of later kinds pairs by position; pairing stops at the last link.
        for (size_t i = 0; i < types.size() && i < links.size(); ++i)
            if (types[i] == SpecialType::NormalSpecial || types[i] == SpecialType::FusionSpecial)
                record.GetCardTableNoList(types[i]).push_back(links[i]);
        record.SetBaseCard(row->baseCardIndex());
    }
    for (const auto& [no, row] : TableCardSlotSpecial::GetSheet()) {
        CardSpecialLinkData& record = RecordOf(no);
        // Asking for the list creates it, so a record with a slot special row has a SlotSpecial
        // entry even when that row links no cards.
        auto& slotList = record.GetCardTableNoList(SpecialType::SlotSpecial);
        slotList.insert(slotList.end(), row->specialUnitLinkList().begin(), row->specialUnitLinkList().end());
        record.SetBaseCard(row->baseCardIndex());
    }
}

void Manager::SpecialCardListData::ClearData() {
    _specialTypeNameDictionary.clear();
    // Records are shared with callers, so their lists are emptied before the map lets go of them.
    // A caller still holding one then sees no cards, though its base card number remains.
    for (auto& [no, record] : _specialCardDataDictionary) record->_specialCardListDictionary.clear();
    _specialCardDataDictionary.clear();
}

std::shared_ptr<Manager::SpecialCardListData::CardSpecialLinkData>
Manager::SpecialCardListData::GetCardSpecialLinkData(int cardTableNo) const {
    // Hands out the index's own record, not a copy, so a change made through it is seen by later
    // readers. A missing number gives null without a log.
    const auto* record = _specialCardDataDictionary.Find(cardTableNo);
    return record ? *record : nullptr;
}

std::string Manager::SpecialCardListData::GetSpecialTypeName(SpecialType specialType) const {
    const std::string* name = _specialTypeNameDictionary.Find(specialType);
    return name ? *name : std::string();
}

// --- costumes ---

void Manager::CostumeData::InitializeData() {
    for (const auto& [no, card] : TableCard::GetSheet()) {
        // The public type is tested on the card being walked, not on the costume cards that its
        // special row leads to.
        if (card->cardPublicType() != CardPublicType::Open && card->cardPublicType() != CardPublicType::Prearranged)
            continue;
        UnitSummonType type = card->unitSummonType();
        // The list is created before the summon type is looked at, so a type that adds no cards
        // still gets an empty list.
        if (!_costumeCardTableDataListByUnitSummonTypeDictionary.Contains(type))
            _costumeCardTableDataListByUnitSummonTypeDictionary.Add(type, {});
        Cards& list = *_costumeCardTableDataListByUnitSummonTypeDictionary.Find(type);
        // A unit card adds the cards linked by its special row, not itself, while Camp and
        // Guardian cards are added directly.
        if (type == UnitSummonType::Unit) {
            if (auto costumes = GetUnitCostumeCardTableDataList(card.get()))
                list.insert(list.end(), costumes->begin(), costumes->end());
        } else if (type == UnitSummonType::Camp || type == UnitSummonType::Guardian) {
            list.push_back(card.get());
        }
    }
}

void Manager::CostumeData::ClearData() {
    for (auto& [type, list] : _costumeCardTableDataListByUnitSummonTypeDictionary) list.clear();
    _costumeCardTableDataListByUnitSummonTypeDictionary.clear();
}

const Manager::CostumeData::Cards* Manager::CostumeData::GetCostumeCardTableDataListByUnitSummonType(
    UnitSummonType unitSummonType) const {
    // Null means that no card of the type passed the public type test, whereas an empty list means
    // such cards exist but added nothing. The pointer refers to the index's own list and ends with
    // ClearData.
    return _costumeCardTableDataListByUnitSummonTypeDictionary.Find(unitSummonType);
}

std::optional<Manager::CostumeData::Cards> Manager::CostumeData::GetUnitCostumeCardTableDataList(
    const TableCardData* cardTableData) const {
    // A negative link means the card has no special row. The result is also none when the row is
    // missing or links no units, but a list, possibly empty, when links exist and their cards
    // can't be found.
    if (!cardTableData || cardTableData->cardSpecialLink() < 0) return std::nullopt;
    const auto* special = TableCardSpecial::GetData(cardTableData->cardSpecialLink());
    if (!special || special->specialUnitLinkList().empty()) return std::nullopt;
    Cards cards;
    for (int cardTableNo : special->specialUnitLinkList()) {
        if (const auto* card = TableCard::GetData(cardTableNo))
            cards.push_back(card);
        else
            Debug::LogErrorWithAdditionalData(
                "[CostumeData] GetUnitCostumeCardTableNoList, tempCardTableData is null. cardTableNo= ",
                std::to_string(cardTableNo));
    }
    return cards;
}

// --- fusions ---

void Manager::FusionData::InitializeData() {
    // Starting from empty maps makes a repeated call rebuild the index; otherwise Add would keep
    // the row pointers of the previous fill.
    ClearData();
    const auto& fusions = TableFusionTable::GetSheet();
    for (const auto& [no, row] : fusions)
        _fusionTableDataByFusionCardTableNoDictionary.Add(row->targetFusionUnitCardTableNo(), row.get());
    for (const auto& [no, unit] : TableUnit::GetSheet()) {
        // Only units of this type get an entry. One that no fusion row names still gets an empty
        // list, so GetFusionTableDataList gives null for a unit that was left out and an empty
        // list for one without fusions.
        if (unit->fusionActiveType() != FusionActiveType::FusionDefault) continue;
        Rows rows;
        for (const auto& [fusionNo, fusion] : fusions)
            if (Contains(fusion->sourceFusionUnitTableNoList(), unit->no())) rows.push_back(fusion.get());
        _targetFusionTableDataListDictionary.Set(unit->no(), std::move(rows));
    }
}

void Manager::FusionData::ClearData() {
    _fusionTableDataByFusionCardTableNoDictionary.clear();
    _targetFusionTableDataListDictionary.clear();
}

const TableFusionTableData* Manager::FusionData::GetFusionTableDataByFusionCardTableNo(int fusionCardTableNo) const {
    auto* const* row = _fusionTableDataByFusionCardTableNoDictionary.Find(fusionCardTableNo);
    return row ? *row : nullptr;
}

const Manager::FusionData::Rows* Manager::FusionData::GetFusionTableDataList(int unitTableNo) const {
    return _targetFusionTableDataListDictionary.Find(unitTableNo);
}

const TableFusionTableData* Manager::FusionData::GetSourceUnitToPossibleFusionTableData(int baseUnitNo,
                                                                                       int targetUnitNo) const {
    // A unit is never paired with itself, even if a row names it. With a row whose sources are
    // {10, 20}, the call (10, 20) finds it and (10, 10) gives null. The base unit must have an
    // entry in the index, while the target only has to be among the row's sources, so swapping the
    // two can change the answer.
    const Rows* rows = baseUnitNo == targetUnitNo ? nullptr : GetFusionTableDataList(baseUnitNo);
    if (!rows) return nullptr;
    for (const auto* row : *rows)
        if (Contains(row->sourceFusionUnitTableNoList(), targetUnitNo)) return row;
    return nullptr;
}

// --- card level caps ---

void Manager::CardMaxLevelData::InitializeData() {
    // The first row met for a rarity sets its cap; a further row for the same rarity is logged and
    // ignored, even if its level is higher.
    for (const auto& [no, row] : TableCardUpgradeCost::GetSheet())
        if (!_cardMaxLevelDataDictionary.Add(row->rarity(), row->maxLevel()))
            Debug::LogErrorWithAdditionalData(
                "[CardMaxLevelData] InitializeData, _cardMaxLevelDataDictionary already contain key. key= ",
                EnumName(row->rarity()));
}

void Manager::CardMaxLevelData::ClearData() { _cardMaxLevelDataDictionary.clear(); }

int Manager::CardMaxLevelData::GetCardMaxLevel(CardRarity rarity) const {
    const int* level = _cardMaxLevelDataDictionary.Find(rarity);
    // Zero stands for a rarity without a row, so callers have to treat it as no cap known and not
    // as a level.
    return level ? *level : 0;
}

}  // namespace krov
