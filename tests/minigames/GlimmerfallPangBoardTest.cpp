/*
 * Checks the rules of the puzzle board with no scene, clock or tap behind them. Boards come from
 * text through BoardOf when a test needs an exact layout, or from Fill with the values of
 * SoundTuning when it needs what a deal keeps to. The tests follow a tap's path: GetCheckPangTile
 * names the tiles to clear, Clear empties them, and CheckWave then reports a move, re-deals or
 * ends the wave. Positions are written line first, then column. Tests that need chance make their
 * own engine::Random from a fixed seed, so a failure can be repeated.
 */
#include <gmock/gmock.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/Random.h"
#include "minigames/GlimmerfallPangBoard.h"

namespace {

using krov::GlimmerfallPangBoard;
using krov::PangCell;
using krov::PangPosition;
using krov::PangWaveCheck;
using ::testing::ElementsAre;

// A board drawn as text: '.' empty, a digit a kind, a letter 'a'-'i' the
// kind 1-9 with the bonus mark. Kinds 1-4 are in use.
GlimmerfallPangBoard BoardOf(const std::vector<std::string>& rows, engine::Random& random) {
    GlimmerfallPangBoard board(static_cast<int>(rows.size()), static_cast<int>(rows[0].size()));
    // All four kinds on offer are taken, so the draw cannot leave out a kind the text uses.
    board.SetTileTypeList({0, 1, 2, 3, 4}, 4, random);
    for (int h = 0; h < board.tileQtyH(); ++h)
        for (int v = 0; v < board.tileQtyV(); ++v) {
            const char c = rows[static_cast<size_t>(h)][static_cast<size_t>(v)];
            // '.', digits and small letters come in this order in ASCII, so c >= 'a' alone tells a
            // marked tile: 'b' gives 'b' - 'a' + 1 = 2 with the mark.
            if (c == '.') board.At(h, v) = {0, false};
            else if (c >= 'a') board.At(h, v) = {c - 'a' + 1, true};
            else board.At(h, v) = {c - '0', false};
        }
    // At() hands out the cell itself, so the counts behind PangTileQty and BonusTileQty have to be
    // taken again after the writes above.
    board.Recount();
    return board;
}

std::vector<PangPosition> Scan(const GlimmerfallPangBoard& board, int h, int v) {
    auto found = board.GetCheckPangTile(h, v);
    EXPECT_TRUE(found.has_value());
    return found.value_or(std::vector<PangPosition>{});
}

TEST(GlimmerfallPangBoardScan, TakesTheFirstTileOfEachDirectionOverEmptyTiles) {
    engine::Random random(1);
    // Kind 1 far up and far left of (3,3), the tiles between empty; the
    // right runs to the edge over empty tiles; down meets kind 4.
    auto board = BoardOf({"2221",
                          "2...",
                          "2...",
                          "1...",
                          "2224"},
                         random);
    EXPECT_THAT(Scan(board, 3, 3), ElementsAre(PangPosition{0, 3}, PangPosition{3, 0}));
}

// Kinds are taken in the order the scan meets them (up, down, left, right), and a kind's tiles
// come out together. In the interleaved case the scan reads 1, 2, 1, 2 and returns up, left, then
// down, right. Without a pair there is still a result, an empty list, which differs from no result
// at all.
TEST(GlimmerfallPangBoardScan, ClearsEveryKindFoundTwiceGroupByGroupInDirectionOrder) {
    engine::Random random(1);
    struct Case {
        const char* name;
        std::vector<std::string> rows;
        std::vector<PangPosition> cleared;
    };
    // The tapped tile is (1,1); up (0,1), down (2,1), left (1,0), right (1,2).
    const std::vector<Case> cases = {
        {"two pairs", {".1.", "2.2", ".1."}, {{0, 1}, {2, 1}, {1, 0}, {1, 2}}},
        {"pairs met interleaved", {".1.", "1.2", ".2."}, {{0, 1}, {1, 0}, {2, 1}, {1, 2}}},
        {"three of a kind", {".1.", "1.2", ".1."}, {{0, 1}, {2, 1}, {1, 0}}},
        {"a pair and a single", {".3.", "1.2", ".3."}, {{0, 1}, {2, 1}}},
        {"four kinds", {".1.", "2.3", ".4."}, {}},
        {"nothing around", {"...", "...", "..."}, {}},
    };
    for (const Case& c : cases) {
        auto board = BoardOf(c.rows, random);
        EXPECT_EQ(Scan(board, 1, 1), c.cleared) << c.name;
    }
}

TEST(GlimmerfallPangBoardScan, GivesNoResultOffTheBoardOrOnATile) {
    engine::Random random(1);
    auto board = BoardOf({"1.", ".1"}, random);
    EXPECT_FALSE(board.GetCheckPangTile(0, 0).has_value());
    EXPECT_FALSE(board.GetCheckPangTile(-1, 0).has_value());
    EXPECT_FALSE(board.GetCheckPangTile(0, 2).has_value());
    EXPECT_TRUE(board.GetCheckPangTile(0, 1).has_value());
}

// The tap count minus one is the index, held at the last entry: tap 3 reads steps[2] = 20 and tap
// 9 reads the same. Tap 1 gives 0 although steps[0] is 5.
TEST(GlimmerfallPangBoardCombo, StepValueSkipsTheFirstTapAndStopsAtTheLastEntry) {
    const std::vector<int> steps = {5, 10, 20};
    EXPECT_EQ(krov::PangComboStepValue(steps, 0), 0);
    EXPECT_EQ(krov::PangComboStepValue(steps, 1), 0);
    EXPECT_EQ(krov::PangComboStepValue(steps, 2), 10);
    EXPECT_EQ(krov::PangComboStepValue(steps, 3), 20);
    EXPECT_EQ(krov::PangComboStepValue(steps, 9), 20);
    EXPECT_EQ(krov::PangComboStepValue({7}, 2), 7) << "one entry serves every tap after the first";
}

// The step is the number of triggers reached, and a trigger counts from its own value on: 5 has
// passed only the 3, while 6 has reached two. Past the last trigger the step stays at the list's
// size.
TEST(GlimmerfallPangBoardCombo, StepFollowsTheTriggers) {
    const std::vector<int> triggers = {3, 6, 10};
    const std::vector<std::pair<int, int>> cases = {{0, 0}, {2, 0}, {3, 1}, {5, 1}, {6, 2}, {9, 2}, {10, 3}, {50, 3}};
    for (auto [count, step] : cases) EXPECT_EQ(krov::FindComboStep(triggers, count), step) << count;
    EXPECT_EQ(krov::FindComboStep({4}, 3), 0);
    EXPECT_EQ(krov::FindComboStep({4}, 4), 1);
}

// Quotas go by position in the drawn kind list, not by kind number, with the empty kind first.
// They add up to 12 + 4 x 8 = 44 for 36 tiles, so a fill has room to vary and cannot use up each
// quota.
krov::GlimmerfallPangTuning SoundTuning() {
    krov::GlimmerfallPangTuning t;
    t.tileQtyH = 6;
    t.tileQtyV = 6;
    t.tileTypeList = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    t.willUsedQtyOfTypes = 4;
    t.tileTypeToQtyList = {12, 8, 8, 8, 8};
    t.bonusCountTile = 3;
    t.pangScoreList = {0, 10, 20, 30};
    t.pangBonusScoreList = {0, 0, 5, 10};
    t.pangComboBonusScoreList = {0, 2, 4};
    t.pangComboTriggerList = {2, 4, 6};
    return t;
}

TEST(GlimmerfallPangBoardFill, KeepsTheQuotasAndPlacesTheBonusTilesOnKinds) {
    const auto t = SoundTuning();
    for (uint64_t seed : {1u, 2u, 3u, 42u}) {
        engine::Random random(seed);
        GlimmerfallPangBoard board(t.tileQtyH, t.tileQtyV);
        board.SetTileTypeList(t.tileTypeList, t.willUsedQtyOfTypes, random);
        const auto& used = board.currentUsingTypeList();
        ASSERT_EQ(used.size(), 5u);
        EXPECT_EQ(used[0], 0);
        EXPECT_EQ(std::set<int>(used.begin(), used.end()).size(), 5u) << "distinct kinds";
        board.Fill(t.tileTypeToQtyList, t.bonusCountTile, random);
        int bonus = 0, total = 0;
        for (size_t i = 0; i < used.size(); ++i) {
            EXPECT_LE(board.PangTileQty(used[i]), t.tileTypeToQtyList[i]) << "quota of position " << i;
            total += board.PangTileQty(used[i]);
        }
        EXPECT_EQ(total, 36);
        for (const auto& p : board.locationList()) {
            const PangCell& cell = board.At(p.numH, p.numV);
            if (cell.isCountPlus) {
                ++bonus;
                EXPECT_NE(cell.tileType, 0) << "no bonus on an empty tile";
            }
        }
        EXPECT_EQ(bonus, 3);
    }
}

TEST(GlimmerfallPangBoardFill, TheSameSeedDealsTheSameBoard) {
    const auto t = SoundTuning();
    auto deal = [&](uint64_t seed) {
        engine::Random random(seed);
        GlimmerfallPangBoard board(t.tileQtyH, t.tileQtyV);
        board.SetTileTypeList(t.tileTypeList, t.willUsedQtyOfTypes, random);
        board.Fill(t.tileTypeToQtyList, t.bonusCountTile, random);
        board.CheckWave(random);
        std::string text;
        for (const auto& p : board.locationList())
            text += std::to_string(board.At(p.numH, p.numV).tileType) + (board.At(p.numH, p.numV).isCountPlus ? "+" : " ");
        return text;
    };
    EXPECT_EQ(deal(7), deal(7));
    EXPECT_NE(deal(7), deal(8));
}

// The one empty tile sees 1, 2, 3 and 4, so nothing can be cleared, yet three 1s and three 2s are
// left: a case for a re-deal and not for a new wave. The marks go back by kind, so they may sit on
// other tiles than before.
TEST(GlimmerfallPangBoardWave, RedealsKeepingEveryCountAndPutsTheBonusMarksBack) {
    engine::Random random(3);
    // Pairs of 1 and 2 remain but no empty tile faces two of a kind.
    auto board = BoardOf({"1a2",
                          "3.4",
                          "2b1"},
                         random);
    ASSERT_FALSE(board.HasMove());
    EXPECT_EQ(board.CheckWave(random), PangWaveCheck::Redealt);
    EXPECT_TRUE(board.HasMove());
    std::map<int, int> kinds, marks;
    for (const auto& p : board.locationList()) {
        ++kinds[board.At(p.numH, p.numV).tileType];
        if (board.At(p.numH, p.numV).isCountPlus) ++marks[board.At(p.numH, p.numV).tileType];
    }
    EXPECT_EQ(kinds, (std::map<int, int>{{0, 1}, {1, 3}, {2, 3}, {3, 1}, {4, 1}}));
    EXPECT_EQ(marks, (std::map<int, int>{{1, 1}, {2, 1}})) << "a mark per kind that held one";
}

// Both re-deals keep every kind's count and take every bonus mark off.
TEST(GlimmerfallPangBoardWave, BothRedealsKeepTheCountsAndDropTheMarks) {
    using Redeal = void (GlimmerfallPangBoard::*)(engine::Random&);
    for (Redeal redeal : {&GlimmerfallPangBoard::SwapPangTileListBasedOnLocationList,
                          &GlimmerfallPangBoard::SwapPangTileList}) {
        engine::Random random(5);
        auto board = BoardOf({"1a2.", "3.4b", "2b1."}, random);
        std::map<int, int> before;
        for (const auto& p : board.locationList()) ++before[board.At(p.numH, p.numV).tileType];
        std::set<std::vector<int>> deals;
        // The deals follow one another on the same board, so a tile lost in one shows in those
        // after it.
        for (int n = 0; n < 8; ++n) {
            (board.*redeal)(random);
            std::map<int, int> kinds;
            std::vector<int> deal;
            for (const auto& p : board.locationList()) {
                ++kinds[board.At(p.numH, p.numV).tileType];
                deal.push_back(board.At(p.numH, p.numV).tileType);
                EXPECT_FALSE(board.At(p.numH, p.numV).isCountPlus);
            }
            EXPECT_EQ(kinds, before);
            deals.insert(deal);
        }
        EXPECT_GT(deals.size(), 1u) << "the kinds move between deals";
    }
}

// The first board has four kinds with one tile each, which no deal can pair. In the second the two
// 1s face each other across (0,1), so nothing is re-dealt.
TEST(GlimmerfallPangBoardWave, IsOverWhenNoKindHasTwoTilesLeft) {
    engine::Random random(3);
    auto board = BoardOf({"1.2", "...", "3.4"}, random);
    EXPECT_EQ(board.CheckWave(random), PangWaveCheck::WaveOver);
    auto movable = BoardOf({"1.1", "...", "3.4"}, random);
    EXPECT_EQ(movable.CheckWave(random), PangWaveCheck::MoveExists);
}

// Two 1s are left, so counting pairs alone would ask for a re-deal; CheckWave has to give up
// instead of dealing on.
TEST(GlimmerfallPangBoardWave, ABoardThatNoDealCanOpenEndsTheWave) {
    engine::Random random(3);
    // A pair and no empty tile: no deal ever gives a move.
    GlimmerfallPangBoard narrow(1, 2);
    narrow.SetTileTypeList({0, 1}, 1, random);
    narrow.At(0, 0) = {1, false};
    narrow.At(0, 1) = {1, false};
    narrow.Recount();
    EXPECT_EQ(narrow.CheckWave(random), PangWaveCheck::WaveOver);
}

// The tap clears the marked 1 above, the 1 below and the 2s at both sides. Clear keeps the counts
// right itself, with no Recount in between.
TEST(GlimmerfallPangBoardClear, EmptiesTheTilesAndCountsTheBonusTiles) {
    engine::Random random(3);
    auto board = BoardOf({".a.", "2.2", ".1."}, random);
    const auto cleared = Scan(board, 1, 1);
    EXPECT_EQ(board.Clear(cleared), 1);
    for (const auto& p : cleared) {
        EXPECT_EQ(board.At(p.numH, p.numV).tileType, 0);
        EXPECT_FALSE(board.At(p.numH, p.numV).isCountPlus);
    }
    EXPECT_EQ(board.PangTileQty(0), 9);
    EXPECT_EQ(board.PangTileQty(1), 0);
    EXPECT_EQ(board.BonusTileQty(1), 0);
}

// Only (1,0) has a move, between the two 1s of its column, so twenty draws must all land there.
TEST(GlimmerfallPangBoardHint, PointsAtAnEmptyTileWithAMoveOrNowhere) {
    engine::Random random(5);
    auto board = BoardOf({"1..", "...", "1.2"}, random);
    for (int i = 0; i < 20; ++i) {
        auto hint = board.FindHint(random);
        ASSERT_TRUE(hint);
        EXPECT_EQ(board.At(hint->numH, hint->numV).tileType, 0);
        EXPECT_GE(Scan(board, hint->numH, hint->numV).size(), 2u);
    }
    auto none = BoardOf({"1..", "...", "..2"}, random);
    EXPECT_FALSE(none.FindHint(random));
}

// Validate returns an empty text for playable values. Each copy spoils one value of a tuning that
// passes: no empty tiles, quotas of 10 in all for 36 tiles, a repeated kind, 30 marks where 12
// empty tiles would leave only 24 to mark, and three scores for clearings of up to four tiles.
TEST(GlimmerfallPangTuning, RefusesValuesThatWouldNeverFinishADraw) {
    EXPECT_EQ(SoundTuning().Validate(), "");
    auto noEmpty = SoundTuning();
    noEmpty.tileTypeToQtyList = {0, 9, 9, 9, 9};
    EXPECT_NE(noEmpty.Validate(), "");
    auto tooFew = SoundTuning();
    tooFew.tileTypeToQtyList = {2, 2, 2, 2, 2};
    EXPECT_NE(tooFew.Validate(), "");
    auto kinds = SoundTuning();
    kinds.tileTypeList = {0, 1, 2, 2};
    EXPECT_NE(kinds.Validate(), "");
    auto bonus = SoundTuning();
    bonus.bonusCountTile = 30;
    EXPECT_NE(bonus.Validate(), "");
    auto scores = SoundTuning();
    scores.pangScoreList = {1, 2, 3};
    EXPECT_NE(scores.Validate(), "");
}

}  // namespace
