/*
 * Tests the help index, the topic detail popup it leads to and the button that opens one entry
 * directly. The fixture writes topics and help rows whose texts carry their row number, so an
 * expected string tells which row was read. Tests then open a popup, choose a topic with SetPopup
 * or a click, and compare the entry buttons, the title and the explanation. Entry buttons stay in
 * the list from one topic to the next, so several tests show a bigger topic first to check what is
 * left of it.
 */
#include <gtest/gtest.h>

#include "engine/Log.h"
#include "engine/ui/Containers.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Widgets.h"
#include "story/StoryFixture.h"
#include "story/help/HelpPopups.h"

namespace {

using krov::HelpDetailPopup;
using krov::HelpPopup;
using krov::PopupBase;
using krov::UIPopupNo;

// Topic 1 has five entries (rows 1-5, the third hidden), topic 2 is
// switched off, topic 3 has six entries (rows 11-16), topic 4 three (21-23).
class HelpPopupsTest : public testsupport::StoryFixture {
protected:
    HelpPopupsTest() {
        std::map<int, std::string> texts{{1, "Users"}, {2, "Off"}, {3, "Decks"}, {4, "Cards"}};
        std::vector<Cells> help;
        // Names sit at 100 plus the row and explanations at 200 plus the row, clear of the topic
        // names at 1 to 4. Row 4, for instance, has string 104, entry 4, and string 204, explains
        // 4. A listOrder of 0 is what hides row 3.
        for (int row : {1, 2, 3, 4, 5, 11, 12, 13, 14, 15, 16, 21, 22, 23}) {
            texts[100 + row] = "entry " + std::to_string(row);
            texts[200 + row] = "explains " + std::to_string(row);
            help.push_back({{"no", std::to_string(row)}, {"listOrder", row == 3 ? "0" : "1"},
                            {"listName", std::to_string(100 + row)}, {"explanationString", std::to_string(200 + row)},
                            {"explanationImage", "-1"}});
        }
        WriteUIStrings(texts);
        // A topic's pages start at detailDataBeginNo and number listValue: topic 3, with 11 and 6,
        // covers rows 11 to 16. The helpLinkType of 0 is what switches topic 2 off.
        WriteRows("tabledata/961_HelpControl", {},
                  {{{"no", "1"}, {"helpListName", "1"}, {"listImage", "icon_1"}, {"helpLinkType", "1"},
                    {"listValue", "5"}, {"detailDataBeginNo", "1"}},
                   {{"no", "2"}, {"helpListName", "2"}, {"listImage", "icon_2"}, {"helpLinkType", "0"},
                    {"listValue", "1"}, {"detailDataBeginNo", "1"}},
                   {{"no", "3"}, {"helpListName", "3"}, {"listImage", "icon_3"}, {"helpLinkType", "2"},
                    {"listValue", "6"}, {"detailDataBeginNo", "11"}},
                   {{"no", "4"}, {"helpListName", "4"}, {"listImage", "icon_4"}, {"helpLinkType", "3"},
                    {"listValue", "3"}, {"detailDataBeginNo", "21"}}});
        WriteRows("tabledata/962_Help", {}, help);
        WriteTemplate("SimpleInfo/HelpDetailButton", R"({"name":"Entry","components":[{"type":"UIButton"}],
            "children":[{"name":"1_Select"},{"name":"2_Name","components":[{"type":"UILabel"}]}]})");
        std::string topics;
        // Five buttons for four topics, all with the same preset name, so the fifth can show that
        // a button without a row is not touched.
        for (int i = 0; i < 5; ++i)
            topics += std::string(i ? "," : "") + R"({"name":")" + std::to_string(i) +
                      R"(_Topic","components":[{"type":"UIButton"}],"children":[
                {"name":"1_Name","components":[{"type":"UILabel","text":"template"}]},
                {"name":"2_Icon","components":[{"type":"UISprite"}]}]})";
        // 3_List rests at y 40 while 4_Details rests at 0, which lets the scroll test tell a
        // return to the panel's own start from a return to zero. The HelpButton under Screen lies
        // outside the popups and points at topic 1, order 3.
        auto* root = Build(R"({"name":"UI Root","components":[{"type":"UIRoot"}],"children":[
          {"name":"Popups","components":[{"type":"UIPanel"}],"children":[
            {"name":"401_Help","components":[{"type":"HelpPopup"},{"type":"UIPanel"}],"children":[
              {"name":"1_Topics","children":[)" + topics + R"(]}]},
            {"name":"402_HelpDetail","components":[{"type":"HelpDetailPopup"},{"type":"UIPanel"}],"children":[
              {"name":"2_Name","components":[{"type":"UILabel"}]},
              {"name":"3_List","position":[0,40,0],"components":[{"type":"UIPanel"}],"children":[
                {"name":"Grid","components":[{"type":"UIGrid"}]}]},
              {"name":"4_Details","components":[{"type":"UIPanel"}],"children":[
                {"name":"Text","components":[{"type":"UILabel"}]}]},
              {"name":"5_Back","components":[{"type":"UIButton"}]}]}]},
          {"name":"Screen","children":[{"name":"Help","components":[{"type":"UIButton"},
            {"type":"HelpButton","helpTableNo":1,"detailHelpOrder":3}]}]}]})");
        PopupBase::InitializePopupBase(root->Find("Popups"));
        index = PopupBase::GetPopup<HelpPopup>(UIPopupNo::kHelpPopup);
        detail = PopupBase::GetPopup<HelpDetailPopup>(UIPopupNo::kHelpDetailPopup);
        helpButton = root->Find("Screen/Help");
    }

    // Lists all buttons made so far, including those left from a bigger topic. A hidden one is
    // given as a marker, because its label may still hold an older text.
    std::vector<std::string> Entries() {
        std::vector<std::string> names;
        for (const auto& item : detail->helpDetailItemList())
            names.push_back(item.button->gameObject().activeSelf() ? item.name->text() : "<hidden>");
        return names;
    }

    HelpPopup* index = nullptr;
    HelpDetailPopup* detail = nullptr;
    engine::GameObject* helpButton = nullptr;
};

TEST_F(HelpPopupsTest, TheIndexShowsOneButtonPerRowAndLeavesTheRest) {
    index->OpenPopup(true, false, false);
    const auto& buttons = index->helpButtonList();
    ASSERT_EQ(buttons.size(), 5u);
    EXPECT_EQ(buttons[0].name->text(), "Users");
    EXPECT_EQ(buttons[0].icon->spriteName, "icon_1");
    EXPECT_FALSE(buttons[1].button->gameObject().activeSelf()) << "a topic without link type is hidden";
    // The hidden topic 2 keeps its place, so button 3 still belongs to topic 4.
    EXPECT_EQ(buttons[3].name->text(), "Cards");
    EXPECT_EQ(buttons[4].name->text(), "template") << "a button beyond the rows keeps its state";
}

TEST_F(HelpPopupsTest, ATopicListsItsShownEntriesAndSelectsTheFirst) {
    index->OpenPopup(true, false, false);
    // Button 0 belongs to topic 1; the click closes the index and opens the detail popup on that
    // topic.
    index->helpButtonList()[0].button->OnPointerClick();
    EXPECT_FALSE(index->isOpen());
    ASSERT_TRUE(detail->isOpen());
    EXPECT_EQ(detail->pageName()->text(), "Users");
    EXPECT_EQ(Entries(), (std::vector<std::string>{"entry 1", "entry 2", "<hidden>", "entry 4", "entry 5"}));
    EXPECT_EQ(detail->detailText()->text(), "explains 1");
    const auto& items = detail->helpDetailItemList();
    EXPECT_EQ(items[0].name->effectColor, HelpDetailPopup::SELECTED_OUTLINE) << "the name's outline itself";
    EXPECT_EQ(items[1].name->effectColor, HelpDetailPopup::UNSELECTED_OUTLINE);
    EXPECT_TRUE(items[0].selectObject->activeSelf());
    EXPECT_FALSE(items[1].selectObject->activeSelf());

    // A hidden row keeps its slot as well, so slot 3 is row 4 and slot 2 below is the hidden row
    // 3.
    items[3].button->OnPointerClick();
    EXPECT_EQ(detail->detailText()->text(), "explains 4");
    detail->SelectMenu(2);
    EXPECT_EQ(detail->detailText()->text(), "") << "a hidden entry explains nothing";

    EXPECT_TRUE(detail->backButton()->gameObject().activeSelf());
    detail->backButton()->OnPointerClick();
    EXPECT_FALSE(detail->isOpen());
    EXPECT_TRUE(index->isOpen());
}

// Both scroll panels glide back to their tops when a topic is shown; a
// selected entry's explanation jumps to its top.
TEST_F(HelpPopupsTest, ATopicScrollsBothPanelsBackToTheirTops) {
    detail->OpenPopup(true, false, false);
    engine::GameObject* list = detail->parts().at(3);
    engine::GameObject* details = detail->parts().at(4);
    // Moves both panels well away from where they start, so that the glide back has a distance to
    // cover.
    list->SetLocalPosition({0, 300, 0});
    details->SetLocalPosition({0, 300, 0});
    detail->SetPopup(1, 0, false);
    for (auto* panel : {list, details}) {
        // The fixture's layout has no SpringPanel, so one found here was added by the popup's
        // code.
        auto* spring = panel->GetComponent<engine::SpringPanel>();
        ASSERT_NE(spring, nullptr);
        EXPECT_TRUE(spring->isMoving());
        EXPECT_EQ(spring->strength, 20);
    }
    // The target is the position the list had in the layout, not the origin.
    EXPECT_EQ(list->GetComponent<engine::SpringPanel>()->target, (engine::Vec3{0, 40, 0}));
    for (int frame = 0; frame < 120; ++frame) Step();
    EXPECT_NEAR(list->localPosition().y, 40, 0.5);
    EXPECT_NEAR(details->localPosition().y, 0, 0.5);

    detail->SelectMenu(1);
    // The same spring with a far greater strength than the 20 of the glide; that is what makes the
    // explanation jump.
    EXPECT_EQ(details->GetComponent<engine::SpringPanel>()->strength, 30000);
}

// A topic the tables lack shows no entries and no title, and the missing key is logged.
TEST_F(HelpPopupsTest, ATopicTheTablesLackShowsNothingAndIsLogged) {
    detail->OpenPopup(true, false, false);
    // Shows six entries first, so the missing topic has title, text and buttons to clear away.
    detail->SetPopup(3, 0, false);
    // Made after the valid topic was shown, so the captured text comes from the missing one.
    engine::LogCapture log;
    detail->SetPopup(9, 0, false);
    EXPECT_TRUE(log.Contains("The key is not valid : 9"));
    EXPECT_EQ(detail->pageName()->text(), "");
    EXPECT_EQ(Entries(), (std::vector<std::string>(6, "<hidden>")));
    EXPECT_EQ(detail->detailText()->text(), "");
}

// A topic's pages are the help rows from its first one on, as many as it
// counts: none for a count of 0, and a row past the help table is logged and
// left out while the rows before it are listed.
TEST_F(HelpPopupsTest, ATopicListsExactlyItsCountOfPagesAndLogsOneTheTableLacks) {
    // Replaces the fixture's topics before a popup is opened. Topic 2 now covers rows 22 to 24,
    // and the help rows end at 23.
    WriteRows("tabledata/961_HelpControl", {},
              {{{"no", "1"}, {"helpListName", "1"}, {"helpLinkType", "1"}, {"listValue", "0"}, {"detailDataBeginNo", "1"}},
               {{"no", "2"}, {"helpListName", "3"}, {"helpLinkType", "2"}, {"listValue", "3"},
                {"detailDataBeginNo", "22"}}});
    detail->OpenPopup(true, false, false);
    engine::LogCapture log;
    detail->SetPopup(2, 0, false);
    EXPECT_TRUE(log.Contains("The key is not valid : 24"));
    // The missing row 24 still takes a slot: three buttons exist and the third is hidden.
    EXPECT_EQ(Entries(), (std::vector<std::string>{"entry 22", "entry 23", "<hidden>"}));
    EXPECT_EQ(detail->detailText()->text(), "explains 22");

    // The three buttons made for topic 2 are still there; a count of 0 has to hide them all while
    // the title is set as usual.
    detail->SetPopup(1, 0, false);
    EXPECT_EQ(detail->pageName()->text(), "Users");
    EXPECT_EQ(Entries(), (std::vector<std::string>(3, "<hidden>"))) << "a count of 0 lists no page";
    EXPECT_EQ(detail->detailText()->text(), "");
}

TEST_F(HelpPopupsTest, EntryButtonsAreReusedBetweenTopics) {
    detail->OpenPopup(true, false, false);
    detail->SetPopup(3, 0, false);
    EXPECT_EQ(Entries().size(), 6u);
    // SetPopup was given false as its last argument, and the back button is hidden; it was showing
    // when the topic was reached from the index.
    EXPECT_FALSE(detail->backButton()->gameObject().activeSelf());
    // Topic 4 needs three of the six buttons. The other three are hidden but stay in the list, so
    // its size does not shrink.
    detail->SetPopup(4, 0, false);
    EXPECT_EQ(Entries(), (std::vector<std::string>{"entry 21", "entry 22", "entry 23", "<hidden>", "<hidden>",
                                                   "<hidden>"}));
    EXPECT_EQ(detail->detailText()->text(), "explains 21");
}

// An entry hidden in this topic keeps the row it had in a bigger topic
// shown before; selecting it must not explain that other topic's entry. An
// entry past every button made leaves the first one selected.
TEST_F(HelpPopupsTest, AHiddenOrMissingEntryExplainsNothingOfAnotherTopic) {
    detail->OpenPopup(true, false, false);
    // Puts row 13 into slot 2. Topic 1 then has its hidden row 3 there, so a slot that was not
    // updated would answer with explains 13.
    detail->SetPopup(3, 0, false);
    detail->SetPopup(1, 0, false);
    ASSERT_EQ(Entries()[2], "<hidden>");
    detail->SelectMenu(2);
    EXPECT_EQ(detail->detailText()->text(), "");

    // Order 9 is beyond the six buttons made, which have indexes 0 to 5, so the selection falls to
    // slot 0, row 21.
    detail->SetPopup(4, 9, false);
    EXPECT_EQ(detail->detailText()->text(), "explains 21");
    EXPECT_TRUE(detail->helpDetailItemList()[0].selectObject->activeSelf());
}

TEST_F(HelpPopupsTest, AHelpButtonOpensItsEntryAndStaysHidden) {
    EXPECT_FALSE(helpButton->activeSelf()) << "help buttons on templates hide themselves";
    // The component is called directly, since the object it sits on is inactive.
    helpButton->GetComponent<krov::HelpButton>()->ButtonClick();
    ASSERT_TRUE(detail->isOpen());
    // Order 3 counts from 0 and includes the hidden row 3, so it leads to row 4.
    EXPECT_EQ(detail->detailText()->text(), "explains 4");
    EXPECT_TRUE(detail->helpDetailItemList()[3].selectObject->activeSelf()) << "entry 3 selected after entry 0";
    EXPECT_FALSE(detail->helpDetailItemList()[0].selectObject->activeSelf());
    EXPECT_TRUE(detail->backButton()->gameObject().activeSelf()) << "no popup was open";
}

}  // namespace
