/*
 * Checks an endless background behind a scroll list: a top piece scrolls away, then a row of
 * pieces is recycled so that it keeps covering the view. SetUp measures the layout and comes
 * first; offsets then arrive through Scroll, the frame update or the list's momentum callback.
 * Past the top, pieces move by the difference to the stored offset, so the sequence of offsets in
 * a test decides where they end up.
 */
#include "widgets/effects/LoopBackground.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/Log.h"
#include "engine/ui/Containers.h"
#include "engine/ui/Widgets.h"
#include "widgets/effects/EffectFixture.h"

namespace {

using krov::LoopBackground;

// A list with a top piece at the origin and three pieces 495 apart in a
// container 1000 below it.
class LoopBackgroundTest : public testsupport::EffectFixture {
protected:
    void SetUp() override { Make(3); }
    // Builds a new deck and refreshes root, loop and list. After root is destroyed these pointers
    // are stale until this has run again.
    void Make(int pieces) {
        std::string children;
        for (int i = 0; i < pieces; ++i)
            children += std::string(i ? "," : "") + R"({"name":"Piece)" + std::to_string(i) + R"(","position":[0,)" +
                        std::to_string(-495 * i) + ",0]}";
        root = Build(R"({"name":"Deck","children":[
            {"name":"List","components":[{"type":"UIPanel","clipping":"SoftClip"},{"type":"UIScrollView"}]},
            {"name":"Background","components":[{"type":"LoopBackground"}],"children":[
                {"name":"0_Top","position":[0,0,0]},{"name":"1_Pieces","position":[0,-1000,0],"children":[)" +
                     children + "]}]}]}");
        loop = root->Find("Background")->GetComponent<LoopBackground>();
        list = root->Find("List")->GetComponent<engine::UIScrollView>();
    }
    std::vector<float> PieceYs() {
        std::vector<float> ys;
        for (auto& piece : loop->pieces()) ys.push_back(piece->localPosition().y);
        return ys;
    }
    engine::GameObject* Top() { return root->Find("Background/0_Top"); }
    engine::GameObject* Container() { return root->Find("Background/1_Pieces"); }

    engine::GameObject* root = nullptr;
    LoopBackground* loop = nullptr;
    engine::UIScrollView* list = nullptr;
};

TEST_F(LoopBackgroundTest, LimitGapAndTheCoverageWarning) {
    loop->SetUp(list, 495);
    EXPECT_FLOAT_EQ(loop->loopBackgroundSize(), 1000);
    // Three pieces cover 3 * 495 = 1485, which is 485 more than the 1000 between top and
    // container; the limit is half of that spare length.
    EXPECT_FLOAT_EQ(loop->limitGap(), 242.5f);
    engine().DestroyImmediate(root);
    // Two pieces cover only 990, ten short of 1000, so the limit becomes -5 and the warning is
    // due.
    Make(2);
    engine::LogCapture log;
    loop->SetUp(list, 495);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "[LoopBackground] Initialize not enough object"));
    EXPECT_FLOAT_EQ(loop->limitGap(), -5);
}

TEST_F(LoopBackgroundTest, TopRegimeScrollsEverythingWithTheList) {
    loop->SetUp(list, 495);
    loop->Scroll(0);  // the first offset 0 is the stored one
    EXPECT_EQ(Top()->localPosition().y, 0);
    loop->Scroll(-300);
    EXPECT_EQ(Top()->localPosition().y, 300);
    EXPECT_EQ(Container()->localPosition().y, -700);
    EXPECT_TRUE(Top()->activeSelf());
    EXPECT_EQ(PieceYs(), (std::vector<float>{0, -495, -990}));
}

TEST_F(LoopBackgroundTest, PastTheTopThePiecesAreRecycledAndKeepTheirOrderBack) {
    loop->SetUp(list, 495);
    loop->Scroll(-300);
    loop->Scroll(-1200);
    EXPECT_FALSE(Top()->activeSelf());
    EXPECT_EQ(Top()->localPosition().y, 1000);
    EXPECT_EQ(Container()->localPosition().y, 0);
    // The pieces move by the full 900 since the last offset, to 900, 405 and -90. The two above
    // the limit of 242.5 drop by 3 * 495 = 1485, to -585 and -1080, which leaves Piece2 in front.
    EXPECT_EQ(PieceYs(), (std::vector<float>{-90, -585, -1080}));
    EXPECT_EQ(loop->pieces().front()->name(), "Piece2");
    loop->Scroll(-1200);  // the same offset again: nothing
    EXPECT_EQ(PieceYs(), (std::vector<float>{-90, -585, -1080}));
    // The lowest piece reaches -1180, still above the lower limit of -(1000 + 242.5) = -1242.5, so
    // none returns to the front.
    loop->Scroll(-1100);  // back up by 100
    EXPECT_EQ(PieceYs(), (std::vector<float>{-190, -685, -1180}));
    loop->Scroll(-500);  // the top piece shows again, placed by the offset alone
    EXPECT_TRUE(Top()->activeSelf());
    EXPECT_EQ(Top()->localPosition().y, 500);
    EXPECT_EQ(Container()->localPosition().y, -500);
    EXPECT_EQ(loop->pieces().front()->name(), "Piece2");
}

TEST_F(LoopBackgroundTest, LargeJumpMovesSeveralPiecesAtOnce) {
    loop->SetUp(list, 495);
    loop->Scroll(-1200);
    loop->Scroll(-6000);
    auto ys = PieceYs();
    // The range from -252.5 to 242.5 is one gap wide, so the front piece has a single valid place
    // in it, however far the jump went.
    EXPECT_LE(ys.front(), loop->limitGap());
    EXPECT_GT(ys.front(), loop->limitGap() - 495);
    EXPECT_FLOAT_EQ(ys[0] - ys[1], 495);
    EXPECT_FLOAT_EQ(ys[1] - ys[2], 495);
    loop->Scroll(-1500);
    ys = PieceYs();
    EXPECT_GE(ys.back(), -(loop->loopBackgroundSize() + loop->limitGap()));
}

TEST_F(LoopBackgroundTest, LateUpdateFollowsTheClipOffsetExceptWhileGliding) {
    loop->SetUp(list, 495);
    list->panel()->clipOffset = {0, -300};
    Step();
    EXPECT_EQ(Top()->localPosition().y, 300);
    // From here the frame update ignores the offset and the momentum callback does the scrolling,
    // until the stop callback hands the work back. The unchanged 300 after Step shows that the new
    // offset was not read.
    loop->MomentMove();
    list->panel()->clipOffset = {0, -400};
    Step();
    EXPECT_EQ(Top()->localPosition().y, 300);
    list->onMomentumMove.Execute();
    EXPECT_EQ(Top()->localPosition().y, 400);
    list->onStoppedMoving.Execute();
    list->panel()->clipOffset = {0, -450};
    Step();
    EXPECT_EQ(Top()->localPosition().y, 450);
}

TEST_F(LoopBackgroundTest, WithoutScrollViewItLogsAndStaysIdle) {
    engine::LogCapture log;
    loop->SetUp(nullptr, 495);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "[LoopBackground] SetUp, _scrollView is null!!"));
    list->panel()->clipOffset = {0, -300};
    Step();
    EXPECT_EQ(Top()->localPosition().y, 0);
}

// A scroll view placed without its panel has no clip offset to follow: the
// background stays where it was instead of reading a panel that is not there.
TEST_F(LoopBackgroundTest, AScrollViewWithoutPanelLeavesTheBackgroundStill) {
    auto* bare = Build(R"({"name":"BareList","components":[{"type":"UIScrollView"}]})");
    auto* scroll = bare->GetComponent<engine::UIScrollView>();
    ASSERT_EQ(scroll->panel(), nullptr);
    loop->SetUp(scroll, 495);
    Step();
    scroll->onMomentumMove.Execute();
    EXPECT_EQ(Top()->localPosition().y, 0);
    EXPECT_EQ(Container()->localPosition().y, -1000);
}

TEST_F(LoopBackgroundTest, ZeroGapOrNoPiecesNeverHangs) {
    // Dropping a piece by the count times the gap gets nowhere when either is 0, so a loop that
    // repeats until the piece is within the limit would never end.
    loop->SetUp(list, 0);
    loop->Scroll(-300);
    loop->Scroll(-5000);
    EXPECT_EQ(Container()->localPosition().y, 0);
    engine().DestroyImmediate(root);
    Make(0);
    loop->SetUp(list, 495);
    loop->Scroll(-5000);
    loop->Scroll(-100);
    EXPECT_EQ(Top()->localPosition().y, 100);
}

// A piece destroyed under the list (a template change, a cleared child) is
// left out of the recycling instead of being moved.
TEST_F(LoopBackgroundTest, ADestroyedPieceIsLeftOut) {
    // The destruction comes after SetUp, when the component already holds three pieces. Piece0 and
    // Piece2 then lie 990 apart, and recycling has to close that to one gap.
    loop->SetUp(list, 495);
    engine().DestroyImmediate(root->Find("Background/1_Pieces/Piece1"));
    loop->Scroll(-1200);
    loop->Scroll(-2400);
    ASSERT_EQ(loop->pieces().size(), 2u);
    const std::vector<float> ys = PieceYs();
    EXPECT_FLOAT_EQ(ys[0] - ys[1], 495);
}

TEST_F(LoopBackgroundTest, MissingPartsAreReported) {
    // There are no children, so both parts are absent. The Scroll after the failed SetUp has to
    // return without them.
    auto* bare = Build(R"({"name":"Bare","components":[{"type":"LoopBackground"}]})");
    engine::LogCapture log;
    bare->GetComponent<LoopBackground>()->SetUp(list, 495);
    bare->GetComponent<LoopBackground>()->Scroll(-100);
    EXPECT_TRUE(log.Contains("[LoopBackground] Initialize, part 0 (top) or part 1 (pieces) is missing"));
}

}  // namespace
