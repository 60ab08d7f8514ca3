/*
 * Checks when billboards turn toward a camera, and how attachable panels are registered, lent to
 * another object and given back. The billboard tests put the rotation back to the identity after a
 * frame, so a later difference means that the component turned the object again. The panel tests
 * follow the path from InitializeAttachUI through GetView and Attach to Detach. The panel registry
 * is static and outlives a test, so a test that needs it empty clears it first.
 */
#include "widgets/effects/Billboards.h"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <typeinfo>
#include <vector>

#include "engine/Layout.h"
#include "engine/Log.h"
#include "engine/ui/Widgets.h"
#include "widgets/effects/EffectFixture.h"

namespace {

using engine::Quat;
using engine::Vec3;

class BillboardTest : public testsupport::EffectFixture {
protected:
    // The type name is spliced into the layout, so it must be a registered component name. The
    // position is in place before the next frame runs.
    engine::GameObject* Billboard(const char* type, Vec3 position) {
        auto* o = Build(std::string(R"({"name":"Flat","components":[{"type":")") + type + R"("}]})");
        o->SetPosition(position);
        return o;
    }
    // Frames in which the billboard was turned, after each of which the
    // rotation is put back to the identity.
    int CountTurns(engine::GameObject* billboard, int frames, const std::function<void(int)>& each = {}) {
        int turns = 0;
        for (int i = 0; i < frames; ++i) {
            // The change is made before the Step, so the billboard can see it in the same frame.
            if (each) each(i);
            Step();
            // A turn that ends exactly on the identity would not be counted, so the scenes place
            // the camera where facing it needs a real rotation.
            if (!(billboard->rotation() == Quat::Identity())) ++turns;
            billboard->SetRotation(Quat::Identity());
        }
        return turns;
    }
};

TEST_F(BillboardTest, TurnsOnceAfterSwitchOnAndThenOnlyWhenTheCameraOrItsHeightMoves) {
    auto* camera = MainCamera({0, 5, -10});
    auto* flat = Billboard("KrovBillboard", {0, 0, 0});
    Step();  // the camera is found, then five frames' wait
    EXPECT_FALSE(flat->rotation() == Quat::Identity());
    // Facing the camera: pitched, never turned about y.
    Vec3 e = flat->rotation().ToEuler();
    // The camera stands at x = 0 like the billboard, 5 up and 10 back, so only a pitch is
    // expected.
    EXPECT_NEAR(e.y, 0, 1e-3);
    flat->SetRotation(Quat::Identity());
    EXPECT_EQ(CountTurns(flat, 20), 0);
    // Sideways moves are not watched.
    EXPECT_EQ(CountTurns(flat, 10, [&](int i) { flat->SetPosition({float(i), 0, float(i)}); }), 0);
    // Height moves and camera moves are, at most once every five frames.
    EXPECT_EQ(CountTurns(flat, 10, [&](int i) { flat->SetPosition({0, float(i + 10), 0}); }), 2);
    // With i = 0 the camera is put where it already stands, so the moves begin in the second
    // frame; ten frames still hold two turns.
    EXPECT_EQ(CountTurns(flat, 10, [&](int i) { camera->SetLocalPosition({0, 5, -10 - float(i)}); }), 2);
    // Turning the camera in place is not a move.
    EXPECT_EQ(CountTurns(flat, 10, [&](int i) { camera->SetLocalRotation(Quat::Euler(0, float(i), 0)); }), 0);
}

// While the camera keeps moving, both billboards re-aim on every fifth frame:
// one frame's wait and four more, never sooner or later.
TEST_F(BillboardTest, AMovingCameraIsFollowedEveryFifthFrame) {
    for (const char* type : {"KrovBillboard", "KrovBillboard_laser"}) {
        SCOPED_TRACE(type);
        auto* camera = MainCamera({0, 5, -10});
        auto* flat = Billboard(type, {2, 0, 0});
        std::vector<int> turned;
        for (int i = 0; i < 21; ++i) {
            // The camera moves one unit in each frame, so a look at any frame finds it moved and
            // the spacing shows the waiting time alone.
            camera->SetLocalPosition({float(i), 5, -10});
            Step();
            if (!(flat->rotation() == Quat::Identity())) turned.push_back(i);
            flat->SetRotation(Quat::Identity());
        }
        // An empty list would pass the spacing loop without comparing anything.
        ASSERT_FALSE(turned.empty());
        for (std::size_t k = 1; k < turned.size(); ++k) EXPECT_EQ(turned[k] - turned[k - 1], 5);
        // In 21 frames a turn on every fifth gives five turns when the first falls on frame 0, and
        // four when it falls on frame 4 (4, 9, 14, 19).
        EXPECT_GE(turned.size(), 4u);
        engine().DestroyImmediate(flat);
        engine().DestroyImmediate(camera);
    }
}

TEST_F(BillboardTest, CameraAtItsOriginAndBillboardAtHeightZeroNeverTurns) {
    MainCamera({0, 0, 0});
    auto* flat = Billboard("KrovBillboard", {3, 0, 2});
    // The camera's position and the billboard's height are what is compared, and both are zero
    // here, so even the first look after switch-on finds no move. The billboard's x of 3 and z of
    // 2 do not count.
    EXPECT_EQ(CountTurns(flat, 12), 0);
}

TEST_F(BillboardTest, SwitchingOnAgainTurnsAgain) {
    MainCamera({0, 5, -10});
    auto* flat = Billboard("KrovBillboard", {0, 0, 0});
    EXPECT_EQ(CountTurns(flat, 12), 1);
    // Neither camera nor height changes here, so the second turn comes from the switch-on alone.
    flat->SetActive(false);
    flat->SetActive(true);
    EXPECT_EQ(CountTurns(flat, 12), 1);
}

TEST_F(BillboardTest, WithoutCameraItKeepsLookingEveryFrame) {
    auto* flat = Billboard("KrovBillboard", {0, 1, 0});
    EXPECT_EQ(CountTurns(flat, 4), 0);
    MainCamera({0, 5, -10});
    // Two frames are fewer than the five-frame wait between turns, so the camera has to be looked
    // for in each frame until it is found.
    EXPECT_EQ(CountTurns(flat, 2), 1);
}

TEST_F(BillboardTest, OtherCameraCanBeFaced) {
    MainCamera({0, 5, -10});
    auto* other = Build(R"({"name":"Other","position":[0,10,0]})");
    auto* flat = Billboard("KrovBillboard", {0, 1, 0});
    // Set before the first Step, so the first turn already aims at the other object, which needs
    // no Camera component.
    flat->GetComponent<krov::KrovBillboard>()->SetLocalCameraTransform(other);
    Step();
    // Straight above: pitched a quarter turn instead of the main camera's slant.
    EXPECT_GT(std::abs(flat->rotation().Rotate({0, 0, 1}).y), 0.99f);
}

TEST_F(BillboardTest, LaserKeepsItsHeadingAndWatchesOnlyTheCamera) {
    auto* camera = MainCamera({0, 5, -10});
    auto* beam = Billboard("KrovBillboard_laser", {2, 0, 0});
    // The camera is 2 to the side and 10 back, a heading of about atan(2 / 10) = 11.3 degrees,
    // well over the 1 degree asked for below.
    Step();
    Vec3 e = beam->rotation().ToEuler();
    EXPECT_NEAR(e.z, 0, 1e-3);
    // The heading toward the camera, off to its side, is kept.
    EXPECT_GT(std::abs(e.y), 1);
    beam->SetRotation(Quat::Identity());
    // Unlike the plain billboard, the beam does not turn when its own height changes.
    EXPECT_EQ(CountTurns(beam, 10, [&](int i) { beam->SetPosition({2, float(i), float(i)}); }), 0);
    EXPECT_EQ(CountTurns(beam, 10, [&](int i) { camera->SetLocalPosition({float(i + 1), 5, -10}); }), 2);
    // Turning the camera in place is not a move for the beam either.
    EXPECT_EQ(CountTurns(beam, 10, [&](int i) { camera->SetLocalRotation(Quat::Euler(0, float(i), 0)); }), 0);
}

TEST_F(BillboardTest, KeepUpRotationHoldsTheWorldRotation) {
    auto* parent = Build(R"({"name":"Parent","children":[{"name":"Up","components":[{"type":"KeepUpRotation"}]}]})");
    auto* up = parent->Find("Up");
    parent->SetRotation(Quat::Euler(0, 0, 45));
    // Until this frame runs, the child is carried along by its parent's 45 degrees.
    Step();
    EXPECT_EQ(up->rotation().ToEuler(), (Vec3{0, 0, 0}));
}

// Counts its initializations, so a test can tell a first Attach from a repeated one.
class TestPanel : public krov::AttachUIBase {
public:
    int initialized = 0;

protected:
    void OnInitialize() override { ++initialized; }
};

// Is never put into a layout; it serves as the wrong type to ask GetView for.
class OtherPanel : public krov::AttachUIBase {
protected:
    void OnInitialize() override {}
};

// The values match the leading numbers of the child names 1_Label and 2_Icon, by which GetPart
// finds them.
enum class HpParts : int { Label = 1, Icon = 2 };

class AttachUITest : public testsupport::EffectFixture {
protected:
    // The layouts name TestPanel as a component type, so it has to be registered before Holder
    // builds one.
    AttachUITest() { engine::ComponentRegistry::Global().Register<TestPanel>("TestPanel"); }
    // The number before the underscore is the key, for panels (1_Hp, 2_Name) as well as for the
    // parts inside a panel. Plain has neither number nor panel and stays out of the registry.
    engine::GameObject* Holder() {
        return Build(R"({"name":"AttachRoot","children":[
            {"name":"1_Hp","position":[5,6,0],"components":[{"type":"TestPanel"}],
             "children":[{"name":"1_Label","components":[{"type":"UILabel"}]},{"name":"2_Icon"}]},
            {"name":"2_Name","components":[{"type":"TestPanel"}]},
            {"name":"Plain"}]})");
    }
};

TEST_F(AttachUITest, RegisteredPanelsStartOffAndAttachUnderAnotherObject) {
    auto* holder = Holder();
    krov::AttachUIBase::InitializeAttachUI(holder);
    auto& hp = krov::AttachUIBase::GetView<TestPanel>(1);
    EXPECT_FALSE(hp.gameObject().activeSelf());
    EXPECT_FALSE(holder->Find("2_Name")->activeSelf());
    EXPECT_TRUE(holder->Find("Plain")->activeSelf());
    EXPECT_THROW(krov::AttachUIBase::GetView(3), std::out_of_range);
    EXPECT_THROW(krov::AttachUIBase::GetView<OtherPanel>(1), std::bad_cast);

    engine::LogCapture log;
    auto* unit = Build(R"({"name":"Unit","position":[100,0,0]})");
    hp.Attach(*unit);
    // The repeated Attach must leave the count at 1: initialization belongs to the first one.
    hp.Attach(*unit);
    EXPECT_EQ(hp.initialized, 1);
    EXPECT_TRUE(log.Contains("Initialize 1_Hp view"));
    EXPECT_TRUE(hp.gameObject().activeSelf());
    EXPECT_EQ(hp.gameObject().parent(), unit);
    EXPECT_NE(hp.GetPart<engine::UILabel>(1), nullptr);
    // Part 2 exists but has no label, which gives null. A number with no part at all throws
    // instead, as 3 does below.
    EXPECT_EQ(hp.GetPart<engine::UILabel>(2), nullptr);
    EXPECT_EQ(hp.GetPart<engine::GameObject>(2)->name(), "2_Icon");
    EXPECT_EQ(hp.GetPart<engine::GameObject>(HpParts::Icon)->name(), "2_Icon");
    EXPECT_THROW(hp.GetPart<engine::GameObject>(3), std::out_of_range);
    hp.SetAttachViewLocalPosition({0, 2, 0});
    EXPECT_EQ(hp.gameObject().localPosition(), (Vec3{0, 2, 0}));
    EXPECT_EQ(hp.gameObject().position(), (Vec3{100, 2, 0}));

    hp.Detach();
    EXPECT_FALSE(hp.gameObject().activeSelf());
    EXPECT_EQ(hp.gameObject().parent(), holder);
    // Detach gives back the parent and also the place from the layout; the offset of (0, 2, 0) set
    // while attached is dropped.
    EXPECT_EQ(hp.gameObject().position(), (Vec3{5, 6, 0}));
}

TEST_F(AttachUITest, DetachWithoutRegistryOnlyHides) {
    krov::AttachUIBase::InitializeAttachUI(nullptr);  // whatever an earlier test registered
    auto* holder = Holder();
    auto* unit = Build(R"({"name":"Unit"})");
    auto* name = holder->Find("2_Name")->GetComponent<TestPanel>();
    name->Attach(*unit);
    name->Detach();
    EXPECT_FALSE(name->gameObject().activeSelf());
    // With no registry there is no holder to return to, so the panel stays under the unit.
    EXPECT_EQ(name->gameObject().parent(), unit);
}

// A registered panel that was destroyed since is no panel to hand out.
TEST_F(AttachUITest, ADestroyedPanelIsNotHandedOut) {
    auto* holder = Holder();
    krov::AttachUIBase::InitializeAttachUI(holder);
    // Destroyed at once, so the object is gone before the lookup. The key 2 then throws just like
    // a key that was never registered.
    engine().DestroyImmediate(holder->Find("2_Name"));
    EXPECT_THROW(krov::AttachUIBase::GetView(2), std::out_of_range);
}

// A copy of an initialised panel starts uninitialised and indexes its own
// children, not the original's.
TEST_F(AttachUITest, CopyIndexesItsOwnParts) {
    auto* holder = Holder();
    auto* hp = holder->Find("1_Hp")->GetComponent<TestPanel>();
    // Initialized before the copy is made, so there are filled parts that the copy could wrongly
    // take over.
    hp->Initialize();
    auto* copy = engine().Instantiate(hp->gameObject())->GetComponent<TestPanel>();
    EXPECT_TRUE(copy->parts().empty());
    copy->Initialize();
    EXPECT_EQ(copy->GetPart<engine::GameObject>(2)->parent(), &copy->gameObject());
}

}  // namespace
