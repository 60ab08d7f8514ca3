#include <gtest/gtest.h>

#include <algorithm>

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

TEST_F(GlimmerfallPangDisplayTest, AClearedTileFadesOutAndComesBackEmpty) {
    auto* tile = MakeTile(3, 0, 0);
    tile->SetData(0, 0, 0, false, false);
    tile->StartTweenWithSetUI();
    RunFor(0.3);
    EXPECT_FALSE(tile->iconImage()->enabled()) << "redrawn as empty at the end of the fade";
    RunFor(0.3);
    EXPECT_GE(tile->iconImage()->alpha(), 0.9f) << "the fade played back";
}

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
    RunFor(0.2);
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_TRUE(effect->destroyEffectList()[i]->inProgress()) << i;
        EXPECT_EQ(effect->destroyEffectList()[i]->normalScoreLabel()->text(), "+10");
    }
    RunFor(0.4);
    EXPECT_FALSE(effect->isRunning());
}

TEST_F(GlimmerfallPangDisplayTest, AClearedTileOutOfLineGetsNoLine) {
    engine::LogCapture log;
    auto* tapped = MakeTile(0, 2, 2);
    effect_->SetTileEffect({MakeTile(1, 0, 0)}, *tapped, 10);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "[GlimmerfallPangEffect] GetLineParts, Something wrong."));
}

TEST_F(GlimmerfallPangDisplayTest, QuickTapsUseASecondEffectWhileTheFirstRuns) {
    auto* tapped = MakeTile(0, 1, 1);
    effect_->SetTileEffect({MakeTile(1, 0, 1), MakeTile(1, 2, 1)}, *tapped, 10);
    effect_->SetTileEffect({MakeTile(1, 1, 0), MakeTile(1, 1, 2)}, *tapped, 10);
    EXPECT_EQ(effect_->tileEffectList().size(), 2u);
    RunFor(1.0);
    effect_->SetTileEffect({MakeTile(1, 0, 1), MakeTile(1, 2, 1)}, *tapped, 10);
    EXPECT_EQ(effect_->tileEffectList().size(), 2u) << "a free effect is reused";
}

TEST_F(GlimmerfallPangDisplayTest, TheHintAtTheSameTileDoesNotRestart) {
    effect_->ShowHint({50, 0, 0});
    auto* tween = effect_->hintObject()->GetComponent<engine::TweenScale>();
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
    ASSERT_LT(last, 100);
    effect_->UpdateScore(200);
    RunFor(5.0);
    EXPECT_EQ(shown.back(), 200) << "ends exactly on the target";
    EXPECT_TRUE(std::is_sorted(shown.begin(), shown.end())) << "never goes back below " << last;
}

TEST_F(GlimmerfallPangDisplayTest, TheComboShowsItsCountItsAmountAndTheColoursOfItsStep) {
    auto* ui = puzzle_->Find("11_GameUI")->GetComponent<krov::GlimmerfallPangUI>();
    ui->Initialize();
    ui->comboStepColors[1].gradientTop = engine::Color{1, 0, 0, 1};
    ui->comboStepColors[1].gradientBottom = engine::Color{0, 1, 0, 1};
    ui->comboStepColors[1].outLine = engine::Color{0, 0, 1, 1};
    const engine::Color plain = ui->comboCountLabel()->color;
    EXPECT_TRUE(ui->comboCountLabel()->applyGradient) << "the shipped count label draws its gradient";
    ui->PlayComboAnimation(4, 0, 2);
    EXPECT_EQ(ui->comboCountLabel()->gradientTop, (engine::Color{1, 0, 0, 1}));
    EXPECT_EQ(ui->comboCountLabel()->gradientBottom, (engine::Color{0, 1, 0, 1}));
    EXPECT_EQ(ui->comboCountLabel()->effectColor, (engine::Color{0, 0, 1, 1}));
    EXPECT_EQ(ui->comboCountLabel()->color, plain) << "the label's own colour stays";
    EXPECT_TRUE(ui->comboObject()->activeSelf());
    EXPECT_EQ(ui->comboCountLabel()->text(), "4");
    EXPECT_EQ(ui->comboScoreLabel()->text(), "") << "an amount of 0 shows nothing";
    EXPECT_EQ(ui->comboCountColors().gradientTop, (engine::Color{1, 0, 0, 1}));
    ui->PlayComboAnimation(5, 12, 4);
    EXPECT_EQ(ui->comboScoreLabel()->text(), "+12");
    EXPECT_EQ(ui->comboCountColors().gradientTop, (engine::Color{1, 0, 0, 1})) << "step 4 keeps the colours";
    EXPECT_EQ(ui->comboCountLabel()->effectColor, (engine::Color{0, 0, 1, 1}));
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
    EXPECT_GT(factor, 0.3f);
    RunFor(1.0);
    ui->ResumeComboTimerUI();
    EXPECT_FLOAT_EQ(bar->tweenFactor(), factor);
    EXPECT_TRUE(bar->enabled());
}

}  // namespace
