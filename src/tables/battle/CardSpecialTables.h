#pragma once
#include "tables/core/Table.h"

namespace krov {

enum class SpecialType : int;

// "tabledata/58_CardSpecial": a base card's special slots (kind and name) and
// its special cards (slot index, card number, selling shop item pack).
#define KROV_TABLE_CardSpecial(X)                          \
    X(SCALAR, int, baseCardIndex, BaseCardIndex)           \
    X(GROUP, 4, 2)                                         \
    X(LIST, SpecialType, specialTypeList, SpecialType, 4)  \
    X(TEXT_LIST, specialSlotName, SpecialSlotName, 4)      \
    X(GROUP, 10, 3)                                        \
    X(LIST, int, specialSlotLinkList, SpecialSlotLink, 10) \
    X(LIST, int, specialUnitLinkList, SpecialUnitLink, 10) \
    X(LIST, int, shopItemLinkList, ShopItemLink, 10)
KROV_TABLE_ROW(CardSpecial)

class TableCardSpecial : public TableBase<TableCardSpecial, TableCardSpecialData, MissingRow::AnswerEmpty> {
public:
    KROV_TABLE_ACCESSORS(CardSpecial)
    TableCardSpecial();
};

// The shop item pack at the special card's position in the base card's row;
// -1 when the row, the card or that position is missing.
int ShopItemOfSpecialCard(int baseCardNo, int specialCardNo);

// "tabledata/64_CardSlotSpecial": a base card's special slot and its cards.
#define KROV_TABLE_CardSlotSpecial(X)         \
    X(TEXT, specialSlotName, SpecialSlotName) \
    X(SCALAR, int, baseCardIndex, BaseCardIndex) X(LIST, int, specialUnitLinkList, SpecialUnitLink, 10)
KROV_TABLE_ROW(CardSlotSpecial)

class TableCardSlotSpecial
    : public TableBase<TableCardSlotSpecial, TableCardSlotSpecialData, MissingRow::AnswerEmpty> {
public:
    KROV_TABLE_ACCESSORS(CardSlotSpecial)
    TableCardSlotSpecial();
};

}  // namespace krov
