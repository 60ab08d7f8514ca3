/*
 * Declares the item box row: how the box provides its rewards, up to twenty weighted rewards, and
 * the texts, pictures and sound that present it.
 */
#pragma once

#include <string>

#include "tables/core/Table.h"

namespace krov {

enum class ItemProvideType : int;

// "tabledata/806_ItemBox": item boxes: shop items with their probabilities, presented as one reward.
#define KROV_TABLE_ItemBox(X)                                          \
    X(TEXT, itemBoxString, ItemBoxString)                              \
    X(SCALAR, ItemProvideType, itemProvideType, ItemProvideType)       \
    X(SCALAR, int, itemProvideTypeValue, ItemProvideTypeValue)         \
    X(GROUP, 20, 2)                                                    \
    X(LIST, int, rewardLinkList, RewardLink, 20)                       \
    X(LIST, float, itemProbabilityList, ItemProbability, 20)           \
    X(TEXT, itemBoxDatailsString, ItemBoxDatailsString)                \
    X(SCALAR, std::string, itemBoxRoute, ItemBoxRoute)                 \
    X(SCALAR, std::string, itemBoxImageName, ItemBoxImageName)         \
    X(SCALAR, std::string, itemBoxPackRoute, ItemBoxPackRoute)         \
    X(SCALAR, std::string, itemBoxPackImageName, ItemBoxPackImageName) \
    X(SCALAR, std::string, itemBoxPackSoundName, ItemBoxPackSoundName)
// The group is twenty entries of two cells, a reward link and its probability, which end up in two
// separate lists. Entry 3 of one list goes with entry 3 of the other, so code that filters or
// sorts one must treat the other alike.
KROV_TABLE_ROW(ItemBox)

class TableItemBox : public TableBase<TableItemBox, TableItemBoxData> {
public:
    KROV_TABLE_ACCESSORS(ItemBox)
    TableItemBox();
};

}  // namespace krov
