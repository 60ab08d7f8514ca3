/*
 * Drives the league battle's result view from its layout files and checks what it shows while its
 * directing runs: the outcome titles, a row per deck card, the counted gold and tiles, the daily
 * count, the music and the way out through OK. SetUp readies the layouts and leaves an
 * initialised, hidden view in _view; Show opens it and hands over a result, and the tests then
 * move time with RunFor or Step and read child objects by path. Changed tables, stored records and
 * stored gold have to be in place before Show, since the result is worked out from them.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "BattleUIFixture.h"
#include "battleui/BattleInterfaceComponents.h"
#include "battleui/InGameBattleResultLeague.h"
#include "cards/CardComponents.h"
#include "engine/Log.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Widgets.h"
#include "framework/BGMController.h"
#include "framework/Enum.h"
#include "framework/QVConst.h"
#include "framework/ResourceLoader.h"
#include "framework/SceneChanger.h"
#include "framework/enums/GameResult.h"
#include "framework/enums/LadderTier.h"
#include "framework/enums/WealthType.h"
#include "modes/LeagueInfoItem.h"
#include "net/battle/PVPNetHandler.h"
#include "rules/WealthRules.h"
#include "state/CardRecords.h"
#include "state/StorageUser.h"
#include "tables/core/TableUIString.h"
#include "tables/economy/TableShopItem.h"
#include "widgets/CommonWidgets.h"
#include "wire/http/HTTPResponse.h"

namespace {

using namespace krov;

class LeagueResultTest : public testsupport::BattleUIFixture {
protected:
    void SetUp() override {
        BattleUIFixture::SetUp();
        // NewView uses the component it gets from the prefab without a null check, so the
        // registrations and the copied layouts have to come before it.
        RegisterCommonWidgetComponents();
        RegisterCardComponents();
        RegisterBattleInterfaceComponents();
        for (const char* layout : {"InGameUI/InGameBattleResultLeague", "ListItem/ArenaLeagueCardInfo",
                                   "UIUnitCard/SummonCard", "UIComponentPrefab/CardRankGauge"})
            CopyRepositoryFile(std::string(layout) + ".json");
        NewView();
    }
    // A fresh view, initialised and hidden as the interface root leaves it.
    void NewView() {
        // _view is simply pointed at the new view. Tests that run several cases call this for each
        // one, so that titles, labels and sprites changed by the last case cannot pass for results
        // of the next.
        _view = ResourceLoader::CreatePrefab("InGameUI/InGameBattleResultLeague", nullptr, false)
                    ->GetComponent<InGameBattleResultLeague>();
        _view->Initialize();
        _view->gameObject().SetActive(false);
    }
    static std::shared_ptr<UserData> PlayerWithDeck(int count) {
        auto me = std::make_shared<UserData>(1, "me", "", 1, 0, LadderTier::NONE, 0, UserData::kNoMaxTier, 0);
        auto deck = std::make_shared<InGameDeckData>();
        // Cards are numbered from 1, so the card in row i has number i + 1: a reward for card 1 is
        // read in row 0, one for card 6 in row 5.
        for (int no = 1; no <= count; ++no) deck->AddCard(no, std::make_shared<CardData>(no, 105, 1, 1, 0, 0, 0, 0));
        me->SetInGameUserDataLink(std::make_shared<InGameUserData>(Protocol::UserType::PLAYER,
                                                                   Protocol::TeamDirection::TEAM_LEFT, deck));
        return me;
    }
    static Protocol::CardTrophyReward Reward(uint64_t cardNo, int trophy, int additional) {
        Protocol::CardTrophyReward reward;
        reward.CardNo = cardNo;
        reward.Trophy = trophy;
        reward.AdditionalTrophy = additional;
        return reward;
    }
    void Show(GameResult result, int tile, int gold, int deckSize, const std::vector<Protocol::CardTrophyReward>& rewards,
              int bonusGold = 0) {
        // The view was left hidden, so it is opened before the result is set. Show returns without
        // letting any time pass, which lets a test look at the result as it was just set or at any
        // moment of its directing.
        _view->OpenView();
        _view->SetLeagueBattleResult(result, 0, 0, 0, tile, gold, bonusGold, PlayerWithDeck(deckSize), nullptr, rewards);
    }
    // The texts a label shows from now until the view's OK button comes, each change once.
    std::vector<std::string> TextsUntilOk(const std::string& path) {
        std::vector<std::string> seen;
        // The 5,000 frames are a bound for a view whose OK never comes: the loop then ends and the
        // caller's expectations fail instead of the test hanging.
        for (int frame = 0; frame < 5000 && !OkShown(); ++frame) {
            if (seen.empty() || seen.back() != Text(path)) seen.push_back(Text(path));
            Step();
        }
        // The step that brings OK may also change the label, and the loop ends before looking
        // again, so the last text is taken here.
        if (seen.empty() || seen.back() != Text(path)) seen.push_back(Text(path));
        return seen;
    }
    engine::GameObject* Find(const std::string& path) const { return _view->gameObject().Find(path); }
    // Reads the object's own flag and not its parents', so a child of a hidden reward can still
    // count as shown. The path has to exist in the layout, as Find's result is used unchecked.
    bool Shown(const std::string& path) const { return Find(path)->activeSelf(); }
    std::string Text(const std::string& path) const { return Find(path)->GetComponent<engine::UILabel>()->text(); }
    std::string SpriteName(const std::string& path) const {
        return Find(path)->GetComponent<engine::UISprite>()->spriteName;
    }
    bool OkShown() const { return _view->okBtn()->gameObject().activeSelf(); }

    InGameBattleResultLeague* _view = nullptr;
};

// The shipped layout's titles start hidden: none shows before the result chooses its own.
TEST_F(LeagueResultTest, NoTitleShowsBeforeTheResultChoosesOne) {
    const char* titles[] = {"101_Win", "102_Lose", "103_Draw", "104_ExceptionDraw"};
    Show(GameResult::Lose, 0, 0, 2, {});
    // The waits add up: the looks come 0, 0.5 and 3.5 s after the result is set, and the one after
    // the loop at 5.5 s, when the title has been chosen.
    for (const double seconds : {0.0, 0.5, 3.0}) {
        RunFor(seconds);
        for (const char* title : titles) EXPECT_FALSE(Shown(title)) << title << " after " << seconds << " s more";
    }
    RunFor(2.0);
    for (const char* title : titles) EXPECT_EQ(Shown(title), std::string(title) == "102_Lose") << title;
}

// The rows are filled while the result is set, so they are read here without running any time.
TEST_F(LeagueResultTest, OneRowPerDeckCardWithItsTrophiesAndRowsAreNeverRemoved) {
    Show(GameResult::Win, 4, 30, 8,
         {Reward(1, 12, 3), Reward(2, -5, 0), Reward(3, 7, 0), Reward(4, 7, 0), Reward(5, 1, 0), Reward(6, 2, 0)});
    const auto& rows = _view->leagueCardInfoItemList();
    ASSERT_EQ(rows.size(), 8u);
    EXPECT_EQ(rows.at(0)->trophyDelta()->text(), "+12");
    EXPECT_TRUE(rows.at(0)->additionalTrophy()->gameObject().activeSelf());
    EXPECT_EQ(rows.at(0)->additionalTrophy()->text(), "+3");
    EXPECT_EQ(rows.at(1)->trophyDelta()->text(), "-5");
    // An additional trophy of 0 hides its label instead of showing "+0".
    EXPECT_FALSE(rows.at(1)->additionalTrophy()->gameObject().activeSelf());
    // Cards 7 and 8 are in the deck but have no entry among the six rewards; their rows still
    // exist and show a plain "0" without a sign.
    EXPECT_EQ(rows.at(6)->trophyDelta()->text(), "0") << "a card without a reward";
    EXPECT_EQ(rows.at(7)->trophyDelta()->text(), "0");
    EXPECT_FALSE(rows.at(0)->dragObject()->activeSelf());

    engine::LogCapture log;
    // The list is copied, because the user that holds the deck is a temporary and ends with this
    // statement, while SetLaegueCard below takes a pointer.
    auto fewer = PlayerWithDeck(3)->inGameUserData()->inGameDeckData()->cardDataList();
    std::vector<Protocol::CardTrophyReward> none;
    _view->SetLaegueCard(&fewer, &none, false);
    EXPECT_EQ(rows.size(), 8u);
    // Eight rows against three cards leave positions 3 to 7 without one, which makes five log
    // lines; the rows themselves stay.
    EXPECT_EQ(log.Count("[NormalInGameUIBattleResult] SetLaegueCard, LeagueCardDataList.Count <= i"), 5);
}

TEST_F(LeagueResultTest, AWinCountsTheGoldAndTilesWithTheDailyCount) {
    Show(GameResult::Win, 6, 1500, 2, {});
    RunFor(4.5);
    EXPECT_TRUE(Shown("101_Win"));
    EXPECT_TRUE(Shown("123_LeagueCardList"));
    EXPECT_TRUE(Shown("121_WinReward"));
    // Just the first four characters, "1 / ", are compared, as the limit behind them comes from
    // the table. No grant is on record, so the next one is the first.
    EXPECT_EQ(Text("121_WinReward/3_Gold/2_LimitCount").substr(0, 4), "1 / ");
    EXPECT_FALSE(OkShown());
    // OK waits for the count. At one gold a tick, 1,500 steps have to fit into these 52 s, so a
    // slower tick or a pause within the count fails here.
    RunFor(52);
    EXPECT_EQ(Text("121_WinReward/3_Gold/1_Qty"), "1,500") << "one a tick, with separators";
    EXPECT_EQ(Text("121_WinReward/2_Tile/1_Qty"), "6");
    EXPECT_TRUE(OkShown());
}

TEST_F(LeagueResultTest, ADrawShowsTheLoseDrawTilesAndATileRewardNotGrantedShowsTheFullImage) {
    // A tile count of -1 means that the reward was not granted, unlike 0, which the other tests
    // pass for a plain count of none.
    Show(GameResult::Draw, -1, 0, 2, {});
    RunFor(1.1);
    EXPECT_TRUE(Shown("107_DrawDirection"));
    RunFor(3.5);
    EXPECT_TRUE(Shown("103_Draw"));
    EXPECT_FALSE(Shown("121_WinReward"));
    EXPECT_TRUE(Shown("122_LoseDrawReward"));
    EXPECT_EQ(Find("122_LoseDrawReward/2_Tile")->GetComponent<engine::UISprite>()->spriteName,
              InGameBattleResultLeague::CRYSTAL_FULL_IMAGE_NAME);
    EXPECT_FALSE(Shown("122_LoseDrawReward/2_Tile/1_Qty"));
    EXPECT_TRUE(Shown("122_LoseDrawReward/2_Tile/3_LimitMessage"));
    // The gold is 0 and the tile has no count to run, so OK is there 4.6 s after the result was
    // set.
    EXPECT_TRUE(OkShown());
}

// An exception draw skips the outcome's direction and music: its label shows
// from the first second, and the result's music comes half a second later.
TEST_F(LeagueResultTest, EachOutcomeHasItsDirectionAndMusicButAnExceptionDrawOnlyItsLabel) {
    struct Case {
        GameResult result;
        const char* direction;  // with its music; none for the exception
        const char* music;
        const char* title;
        // Seconds from setting the result. The looks fall 0.1 s to either side: for 4.0 they come
        // at 1.05 + 2.85 = 3.9 s, without the music, and at 4.1 s, with it; for 1.5 at 1.4 and 1.6
        // s.
        double resultMusicAt;
    };
    const char* directions[] = {"105_WinDirection", "106_LoseDirection", "107_DrawDirection"};
    const char* titles[] = {"101_Win", "102_Lose", "103_Draw", "104_ExceptionDraw"};
    for (const Case& c : {Case{GameResult::Win, "105_WinDirection", "ingame_win_bgm", "101_Win", 4.0},
                          Case{GameResult::CastleWin, "105_WinDirection", "ingame_win_bgm", "101_Win", 4.0},
                          Case{GameResult::Lose, "106_LoseDirection", "ingame_lose_bgm", "102_Lose", 4.0},
                          Case{GameResult::Draw, "107_DrawDirection", "ingame_draw_bgm", "103_Draw", 4.0},
                          Case{GameResult::ExceptionDraw, nullptr, nullptr, "104_ExceptionDraw", 1.5}}) {
        const std::string name = EnumName(c.result);
        NewView();
        // The capture is made anew for each case, so the counts of music lines below hold that
        // case's music alone.
        engine::LogCapture log;
        Show(c.result, 0, 0, 2, {});
        RunFor(1.05);
        for (const char* direction : directions)
            EXPECT_EQ(Shown(direction), c.direction && std::string(direction) == c.direction) << name << direction;
        // The exception's label stands in for a direction at this moment; the other outcomes'
        // titles come only after their direction.
        EXPECT_EQ(Shown("104_ExceptionDraw"), c.direction == nullptr) << name;
        if (c.music) {
            EXPECT_TRUE(log.Contains(std::string("_transitioningBGM : bgm/") + c.music)) << name;
        }
        RunFor(c.resultMusicAt - 1.15);
        EXPECT_FALSE(log.Contains("_transitioningBGM : bgm/" + std::string(BGMController::RESULT))) << name;
        RunFor(0.2);
        EXPECT_TRUE(log.Contains("_transitioningBGM : bgm/" + std::string(BGMController::RESULT))) << name;
        // One outcome music at most: starting it twice, or starting one for an exception draw,
        // would change this count.
        EXPECT_EQ(log.Count("_transitioningBGM : bgm/ingame_"), c.music ? 1 : 0) << name;
        RunFor(0.5);
        for (const char* title : titles) EXPECT_EQ(Shown(title), std::string(title) == c.title) << name << title;
        EXPECT_TRUE(OkShown()) << name;
    }
}

TEST_F(LeagueResultTest, TheGoldCountsOneATickAndTheHotTimeBonusCountsAfterIt) {
    Show(GameResult::Win, 0, 3, 2, {}, 2);
    RunFor(4.3);
    // The bonus mark stays hidden while the gold itself is still to be counted.
    EXPECT_FALSE(Shown("121_WinReward/3_Gold/4_HotTimeBuff"));
    // The gold's last step gives way to the bonus's first within the tick.
    const std::vector<std::string> counted{"0", "1", "2", "3[FFDA50] +0", "3[FFDA50] +1", "3[FFDA50] +2"};
    const std::vector<std::string> seen = TextsUntilOk("121_WinReward/3_Gold/1_Qty");
    // The label may hold other texts before the count begins, so only the last six seen are
    // compared. The size is asserted first, as the subtraction from end() needs at least that
    // many.
    ASSERT_GE(seen.size(), counted.size());
    EXPECT_EQ(std::vector<std::string>(seen.end() - static_cast<std::ptrdiff_t>(counted.size()), seen.end()), counted);
    EXPECT_TRUE(Shown("121_WinReward/3_Gold/4_HotTimeBuff"));
}

TEST_F(LeagueResultTest, TheGoldEndsOnItsCountWithTheBonusOrOnWhyNoneCame) {
    struct Case {
        GameResult result;
        int gold, bonus;
        // Whether the stored gold stands at its limit. It decides the message only when no gold
        // came: 7 gold at the limit is shown as a plain count.
        bool atLimit;
        const char* text;  // of the gold label
        bool fullImage;
        int message;  // the UI string of the limit message; 0 when hidden
    };
    const uint64_t limit = KROVUtil::GetWealthLimitValue(WealthType::Gold);
    for (const Case& c : {Case{GameResult::Win, 1500, 1200, false, "1,500[FFDA50] +1,200", false, 0},
                          Case{GameResult::Win, 7, 0, true, "7", false, 0},
                          Case{GameResult::Win, 0, 0, true, "0", true, 761},
                          Case{GameResult::Win, 0, 0, false, "0", true, 591},
                          Case{GameResult::CastleWin, 0, 0, false, "0", true, 591}}) {
        const std::string name = std::to_string(c.gold) + (c.atLimit ? " at the limit" : "");
        // One below the limit is the closest value that still counts as not full, so the two
        // messages are told apart right at the border: 761 at the limit, 591 below it.
        StorageUser::instance().SetUserWealth(WealthType::Gold, c.atLimit ? limit : limit - 1);
        NewView();
        // The layout's sprite name is read before the result is set, because a reward that did not
        // come replaces it with the full image.
        const std::string layoutSprite = SpriteName("121_WinReward/3_Gold");
        Show(c.result, 0, c.gold, 2, {}, c.bonus);
        RunFor(4.4);
        (void)TextsUntilOk("121_WinReward/3_Gold/1_Qty");
        EXPECT_EQ(Text("121_WinReward/3_Gold/1_Qty"), c.text) << name;
        EXPECT_EQ(Shown("121_WinReward/3_Gold/4_HotTimeBuff"), c.bonus > 0) << name;
        EXPECT_TRUE(Shown("121_WinReward/3_Gold")) << name;
        EXPECT_EQ(SpriteName("121_WinReward/3_Gold"),
                  c.fullImage ? InGameBattleResultLeague::GOLD_FULL_IMAGE_NAME : layoutSprite)
            << name;
        EXPECT_EQ(Shown("121_WinReward/3_Gold/1_Qty"), !c.fullImage) << name;
        EXPECT_EQ(Shown("121_WinReward/3_Gold/2_LimitCount"), !c.fullImage) << name;
        EXPECT_EQ(Shown("121_WinReward/3_Gold/3_LimitMessage"), c.message != 0) << name;
        if (c.message) {
            EXPECT_EQ(Text("121_WinReward/3_Gold/3_LimitMessage"), TableUIString::GetUIString(c.message)) << name;
        }
    }
}

TEST_F(LeagueResultTest, NoGoldOnALossChangesNothingOfTheGold) {
    // The expected values are taken from the untouched layout, so the test holds whatever sprite
    // and message state the layout gives the gold.
    const std::string layoutSprite = SpriteName("121_WinReward/3_Gold");
    const bool messageShown = Shown("121_WinReward/3_Gold/3_LimitMessage");
    Show(GameResult::Lose, 0, 0, 2, {});
    RunFor(5);
    EXPECT_TRUE(OkShown());
    EXPECT_EQ(SpriteName("121_WinReward/3_Gold"), layoutSprite);
    EXPECT_FALSE(Shown("121_WinReward/3_Gold"));
    EXPECT_EQ(Shown("121_WinReward/3_Gold/3_LimitMessage"), messageShown);
}

// The daily count is the player's next grant against the row's daily limit.
TEST_F(LeagueResultTest, TheDailyGoldCountIsTheNextGrantAgainstTheRowsLimit) {
    struct Case {
        const char* records;
        // The recorded count plus one: 2 grants on record make the next one the third. The record
        // of row 2 with its count of 5 belongs to another reward and leaves this one at 1.
        int next;
    };
    const std::string limit = std::to_string(TableShopItem::GetAbleToGainCount(QVConst::DAILY_GOLD_REWARD_DATA));
    for (const Case& c : {Case{"[]", 1}, Case{R"([{"userNo": 1, "tableNo": 2, "count": 5, "resetTime": "0"}])", 1},
                          Case{R"([{"userNo": 1, "tableNo": 1, "count": 2, "resetTime": "0"}])", 3}}) {
        StorageUser::instance().SetShopItemLimitDataList(HTTPResponse::Parse(c.records));
        NewView();
        Show(GameResult::Win, 2, 4, 2, {});
        RunFor(4.5);
        EXPECT_TRUE(Shown("121_WinReward/3_Gold/2_LimitCount")) << c.records;
        EXPECT_EQ(Text("121_WinReward/3_Gold/2_LimitCount"), std::to_string(c.next) + " / " + limit) << c.records;
    }
}

// Without the row there is no limit to count against: the table logs its key,
// the count is left out (blank once the gold's end state shows its label) and
// the rest of the result goes on.
TEST_F(LeagueResultTest, WithoutTheDailyGoldRowTheCountIsLeftOut) {
    // The row is taken out before the result is set, as the limit is looked up in this table while
    // the result is shown.
    WriteSheet("tabledata/801_ShopItem",
               RepositorySheetWithout("tabledata/801_ShopItem", {QVConst::DAILY_GOLD_REWARD_DATA}));
    engine::LogCapture log;
    Show(GameResult::Win, 2, 4, 2, {});
    RunFor(4.5);
    EXPECT_TRUE(log.Contains("The key is not valid : 1"));
    EXPECT_FALSE(Shown("121_WinReward/3_Gold/2_LimitCount"));
    EXPECT_TRUE(Shown("121_WinReward"));
    RunFor(1);
    EXPECT_EQ(Text("121_WinReward/3_Gold/1_Qty"), "4");
    EXPECT_EQ(Text("121_WinReward/3_Gold/2_LimitCount"), "");
    EXPECT_TRUE(OkShown());
}

// A row template without its row component: each position is kept empty and
// logged where the rows are filled and where they animate.
TEST_F(LeagueResultTest, RowsTheTemplateCannotGiveAreKeptEmptyAndLoggedByPosition) {
    // Overwrites the copy SetUp made with a template that still loads but carries no component. It
    // has to be written before Show, which makes the rows from it.
    dataDir().Write("ListItem/ArenaLeagueCardInfo.json", R"({"name": "ArenaLeagueCardInfo"})");
    engine::LogCapture log;
    Show(GameResult::Win, 2, 3, 3, {Reward(1, 5, 0)});
    const auto& rows = _view->leagueCardInfoItemList();
    ASSERT_EQ(rows.size(), 3u);
    // The positions stay in the list with a null row, so code that walks the list has to expect
    // null.
    for (const auto& [position, row] : rows) EXPECT_EQ(row, nullptr) << position;
    const std::string filling = "[NormalInGameUIBattleResult] SetLaegueCard, LeagueCardInfoItem is null... ItemIdx = ";
    const std::string animating = "[UpdateLeagueCardInfoItemList] SetLaegueCard, LeagueCardInfoItem is null... ItemIdx = ";
    EXPECT_EQ(log.Count(filling), 3);
    // Setting the result logs the filling once per position; the animating lines appear only when
    // the directing reaches the rows, by 4.5 s.
    EXPECT_EQ(log.Count(animating), 0);
    RunFor(4.5);
    EXPECT_EQ(log.Count(animating), 3);
    for (const std::string position : {"0", "1", "2"}) {
        EXPECT_TRUE(log.Contains(filling + "\t additionalData= " + position)) << position;
        EXPECT_TRUE(log.Contains(animating + position)) << position;
    }
    RunFor(1);
    EXPECT_TRUE(OkShown()) << "the directing runs regardless";
}

TEST_F(LeagueResultTest, HomeClosesTheBattleLinkThenGoesToTheLobby) {
    PVPNetHandler_Clone* link = PVPNetHandler::instance();
    ASSERT_TRUE(link);
    Step();
    int leaves = 0;
    // Counting the calls, instead of setting a flag, also catches a link that is left twice.
    link->SetLeaveServerAction([&leaves] { ++leaves; });
    Show(GameResult::Win, 0, 0, 2, {});
    RunFor(5);
    ASSERT_TRUE(OkShown());
    // The capture starts after the result has run, so the disconnect line it finds was logged by
    // the click.
    engine::LogCapture log;
    _view->okBtn()->OnPointerClick();
    EXPECT_EQ(leaves, 1);
    EXPECT_TRUE(log.Contains("[TCPClient] Disconnect, Socket disconnecting."));
    EXPECT_EQ(SceneChanger::nextScene(), SceneList::Lobby);
}

}  // namespace
