/*
 * Opens the stat panel through DisplayInfo and checks its label texts, which lines are visible,
 * where it ends up on screen and when it hides. The fixture sets up the screen and camera, then
 * builds and initializes a panel that starts hidden. Whether the panel is open is read from the
 * active flag of its root object. Closing is animated, so the tests that close it let engine time
 * pass before they look at that flag.
 */
#include <gtest/gtest.h>

#include "CardsFixture.h"
#include "cards/info/CardInfoSingleStatItem.h"
#include "cards/info/MinionStatInfo.h"
#include "engine/Input.h"
#include "engine/ui/Containers.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Widgets.h"
#include "tables/battle/UnitTables.h"

namespace {

using namespace krov;
using testsupport::CardsFixture;

// Six stat lines in a one-column grid of 200 x 40 cells.
constexpr const char* kPanelLayout = R"({"name":"Panel","components":[{"type":"UIPanel"},{"type":"MinionStatInfo"}],
  "children":[
    {"name":"1_Name","components":[{"type":"UILabel"}]},
    {"name":"2_Stats","components":[{"type":"UIGrid","cellWidth":200,"cellHeight":40,"maxPerLine":1}],"children":[
      {"name":"1_Line","components":[{"type":"CardInfoSingleStatItem"}],"children":[{"name":"1_Value","components":[{"type":"UILabel"}]}]},
      {"name":"2_Line","components":[{"type":"CardInfoSingleStatItem"}],"children":[{"name":"1_Value","components":[{"type":"UILabel"}]}]},
      {"name":"3_Line","components":[{"type":"CardInfoSingleStatItem"}],"children":[{"name":"1_Value","components":[{"type":"UILabel"}]}]},
      {"name":"4_Line","components":[{"type":"CardInfoSingleStatItem"}],"children":[{"name":"1_Value","components":[{"type":"UILabel"}]}]},
      {"name":"5_Line","components":[{"type":"CardInfoSingleStatItem"}],"children":[{"name":"1_Value","components":[{"type":"UILabel"}]}]},
      {"name":"6_Line","components":[{"type":"CardInfoSingleStatItem"}],"children":[{"name":"1_Value","components":[{"type":"UILabel"}]}]}]},
    {"name":"10_Blocker","components":[{"type":"UIButton"}]}]})";

// A 1280 x 720 screen seen by an orthographic UI camera at one unit per
// pixel, centred on the origin. Sample info-control row 1 lists five
// stats (hit points, damage, hit speed, range, move speed) of stat row 1.
class MinionStatInfoTest : public CardsFixture {
protected:
    MinionStatInfoTest() {
        // The camera's orthographic size is half the visible height: 360 units each way cover the
        // 720 pixels, which gives one unit per pixel. The edge test's sums depend on these two
        // numbers agreeing.
        engine().screen().SetResolution(1280, 720);
        Build(R"({"name":"UI Root","components":[{"type":"UIRoot"}],"children":[
            {"name":"Camera","components":[{"type":"UICamera"},{"type":"Camera","orthographic":true,"orthographicSize":360}]}]})");
        root = Build(kPanelLayout);
        panel = root->GetComponent<MinionStatInfo>();
        panel->Initialize();
    }
    // Opens unit 1 at level 1 with level 2 as the next, using info-control row 1. Without a
    // position the panel opens at the origin, far enough from the edges for tests that do not look
    // at placement.
    void Open(bool isPossibleUpgrade, engine::Vec3 at = {}) {
        panel->DisplayInfo(1, 2, nullptr, TableUnit::GetData(1), 1, isPossibleUpgrade, at);
    }
    // Lines are numbered from 1, as in the layout's object names. The text comes back raw, with
    // any colour tags still in it.
    std::string LineValue(int no) const {
        return root->Find("2_Stats/" + std::to_string(no) + "_Line/1_Value")->GetComponent<engine::UILabel>()->text();
    }

    // The object that carries the panel; its active flag is the open or closed state the tests
    // check.
    engine::GameObject* root;
    MinionStatInfo* panel;
};

TEST_F(MinionStatInfoTest, ShowsTheUnitsLinesAndHidesTheRest) {
    EXPECT_FALSE(root->activeSelf()) << "hidden after set-up";
    Open(true);
    EXPECT_TRUE(root->activeSelf());
    EXPECT_EQ(root->Find("1_Name")->GetComponent<engine::UILabel>()->text(), TableUnit::GetData(1)->unitNameText());
    // The row lists five stats and the layout has six lines, so the sixth has nothing to show and
    // must be hidden.
    for (int no = 1; no <= 5; ++no) EXPECT_TRUE(root->Find("2_Stats/" + std::to_string(no) + "_Line")->activeSelf());
    EXPECT_FALSE(root->Find("2_Stats/6_Line")->activeSelf());
    // Level 1 has 300 hit points and level 2 has 330, so the gain is 30. It follows the value
    // inside a colour tag that [-] closes.
    EXPECT_EQ(LineValue(1), "300[8FDB29FF] +30[-]");
}

TEST_F(MinionStatInfoTest, NoGainsWithoutAPossibleUpgradeOrANextLevel) {
    Open(false);
    EXPECT_EQ(LineValue(1), "300");
    // Here an upgrade is allowed, but the level and the next level are both 2, so there is no gain
    // to show. The plain 330 is the 300 of level 1 plus the 30 shown as its gain.
    panel->DisplayInfo(2, 2, nullptr, TableUnit::GetData(1), 1, true, {});
    EXPECT_EQ(LineValue(1), "330");
}

TEST_F(MinionStatInfoTest, StaysInsideTheRightAndTopEdges) {
    Open(false, {600, 300, 0});
    // Right edge: 640 + 600 + 200 + 20 passes 1280 by 180. Top: five lines
    // make 200, and 360 + 300 + 200 + 70 passes 720 by 210.
    EXPECT_NEAR(root->position().x, 420, 0.01);
    EXPECT_NEAR(root->position().y, 90, 0.01);
    // The name sits above the visible lines: five of 40 make 200. Counting the hidden sixth line
    // would give 240.
    EXPECT_NEAR(root->Find("1_Name")->localPosition().y, 200, 0.01);
}

TEST_F(MinionStatInfoTest, TheBlockerClosesWithTheAnimationAndHidesAtItsEnd) {
    Open(false);
    RunFor(0.5);
    root->Find("10_Blocker")->GetComponent<engine::UIButton>()->OnPointerClick();
    // 0.1 s after the tap the closing animation is still running, so the root must remain active;
    // the full second that follows takes it past its end.
    Step(0.1);
    EXPECT_TRUE(root->activeSelf()) << "still shrinking";
    RunFor(1);
    EXPECT_FALSE(root->activeSelf());

    Open(false);
    RunFor(0.5);
    root->Find("10_Blocker")->GetComponent<engine::UIButton>()->OnPointerClick();
    Step(0.1);
    // Reopens 0.1 s into the shrinking. The second that follows is long enough for the first close
    // to have hidden the panel, as the first half showed, so a close left pending would be caught
    // here.
    Open(false);
    RunFor(1);
    EXPECT_TRUE(root->activeSelf()) << "reopened while shrinking: the pending close does not hide it";
}

// A row may list more stats than the panel has lines: the lines it has show the first ones.
TEST_F(MinionStatInfoTest, APanelWithFewerLinesThanTheRowShowsTheFirstStats) {
    auto* small = Build(R"({"name":"Small","components":[{"type":"UIPanel"},{"type":"MinionStatInfo"}],"children":[
      {"name":"1_Name","components":[{"type":"UILabel"}]},
      {"name":"2_Stats","components":[{"type":"UIGrid","cellWidth":200,"cellHeight":40,"maxPerLine":1}],"children":[
        {"name":"1_Line","components":[{"type":"CardInfoSingleStatItem"}],"children":[{"name":"1_Value","components":[{"type":"UILabel"}]}]},
        {"name":"2_Line","components":[{"type":"CardInfoSingleStatItem"}],"children":[{"name":"1_Value","components":[{"type":"UILabel"}]}]}]},
      {"name":"10_Blocker","components":[{"type":"UIButton"}]}]})");
    auto* smallPanel = small->GetComponent<MinionStatInfo>();
    smallPanel->Initialize();
    // The row still lists five stats, so three of them find no line; the panel must open all the
    // same and fill its two lines from the start of the row.
    smallPanel->DisplayInfo(1, 2, nullptr, TableUnit::GetData(1), 1, false, {});
    EXPECT_TRUE(small->activeSelf());
    EXPECT_EQ(small->Find("2_Stats/1_Line/1_Value")->GetComponent<engine::UILabel>()->text(), "300");
    EXPECT_TRUE(small->Find("2_Stats/2_Line")->activeSelf());
    EXPECT_NEAR(small->Find("1_Name")->localPosition().y, 80, 0.01) << "two lines of 40";
}

TEST_F(MinionStatInfoTest, MissingRowsAreLoggedAndLeaveThePanelAsItWas) {
    // Each of the three calls lacks exactly one thing: the unit, then info-control row 4242, then
    // a stat row for level 40. The messages differ, so a check cannot be met by the line an
    // earlier call logged.
    panel->DisplayInfo(1, 2, nullptr, nullptr, 1, false, {});
    EXPECT_TRUE(log.Contains("[MinionStatInfo] DisplayInfo, unitTableData is null"));
    panel->DisplayInfo(1, 2, nullptr, TableUnit::GetData(1), 4242, false, {});
    EXPECT_TRUE(log.Contains("[MinionStatInfo] DisplayInfo, unitInfoControlTableData is null"));
    panel->DisplayInfo(40, 41, nullptr, TableUnit::GetData(1), 1, false, {});
    EXPECT_TRUE(log.Contains("[MinionStatInfo] DisplayInfo, unitStatTableData is null"));
    // The panel was hidden by the set-up, and none of the failed calls may have opened it.
    EXPECT_FALSE(root->activeSelf());
}

}  // namespace
