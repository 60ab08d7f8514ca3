#include <gtest/gtest.h>

#include "framework/enums/EconomyEnums.h"
#include "framework/enums/WealthType.h"
#include "state/records/shop/ShopItemPackData.h"
#include "wire/protocol/BattleRecords.h"

namespace {

TEST(BattleProductTest, ABattleServersProductCopiesEveryField) {
    Protocol::Product product;
    product.No = 9'000'000'000ULL;
    product.WealthType = static_cast<int>(krov::WealthType::Gold);
    product.SubValue = 101;
    product.DirectionType = static_cast<int>(krov::DirectionType::BuffWinGoldUp);
    product.DeltaQuantity = -30;
    const krov::ProductData data = krov::ProductData::ConvertToData(product);
    EXPECT_EQ(data.no, 9'000'000'000ULL);
    EXPECT_EQ(data.wealthType, krov::WealthType::Gold);
    EXPECT_EQ(data.subValue, 101);
    EXPECT_EQ(data.directionType, krov::DirectionType::BuffWinGoldUp);
    EXPECT_EQ(data.deltaQuantity, -30);
}

}  // namespace
