/*
 * Checks how the three kinds of pack record are read from JSON replies, and how a pack's kind is
 * looked up in the shop item table. A null reply gives a null pointer, whereas an object with
 * members missing gives a record filled with defaults, so callers have to tell these two cases
 * apart.
 */
#include <gtest/gtest.h>

#include "engine/Log.h"
#include "framework/enums/WealthType.h"
#include "state/records/shop/PackRecords.h"
#include "tables/core/TableFixture.h"
#include "wire/http/HTTPResponse.h"

using krov::BoosterData;
using krov::FreeBoosterData;
using krov::HTTPResponse;
using krov::LadderTier;
using krov::TemporaryPackData;
using krov::WealthType;

namespace {

TEST(PackRecordsTest, NullObjectsGiveNoRecord) {
    const HTTPResponse null = HTTPResponse::Parse("null");
    EXPECT_EQ(BoosterData::ConvertToData(null, false), nullptr);
    EXPECT_EQ(FreeBoosterData::ConvertToData(null), nullptr);
    EXPECT_EQ(TemporaryPackData::ConvertToData(null), nullptr);
}

// The number is 2^64 - 1, which a signed or floating-point read would lose. Flags are accepted as
// the string "true" and as the number 1. The ads slot flag is not in the reply but comes from the
// second argument.
TEST(PackRecordsTest, SlotPackKeepsEveryMemberAndAnUnsignedNumberAbove2To63) {
    const auto pack = BoosterData::ConvertToData(
        HTTPResponse::Parse(R"({"no":18446744073709551615,"idx":3,"tableNo":19,"tier":4,"unlocked":"true",)"
                            R"("openTimeReduced":1,"openTime":"1700000000000"})"),
        true);
    ASSERT_NE(pack, nullptr);
    EXPECT_EQ(pack->boosterNo(), 18446744073709551615ull);
    EXPECT_EQ(pack->slotNo(), 3);
    EXPECT_EQ(pack->tableNo(), 19);
    EXPECT_EQ(pack->tier(), static_cast<LadderTier>(4));
    EXPECT_TRUE(pack->isUnlocked());
    EXPECT_TRUE(pack->isOpenTimeReduced());
    EXPECT_EQ(pack->openTime(), "1700000000000");
    EXPECT_TRUE(pack->isAdsSlot());
}

TEST(PackRecordsTest, MissingMembersReadAsDefaults) {
    const auto pack = BoosterData::ConvertToData(HTTPResponse::Parse(R"({"unlocked":true})"), false);
    ASSERT_NE(pack, nullptr);
    EXPECT_EQ(pack->boosterNo(), 0u);
    EXPECT_TRUE(pack->isUnlocked());
    EXPECT_EQ(pack->openTime(), "");  // the epoch for readers: openable at once
    EXPECT_FALSE(pack->isAdsSlot());

    const auto free = FreeBoosterData::ConvertToData(
        HTTPResponse::Parse(R"({"no":7,"tableNo":18,"openTimeReduced":"false","activateTime":"5"})"));
    ASSERT_NE(free, nullptr);
    EXPECT_EQ(free->boosterNo(), 7u);
    EXPECT_EQ(free->tableNo(), 18);
    // The string "false" has to be read as false; treating a non-empty string as true would fail
    // here.
    EXPECT_FALSE(free->isOpenTimeReduced());
    EXPECT_EQ(free->activateTime(), "5");
    EXPECT_EQ(free->openTime(), "");

    const auto temporary =
        TemporaryPackData::ConvertToData(HTTPResponse::Parse(R"({"idx":2,"tableNo":20,"tier":1,"openTime":"9"})"));
    ASSERT_NE(temporary, nullptr);
    EXPECT_EQ(temporary->slotIndex(), 2);
    EXPECT_EQ(temporary->tableNo(), 20);
    EXPECT_EQ(temporary->openTime(), "9");
}

// Gives each test its own table sheets, so a lookup sees only what the test has copied in.
class BoosterTypeTest : public testsupport::TableFixture {};

TEST_F(BoosterTypeTest, KindComesFromTheShopItemRowAndAMissingRowIsNone) {
    CopyRepositorySheet("tabledata/1001_UIString");
    CopyRepositorySheet("tabledata/801_ShopItem");
    // The capture has to exist before the lookups, since it is what the last check searches for
    // the message about the missing key.
    engine::LogCapture log;
    // The third argument is the table number used for the lookup. Row 19 of the copied sheet is a
    // silver pack; 9999 has no row, so the result is NONE plus a log entry.
    EXPECT_EQ(BoosterData(1, 1, 19, LadderTier{}, false, false, "", false).GetBoosterType(), WealthType::SilverPack);
    EXPECT_EQ(BoosterData(1, 1, 9999, LadderTier{}, false, false, "", false).GetBoosterType(), WealthType::NONE);
    EXPECT_TRUE(log.Contains("The key is not valid : 9999"));
}

}  // namespace
