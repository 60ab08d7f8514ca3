#pragma once

#include <string>

#include "tables/core/Table.h"

namespace krov {

// "tabledata/820_Emoticon": the emoticon sets, each with an icon, a name,
// a menu and up to eight animated emoticons.
#define KROV_TABLE_Emoticon(X)                                                    \
    X(SCALAR, int, emoticonUseType, EmoticonUseType)                              \
    X(SCALAR, int, shopItemLink, ShopItemLink)                                    \
    X(SCALAR, std::string, titleEmotiocnResourceName, TitleEmotiocnResourceName) \
    X(TEXT, titleEmoticonString, TitleEmoticonString)                             \
    X(SCALAR, std::string, baseResourceName, BaseResourceName)                    \
    X(LIST, std::string, resourceNameList, ResourceName, 8)
KROV_TABLE_ROW(Emoticon)

class TableEmoticon : public TableBase<TableEmoticon, TableEmoticonData> {
public:
    KROV_TABLE_ACCESSORS(Emoticon)
    TableEmoticon();
};

}  // namespace krov
