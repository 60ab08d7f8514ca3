/*
 * Checks how one view directs all the renderers below it: sorting by depth, tint, blinking, fades,
 * layers and the camera punch. Initialize, or the first frame, gathers the renderers, and a
 * sorting pass also refreshes the list of sprites to tint. Blinks and fades take their first step
 * inside the starting call, using the time of the last frame, so these tests run a Step of known
 * length first. Effects are read back from the renderers' own materials and sorting orders.
 */
#include "widgets/effects/DirectingController.h"

#include <gtest/gtest.h>

#include "engine/render/Renderer.h"
#include "framework/enums/BattleEnums.h"
#include "widgets/effects/EffectFixture.h"

namespace {

using engine::Color;
using krov::BlinkColorType;
using krov::DirectingController;

class DirectingControllerTest : public testsupport::EffectFixture {
protected:
    // A view with a plain renderer, two rig parts (base orders 5 and 8) and a
    // toolkit sprite.
    DirectingController& View(float z = 0) {
        auto* root = Build(R"({"name":"Unit","components":[{"type":"DirectingController"}],"children":[
            {"name":"Body","components":[{"type":"MeshRenderer"}]},
            {"name":"Arm","components":[{"type":"MeshRenderer"},{"type":"RigPartSorting","baseOrder":8,"offsetOrder":4}]},
            {"name":"Leg","active":false,"components":[{"type":"MeshRenderer"},{"type":"RigPartSorting","baseOrder":5}]},
            {"name":"Face","components":[{"type":"SpriteRenderer"}]}]})");
        // The depth is set before the first sorting, which derives the orders from it.
        root->SetPosition({0, 0, z});
        return *root->GetComponent<DirectingController>();
    }
    // Finds inactive children such as Leg too. The results are dereferenced unchecked, so a part
    // that was destroyed must not be asked for.
    engine::Renderer& Part(DirectingController& view, const char* name) {
        return *view.gameObject().Find(name)->GetComponent<engine::Renderer>();
    }
    // Read from the arm, which stays in place in the test that destroys the body.
    float Alpha(DirectingController& view) { return Part(view, "Arm").material().color.a; }
};

// The expected order is -z times the multiplier with the fraction cut off: 2.7 gives -2 where
// rounding down would give -3, and 0.00015 * 10000 = 1.5 gives -1.
struct SortingCase {
    float z;
    float multiplier;
    int positionOrder;
};

class DirectingSortingTest : public DirectingControllerTest, public ::testing::WithParamInterface<SortingCase> {};

TEST_P(DirectingSortingTest, OrdersFollowDepthTruncatedTowardZero) {
    auto& view = View(GetParam().z);
    view.SetSortingPositionMultipleValue(GetParam().multiplier);
    const int order = GetParam().positionOrder;
    EXPECT_EQ(view.SetRenderSortingOrder(), order);
    // The plain renderers have base 0, the lowest; the rig parts keep their
    // distance from it and get the position order as their offset.
    EXPECT_EQ(view.minimumSortingOrder(), 0);
    // At an order of -2 the body gets -2, the arm -2 + 8 = 6 and the leg -2 + 5 = 3.
    EXPECT_EQ(Part(view, "Body").sortingOrder, order);
    EXPECT_EQ(Part(view, "Arm").sortingOrder, order + 8);
    EXPECT_EQ(Part(view, "Leg").sortingOrder, order + 5);
    EXPECT_EQ(view.gameObject().Find("Arm")->GetComponent<engine::RigPartSorting>()->offsetOrder, order);
}

INSTANTIATE_TEST_SUITE_P(Depths, DirectingSortingTest,
                         ::testing::Values(SortingCase{2.7f, 1, -2}, SortingCase{-2.7f, 1, 2},
                                           SortingCase{0.00015f, 10000, -1}, SortingCase{0, 1, 0}));

TEST_F(DirectingControllerTest, StartSortsAndBakesEveryRendererOnce) {
    auto& view = View(3.5f);
    Step();
    EXPECT_EQ(view.renderers().size(), 4u);  // the inactive leg included
    // The depth of 3.5 gives -3, so the arm lands on 8 - 3 = 5 and the leg on 5 - 3 = 2.
    EXPECT_EQ(Part(view, "Body").sortingOrder, -3);
    EXPECT_EQ(Part(view, "Arm").sortingOrder, 5);
    EXPECT_EQ(Part(view, "Leg").sortingOrder, 2);
    EXPECT_EQ(view.gameObject().Find("Arm")->GetComponent<engine::RigPartSorting>()->offsetOrder, -3)
        << "the first pass sets the offsets the baking reset";
    // A second call must not gather the same renderers again, which would make eight.
    view.Initialize();
    EXPECT_EQ(view.renderers().size(), 4u);
}

TEST_F(DirectingControllerTest, LowestRigPartLandsOnThePositionOrder) {
    auto* root = Build(R"({"name":"Unit","components":[{"type":"DirectingController"}],"children":[
        {"name":"A","components":[{"type":"MeshRenderer"},{"type":"RigPartSorting","baseOrder":7}]},
        {"name":"B","components":[{"type":"MeshRenderer"},{"type":"RigPartSorting","baseOrder":4}]}]})");
    auto& view = *root->GetComponent<DirectingController>();
    view.AdjustRenderSorting();
    // There is no plain renderer here to bring the lowest base down to 0. At depth 0 the position
    // order is 0, so B gets 4 - 4 = 0 and A gets 7 - 4 = 3.
    EXPECT_EQ(view.minimumSortingOrder(), 4);
    EXPECT_EQ(root->Find("B")->GetComponent<engine::Renderer>()->sortingOrder, 0);
    EXPECT_EQ(root->Find("A")->GetComponent<engine::Renderer>()->sortingOrder, 3);
}

TEST_F(DirectingControllerTest, TintGoesToOwnMaterialsAndSprites) {
    auto& view = View();
    const Color gray{0.5f, 0.5f, 0.5f, 1};
    view.SetAddColor(gray);
    EXPECT_EQ(Part(view, "Body").material().color, gray);
    // The shared material keeps its colour; writing to it would tint other objects that use it.
    EXPECT_FALSE(Part(view, "Body").sharedMaterial().color == gray);
    EXPECT_EQ(view.gameObject().Find("Face")->GetComponent<engine::SpriteRenderer>()->color, gray);
}

TEST_F(DirectingControllerTest, TintReachesTheSpritesFoundAtTheLastSorting) {
    auto& view = View();
    // The renderers are gathered before the new sprites exist, so the sorting pass below is what
    // brings them in.
    view.Initialize();
    engine::GameObject& root = view.gameObject();
    auto sprite = [&](const char* name, int siblingIndex) {
        engine::GameObject* object = engine::GameObject::Create(name);
        object->SetParent(&root);
        // The index counts among the new parent's children, so the parent is set first.
        object->SetSiblingIndex(siblingIndex);
        return object->AddComponent<engine::SpriteRenderer>();
    };
    // Effects come and go under a pooled view: a sprite before the face, one after it.
    engine::SpriteRenderer* before = sprite("Before", 0);
    // The count is taken before this sprite joins: four parts and the sprite before them make 5,
    // which is the last index once it is added.
    engine::SpriteRenderer* after = sprite("After", root.childCount());
    auto* face = root.Find("Face")->GetComponent<engine::SpriteRenderer>();
    view.SetRenderSortingOrder();
    const Color gray{0.5f, 0.5f, 0.5f, 1};
    view.SetAddColor(gray);
    for (auto* tinted : {before, face, after}) EXPECT_EQ(tinted->color, gray) << tinted->gameObject().name();

    face->gameObject().SetParent(nullptr);
    // This pass drops the face from the list; it keeps the gray of the earlier tint while the
    // others turn dark.
    view.SetRenderSortingOrder();
    const Color dark{0.1f, 0.1f, 0.1f, 1};
    view.SetAddColor(dark);
    EXPECT_EQ(before->color, dark);
    EXPECT_EQ(after->color, dark);
    EXPECT_EQ(face->color, gray) << "no longer under the view";
}

TEST_F(DirectingControllerTest, BlinkBlocksTintAndLeavesBlackWhenSwitchedOff) {
    auto& view = View();
    view.SetAddColor({0.2f, 0.3f, 0.4f, 1});
    view.SetColorBlink(true, BlinkColorType::None);
    // This tint is ignored rather than stored: switching the blink off below gives black, not
    // white.
    view.SetAddColor({1, 1, 1, 1});
    EXPECT_EQ(Part(view, "Body").material().color, (Color{0.2f, 0.3f, 0.4f, 1}));
    view.SetColorBlink(false, BlinkColorType::None);
    EXPECT_EQ(Part(view, "Body").material().color, (Color{0, 0, 0, 1}));
}

TEST_F(DirectingControllerTest, RedBlinkSweepsToRedInAboutFourTenthsAndBack) {
    auto& view = View();
    Step();
    view.SetColorBlink(true, BlinkColorType::Red);
    // One default frame of 1/30 s on a 0.4 s sweep gives 0.083, already written by the call
    // itself.
    EXPECT_NEAR(Part(view, "Body").material().color.r, (1.0 / 30) / 0.4, 1e-4);
    Frames(12);  // 0.4 s more: past red, turned back
    EXPECT_NEAR(Part(view, "Body").material().color.r, 1, 1e-4);
    Frames(6);
    // Six frames down from red: 1 - 6 * 0.083 = 0.5. The tolerance of 0.09 allows for about one
    // frame's step.
    EXPECT_NEAR(Part(view, "Body").material().color.r, 1 - 5 * (1.0 / 30) / 0.4 - 0.0833, 0.09);
    EXPECT_EQ(Part(view, "Body").material().color.a, 1);
    view.SetColorBlink(false, BlinkColorType::Red);
    // The frames after switching off show that no leftover sweep writes over the black.
    Frames(3);
    EXPECT_EQ(Part(view, "Body").material().color, (Color{0, 0, 0, 1}));
}

TEST_F(DirectingControllerTest, RedBlinkSwitchedOffWithNoneEndsWithoutWriting) {
    auto& view = View();
    Step();
    view.SetColorBlink(true, BlinkColorType::Red);
    Frames(3);
    // The sweep has taken four steps by now, about 0.33 of red. Switching off with None blackens
    // at once, and the ending sweep must not write again in the frames that follow.
    view.SetColorBlink(false, BlinkColorType::None);
    EXPECT_EQ(Part(view, "Body").material().color, (Color{0, 0, 0, 1}));
    Frames(3);
    EXPECT_EQ(Part(view, "Body").material().color, (Color{0, 0, 0, 1}));
}

TEST_F(DirectingControllerTest, FadeInRunsAtOneOverDurationAndStopsAtItsEnd) {
    auto& view = View();
    Step(0.03);
    view.StartFadeIn(0.3f, 0.4f, 1);
    // A frame adds 0.03 / 0.3 = 0.1, so the alpha goes from 0.4 to 0.5. The duration is for a full
    // sweep from 0 to 1; the 0.6 needed here takes 0.6 * 0.3 = 0.18 s, six steps.
    EXPECT_NEAR(Alpha(view), 0.5f, 1e-5);  // the first step runs at once
    Frames(4, 0.03);
    EXPECT_NEAR(Alpha(view), 0.9f, 1e-5);
    Frames(1, 0.03);
    EXPECT_NEAR(Alpha(view), 1.0f, 1e-5);  // 0.18 s in all
    Frames(2, 0.03);
    EXPECT_NEAR(Alpha(view), 1.0f, 1e-5);
}

TEST_F(DirectingControllerTest, FadeInFromAboveItsEndSetsTheEnd) {
    auto& view = View();
    Step(0.03);
    view.StartFadeIn(1, 0.9f, 0.3f);
    // The start is already past the end, so the first step is held at 0.3 and the fade is over
    // within the call.
    EXPECT_NEAR(Alpha(view), 0.3f, 1e-6);
}

TEST_F(DirectingControllerTest, FadeOutStartsFromOpaqueAndReplacesARunningFade) {
    auto& view = View();
    Step(0.05);
    view.SetMaterialAlphaValue(0.5f);
    view.StartFadeIn(10, 0, 1);
    view.StartFadeOut(0.5f);
    // 1 - 0.05 / 0.5 = 0.9. Starting from the alpha of 0.5 set before would give 0.4, and the 10 s
    // fade-in would have left it near 0.
    EXPECT_NEAR(Alpha(view), 0.9f, 1e-5);
    Frames(9, 0.05);
    EXPECT_NEAR(Alpha(view), 0.0f, 1e-5);
    // The toolkit sprites' own colours are left alone.
    EXPECT_EQ(view.gameObject().Find("Face")->GetComponent<engine::SpriteRenderer>()->color.a, 1);
}

TEST_F(DirectingControllerTest, FadesStandStillWhileTimeIsStopped) {
    auto& view = View();
    Step(0.05);
    view.StartFadeOut(1);
    // Stopped after the fade has begun, so its first step of 0.05 has been taken and the alpha
    // waits at 0.95.
    engine().SetTimeScale(0);
    Frames(5, 0.05);
    EXPECT_NEAR(Alpha(view), 0.95f, 1e-5);
}

TEST_F(DirectingControllerTest, CameraPunchReturnsToThisViewsRecordedOrigin) {
    auto* camera = MainCamera({0, 10, -5});
    auto& first = View();
    first.Initialize();
    // Moved between the two Initialize calls, so the views record different origins, at heights 10
    // and 20.
    camera->SetLocalPosition({0, 20, -5});
    auto& second = View();
    second.Initialize();
    first.PunchCamera({0, 10, 0}, 0.2f);
    Frames(2);
    EXPECT_NE(camera->localPosition(), (engine::Vec3{0, 20, -5}));
    // The camera goes to the origin this view recorded, not to where it stood when the punch
    // began.
    first.EndCameraPunch();
    EXPECT_EQ(camera->localPosition(), (engine::Vec3{0, 10, -5}));
    // This view started no punch, yet ending one still puts the camera on its own origin.
    second.EndCameraPunch();
    EXPECT_EQ(camera->localPosition(), (engine::Vec3{0, 20, -5}));
}

// Effects under a pooled view are destroyed while the view lives on: the
// renderers baked with them are passed over, the others still directed.
TEST_F(DirectingControllerTest, ARendererDestroyedAfterBakingIsPassedOver) {
    auto& view = View();
    Step();
    engine().DestroyImmediate(view.gameObject().Find("Body"));
    view.SetAddColor({0.2f, 0.3f, 0.4f, 1});
    // Changes the alpha alone, so the tint's colour stays. It comes after the tint, which writes
    // an alpha of 1.
    view.SetMaterialAlphaValue(0.5f);
    view.SetLayerAllRenderer(9);
    EXPECT_EQ(Part(view, "Arm").material().color, (Color{0.2f, 0.3f, 0.4f, 0.5f}));
    EXPECT_EQ(view.gameObject().Find("Arm")->layer(), 9);
    view.StartFadeOut(0.1f);
    // Five frames of 1/30 s are 0.167 s, longer than the fade of 0.1 s, so the alpha rests at
    // exactly 0.
    Frames(5);
    EXPECT_EQ(Alpha(view), 0);
    view.SetColorBlink(true, BlinkColorType::Red);
    Frames(3);
    EXPECT_GT(Part(view, "Arm").material().color.r, 0);
}

// The depth factor is the view's own, 1 until the code sets it: a layout
// does not set it.
TEST_F(DirectingControllerTest, TheDepthFactorIsNotReadFromTheLayout) {
    auto* root = Build(R"({"name":"Unit","components":[{"type":"DirectingController",
        "sortingPositionMultipleValue":100}],"children":[{"name":"Body","components":[{"type":"MeshRenderer"}]}]})");
    root->SetPosition({0, 0, 2.5f});
    // -2.5 times the factor 1, cut to -2; the layout's 100 would have given -250.
    EXPECT_EQ(root->GetComponent<DirectingController>()->SetRenderSortingOrder(), -2);
}

// With no camera in the scene a punch has nothing to move, and nothing fails.
TEST_F(DirectingControllerTest, APunchWithNoCameraDoesNothing) {
    auto& view = View();
    view.PunchCamera({0, 10, 0}, 0.2f);
    Frames(3);
    view.EndCameraPunch();
    // The view still has its four renderers, so it works on after the punch came to nothing.
    EXPECT_EQ(view.renderers().size(), 4u);
}

TEST_F(DirectingControllerTest, LayerMoveReachesRendererObjectsOnly) {
    auto& view = View();
    view.SetLayerAllRenderer(9);
    EXPECT_EQ(view.gameObject().Find("Body")->layer(), 9);
    // The root has no renderer of its own and so keeps layer 0.
    EXPECT_EQ(view.gameObject().layer(), 0);
}

}  // namespace

namespace {

TEST_F(DirectingControllerTest, ACopiedViewDirectsItsOwnRenderers) {
    auto& original = View();
    // Gathered before copying, so the original holds a filled list. The copy has to gather its
    // own, or its tint would land on the original's body.
    original.Initialize();
    auto* copy = engine().Instantiate(original.gameObject())->GetComponent<DirectingController>();
    copy->SetAddColor({0.1f, 0.2f, 0.3f, 1});
    EXPECT_EQ(Part(*copy, "Body").material().color, (Color{0.1f, 0.2f, 0.3f, 1}));
    EXPECT_FALSE(Part(original, "Body").material().color == (Color{0.1f, 0.2f, 0.3f, 1}));
}

}  // namespace
