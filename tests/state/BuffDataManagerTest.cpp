/*
 * Checks how buff records are built from shop items and how the manager keeps them in one list.
 * AddBuffDataFromItemData adds a record, or refreshes the one that already has the item's number,
 * without judging its expiry. Expired records leave only when the applied list is asked for, so
 * the tests compare that list with buffDataList, which shows what is stored. Times are decimal
 * millisecond text around kNoonMs, which the tests treat as the current time.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "StoreFixture.h"
#include "framework/enums/EconomyEnums.h"
#include "framework/enums/WealthType.h"
#include "state/BuffData.h"
#include "state/BuffDataManager.h"
#include "state/SmallRecords.h"
#include "state/records/events/EventData.h"
#include "tables/economy/TableBuff.h"

using krov::BuffData;
using krov::BuffDataManager;
using krov::ItemData;
using krov::ShopBuffType;
using krov::WealthType;

namespace {

// Sample shop items 15 and 16 sell buffs 1 (gold, 20 %) and 2 (pack opening, 25 %); item 1 is gold.
class BuffDataManagerTest : public testsupport::StoreFixture {
protected:
    // A buff is found in two steps, from shop item to buff row, so both sheets must be in place
    // before a record is made: item 15 leads to buff 1.
    BuffDataManagerTest() {
        CopySampleSheets({"tabledata/1001_UIString", "tabledatalocalize/1001_UIString_KOR", "tabledata/801_ShopItem",
                          "tabledata/810_Buff"});
    }
    static std::string At(int64_t ms) { return std::to_string(ms); }
    // Keeps list order and repeats, so one comparison checks membership, order and duplicates
    // together.
    static std::vector<uint64_t> Numbers(const BuffDataManager::BuffList& list) {
        std::vector<uint64_t> numbers;
        for (const auto& buff : list) numbers.push_back(buff->no());
        return numbers;
    }
    BuffDataManager& manager = BuffDataManager::instance();
};

TEST_F(BuffDataManagerTest, BuffFindsItsRowsAndLogsWhatIsMissing) {
    const BuffData gold(1, 15, At(kNoonMs), "");
    ASSERT_NE(gold.buffTableData(), nullptr);
    EXPECT_EQ(gold.buffTableData()->no(), 1);
    EXPECT_EQ(gold.buffType(), ShopBuffType::GoldUp);

    // Shop item 1 exists but sells gold, so the lookup ends without a buff row and the kind falls
    // back to NONE.
    const BuffData notBuff(2, 1, At(kNoonMs), "");
    EXPECT_EQ(notBuff.buffTableData(), nullptr);
    EXPECT_EQ(notBuff.buffType(), ShopBuffType::NONE);
    EXPECT_TRUE(log.Contains("[BuffData] BuffData, _shopItemData.wealthType is not buff"));

    const BuffData missing(3, 9999, At(kNoonMs), "");
    EXPECT_EQ(missing.shopItemTableData(), nullptr);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "[BuffData] BuffData, _shopItemData is null. tableNo= 9999"));
}

TEST_F(BuffDataManagerTest, HotTimeEventBecomesABuffEndingWithTheEvent) {
    const auto buff = BuffData::ConvertToData(krov::EventData(krov::EventType{}, 0, 1'798'286'460'000.0, 16));
    EXPECT_EQ(buff->no(), 0u);
    // The end time arrives as a floating-point number and must come out as plain digits, with no
    // exponent and no trailing ".0".
    EXPECT_EQ(buff->expireTime(), "1798286460000");
    EXPECT_EQ(buff->buffType(), ShopBuffType::PackOpenTimeDown);
    // The end time's own decimal text, a fraction of a millisecond included.
    EXPECT_EQ(BuffData::ConvertToData(krov::EventData(krov::EventType{}, 0, 1'798'286'460'000.5, 16))->expireTime(),
              "1798286460000.5");
}

TEST_F(BuffDataManagerTest, AnItemAlreadyListedIsRefreshedInPlace) {
    manager.AddBuffDataFromItemData(ItemData(7, 15, 1, At(kNoonMs + 1000), ""));
    // Shares shop item 15 with record 7, yet gets its own entry: records are matched by number,
    // not by what was bought.
    manager.AddBuffDataFromItemData(ItemData(8, 15, 1, At(kNoonMs + 1000), ""));
    // Holding the pointer lets the test prove that the refresh changes this very object, so code
    // that kept a buff sees the new expiry.
    const auto held = manager.buffDataList().front();
    manager.AddBuffDataFromItemData(ItemData(7, 16, 1, At(kNoonMs + 5000), "9"));
    EXPECT_EQ(Numbers(manager.buffDataList()), (std::vector<uint64_t>{7, 8}));
    EXPECT_EQ(manager.buffDataList().front(), held);
    EXPECT_EQ(held->expireTime(), At(kNoonMs + 5000));
    EXPECT_EQ(held->nextAvailableTime(), "9");
    // The kind follows the refreshing item 16, although the table number below remains 15.
    EXPECT_EQ(held->buffType(), ShopBuffType::PackOpenTimeDown);
    EXPECT_EQ(held->tableNo(), 15);  // the shop item bought stays

    // Number 8 does not match the held record's 7, so nothing is taken over and the later expiry
    // stays.
    held->UpdateData(BuffData(8, 15, At(kNoonMs), ""));
    EXPECT_TRUE(log.Contains("[BuffData] UpdateData, _no is not equal to buffData.no"));
    EXPECT_EQ(held->expireTime(), At(kNoonMs + 5000));
}

TEST_F(BuffDataManagerTest, ExpiredBuffsLeaveTheListAtTheNextQuestion) {
    manager.AddBuffDataFromItemData(ItemData(1, 15, 1, At(kNoonMs), ""));  // expires right now
    manager.AddBuffDataFromItemData(ItemData(2, 16, 1, At(kNoonMs + 1), ""));
    manager.AddBuffDataFromItemData(ItemData(3, 15, 1, At(kNoonMs - 1), ""));
    const auto& applied = manager.GetAppliedBuffDataList();
    // The getter hands back the stored list itself, not a filtered copy, so its pruning is visible
    // to every holder of that list.
    EXPECT_EQ(&applied, &manager.buffDataList());
    // An expiry equal to the current time is already over: kNoonMs and kNoonMs - 1 go, kNoonMs + 1
    // stays.
    EXPECT_EQ(Numbers(applied), (std::vector<uint64_t>{2}));
    manager.ClearData();
    EXPECT_TRUE(manager.buffDataList().empty());
}

TEST_F(BuffDataManagerTest, AnExpiryThatIsNoNumberIsLoggedAndCountsAsOver) {
    manager.AddBuffDataFromItemData(ItemData(4, 15, 1, "soon", ""));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "[BuffData] ConvertToData, expireTime is not a number. no= "));
    ASSERT_EQ(manager.buffDataList().size(), 1u) << "kept until the next question";
    EXPECT_TRUE(manager.GetAppliedBuffDataList().empty());
}

TEST_F(BuffDataManagerTest, FilterByKindListsEachBuffOnceAndSkipsItemsWithoutBuffRow) {
    manager.AddBuffDataFromItemData(ItemData(1, 15, 1, At(kNoonMs + 1000), ""));  // gold
    // This record sits in the list with a null buff row, which the filter has to step over before
    // comparing kinds.
    manager.AddBuffDataFromItemData(ItemData(2, 1, 1, At(kNoonMs + 1000), ""));   // no buff
    manager.AddBuffDataFromItemData(ItemData(3, 16, 1, At(kNoonMs + 1000), ""));  // pack opening
    // The result follows list order, not the order of the kinds asked for: gold is named second
    // but record 1 comes first.
    EXPECT_EQ(Numbers(manager.GetAppliedBuffDataListByAppliedType({WealthType::SlotOpenPack, WealthType::Gold})),
              (std::vector<uint64_t>{1, 3}));
    // A kind named twice must not list its buff twice.
    EXPECT_EQ(Numbers(manager.GetAppliedBuffDataListByAppliedType({WealthType::Gold, WealthType::Gold})),
              (std::vector<uint64_t>{1}));
    EXPECT_TRUE(manager.GetAppliedBuffDataListByAppliedType({WealthType::Candy}).empty());
}

}  // namespace
