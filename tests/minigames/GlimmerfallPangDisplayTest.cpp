/*
 * Checks what the player sees of the puzzle, from single tiles to the effects and the combo
 * display. The parts come from the sample prefab and are driven directly, with no board deciding
 * anything. A test calls a part, lets RunFor move the engine's time on and then reads the widgets.
 * Many checks turn on data and picture being apart: a tile's kind changes at once, while its icon
 * is redrawn only when asked or when an effect has played out. The waits are therefore picked to
 * fall between the ends of clips and tweens.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>

#include "engine/Log.h"
#include "engine/anim/Animation.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Widgets.h"
#include "framework/ResourceLoader.h"
#include "minigames/GlimmerfallPangEffectComponent.h"
#include "minigames/GlimmerfallPangTile.h"
#include "minigames/GlimmerfallPangTileEffect.h"
#include "minigames/GlimmerfallPangUI.h"
#include "minigames/MiniGameFixture.h"

namespace {

using krov::GlimmerfallPangTile;
using krov::GlimmerfallPangTileEffect;
using Line = GlimmerfallPangTileEffect::LineEffectParts;

// The sample puzzle's display parts and tiles made from the tile template.
class GlimmerfallPangDisplayTest : public testsupport::MiniGameFixture {
protected:
    // The effect layer is initialised here for all tests; the display under 11_GameUI is not, so
    // tests that use it call Initialize themselves.
    GlimmerfallPangDisplayTest() {
        puzzle_ = krov::ResourceLoader::CreatePrefab("ZorpGame/GlimmerfallPang", nullptr, false);
        effect_ = puzzle_->Find("12_PangEffect")->GetComponent<krov::GlimmerfallPangEffectComponent>();
        effect_->Initialize();
    }
    GlimmerfallPangTile* MakeTile(int type, int h, int v, bool plus = false) {
        auto* object = krov::ResourceLoader::CreatePrefab("ZorpGame/GlimmerfallPangTile", puzzle_, false);
        object->SetLocalPosition({static_cast<float>(v * 50), static_cast<float>(-h * 50), 0});
        auto* tile = object->GetComponent<GlimmerfallPangTile>();
        tile->SetData(type, h, v, plus, true);
        return tile;
    }
    engine::GameObject* puzzle_;
    krov::GlimmerfallPangEffectComponent* effect_;
};

// The background goes by line plus column: 1 + 2 = 3 is odd and gives puzzle_tile_2, 1 + 1 = 2 is
// even and gives puzzle_tile_1.
TEST_F(GlimmerfallPangDisplayTest, ATileShowsItsKindItsMarkAndTheCheckerboard) {
    auto* empty = MakeTile(0, 1, 2);
    EXPECT_FALSE(empty->iconImage()->enabled()) << "no icon for the empty kind";
    EXPECT_FALSE(empty->countPlusIcon()->activeSelf());
    EXPECT_EQ(empty->background()->spriteName, "puzzle_tile_2");
    auto* bonus = MakeTile(7, 1, 1, true);
    EXPECT_TRUE(bonus->iconImage()->enabled());
    EXPECT_EQ(bonus->iconImage()->spriteName, "puzzle_icon_7");
    EXPECT_TRUE(bonus->countPlusIcon()->activeSelf());
    EXPECT_EQ(bonus->background()->spriteName, "puzzle_tile_1");
}

TEST_F(GlimmerfallPangDisplayTest, ABonusMarkAndAClearingAreDrawnOnlyWhenAsked) {
    auto* tile = MakeTile(4, 0, 0);
    // The argument only decides about drawing: the mark is set either way.
    tile->SetBonusCountTile(false);
    EXPECT_TRUE(tile->isCountPlus());
    EXPECT_FALSE(tile->countPlusIcon()->activeSelf());
    tile->SetBonusCountTile(true);
    EXPECT_TRUE(tile->countPlusIcon()->activeSelf());
    // Clearing changes only the data. The old icon has to stay for an effect to fade it out, so
    // the redraw is a separate call.
    tile->Pang();
    EXPECT_EQ(tile->tileType(), 0);
    EXPECT_FALSE(tile->isCountPlus());
    EXPECT_TRUE(tile->iconImage()->enabled()) << "not redrawn by the clearing";
    tile->RefreshUI();
    EXPECT_FALSE(tile->iconImage()->enabled());
    EXPECT_FALSE(tile->countPlusIcon()->activeSelf());
}

TEST_F(GlimmerfallPangDisplayTest, AClearedTileFadesOutAndComesBackEmpty) {
    auto* tile = MakeTile(3, 0, 0);
    // The last false keeps the icon of kind 3 on show over data that is already empty, which gives
    // the tween something to fade.
    tile->SetData(0, 0, 0, false, false);
    tile->StartTweenWithSetUI();
    RunFor(0.3);
    EXPECT_FALSE(tile->iconImage()->enabled()) << "redrawn as empty at the end of the fade";
    RunFor(0.3);
    // The alpha must come back even though the icon is off, or a kind drawn on this tile later
    // would stay transparent.
    EXPECT_GE(tile->iconImage()->alpha(), 0.9f) << "the fade played back";
}

// Each line is as long as the way to its tile: (0,2) is two lines above (2,2), so 2 x 50 = 100,
// and (3,2) is one below, so 50.
TEST_F(GlimmerfallPangDisplayTest, ClearingFourTilesDrawsALineInEachDirection) {
    auto* tapped = MakeTile(0, 2, 2);
    std::vector<GlimmerfallPangTile*> cleared = {MakeTile(1, 0, 2), MakeTile(1, 3, 2), MakeTile(2, 2, 1),
                                                 MakeTile(2, 2, 4)};
    effect_->SetTileEffect(cleared, *tapped, 10);
    ASSERT_EQ(effect_->tileEffectList().size(), 1u);
    GlimmerfallPangTileEffect* effect = effect_->tileEffectList()[0];
    EXPECT_TRUE(effect->isRunning());
    EXPECT_EQ(effect->linePart(Line::Up)->sprite()->width, 100);
    EXPECT_EQ(effect->linePart(Line::Down)->sprite()->width, 50);
    EXPECT_EQ(effect->linePart(Line::Left)->sprite()->width, 50);
    EXPECT_EQ(effect->linePart(Line::Right)->sprite()->width, 100);
    for (Line line : {Line::Up, Line::Down, Line::Left, Line::Right})
        EXPECT_TRUE(effect->linePart(line)->gameObject().activeSelf());
    EXPECT_FLOAT_EQ(effect->effectTime(), 0.3f + 0.1f) << "destroy clip plus line tween";
    // At 0.2 s the lines are over and the bursts have begun; the later wait reaches 0.6 s, past
    // the effect's 0.4 s.
    RunFor(0.2);
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_TRUE(effect->destroyEffectList()[i]->inProgress()) << i;
        EXPECT_EQ(effect->destroyEffectList()[i]->normalScoreLabel()->text(), "+10");
    }
    RunFor(0.4);
    EXPECT_FALSE(effect->isRunning());
}

// The order for each tile is line, burst, fade, redraw. From the call, the line ends at 0.1 s, the
// burst's event comes at about 0.27 s and starts the 0.2 s fade, which is over near 0.47 s; the
// waits stop at 0.15, 0.3 and 0.6 s. The burst counts as finished at its event, not at the end of
// its 0.3 s clip.
TEST_F(GlimmerfallPangDisplayTest, ALineHidesAtItsEndAndTheBurstFadesAndEmptiesItsTile) {
    auto* tapped = MakeTile(0, 1, 1);
    std::vector<GlimmerfallPangTile*> cleared = {MakeTile(5, 0, 1), MakeTile(5, 1, 3)};
    // Empties the data first: the redraw after the fade goes by it and would otherwise bring kind
    // 5 back.
    for (GlimmerfallPangTile* tile : cleared) tile->Pang();
    effect_->SetTileEffect(cleared, *tapped, 10);
    GlimmerfallPangTileEffect* effect = effect_->tileEffectList()[0];
    auto fading = [](GlimmerfallPangTile* tile) {
        return tile->iconImage()->gameObject().GetComponent<engine::TweenAlpha>()->enabled();
    };
    RunFor(0.15);  // past the 0.1 s line tween
    for (Line line : {Line::Up, Line::Right}) EXPECT_FALSE(effect->linePart(line)->gameObject().activeSelf());
    EXPECT_TRUE(effect->destroyEffectList()[0]->inProgress()) << "the line started its burst";
    EXPECT_FALSE(fading(cleared[0])) << "the tile waits for the burst's event";
    EXPECT_TRUE(cleared[0]->iconImage()->enabled());
    RunFor(0.15);  // past the event 0.166 s into the burst
    for (size_t i = 0; i < cleared.size(); ++i) {
        EXPECT_FALSE(effect->destroyEffectList()[i]->inProgress()) << i;
        EXPECT_TRUE(fading(cleared[i])) << i;
    }
    RunFor(0.3);  // past the 0.2 s fade
    for (GlimmerfallPangTile* tile : cleared) EXPECT_FALSE(tile->iconImage()->enabled()) << "redrawn as empty";
}

// (0,0) shares neither line nor column with (2,2), so no direction fits and the effect logs an
// error.
TEST_F(GlimmerfallPangDisplayTest, AClearedTileOutOfLineGetsNoLine) {
    engine::LogCapture log;
    auto* tapped = MakeTile(0, 2, 2);
    effect_->SetTileEffect({MakeTile(1, 0, 0)}, *tapped, 10);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "[GlimmerfallPangEffect] GetLineParts, Something wrong."));
}

// No time passes between the first two calls, so the first effect is still busy and a second is
// made. After 1 s both are free again, and the third call must not make the list longer.
TEST_F(GlimmerfallPangDisplayTest, QuickTapsUseASecondEffectWhileTheFirstRuns) {
    auto* tapped = MakeTile(0, 1, 1);
    effect_->SetTileEffect({MakeTile(1, 0, 1), MakeTile(1, 2, 1)}, *tapped, 10);
    effect_->SetTileEffect({MakeTile(1, 1, 0), MakeTile(1, 1, 2)}, *tapped, 10);
    EXPECT_EQ(effect_->tileEffectList().size(), 2u);
    RunFor(1.0);
    effect_->SetTileEffect({MakeTile(1, 0, 1), MakeTile(1, 2, 1)}, *tapped, 10);
    EXPECT_EQ(effect_->tileEffectList().size(), 2u) << "a free effect is reused";
}

// A tap's mark jumps to the tapped tile and fades from the start; only a successful bonus tap also shows its
// bonus score there, just below the tile.
TEST_F(GlimmerfallPangDisplayTest, ATapMarksItsTileAndABonusTapShowsItsScoreBelowIt) {
    const struct {
        bool success;
        bool bonus;
        bool labelShown;
    } cases[] = {{true, true, true}, {true, false, false}, {false, true, false}, {false, false, false}};
    engine::UILabel* label = effect_->comboObject();
    float x = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "success " << c.success << " bonus " << c.bonus);
        // Moves the tweens of the case before off their start, so a factor of 0 below can only
        // come from a restart.
        RunFor(0.1);
        label->SetText("");
        const engine::Vec3 labelBefore = label->gameObject().localPosition();
        // A new place for each case, so a mark left where the last tap put it would be noticed.
        const engine::Vec3 tapped{x += 50, -100, 0};
        effect_->SetClickEffect(c.success, tapped, c.bonus, 15);
        engine::GameObject* mark = c.success ? effect_->successObject() : effect_->failedObject();
        EXPECT_EQ(mark->position(), tapped);
        auto* fade = mark->GetComponent<engine::TweenAlpha>();
        EXPECT_TRUE(fade->enabled());
        EXPECT_FLOAT_EQ(fade->tweenFactor(), 0);
        if (!c.labelShown) {
            EXPECT_EQ(label->text(), "");
            EXPECT_EQ(label->gameObject().localPosition(), labelBefore);
            continue;
        }
        EXPECT_EQ(label->text(), "15");
        const engine::Vec3 shift = label->gameObject().localPosition() - mark->localPosition();
        EXPECT_NEAR(shift.x, 0, 1e-3);
        EXPECT_NEAR(shift.y, -5, 1e-3);
        EXPECT_NEAR(shift.z, 0, 1e-3);
        for (engine::UITweener* tween : label->gameObject().GetComponents<engine::UITweener>()) {
            EXPECT_TRUE(tween->enabled());
            EXPECT_FLOAT_EQ(tween->tweenFactor(), 0);
        }
    }
}

TEST_F(GlimmerfallPangDisplayTest, TheHintAtTheSameTileDoesNotRestart) {
    effect_->ShowHint({50, 0, 0});
    auto* tween = effect_->hintObject()->GetComponent<engine::TweenScale>();
    // Lets the tween leave 0, since a restart could not be told from a continued run otherwise.
    RunFor(0.2);
    const float factor = tween->tweenFactor();
    effect_->ShowHint({50, 0, 0});
    EXPECT_FLOAT_EQ(tween->tweenFactor(), factor);
    effect_->ShowHint({100, 0, 0});
    EXPECT_FLOAT_EQ(tween->tweenFactor(), 0);
    effect_->HideHint();
    EXPECT_FALSE(effect_->hintObject()->activeSelf());
}

TEST_F(GlimmerfallPangDisplayTest, TheScoreCountUpRestartsFromTheValueShownLast) {
    std::vector<int> shown;
    effect_->SetOnAfterScoreEffect([&](int s) { shown.push_back(s); });
    effect_->UpdateScore(100);
    RunFor(0.3);
    ASSERT_FALSE(shown.empty());
    const int last = shown.back();
    // The second target has to arrive while the first count-up is still running; at 100 there
    // would be nothing to interrupt.
    ASSERT_LT(last, 100);
    effect_->UpdateScore(200);
    RunFor(5.0);
    EXPECT_EQ(shown.back(), 200) << "ends exactly on the target";
    EXPECT_TRUE(std::is_sorted(shown.begin(), shown.end())) << "never goes back below " << last;
}

// A coroutine needs an active object. The call made while hidden is lost, not put off: showing the
// layer again delivers no 30, and only the next UpdateScore counts up.
TEST_F(GlimmerfallPangDisplayTest, AHiddenLayerCannotStartTheCountUp) {
    std::vector<int> shown;
    effect_->SetOnAfterScoreEffect([&](int s) { shown.push_back(s); });
    effect_->gameObject().SetActive(false);
    engine::LogCapture log;
    effect_->UpdateScore(30);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Coroutine couldn't be started because the game object '12_PangEffect' is inactive!"));
    effect_->gameObject().SetActive(true);
    RunFor(1.0);
    EXPECT_TRUE(shown.empty());
    effect_->UpdateScore(40);
    RunFor(5.0);
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.back(), 40);
}

// PlayComboAnimation takes the tap count, the amount and the colour step. The loop ends on count 4
// with amount 0, which is what the texts after it are compared with.
TEST_F(GlimmerfallPangDisplayTest, TheComboShowsItsCountItsAmountAndTheShippedColoursOfItsStep) {
    auto* ui = puzzle_->Find("11_GameUI")->GetComponent<krov::GlimmerfallPangUI>();
    ui->Initialize();
    engine::UILabel* count = ui->comboCountLabel();
    EXPECT_TRUE(count->applyGradient) << "the shipped count label draws its gradient";
    EXPECT_EQ(count->effectStyle, engine::UILabel::Effect::Outline) << "and its outline";
    using Colours = std::array<engine::Color, 3>;
    auto drawn = [&] { return Colours{count->gradientTop, count->gradientBottom, count->effectColor}; };
    const Colours before = drawn();
    const engine::Color plain = count->color;
    ui->PlayComboAnimation(1, 0, 0);
    EXPECT_EQ(drawn(), before) << "step 0 keeps the label's colours";
    std::vector<Colours> steps;
    for (int step = 1; step <= 3; ++step) {
        ui->PlayComboAnimation(step + 1, 0, step);
        steps.push_back(drawn());
    }
    EXPECT_EQ(steps[0], (Colours{ui->comboStep1GradientTop, ui->comboStep1GradientBottom, ui->comboStep1OutLine}));
    EXPECT_EQ(steps[1], (Colours{ui->comboStep2GradientTop, ui->comboStep2GradientBottom, ui->comboStep2OutLine}));
    EXPECT_EQ(steps[2], (Colours{ui->comboStep3GradientTop, ui->comboStep3GradientBottom, ui->comboStep3OutLine}));
    EXPECT_NE(steps[0], before) << "the layout sets the colours of step 1";
    // Comparing i with (i + 1) % 3 covers the step pairs 1-2, 2-3 and 3-1, for each of the three
    // colours.
    for (size_t i = 0; i < 3; ++i) {
        for (size_t k = 0; k < 3; ++k) EXPECT_NE(steps[i][k], steps[(i + 1) % 3][k]) << "each step draws its own colours";
    }
    EXPECT_EQ(count->color, plain) << "the label's own colour stays";
    EXPECT_TRUE(ui->comboObject()->activeSelf());
    EXPECT_EQ(count->text(), "4");
    EXPECT_EQ(ui->comboScoreLabel()->text(), "") << "an amount of 0 shows nothing";
    ui->PlayComboAnimation(5, 12, 4);
    EXPECT_EQ(ui->comboScoreLabel()->text(), "+12");
    EXPECT_EQ(drawn(), steps[2]) << "step 4 keeps the colours";
}

// The start button only hides the intro; the action waits for the 1.5 s clip, so it has not run at
// 1.4 s and has at 1.6 s. The second round shows that clip and action can be used again.
TEST_F(GlimmerfallPangDisplayTest, EachStartSequenceShowsTheIntroAndRunsItsActionAtTheClipsEnd) {
    auto* ui = puzzle_->Find("11_GameUI")->GetComponent<krov::GlimmerfallPangUI>();
    ui->Initialize();
    engine::GameObject* intro = puzzle_->Find("11_GameUI/4_Animation/1_Intro");
    int started = 0;
    ui->SetOnAfterStartAnimation([&] { ++started; });
    for (int round = 1; round <= 2; ++round) {
        ui->PlayStartSequance();
        EXPECT_TRUE(intro->activeSelf()) << "round " << round << ": the intro clip shows the intro";
        ui->OnStartButtonClick();
        EXPECT_FALSE(intro->activeSelf());
        RunFor(1.4);
        EXPECT_EQ(started, round - 1);
        RunFor(0.2);
        EXPECT_EQ(started, round) << "after the 1.5 s clip";
    }
    ui->gameObject().SetActive(false);
    ui->PlayStartSequance();
    RunFor(1.6);
    EXPECT_EQ(started, 3) << "a hidden display still runs the action";
}

TEST_F(GlimmerfallPangDisplayTest, ThePausedTimeBarGoesOnFromWhereItStood) {
    auto* ui = puzzle_->Find("11_GameUI")->GetComponent<krov::GlimmerfallPangUI>();
    ui->Initialize();
    ui->SetComboLeftTimeBarUseState(true, 2.0f);
    ui->PlayComboAnimation(1, 0, 1);
    RunFor(1.0);
    ui->PauseComboTimerUI();
    auto* bar = ui->comboLeftTimeBarTweens()[0];
    const float factor = bar->tweenFactor();
    // One second into a bar of 2 s the factor must have moved, or the equal values below would
    // also fit a bar that never ran.
    EXPECT_GT(factor, 0.3f);
    RunFor(1.0);
    ui->ResumeComboTimerUI();
    EXPECT_FLOAT_EQ(bar->tweenFactor(), factor);
    EXPECT_TRUE(bar->enabled());
}

}  // namespace
