#include <gtest/gtest.h>

#include <string>
#include <vector>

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

class DailyRewardBuffTest : public testsupport::ShopFixture {
protected:
    DailyRewardBuffTest() {
        krov::RegisterLobbyHomeComponents();
        krov::GrantTopBarLink::ShowGain::Install([this](engine::Vec3, krov::GrantTopBarLink::Part part) {
            gains.push_back(static_cast<int>(part));
        });
    }
    std::vector<int> gains;
};

TEST_F(DailyRewardBuffTest, ShowsTheFirstCollectableDailyCandyAndCollectsIt) {
    WriteRows("tabledata/801_ShopItem", {{{0, "50"}, {1, "5"}, {2, "3"}}, {{0, "51"}, {1, "5"}, {2, "3"}}});
    WriteRows("tabledata/810_Buff", {{{0, "3"}, {10, "4"}, {11, "0"}, {12, "1234.9"}}});
    Reset();
    krov::BuffDataManager& buffs = krov::BuffDataManager::instance();
    buffs.ClearData();
    const std::string expire = std::to_string(kNowMs + 3'600'000);
    buffs.AddBuffDataFromItemData(krov::ItemData(1, 50, 1, expire, std::to_string(kNowMs + 1)));  // collected today
    buffs.AddBuffDataFromItemData(krov::ItemData(2, 51, 1, expire, std::to_string(kNowMs)));
    engine::GameObject* root = Build(R"({"name":"DailyRewardBuff","components":[{"type":"DailyRewardBuff"}],"children":[
        {"name":"1_Title","components":[{"type":"UILabel"}]},{"name":"2_Remaining","components":[{"type":"UILabel"}]},
        {"name":"3_Wealth","children":[{"name":"1_Sprite","components":[{"type":"UISprite"}]},
          {"name":"2_Value","components":[{"type":"UILabel"}]}]},
        {"name":"10_Ok","components":[{"type":"UIButton"}]}]})");
    auto* daily = root->GetComponent<krov::DailyRewardBuff>();
    daily->Activate();
    ASSERT_TRUE(daily->isOpen());
    EXPECT_EQ(daily->currentDisplayBuffData()->no(), 2u);
    EXPECT_EQ(root->Find("3_Wealth/2_Value")->GetComponent<engine::UILabel>()->text(), "1,234");

    testsupport::ShopRequests requests;
    daily->OkButtonClick();
    ASSERT_EQ(requests.paths, (std::vector<std::string>{"item/use"}));
    EXPECT_EQ(requests.bodies[0]["tableNo"], 51);
    buffs.ClearData();
    requests.Answer(R"({"items":[],"wealth":[]})");
    EXPECT_FALSE(daily->isOpen());
    EXPECT_EQ(gains, (std::vector<int>{static_cast<int>(krov::GrantTopBarLink::Part::kCandy)}));
}

}  // namespace
