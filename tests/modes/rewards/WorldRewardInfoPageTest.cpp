#include "modes/menu/BattleMenuFixture.h"

#include "framework/enums/BattleModeType.h"
#include "modes/rewards/WorldRewardInfoPage.h"
#include "shop/ShopComponents.h"
#include "tables/core/TableInitTable.h"

namespace worldrewardinfopagetest {

using krov::BattleModeType;
using krov::LadderTier;

class WorldRewardInfoPageTest : public modestest::BattleMenuFixture {
protected:
    WorldRewardInfoPageTest() {
        krov::RegisterShopComponents();
        for (const char* path : {"ListItem/MinimalizePackItem.json", "UIPrefab/BoosterPackDetailInfoTooltip.json"})
            UseShippedData(path);
        ReloadPage();
    }
    engine::GameObject* Part(const std::string& path) { return Find("20_OtherPageParent/4_WorldRewardInfoPage/" + path); }
};

TEST_F(WorldRewardInfoPageTest, TheLadderRewardButtonOpensTheWorldsAndTheArrowsStopAtTheirEnds) {
    page->OpenPageWithSpecifiedBattleMode(BattleModeType::Trophy);
    Click("11_BattleMenuPageModeDetailParent/22_Trophy/20_RewardButton/Button");
    auto* info = dynamic_cast<krov::WorldRewardInfoPage*>(page->GetOtherPageBase(krov::OtherPageParts::kWorldRewardInfoPage));
    ASSERT_NE(info, nullptr);
    EXPECT_TRUE(info->isOpen());
    EXPECT_EQ(info->currentTier(), me->tier());
    EXPECT_FALSE(Part("10_PrevWorld")->activeSelf()) << "the ladder opens in the first world";

    const LadderTier last = krov::TableInitTable::GetLadderTierLimit(1);
    for (int guard = 0; guard < 40 && info->currentTier() != last; ++guard) info->OnNextWorldButtonClick();
    EXPECT_EQ(info->currentTier(), last);
    EXPECT_FALSE(Part("11_NextWorld")->activeSelf());
    EXPECT_TRUE(Part("10_PrevWorld")->activeSelf());
    info->OnNextWorldButtonClick();
    EXPECT_EQ(info->currentTier(), last) << "no world past the last";

    // Pack items without a shop item row have no slot.
    ASSERT_EQ(info->packItemList().size(), 8u);
    EXPECT_FALSE(Part("4_RewardList/7_Pack")->activeSelf());
}

TEST_F(WorldRewardInfoPageTest, ThePageGrowsInAndShrinksAwayBeforeItHides) {
    page->OpenPageWithSpecifiedBattleMode(BattleModeType::Trophy);
    auto* info = dynamic_cast<krov::WorldRewardInfoPage*>(page->GetOtherPageBase(krov::OtherPageParts::kWorldRewardInfoPage));
    ASSERT_NE(info, nullptr);
    engine::GameObject& object = info->gameObject();
    ASSERT_TRUE(info->OpenPage());
    EXPECT_TRUE(object.activeSelf());
    EXPECT_FLOAT_EQ(object.localScale().x, 0.01f);
    for (int frame = 0; frame < 20; ++frame) Step();
    EXPECT_FLOAT_EQ(object.localScale().x, 1.0f) << "grown in half a second";

    ASSERT_TRUE(info->ClosePage());
    EXPECT_TRUE(object.activeSelf()) << "still shrinking";
    EXPECT_FLOAT_EQ(object.localScale().x, 0.8f);
    for (int frame = 0; frame < 12; ++frame) Step();
    EXPECT_FALSE(object.activeSelf());

    // Opened again while it shrinks, it stays.
    ASSERT_TRUE(info->OpenPage());
    ASSERT_TRUE(info->ClosePage());
    ASSERT_TRUE(info->OpenPage());
    for (int frame = 0; frame < 20; ++frame) Step();
    EXPECT_TRUE(object.activeSelf());
    EXPECT_FLOAT_EQ(object.localScale().x, 1.0f);
}

}  // namespace worldrewardinfopagetest
