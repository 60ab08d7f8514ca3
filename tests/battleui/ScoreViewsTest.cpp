/*
 * Checks what the in-game score views draw, from star tiles, crystals and player cards to wave
 * scores, damage rankings and the raid damage count. A scene test seats a battle, loads the
 * matching scene, changes the battle behind the view and runs frames until the view has refreshed,
 * then reads labels, sprites and active flags. The seating comes before the scene, because the
 * views are built for the mode and rule stored by then. The strip, ranking and raid count
 * calculations are also called directly, without a scene. Wave tests that need real scores install
 * their own battle manager, whose damage they set by hand.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <memory>
#include <string>
#include <vector>

#include "BattleSceneFixture.h"
#include "battle/field/TeamBattleScore.h"
#include "battle/field/WaveMultiBattleManager.h"
#include "battle/objects/InGamePlacementUnitData.h"
#include "battleui/NormalInGameUIScore.h"
#include "battleui/WaveIngameUIScore.h"
#include "battleui/WorldRaidIngameUIScore.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/anim/Animation.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Widgets.h"
#include "framework/QVConst.h"
#include "framework/enums/BattleEnums.h"
#include "framework/enums/BattleModeType.h"
#include "framework/enums/CardEnums.h"
#include "framework/enums/LineType.h"
#include "framework/enums/PlayMode.h"
#include "framework/enums/UnitState.h"
#include "framework/enums/UnitSummonType.h"
#include "state/CardRecords.h"
#include "state/records/kingdom/KingdomBaseData.h"
#include "tables/core/TableUIString.h"
#include "widgets/DisplayWidgets.h"
#include "widgets/KingdomMarkItem.h"
#include "tables/battle/CardTables.h"
#include "tables/battle/TableWave.h"
#include "tables/indexes/BattleModeStageData.h"
#include "tables/indexes/TableCustomDataManager.h"

namespace {

using namespace krov;
using Color = TeamColor;
using Protocol::TeamDirection;

// Holds the loaded scene that the path lookups start from. The manager pointers the tests use to
// change the battle are inherited from the fixture.
class ScoreViewsTest : public testsupport::BattleSceneFixture {
protected:
    static constexpr int kStarRule = 2;  // the sample ladder rule that counts star tiles

    // Seats first and loads second, since the rule decides whether the view shows its star tiles.
    // The result can be null when the widget is not found, so callers assert it before use.
    NormalInGameUIScore* LoadLadderScore(int rule) {
        Seat(BattleModeType::Ladder, rule);
        _scene = LoadPlayingScene("SingleInGame");
        return Widget<NormalInGameUIScore>(_scene, "1_InGameUIRoot/1_Score");
    }
    // Looks up the tiles a side owns from the start under the stored mode and rule, so a battle
    // must be seated first. SetStars adds them to the wanted stars: with 10 fixed tiles, 2 stars
    // would set 12 tiles, and the label is still expected to read 2.
    static int Fixed(TeamDirection team) {
        auto stages = TableCustomDataManager::GetTableCustomData<TableCustomDataManager::BattleModeStageData>(
            TableCustomDataManager::kBattleModeStageData);
        const StorageBattle& storage = StorageBattle::instance();
        return stages->GetFixedTileCount(team, storage.battleMode(), storage.battleRuleTableNo());
    }
    // The side's star tiles on the field (its fixed tiles come on top).
    void SetStars(TeamDirection team, int stars) { _scored->SetTiles(team, Fixed(team) + stars); }
    // The opened raid score, its damage at "0"; none when the scene lacks it.
    WorldRaidIngameUIScore* LoadRaidScore() {
        _scene = LoadPlayingScene("WorldRaidInGame");
        auto* score = Widget<WorldRaidIngameUIScore>(_scene, "1_InGameUIRoot/1_Score");
        // Returns before the checks below dereference the score. Those are EXPECT rather than
        // ASSERT, because a fatal gtest assertion cannot be used in a function that returns a
        // value.
        if (!score) return nullptr;
        EXPECT_TRUE(score->gameObject().activeSelf());
        EXPECT_EQ(score->damageScoreLabel()->text(), "0");
        return score;
    }
    // Resolves a path relative to the score widget's object. It dereferences the scene, so it can
    // be called only after a scene has been loaded.
    engine::GameObject* Part(const char* path) const {
        return _scene->Find(std::string("1_InGameUIRoot/1_Score/") + path);
    }

    // Set when a test or loader creates its scene. A test that destroys the scene has to load
    // another before it looks up a part again.
    engine::GameObject* _scene = nullptr;
};

TEST_F(ScoreViewsTest, TheStarStripFillsTheAlliesFromTheLeftAndTheEnemiesFromTheRight) {
    const Color B = Color::Blue, R = Color::Red, N = Color::NONE;
    struct Case {
        int positions, allies, enemies;
        std::vector<Color> strip;
    };
    // The allies fill from the front, the enemies from the back, and the rest stays neutral: 8
    // positions with 3 against 2 leave 8 - 3 - 2 = 3 neutral ones. With 4 positions and 1 against
    // 6, the enemies get just the 3 left over. Zero positions give an empty strip whatever the
    // counts.
    const Case cases[] = {
        {8, 3, 2, {B, B, B, N, N, N, R, R}},
        {5, 0, 0, {N, N, N, N, N}},
        {4, 4, 0, {B, B, B, B}},
        {4, 1, 6, {B, R, R, R}},  // the allies' tiles go first when the counts overlap
        {0, 2, 2, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(NormalInGameUIScore::TeamScoreStrip(c.positions, c.allies, c.enemies), c.strip)
            << c.positions << " positions, " << c.allies << " against " << c.enemies;
}

TEST_F(ScoreViewsTest, TheScoreCountsStarTilesAndPlaysTheStarOnlyOnAGainFromAboveZero) {
    NormalInGameUIScore* score = LoadLadderScore(kStarRule);
    ASSERT_TRUE(score);
    EXPECT_TRUE(score->tileStateParent()->activeSelf());
    const int positions = static_cast<int>(score->teamScoreState().size());
    // Four positions are the least that keep tiles 1, 2, 3 and the last one distinct. With three,
    // the neutral tile and the enemy tile checked at the end would be the same one.
    ASSERT_GE(positions, 4);
    // The sprites are keyed from 1, so the key equal to the number of positions is the last
    // visible tile. Sprites beyond it must be hidden.
    for (auto& [k, sprite] : score->tileScoreSpriteList())
        EXPECT_EQ(sprite->gameObject().activeSelf(), k <= positions) << k;

    // The two steps separate the cases: going from 0 to 1 must not play the star, going from 1 to
    // 2 must. Each step is followed by enough frames for a refresh, otherwise the view would see
    // one jump from 0 to 2.
    SetStars(TeamDirection::TEAM_LEFT, 1);
    SetStars(TeamDirection::TEAM_RIGHT, 0);
    RunFor(0.5, 0.1);
    EXPECT_EQ(score->alliesTileScore()->text(), "1");
    EXPECT_FALSE(score->alliesTileFxTrans()->activeSelf()) << "the first tile, gained from 0, plays no star";
    const auto& tiles = score->tileScoreSpriteList();
    EXPECT_EQ(tiles.at(1)->spriteName, NormalInGameUIScore::ALLY_TILE_NAME);
    // The punch component is gone once the punch has ended, so this has to be read soon after the
    // refresh that changed the tile's owner.
    EXPECT_TRUE(tiles.at(1)->gameObject().GetComponent<engine::TweenPunch>()) << "a newly owned tile punches";

    SetStars(TeamDirection::TEAM_LEFT, 2);
    SetStars(TeamDirection::TEAM_RIGHT, 1);
    RunFor(0.5, 0.1);
    EXPECT_EQ(score->alliesTileScore()->text(), "2");
    EXPECT_EQ(score->enemiesTileScore()->text(), "1");
    EXPECT_TRUE(score->alliesTileFxTrans()->activeSelf()) << "the second tile plays the star";
    const auto* star = score->alliesTileFxTrans()->GetComponentsInChildren<engine::Animator>().front();
    EXPECT_TRUE(star->GetCurrentAnimatorStateInfo().IsName(NormalInGameUIScore::kAlliesStarState));
    EXPECT_EQ(tiles.at(2)->spriteName, NormalInGameUIScore::ALLY_TILE_NAME);
    EXPECT_EQ(tiles.at(positions)->spriteName, NormalInGameUIScore::ENEMY_TILE_NAME);
    EXPECT_EQ(tiles.at(3)->spriteName, NormalInGameUIScore::NONE_TILE_NAME);
}

TEST_F(ScoreViewsTest, ARuleWithoutScoreBoardHidesTheStarTilesAndNeverCountsThem) {
    NormalInGameUIScore* score = LoadLadderScore(1);
    ASSERT_TRUE(score);
    // Sets far more tiles than a few stars and runs a full second, twice what the counting rule is
    // given above. A label still at 0 therefore means that the tiles are not counted, not that the
    // refresh is late.
    _scored->SetTiles(TeamDirection::TEAM_LEFT, 20);
    RunFor(1.0, 0.1);
    EXPECT_FALSE(score->tileStateParent()->activeSelf());
    EXPECT_EQ(score->alliesTileScore()->text(), "0");
    EXPECT_TRUE(score->alliesInfoPart().bottomParent()->activeSelf()) << "the ladder shows the trophies";
    EXPECT_EQ(score->alliesInfoPart().nickNameLabel()->text(), "me");
    EXPECT_EQ(score->enemiesInfoPart().nickNameLabel()->text(), "[b]rival") << "a nickname is drawn as it came";
}

TEST_F(ScoreViewsTest, TheCrystalsShowThePlacementsLeftAndHideWhileGuardianCountsAreEqual) {
    NormalInGameUIScore* score = LoadLadderScore(kStarRule);
    ASSERT_TRUE(score);
    // Unequal guardian counts bring the crystal board up. The left side has lost one of three
    // placements, so 3 - 1 = 2 crystals stay and the third is hidden, while the untouched right
    // side keeps its third.
    _scored->SetGuardians(2, 1);
    _scored->DestroyPlacement(TeamDirection::TEAM_LEFT, LineType::Top);
    RunFor(0.5, 0.1);
    ASSERT_TRUE(score->crystalScoreParent()->activeSelf());
    EXPECT_TRUE(Part("1_TopAnchor/100_Directing/2_CrystalScore/3_Allies/2_Crystal")->activeSelf());
    EXPECT_FALSE(Part("1_TopAnchor/100_Directing/2_CrystalScore/3_Allies/3_Crystal")->activeSelf())
        << "3 crystals, 1 placement destroyed";
    EXPECT_TRUE(Part("1_TopAnchor/100_Directing/2_CrystalScore/4_Enemies/3_Crystal")->activeSelf());

    _scored->SetGuardians(1, 1);
    RunFor(0.5, 0.1);
    EXPECT_FALSE(score->crystalScoreParent()->activeSelf()) << "equal guardians hide the crystals";
}

TEST_F(ScoreViewsTest, APlayersCardShowsWhatTheKindOfBattleAsksFor) {
    using Trophy = TrophyScoreType;
    struct Case {
        BattleModeType mode;
        bool emoticon, arenaTier, middle, bottom;
        // kNone skips the trophy checks for that mode. The modes that hide the bottom part but
        // name a trophy type are still checked, so the type and the points must be filled in even
        // where they are not visible.
        Trophy trophy;
    };
    // The emoticon and the arena tier start hidden: a mode that leaves them alone keeps them so.
    const Case cases[] = {
        {BattleModeType::Plunder, false, true, true, false, Trophy::kNone},
        {BattleModeType::PlunderHard, false, true, true, false, Trophy::kNone},
        {BattleModeType::PlunderLegend, false, true, true, false, Trophy::kNone},
        {BattleModeType::KingdomFriendshipBattle, true, false, true, false, Trophy::kNone},
        {BattleModeType::League, true, false, true, false, Trophy::kNone},
        {BattleModeType::KingdomBattle, true, false, true, true, Trophy::kKingdomScore},
        {BattleModeType::Wave, true, false, true, true, Trophy::kLeagueTrophy},
        {BattleModeType::Ladder, false, false, true, true, Trophy::kNormalTrophy},
        {BattleModeType::Training, false, false, false, false, Trophy::kNormalTrophy},
        {BattleModeType::GoldRush, false, false, false, false, Trophy::kNormalTrophy},
        {BattleModeType::WorldRaid, false, false, false, false, Trophy::kNormalTrophy},
        {BattleModeType::StoryWorld1, false, false, false, false, Trophy::kNormalTrophy},
        {BattleModeType::StoryWorld20, false, false, false, false, Trophy::kNormalTrophy},
    };
    auto user = User(7, "knight", TeamDirection::TEAM_LEFT);
    user->SetLadderPoint(4321);
    for (const Case& c : cases) {
        // A new panel for each mode keeps the flags set by one case from deciding the result of
        // the next.
        engine::GameObject* panel = ResourceLoader::CreatePrefab("InGameUI/ScoreUserInfo", nullptr, false);
        ASSERT_TRUE(panel);
        panel->Find("0_Emoticon")->SetActive(false);
        panel->Find("3_ArenaTier")->SetActive(false);
        InGameUIScoreBase::UserInfoPart part(panel);
        part.SetData(*user, c.mode);
        const std::string mode = EnumName(c.mode);
        EXPECT_EQ(panel->Find("0_Emoticon")->activeSelf(), c.emoticon) << mode;
        EXPECT_EQ(panel->Find("3_ArenaTier")->activeSelf(), c.arenaTier) << mode;
        EXPECT_EQ(part.middleParent()->activeSelf(), c.middle) << mode;
        EXPECT_EQ(part.bottomParent()->activeSelf(), c.bottom) << mode;
        if (c.trophy != Trophy::kNone) {
            EXPECT_EQ(part.trophyUIComponent()->trophyType(), c.trophy) << mode;
            EXPECT_EQ(part.trophyUIComponent()->scoreLabel()->text(), "4321") << mode << ": the ladder points";
        }
        EXPECT_EQ(part.nickNameLabel()->text(), "knight");
        engine::Engine::Current().Destroy(panel);
        Step();
    }
}

TEST_F(ScoreViewsTest, APlayersCardNamesTheKingdomOrSaysThereIsNone) {
    auto user = User(7, "knight", TeamDirection::TEAM_LEFT);
    engine::GameObject* panel = ResourceLoader::CreatePrefab("InGameUI/ScoreUserInfo", nullptr, false);
    ASSERT_TRUE(panel);
    InGameUIScoreBase::UserInfoPart part(panel);
    part.SetData(*user, BattleModeType::KingdomBattle);
    // Without this guard, an empty table string would match an empty label and the next check
    // would prove nothing.
    ASSERT_FALSE(TableUIString::GetUIString(102).empty());
    EXPECT_EQ(part.kingdomNameLabel()->text(), TableUIString::GetUIString(102));
    EXPECT_TRUE(part.kingdomMarkItem()->isNoKingdomMarkShown());

    // The same panel is filled a second time, so the update has to replace the placeholder name
    // and hide the no-kingdom mark that the first call left behind.
    user->SetKingdomBaseDataLink(std::make_shared<KingdomBaseData>(5, "North", 1, 1, 1, 1, 1));
    part.SetData(*user, BattleModeType::KingdomBattle);
    EXPECT_EQ(part.kingdomNameLabel()->text(), "North");
    EXPECT_FALSE(part.kingdomMarkItem()->isNoKingdomMarkShown());
}

TEST_F(ScoreViewsTest, TheStripDrawsEachSidesTilesInTheColoursOfTheMode) {
    struct Case {
        BattleModeType mode;
        int rule;
        const char* allies;
        const char* enemies;
    };
    // The league replaces the tile sprites of both sides, while GoldRush replaces the allies'
    // sprite and keeps the ladder's enemy sprite.
    const Case cases[] = {
        {BattleModeType::Ladder, kStarRule, NormalInGameUIScore::ALLY_TILE_NAME, NormalInGameUIScore::ENEMY_TILE_NAME},
        {BattleModeType::League, 3, "loading_ingauge_league_tile_blue", "loading_ingauge_league_tile_red"},
        {BattleModeType::GoldRush, 2, "loading_ingauge_tile_blue_gold", NormalInGameUIScore::ENEMY_TILE_NAME},
    };
    for (const Case& c : cases) {
        Seat(c.mode, c.rule);
        _scene = LoadPlayingScene("SingleInGame");
        auto* score = Widget<NormalInGameUIScore>(_scene, "1_InGameUIRoot/1_Score");
        ASSERT_TRUE(score) << EnumName(c.mode);
        const int positions = static_cast<int>(score->teamScoreState().size());
        // Tiles 1, 2 and the last must be three different tiles, one for each owner and one
        // neutral.
        ASSERT_GE(positions, 3) << EnumName(c.mode);
        SetStars(TeamDirection::TEAM_LEFT, 1);
        SetStars(TeamDirection::TEAM_RIGHT, 1);
        RunFor(0.5, 0.1);
        const auto& tiles = score->tileScoreSpriteList();
        EXPECT_EQ(tiles.at(1)->spriteName, c.allies) << EnumName(c.mode);
        EXPECT_EQ(tiles.at(positions)->spriteName, c.enemies) << EnumName(c.mode);
        EXPECT_EQ(tiles.at(2)->spriteName, NormalInGameUIScore::NONE_TILE_NAME) << EnumName(c.mode);
        // Scene and manager both go before the next case seats another mode, so that its score is
        // built on a battle of its own.
        engine::Engine::Current().Destroy(_scene);
        BattleController::instance()->ReleaseBattleManager();
        Step();
    }
}

TEST_F(ScoreViewsTest, TheScoreStartsCountingWithTheLast181SecondsAndPunchesOnlyNewOwners) {
    Seat(BattleModeType::Ladder, kStarRule);
    // Capturing starts before the scene loads, so a start line logged during loading would be
    // counted too.
    engine::LogCapture log;
    _scene = LoadPlayingScene("SingleInGame", 183);
    auto* score = Widget<NormalInGameUIScore>(_scene, "1_InGameUIRoot/1_Score");
    ASSERT_TRUE(score);
    SetStars(TeamDirection::TEAM_LEFT, 1);
    // The play time is elapsed time at 10,000,000 units a second: 19,000,000 is 1.9 s, and 183 -
    // 1.9 = 181.1 s remain. The check relies on the frames run below not moving this timer, as 1.5
    // s of play would take it past the limit.
    _manager->battleTimer().SetPlayTime(19'000'000);  // 181.1 s left
    RunFor(1.5, 0.1);
    EXPECT_EQ(log.Count("--------------------------------------------Start Update Score UI"), 0);
    EXPECT_EQ(score->alliesTileScore()->text(), "0") << "more than 181 s left: nothing is counted yet";
    // Two seconds elapsed leave exactly 181 s, which pins the limit itself as part of the counting
    // period.
    _manager->battleTimer().SetPlayTime(2 * 10'000'000);  // 181 s left
    RunFor(0.2, 0.1);
    EXPECT_EQ(log.Count("--------------------------------------------Start Update Score UI"), 1);
    EXPECT_EQ(score->alliesTileScore()->text(), "1");

    // A tile that keeps its owner does not punch again when another one changes hands.
    engine::GameObject& first = score->tileScoreSpriteList().at(1)->gameObject();
    // Lets the punch from the first tile finish, so that a component found on it later could only
    // come from a second punch.
    RunFor(1.0, 0.1);
    ASSERT_TRUE(first.GetComponents<engine::TweenPunch>().empty()) << "the first punch is over";
    SetStars(TeamDirection::TEAM_LEFT, 2);
    // Advances one frame at a time and stops as soon as the label turns to 2, so the second tile's
    // punch is still running when it is checked. Ten frames bound the wait if the label never
    // changes.
    for (int frames = 0; frames < 10 && score->alliesTileScore()->text() != "2"; ++frames) RunFor(0.1, 0.1);
    EXPECT_EQ(score->alliesTileScore()->text(), "2");
    EXPECT_TRUE(first.GetComponents<engine::TweenPunch>().empty());
    EXPECT_FALSE(score->tileScoreSpriteList().at(2)->gameObject().GetComponents<engine::TweenPunch>().empty());
}

TEST_F(ScoreViewsTest, AScoreLayoutMissingAPartLogsItOnceAndStillRefreshes) {
    Seat(BattleModeType::Ladder, kStarRule);
    // The strip's node is renamed before the scene is built from the layout, so the view looks for
    // a part that is not there.
    ASSERT_TRUE(RewriteLayout("InGameUI/NormalInGameUIScore.json", "\"name\": \"3_TileStrip\"", "\"name\": \"Strip\""));
    engine::LogCapture log;
    NormalInGameUIScore* score = LoadLadderScore(kStarRule);
    ASSERT_TRUE(score);
    SetStars(TeamDirection::TEAM_LEFT, 2);
    RunFor(1.5, 0.1);
    // Many frames have run by now, so a count of one shows that the missing part is reported once
    // and not at each refresh.
    EXPECT_EQ(log.Count("[NormalInGameUIScore] InitUI, missing part 3"), 1);
    EXPECT_EQ(score->alliesTileScore()->text(), "2") << "the numbers go on without the strip";
}

TEST_F(ScoreViewsTest, AManagerReleasedWhileItsSceneTicksEndsItsScoreAndTheNextBattleCountsAlone) {
    Seat(BattleModeType::Ladder, kStarRule);
    engine::LogCapture log;
    // Far from its last 181 s, the first battle's score waits on its timer frame by frame.
    engine::GameObject* first = LoadPlayingScene("SingleInGame", 300);
    ASSERT_TRUE(Widget<NormalInGameUIScore>(first, "1_InGameUIRoot/1_Score"));
    // The frames that follow run with the first scene alive but its manager gone. If that scene's
    // score survived them, it could pick up the second battle and write a second start line.
    BattleController::instance()->ReleaseBattleManager();
    RunFor(0.5, 0.1);

    NormalInGameUIScore* second = LoadLadderScore(kStarRule);
    ASSERT_TRUE(second);
    SetStars(TeamDirection::TEAM_LEFT, 2);
    RunFor(1.0, 0.1);
    EXPECT_EQ(log.Count("--------------------------------------------Start Update Score UI"), 1)
        << "only the running battle's score counts";
    EXPECT_EQ(second->alliesTileScore()->text(), "2");
}

TEST_F(ScoreViewsTest, TheWaveScoreShowsSeparatorsTheSignOfItsLeadAndTheGapColour) {
    struct Case {
        uint64_t allies, enemies;
        const char* score;
        bool win;
        const char* interval;
        engine::Color colour;
    };
    // The interval is allies minus enemies, with an explicit plus for a lead: 12,345 - 12,000
    // gives +345. A tie counts as a win, shows 0 without a sign and has a colour of its own.
    const Case cases[] = {
        {12345, 12000, "12,345", true, "+345", QVConst::WAVE_SCORE_POSITIVE_INTERVAL_COLOR},
        {12000, 12345, "12,000", false, "-345", QVConst::WAVE_SCORE_NEGATIVE_INTERVAL_COLOR},
        {5000, 5000, "5,000", true, "0", QVConst::WAVE_SCORE_SAME_INTERVAL_COLOR},
        {1234567, 0, "1,234,567", true, "+1,234,567", QVConst::WAVE_SCORE_POSITIVE_INTERVAL_COLOR},
    };
    Seat(BattleModeType::Wave);
    _scene = LoadPlayingScene("WaveInGame");
    auto* score = Widget<WaveIngameUIScore>(_scene, "1_InGameUIRoot/1_Score");
    ASSERT_TRUE(score);
    EXPECT_TRUE(score->damageStatisticsParent()->activeSelf());
    EXPECT_FALSE(score->enemiesBlock().parent->activeSelf()) << "the other team's score shows only in replays";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.score);
        const auto state = WaveIngameUIScore::StateOf(c.allies, c.enemies);
        // Both scores are made signed before the subtraction, since 12,000 - 12,345 in unsigned
        // arithmetic would wrap to a huge positive number. The false picks the allies' block,
        // which is read below. No frames run between the cases, so no refresh overwrites what was
        // drawn.
        score->UpdateUserInfoPart(false, state, c.allies,
                                  static_cast<int64_t>(c.allies) - static_cast<int64_t>(c.enemies));
        const auto& block = score->alliesBlock();
        EXPECT_EQ(block.scoreLabel->text(), c.score);
        EXPECT_EQ(block.winObj->activeSelf(), c.win);
        EXPECT_EQ(block.loseObj->activeSelf(), !c.win);
        EXPECT_EQ(block.intervalLabel->text(), c.interval);
        EXPECT_EQ(block.intervalLabel->color, c.colour);
    }
}

TEST_F(ScoreViewsTest, AWaveReplayShowsBothTeamsScoresAndNoRanking) {
    // A replayed wave battle: each team's score as the recording gives it.
    struct ReplayedWave : testsupport::ScoredManager, TeamBattleScore {
        uint64_t GetTeamBattleScore(TeamDirection team) const override {
            return team == TeamDirection::TEAM_LEFT ? 12000 : 12345;
        }
    };
    // The maker must be in place before the battle starts, as that is when the manager is created.
    // The lambda keeps a plain pointer for the test and hands ownership to its caller.
    BattleController::SingleManagerMaker::Install([this] {
        auto made = BattleManagerBase::Create<ReplayedWave>();
        _manager = made.get();
        return made;
    });
    Seat(BattleModeType::Wave);
    StartBattle(180);
    // The replay mode is set after the battle starts and before the scene is created, so the view
    // is already in a replay when it is built. That is why the scene is created by hand here.
    StorageBattle::instance().SetPlayMode(PlayMode::REPLAY);
    _scene = ResourceLoader::CreatePrefab("scenes/WaveInGame", nullptr, false);
    Step();
    auto* score = Widget<WaveIngameUIScore>(_scene, "1_InGameUIRoot/1_Score");
    ASSERT_TRUE(score);
    RunFor(0.6, 0.1);
    EXPECT_FALSE(score->damageStatisticsParent()->activeSelf());
    ASSERT_TRUE(score->enemiesBlock().parent->activeSelf());
    EXPECT_EQ(score->alliesBlock().scoreLabel->text(), "12,000");
    // The gap is 12,000 - 12,345 = -345 seen from the left team, and the right team gets the same
    // gap with the opposite sign.
    EXPECT_EQ(score->alliesBlock().intervalLabel->text(), "-345");
    EXPECT_TRUE(score->alliesBlock().loseObj->activeSelf());
    EXPECT_EQ(score->enemiesBlock().scoreLabel->text(), "12,345");
    EXPECT_EQ(score->enemiesBlock().intervalLabel->text(), "+345");
    EXPECT_TRUE(score->enemiesBlock().winObj->activeSelf());
}

TEST_F(ScoreViewsTest, TheDamageRankingIsDescendingWithTiesAlliesFirstThenDeckOrder) {
    auto card = [](uint64_t no) { return std::make_shared<CardData>(no, 101, 1, 1, 0, 0, 0, 0); };
    const std::vector<std::shared_ptr<CardData>> allies{card(1), card(2), card(3), card(4)};
    const std::vector<std::shared_ptr<CardData>> enemies{card(11), card(12)};
    // Cards 2 and 11 tie at 100 and the ally goes first; enemy 12 follows with 70. Cards 1 and 4
    // tie at 50 and keep their deck order. A card needs both a place in a deck and damage, so card
    // 3 drops out, and so does number 99 despite its 500.
    const auto ranking = WaveIngameUIScore::DamageRanking(allies, {{1, 50}, {2, 100}, {4, 50}}, enemies,
                                                          {{11, 100}, {12, 70}, {99, 500}});
    std::vector<std::pair<uint64_t, bool>> order;
    for (const auto& entry : ranking) order.emplace_back(entry.card->cardNo(), entry.isEnemy);
    const std::vector<std::pair<uint64_t, bool>> expected{{2, false}, {11, true}, {12, true}, {1, false}, {4, false}};
    EXPECT_EQ(order, expected) << "card 3 scored nothing; 99 is in no deck";
}

TEST_F(ScoreViewsTest, ARankingRowRedrawsItsCardOnlyWhenTheCardOrItsLevelChanges) {
    engine::GameObject* row = ResourceLoader::CreatePrefab("InGameUI/InGameDamageStatisticItem", nullptr, false);
    auto* item = row->GetComponent<InGameDamageStatisticItem>();
    auto card = std::make_shared<CardData>(7, 101, 1, 1, 0, 0, 0, 0);
    // The expected frame name is built from the card's rarity, so the card must have its table
    // row.
    ASSERT_TRUE(card->cardTableData());
    item->SetData(card, 1234, false);
    EXPECT_TRUE(row->activeSelf());
    EXPECT_EQ(
        item->cardFrame()->spriteName, "ingame_Card_Frame_" + [&] {
            std::string rarity = EnumName(card->cardTableData()->rarity());
            // The cast to unsigned char is required because std::tolower has undefined behaviour
            // for negative values other than EOF, and plain char may be signed.
            for (char& c : rarity) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            return rarity;
        }());
    EXPECT_EQ(item->teamTypeIcon()->spriteName, "hp_lv_icon_blue");
    EXPECT_EQ(item->damageLabel()->text(), "1,234");

    // Plants a marker in the frame sprite: if it survives the next call, the card was not redrawn.
    // The accessor returns a const pointer, hence the cast.
    const_cast<engine::UISprite*>(item->cardFrame())->spriteName = "kept";
    // A different object with the same number and level must count as the same card, so the
    // comparison cannot rest on the pointer. Damage and team are still updated, as they change
    // independently of the card.
    item->SetData(std::make_shared<CardData>(7, 101, 1, 1, 0, 0, 0, 0), 20000, true);
    EXPECT_EQ(item->cardFrame()->spriteName, "kept") << "the same card at the same level keeps its frame";
    EXPECT_EQ(item->teamTypeIcon()->spriteName, "hp_lv_icon_red");
    EXPECT_EQ(item->damageLabel()->text(), "20,000");
    item->SetData(std::make_shared<CardData>(7, 101, 2, 1, 0, 0, 0, 0), 20000, true);
    EXPECT_NE(item->cardFrame()->spriteName, "kept") << "a new level redraws the card";
    // Passes a damage and a side that differ from those shown, so an update made in spite of the
    // null card would change the label.
    item->SetData(nullptr, 5, false);
    EXPECT_EQ(item->damageLabel()->text(), "20,000") << "no card changes nothing";
}

// A wave battle whose camps the test scores: each blow lands on the camp of
// the side that takes it, from the card that dealt it.
class ScoredCamp final : public InGamePlacementUnitData {
public:
    // The direction is that of the side being hit, not of the attacker. The summon type makes the
    // damage count as camp damage, which the wave row weighs with its percentage.
    explicit ScoredCamp(TeamDirection team) {
        _teamDirection = team;
        _summonType = UnitSummonType::Camp;
    }
    // The sum per card and the camp's total must grow together, so that the ranking and the team
    // score agree. Repeated blows from one card add up in its entry.
    void Take(uint64_t cardNo, uint64_t damage) {
        _accumulateDamageDataByUnitNoDictionary[cardNo] += damage;
        _accumulateDamage += damage;
    }
    // These overrides give the camp no behaviour of its own: its state stays as it is, and its
    // damage changes only through Take in these tests.
    Object CloneData(Object kept) const override { return kept; }
    UnitState UpdateState(int64_t, int64_t) override { return _curState; }
    void SetStateFunctionList() override {}
};
class ScoredWave : public WaveMultiBattleManager {
public:
    ScoredWave() { _waveTableData = TableWave::GetData(2); }
    // Left empty so that no simulation runs and the scores are exactly those the test has set.
    void UpdateBattle() override {}
    void Play() { _playState = PlayState::PLAYING; }
    // The score a card of `attackers` earns: the sample wave row weighs a camp's damage at 50 %.
    void Score(TeamDirection attackers, uint64_t cardNo, uint64_t score) {
        // Points for one side are stored as damage on the other side's camp.
        const TeamDirection hit =
            attackers == TeamDirection::TEAM_LEFT ? TeamDirection::TEAM_RIGHT : TeamDirection::TEAM_LEFT;
        // The factor undoes the scoring: 500 points become 500 x 200 = 100,000 damage, half of
        // which is 50,000, and the view shows a hundredth of that, 500. An existing camp is
        // reused, which requires that the hit side's placements in this list are ScoredCamp
        // objects, because the cast is unchecked.
        for (auto& placement : _placementUnitDataList)
            if (placement->teamDirection() == hit)
                return static_cast<ScoredCamp&>(*placement).Take(cardNo, score * 200);
        // The first blow on a side creates its camp. The damage is recorded before the pointer is
        // moved into the list, since it is empty afterwards.
        auto camp = std::make_shared<ScoredCamp>(hit);
        camp->Take(cardNo, score * 200);
        _placementUnitDataList.push_back(std::move(camp));
    }
    void SetGuardians(int allies, int enemies) {
        _alliesGuardianCount = allies;
        _enemiesGuardianCount = enemies;
    }
    void DestroyPlacement(TeamDirection team, LineType line) { _placementDestroyedDictionary[team][line] = true; }
};

// The shipped wave scene over a live wave battle that the test scores by hand.
class LiveWaveScoreTest : public ScoreViewsTest {
protected:
    static constexpr int kWaveRule = 2;  // a shipped wave rule, its crystal board on

    WaveIngameUIScore* LoadLiveWaveScore() {
        // The maker stays installed after this method returns and runs again when a test asks for
        // another manager. It therefore captures the fixture, and each run points the member at
        // the newest battle.
        BattleController::SingleManagerMaker::Install([this] {
            auto made = BattleManagerBase::Create<ScoredWave>();
            _wave = made.get();
            return made;
        });
        Seat(BattleModeType::Wave, kWaveRule);
        BattleController::instance()->SetBattleManager(PlayMode::SINGLE);
        // Stays null if the installed maker was not used; returning null lets the caller's
        // assertion stop the test before the pointer is dereferenced.
        if (!_wave) return nullptr;
        _wave->battleTimer().SetTimerForSingle(180'000, 0);
        _wave->Play();
        _scene = ResourceLoader::CreatePrefab("scenes/WaveInGame", nullptr, false);
        Step();
        return Widget<WaveIngameUIScore>(_scene, "1_InGameUIRoot/1_Score");
    }
    // The live wave score once it has drawn the allies' first 500 points; none when it did not.
    WaveIngameUIScore* LoadScoredAt500() {
        // Gives the tests that interrupt the view a known drawn value to start from. Returning
        // null for any other text keeps them from going on with a view that never refreshed.
        WaveIngameUIScore* score = LoadLiveWaveScore();
        if (!score) return nullptr;
        _wave->Score(TeamDirection::TEAM_LEFT, 1, 500);
        // The wave view refreshes every half second, so 0.6 s covers one refresh.
        RunFor(0.6, 0.1);
        return score->alliesBlock().scoreLabel->text() == "500" ? score : nullptr;
    }
    // Does not own the battle. It dangles once the controller releases the manager, until the
    // maker stores the next one.
    ScoredWave* _wave = nullptr;
};

// Hidden, the score stops refreshing; shown again, its refresh starts anew.
TEST_F(LiveWaveScoreTest, AHiddenWaveScoreStopsAndShownAgainRefreshesAnew) {
    WaveIngameUIScore* score = LoadScoredAt500();
    ASSERT_TRUE(score);

    score->gameObject().SetActive(false);
    // Scored while the view is hidden. The camp keeps the sum, so nothing is lost: once shown
    // again, the view reads 500 + 700 = 1,200.
    _wave->Score(TeamDirection::TEAM_LEFT, 1, 700);
    RunFor(1.0, 0.1);
    EXPECT_EQ(score->alliesBlock().scoreLabel->text(), "500") << "a hidden view is not refreshed";
    score->gameObject().SetActive(true);
    RunFor(0.6, 0.1);
    EXPECT_EQ(score->alliesBlock().scoreLabel->text(), "1,200");
}

// The wave view's own crystal board: each side's crystals by that side's
// destroyed placements, hidden while the guardian counts are equal.
TEST_F(LiveWaveScoreTest, TheWaveCrystalsShowEachSidesPlacementsLeft) {
    WaveIngameUIScore* score = LoadLiveWaveScore();
    ASSERT_TRUE(score);
    _wave->SetGuardians(2, 1);
    _wave->DestroyPlacement(TeamDirection::TEAM_LEFT, LineType::Top);
    _wave->DestroyPlacement(TeamDirection::TEAM_RIGHT, LineType::Top);
    _wave->DestroyPlacement(TeamDirection::TEAM_RIGHT, LineType::Bottom);
    RunFor(0.6, 0.1);
    ASSERT_TRUE(score->crystalScoreParent()->activeSelf());
    const char* kCrystals = "1_TopAnchor/100_Directing/3_CrystalScore/";
    struct Crystal {
        const char* path;
        bool shown;
    };
    // The allies have lost one of three placements, so crystal 2 is the last one shown. The
    // enemies have lost two, so just crystal 1 remains. Checking the crystals on both sides of
    // each boundary pins the exact count and catches swapped sides.
    for (const Crystal& crystal : {Crystal{"1_Allies/2_Crystal", true}, Crystal{"1_Allies/3_Crystal", false},
                                   Crystal{"2_Enemies/1_Crystal", true}, Crystal{"2_Enemies/2_Crystal", false}}) {
        SCOPED_TRACE(crystal.path);
        engine::GameObject* shown = Part((std::string(kCrystals) + crystal.path).c_str());
        ASSERT_TRUE(shown);
        EXPECT_EQ(shown->activeSelf(), crystal.shown);
    }

    _wave->SetGuardians(1, 1);
    RunFor(0.5, 0.1);
    EXPECT_FALSE(score->crystalScoreParent()->activeSelf()) << "equal guardians hide the crystals";
}

// A rule without a crystal board: the board, which no refresh draws, is hidden
// rather than left standing full over the placements that fall.
TEST_F(LiveWaveScoreTest, ARuleWithoutCrystalBoardHidesTheCrystals) {
    // The sheet is changed first and the loaded table data dropped afterwards, so that the battle
    // set up below works with the edited rule.
    EditSheetCell("tabledata/250_BattleRule", kWaveRule, "crystalBoard", "0");
    Reset();
    TableCustomDataManager::ClearTableCustomDataList();
    WaveIngameUIScore* score = LoadLiveWaveScore();
    ASSERT_TRUE(score);
    // The same kind of state that shows the board under the unedited rule: unequal guardians and a
    // fallen placement. A hidden board can then be put down to the rule alone.
    _wave->SetGuardians(2, 1);
    _wave->DestroyPlacement(TeamDirection::TEAM_LEFT, LineType::Top);
    RunFor(0.6, 0.1);
    // Asks for visibility in the hierarchy, so hiding a parent of the board satisfies it as well.
    EXPECT_FALSE(score->crystalScoreParent()->activeInHierarchy());
}

// A battle given a new manager while its scene stays (a replay played again,
// a rejoin): the score reads the running manager, never the one released.
TEST_F(LiveWaveScoreTest, AManagerReplacedUnderTheScoreIsNotReadAgain) {
    WaveIngameUIScore* score = LoadScoredAt500();
    ASSERT_TRUE(score);

    // Kept just to compare addresses; the object behind it is released on the next line and must
    // not be dereferenced.
    ScoredWave* first = _wave;
    BattleController::instance()->ReleaseBattleManager();
    BattleController::instance()->SetBattleManager(PlayMode::SINGLE);
    ASSERT_NE(_wave, first);
    // The loader prepared the first manager only, so the new one needs its own timer and playing
    // state.
    _wave->battleTimer().SetTimerForSingle(180'000, 0);
    _wave->Play();
    _wave->Score(TeamDirection::TEAM_LEFT, 1, 700);
    RunFor(0.6, 0.1);
    // The first battle's 500 points went with its manager. A view still holding the old battle
    // would not arrive at 700, and one that added both would show 1,200.
    EXPECT_EQ(score->alliesBlock().scoreLabel->text(), "700");
}

// The live wave score's ranking panel: refreshed only while open, best first,
// as many as it has rows.
TEST_F(ScoreViewsTest, TheRankingPanelRefreshesWhileOpenWithTheBestCardsItHasRowsFor) {
    // The factor 200 used for scoring fits this percentage alone; at 100 every displayed score
    // would be twice the points given.
    ASSERT_EQ(TableWave::GetData(2)->castleDamagePercentage(), 50);
    ScoredWave* wave = nullptr;
    BattleController::SingleManagerMaker::Install([&] {
        auto made = BattleManagerBase::Create<ScoredWave>();
        wave = made.get();
        return made;
    });
    Seat(BattleModeType::Wave);
    auto deck = [](std::vector<uint64_t> numbers) {
        auto cards = std::make_shared<InGameDeckData>();
        for (uint64_t no : numbers) cards->AddCard(no, std::make_shared<CardData>(no, 101, 1, 1, 0, 0, 0, 0));
        return cards;
    };
    StorageBattle& storage = StorageBattle::instance();
    // The decks are linked after seating, which provides the users that front() needs, and before
    // the manager and scene are created. The ranking takes its cards from these decks.
    storage.GetAlliesUserList()->front()->SetInGameUserDataLink(std::make_shared<InGameUserData>(
        Protocol::UserType::PLAYER, TeamDirection::TEAM_LEFT, deck({1, 2, 3, 4, 5})));
    storage.GetEnemiesList()->front()->SetInGameUserDataLink(std::make_shared<InGameUserData>(
        Protocol::UserType::PLAYER, TeamDirection::TEAM_RIGHT, deck({11, 12, 13})));
    BattleController::instance()->SetBattleManager(PlayMode::SINGLE);
    ASSERT_TRUE(wave);
    wave->battleTimer().SetTimerForSingle(180'000, 0);
    wave->Play();
    _scene = ResourceLoader::CreatePrefab("scenes/WaveInGame", nullptr, false);
    Step();
    auto* score = Widget<WaveIngameUIScore>(_scene, "1_InGameUIRoot/1_Score");
    ASSERT_TRUE(score);
    const auto& rows = score->damageStatisticsItemList();
    ASSERT_EQ(rows.size(), 6u);
    // Seven cards score for six rows, so one must be left out. The allies reach 500 + 900 + 900 +
    // 100 = 2,400 and the enemies 900 + 50 + 300 = 1,250, which makes the lead 1,150.
    for (auto [cardNo, points] : {std::pair<uint64_t, uint64_t>{1, 500}, {2, 900}, {4, 900}, {5, 100}})
        wave->Score(TeamDirection::TEAM_LEFT, cardNo, points);
    for (auto [cardNo, points] : {std::pair<uint64_t, uint64_t>{11, 900}, {12, 50}, {13, 300}})
        wave->Score(TeamDirection::TEAM_RIGHT, cardNo, points);

    RunFor(0.6, 0.1);
    EXPECT_EQ(score->alliesBlock().scoreLabel->text(), "2,400");
    EXPECT_EQ(score->alliesBlock().intervalLabel->text(), "+1,150");
    for (const InGameDamageStatisticItem* row : rows) EXPECT_FALSE(row->cardData()) << "the closed panel is left alone";

    Part("2_BottomAnchor/100_Directing/201_DamageStatistics/1_Open")->GetComponent<engine::UIButton>()->OnPointerClick();
    ASSERT_TRUE(score->isDamageStatisticsUIActive());
    RunFor(0.5, 0.1);
    struct Shown {
        uint64_t cardNo;
        const char* damage;
        const char* team;
    };
    // Three cards tie at 900: allies 2 and 4 in deck order, then enemy 11. The others follow by
    // points, whichever side they belong to.
    const Shown expected[] = {{2, "900", "blue"}, {4, "900", "blue"}, {11, "900", "red"},
                              {1, "500", "blue"}, {13, "300", "red"}, {5, "100", "blue"}};
    for (size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(i);
        ASSERT_TRUE(rows[i]->gameObject().activeSelf());
        ASSERT_TRUE(rows[i]->cardData());
        EXPECT_EQ(rows[i]->cardData()->cardNo(), expected[i].cardNo);
        EXPECT_EQ(rows[i]->damageLabel()->text(), expected[i].damage);
        EXPECT_EQ(rows[i]->teamTypeIcon()->spriteName, std::string("hp_lv_icon_") + expected[i].team);
    }
    // Card 12's 50 finds no row; card 3 never scored.

    Part("2_BottomAnchor/100_Directing/201_DamageStatistics/2_Panel/10_Close")
        ->GetComponent<engine::UIButton>()
        ->OnPointerClick();
    EXPECT_FALSE(score->isDamageStatisticsUIActive());
    // Lifts card 12 from 50 to 5,050, enough for first place. The closed panel must not show this,
    // so the change becomes visible only after reopening.
    wave->Score(TeamDirection::TEAM_RIGHT, 12, 5000);
    RunFor(0.5, 0.1);
    EXPECT_EQ(rows[0]->cardData()->cardNo(), 2u) << "a closed panel keeps the ranking it last showed";
    Part("2_BottomAnchor/100_Directing/201_DamageStatistics/1_Open")->GetComponent<engine::UIButton>()->OnPointerClick();
    RunFor(0.5, 0.1);
    EXPECT_EQ(rows[0]->cardData()->cardNo(), 12u) << "opened again, the next refresh ranks anew";
    EXPECT_EQ(rows[0]->damageLabel()->text(), "5,050");
}

// Another kind of battle under the wave score: its line at every refresh, and nothing drawn.
TEST_F(ScoreViewsTest, AWaveScoreUnderAnotherBattleLogsEachRefreshAndDrawsNothing) {
    // No wave manager is installed here, so the view finds a battle of a kind it cannot read its
    // scores from.
    Seat(BattleModeType::Wave);
    _scene = LoadPlayingScene("WaveInGame");
    auto* score = Widget<WaveIngameUIScore>(_scene, "1_InGameUIRoot/1_Score");
    ASSERT_TRUE(score);
    const std::string before = score->alliesBlock().scoreLabel->text();
    // Capturing starts after the scene has loaded, so the count covers just the 1.1 s run below,
    // which holds two half-second refreshes.
    engine::LogCapture log;
    RunFor(1.1, 0.1);
    EXPECT_EQ(log.Count("[WaveInGameUIScore] UpdateUI, waveMultiBattleManager is null"), 2);
    EXPECT_EQ(score->alliesBlock().scoreLabel->text(), before);
}

TEST_F(ScoreViewsTest, TheRaidCountEndsAtTheRoundedDamageWithTheColourOfItsSize) {
    struct Case {
        int start;
        uint64_t accumulateDamage;
        float frameSeconds;
        const char* final;
    };
    // The result is the damage divided by 100 and rounded: 123,456 gives 1,235 and 49 gives 0. The
    // colour follows the counting frames rather than the result: 100,000 covered in a single long
    // frame ends at 1,000 in the lowest colour, while a count that starts at 1,000 ends in the
    // next one.
    const Case cases[] = {
        {0, 123'456, 1.0f / 30, "[FF7400]1,235"}, {0, 99'900, 1.0f / 30, "[FFECBD]999"},
        {0, 100'000, 1.0f, "[FFECBD]1,000"},  // no counting frame showed more than 999
        {1000, 200'000, 1.0f, "[FF7400]2,000"},   {0, 1'500'000, 1.0f / 30, "[FA0002]15,000"},
        {0, 49, 1.0f / 30, "[FFECBD]0"},
    };
    for (const Case& c : cases) {
        WorldRaidIngameUIScore::DamageCount count(c.start, c.accumulateDamage);
        int frames = 0;
        // The limit of 100 frames keeps a count that never finishes from hanging the test.
        while (!count.isDone() && frames < 100) {
            count.Frame(c.frameSeconds);
            ++frames;
        }
        EXPECT_EQ(count.Final(), c.final) << c.accumulateDamage;
        // The frame count applies to the short frames alone: 1.25 / 3 s is 12.5 frames at 30 a
        // second, so the 13th ends the count. A frame of one second outlasts the whole count.
        if (c.frameSeconds < 0.1f) {
            EXPECT_EQ(frames, 13) << "the count lasts 1.25 / 3 s";
        }
    }
}

// At 24 frames a second the count's first step is a tenth of the way exactly
// when worked out as frame time × 3 / 1.25; a step of frame time × 2.4 lands a
// hair above it and its ceiling one point higher.
TEST_F(ScoreViewsTest, TheRaidCountsFirstStepAtTwentyFourFramesASecondIsATenthOfTheWay) {
    // 120,000 damage counts up to 1,200, so a tenth of the way is exactly 120. A step a hair
    // longer would be rounded up to 121.
    WorldRaidIngameUIScore::DamageCount count(0, 120'000);
    count.Frame(1.0f / 24);
    EXPECT_EQ(count.shownValue(), 120);
}

TEST_F(ScoreViewsTest, TheWorldRaidScoreShowsTheBossAndThePlayerWithoutKingdomOrTrophies) {
    Seat(BattleModeType::WorldRaid);
    WorldRaidIngameUIScore* score = LoadRaidScore();
    ASSERT_TRUE(score);
    EXPECT_EQ(score->bossInfoPart().nickNameLabel()->text(), "[b]rival") << "a nickname is drawn as it came";
    EXPECT_EQ(score->bossInfoPart().icon()->spriteName, WorldRaidIngameUIScore::BossInfoPart::NORMAL);
    EXPECT_FALSE(score->alliesInfoPart().middleParent()->activeSelf());
    EXPECT_FALSE(score->alliesInfoPart().bottomParent()->activeSelf());
}

TEST_F(ScoreViewsTest, AWorldRaidWithoutSeatedUsersStillBuildsItsScore) {
    Seat(BattleModeType::WorldRaid);
    // Replaces the room data after seating with an empty user list, so the view is built with
    // neither a boss user nor a player to read from.
    StorageBattle::instance().SetRoomData(1, 0, {}, 1);
    WorldRaidIngameUIScore* score = LoadRaidScore();
    ASSERT_TRUE(score);
    EXPECT_EQ(score->bossInfoPart().nickNameLabel()->text(), "") << "no boss user, no name";
}

}  // namespace
