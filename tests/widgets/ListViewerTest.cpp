/*
 * Checks a scrolling list that shows many items with a small set of reused cells. The fixture
 * builds the list from JSON, registers a row component and writes its template, so that a refresh
 * can create cells and hand them their items. Show passes the data and opens the list; Scroll
 * moves the content and steps the engine, after which the tests read cell texts, cell positions
 * and the line offset. A cell keeps its slot in the cell list while the item it shows changes, so
 * the expectations are written per slot. Two further tests cover the view that wraps a list and
 * the page base.
 */
#include <gtest/gtest.h>

#include "engine/Log.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Containers.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Widgets.h"
#include "widgets/ListViewer.h"
#include "widgets/ListViewerViews.h"
#include "WidgetFixture.h"

namespace {

using krov::DataStructBase;
using krov::ListViewerComponent;
using krov::ListViewerLineUpType;
using krov::ListViewerResponsePacketType;
using krov::PageBase;
using krov::SimpleInfoBase;

// The list handles items only as DataStructBase, so TestCell has to cast back to Row to read the
// name. That cast needs the base to be polymorphic.
struct Row : DataStructBase {
    explicit Row(std::string n) : name(std::move(n)) {}
    std::string name;
};
using Rows = std::vector<std::shared_ptr<Row>>;

// Item i is named after its index (a count of 3 gives r0, r1, r2), so a cell's text tells which
// item it holds. A count of zero or less gives an empty list.
Rows MakeRows(int count) {
    Rows rows;
    for (int i = 0; i < count; ++i) rows.push_back(std::make_shared<Row>("r" + std::to_string(i)));
    return rows;
}

// A row that writes its item's name into its label (part 1).
class TestCell : public SimpleInfoBase {
public:
    std::string shown() const { return label_ ? label_->text() : ""; }
    // Lets a test tell a cell that was set up once from one that is set up again by a later
    // refresh or by new data.
    int initializeCount = 0;

protected:
    // The label is looked up once and kept. The part number is the number in front of a child's
    // name, so 1 finds 1_Name. A cell without such a child has no label, which shown and
    // OnSetSimpleInfo allow for.
    void OnInitialize() override {
        ++initializeCount;
        label_ = GetPart<engine::UILabel>(1);
    }
    // Null data, or data that is no Row, casts to null and empties the label. Cells are reused, so
    // skipping the write would leave the text of the previous item on screen.
    void OnSetSimpleInfo(const std::shared_ptr<DataStructBase>& data) override {
        auto row = std::dynamic_pointer_cast<Row>(data);
        if (label_) label_->SetText(row ? row->name : "");
    }

private:
    engine::UILabel* label_ = nullptr;
};

// The button serves the click test and the TweenAlpha the replay test, whose ten steps have to
// outlast the 0.2 duration given here.
constexpr const char* kCellTemplate = R"({"name":"Cell","components":[
    {"type":"UISprite","width":600,"height":100},{"type":"UIButton"},
    {"type":"TweenAlpha","from":0,"to":1,"duration":0.2},{"type":"TestCell"}],
  "children":[{"name":"1_Name","components":[{"type":"UILabel"}]}]})";

// A list 400 high with rows 100 apart: 4 visible lines + 5 = 9 cells.
constexpr const char* kListLayout = R"({"name":"List","children":[
    {"name":"998_NoData","active":false},
    {"name":"999_Cells","position":[0,0,0],"components":[
        {"type":"UIPanel","clipping":"SoftClip","viewSize":[600,400]},
        {"type":"UIScrollView","restrictWithinPanel":false,"dragEffect":"None"}]}]})";

class ListViewerTest : public testsupport::WidgetFixture {
protected:
    // The order matters: TestCell is registered before a template that names it is instantiated,
    // and the gap is set before any data arrives, because a refresh without a gap makes no cells.
    ListViewerTest() {
        engine::ComponentRegistry::Global().Register<TestCell>("TestCell");
        // The list looks for its cell template under SimpleInfo/ plus the name of the packet type,
        // so this one serves RankingSimpleInfo, the type that Show uses.
        WriteTemplate("SimpleInfo/RankingSimpleInfo", kCellTemplate);
        object = Build(kListLayout);
        list = object->AddComponent<ListViewerComponent>();
        list->Initialize();
        list->SetSimpleInfoGap(100, ListViewerLineUpType::Vertical, 1);
    }
    void Show(const Rows& rows, bool forward = true) {
        list->SetDataList(ListViewerResponsePacketType::RankingSimpleInfo, &rows, forward);
        list->Open();
    }
    // The slot is an index into the cell list, not into the data: after scrolling, slot 0 can hold
    // item 9. at() throws for a slot the list does not have, and the cast holds because the
    // template's row component is a TestCell.
    TestCell* Cell(size_t slot) const { return static_cast<TestCell*>(list->simpleInfoList().at(slot).get()); }
    float Y(size_t slot) const { return Cell(slot)->gameObject().localPosition().y; }
    int ShownCells() const {
        int shown = 0;
        for (auto& cell : list->simpleInfoList()) shown += cell->gameObject().activeSelf() ? 1 : 0;
        return shown;
    }
    // Scrolls the content by `dy` (positive: towards later rows) and lets the list react.
    void Scroll(float dy) {
        list->scrollView()->MoveRelative({0, dy, 0});
        Step();
    }
    engine::GameObject* NoData() const { return object->Find("998_NoData"); }

    engine::GameObject* object;
    ListViewerComponent* list;
};

// An empty vector counts as data, unlike a null pointer, which is ignored. It yields no cells and
// turns on the part that the layout starts as inactive; showing two items next, without a Close in
// between, has to turn it off again.
TEST_F(ListViewerTest, EmptyListShowsNoCellAndTheNoDataPart) {
    Show({});
    EXPECT_TRUE(list->simpleInfoList().empty());
    EXPECT_TRUE(NoData()->activeSelf());
    Show(MakeRows(2));
    EXPECT_FALSE(NoData()->activeSelf());
}

// Three items need fewer cells than the nine the list could cache, so there is no spare line to
// recycle. itemCachedCount still reports 9, the capacity, and not the number of cells made.
TEST_F(ListViewerTest, FewerItemsThanCachedCellsMakeOneCellEachAndNeverMoveThem) {
    Show(MakeRows(3));
    ASSERT_EQ(list->simpleInfoList().size(), 3u);
    EXPECT_EQ(list->itemCachedCount(), 9);
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(Cell(i)->shown(), "r" + std::to_string(i));
        EXPECT_FLOAT_EQ(Y(i), -100.0f * static_cast<float>(i));
        EXPECT_EQ(Cell(i)->initializeCount, 1);
    }
    // The same distance moves six lines in a list of 30 items; here the positions have to survive
    // it in both directions.
    Scroll(700);
    Scroll(-700);
    for (size_t i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(Y(i), -100.0f * static_cast<float>(i));
}

// At first slot s holds item s. Once the offset is 6, slots 0 to 5 move below the nine lines and
// take item s + 9: slot 0 shows r9 at -900 and slot 5 shows r14 at -1400, while slot 6 still shows
// r6. Scrolling back has to restore the text and the position together.
TEST_F(ListViewerTest, ScrollingMovesLeavingLinesToTheFarEndAndBack) {
    Show(MakeRows(30));
    ASSERT_EQ(list->simpleInfoList().size(), 9u);
    Scroll(700);  // line 6: lines 0..5 left the view
    EXPECT_EQ(list->preOffsetLineCount(), 6);
    for (size_t slot = 0; slot < 6; ++slot) {
        EXPECT_EQ(Cell(slot)->shown(), "r" + std::to_string(slot + 9));
        EXPECT_FLOAT_EQ(Y(slot), -100.0f * static_cast<float>(slot + 9));
    }
    EXPECT_EQ(Cell(6)->shown(), "r6");
    Scroll(-700);
    EXPECT_EQ(list->preOffsetLineCount(), 0);
    for (size_t slot = 0; slot < 9; ++slot) {
        EXPECT_EQ(Cell(slot)->shown(), "r" + std::to_string(slot));
        EXPECT_FLOAT_EQ(Y(slot), -100.0f * static_cast<float>(slot));
    }
}

// Of the six lines that leave the view, only three find new data: slots 0 to 2 take items 9 to 11.
// Slots 3 to 5 would need items 12 to 14, which do not exist, so they keep both item and place,
// for example slot 3 with r3 at -300.
TEST_F(ListViewerTest, LinesWithoutDataAtTheEndStayWhereTheyAre) {
    Show(MakeRows(12));
    Scroll(700);
    for (size_t slot = 0; slot < 3; ++slot) EXPECT_EQ(Cell(slot)->shown(), "r" + std::to_string(slot + 9));
    for (size_t slot = 3; slot < 6; ++slot) {
        EXPECT_EQ(Cell(slot)->shown(), "r" + std::to_string(slot));
        EXPECT_FLOAT_EQ(Y(slot), -100.0f * static_cast<float>(slot));
    }
}

// The offset is not clamped at zero: pulling 300 past the start with a gap of 100 gives -3. There
// are no items before r0, so the cells must not follow a negative offset.
TEST_F(ListViewerTest, PullingBeyondTheStartMovesNothing) {
    Show(MakeRows(30));
    Scroll(-300);
    EXPECT_EQ(list->preOffsetLineCount(), -3);
    for (size_t slot = 0; slot < 9; ++slot) EXPECT_EQ(Cell(slot)->shown(), "r" + std::to_string(slot));
}

// A gap of zero cannot count the lines that fit: the list refuses to lay
// itself out (and its routine to count lines) instead of dividing by zero,
// and lays out again once it has a gap.
TEST_F(ListViewerTest, AZeroGapIsRefusedInsteadOfDividingByIt) {
    list->SetSimpleInfoGap(0, ListViewerLineUpType::Vertical, 1);
    {
        engine::LogCapture log;
        Show(MakeRows(3));
        EXPECT_TRUE(log.Contains("[ListViewerComponent] Refresh, the list has no scroll panel, gap or column."));
    }
    EXPECT_TRUE(list->simpleInfoList().empty());
    Scroll(300);
    EXPECT_EQ(list->preOffsetLineCount(), 0);
    // The rows are not handed over again: the three cells after Open come from the data that was
    // set while the gap was still zero.
    list->Close();
    list->SetSimpleInfoGap(100, ListViewerLineUpType::Vertical, 1);
    list->Open();
    EXPECT_EQ(list->simpleInfoList().size(), 3u);
}

// A row template that is missing, or that carries no row component, makes no
// cell: the list says which template failed and shows nothing.
TEST_F(ListViewerTest, ARowTemplateThatIsMissingOrNoRowIsReported) {
    WriteTemplate("SimpleInfo/SoundSimpleInfo", R"({"name":"Plain","components":[{"type":"UISprite"}]})");
    // The two types fail in different ways: no template is written for FriendSimpleInfo, while the
    // one for SoundSimpleInfo holds just a sprite. Each pass has its own capture, so a message
    // from the first cannot satisfy the second.
    for (auto type : {ListViewerResponsePacketType::FriendSimpleInfo, ListViewerResponsePacketType::SoundSimpleInfo}) {
        SCOPED_TRACE(krov::EnumName(type));
        Rows rows = MakeRows(3);
        engine::LogCapture log;
        list->SetDataListWithRefresh(type, &rows, true);
        EXPECT_TRUE(log.Contains("[ListViewerComponent] Refresh, cell template is missing or has no SimpleInfoBase. "
                                 "path= SimpleInfo/" +
                                 krov::EnumName(type)));
        EXPECT_TRUE(list->simpleInfoList().empty());
        // The children are counted after a step, so that an object whose removal waits for the end
        // of the frame does not count as a leftover.
        Step();
        EXPECT_EQ(list->simpleViewParent()->childCount(), 0);
    }
}

// A cell destroyed under the list (a cleared parent, a closed screen) is made
// again in its own slot on the next refresh, in its place.
TEST_F(ListViewerTest, ADestroyedCellIsMadeAgainInItsSlot) {
    Show(MakeRows(3));
    // The object goes away without the list being told. Refresh has to fill slot 1 again and not
    // append a cell, so the size stays 3 and the neighbours keep their slots.
    engine().DestroyImmediate(&Cell(1)->gameObject());
    list->Refresh();
    ASSERT_EQ(list->simpleInfoList().size(), 3u);
    ASSERT_NE(Cell(1), nullptr);
    EXPECT_EQ(Cell(1)->shown(), "r1");
    EXPECT_FLOAT_EQ(Y(1), -100);
    EXPECT_TRUE(Cell(1)->gameObject().activeSelf());
}

// With three items and forward false, slot s takes item 2 - s and sits at -100 * (3 - s): slot 0
// shows c at -300 and slot 2 shows a at -100. The first item is still the topmost; only the slots
// count from the bottom up.
TEST_F(ListViewerTest, ReversedListStacksTheLastItemAtTheBottom) {
    Show({std::make_shared<Row>("a"), std::make_shared<Row>("b"), std::make_shared<Row>("c")}, false);
    EXPECT_EQ(Cell(0)->shown(), "c");
    EXPECT_EQ(Cell(1)->shown(), "b");
    EXPECT_EQ(Cell(2)->shown(), "a");
    EXPECT_FLOAT_EQ(Y(0), -300);
    EXPECT_FLOAT_EQ(Y(1), -200);
    EXPECT_FLOAT_EQ(Y(2), -100);
}

// A line is filled before the next one starts: items 0 and 1 share y 0, and item 2 opens the
// second line in the left column, one gap of 100 lower.
TEST_F(ListViewerTest, TwoColumnsSitLeftAndRightOfTheCentre) {
    list->SetSimpleInfoGap(100, ListViewerLineUpType::Vertical, 2);
    Show(MakeRows(3));
    EXPECT_EQ(Cell(0)->gameObject().localPosition(), (engine::Vec3{-320, 0, 0}));
    EXPECT_EQ(Cell(1)->gameObject().localPosition(), (engine::Vec3{320, 0, 0}));
    EXPECT_EQ(Cell(2)->gameObject().localPosition(), (engine::Vec3{-320, -100, 0}));
}

TEST_F(ListViewerTest, NullListChangesNothingAndUpdateRedrawsInPlace) {
    Rows rows = MakeRows(4);
    Show(rows);
    // A null list voids the whole call, type and direction included: a reversed list would put r3
    // into slot 0, and FriendSimpleInfo has no template here. The row type is spelled out because
    // nullptr offers nothing to deduce it from.
    list->SetDataList<Row>(ListViewerResponsePacketType::FriendSimpleInfo, nullptr, false);
    EXPECT_EQ(list->dataList().size(), 4u);
    list->Refresh();
    EXPECT_EQ(Cell(0)->shown(), "r0") << "same template, same direction";

    Rows fresh = {std::make_shared<Row>("r0*"), std::make_shared<Row>("r1*"), std::make_shared<Row>("r3*")};
    const float before = Y(2);
    // The callback looks up the replacement for an old item, and null means there is none. r2 has
    // no r2*, so slot 2 is hidden and the slots after it do not close the gap: r3* is item 2 of
    // the new list but stays in slot 3. After an update, slot and data index can therefore differ.
    list->UpdateDataList<Row>(&fresh, [](const Rows& newList, const std::shared_ptr<Row>& old) -> std::shared_ptr<Row> {
        for (auto& row : newList)
            if (row->name == old->name + "*") return row;
        return nullptr;
    });
    EXPECT_EQ(Cell(0)->shown(), "r0*");
    EXPECT_EQ(Cell(1)->shown(), "r1*");
    EXPECT_FALSE(Cell(2)->gameObject().activeSelf()) << "no new item: hidden";
    EXPECT_FLOAT_EQ(Y(2), before);
    EXPECT_EQ(Cell(3)->shown(), "r3*");
    EXPECT_EQ(list->dataList().size(), 3u);
}

TEST_F(ListViewerTest, ClickMakesTheCellCurrentBeforeTheListAction) {
    Show(MakeRows(3));
    const SimpleInfoBase* seen = nullptr;
    // current() is read inside the action, since a later read could not tell which came first. The
    // action is bound after the cells were made, so it has to reach existing cells too.
    list->SetSimpleInfoFunc([&] { seen = SimpleInfoBase::current(); });
    Cell(1)->gameObject().GetComponent<engine::UIButton>()->OnPointerClick();
    EXPECT_EQ(seen, Cell(1));
    EXPECT_EQ(std::dynamic_pointer_cast<Row>(SimpleInfoBase::current()->infoData())->name, "r1");
}

TEST_F(ListViewerTest, CellWithoutButtonIgnoresTheClickBinding) {
    // There is no label part either, so TestCell runs without a label. Initialize is not called
    // here, yet the count ends at 1: the cell sets itself up when it is first used, and only once.
    auto* bare = Build(R"({"name":"Bare","components":[{"type":"TestCell"}]})")->GetComponent<TestCell>();
    bare->SetSimpleInfoFuncUnit(std::function<void()>([] {}));
    bare->SetSimpleInfo(std::make_shared<Row>("x"));
    EXPECT_EQ(bare->initializeCount, 1);
}

TEST_F(ListViewerTest, ClosingReturnsToTheStartAndClearingDestroysTheCells) {
    Show(MakeRows(30));
    list->scrollView()->MoveRelative({0, 250, 0});
    list->Close();
    // Content position and clip offset belong together. If only one went back to zero, the clip
    // window would show the wrong part of the content on the next opening.
    EXPECT_EQ(list->scrollView()->gameObject().localPosition(), (engine::Vec3{0, 0, 0}));
    EXPECT_EQ(list->scrollView()->panel()->clipOffset.y, 0);
    list->ClearAllDataList();
    Step();
    EXPECT_TRUE(list->simpleInfoList().empty());
    EXPECT_EQ(list->simpleViewParent()->childCount(), 0);
}

// Every shown cell replays its appear tween on a refresh, and hiding the
// list's object closes it: the scroll position goes back to the start.
TEST_F(ListViewerTest, RefreshReplaysTheAppearTweenAndHidingCloses) {
    Show(MakeRows(30));
    // The tween has to be finished first, so that the factor of 0 further down can only come from
    // the refresh.
    for (int i = 0; i < 10; ++i) Step();
    auto* tween = Cell(0)->gameObject().GetComponent<engine::UITweener>();
    ASSERT_FLOAT_EQ(tween->tweenFactor(), 1);
    list->Refresh();
    EXPECT_FLOAT_EQ(tween->tweenFactor(), 0);
    EXPECT_TRUE(tween->enabled());
    list->scrollView()->MoveRelative({0, 250, 0});
    object->SetActive(false);
    EXPECT_EQ(list->scrollView()->gameObject().localPosition(), (engine::Vec3{0, 0, 0}));
    EXPECT_EQ(list->scrollView()->panel()->clipOffset.y, 0);
}

class TestListView : public krov::ListViewerBase {
protected:
    // The base set-up runs first, and the gap is in place before the test sets data, because a
    // list with a zero gap refuses to lay itself out.
    void OnInitialize() override {
        ListViewerBase::OnInitialize();
        SetSimpleInfoGap(100, ListViewerLineUpType::Vertical, 1);
    }
};

TEST_F(ListViewerTest, ListViewAddsItsListOnFirstOpenAndOpensIt) {
    engine::ComponentRegistry::Global().Register<TestListView>("TestListView");
    auto* view = Build(R"({"name":"View","components":[{"type":"TestListView"}],"children":[
        {"name":"999_Cells","components":[{"type":"UIPanel","clipping":"SoftClip","viewSize":[600,400]},
                                          {"type":"UIScrollView","restrictWithinPanel":false}]}]})")
                     ->GetComponent<TestListView>();
    // The JSON holds no list component; the view adds it while opening, so the data can be set
    // only after this call.
    view->OpenView();
    ASSERT_NE(view->listViewerComponent(), nullptr);
    Rows rows = MakeRows(2);
    view->SetDataListWithRefresh(ListViewerResponsePacketType::RankingSimpleInfo, &rows, true);
    EXPECT_EQ(view->simpleInfoList().size(), 2u);
    EXPECT_EQ(view->simpleViewParent()->name(), "999_Cells");
    view->CloseView();
    EXPECT_FALSE(view->gameObject().activeSelf());
}

// Each call returns whether it did anything, so a repeat gives false. The close action is set
// before the first ClosePage, but of the three calls only the one on an open page runs it, hence
// the count of 1. Initialize also hides the page and files its children by number: 3_Part becomes
// part 3.
TEST_F(ListViewerTest, PagesOpenAndCloseOnceEach) {
    auto* page = Build(R"({"name":"Page","components":[{"type":"PageBase"}],"children":[{"name":"3_Part"}]})")
                     ->GetComponent<PageBase>();
    int closed = 0;
    page->SetCloseAction([&] { ++closed; });
    EXPECT_FALSE(page->ClosePage()) << "not open";
    EXPECT_TRUE(page->Initialize());
    EXPECT_FALSE(page->Initialize()) << "once only";
    EXPECT_FALSE(page->gameObject().activeSelf());
    EXPECT_EQ(page->parts().count(3), 1u);
    EXPECT_TRUE(page->OpenPage());
    EXPECT_FALSE(page->OpenPage());
    EXPECT_TRUE(page->gameObject().activeSelf());
    EXPECT_TRUE(page->ClosePage());
    EXPECT_FALSE(page->ClosePage());
    EXPECT_FALSE(page->gameObject().activeSelf());
    EXPECT_EQ(closed, 1);
}

}  // namespace
