#pragma once

#include <string>

#include "tables/core/Table.h"

namespace krov {

enum class FixedChattingType : int;
enum class FixedChatType : int;

// "tabledata/1701_FixedChatting": the tabs of the fixed-chat popup, each
// naming its first phrase.
#define KROV_TABLE_FixedChatting(X)                                          \
    X(SCALAR, FixedChattingType, fixedChattingType, FixedChattingType)       \
    X(SCALAR, int, buttonOrder, ButtonOrder)                                 \
    X(SCALAR, int, fixedChattingDetailInfo, FixedChattingDetailInfo)         \
    X(TEXT, buttonString, ButtonString)
KROV_TABLE_ROW(FixedChatting)

class TableFixedChatting : public TableBase<TableFixedChatting, TableFixedChattingData> {
public:
    KROV_TABLE_ACCESSORS(FixedChatting)
    TableFixedChatting();
};

// "tabledata/1702_FixedChattingDetail": the phrases, chained tab by tab.
#define KROV_TABLE_FixedChattingDetail(X)                    \
    X(SCALAR, int, nextContentLink, NextContentLink)         \
    X(SCALAR, FixedChatType, type, Type)                     \
    X(TEXT, fixedChattingContent, FixedChattingContent)
KROV_TABLE_ROW(FixedChattingDetail)

class TableFixedChattingDetail : public TableBase<TableFixedChattingDetail, TableFixedChattingDetailData> {
public:
    KROV_TABLE_ACCESSORS(FixedChattingDetail)
    TableFixedChattingDetail();
};

// "tabledata/1301_Prohibited": a word list; the words are the cells' texts.
#define KROV_TABLE_Prohibited(X) X(SCALAR, std::string, prohibitedString, ProhibitedString)
KROV_TABLE_ROW(Prohibited)

class TableProhibited : public TableBase<TableProhibited, TableProhibitedData> {
public:
    KROV_TABLE_ACCESSORS(Prohibited)
    TableProhibited();
};

// "tabledata/1302_UnProhibited": the words exempt from the prohibited list.
#define KROV_TABLE_UnProhibited(X) X(SCALAR, std::string, unProhibitedString, UnProhibitedString)
KROV_TABLE_ROW(UnProhibited)

class TableUnProhibited : public TableBase<TableUnProhibited, TableUnProhibitedData> {
public:
    KROV_TABLE_ACCESSORS(UnProhibited)
    TableUnProhibited();
};

}  // namespace krov
