/*
 * Tests of UserCardInfoPopup against a layout written as JSON text in the test itself. A test
 * builds that layout, opens the popup, hands it a card with the kind of item it is shown for, then
 * reads back which child objects are active and what their labels say. Presses go either straight
 * to the popup's click methods or through the UIButton in the layout, which tests the binding as
 * well. Results also reach the tests through the fixture's toasts and log and through
 * QVPlayerPrefs. Gold, table edits and stored preferences have to be in place before the card is
 * set, since the popup draws itself from them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>

#include "CardsFixture.h"
#include "cards/deck/DeckInfoItem.h"
#include "widgets/CardGauges.h"
#include "cards/info/UserCardInfoPopup.h"
#include "engine/Engine.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Widgets.h"
#include "framework/LayoutMisses.h"
#include "framework/QVPlayerPrefs.h"
#include "framework/ResourceLoader.h"
#include "state/StorageUser.h"
#include "tables/battle/CardTables.h"
#include "tables/core/ErrorTables.h"
#include "tables/core/TableUIString.h"
#include "widgets/InGameCard.h"

namespace {

using namespace krov;
using testsupport::CardsFixture;
using Type = DeckInfoItem::CardInfoItemType;
using Buttons = CardInfoPopupBase::Buttons;

// The preference keys in the tests spell this number out, as in "SaveUnitTableNo_7" and
// "newCardList7", so a change here has to be made in those strings too.
constexpr uint64_t kUserNo = 7;

// Gives the children "0_Line" to "5_Line", each with a "1_Value" label, joined by commas but
// without one at either end, so the text fits between the brackets of a JSON array. Six lines are
// one more than card 101 has stats, which leaves a line for the popup to hide.
std::string StatLines() {
    std::string lines;
    for (int i = 0; i < 6; ++i)
        lines += std::string(i ? "," : "") + R"({"name":")" + std::to_string(i) +
                 R"(_Line","components":[{"type":"CardInfoSingleStatItem"}],"children":[{"name":"1_Value","components":[{"type":"UILabel"}]}]})";
    return lines;
}

// The number that starts a child's name is what the popup finds the part by: a missing "11_" child
// is reported as part 11. Tests cut and replace pieces of this text by exact match, so a change of
// spacing or line breaks here can make their searches fail. Without buttons, the children
// 5_Buttons, 6_Fixed and 7_Exp are absent rather than inactive, and their paths must not be looked
// up.
std::string PopupLayout(bool withButtons) {
    std::string layout = R"({"name":"Popup","components":[{"type":"UserCardInfoPopup"}],"children":[
      {"name":"1_CardItemParent"},
      {"name":"3_Name","components":[{"type":"UILabel"}]},
      {"name":"4_UnitInfo","children":[
        {"name":"0_Logo","components":[{"type":"UISprite"}]},
        {"name":"1_Rarity","components":[{"type":"UILabel"}]},
        {"name":"2_RarityBg","components":[{"type":"UISprite"}]},
        {"name":"3_Features","components":[{"type":"UIGrid"}]},
        {"name":"4_Story","components":[{"type":"UIButton"}],"children":[{"name":"Text","components":[{"type":"UILabel"}]}]},
        {"name":"5_Stats","children":[)" + StatLines() + R"(]},
        {"name":"7_Skill","children":[{"name":"1_Icon","components":[{"type":"UITexture"}]},
          {"name":"2_Name","components":[{"type":"UILabel"}]},{"name":"3_Desc","components":[{"type":"UILabel"}]}]},
        {"name":"8_StoryButton","components":[{"type":"UIButton"}]},
        {"name":"10_Minion","active":false,"children":[{"name":"Panel","components":[{"type":"MinionStatInfo"}],"children":[
          {"name":"1_Name","components":[{"type":"UILabel"}]},{"name":"2_Stats","components":[{"type":"UIGrid"}]}]}]}]},
      {"name":"8_AddStat","components":[{"type":"UISprite"}]},
      {"name":"10_SaveUnit","children":[{"name":"0_Default","components":[{"type":"UIButton"},
        {"type":"SwitchingObject","switchingObjectArray":[{"object":"10_SaveUnit/0_Default/Off"},{"object":"10_SaveUnit/0_Default/On"}]}],
        "children":[{"name":"Off"},{"name":"On"}]}]})";
    // The added piece starts with a comma because it follows the last child of the fixed part; the
    // closing brackets come after it in both cases.
    if (withButtons)
        layout += R"(,
      {"name":"5_Buttons","components":[{"type":"UIGrid"}],"children":[
        {"name":"1_Special","components":[{"type":"UIButton"}]},{"name":"2_Slot","components":[{"type":"UIButton"}]},
        {"name":"3_Fusion","components":[{"type":"UIButton"}]},
        {"name":"10_Upgrade","components":[{"type":"UIButton"}],"children":[{"name":"1_Cost","components":[{"type":"UILabel"}]},{"name":"2_Block"}]},
        {"name":"11_UpgradeDisable","components":[{"type":"UIButton"}]}]},
      {"name":"6_Fixed","children":[{"name":"20_Use","components":[{"type":"UIButton"}]}]},
      {"name":"7_Exp","components":[{"type":"UILabel"}],"children":[{"name":"1_Icon","components":[{"type":"UISprite"}]}]})";
    return layout + "]}";
}

// Card 101 (Normal, a unit) at level 1 needs 2 copies and 10 gold and
// grants 5 experience; its special row offers a costume and a fusion form.
class UserCardInfoPopupTest : public CardsFixture {
protected:
    UserCardInfoPopupTest() {
        // The popup makes its card, gauges and tags from these layouts, which the test's own JSON
        // does not contain.
        for (const char* path : {"UIUnitCard/SummonCard", "UIComponentPrefab/CardInfoGauge",
                                 "UIComponentPrefab/CardRankGauge", "ListItem/DeckCardInfo", "ListItem/SpecialTypeItem"})
            CopyRepositoryLayout(path);
        StorageUser::instance().SetUserNo(kUserNo);
        // 100 gold covers card 101's cost of 10, so a test in which gold should run short has to
        // lower it before the card is set.
        StorageUser::instance().SetGoldInfo(100);
    }
    // Opening comes before SetData because the popup looks up its parts at the first opening. Each
    // call builds a new popup and points root at it, so the path helpers then read the new one and
    // no longer the one before.
    UserCardInfoPopup* Open(std::shared_ptr<CardData> card, Type type, bool withButtons = true) {
        root = Build(PopupLayout(withButtons));
        auto* popup = root->GetComponent<UserCardInfoPopup>();
        popup->OpenDefaultPopup();
        popup->SetData(std::move(card), nullptr, type);
        return popup;
    }
    // Reads the object's own flag, not its parents': a child can count as shown under a hidden
    // parent. The path starts below the popup's root and must exist in the layout, as the result
    // of Find is used unchecked. The same holds for Text, which also needs a UILabel there.
    bool Shown(const std::string& path) const { return root->Find(path)->activeSelf(); }
    bool ButtonShown(const std::string& name) const { return Shown("5_Buttons/" + name); }
    std::string Text(const std::string& path) const { return root->Find(path)->GetComponent<engine::UILabel>()->text(); }

    // A plain pointer to the popup built last; tests that call Build themselves must set it before
    // using Shown, ButtonShown or Text.
    engine::GameObject* root = nullptr;
};

// Two copies and 100 gold meet the needs of 2 copies and 10 gold, so nothing blocks the upgrade.
TEST_F(UserCardInfoPopupTest, AnUpgradeableOwnedCardOffersUpgradeUseAndItsSpecials) {
    UserCardInfoPopup* popup = Open(Card(1, 101, 1, 2), Type::kOwned);
    EXPECT_TRUE(popup->hasButton());
    EXPECT_TRUE(ButtonShown("10_Upgrade"));
    EXPECT_FALSE(Shown("5_Buttons/10_Upgrade/2_Block"));
    EXPECT_FALSE(ButtonShown("11_UpgradeDisable"));
    EXPECT_TRUE(Shown("6_Fixed/20_Use"));
    EXPECT_TRUE(ButtonShown("1_Special"));
    EXPECT_TRUE(ButtonShown("3_Fusion"));
    EXPECT_FALSE(ButtonShown("2_Slot"));
    EXPECT_TRUE(Shown("7_Exp"));
    EXPECT_EQ(Text("7_Exp"), "+5");
    // The value of the present level comes first, then the gain of the next one inside a colour
    // tag that "[-]" closes: 300 now, 330 after the upgrade.
    EXPECT_EQ(Text("4_UnitInfo/5_Stats/0_Line/1_Value"), "300[8FDB29FF] +30[-]");
    EXPECT_FALSE(Shown("4_UnitInfo/5_Stats/5_Line")) << "the row lists five stats";

    std::vector<uint64_t> upgraded;
    // The second callback is the upgrade one; the first is the one the use button calls.
    popup->SetAction(nullptr, [&](std::shared_ptr<CardData> card) { upgraded.push_back(card->cardNo()); }, nullptr,
                     nullptr, nullptr);
    popup->UpgradeButtonClick();
    // The list holds the card's own number, 1, not its table number 101, and its single entry
    // shows that one press makes one call.
    EXPECT_EQ(upgraded, std::vector<uint64_t>{1});
}

// One feature tag per text of the card's feature row (card 107: UI strings
// 20083 and 20085; card 101: 20081 alone): a shorter list hides the extra
// tags, and the tags once made serve the later cards.
TEST_F(UserCardInfoPopupTest, FeatureTagsGrowOnDemandAndAShorterListHidesTheRest) {
    UserCardInfoPopup* popup = Open(Card(1, 107), Type::kInfo);
    engine::GameObject* grid = root->Find("4_UnitInfo/3_Features");
    // Hidden tags are kept in the list as "-", so its length is the number of tags made so far and
    // not just of those in use.
    auto tags = [grid] {
        std::vector<std::string> shown;
        for (engine::GameObject* tag : grid->children())
            shown.push_back(tag->activeSelf() ? tag->Find("1_Label")->GetComponent<engine::UILabel>()->text() : "-");
        return shown;
    };
    const std::string first = TableUIString::GetUIString(20083), second = TableUIString::GetUIString(20085);
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(tags(), (std::vector<std::string>{first, second}));
    popup->SetData(Card(2, 101), nullptr, Type::kInfo);
    EXPECT_EQ(tags(), (std::vector<std::string>{TableUIString::GetUIString(20081), "-"}));
    popup->SetData(Card(3, 107), nullptr, Type::kInfo);
    // Going from two tags to one and back to two must leave two children; a tag made anew would
    // give the list a third entry.
    EXPECT_EQ(tags(), (std::vector<std::string>{first, second})) << "no tag is made twice";
}

// The copies suffice and only the gold is short, 5 against a cost of 10. The gains therefore stay
// visible, unlike with too few copies, where the plain "300" is left.
TEST_F(UserCardInfoPopupTest, ShortGoldBlocksTheUpgradeButKeepsTheGains) {
    StorageUser::instance().SetGoldInfo(5);
    UserCardInfoPopup* popup = Open(Card(1, 101, 1, 2), Type::kOwned);
    EXPECT_TRUE(Shown("5_Buttons/10_Upgrade/2_Block"));
    // The cost label's colour changes with the block. Its green channel is 15 of 255, about
    // 0.0588, compared with a tolerance because it is a float.
    EXPECT_NEAR(root->Find("5_Buttons/10_Upgrade/1_Cost")->GetComponent<engine::UILabel>()->color.g, 15 / 255.f, 1e-6);
    EXPECT_EQ(Text("4_UnitInfo/5_Stats/0_Line/1_Value"), "300[8FDB29FF] +30[-]");
    bool upgraded = false;
    popup->SetAction(nullptr, [&](std::shared_ptr<CardData>) { upgraded = true; }, nullptr, nullptr, nullptr);
    popup->UpgradeButtonClick();
    EXPECT_FALSE(upgraded);
    ASSERT_EQ(toasts.size(), 1u);
    // The text says that there is not enough gold.
    EXPECT_EQ(toasts[0], "골드이(가) 부족합니다.");
}

// One copy is held where the level takes two. Gold is at the fixture's 100, so the copies alone
// are what stops the upgrade.
TEST_F(UserCardInfoPopupTest, TooFewCopiesShowNoGainsAndSayHowManyAreNeeded) {
    UserCardInfoPopup* popup = Open(Card(1, 101, 1, 1), Type::kOwned);
    EXPECT_EQ(Text("4_UnitInfo/5_Stats/0_Line/1_Value"), "300");
    popup->UpgradeButtonClick();
    ASSERT_EQ(toasts.size(), 1u);
    std::string needed = TableContentsClientError::GetMessageText(6);
    // Must stop the test here: with no "{0}" in the text, find gives npos and the replace below
    // would throw.
    ASSERT_NE(needed.find("{0}"), std::string::npos) << "the text names the copies still needed";
    // The 3 is the length of "{0}". The number put in its place is 2, the whole count the level
    // takes, although the card already holds 1.
    EXPECT_EQ(toasts[0], needed.replace(needed.find("{0}"), 3, "2"));
}

// Level 6 is the last for card 114. The use button is missing because of the deck kind, not the
// level: the same card at level 6 keeps it when opened as owned.
TEST_F(UserCardInfoPopupTest, AMaxLevelDeckCardShowsTheDisabledUpgradeAndNoUse) {
    UserCardInfoPopup* popup = Open(Card(1, 114, 6, 3), Type::kDeck);
    EXPECT_FALSE(ButtonShown("10_Upgrade"));
    EXPECT_TRUE(ButtonShown("11_UpgradeDisable"));
    EXPECT_FALSE(Shown("6_Fixed/20_Use"));
    EXPECT_FALSE(Shown("7_Exp"));
    popup->UpgradeDisableButtonClick();
    // Comparing the whole list also checks that the press gives exactly one toast.
    EXPECT_EQ(toasts, std::vector<std::string>{TableUIString::GetUIString(392)});
}

// The deck view refreshes the popup after a level-up: the card is drawn anew
// for the kind of item it was opened for.
TEST_F(UserCardInfoPopupTest, ARefreshAfterTheLastLevelUpKeepsTheOwnedCardsButtons) {
    UserCardInfoPopup* popup = Open(Card(1, 114, 5, 3), Type::kOwned);
    EXPECT_TRUE(ButtonShown("10_Upgrade"));
    // Refresh is not told the kind of item, so the popup has to remember the one given to SetData.
    // Going from level 5 to 6 swaps the two upgrade buttons, while the use button and the gauge,
    // which belong to the owned kind, stay.
    popup->Refresh(Card(1, 114, 6, 3), nullptr);
    EXPECT_FALSE(ButtonShown("10_Upgrade"));
    EXPECT_TRUE(ButtonShown("11_UpgradeDisable"));
    EXPECT_TRUE(Shown("6_Fixed/20_Use"));
    EXPECT_TRUE(dynamic_cast<DeckInfoItem*>(popup->cardInfoItem())->cardInfoGaugeParent()->activeSelf());
}

// The card has the copies and the gold for an upgrade, so the plain "300" shows that the gain is
// left out because of the kind and the layout, not for want of means.
TEST_F(UserCardInfoPopupTest, AFindableCardWithoutButtonsComputesNothing) {
    UserCardInfoPopup* popup = Open(Card(1, 101, 1, 2), Type::kFindable, false);
    EXPECT_FALSE(popup->hasButton());
    auto* item = dynamic_cast<DeckInfoItem*>(popup->cardInfoItem());
    ASSERT_NE(item, nullptr);
    EXPECT_FALSE(item->cardInfoGaugeParent()->activeSelf());
    EXPECT_FALSE(item->cardLevelLabel()->gameObject().activeSelf());
    EXPECT_EQ(Text("4_UnitInfo/5_Stats/0_Line/1_Value"), "300");
    EXPECT_EQ(item->summonCard()->gameObject().parent(), item->summonCardParent()) << "profile parent";
}

TEST_F(UserCardInfoPopupTest, TheMarkAndTheUpgradeBlockAreOptionalButEveryButtonIsRequired) {
    // Takes the layout by value and cuts the first place where the part occurs. The part must be
    // there, since erase throws when find gives npos.
    auto without = [](std::string layout, const std::string& part) {
        layout.erase(layout.find(part), part.size());
        return layout;
    };
    // Each cut takes one neighbouring comma with it, the leading one here and the trailing one for
    // 8_AddStat, so that the rest stays valid JSON.
    std::string layout = without(PopupLayout(true), R"(,{"name":"2_Block"})");
    layout = without(layout, R"({"name":"8_AddStat","components":[{"type":"UISprite"}]},)");
    root = Build(layout);
    auto* popup = root->GetComponent<UserCardInfoPopup>();
    popup->OpenDefaultPopup();
    // Short gold is the state in which the popup would show the block, so the absent object is
    // really put to the test.
    StorageUser::instance().SetGoldInfo(5);
    popup->SetData(Card(1, 101, 1, 2), nullptr, Type::kOwned);
    EXPECT_TRUE(ButtonShown("10_Upgrade"));
    EXPECT_FALSE(log.Contains("part 8 ("));
    EXPECT_FALSE(log.Contains("missing under Popup/5_Buttons/10_Upgrade"));

    std::vector<std::string> misses;
    // The collector holds a reference to the local list and is taken out again before the checks,
    // so it cannot outlive the list.
    LayoutMisses::SetCollector([&misses](const std::string& miss) { misses.push_back(miss); });
    // Cutting "11_" leaves the button in the layout under the name "UpgradeDisable"; without its
    // number it is no longer found as part 11.
    root = Build(without(PopupLayout(true), "11_"));
    root->GetComponent<UserCardInfoPopup>()->OpenDefaultPopup();
    LayoutMisses::SetCollector(nullptr);
    EXPECT_NE(std::ranges::find(misses, "part 11 (GameObject) missing under Popup/5_Buttons"), misses.end());
    EXPECT_FALSE(log.Contains("[Layout] part")) << "a part lookup answers none without a log line";
}

TEST_F(UserCardInfoPopupTest, AFusionCardShowsTheFusionRarity) {
    Open(Card(1, 113, 1, 0), Type::kOwned);
    EXPECT_EQ(Text("4_UnitInfo/1_Rarity"), TableUIString::GetUIString(1259));
    EXPECT_EQ(root->Find("4_UnitInfo/2_RarityBg")->GetComponent<engine::UISprite>()->spriteName,
              "battle_deck_info_bg_fusion");
    // A second card without a fusion form's rarity shows that the background follows the card and
    // is not fixed.
    Open(Card(2, 103, 1, 0), Type::kOwned);
    EXPECT_EQ(root->Find("4_UnitInfo/2_RarityBg")->GetComponent<engine::UISprite>()->spriteName,
              "battle_deck_info_bg_rare");
}

TEST_F(UserCardInfoPopupTest, TheUseButtonClosesThePopupBeforeHandingTheCardOver) {
    UserCardInfoPopup* popup = Open(Card(1, 101, 1, 2), Type::kOwned);
    // Starts as true so that the test also fails when the callback is not called at all.
    bool wasOpen = true;
    popup->SetAction([&](std::shared_ptr<CardData>) { wasOpen = popup->isOpen(); }, nullptr, nullptr, nullptr, nullptr);
    root->Find("6_Fixed/20_Use")->GetComponent<engine::UIButton>()->OnPointerClick();
    EXPECT_FALSE(wasOpen);
}

TEST_F(UserCardInfoPopupTest, SavingTheShownUnitTwiceRefusesTheSecondTime) {
    UserCardInfoPopup* popup = Open(Card(1, 101, 1, 2), Type::kOwned);
    EXPECT_TRUE(Shown("10_SaveUnit/0_Default/Off"));
    popup->SaveUnitButtonClick();
    // The key ends in the user number and the value is the card's table number, 101, not its card
    // number, 1.
    EXPECT_EQ(QVPlayerPrefs::GetInt("SaveUnitTableNo_7"), 101);
    EXPECT_TRUE(Shown("10_SaveUnit/0_Default/On"));
    EXPECT_FALSE(Shown("10_SaveUnit/0_Default/Off"));
    popup->SaveUnitButtonClick();
    // The first save gives a toast as well, so the refusal is the second of two.
    ASSERT_EQ(toasts.size(), 2u);
    EXPECT_EQ(toasts[1], TableUIString::GetUIString(942));

    Open(Card(2, 109, 1, 0), Type::kOwned);
    EXPECT_FALSE(Shown("10_SaveUnit")) << "spells have no unit to show";
}

// The save-unit press is the numbered child's own button; a button nested
// deeper in the child is not bound to it.
TEST_F(UserCardInfoPopupTest, OnlyANumberedChildsOwnButtonSavesTheUnit) {
    std::string layout = PopupLayout(true);
    const std::string off = R"({"name":"Off"})";
    // Puts a button on the "Off" object inside 0_Default. Pressing it must leave the preference at
    // 0, the value read while nothing is saved; only the press on 0_Default itself stores 101.
    layout.replace(layout.find(off), off.size(), R"({"name":"Off","components":[{"type":"UIButton"}]})");
    root = Build(layout);
    auto* popup = root->GetComponent<UserCardInfoPopup>();
    popup->OpenDefaultPopup();
    popup->SetData(Card(1, 101, 1, 2), nullptr, Type::kOwned);
    root->Find("10_SaveUnit/0_Default/Off")->GetComponent<engine::UIButton>()->OnPointerClick();
    EXPECT_EQ(QVPlayerPrefs::GetInt("SaveUnitTableNo_7"), 0);
    root->Find("10_SaveUnit/0_Default")->GetComponent<engine::UIButton>()->OnPointerClick();
    EXPECT_EQ(QVPlayerPrefs::GetInt("SaveUnitTableNo_7"), 101);
}

// A spell lacks the unit's extras but keeps the upgrade button, so the two must not be hidden by
// one common condition.
TEST_F(UserCardInfoPopupTest, ASpellHasNoSpecialSlotFusionOrSaveUnitButton) {
    Open(Card(2, 109, 1, 0), Type::kOwned);
    for (const char* button : {"1_Special", "2_Slot", "3_Fusion"}) EXPECT_FALSE(ButtonShown(button)) << button;
    EXPECT_FALSE(Shown("10_SaveUnit"));
    EXPECT_TRUE(ButtonShown("10_Upgrade")) << "a spell still levels up";
}

TEST_F(UserCardInfoPopupTest, AShortExperienceListIsLoggedAndGainsNothing) {
    std::map<size_t, std::string> noExperience;
    // Sets the fifteen columns 20 to 34 to -1, after which the popup finds too few entries in the
    // experience list. The edit comes before Open so that the card is drawn from the changed row.
    for (size_t column = 20; column < 35; ++column) noExperience[column] = "-1";
    EditRow("tabledata/53_CardUpgradeCost", 1, noExperience);
    Open(Card(1, 101, 1, 2), Type::kOwned);
    EXPECT_TRUE(log.Contains("[UserCardInfoPopup] SetData, upgradeCostTableData.upgradeEXPList is not enough"));
    EXPECT_EQ(Text("7_Exp"), "+0");
    EXPECT_TRUE(ButtonShown("10_Upgrade")) << "the rest of the upgrade state stands";
    EXPECT_FALSE(Shown("5_Buttons/10_Upgrade/2_Block"));
}

// Gold is compared with the cost as numbers: any gold covers a cost below 0.
TEST_F(UserCardInfoPopupTest, AnyGoldCoversANegativeCost) {
    // Column 5 holds the gold cost. Taken as an unsigned 64-bit number, -2 would become
    // 18446744073709551614, and the user's 100 gold would seem too little.
    EditRow("tabledata/53_CardUpgradeCost", 1, {{5, "-2"}});
    Open(Card(1, 101, 1, 2), Type::kOwned);
    EXPECT_FALSE(Shown("5_Buttons/10_Upgrade/2_Block"));
    EXPECT_EQ(Text("5_Buttons/10_Upgrade/1_Cost"), "-2");
    EXPECT_TRUE(Shown("7_Exp"));
}

// A card the server sends at level 0 has no entry of its level in any
// per-level list: no gained experience and no stats of its level, and
// nothing is read before a list's start.
TEST_F(UserCardInfoPopupTest, ACardAtLevelZeroReadsNoEntryOfItsLevel) {
    Open(Card(1, 101, 0, 2), Type::kOwned);
    EXPECT_TRUE(log.Contains("[UserCardInfoPopup] SetData, upgradeCostTableData.upgradeEXPList is not enough"));
    EXPECT_EQ(Text("7_Exp"), "+0");
    // The label is blank rather than "300" or a bare gain, although two copies are held.
    EXPECT_EQ(Text("4_UnitInfo/5_Stats/0_Line/1_Value"), "");
}

// The save-unit parent with a look of card 101's own beside the default.
std::string SaveUnitLooks(std::string layout, bool withDefault) {
    // This text must equal the one in PopupLayout character for character, line breaks and indents
    // included; otherwise find gives npos and replace throws.
    const std::string defaultLook = R"({"name":"0_Default","components":[{"type":"UIButton"},
        {"type":"SwitchingObject","switchingObjectArray":[{"object":"10_SaveUnit/0_Default/Off"},{"object":"10_SaveUnit/0_Default/On"}]}],
        "children":[{"name":"Off"},{"name":"On"}]})";
    // The name starts with the table number of the card the look belongs to, 101. The switching
    // paths are written from the popup's root, so they name this look and not the default.
    const std::string ownLook = R"({"name":"101_Knight","components":[{"type":"UIButton"},
        {"type":"SwitchingObject","switchingObjectArray":[{"object":"10_SaveUnit/101_Knight/Off"},{"object":"10_SaveUnit/101_Knight/On"}]}],
        "children":[{"name":"Off"},{"name":"On"}]})";
    const size_t at = layout.find(defaultLook);
    return layout.replace(at, defaultLook.size(), withDefault ? defaultLook + "," + ownLook : ownLook);
}

TEST_F(UserCardInfoPopupTest, ACardWithALookOfItsOwnShowsOnlyThatLookAndOthersTheDefault) {
    // Builds the layout anew for each card, while the saved preference carries over from one to
    // the next.
    auto open = [&](std::shared_ptr<CardData> card) {
        root = Build(SaveUnitLooks(PopupLayout(true), true));
        auto* popup = root->GetComponent<UserCardInfoPopup>();
        popup->OpenDefaultPopup();
        popup->SetData(std::move(card), nullptr, Type::kOwned);
        return popup;
    };
    open(Card(1, 101, 1, 2));
    EXPECT_TRUE(Shown("10_SaveUnit/101_Knight"));
    EXPECT_FALSE(Shown("10_SaveUnit/0_Default"));
    EXPECT_TRUE(Shown("10_SaveUnit/101_Knight/Off"));
    root->Find("10_SaveUnit/101_Knight")->GetComponent<engine::UIButton>()->OnPointerClick();
    EXPECT_EQ(QVPlayerPrefs::GetInt("SaveUnitTableNo_7"), 101);
    EXPECT_TRUE(Shown("10_SaveUnit/101_Knight/On"));
    ASSERT_EQ(toasts.size(), 1u);
    // Text 942 is the refusal of a repeated save, so the first press on the card's own look must
    // give another one.
    EXPECT_NE(toasts[0], TableUIString::GetUIString(942));

    open(Card(2, 102, 1, 0));
    EXPECT_TRUE(Shown("10_SaveUnit/0_Default"));
    EXPECT_FALSE(Shown("10_SaveUnit/101_Knight"));
    // Table number 101 is still stored from the first half of the test, so the default look has to
    // compare it with the card shown, 102, to stay off.
    EXPECT_TRUE(Shown("10_SaveUnit/0_Default/Off")) << "card 102 is not the saved unit";
}

TEST_F(UserCardInfoPopupTest, ASaveUnitParentWithoutTheDefaultLookIsLoggedAtTheFirstOpening) {
    root = Build(SaveUnitLooks(PopupLayout(true), false));
    auto* popup = root->GetComponent<UserCardInfoPopup>();
    // Checked between building and opening to pin down the moment: the looks are gathered at the
    // first opening, not when the layout is built.
    EXPECT_FALSE(log.Contains("not contain SAVE_UNIT_BUTTON_SWITCHING_OBJECT_DEFAULT"));
    popup->OpenDefaultPopup();
    EXPECT_TRUE(log.Contains("[UserCardInfoPopup] OnInitialize, _saveUnitButtonSwitchingObjectDictionary not contain "
                             "SAVE_UNIT_BUTTON_SWITCHING_OBJECT_DEFAULT"));
    popup->SetData(Card(2, 102, 1, 0), nullptr, Type::kOwned);
    EXPECT_FALSE(Shown("10_SaveUnit/101_Knight")) << "no look for a card without one";
}

// Bundles as the download leaves them: the fixture's own files, and a
// picture at every other path of the "<bundle>/<asset>" form; installed for
// the test's length.
class PictureBundles : public BundleAssetSource {
public:
    // Remembers the source in use before replacing it. The release comes after the switch so that
    // resources loaded earlier are fetched again, now from this source.
    PictureBundles() : installed_(ResourceLoader::bundleSource()) {
        ResourceLoader::SetBundleSource(this);
        ResourceLoader::ReleaseAllResource();
    }
    ~PictureBundles() override {
        // Restores first and releases second, so that pictures made here do not stay behind for
        // later tests. The earlier source is only pointed to, not owned, and must live longer than
        // this object.
        ResourceLoader::SetBundleSource(installed_);
        ResourceLoader::ReleaseAllResource();
    }
    int loadedBundleCount() const override { return 1; }
    std::shared_ptr<engine::Asset> GetAssetBundleResource(const std::string& bundle, const std::string& asset) override {
        // The fixture's own files win. Any other path gets a 1x1 texture named after the asset, so
        // a picture comes back even for a wrong path, and a test has to check the name to know
        // which one was asked for.
        if (auto own = engine::Engine::Current().resources().LoadAsset(bundle + "/" + asset)) return own;
        return std::make_shared<engine::Texture>(asset, 1, 1);
    }

private:
    BundleAssetSource* installed_;
};

// The shipped card 114 has a skill: its icon comes from the bundle its
// route names, beside the skill's name and description; card 101 has none.
TEST_F(UserCardInfoPopupTest, ASkillShowsItsIconFromItsBundleBesideItsNameAndDescription) {
    // Has to stand before Open, which loads the icon, and stays installed until the end of the
    // test.
    PictureBundles bundles;
    Open(Card(1, 114), Type::kInfo);
    EXPECT_TRUE(Shown("4_UnitInfo/7_Skill"));
    const auto& icon = root->Find("4_UnitInfo/7_Skill/1_Icon")->GetComponent<engine::UITexture>()->mainTexture;
    // Ends the test on a missing icon, since its name is read next; the message gives the route
    // and resource name that were looked up.
    ASSERT_NE(icon, nullptr) << TableCard::GetSkillIconRoute(114) + TableCard::GetSkillIconlResourceName(114);
    EXPECT_EQ(icon->name(), "skill_frostbite");
    EXPECT_EQ(Text("4_UnitInfo/7_Skill/2_Name"), TableCard::GetSkillNameText(114));
    EXPECT_EQ(Text("4_UnitInfo/7_Skill/3_Desc"), TableCard::GetSkillDescriptionText(114));
    EXPECT_FALSE(log.Contains("Bundle fullPath is Wrong"));

    Open(Card(2, 101), Type::kInfo);
    // The layout leaves 7_Skill active, so it is the popup that hides it for a card without a
    // skill.
    EXPECT_FALSE(Shown("4_UnitInfo/7_Skill"));
}

TEST_F(UserCardInfoPopupTest, ANewCardOpensItsStory) {
    // The list is kept per user, 7 here, and holds card numbers: 1 is the card opened below, whose
    // table number is 101. It is filled before the popup opens so that the card counts as new.
    QVPlayerPrefs::AddList("newCardList7", uint64_t{1}, false);
    Open(Card(1, 101, 1, 2), Type::kOwned);
    EXPECT_TRUE(Shown("4_UnitInfo/4_Story"));
    root->Find("4_UnitInfo/4_Story")->GetComponent<engine::UIButton>()->OnPointerClick();
    // The press takes the story button away from the popup that is still open, without a new
    // SetData from the test.
    EXPECT_FALSE(Shown("4_UnitInfo/4_Story"));
}

}  // namespace
