/*
 * Checks the parts every mini-game shares: the life counter, the base game with its continues and
 * score, and the display of both. The life tests record callbacks as text in one list, so the
 * order of calls is tested along with their values. The game tests load a table row first, which
 * sets the continues, and then start the life checker, which takes its lives from that row. Ending
 * the last life travels from the checker through the game to the game-over action.
 */
#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "engine/ui/Widgets.h"
#include "framework/enums/MiniGameEnums.h"
#include "minigames/MiniGameFixture.h"
#include "minigames/ZorpGameBase.h"
#include "minigames/ZorpGameLifeChecker.h"
#include "minigames/ZorpGameUIBase.h"
#include "tables/content/TableZorpGame.h"

namespace {

using krov::ZorpGameLifeChecker;
using krov::ZorpGameLifeType;

// A life checker recording its callbacks in order.
class LifeCheckerTest : public testsupport::EngineFixture {
protected:
    LifeCheckerTest() {
        auto* object = engine::GameObject::Create("Lives");
        lives_ = object->AddComponent<ZorpGameLifeChecker>();
        // The actions are set before any StartLifeCheck because the start itself already reports
        // the first count through the update action.
        lives_->SetStateActions([this](int n) { calls_.push_back("update " + std::to_string(n)); },
                                [this](int n) { calls_.push_back("increase " + std::to_string(n)); },
                                [this](int n) { calls_.push_back("decrease " + std::to_string(n)); },
                                [this] { calls_.push_back("end"); });
    }
    ZorpGameLifeChecker* lives_;
    std::vector<std::string> calls_;
};

TEST_F(LifeCheckerTest, ChangesCallTheChangeThenTheNewCount) {
    lives_->StartLifeCheck(ZorpGameLifeType::Life, 3);
    // The count goes 3, 5, 4. A change is reported with its signed amount, so the loss appears as
    // -1, and a change of 0 makes no call at all.
    lives_->AddLife(2);
    lives_->AddLife(-1);
    lives_->AddLife(0);
    EXPECT_THAT(calls_, ::testing::ElementsAre("update 3", "increase 2", "update 5", "decrease -1", "update 4"));
}

TEST_F(LifeCheckerTest, TheLastLifeEndsOnceWithoutADecrease) {
    lives_->StartLifeCheck(ZorpGameLifeType::Count, 1);
    // Drops the start's own "update 1", leaving just what the life changes cause.
    calls_.clear();
    lives_->AddLife(-1);
    lives_->AddLife(-1);
    // Once the end was reported the checker takes no further change, neither a loss nor a gain, so
    // the count stays 0.
    lives_->AddLife(3);
    EXPECT_THAT(calls_, ::testing::ElementsAre("end", "update 0"));
    EXPECT_FALSE(lives_->IsLifeRemain());
    EXPECT_EQ(lives_->lifeCount(), 0);
}

TEST_F(LifeCheckerTest, MoreLostThanLeftNeverGoesBelowZero) {
    lives_->StartLifeCheck(ZorpGameLifeType::Life, 3);
    // Taking 5 from 3 would give -2; the count is held at 0, and the end is reported in place of a
    // decrease.
    lives_->AddLife(-5);
    EXPECT_EQ(lives_->lifeCount(), 0);
    EXPECT_THAT(calls_, ::testing::ElementsAre("update 3", "end", "update 0"));
}

TEST_F(LifeCheckerTest, ANoneLifeTypeLeavesNoLifeRemaining) {
    // The life type decides here, not the number: 3 lives are given and still none counts as
    // remaining.
    lives_->StartLifeCheck(ZorpGameLifeType::NONE, 3);
    EXPECT_FALSE(lives_->IsLifeRemain());
}

class ZorpGameBaseTest : public testsupport::MiniGameFixture {
protected:
    krov::ZorpGameBase& MakeGame() {
        auto* object = engine::GameObject::Create("Game");
        auto* checker = engine::GameObject::Create("1_LifeChecker");
        // The checker stands under the game, with its component, before Initialize runs, so that
        // the game can bind it there.
        checker->SetParent(object);
        checker->AddComponent<ZorpGameLifeChecker>();
        auto* game = object->AddComponent<krov::ZorpGameBase>();
        game->Initialize();
        return *game;
    }
};

TEST_F(ZorpGameBaseTest, TheRowGrantsTheContinuesOfItsPackOnce) {
    auto& game = MakeGame();
    game.SetTableData(krov::TableZorpGame::GetDataShared(1));
    EXPECT_EQ(game.leftContinueCount(), 2);
    EXPECT_EQ(game.totalContinueCount(), 2);
    game.InitializeLifeChecker();
    // This leaves 3 - 2 = 1 life. The advert then sets the count to 4; adding to it would have
    // given 5.
    game.lifeChecker()->AddLife(-2);
    game.AdRewardContinue();
    EXPECT_EQ(game.lifeChecker()->lifeCount(), 4) << "the advert lives replace what was left";
    EXPECT_EQ(game.leftContinueCount(), 1);
    game.StartGame();
    EXPECT_EQ(game.leftContinueCount(), 1) << "a new play restores no continue";
}

TEST_F(ZorpGameBaseTest, APackRepeatCountOfMinusOneAllowsContinuesWithoutLimit) {
    // Pack 60 now has a purchase limit of -1, and row 2 takes its continues from the same pack as
    // row 1.
    WriteSheets(3, -1);
    auto& game = MakeGame();
    game.SetTableData(krov::TableZorpGame::GetDataShared(2));
    game.InitializeLifeChecker();
    for (int i = 0; i < 5; ++i) {
        ASSERT_TRUE(game.HasContinueLeft()) << "continue " << i;
        game.AdRewardContinue();
    }
    EXPECT_TRUE(game.HasContinueLeft());
    // The count starts at -1 and five continues bring it to -6, so a test for a count above zero
    // could not tell whether a continue is left.
    EXPECT_EQ(game.leftContinueCount(), -6) << "every continue takes one, the unlimited ones too";
}

TEST_F(ZorpGameBaseTest, AMissingContinuePackGrantsNone) {
    WriteSheets(3, 2);
    auto& game = MakeGame();
    auto row = krov::TableZorpGame::GetDataShared(2);  // its pack 60 exists
    game.SetTableData(row);
    EXPECT_EQ(game.totalContinueCount(), 2);
    // The null row follows a valid one on purpose: the 2 continues granted before must be cleared,
    // not kept.
    game.SetTableData(nullptr);
    EXPECT_EQ(game.totalContinueCount(), 0);
    game.AdRewardContinue();
    EXPECT_EQ(game.leftContinueCount(), 0) << "no row, no continue";
    EXPECT_FALSE(game.HasContinueLeft());
}

TEST_F(ZorpGameBaseTest, TheLastLifeReachesTheGameOverActionAndStartResetsTheScore) {
    auto& game = MakeGame();
    int overs = 0, starts = 0;
    std::vector<int> scores;
    game.SetStateActions([&] { ++starts; }, nullptr, [&] { ++overs; });
    game.SetOnScoreUpdate([&](int s) { scores.push_back(s); });
    game.SetTableData(krov::TableZorpGame::GetDataShared(1));
    // These optional callbacks are empty, yet the end of the lives must still arrive at the
    // game-over action set above.
    game.SetOnLifeCheckActions(nullptr, nullptr, nullptr);
    game.UpdateScore(40);
    game.StartGame();
    EXPECT_EQ(game.score(), 0);
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(scores, std::vector<int>{40}) << "the start does not report the reset";
    game.InitializeLifeChecker();
    // Row 1 gives 3 lives, so this takes exactly the last one.
    game.lifeChecker()->AddLife(-3);
    EXPECT_EQ(overs, 1);
}

// The display writes plain decimals, without thousands separators, and the
// life shadow repeats the life label's text.
TEST_F(ZorpGameBaseTest, TheDisplayShowsScoreAndLivesInPlainDecimals) {
    auto* object = engine::GameObject::Create("GameUI");
    for (const char* name : {"1_Score", "2_Life", "3_LifeShadow"}) {
        auto* child = engine::GameObject::Create(name);
        child->SetParent(object);
        child->AddComponent<engine::UILabel>();
    }
    auto* display = object->AddComponent<krov::ZorpGameUIBase>();
    // The labels are found among the children by name, so they have to exist before this call.
    display->Initialize();
    for (const auto& [value, text] : std::vector<std::pair<int, std::string>>{{0, "0"}, {1000, "1000"}, {1234567, "1234567"}}) {
        display->ScoreLabelUpdate(value);
        display->LifeLabelUpdate(value);
        EXPECT_EQ(display->scoreLabel()->text(), text);
        EXPECT_EQ(display->lifeLabel()->text(), text);
        EXPECT_EQ(display->lifeShadow()->text(), text);
    }
}

}  // namespace
