#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/ui/Widgets.h"
#include "home/DailyRewardBuff.h"
#include "home/LobbyHomeComponents.h"
#include "shop/ProductDirecting.h"
#include "shop/ShopFixture.h"
#include "shop/ShopRequests.h"
#include "state/BuffData.h"
#include "state/BuffDataManager.h"
#include "state/SmallRecords.h"

namespace {

constexpr int64_t kDayMs = 86'400'000;
constexpr int kCandyBuffItem = 33;  // the shop item that sells the candy buff (buff 3, 20 candy a day)

class DailyRewardBuffTest : public testsupport::ShopFixture {
protected:
    DailyRewardBuffTest() {
        krov::RegisterLobbyHomeComponents();
        krov::GrantTopBarLink::ShowGain::Install([this](engine::Vec3, krov::GrantTopBarLink::Part part) {
            gains.push_back(static_cast<int>(part));
        });
    }

    // The shipped overlay layout, with the buffs held given as (item no, next collection in ms from now).
    krov::DailyRewardBuff* OpenWithBuffs(const std::vector<std::pair<int, int64_t>>& buffs) {
        krov::BuffDataManager& manager = krov::BuffDataManager::instance();
        manager.ClearData();
        for (const auto& [no, next] : buffs)
            manager.AddBuffDataFromItemData(
                krov::ItemData(no, kCandyBuffItem, 1, std::to_string(kExpireMs), std::to_string(kNowMs + next)));
        std::string layout;
        EXPECT_TRUE(engine::ReadFile(std::string(KROV_SOURCE_DATA_DIR) + "/UIPrefab/DailyRewardBuff.json", layout));
        root = Build(layout);
        auto* daily = root->GetComponent<krov::DailyRewardBuff>();
        daily->Activate();
        return daily;
    }
    std::string Label(const std::string& path) const { return root->Find(path)->GetComponent<engine::UILabel>()->text(); }

    static constexpr int64_t kExpireMs = kNowMs + 3'600'000 + 5 * 60'000;  // 1 h 5 m left
    engine::GameObject* root = nullptr;
    std::vector<int> gains;
};

// The first collectable daily-candy buff in list order is shown; one whose next collection is still ahead
// (by a day or by a millisecond) is passed over, one whose time is exactly now is collectable.
TEST_F(DailyRewardBuffTest, ShowsTheFirstCollectableDailyCandyBuff) {
    struct Case {
        std::vector<std::pair<int, int64_t>> buffs;
        int shown;  // item no, 0 for none
    };
    for (const Case& c : std::vector<Case>{{{{1, kDayMs}, {2, 0}}, 2},
                                           {{{1, 1}, {2, -1}}, 2},
                                           {{{1, -kDayMs}, {2, 0}}, 1},
                                           {{{1, 1}}, 0},
                                           {{}, 0}}) {
        krov::DailyRewardBuff* daily = OpenWithBuffs(c.buffs);
        EXPECT_EQ(daily->isOpen(), c.shown != 0) << c.shown;
        EXPECT_EQ(daily->currentDisplayBuffData() ? static_cast<int>(daily->currentDisplayBuffData()->no()) : 0, c.shown);
    }
}

// The shipped overlay shows the buff's name, its remaining life, the candy sprite and the daily amount; OK
// uses the item, and the reply's item, whose next collection is a day on, closes the offer through the store.
TEST_F(DailyRewardBuffTest, ShowsTheShippedCandyBuffAndTheReplysNextCollectionClosesIt) {
    SetUIStrings({{24041, "Candy buff"}, {485, "{0}h {1}m"}});
    krov::DailyRewardBuff* daily = OpenWithBuffs({{7, 0}});
    ASSERT_TRUE(daily->isOpen());
    EXPECT_EQ(Label("1_TitleLabel"), "Candy buff");
    EXPECT_EQ(Label("2_RemainingTimeLabel"), "1h 5m");
    auto* sprite = root->Find("3_WealthInfo/1_WealthTypeSprite")->GetComponent<engine::UISprite>();
    EXPECT_TRUE(sprite->gameObject().activeSelf());
    EXPECT_EQ(sprite->spriteName, "candy_icon");
    EXPECT_EQ(Label("3_WealthInfo/2_WealthValueLabel"), "20");

    testsupport::ShopRequests requests;
    daily->OkButtonClick();
    ASSERT_EQ(requests.paths, (std::vector<std::string>{"item/use"}));
    EXPECT_EQ(requests.bodies[0]["tableNo"], kCandyBuffItem);
    requests.Answer(R"({"wealth":[],"items":[{"no":7,"tableNo":33,"quantity":1,"expireTime":")" +
                    std::to_string(kExpireMs) + R"(","nextAvailableTime":")" + std::to_string(kNowMs + kDayMs) +
                    R"("}]})");
    EXPECT_FALSE(daily->isOpen());
    EXPECT_EQ(daily->currentDisplayBuffData(), nullptr);
    EXPECT_EQ(gains, (std::vector<int>{static_cast<int>(krov::GrantTopBarLink::Part::kCandy)}));
    EXPECT_EQ(krov::BuffDataManager::instance().GetAppliedBuffDataList().size(), 1u) << "the buff itself runs on";

    engine::LogCapture log;
    daily->OkButtonClick();
    EXPECT_EQ(requests.paths.size(), 1u);
    EXPECT_TRUE(log.Contains("[DailyRewardBuffData] OkButtonClick, _currentDisplayBuffData is null."));
}

// A collection the server refuses leaves the offer open on the same buff, with no gain shown; OK asks again.
// A daily amount past what an int holds shows the largest whole number, not a wrapped negative one.
TEST_F(DailyRewardBuffTest, AnAmountPastTheIntRangeShowsItsEnd) {
    WriteRows("tabledata/810_Buff", {{{0, "1"}}, {{0, "2"}}, {{0, "3"}, {2, "33"}, {10, "4"}, {11, "0"}, {12, "1e20"}}});
    OpenWithBuffs({{7, 0}});
    EXPECT_EQ(Label("3_WealthInfo/2_WealthValueLabel"), "2,147,483,647");
}

TEST_F(DailyRewardBuffTest, ARefusedCollectionKeepsTheSameBuffOnOffer) {
    krov::DailyRewardBuff* daily = OpenWithBuffs({{7, 0}});
    ASSERT_TRUE(daily->isOpen());
    const auto shown = daily->currentDisplayBuffData();
    testsupport::ShopRequests requests;
    daily->OkButtonClick();
    requests.Fail();
    EXPECT_TRUE(daily->isOpen());
    EXPECT_EQ(daily->currentDisplayBuffData(), shown);
    EXPECT_TRUE(gains.empty());
    daily->OkButtonClick();
    EXPECT_EQ(requests.paths, (std::vector<std::string>{"item/use", "item/use"}));
}

// A held buff of an unknown shop item that an update makes a daily-candy buff keeps no shop item row: it is
// offered without a title, and OK logs that there is nothing to use instead of reading the missing row.
TEST_F(DailyRewardBuffTest, ABuffWithoutItsShopItemRowIsOfferedButNotUsed) {
    krov::BuffDataManager& manager = krov::BuffDataManager::instance();
    manager.ClearData();
    manager.AddBuffDataFromItemData(krov::ItemData(7, 9999, 1, std::to_string(kExpireMs), std::to_string(kNowMs)));
    manager.AddBuffDataFromItemData(krov::ItemData(7, kCandyBuffItem, 1, std::to_string(kExpireMs), std::to_string(kNowMs)));
    ASSERT_EQ(manager.GetAppliedBuffDataList().size(), 1u);
    ASSERT_EQ(manager.GetAppliedBuffDataList()[0]->shopItemTableData(), nullptr);
    std::string layout;
    ASSERT_TRUE(engine::ReadFile(std::string(KROV_SOURCE_DATA_DIR) + "/UIPrefab/DailyRewardBuff.json", layout));
    root = Build(layout);
    auto* daily = root->GetComponent<krov::DailyRewardBuff>();
    daily->Activate();
    ASSERT_TRUE(daily->isOpen());
    EXPECT_EQ(Label("3_WealthInfo/2_WealthValueLabel"), "20");

    testsupport::ShopRequests requests;
    engine::LogCapture log;
    daily->OkButtonClick();
    EXPECT_TRUE(requests.paths.empty());
    EXPECT_TRUE(log.Contains("[DailyRewardBuffData] OkButtonClick, _currentDisplayBuffData is null."));
}

// The amount is the buff row's apply value cut to a whole number, with thousands separators.
TEST_F(DailyRewardBuffTest, WritesTheAmountAsAWholeNumberWithSeparators) {
    WriteRows("tabledata/801_ShopItem", {{{0, "33"}, {1, "5"}, {2, "3"}}});
    WriteRows("tabledata/810_Buff", {{{0, "3"}, {2, "33"}, {10, "4"}, {11, "0"}, {12, "1234.9"}}});
    Reset();
    OpenWithBuffs({{1, 0}});
    EXPECT_EQ(Label("3_WealthInfo/2_WealthValueLabel"), "1,234");
}

// When the countdown reaches the buff's expiry the overlay looks again, finds nothing left to collect and closes.
TEST_F(DailyRewardBuffTest, TheCountdownsEndLooksAgainAndClosesOnAnExpiredBuff) {
    krov::DailyRewardBuff* daily = OpenWithBuffs({{1, 0}});
    ASSERT_TRUE(daily->isOpen());
    Step();
    EXPECT_TRUE(daily->isOpen());
    SetLobbyTimeMs(kExpireMs);
    Step();
    Step();
    EXPECT_FALSE(daily->isOpen());
    EXPECT_EQ(daily->currentDisplayBuffData(), nullptr);
}

}  // namespace
