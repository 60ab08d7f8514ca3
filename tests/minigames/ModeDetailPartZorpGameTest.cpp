/*
 * Checks the panel that lets the player page through the offered mini-games and enter one. The
 * shipped panel is built over the fixture's three table rows, of which two are offered, so its
 * index runs from 0 to 1. SetData fills the panel before a test reads its labels or presses its
 * buttons.
 */
#include <gtest/gtest.h>

#include "engine/ui/Controls.h"
#include "engine/ui/Widgets.h"
#include "framework/ResourceLoader.h"
#include "framework/enums/BattleModeType.h"
#include "minigames/MiniGameFixture.h"
#include "minigames/ModeDetailPartZorpGame.h"

namespace {

// The shipped panel over the fixture's mini-game table.
class ModeDetailPartZorpGameTest : public testsupport::MiniGameFixture {
protected:
    ModeDetailPartZorpGameTest() {
        CopyRepositoryFile("UIPrefab/ModeDetailPartZorpGame.json");
        part_ = krov::ResourceLoader::CreatePrefab("UIPrefab/ModeDetailPartZorpGame", nullptr, false)
                    ->GetComponent<krov::ModeDetailPartZorpGame>();
    }
    krov::ModeDetailPartZorpGame* part_;
};

TEST_F(ModeDetailPartZorpGameTest, ListsThePlayableGamesWithArrowsAndShowsNoPointsWithoutARecord) {
    part_->SetData();
    EXPECT_EQ(part_->currentIndex(), 0);
    EXPECT_FALSE(part_->leftDirectionButton()->gameObject().activeSelf());
    // At index 0 there is nothing to the left, so that arrow is hidden; at index 1, the last, the
    // right one is.
    EXPECT_TRUE(part_->rightDirectionButton()->gameObject().activeSelf());
    EXPECT_EQ(part_->rankLabel()->text(), "0");
    part_->RightDirectionButtonClick();
    EXPECT_EQ(part_->currentIndex(), 1);
    EXPECT_FALSE(part_->rightDirectionButton()->gameObject().activeSelf()) << "the row of use type -1 is not listed";
    // The handler is called directly, past the hidden arrow, so the index has to be held at 1 by
    // the handler itself.
    part_->RightDirectionButtonClick();
    EXPECT_EQ(part_->currentIndex(), 1);
    EXPECT_FALSE(part_->lockObject()->activeSelf());
}

TEST_F(ModeDetailPartZorpGameTest, EnterHandsOnTheMiniGameModeUnlessLocked) {
    std::vector<krov::BattleModeType> entered;
    part_->SetOnEnterButtonAction([&](krov::BattleModeType mode) { entered.push_back(mode); });
    part_->SetData();
    part_->gameObject().Find("1_EnterButton")->GetComponent<engine::UIButton>()->onClick.Execute();
    // The same button is pressed before and after the lock, so the single recorded entry proves
    // that the second press was swallowed.
    part_->SetTierLock(true);
    part_->gameObject().Find("1_EnterButton")->GetComponent<engine::UIButton>()->onClick.Execute();
    EXPECT_EQ(entered, std::vector<krov::BattleModeType>{krov::BattleModeType::ZorpGame});
}

}  // namespace
