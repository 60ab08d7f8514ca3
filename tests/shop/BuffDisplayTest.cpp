/*
 * Drives the shop's buff icons through two fixtures built from small JSON layouts. The first hands
 * a bar a list of buffs, or null for the hot-time events plus the buffs in force, and reads back
 * the icons the bar shows from its pool. The second hands a detail panel a row number of the buff
 * sheet and checks its text, the placing of its parts and its expiry. Times are set relative to
 * kNowMs, and a countdown is run out by moving both the wall clock and the engine's own time.
 */
#include <gtest/gtest.h>
#include "support/SourcePaths.h"

#include <string>
#include <vector>

#include "engine/ui/Controls.h"
#include "engine/ui/Widgets.h"
#include "shop/BuffDisplay.h"
#include "shop/ShopFixture.h"
#include "framework/Util.h"
#include "state/BuffData.h"
#include "state/BuffDataManager.h"
#include "state/SmallRecords.h"
#include "state/StorageEvent.h"

using krov::BuffData;
using krov::BuffDataManager;
using krov::BuffDetailIconParent;
using krov::BuffDisplayObject;
using krov::BuffDisplayParent;
using krov::ItemData;

namespace {

constexpr const char* kBar = R"({"name":"Bar","components":[{"type":"BuffDisplayParent"}],
  "children":[{"name":"1_Grid","components":[{"type":"UIGrid"}]}]})";

// Shop items 15 and 16 sell buffs 1 (gold, 20 %) and 2 (pack opening, 25 %).
class BuffDisplayTest : public testsupport::ShopFixture {
protected:
    // The icon template must be in the test's data directory before a bar draws, so the real one
    // is copied there from the source data. That is where the children looked up by name, such as
    // 2_RemainingTime and 3_Description, come from. A case that needs another template overwrites
    // this copy.
    BuffDisplayTest() {
        std::string text;
        EXPECT_TRUE(engine::ReadFile(std::string(KROV_SOURCE_DATA_DIR) + "/UIPrefab/BuffDisplayObject.json", text));
        dataDir().Write("UIPrefab/BuffDisplayObject.json", text);
        bar = Build(kBar)->GetComponent<BuffDisplayParent>();
    }
    // Puts all events into one array and hands it over in a single call. Each event began a second
    // before kNowMs and ends an hour after it, so it is running at the fixture's time. The shop
    // item whose buff it gives travels in the "increase" field.
    void AddHotTimeEvents(const std::vector<int>& shopItems) {
        std::string events = "[";
        for (int item : shopItems) {
            // Before the first event the text is just "[", one character long, so the comma is
            // added from the second event on.
            if (events.size() > 1) events += ",";
            events += R"({"contentsType":9,"eventType":20,"startTime":")" + std::to_string(kNowMs - 1000) +
                      R"(","endTime":")" + std::to_string(kNowMs + 3'600'000) + R"(","increase":)" +
                      std::to_string(item) + "}";
        }
        krov::StorageEvent::instance().SetContentsEventData(Json(events + "]"));
    }
    static std::shared_ptr<BuffData> Buff(uint64_t no, int shopItem, int64_t expireMs) {
        return std::make_shared<BuffData>(no, shopItem, std::to_string(expireMs), "");
    }
    // Icons no longer needed stay in the bar's pool as inactive objects, so the pool's size is not
    // the number of icons shown. The pool's order is kept here, which lets the cases check the
    // display order by index.
    std::vector<BuffDisplayObject*> ActiveIcons() const {
        std::vector<BuffDisplayObject*> icons;
        for (const auto& icon : bar->buffDisplayObjects())
            if (icon && icon->gameObject().activeSelf()) icons.push_back(icon.get());
        return icons;
    }
    static engine::GameObject* Child(BuffDisplayObject* icon, const char* name) { return icon->gameObject().Find(name); }

    BuffDisplayParent* bar = nullptr;
};

TEST_F(BuffDisplayTest, TopBarShowsHotTimeEventsFirstThenTheBuffsInForce) {
    AddHotTimeEvents({15, 16});
    BuffDataManager::instance().AddBuffDataFromItemData(ItemData(7, 16, 1, std::to_string(kNowMs + 90'000), ""));
    BuffDataManager::instance().AddBuffDataFromItemData(ItemData(8, 1, 1, std::to_string(kNowMs + 90'000), ""));
    bar->SetData(nullptr, false);
    const auto icons = ActiveIcons();
    ASSERT_EQ(icons.size(), 3u);  // the gold item grants no buff
    // A buff that comes from an event has the number 0, while one from an item keeps the item's
    // number. This tells the two sources apart: two events first, then item 7.
    EXPECT_EQ(icons[0]->buffData()->no(), 0u);
    EXPECT_EQ(icons[1]->buffData()->no(), 0u);
    EXPECT_EQ(icons[2]->buffData()->no(), 7u);
    EXPECT_EQ(icons[2]->gameObject().name(), "Buff_3");
    EXPECT_TRUE(Child(icons[2], "2_RemainingTime")->activeSelf());
    // 90,000 ms are one and a half minutes, and the label shows the whole minute.
    EXPECT_EQ(Child(icons[2], "2_RemainingTime")->GetComponent<engine::UILabel>()->text(), "1분");

    // The booster page's simple form: its own list, no events, no times, no description.
    const std::vector<std::shared_ptr<BuffData>> packBuffs{Buff(9, 16, kNowMs + 60'000)};
    bar->SetData(&packBuffs, true);
    const auto simple = ActiveIcons();
    ASSERT_EQ(simple.size(), 1u);
    EXPECT_EQ(simple[0]->buffData()->no(), 9u);
    EXPECT_FALSE(Child(simple[0], "2_RemainingTime")->activeSelf());
    simple[0]->gameObject().GetComponent<engine::UIButton>()->onClick.Execute();
    EXPECT_FALSE(Child(simple[0], "3_Description")->activeSelf());
    EXPECT_EQ(bar->buffDisplayObjects().size(), 3u);  // the pool is reused
}

// Icon names count from 1 while the pool is indexed from 0, so the fourth icon, at index 3, is
// Buff_4.
TEST_F(BuffDisplayTest, PoolGrowsWithNumberedIcons) {
    const std::vector<std::shared_ptr<BuffData>> buffs{Buff(1, 15, kNowMs + 60'000), Buff(2, 15, kNowMs + 60'000),
                                                       Buff(3, 16, kNowMs + 60'000), Buff(4, 16, kNowMs + 60'000)};
    bar->SetData(&buffs, false);
    ASSERT_EQ(bar->buffDisplayObjects().size(), 4u);
    EXPECT_EQ(bar->buffDisplayObjects()[3]->gameObject().name(), "Buff_4");
}

TEST_F(BuffDisplayTest, PressShowsTheTooltipWithTimeAndAmountAndTheCloseButtonHidesIt) {
    // Buff 1 with immediate value 3 and a tooltip of our own: days, hours, minutes, amount, immediate value.
    WriteRows("tabledata/810_Buff", {{{7, "3"}, {23, "21001"}}});
    SetUIStrings({{21001, "{0}d {1}h {2}m +{3}% ({4})"}});

    // 26 * 60 + 5 is 1565 minutes: one day (1440) leaves 125, which are 2 hours and 5 minutes. The
    // extra 30 seconds keep the time left clear of a minute's edge and do not show in the text.
    const std::vector<std::shared_ptr<BuffData>> buffs{Buff(1, 15, kNowMs + ((26 * 60 + 5) * 60'000) + 30'000)};
    bar->SetData(&buffs, false);
    auto* icon = ActiveIcons().at(0);
    auto* description = Child(icon, "3_Description");
    EXPECT_FALSE(description->activeSelf());
    icon->gameObject().GetComponent<engine::UIButton>()->onClick.Execute();
    EXPECT_TRUE(description->activeSelf());
    EXPECT_EQ(description->GetComponent<engine::UILabel>()->text(), "1d 2h 5m +20% (3)");
    description->Find("1_Close")->GetComponent<engine::UIButton>()->onClick.Execute();
    EXPECT_FALSE(description->activeSelf());

    // A rebuilt bar reuses the icon for another buff: the open tooltip of the old one goes.
    icon->gameObject().GetComponent<engine::UIButton>()->onClick.Execute();
    const std::vector<std::shared_ptr<BuffData>> others{Buff(2, 15, kNowMs + 60'000)};
    bar->SetData(&others, false);
    // The same icon object must come back, otherwise the description pointer taken earlier would
    // belong to an icon that is no longer shown and the check below would prove nothing.
    ASSERT_EQ(ActiveIcons().at(0), icon);
    EXPECT_FALSE(description->activeSelf());
}

// An icon template that lost its component gives no icon: nothing is shown, and the bar says why.
TEST_F(BuffDisplayTest, ATemplateWithoutItsIconComponentShowsNothing) {
    // The bar was already built by the constructor, so this works because the template is read
    // when an icon is needed, not when the bar is created.
    dataDir().Write("UIPrefab/BuffDisplayObject.json", R"({"name":"BuffDisplayObject"})");
    const std::vector<std::shared_ptr<BuffData>> buffs{Buff(1, 15, kNowMs + 60'000)};
    log.Clear();
    bar->SetData(&buffs, false);
    EXPECT_TRUE(bar->buffDisplayObjects().empty());
    EXPECT_TRUE(log.Contains("[BuffDisplayParent] GetFreeDisplayObject, template has no BuffDisplayObject"));
}

// A bar whose layout lost its grid keeps its icons under itself, not loose at the scene's root.
TEST_F(BuffDisplayTest, ABarWithoutItsGridHoldsItsIconsItself) {
    auto* gridless = Build(R"({"name":"Gridless","components":[{"type":"BuffDisplayParent"}]})")->GetComponent<BuffDisplayParent>();
    const std::vector<std::shared_ptr<BuffData>> buffs{Buff(1, 15, kNowMs + 60'000)};
    gridless->SetData(&buffs, false);
    ASSERT_EQ(gridless->buffDisplayObjects().size(), 1u);
    EXPECT_EQ(gridless->buffDisplayObjects()[0]->gameObject().parent(), &gridless->gameObject());
}

TEST_F(BuffDisplayTest, IconHidesWhenItsCountdownEnds) {
    // The first buff has 1.5 seconds left, the second expires exactly at the present moment and so
    // counts as ended.
    const std::vector<std::shared_ptr<BuffData>> buffs{Buff(1, 15, kNowMs + 1500), Buff(2, 15, kNowMs)};
    bar->SetData(&buffs, false);
    EXPECT_EQ(ActiveIcons().size(), 1u);  // an expiry already past ends at once
    // The expiry is a wall-clock time, but the icon notices it while the engine runs, so both are
    // moved by two seconds, past the 1.5 left.
    wallClock().AdvanceMs(2000);
    RunFor(2);
    EXPECT_TRUE(ActiveIcons().empty());
}

}  // namespace

namespace {

class BuffDetailIconParentTest : public testsupport::ShopFixture {
protected:
    // The positions matter: the main icon at x 100 and the sub icon at x 60 give the gap of 40 by
    // which the description, at x 10, is moved. The text with the {0} placeholder has to be set
    // before SetData fills it in.
    BuffDetailIconParentTest() {
        SetUIStrings({{21092, "Opens {0}% faster"}});
        root = Build(R"({"name":"Detail","components":[{"type":"BuffDetailIconParent"}],"children":[
            {"name":"1_Main","position":[100,0,0],"components":[{"type":"UITexture"}]},
            {"name":"2_Sub","position":[60,0,0],"components":[{"type":"UITexture"}]},
            {"name":"3_Description","position":[10,5,0],"components":[{"type":"UILabel"}]},
            {"name":"4_Background"}]})");
        detail = root->GetComponent<BuffDetailIconParent>();
    }
    engine::GameObject* Part(const char* name) const { return root->Find(name); }

    engine::GameObject* root = nullptr;
    BuffDetailIconParent* detail = nullptr;
};

TEST_F(BuffDetailIconParentTest, ShowsTheRowAndPlacesTheDescriptionByTheSubIcon) {
    detail->SetData(1);  // gold, 20 %; its pack-open text is UI string 21092
    EXPECT_EQ(Part("3_Description")->GetComponent<engine::UILabel>()->text(), "Opens 20% faster");
    EXPECT_FALSE(Part("2_Sub")->activeSelf());
    EXPECT_FALSE(Part("3_Description")->activeSelf());
    EXPECT_FALSE(Part("4_Background")->activeSelf());

    detail->SetDescriptionActive(true);
    EXPECT_TRUE(Part("4_Background")->activeSelf());
    EXPECT_FLOAT_EQ(Part("3_Description")->localPosition().x, 50);  // moved right by the 40 icon gap
    // The description is placed during SetDescriptionActive, so it is called again after the sub
    // icon is turned on. Coming back to x 10 shows that the place is worked out from the layout's
    // position, not from the 50 the previous call left.
    detail->SetSubIconActive(true);
    detail->SetDescriptionActive(true);
    EXPECT_FLOAT_EQ(Part("3_Description")->localPosition().x, 10);
}

// A sheet value past what an int holds shows the largest whole number, not a
// wrapped negative one.
TEST_F(BuffDetailIconParentTest, AValuePastTheIntRangeShowsItsEnd) {
    // 1e20 is far above 2147483647, the largest 32-bit int, so the conversion has to stop at that
    // limit before the number reaches the text.
    WriteRows("tabledata/810_Buff", {{{11, "0"}, {12, "1e20"}}});
    SetUIStrings({{21092, "Opens {0}% faster"}});
    detail->SetData(1);
    EXPECT_EQ(Part("3_Description")->GetComponent<engine::UILabel>()->text(), "Opens 2147483647% faster");
}

// The expiry is optional: the other cases pass the row number alone. When it is reached, the
// panel's root goes inactive, not just its parts. A row number the sheet lacks is logged.
TEST_F(BuffDetailIconParentTest, HidesAtItsExpiryAndLogsAMissingRow) {
    detail->SetData(1, krov::Util::ConvertUnixTimeToDateTime(static_cast<double>(kNowMs + 1000)));
    EXPECT_TRUE(root->activeSelf());
    wallClock().AdvanceMs(1500);
    RunFor(1.5);
    EXPECT_FALSE(root->activeSelf());
    detail->SetData(99);
    EXPECT_TRUE(log.Contains("[BuffDetailIconParent] SetData, buffTableData is null."));
}

}  // namespace
