/*
 * Checks the shop's product and purchase limit records: decoding them from replies and updating
 * them in place. An update never changes which item a record stands for, and a limit update for
 * another item is logged and dropped as a whole.
 */
#include <gtest/gtest.h>

#include "engine/Log.h"
#include "state/records/shop/PackRecords.h"
#include "state/records/shop/ShopItemPackData.h"
#include "wire/http/HTTPResponse.h"

using krov::HTTPResponse;
using krov::ShopItemLimitData;
using krov::ShopItemPackData;

namespace {

TEST(ShopRecordsTest, ProductRecordDecodesByMemberNameWithDefaultsForMissingOnes) {
    // Members are found by name, so the unknown "extra" does no harm. Times are kept as the
    // strings they arrive in.
    const auto full = HTTPResponse::Parse(R"({"tableNo":12,"buyCount":2,"accumulatedBuyCount":9,)"
                                          R"("nextRefreshTime":"100","endExposeTime":"200","extra":1})");
    const ShopItemPackData record = ShopItemPackData::Decode(full);
    EXPECT_EQ(record.tableNo(), 12);
    EXPECT_EQ(record.buyCount(), 2);
    EXPECT_EQ(record.accumulatedBuyCount(), 9);
    EXPECT_EQ(record.nextRefreshTime(), "100");
    EXPECT_EQ(record.endExposeTime(), "200");

    const ShopItemPackData sparse = ShopItemPackData::Decode(HTTPResponse::Parse(R"({"tableNo":3})"));
    EXPECT_EQ(sparse.buyCount(), 0);
    EXPECT_EQ(sparse.accumulatedBuyCount(), 0);
    EXPECT_EQ(sparse.nextRefreshTime(), "");
}

TEST(ShopRecordsTest, ProductConstructorLeavesTheTotalAtZeroAndUpdatesKeepTheKey) {
    // The arguments are the table number, the buy count, the refresh time and the end of exposure.
    // The accumulated count is not among them, so it stays 0 until UpdateBuyCount sets it.
    ShopItemPackData record(5, 1, "10", "20");
    EXPECT_EQ(record.accumulatedBuyCount(), 0);
    record.UpdateBuyCount(3, 7);
    record.UpdateTimes("30", "40");
    EXPECT_EQ(record.tableNo(), 5);
    EXPECT_EQ(record.buyCount(), 3);
    EXPECT_EQ(record.accumulatedBuyCount(), 7);
    EXPECT_EQ(record.nextRefreshTime(), "30");
    EXPECT_EQ(record.endExposeTime(), "40");
}

TEST(ShopRecordsTest, LimitRecordTakesCountAndResetOfTheSameItemOnly) {
    const auto record = ShopItemLimitData::ConvertToData(
        HTTPResponse::Parse(R"({"userNo":18446744073709551615,"tableNo":73,"count":1,"resetTime":"500"})"));
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->userNo(), 18446744073709551615ull);
    EXPECT_EQ(ShopItemLimitData::ConvertToData(HTTPResponse::Parse("null")), nullptr);

    // Only the table number has to match. The update names user 1, yet count and reset time are
    // taken while the record keeps its own user number.
    record->UpdateData(ShopItemLimitData(1, 73, 4, "900"));
    EXPECT_EQ(record->count(), 4);
    EXPECT_EQ(record->resetTime(), "900");
    EXPECT_EQ(record->userNo(), 18446744073709551615ull);

    engine::LogCapture log;
    // Table 74 does not match 73, so neither field may change: the count stays 4 and not 8, and
    // the reset time stays "900".
    record->UpdateData(ShopItemLimitData(1, 74, 8, "1000"));
    EXPECT_TRUE(log.Contains("[ShopItemLimitData] UpdateData, tableNo not equal."));
    EXPECT_EQ(record->count(), 4);
    EXPECT_EQ(record->resetTime(), "900");
}

}  // namespace
