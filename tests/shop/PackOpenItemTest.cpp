#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Animation.h"
#include "engine/ui/Widgets.h"
#include "framework/enums/EconomyEnums.h"
#include "framework/enums/WealthType.h"
#include "shop/GrantFixture.h"
#include "shop/PackDirectionData.h"
#include "shop/PackOpenItem.h"
#include "state/CardRecords.h"
#include "state/StorageUser.h"
#include "widgets/CardGauges.h"
#include "widgets/WealthInfoBar.h"

using krov::DirectionType;
using krov::PackDirectionData;
using krov::PackOpenItem;
using krov::WealthType;
using Bar = krov::PackOpenItem::InfoBarType;

namespace {

// One reveal item of the shipped template; card 7 is a Rare (sample card 103) the player holds 3 of.
class PackOpenItemTest : public testsupport::GrantFixture {
protected:
    PackOpenItemTest() {
        CopyRepositorySheet("tabledata/807_WealthTypeLimit");
        SetUIStrings({{143, "Gold"}, {144, "Candy"}, {2, "Rare"}, {777, "Gold "}, {776, "Converted"}});
        card = std::make_shared<krov::CardData>(7, 103, 1, 3, 0, 0, 0, 0);
        krov::StorageUser::instance().SetCardData(card, false);
    }
    PackOpenItem* Item(PackOpenItem::OpenItemType type = PackOpenItem::OpenItemType::kNormal) {
        auto* item = Build(R"({"name":"Items","children":[{"name":"Item","layout":"ListItem/PackOpenItem"}]})")
                         ->GetComponentInChildren<PackOpenItem>(true);
        item->SetOpenItemType(type);
        return item;
    }
    static std::string Text(PackOpenItem* item, const char* path) {
        return item->gameObject().Find(path)->GetComponent<engine::UILabel>()->text();
    }
    static float BarPanelAlpha(PackOpenItem* item) {
        return item->gameObject().Find("100_InfoBarParent")->GetComponent<engine::UIPanel>()->alpha();
    }
    static bool Shown(engine::Component* bar) { return bar && bar->gameObject().activeInHierarchy(); }

    std::shared_ptr<krov::CardData> card;
};

TEST_F(PackOpenItemTest, AWealthStepCountsItsBarUpFromTheHoldingBeforeTheGain) {
    struct Case {
        WealthType type;
        Bar bar;
        const char* name;
    } cases[] = {{WealthType::Gold, Bar::kGold, "Gold"}, {WealthType::Candy, Bar::kCandy, "Candy"}};
    for (const Case& c : cases) {
        PackOpenItem* item = Item();
        item->SetDataWithDirection(std::make_shared<PackDirectionData>(1, c.type, DirectionType::NONE, 1250, 250, nullptr, 0));
        krov::WealthInfoBar* bar = item->wealthInfoBar(c.bar);
        ASSERT_NE(bar, nullptr) << c.name;
        EXPECT_EQ(Text(item, "3_RewardFrame/2_Value"), "+250");
        EXPECT_EQ(Text(item, "10_RewardName"), c.name);
        EXPECT_TRUE(Shown(bar));
        EXPECT_FALSE(Shown(item->cardInfoGauge())) << "one bar at a time";
        RunFor(0.7);
        EXPECT_EQ(bar->valueLabel()->text(), "1,000") << c.name;
        RunFor(1.0);
        EXPECT_EQ(bar->valueLabel()->text(), "1,250") << c.name;
    }
}

TEST_F(PackOpenItemTest, ACardStepFillsTheGaugeLaterOnTheLongReveal) {
    struct Case {
        PackOpenItem::OpenItemType type;
        double panelStill;  // the bar panel is still clear, and the gauge still at the old copies
        double gaugeStill;
    } cases[] = {{PackOpenItem::OpenItemType::kNormal, 0.35, 0.75}, {PackOpenItem::OpenItemType::kLegend, 3.35, 3.75}};
    for (const Case& c : cases) {
        PackOpenItem* item = Item(c.type);
        item->SetDataWithDirection(std::make_shared<PackDirectionData>(7, WealthType::Card, DirectionType::NONE, 3, 2, card, 0));
        krov::CardInfoGauge* gauge = item->cardInfoGauge();
        ASSERT_NE(gauge, nullptr);
        EXPECT_TRUE(Shown(gauge));
        EXPECT_EQ(Text(item, "3_RewardFrame/2_Value"), "x2");
        EXPECT_EQ(Text(item, "11_RewardSubLabel"), "Rare");
        RunFor(c.panelStill);
        EXPECT_FLOAT_EQ(BarPanelAlpha(item), 0) << c.panelStill;
        RunFor(c.gaugeStill - c.panelStill);
        EXPECT_EQ(gauge->shownQuantity(), 1) << c.gaugeStill;
        RunFor(1.5);
        EXPECT_FLOAT_EQ(BarPanelAlpha(item), 1);
        EXPECT_EQ(gauge->shownQuantity(), 3);
    }
}

TEST_F(PackOpenItemTest, CopiesTurnIntoGoldThroughTheGaugeAndTheGoldBar) {
    PackOpenItem* item = Item();
    item->SetDataWithDirection(std::make_shared<PackDirectionData>(1, WealthType::Gold, DirectionType::Card, 1300, 300, card, 3));
    EXPECT_EQ(Text(item, "3_RewardFrame/2_Value"), "x3");
    EXPECT_TRUE(Shown(item->cardInfoGauge()));
    std::vector<PackOpenItem::WealthFromCardDirectionSequence> sequences;
    std::vector<std::string> counts{"x3"};
    for (int frame = 0; frame < 120; ++frame) {
        Step(1.0 / 30);
        if (sequences.empty() || sequences.back() != item->wealthFromCardSequence())
            sequences.push_back(item->wealthFromCardSequence());
        if (Text(item, "3_RewardFrame/2_Value") != counts.back()) counts.push_back(Text(item, "3_RewardFrame/2_Value"));
    }
    using Sequence = PackOpenItem::WealthFromCardDirectionSequence;
    EXPECT_EQ(sequences, (std::vector<Sequence>{Sequence::kCardInfoGaugeAppear, Sequence::kCardInfoGaugeDisappear,
                                                Sequence::kWealthInfoGaugeAppear, Sequence::kWealthDirection,
                                                Sequence::kDirectionEnd}));
    EXPECT_EQ(counts, (std::vector<std::string>{"x3", "x2", "x1", "x0"}));
    EXPECT_EQ(Text(item, "12_RewardCurrentLevel"), "Gold +300");
    EXPECT_EQ(Text(item, "14_BigInfoLabel"), "Converted");
    EXPECT_FALSE(Shown(item->cardInfoGauge()));
    EXPECT_EQ(item->wealthInfoBar(Bar::kGold)->valueLabel()->text(), "1,300");
}

TEST_F(PackOpenItemTest, AStepWithoutAFillingIsLoggedAndShowsNoBar) {
    PackOpenItem* item = Item();
    item->SetDataWithDirection(std::make_shared<PackDirectionData>(1, WealthType::CostumeCoin, DirectionType::NONE, 10, 10, nullptr, 0));
    EXPECT_TRUE(log.Contains("[PackOpenItem] SetData, No Action Wealth Type= CostumeCoin"));
    for (Bar bar : {Bar::kGold, Bar::kCandy, Bar::kKingdomPoint}) EXPECT_FALSE(Shown(item->wealthInfoBar(bar)));
    EXPECT_FALSE(Shown(item->cardInfoGauge()));
}

TEST_F(PackOpenItemTest, ThePackBodyOpensAPackObjectWithItsAnimatorAndLogsOneWithout) {
    dataDir().Write("packopenobject/animated.json", R"({"name":"animated","children":[{"name":"0_Animator",
        "components":[{"type":"Animator","states":[{"name":"open","length":1},{"name":"play","length":1}]}]}]})");
    dataDir().Write("packopenobject/still.json", R"({"name":"still"})");
    auto* body = Build(R"({"name":"Bodies","children":[{"name":"Body","layout":"ListItem/PackOpenItem_Body"}]})")
                      ->GetComponentInChildren<krov::PackOpenItemBody>(true);
    ASSERT_NE(body, nullptr);
    body->SetData("packopenobject/animated");
    auto* animator = body->currentPackObject()->Find("0_Animator")->GetComponent<engine::Animator>();
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo().IsName("open"));
    body->StartDirecting();
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo().IsName("play"));
    body->SetData("packopenobject/still");
    EXPECT_EQ(body->currentPackObject()->name(), "still");
    EXPECT_TRUE(log.Contains("[PackOpenItemBody] SetUI, _currentPackObject not contain PackObjectParts.kAnimatorParent"));
    body->StartDirecting();  // nothing to play
}

}  // namespace
