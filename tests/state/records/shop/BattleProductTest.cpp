/*
 * Checks that a product reads the same whether it comes from a battle server's message or from a
 * JSON reply. The message overload gives a product directly, while the reply overload gives an
 * optional that is empty for a null entry, so callers of the second have to test it first.
 */
#include <gtest/gtest.h>

#include "framework/enums/EconomyEnums.h"
#include "framework/enums/WealthType.h"
#include "state/records/shop/ShopItemPackData.h"
#include "wire/http/HTTPResponse.h"
#include "wire/protocol/BattleRecords.h"

namespace {

TEST(BattleProductTest, ABattleServersProductCopiesEveryField) {
    Protocol::Product product;
    // This number is larger than 32 bits can hold, and the negative quantity below shows that the
    // amount stays signed.
    product.No = 9'000'000'000ULL;
    product.WealthType = static_cast<int>(krov::WealthType::Gold);
    product.SubValue = 101;
    product.DirectionType = static_cast<int>(krov::DirectionType::BuffWinGoldUp);
    product.DeltaQuantity = -30;
    const krov::ProductData data = krov::ProductData::ConvertToData(product);
    EXPECT_EQ(data.no(), 9'000'000'000ULL);
    EXPECT_EQ(data.wealthType(), krov::WealthType::Gold);
    EXPECT_EQ(data.subValue(), 101u);
    EXPECT_EQ(data.directionType(), krov::DirectionType::BuffWinGoldUp);
    EXPECT_EQ(data.deltaQuantity(), -30);
}

// The sub value is unsigned 64-bit: a negative wire value wraps round, and a
// reply's number above 32 bits is kept whole.
TEST(BattleProductTest, SubValuesAreUnsigned64BitFromEitherSource) {
    Protocol::Product product;
    product.SubValue = -1;
    EXPECT_EQ(krov::ProductData::ConvertToData(product).subValue(), UINT64_MAX);
    const auto reply = krov::HTTPResponse::Parse(R"({"no": 3, "wealthType": 9, "subValue": 8589934597, "deltaQuantity": 2})");
    // The value is 2 times 2^32 plus 5, so a 32-bit read would leave 5, and the key taken from it
    // would name another card.
    const krov::ProductData granted = krov::ProductData::ConvertToData(reply).value();
    EXPECT_EQ(granted.subValue(), 8'589'934'597ULL);
    EXPECT_EQ(krov::ProductData::GetKeyValue(granted), 8'589'934'597ULL) << "a kingdom card is keyed by its whole sub value";
}

// An entry that exists but lacks members still gives a product, with zero numbers and NONE for
// both enums. Only a null entry gives no product.
TEST(BattleProductTest, AReplyEntryReadsMissingMembersAsZeroAndANullEntryAsNone) {
    EXPECT_FALSE(krov::ProductData::ConvertToData(krov::HTTPResponse::Parse("null")).has_value());
    const auto bare = krov::ProductData::ConvertToData(krov::HTTPResponse::Parse(R"({"deltaQuantity": -4})"));
    ASSERT_TRUE(bare.has_value());
    EXPECT_EQ(bare->no(), 0u);
    EXPECT_EQ(bare->wealthType(), krov::WealthType::NONE);
    EXPECT_EQ(bare->directionType(), krov::DirectionType::NONE);
    EXPECT_EQ(bare->subValue(), 0u);
    EXPECT_EQ(bare->deltaQuantity(), -4);
}

}  // namespace
