/*
 * Shows the wave battle's result view with made-up players and scores, lets game time pass, and
 * reads labels, marks, flags and badges back by their path in the layout. The fixture builds one
 * closed view before each test; Show opens it and hands over the result, and RunFor moves its
 * timed directing on. The checks follow that timeline: the opening direction at about 1 s, titles
 * and score panel by 4.2 s, streak badges and buttons by 5.2 s. Tests that compare several results
 * build a new view for each, and log captures catch what the view reports but does not draw.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "BattleUIFixture.h"
#include "battleui/BattleInterfaceComponents.h"
#include "battleui/ResultPages.h"
#include "battleui/WaveInGameUIBattleResult.h"
#include "cards/CardComponents.h"
#include "engine/Log.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Widgets.h"
#include "framework/Debug.h"
#include "framework/Enum.h"
#include "framework/QVConfigHandler.h"
#include "framework/ResourceLoader.h"
#include "framework/enums/PlayMode.h"
#include "framework/enums/GameResult.h"
#include "framework/enums/LadderTier.h"
#include "modes/LeagueInfoItem.h"
#include "state/StorageBattle.h"
#include "state/CardRecords.h"
#include "widgets/CommonWidgets.h"

namespace {

using namespace krov;

// Holds the view under test and the helpers that read it. Paths are relative to the view's root
// object, so a renamed object in the layout breaks the tests that name it.
class WaveResultTest : public testsupport::BattleUIFixture {
protected:
    // The order matters: component types are registered and the layouts copied before NewView,
    // which creates the view from its prefab and fetches the result component from it.
    void SetUp() override {
        BattleUIFixture::SetUp();
        RegisterCommonWidgetComponents();
        RegisterCardComponents();
        RegisterBattleInterfaceComponents();
        // Besides the view's own layout, the list holds those of nested parts. The trophy rows'
        // layout, ArenaLeagueCardInfo, is needed only once a result is shown, which a later test
        // uses by deleting it after this set-up.
        for (const char* layout : {"InGameUI/WaveInGameUIBattleResult", "ListItem/MiniDamageStatisticsItem",
                                   "ListItem/ArenaLeagueCardInfo", "UIUnitCard/SummonCard",
                                   "UIComponentPrefab/CardRankGauge"})
            CopyRepositoryFile(std::string(layout) + ".json");
        NewView();
    }
    // Points _view at a newly made view, initialised and then inactive, as Show expects it. Loops
    // call it for each case so that texts, marks and badge scales left by one result cannot pass
    // for those of the next.
    void NewView() {
        _view = ResourceLoader::CreatePrefab("InGameUI/WaveInGameUIBattleResult", nullptr, false)
                    ->GetComponent<WaveInGameUIBattleResult>();
        _view->Initialize();
        _view->gameObject().SetActive(false);
    }
    // A wave player with cards 1 to 3, placed in waves 1 (cards 1, 2) and 2 (card 3).
    static std::shared_ptr<UserData> Player(const char* nick, int winningStreak, int location = 0) {
        // The user carries the nickname, flag location and winning streak. The deck and waves hang
        // on the in-battle data linked to it below.
        auto user =
            std::make_shared<UserData>(1, nick, "", 1, location, LadderTier::NONE, 0, UserData::kNoMaxTier, winningStreak);
        auto deck = std::make_shared<InGameDeckData>();
        for (int no = 1; no <= 3; ++no) deck->AddCard(no, std::make_shared<CardData>(no, 105, 1, 1, 0, 0, 0, 0));
        auto inGame = std::make_shared<InGameUserData>(Protocol::UserType::PLAYER, Protocol::TeamDirection::TEAM_LEFT, deck);
        Protocol::WaveInfo first, second;
        first.WaveNo = 1;
        first.CardNos = {1, 2};
        second.WaveNo = 2;
        second.CardNos = {3};
        // The trophy page lists cards by wave from this data, and the numbers match those of the
        // deck above. A user without it is logged and gets no wave list, as a later test checks.
        inGame->SetWaveSpawnData({first, second});
        user->SetInGameUserDataLink(inGame);
        return user;
    }
    // Shows a result with fixed inputs: streaks of 3 and 2, scores 5200 and 4000 (a gap of 1,200)
    // and a reward of 4 trophies for card 1 alone. The first score is the winner's, not the
    // allies': on a loss the allies show 4,000. In a draw the allies show the first.
    void Show(GameResult result, int trophy, int additional = 0) {
        Protocol::CardTrophyReward reward;
        reward.CardNo = 1;
        reward.Trophy = 4;
        _view->OpenView();
        _view->SetWaveBattleResultView(result, Player("me", 3), Player("[b]them", 2), false, false, {}, 5200, 4000, trophy,
                                       additional, {reward});
    }
    // Shown, Text and Colour use the result without checking it, so a path must name an object the
    // layout has, and for the last two one with a UILabel.
    engine::GameObject* Find(const std::string& path) const { return _view->gameObject().Find(path); }
    // Asks only for the named object's own flag; whether its parents are active is not looked at.
    bool Shown(const std::string& path) const { return Find(path)->activeSelf(); }
    std::string Text(const std::string& path) const { return Find(path)->GetComponent<engine::UILabel>()->text(); }
    engine::Color Colour(const std::string& path) const { return Find(path)->GetComponent<engine::UILabel>()->color; }
    bool OkShown() const { return _view->okBtn()->gameObject().activeSelf(); }

    WaveInGameUIBattleResult* _view = nullptr;
};

// The winner's name follows "winner_" even when it is empty; only a wave battle keeps it.
TEST_F(WaveResultTest, AWaveBattleExportsItsPlayLogUnderTheWinnersName) {
    QVConfigHandler::instance().configData().devMode = 5;  // a QA build keeps the play log
    struct Case {
        PlayMode playMode;
        GameResult result;
        const char* alliesName;
        const char* enemiesName;
        const char* fileEnd;  // none: no log
    };
    // A win names the allies, while a draw and a loss name the enemies, so a loss to enemies
    // without a name ends in a bare "_winner_". An exception draw has no winner part at all and
    // ends in its underscore.
    for (const Case& c : {Case{PlayMode::WAVE_BATTLE, GameResult::Win, "Kim", "Lee", "_winner_Kim"},
                          Case{PlayMode::WAVE_BATTLE, GameResult::Draw, "Kim", "Lee", "_winner_Lee"},
                          Case{PlayMode::WAVE_BATTLE, GameResult::Lose, "Kim", "", "_winner_"},
                          Case{PlayMode::WAVE_BATTLE, GameResult::ExceptionDraw, "Kim", "Lee", "_"},
                          Case{PlayMode::REPLAY, GameResult::Win, "Kim", "Lee", nullptr}}) {
        SCOPED_TRACE(c.fileEnd ? c.fileEnd : "a replay");
        StorageBattle::instance().SetPlayMode(c.playMode);
        // Emptied for each case, so the one file counted below is this case's own and the replay
        // case can show that none was written.
        std::filesystem::remove_all(Debug::PlayLogFolder());
        NewView();
        _view->OpenView();
        _view->SetWaveBattleResultView(c.result, Player(c.alliesName, 0), Player(c.enemiesName, 0), false, false, {}, 1,
                                       0, 0, 0, {});
        std::vector<std::string> files;
        // Iterating a folder that does not exist throws, and a case that writes no log may leave
        // none, so it is asked for first.
        if (std::filesystem::exists(Debug::PlayLogFolder()))
            for (auto& entry : std::filesystem::directory_iterator(Debug::PlayLogFolder()))
                files.push_back(entry.path().filename().string());
        if (!c.fileEnd) {
            EXPECT_TRUE(files.empty());
            continue;
        }
        ASSERT_EQ(files.size(), 1u);
        // The second half matters for the exception draw: a name ending in "_winner_" also ends in
        // "_", and is turned down because it ends in "winner_".
        EXPECT_TRUE(files[0].ends_with(c.fileEnd) && !files[0].ends_with(std::string("winner") + c.fileEnd))
            << files[0];
    }
}

// The shipped layout shows no title and no trophy over the opening direction.
TEST_F(WaveResultTest, TheTitlesAndTheTrophyWaitForTheScorePanel) {
    Show(GameResult::Lose, 0);
    // The steps add up: the checks fall at 0, 1.1 and 3.9 s after the result was set, the last one
    // just before the panel is due.
    for (const double seconds : {0.0, 1.1, 2.8}) {
        RunFor(seconds);
        for (const char* title : {"101_Win", "102_Lose", "103_Draw", "104_ExceptionDraw", "113_Trophy"})
            EXPECT_FALSE(Shown(title)) << title;
    }
    RunFor(1.0);
    EXPECT_TRUE(Shown("102_Lose"));
    EXPECT_FALSE(Shown("101_Win"));
    EXPECT_TRUE(Shown("113_Trophy"));
    // No trophies gained or lost reads as a bare "0", where a gain of 12 gets a plus sign.
    EXPECT_EQ(Text("113_Trophy"), "0");
}

// The shipped country table has row 2 (flag_us) and no row 77.
TEST_F(WaveResultTest, EachTeamShowsItsLocationsFlagAndALocationWithoutARowIsLoggedAndShowsNone) {
    auto* enemyFlag = Find("111_ScoreInfo/2_Enemies/6_Flag")->GetComponent<engine::UISprite>();
    enemyFlag->spriteName = "flag_kr";  // left from an earlier showing
    // Has to exist before the result is set, since it must already be listening when the missing
    // row is reported.
    engine::LogCapture log;
    _view->OpenView();
    // The allies get location 2 and the enemies 77, so one showing covers both a row found and a
    // row missing.
    _view->SetWaveBattleResultView(GameResult::Win, Player("me", 0, 2), Player("them", 0, 77), false, false, {}, 10, 5, 1,
                                   0, {});
    RunFor(4.2);
    EXPECT_EQ(Find("111_ScoreInfo/1_Allies/6_Flag")->GetComponent<engine::UISprite>()->spriteName, "flag_us");
    EXPECT_EQ(enemyFlag->spriteName, "");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "The key is not valid : 77"));
}

// Follows one win through its whole timeline, with checks at 1.1, 4.2, 5.2 and 5.7 s, then opens
// and closes the trophy page.
TEST_F(WaveResultTest, AWinFillsThePanelRaisesTheStreakAndOffersThePages) {
    Show(GameResult::CastleWin, 12);
    RunFor(1.1);
    EXPECT_TRUE(Shown("105_WinResult")) << "a castle win directs like a win";
    RunFor(3.1);
    EXPECT_TRUE(Shown("101_Win"));
    EXPECT_EQ(Text("111_ScoreInfo/1_Allies/1_Score"), "5,200");
    EXPECT_EQ(Text("111_ScoreInfo/1_Allies/4_Interval"), "+1,200");
    // A gain is told by its low red, 45 of 255; the loss test expects 235 for a negative gap.
    EXPECT_FLOAT_EQ(Colour("111_ScoreInfo/1_Allies/4_Interval").r, 45 / 255.0f);
    EXPECT_EQ(Text("111_ScoreInfo/2_Enemies/1_Score"), "4,000");
    EXPECT_EQ(Text("111_ScoreInfo/2_Enemies/4_Interval"), "-1,200");
    EXPECT_EQ(Text("111_ScoreInfo/2_Enemies/5_NickName"), "[b]them") << "a nickname is drawn as it came";
    EXPECT_TRUE(Shown("111_ScoreInfo/1_Allies/2_WinMark"));
    EXPECT_TRUE(Shown("111_ScoreInfo/2_Enemies/3_LoseMark"));
    EXPECT_EQ(Text("113_Trophy"), "+12");
    EXPECT_FALSE(Shown("114_TrophyAdditional"));
    // At 4.2 s the panel still shows the streak from before this battle. A second later it has
    // gone from 3 to 4, and only then is the OK button offered.
    EXPECT_EQ(Text("111_ScoreInfo/1_Allies/8_WinningStreak/1_Count"), "3");
    EXPECT_FALSE(OkShown());
    RunFor(1.0);
    EXPECT_EQ(Text("111_ScoreInfo/1_Allies/8_WinningStreak/1_Count"), "4");
    EXPECT_TRUE(OkShown());
    EXPECT_TRUE(Shown("131_AdditionalButtons"));
    RunFor(0.5);
    EXPECT_FLOAT_EQ(Find("111_ScoreInfo/1_Allies/8_WinningStreak")->localScale().x, 1);
    EXPECT_FLOAT_EQ(Find("111_ScoreInfo/2_Enemies/8_WinningStreak")->localScale().x, 0) << "the loser's badge shrinks away";

    // The trophy page: wave 1 lists only the rewarded card, wave 2 nothing.
    const auto& waves = _view->trophyResultPage()->trophyResultList();
    // The list may hold more entries than the player has waves, so only a lower bound is asked.
    // Entries count from 0 and wave numbers from 1: entry 1 is labelled "2".
    ASSERT_GE(waves.size(), 2u);
    // Wave 1 holds cards 1 and 2, but only card 1 has a reward, so one row is made.
    ASSERT_EQ(waves[0].leagueInfoItemList().size(), 1u);
    EXPECT_EQ(waves[0].leagueInfoItemList()[0]->trophyDelta()->text(), "+4");
    EXPECT_TRUE(waves[1].leagueInfoItemList().empty());
    EXPECT_EQ(waves[1].waveNoLabel()->text(), "2");

    // The OK button is hidden while the trophy page is open and comes back when the page is
    // closed.
    Find("131_AdditionalButtons/1_TrophyButton")->GetComponent<engine::UIButton>()->OnPointerClick();
    EXPECT_FALSE(OkShown());
    _view->trophyResultPage()->exitButton()->OnPointerClick();
    EXPECT_TRUE(OkShown());
}

// The trophy page drawn again once it has been shown: the rows it adds are
// laid out in the wave's grid, not left on top of the first one.
TEST_F(WaveResultTest, ATrophyPanelDrawnAgainLaysItsAddedRowsOut) {
    Show(GameResult::Win, 12);
    RunFor(5.0);
    engine::UIButton* trophyButton = Find("131_AdditionalButtons/1_TrophyButton")->GetComponent<engine::UIButton>();
    WaveResultTrophyResultPage& page = *_view->trophyResultPage();
    // Opening the page, running a frame and closing it gives its single first row a finished
    // layout before new data arrives.
    trophyButton->OnPointerClick();
    Step();
    page.exitButton()->OnPointerClick();

    Protocol::CardTrophyReward reward;
    reward.Trophy = 4;
    auto card = std::make_shared<CardData>(1, 105, 1, 1, 0, 0, 0, 0);
    // One wave with the same card twice. The first showing gave this wave one row, so the second
    // row has to be added to a grid already laid out.
    const std::vector<WaveResultTrophyResultPage::WaveTrophyResultData> waves{{1, {{card, reward}, {card, reward}}, true}};
    // The page is handed a pointer, so the list stays in scope until the rows have been checked.
    page.SetData(&waves);
    trophyButton->OnPointerClick();
    // The frame gives the grid its chance to place the rows before their positions are compared.
    Step();
    const auto& rows = page.trophyResultList()[0].leagueInfoItemList();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_NE(rows[0]->gameObject().localPosition(), rows[1]->gameObject().localPosition());
}

// Without the trophy row's layout a wave's rewarded cards are logged and
// the panel shows its wave number only.
TEST_F(WaveResultTest, WithoutTheTrophyRowLayoutAWavesCardsAreLoggedAndItsNumberShows) {
    // Removed after SetUp has built the view, so the view itself is whole and only the making of
    // rows fails.
    std::filesystem::remove(dataDir().path() + "/ListItem/ArenaLeagueCardInfo.json");
    engine::LogCapture log;
    // No time is run afterwards: the trophy page is filled while the result is being set, not when
    // the panel appears or its button is pressed.
    Show(GameResult::Win, 12);
    EXPECT_TRUE(log.Contains("[WaveTrophyResult] SetLeagueInfoList, no row from ListItem/ArenaLeagueCardInfo"));
    const auto& waves = _view->trophyResultPage()->trophyResultList();
    ASSERT_GE(waves.size(), 1u);
    EXPECT_TRUE(waves[0].leagueInfoItemList().empty());
    EXPECT_EQ(waves[0].waveNoLabel()->text(), "1");
}

// A player without in-battle data, or without the map of its waves, is logged.
TEST_F(WaveResultTest, APlayerWithoutInBattleDataOrWaveMapIsLogged) {
    auto noInGame = std::make_shared<UserData>(1, "me", "", 1, 0, LadderTier::NONE, 0, UserData::kNoMaxTier, 0);
    auto noWaves = std::make_shared<UserData>(1, "me", "", 1, 0, LadderTier::NONE, 0, UserData::kNoMaxTier, 0);
    // In-battle data with an empty deck and no SetWaveSpawnData call, so the first check passes
    // and the one for the wave map fails.
    noWaves->SetInGameUserDataLink(std::make_shared<InGameUserData>(
        Protocol::UserType::PLAYER, Protocol::TeamDirection::TEAM_LEFT, std::make_shared<InGameDeckData>()));
    struct Case {
        std::shared_ptr<UserData> user;
        const char* logged;
    };
    for (const Case& c :
         {Case{noInGame, "[WaveInGameUIBattleResult] SetTrophyResultPageData, userData.inGameUserData is null"},
          Case{noWaves, "[WaveInGameUIBattleResult] SetTrophyResultPageData, waveSpawnCardNoListDictionary is null"}}) {
        SCOPED_TRACE(c.logged);
        // A new capture for each case keeps the first user's message from counting for the second.
        engine::LogCapture log;
        // Called directly on the closed view, since the errors come from this step alone and need
        // no directing.
        _view->SetTrophyResultPageData(c.user, {}, false);
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, c.logged));
    }
}

// Covers the two results in which the allies get the lose mark: a loss swaps the scores and signs,
// and an exception draw replaces scores and gaps with dashes.
TEST_F(WaveResultTest, ALossAndAnExceptionDrawFillThePanelByTheirRows) {
    Show(GameResult::Lose, -5, 2);
    RunFor(4.2);
    EXPECT_TRUE(Shown("102_Lose"));
    EXPECT_EQ(Text("111_ScoreInfo/1_Allies/1_Score"), "4,000");
    EXPECT_EQ(Text("111_ScoreInfo/1_Allies/4_Interval"), "-1,200");
    EXPECT_FLOAT_EQ(Colour("111_ScoreInfo/1_Allies/4_Interval").r, 235 / 255.0f);
    EXPECT_EQ(Text("111_ScoreInfo/2_Enemies/4_Interval"), "+1,200");
    EXPECT_EQ(Text("113_Trophy"), "-5");
    EXPECT_TRUE(Shown("114_TrophyAdditional"));
    // The additional trophies, 2 here, stand in brackets behind a colour tag. With 0, as in the
    // win test, the label is hidden.
    EXPECT_EQ(Text("114_TrophyAdditional"), "([FFDA50]2)");

    // A new view, so that the scores and the additional trophies of the loss cannot linger under
    // the exception draw.
    NewView();
    Show(GameResult::ExceptionDraw, 0);
    RunFor(4.2);
    EXPECT_TRUE(Shown("104_ExceptionDraw"));
    for (const char* label : {"1_Allies/1_Score", "1_Allies/4_Interval", "2_Enemies/1_Score", "2_Enemies/4_Interval"})
        EXPECT_EQ(Text(std::string("111_ScoreInfo/") + label), "-") << label;
    // The marks are uneven here: the allies get the lose mark, while the enemies get neither.
    EXPECT_TRUE(Shown("111_ScoreInfo/1_Allies/3_LoseMark"));
    EXPECT_FALSE(Shown("111_ScoreInfo/2_Enemies/2_WinMark"));
    EXPECT_FALSE(Shown("111_ScoreInfo/2_Enemies/3_LoseMark"));
    EXPECT_EQ(Text("113_Trophy"), "0");
    // Reaches 5.2 s, the moment at which a win has already raised the count to 4.
    RunFor(1.0);
    EXPECT_EQ(Text("111_ScoreInfo/1_Allies/8_WinningStreak/1_Count"), "3") << "a draw leaves the badges";
}

// A draw fills both sides with the win mark and the bare gap, and leaves the
// badges; a result outside the known ones directs nothing and plays none of
// the outcome music, only the result music after it, keeps the panel as
// the layout has it and, being no draw, moves the badges as for a tie: the
// enemies' stays at its count and grows back, the allies' shrinks away.
TEST_F(WaveResultTest, ADrawKeepsTheBadgesAndAnUnknownResultDirectsNothingButMovesThem) {
    struct Case {
        GameResult result;
        const char* direction;  // none: no direction shows
        const char* music;      // the outcome's music; none: no outcome music plays
        const char* title;      // none: every title stays hidden
        float alliesBadgeScale;
        float enemiesBadgeScale;
    };
    for (const Case& c : {Case{GameResult::Draw, "107_DrawResult", "ingame_draw_bgm", "103_Draw", 1, 1},
                          Case{GameResult::NONE, nullptr, nullptr, nullptr, 0, 1}}) {
        SCOPED_TRACE(EnumName(c.result));
        NewView();
        engine::LogCapture log;
        Show(c.result, 0);
        RunFor(1.1);
        // Exactly the expected direction may show. The null test comes first because a std::string
        // must not be built from a null pointer.
        for (const char* direction : {"105_WinResult", "106_LoseResult", "107_DrawResult"})
            EXPECT_EQ(Shown(direction), c.direction && std::string(c.direction) == direction) << direction;
        // The prefix matches any outcome track but not result_bgm, so a count of 1 also rules out
        // a second outcome track beside the expected one.
        EXPECT_EQ(log.Count("_transitioningBGM : bgm/ingame_"), c.music ? 1 : 0);
        if (c.music) {
            EXPECT_TRUE(log.Contains(std::string("_transitioningBGM : bgm/") + c.music));
        }
        RunFor(3.1);
        EXPECT_TRUE(log.Contains("_transitioningBGM : bgm/result_bgm")) << "the result music plays for every result";
        for (const char* title : {"101_Win", "102_Lose", "103_Draw", "104_ExceptionDraw"})
            EXPECT_EQ(Shown(title), c.title && std::string(c.title) == title) << title;
        if (c.result == GameResult::Draw) {
            for (const char* side : {"1_Allies", "2_Enemies"}) {
                const std::string team = std::string("111_ScoreInfo/") + side;
                EXPECT_EQ(Text(team + "/4_Interval"), "1,200") << side;
                // Full green and red together rule out the gain colour, with red at 45 of 255, and
                // the loss colour, with red at 235.
                EXPECT_FLOAT_EQ(Colour(team + "/4_Interval").g, 1) << side;
                EXPECT_FLOAT_EQ(Colour(team + "/4_Interval").r, 1) << side;
                EXPECT_TRUE(Shown(team + "/2_WinMark")) << side;
                EXPECT_FALSE(Shown(team + "/3_LoseMark")) << side;
            }
            EXPECT_EQ(Text("111_ScoreInfo/1_Allies/1_Score"), "5,200");
            EXPECT_EQ(Text("111_ScoreInfo/2_Enemies/1_Score"), "4,000");
        } else {
            EXPECT_EQ(Text("111_ScoreInfo/1_Allies/1_Score"), "0") << "the layout's own text";
        }
        // Reaches 5.7 s, when the badges have finished scaling. The counts are the same for both
        // results, so only the scales tell a draw from an unknown result.
        RunFor(1.5);
        EXPECT_EQ(Text("111_ScoreInfo/1_Allies/8_WinningStreak/1_Count"), "3");
        EXPECT_EQ(Text("111_ScoreInfo/2_Enemies/8_WinningStreak/1_Count"), "2");
        EXPECT_FLOAT_EQ(Find("111_ScoreInfo/1_Allies/8_WinningStreak")->localScale().x, c.alliesBadgeScale);
        EXPECT_FLOAT_EQ(Find("111_ScoreInfo/2_Enemies/8_WinningStreak")->localScale().x, c.enemiesBadgeScale);
        EXPECT_TRUE(OkShown());
    }
}

}  // namespace
