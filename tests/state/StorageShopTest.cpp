/*
 * Feeds JSON replies to the shop store and checks which rows a reply adds, merges or drops, and
 * whether a record that a caller already holds is updated in place. Pack builds one product, the
 * setters take arrays or whole replies with a flag for clearing, and Rows turns the resulting maps
 * into plain lists for comparison. The tests share one store instance. Expiry is tested against
 * the lobby time in offsets from kNoonMs, and the display test first replaces the pack sheet that
 * decides what may be bought.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "state/StorageShop.h"
#include "StoreFixture.h"

using krov::StorageShop;

namespace {

class StorageShopTest : public testsupport::StoreFixture {
protected:
    StorageShop& shop = StorageShop::instance();

    // The accumulated count is twice the buy count, so Pack(2, 3) carries 3 and 6 and a mix-up of
    // the two fields shows. The default end lies one minute after kNoonMs, which keeps a pack on
    // display unless a test passes another end.
    static std::string Pack(int tableNo, int buyCount, int64_t endExposeMs = kNoonMs + 60'000) {
        return R"({"tableNo":)" + std::to_string(tableNo) + R"(,"buyCount":)" + std::to_string(buyCount) +
               R"(,"accumulatedBuyCount":)" + std::to_string(buyCount * 2) + R"(,"nextRefreshTime":"5","endExposeTime":)" +
               Ms(endExposeMs) + "}";
    }
    // Keys are taken in the map's own iteration order and compared as vectors, so an expectation
    // checks order as well as membership.
    static std::vector<int> Rows(const StorageShop::PackMap& map) {
        std::vector<int> rows;
        for (const auto& [tableNo, pack] : map) rows.push_back(tableNo);
        return rows;
    }
    // Pack rows (no, repeat type, repeat count), the other cells as in the first sample row.
    void WritePackSheet(const std::vector<std::vector<int>>& rows) {
        CopySampleSheets({"tabledata/1001_UIString", "tabledatalocalize/1001_UIString_KOR"});
        const std::string sample = SampleSheet("tabledata/802_ShopItemPack");
        const size_t header = sample.find('\n');
        // Takes the text between the first and second newline. With newlines at 10 and 30 the
        // length is 30 - 10 - 1 = 19, covering characters 11 to 29. If no second newline follows,
        // substr stops at the end of the text.
        const std::string first = sample.substr(header + 1, sample.find('\n', header + 1) - header - 1);
        std::string text = sample.substr(0, header + 1);
        for (const auto& row : rows) {
            std::vector<std::string> cells;
            std::istringstream line(first);
            for (std::string cell; std::getline(line, cell, '\t');) cells.push_back(cell);
            // The indexing is unchecked, so the sample row must have at least seven cells. The row
            // {2, 1, 3} becomes number 2 with repeat type 1 and repeat count 3.
            cells[0] = std::to_string(row[0]);
            cells[5] = std::to_string(row[1]);
            cells[6] = std::to_string(row[2]);
            for (size_t i = 0; i < cells.size(); ++i) text += (i ? "\t" : "") + cells[i];
            text += "\n";
        }
        WriteSheet("tabledata/802_ShopItemPack", text);
    }
};

// The second call asks for clearing, yet the pack from the first stays. The null test therefore
// has to come before the clearing, or an empty reply would wipe the shop.
TEST_F(StorageShopTest, NullShopIsLoggedAndChangesNothing) {
    shop.SetShopData(Json(R"({"itemPacks":[)" + Pack(1, 0) + "]}"), true);
    shop.SetShopData(Json("null"), true);
    EXPECT_TRUE(log.Contains("[StorageShop] SetShopData, res is null"));
    EXPECT_EQ(shop.GetShopItemPackCount(), 1);
}

// Rows 1 to 6 are loaded first, one per kind, then rows 11 to 16 arrive without clearing. Card
// slots, item packs, special packs and event packs merge, while emoticons and special cards are
// replaced by the array they arrive in.
TEST_F(StorageShopTest, EachProductKindFollowsItsReplacementRule) {
    shop.SetShopData(Json(R"({"items":[{"tableNo":1,"price":10}],"itemPacks":[)" + Pack(2, 1) +
                          R"(],"specialItemPacks":[)" + Pack(3, 0) + R"(],"emoticons":[)" + Pack(4, 0) +
                          R"(],"specialCards":[)" + Pack(5, 0) + R"(],"eventShopItems":[)" + Pack(6, 0) + "]}"),
                     true);
    // A later buy reply, applied without clearing, names other rows of every kind.
    shop.SetShopData(Json(R"({"items":[{"tableNo":11}],"itemPacks":[)" + Pack(2, 3, 42) + "," + Pack(12, 0) +
                          R"(],"specialItemPacks":[)" + Pack(13, 0) + R"(],"emoticons":[)" + Pack(14, 0) +
                          R"(],"specialCards":[)" + Pack(15, 0) + R"(],"eventShopItems":[)" + Pack(16, 0) + "]}"),
                     false);
    EXPECT_EQ(shop.GetShopCardSlotCount(), 2);
    EXPECT_EQ(Rows(shop.GetShopItemPackDictionaryEnumerator()), (std::vector<int>{2, 12}));
    EXPECT_EQ(Rows(shop.GetShopSpecialItemPackDictionaryEnumerator()), (std::vector<int>{3, 13}));
    EXPECT_EQ(Rows(shop.GetShopEmoticonDictionaryEnumerator()), (std::vector<int>{14}));
    EXPECT_EQ(Rows(shop.GetShopSpecialCardDictionaryEnumerator()), (std::vector<int>{15}));
    EXPECT_EQ(Rows(shop.GetEventShopItemPackDictionaryEnumerator()), (std::vector<int>{6, 16}));
    auto updated = shop.GetShopItemPackData(2);
    // Row 2 came in both replies, so the newer values must win: the buy count goes from 1 to 3 and
    // the accumulated count to 3 * 2 = 6.
    EXPECT_EQ(updated->buyCount(), 3);
    EXPECT_EQ(updated->accumulatedBuyCount(), 6);
    EXPECT_EQ(updated->endExposeTime(), "42");

    // With "isSpecialItemPack" the special map holds exactly the array.
    shop.SetShopData(Json(R"({"isSpecialItemPack":true,"specialItemPacks":[)" + Pack(23, 0) + "]}"), false);
    // Rows 3 and 13 are gone although the call did not ask for clearing. The member in the reply
    // is enough to turn merging into replacement for this map.
    EXPECT_EQ(Rows(shop.GetShopSpecialItemPackDictionaryEnumerator()), (std::vector<int>{23}));

    // Clearing empties every kind before the members apply.
    shop.SetShopData(Json(R"({"itemPacks":[)" + Pack(7, 0) + "]}"), true);
    EXPECT_EQ(Rows(shop.GetShopItemPackDictionaryEnumerator()), (std::vector<int>{7}));
    EXPECT_EQ(shop.GetShopCardSlotCount() + shop.GetShopSpecialItemPackCount() + shop.GetShopEmoticonCount() +
                  shop.GetShopSpecialCardCount() + shop.GetEventShopItemPackDictionaryCount(),
              0);
}

// These are pointer comparisons. A merge that put a new object into the map would pass a check of
// values read from the store, but leave holders of the old pointer with buy count 1.
TEST_F(StorageShopTest, MergedProductKeepsTheHeldObject) {
    shop.SetShopItemPacks(Json("[" + Pack(2, 1) + "]"), false);
    const auto held = shop.GetShopItemPackData(2);
    shop.SetShopItemPacks(Json(R"([{"tableNo":2,"buyCount":4,"accumulatedBuyCount":9,"nextRefreshTime":"70",)"
                               R"("endExposeTime":"80"}])"),
                          false);
    EXPECT_EQ(shop.GetShopItemPackData(2), held);
    EXPECT_EQ(held->buyCount(), 4);
    EXPECT_EQ(held->accumulatedBuyCount(), 9);
    EXPECT_EQ(held->nextRefreshTime(), "70");
    EXPECT_EQ(held->endExposeTime(), "80");
}

TEST_F(StorageShopTest, CardSlotTakesEveryFieldOfTheNewOffer) {
    shop.SetShopCardSlots(Json(R"([{"tableNo":1,"idx":0,"count":2,"price":10,"cardTableNo":5,"buyCount":1}])"), false);
    shop.SetShopCardSlots(Json(R"([{"tableNo":1,"idx":3,"count":4,"price":20,"cardTableNo":6,"rarity":2}])"), false);
    auto slot = shop.GetShopCardSlotData(1);
    EXPECT_EQ(slot->idx(), 3);
    EXPECT_EQ(slot->count(), 4);
    EXPECT_EQ(slot->price(), 20);
    EXPECT_EQ(slot->cardTableNo(), 6);
    EXPECT_EQ(slot->rarity(), 2);
    // The second offer leaves buyCount out. It decodes as 0 and is copied like the other fields,
    // so the earlier 1 does not survive; an update takes the whole offer, not just the members
    // present.
    EXPECT_EQ(slot->buyCount(), 0);
}

// An item or popup that holds the slot's record sees the newer offer.
TEST_F(StorageShopTest, ANewerOfferUpdatesTheHeldCardSlotRecord) {
    shop.SetShopCardSlots(Json(R"([{"tableNo":1,"count":2,"buyCount":0}])"), false);
    const auto held = shop.GetShopCardSlotData(1);
    shop.SetShopCardSlots(Json(R"([{"tableNo":1,"count":5,"buyCount":1}])"), false);
    EXPECT_EQ(shop.GetShopCardSlotData(1), held);
    EXPECT_EQ(held->count(), 5);
    EXPECT_EQ(held->buyCount(), 1);
}

TEST_F(StorageShopTest, CardSlotUpdateIgnoresNoOfferAndAnOfferOfAnotherRow) {
    shop.SetShopCardSlots(Json(R"([{"tableNo":1,"count":2,"price":10}])"), false);
    auto slot = shop.GetShopCardSlotData(1);
    slot->UpdateData(nullptr);
    EXPECT_EQ(slot->count(), 2);
    auto other = std::make_shared<krov::ShopCardSlotData>(
        krov::ShopCardSlotData::DecodeShopCardSlotData(Json(R"({"tableNo":2,"count":7,"price":30})")));
    // This capture hides the fixture's member of the same name and starts after the set-up, so the
    // expectation concerns the mismatched update alone.
    engine::LogCapture log;
    slot->UpdateData(other.get());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "[ShopCardSlotData] UpdateData, tableNo not equal to shopCardSlotData.tableNo"));
    // The row check has to run before the first field is copied, otherwise the slot would end up
    // with part of row 2's offer.
    EXPECT_EQ(slot->tableNo(), 1);
    EXPECT_EQ(slot->count(), 2);
    EXPECT_EQ(slot->price(), 10);
}

// Unlike the array setter, adding a row that is already held changes nothing: the second pack with
// 9 buys is dropped and the first object stays. An unknown row reads as null.
TEST_F(StorageShopTest, AddKeepsTheHeldRecord) {
    auto first = std::make_shared<krov::ShopItemPackData>(krov::ShopItemPackData::Decode(Json(Pack(1, 1))));
    shop.AddShopItemPack(first);
    shop.AddShopItemPack(std::make_shared<krov::ShopItemPackData>(krov::ShopItemPackData::Decode(Json(Pack(1, 9)))));
    EXPECT_EQ(shop.GetShopItemPackData(1), first);
    EXPECT_EQ(shop.GetShopItemPackData(2), nullptr);
}

TEST_F(StorageShopTest, AStoredRecordKeepsItsKeyWhileItsCountsAndTimesAreSet) {
    krov::ShopItemPackData fresh;
    fresh.setTableNo(4);
    EXPECT_EQ(fresh.tableNo(), 4) << "a record no store holds takes any row";

    shop.SetShopItemPacks(Json("[" + Pack(2, 1) + "]"), false);
    shop.SetShopCardSlots(Json(R"([{"tableNo":3}])"), false);
    shop.AddShopEmoticon(std::make_shared<krov::ShopItemPackData>(5, 0, "", ""));
    // The card slot is converted to the base pointer by hand because the elements of a braced list
    // must share one type. The three records entered the store by an item pack array, a card slot
    // array and a direct add, and the key rule must hold for each route.
    for (const std::shared_ptr<krov::ShopItemPackData>& held :
         {shop.GetShopItemPackData(2), std::shared_ptr<krov::ShopItemPackData>(shop.GetShopCardSlotData(3)),
          shop.GetShopEmoticonData(5)}) {
        const int row = held->tableNo();
        // The maps are keyed by table number, so a changed number would leave a record filed under
        // its old key. Row 2 is asked to become 102, stays 2, and the log names the 2.
        held->setTableNo(row + 100);
        EXPECT_EQ(held->tableNo(), row);
        EXPECT_TRUE(log.Contains("[ShopItemPackData] tableNo, a stored record keeps its key. tableNo= " +
                                 std::to_string(row)));
    }
    shop.SetShopCardSlots(Json(R"([{"tableNo":3,"count":2}])"), false);
    shop.GetShopCardSlotData(3)->setTableNo(9);
    EXPECT_EQ(shop.GetShopCardSlotData(3)->tableNo(), 3) << "a card slot updated from a reply still keeps its key";

    // The lock covers the key alone; the remaining setters still write through to the record that
    // the store hands out.
    const auto held = shop.GetShopItemPackData(2);
    held->setBuyCount(7);
    held->setAccumulatedBuyCount(8);
    held->setNextRefreshTime("11");
    held->setEndExposeTime("12");
    const auto read = shop.GetShopItemPackData(2);
    EXPECT_EQ(read->buyCount(), 7);
    EXPECT_EQ(read->accumulatedBuyCount(), 8);
    EXPECT_EQ(read->nextRefreshTime(), "11");
    EXPECT_EQ(read->endExposeTime(), "12");
}

// Flags are combined across replies: a later false does not lower isPromoted, and an unknown
// member is ignored. CheckPromoted lowers one flag and ClearFlag the rest, so a notice is not lost
// when another reply arrives before it is shown.
TEST_F(StorageShopTest, RaisedFlagsStayRaisedUntilChecked) {
    shop.SetShopFlag(Json(R"({"isPromoted":true,"isCardListRefreshed":true})"));
    shop.SetShopFlag(Json(R"({"isPromoted":false,"isItemExpired":true,"other":1})"));
    EXPECT_TRUE(shop.isPromoted());
    EXPECT_TRUE(shop.isCardListRefresh());
    EXPECT_TRUE(shop.isItemExpired());
    EXPECT_FALSE(shop.isNewSpecialItemPackExposed());
    shop.CheckPromoted();
    EXPECT_FALSE(shop.isPromoted());
    shop.ClearFlag();
    EXPECT_FALSE(shop.isCardListRefresh() || shop.isItemExpired() || shop.isDemoted());
}

// The block ends exactly at ten minutes: at 599,000 ms the pack is still disabled, at 600,000 ms
// it is free again.
TEST_F(StorageShopTest, RefusedPackIsDisabledForTenMinutesOfLobbyTime) {
    shop.SetShopDisableItem(8);
    EXPECT_TRUE(shop.IsDisableShopItem(8));
    EXPECT_FALSE(shop.IsDisableShopItem(9));
    SetLobbyTimeMs(kNoonMs + 9 * 60'000 + 59'000);
    EXPECT_TRUE(shop.IsDisableShopItem(8));
    SetLobbyTimeMs(kNoonMs + 10 * 60'000);
    EXPECT_FALSE(shop.IsDisableShopItem(8));
}

TEST_F(StorageShopTest, DisplayedSpecialPackIsTheLastCandidate) {
    // Rows: 1 unlimited, 2 three per period, 3 once, 4 another repeat type.
    WritePackSheet({{1, 1, -1}, {2, 1, 3}, {3, 2, 1}, {4, 3, 0}});
    struct Case {
        const char* name;
        std::vector<std::string> packs;
        int shown;  // 0: none
    };
    // Row 2 allows three buys, so 3 hides it and 2 does not. An end time equal to the current
    // lobby time already counts as over. In the last case rows 1 and 2 both qualify and the bought
    // row 3 does not, so the last candidate is 2, not the last element.
    const Case cases[] = {
        {"unlimited stays however often bought", {Pack(1, 1000)}, 1},
        {"limited pack bought up", {Pack(2, 3)}, 0},
        {"limited pack with buys left", {Pack(2, 2)}, 2},
        {"once-only pack bought", {Pack(3, 1)}, 0},
        {"other repeat type", {Pack(4, 50)}, 4},
        {"display over", {Pack(1, 0, kNoonMs)}, 0},
        {"no table row", {Pack(99, 0)}, 0},
        {"later of two candidates", {Pack(1, 0), Pack(2, 0), Pack(3, 1)}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string array = "[";
        // The text starts as a single bracket, so a length above 1 means that a pack is already in
        // it and a comma is due.
        for (const auto& pack : c.packs) array += (array.size() > 1 ? "," : "") + pack;
        shop.SetShopSpecialItemPacks(Json(array + "]"), true);
        engine::LogCapture log;
        auto shown = shop.GetCurrentDisplaySpecialItemPack();
        EXPECT_EQ(shown ? shown->tableNo() : 0, c.shown);
        // Compares two booleans, so the error must appear for row 99 and must be absent in the
        // other cases. That works because the capture is new in each round.
        EXPECT_EQ(log.Contains(engine::LogLevel::Error, "The key is not valid : 99"), c.packs[0] == Pack(99, 0))
            << "a pack the table lacks is said in the log, never silently passed over";
        EXPECT_EQ(shop.HasCanBuySpecialItemPack(), c.shown != 0);
    }
}

// The member holds an object where an array is expected. The decode error must pass through
// SetShopData instead of being swallowed as an empty shop.
TEST_F(StorageShopTest, MalformedProductArrayReachesTheCaller) {
    EXPECT_THROW(shop.SetShopData(Json(R"({"itemPacks":{"tableNo":1}})"), true), krov::HTTPDecodeError);
}

}  // namespace
