/*
 * Declares the product row that the shop's other tables point to by number. One row joins the
 * price and purchase limits with the display data and a list of contents. The contents are links,
 * not goods: an entry's kind tells which table its link belongs to, and the details of the grant
 * are found there.
 */
#pragma once

#include <string>

#include "tables/core/Table.h"

namespace krov {

// These enums are only named here, which is enough to store them; code that compares a field with
// a named value also needs the enum's definition.
enum class IPType : int;
enum class LadderTier : int;
enum class RepeatType : int;
enum class ShopDisplayType : int;
enum class ShopItemPackType : int;
enum class ShopLimitTimeType : int;
enum class WealthType : int;

// "tabledata/802_ShopItemPack": the shop's products: price, purchase rules, display and up to 24
// content entries (kind, ShopItem or ItemBox row, count).
#define KROV_TABLE_ShopItemPack(X)                                       \
    X(TEXT, packageName, PackageName)                                    \
    X(SCALAR, int, shopItemPackLink, ShopItemPackLink)                   \
    X(SCALAR, LadderTier, limitTier, LimitTier)                          \
    X(SCALAR, int, limitLV, LimitLV)                                     \
    X(SCALAR, RepeatType, repeatType, RepeatType)                        \
    X(SCALAR, int, repeatCount, RepeatCount)                             \
    X(SCALAR, std::string, iAPProductID, IAPProductID)                   \
    X(SCALAR, WealthType, wealthType, WealthType)                        \
    X(SCALAR, int, wealthValue, WealthValue)                             \
    X(SCALAR, int, cardIncrease, CardIncrease)                           \
    X(SCALAR, ShopLimitTimeType, shopLimitTimeType, ShopLimitTimeType)   \
    X(SCALAR, int, validTime, ValidTime)                                 \
    X(SCALAR, int, limitValue, LimitValue)                               \
    X(SCALAR, std::string, eventImageRoute, EventImageRoute)             \
    X(SCALAR, std::string, eventDescriptionImage, EventDescriptionImage) \
    X(SCALAR, ShopDisplayType, shopDisplayType, ShopDisplayType)         \
    X(SCALAR, IPType, iPType, IPType)                                    \
    X(SCALAR, std::string, shopUIRoute, ShopUIRoute)                     \
    X(SCALAR, std::string, imagePackName, ImagePackName)                 \
    X(SCALAR, std::string, additionalImageName, AdditionalImageName)     \
    X(TEXT, imageName, ImageName)                                        \
    X(GROUP, 24, 3)                                                      \
    X(LIST, ShopItemPackType, itemInfoList, ItemInfo, 24)                \
    X(LIST, int, shopItemLinkList, ShopItemLink, 24)                     \
    X(LIST, int, shopItemCountList, ShopItemCount, 24)                   \
    X(TEXT, discountRate, DiscountRate)                                  \
    X(TEXT, shopItemExplanation, ShopItemExplanation)
// The group is 24 entries of three cells, 72 in all, held as three lists: kind, link and count.
// Index i across the three lists makes one entry, so a kind of ItemInfo at 0 is read with the link
// at 0 and the count at 0. A loop over the contents should stop at the shortest list.
KROV_TABLE_ROW(ShopItemPack)

class TableShopItemPack : public TableBase<TableShopItemPack, TableShopItemPackData> {
public:
    KROV_TABLE_ACCESSORS(ShopItemPack)
    TableShopItemPack();
};

}  // namespace krov
