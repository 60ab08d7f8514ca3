/*
 * Checks that one kingdom history entry is decoded key by key from a JSON reply. A full object
 * shows that each key reaches its own accessor, a nearly empty one shows the defaults, and a null
 * reply gives no entry at all.
 */
#include <gtest/gtest.h>

#include "framework/enums/SocialEnums.h"
#include "framework/enums/UnitSummonType.h"
#include "framework/enums/WealthType.h"
#include "state/records/kingdom/KingdomHistoryData.h"
#include "wire/http/HTTPResponse.h"

namespace kingdom_history_data_test {

using krov::HTTPResponse;
using krov::KingdomHistoryData;

TEST(KingdomHistoryDataTest, EachKeyLandsInItsOwnFieldAndMissingKeysReadAsZeroOrNone) {
    // Neighbouring numbers differ, such as levels 1 and 2 and quantities 10 and 13, so swapped
    // before and after keys would fail.
    const auto entry = KingdomHistoryData::ConvertToData(HTTPResponse::Parse(
        R"({"userNo": 9000000000, "nick": "Ann", "type": 2, "wealthType": 8, "cardType": 3, "cardTableNo": 101,
            "memberType": 5, "beforeLevel": 1, "afterLevel": 2, "beforeQuantity": 10, "afterQuantity": 13})"));
    ASSERT_NE(entry, nullptr);
    // 9000000000 is above the 32-bit limit of 4294967295, so a narrower user number would be cut.
    EXPECT_EQ(entry->userNo(), 9000000000u);
    EXPECT_EQ(entry->nick(), "Ann");
    EXPECT_EQ(entry->historyType(), krov::KingdomHistoryType::NonUnitLevelUp);
    EXPECT_EQ(entry->wealthType(), krov::WealthType::KingdomPoint);
    EXPECT_EQ(entry->cardType(), krov::UnitSummonType::Guardian);
    EXPECT_EQ(entry->cardTableNo(), 101);
    EXPECT_EQ(entry->memberType(), krov::KingdomMemberType::Duke);
    EXPECT_EQ(entry->beforeLevel(), 1);
    EXPECT_EQ(entry->afterLevel(), 2);
    EXPECT_EQ(entry->beforeQuantity(), 10);
    EXPECT_EQ(entry->afterQuantity(), 13);

    // Only the type is given; the entry must still be created instead of being rejected for its
    // missing keys.
    const auto bare = KingdomHistoryData::ConvertToData(HTTPResponse::Parse(R"({"type": 1})"));
    ASSERT_NE(bare, nullptr);
    EXPECT_EQ(bare->nick(), std::nullopt) << "no nickname is none, not an empty one";
    EXPECT_EQ(bare->cardType(), krov::UnitSummonType{});
    EXPECT_EQ(bare->afterQuantity(), 0);

    EXPECT_EQ(KingdomHistoryData::ConvertToData(HTTPResponse::Parse("null")), nullptr);
}

}  // namespace kingdom_history_data_test
