/*
 * Checks how graphs get their per-frame pass from a GraphUpdateRelay that sits on a source object.
 * The source is an object found by name, the master object or the graph's own carrier, and the
 * graph subscribes to the relay there. A counting graph records its passes, so a lost, doubled or
 * late subscription shows up as a wrong number after a known count of frames. Further tests cover
 * handler changes during a notification, name lookups and division by zero.
 */
#include "widgets/effects/GraphFrame.h"

#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <vector>

#include "engine/Layout.h"
#include "engine/Log.h"
#include "widgets/effects/EffectFixture.h"

namespace {

using krov::GraphUpdateRelay;
using krov::RelayGraph;

// A graph that counts its per-frame passes; its pass ends at a missing object.
class CountingGraph : public RelayGraph {
public:
    explicit CountingGraph(Source source = Source::Named) : RelayGraph(source, "driver") {}
    int passes = 0;
    engine::Ref<engine::GameObject> needed;
    bool needObject = false;
    // Run at the end of each pass.
    std::function<void()> afterPass;

protected:
    void UpdatePass() override {
        // Comes before the count, so a pass that ends at the missing object is not counted. The
        // hook below runs after the count, so a pass whose hook destroys the source still counts.
        if (needObject) krov::graphnodes::Need(needed, "needed");
        ++passes;
        if (afterPass) afterPass();
    }
};

class MasterGraph : public CountingGraph {
public:
    MasterGraph() : CountingGraph(Source::Master) {}
};
class OwnGraph : public CountingGraph {
public:
    OwnGraph() : CountingGraph(Source::Own) {}
};

using NamedComponent = krov::GraphComponent<CountingGraph>;
using MasterComponent = krov::GraphComponent<MasterGraph>;
using OwnComponent = krov::GraphComponent<OwnGraph>;

class GraphFrameTest : public testsupport::EffectFixture {
protected:
    // gtest builds a new fixture for each test, so this runs every time. The names must be
    // registered before Carrier builds JSON that uses them.
    GraphFrameTest() {
        auto& registry = engine::ComponentRegistry::Global();
        registry.Register<NamedComponent>("NamedCountingGraph");
        registry.Register<MasterComponent>("MasterCountingGraph");
        registry.Register<OwnComponent>("OwnCountingGraph");
    }
    // C and the type string must name the same registered component, since the object is built
    // from the string and then searched for C.
    template <class C>
    C* Carrier(const char* type) {
        return Build(std::string(R"({"name":"Carrier","components":[{"type":")") + type + R"("}]})")
            ->GetComponent<C>();
    }
    // Takes only the named kind: each GraphComponent instantiation is a separate type, so the
    // master and own tests read passes directly.
    int Passes(krov::GraphComponent<CountingGraph>* c) { return c->ExposedVariables.passes; }
};

// Two frames and then three give 5 passes. If each switching on added a subscription without the
// old one being removed, there would be three by the end, and the count would be 2 + 3 * 3 = 11.
TEST_F(GraphFrameTest, SwitchingOffAndOnTwiceStillRunsOncePerFrame) {
    auto* driver = Build(R"({"name":"driver"})");
    auto* graph = Carrier<NamedComponent>("NamedCountingGraph");
    Frames(2);
    EXPECT_EQ(Passes(graph), 2);
    EXPECT_TRUE(graph->ExposedVariables.registeredForEvents());
    for (int i = 0; i < 2; ++i) {
        graph->gameObject().SetActive(false);
        EXPECT_FALSE(graph->ExposedVariables.registeredForEvents());
        graph->gameObject().SetActive(true);
    }
    Frames(3);
    EXPECT_EQ(Passes(graph), 5);
    EXPECT_EQ(driver->GetComponent<GraphUpdateRelay>()->SubscriberCount(GraphUpdateRelay::Event::Update), 1);
    EXPECT_EQ(driver->GetComponent<GraphUpdateRelay>()->SubscriberCount(GraphUpdateRelay::Event::LateUpdate), 1);
}

TEST_F(GraphFrameTest, GraphsOfOneNamedSourceShareItsRelay) {
    auto* driver = Build(R"({"name":"driver"})");
    auto* a = Carrier<NamedComponent>("NamedCountingGraph");
    auto* b = Carrier<NamedComponent>("NamedCountingGraph");
    Frames(3);
    EXPECT_EQ(Passes(a), 3);
    EXPECT_EQ(Passes(b), 3);
    EXPECT_EQ(a->ExposedVariables.eventSource(), driver);
    EXPECT_EQ(driver->GetComponents<GraphUpdateRelay>().size(), 1u);
}

TEST_F(GraphFrameTest, ALostSourceIsReplacedByTheNextOfItsNameOrLeftIdle) {
    auto* first = Build(R"({"name":"driver"})");
    auto* graph = Carrier<NamedComponent>("NamedCountingGraph");
    Frames(2);
    engine().Destroy(first);
    Step();  // the relay goes with its object
    // Read after the step that removes the source, so the idle check does not depend on whether
    // that frame still ran a pass.
    int afterLoss = Passes(graph);
    Frames(3);
    EXPECT_EQ(Passes(graph), afterLoss);  // idle, looking every frame
    auto* second = Build(R"({"name":"Holder","children":[{"name":"driver"}]})")->Find("driver");
    Step();  // the per-frame step binds it
    Frames(2);
    EXPECT_EQ(graph->ExposedVariables.eventSource(), second);
    EXPECT_GE(Passes(graph), afterLoss + 2);
}

// A pass may switch other graphs of its source off and on, which removes
// and adds subscriptions of the relay that is calling it: the frame's call
// goes on over the subscribers it began with, and the next frame calls the
// subscribers as they stand.
TEST_F(GraphFrameTest, APassThatSwitchesGraphsOfItsSourceOffAndOnLeavesTheFrameWhole) {
    auto* driver = Build(R"({"name":"driver"})");
    auto* first = Carrier<NamedComponent>("NamedCountingGraph");
    auto* second = Carrier<NamedComponent>("NamedCountingGraph");
    auto* late = Carrier<NamedComponent>("NamedCountingGraph");
    late->gameObject().SetActive(false);
    // After this step first and second stand at 1 and late at 0. The next step brings first and
    // second to 2, and two more bring first to 4 and late to 2. Since first was built first, its
    // pass runs while the call to second is still to come.
    Step();
    bool switched = false;
    first->ExposedVariables.afterPass = [&] {
        if (std::exchange(switched, true)) return;
        second->gameObject().SetActive(false);
        late->gameObject().SetActive(true);
    };
    Step();
    EXPECT_EQ(Passes(first), 2);
    EXPECT_EQ(Passes(second), 2) << "switched off within the frame's call, it was still among its subscribers";
    EXPECT_EQ(Passes(late), 0) << "switched on within it, it was not yet";
    Frames(2);
    EXPECT_EQ(Passes(first), 4);
    EXPECT_EQ(Passes(second), 2);
    EXPECT_EQ(Passes(late), 2);
    EXPECT_EQ(driver->GetComponent<GraphUpdateRelay>()->SubscriberCount(GraphUpdateRelay::Event::Update), 2);
}

// A pass that destroys its source at once ends the relay's call there.
TEST_F(GraphFrameTest, APassThatDestroysItsSourceEndsTheRelaysCall) {
    auto* driver = Build(R"({"name":"driver"})");
    auto* first = Carrier<NamedComponent>("NamedCountingGraph");
    auto* second = Carrier<NamedComponent>("NamedCountingGraph");
    Step();
    bool destroyed = false;
    first->ExposedVariables.afterPass = [&] {
        // DestroyImmediate removes the relay while it is still calling its subscribers, so second
        // stays at its one pass from the step before. The exchange makes this happen only once.
        if (!std::exchange(destroyed, true)) engine().DestroyImmediate(driver);
    };
    Step();
    EXPECT_EQ(Passes(first), 2);
    EXPECT_EQ(Passes(second), 1) << "its relay went before it was called";
    EXPECT_EQ(second->ExposedVariables.eventSource(), nullptr);
}

// A notification's handler may add and drop handlers of the same
// notification: the notification still reaches just the handlers it began
// with, and the next one those that stand then.
TEST(GraphEventsNodeTest, AHandlerChangingTheHandlersLeavesTheNotificationWhole) {
    using Event = krov::GraphEventsNode::Event;
    krov::GraphEventsNode node;
    std::vector<int> heard;
    // Only the addresses serve, as keys for subscribing and removing; the values are never read.
    // Each handler needs its own element.
    static const int kTags[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    bool changed = false;
    node.Subscribe(Event::Enabled, &kTags[0], [&] {
        heard.push_back(0);
        // The changes are made in the first notification only, so the second raise finds a settled
        // list: 1 is gone and 2 to 9 follow 0.
        if (std::exchange(changed, true)) return;
        node.Remove(Event::Enabled, &kTags[1]);
        for (int added = 2; added < 10; ++added)
            node.Subscribe(Event::Enabled, &kTags[added], [&heard, added] { heard.push_back(added); });
    });
    node.Subscribe(Event::Enabled, &kTags[1], [&] { heard.push_back(1); });
    node.Raise(Event::Enabled);
    EXPECT_EQ(heard, (std::vector<int>{0, 1}));
    heard.clear();
    node.Raise(Event::Enabled);
    EXPECT_EQ(heard, (std::vector<int>{0, 2, 3, 4, 5, 6, 7, 8, 9}));
}

TEST_F(GraphFrameTest, MasterGraphWaitsForTheMasterObject) {
    auto* graph = Carrier<MasterComponent>("MasterCountingGraph");
    Frames(3);
    EXPECT_EQ(graph->ExposedVariables.passes, 0);
    Build(R"({"name":"Master","components":[{"type":"GraphMaster"}]})");
    Frames(3);
    // Only two of the three frames are required, which leaves room for one spent finding the new
    // master.
    EXPECT_GE(graph->ExposedVariables.passes, 2);
}

TEST_F(GraphFrameTest, OwnObjectGraphHooksItsOwnRelay) {
    auto* graph = Carrier<OwnComponent>("OwnCountingGraph");
    Frames(2);
    EXPECT_EQ(graph->ExposedVariables.passes, 2);
    EXPECT_EQ(graph->ExposedVariables.eventSource(), &graph->gameObject());
    graph->gameObject().SetActive(false);
    graph->gameObject().SetActive(true);
    Frames(2);
    EXPECT_EQ(graph->ExposedVariables.passes, 4);
}

// The graph stays subscribed after a failed pass: both frames report the missing object once each,
// and the first frame after it is assigned completes a pass with needObject still set.
TEST_F(GraphFrameTest, AMissingObjectEndsOnlyThatPass) {
    auto* graph = Carrier<OwnComponent>("OwnCountingGraph");
    graph->ExposedVariables.needObject = true;
    engine::LogCapture log;
    Frames(2);
    EXPECT_EQ(graph->ExposedVariables.passes, 0);
    EXPECT_EQ(log.Count("'needed' has not been assigned"), 2);
    graph->ExposedVariables.needed = Build(R"({"name":"Needed"})");
    Step();
    EXPECT_EQ(graph->ExposedVariables.passes, 1);
}

TEST_F(GraphFrameTest, ACopiedCarrierHooksItsOwnGraph) {
    auto* graph = Carrier<OwnComponent>("OwnCountingGraph");
    Frames(1);
    // The original has run one pass by now, and the copy takes that count along. It must not keep
    // the original's source, or it would be driven by the wrong object.
    auto* copy = engine().Instantiate(graph->gameObject())->GetComponent<OwnComponent>();
    Frames(2);
    EXPECT_EQ(graph->ExposedVariables.passes, 3);
    EXPECT_EQ(copy->ExposedVariables.passes, 1 + 2);  // the count was copied with the graph
    EXPECT_EQ(copy->ExposedVariables.eventSource(), &copy->gameObject());
}

TEST_F(GraphFrameTest, NameLookupsFollowTheirForm) {
    Build(R"({"name":"Root","children":[{"name":"Inner","children":[{"name":"Leaf"}]},
        {"name":"Off","active":false}]})");
    EXPECT_EQ(krov::graphnodes::Find("/Root")->name(), "Root");
    EXPECT_EQ(krov::graphnodes::Find("Root/Inner/Leaf")->name(), "Leaf");
    EXPECT_EQ(krov::graphnodes::Find("Leaf")->name(), "Leaf");
    EXPECT_EQ(krov::graphnodes::Find("Off"), nullptr) << "a bare name matches active objects only";
    // A leading slash matches root objects only, and Inner is a child of Root.
    EXPECT_EQ(krov::graphnodes::Find("/Inner"), nullptr);
    EXPECT_EQ(krov::graphnodes::Find("Root/Off")->name(), "Off") << "a path finds an inactive object";
    engine().FindObject("Root")->SetActive(false);
    EXPECT_EQ(krov::graphnodes::Find("/Root")->name(), "Root") << "so does a root name";
    EXPECT_EQ(krov::graphnodes::Find("Root/Inner/Leaf")->name(), "Leaf");
}

TEST_F(GraphFrameTest, DivisionsByZeroReportAndYieldZero) {
    engine::LogCapture log;
    EXPECT_EQ(krov::graphnodes::DivideFloat(3, 0), 0);
    EXPECT_EQ(krov::graphnodes::DivideInt(3, 0), 0);
    // The quotient is cut toward zero: -3.5 becomes -3, where rounding down would give -4.
    EXPECT_EQ(krov::graphnodes::DivideInt(-7, 2), -3);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "[Divide Float] You cannot divide by 0.  Returning 0 as the result."));
}

}  // namespace
