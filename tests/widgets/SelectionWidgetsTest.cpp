/*
 * Builds small widget trees from inline JSON, drives the choice list, category bar, slot item and
 * switching widgets through their public calls and simulated clicks, and reads the result back
 * from the tree. Values and tab indexes reported by the widgets are collected in fixture vectors,
 * so a test can tell a change on screen from a callback. Nothing in the fixtures answers those
 * callbacks; a test that wants the owner's reply makes the next SetData call itself. Where an
 * error message is expected, the log capture is created before the call that should write it.
 */
#include <gtest/gtest.h>

#include "engine/Log.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Widgets.h"
#include "widgets/SelectionWidgets.h"
#include "WidgetFixture.h"

namespace {

using krov::ChoiceList;
using krov::CommonCategoryParent;
using Setting = krov::CommonCategoryParent::CategoryButtonSettingData;

// The list copies the inactive child named by choiceListItem once per value and puts the copies
// under 10_Rows. The two arrows below 2_Open show its state: 2_Down is active while the list is
// closed, 1_Up while it is open.
constexpr const char* kChoiceLayout = R"({"name":"Sort","components":[{"type":"ChoiceList","choiceListItem":"Row"}],
  "children":[
    {"name":"Row","active":false,"components":[{"type":"ChoiceListItem"}],"children":[
        {"name":"0_Back","components":[{"type":"UIButton"},{"type":"UISprite"}]},
        {"name":"1_Label","components":[{"type":"UILabel"}]},
        {"name":"2_Selected"}]},
    {"name":"0_Frame","components":[{"type":"UISprite"}]},
    {"name":"1_Value","components":[{"type":"UILabel"}]},
    {"name":"2_Open","components":[{"type":"UIButton"}],"children":[{"name":"1_Up"},{"name":"2_Down"}]},
    {"name":"10_Rows","components":[{"type":"UIGrid","arrangement":"Vertical","cellHeight":50}]}]})";

// The select action only records the value and never calls SetData back, so tests can observe the
// list while it still waits for its owner.
class ChoiceListTest : public testsupport::WidgetFixture {
protected:
    ChoiceListTest() {
        root = Build(kChoiceLayout);
        choice = root->GetComponent<ChoiceList>();
        choice->SetItemSelectAction([this](int value) { selected.push_back(value); });
    }
    // Adds the entries one by one because row order follows insertion order. SetData takes a
    // pointer, so each test keeps the returned map in a local variable across its calls.
    static ChoiceList::ChoiceValues Values(std::initializer_list<std::pair<int, std::string>> entries) {
        ChoiceList::ChoiceValues values;
        for (auto& [value, text] : entries) values.Add(value, text);
        return values;
    }
    std::string Label() const { return root->Find("1_Value")->GetComponent<engine::UILabel>()->text(); }
    // The list keeps surplus rows and hides them, so the size of its row list is not the number on
    // show. activeSelf reads a row's own flag, which makes the count work even while the closed
    // list hides 10_Rows above it.
    int ShownRows() const {
        int shown = 0;
        for (auto& row : choice->choiceListItemList()) shown += row->gameObject().activeSelf() ? 1 : 0;
        return shown;
    }
    // Calls the button's handler directly instead of going through engine input. The path must
    // exist and carry a UIButton, since neither lookup is checked.
    void Click(const std::string& path) { root->Find(path)->GetComponent<engine::UIButton>()->OnPointerClick(); }

    engine::GameObject* root;
    ChoiceList* choice;
    std::vector<int> selected;
};

TEST_F(ChoiceListTest, RowsFollowTheMapsInsertionOrderAndShrinkWithIt) {
    // The keys are out of numeric order on purpose: sorted rows would start with 10 and "a", but
    // insertion order puts 50 and "e" first. Key 30 was added third, so the selected row is index
    // 2.
    auto five = Values({{50, "e"}, {10, "a"}, {30, "c"}, {20, "b"}, {40, "d"}});
    choice->SetData(&five, 30);
    ASSERT_EQ(choice->choiceListItemList().size(), 5u);
    EXPECT_EQ(choice->choiceListItemList()[0]->labelText(), "e");
    EXPECT_EQ(choice->choiceListItemList()[0]->itemValue(), 50);
    EXPECT_TRUE(choice->choiceListItemList()[2]->isSelect());
    EXPECT_EQ(Label(), "c");

    // Three values reuse the first three of the five rows and the other two are hidden. Value 1
    // was added second, so the selection is now expected at row 1 although 1 is the smallest key.
    auto three = Values({{3, "x"}, {1, "y"}, {2, "z"}});
    choice->SetData(&three, 1);
    EXPECT_EQ(choice->choiceListItemList().size(), 5u) << "rows are kept";
    EXPECT_EQ(ShownRows(), 3);
    EXPECT_EQ(choice->choiceListItemList()[1]->labelText(), "y");
    EXPECT_TRUE(choice->choiceListItemList()[1]->isSelect());
    EXPECT_FALSE(choice->choiceListItemList()[0]->isSelect());
    EXPECT_EQ(Label(), "y");
}

TEST_F(ChoiceListTest, OpeningAndChoosingOnlyReportsTheValue) {
    auto values = Values({{1, "one"}, {2, "two"}});
    choice->SetData(&values, 1);
    EXPECT_FALSE(root->Find("10_Rows")->activeSelf());
    EXPECT_TRUE(root->Find("2_Open/2_Down")->activeSelf());
    Click("2_Open");
    EXPECT_TRUE(choice->isListOpen());
    EXPECT_TRUE(root->Find("10_Rows")->activeSelf());
    EXPECT_TRUE(root->Find("2_Open/1_Up")->activeSelf());
    EXPECT_FALSE(root->Find("2_Open/2_Down")->activeSelf());

    // The rows are reached through the grid's children, which shows that the copies really sit
    // under 10_Rows, in the same order as the values.
    auto rows = root->Find("10_Rows")->children();
    rows[0]->Find("0_Back")->GetComponent<engine::UIButton>()->OnPointerClick();
    EXPECT_TRUE(selected.empty()) << "the current value does nothing";
    // Row 1 holds value 2. Choosing it only runs the action: the list stays open and currentValue
    // stays 1 until the owner accepts the choice.
    rows[1]->Find("0_Back")->GetComponent<engine::UIButton>()->OnPointerClick();
    EXPECT_EQ(selected, std::vector<int>{2});
    EXPECT_TRUE(choice->isListOpen()) << "open until the owner answers";
    EXPECT_EQ(choice->currentValue(), 1);
    // This is the owner's answer. SetData with the new value both closes the list and changes the
    // label, so an owner that refuses a choice must also call something to close it.
    choice->SetData(&values, 2);
    EXPECT_FALSE(choice->isListOpen());
    EXPECT_EQ(Label(), "two");
}

TEST_F(ChoiceListTest, UnknownCurrentValueShowsADash) {
    auto values = Values({{1, "one"}});
    engine::LogCapture log;
    // Value 7 has no entry, so there is no text for the label; a dash stands in for it and the
    // miss is logged.
    choice->SetData(&values, 7);
    EXPECT_EQ(Label(), "-");
    EXPECT_TRUE(log.Contains("[ChoiceList] SetData, _choiceValueDictionary not contain value. value= "));
}

TEST_F(ChoiceListTest, DisabledListGreysOutShowsADashAndCannotOpen) {
    auto values = Values({{1, "one"}, {2, "two"}});
    choice->SetData(&values, 2);
    // Opened first, so the next call has to close a list that is really open.
    Click("2_Open");
    choice->SetEnable(false);
    EXPECT_FALSE(choice->isListOpen());
    EXPECT_EQ(Label(), "-");
    EXPECT_EQ(root->Find("0_Frame")->GetComponent<engine::UISprite>()->color, (engine::Color{0.5f, 0.5f, 0.5f, 1}));
    Click("2_Open");
    EXPECT_FALSE(choice->isListOpen());
    // No new SetData is made here, so "two" can come back only if the list kept value 2 while it
    // showed the dash.
    choice->SetEnable(true);
    EXPECT_EQ(Label(), "two");
    EXPECT_EQ(root->Find("0_Frame")->GetComponent<engine::UISprite>()->color, engine::Color::White());
}

TEST_F(ChoiceListTest, MissingRowTemplateKeepsTheLabel) {
    // With no choiceListItem, SetData stops before it reaches the label. The preset text "old"
    // makes that visible: had it carried on, the label would read "one".
    auto* bare = Build(R"({"name":"Bare","components":[{"type":"ChoiceList"}],"children":[
        {"name":"1_Value","components":[{"type":"UILabel","text":"old"}]},
        {"name":"2_Open","components":[{"type":"UIButton"}]},
        {"name":"10_Rows","components":[{"type":"UIGrid"}]}]})");
    auto values = Values({{1, "one"}});
    engine::LogCapture log;
    bare->GetComponent<ChoiceList>()->SetData(&values, 1);
    EXPECT_TRUE(log.Contains("[ChoiceList] SetData, _choiceListItem is null."));
    EXPECT_EQ(bare->Find("1_Value")->GetComponent<engine::UILabel>()->text(), "old");
}

// A row destroyed under the list is made again rather than reached through
// its stale handle; a row template without its row component makes no rows
// and says so, while the current value's label is still shown.
TEST_F(ChoiceListTest, LostRowsAreMadeAgainAndATemplateWithoutARowMakesNone) {
    auto values = Values({{1, "one"}, {2, "two"}, {3, "three"}});
    choice->SetData(&values, 2);
    // Row 1 is destroyed behind the list's back. The step after it gives the engine a frame to
    // finish the destruction, so the next SetData meets a handle whose row is gone.
    engine().Destroy(&choice->choiceListItemList()[1]->gameObject());
    Step();
    choice->SetData(&values, 3);
    // Still three rows, so the lost one was replaced in number and not merely skipped. Row 2 holds
    // value 3, which is now the selected one.
    ASSERT_EQ(choice->choiceListItemList().size(), 3u);
    EXPECT_EQ(ShownRows(), 3);
    EXPECT_EQ(choice->choiceListItemList()[2]->labelText(), "three");
    EXPECT_TRUE(choice->choiceListItemList()[2]->isSelect());
    EXPECT_EQ(Label(), "three");

    // Here the template is found but carries no ChoiceListItem component, unlike the case where no
    // template is named at all. That difference decides whether the label is updated: here it
    // becomes "one".
    auto* plain = Build(R"({"name":"Plain","components":[{"type":"ChoiceList","choiceListItem":"Row"}],"children":[
        {"name":"Row","active":false},
        {"name":"1_Value","components":[{"type":"UILabel"}]},
        {"name":"2_Open","components":[{"type":"UIButton"}]},
        {"name":"10_Rows","components":[{"type":"UIGrid"}]}]})");
    engine::LogCapture log;
    auto* list = plain->GetComponent<ChoiceList>();
    list->SetData(&values, 1);
    EXPECT_TRUE(log.Contains("[ChoiceList] SetData, _choiceListItem has no ChoiceListItem."));
    EXPECT_TRUE(list->choiceListItemList().empty());
    // The useless copy leaves the grid only after a frame, so the children are checked after this
    // step.
    Step();
    EXPECT_TRUE(plain->Find("10_Rows")->children().empty()) << "the copy that is no row is not kept";
    EXPECT_EQ(plain->Find("1_Value")->GetComponent<engine::UILabel>()->text(), "one");
}

// %N is replaced with the tab's name. Each tab carries a caption in its normal and in its selected
// state, and the selected state starts inactive, so captions must also reach labels that are not
// on show.
constexpr const char* kTabButton = R"({"name":"%N","components":[{"type":"UIButton"},{"type":"CommonCategoryButton"}],
  "children":[{"name":"1_Normal","children":[{"name":"Caption","components":[{"type":"UILabel"}]}]},
              {"name":"2_Selected","active":false,"children":[{"name":"Caption","components":[{"type":"UILabel"}]}]}]})";

// Holds a bar of four tabs whose action records each index it is given. The slot item and
// switching tests share the fixture only for its engine and Build; they make their own objects.
class CategoryTest : public testsupport::WidgetFixture {
protected:
    CategoryTest() {
        std::string children;
        // The tabs are created as 3, 1, 2, 4, so a bar that followed child order instead of the
        // number in the name would caption the wrong ones.
        for (const char* name : {"3_Tab", "1_Tab", "2_Tab", "4_Tab"}) {
            std::string button = kTabButton;
            button.replace(button.find("%N"), 2, name);
            children += (children.empty() ? "" : ",") + button;
        }
        root = Build(R"({"name":"Bar","components":[{"type":"CommonCategoryParent"}],"children":[)" + children + "]}");
        bar = root->GetComponent<CommonCategoryParent>();
        bar->Initialize([this](int index) { changes.push_back(index); });
    }
    bool Selected(const std::string& tab) const { return root->Find(tab + "/2_Selected")->activeSelf(); }
    bool Shown(const std::string& tab) const { return root->Find(tab)->activeSelf(); }

    engine::GameObject* root;
    CommonCategoryParent* bar;
    std::vector<int> changes;
};

TEST_F(CategoryTest, TabsFollowTheSettingsInPartOrder) {
    // Five settings meet four buttons. By name order 1_Tab gets 7, 3_Tab gets 9 and 4_Tab gets 10,
    // which leaves "Eleven" without a button.
    std::vector<Setting> settings{{7, "Seven"}, {8, "Eight"}, {9, "Nine"}, {10, "Ten"}, {11, "Eleven"}};
    // The last argument decides whether the action runs for this initial selection: here true
    // records the 7, while the later call with false adds nothing to the changes.
    bar->SetData(&settings, -1, true);
    EXPECT_EQ(bar->currentSelectCategoryIndex(), 7) << "-1 selects the first setting";
    EXPECT_EQ(changes, std::vector<int>{7});
    for (const char* tab : {"1_Tab", "2_Tab", "3_Tab", "4_Tab"}) EXPECT_TRUE(Shown(tab)) << "four buttons for five";
    EXPECT_TRUE(Selected("1_Tab"));
    EXPECT_FALSE(root->Find("1_Tab/1_Normal")->activeSelf());
    EXPECT_EQ(root->Find("3_Tab/2_Selected/Caption")->GetComponent<engine::UILabel>()->text(), "Nine")
        << "inactive labels are captioned too";
    EXPECT_EQ(root->Find("4_Tab/1_Normal/Caption")->GetComponent<engine::UILabel>()->text(), "Ten");

    std::vector<Setting> two{{1, "A"}, {2, "B"}};
    // No setting has index 5, so neither tab is marked, yet 5 is still stored as the current
    // index. The null call below relies on that: it hides the tabs and leaves the 5 in place.
    bar->SetData(&two, 5, false);
    EXPECT_FALSE(Selected("1_Tab"));
    EXPECT_FALSE(Selected("2_Tab")) << "no setting has 5";
    EXPECT_FALSE(Shown("3_Tab"));
    EXPECT_EQ(changes.size(), 1u);

    bar->SetData(nullptr, 1, true);
    EXPECT_FALSE(Shown("1_Tab"));
    EXPECT_EQ(bar->currentSelectCategoryIndex(), 5) << "selection unchanged";
}

TEST_F(CategoryTest, PressingATabSelectsItAndRunsTheActionEvenWhenSelected) {
    std::vector<Setting> settings{{1, "A"}, {2, "B"}};
    // Selects tab 1 without running the action, so the two entries expected at the end come from
    // the two presses alone.
    bar->SetData(&settings, 1, false);
    auto* second = root->Find("2_Tab")->GetComponent<engine::UIButton>();
    second->OnPointerClick();
    EXPECT_TRUE(Selected("2_Tab"));
    EXPECT_FALSE(Selected("1_Tab"));
    second->OnPointerClick();
    EXPECT_EQ(changes, (std::vector<int>{2, 2}));
}

// Records each call of the selection hook, so tests can check that SelectSlot passes its argument
// through to the derived class.
class TestSlot : public krov::SlotItemBase {
public:
    std::vector<bool> selections;

protected:
    void OnSelectSlot(bool isSelect) override { selections.push_back(isSelect); }
};

TEST_F(CategoryTest, SlotItemsBecomeCurrentBeforeTheOwnersHandler) {
    // The layout names the component by string, so the type must be registered before Build runs.
    engine::ComponentRegistry::Global().Register<TestSlot>("TestSlot");
    auto* slot = Build(R"({"name":"Slot","components":[{"type":"UIButton"},{"type":"TestSlot"}],
                           "children":[{"name":"5_Icon"}]})")->GetComponent<TestSlot>();
    EXPECT_EQ(slot->parts().count(5), 1u) << "initialised when created";
    // The current slot is static and outlives a single test, so it is cleared first; otherwise a
    // leftover value could be what the handler sees.
    krov::SlotItemBase::ResetCurrent();
    const krov::SlotItemBase* seen = nullptr;
    engine::EventDelegate handler([&] { seen = krov::SlotItemBase::current(); }, "handler");
    slot->SetSlotEventDelegate(&handler);
    slot->SetSlotEventDelegate(&handler);
    auto* button = slot->gameObject().GetComponent<engine::UIButton>();
    // Setting the same handler twice still leaves two entries on the button. As the handler
    // already finds the slot current, whatever marks it must run earlier in the click list.
    EXPECT_EQ(button->onClick.size(), 2u) << "no entry twice";
    button->OnPointerClick();
    EXPECT_EQ(seen, slot);
    // Passing null empties the click list, and also lets go of the handler, which is local to this
    // test.
    slot->SetSlotEventDelegate(nullptr);
    EXPECT_TRUE(button->onClick.empty());

    slot->SelectSlot(true);
    EXPECT_TRUE(slot->isSelected());
    EXPECT_EQ(slot->selections, std::vector<bool>{true});
    // The two-argument setters write 0 to z, for the scale as well as the position, so a scale of
    // 1, 1 gives 1, 1, 0.
    slot->SetScale(1, 1);
    EXPECT_EQ(slot->gameObject().localScale(), (engine::Vec3{1, 1, 0}));
    slot->SetPosition(3, 4);
    EXPECT_EQ(slot->gameObject().localPosition(), (engine::Vec3{3, 4, 0}));
}

// A slot item whose object carries no button has no click list to fill or
// empty: both calls leave it as it is.
TEST_F(CategoryTest, ASlotItemWithoutAButtonTakesNoDelegate) {
    engine::ComponentRegistry::Global().Register<TestSlot>("TestSlot");
    auto* slot = Build(R"({"name":"Bare","components":[{"type":"TestSlot"}]})")->GetComponent<TestSlot>();
    engine::EventDelegate handler([] {}, "handler");
    slot->SetSlotEventDelegate(&handler);
    slot->SetSlotEventDelegate(nullptr);
    slot->SelectSlot(false);
    EXPECT_EQ(slot->selections, std::vector<bool>{false});
}

TEST_F(CategoryTest, SwitchingObjectShowsExactlyOne) {
    auto* root = Build(R"({"name":"Switch","components":[{"type":"SwitchingObject","switchingObjectArray":[
        {"object":"A"},{"object":"B"},{"object":"C"}]}],"children":[{"name":"A"},{"name":"B"},{"name":"C"}]})");
    auto* switcher = root->GetComponent<krov::SwitchingObject>();
    // Joins the names of the active children, so comparing with "B" checks at once that B is shown
    // and that A and C are hidden.
    auto shown = [&] {
        std::string names;
        for (auto* child : root->children())
            if (child->activeSelf()) names += child->name();
        return names;
    };
    switcher->SetObject(1);
    EXPECT_EQ(shown(), "B");
    engine::LogCapture log;
    // Index 3 is one past the last of three objects. It is logged and B stays on show, whereas -1
    // is accepted and hides all three.
    switcher->SetObject(3);
    EXPECT_TRUE(log.Contains("[SwitchingObject] Setobject, objectIndex over _switchingObjectArray.Length"));
    EXPECT_EQ(shown(), "B");
    switcher->SetObject(-1);
    EXPECT_EQ(shown(), "");
}

}  // namespace
