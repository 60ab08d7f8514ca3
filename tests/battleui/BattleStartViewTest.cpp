/*
 * Drives the battle start view of the shipped scenes by hand-set play states and simulated time,
 * and checks what it shows and what it sets off. The usual path is a one-second wait, a wait for
 * the battle to play, the animation, then the end of the directing, which hides the view and may
 * raise a raid banner or a computer-opponent warning. Seating comes before loading, because the
 * battle's mode decides what appears. Time adds up across the RunFor calls of a test, so changing
 * one duration shifts the checks after it.
 */
#include <gtest/gtest.h>

#include <string>

#include "BattleSceneFixture.h"
#include "battleui/BattleViewSupport.h"
#include "battleui/InGameUIBattleStart.h"
#include "battleui/InGameUIDirectionController.h"
#include "battle/field/roots/BattleFieldComponents.h"
#include "battle/field/roots/WorldRaidBattleFieldRoot.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Widgets.h"
#include "framework/enums/BattleModeType.h"
#include "framework/ResourceLoader.h"
#include "framework/enums/PlayMode.h"
#include "state/UserData.h"
#include "state/records/modes/WinCardUserData.h"
#include "tables/core/TableUIString.h"

namespace {

using namespace krov;

// Keeps the loaded scene and a log for the whole test. The helpers look parts up by path at each
// call, so they reflect the state at that moment.
class BattleStartViewTest : public testsupport::BattleSceneFixture {
protected:
    // Seats the players before loading the scene, so the view finds its mode and users in the
    // battle storage. The battle is already playing on return; a test that needs the waiting phase
    // sets WAIT afterwards.
    InGameUINormalBattleStart* LoadNormalStart(BattleModeType mode) {
        Seat(mode);
        _scene = LoadPlayingScene("SingleInGame");
        return Widget<InGameUINormalBattleStart>(_scene, "1_InGameUIRoot/11_BattleStart");
    }
    // Needs _scene to be loaded. The path is relative to the start view.
    engine::GameObject* Part(const char* path) const {
        return _scene->Find(std::string("1_InGameUIRoot/11_BattleStart/") + path);
    }
    // The raid banner and the opponent warning are raised under the UI root and not inside the
    // loaded scene, hence the engine-wide lookup.
    static engine::GameObject* UIRootChild(const char* name) {
        return engine::Engine::Current().FindObject(std::string("UI Root/") + name);
    }
    // The music asked for: the player logs each track it loads.
    bool AskedForMusic(const char* track) const {
        // The log keeps growing through a test, so a track's absence can only be checked before
        // the moment it is due.
        return _log.Contains(std::string("_transitioningBGM : ")) && _log.Contains(track);
    }

    // Being a fixture member, it exists before the test body runs and so also catches what is
    // logged while a scene loads.
    engine::LogCapture _log;

    // Set by LoadNormalStart, or directly by tests that load another scene or need another order
    // of steps.
    engine::GameObject* _scene = nullptr;
};

TEST_F(BattleStartViewTest, TheViewWaitsASecondThenForThePlayingBattleBeforeItsVsMarkAndAnimation) {
    InGameUINormalBattleStart* start = LoadNormalStart(BattleModeType::Ladder);
    ASSERT_TRUE(start);
    // Loading left the battle playing. WAIT holds the view in its second phase: after 1.2 s its
    // one-second wait is over, and only the play state still keeps the VS mark away.
    _manager->SetPlayState(PlayState::WAIT);
    RunFor(1.2, 0.1);
    EXPECT_TRUE(start->gameObject().activeSelf());
    EXPECT_FALSE(Part("10_VS")->activeSelf()) << "the battle is not playing yet";
    EXPECT_TRUE(Part("3_Mine")->activeSelf());
    EXPECT_FALSE(Part("31_StoryClearQuest")->activeSelf());
    EXPECT_EQ(start->alliesInfo().userNick()->text(), "me");
    EXPECT_EQ(start->enemiesInfo().userNick()->text(), "[b]rival") << "a nickname is drawn as it came";

    _manager->SetPlayState(PlayState::PLAYING);
    // 0.25 s leaves room for the view to notice the new state and for the 0.1 s before the
    // animation.
    RunFor(0.25, 0.05);
    EXPECT_TRUE(Part("10_VS")->activeSelf());
    EXPECT_TRUE(start->gameObject().GetComponent<engine::TweenAlpha>()->enabled())
        << "the animation plays 0.1 s after the battle runs";
    RunFor(2.6, 0.1);
    EXPECT_FALSE(start->gameObject().activeSelf()) << "the end of the animation ends the directing";
    EXPECT_FALSE(UIRootChild("ZantimerWarning")) << "no computer-opponent warning outside LadderAI";
}

// The directing plays the view's whole animation group and ends with its last tween.
TEST_F(BattleStartViewTest, TheDirectingPlaysEveryTweenOfItsGroupAndEndsWithTheLast) {
    InGameUINormalBattleStart* start = LoadNormalStart(BattleModeType::Ladder);
    ASSERT_TRUE(start);
    // No tween group is set on the added tween, so it falls into the one the view plays. It starts
    // disabled: only the view's own play call can enable it.
    auto* longer = start->gameObject().AddComponent<engine::TweenScale>();
    longer->SetEnabled(false);
    // With the battle already playing, the animation starts about 1.1 s in, so this tween runs
    // until about 5.1 s. The checks fall at 1.35 s (both started), 4.35 s (only this one left) and
    // 5.55 s (both over).
    longer->duration = 4;
    _manager->SetPlayState(PlayState::PLAYING);
    RunFor(1.35, 0.05);
    EXPECT_TRUE(longer->enabled()) << "the second tween of the group plays too";
    RunFor(3.0, 0.1);
    EXPECT_TRUE(start->gameObject().activeSelf()) << "the first tween is over, the second is not";
    RunFor(1.2, 0.1);
    EXPECT_FALSE(start->gameObject().activeSelf());
}

// A start layout without its animation group says so and still ends its
// directing, when the battle plays or when the player skips it, instead of
// staying over the battle for good.
TEST_F(BattleStartViewTest, AStartLayoutWithoutItsAnimationLogsItAndStillEndsTheDirecting) {
    // Turns the layout's first tween player into a plain widget. This must come before the scene
    // is loaded, since the layout is read at that point.
    ASSERT_TRUE(
        RewriteLayout("InGameUI/NormalBattleStart.json", "\"type\": \"UIPlayTween\"", "\"type\": \"UIWidget\""));
    // The two ways out of the waiting phase, each in a battle of its own: the battle starts to
    // play, or the player skips.
    for (const bool isSkipped : {false, true}) {
        SCOPED_TRACE(isSkipped);
        // Without this the second pass would find the error logged by the first.
        _log.Clear();
        Seat(BattleModeType::LadderAI);
        // A LadderAI battle with the trophy flag raises a warning when the directing ends. That
        // makes the end itself visible, and not just the hiding of the view.
        StorageBattle::instance().SetAIData(1, "", true);
        _scene = LoadPlayingScene("SingleInGame");
        InGameUINormalBattleStart* start = Widget<InGameUINormalBattleStart>(_scene, "1_InGameUIRoot/11_BattleStart");
        ASSERT_TRUE(start);
        EXPECT_TRUE(_log.Contains(engine::LogLevel::Error, "[InGameUIBattleStartBase] InitUI, no animation on"));
        _manager->SetPlayState(PlayState::WAIT);
        RunFor(1.2, 0.1);
        EXPECT_TRUE(start->gameObject().activeSelf()) << "shown while the battle waits";
        // The skip happens while the battle is still in WAIT, so it must end the directing without
        // the battle ever playing.
        if (isSkipped)
            start->SkipOpenDirection();
        else
            _manager->SetPlayState(PlayState::PLAYING);
        RunFor(0.3, 0.05);
        EXPECT_FALSE(start->gameObject().activeSelf()) << "nothing left to play: the directing ends";
        auto warnings = engine::Engine::Current().FindObjectsOfType<ZantimerWarning>();
        EXPECT_FALSE(warnings.empty()) << "its end still raises the computer-opponent warning";
        // The warnings do not go with the scene, so they are destroyed separately; the next pass
        // would otherwise find the old ones and pass without raising its own.
        for (ZantimerWarning* warning : warnings) engine::Engine::Current().Destroy(&warning->gameObject());
        engine::Engine::Current().Destroy(_scene);
        Step();
    }
}

// The mode put into storage by Seat is the only thing that changes between the cases. The view is
// created alone, without its scene or a running battle, and its parts are checked straight after
// OpenView with no frame in between.
TEST_F(BattleStartViewTest, TheFightBannerFollowsTheKindOfBattle) {
    struct Case {
        BattleModeType mode;
        const char* shownBanner;
        // Null where the arena banner is not the one shown; its icon is then not looked at.
        const char* arenaSprite;
        bool arenaTierShown;
        bool emojiShown;
    };
    // The two plunder modes share a banner and differ by icon. WorldRaid shares the normal banner
    // with the ladder, league and training modes but, unlike them, shows no emoji.
    const Case cases[] = {
        {BattleModeType::GoldRush, "21_GoldRushFight", nullptr, false, false},
        {BattleModeType::PlunderHell, "22_ArenaFight", "arena_card_ultimate_icon", true, false},
        {BattleModeType::PlunderNormal, "22_ArenaFight", "arena_card_normal_icon", true, false},
        {BattleModeType::Ladder, "20_NormalFight", nullptr, false, true},
        {BattleModeType::League, "20_NormalFight", nullptr, false, true},
        {BattleModeType::Training, "20_NormalFight", nullptr, false, true},
        {BattleModeType::WorldRaid, "20_NormalFight", nullptr, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(EnumName(c.mode));
        Seat(c.mode);
        engine::GameObject* view = ResourceLoader::CreatePrefab("InGameUI/NormalBattleStart", nullptr, false);
        auto* start = view->GetComponent<InGameUINormalBattleStart>();
        start->Initialize();
        start->OpenView();
        // Looks at all three banners, so a case fails both when its own is missing and when
        // another one stays on beside it.
        for (const char* banner : {"20_NormalFight", "21_GoldRushFight", "22_ArenaFight"})
            EXPECT_EQ(view->Find(banner)->activeSelf(), std::string(banner) == c.shownBanner) << banner;
        if (c.arenaSprite) {
            EXPECT_EQ(view->Find("22_ArenaFight/1_Icon")->GetComponent<engine::UISprite>()->spriteName, c.arenaSprite);
        }
        EXPECT_EQ(view->Find("3_Mine/21_ArenaTier")->activeSelf(), c.arenaTierShown);
        EXPECT_EQ(view->Find("3_Mine/22_Emoji")->activeSelf(), c.emojiShown);
        EXPECT_FALSE(view->Find("3_Mine/4_KingdomName")->activeSelf()) << "the kingdom name is hidden in every mode";
        // Destroys the view by hand, as it belongs to no scene that would be torn down between the
        // cases.
        engine::Engine::Current().Destroy(view);
    }
}

// The shipped win-card levels 1 to 5 stand at arena tiers 200 to 204; tier 99 (unranked) and 201 show
// "Diorama/arena_1" and "Diorama/arena_2".
TEST_F(BattleStartViewTest, TheArenaTierPictureIsThatOfTheWinCardRankTier) {
    for (int tier : {1, 2}) dataDir().Write("Diorama/arena_" + std::to_string(tier) + ".png", "");
    auto picture = [](const char* name) { return ResourceLoader::LoadResource<engine::Texture>(name, true); };
    // The comparisons below are between pointers. If this picture did not load, a missing result
    // would equal a missing expectation and the check would pass.
    ASSERT_NE(picture("Diorama/arena_2"), nullptr);
    auto user = User(1, "me", Protocol::TeamDirection::TEAM_LEFT);
    // A user without linked win-card data yields no picture, so callers of ArenaTierTexture must
    // expect null.
    EXPECT_EQ(battle_view::ArenaTierTexture(*user), nullptr) << "no win-card data";
    struct Case {
        int level;
        const char* picture;  // none: no picture
    };
    // Level 0 counts as unranked and gives tier 99, hence the first picture. Level 2 stands at
    // tier 201, hence the second. Level 9 lies past the five shipped levels and gives none.
    for (const Case& c : {Case{0, "Diorama/arena_1"}, Case{2, "Diorama/arena_2"}, Case{9, nullptr}}) {
        SCOPED_TRACE(c.level);
        user->SetWinCardUserDataLink(std::make_shared<WinCardUserData>(c.level, 0, 0, 0));
        // A new capture for each level, so the key error of one level cannot be taken for that of
        // another.
        engine::LogCapture log;
        EXPECT_EQ(battle_view::ArenaTierTexture(*user), c.picture ? picture(c.picture) : nullptr);
        // A level past the table is no tier at all, not the unranked one.
        EXPECT_EQ(log.Contains(engine::LogLevel::Error, "The key is not valid : 9"), c.level == 9);
    }
}

TEST_F(BattleStartViewTest, TheStageMusicStartsAfterTheWaitAndItsMainTrackTwoSecondsLater) {
    LoadNormalStart(BattleModeType::Ladder);
    RunFor(0.9, 0.1);
    EXPECT_FALSE(AskedForMusic("BGM_Start_1"));
    RunFor(0.2, 0.05);
    EXPECT_TRUE(AskedForMusic("BGM_Start_1"));
    RunFor(1.8, 0.1);
    EXPECT_FALSE(AskedForMusic("BGM_Main_1"));
    RunFor(0.3, 0.1);
    EXPECT_TRUE(AskedForMusic("BGM_Main_1"));
    // The raid's main track belongs to the world raid; a ladder battle must not ask for it.
    EXPECT_FALSE(AskedForMusic("BGM_RaidMain_1"));
}

TEST_F(BattleStartViewTest, AWorldRaidPlaysTheRaidTrackAndRaisesItsStartBannerAfterTheAnimation) {
    Seat(BattleModeType::WorldRaid);
    _scene = LoadPlayingScene("WorldRaidInGame");
    auto* start = Widget<InGameUIWorldRaidBattleStart>(_scene, "1_InGameUIRoot/11_BattleStart");
    ASSERT_TRUE(start);
    // At 1.3 s the animation has begun but is not over, so a banner here would have been raised
    // too early.
    RunFor(1.3, 0.1);
    EXPECT_FALSE(UIRootChild("WorldRaidStart")) << "the banner waits for the end of the start animation";
    RunFor(3.0, 0.1);
    EXPECT_TRUE(AskedForMusic("BGM_RaidMain_1"));
    EXPECT_FALSE(start->gameObject().activeSelf());
    // Taken while the banner is up and used again after it has gone: the banner is deactivated,
    // not destroyed, so the pointer stays good.
    engine::GameObject* banner = UIRootChild("WorldRaidStart");
    ASSERT_TRUE(banner);
    EXPECT_TRUE(banner->activeSelf());
    // Slightly longer than the two-second fade, so the banner must be gone no matter when in the
    // previous run it rose.
    RunFor(2.1, 0.1);
    EXPECT_FALSE(banner->activeSelf()) << "the banner hides when its alert has faded";
}

// Halfway through the banner's two-second fade the raid field turns grey.
TEST_F(BattleStartViewTest, TheRaidFieldTurnsGreyHalfwayThroughTheStartBanner) {
    // The field layout loaded below names component types that the fixture does not register.
    RegisterBattleFieldComponents();
    Seat(BattleModeType::WorldRaid);
    _scene = LoadPlayingScene("WorldRaidInGame");
    // Goes frame by frame and stops as soon as the banner exists, since the half-fade checks count
    // from that moment. The limit of 100 frames, 5 s, makes a banner that never comes fail the
    // next line instead of hanging.
    for (int frame = 0; frame < 100 && !UIRootChild("WorldRaidStart"); ++frame) RunFor(0.05, 0.05);
    ASSERT_TRUE(UIRootChild("WorldRaidStart"));
    // The field is created after the banner has risen, so the banner has to find it at the halfway
    // point and cannot rely on one known at its start.
    engine::GameObject* fieldScene = ResourceLoader::CreatePrefab("scenes/WorldRaidInGameField", nullptr, false);
    auto* field = fieldScene ? fieldScene->GetComponentInChildren<WorldRaidBattleFieldRoot>(true) : nullptr;
    ASSERT_TRUE(field);
    ASSERT_TRUE(field->BattleFieldInitialize());
    // Half of the two-second fade is 1 s: the field is still unchanged at 0.8 s and grey at 1.1 s.
    RunFor(0.8, 0.05);
    EXPECT_FALSE(field->isApplyShader()) << "not before half the fade";
    RunFor(0.3, 0.05);
    EXPECT_TRUE(field->isApplyShader());
}

TEST_F(BattleStartViewTest, ALadderBattleAgainstTheComputerWarnsOnceAfterTheAnimationOnlyWithTheTrophyFlag) {
    // The pass that raises a warning comes first, so the second also shows that nothing is carried
    // over into a battle without the flag.
    for (const bool hasTrophy : {true, false}) {
        SCOPED_TRACE(hasTrophy);
        Seat(BattleModeType::LadderAI);
        StorageBattle::instance().SetAIData(1, "", hasTrophy);
        _scene = LoadPlayingScene("SingleInGame");
        // The animation starts at about 1.1 s, so it is still running here; at 4 s, after the next
        // run, it is over.
        RunFor(1.2, 0.1);
        EXPECT_TRUE(engine::Engine::Current().FindObjectsOfType<ZantimerWarning>().empty())
            << "not before the animation ends";
        RunFor(2.8, 0.1);
        auto warnings = engine::Engine::Current().FindObjectsOfType<ZantimerWarning>();
        if (hasTrophy) {
            ASSERT_EQ(warnings.size(), 1u);
            EXPECT_TRUE(warnings.front()->isDisplaying());
            EXPECT_EQ(warnings.front()->warningMessage()->text(), TableUIString::GetUIString(1191));
            // Asks for another text while the first warning is displaying. The old text must stay,
            // as a running warning is neither replaced nor restarted.
            warnings.front()->ActiveWarning("again");
            EXPECT_EQ(warnings.front()->warningMessage()->text(), TableUIString::GetUIString(1191))
                << "a second warning while one shows is ignored";
            RunFor(3.1, 0.1);
            EXPECT_FALSE(warnings.front()->isDisplaying()) << "the warning's animation ends it";
        } else {
            EXPECT_TRUE(warnings.empty());
        }
        // A finished warning stops displaying but its object lives on, so it has to be removed
        // before the next pass counts warnings.
        for (ZantimerWarning* warning : warnings) engine::Engine::Current().Destroy(&warning->gameObject());
        engine::Engine::Current().Destroy(_scene);
        Step();
    }
}

TEST_F(BattleStartViewTest, AnAllyAlertShowsForSevenTenthsAndDropsTheHitsThatComeMeanwhile) {
    Seat(BattleModeType::Ladder);
    _scene = LoadPlayingScene("SingleInGame");
    InGameUIDirectionAlert alert;
    // The alert object belongs to the scene's direction controller; the InGameUIDirectionAlert
    // made here only switches it. The scene must therefore be loaded first.
    const engine::GameObject* shown = InGameUIDirectionController::instance()->alliesAlert();
    ASSERT_TRUE(shown);
    EXPECT_FALSE(shown->activeSelf());
    alert.EnableAlert(false);
    EXPECT_FALSE(shown->activeSelf()) << "a hit on the rival's side shows nothing";
    alert.EnableAlert(true);
    EXPECT_TRUE(shown->activeSelf());
    RunFor(0.3, 0.1);
    alert.EnableAlert(true);
    // 0.75 s after the first hit and 0.45 s after the second. Had the second restarted the 0.7 s,
    // the alert would stay up until 1 s and still show here.
    RunFor(0.45, 0.05);
    EXPECT_FALSE(shown->activeSelf()) << "one alert of 0.7 s; the second hit was dropped";

    // Switched only after the first alert has gone, so an active object below could only come from
    // the new hit.
    StorageBattle::instance().SetPlayMode(PlayMode::REPLAY);
    alert.EnableAlert(true);
    EXPECT_FALSE(shown->activeSelf()) << "replays show no alert";
}

}  // namespace
