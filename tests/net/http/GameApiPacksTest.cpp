/*
 * Covers opening, unlocking, listing and discarding card packs. An opening reply may carry many
 * lists, and each endpoint stores just the ones that concern it, then the products, then the
 * wealth, and finally calls back; a missing required list stops that chain where it stands. Unlock
 * and info replies hand their records to the callback and leave the user's stored packs alone. The
 * tests build one full reply and vary the endpoint or remove a list from it.
 */
#include <gmock/gmock.h>

#include <nlohmann/json.hpp>

#include "GameApiFixture.h"
#include "framework/enums/WealthType.h"
#include "net/http/PackRequests.h"
#include "state/records/shop/PackRecords.h"

namespace {

using krov::PackRequests;
using krov::WealthType;
using nlohmann::json;

class GameApiPacksTest : public testsupport::GameApiFixture {
protected:
    krov::PackRequests& api = krov::PackRequests::instance();
    // What the last callback delivered. The number starts at -1, so a callback that reports 0 can
    // be told from no callback at all.
    struct Opened {
        int number = -1;
        size_t products = 0, productsFromPack = 0;
        std::vector<int> buffs;
        int calls = 0;
    };
    // The callback keeps a reference to opened, which must therefore outlive the answer to the
    // request.
    PackRequests::ReceivePackOpen Record(Opened& opened) {
        return [&opened](int number, const auto& products, const auto& fromPack, const std::vector<int>& buffs) {
            // The braces build a complete new value from the old call count before it is assigned,
            // so calls goes up by one while the other fields are replaced.
            opened = {number, products.size(), fromPack.size(), buffs, opened.calls + 1};
        };
    }
    static json FreePack(uint64_t no) { return {{"no", no}, {"tableNo", 30}, {"openTime", "0"}, {"activateTime", "0"}}; }
    // One reply that fits every opening endpoint. It carries all four pack lists, numbered 31 to
    // 34, so a test can see which of them an endpoint stores and which it ignores. The product
    // grants 5 gold, while the wealth list sets gold to 60.
    static json OpenReply() {
        return {{"packNo", 4},
                {"tableNo", 30},
                {"products", json::array({{{"no", 0}, {"wealthType", 1}, {"deltaQuantity", 5}}})},
                {"productsFromPack", json::array({{{"no", 9001}, {"wealthType", 3}, {"subValue", 101}, {"deltaQuantity", 2}},
                                                  {{"no", 0}, {"wealthType", 2}, {"deltaQuantity", 1}}})},
                {"appliedBuffs", json::array({12, 13})},
                {"wealth", json::array({{{"tableNo", 1}, {"quantity", 60}}})},
                {"freePacks", json::array({FreePack(31)})},
                {"freeHugePacks", json::array({FreePack(32)})},
                {"tilePacks", json::array({FreePack(33)})},
                {"arenaPacks", json::array({FreePack(34)})},
                {"shopItemLimits", json::array({{{"tableNo", 500}, {"count", 2}}})}};
    }
};

TEST_F(GameApiPacksTest, EachOpeningReadsItsNumberStoresItsPackListsAndReportsItsSpend) {
    struct Case {
        std::string path;
        std::function<void(PackRequests::ReceivePackOpen)> open;
        // The value expected as the callback's first argument. For pack/open it is the reply's
        // packNo, 4; where it is 30 it is the reply's tableNo.
        int number;
        // The order must follow the loop that fills held below. Winner and arena openings both
        // expect 33 and 34, since either one stores the tile list as well as the arena list.
        std::vector<uint64_t> storedFreeKinds;  // free, huge, tile, arena pack numbers held after
        // The amount is 40 because gold starts at 100 and ends at 60; the 5 gold granted by the
        // product does not enter into it.
        const char* spend;                      // none: no report
        bool readsLimits;
    } cases[] = {
        {"pack/open", [&](auto cb) { api.RequestBoosterPackOpen(4, true, cb); }, 4, {}, "pack/open:Gold:40", false},
        {"ads/pack/open", [&](auto cb) { api.RequestAdsSlotBoosterPackOpen(8, false, cb); }, 1, {}, "ads/pack/open:Gold:40", true},
        {"pack/free/open", [&](auto cb) { api.RequestFreeBoosterPackOpen(31, cb); }, 30, {31}, nullptr, false},
        {"pack/free/huge/open", [&](auto cb) { api.RequestFreeHugeBoosterPackOpen(32, cb); }, 30, {32}, nullptr, false},
        {"pack/winner/open", [&](auto cb) { api.RequestTileBoosterPackOpen("pack/winner/open", 33, cb); }, 30, {33, 34},
         "pack/winner/open:Gold:40", false},
        {"pack/arena/open", [&](auto cb) { api.RequestTileBoosterPackOpen("pack/arena/open", 34, cb); }, 30, {33, 34},
         "pack/arena/open:Gold:40", false},
        {"pack/temp/open", [&](auto cb) { api.RequestTemporaryPackOpen(true, cb); }, 30, {}, "pack/temp/open:Gold:40", true},
    };
    CaptureAnalytics();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        // The user is shared by all the cases, so packs stored by one opening would show up in the
        // next one's held list without this.
        user.freePackDictionary().clear();
        user.freeHugePackDictionary().clear();
        user.tileBoosterPackDictionary().clear();
        user.arenaPackDictionary().clear();
        // The count goes back to 0 each round, so a 2 afterwards shows that this endpoint read the
        // reply's limits.
        user.SetShopItemLimitDataList(krov::HTTPResponse(json::array({{{"tableNo", 500}, {"count", 0}}})));
        // Each round starts with a temporary pack, so that the last check can show that
        // pack/temp/open removes it and the other openings keep it.
        user.SetTemporaryPack(krov::TemporaryPackData::ConvertToData(krov::HTTPResponse(json{{"idx", 1}, {"tableNo", 30}})));
        user.SetUserWealth(WealthType::Gold, 100);
        // Reports pile up over the rounds, so the checks compare against the number held before
        // this opening.
        const size_t reportsBefore = SpendReports().size();

        Opened opened;
        c.open(Record(opened));
        EXPECT_EQ(Paths().back(), c.path);
        Answer(OpenReply().dump());
        EXPECT_EQ(opened.calls, 1);
        EXPECT_EQ(opened.number, c.number);
        EXPECT_EQ(opened.products, 1u);
        EXPECT_EQ(opened.productsFromPack, 2u);
        EXPECT_EQ(opened.buffs, (std::vector<int>{12, 13}));
        // Starting from 100, the product makes it 105 and the wealth entry then overwrites it with
        // 60. In the opposite order the result would be 65.
        EXPECT_EQ(user.gold(), 60u) << "the wealth list is applied after the products";
        EXPECT_EQ(user.GetCardData(9001) != nullptr, true);

        std::vector<uint64_t> held;
        for (auto* map : {&user.freePackDictionary(), &user.freeHugePackDictionary(), &user.tileBoosterPackDictionary(),
                          &user.arenaPackDictionary()})
            for (const auto& [no, pack] : *map) held.push_back(no);
        EXPECT_EQ(held, c.storedFreeKinds);

        const auto reports = SpendReports();
        if (c.spend) {
            ASSERT_EQ(reports.size(), reportsBefore + 1);
            EXPECT_EQ(reports.back(), c.spend);
        } else {
            EXPECT_EQ(reports.size(), reportsBefore) << "free packs send no spend report";
        }
        EXPECT_EQ(user.GetShopItemLimitData(500)->count(), c.readsLimits ? 2 : 0);
        EXPECT_EQ(user.temporaryPackData() == nullptr, c.path == "pack/temp/open");
    }
}

TEST_F(GameApiPacksTest, AnOpeningWithEmptyListsStillCallsBackAndOneWithoutItsListsDoesNot) {
    Opened opened;
    api.RequestBoosterPackOpen(4, false, Record(opened));
    EXPECT_THAT(LastBodyKeys(), testing::ElementsAre("key", "userNo", "packNo", "useCandy"));
    Answer(R"({"products":[],"productsFromPack":[],"appliedBuffs":[],"wealth":[]})");
    EXPECT_EQ(opened.calls, 1);
    // The request asked for pack 4, but the reply has no packNo, so the number reads as 0: it
    // comes from the reply and not from the request.
    EXPECT_EQ(opened.number, 0);
    EXPECT_TRUE(opened.buffs.empty());

    // Both lists are required by the free opening. The paid opening above called back without any
    // freePacks, so that requirement belongs to the endpoint.
    for (const char* missing : {"appliedBuffs", "freePacks"}) {
        json reply = OpenReply();
        reply.erase(missing);
        Opened none;
        api.RequestFreeBoosterPackOpen(31, Record(none));
        Answer(reply.dump());
        EXPECT_EQ(none.calls, 0) << missing;
    }
}

// A reply that stops at its missing wealth list keeps the packs and products it applied
// first, and does not call back.
TEST_F(GameApiPacksTest, AnOpeningWithoutItsWealthListKeepsThePacksAndProductsItAppliedFirst) {
    user.SetUserWealth(WealthType::Gold, 100);
    json reply = OpenReply();
    reply.erase("wealth");
    Opened opened;
    api.RequestTileBoosterPackOpen("pack/arena/open", 34, Record(opened));
    Answer(reply.dump());
    EXPECT_EQ(opened.calls, 0);
    // The arena list is stored before the wealth list is looked for, so pack 34 is already held
    // when the reply stops.
    EXPECT_NE(user.arenaPackDictionary().Find(34), nullptr);
    EXPECT_NE(user.GetCardData(9001), nullptr);
    // 100 plus the product's 5. Had the wealth list been there, it would have set 60.
    EXPECT_EQ(user.gold(), 105u) << "the products' gold stays";
}

TEST_F(GameApiPacksTest, UnlocksHandBackTheirRecordsAndStoreNothing) {
    std::vector<uint64_t> unlocked;
    api.RequestAdsSlotBoosterPackUnlock(7, [&](std::shared_ptr<krov::BoosterData> pack) { unlocked.push_back(pack->slotNo()); });
    Answer(R"({"adsPacks":[{"no":1,"idx":1},{"no":2,"idx":2}]})");
    EXPECT_EQ(unlocked, (std::vector<uint64_t>{1, 2})) << "one callback per record";
    api.RequestAdsSlotBoosterPackUnlock(7, [&](auto) { unlocked.push_back(0); });
    Answer(R"({"adsPacks":[]})");
    EXPECT_EQ(unlocked.size(), 2u) << "none for an empty array";
    EXPECT_EQ(user.GetAdsSlotBoosterPackCount(), 0);

    std::shared_ptr<krov::BoosterData> slotPack;
    // The number is larger than 32 bits can hold, so a narrowing anywhere on the way to the body
    // would change it.
    api.RequestBoosterPackUnlock(12345678901ULL, [&](auto pack) { slotPack = pack; });
    EXPECT_EQ(LastBody()["packNo"], 12345678901ULL);
    Answer(R"({"pack":{"no":5,"idx":3,"tableNo":40,"unlocked":true}})");
    ASSERT_NE(slotPack, nullptr);
    EXPECT_EQ(user.GetBoosterPackData(3), nullptr);

    std::vector<std::string> freeUnlocks;
    // Writes down the path together with the pack's number, so one list shows both which endpoint
    // was called and which record came back.
    auto record = [&](std::shared_ptr<krov::FreeBoosterData> pack) {
        freeUnlocks.push_back(Paths().back() + ":" + std::to_string(pack ? pack->boosterNo() : 0));
    };
    api.RequestFreeBoosterPackUnlock(31, record);
    Answer(R"({"freePacks":{"no":31}})");
    api.RequestFreeHugeBoosterPackUnlock(32, record);
    Answer(R"({"freeHugePacks":{"no":32}})");
    api.RequestTileBoosterPackUnlock(33, record);
    Answer(R"({"tilePacks":{"no":33}})");
    api.RequestTileBoosterPackUnlock(33, record);
    // The answer uses the wrong key for a tile unlock, which reads tilePacks. No callback follows,
    // so the list below has three entries for four requests.
    Answer(R"({"freePacks":{"no":33}})");
    EXPECT_THAT(freeUnlocks, testing::ElementsAre("pack/free/unlock:31", "pack/free/huge/unlock:32", "pack/winner/unlock:33"));
    EXPECT_TRUE(user.freePackDictionary().empty());
}

TEST_F(GameApiPacksTest, InfoListsCorrespondByPositionAndTheTemporaryPackCanBeThrownAway) {
    PackRequests::BoosterList packs;
    std::vector<bool> closed;
    api.RequestAdsSlotBoosterPackInfo([&](const auto& list, const std::vector<bool>& isClosed) {
        packs = list;
        closed = isClosed;
    });
    // The second record has no closed field and reads as false. It still takes its place in the
    // flags, so that flag i always belongs to pack i.
    Answer(R"({"adsPacks":[{"no":1,"idx":1,"closed":true},{"no":2,"idx":2}]})");
    ASSERT_EQ(packs.size(), 2u);
    EXPECT_EQ(closed, (std::vector<bool>{true, false}));
    EXPECT_TRUE(packs[0]->isAdsSlot());

    api.RequestUserBoosterPackInfo([&](const auto& list) { packs = list; });
    Answer(R"({"packs":[{"no":3,"idx":1}]})");
    ASSERT_EQ(packs.size(), 1u);
    EXPECT_EQ(user.GetBoosterPackCount(), 0) << "nothing is stored";

    user.SetTemporaryPack(krov::TemporaryPackData::ConvertToData(krov::HTTPResponse(json{{"idx", 1}})));
    int deleted = 0;
    api.RequestTemporaryPackDelete([&] { ++deleted; });
    Answer("{}");
    // The reply is empty, so the removal of the temporary pack depends on no field in it.
    EXPECT_EQ(deleted, 1);
    EXPECT_EQ(user.temporaryPackData(), nullptr);
}

}  // namespace
