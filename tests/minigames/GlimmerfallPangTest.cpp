/*
 * Plays the puzzle from StartGame to game over, with taps sent to the tiles and time moved by
 * RunFor. A play goes through the intro clip and the reveal before a test taps; the tap then
 * scores, changes the combo and the lives, and locks the input until the input term or a swap or
 * reset notice is over. Boards are random, so tests look for a fitting tile, try seeds until one
 * turns up, or shrink the board until its content is certain. Table values and tuning have to be
 * set before StartGame, which builds the board from them.
 */
#include <gtest/gtest.h>

#include "engine/Log.h"
#include "engine/anim/Animation.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Widgets.h"
#include "framework/ResourceLoader.h"
#include "minigames/GlimmerfallPang.h"
#include "minigames/GlimmerfallPangEffectComponent.h"
#include "minigames/GlimmerfallPangTile.h"
#include "minigames/GlimmerfallPangUI.h"
#include "minigames/ZorpGameLifeChecker.h"
#include "minigames/MiniGameFixture.h"
#include "tables/content/TableZorpGame.h"
#include "tables/core/TableUIString.h"
#include "widgets/ToastMessage.h"

namespace {

using krov::GlimmerfallPang;
using krov::GlimmerfallPangBoard;
using krov::PangPosition;

// The sample puzzle, bound to mini-game row 1 and counting its game-over calls.
class GlimmerfallPangTest : public testsupport::MiniGameFixture {
protected:
    // Only creates the puzzle and does not start it, which leaves the caller room to change the
    // tuning. Called again, it makes another puzzle and points puzzle_ at that one, while
    // gameOvers_ goes on counting.
    GlimmerfallPang& MakePuzzle() {
        engine::GameObject* object = krov::ResourceLoader::CreatePrefab("ZorpGame/GlimmerfallPang", nullptr, false);
        puzzle_ = object->GetComponent<GlimmerfallPang>();
        puzzle_->SetTableData(krov::TableZorpGame::GetDataShared(1));
        puzzle_->SetStateActions(nullptr, nullptr, [this] { ++gameOvers_; });
        return *puzzle_;
    }
    // Starts a play and waits out the intro and the first-wave reveal.
    void StartAndReveal() {
        puzzle_->StartGame();
        // 1.5 s of intro and 7 lines at 0.15 s make 2.55 s, so 3 s covers the full board.
        RunFor(3.0);
    }
    void Tap(PangPosition p) { puzzle_->Tile(p.numH, p.numV)->OnSelectPangTile(); }
    int Lives() const { return puzzle_->lifeChecker()->lifeCount(); }
    // Valid only after StartGame has built a board.
    const GlimmerfallPangBoard& Board() const { return *puzzle_->board(); }

    // The first empty tile (line-major) whose scan satisfies `accept`.
    template <class Accept>
    std::optional<PangPosition> FindEmpty(Accept accept) const {
        // Tiles that hold a kind give no result and are skipped. An empty tile with nothing to
        // clear gives an empty list and still reaches accept, so a condition that takes anything
        // returns the first empty tile.
        for (const PangPosition& p : Board().locationList()) {
            auto found = Board().GetCheckPangTile(p.numH, p.numV);
            if (found && accept(*found)) return p;
        }
        return std::nullopt;
    }
    // Wants the exact number, which is 2, 3 or 4 for a clearing tap: there are four directions,
    // and a tile alone of its kind is not cleared.
    std::optional<PangPosition> FindMove(size_t count) const {
        return FindEmpty([&](const std::vector<PangPosition>& f) { return f.size() == count; });
    }
    // Waits until the input lock of the last tap is over.
    void Settle() { RunFor(0.25); }

    GlimmerfallPang* puzzle_ = nullptr;
    int gameOvers_ = 0;
};

TEST_F(GlimmerfallPangTest, ABoardOfTheTuningIsBuiltAndRevealedLineByLine) {
    auto& puzzle = MakePuzzle();
    puzzle.StartGame();
    ASSERT_NE(puzzle.board(), nullptr);
    EXPECT_EQ(puzzle.Tile(6, 6)->gameObject().name(), "06_GlimmerfallPangTile");
    EXPECT_EQ(puzzle.Tile(6, 6)->gameObject().parent()->name(), "06_PangTileLine");
    EXPECT_EQ(puzzle.background()->width, 7 * 50 + 50);
    for (const PangPosition& p : Board().locationList()) {
        auto* tile = puzzle.Tile(p.numH, p.numV);
        EXPECT_EQ(tile->tileType(), Board().At(p.numH, p.numV).tileType);
        EXPECT_EQ(tile->isCountPlus(), Board().At(p.numH, p.numV).isCountPlus);
    }
    EXPECT_EQ(puzzle.gameUI()->lifeLabel()->text(), "3");
    EXPECT_EQ(puzzle.gameUI()->lifeShadow()->text(), "3") << "the shadow repeats the life text";
    EXPECT_TRUE(Board().HasMove()) << "a fill ends with a move";
    RunFor(1.6);  // the intro clip
    EXPECT_EQ(puzzle.startAnimationState(), GlimmerfallPang::StartAnimationState::Playing);
    RunFor(7 * 0.15 + 0.1);
    EXPECT_EQ(puzzle.startAnimationState(), GlimmerfallPang::StartAnimationState::Finished);
    EXPECT_TRUE(puzzle.effect()->hintObject()->activeSelf());
}

TEST_F(GlimmerfallPangTest, AClearingTapScoresTheTilesTheComboAndCostsALife) {
    auto& puzzle = MakePuzzle();
    StartAndReveal();
    auto move = FindMove(2);
    ASSERT_TRUE(move);
    // Copied before the tap, because the same scan gives something else once the tiles are empty.
    const auto cleared = *Board().GetCheckPangTile(move->numH, move->numV);
    Tap(*move);
    // Two tiles: base 10 and bonus 0 each, no combo step on the first tap.
    EXPECT_EQ(puzzle.score(), 2 * 10);
    EXPECT_EQ(puzzle.comboCount(), 1);
    for (const PangPosition& p : cleared) {
        EXPECT_EQ(Board().At(p.numH, p.numV).tileType, 0);
        EXPECT_EQ(puzzle.Tile(p.numH, p.numV)->tileType(), 0);
        EXPECT_TRUE(puzzle.Tile(p.numH, p.numV)->iconImage()->enabled()) << "drawn until its clearing effect ends";
    }
    EXPECT_EQ(Lives(), 2 + 0) << "one life, no bonus tile among those cleared unless marked";
    EXPECT_TRUE(puzzle.inputLock());
    Settle();
    EXPECT_FALSE(puzzle.inputLock()) << "released after the input term";
    RunFor(2.0);
    EXPECT_EQ(puzzle.gameUI()->scoreLabel()->text(), "20") << "the label counts up to the score";
    for (const PangPosition& p : cleared)
        EXPECT_FALSE(puzzle.Tile(p.numH, p.numV)->iconImage()->enabled()) << "faded out and redrawn as empty";
}

TEST_F(GlimmerfallPangTest, EveryRoundOpensOnTheIntroAndThenTheHint) {
    auto& puzzle = MakePuzzle();
    engine::GameObject* intro = puzzle.gameObject().Find("11_GameUI/4_Animation/1_Intro");
    for (int round = 1; round <= 2; ++round) {
        puzzle.StartGame();
        EXPECT_TRUE(intro->activeSelf()) << "round " << round;
        intro->Find("1_StartButton")->GetComponent<engine::UIButton>()->onClick.Execute();
        EXPECT_FALSE(intro->activeSelf()) << "round " << round << ": the start button hides it";
        RunFor(1.4);
        // Only "not Playing" is asked for, because the first round has had no reveal yet and the
        // second follows a finished one.
        EXPECT_NE(puzzle.startAnimationState(), GlimmerfallPang::StartAnimationState::Playing) << "round " << round;
        RunFor(0.2);
        EXPECT_TRUE(puzzle.effect()->hintObject()->activeSelf()) << "round " << round << ": after the intro clip";
        EXPECT_EQ(puzzle.startAnimationState(), GlimmerfallPang::StartAnimationState::Playing);
        RunFor(2.0);
    }
}

TEST_F(GlimmerfallPangTest, TheSecondClearingTapOfACombo_AddsItsStepValuePerTile) {
    auto& puzzle = MakePuzzle();
    // MakePuzzle has already read row 1 from the old sheets, so the table is dropped and the row
    // bound again to get 9 lives.
    WriteSheets(9, 0);
    krov::TableZorpGame::ClearTableSingleton();
    puzzle.SetTableData(krov::TableZorpGame::GetDataShared(1));
    puzzle.tuning.bonusCountTile = 0;
    StartAndReveal();
    int expected = 0;
    int lastCombo = 0;
    for (int tap = 1; tap <= 3; ++tap) {
        auto move = FindEmpty([](const auto& f) { return f.size() >= 2; });
        ASSERT_TRUE(move) << tap;
        const int n = static_cast<int>(Board().GetCheckPangTile(move->numH, move->numV)->size());
        // Step values add up over the combo and count for each tile. Were the list 0, 2, 4, tap 2
        // would add 2 per tile and tap 3 would add 2 + 4 = 6; the first tap adds nothing.
        // lastCombo holds the sum so far, and n is read before the tap because the tap empties the
        // tiles.
        const int step = tap == 1 ? 0 : puzzle.tuning.pangComboBonusScoreList[static_cast<size_t>(tap - 1)];
        expected += n * (puzzle.tuning.pangScoreList[n - 1] + puzzle.tuning.pangBonusScoreList[n - 1] + lastCombo + step);
        lastCombo += step;
        Tap(*move);
        EXPECT_EQ(puzzle.score(), expected) << tap;
        EXPECT_EQ(puzzle.lastComboScore(), lastCombo) << tap;
        RunFor(2.0);  // input term, and any swap or reset notice
    }
}

// The tap mark's bonus label tells the bonus of three or four tiles; a pair,
// even one with a bonus per tile, shows none.
TEST_F(GlimmerfallPangTest, OnlyClearingMoreThanAPairShowsTheBonusLabel) {
    // The label shows the bonus per tile times the tiles: 3 x 5 = 15 and 4 x 10 = 40. With 7 set
    // for a pair, its missing label cannot be put down to a bonus of 0.
    const struct {
        size_t cleared;
        const char* label;
    } cases[] = {{2, ""}, {3, "15"}, {4, "40"}};
    for (const auto& c : cases) {
        bool tapped = false;
        // Not every deal offers a move of the wanted size, so seeds are tried in turn; the check
        // after the loop fails if none did.
        for (uint64_t seed = 1; seed <= 60 && !tapped; ++seed) {
            engine().random().Seed(seed);
            auto& puzzle = MakePuzzle();
            puzzle.tuning.pangBonusScoreList = {0, 7, 5, 10};
            StartAndReveal();
            auto move = FindMove(c.cleared);
            if (!move) continue;
            tapped = true;
            puzzle.effect()->comboObject()->SetText("");
            Tap(*move);
            EXPECT_EQ(puzzle.effect()->comboObject()->text(), c.label) << c.cleared << " tiles";
        }
        EXPECT_TRUE(tapped) << "no board with a move of " << c.cleared;
    }
}

TEST_F(GlimmerfallPangTest, AWrongTapCostsALifeAndEndsTheCombo) {
    auto& puzzle = MakePuzzle();
    StartAndReveal();
    auto move = FindMove(2);
    ASSERT_TRUE(move);
    Tap(*move);
    Settle();
    ASSERT_EQ(puzzle.comboCount(), 1);
    const int lives = Lives();
    // A tile that is not empty.
    PangPosition full{};
    // Ends with the last tile that holds a kind. Settle has waited out the input lock, or the tap
    // on it would be ignored and cost nothing.
    for (const PangPosition& p : Board().locationList())
        if (Board().At(p.numH, p.numV).tileType != 0) full = p;
    const int score = puzzle.score();
    Tap(full);
    EXPECT_EQ(Lives(), lives - 1);
    EXPECT_EQ(puzzle.comboCount(), 0);
    EXPECT_EQ(puzzle.score(), score);
    EXPECT_TRUE(puzzle.effect()->failedObject()->GetComponent<engine::TweenAlpha>()->enabled());
}

// The second tap would cost a life whatever it found, as a clearing or as a wrong tap, so an
// unchanged count shows that it was dropped.
TEST_F(GlimmerfallPangTest, TapsWhileLockedAreIgnored) {
    MakePuzzle();
    StartAndReveal();
    auto move = FindMove(2);
    Tap(*move);
    const int lives = Lives();
    Tap(*move);  // within the input term
    EXPECT_EQ(Lives(), lives);
}

TEST_F(GlimmerfallPangTest, TheLastLifeEndsThePlayAndLaterTapsOnlyToast) {
    WriteSheets(1, 0);
    auto& puzzle = MakePuzzle();
    // Without marks no clearing can give a life back, so the first tap uses up the only life.
    puzzle.tuning.bonusCountTile = 0;
    StartAndReveal();
    auto move = FindMove(2);
    ASSERT_TRUE(move);
    Tap(*move);
    EXPECT_EQ(gameOvers_, 1);
    EXPECT_TRUE(puzzle.lifeExhausted());
    EXPECT_FALSE(puzzle.lifeChecker()->IsLifeRemain());
    EXPECT_EQ(puzzle.gameUI()->lifeLabel()->text(), "0");
    EXPECT_FALSE(puzzle.effect()->hintObject()->activeSelf()) << "no hint after the last life";
    const int score = puzzle.score();
    RunFor(0.5);
    // The wait before has outlasted the input term, so this tap is turned away because of the
    // spent lives and not the lock.
    Tap(*FindEmpty([](const auto&) { return true; }));
    ASSERT_FALSE(krov::ToastMessage::requests().empty());
    EXPECT_EQ(krov::ToastMessage::requests().back().message, krov::TableUIString::GetUIString(1329));
    EXPECT_FLOAT_EQ(krov::ToastMessage::requests().back().time, 0.75f);
    EXPECT_EQ(gameOvers_, 1);
    EXPECT_EQ(puzzle.score(), score);
}

TEST_F(GlimmerfallPangTest, ABonusTileGivesLivesBackBeforeTheLifeIsTaken) {
    WriteSheets(1, 0);
    auto& puzzle = MakePuzzle();
    // Many marks make a move with exactly one of them easier to find, and that mark is worth 2
    // lives. Taking the life first would bring 1 down to 0 and end the play, so the order shows in
    // gameOvers_.
    puzzle.tuning.bonusCountTile = 30;
    puzzle.tuning.moveCountAdditionalValue = 2;
    StartAndReveal();
    auto move = FindEmpty([&](const std::vector<PangPosition>& f) {
        int marks = 0;
        for (auto& p : f) marks += Board().At(p.numH, p.numV).isCountPlus;
        return f.size() >= 2 && marks == 1;
    });
    ASSERT_TRUE(move);
    Tap(*move);
    EXPECT_EQ(gameOvers_, 0);
    EXPECT_EQ(Lives(), 1 + 2 - 1);
    EXPECT_EQ(puzzle.gameUI()->lifeAddedLabel()->text(), "+2");
}

// A one-line board of five tiles: one empty, two of each of two kinds.
class GlimmerfallPangWaveTest : public GlimmerfallPangTest {
protected:
    // The quotas add up to exactly five, so only the order of the tiles is left to chance. With
    // one line, a move needs the same kind on both sides of an empty tile, as in 1 . 1 2 2.
    GlimmerfallPang& MakeSmallPuzzle() {
        auto& puzzle = MakePuzzle();
        puzzle.tuning.tileQtyH = 1;
        puzzle.tuning.tileQtyV = 5;
        puzzle.tuning.tileTypeList = {0, 1, 2};
        puzzle.tuning.willUsedQtyOfTypes = 2;
        puzzle.tuning.tileTypeToQtyList = {1, 2, 2};
        puzzle.tuning.bonusCountTile = 1;
        return puzzle;
    }
    std::map<int, int> Kinds() const {
        std::map<int, int> kinds;
        for (const PangPosition& p : Board().locationList()) ++kinds[Board().At(p.numH, p.numV).tileType];
        return kinds;
    }
};

TEST_F(GlimmerfallPangWaveTest, ABoardWithoutAMoveIsRedealtBehindTheSwapNotice) {
    bool sawRedeal = false;
    for (uint64_t seed = 1; seed <= 40 && !sawRedeal; ++seed) {
        engine().random().Seed(seed);
        auto& puzzle = MakeSmallPuzzle();
        StartAndReveal();
        auto move = FindMove(2);
        ASSERT_TRUE(move);
        // Plays the tap on a copy to learn whether a re-deal is due. 1 . 1 2 2 leaves the 2s side
        // by side with no empty tile between them, so it is; 2 1 . 1 2 leaves 2 . . . 2, which
        // still has a move, and the next seed is tried.
        GlimmerfallPangBoard after = Board();
        after.Clear(*after.GetCheckPangTile(move->numH, move->numV));
        Tap(*move);
        if (after.HasMove()) continue;
        sawRedeal = true;
        EXPECT_TRUE(Board().HasMove());
        EXPECT_EQ(Kinds(), after.PangTileQty(1) == 2 ? (std::map<int, int>{{0, 3}, {1, 2}})
                                                     : (std::map<int, int>{{0, 3}, {2, 2}}))
            << "each kind keeps its count";
        EXPECT_TRUE(puzzle.inputLock());
        RunFor(0.5);
        EXPECT_TRUE(puzzle.inputLock()) << "held by the notice, not released by the input term";
        // Reaches 1.5 s after the tap, past the 0.67 x 1.2 = 0.8 s at which the notice lets go.
        RunFor(1.0);  // 0.67 of the 1.2 s swap clip
        EXPECT_FALSE(puzzle.inputLock());
        EXPECT_TRUE(puzzle.effect()->hintObject()->activeSelf());
    }
    EXPECT_TRUE(sawRedeal);
}

TEST_F(GlimmerfallPangWaveTest, AWaveWithoutPairsIsFilledAnewKeepingScoreAndLives) {
    auto& puzzle = MakeSmallPuzzle();
    puzzle.tuning.tileTypeToQtyList = {3, 2, 2};  // 5 tiles: one kind may be single
    puzzle.tuning.tileQtyV = 3;
    puzzle.tuning.tileTypeList = {0, 1};
    puzzle.tuning.willUsedQtyOfTypes = 1;
    // One empty tile and two 1s on three tiles: 1 . 1 is the only order with a move, and a fill
    // ends with a move, so the tap at (0,1) clears both and leaves no pair for a re-deal.
    puzzle.tuning.tileTypeToQtyList = {1, 2};
    StartAndReveal();
    ASSERT_EQ(Kinds(), (std::map<int, int>{{0, 1}, {1, 2}}));
    Tap({0, 1});
    EXPECT_EQ(Kinds(), (std::map<int, int>{{0, 3}}));
    EXPECT_TRUE(puzzle.inputLock());
    const int score = puzzle.score();
    const int lives = Lives();
    RunFor(1.2);  // 0.67 of the 1.5 s reset clip
    EXPECT_EQ(Kinds(), (std::map<int, int>{{0, 1}, {1, 2}})) << "the next wave";
    EXPECT_EQ(Board().At(0, 1).tileType, 0) << "redealt until a move exists";
    EXPECT_FALSE(puzzle.inputLock());
    EXPECT_EQ(puzzle.score(), score);
    EXPECT_EQ(Lives(), lives);
    EXPECT_EQ(puzzle.comboCount(), 1) << "the combo carries over";
}

// The combo ends by itself the time-out after its last clearing tap; each
// clearing tap starts the time-out anew.
TEST_F(GlimmerfallPangTest, TheComboEndsTheTimeOutAfterItsLastClearingTap) {
    WriteSheets(9, 0);
    auto& puzzle = MakePuzzle();
    puzzle.tuning.bonusCountTile = 0;
    StartAndReveal();
    ASSERT_TRUE(puzzle.comboCancelOn());
    ASSERT_FLOAT_EQ(puzzle.tuning.comboCancleTime, 3.0f);
    auto tapMove = [&] {
        auto move = FindEmpty([](const auto& f) { return f.size() >= 2; });
        ASSERT_TRUE(move);
        Tap(*move);
        Settle();
        ASSERT_FALSE(puzzle.inputLock()) << "no notice in the way of the timing";
    };
    tapMove();
    RunFor(2.0);
    tapMove();
    EXPECT_EQ(puzzle.comboCount(), 2);
    // The second tap came 2.25 s after the first. This wait ends 5 s after the first and 2.75 s
    // after the second; the next one reaches 3.15 s after the second, beyond the 3 s.
    RunFor(2.5);  // past the first tap's time-out, within the second's
    EXPECT_EQ(puzzle.comboCount(), 2);
    EXPECT_TRUE(puzzle.gameUI()->comboObject()->activeSelf());
    RunFor(0.4);
    EXPECT_EQ(puzzle.comboCount(), 0);
    EXPECT_EQ(puzzle.lastComboScore(), 0);
    EXPECT_FALSE(puzzle.gameUI()->comboObject()->activeSelf());
}

// A reveal cut off by hiding the puzzle plays again from its first line.
TEST_F(GlimmerfallPangTest, ARevealCutOffByHidingStartsAgainWhenShown) {
    auto& puzzle = MakePuzzle();
    puzzle.StartGame();
    RunFor(1.6 + 0.35);  // the intro, then three lines
    ASSERT_EQ(puzzle.startAnimationState(), GlimmerfallPang::StartAnimationState::Playing);
    auto lastLineShown = [&] { return puzzle.Tile(6, 0)->iconImage()->gameObject().activeSelf(); };
    ASSERT_FALSE(lastLineShown());
    puzzle.gameObject().SetActive(false);
    RunFor(2.0);
    puzzle.gameObject().SetActive(true);
    EXPECT_EQ(puzzle.startAnimationState(), GlimmerfallPang::StartAnimationState::Playing);
    EXPECT_TRUE(puzzle.Tile(0, 0)->iconImage()->gameObject().activeSelf()) << "the first line at once";
    EXPECT_FALSE(puzzle.Tile(1, 0)->iconImage()->gameObject().activeSelf()) << "from line 0 again";
    RunFor(7 * 0.15 + 0.1);
    EXPECT_TRUE(lastLineShown());
    EXPECT_EQ(puzzle.startAnimationState(), GlimmerfallPang::StartAnimationState::Finished);
}

// The reset notice holds the combo's time-out; the next wave gives it the
// full time again.
TEST_F(GlimmerfallPangWaveTest, TheNewWaveResumesTheComboWithTheFullTimeOut) {
    auto& puzzle = MakeSmallPuzzle();
    puzzle.tuning.tileQtyV = 3;
    puzzle.tuning.tileTypeList = {0, 1};
    puzzle.tuning.willUsedQtyOfTypes = 1;
    puzzle.tuning.tileTypeToQtyList = {1, 2};
    StartAndReveal();
    Tap({0, 1});
    ASSERT_EQ(puzzle.comboCount(), 1);
    RunFor(1.2);  // the reset clip's refill at 0.67 x 1.5 s
    ASSERT_FALSE(puzzle.inputLock());
    // The refill comes 1.005 s after the tap, so this wait ends 2.9 s into the new time-out and
    // the next one 3.1 s into it. A time-out that was not held would have ended the combo 3 s
    // after the tap.
    RunFor(2.7);  // 3.9 s after the tap: the time-out was held
    EXPECT_EQ(puzzle.comboCount(), 1);
    RunFor(0.2);  // 3 s after the refill
    EXPECT_EQ(puzzle.comboCount(), 0);
}

TEST_F(GlimmerfallPangTest, TuningThatCannotBePlayedIsReportedAndEndsThePlay) {
    engine::LogCapture log;
    auto& puzzle = MakePuzzle();
    // A quota of 0 for the empty kind leaves nothing to tap, and the others add up to 5 tiles for
    // a board of 49. The play must end inside StartGame, since no time is run before the checks.
    puzzle.tuning.tileTypeToQtyList = {0, 1, 1, 1, 1, 1};
    puzzle.StartGame();
    EXPECT_EQ(gameOvers_, 1);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "[GlimmerfallPang] OnInitialize, the puzzle cannot be played"));
}

}  // namespace
