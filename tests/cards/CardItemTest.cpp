/*
 * Builds the deck card item from its shipped layouts, fills it through SetData with a card and an
 * item type, and checks which labels, gauges, marks and buttons are shown before and after
 * SelectSlot. What is drawn also depends on shared state: the user's gold and tier, the lists of
 * new cards and specials kept in QVPlayerPrefs, and the current item. Tests therefore set that
 * state before they fill an item, and fill it again after a change. Dropping, pointer search, the
 * wobble and a layout without its optional parts are covered as well.
 */
#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>

#include "CardsFixture.h"
#include "cards/deck/DeckInfoItem.h"
#include "widgets/CardGauges.h"
#include "engine/render/Renderer.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Containers.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Widgets.h"
#include "framework/QVPlayerPrefs.h"
#include "framework/ResourceLoader.h"
#include "framework/enums/LadderTier.h"
#include "framework/enums/WealthType.h"
#include "rules/DisplayNames.h"
#include "state/StorageUser.h"
#include "state/UserData.h"
#include "widgets/DisplayWidgets.h"
#include "widgets/InGameCard.h"

namespace card_item_test {

using namespace krov;
using testsupport::CardsFixture;
using Type = DeckInfoItem::CardInfoItemType;

constexpr uint64_t kUserNo = 7;

// The shipped deck card item with its card face and gauges; the user is at
// tier Prologue with 100 gold. Sample card 101 (Normal, tier Prologue) at
// level 1 needs 2 copies and 10 gold for its next level.
class CardItemTest : public CardsFixture {
protected:
    // The item's face and gauges come from layouts of their own, so those are copied along with
    // the item's. The user and gold are in place before a test fills its first item, because the
    // drawing depends on them.
    CardItemTest() {
        for (const char* path : {"UIUnitCard/SummonCard", "UIComponentPrefab/CardInfoGauge",
                                 "UIComponentPrefab/CardRankGauge", "ListItem/DeckCardInfo"})
            CopyRepositoryLayout(path);
        auto& user = StorageUser::instance();
        user.SetUserNo(kUserNo);
        user.SetGoldInfo(100);
        UserDataPoolManager::instance().AddUserData(std::make_shared<UserData>(
            kUserNo, "nick", "id", 1, 0, LadderTier::Prologue, 0, LadderTier::Prologue, 0));
    }
    // Both are static and outlive the test. The hit source may be a lambda holding references to a
    // test's local variables, and a current item left set could change how the next test's items
    // behave.
    ~CardItemTest() override {
        CardInfoItem::SetPointerHitSource(nullptr);
        SlotItemBase::ResetCurrent();
    }

    DeckInfoItem* NewItem() {
        auto* object = ResourceLoader::CreatePrefab("ListItem/DeckCardInfo", nullptr, false);
        return object ? object->GetComponent<DeckInfoItem>() : nullptr;
    }
    // Each call builds a separate item, so a test can hold several side by side. The card may be a
    // temporary, since the item receives shared ownership of it.
    DeckInfoItem* Filled(std::shared_ptr<CardData> card, Type type) {
        DeckInfoItem* item = NewItem();
        EXPECT_NE(item, nullptr);
        item->SetData(std::move(card), nullptr, type, 0);
        return item;
    }
    // Null counts as not shown, so a Find result can be passed directly. It reads the object's own
    // flag and not its parents', so a button can count as shown while the buttons' parent is
    // hidden.
    static bool Shown(engine::GameObject* object) { return object && object->activeSelf(); }
    static bool ButtonShown(DeckInfoItem* item, DeckInfoItem::Buttons button) {
        return Shown(item->buttons().at(static_cast<int>(button)));
    }
    static std::string Level(DeckInfoItem* item) { return item->cardLevelLabel()->text(); }

    // One entry for each info callback: the card's own number, not its table row, and whether the
    // special was asked for.
    std::vector<std::pair<uint64_t, bool>> infoCalls;
    void Track(DeckInfoItem* item) {
        item->SetInfoButtonClickAction([this](std::shared_ptr<CardData> card, std::shared_ptr<CardSlotData>, Type,
                                              bool isSpecial) { infoCalls.emplace_back(card->cardNo(), isSpecial); });
    }
};

TEST_F(CardItemTest, TheRewardRowsAreShippedWealthWidgetsUnderTheRewardGrid) {
    CopyRepositoryLayout("ListItem/SimpleWealthItem");
    DeckInfoItem* item = Filled(Card(1, 101), Type::kOwned);
    engine::GameObject* reward = item->gameObject().Find("40_RewardParent");
    ASSERT_NE(reward, nullptr);
    EXPECT_FALSE(reward->activeSelf()) << "no card offers a reward";
    // The reward parent is hidden here, so the search has to be told to include inactive objects,
    // or it would miss the grid.
    auto* grid = reward->GetComponentInChildren<engine::UIGrid>(true);
    ASSERT_NE(grid, nullptr);
    engine::GameObject* row = ResourceLoader::CreatePrefab("ListItem/SimpleWealthItem", &grid->gameObject(), false);
    ASSERT_NE(row, nullptr);
    auto* wealth = row->GetComponent<SimpleWealthItem>();
    ASSERT_NE(wealth, nullptr);
    wealth->Initialize();
    wealth->SetData(WealthType::Gold, 1234567);
    EXPECT_EQ(row->Find("1_Icon")->GetComponent<engine::UISprite>()->spriteName, "gold_icon");
    EXPECT_EQ(row->Find("2_Label")->GetComponent<engine::UILabel>()->text(), "1,234,567");
}

TEST_F(CardItemTest, LevelReadsTheDisplayedLevelOrMax) {
    // Card level 4 plus the two levels of the Rare start gives 6. At its highest level, 6 for card
    // 114, the label shows a word in place of a number.
    EXPECT_EQ(Level(Filled(Card(1, 103, 4), Type::kNone)), "Lv.6") << "Rare starts two levels up";
    EXPECT_EQ(Level(Filled(Card(2, 114, 6), Type::kNone)), "Max");
}

TEST_F(CardItemTest, TheBuiltItemHoldsItsFaceAndGauge) {
    DeckInfoItem* item = Filled(Card(1, 101), Type::kNone);
    ASSERT_NE(item->summonCard(), nullptr);
    EXPECT_EQ(item->summonCard()->cardData()->cardNo(), 1u);
    // The addresses of the two names are compared, not their text, so this holds for the very same
    // parent object and not for another of equal name.
    EXPECT_EQ(&item->summonCard()->gameObject().parent()->name(), &item->summonCardParent()->name());
    ASSERT_NE(item->cardInfoGauge(), nullptr);
    EXPECT_FALSE(Shown(item->buttonsParent()));
}

TEST_F(CardItemTest, UnlockInfoShowsTheLabelOrTheNotFoundMarker) {
    DeckInfoItem* item = Filled(Card(1, 101), Type::kNone);
    // The flag decides between two views that exclude each other: true shows the marker and hides
    // the label, false does the reverse and writes the text.
    item->SetUnlockCardInfo("Tier 3", true);
    EXPECT_TRUE(Shown(item->notFoundObject()));
    EXPECT_FALSE(Shown(&item->unlockConditionLabel()->gameObject()));
    item->SetUnlockCardInfo("Tier 3", false);
    EXPECT_FALSE(Shown(item->notFoundObject()));
    EXPECT_TRUE(Shown(&item->unlockConditionLabel()->gameObject()));
    EXPECT_EQ(item->unlockConditionLabel()->text(), "Tier 3");
}

TEST_F(CardItemTest, DropOnTheCurrentItemDoesNothing) {
    DeckInfoItem* item = Filled(Card(1, 101), Type::kDeck);
    std::vector<engine::GameObject*> drops;
    item->SetDropAction([&](engine::GameObject* dragged, engine::GameObject* target) {
        drops.push_back(dragged);
        drops.push_back(target);
    });
    auto* dragged = Build(R"({"name":"Dragged"})");
    // While the item is the current one, a drop on it is ignored. After the reset the same drop
    // goes through, and the action gets the dragged object first and the target second.
    item->SelectCurrent();
    item->OnDrop(dragged);
    EXPECT_TRUE(drops.empty());
    SlotItemBase::ResetCurrent();
    item->OnDrop(dragged);
    EXPECT_EQ(drops, (std::vector<engine::GameObject*>{dragged, &item->gameObject()}));
}

TEST_F(CardItemTest, PointerSearchSkipsItselfAndUntaggedHits) {
    DeckInfoItem* self = Filled(Card(1, 101), Type::kDeck);
    DeckInfoItem* untagged = Filled(Card(2, 102), Type::kDeck);
    untagged->gameObject().SetTag("Untagged");
    DeckInfoItem* other = Filled(Card(3, 103), Type::kDeck);
    auto* plain = Build(R"({"name":"Plain"})");
    // The hits are listed from near to far, and the first three must each be passed over: the item
    // itself, an object that is no card item, and a card item without the right tag. The search
    // must go on past them to the fourth.
    CardInfoItem::SetPointerHitSource([&] {
        return std::vector<engine::RaycastHit>{
            {&self->gameObject(), 1, {}}, {plain, 2, {}}, {&untagged->gameObject(), 3, {}}, {&other->gameObject(), 4, {}}};
    });
    EXPECT_EQ(self->UpdatePressed(), other);
    // With the item itself as the sole hit, the search ends with null and does not return the
    // item.
    CardInfoItem::SetPointerHitSource([&] { return std::vector<engine::RaycastHit>{{&self->gameObject(), 1, {}}}; });
    EXPECT_EQ(self->UpdatePressed(), nullptr);
}

// Without a hit source the search casts the UI camera's ray through the
// touch: one screen pixel is one unit, the screen centre looks at the origin.
TEST_F(CardItemTest, PointerSearchCastsTheUICameraRayThroughTheTouch) {
    engine().screen().SetResolution(1000, 500);
    auto* eye = engine::GameObject::Create("UICamera");
    eye->SetLocalPosition({0, 0, -10});
    auto* camera = eye->AddComponent<engine::Camera>();
    camera->orthographic = true;
    // The orthographic size is half the visible height, so 250 covers 500 units over 500 pixels,
    // which makes one pixel one unit.
    camera->orthographicSize = 250;
    eye->AddComponent<engine::UICamera>();
    DeckInfoItem* self = Filled(Card(1, 101), Type::kDeck);
    DeckInfoItem* other = Filled(Card(2, 102), Type::kDeck);
    other->gameObject().SetLocalPosition({300, 0, 0});
    // The screen centre is at x 500. A touch at 800 lands at 800 - 500 = 300, on the other item;
    // 500 lands at 0, on the searching item, which is skipped; 100 lands at -400, where there is
    // nothing.
    const std::pair<engine::Vec2, CardInfoItem*> cases[] = {
        {{800, 250}, other}, {{500, 250}, nullptr}, {{100, 250}, nullptr}};
    for (const auto& [touch, found] : cases) {
        SCOPED_TRACE(touch.x);
        // The touch is injected before the step, so that it has been taken in when UpdatePressed
        // looks for it.
        engine().input().InjectTouch({0, touch, engine::TouchPhase::Began});
        Step();
        EXPECT_EQ(self->UpdatePressed(), found);
    }
}

TEST_F(CardItemTest, TurningTheWobbleOffLeavesTheItemUpright) {
    DeckInfoItem* item = Filled(Card(1, 101), Type::kDeck);
    auto* wobble = item->gameObject().GetComponent<engine::TweenRotation>();
    item->SetDeckSettingDirection(true);
    EXPECT_TRUE(wobble->enabled());
    // Gives the tween time to turn the item, so the upright check below tests a real reset and not
    // a rotation that never changed.
    RunFor(0.1);
    item->SetDeckSettingDirection(false);
    EXPECT_FALSE(wobble->enabled());
    const engine::Quat rotation = item->gameObject().localRotation();
    const engine::Quat identity = engine::Quat::Identity();
    EXPECT_FLOAT_EQ(rotation.w, identity.w);
    EXPECT_FLOAT_EQ(rotation.z, identity.z);
}

TEST_F(CardItemTest, AnUpgradeableOwnedCardShowsTheUpgradeButtonAndItsCost) {
    // Level 1 with 2 copies meets the need of card 101, and 100 gold covers the cost of 10. The
    // upgrade button then takes the place of the info button.
    DeckInfoItem* item = Filled(Card(1, 101, 1, 2), Type::kOwned);
    item->SelectSlot(true);
    EXPECT_TRUE(Shown(item->buttonsParent()));
    EXPECT_TRUE(ButtonShown(item, DeckInfoItem::Buttons::kUpgradeButton));
    EXPECT_FALSE(ButtonShown(item, DeckInfoItem::Buttons::kInfoButton));
    EXPECT_TRUE(ButtonShown(item, DeckInfoItem::Buttons::kUseButton));
    EXPECT_EQ(item->upgradeButtonCostLabel()->text(), "10");
    EXPECT_FLOAT_EQ(item->upgradeButtonCostLabel()->color.g, 1) << "gold is enough";

    StorageUser::instance().SetGoldInfo(5);
    // The cost colour is worked out when the item is filled, so SetData is called again once the
    // gold has dropped to 5, below the cost of 10.
    item->SetData(Card(1, 101, 1, 2), nullptr, Type::kOwned, 0);
    EXPECT_NEAR(item->upgradeButtonCostLabel()->color.r, 195 / 255.f, 1e-6);
    EXPECT_NEAR(item->upgradeButtonCostLabel()->color.g, 15 / 255.f, 1e-6);
}

// Gold is compared with the cost as numbers: even no gold covers a cost
// below 0, so its cost stays white.
TEST_F(CardItemTest, AnyGoldCoversANegativeUpgradeCost) {
    // The edit comes before the item is built, so the cost is read as -2. With gold at 0 the
    // comparison 0 >= -2 holds and the button stays available.
    EditRow("tabledata/53_CardUpgradeCost", 1, {{5, "-2"}});
    StorageUser::instance().SetGoldInfo(0);
    DeckInfoItem* item = Filled(Card(1, 101, 1, 2), Type::kOwned);
    EXPECT_EQ(item->upgradeButtonCostLabel()->text(), "-2");
    EXPECT_FLOAT_EQ(item->upgradeButtonCostLabel()->color.g, 1);
    EXPECT_TRUE(ButtonShown(item, DeckInfoItem::Buttons::kUpgradeButton));
}

TEST_F(CardItemTest, AMaxLevelDeckCardShowsOnlyTheInfoButtonAndTheMaxGauge) {
    // The three spare copies make no difference at the highest level: there is nothing to upgrade
    // to, so the info button is offered instead.
    DeckInfoItem* item = Filled(Card(1, 114, 6, 3), Type::kDeck);
    item->SelectSlot(true);
    EXPECT_TRUE(ButtonShown(item, DeckInfoItem::Buttons::kInfoButton));
    EXPECT_FALSE(ButtonShown(item, DeckInfoItem::Buttons::kUpgradeButton));
    EXPECT_FALSE(ButtonShown(item, DeckInfoItem::Buttons::kUseButton));
    auto* bar = item->cardInfoGauge()->gameObject().Find("1_Slider/Foreground")->GetComponent<engine::UISprite>();
    EXPECT_EQ(bar->spriteName, "card_gauge_max_bg");
    item->SelectSlot(false);
    EXPECT_FALSE(Shown(item->buttonsParent()));
    EXPECT_TRUE(Shown(item->cardInfoGaugeParent()));
}

TEST_F(CardItemTest, SelectingAPrearrangedCardOnlyToasts) {
    DeckInfoItem* item = Filled(Card(1, 101), Type::kPrearranged);
    Track(item);
    item->SelectSlot(true);
    EXPECT_TRUE(infoCalls.empty());
    EXPECT_FALSE(Shown(item->buttonsParent()));
    EXPECT_TRUE(Shown(item->disableObject()));
    ASSERT_NE(item->prearrangedLabel(), nullptr);
    EXPECT_FALSE(item->prearrangedLabel()->text().empty());
    EXPECT_EQ(item->prearrangedLabel()->text(), krov::KROVUtil::GetTierName(item->cardData()->ladderTier()))
        << "the label holds the tier that brings the card";
    // The label's text is already filled in while its object is hidden, so the text can be read
    // here without the label being on view.
    EXPECT_FALSE(Shown(&item->prearrangedLabel()->gameObject()));
}

TEST_F(CardItemTest, SelectingANewCardOpensItsInfoOrItsSpecial) {
    // The mark is decided when the item is filled, so the list entry has to be there first. New
    // cards are stored by card number, here 1.
    QVPlayerPrefs::AddList("newCardList" + std::to_string(kUserNo), uint64_t{1}, false);
    DeckInfoItem* fresh = Filled(Card(1, 101), Type::kOwned);
    Track(fresh);
    EXPECT_TRUE(Shown(fresh->newMark()));
    fresh->SelectSlot(true);
    EXPECT_EQ(infoCalls, (std::vector<std::pair<uint64_t, bool>>{{1, false}}));
    EXPECT_FALSE(Shown(fresh->newMark()));

    infoCalls.clear();
    // New specials are stored by table row, here 102, and not by card number 2. The callback still
    // reports the card number, now with the flag true.
    QVPlayerPrefs::AddList("newSpecialList_" + std::to_string(kUserNo), 102, false);
    DeckInfoItem* special = Filled(Card(2, 102), Type::kDeck);
    Track(special);
    EXPECT_TRUE(Shown(special->newMark()));
    special->SelectSlot(true);
    EXPECT_EQ(infoCalls, (std::vector<std::pair<uint64_t, bool>>{{2, true}}));
    EXPECT_FALSE(Shown(special->newMark()));
}

// Opening the special of a card that is also new forgets the card as new on
// the device, so its next drawing shows no mark.
TEST_F(CardItemTest, OpeningANewSpecialForgetsTheCardAsNew) {
    const std::string newCards = "newCardList" + std::to_string(kUserNo);
    // Two cards are listed so that the final check can tell the removal of one entry from the
    // clearing of the whole list.
    QVPlayerPrefs::AddList(newCards, uint64_t{3}, false);
    QVPlayerPrefs::AddList(newCards, uint64_t{4}, false);
    QVPlayerPrefs::AddList("newSpecialList_" + std::to_string(kUserNo), 102, false);
    DeckInfoItem* item = Filled(Card(3, 102), Type::kOwned);
    Track(item);
    item->SelectSlot(true);
    EXPECT_EQ(infoCalls, (std::vector<std::pair<uint64_t, bool>>{{3, true}}));
    EXPECT_EQ(QVPlayerPrefs::GetList(newCards), std::vector<std::string>{"4"}) << "only the opened card is forgotten";
}

TEST_F(CardItemTest, AFindableCardShowsTheMarkerOnceItsTierIsReached) {
    // Card 101 belongs to tier Prologue, which the user has, so the marker is shown. Card 107
    // needs a later tier, so the name of that tier is shown instead.
    DeckInfoItem* reached = Filled(Card(1, 101), Type::kFindable);
    EXPECT_TRUE(Shown(reached->notFoundObject()));
    EXPECT_TRUE(Shown(reached->disableObject()));
    EXPECT_FALSE(Shown(reached->cardInfoGaugeParent()));

    DeckInfoItem* later = Filled(Card(2, 107), Type::kFindable);
    EXPECT_FALSE(Shown(later->notFoundObject()));
    EXPECT_TRUE(Shown(&later->unlockConditionLabel()->gameObject()));
    EXPECT_EQ(later->unlockConditionLabel()->text(), KROVUtil::GetTierName(LadderTier::Show1));
}

// What each item type shows before and after a tap, for an owned card one
// level-up away (card 101 at level 1 with the 2 copies it needs).
TEST_F(CardItemTest, EachItemTypeDrawsItsOwnFaceAndButtons) {
    using B = DeckInfoItem::Buttons;
    struct Case {
        Type type;
        // The flags stand for the cost on the face, the level label, the gauge and the disabling
        // overlay, in that order, as they are before a tap.
        bool cost, level, gauge, overlay;
        std::vector<B> buttonsWhenSelected;
    };
    const Case cases[] = {
        {Type::kNone, true, true, true, false, {}},
        {Type::kDeck, true, true, true, false, {B::kUpgradeButton}},
        {Type::kOwned, true, true, true, false, {B::kUpgradeButton, B::kUseButton}},
        {Type::kInfo, false, false, false, false, {}},
        {Type::kPrearranged, false, false, false, true, {}},
        {Type::kPersonalDonation, true, true, true, false, {B::kInfoButton, B::kDonationButton}},
        {Type::kBasicInfo, true, true, false, false, {}},
        {Type::kCostumeOnly, false, false, false, false, {}},
    };
    for (const Case& c : cases) {
        DeckInfoItem* item = Filled(Card(1, 101, 1, 2), c.type);
        const std::string name = "type " + std::to_string(static_cast<int>(c.type));
        engine::GameObject& face = item->summonCard()->gameObject();
        EXPECT_EQ(Shown(face.Find("4_Cost")), c.cost) << name;
        EXPECT_EQ(Shown(&item->cardLevelLabel()->gameObject()), c.level) << name;
        EXPECT_EQ(Shown(item->cardInfoGaugeParent()), c.gauge) << name;
        EXPECT_EQ(Shown(item->disableObject()), c.overlay) << name;
        EXPECT_FALSE(Shown(item->buttonsParent())) << name << ": the buttons wait for a tap";
        // Prearranged and costume items are left out of the tap checks, which expect the buttons'
        // parent to open.
        if (c.type == Type::kPrearranged || c.type == Type::kCostumeOnly) continue;  // a tap does something else
        item->SelectSlot(true);
        std::vector<B> shown;
        // The buttons are gathered in this fixed order and compared as a list, so each list in the
        // cases has to name its buttons in the same order.
        for (B button : {B::kInfoButton, B::kUpgradeButton, B::kUseButton, B::kDonationButton})
            if (ButtonShown(item, button)) shown.push_back(button);
        EXPECT_EQ(shown, c.buttonsWhenSelected) << name;
        EXPECT_TRUE(Shown(item->buttonsParent())) << name;
        EXPECT_FALSE(Shown(item->cardInfoGaugeParent())) << name << ": the gauge gives way to the buttons";
        EXPECT_FALSE(Shown(&item->cardLevelLabel()->gameObject())) << name;
        item->SelectSlot(false);
    }
}

TEST_F(CardItemTest, RankGaugeParentStaysUntouchedWithoutAGauge) {
    DeckInfoItem* item = Filled(Card(1, 101), Type::kDeck);
    auto* parent = item->gameObject().Find("5_CardRankGaugeParent");
    // Hidden first, so that a call which wrongly switched the parent on would be noticed.
    parent->SetActive(false);
    item->SetCardRankGaugeParentActive(true);
    EXPECT_FALSE(parent->activeSelf());
    EXPECT_EQ(item->cardRankGauge(), nullptr);
}

TEST_F(CardItemTest, AnItemWithoutItsOptionalPartsGoesWithoutThemSilently) {
    std::string text;
    ASSERT_TRUE(engine::ReadFile(dataDir().path() + "/ListItem/DeckCardInfo.json", text));
    auto layout = nlohmann::json::parse(text);
    // The lambda calls itself for nested children, so it needs a named std::function captured by
    // reference.
    std::function<void(nlohmann::json&)> strip = [&](nlohmann::json& object) {
        // On a mutable JSON object this lookup adds a null entry when the key is missing, so a
        // leaf reaches the next line with null and returns there.
        auto& children = object["children"];
        if (!children.is_array()) return;
        // Erasing invalidates the iterator, so the loop goes on from the one erase returns and
        // steps forward itself when it keeps a child.
        for (auto it = children.begin(); it != children.end();) {
            const std::string name = (*it).value("name", "");
            const bool optional = name.starts_with("5_") || name.starts_with("30_") || name.starts_with("31_") ||
                                  name.starts_with("40_") || name.starts_with("13_");
            if (optional) {
                it = children.erase(it);
            } else {
                strip(*it);
                ++it;
            }
        }
    };
    strip(layout);
    dataDir().Write("ListItem/PlainDeckCardInfo.json", layout.dump());
    auto* item = ResourceLoader::CreatePrefab("ListItem/PlainDeckCardInfo", nullptr, false)->GetComponent<DeckInfoItem>();
    // Confirms that the stripping also reached a child inside 10_Buttons, not just the top level.
    ASSERT_EQ(item->gameObject().Find("10_Buttons/13_Donation"), nullptr);
    // These types are filled and tapped both ways although the donation button and other optional
    // parts are gone, so each use of a missing part has to cope with null.
    for (Type type : {Type::kDeck, Type::kPersonalDonation, Type::kPrearranged}) {
        item->SetData(std::make_shared<CardData>(1, 101, 1, 0, 1, 0, 0, 0), nullptr, type, 0);
        item->SelectSlot(true);
        item->SelectSlot(false);
    }
    EXPECT_EQ(item->newMark(), nullptr);
    EXPECT_EQ(item->cardRankGauge(), nullptr);
    // The missing parts must also leave no layout message in the log, since an item is allowed to
    // go without them.
    EXPECT_FALSE(log.Contains("[Layout]"));
}

}  // namespace card_item_test
