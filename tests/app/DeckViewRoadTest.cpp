/*
 * Opens the lobby's deck view with three owned cards and checks its parts: map page, looping
 * background, camera height, training button, name input, card selection and tutorial step. The
 * fixture stores the cards, enters the lobby and then fetches the view, and the tests drive it
 * through its own methods, clicks on objects and direct changes to the scroll panel. A Step
 * follows where a result needs a frame to appear. Changes to the shipped sheets go into the test's
 * data folder and are made before the lobby is entered.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "LobbyRoadFixture.h"
#include "cards/deck/DeckInfoItem.h"
#include "cards/deck/DeckInfoView.h"
#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/Physics.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Containers.h"
#include "engine/ui/Controls.h"
#include "framework/ContentsUIBase.h"
#include "framework/enums/LadderTier.h"
#include "lobby/scene/LobbyMain.h"
#include "state/CardRecords.h"
#include "state/StorageUser.h"
#include "engine/Resources.h"
#include "state/DeckRecords.h"
#include "story/panel/MapInfoPage.h"
#include "story/tutorial/TutorialProcessInfo.h"
#include "widgets/effects/LoopBackground.h"

namespace {

// The deck view of the shipped lobby with three owned cards.
class DeckViewRoadTest : public testsupport::LobbyRoadFixture {
protected:
    // The cards are stored before the lobby is entered, and the view can be fetched only
    // afterwards. It may be null, so tests that call this directly assert it first.
    void EnterWithCards() {
        auto& user = krov::StorageUser::instance();
        // Card numbers 501 to 503 are the user's own cards, made from table entries 101 to 103;
        // later checks refer to a card by its own number.
        for (auto [cardNo, tableNo] : {std::pair<uint64_t, int>{501, 101}, {502, 102}, {503, 103}})
            user.SetCardData(std::make_shared<krov::CardData>(cardNo, tableNo, 1, 0, 0, 0, 0, 0), false);
        EnterLobby();
        view = krov::ContentsUIBase::GetView<krov::DeckInfoView>(krov::UIViewNo::kDeckView);
    }
    // Leaves the view open with one frame run. A failed assertion returns from this helper only,
    // not from the test.
    void OpenDeckView() {
        EnterWithCards();
        ASSERT_NE(view, nullptr);
        view->OpenView();
        Step();
    }
    // Replaces the whole text of a shipped sheet in the test's data folder.
    void EditSheet(const std::string& path, const std::string& from, const std::string& to) {
        std::string text;
        ASSERT_TRUE(engine::ReadFile(dataDir().path() + "/" + path + ".txt", text)) << path;
        // Only the first match is replaced, so callers begin the text with a line break and the
        // row's number to hit the start of the right row. A text that is not found fails the test
        // instead of leaving the sheet silently unchanged.
        const size_t at = text.find(from);
        ASSERT_NE(at, std::string::npos) << from;
        dataDir().Write(path + ".txt", text.replace(at, from.size(), to));
    }
    engine::GameObject* Part(const std::string& path) { return engine().FindObject(kView + path); }
    krov::MapInfoPage* MapPage() { return Part("100_Directing/500_MapInfoPage")->GetComponent<krov::MapInfoPage>(); }

    // Ends in a slash, so Part takes paths relative to the view, while ClickObject needs this
    // prefix added by the caller.
    static inline const std::string kView = "UI Root/3_ContentsView/1_DeckInfoView/";
    krov::DeckInfoView* view = nullptr;
};

TEST_F(DeckViewRoadTest, TheWorldMapButtonOpensThePageAtThePrologueAndReopeningTheViewClosesIt) {
    OpenDeckView();
    ClickObject(kView + "100_Directing/10_TopButtons/2_WorldMap");
    ASSERT_TRUE(MapPage()->isOpen());
    EXPECT_EQ(MapPage()->currentInfoTier(), krov::LadderTier::Prologue);

    // Closed and reopened without a frame between, so the page has to be closed by these calls
    // themselves.
    view->CloseView();
    view->OpenView();
    EXPECT_FALSE(MapPage()->isOpen());
}

// The background behind the card list: its top piece and its three pieces
// scroll with the list until the top piece is gone, then the pieces are
// moved from one end to the other, 495 apart, and the top piece comes back
// with the list's top.
TEST_F(DeckViewRoadTest, TheBackgroundBehindTheCardListLoopsAsTheListScrolls) {
    OpenDeckView();
    auto* loop = Part("100_Directing/2_LoopBackground")->GetComponent<krov::LoopBackground>();
    ASSERT_NE(loop, nullptr);
    EXPECT_FLOAT_EQ(loop->loopBackgroundSize(), 495);
    EXPECT_FLOAT_EQ(loop->limitGap(), 495) << "three pieces 495 apart over 495";
    auto* panel = Part("100_Directing/1_Panel")->GetComponent<engine::UIPanel>();
    engine::GameObject* top = Part("100_Directing/2_LoopBackground/0_Top");
    engine::GameObject* pieces = Part("100_Directing/2_LoopBackground/1_Pieces");
    // Reads the heights anew on each call, since scrolling moves the pieces.
    const auto ys = [loop] {
        std::vector<float> out;
        for (const auto& piece : loop->pieces()) out.push_back(piece->localPosition().y);
        return out;
    };

    // The clip offset falls as the list scrolls down. The top piece moves by its negative, 200,
    // and the pieces' parent sits one piece lower: 200 - 495 = -295.
    panel->clipOffset.y = -200;
    Step();
    EXPECT_TRUE(top->activeSelf());
    EXPECT_FLOAT_EQ(top->localPosition().y, 200) << "the top scrolls with the list";
    EXPECT_FLOAT_EQ(pieces->localPosition().y, -295);

    panel->clipOffset.y = -3000;
    Step();
    EXPECT_FALSE(top->activeSelf()) << "scrolled past the top piece";
    // Following the list would put the parent at 3000 - 495 = 2505. It stays at 0 instead, and
    // from here on the single pieces are moved.
    EXPECT_FLOAT_EQ(pieces->localPosition().y, 0) << "pinned at the top piece's origin";
    const std::vector<float> recycled = ys();
    ASSERT_EQ(recycled.size(), 3u);
    for (size_t i = 1; i < recycled.size(); ++i) EXPECT_FLOAT_EQ(recycled[i - 1] - recycled[i], 495) << i;
    // Three pieces 495 apart span 990. With the first at most at 495 and the last at least at
    // -990, the first lies between 0 and 495, whatever the scroll distance.
    EXPECT_LE(recycled.front(), loop->limitGap());
    EXPECT_GE(recycled.back(), -(loop->loopBackgroundSize() + loop->limitGap()));

    // A jump straight back near the top must undo the recycling: 100 for the top piece and 100 -
    // 495 = -395 for the parent.
    panel->clipOffset.y = -100;
    Step();
    EXPECT_TRUE(top->activeSelf()) << "back at the top of the list";
    EXPECT_FLOAT_EQ(top->localPosition().y, 100);
    EXPECT_FLOAT_EQ(pieces->localPosition().y, -395);
}

TEST_F(DeckViewRoadTest, TheLobbyCameraDropsToTheHeightTheScreenShapeGives) {
    OpenDeckView();
    const engine::Screen& screen = engine().screen();
    // The further height over width is from 0.5625 (9:16), the lower the camera. At exactly that
    // ratio the result is -70; a square screen gives 0.4375 * -747 * 0.3 - 70, about -168.
    const float expected =
        std::abs(0.5625f - static_cast<float>(screen.height()) / static_cast<float>(screen.width())) * -747.0f * 0.3f - 70.0f;
    EXPECT_FLOAT_EQ(view->lobbyCameraY(), expected);
    // The camera gets there over time, so the test waits 1.2 s and allows 0.01. It ends 70 below
    // the view's value, at -140 for a 16:9 screen.
    RunFor(1.2);
    EXPECT_NEAR(krov::LobbyMain::instance()->lobbyCamera()->gameObject().localPosition().y, expected - 70, 0.01);
}

// The shipped training mode opens at sub-story 1.
TEST_F(DeckViewRoadTest, TheTrainingButtonShowsOnceTheTrainingModesSubStoryIsReached) {
    EnterWithCards();
    ASSERT_NE(view, nullptr);
    // Set before the view opens, so that the opening itself decides to hide the button.
    krov::StorageUser::instance().SetAvaliableSubStoryNo(0);
    view->OpenView();
    Step();
    EXPECT_FALSE(Part("100_Directing/10_TopButtons/1_Training")->activeSelf());
    krov::StorageUser::instance().SetAvaliableSubStoryNo(1);
    // A refresh of the open view is enough to show the button; it is neither reopened nor given a
    // frame.
    view->RefreshView(false);
    EXPECT_TRUE(Part("100_Directing/10_TopButtons/1_Training")->activeSelf());
}

TEST_F(DeckViewRoadTest, TheDeckButtonsAreHiddenAndTheNameInputTakesTapsOnlyWhileEditing) {
    OpenDeckView();
    const std::string deck = "100_Directing/1_Panel/1_UserDeck/";
    EXPECT_FALSE(Part(deck + "21_PrevDeck")->activeSelf());
    EXPECT_FALSE(Part(deck + "22_NextDeck")->activeSelf());
    auto* input = Part(deck + "2_Name");
    // A disabled collider lets no tap reach the input, so only the edit button can start the
    // editing.
    EXPECT_FALSE(input->GetComponent<engine::BoxCollider>()->enabled());
    ClickObject(kView + deck + "3_NameButtons/1_Edit");
    EXPECT_TRUE(input->GetComponent<engine::BoxCollider>()->enabled());
    EXPECT_TRUE(input->GetComponent<engine::UIInput>()->isSelected()) << "the input takes the focus";
}

TEST_F(DeckViewRoadTest, ADragOfTheListDeselectsTheCardAndTheBackboardLeavesTheDeckSettingMode) {
    OpenDeckView();
    // A plain pointer to an item that the view's list holds; it is used until the end of the test,
    // so the list must not be rebuilt in between.
    krov::DeckInfoItem* owned = view->ownedItems().front().get();
    owned->gameObject().GetComponent<engine::UIButton>()->OnPointerClick();
    ASSERT_EQ(view->currentSelectItem(), owned);
    auto* scroll = Part("100_Directing/1_Panel")->GetComponent<engine::UIScrollView>();
    // Press, move and release together make one drag of 30 units; the selection is checked after
    // the release, without a frame.
    scroll->Press(true);
    scroll->Drag({0, 30});
    scroll->Press(false);
    EXPECT_EQ(view->currentSelectItem(), nullptr);

    // Takes the card from the item, as the drag has just cleared the selection.
    view->DeckSettingButtonClickAction(owned->cardData());
    ASSERT_TRUE(view->isDeckSettingMode());
    auto* spring = scroll->gameObject().GetComponent<engine::SpringPanel>();
    // Reads where the spring is heading, not where the panel is, so no frames are needed for the
    // scroll to arrive.
    EXPECT_EQ(spring->target.y, 300) << "the deck comes into view";
    EXPECT_EQ(spring->strength, 15);
    ClickObject(kView + "100_Directing/99_Backboard");
    EXPECT_FALSE(view->isDeckSettingMode());
}

// The shipped tutorial's deck steps are 903 to 915; step 911, here
// without its delay, save, speech and next step, only asks the view for its
// part: it selects the deck's first card.
TEST_F(DeckViewRoadTest, OpeningTheViewInADeckSectionRunsTheStepsPartOnTheView) {
    // Three columns of row 911 change: the sixth from 1 to 0, the tenth, the next step, from 912
    // to -1, and the eleventh, the delay, from 0.5 to 0. The columns between are repeated
    // unchanged, so a change to them in the shipped sheet makes EditSheet fail here.
    EditSheet("tabledata/702_Tutorial", "\n911\t0\t0\t1\t0\t1\t2\t2\t30\t912\t0.5\t",
              "\n911\t0\t0\t1\t0\t0\t2\t2\t30\t-1\t0\t");
    // Its speech "#": a step that names no speech.
    for (const auto& [sheet, text] : {std::pair{"tabledata/1001_UIString", "Tressaly is in your deck now."},
                                      std::pair{"tabledatalocalize/1001_UIString_ENG", "Tressaly is in your deck now."},
                                      std::pair{"tabledatalocalize/1001_UIString_KOR", "이제 트레살리가 덱에 있습니다."}})
        EditSheet(sheet, std::string("\n21911\t") + text, "\n21911\t#");
    // Comes after the edits, so the lobby starts with the changed sheets in place.
    EnterWithCards();
    ASSERT_NE(view, nullptr);
    // Puts card 501 in the first place of deck 0, which is the card the step must select.
    krov::StorageUser::instance().GetDeckData(0)->SetCardUnitNoInDeck(0, 501);
    auto* tutorial = krov::TutorialProcessInfo::instance();
    ASSERT_NE(tutorial, nullptr);
    // The step has to be current before the view opens, because the opening is what runs it.
    tutorial->SetNormalTypeCurrentTutorialTableNo(911);
    view->OpenView();
    Step();
    ASSERT_NE(view->currentSelectItem(), nullptr);
    EXPECT_EQ(view->currentSelectItem()->cardData()->cardNo(), 501u) << "the deck's first card";
    // With no delay and no next step, the single frame above is enough for the tutorial to end.
    EXPECT_FALSE(tutorial->isPlayTutorial()) << "the step finished";
}

}  // namespace
