/*
 * Feeds hit points and shields to the shipped unit, camp and guardian bars and checks what they
 * draw, when they report a redraw and how they leave the screen. A bar is set up by
 * InitializeProgressBar and then handed its object's values by UpdateValue at each refresh; the
 * returned bool tells whether it redrew. That result also decides IsSettledAt, by which a caller
 * can skip a bar at rest. Hit points are passed in hundredths while the maximum is in shown
 * points, so 50'000 against 500 is a full bar. Colours and hidden numbers depend on the player's
 * side and the mode in the battle storage.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "BattleUIFixture.h"
#include "battleui/BattleInterfaceComponents.h"
#include "battleui/HpProgressBars.h"
#include "engine/Log.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Widgets.h"
#include "framework/ResourceLoader.h"
#include "framework/enums/BattleEnums.h"
#include "framework/enums/BattleModeType.h"
#include "framework/enums/UnitSummonType.h"

namespace {

using namespace krov;
using Protocol::TeamDirection;

// Tests create their bars through Make or Initialized. Each call creates a new object, so setting
// up an existing bar again means calling InitializeProgressBar on it directly.
class HpProgressBarsTest : public testsupport::BattleUIFixture {
protected:
    void SetUp() override {
        BattleUIFixture::SetUp();
        // Must precede the first CreatePrefab, as the layouts name these component types.
        RegisterBattleInterfaceComponents();
        for (const char* layout : {"InGameUI/HPProgress", "InGameUI/HPProgressCamp", "InGameUI/HPProgressGuardian"}) {
            std::string text;
            ASSERT_TRUE(engine::ReadFile(std::string(KROV_SOURCE_DATA_DIR) + "/" + layout + ".json", text));
            dataDir().Write(std::string(layout) + ".json", text);
        }
        // Fixes the left team as the player's own. Bars of TEAM_LEFT are then blue and those of
        // TEAM_RIGHT red.
        StorageBattle::instance().SetTeamDirectionData(TeamDirection::TEAM_LEFT);
    }
    template <class Bar>
    Bar* Make(const char* path) {
        // Takes the path without its extension; the layout must be among those copied in SetUp.
        return ResourceLoader::CreatePrefab(path, nullptr, false)->GetComponent<Bar>();
    }
    // A bar of an object with `maxHp` shown hit points, at `curHp` (×100) and no shield.
    template <class Bar>
    Bar* Initialized(const char* path, UnitSummonType type, TeamDirection team, int curHp, float maxHp,
                     bool isLevelUIActive = true) {
        Bar* bar = Make<Bar>(path);
        // The last argument makes the bar visible from the start. A test that needs a hidden bar
        // passes false there itself, through Make.
        bar->InitializeProgressBar(type, CardDifferentiateType::NONE, team, 0, 0, curHp, maxHp, CardRarity{}, 1,
                                   isLevelUIActive, true);
        return bar;
    }
    // Requires the child and its sprite to exist, so tests for a missing part use Find instead. It
    // returns the live sprite, and a repeated call sees later changes.
    static const engine::UISprite& Sprite(InGameUIProgressBase* bar, const char* child) {
        return *bar->gameObject().Find(child)->GetComponent<engine::UISprite>();
    }
    static std::string Text(InGameUIProgressBase* bar, const char* child) {
        return bar->gameObject().Find(child)->GetComponent<engine::UILabel>()->text();
    }
};

TEST_F(HpProgressBarsTest, UnitBarWidthsNeverFallBelowFifteenPercentAndAShieldHidesWhenGone) {
    // 50'000 hundredths are 500 points of 500, so the bar starts at its full width of 76.
    auto* bar = Initialized<InGameUnitProgress>("InGameUI/HPProgress", UnitSummonType::Unit, TeamDirection::TEAM_LEFT,
                                                50'000, 500);
    EXPECT_EQ(Sprite(bar, "2_HP").width, 76);
    EXPECT_EQ(Sprite(bar, "2_HP").spriteName, "hp_blue");
    EXPECT_EQ(Sprite(bar, "4_LvBg").spriteName, "hp_lv_icon_blue");
    EXPECT_FLOAT_EQ(Sprite(bar, "1_ShieldHP").alpha(), 0);

    // The first two arguments are the shield values, zero for none, followed by the hit points in
    // hundredths. Half the hit points give 15 % + 85 % × 0.5 = 57.5 % of 76, or 43.7, cut to 43.
    // The 15 % is thus a base the share is added to, not a lower clamp.
    EXPECT_TRUE(bar->UpdateValue(0, 0, 25'000, false));
    EXPECT_EQ(Sprite(bar, "2_HP").width, 43) << "76 × 57.5 %";
    EXPECT_TRUE(bar->UpdateValue(0, 0, 25'000, false)) << "the second refresh still finds the value before it";
    EXPECT_FALSE(bar->UpdateValue(0, 0, 25'000, false)) << "then the bar is at rest";

    EXPECT_TRUE(bar->UpdateValue(500, 300, 25'000, false));
    EXPECT_FLOAT_EQ(Sprite(bar, "1_ShieldHP").alpha(), 1);
    // While a positive shield stays the same, a fall in hit points from 25'000 to 10'000 is
    // neither reported nor drawn, so the width remains 43.
    EXPECT_FALSE(bar->UpdateValue(500, 300, 10'000, false)) << "an unchanged positive shield keeps the bar";
    EXPECT_EQ(Sprite(bar, "2_HP").width, 43);

    // The shield going from 300 to 0 ends that hold, and the new hit points are taken over in the
    // same call.
    EXPECT_TRUE(bar->UpdateValue(500, 0, 0, false));
    EXPECT_EQ(bar->curHP(), 0);
}

// Only camp bars carry a hit-point number: the shipped unit and building bar
// has none, and its changes are drawn without one.
TEST_F(HpProgressBarsTest, TheUnitAndBuildingBarShowsNoHitPointNumber) {
    // Units and buildings share this class and layout, so both types are set up with it.
    for (const UnitSummonType type : {UnitSummonType::Unit, UnitSummonType::Building}) {
        auto* bar = Initialized<InGameUnitProgress>("InGameUI/HPProgress", type, TeamDirection::TEAM_LEFT, 50'000, 500);
        // A value with a fraction of a point (250.5), one below a single point (0.99) and zero.
        // Each is drawn without the number label being there.
        for (const int hp : {25'050, 99, 0}) bar->UpdateValue(0, 0, hp, false);
        EXPECT_EQ(bar->gameObject().Find("11_HPValueText"), nullptr) << EnumName(type);
    }
}

// Only unit bars carry a shield: the shipped camp and guardian bars have none,
// which would otherwise stand full over hit points that have no shield.
TEST_F(HpProgressBarsTest, TheCampAndGuardianBarsShowNoShield) {
    for (const auto& [path, type] : {std::pair{"InGameUI/HPProgressCamp", UnitSummonType::Camp},
                                     std::pair{"InGameUI/HPProgressGuardian", UnitSummonType::Guardian}}) {
        // The guardian bar has its own layout but runs on the camp bar's class, so one type serves
        // both passes.
        auto* bar = Initialized<InGameCampProgress>(path, type, TeamDirection::TEAM_LEFT, 50'000, 500);
        for (const int hp : {25'000, 0}) bar->UpdateValue(0, 0, hp, false);
        EXPECT_EQ(bar->gameObject().Find("1_ShieldHP"), nullptr) << path;
    }
}

// Each refresh of the frame hands the bar the object's values again. A change
// without a shield is drawn on two refreshes (the second still finds the
// value before it) and shakes once; then the bar is at rest.
TEST_F(HpProgressBarsTest, AChangeIsDrawnOnTwoRefreshesAndShakesOnce) {
    auto* bar = Initialized<InGameUnitProgress>("InGameUI/HPProgress", UnitSummonType::Unit, TeamDirection::TEAM_LEFT,
                                                50'000, 500);
    // The punch tween may not exist before the first shake, so a missing one counts as not
    // shaking.
    const auto shaking = [bar] {
        const engine::TweenPunch* shake = bar->gameObject().GetComponent<engine::TweenPunch>();
        return shake && shake->enabled();
    };
    ASSERT_TRUE(bar->UpdateValue(0, 0, 25'000, true));
    ASSERT_TRUE(shaking());
    // Lets a frame pass between the refreshes, as in a running battle, while the first shake is
    // still going.
    Step();
    EXPECT_TRUE(bar->UpdateValue(0, 0, 25'000, true));
    // Long enough for one shake to end. It also outlasts any shake the second refresh might have
    // added, so what is left after it would be a fault of the rest state.
    RunFor(1);
    EXPECT_FALSE(shaking()) << "one shake for both refreshes";
    EXPECT_FALSE(bar->UpdateValue(0, 0, 25'000, true));
    EXPECT_FALSE(shaking());
    EXPECT_EQ(bar->curHP(), 25'000);
}

// Where the plain rule (at rest when the hit points equal the value before
// the last one drawn) would leave a wrong bar, the bar still comes to rest
// at the object's value: hit points above its maximum would otherwise be a
// change at every refresh, shaking the bar for ever; a return to the earlier
// value, or a bar set up below its maximum and healed to it, would never be drawn.
TEST_F(HpProgressBarsTest, HitPointsAboveTheMaximumOrBackAtTheEarlierValueStillComeToRestDrawn) {
    struct Case {
        const char* what;
        int startHp;
        // Handed over in order, and each must be reported as a redraw. In the last case 25'000
        // leaves 50'000 as the value before it, so the return to 50'000 would look unchanged by
        // that comparison alone.
        std::vector<int> hits;
        // In hundredths like the hits. With a maximum of 500 shown points, 90'000 is cut to
        // 50'000.
        int restHp;
    };
    for (const Case& c : {Case{"above the maximum", 40'000, {90'000}, 50'000},
                          Case{"healed to the maximum", 40'000, {50'000}, 50'000},
                          Case{"back at the earlier value", 50'000, {25'000, 50'000}, 50'000}}) {
        SCOPED_TRACE(c.what);
        auto* bar = Initialized<InGameUnitProgress>("InGameUI/HPProgress", UnitSummonType::Unit,
                                                    TeamDirection::TEAM_LEFT, c.startHp, 500);
        for (int hp : c.hits) EXPECT_TRUE(bar->UpdateValue(0, 0, hp, true)) << hp;
        const int last = c.hits.back();
        // Repeats the last value as the frames of a battle would. The limit of ten turns a bar
        // that never rests into a failed check instead of an endless loop.
        int refreshes = 0;
        while (bar->UpdateValue(0, 0, last, true) && refreshes < 10) ++refreshes;
        EXPECT_LT(refreshes, 10) << "the bar comes to rest";
        EXPECT_EQ(bar->curHP(), c.restHp);
        EXPECT_EQ(Sprite(bar, "2_HP").width, 76) << "drawn full";
    }
}

// A pooled bar is set up for a new object while its last shake still runs:
// the shake must not go on turning it, nor leave the next shake's rest turned.
TEST_F(HpProgressBarsTest, ABarSetUpAgainWhileItShakesComesToRestUnturned) {
    auto* bar = Initialized<InGameUnitProgress>("InGameUI/HPProgress", UnitSummonType::Unit, TeamDirection::TEAM_LEFT,
                                                40'000, 500);
    ASSERT_TRUE(bar->UpdateValue(0, 0, 30'000, true));
    // Stops partway through the shake; the check below confirms the bar is really turned, without
    // which the rest of the test would show nothing.
    RunFor(0.1);
    ASSERT_NE(bar->gameObject().localRotation(), engine::Quat::Identity()) << "mid-shake";
    // Sets up the same object again, as a pool does, while the tween is still enabled.
    bar->InitializeProgressBar(UnitSummonType::Unit, CardDifferentiateType::NONE, TeamDirection::TEAM_LEFT, 0, 0,
                               40'000, 500, CardRarity{}, 1, true, true);
    Step();
    EXPECT_EQ(bar->gameObject().localRotation(), engine::Quat::Identity()) << "the old shake stopped";
    // A second shake on the reused bar. It returns to the rotation it started from, so it ends
    // unturned only if the set-up had put the bar straight.
    ASSERT_TRUE(bar->UpdateValue(0, 0, 20'000, true));
    RunFor(1);
    EXPECT_EQ(bar->gameObject().localRotation(), engine::Quat::Identity());
    // The second shake reuses the first one's tween; adding one per shake would pile up components
    // on a pooled bar.
    EXPECT_EQ(bar->gameObject().GetComponents<engine::TweenPunch>().size(), 1u) << "one shake, kept";
}

// The views skip handing a bar the values it already settled at; any
// other values, a redraw, 0 hit points or a new object unsettle it.
TEST_F(HpProgressBarsTest, ABarIsSettledOnlyAtTheValuesItLastFoundNothingToRedrawFor) {
    auto* bar = Initialized<InGameUnitProgress>("InGameUI/HPProgress", UnitSummonType::Unit, TeamDirection::TEAM_LEFT,
                                                50'000, 500);
    // The values match the set-up, yet the bar is not settled: only an UpdateValue that returned
    // false can settle it.
    EXPECT_FALSE(bar->IsSettledAt(0, 0, 50'000)) << "nothing handed yet";
    EXPECT_FALSE(bar->UpdateValue(0, 0, 50'000, false));
    EXPECT_TRUE(bar->IsSettledAt(0, 0, 50'000));
    EXPECT_FALSE(bar->IsSettledAt(0, 0, 40'000));
    // The shield values count too; the same hit points with another shield must still be handed
    // over.
    EXPECT_FALSE(bar->IsSettledAt(100, 0, 50'000));

    EXPECT_TRUE(bar->UpdateValue(0, 0, 40'000, false));
    EXPECT_FALSE(bar->IsSettledAt(0, 0, 40'000)) << "a redraw settles nothing";
    // The second refresh still redraws, so the bar is not settled until the third one returns
    // false.
    EXPECT_TRUE(bar->UpdateValue(0, 0, 40'000, false));
    EXPECT_FALSE(bar->IsSettledAt(0, 0, 40'000));
    EXPECT_FALSE(bar->UpdateValue(0, 0, 40'000, false));
    EXPECT_TRUE(bar->IsSettledAt(0, 0, 40'000));
    // At 0 hit points the bar reports a redraw and so does not settle; a caller must go on handing
    // it values.
    EXPECT_TRUE(bar->UpdateValue(0, 0, 0, false));
    EXPECT_FALSE(bar->IsSettledAt(0, 0, 0)) << "0 hit points redraw at every refresh";

    EXPECT_TRUE(bar->UpdateValue(0, 0, 30'000, false));
    EXPECT_TRUE(bar->UpdateValue(0, 0, 30'000, false));
    EXPECT_FALSE(bar->UpdateValue(0, 0, 30'000, false));
    // Set up with the very values it had settled at. The memory must still be dropped, or a caller
    // would skip the first refresh of the new object.
    bar->InitializeProgressBar(UnitSummonType::Unit, CardDifferentiateType::NONE, TeamDirection::TEAM_LEFT, 0, 0,
                               30'000, 500, CardRarity{}, 1, true, true);
    EXPECT_FALSE(bar->IsSettledAt(0, 0, 30'000)) << "a new object";
}

TEST_F(HpProgressBarsTest, BarsOfTheEnemySideAreRedAndALevelBadgeMayBeHidden) {
    // 100 hundredths against a maximum of 1 is a full bar. The last argument switches the level
    // badge off.
    auto* bar = Initialized<InGameUnitProgress>("InGameUI/HPProgress", UnitSummonType::Unit,
                                                TeamDirection::TEAM_RIGHT, 100, 1, false);
    EXPECT_EQ(Sprite(bar, "2_HP").spriteName, "hp_red");
    EXPECT_EQ(Sprite(bar, "4_LvBg").spriteName, "hp_lv_icon_red");
    // The badge is hidden by a zero scale and not by deactivation, so its active flag does not
    // tell whether it is visible.
    EXPECT_FLOAT_EQ(Sprite(bar, "4_LvBg").gameObject().localScale().x, 0);
}

TEST_F(HpProgressBarsTest, CampBarShowsHitPointsOrHidesThemWhereTheBattleDoes) {
    auto* camp = Initialized<InGameCampProgress>("InGameUI/HPProgressCamp", UnitSummonType::Camp,
                                                 TeamDirection::TEAM_LEFT, 250'000, 5000);
    // Camp bars fill by the plain share, without the unit bar's 15 % base: 2500 of 5000 gives 0.5.
    // The label shows whole points, the hundredths divided by 100.
    EXPECT_FLOAT_EQ(Sprite(camp, "2_HP").fillAmount, 0.5f);
    EXPECT_EQ(Text(camp, "11_HPValueText"), "2500");
    EXPECT_EQ(Sprite(camp, "2_HP").spriteName, "hp_bar_blue");

    // A camp of no maximum (its stat row missing) has no share to draw: empty, where
    // dividing by its zero maximum filled it.
    auto* noMaximum = Initialized<InGameCampProgress>("InGameUI/HPProgressCamp", UnitSummonType::Camp,
                                                      TeamDirection::TEAM_LEFT, 0, 0);
    EXPECT_FLOAT_EQ(Sprite(noMaximum, "2_HP").fillAmount, 0);
    EXPECT_EQ(Text(noMaximum, "11_HPValueText"), "0");

    // The mode is stored before the boss's bar is set up, because the first number is already
    // drawn during the set-up.
    StorageBattle::instance().SetBattleModeAndRule(BattleModeType::WorldRaid, 1);
    auto* boss = Initialized<InGameCampProgress>("InGameUI/HPProgressCamp", UnitSummonType::Camp,
                                                 TeamDirection::TEAM_RIGHT, 250'000, 5000);
    EXPECT_EQ(Text(boss, "11_HPValueText"), "???");
    // The change to 1000 of 5000 counts as a redraw, but the fill stays at 1 and the text masked,
    // so neither gives the boss's health away.
    EXPECT_TRUE(boss->UpdateValue(0, 0, 100'000, true));
    EXPECT_EQ(Text(boss, "11_HPValueText"), "???");
    EXPECT_FLOAT_EQ(Sprite(boss, "2_HP").fillAmount, 1);
    auto* ownCamp = Initialized<InGameCampProgress>("InGameUI/HPProgressCamp", UnitSummonType::Camp,
                                                    TeamDirection::TEAM_LEFT, 250'000, 5000);
    EXPECT_EQ(Text(ownCamp, "11_HPValueText"), "2500") << "only the boss is hidden in a raid";
    // A camp of neither side is not treated as an enemy, although it is not the player's own.
    auto* sidelessCamp = Initialized<InGameCampProgress>("InGameUI/HPProgressCamp", UnitSummonType::Camp,
                                                         TeamDirection::NONE_TD, 250'000, 5000);
    EXPECT_EQ(Text(sidelessCamp, "11_HPValueText"), "2500") << "only the enemies' camp is the boss";

    // In Wave the number is masked even on the player's own side, here for a guardian shown on the
    // camp layout.
    StorageBattle::instance().SetBattleModeAndRule(BattleModeType::Wave, 1);
    auto* waveCamp = Initialized<InGameCampProgress>("InGameUI/HPProgressCamp", UnitSummonType::Guardian,
                                                     TeamDirection::TEAM_LEFT, 250'000, 5000);
    EXPECT_EQ(Text(waveCamp, "11_HPValueText"), "???");
}

TEST_F(HpProgressBarsTest, ARemovedUnitBarHidesItsPartsFadesTheRestAndGoesAfterTwoSeconds) {
    auto* bar = Initialized<InGameUnitProgress>("InGameUI/HPProgress", UnitSummonType::Unit, TeamDirection::TEAM_LEFT,
                                                0, 500);
    // With no hit points the share adds nothing and the base remains: 11.4, cut to 11.
    EXPECT_EQ(Sprite(bar, "2_HP").width, 11) << "15 % of 76";
    // Fetched before the deactivation and kept, so the same tween can be checked while it fades
    // and after the bar is brought back.
    auto* badgeFade = bar->gameObject().Find("4_LvBg")->GetComponent<engine::TweenAlpha>();
    bar->DeactiveHpProgress();
    EXPECT_FALSE(bar->gameObject().Find("2_HP")->activeSelf());
    EXPECT_FALSE(bar->gameObject().Find("3_UnitLv")->activeSelf());
    EXPECT_TRUE(badgeFade->enabled()) << "the badge fades";
    EXPECT_FLOAT_EQ(badgeFade->delay, InGameUnitProgress::kFadeDelay);
    // The object stays active for the two seconds, which gives the badge time to fade; 1.9 s and
    // 2.1 s lie on either side of the limit.
    RunFor(1.9);
    EXPECT_TRUE(bar->gameObject().activeSelf());
    RunFor(0.2);
    EXPECT_FALSE(bar->gameObject().activeSelf());

    // A reused bar must get its hidden parts back and have its fade stopped, or it would keep
    // fading while showing a new object.
    bar->ActiveHpProgress();
    EXPECT_TRUE(bar->gameObject().Find("2_HP")->activeSelf());
    EXPECT_FALSE(badgeFade->enabled());
}

TEST_F(HpProgressBarsTest, AChangeAfterDeactivationCancelsThePendingHide) {
    auto* bar = Initialized<InGameUnitProgress>("InGameUI/HPProgress", UnitSummonType::Unit, TeamDirection::TEAM_LEFT,
                                                50'000, 500);
    bar->DeactiveHpProgress();
    RunFor(1);
    // Hit points changing after the deactivation mean the object still needs its bar, so the
    // update makes the bar active again.
    EXPECT_TRUE(bar->UpdateValue(0, 0, 40'000, true));
    EXPECT_TRUE(bar->isActiveProgress());
    // Three seconds after the deactivation in total, past the two at which the pending hide would
    // have run.
    RunFor(2);
    EXPECT_TRUE(bar->gameObject().activeSelf());
}

TEST_F(HpProgressBarsTest, ABarNeverShownIsStillParkedTwoSecondsAfterItsDeactivation) {
    auto* bar = Make<InGameCampProgress>("InGameUI/HPProgressCamp");
    // Uses Make and its own set-up call to pass false as the last argument, which leaves the bar's
    // object inactive.
    bar->InitializeProgressBar(UnitSummonType::Guardian, CardDifferentiateType::NONE, TeamDirection::TEAM_LEFT, 0, 0,
                               50'000, 500, CardRarity{}, 1, true, false);
    ASSERT_FALSE(bar->gameObject().activeSelf());
    // A position of its own, so that the later move to 5000, 5000 can be told from where the bar
    // stood.
    bar->gameObject().SetLocalPosition({1, 2, 0});
    engine::LogCapture log;
    bar->DeactiveHpProgress();
    // An inactive object cannot run a coroutine, so the two-second delay has to be kept in another
    // way, without trying to start one.
    EXPECT_EQ(log.Count("Coroutine couldn't be started"), 0);
    // The progress counts as inactive at once; only the parking waits.
    EXPECT_FALSE(bar->isActiveProgress());
    RunFor(1.9);
    EXPECT_FLOAT_EQ(bar->gameObject().localPosition().x, 1) << "not before its two seconds";
    RunFor(0.2);
    // The object was inactive all along, so the position checked next is what really shows that
    // the parking took place.
    EXPECT_FALSE(bar->gameObject().activeSelf());
    EXPECT_FLOAT_EQ(bar->gameObject().localPosition().x, 5000);
    EXPECT_FLOAT_EQ(bar->gameObject().localPosition().y, 5000);
}

}  // namespace
