/*
 * Drives small graph components and checks what they do to other objects: a panel moved by a step
 * per frame, a track number written to an animator, a body turned by two points. The per-frame
 * graphs run only while an object with a GraphMaster component exists, whereas the track graph
 * acts when its own object is switched on. Settings come from the JSON or from setters and take
 * effect at the next frame or switch-on. A graph that runs without an object it needs says so in
 * the log.
 */
#include "widgets/effects/SmallGraphs.h"

#include <gtest/gtest.h>

#include <limits>
#include <map>
#include <utility>

#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/anim/Animation.h"
#include "widgets/effects/EffectFixture.h"

namespace {

using engine::Quat;
using engine::Vec3;
using testsupport::ExpectNear;

class SmallGraphsTest : public testsupport::EffectFixture {
protected:
    // The GraphMaster component makes this object the driver of the per-frame graphs; its child
    // "base" is the fallback for an empty rotation body.
    engine::GameObject* Master() {
        return Build(R"({"name":"_GraphMaster","components":[{"type":"GraphMaster"}],"children":[{"name":"base"}]})");
    }
};

// ---- movepanel and ngui_uvani

TEST_F(SmallGraphsTest, PanelMovesByItsStepEveryFrame) {
    Master();
    auto* panel = Build(R"({"name":"testpanel"})");
    auto* mover = Build(R"({"name":"Mover","components":[{"type":"movepanel_Component","objpos2":[0,0.5,0]}]})");
    Frames(10);
    ExpectNear(panel->position(), {0, 5, 0});
    // A step changed through the component between two frames is the next frame's step.
    auto* graph = mover->GetComponent<krov::movepanel_Component>();
    graph->Setobjpos2({1, 0, 0});
    EXPECT_EQ(graph->objpos2(), (Vec3{1, 0, 0}));
    Step();
    ExpectNear(panel->position(), {1, 5, 0});
}

// Without the run time's master object nothing drives the graph: the panel
// stays, nothing is reported, and the first frame with a master moves it.
TEST_F(SmallGraphsTest, PanelMoverWithoutMasterWaitsForOne) {
    auto* panel = Build(R"({"name":"testpanel"})");
    Build(R"({"name":"Mover","components":[{"type":"movepanel_Component","objpos2":[0,0.5,0]}]})");
    engine::LogCapture log;
    Frames(3);
    ExpectNear(panel->position(), {0, 0, 0});
    EXPECT_FALSE(log.Contains("has not been assigned"));
    Master();
    Step();  // binds to the master's relay
    // Whether the binding frame already moves the panel is left open, so the distance counts from
    // here: 4 frames of 0.5 add 2.
    const float bound = panel->position().y;
    Frames(4);
    ExpectNear(panel->position(), {0, bound + 2, 0});
}

TEST_F(SmallGraphsTest, PanelMoverWithoutPanelRetriesEveryFrame) {
    Master();
    // Opened before the mover exists so that no message is lost. One message per frame shows that
    // a failed pass does not stop the graph.
    engine::LogCapture log;
    auto* mover = Build(R"({"name":"Mover","components":[{"type":"movepanel_Component"}]})");
    mover->GetComponent<krov::movepanel_Component>()->Setobjpos2({1, 0, 0});
    Frames(3);
    EXPECT_EQ(log.Count("'testpanel' has not been assigned"), 3);
}

TEST_F(SmallGraphsTest, EmptyGraphOnlyFollowsItsSwitch) {
    auto* o = Build(R"({"name":"Uv","components":[{"type":"ngui_uvani_Component"}]})");
    // This graph has no visible effect to measure, so the test watches its event registration
    // follow the active state in both directions.
    auto& graph = o->GetComponent<krov::ngui_uvani_Component>()->ExposedVariables;
    EXPECT_TRUE(graph.registeredForEvents());
    EXPECT_EQ(graph.owner(), o);
    o->SetActive(false);
    EXPECT_FALSE(graph.registeredForEvents());
    o->SetActive(true);
    EXPECT_TRUE(graph.registeredForEvents());
}

// ---- playtrack_beta

class TrackGraphTest : public SmallGraphsTest {
protected:
    // Inactive, with "playtrack" preset to 9 so that a write of 0 shows.
    engine::GameObject* Track(const std::string& fields, const std::string& animatorFields = "") {
        // Both extra strings are pasted inside a component's braces, so a non-empty one starts
        // with a comma. Being built inactive leaves the first switch-on, and so the first write,
        // to the test.
        auto* o = Build(R"({"name":"Char","active":false,"components":[{"type":"Animator")" + animatorFields +
                        R"(},{"type":"playtrack_beta_Component")" + fields + "}]}");
        o->GetComponent<engine::Animator>()->SetInteger("playtrack", 9);
        return o;
    }
    int Written(engine::GameObject* o) { return o->GetComponent<engine::Animator>()->GetInteger("playtrack"); }
    krov::playtrack_beta_Component* Graph(engine::GameObject* o) {
        return o->GetComponent<krov::playtrack_beta_Component>();
    }
};

TEST_F(TrackGraphTest, FixedTrackIsWrittenOnEverySwitchOnAndLeavesThePlacedDrawAlone) {
    auto* o = Track(R"(,"isRandom":false,"select_track":3,"min":5,"max":5,"randomtrack":7)");
    EXPECT_EQ(Graph(o)->randomtrack(), 7);  // the placed value
    o->SetActive(true);
    EXPECT_EQ(Written(o), 3);
    o->GetComponent<engine::Animator>()->SetInteger("playtrack", 9);
    o->SetActive(false);
    EXPECT_EQ(Written(o), 9);  // nothing at switch-off
    o->SetActive(true);
    EXPECT_EQ(Written(o), 3);
    EXPECT_EQ(Graph(o)->randomtrack(), 7);  // a draw would have given 5
}

TEST_F(TrackGraphTest, DefaultsWriteZeroOnEverySwitchOn) {
    // No field is placed, and the tests below show that such a graph draws its track, so the 0 is
    // a drawn value.
    auto* o = Track("");
    for (int i = 0; i < 2; ++i) {
        o->SetActive(true);
        EXPECT_EQ(Written(o), 0);
        o->GetComponent<engine::Animator>()->SetInteger("playtrack", 9);
        o->SetActive(false);
    }
}

TEST_F(TrackGraphTest, RandomTrackCoversItsInclusiveRange) {
    auto* o = Track(R"(,"min":1,"max":3)");
    std::map<int, int> seen;
    for (int i = 0; i < 300; ++i) {
        o->SetActive(true);
        ++seen[Written(o)];
        EXPECT_EQ(Graph(o)->randomtrack(), Written(o));
        o->SetActive(false);
    }
    ASSERT_EQ(seen.size(), 3u);
    for (auto [track, count] : seen) {
        EXPECT_GE(track, 1);
        EXPECT_LE(track, 3);
        // Each value is expected about 100 times with a standard deviation near 8, so an even draw
        // practically never falls to 60.
        EXPECT_GT(count, 60);
    }
}

// The draw only changes a look: it comes from the engine's view stream, so a
// graph placed in a battle leaves the battle's own draws (and its replay) alone.
TEST_F(TrackGraphTest, TheDrawIsAViewDrawUpToMaxPlusOneAndLeavesTheBattlesRandomAlone) {
    struct Case {
        int min, max;
    };
    // The pair {6, 2} is reversed. The expected number comes from the same Range call, so the
    // graph must agree with whatever Range does for such bounds.
    for (Case c : {Case{1, 3}, Case{-2, 2}, Case{4, 4}, Case{6, 2}}) {
        auto* o = Track("");
        Graph(o)->Setmin(c.min);
        Graph(o)->Setmax(c.max);
        // Each case reseeds, and expected repeats the view stream. The two stay in step only if
        // the graph draws exactly once per switch-on.
        engine().viewRandom().Seed(11);
        engine().random().Seed(5);
        engine::Random expected(11);
        for (int i = 0; i < 20; ++i) {
            o->SetActive(true);
            const int draw = expected.Range(c.min, c.max + 1);
            EXPECT_EQ(Graph(o)->randomtrack(), draw) << c.min << ".." << c.max;
            EXPECT_EQ(Written(o), draw);
            o->SetActive(false);
        }
        // A new generator with the battle's seed gives that stream's first number; equality means
        // the 20 switch-ons did not advance it.
        engine::Random battle(5);
        EXPECT_EQ(engine().random().Range(0, 1 << 30), battle.Range(0, 1 << 30)) << "the battle's stream drew nothing";
    }
}

TEST_F(TrackGraphTest, ARangeUpToIntMaxDrawsItsTop) {
    // The exclusive bound max + 1 used above does not fit in an int here, yet the top value still
    // has to be reachable.
    constexpr int top = std::numeric_limits<int>::max();
    auto* o = Track("");
    Graph(o)->Setmin(top - 1);
    Graph(o)->Setmax(top);
    std::map<int, int> seen;
    for (int i = 0; i < 64 && seen.size() < 2; ++i) {
        o->SetActive(true);
        ++seen[Written(o)];
        o->SetActive(false);
    }
    EXPECT_EQ(seen.count(top - 1), 1u);
    EXPECT_EQ(seen.count(top), 1u);
}

TEST_F(TrackGraphTest, TheAnimatorTurnsTheTrackIntoItsState) {
    auto* o = Track(R"(,"isRandom":false)", R"(,"states":[{"name":"Idle","loop":true},{"name":"Wave","loop":true},
        {"name":"Jump","loop":true}],"transitions":[{"to":"Wave","int":"playtrack","equals":1},
        {"to":"Jump","int":"playtrack","equals":2}])");
    // The graph only sets the integer; the Step gives the animator a frame to take the transition
    // belonging to that number.
    for (auto [track, state] : {std::pair{2, "Jump"}, std::pair{1, "Wave"}}) {
        Graph(o)->Setselect_track(track);
        o->SetActive(true);
        Step();
        EXPECT_TRUE(o->GetComponent<engine::Animator>()->GetCurrentAnimatorStateInfo().IsName(state)) << track;
        o->SetActive(false);
    }
}

TEST_F(TrackGraphTest, OwnerWithoutAnimatorIsSkippedWithAMessageOnEverySwitchOn) {
    engine::LogCapture log;
    // The object is built active, so its first switch-on happens inside Build and the capture has
    // to be open already. With min and max both 2, randomtrack shows that the draw took place
    // without an animator.
    auto* o = Build(R"({"name":"Plain","components":[{"type":"playtrack_beta_Component","min":2,"max":2}]})");
    const std::string message =
        "[VisualScript] The specified Target (Plain) does not have an Animator Controller component and will be "
        "skipped.";
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, message));
    EXPECT_FALSE(log.Contains(engine::LogLevel::Warning, message));
    EXPECT_EQ(Graph(o)->randomtrack(), 2);
    // Without clearing, the message from the build would fail the next check and satisfy the later
    // one.
    log.Clear();
    o->SetActive(false);
    EXPECT_FALSE(log.Contains(message));  // nothing at switch-off
    Graph(o)->Setmax(3);
    o->SetActive(true);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, message));
    EXPECT_GE(Graph(o)->randomtrack(), 2);
}

// ---- lookat_Test

class LookAtGraphTest : public SmallGraphsTest {
protected:
    krov::lookat_Test_Component* Graph(Vec3 base, Vec3 target, const std::string& shifts = "") {
        auto* o = Build(R"({"name":"Look","children":[{"name":"Base"},{"name":"Target"},{"name":"Body"}],
            "components":[{"type":"lookat_Test_Component","baseobj":"Base","targetobj":"Target","rotationbody":"Body")" +
                        shifts + "}]}");
        o->Find("Base")->SetPosition(base);
        o->Find("Target")->SetPosition(target);
        return o->GetComponent<krov::lookat_Test_Component>();
    }
    Quat Body(krov::lookat_Test_Component* c) { return c->rotationbody()->rotation(); }
};

TEST_F(LookAtGraphTest, BodyPointsFromTheTargetTowardTheBase) {
    Master();
    // Base minus target is (4, 0, 0), so forward becomes +x while up stays upright.
    auto* graph = Graph({0, 0, 0}, {-4, 0, 0});
    Step();
    ExpectNear(Body(graph).Rotate({0, 0, 1}), {1, 0, 0});
    ExpectNear(Body(graph).Rotate({0, 1, 0}), {0, 1, 0});
}

TEST_F(LookAtGraphTest, SamePointGivesTheIdentityPlusTheShifts) {
    Master();
    // Equal points give a zero direction and so the rotation (0, 0, 0, 1); the shift of 1 is then
    // added to w.
    auto* graph = Graph({1, 2, 3}, {1, 2, 3}, R"(,"w":1)");
    Step();
    EXPECT_EQ(Body(graph), (Quat{0, 0, 0, 2}));  // not normalised
}

TEST_F(LookAtGraphTest, TargetStraightBelowTurnsForwardUpAndUpAlongWorldForward) {
    Master();
    // Base minus target is (0, 1, 0), parallel to the usual up vector, which therefore cannot
    // settle the roll; world forward takes its place.
    auto* graph = Graph({0, 1, 0}, {0, 0, 0});
    Step();
    ExpectNear(Body(graph).Rotate({0, 0, 1}), {0, 1, 0});
    ExpectNear(Body(graph).Rotate({0, 1, 0}), {0, 0, 1});
}

TEST_F(LookAtGraphTest, WithoutTargetTheFirstRunUsesTheLastTargetPosition) {
    Master();
    auto* graph = Graph({3, 0, 0}, {0, 0, 0});
    // Destroyed before the first frame, so the graph has read no target position yet and its first
    // run uses the stored (0, 0, 0). The missing target is reported in the same pass, and the turn
    // already made stays.
    engine().DestroyImmediate(graph->targetobj());
    engine::LogCapture log;
    Step();
    ExpectNear(Body(graph).Rotate({0, 0, 1}), {1, 0, 0});  // from (0, 0, 0) toward the base
    EXPECT_TRUE(log.Contains("'targetobj' has not been assigned"));
}

TEST_F(LookAtGraphTest, WithoutBaseNeitherRunTurnsTheBody) {
    Master();
    // If a missing base were read as (0, 0, 0), the direction would be zero and the rotation the
    // identity, the very value expected below. The shift on w would make it (0, 0, 0, 2) and give
    // such a run away.
    auto* graph = Graph({3, 0, 0}, {0, 0, 0}, R"(,"w":1)");
    engine().DestroyImmediate(graph->baseobj());
    engine::LogCapture log;
    Step();
    EXPECT_EQ(Body(graph), Quat::Identity());
    EXPECT_TRUE(log.Contains("'baseobj' has not been assigned"));
}

TEST_F(LookAtGraphTest, ShiftsSetThroughTheComponentReachTheNextPass) {
    Master();
    auto* graph = Graph({1, 2, 3}, {1, 2, 3});
    Step();
    EXPECT_EQ(Body(graph), Quat::Identity());
    graph->Setw(1);
    graph->Setx(0.5f);
    Step();
    EXPECT_EQ(Body(graph), (Quat{0.5f, 0, 0, 2}));
}

TEST_F(LookAtGraphTest, EmptyBodyIsLookedUpUnderTheMasterOnce) {
    auto* master = Master();
    auto* o = Build(R"({"name":"Look","children":[{"name":"B"},{"name":"T","position":[0,0,-1]}],
        "components":[{"type":"lookat_Test_Component","baseobj":"B","targetobj":"T"}]})");
    auto* graph = o->GetComponent<krov::lookat_Test_Component>();
    Step();
    EXPECT_EQ(graph->rotationbody(), master->Find("base"));
    auto* own = Build(R"({"name":"Own"})");
    graph->Setrotationbody(own);
    // Switching off and on would be the moment for another lookup; the assigned body has to
    // survive it.
    graph->gameObject().SetActive(false);
    graph->gameObject().SetActive(true);
    Step();
    EXPECT_EQ(graph->rotationbody(), own);
}

TEST_F(LookAtGraphTest, TheBodyIsLookedUpUnderTheMastersOwnName) {
    // The decoy carries the name used by the other tests but no GraphMaster component, so a lookup
    // by that fixed name could end at its child.
    auto* decoy = Build(R"({"name":"_GraphMaster","children":[{"name":"base"}]})");
    auto* master = Build(R"({"name":"Runtime","components":[{"type":"GraphMaster"}],"children":[{"name":"base"}]})");
    auto* o = Build(R"({"name":"Look","children":[{"name":"B"},{"name":"T","position":[0,0,-1]}],
        "components":[{"type":"lookat_Test_Component","baseobj":"B","targetobj":"T"}]})");
    Step();
    EXPECT_EQ(o->GetComponent<krov::lookat_Test_Component>()->rotationbody(), master->Find("base"));
    // Guards the check above, which would prove nothing if both finds returned the same object.
    EXPECT_NE(master->Find("base"), decoy->Find("base"));
}

TEST_F(LookAtGraphTest, NothingTurnsUntilTheMasterExists) {
    auto* graph = Graph({0, 0, 0}, {-4, 0, 0});
    Frames(3);
    EXPECT_EQ(Body(graph), Quat::Identity());
    Master();
    // Two frames leave room for one that only binds to the new master.
    Frames(2);
    ExpectNear(Body(graph).Rotate({0, 0, 1}), {1, 0, 0});
}

// No "base" under the master: the body stays empty, and each pass stops at
// the rotation setter of its first run with the missing object named.
TEST_F(LookAtGraphTest, AnEmptyBodyWithNothingAtThePathStaysEmpty) {
    // A master is present so that the passes run at all; without one the body would stay empty
    // too, but silently.
    Build(R"({"name":"_GraphMaster","components":[{"type":"GraphMaster"}]})");
    auto* o = Build(R"({"name":"Look","children":[{"name":"B"},{"name":"T","position":[0,0,-1]}],
        "components":[{"type":"lookat_Test_Component","baseobj":"B","targetobj":"T"}]})");
    engine::LogCapture log;
    Frames(2);
    EXPECT_EQ(o->GetComponent<krov::lookat_Test_Component>()->rotationbody(), nullptr);
    EXPECT_TRUE(log.Contains("'rotationbody' has not been assigned"));
}

}  // namespace
