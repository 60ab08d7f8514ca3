/*
 * Drives the engine through scene changes, layout building, field reading, activity changes and
 * lookups by kind, and compares what helper components recorded with what was asked for. A typical
 * test writes JSON into the fixture's data directory, loads it as a prefab, instantiates it and
 * walks the resulting objects. The helpers are registered by name when the scene fixture is made,
 * because a part of a layout names its component by its "type" string. Scene loads take effect
 * when a frame is stepped, so Step follows LoadScene before the result is looked at. Counters and
 * call lists kept in static members are shared by the whole process, so the tests that compare
 * them reset them first. The closing tests work on registries of their own and on second threads,
 * without the scene fixture.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "engine/Engine.h"
#include "engine/Layout.h"
#include "engine/Log.h"
#include "engine/PlainJson.h"
#include "support/EngineFixture.h"

namespace {

class Marker : public engine::Component {
public:
    // Part of the state a copy takes over, so a copy of a component that woke once reads 2 after
    // its own wake, while one built from a layout reads 1.
    int awakened = 0;
    std::string label;
    // Not owned. It points into the tree the component was built in, and tests compare it by
    // address to tell one build's objects from another's.
    engine::GameObject* target = nullptr;
    engine::Vec2 size;
    engine::Vec3 at;
    engine::Color tint;
    // GetObject hands back a plain pointer at once, so the objects a part may name have to exist
    // before its fields are read. The list fields fall back to -1 in each component, which keeps a
    // refused or absent list apart from one that was read with a zero in it: "at":[1,2] gives
    // {1,2,0}, while "at":[1] gives {-1,-1,-1}.
    void ReadFields(const engine::Fields& f) override {
        label = f.GetString("label");
        target = f.GetObject("target");
        size = f.GetVec2("size", {-1, -1});
        at = f.GetVec3("at", {-1, -1, -1});
        tint = f.GetColor("tint", {-1, -1, -1, -1});
    }

protected:
    void Awake() override { ++awakened; }
};

// Kinds that differ by number alone, enough of them to outgrow the
// registry's first index.
constexpr int kNumberedKinds = 1100;
// The tests fill this table before they register the kinds, as registration reads the names from
// here. Eight bytes hold the longest name, "N1099", with its terminator. Static storage keeps the
// text valid for as long as any registry could refer to it.
char numberedKindNames[kNumberedKinds][8];

// The common base lets one cast reach the number of any of the generated kinds, whichever template
// argument made them. It has no default constructor, so the derived kinds have to pass their
// number in.
class Numbered : public engine::Component {
public:
    explicit Numbered(int n) : number(n) {}
    int number;
};

// Each argument makes a distinct class with its own type identity, which is what both the registry
// and the lookup by kind have to tell apart. The classes hold the same data, so the number is the
// way to see which maker ran.
template <int I>
class NumberedKind : public Numbered {
public:
    NumberedKind() : Numbered(I) {}
};

// In blocks of a hundred: a fold over all of them at once is deeper than
// some compilers allow.
constexpr int kNumberedBlock = 100;
// The count of blocks is a whole division, so a remainder would go unregistered in silence: 1150
// kinds would give 11 blocks and lose the last 50.
static_assert(kNumberedKinds % kNumberedBlock == 0);

// Expands to one Register call for each offset in the pack. With First at 300 and offsets 0 to 99
// it registers NumberedKind<300> under "N300" up to NumberedKind<399> under "N399".
template <int First, int... I>
void RegisterNumberedBlock(engine::ComponentRegistry& registry, std::integer_sequence<int, I...>) {
    (registry.Register<NumberedKind<First + I>>(numberedKindNames[First + I]), ...);
}

// Turns a block's index into its first number: for 1100 kinds the indexes run from 0 to 10 and the
// blocks start at 0, 100 and so on up to 1000. The nesting keeps each fold at a hundred terms or
// fewer.
template <int... Block>
void RegisterNumberedKinds(engine::ComponentRegistry& registry, std::integer_sequence<int, Block...>) {
    (RegisterNumberedBlock<Block * kNumberedBlock>(registry, std::make_integer_sequence<int, kNumberedBlock>{}), ...);
}

// Gives -1 for a null component as well as for one of another class, since a dynamic_cast of null
// is null. The kinds are numbered from 0, so -1 cannot be mistaken for one of them.
int NumberOf(const std::unique_ptr<engine::Component>& component) {
    const auto* numbered = dynamic_cast<const Numbered*>(component.get());
    return numbered ? numbered->number : -1;
}

// Knows whether it is enabled by the lifecycle calls it has had.
class Presence : public engine::Component {
public:
    // Declaring the copy constructor below takes the implicit default one away, and the component
    // has to be made without arguments when a layout names it.
    Presence() = default;
    // A copy has had no calls of its own.
    Presence(const Presence& other) : engine::Component(other) {}
    // Left false in a copy by the constructor above. Were it copied, a copy of an enabled
    // component would look enabled without OnEnable having reached it, and the activity tests
    // would miss a lost call.
    bool on = false;

protected:
    void OnEnable() override { on = true; }
    void OnDisable() override { on = false; }
};

// Builds the layout a field names under its own object: while its fields
// are read ("whileRead"), or when it wakes ("whileAwake").
class Nester : public engine::Component {
public:
    std::string label;
    int awakened = 0;
    // The order of the three reads matters to the test that uses this: the label is read before
    // the nested build and "whileAwake" after it, so fields that were disturbed by the inner
    // layout would show in what follows.
    void ReadFields(const engine::Fields& f) override {
        label = f.GetString("label");
        if (const std::string path = f.GetString("whileRead"); !path.empty()) BuildUnder(path);
        wakeBuild_ = f.GetString("whileAwake");
    }

protected:
    // Counts before it builds, so the wake is recorded even when the nested build fails. An empty
    // path means the part asked for no build at this point.
    void Awake() override {
        ++awakened;
        if (!wakeBuild_.empty()) BuildUnder(wakeBuild_);
    }

private:
    // The new tree becomes a child of this component's object while the outer build is still under
    // way. A null result from Load builds nothing, and the object then simply stays without the
    // extra child.
    void BuildUnder(const std::string& path) {
        engine::Engine& engine = engine::Engine::Current();
        if (auto prefab = engine.resources().Load<engine::Prefab>(path)) engine.Instantiate(*prefab, &gameObject());
    }
    std::string wakeBuild_;
};

// Reads nothing but its own field, and counts the reads of its kind.
class Tally final : public engine::Component {
public:
    // Holds as long as ReadFields takes nothing from the tree being built. Later builds are copies
    // of the first reading, so an object pointer kept here would lead from each later build back
    // into the first one's tree.
    static constexpr bool kReadsOnlyItsFields = true;
    // Shared by all components of this class in the process. A test sets it to zero before the
    // builds it wants to count.
    static inline int reads = 0;
    int value = 0;
    void ReadFields(const engine::Fields& f) override {
        ++reads;
        value = f.GetInt("value");
    }
};

// Keeps what its part says decoded once per part, and finds the object the
// part names in its own build.
class Pointer final : public engine::Component {
public:
    // One of these is shared by all builds of a part, so it keeps the path of the target and not
    // the object, which differs from build to build. The view does not own its characters: the
    // text it was read from has to outlive it. An empty optional means the field names no object,
    // as when it holds a number.
    struct Laid {
        int value;
        std::optional<std::string_view> target;
    };
    static inline int decodes = 0;
    std::shared_ptr<const Laid> laid;
    engine::GameObject* target = nullptr;
    // Works in two steps with different lifetimes. The lambda turns the raw fields into a Laid and
    // runs when the part has none yet, while the path is looked up on each call, because its
    // answer belongs to the build at hand. Moving the lookup into the lambda would make later
    // builds point at the first build's object.
    void ReadFields(const engine::Fields& f) override {
        laid = f.Decoded<Laid>([](const engine::Fields& fields) {
            ++decodes;
            return Laid{fields.GetInt("value"), fields.ObjectPath("target")};
        });
        target = laid->target ? f.ObjectAtPath(*laid->target) : nullptr;
    }
};

class SceneTest : public testsupport::EngineFixture {
protected:
    // Runs anew for each test of the fixture, registering the same names again. The scenes take
    // build indexes 0, 1 and 4, so an index such as 7 has no scene behind it, and a scene's name
    // also decides which file its content is read from.
    SceneTest() {
        engine::ComponentRegistry::Global().Register<Marker>("Marker");
        engine::ComponentRegistry::Global().Register<Tally>("Tally");
        engine::ComponentRegistry::Global().Register<Nester>("Nester");
        engine::ComponentRegistry::Global().Register<Presence>("Presence");
        engine::ComponentRegistry::Global().Register<Pointer>("Pointer");
        engine().RegisterScene({0, "First", {}, {}});
        engine().RegisterScene({1, "Second", {}, {}});
        engine().RegisterScene({4, "Loading", {}, {}});
    }
};

TEST_F(SceneTest, SurvivorsOutliveASceneChangeAndTheRestIsDestroyed) {
    engine().LoadScene(0);
    Step();
    EXPECT_EQ(engine().activeScene()->name(), "First");
    // A Ref turns false once its object is destroyed, so it can be asked after the scene change. A
    // plain pointer to the destroyed object would dangle and could not be tested.
    engine::Ref<engine::GameObject> survivor(engine::GameObject::Create("survivor"));
    engine::Ref<engine::GameObject> local(engine::GameObject::Create("local"));
    auto* child = engine::GameObject::Create("child");
    child->SetParent(survivor.get());
    engine().DontDestroyOnLoad(child);  // marks the root above it
    engine().LoadScene(1);
    EXPECT_TRUE(local) << "a change happens at the end of the frame";
    Step();
    EXPECT_EQ(engine().activeScene()->name(), "Second");
    EXPECT_TRUE(survivor);
    EXPECT_FALSE(local);
    // Surviving means a move: the object no longer belongs to the scene it was created in, nor to
    // the one just loaded, but to the persistent scene.
    EXPECT_EQ(survivor->scene(), &engine().persistentScene());
}

TEST_F(SceneTest, AsynchronousLoadHeldAtNinetyPercentUntilActivationIsAllowed) {
    engine().LoadScene(0);
    Step();
    auto op = engine().LoadSceneAsync(1);
    // Has to be set before the first step. Otherwise the load could run through to activation and
    // there would be nothing left to hold back.
    op->SetAllowSceneActivation(false);
    float last = 0;
    // Ten frames are more than the load needs to reach its waiting point, so the value after the
    // loop is the one it rests at. Comparing with the last value on the way shows that progress
    // does not fall back, while standing still is allowed.
    for (int i = 0; i < 10; ++i) {
        Step();
        EXPECT_GE(op->progress(), last);
        last = op->progress();
    }
    EXPECT_FLOAT_EQ(op->progress(), 0.9f);
    EXPECT_FALSE(op->isDone());
    EXPECT_EQ(engine().activeScene()->name(), "First");
    // One more frame is enough once this is set: the same step that sees the permission activates
    // the scene, moves progress from 0.9 to 1 and marks the operation done.
    op->SetAllowSceneActivation(true);
    Step();
    EXPECT_TRUE(op->isDone());
    EXPECT_FLOAT_EQ(op->progress(), 1.0f);
    EXPECT_EQ(engine().activeScene()->name(), "Second");
}

TEST_F(SceneTest, SceneContentComesFromItsLayout) {
    // Index 1 is registered as "Second", and that name leads to scenes/Second.json. The file has
    // to be in place before the frame that performs the load. The Marker names "1_a" although the
    // text lists the child after the component, so the match also shows that children are made
    // before fields are read.
    dataDir().Write("scenes/Second.json",
                    R"({"name":"Root","components":[{"type":"Marker","label":"root","target":"1_a"}],
                        "children":[{"name":"1_a"},{"name":"2_b","active":false}]})");
    engine().LoadScene(1);
    Step();
    auto roots = engine().activeScene()->rootObjects();
    ASSERT_EQ(roots.size(), 1u);
    auto* marker = roots[0]->GetComponent<Marker>();
    ASSERT_NE(marker, nullptr);
    EXPECT_EQ(marker->label, "root");
    EXPECT_EQ(marker->target, roots[0]->Find("1_a"));
    // Find reaches inactive children too; a search that skipped them would give null here and the
    // flag could not be read.
    EXPECT_FALSE(roots[0]->Find("2_b")->activeSelf());
}

// Items made from one template share its name: "Name[N]" picks one of them,
// and a child really named so still wins.
TEST_F(SceneTest, APathPicksTheNthOfTheChildrenSharingAName) {
    // The three items share a name and are told apart by the order in which they were given their
    // parent. The index counts from 0 among the children of that name and not among all children.
    auto* grid = engine::GameObject::Create("grid");
    std::vector<engine::GameObject*> items;
    for (int i = 0; i < 3; ++i) {
        items.push_back(engine::GameObject::Create("Item"));
        items.back()->SetParent(grid);
    }
    // No child is called plain "Odd", so if the brackets were read as an index this path would
    // find nothing. Finding the object shows that the whole text is compared with the names as
    // well.
    auto* literal = engine::GameObject::Create("Odd[1]");
    literal->SetParent(grid);
    auto* inner = engine::GameObject::Create("inner");
    inner->SetParent(items[2]);
    // The null cases are one past the last item (3 of 0 to 2), brackets that hold nothing, a
    // letter or a negative number, and an index with no name before it. "Item[2]/inner" shows that
    // an index may stand in the middle of a path.
    const struct {
        const char* path;
        engine::GameObject* found;
    } cases[] = {
        {"Item", items[0]}, {"Item[0]", items[0]}, {"Item[2]", items[2]}, {"Item[2]/inner", inner},
        {"Item[3]", nullptr}, {"Item[]", nullptr}, {"Item[x]", nullptr}, {"Item[-1]", nullptr},
        {"[0]", nullptr}, {"Odd[1]", literal},
    };
    for (const auto& c : cases) EXPECT_EQ(grid->Find(c.path), c.found) << c.path;
}

TEST_F(SceneTest, UnregisteredSceneIsRefusedWithALogLine) {
    engine::LogCapture log;
    // A known scene is made active first, so that the refusal of index 7 has something to leave in
    // place. The request is followed by a step too, since a change would not show before the end
    // of the frame.
    engine().LoadScene(0);
    Step();
    engine().LoadScene(7);
    Step();
    EXPECT_EQ(engine().activeScene()->name(), "First");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "build index 7"));
}

TEST_F(SceneTest, LayoutWithNumberedChildrenInstantiatesWithComponents) {
    // The second child carries one known and one unknown type in the same list. The unknown one
    // costs a log line and no more: the Marker beside it is still made, and so is the rest of the
    // tree.
    dataDir().Write("Prefabs/Panel.json", R"({"name":"Panel","layer":"UI","children":[
        {"name":"1_a","position":[1,2,3],"components":[{"type":"Marker","label":"a"}]},
        {"name":"2_b","components":[{"type":"Marker","label":"b"},{"type":"Nope"}]}]})");
    engine::LogCapture log;
    auto prefab = engine().resources().Load<engine::Prefab>("Prefabs/Panel");
    ASSERT_TRUE(prefab && prefab->valid());
    auto* parent = engine::GameObject::Create("parent");
    auto* panel = engine().Instantiate(*prefab, parent);
    ASSERT_EQ(panel->childCount(), 2);
    EXPECT_EQ(panel->parent(), parent);
    // The layout gives the layer by name, and the object holds its number; "UI" stands for 5.
    EXPECT_EQ(panel->layer(), 5);
    auto* a = panel->Find("1_a")->GetComponent<Marker>();
    auto* b = panel->Find("2_b")->GetComponent<Marker>();
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->label, "a");
    EXPECT_EQ(b->label, "b");
    EXPECT_EQ(a->awakened, 1);
    EXPECT_EQ(panel->Find("1_a")->localPosition(), (engine::Vec3{1, 2, 3}));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "unknown component type 'Nope'"));
}

// Parts of a layout of the wrong kind are reported and read as missing; the
// rest of the layout is built.
TEST_F(SceneTest, ALayoutsPartsOfTheWrongKindAreReportedAndTheRestBuilt) {
    // Each fault sits beside something sound. The child written as 7 still takes its place as a
    // plain object called "GameObject", so the children after it keep their index. The words and
    // numbers given for "active" and "enabled" are not turned into booleans: they count as left
    // out, and both default to on.
    dataDir().Write("Prefabs/Odd.json", R"({"name":"Odd","active":"yes","children":[
        7,
        {"name":"1_a","active":1,"components":[5,{"type":9},{"type":"Marker","label":"a","enabled":"no"}]}]})");
    engine::LogCapture log;
    auto* odd = engine().Instantiate(*engine().resources().Load<engine::Prefab>("Prefabs/Odd"));
    ASSERT_TRUE(odd);
    EXPECT_TRUE(odd->activeSelf());
    ASSERT_EQ(odd->childCount(), 2);
    EXPECT_EQ(odd->GetChild(0)->name(), "GameObject");
    auto* a = odd->Find("1_a")->GetComponent<Marker>();
    ASSERT_TRUE(a);
    EXPECT_EQ(a->label, "a");
    EXPECT_TRUE(a->enabled());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "'GameObject' is not an object"));
    // Two entries have no usable type name: the bare 5, which is no object at all, and the one
    // whose "type" is the number 9. Both are reported with an empty name.
    EXPECT_EQ(log.Count("unknown component type ''"), 2);
}

TEST_F(SceneTest, AChildMayBeBuiltFromAnotherLayoutWithItsOwnNameAndPlace) {
    // The template has a position and a name of its own so that the override can be seen: the
    // child ends up at [1,0,0] and is found as "3_item", not at [9,9,9] as "Item". The same target
    // is also reached from two sides, as "1_inner" from within the template and as
    // "3_item/1_inner" from the outer layout.
    dataDir().Write("Prefabs/Item.json", R"({"name":"Item","position":[9,9,9],
        "components":[{"type":"Marker","label":"x","target":"1_inner"}],"children":[{"name":"1_inner"}]})");
    dataDir().Write("Prefabs/Holder.json", R"({"name":"Holder","children":[
        {"name":"3_item","layout":"Prefabs/Item","position":[1,0,0]},
        {"name":"4_bad","layout":"Prefabs/Missing"},
        {"name":"5_after","components":[{"type":"Marker","target":"3_item/1_inner"}]}]})");
    engine::LogCapture log;
    auto prefab = engine().resources().Load<engine::Prefab>("Prefabs/Holder");
    auto* holder = engine().Instantiate(*prefab, nullptr);
    ASSERT_TRUE(holder);
    engine::GameObject* item = holder->Find("3_item");
    ASSERT_TRUE(item);
    EXPECT_EQ(item->GetComponent<Marker>()->label, "x");
    ASSERT_TRUE(item->Find("1_inner"));
    EXPECT_EQ(item->GetComponent<Marker>()->target, item->Find("1_inner")) << "a template's references name its own objects";
    EXPECT_EQ(holder->Find("5_after")->GetComponent<Marker>()->target, item->Find("1_inner"))
        << "the objects after a template name the outer layout's";
    EXPECT_EQ(item->localPosition(), (engine::Vec3{1, 0, 0}));
    EXPECT_TRUE(holder->Find("4_bad")) << "a missing layout leaves the plain child";
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "layout 'Prefabs/Missing' is missing"));
}

// Each build of a layout makes objects of its own from the same reading of
// the file: the references name the new objects, the faults are reported
// again, and a component type registered after a build is made by the next.
TEST_F(SceneTest, ALayoutBuiltAgainBuildsTheSameObjectsAndReportsItsFaultsAgain) {
    dataDir().Write("Prefabs/Part.json", R"({"name":"Part","scale":[2,2,2],"children":[{"name":"1_in"}]})");
    dataDir().Write("Prefabs/Again.json", R"({"name":"Again","layer":"NoSuchLayer","children":[
        {"name":"1_part","layout":"Prefabs/Part","active":false,"position":[1,2,3]},
        {"name":"2_mark","rotation":[0,90,0],"components":[
            {"type":"Marker","label":"m","target":"1_part/1_in","at":[4,5,6],"enabled":false},
            {"type":"LateMarker"}]},
        3]})");
    auto prefab = engine().resources().Load<engine::Prefab>("Prefabs/Again");
    // Turns a built tree into text so that two builds can be compared as strings. Targets are
    // written as own or other by comparing them with the object found under this root, so a
    // reference that led into an earlier build would change the text.
    auto describe = [](engine::GameObject& root) {
        std::string out;
        // A lambda cannot call itself by name, so it is handed to itself as the first argument.
        // Children are visited after their parent, indented by one more space.
        auto visit = [&](auto& self, engine::GameObject& o, int depth) -> void {
            out += std::string(depth, ' ') + o.name() + (o.activeSelf() ? " on" : " off");
            // The angle is rounded before it is written because it has been through a rotation and
            // back, and 90 could return as slightly less. Positions and scales are written as they
            // are stored.
            const engine::Vec3 p = o.localPosition(), s = o.localScale(), e = o.localRotation().ToEuler();
            for (float f : {p.x, p.y, p.z, s.x, s.y, s.z, std::round(e.y)}) out += " " + std::to_string(f);
            for (auto& c : o.components())
                if (auto* m = dynamic_cast<Marker*>(c.get()))
                    out += " [" + m->label + (m->enabled() ? " on" : " off") +
                           (m->target == root.Find("1_part/1_in") ? " own target" : " other target") + "]";
            out += "\n";
            for (int i = 0; i < o.childCount(); ++i) self(self, *o.GetChild(i), depth + 1);
        };
        visit(visit, root, 0);
        return out;
    };
    std::vector<std::string> trees;
    std::vector<int> faults;
    for (int build = 0; build < 3; ++build) {
        // The late type exists from the third build on.
        if (build == 2) engine::ComponentRegistry::Global().Register<Marker>("LateMarker");
        // Made afresh in each turn, so the counts below are those of one build and faults reported
        // once at the first build would be missed in the second.
        engine::LogCapture log;
        engine::GameObject* built = engine().Instantiate(*prefab, nullptr);
        ASSERT_TRUE(built);
        trees.push_back(describe(*built));
        faults.push_back(log.Count("unknown layer 'NoSuchLayer'") + log.Count("'GameObject' is not an object") +
                         log.Count("unknown component type 'LateMarker'"));
        EXPECT_EQ(built->Find("2_mark")->components().size(), build < 2 ? 1u : 2u) << "build " << build;
    }
    // Name, flag and position come from the entry in the outer layout, and the scale of 2 from the
    // template, which the entry leaves alone.
    EXPECT_NE(trees[0].find("1_part off 1.000000 2.000000 3.000000 2.000000"), std::string::npos) << trees[0];
    EXPECT_NE(trees[0].find("[m off own target]"), std::string::npos) << trees[0];
    // Two trees are compared here, not three: the third build gets one more Marker from the late
    // type, so its text differs by design.
    EXPECT_EQ(trees[1], trees[0]);
    // The first two builds each report the unknown layer, the child that is a bare 3, and the
    // unknown type, which makes 3. In the third the type is registered, which leaves 2.
    EXPECT_EQ(faults, (std::vector<int>{3, 3, 2}));
}

// A kind that reads only its fields reads each part of a layout once: each
// build, of the layout and of one built into it, copies what was read, into
// a component of its own, enabled as the part says.
TEST_F(SceneTest, AKindThatReadsOnlyItsFieldsReadsEachPartOnce) {
    dataDir().Write("Prefabs/Counted.json", R"({"name":"Counted","components":[{"type":"Tally","value":3,"enabled":false}]})");
    dataDir().Write("Prefabs/Holder.json", R"({"name":"Holder","components":[{"type":"Tally","value":4}],
        "children":[{"name":"1_counted","layout":"Prefabs/Counted"}]})");
    auto prefab = engine().resources().Load<engine::Prefab>("Prefabs/Holder");
    // Reset after the prefab is loaded, so the count covers what the builds themselves read.
    Tally::reads = 0;
    std::vector<Tally*> made;
    for (int build = 0; build < 3; ++build) {
        engine::GameObject* holder = engine().Instantiate(*prefab);
        ASSERT_TRUE(holder);
        Tally* outer = holder->GetComponent<Tally>();
        Tally* inner = holder->Find("1_counted")->GetComponent<Tally>();
        ASSERT_TRUE(outer && inner);
        EXPECT_EQ(outer->value, 4);
        EXPECT_TRUE(outer->enabled());
        EXPECT_EQ(inner->value, 3);
        EXPECT_FALSE(inner->enabled());
        EXPECT_EQ(&outer->gameObject(), holder);
        // A change to one built leaves the next as the layout says.
        outer->value = 9;
        made.insert(made.end(), {outer, inner});
    }
    // Three builds make six components, yet there are two parts: one in the holder and one in the
    // layout built into it.
    EXPECT_EQ(Tally::reads, 2);
    // The trees from all three builds are still alive here, so different addresses mean different
    // components and not memory used again.
    for (size_t i = 0; i < made.size(); ++i)
        for (size_t j = i + 1; j < made.size(); ++j) EXPECT_NE(made[i], made[j]);
}

// What a kind decodes from its part is decoded at the part's first build
// and shared by the later ones, of the layout and of one built into it; the
// objects it names are each build's own. Fields of no layout decode anew.
TEST_F(SceneTest, APartIsDecodedOnceAndItsObjectsAreFoundInEachBuild) {
    dataDir().Write("Prefabs/Pointing.json", R"({"name":"Pointing","components":[{"type":"Pointer","value":5,"target":"1_end"}],
        "children":[{"name":"1_end"}]})");
    dataDir().Write("Prefabs/PointHolder.json", R"({"name":"PointHolder","components":[{"type":"Pointer","value":6,"target":7}],
        "children":[{"name":"1_pointing","layout":"Prefabs/Pointing"}]})");
    auto prefab = engine().resources().Load<engine::Prefab>("Prefabs/PointHolder");
    Pointer::decodes = 0;
    std::vector<const Pointer::Laid*> laid;
    for (int build = 0; build < 3; ++build) {
        engine::GameObject* holder = engine().Instantiate(*prefab);
        ASSERT_TRUE(holder);
        Pointer* outer = holder->GetComponent<Pointer>();
        engine::GameObject* pointing = holder->Find("1_pointing");
        Pointer* inner = pointing->GetComponent<Pointer>();
        EXPECT_EQ(outer->laid->value, 6);
        EXPECT_FALSE(outer->laid->target);  // a number names no object
        EXPECT_EQ(outer->target, nullptr);
        EXPECT_EQ(inner->laid->value, 5);
        EXPECT_EQ(inner->target, pointing->Find("1_end"));
        // Stored in pairs, outer before inner, so even positions belong to the holder's part and
        // odd ones to the nested layout's. The components still hold their shares, which keeps the
        // addresses meaningful after the loop.
        laid.insert(laid.end(), {outer->laid.get(), inner->laid.get()});
    }
    EXPECT_EQ(Pointer::decodes, 2);
    // Compares each later build with the first: positions 2 and 4 with 0, and 3 and 5 with 1.
    // Equal addresses show that the decoded value is shared and not merely equal.
    for (size_t i = 2; i < laid.size(); ++i) EXPECT_EQ(laid[i], laid[i % 2]);

    // These fields were not laid out by any prefab, so there is no part to keep the decoded value
    // with: each of the two reads decodes again and takes the count from 2 to 4. The document
    // names no target, so no object is looked up for a component that belongs to none.
    const engine::PlainDocument loose = engine::PlainDocument::From(nlohmann::json{{"value", 8}});
    Pointer alone;
    alone.ReadFields(engine::Fields(&loose.root(), nullptr));
    alone.ReadFields(engine::Fields(&loose.root(), nullptr));
    EXPECT_EQ(alone.laid->value, 8);
    EXPECT_EQ(Pointer::decodes, 4);
}

// A field is read by its key however the key is written (a literal, a
// string, a view), and a key the object lacks leaves the fallback, also one
// that shares a present key's mark (same length and end bytes); a value that
// is no object, or none, has no fields.
TEST(FieldsTest, KeysFindTheirFieldsHoweverWrittenAndAbsentOnesLeaveTheFallback) {
    const std::optional<engine::PlainDocument> document = engine::PlainDocument::Read(
        R"({"flag":true,"count":7,"ratio":0.5,"label":"text","size":[1,2],"at":[1,2,3],"tint":[0.1,0.2,0.3,0.4],"":3})");
    ASSERT_TRUE(document);
    const engine::Fields fields(&document->root(), nullptr);
    const std::string count = "count", label = "label";
    const std::string_view ratio = "ratio", empty;
    EXPECT_TRUE(fields.GetBool("flag"));
    EXPECT_EQ(fields.GetInt("count"), 7);
    EXPECT_EQ(fields.GetInt(count), 7);
    EXPECT_EQ(fields.GetInt(empty, -1), 3);
    EXPECT_EQ(fields.GetFloat(ratio), 0.5f);
    EXPECT_EQ(fields.GetText(label), "text");
    EXPECT_EQ(fields.GetString("label"), "text");
    EXPECT_EQ(fields.GetVec2("size"), (engine::Vec2{1, 2}));
    EXPECT_EQ(fields.GetVec3("at"), (engine::Vec3{1, 2, 3}));
    EXPECT_EQ(fields.GetColor("tint"), (engine::Color{0.1f, 0.2f, 0.3f, 0.4f}));
    EXPECT_TRUE(fields.Has("tint") && fields.Has(empty));

    // Each absent key beside the present one whose mark it shares.
    const std::pair<std::string, std::string> absent[] = {
        {"flag", "fxag"}, {"count", "cxxnt"}, {"ratio", "rXXXo"}, {"label", "lobel"}, {"size", "sxze"}, {"at", "aT"}};
    for (const auto& [present, missing] : absent) {
        // A precondition of the checks that follow. If the mark were computed differently and a
        // pair no longer shared it, the absent key would be turned away early and the comparison
        // of the whole key would go untested.
        ASSERT_EQ(engine::KeyMark(present), engine::KeyMark(missing)) << missing;
        EXPECT_TRUE(fields.Has(present)) << present;
        EXPECT_FALSE(fields.Has(missing)) << missing;
        EXPECT_FALSE(fields.GetBool(missing, false)) << missing;
        EXPECT_EQ(fields.GetInt(missing, -1), -1) << missing;
        EXPECT_EQ(fields.GetFloat(missing, -1), -1) << missing;
        EXPECT_EQ(fields.GetText(missing, "none"), "none") << missing;
        EXPECT_EQ(fields.GetVec3(missing, {-1, -1, -1}), (engine::Vec3{-1, -1, -1})) << missing;
    }
    // Keys for which no shared mark is asserted, among them near misses of present ones: another
    // case in "Flag", one letter more in "counts".
    for (const std::string_view other : {"width", "colour", "Flag", "counts"}) {
        EXPECT_FALSE(fields.Has(other)) << other;
        EXPECT_EQ(fields.GetInt(other, -1), -1) << other;
    }

    const std::optional<engine::PlainDocument> list = engine::PlainDocument::Read(R"([{"count":7}])");
    ASSERT_TRUE(list);
    // The list does hold an object with a "count", but the fields are those of the root, and a
    // list is not searched. The null pointer stands for no value at all; both have to answer with
    // the fallback and not fail.
    for (const engine::Fields& none : {engine::Fields(&list->root(), nullptr), engine::Fields(nullptr, nullptr)}) {
        EXPECT_FALSE(none.Has("count"));
        EXPECT_EQ(none.GetInt("count", -1), -1);
        EXPECT_EQ(none.GetObject("count"), nullptr);
        EXPECT_FALSE(none.Child("count"));
    }
}

// A list field is read from its numbers that fit a float, in order; too few leaves the fallback.
TEST_F(SceneTest, ListFieldsReadTheirNumbersThatFitAFloat) {
    struct Case {
        const char* fields;
        engine::Vec2 size;
        engine::Vec3 at;
        engine::Color tint;
    };
    // Entries that are not numbers, or too large for a float, are skipped and the next ones move
    // up: [1,"b",2,1e300,3,4] reads as 1, 2, 3 and the surplus 4 is dropped. Two numbers are
    // enough for a size or a position, whose third then is 0, and three for a colour, whose fourth
    // then is 1. In the fourth row skipping 1e300 leaves a single number, so the fallback stands.
    const Case cases[] = {
        {R"("size":[1,2],"at":[1,2,3],"tint":[0.1,0.2,0.3,0.4])", {1, 2}, {1, 2, 3}, {0.1f, 0.2f, 0.3f, 0.4f}},
        {R"("size":[1,2,3],"at":[1,2],"tint":[0.1,0.2,0.3])", {1, 2}, {1, 2, 0}, {0.1f, 0.2f, 0.3f, 1}},
        {R"("size":["a",1,null,2],"at":[1,"b",2,1e300,3,4],"tint":[1,{},2,3,[4],4])", {1, 2}, {1, 2, 3}, {1, 2, 3, 4}},
        {R"("size":[1],"at":[1e300,1],"tint":[1,2])", {-1, -1}, {-1, -1, -1}, {-1, -1, -1, -1}},
        {R"("size":3,"at":"1,2,3","tint":{"r":1})", {-1, -1}, {-1, -1, -1}, {-1, -1, -1, -1}},
    };
    int n = 0;
    for (const Case& c : cases) {
        // Each case gets a path of its own, so none can be handed the layout loaded for the one
        // before.
        const std::string path = "Prefabs/Lists" + std::to_string(n++);
        dataDir().Write(path + ".json", std::string(R"({"components":[{"type":"Marker",)") + c.fields + "}]}");
        auto* built = engine().Instantiate(*engine().resources().Load<engine::Prefab>(path));
        ASSERT_TRUE(built) << c.fields;
        const Marker* m = built->GetComponent<Marker>();
        EXPECT_EQ(m->size, c.size) << c.fields;
        EXPECT_EQ(m->at, c.at) << c.fields;
        EXPECT_EQ(m->tint, c.tint) << c.fields;
    }
}

// A repeated member keeps its last value, whether the layout is plain text or
// text the library reads (UTF-8, a \u escape); escapes are spelled out.
TEST_F(SceneTest, ARepeatedMemberKeepsItsLastValueWhicheverReaderReadsTheLayout) {
    struct Case {
        const char* label;
        const char* read;
    };
    // The first label has escapes but plain characters, the second spells its accented letter as
    // an escape and the third holds it as raw UTF-8 bytes. The last two must give the same two
    // bytes, whichever way they were written.
    const Case cases[] = {
        {R"("x\ty\"z")", "x\ty\"z"},
        {R"("caf\u00e9")", "caf\xc3\xa9"},
        {"\"caf\xc3\xa9\"", "caf\xc3\xa9"},
    };
    int n = 0;
    for (const Case& c : cases) {
        const std::string path = "Prefabs/Twice" + std::to_string(n++);
        dataDir().Write(path + ".json", std::string(R"({"name":"Old","name":"New","layer":"Nope","layer":3,
            "components":[{"type":"Marker","label":"first","label":)") +
                                            c.label + R"(,"at":[1,2,3],"at":"no"}],"children":[{"name":"Kid"}],"children":[]})");
        engine::LogCapture log;
        auto* built = engine().Instantiate(*engine().resources().Load<engine::Prefab>(path));
        ASSERT_TRUE(built) << c.label;
        EXPECT_EQ(built->name(), "New") << c.label;
        EXPECT_EQ(built->layer(), 3) << c.label;
        EXPECT_EQ(built->childCount(), 0) << c.label;
        // Reading the first "layer" and then overwriting it would give the right number in the
        // end, but would have complained about "Nope" on the way. The silence shows that the
        // earlier value is never acted on.
        EXPECT_FALSE(log.Contains(engine::LogLevel::Warning, "unknown layer")) << c.label;
        const Marker* m = built->GetComponent<Marker>();
        ASSERT_TRUE(m) << c.label;
        EXPECT_EQ(m->label, c.read);
        // The last "at" is a word, so the field falls back. Picking the earlier list because it
        // could be read would give {1,2,3} instead.
        EXPECT_EQ(m->at, engine::Vec3(-1, -1, -1)) << c.label;
    }
}

// Each member a node reads is told by its whole name: a member one byte
// off (longer, shorter, another letter or case) is no part of the object.
TEST_F(SceneTest, ANodeReadsItsMembersByTheirWholeNames) {
    // Serves as the control for the near misses below: with the exact names the same kinds of
    // value do take effect, so their absence later is due to the names alone.
    const std::string read = R"("name":"Read","active":false,"tag":"Player","layer":3,"position":[1,2,3],
        "rotation":[0,90,0],"scale":[2,2,2],"components":[{"type":"Marker","label":"m"}],"children":[{"name":"1_kid"}])";
    const char* nearMisses[] = {
        R"("nam":"Off","activ":false,"ta":"Player","laye":3,"positio":[1,2,3],"rotatio":[0,90,0],"scal":[2,2,2],
           "component":[{"type":"Marker"}],"childre":[{}])",
        R"("names":"Off","actives":false,"tags":"Player","layers":3,"positions":[1,2,3],"rotations":[0,90,0],
           "scales":[2,2,2],"componentss":[{"type":"Marker"}],"childrens":[{}])",
        R"("Name":"Off","activE":false,"tAg":"Player","lAyer":3,"positioN":[1,2,3],"rotatioN":[0,90,0],
           "scalE":[2,2,2],"componentS":[{"type":"Marker"}],"childreN":[{}])",
    };
    dataDir().Write("Prefabs/Read.json", "{" + read + "}");
    engine::GameObject* built = engine().Instantiate(*engine().resources().Load<engine::Prefab>("Prefabs/Read"));
    ASSERT_TRUE(built);
    EXPECT_EQ(built->name(), "Read");
    EXPECT_FALSE(built->activeSelf());
    EXPECT_EQ(built->tag(), "Player");
    EXPECT_EQ(built->layer(), 3);
    EXPECT_EQ(built->localPosition(), (engine::Vec3{1, 2, 3}));
    EXPECT_NEAR(built->localRotation().ToEuler().y, 90, 1e-3);
    EXPECT_EQ(built->localScale(), (engine::Vec3{2, 2, 2}));
    ASSERT_TRUE(built->GetComponent<Marker>());
    EXPECT_EQ(built->GetComponent<Marker>()->label, "m");
    EXPECT_TRUE(built->Find("1_kid"));

    // Supplies the defaults to compare with, so the test does not have to spell out tag, layer or
    // scale. Each value in the near misses differs from a default, and a member taken by mistake
    // would therefore show.
    const engine::GameObject* plain = engine::GameObject::Create("plain");
    int n = 0;
    for (const char* members : nearMisses) {
        const std::string path = "Prefabs/Near" + std::to_string(n++);
        dataDir().Write(path + ".json", std::string("{") + members + "}");
        engine::GameObject* near = engine().Instantiate(*engine().resources().Load<engine::Prefab>(path));
        ASSERT_TRUE(near) << members;
        EXPECT_EQ(near->name(), "GameObject") << members;
        EXPECT_TRUE(near->activeSelf()) << members;
        EXPECT_EQ(near->tag(), plain->tag()) << members;
        EXPECT_EQ(near->layer(), plain->layer()) << members;
        EXPECT_EQ(near->localPosition(), plain->localPosition()) << members;
        EXPECT_TRUE(near->localRotation() == plain->localRotation()) << members;
        EXPECT_EQ(near->localScale(), plain->localScale()) << members;
        EXPECT_TRUE(near->components().empty()) << members;
        EXPECT_EQ(near->childCount(), 0) << members;
    }
}

// A layout built while another is built, in the middle of its field reads
// or as it wakes, reads its own fields; the outer layout reads the rest of
// its own after it, and every component wakes once.
TEST_F(SceneTest, ALayoutBuiltWhileAnotherIsBuiltLeavesTheOthersFieldsWhole) {
    // Inner holds three Markers and is built twice within each Outer, once from a field read in
    // "1_read" and once from a wake in "2_wake". "1_read" has a second component after the Nester,
    // whose fields are still to be read when the inner build returns.
    dataDir().Write("Prefabs/Inner.json", R"({"name":"Inner","components":[{"type":"Marker","label":"i1"}],
        "children":[{"name":"1_x","components":[{"type":"Marker","label":"i2"},{"type":"Marker","label":"i3"}]}]})");
    dataDir().Write("Prefabs/Outer.json", R"({"name":"Outer","components":[{"type":"Marker","label":"o1"}],"children":[
        {"name":"1_read","components":[{"type":"Nester","label":"n1","whileRead":"Prefabs/Inner"},
                                       {"type":"Marker","label":"o2"}]},
        {"name":"2_wake","components":[{"type":"Nester","label":"n2","whileAwake":"Prefabs/Inner"}]},
        {"name":"3_after","components":[{"type":"Marker","label":"o3"},{"type":"Marker","label":"o4"}]}]})");
    auto prefab = engine().resources().Load<engine::Prefab>("Prefabs/Outer");
    // The second turn uses the same prefab, so state left behind by the nested builds of the first
    // would show up as wrong labels here.
    for (int build = 0; build < 2; ++build) {
        engine::GameObject* outer = engine().Instantiate(*prefab, nullptr);
        ASSERT_TRUE(outer);
        std::vector<std::string> labels;
        auto visit = [&](auto& self, engine::GameObject& o) -> void {
            for (auto& c : o.components()) {
                if (auto* m = dynamic_cast<Marker*>(c.get())) {
                    labels.push_back(o.name() + ":" + m->label);
                    EXPECT_EQ(m->awakened, 1) << o.name() << " " << m->label;
                } else if (auto* n = dynamic_cast<Nester*>(c.get())) {
                    labels.push_back(o.name() + ":" + n->label);
                    EXPECT_EQ(n->awakened, 1) << o.name() << " " << n->label;
                }
            }
            for (int i = 0; i < o.childCount(); ++i) self(self, *o.GetChild(i));
        };
        visit(visit, *outer);
        // An object's components are listed before its children, so Inner's labels follow
        // "1_read:o2" although Inner was built before that Marker read its fields. Both nested
        // trees appear in full, each below the object whose Nester built it.
        EXPECT_EQ(labels, (std::vector<std::string>{"Outer:o1", "1_read:n1", "1_read:o2", "Inner:i1", "1_x:i2",
                                                    "1_x:i3", "2_wake:n2", "Inner:i1", "1_x:i2", "1_x:i3",
                                                    "3_after:o3", "3_after:o4"}))
            << "build " << build;
    }
}

TEST_F(SceneTest, InstantiatingALiveObjectCopiesRegisteredComponents) {
    auto* original = engine::GameObject::Create("item");
    // The component wakes when it is added and gets its label afterwards, so the label can reach
    // the copy only from the live component and not from any layout.
    original->AddComponent<Marker>()->label = "copied";
    auto* child = engine::GameObject::Create("1_child");
    child->SetParent(original);
    auto* copy = engine().Instantiate(*original);
    EXPECT_EQ(copy->name(), "item(Clone)");
    ASSERT_NE(copy->GetComponent<Marker>(), nullptr);
    EXPECT_EQ(copy->GetComponent<Marker>()->label, "copied");
    EXPECT_EQ(copy->GetComponent<Marker>()->awakened, 2) << "the count is copied, then the copy wakes";
    // The "(Clone)" ending is given to the root of the copy; a child keeps its name, so paths
    // inside the copy work as they do in the original.
    EXPECT_NE(copy->Find("1_child"), nullptr);
}

// Whatever changes the tree (a flag, a new parent, a copy, a template's own
// flag), an object is active in the hierarchy exactly when it and all its
// parents are, and its components have been enabled exactly then.
struct ActivityCase {
    const char* name;
    // Runs once, on a tree freshly built for the case, so the cases do not depend on each other's
    // changes.
    std::function<void(engine::Engine&, engine::GameObject& root)> change;
    // Compared as a list, so the order counts: each parent stands before its children, in the
    // order CheckActivity visits them. The root's own path is the empty string.
    std::vector<std::string> inactive;  // the objects under "Root" then inactive in the hierarchy
};

// GoogleTest finds this by the type of its argument and uses it to name the case in its output, in
// place of a dump of the structure's bytes.
void PrintTo(const ActivityCase& c, std::ostream* os) { *os << c.name; }

class ActivityTest : public SceneTest, public ::testing::WithParamInterface<ActivityCase> {};

// Works the answer out afresh from the objects' own flags, up to the root. That makes it
// independent of whatever the engine keeps as its state, which is what it is compared with.
bool ActiveUpThePath(const engine::GameObject& o) {
    for (const engine::GameObject* at = &o; at; at = at->parent())
        if (!at->activeSelf()) return false;
    return true;
}

// Compares three views of each object: the flags up the path, what the engine says, and what a
// Presence was told through its calls. Objects without a Presence are held to the first two. The
// recursion does not stop at an inactive object, since those below it have to be inactive as well.
void CheckActivity(const engine::GameObject& o, const std::string& path, std::vector<std::string>& inactive) {
    EXPECT_EQ(o.activeInHierarchy(), ActiveUpThePath(o)) << path;
    if (auto* presence = o.GetComponent<Presence>()) {
        EXPECT_EQ(presence->on, o.activeInHierarchy()) << path;
    }
    if (!o.activeInHierarchy()) inactive.push_back(path);
    for (int i = 0; i < o.childCount(); ++i) {
        const engine::GameObject& child = *o.GetChild(i);
        // The root's path is empty, so its children start without a slash and the paths can be
        // compared with those given to Find.
        CheckActivity(child, path.empty() ? child.name() : path + "/" + child.name(), inactive);
    }
}

TEST_P(ActivityTest, FollowsEveryChangeOfTheTree) {
    // The template is off by its own flag and is used twice: one entry turns it on with
    // "active":true, the other says nothing and stays off. Under "1_off" the flags are on, so
    // those objects are inactive through their parent alone.
    dataDir().Write("Prefabs/Off.json", R"({"name":"Off","active":false,"components":[{"type":"Presence"}],
        "children":[{"name":"1_inner","components":[{"type":"Presence"}]}]})");
    dataDir().Write("Prefabs/Tree.json", R"({"name":"Root","components":[{"type":"Presence"}],"children":[
        {"name":"1_off","active":false,"children":[{"name":"1_under","components":[{"type":"Presence"}],
            "children":[{"name":"1_deep","components":[{"type":"Presence"}]}]}]},
        {"name":"2_template","layout":"Prefabs/Off","active":true},
        {"name":"3_template","layout":"Prefabs/Off"},
        {"name":"4_on","components":[{"type":"Presence"}],"children":[{"name":"1_leaf"}]}]})");
    auto prefab = engine().resources().Load<engine::Prefab>("Prefabs/Tree");
    engine::GameObject* root = engine().Instantiate(*prefab, nullptr);
    ASSERT_TRUE(root);
    GetParam().change(engine(), *root);
    std::vector<std::string> inactive;
    CheckActivity(*root, "", inactive);
    EXPECT_EQ(inactive, GetParam().inactive);
    // Covers objects that a change moved out to the scene's root, where the walk from the built
    // root no longer meets them. The list has been compared already, so paths added to it here do
    // not matter; the checks inside the walk do.
    for (engine::GameObject* other : engine().activeScene()->rootObjects())
        if (other != root) CheckActivity(*other, other->name(), inactive);
}

// "1_off" and "3_template" are off by their own flags, the other three because of the parent above
// them. "2_template" is not among them, as its entry overrides the template's flag.
const std::vector<std::string> kBuiltInactive = {"1_off", "1_off/1_under", "1_off/1_under/1_deep", "3_template",
                                                 "3_template/1_inner"};

INSTANTIATE_TEST_SUITE_P(
    Scene, ActivityTest,
    ::testing::Values(
        ActivityCase{"as_built", [](engine::Engine&, engine::GameObject&) {}, kBuiltInactive},
        ActivityCase{"root_deactivated",
                     [](engine::Engine&, engine::GameObject& root) { root.SetActive(false); },
                     {"", "1_off", "1_off/1_under", "1_off/1_under/1_deep", "2_template", "2_template/1_inner",
                      "3_template", "3_template/1_inner", "4_on", "4_on/1_leaf"}},
        ActivityCase{"root_deactivated_and_activated_again",
                     [](engine::Engine&, engine::GameObject& root) {
                         // Both calls come within one frame. Turning the root on again must not
                         // turn on what has a flag of its own set to off, so the outcome is the
                         // same as before the change.
                         root.SetActive(false);
                         root.SetActive(true);
                     },
                     kBuiltInactive},
        ActivityCase{"an_inactive_branch_activated_with_a_child_turned_off_meanwhile",
                     [](engine::Engine&, engine::GameObject& root) {
                         // The object is already inactive through "1_off", so this changes its own
                         // flag and nothing that can be seen yet. It shows with the next line,
                         // when "1_under" comes on and this one stays behind.
                         root.Find("1_off/1_under/1_deep")->SetActive(false);
                         root.Find("1_off")->SetActive(true);
                     },
                     {"1_off/1_under/1_deep", "3_template", "3_template/1_inner"}},
        ActivityCase{"moved_under_an_inactive_parent",
                     [](engine::Engine&, engine::GameObject& root) { root.Find("4_on")->SetParent(root.Find("1_off")); },
                     {"1_off", "1_off/1_under", "1_off/1_under/1_deep", "1_off/4_on", "1_off/4_on/1_leaf",
                      "3_template", "3_template/1_inner"}},
        ActivityCase{"moved_from_an_inactive_parent_to_the_scene_root",
                     [](engine::Engine&, engine::GameObject& root) { root.Find("1_off/1_under")->SetParent(nullptr); },
                     {"1_off", "3_template", "3_template/1_inner"}},
        ActivityCase{"copied_under_an_inactive_parent_and_a_copy_of_an_inactive_branch_under_an_active_one",
                     [](engine::Engine& e, engine::GameObject& root) {
                         // The copied branch is active where it comes from and inactive where it
                         // goes, so it must not inherit the enabled state. This copy is made
                         // first: after the next line "4_on" would have the copy of "1_off"
                         // beneath it, and that would be copied along.
                         e.Instantiate(*root.Find("4_on"), root.Find("3_template"));
                         e.Instantiate(*root.Find("1_off"), root.Find("4_on/1_leaf"));
                     },
                     {"1_off", "1_off/1_under", "1_off/1_under/1_deep", "3_template", "3_template/1_inner",
                      "3_template/4_on(Clone)", "3_template/4_on(Clone)/1_leaf", "4_on/1_leaf/1_off(Clone)",
                      "4_on/1_leaf/1_off(Clone)/1_under", "4_on/1_leaf/1_off(Clone)/1_under/1_deep"}},
        ActivityCase{"built_under_an_inactive_parent",
                     [](engine::Engine& e, engine::GameObject& root) {
                         // The new object's own flag is turned on below two parents of which the
                         // upper is off, so neither it nor its child becomes active. Built from a
                         // prefab, it is called "Off", without the ending that copies get.
                         e.Instantiate(*e.resources().Load<engine::Prefab>("Prefabs/Off"), root.Find("1_off/1_under"))
                             ->SetActive(true);
                     },
                     {"1_off", "1_off/1_under", "1_off/1_under/1_deep", "1_off/1_under/Off",
                      "1_off/1_under/Off/1_inner", "3_template", "3_template/1_inner"}}));

// Frame hooks a class has of its own, however it declares them, are told
// from those it only inherits.
namespace hooks {
// Inherits the hooks that Component itself declares, which do not count as its own.
struct None : engine::Component {};
// Waking and enabling are not frame hooks: they come with changes of state and not with each
// frame, so a class with these alone still has none.
struct OnlyEnabling : engine::Component {
protected:
    void Awake() override {}
    void OnEnable() override {}
};
struct PublicStart : engine::Component {
    void Start() override {}
};
class ProtectedUpdate : public engine::Component {
protected:
    void Update() override {}
};
class PrivateLateUpdate : public engine::Component {
    void LateUpdate() override {}
};
// Declares nothing itself, but its hook comes from a class between it and Component, and private
// at that. It counts as having one.
struct InheritedLateUpdate : PrivateLateUpdate {};
}  // namespace hooks
static_assert(engine::detail::FrameHooks::NoneOf<hooks::None>());
static_assert(engine::detail::FrameHooks::NoneOf<hooks::OnlyEnabling>());
static_assert(!engine::detail::FrameHooks::NoneOf<hooks::PublicStart>());
static_assert(!engine::detail::FrameHooks::NoneOf<hooks::ProtectedUpdate>());
static_assert(!engine::detail::FrameHooks::NoneOf<hooks::PrivateLateUpdate>());
static_assert(!engine::detail::FrameHooks::NoneOf<hooks::InheritedLateUpdate>());

// Tells its frame hooks, each with the frame it came in.
class Stepper : public engine::Component {
public:
    // Holds one line for each call, in the order the calls came, from all Steppers in the process.
    // The test clears it before it builds.
    static inline std::vector<std::string> calls;

protected:
    void Start() override { Note("Start"); }
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("LateUpdate"); }

private:
    // Asks for the name and the frame when the hook runs, giving lines such as "a Update 12".
    // Objects that share a name give equal lines and are told apart by their place in the list.
    void Note(const char* hook) {
        calls.push_back(gameObject().name() + " " + hook + " " + std::to_string(engine::Engine::Current().frameCount()));
    }
};

// Components of a layout start and update as they are switched on and off,
// those of kinds without frame hooks (Presence) beside them included, in a
// built tree and in a copy of it.
TEST_F(SceneTest, ALayoutsComponentsGetTheirFrameHooksAcrossSwitchingOnAndOff) {
    engine::ComponentRegistry::Global().Register<Stepper>("Stepper");
    // In both objects the Presence stands before the Stepper, so a kind without frame hooks has
    // its place among those that have them. The one on "b" starts switched off.
    dataDir().Write("Prefabs/Steps.json", R"({"name":"a","components":[{"type":"Presence"},{"type":"Stepper"}],
        "children":[{"name":"b","components":[{"type":"Presence","enabled":false},{"type":"Stepper"}]}]})");
    Stepper::calls.clear();
    const auto prefab = engine().resources().Load<engine::Prefab>("Prefabs/Steps");
    engine::GameObject* a = engine().Instantiate(*prefab);
    engine::GameObject* b = a->Find("b");
    Presence* onA = a->GetComponent<Presence>();
    Presence* onB = b->GetComponent<Presence>();
    EXPECT_TRUE(onA->on);
    EXPECT_FALSE(onB->on);
    // The frames already run are taken as the base, so the expected lines do not depend on how
    // many there were before.
    const long built = engine().frameCount();
    Step();
    b->SetActive(false);
    // A component becomes enabled when both its own switch and its object are on. This sets the
    // first while the second is off, so OnEnable waits for the SetActive after the step.
    onB->SetEnabled(true);
    EXPECT_FALSE(onB->on) << "its object is off";
    Step();
    b->SetActive(true);
    EXPECT_TRUE(onB->on);
    onA->SetEnabled(false);
    EXPECT_FALSE(onA->on);
    // Made between two frames from a tree that has already started. Its Steppers have not, so they
    // get a Start of their own in the next frame.
    engine::GameObject* copy = engine().Instantiate(*a);
    EXPECT_FALSE(copy->GetComponent<Presence>()->on) << "switched off as the original is";
    EXPECT_TRUE(copy->Find("b")->GetComponent<Presence>()->on);
    Step();
    const auto at = [built](const char* object, const char* hook, long frame) {
        return std::string(object) + " " + hook + " " + std::to_string(built + frame);
    };
    // In frame 2 "b" is off and only "a" is called. In frame 3 the "b Start" belongs to the copy's
    // child, which keeps the plain name; the original "b" started in frame 1 and does not start
    // again on being switched on. Each kind of hook runs through all objects before the next kind
    // begins, and the original "b" comes back to its place after "a", ahead of the copy.
    EXPECT_EQ(Stepper::calls, (std::vector<std::string>{
                                  at("a", "Start", 1), at("b", "Start", 1), at("a", "Update", 1), at("b", "Update", 1),
                                  at("a", "LateUpdate", 1), at("b", "LateUpdate", 1),
                                  at("a", "Update", 2), at("a", "LateUpdate", 2),
                                  at("a(Clone)", "Start", 3), at("b", "Start", 3), at("a", "Update", 3),
                                  at("b", "Update", 3), at("a(Clone)", "Update", 3), at("b", "Update", 3),
                                  at("a", "LateUpdate", 3), at("b", "LateUpdate", 3), at("a(Clone)", "LateUpdate", 3),
                                  at("b", "LateUpdate", 3)}));
}

TEST_F(SceneTest, MalformedLayoutIsReportedNotFatal) {
    dataDir().Write("Prefabs/Bad.json", "{ not json");
    engine::LogCapture log;
    auto prefab = engine().resources().Load<engine::Prefab>("Prefabs/Bad");
    // A file that cannot be parsed still gives a prefab, which is marked as not valid. Callers
    // that test the pointer alone get past this point, and Instantiate then answers them with
    // null.
    ASSERT_TRUE(prefab);
    EXPECT_FALSE(prefab->valid());
    EXPECT_EQ(engine().Instantiate(*prefab), nullptr);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "is not valid"));
}

}  // namespace

namespace {

// A layout keeps the address of the maker it found, so growing the registry
// must move no maker, and a name registered again changes its maker in place.
TEST(ComponentRegistryTest, MakersStayWhereTheyWereFoundAsTheRegistryGrows) {
    // Both tests that need the names fill the table themselves, so either can be run alone or in
    // any order.
    for (int i = 0; i < kNumberedKinds; ++i) std::snprintf(numberedKindNames[i], sizeof numberedKindNames[i], "N%d", i);
    engine::ComponentRegistry registry;
    registry.Register<Marker>("Early");
    const engine::ComponentRegistry::Maker* early = registry.MakerOf("Early");
    ASSERT_NE(early, nullptr);
    // Adds 1100 kinds after the first maker's address was taken. If the makers lay in storage that
    // moves as it grows, the address compared next would have changed.
    RegisterNumberedKinds(registry, std::make_integer_sequence<int, kNumberedKinds / kNumberedBlock>{});
    EXPECT_EQ(registry.MakerOf("Early"), early);
    for (int i = 0; i < kNumberedKinds; ++i) {
        auto made = registry.Create(numberedKindNames[i]);
        ASSERT_EQ(NumberOf(made), i) << numberedKindNames[i];
        EXPECT_EQ(NumberOf(registry.Clone(*made)), i) << "every kind keeps its copier";
    }
    // "N" begins each of the numbered names, so a lookup that was content with a matching start
    // would find one here.
    EXPECT_FALSE(registry.Has("N")) << "a name is found whole";
    EXPECT_EQ(registry.Create("Absent"), nullptr);

    const engine::ComponentRegistry::Maker* fifth = registry.MakerOf("N5");
    // Puts another class under a name already in use. The pointer taken before must stay the same
    // and yet make the new class, so a layout that kept it follows the change without a second
    // lookup.
    registry.Register<NumberedKind<7>>("N5");
    EXPECT_EQ(registry.MakerOf("N5"), fifth);
    EXPECT_EQ(NumberOf(fifth->make()), 7) << "the kept maker is the new one";
}

// Whether components answer to the kinds they are of, and to no other.
bool KindsAnswer() {
    // Made on the stack and belonging to no object, so the answers rest on the class alone. Each
    // is asked for its own kind and for the other's, and a hit has to give back the very same
    // address.
    Marker marker;
    Presence presence;
    return engine::detail::AsKind<Marker>(&marker) == &marker && !engine::detail::AsKind<Marker>(&presence) &&
           engine::detail::AsKind<Presence>(&presence) == &presence && !engine::detail::AsKind<Presence>(&marker);
}

// A kind asked about more classes than any short list keeps answers each of
// them rightly, first and when asked again, and classes asked in between
// leave the kept answers as they were.
TEST(KindLookupTest, AKindAskedAboutAThousandClassesAnswersEachRightly) {
    for (int i = 0; i < kNumberedKinds; ++i) std::snprintf(numberedKindNames[i], sizeof numberedKindNames[i], "N%d", i);
    engine::ComponentRegistry registry;
    RegisterNumberedKinds(registry, std::make_integer_sequence<int, kNumberedKinds / kNumberedBlock>{});
    std::vector<std::unique_ptr<engine::Component>> made;
    for (int i = 0; i < kNumberedKinds; ++i) made.push_back(registry.Create(numberedKindNames[i]));
    Marker marker;
    // The first round meets each class for the first time, the second asks what has been answered
    // before. An answer pushed out or overwritten by one of the other classes would come out wrong
    // in the second.
    for (int round = 0; round < 2; ++round) {
        for (int i = 0; i < kNumberedKinds; ++i) {
            engine::Component* c = made[static_cast<size_t>(i)].get();
            // The three questions cover a kind that fits all of the classes, one that fits none
            // and one that fits a single class, number 7. A kept answer mixed up between classes
            // is bound to fail at least one of them.
            ASSERT_EQ(engine::detail::AsKind<Numbered>(c), c) << i << " in round " << round;
            ASSERT_EQ(engine::detail::AsKind<Marker>(c), nullptr) << i << " in round " << round;
            ASSERT_EQ(engine::detail::AsKind<NumberedKind<7>>(c) != nullptr, i == 7) << i << " in round " << round;
        }
        EXPECT_EQ(engine::detail::AsKind<Marker>(&marker), &marker);
        EXPECT_EQ(engine::detail::AsKind<Numbered>(&marker), nullptr);
    }
}

// Classes that no other test makes, so that these first meet them.
template <int I>
class MetHere : public Numbered {
public:
    MetHere() : Numbered(I) {}
};

// Whether every kind asked answers the component as a cast would.
bool AnswersAsCast(engine::Component* c) {
    // The language's own cast is the measure, with null on both sides counting as agreement. Some
    // of the kinds are asked about before any component of them exists, so a miss is answered
    // first and must not spoil the hit that comes later.
    return engine::detail::AsKind<Numbered>(c) == dynamic_cast<Numbered*>(c) &&
           engine::detail::AsKind<MetHere<1>>(c) == dynamic_cast<MetHere<1>*>(c) &&
           engine::detail::AsKind<MetHere<2>>(c) == dynamic_cast<MetHere<2>*>(c) &&
           engine::detail::AsKind<MetHere<3>>(c) == dynamic_cast<MetHere<3>*>(c) &&
           engine::detail::AsKind<MetHere<4>>(c) == dynamic_cast<MetHere<4>*>(c) &&
           engine::detail::AsKind<Marker>(c) == dynamic_cast<Marker*>(c);
}

// However a component was made (by its maker, as a copy, or by hand) and
// on whichever thread its class was first met, every thread answers it by
// kind rightly: a class first met on one thread does not take the place of
// one met on another in either's kept answers.
TEST(KindLookupTest, ComponentsMadeAnyWayOnAnyThreadAnswerByKindRightly) {
    engine::ComponentRegistry registry;
    registry.Register<MetHere<1>>("M1");
    registry.Register<MetHere<4>>("M4");
    // The text says how the component came about and is what a failure shows, as the component
    // itself has nothing readable to print.
    struct Made {
        const char* how;
        std::unique_ptr<engine::Component> component;
    };
    std::vector<Made> made;
    made.push_back({"made by its maker", registry.Create("M1")});
    made.push_back({"copied", registry.Clone(*made.back().component)});
    made.push_back({"made by hand", std::make_unique<MetHere<2>>()});
    made.push_back({"a marker", std::make_unique<Marker>()});
    // The main thread meets its classes here, before the second thread starts, so each thread has
    // first met a different set.
    for (const Made& m : made) EXPECT_TRUE(AnswersAsCast(m.component.get())) << m.how;

    std::vector<Made> madeThere;
    // The thread writes down what went wrong and the main thread judges it after the join, when
    // the list can be read without a race.
    std::vector<std::string> wrongThere;
    std::thread([&] {
        // Classes met first here are asked first, before those made on the main thread.
        madeThere.push_back({"made by hand on the thread", std::make_unique<MetHere<3>>()});
        madeThere.push_back({"made by its maker on the thread", registry.Create("M4")});
        for (const std::vector<Made>* list : {&madeThere, &made})
            for (const Made& m : *list)
                if (!AnswersAsCast(m.component.get())) wrongThere.push_back(m.how);
    }).join();
    EXPECT_EQ(wrongThere, std::vector<std::string>{});
    // Now the main thread meets classes that the other thread met first, after filling its own
    // answers, and asks again about those it knew.
    for (const std::vector<Made>* list : {&madeThere, &made})
        for (const Made& m : *list) EXPECT_TRUE(AnswersAsCast(m.component.get())) << m.how << ", on the main thread";
}

// Asks once more as the thread ends, after what the thread's lookups kept is gone.
struct AskAtThreadEnd {
    // Null until the thread sets it, in which case the destructor asks nothing. What it points to
    // has to live until the thread has been joined.
    bool* answer = nullptr;
    ~AskAtThreadEnd() {
        // Asks twice, so that an answer kept by the first call at this late point, if there is
        // one, is used by the second.
        if (answer) *answer = KindsAnswer() && KindsAnswer();
    }
};

TEST(KindLookupTest, EveryThreadAnswersByKindToItsVeryEnd) {
    EXPECT_TRUE(KindsAnswer());
    bool inThread = false;
    bool atItsEnd = false;
    std::thread([&] {
        // Made before the thread's first lookup, so destroyed after what the lookups keep.
        static thread_local AskAtThreadEnd atEnd;
        // Passing the declaration above has made the object, and thread-locals are destroyed in
        // the reverse order of their making. The first lookup must therefore stay below it, or the
        // question would be asked while the kept answers still exist.
        atEnd.answer = &atItsEnd;
        inThread = KindsAnswer() && KindsAnswer();
    }).join();
    // Both flags start as false, so a destructor that never ran would fail the test as a wrong
    // answer does. The thread's own objects are gone by the time join returns, so the second flag
    // has been written by then.
    EXPECT_TRUE(inThread);
    EXPECT_TRUE(atItsEnd);
    EXPECT_TRUE(KindsAnswer()) << "the main thread's answers are its own";
}

}  // namespace
