#pragma once

#include <string>

#include "framework/enums/GameEnumsAToL.h"
#include "framework/enums/GameEnumsMToZ.h"
#include "tables/core/Table.h"

namespace krov {

// "tabledata/801_ShopItem": what one shop item grants, how often it may be
// gained, the tier pack it opens per user tier and its picture.
#define KROV_TABLE_ShopItem(X)                             \
    X(SCALAR, WealthType, wealthType, WealthType)          \
    X(SCALAR, int, wealthValue, WealthValue)               \
    X(SCALAR, int, ableToGainCount, AbleToGainCount)       \
    X(LIST, int, tierLinkList, TierLink, 16)               \
    X(SCALAR, std::string, imageRoute, ImageRoute)         \
    X(SCALAR, std::string, imageName, ImageName)
KROV_TABLE_ROW(ShopItem)

class TableShopItem : public TableBase<TableShopItem, TableShopItemData> {
public:
    KROV_TABLE_ACCESSORS(ShopItem)
    TableShopItem();
};

// "tabledata/802_ShopItemPack": a product: its price, its contents as three
// parallel lists, the product that must be bought first and how often it
// may be bought.
#define KROV_TABLE_ShopItemPack(X)                                \
    X(SCALAR, WealthType, wealthType, WealthType)                 \
    X(SCALAR, int, wealthValue, WealthValue)                      \
    X(LIST, ShopItemPackType, itemInfoList, ItemInfo, 6)          \
    X(LIST, int, shopItemLinkList, ShopItemLink, 6)               \
    X(LIST, int, shopItemCountList, ShopItemCount, 6)             \
    X(SCALAR, int, shopItemPackLink, ShopItemPackLink)            \
    X(SCALAR, RepeatType, repeatType, RepeatType)                 \
    X(SCALAR, int, repeatCount, RepeatCount)
KROV_TABLE_ROW(ShopItemPack)

class TableShopItemPack : public TableBase<TableShopItemPack, TableShopItemPackData> {
public:
    KROV_TABLE_ACCESSORS(ShopItemPack)
    TableShopItemPack();
};

// "tabledata/402_TierPack": the contents of a booster pack for one tier;
// entry r-1 of the card counts is the number of cards of rarity r.
#define KROV_TABLE_TierPack(X)                                \
    X(SCALAR, int, gainGoldMin, GainGoldMin)                  \
    X(SCALAR, int, gainGoldMax, GainGoldMax)                  \
    X(SCALAR, int, gainCandyMin, GainCandyMin)                \
    X(SCALAR, int, gainCandyMax, GainCandyMax)                \
    X(SCALAR, int, totalCardCount, TotalCardCount)            \
    X(LIST, int, appearCardCountList, AppearCardCount, 5)
KROV_TABLE_ROW(TierPack)

class TableTierPack : public TableBase<TableTierPack, TableTierPackData> {
public:
    KROV_TABLE_ACCESSORS(TierPack)
    TableTierPack();
};

// "tabledata/806_ItemBox": the item boxes and their names.
#define KROV_TABLE_ItemBox(X) X(TEXT, itemBoxString, ItemBoxString)
KROV_TABLE_ROW(ItemBox)

class TableItemBox : public TableBase<TableItemBox, TableItemBoxData> {
public:
    KROV_TABLE_ACCESSORS(ItemBox)
    TableItemBox();
};

// "tabledata/901_UserLevel": the experience each user level needs.
#define KROV_TABLE_UserLevel(X) X(SCALAR, int, needExp, NeedExp)
KROV_TABLE_ROW(UserLevel)

class TableUserLevel : public TableBase<TableUserLevel, TableUserLevelData> {
public:
    KROV_TABLE_ACCESSORS(UserLevel)
    TableUserLevel();
};

// "tabledata/824_SpecialRefund": what a refunded special of a rarity returns.
#define KROV_TABLE_SpecialRefund(X)                 \
    X(SCALAR, CardRarity, specialRarity, SpecialRarity) \
    X(SCALAR, WealthType, wealthType, WealthType)   \
    X(SCALAR, int, wealthValue, WealthValue)
KROV_TABLE_ROW(SpecialRefund)

class TableSpecialRefund : public TableBase<TableSpecialRefund, TableSpecialRefundData> {
public:
    KROV_TABLE_ACCESSORS(SpecialRefund)
    TableSpecialRefund();
};

}  // namespace krov
