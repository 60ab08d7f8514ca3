/*
 * Checks the page that lists the rewards of a world, opened from a mode's reward button on the
 * battle menu, and how it moves between worlds. OpenedFrom selects a mode and taps its button,
 * after which the tests step or set the world and read the page's children through Part. Tests
 * that need a different table edit a shipped sheet and call ReloadPage before opening, so that the
 * page is built from the edited rows. The battle menu page and the signed-in player come from the
 * base fixture.
 */
#include "modes/menu/BattleMenuFixture.h"

#include "engine/Log.h"
#include "engine/ui/Widgets.h"
#include "framework/enums/BattleModeType.h"
#include "modes/rewards/WorldRewardInfoPage.h"
#include "shop/BoosterPackWidgets.h"
#include "shop/ShopComponents.h"
#include "framework/TextFormat.h"
#include "tables/core/TableInitTable.h"
#include "tables/core/TableUIString.h"
#include "tables/economy/TableShopItem.h"

namespace worldrewardinfopagetest {

using krov::BattleModeType;
using krov::LadderTier;

class WorldRewardInfoPageTest : public modestest::BattleMenuFixture {
protected:
    // The shop components and the pack prefabs have to be in place before the page is built, since
    // the reward page draws pack items and a tooltip from them; hence the reload at the end.
    WorldRewardInfoPageTest() {
        krov::RegisterShopComponents();
        for (const char* path : {"ListItem/MinimalizePackItem.json", "UIPrefab/BoosterPackDetailInfoTooltip.json"})
            UseShippedData(path);
        ReloadPage();
    }
    // Paths are relative to the reward page, which itself lies deep inside the battle menu page.
    engine::GameObject* Part(const std::string& path) { return Find("20_OtherPageParent/4_WorldRewardInfoPage/" + path); }
    krov::WorldRewardInfoPage* Rewards() {
        // The cast gives null when the page is absent or of another type, so callers assert the
        // result before using it.
        return dynamic_cast<krov::WorldRewardInfoPage*>(page->GetOtherPageBase(krov::OtherPageParts::kWorldRewardInfoPage));
    }
    // The mode's panel, and its reward button tapped.
    krov::WorldRewardInfoPage* OpenedFrom(BattleModeType mode, const std::string& rewardButton) {
        // The mode is selected first because the reward button belongs to that mode's panel.
        page->OpenPageWithSpecifiedBattleMode(mode);
        Click("11_BattleMenuPageModeDetailParent/" + rewardButton);
        return Rewards();
    }
};

TEST_F(WorldRewardInfoPageTest, TheLadderRewardButtonOpensTheWorldsAndTheArrowsStopAtTheirEnds) {
    auto* info = OpenedFrom(BattleModeType::Trophy, "22_Trophy/20_RewardButton/Button");
    ASSERT_NE(info, nullptr);
    EXPECT_TRUE(info->isOpen());
    // The page starts at the player's own world, here also the first, so the previous arrow is
    // hidden from the beginning.
    EXPECT_EQ(info->currentTier(), me->tier());
    EXPECT_FALSE(Part("10_PrevWorld")->activeSelf()) << "the ladder opens in the first world";

    const LadderTier last = krov::TableInitTable::GetLadderTierLimit(1);
    // The guard ends the loop after 40 steps if the world stops advancing, so the test then fails
    // on the check below instead of hanging.
    for (int guard = 0; guard < 40 && info->currentTier() != last; ++guard) info->OnNextWorldButtonClick();
    EXPECT_EQ(info->currentTier(), last);
    EXPECT_FALSE(Part("11_NextWorld")->activeSelf());
    EXPECT_TRUE(Part("10_PrevWorld")->activeSelf());
    // Called directly, as the arrow is hidden by now: the handler must hold the limit on its own.
    info->OnNextWorldButtonClick();
    EXPECT_EQ(info->currentTier(), last) << "no world past the last";

    // One entry for each slot, 0_Pack to 7_Pack.
    ASSERT_EQ(info->packItemList().size(), 8u);
}

// Shop item 145 given a link for the first worlds only; the others link every world.
TEST_F(WorldRewardInfoPageTest, AShopItemWithoutALinkForTheWorldHidesItsSlotAndTheOthersAreDrawn) {
    // Cells 12 to 15 keep their links, which serve tiers 1 and 2. Everything from cell 16 on
    // becomes -1, no link, so tier 3 is the first world without this item.
    EditShippedSheet("tabledata/801_ShopItem", [](modestest::Cells& c) {
        if (c[0] != "145") return;
        for (size_t cell = 12; cell < c.size(); ++cell)
            if (cell >= 16) c[cell] = "-1";  // tiers 1 and 2 only
    });
    ReloadPage();
    page->OpenPageWithSpecifiedBattleMode(BattleModeType::Trophy);
    auto* info = Rewards();
    ASSERT_NE(info, nullptr);
    // Opened directly instead of through the button, since the cases choose the world themselves
    // with SetData.
    info->OpenPage();
    // Tier 2 comes before tier 3 on the same page, so the slot is first shown and then has to be
    // hidden again by the redraw.
    struct Case {
        LadderTier tier;
        bool crystalShown;
    } cases[] = {{static_cast<LadderTier>(2), true}, {static_cast<LadderTier>(3), false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.tier));
        info->SetData(c.tier, BattleModeType::Trophy);
        EXPECT_EQ(Part("4_RewardList/0_Pack")->activeSelf(), c.crystalShown);
        for (const char* other : {"1_Pack", "4_Pack", "7_Pack"})
            EXPECT_TRUE(Part(std::string("4_RewardList/") + other)->activeSelf()) << other;
        // The victory gold of shop item 31 in that world, and how often a day it is given.
        EXPECT_EQ(Part("2_VictoryGold")->GetComponent<engine::UILabel>()->text(),
                  std::to_string(10 * static_cast<int>(c.tier)));
        EXPECT_EQ(Part("3_VictoryGoldLimit")->GetComponent<engine::UILabel>()->text(),
                  krov::TextFormat::Format(krov::TableUIString::GetUIString(1395), {10}));
    }
}

// A shop item of the pack list that the shop table lacks hides its slot, as
// one without a link for the world does: the drawing does not stop half-way
// with the later slots still showing the world before.
TEST_F(WorldRewardInfoPageTest, AShopItemTheTableLacksHidesItsSlotAndTheLaterSlotsAreDrawn) {
    EditShippedSheet("tabledata/801_ShopItem", [](modestest::Cells& c) {
        // The row stays but under another key, so a lookup of 132 finds nothing while the
        // remaining items are unaffected.
        if (c[0] == "132") c[0] = "99132";
    });
    ReloadPage();
    // Makes sure that the edit took effect, or the slot check below would be testing an ordinary
    // item.
    ASSERT_EQ(krov::TableShopItem::GetData(132), nullptr);
    auto* info = OpenedFrom(BattleModeType::Trophy, "22_Trophy/20_RewardButton/Button");
    ASSERT_NE(info, nullptr);
    // Starts after the page has opened, so the error found must come from this SetData and not
    // from the first drawing.
    engine::LogCapture log;
    info->SetData(static_cast<LadderTier>(3), BattleModeType::Trophy);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "The key is not valid : 132"));
    EXPECT_FALSE(Part("4_RewardList/1_Pack")->activeSelf());
    for (const char* other : {"0_Pack", "2_Pack", "7_Pack"})
        EXPECT_TRUE(Part(std::string("4_RewardList/") + other)->activeSelf()) << other;
    // Slot 2 follows the hidden slot 1, and its item carries tier 3, which shows that the drawing
    // went on past the absent item and used the new world.
    EXPECT_EQ(Part("4_RewardList/2_Pack")->GetComponentInChildren<krov::MinimalizePackItem>(true)->ladderTier(),
              static_cast<LadderTier>(3));
}

// A mode without its victory gold, or with gold the shop table lacks, is a
// broken table: its error is logged and the page draws nothing of it.
TEST_F(WorldRewardInfoPageTest, AModeWithoutItsVictoryGoldLogsTheTablesErrorAndDrawsNothing) {
    // The two values fail at different points: -1 names no item, while 99999 is an id that the
    // shop table does not hold.
    for (const char* gold : {"-1", "99999"}) {
        SCOPED_TRACE(gold);
        EditShippedSheet("tabledata/240_BattleMode", [gold](modestest::Cells& c) {
            // Cell 18 of this row names the shop item of the mode's victory gold.
            if (c[0] == "22") c[18] = gold;
        });
        ReloadPage();
        engine::LogCapture log;
        auto* info = OpenedFrom(BattleModeType::Trophy, "22_Trophy/20_RewardButton/Button");
        ASSERT_NE(info, nullptr);
        EXPECT_TRUE(info->isOpen());
        // The drawing runs inside the button's click delegate, which catches and logs the failure.
        // The page was already opened by then, so it stays open with its labels empty.
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Event delegate failed"));
        for (const char* label : {"0_WorldName", "2_VictoryGold", "3_VictoryGoldLimit"})
            EXPECT_EQ(Part(label)->GetComponent<engine::UILabel>()->text(), "") << label;
    }
}

// The slots and the arrows redraw for the page's world on their own.
TEST_F(WorldRewardInfoPageTest, TheSlotsAndTheArrowsRedrawForThePagesWorld) {
    auto* info = OpenedFrom(BattleModeType::Trophy, "22_Trophy/20_RewardButton/Button");
    ASSERT_NE(info, nullptr);
    // One step past the first world, so that both arrows have somewhere to lead and are showing.
    info->OnNextWorldButtonClick();
    const std::vector<std::string> shown = {"4_RewardList/1_Pack", "4_RewardList/7_Pack", "10_PrevWorld", "11_NextWorld"};
    for (const std::string& path : shown) {
        ASSERT_TRUE(Part(path)->activeSelf()) << path;
        // Hidden by hand, so that only a redraw can bring them back. Slots and arrows are then
        // redrawn by separate calls, and each call must restore just its own.
        Part(path)->SetActive(false);
    }
    info->SetPackItemListUI();
    EXPECT_TRUE(Part(shown[0])->activeSelf());
    EXPECT_TRUE(Part(shown[1])->activeSelf());
    EXPECT_FALSE(Part(shown[2])->activeSelf()) << "the arrows wait for their own drawing";
    info->SetDirectionButtonUIActive();
    EXPECT_TRUE(Part(shown[2])->activeSelf());
    EXPECT_TRUE(Part(shown[3])->activeSelf());
}

// The pack tooltip sits at its place inside its parent.
TEST_F(WorldRewardInfoPageTest, ThePackTooltipSitsAtItsPlaceInItsParent) {
    auto* info = OpenedFrom(BattleModeType::Trophy, "22_Trophy/20_RewardButton/Button");
    ASSERT_NE(info, nullptr);
    // The constant is checked by itself as well, so a changed offset is told apart from a tooltip
    // that was put elsewhere.
    EXPECT_EQ(krov::WorldRewardInfoPage::TOOLTIP_ADDITIONAL_POSITION, (engine::Vec3{-75, 150, 0}));
    engine::GameObject* tooltip = Part("20_TooltipParent/BoosterPackDetailInfoTooltip");
    ASSERT_NE(tooltip, nullptr);
    EXPECT_EQ(tooltip->localPosition(), krov::WorldRewardInfoPage::TOOLTIP_ADDITIONAL_POSITION);
}

TEST_F(WorldRewardInfoPageTest, TheWinCardRewardsStepFromTheModesFirstWorldToTheLast) {
    auto* info = OpenedFrom(BattleModeType::Plunder, "2_WinCard/30_RewardButton/Button");
    ASSERT_NE(info, nullptr);
    ASSERT_TRUE(info->isOpen());
    // The mode's first world is found by stepping back until the arrow hides, not read from a
    // table. The guard bounds the loop at 40 steps.
    for (int guard = 0; guard < 40 && Part("10_PrevWorld")->activeSelf(); ++guard) info->OnPrevWorldButtonClick();
    const LadderTier first = info->currentTier();
    EXPECT_FALSE(Part("10_PrevWorld")->activeSelf());
    info->OnPrevWorldButtonClick();
    EXPECT_EQ(info->currentTier(), first) << "no world before the mode's first";
    EXPECT_TRUE(Part("11_NextWorld")->activeSelf());

    // The upper end is the same limit of the init table that the ladder rewards use.
    const LadderTier last = krov::TableInitTable::GetLadderTierLimit(1);
    for (int guard = 0; guard < 40 && info->currentTier() != last; ++guard) info->OnNextWorldButtonClick();
    EXPECT_EQ(info->currentTier(), last);
    EXPECT_FALSE(Part("11_NextWorld")->activeSelf());
    info->OnNextWorldButtonClick();
    EXPECT_EQ(info->currentTier(), last);
}

// Opening and closing are animations, so the active flag lags behind a close: the object must stay
// active until the shrinking is over.
TEST_F(WorldRewardInfoPageTest, ThePageGrowsInAndShrinksAwayBeforeItHides) {
    page->OpenPageWithSpecifiedBattleMode(BattleModeType::Trophy);
    auto* info = Rewards();
    ASSERT_NE(info, nullptr);
    engine::GameObject& object = info->gameObject();
    ASSERT_TRUE(info->OpenPage());
    EXPECT_TRUE(object.activeSelf());
    // Opening sets the small scale at once, before any frame, so the page does not flash at full
    // size.
    EXPECT_FLOAT_EQ(object.localScale().x, 0.01f);
    for (int frame = 0; frame < 20; ++frame) Step();
    EXPECT_FLOAT_EQ(object.localScale().x, 1.0f) << "grown in half a second";

    ASSERT_TRUE(info->ClosePage());
    EXPECT_TRUE(object.activeSelf()) << "still shrinking";
    // The shrinking starts from 0.8, not from full size, as soon as the close is called.
    EXPECT_FLOAT_EQ(object.localScale().x, 0.8f);
    for (int frame = 0; frame < 12; ++frame) Step();
    EXPECT_FALSE(object.activeSelf());

    // Opened again while it shrinks, it stays.
    ASSERT_TRUE(info->OpenPage());
    ASSERT_TRUE(info->ClosePage());
    // This open has to cancel the hiding that the close left pending.
    ASSERT_TRUE(info->OpenPage());
    // Twenty frames is longer than the twelve within which the first close hid the page, so a
    // leftover hide would have struck by now.
    for (int frame = 0; frame < 20; ++frame) Step();
    EXPECT_TRUE(object.activeSelf());
    EXPECT_FLOAT_EQ(object.localScale().x, 1.0f);
}

}  // namespace worldrewardinfopagetest
