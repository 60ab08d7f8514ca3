/*
 * Builds small JSON layouts for the deck buttons and the deck's card item, feeds the components
 * through SetData and reads back labels, active flags, widths and reported clicks. A layout lists
 * just the parts a test wants the component to have, so leaving a child out is itself a case.
 * Clicks enter through the UIButton on the same object and come out of the callback given to
 * SetData. The card item tests also need the repository's card layout and the information popups,
 * which are set up before the card is made and tapped.
 */
#include <gtest/gtest.h>

#include "CardsFixture.h"
#include "cards/deck/DeckButtons.h"
#include "cards/info/UserCardInfoPopup.h"
#include "widgets/InGameCard.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Widgets.h"
#include "framework/LayoutMisses.h"

namespace {

using namespace krov;
using testsupport::CardsFixture;

class DeckButtonsTest : public CardsFixture {};

TEST_F(DeckButtonsTest, ADeckTabShowsTwoDigitsAndReportsItsDeck) {
    auto* root = Build(R"({"name":"Tab","components":[{"type":"UIButton"},{"type":"DeckSlotButton"}],"children":[
        {"name":"1_Select"},{"name":"2_Label","components":[{"type":"UILabel"}]},{"name":"3_Lock"},
        {"name":"10_Space","components":[{"type":"UIWidget"}]}]})");
    auto* tab = root->GetComponent<DeckSlotButton>();
    std::vector<int> clicked;
    // Deck 3 is selected, deck 12 is locked and deck -3 is neither, so each flag is seen both on
    // and off. The text "-03" shows that the padding counts digits and leaves the sign out of the
    // two places.
    for (const auto& [deck, text] : std::vector<std::pair<int, std::string>>{{3, "03"}, {12, "12"}, {-3, "-03"}}) {
        tab->SetData(deck, deck == 3, deck == 12, [&](int no) { clicked.push_back(no); });
        EXPECT_EQ(root->Find("2_Label")->GetComponent<engine::UILabel>()->text(), text);
        EXPECT_EQ(root->Find("1_Select")->activeSelf(), deck == 3);
        EXPECT_EQ(root->Find("3_Lock")->activeSelf(), deck == 12);
        // SetData leaves the spacing part hidden; ResetSpace is what shows it, as the next test
        // checks.
        EXPECT_FALSE(root->Find("10_Space")->activeSelf());
        root->GetComponent<engine::UIButton>()->OnPointerClick();
    }
    // One entry per round proves that a later SetData replaces the earlier callback instead of
    // adding to it, and that a locked tab still reports its tap.
    EXPECT_EQ(clicked, (std::vector<int>{3, 12, -3}));

    // Tabs without a label, lock or spacing (the battle menu's) are whole layouts.
    std::vector<std::string> misses;
    // The collector writes into a local vector by reference, so it has to be taken out again
    // before this test returns.
    LayoutMisses::SetCollector([&misses](const std::string& miss) { misses.push_back(miss); });
    auto* bare = Build(R"({"name":"Bare","components":[{"type":"UIButton"},{"type":"DeckSlotButton"}],
        "children":[{"name":"1_Select"}]})");
    // Locked is true although there is no lock child, and the callback is empty: both have to be
    // accepted without a recorded layout miss.
    bare->GetComponent<DeckSlotButton>()->SetData(1, false, true, nullptr);
    bare->GetComponent<DeckSlotButton>()->ResetSpace();
    EXPECT_FALSE(bare->Find("1_Select")->activeSelf());

    // Here the select object is named by the selectObj field instead of being the child with
    // number 1, and it must follow the selected flag in both directions.
    auto* linked = Build(R"({"name":"Linked","components":[{"type":"UIButton"},{"type":"DeckSlotButton","selectObj":"Frame"}],
        "children":[{"name":"Frame"}]})");
    linked->GetComponent<DeckSlotButton>()->SetData(2, false, false, nullptr);
    EXPECT_FALSE(linked->Find("Frame")->activeSelf()) << "without part 1 the linked select object stays";
    linked->GetComponent<DeckSlotButton>()->SetData(2, true, false, nullptr);
    EXPECT_TRUE(linked->Find("Frame")->activeSelf());
    LayoutMisses::SetCollector(nullptr);
    EXPECT_EQ(misses, std::vector<std::string>{});
}

TEST_F(DeckButtonsTest, ResettingTheSpaceFitsTheLabelAndTheSelectedFramesMargins) {
    auto* root = Build(R"({"name":"Tab","components":[{"type":"UIButton"},{"type":"DeckSlotButton"}],"children":[
        {"name":"1_Select","components":[{"type":"UISprite","leftAnchorAbsolute":-12,"rightAnchorAbsolute":8}]},
        {"name":"2_Label","components":[{"type":"UILabel","width":40}]},
        {"name":"10_Space","components":[{"type":"UIWidget","width":5}]}]})");
    auto* tab = root->GetComponent<DeckSlotButton>();
    tab->SetData(1, true, false, nullptr);
    tab->ResetSpace();
    // The label's 40 plus the frame's margins of 12 on the left and 8 on the right give 60. The
    // left anchor is negative because it reaches outwards, so its size counts. The old width of 5
    // is replaced, not added to.
    EXPECT_EQ(root->Find("10_Space")->GetComponent<engine::UIWidget>()->width, 60);
    EXPECT_TRUE(root->Find("10_Space")->activeSelf());

    // The label is optional, and so is a sprite on the select object: what a tab lacks adds no width.
    auto* unlabelled = Build(R"({"name":"Tab","components":[{"type":"UIButton"},{"type":"DeckSlotButton"}],"children":[
        {"name":"1_Select","components":[{"type":"UISprite","leftAnchorAbsolute":-12,"rightAnchorAbsolute":8}]},
        {"name":"10_Space","components":[{"type":"UIWidget","width":5}]}]})");
    unlabelled->GetComponent<DeckSlotButton>()->SetData(1, true, false, nullptr);
    unlabelled->GetComponent<DeckSlotButton>()->ResetSpace();
    // Only the margins are left: 12 + 8 = 20.
    EXPECT_EQ(unlabelled->Find("10_Space")->GetComponent<engine::UIWidget>()->width, 20);
    auto* plain = Build(R"({"name":"Tab","components":[{"type":"UIButton"},{"type":"DeckSlotButton"}],"children":[
        {"name":"1_Select"},{"name":"2_Label","components":[{"type":"UILabel","width":40}]},
        {"name":"10_Space","components":[{"type":"UIWidget","width":5}]}]})");
    plain->GetComponent<DeckSlotButton>()->SetData(1, true, false, nullptr);
    plain->GetComponent<DeckSlotButton>()->ResetSpace();
    // Only the label is left: 40, since a select object without a sprite has no margins to read.
    EXPECT_EQ(plain->Find("10_Space")->GetComponent<engine::UIWidget>()->width, 40);
}

TEST_F(DeckButtonsTest, ADeckTypeButtonNeedsSetUpAndIgnoresTapsWhileSelected) {
    auto* root = Build(R"({"name":"Type","components":[{"type":"UIButton"},{"type":"DeckTypeButton"}],"children":[
        {"name":"1_Label","components":[{"type":"UILabel"}]},{"name":"2_Selected"}]})");
    auto* button = root->GetComponent<DeckTypeButton>();
    std::vector<std::pair<int, int>> clicked;
    auto action = [&](int tier, int index) { clicked.emplace_back(tier, index); };
    // SetData before Initialize must log and leave the label empty, so the order of the two calls
    // is part of the button's contract.
    button->SetData(2, 7, 1, action);
    EXPECT_TRUE(log.Contains("[DeckTypeButton] SetData, Need to initialize."));
    EXPECT_EQ(root->Find("1_Label")->GetComponent<engine::UILabel>()->text(), "");

    button->Initialize();
    button->SetData(2, 7, 1, action);
    EXPECT_EQ(root->Find("1_Label")->GetComponent<engine::UILabel>()->text(), "07");
    // The selected state swallows the tap; the same tap after ChangeState(false) goes through,
    // which shows that the callback was kept meanwhile.
    button->ChangeState(true);
    root->GetComponent<engine::UIButton>()->OnPointerClick();
    EXPECT_TRUE(clicked.empty());
    button->ChangeState(false);
    root->GetComponent<engine::UIButton>()->OnPointerClick();
    // The callback gets the first and third arguments of SetData, 2 and 1. The second, 7, is only
    // what the label shows, as "07".
    EXPECT_EQ(clicked, (std::vector<std::pair<int, int>>{{2, 1}}));
}

TEST_F(DeckButtonsTest, AWaveButtonShowsItsNumberAndState) {
    auto* root = Build(R"({"name":"Wave","components":[{"type":"UIButton"},{"type":"DeckSettingInformationWaveNoButton"}],
        "children":[{"name":"1_Label","components":[{"type":"UILabel"}]},{"name":"2_Selected"}]})");
    auto* button = root->GetComponent<DeckSettingInformationWaveNoButton>();
    int clicked = 0;
    button->SetData(4, [&](int wave) { clicked = wave; });
    button->SetState(true);
    // A wave number is shown as it is, without the leading zero that a deck tab or deck type gets.
    EXPECT_EQ(root->Find("1_Label")->GetComponent<engine::UILabel>()->text(), "4");
    EXPECT_TRUE(root->Find("2_Selected")->activeSelf());
    root->GetComponent<engine::UIButton>()->OnPointerClick();
    EXPECT_EQ(clicked, 4);
}

TEST_F(DeckButtonsTest, ADeckCardItemShowsItsCardAndOpensItsInformationWithoutButtons) {
    CopyRepositoryLayout("UIUnitCard/SummonCard");
    BuildCardInfoPopups();
    auto* withButtons = PopupBase::GetPopup<UserCardInfoPopup>(UIPopupNo::kUserCardInfoPopup);
    auto* withoutButtons = PopupBase::GetPopup<UserCardInfoPopup>(UIPopupNo::kUserCardInfoPopupWithoutButton);
    ASSERT_NE(withoutButtons, nullptr);

    auto* root = Build(R"({"name":"Card","components":[{"type":"SimpleInfoDeckCardItem"}],
        "children":[{"name":"1_CardParent"}]})");
    auto* item = root->GetComponent<SimpleInfoDeckCardItem>();
    engine::GameObject* parent = root->Find("1_CardParent");
    // The scale starts at 2 so that the check for 1 below proves SetData resets it.
    parent->SetLocalScale({2, 2, 2});
    const auto card = Card(7, 104);
    item->SetData(card);
    ASSERT_NE(item->summonCard(), nullptr) << "the card face is made under part 1";
    EXPECT_EQ(item->summonCard()->gameObject().parent(), parent);
    EXPECT_EQ(item->summonCard()->cardData(), card);
    EXPECT_FLOAT_EQ(parent->localScale().x, 1);
    item->SetCardTransScale(0.6f);
    EXPECT_FLOAT_EQ(parent->localScale().x, 0.6f);
    EXPECT_FLOAT_EQ(parent->localScale().y, 0.6f);
    // SetCardTransScale applies its value to x and y only and leaves z at 0.
    EXPECT_FLOAT_EQ(parent->localScale().z, 0);

    item->summonCard()->ButtonClick();
    EXPECT_TRUE(withoutButtons->isOpen());
    // The popup with buttons is guarded against null here because the test asserts only the other
    // one's presence.
    EXPECT_FALSE(withButtons && withButtons->isOpen());
    EXPECT_EQ(withoutButtons->cardData(), card);
    EXPECT_EQ(withoutButtons->currentItemType(), DeckInfoItem::CardInfoItemType::kInfo);
    PopupBase::DestroyAllView();
}

// The recommended decks stay open under the card's information, which fades and scales in.
TEST_F(DeckButtonsTest, ADeckCardsInformationOpensOverTheOpenPopupWithFadeAndScale) {
    CopyRepositoryLayout("UIUnitCard/SummonCard");
    BuildCardInfoPopups();
    auto* under = PopupBase::GetPopup<UserCardInfoPopup>(UIPopupNo::kUserCardInfoPopup);
    auto* information = PopupBase::GetPopup<UserCardInfoPopup>(UIPopupNo::kUserCardInfoPopupWithoutButton);
    ASSERT_NE(under, nullptr);
    ASSERT_NE(information, nullptr);
    // The popup underneath is opened first, so that the card's information has something to open
    // over and to return to.
    under->OpenDefaultPopup();

    auto* root = Build(R"({"name":"Card","components":[{"type":"SimpleInfoDeckCardItem"}],
        "children":[{"name":"1_CardParent"}]})");
    auto* item = root->GetComponent<SimpleInfoDeckCardItem>();
    item->SetData(Card(7, 104));
    ASSERT_NE(item->summonCard(), nullptr);
    item->summonCard()->ButtonClick();

    EXPECT_TRUE(under->isOpen()) << "an independent popup leaves the one under it open";
    EXPECT_EQ(PopupBase::current(), information);
    // No frame is stepped after the tap, so these are the values the opening animation starts
    // from: a scale of 0.01 and an alpha of 0.05.
    EXPECT_FLOAT_EQ(information->gameObject().localScale().x, 0.01f) << "it scales in";
    EXPECT_FLOAT_EQ(information->gameObject().GetComponent<engine::UIPanel>()->alpha(), 0.05f) << "it fades in";
    information->ClosePopup();
    EXPECT_EQ(PopupBase::current(), under) << "closing it goes back to the popup under it";
    PopupBase::DestroyAllView();
}

}  // namespace
