/*
 * Runs four effect graph components in small scenes built from JSON, stepping frames and checking
 * what each leaves behind. The spawn tests read the frame counter, the last copy and the destroy
 * wait through ExposedVariables; the value tests change a label's text and check where a marker
 * moves; the texture tests check how a material's scale is divided frame by frame. Targets and
 * periods are in place before the first step, so the first frame already runs with them.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/Log.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Widgets.h"
#include "widgets/effects/EffectFixture.h"
#include "widgets/effects/SpawnAndValueGraphs.h"
#include "widgets/effects/UvTileGraphs.h"

namespace {

using engine::Vec2;
using engine::Vec3;
using testsupport::ExpectNear;

// ---- spwanitem_beta

class SpawnGraphTest : public testsupport::EffectFixture {
protected:
    // The graph writes empty lines every frame.
    engine::LogCapture quietLog_;
    // Builds the template first, since the component keeps a pointer to it, then sets period,
    // target and lifetime before any frame has run. The template's position and rotation are
    // non-trivial so that a copy left at the origin would show.
    krov::spwanitem_beta_Component* Spawner(int tick, float deleteAfter = 2) {
        template_ = Build(R"({"name":"Item","position":[1,2,3],"rotation":[0,45,0]})");
        auto* o = Build(R"({"name":"Spawner","components":[{"type":"spwanitem_beta_Component"}]})");
        auto* c = o->GetComponent<krov::spwanitem_beta_Component>();
        c->Setticknumber(tick);
        c->Settargetobj(template_);
        c->Setdelettime(deleteAfter);
        return c;
    }
    // Counts only live copies: one whose destruction is already requested can still be among the
    // root objects, so the flag is checked along with the name.
    int Copies() {
        int n = 0;
        for (auto* root : engine().activeScene()->rootObjects())
            if (root->name() == "Item(Clone)" && !root->IsDestroyRequested()) ++n;
        return n;
    }
    // The frames (counted from the first) in which a copy was made.
    std::vector<int> SpawnFrames(krov::spwanitem_beta_Component* c, int frames) {
        std::vector<int> made;
        engine::GameObject* last = c->ExposedVariables.lastCopy();
        for (int i = 1; i <= frames; ++i) {
            Step();
            // A copy is noticed by the change of pointer, so a change to null counts as well. The
            // delete time given to Spawner therefore has to outlast the gap between spawns, or the
            // destruction of a copy would be listed as a spawn.
            if (c->ExposedVariables.lastCopy() != last) made.push_back(i);
            last = c->ExposedVariables.lastCopy();
        }
        return made;
    }
    engine::GameObject* template_ = nullptr;
};

TEST_F(SpawnGraphTest, DefaultPeriodCopiesEveryFifthFrameInPlace) {
    auto* c = Spawner(5);
    EXPECT_TRUE(c->ExposedVariables.listensToCopyNode()) << "from the graph's creation";
    EXPECT_EQ(SpawnFrames(c, 16), (std::vector<int>{5, 10, 15}));
    engine::GameObject* copy = c->ExposedVariables.lastCopy();
    ExpectNear(copy->position(), {1, 2, 3});
    EXPECT_EQ(copy->rotation(), template_->rotation());
    EXPECT_EQ(copy->parent(), nullptr);
}

// The wrap comes after the counter has passed 2000, not on reaching it: frame 2000 still reads
// 2000, frame 2001 ends at 0 and the next reads 1. A delete time of zero keeps copies from piling
// up over the long run.
TEST_F(SpawnGraphTest, CounterWrapsAfterTwoThousand) {
    auto* c = Spawner(1, 0);
    Frames(2000);
    EXPECT_EQ(c->ExposedVariables.basenumber(), 2000);
    Step();
    EXPECT_EQ(c->ExposedVariables.basenumber(), 0);  // 2001, spawned, then wrapped
    Step();
    EXPECT_EQ(c->ExposedVariables.basenumber(), 1);
}

// 2001 is 3 * 667, so the third frame spawns before its counter is reset; the count then restarts
// from 0 and reaches 3 in the sixth frame. Resetting before the division test would still give a
// multiple of 3, but a spawn from counter 0.
TEST_F(SpawnGraphTest, PeriodThreeAlsoSpawnsInTheWrapFrame) {
    auto* c = Spawner(3, 1);
    Frames(1998);
    auto made = SpawnFrames(c, 6);  // counters 1999, 2000, 2001, 1, 2, 3
    EXPECT_EQ(made, (std::vector<int>{3, 6}));
}

// The sign of a divisor does not change which counters leave no remainder, so -4 spawns at 4 and 8
// just as 4 does.
TEST_F(SpawnGraphTest, NegativePeriodSpawnsWithItsAbsoluteValue) {
    auto* c = Spawner(-4);
    EXPECT_EQ(SpawnFrames(c, 9), (std::vector<int>{4, 8}));
}

TEST_F(SpawnGraphTest, CopiesLiveTheirDeleteTime) {
    auto* c = Spawner(5, 0.5f);
    Frames(5, 0.1);
    EXPECT_EQ(Copies(), 1);
    EXPECT_TRUE(c->ExposedVariables.destroyWaiting());
    Frames(4, 0.1);
    EXPECT_EQ(Copies(), 1);
    // Five, four and one frames make ten, and ten is a multiple of the period. The end of the
    // first copy's 0.5 s therefore meets the making of the second, and the count stays at one
    // instead of rising to two.
    Frames(1, 0.1);  // 0.5 s after the copy
    EXPECT_EQ(Copies(), 1);
    Step(0.1);  // the 10th frame makes the second copy
    EXPECT_EQ(Copies(), 1);
}

TEST_F(SpawnGraphTest, ZeroDeleteTimeDestroysAtOnce) {
    auto* c = Spawner(1, 0);
    Step();
    EXPECT_EQ(Copies(), 0);
    // The exposed pointer must read as null once the copy is gone, not point at a destroyed
    // object.
    EXPECT_FALSE(c->ExposedVariables.lastCopy());
}

TEST_F(SpawnGraphTest, DestroyWaitEndsTwoPollsAfterItsTime) {
    // A period of 100 leaves no second spawn within the five frames that follow, so the wait being
    // watched belongs to one copy alone.
    auto* c = Spawner(100, 0.2f);
    Frames(100, 0.1);
    EXPECT_TRUE(c->ExposedVariables.destroyWaiting());
    // Two frames of 0.1 s add up to the 0.2 s delete time, yet the flag is still set; it clears
    // somewhere in the three frames after that.
    Frames(2, 0.1);
    EXPECT_TRUE(c->ExposedVariables.destroyWaiting());
    Frames(3, 0.1);
    EXPECT_FALSE(c->ExposedVariables.destroyWaiting());
}

TEST_F(SpawnGraphTest, EmptyTemplateMakesNothingButStillLogs) {
    auto* c = Spawner(5);
    c->Settargetobj(nullptr);
    // Opened after the setup, so it holds only the lines of the five frames counted below.
    engine::LogCapture log;
    Frames(5);
    EXPECT_EQ(Copies(), 0);
    int empty = 0;
    for (auto& line : log.Lines()) empty += line.text.empty() ? 1 : 0;
    EXPECT_EQ(empty, 4 * 3 + 2);  // three a frame, two in the spawn frame
}

// The failed division stops neither the counter, which reaches 3, nor later frames, which each
// report again; it only keeps copies from being made.
TEST_F(SpawnGraphTest, ZeroPeriodReportsTheDivisionEveryFrame) {
    auto* c = Spawner(0);
    engine::LogCapture log;
    Frames(3);
    EXPECT_EQ(log.Count("[Divide Int] You cannot divide by 0."), 3);
    EXPECT_EQ(Copies(), 0);
    EXPECT_EQ(c->ExposedVariables.basenumber(), 3);
}

// ---- test_compnent_value

class ValueGraphTest : public testsupport::EffectFixture {
protected:
    // The label must sit at exactly this path, odd spelling and the space before the 1 included,
    // because the graph finds it by path. The marker starts at (3, 0, 4), away from every position
    // the graph sets, so even the text "0" causes a visible move.
    void SetUp() override {
        auto* root = Build(R"({"name":"UI Root","children":[{"name":"01_InGameUI","children":[
            {"name":"03_UserHands","children":[{"name":"100_DIrecting","children":[{"name":"03_cost_gauge 1","children":[
            {"name":"01_ManaLabel","components":[{"type":"UILabel"}]}]}]}]}]}]})");
        label = root->Find("01_InGameUI/03_UserHands/100_DIrecting/03_cost_gauge 1/01_ManaLabel")
                    ->GetComponent<engine::UILabel>();
        auto* o = Build(R"({"name":"Gauge","children":[{"name":"Marker","position":[3,0,4]}],
            "components":[{"type":"test_compnent_value_Component","move_Target":"Marker"}]})");
        marker = o->Find("Marker");
        graph = o->GetComponent<krov::test_compnent_value_Component>();
    }
    engine::UILabel* label = nullptr;
    engine::GameObject* marker = nullptr;
    krov::test_compnent_value_Component* graph = nullptr;
};

TEST_F(ValueGraphTest, ManaLabelIsFoundAndEachNumberIsAStep) {
    Step();
    EXPECT_EQ(graph->getobject(), &label->gameObject());
    // The height is 14 times the number, for instance 7 * 14 = 98. The numbers go up and then down
    // to show that each text sets the position outright and does not add to the last one; x and z
    // become 0.
    const std::pair<const char*, float> cases[] = {{"0", 0}, {"10", 140}, {"7", 98}, {"4", 56}, {"1", 14}};
    for (auto [text, y] : cases) {
        label->SetText(text);
        Step();
        ExpectNear(marker->localPosition(), {0, y, 0});
        EXPECT_EQ(graph->text(), text);
    }
}

TEST_F(ValueGraphTest, OtherTextsLeaveTheTargetWhereItIs) {
    label->SetText("3");
    Step();
    // Only the exact texts count. Read as numbers, "05" and " 5" would both give 5 and lift the
    // marker to 70, but it stays at the 3 * 14 = 42 set before.
    for (const char* text : {"11", "", "05", " 5", "seven"}) {
        label->SetText(text);
        Step();
        ExpectNear(marker->localPosition(), {0, 42, 0});
    }
}

TEST_F(ValueGraphTest, NoLabelReadsEmptyAndMovesNothingSilently) {
    // Done before the first step, so the graph's lookup finds nothing. The fixture's label pointer
    // is dangling from here on and must not be used in this test.
    engine().DestroyImmediate(&label->gameObject());
    engine::LogCapture log;
    Frames(2);
    EXPECT_EQ(graph->text(), "");
    ExpectNear(marker->localPosition(), {3, 0, 4});
    graph->Settext("5");  // no label to write to
    EXPECT_EQ(graph->text(), "");
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(ValueGraphTest, ALabelSetBeforeStartIsKept) {
    auto* own = Build(R"({"name":"OwnLabel","components":[{"type":"UILabel","text":"2"}]})");
    auto* o = Build(R"({"name":"Gauge2","active":false,"children":[{"name":"Marker"}],
        "components":[{"type":"test_compnent_value_Component","move_Target":"Marker"}]})");
    auto* c = o->GetComponent<krov::test_compnent_value_Component>();
    // The object was built inactive, so this assignment comes before the graph starts. The
    // fixture's own label still exists at the usual path; the height 28, from the text "2", shows
    // that the lookup did not replace the assigned object.
    c->Setgetobject(own);
    o->SetActive(true);
    Step();
    EXPECT_EQ(c->getobject(), own);
    ExpectNear(o->Find("Marker")->localPosition(), {0, 28, 0});
}

TEST_F(ValueGraphTest, TheTargetClimbsAlongItsParentsTurnedYAxis) {
    auto* o = Build(R"({"name":"Turned","position":[10,20,0],"rotation":[0,0,90],"children":[{"name":"Marker"}],
        "components":[{"type":"test_compnent_value_Component","move_Target":"Marker"}]})");
    label->SetText("1");
    Step();
    engine::GameObject* turnedMarker = o->Find("Marker");
    ExpectNear(turnedMarker->localPosition(), {0, 14, 0});
    // A turn of 90 degrees about z points the parent's y axis along world -x, so 14 units of climb
    // take x from 10 to -4 and leave y at 20.
    ExpectNear(turnedMarker->position(), {-4, 20, 0});
}

TEST_F(ValueGraphTest, AnEmptyTargetIsSkippedSilently) {
    auto* o = Build(R"({"name":"NoTarget","components":[{"type":"test_compnent_value_Component"}]})");
    label->SetText("5");
    engine::LogCapture log;
    Frames(2);
    EXPECT_EQ(o->GetComponent<krov::test_compnent_value_Component>()->text(), "5");
    EXPECT_TRUE(log.Lines().empty());
    ExpectNear(marker->localPosition(), {0, 70, 0});  // the other graph still moves its own target
}

// ---- uv_Tile_Ani and uv_Tile_Ani_Test

class UvGraphTest : public testsupport::EffectFixture {
protected:
    // Dereferences the renderer unchecked, so the object must have one. The returned reference
    // lets a test change the scale in place.
    engine::Material& Material(engine::GameObject* o) { return o->GetComponent<engine::Renderer>()->material(); }
};

// One pair of divisors and the scale expected after each of two frames, starting from (4, 4).
struct UvCase {
    float xTiling, yTiling;
    Vec2 afterOneFrame, afterTwoFrames;
};

class UvDivisorTest : public UvGraphTest, public ::testing::WithParamInterface<UvCase> {};

TEST_P(UvDivisorTest, ScaleIsDividedEveryFrame) {
    auto* target = Build(R"({"name":"Water","components":[{"type":"MeshRenderer"}]})");
    Material(target).mainTextureScale = {4, 4};
    auto* o = Build(R"({"name":"Uv","components":[{"type":"uv_Tile_Ani_Component","x_tiling":)" +
                    std::to_string(GetParam().xTiling) + R"(,"y_tiling":)" + std::to_string(GetParam().yTiling) +
                    R"(,"target":"/Water"}]})");
    // The target is also handed over as a pointer, before the first step.
    o->GetComponent<krov::uv_Tile_Ani_Component>()->Settarget(target);
    for (Vec2 expected : {GetParam().afterOneFrame, GetParam().afterTwoFrames}) {
        Step();
        EXPECT_NEAR(Material(target).mainTextureScale.x, expected.x, 1e-5);
        EXPECT_NEAR(Material(target).mainTextureScale.y, expected.y, 1e-5);
    }
}

// Division builds on the previous result: 2 takes 4 to 2 and then 1, while 0.5 takes it to 8 and
// then 16. A negative divisor flips the sign each frame, so -2 gives -2 and then 1. A zero divisor
// gives 0 and not infinity.
INSTANTIATE_TEST_SUITE_P(Divisors, UvDivisorTest,
                         ::testing::Values(UvCase{1, 1, {4, 4}, {4, 4}}, UvCase{2, 1, {2, 4}, {1, 4}},
                                           UvCase{0.5f, 1, {8, 4}, {16, 4}}, UvCase{-2, 1, {-2, 4}, {1, 4}},
                                           UvCase{1, -4, {4, -1}, {4, 0.25f}}, UvCase{0, 0, {0, 0}, {0, 0}}));

TEST_F(UvGraphTest, ZeroDivisorsReportTwiceAFrame) {
    auto* target = Build(R"({"name":"Water","components":[{"type":"MeshRenderer"}]})");
    // Neither divisor is given, so both are left at zero: one error for each axis in each of two
    // frames makes four.
    auto* o = Build(R"({"name":"Uv","components":[{"type":"uv_Tile_Ani_Component"}]})");
    o->GetComponent<krov::uv_Tile_Ani_Component>()->Settarget(target);
    engine::LogCapture log;
    Frames(2);
    int errors = 0;
    for (const auto& line : log.Lines())
        errors += line.level == engine::LogLevel::Error &&
                  line.text == "[VisualScript] [Divide Float] You cannot divide by 0.  Returning 0 as the result.";
    EXPECT_EQ(errors, 4);
}

TEST_F(UvGraphTest, TestVariantFindsTheMasterObjectsMaterialWhenEmpty) {
    // Carries the name but not the GraphMaster component, while the real master has the component
    // under another name. Its scale must stay untouched, which shows the lookup goes by component.
    auto* decoy = Build(R"({"name":"_GraphMaster","components":[{"type":"MeshRenderer"}]})");
    Material(decoy).mainTextureScale = {3, 9};
    auto* master = Build(R"({"name":"Runtime","components":[{"type":"GraphMaster"},{"type":"MeshRenderer"}]})");
    Material(master).mainTextureScale = {3, 9};
    auto* o = Build(R"({"name":"Uv","components":[{"type":"uv_Tile_Ani_Test_Component","x_tiling":3,"y_tiling":3}]})");
    Step();
    auto* c = o->GetComponent<krov::uv_Tile_Ani_Test_Component>();
    EXPECT_EQ(c->targetmat(), master);
    EXPECT_NEAR(Material(master).mainTextureScale.x, 1, 1e-5);
    EXPECT_NEAR(Material(master).mainTextureScale.y, 3, 1e-5);
    EXPECT_EQ(Material(decoy).mainTextureScale, (Vec2{3, 9}));
}

TEST_F(UvGraphTest, EmptyTargetsStayEmptyWithoutAMasterOrALookup) {
    Build(R"({"name":"_GraphMaster","components":[{"type":"MeshRenderer"}]})");
    auto* plain = Build(R"({"name":"Uv","components":[{"type":"uv_Tile_Ani_Component","x_tiling":2,"y_tiling":2}]})");
    auto* test = Build(R"({"name":"UvTest","components":[{"type":"uv_Tile_Ani_Test_Component","x_tiling":2,"y_tiling":2}]})");
    Step();
    EXPECT_EQ(plain->GetComponent<krov::uv_Tile_Ani_Component>()->target(), nullptr);
    EXPECT_EQ(test->GetComponent<krov::uv_Tile_Ani_Test_Component>()->targetmat(), nullptr);
    // A real master appears only now, after the first step; the plain variant must still not pick
    // it up.
    Build(R"({"name":"Runtime","components":[{"type":"GraphMaster"},{"type":"MeshRenderer"}]})");
    Step();
    EXPECT_EQ(plain->GetComponent<krov::uv_Tile_Ani_Component>()->target(), nullptr);  // never looked up
}

TEST_F(UvGraphTest, NoMaterialReadsZeroAndWritesNothing) {
    auto* target = Build(R"({"name":"Plain"})");
    // The graph's own object has a material: it is not the target's.
    auto* o = Build(R"({"name":"Uv","active":false,"components":[{"type":"MeshRenderer"},
        {"type":"uv_Tile_Ani_Test_Component","x_tiling":2,"y_tiling":2}]})");
    Material(o).mainTextureScale = {4, 4};
    auto* c = o->GetComponent<krov::uv_Tile_Ani_Test_Component>();
    c->Settargetmat(target);
    o->SetActive(true);
    Frames(2);
    EXPECT_EQ(c->targetmat(), target);  // a target set before start stays
    // Without a renderer on the target the scale reads as (0, 0), and the write must neither add a
    // renderer nor fall back to the graph's own material, which keeps (4, 4).
    EXPECT_EQ(c->ExposedVariables.mainTextureScale(), (Vec2{0, 0}));
    EXPECT_EQ(target->GetComponent<engine::Renderer>(), nullptr);
    EXPECT_EQ(Material(o).mainTextureScale, (Vec2{4, 4}));
}

}  // namespace
