/*
 * Drives a single pack reveal item, and in one test the pack body, with hand-made reveal steps and
 * checks what the labels, bars, gauge and log show at chosen moments. A step is a
 * PackDirectionData holding a key, wealth type, direction, the holding after the gain, the gain, a
 * card and a count of converted copies. Most tests build an item from its layout, hand it a step
 * with SetDataWithDirection, which also starts the animation, and advance simulated time with
 * RunFor or Step before reading the widgets. Many checks are therefore tied to time: a value read
 * early still shows the state before the gain.
 */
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
#include "tables/core/TableUIString.h"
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
        // The expected label texts are pieced together from these entries. 777 is a prefix whose
        // trailing space matters: followed by the counted amount it gives "Gold +300". 776 is the
        // line shown once copies have been converted, and 2 is the rarity name on a card step.
        SetUIStrings({{143, "Gold"}, {144, "Candy"}, {2, "Rare"}, {777, "Gold "}, {776, "Converted"}});
        card = std::make_shared<krov::CardData>(7, 103, 1, 3, 0, 0, 0, 0);
        krov::StorageUser::instance().SetCardData(card, false);
    }
    // The item of the type's own template, as the popup makes it.
    PackOpenItem* Item(PackOpenItem::OpenItemType type = PackOpenItem::OpenItemType::kNormal) {
        // Only kNormal takes the plain layout; every other type gets the legend one.
        const std::string layout = type == PackOpenItem::OpenItemType::kNormal ? "ListItem/PackOpenItem" : "ListItem/PackOpenItemLegend";
        auto* item = Build(R"({"name":"Items","children":[{"name":"Item","layout":")" + layout + R"("}]})")
                         ->GetComponentInChildren<PackOpenItem>(true);
        // The type is set before a step is handed over, because it decides how long the reveal
        // holds back the bar panel and the gauge.
        item->SetOpenItemType(type);
        return item;
    }
    // The gold bar runs from 1,300 - 300 = 1,000 up to 1,300 while the count label falls from x3
    // to x0. Passing a null card gives the same conversion without its card, which the error cases
    // use.
    static std::shared_ptr<PackDirectionData> GoldFromCopies(std::shared_ptr<krov::CardData> card) {
        return std::make_shared<PackDirectionData>(1, WealthType::Gold, DirectionType::Card, 1300, 300, card, 3);
    }
    static std::string Text(PackOpenItem* item, const char* path) {
        return item->gameObject().Find(path)->GetComponent<engine::UILabel>()->text();
    }
    // The panel's alpha is separate from the active flag: a bar can be active and still be
    // invisible while this is 0, so timing checks read the alpha as well as Shown.
    static float BarPanelAlpha(PackOpenItem* item) {
        return item->gameObject().Find("100_InfoBarParent")->GetComponent<engine::UIPanel>()->alpha();
    }
    // A bar that does not exist counts as not shown, and so does one whose parent is inactive.
    static bool Shown(engine::Component* bar) { return bar && bar->gameObject().activeInHierarchy(); }

    std::shared_ptr<krov::CardData> card;
};

// The step carries the holding after the gain, so the bar has to start at 1,250 - 250 = 1,000. It
// still stands there at 0.7 s and must have reached 1,250 one second later.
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

// The item shows every step of an opening in turn: a picture that does not
// load leaves the icon empty, not the step's before it.
TEST_F(PackOpenItemTest, AReusedItemDropsThePictureOfTheStepItShowedBefore) {
    // An empty file is enough to get a texture here, as the first check shows. No candy picture is
    // written, so the second step has to clear the texture itself.
    dataDir().Write("texturewealthicon/gold_icon.png", "");
    PackOpenItem* item = Item();
    const auto icon = [item] { return item->gameObject().Find("3_RewardFrame/1_Icon")->GetComponent<engine::UITexture>()->mainTexture; };
    item->SetDataWithDirection(std::make_shared<PackDirectionData>(1, WealthType::Gold, DirectionType::NONE, 1250, 250, nullptr, 0));
    EXPECT_NE(icon(), nullptr) << "the gold's picture";
    item->SetDataWithDirection(std::make_shared<PackDirectionData>(1, WealthType::Candy, DirectionType::NONE, 50, 5, nullptr, 0));
    EXPECT_EQ(icon(), nullptr) << "the candy's picture does not load";
}

// Taking a gain of 300 from a holding of 100 would wrap around in unsigned arithmetic, so the
// start is held at 0. The conversion label then shows what was really counted, 100 - 0 = 100, and
// not the gain of 300.
TEST_F(PackOpenItemTest, AHoldingBelowItsGainStartsTheBarAtZeroInsteadOfWrapping) {
    PackOpenItem* item = Item();
    item->SetDataWithDirection(std::make_shared<PackDirectionData>(1, WealthType::Gold, DirectionType::NONE, 100, 300, nullptr, 0));
    EXPECT_EQ(item->wealthInfoBar(Bar::kGold)->valueLabel()->text(), "0");
    // Switching the item off and on ends what the first step still has running, so that the
    // conversion starts afresh on the same item.
    item->gameObject().SetActive(false);
    item->gameObject().SetActive(true);
    item->SetDataWithDirection(std::make_shared<PackDirectionData>(1, WealthType::Gold, DirectionType::Card, 100, 300, card, 3));
    RunFor(2.5);
    EXPECT_EQ(Text(item, "12_RewardCurrentLevel"), "Gold +100") << "counted from 0, not from a wrapped holding";
}

TEST_F(PackOpenItemTest, ACardStepFillsTheGaugeLaterOnTheLongReveal) {
    struct Case {
        PackOpenItem::OpenItemType type;
        double panelStill;  // the bar panel is still clear, and the gauge still at the old copies
        double gaugeStill;
    } cases[] = {{PackOpenItem::OpenItemType::kNormal, 0.35, 0.75}, {PackOpenItem::OpenItemType::kLegend, 3.35, 3.75}};
    for (const Case& c : cases) {
        PackOpenItem* item = Item(c.type);
        // A holding of 3 with a gain of 2 makes the gauge start at 3 - 2 = 1 copy and end at 3.
        item->SetDataWithDirection(std::make_shared<PackDirectionData>(7, WealthType::Card, DirectionType::NONE, 3, 2, card, 0));
        krov::CardInfoGauge* gauge = item->cardInfoGauge();
        ASSERT_NE(gauge, nullptr);
        EXPECT_TRUE(Shown(gauge));
        EXPECT_EQ(Text(item, "3_RewardFrame/2_Value"), "x2");
        EXPECT_EQ(Text(item, "11_RewardSubLabel"), "Rare");
        RunFor(c.panelStill);
        EXPECT_FLOAT_EQ(BarPanelAlpha(item), 0) << c.panelStill;
        // RunFor adds to the time already run, so only the difference is run here, 0.4 s for both
        // types.
        RunFor(c.gaugeStill - c.panelStill);
        EXPECT_EQ(gauge->shownQuantity(), 1) << c.gaugeStill;
        EXPECT_TRUE(item->IsPlayAnimation());
        RunFor(1.5);
        EXPECT_FLOAT_EQ(BarPanelAlpha(item), 1);
        EXPECT_EQ(gauge->shownQuantity(), 3);
    }
}

TEST_F(PackOpenItemTest, CopiesTurnIntoGoldThroughTheGaugeAndTheGoldBarEachTimeTheItemIsUsed) {
    using Sequence = PackOpenItem::WealthFromCardDirectionSequence;
    PackOpenItem* item = Item();
    // The second round proves that the item starts over. If it kept its finished state, the
    // recorded list would begin with kDirectionEnd instead of kCardInfoGaugeAppear.
    for (int use = 0; use < 2; ++use) {
        item->SetDataWithDirection(GoldFromCopies(card));
        EXPECT_EQ(Text(item, "3_RewardFrame/2_Value"), "x3");
        EXPECT_TRUE(Shown(item->cardInfoGauge()));
        std::vector<Sequence> sequences;
        std::vector<std::string> counts{"x3"};
        // 120 frames of 1/30 s make 4 s, enough for the whole conversion. Sequences and count
        // texts are recorded only when they change, so the lists show the order of the states and
        // not how long each one lasted.
        for (int frame = 0; frame < 120; ++frame) {
            Step(1.0 / 30);
            const Sequence now = item->wealthFromCardSequence();
            if (sequences.empty() || sequences.back() != now) {
                sequences.push_back(now);
                // A sequence's set-up has run on the frame it is entered.
                if (now == Sequence::kWealthInfoGaugeAppear) {
                    EXPECT_FALSE(Shown(item->cardInfoGauge()));
                }
                if (now == Sequence::kWealthDirection) {
                    EXPECT_TRUE(Shown(item->wealthInfoBar(Bar::kGold)));
                }
            }
            if (Text(item, "3_RewardFrame/2_Value") != counts.back()) counts.push_back(Text(item, "3_RewardFrame/2_Value"));
        }
        EXPECT_EQ(sequences, (std::vector<Sequence>{Sequence::kCardInfoGaugeAppear, Sequence::kCardInfoGaugeDisappear,
                                                    Sequence::kWealthInfoGaugeAppear, Sequence::kWealthDirection,
                                                    Sequence::kDirectionEnd}))
            << "use " << use;
        EXPECT_EQ(counts, (std::vector<std::string>{"x3", "x2", "x1", "x0"})) << "use " << use;
        EXPECT_EQ(Text(item, "12_RewardCurrentLevel"), "Gold +300");
        EXPECT_EQ(Text(item, "14_BigInfoLabel"), "Converted");
        EXPECT_FALSE(Shown(item->cardInfoGauge()));
        EXPECT_EQ(item->wealthInfoBar(Bar::kGold)->valueLabel()->text(), "1,300");
        // The popup takes the item again once it has gone.
        item->PlayDisappearDirection();
        RunFor(0.5);
        ASSERT_FALSE(item->gameObject().activeSelf());
        item->gameObject().SetActive(true);
    }
}

// A tap while the item still animates in settles the copies' conversion on
// the next frame: the gold bar at the holding, no copies left to convert.
TEST_F(PackOpenItemTest, ATapDuringTheConversionJumpsToItsFinalState) {
    PackOpenItem* item = Item();
    item->SetDataWithDirection(GoldFromCopies(card));
    // Six frames are 0.2 s, early enough that the card's gauge is still up. The two asserts below
    // make sure the tap really lands inside the conversion; after its end the same final state
    // would prove nothing.
    for (int frame = 0; frame < 6; ++frame) Step(1.0 / 30);
    ASSERT_TRUE(item->IsPlayAnimation());
    ASSERT_TRUE(Shown(item->cardInfoGauge())) << "still at the card's gauge";
    item->StopAppearDirection();
    Step(1.0 / 30);
    EXPECT_EQ(Text(item, "3_RewardFrame/2_Value"), "x0");
    EXPECT_FALSE(Shown(item->cardInfoGauge()));
    ASSERT_TRUE(Shown(item->wealthInfoBar(Bar::kGold)));
    EXPECT_EQ(item->wealthInfoBar(Bar::kGold)->valueLabel()->text(), "1,300");
    EXPECT_EQ(Text(item, "12_RewardCurrentLevel"), "Gold +300");
    EXPECT_FLOAT_EQ(BarPanelAlpha(item), 1) << "the bar panel is opaque at once";
}

// Every text of a kingdom-point step is in the shipped language sheets: its
// name, held and limit texts, and the prefix and information texts of points
// returned for a kingdom card's excess copies.
TEST_F(PackOpenItemTest, AKingdomPointStepShowsItsTextsFromTheShippedSheets) {
    // Expected texts come from the same table the item reads, so a comparison would also hold if
    // both sides were empty. That is why the test ends by demanding text for four of the numbers
    // and no error about an invalid key.
    const auto ui = [](int no) { return krov::TableUIString::GetUIString(no); };
    PackOpenItem* item = Item();
    item->SetDataWithDirection(std::make_shared<PackDirectionData>(1, WealthType::KingdomPoint, DirectionType::NONE, 100000, 500, nullptr, 0));
    EXPECT_TRUE(Shown(item->wealthInfoBar(Bar::kKingdomPoint)));
    EXPECT_EQ(Text(item, "10_RewardName"), ui(290));
    EXPECT_EQ(Text(item, "12_RewardCurrentLevel"), ui(703));
    EXPECT_EQ(Text(item, "13_InfoLabel"), ui(763)) << "the points are at their limit";
    item->PlayDisappearDirection();
    RunFor(0.5);
    // Disappearing leaves the item inactive, so it has to be made active again before it can
    // animate the next step.
    item->gameObject().SetActive(true);
    item->SetDataWithDirection(std::make_shared<PackDirectionData>(1, WealthType::KingdomPoint, DirectionType::KingdomCard, 1300, 300, card, 3));
    RunFor(4);
    EXPECT_EQ(Text(item, "12_RewardCurrentLevel"), ui(783) + "+300");
    EXPECT_EQ(Text(item, "14_BigInfoLabel"), ui(782));
    for (int no : {703, 763, 782, 783}) EXPECT_FALSE(ui(no).empty()) << no;
    EXPECT_FALSE(log.Contains(engine::LogLevel::Error, "The key is not valid"));
}

TEST_F(PackOpenItemTest, AnItemThatIsNotOnScreenEndsHiddenWhenItGoes) {
    PackOpenItem* item = Item();
    item->SetDataWithDirection(std::make_shared<PackDirectionData>(1, WealthType::Gold, DirectionType::NONE, 1250, 250, nullptr, 0));
    engine::GameObject* parent = item->gameObject().parent();
    // A coroutine cannot start under an inactive parent, so the item has to switch itself off
    // directly instead of fading. The check reads activeSelf, the item's own flag, which the
    // parent's state does not influence.
    parent->SetActive(false);
    item->PlayDisappearDirection();
    parent->SetActive(true);
    EXPECT_FALSE(item->gameObject().activeSelf()) << "free for the popup's next step of its kind";
    EXPECT_FALSE(log.Contains(engine::LogLevel::Error, "Coroutine couldn't be started"));
}

TEST_F(PackOpenItemTest, AStepWithoutAFillingIsLoggedAndShowsNoBar) {
    PackOpenItem* item = Item();
    // CostumeCoin is a valid wealth type for which the item has no display. That is reported at
    // Info level, not as an error, and the bars and the gauge stay hidden.
    item->SetDataWithDirection(std::make_shared<PackDirectionData>(1, WealthType::CostumeCoin, DirectionType::NONE, 10, 10, nullptr, 0));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "[PackOpenItem] SetData, No Action Wealth Type= CostumeCoin"));
    for (Bar bar : {Bar::kGold, Bar::kCandy, Bar::kKingdomPoint}) EXPECT_FALSE(Shown(item->wealthInfoBar(bar)));
    EXPECT_FALSE(Shown(item->cardInfoGauge()));
}

// A server may grant a card the records do not hold (or one without a table row): logged, never dereferenced.
TEST_F(PackOpenItemTest, ACardStepWithoutItsCardIsLoggedAndShowsNoBar) {
    // This card object exists but its table number 999999 has no row, so it must end in the same
    // error line as a null card.
    auto rowless = std::make_shared<krov::CardData>(8, 999999, 1, 1, 0, 0, 0, 0);
    struct Case {
        std::shared_ptr<PackDirectionData> step;
        const char* line;
    } cases[] = {{std::make_shared<PackDirectionData>(8, WealthType::Card, DirectionType::NONE, 1, 1, nullptr, 1),
                  "[PackOpenItem] SetDirectionCard, cardData is null"},
                 {std::make_shared<PackDirectionData>(8, WealthType::Card, DirectionType::NONE, 1, 1, rowless, 1),
                  "[PackOpenItem] SetDirectionCard, cardData is null"},
                 {GoldFromCopies(nullptr), "[PackOpenItem] SetDirectionWealth, cardData is null"}};
    for (const Case& c : cases) {
        PackOpenItem* item = Item();
        item->SetDataWithDirection(c.step);
        // The wait runs well past the normal reveal's delays, so a bar that came up late would be
        // caught too.
        RunFor(2.5);
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, c.line)) << c.line;
        EXPECT_FALSE(Shown(item->cardInfoGauge())) << c.line;
        EXPECT_FALSE(Shown(item->wealthInfoBar(Bar::kGold))) << c.line;
    }
}

TEST_F(PackOpenItemTest, ThePackBodyOpensAPackObjectWithItsAnimatorAndLogsOneWithout) {
    // The path handed to SetData leaves out the ".json" ending. The animator is looked for under
    // the child named "0_Animator", and its two states are "open", entered by SetData, and "play",
    // entered by StartDirecting.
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
    // An object without an animator is still kept as the current one; only the log tells the
    // difference, and StartDirecting has to cope with it.
    body->SetData("packopenobject/still");
    EXPECT_EQ(body->currentPackObject()->name(), "still");
    EXPECT_TRUE(log.Contains("[PackOpenItemBody] SetUI, _currentPackObject not contain PackObjectParts.kAnimatorParent"));
    body->StartDirecting();  // nothing to play
    body->SetData("packopenobject/missing");
    // A path that fails to load also drops the object shown before, so "still" must not remain
    // current.
    EXPECT_EQ(body->currentPackObject(), nullptr);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                             "[PackOpenItemBody] SetData, pack object is not created. path= packopenobject/missing"));
    body->StartDirecting();
}

}  // namespace
