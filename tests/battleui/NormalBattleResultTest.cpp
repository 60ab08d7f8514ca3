/*
 * Checks the battle result view for each kind of result it serves, from ladder and kingdom battles
 * over gold rush and win-card to story stages, and at the end the separate score tally. A base
 * fixture builds the view from its layout into _view, and the gold rush and story fixtures derive
 * from it and share its path helpers. After OpenView each kind of result enters through its own
 * call, and a directing then runs as time is moved on, so the waits in a test add up from that
 * call. Tables and player records are changed before the result that reads them is shown, and
 * tests that put a user into the shared pool take it out again.
 */
#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <map>
#include <string>

#include "BattleUIFixture.h"
#include "battleui/BattleInterfaceComponents.h"
#include "battleui/GameResultScoreCalculating.h"
#include "battleui/GoldRushRewardResult.h"
#include "battleui/NormalInGameUIBattleResult.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Widgets.h"
#include "framework/QVConst.h"
#include "widgets/ClearQuestInfoItem.h"
#include "framework/BGMController.h"
#include "framework/Debug.h"
#include "framework/QVConfigHandler.h"
#include "framework/ResourceLoader.h"
#include "framework/SceneChanger.h"
#include "framework/enums/BattleModeType.h"
#include "framework/enums/GameResult.h"
#include "framework/enums/LadderTier.h"
#include "framework/enums/PlayMode.h"
#include "framework/enums/WealthType.h"
#include "framework/enums/EventEnums.h"
#include "rules/WealthRules.h"
#include "shop/BoosterPackWidgets.h"
#include "shop/ShopComponents.h"
#include "state/CardRecords.h"
#include "state/StorageBattle.h"
#include "state/StorageUser.h"
#include "state/UserData.h"
#include "state/records/battlefield/SubtractiveRandom.h"
#include "state/records/modes/WinCardUserData.h"
#include "state/records/story/StoryBattleData.h"
#include "state/records/story/StoryRecords.h"
#include "tables/battle/StoryTables.h"
#include "tables/battle/TableBattleMode.h"
#include "tables/core/TableUIString.h"
#include "tables/economy/TableShopItem.h"
#include "widgets/CommonWidgets.h"
#include "widgets/DisplayWidgets.h"
#include "widgets/GainWealthUIDirecting.h"
#include "wire/http/HTTPResponse.h"

namespace {

using namespace krov;
using Result = NormalInGameUIBattleResult;

class NormalBattleResultTest : public testsupport::BattleUIFixture {
protected:
    void SetUp() override {
        BattleUIFixture::SetUp();
        RegisterCommonWidgetComponents();
        RegisterShopComponents();
        RegisterBattleInterfaceComponents();
        for (const char* layout : {"InGameUI/NormalInGameUIBattleResult", "Directing/InGameGainWealthUIDirectingObject",
                                   "Directing/GainWealthUIDeltaValueDirectingObject"})
            CopyRepositoryFile(std::string(layout) + ".json");
        // Comes last, because the view's component is found only when its type is registered and
        // its layout file is in place.
        NewView();
    }
    // A fresh view, initialised and hidden as the interface root leaves it.
    void NewView() {
        _view = ResourceLoader::CreatePrefab("InGameUI/NormalInGameUIBattleResult", nullptr, false)
                    ->GetComponent<Result>();
        // Initialise comes before hiding, in the order the tests rely on: they open a view that
        // has been set up already. The test of the scaled-in figures repeats these steps by hand
        // to put a wait in front of them.
        _view->Initialize();
        _view->gameObject().SetActive(false);
    }

    // Opens the view on a result and runs its directing to the end.
    void Show(GameResult result, BattleModeType mode, int gainPoint, int gainGold, int gainCrystal = 0,
              int gainShopItemNo = 0, int bonusPoint = 0, int bonusGold = 0) {
        _view->OpenView();
        // The fields that are not set here, such as the two users, keep their defaults; the play
        // log test fills those itself.
        Result::ResultInfo info;
        info.resultType = result;
        info.battleMode = mode;
        info.gainPoint = gainPoint;
        info.gainAdditionalPoint = bonusPoint;
        info.gainGold = gainGold;
        info.gainAdditionalGold = bonusGold;
        info.gainCrystalPoint = gainCrystal;
        info.gainShopItemNo = gainShopItemNo;
        _view->SetNormalBattleResultView(info);
        // Eight seconds cover the empty first second, the three seconds of direction and the
        // counts of the small amounts passed here. A test that looks at a moment in between sets
        // the result itself instead of calling this.
        RunFor(8);
    }
    engine::GameObject* Find(const std::string& path) const { return _view->gameObject().Find(path); }
    // The object's own flag, whatever its parents are. Where a hidden parent matters, as for the
    // loser of a win-card battle, the test asks activeInHierarchy instead.
    bool Shown(const std::string& path) const { return Find(path)->activeSelf(); }
    std::string Text(const std::string& path) const { return Find(path)->GetComponent<engine::UILabel>()->text(); }
    std::string SpriteName(const std::string& path) const {
        return Find(path)->GetComponent<engine::UISprite>()->spriteName;
    }
    bool OkShown() const { return _view->okBtn()->gameObject().activeSelf(); }
    // Read through the component and not by path, and independent of whether the trophy is shown:
    // in League its count runs while it is hidden.
    std::string TrophyText() const { return _view->trophyUIComponent()->scoreLabel()->text(); }

    Result* _view = nullptr;
};

TEST_F(NormalBattleResultTest, ATrainingBattleEndsOnItsDirectionAndOkGoesToTheLobbyThroughLoading) {
    EXPECT_FALSE(_view->background()->activeSelf());
    EXPECT_FALSE(OkShown());
    _view->OpenView();
    Result::ResultInfo info;
    info.resultType = GameResult::Win;
    info.battleMode = BattleModeType::Training;
    _view->SetNormalBattleResultView(info);
    // The three looks come at 0.9, 3.9 and 4.1 s: before the first second ends, just before the
    // direction's 3 s are over, and just after.
    RunFor(0.9);
    EXPECT_FALSE(_view->background()->activeSelf()) << "the first second shows nothing";
    RunFor(3.0);
    EXPECT_TRUE(Shown("111_WinDirection"));
    EXPECT_FALSE(OkShown()) << "the direction shows for 3 s";
    RunFor(0.2);
    EXPECT_TRUE(OkShown());
    EXPECT_TRUE(Shown("111_WinDirection")) << "training shows no rewards";
    EXPECT_FALSE(Shown("121_WinReward"));

    // A player is seated so that there is something to clear; the empty list after the click then
    // shows that OK dropped the battle's data.
    SeatPlayer(0);
    _view->okBtn()->OnPointerClick();
    EXPECT_TRUE(StorageBattle::instance().GetUserNoList().empty()) << "the battle's data is cleared";
    EXPECT_EQ(SceneChanger::nextScene(), SceneList::Lobby);
}

TEST_F(NormalBattleResultTest, TrophiesCountByTwoWithTheSignAndTheBonusAfterThem) {
    struct Case {
        int gain, bonus;
        std::string shown;
    };
    // A loss carries its minus, a gain has no plus, and zero has no sign. The bonus follows in its
    // own colour and is left out, together with its mark, when it is 0.
    for (const Case& c : {Case{30, 5, "30[FFDA50] +5"}, Case{-12, 0, "-12"}, Case{0, 0, "0"}, Case{7, 0, "7"}}) {
        NewView();
        Show(c.gain < 0 ? GameResult::Lose : GameResult::Win, BattleModeType::Ladder, c.gain, 0, 0, 0, c.bonus);
        EXPECT_EQ(TrophyText(), c.shown) << c.gain;
        EXPECT_EQ(Shown("118_TrophyHotTimeBuff"), c.bonus > 0);
        EXPECT_TRUE(OkShown());
    }
}

TEST_F(NormalBattleResultTest, TheTrophyCounterShowsEachStepOfTwo) {
    _view->OpenView();
    Result::ResultInfo info;
    info.resultType = GameResult::Lose;
    info.battleMode = BattleModeType::Ladder;
    info.gainPoint = -5;
    _view->SetNormalBattleResultView(info);
    // Runs to shortly before the count begins, so the ten single frames below see its start and
    // its end.
    RunFor(4.4);
    std::vector<std::string> seen;
    for (int frame = 0; frame < 10; ++frame) {
        if (seen.empty() || seen.back() != TrophyText()) seen.push_back(TrophyText());
        Step();
    }
    EXPECT_TRUE(OkShown());
    // The sign stands before the counted amount, so a loss starts at "-0". Steps of two take it to
    // 4, and the last step is cut to the one point left, so the count ends on 5 and does not run
    // over to 6.
    EXPECT_EQ(seen, (std::vector<std::string>{"-0", "-2", "-4", "-5"}));
}

TEST_F(NormalBattleResultTest, RewardsNotGrantedShowTheirFullImages) {
    // With no gold stored the player is far from the limit, so the message is 591 and not the one
    // for a full store.
    StorageUser::instance().SetUserWealth(WealthType::Gold, 0);
    // The three ways of saying "not granted" differ: gold 0, crystal -1 and pack row 0.
    Show(GameResult::Win, BattleModeType::Ladder, 10, 0, -1, 0);
    EXPECT_EQ(SpriteName("121_WinReward/3_Gold"), Result::GOLD_FULL_IMAGE_NAME);
    EXPECT_TRUE(Shown("121_WinReward/3_Gold/3_LimitMessage"));
    EXPECT_EQ(Text("121_WinReward/3_Gold/3_LimitMessage"), TableUIString::GetUIString(591));
    EXPECT_FALSE(Shown("121_WinReward/3_Gold/1_Qty"));
    EXPECT_EQ(_view->winBoosterPack()->packImagePath(), Result::PACK_FULL_IMAGE_NAME);
    EXPECT_EQ(Text("121_WinReward/1_Booster/2_Name"), TableUIString::GetUIString(590));
    EXPECT_FALSE(Shown("121_WinReward/1_Booster/3_LimitCount"));
    EXPECT_EQ(SpriteName("121_WinReward/2_Crystal"), Result::CRYSTAL_FULL_IMAGE_NAME);
    EXPECT_FALSE(Shown("121_WinReward/2_Crystal/1_Qty"));
    EXPECT_TRUE(OkShown());
}

TEST_F(NormalBattleResultTest, GrantedRewardsCountUpWithTheDailyCounts) {
    // Sample ShopItem row 1 counts the gold, row 8 the pack; the player has no limit records.
    Show(GameResult::Win, BattleModeType::Ladder, 10, 25, 4, 8, 0, 3);
    // The granted gold and its bonus stay apart in the text; they are not added up to 28.
    EXPECT_EQ(Text("121_WinReward/3_Gold/1_Qty"), "25[FFDA50] +3");
    EXPECT_TRUE(Shown("121_WinReward/3_Gold/4_HotTimeBuff"));
    // Without a record of earlier grants the next one is the first, hence "1" before the row's
    // daily limit.
    EXPECT_EQ(Text("121_WinReward/3_Gold/2_LimitCount"),
              "1 / " + std::to_string(TableShopItem::GetData(1)->ableToGainCount()));
    EXPECT_EQ(Text("121_WinReward/1_Booster/3_LimitCount"),
              "1 / " + std::to_string(TableShopItem::GetData(8)->ableToGainCount()));
    // The image path is the row's route and name put together without anything between them, so
    // the route has to bring its own separator.
    EXPECT_EQ(_view->winBoosterPack()->packImagePath(),
              TableShopItem::GetData(8)->imageRoute() + TableShopItem::GetData(8)->imageName());
    EXPECT_EQ(Text("121_WinReward/2_Crystal/1_Qty"), "4");
    EXPECT_TRUE(Shown("101_Win"));
    EXPECT_FALSE(Shown("122_LoseDrawReward"));
}

TEST_F(NormalBattleResultTest, APackTheTablesLackIsLeftOutAndLogged) {
    engine::LogCapture log;
    Show(GameResult::Win, BattleModeType::Ladder, 10, 5, 0, 99999);
    EXPECT_TRUE(log.Contains("[NormalInGameUIBattleResult] ShowBooster, no ShopItem row 99999"));
    // A row number that is set but unknown hides the pack altogether, whereas row number 0 shows
    // the pack's full image and its message.
    EXPECT_FALSE(Shown("121_WinReward/1_Booster"));
    EXPECT_EQ(Text("121_WinReward/3_Gold/1_Qty"), "5");
    EXPECT_TRUE(OkShown());
}

// Without the daily row there is no limit to count against: the table logs
// its key and the count stays blank; the rest of the result goes on.
TEST_F(NormalBattleResultTest, WithoutTheDailyGoldRowTheCountIsLeftBlank) {
    WriteSheet("tabledata/801_ShopItem",
               RepositorySheetWithout("tabledata/801_ShopItem", {QVConst::DAILY_GOLD_REWARD_DATA}));
    engine::LogCapture log;
    Show(GameResult::Win, BattleModeType::Ladder, 10, 5);
    // The key in the log line is the daily gold row's own number.
    EXPECT_TRUE(log.Contains("The key is not valid : 1"));
    EXPECT_EQ(Text("121_WinReward/3_Gold/2_LimitCount"), "");
    EXPECT_EQ(Text("121_WinReward/3_Gold/1_Qty"), "5");
    EXPECT_TRUE(OkShown());
}

// The shipped layout keeps the kingdom score hidden: only a kingdom battle shows it.
TEST_F(NormalBattleResultTest, OtherResultsShowNoKingdomScore) {
    for (const BattleModeType mode : {BattleModeType::Training, BattleModeType::Ladder}) {
        NewView();
        // This look before the result tells apart a score hidden from the start and one that the
        // result hides; the look after Show then makes sure that the result did not bring it up.
        EXPECT_FALSE(Shown("117_TrophyKingdom"));
        Show(GameResult::Win, mode, 10, 50);
        EXPECT_FALSE(Shown("117_TrophyKingdom")) << EnumName(mode);
    }
}

TEST_F(NormalBattleResultTest, KingdomBattlesShowOnlyTheLabelAndTheKingdomScore) {
    Show(GameResult::Lose, BattleModeType::KingdomBattle, 42, 0);
    EXPECT_TRUE(Shown("102_Lose"));
    // In a kingdom battle the gained points go to this label, and the trophy stays hidden.
    EXPECT_EQ(Text("117_TrophyKingdom"), "42");
    EXPECT_FALSE(Shown("122_LoseDrawReward"));
    EXPECT_FALSE(Shown("116_Trophy"));
    EXPECT_TRUE(OkShown());
}

TEST_F(NormalBattleResultTest, ExceptionDrawsAndLeagueAndGoldRushFollowTheirOwnRules) {
    Show(GameResult::ExceptionDraw, BattleModeType::League, 6, 0);
    EXPECT_TRUE(Shown("104_ExceptionDraw"));
    EXPECT_FALSE(Shown("103_Draw"));
    EXPECT_FALSE(Shown("116_Trophy")) << "hidden in League";
    // Hiding the trophy does not stop its count, so the label reaches 6 all the same, and OK can
    // depend on the count in every such mode.
    EXPECT_EQ(TrophyText(), "6") << "although the count runs";
    EXPECT_TRUE(Shown("122_LoseDrawReward"));

    NewView();
    // Sent through the normal call on purpose: for gold rush it leaves the background off even
    // after the full 8 s. The gold rush tests below use SetGoldRushBattleResultView.
    Show(GameResult::Win, BattleModeType::GoldRush, 6, 0);
    EXPECT_FALSE(_view->background()->activeSelf()) << "the gold rush has a routine of its own";
}

TEST_F(NormalBattleResultTest, TheLastResultFlagsFollowTheMode) {
    StorageUser& user = StorageUser::instance();
    // Both flags are first set to values that the results below do not produce, so a flag that
    // changes, or stays, was treated so by the result.
    user.SetLastTrophyBattleLose(false);
    user.SetLastArenaBattleResult(GameResult::NONE);
    Show(GameResult::Lose, BattleModeType::Trophy, -3, 0);
    EXPECT_TRUE(user.isLastTrophyBattleLose());
    EXPECT_EQ(user.lastArenaBattleResult(), GameResult::NONE);
    NewView();
    Show(GameResult::Draw, BattleModeType::PlunderHard, 0, 0);
    // A win-card mode stores its outcome as the last arena result, whereas the Trophy loss above
    // left that value at NONE.
    EXPECT_EQ(user.lastArenaBattleResult(), GameResult::Draw);
    EXPECT_TRUE(OkShown());
}

TEST_F(NormalBattleResultTest, AMultiBattleExportsItsPlayLogUnderTheWinnersName) {
    QVConfigHandler::instance().configData().devMode = 5;  // a QA build keeps the play log
    StorageBattle::instance().SetPlayMode(PlayMode::MULTI);
    auto user = [](const std::string& nickName) {
        return std::make_shared<UserData>(1, nickName, "", 1, 0, LadderTier::NONE, 0, UserData::kNoMaxTier, 0);
    };
    struct Case {
        GameResult result;
        std::string alliesName, enemiesName, fileEnd;
    };
    // A win takes the allies' name. A draw or a loss takes the enemies', even when it is empty,
    // which leaves the name ending in "_winner_". An exception draw names no winner.
    for (const Case& c : {Case{GameResult::CastleWin, "Kim", "Lee", "_winner_Kim"},
                          Case{GameResult::Draw, "Kim", "Lee", "_winner_Lee"},
                          Case{GameResult::Lose, "Kim", "", "_winner_"},
                          Case{GameResult::ExceptionDraw, "Kim", "Lee", "_"}}) {
        // The folder is emptied for each case, so the single file found below is the one this
        // result wrote.
        std::filesystem::remove_all(Debug::PlayLogFolder());
        NewView();
        _view->OpenView();
        Result::ResultInfo info;
        info.resultType = c.result;
        info.battleMode = BattleModeType::Ladder;
        info.allies = user(c.alliesName);
        info.enemies = user(c.enemiesName);
        _view->SetNormalBattleResultView(info);
        std::vector<std::string> files;
        // No time has passed since the result was set: the log is written within that call and
        // does not wait for the directing.
        for (auto& entry : std::filesystem::directory_iterator(Debug::PlayLogFolder()))
            files.push_back(entry.path().filename().string());
        ASSERT_EQ(files.size(), 1u) << static_cast<int>(c.result);
        // The second condition is for the exception draw. Its expected end "_" would also fit a
        // name ending in "_winner_", so that end is ruled out; for the other cases it changes
        // nothing.
        EXPECT_TRUE(files[0].ends_with(c.fileEnd) && !files[0].ends_with("winner" + c.fileEnd)) << files[0];
    }
}

// --- gold rush ---

class GoldRushResultTest : public NormalBattleResultTest {
protected:
    void ShowGoldRush(GameResult result, float remainingSeconds, int additionalGold = 0) {
        _view->OpenView();
        // The gold amounts are 8, 200 and 2000, so the total ends on 2,208 before any bonus; the 7
        // at the end is the arena coins. Many expectations below rest on these numbers.
        _view->SetGoldRushBattleResultView(BattleModeType::GoldRush, result, 0, additionalGold, 4, 8, 2, 200,
                                           remainingSeconds, 2000, 7);
    }
    // Hands out the label's own string by reference, so a caller that wants to keep a text across
    // a step has to copy it.
    const std::string& GoldRushText(const std::string& path) const {
        return Find("124_GoldRushReward/" + path)->GetComponent<engine::UILabel>()->text();
    }
    bool GoldRushShown(const std::string& path) const { return Shown("124_GoldRushReward/" + path); }
};

TEST_F(GoldRushResultTest, ADefeatShowsTheMessageWithoutFiguresAndOkASecondLater) {
    ShowGoldRush(GameResult::Lose, 0);
    // At 3.95 s the label and the message have just come. A defeat has nothing to count, so OK
    // follows after a fixed second.
    RunFor(3.95);
    EXPECT_TRUE(Shown("102_Lose"));
    EXPECT_TRUE(GoldRushShown("1_DefeatMessage"));
    EXPECT_FALSE(GoldRushShown("2_TimeRecord"));
    EXPECT_FALSE(GoldRushShown("21_TotalGold"));
    EXPECT_FALSE(OkShown());
    RunFor(1.0);
    EXPECT_TRUE(OkShown());
}

TEST_F(GoldRushResultTest, AWinCountsThePlayTimeThenFliesTheGoldOfEachSourceIntoTheTotal) {
    // Without these rows the gold per unit is unknown. The amounts come with the result and not
    // from the rows, so the total still adds up.
    WriteSheet("tabledata/801_ShopItem", RepositorySheetWithout("tabledata/801_ShopItem", {91, 92, 93}));
    engine::LogCapture log;
    ShowGoldRush(GameResult::Win, 60.7f, 50);
    RunFor(3.9 + 0.5);
    EXPECT_TRUE(GoldRushShown("2_TimeRecord"));
    RunFor(1.2);
    // The label shows the time played: 119.30 s and the 60.7 s that were left make 180 s. The
    // reward line further down cuts the same 60.7 to whole seconds.
    EXPECT_EQ(GoldRushText("2_TimeRecord"), "119.30");
    RunFor(1.2);
    EXPECT_EQ(GoldRushText("13_TimeReward/2_Value"), "60") << "whole seconds left";
    EXPECT_EQ(GoldRushText("11_TileReward/1_Gold"), "8");
    // The figures are all laid out before the first gold flies, so the total still stands at 0
    // while the sources show their full amounts.
    EXPECT_EQ(GoldRushText("21_TotalGold"), "0");
    // Without the gold-per-unit rows the figures still show.
    EXPECT_TRUE(log.Contains("[GoldRushRewardResult] GoldPerValue, no ShopItem row 91"));
    EXPECT_EQ(GoldRushText("11_TileReward/3_GoldPerValue"), "0");
    // OK does not wait for the flights here: it is expected at 9 s, and the total is read 4 s
    // later.
    RunFor(2.2);
    EXPECT_TRUE(OkShown()) << "5 s after the figures start, counting or not";
    RunFor(4);
    EXPECT_EQ(GoldRushText("21_TotalGold"), "2,208[FFDA50] +50");
    EXPECT_TRUE(GoldRushShown("22_HotTimeBuff"));
    EXPECT_EQ(GoldRushText("31_ArenaCoin"), "7");
    EXPECT_EQ(GoldRushText("12_DestroyReward/1_Gold"), "0") << "each source counted down";
    const auto* pool = _view->goldRushResult()->directingPool();
    ASSERT_NE(pool, nullptr);
    // The time's 2000 gold alone flies 31 icons, so the pool has to have grown to about that many
    // objects.
    EXPECT_GE(pool->directionObjectList().size(), 30u);
}

// A reply's counts past an int (2^53 ms left, a reward of the most gold an int holds) show at an int's end and
// add up past it, where the seconds' truncation was undefined and the total wrapped below zero.
TEST_F(GoldRushResultTest, RewardsAtAnIntsEndShowThereAndAddUpPastIt) {
    _view->OpenView();
    // The float is about 2^53 ms in seconds, far beyond what an int holds. Two of the gold amounts
    // are at INT_MAX, so their sum needs more than 32 bits.
    _view->SetGoldRushBattleResultView(BattleModeType::GoldRush, GameResult::Win, 0, 0, 4, INT_MAX, 2, 200,
                                       9.0072e12f, INT_MAX, 7);
    RunFor(3.9 + 0.5 + 1.2 + 1.2);
    // The seconds are held at the largest int, 2,147,483,647.
    EXPECT_EQ(GoldRushText("13_TimeReward/2_Value"), "2,147,483,647");
    RunFor(10);
    // Twice 2,147,483,647 plus the 200 of the remaining source.
    EXPECT_EQ(GoldRushText("21_TotalGold"), "4,294,967,494");
}

// The component hides the figures at scale zero and leaves their scale-in to
// the layout; the view stands shown while the battle loads, as in the scene.
TEST_F(GoldRushResultTest, AWinsFiguresScaleInFromTheLayoutAfterTheBattleLoaded) {
    // Takes the place of the view from SetUp, which was initialised and hidden at once. This one
    // stands active for 2 s before Initialize, so tweens the layout starts by itself have had time
    // to run out.
    _view = ResourceLoader::CreatePrefab("InGameUI/NormalInGameUIBattleResult", nullptr, false)->GetComponent<Result>();
    RunFor(2);
    _view->Initialize();
    _view->gameObject().SetActive(false);
    ShowGoldRush(GameResult::Win, 60.0f);
    RunFor(3.9 + 0.4 + 2.2 + 1);
    for (const char* figure : {"11_TileReward", "12_DestroyReward", "13_TimeReward", "21_TotalGold", "31_ArenaCoin"}) {
        ASSERT_TRUE(GoldRushShown(figure)) << figure;
        // A figure that is active but still at scale zero would be invisible, so being shown is
        // not enough and the scale is compared as well.
        EXPECT_EQ(Find(std::string("124_GoldRushReward/") + figure)->localScale(), engine::Vec3::One()) << figure;
    }
}

// The player at tier Show3: the sample rows 91, 92 and 93 pay 20 a tile, 60 an
// object and 2 a second there.
class GoldRushTierTest : public GoldRushResultTest {
protected:
    static constexpr uint64_t kMe = 41;
    void SetUp() override {
        GoldRushResultTest::SetUp();
        // The gold per unit depends on the tier of the player with this number, so the number is
        // stored and a user with the same number and a tier is put into the pool.
        StorageUser::instance().SetUserNo(kMe);
        UserDataPoolManager::instance().AddUserData(
            std::make_shared<UserData>(kMe, "me", "", 1, 0, LadderTier::Show3, 0, UserData::kNoMaxTier, 0));
    }
    void TearDown() override {
        // The pool is a singleton that outlives the test; a user left in it would lend its tier to
        // later tests.
        UserDataPoolManager::instance().RemoveUserData(kMe);
        GoldRushResultTest::TearDown();
    }
    // Every text the label shows, frame by frame of 0.01 s, until the arena coins end their count.
    std::vector<std::string> TotalTextsUntilTheCoins() {
        std::vector<std::string> texts;
        // Ends when the coins reach 7, which is the last count of the directing, or after 1,500
        // frames of 0.01 s, 15 s in all, if they never do.
        for (int frame = 0; frame < 1500 && GoldRushText("31_ArenaCoin") != "7"; ++frame) {
            // The short step keeps neighbouring texts of a count from falling between two looks,
            // which the comparison of every step below needs.
            RunFor(0.01, 0.01);
            const std::string& text = GoldRushText("21_TotalGold");
            if (texts.empty() || texts.back() != text) texts.push_back(text);
        }
        return texts;
    }
};

TEST_F(GoldRushTierTest, EachSourcePaysAtThePlayersTierAndTheBonusCountsInTenSteps) {
    ShowGoldRush(GameResult::Win, 60.0f, 50);
    RunFor(3.9 + 0.5 + 2.5);
    EXPECT_EQ(GoldRushText("11_TileReward/3_GoldPerValue"), "20");
    EXPECT_EQ(GoldRushText("12_DestroyReward/3_GoldPerValue"), "60");
    EXPECT_EQ(GoldRushText("13_TimeReward/3_GoldPerValue"), "2");
    std::vector<std::string> bonus;
    // Texts without the colour mark belong to the sum that is still growing, and are left aside.
    for (const std::string& text : TotalTextsUntilTheCoins())
        if (text.find("[FFDA50]") != std::string::npos) bonus.push_back(text);
    std::vector<std::string> expected;
    // A bonus of 50 moves by a tenth, 5 at a time, and each text already carries the full 2,208:
    // the bonus starts once the sum is complete.
    for (int value = 5; value <= 50; value += 5) expected.push_back("2,208[FFDA50] +" + std::to_string(value));
    EXPECT_EQ(bonus, expected);
    EXPECT_TRUE(GoldRushShown("22_HotTimeBuff"));
}

TEST_F(GoldRushTierTest, WithoutABonusTheCoinsCountRightAfterTheSum) {
    ShowGoldRush(GameResult::Win, 60.0f, 0);
    RunFor(3.9 + 0.5 + 2.5);
    // sumAt keeps the first frame in which the total reads 2,208; -1 stands for not seen yet and
    // is refused after the loop.
    int frame = 0, sumAt = -1;
    for (; frame < 1500 && GoldRushText("31_ArenaCoin") != "7"; ++frame) {
        RunFor(0.01, 0.01);
        if (sumAt < 0 && GoldRushText("21_TotalGold") == "2,208") sumAt = frame;
    }
    ASSERT_GE(sumAt, 0);
    EXPECT_EQ(GoldRushText("21_TotalGold"), "2,208") << "no bonus mark";
    EXPECT_FALSE(GoldRushShown("22_HotTimeBuff"));
    // 102 frames of 0.01 s are the coins' one second and two frames of slack, so a pause left for
    // a bonus that does not exist would go over it.
    EXPECT_LE(frame - sumAt, 102) << "the one-second coin count follows the sum at once";
}

// A bonus that a float cannot carry exactly still ends its count on itself,
// and the arena coins follow.
TEST_F(GoldRushTierTest, ABonusPastAFloatsPrecisionEndsOnItselfAndTheCoinsFollow) {
    // 16,777,217 is 2^24 + 1, the first whole number a float cannot hold; it becomes 16,777,216. A
    // count that compared or ended on the float would stop one short or not find its end.
    ShowGoldRush(GameResult::Win, 60.0f, 16'777'217);
    RunFor(3.9 + 0.5 + 2.5);
    EXPECT_EQ(TotalTextsUntilTheCoins().back(), "2,208[FFDA50] +16,777,217");
    EXPECT_EQ(GoldRushText("31_ArenaCoin"), "7");
}

// A source the server reports below zero flies nothing and adds nothing:
// taken as the unsigned amount a flight counts, its icon count would
// overflow and the total would take the wrapped amount.
TEST_F(GoldRushTierTest, ASourceBelowZeroFliesNothingAndAddsNothing) {
    _view->OpenView();
    // The -5 stands where the other tests pass 200, so the total is 8 + 2000 = 2,008.
    _view->SetGoldRushBattleResultView(BattleModeType::GoldRush, GameResult::Win, 0, 0, 4, 8, 2, -5, 60.0f, 2000, 7);
    RunFor(3.9 + 0.5 + 2.5);
    EXPECT_EQ(TotalTextsUntilTheCoins().back(), "2,008");
    EXPECT_EQ(GoldRushText("31_ArenaCoin"), "7");
    // The two remaining sources fly 8 and 31 icons, 39 together, so a pool of more than 60 would
    // mean that the third one flew too.
    EXPECT_LE(_view->goldRushResult()->directingPool()->directionObjectList().size(), 60u);
}

TEST(GoldRushIconCount, FollowsTheQuantityUpToTenThenTheRootOfHalf) {
    // 11 is the first amount under the second rule: half is 5.5, its root 2.3, cut to 2. For 200
    // the root of 100 gives 10, and for 2000 the root of 1000, 31.6, is cut to 31.
    for (auto [gold, icons] : std::vector<std::pair<uint64_t, int>>{{0, 0}, {8, 8}, {10, 10}, {11, 2}, {200, 10}, {2000, 31}})
        EXPECT_EQ(GoldRushRewardResult::IconCount(gold), icons) << gold;
}

// --- win-card ---

std::vector<std::shared_ptr<CardData>> Cards(int count, int zeroCopies) {
    std::vector<std::shared_ptr<CardData>> cards;
    // The first zeroCopies cards have no copies, the others 1 to 4. The value before that runs
    // from 1 to 3, so the cards differ in more than their numbers and sorting them has something
    // to order.
    for (int no = 1; no <= count; ++no)
        cards.push_back(std::make_shared<CardData>(no, 105, 1 + no % 3, no <= zeroCopies ? 0 : 1 + no % 4, 0, 0, 0, 0));
    return cards;
}
std::vector<uint64_t> NumbersOf(const std::vector<std::shared_ptr<CardData>>& cards) {
    std::vector<uint64_t> numbers;
    // Each entry is used unchecked, so the lists passed in must not hold null; the offers meet
    // this, as holes are left out of them.
    for (const auto& card : cards) numbers.push_back(card->cardNo());
    return numbers;
}

TEST_F(NormalBattleResultTest, TheOfferKeepsAtMostSixteenCardsWithCopiesInTheRoomSeedsOrder) {
    StorageBattle::instance().SetRoomData(1, 1, {}, 1);  // room seed 1: the seed of the shuffle is 0
    // Three of the twenty have no copies. That leaves 17 cards to offer, one more than the limit
    // of 16, so both rules take effect here.
    auto twenty = Cards(20, 3);
    EXPECT_EQ(Result::GetPlunderCardList(twenty).size(), 16u);
    auto five = Cards(5, 0);
    auto offer = Result::GetPlunderCardList(five);
    EXPECT_EQ(offer.size(), 5u);
    for (const auto& card : offer) EXPECT_GE(card->quantity(), 1);

    // Two clients of the same room build the same order from the same list.
    auto again = Cards(5, 0);
    // A second list with equal cards is built, because GetPlunderCardList works on the caller's
    // list and has already put the first one in order.
    EXPECT_EQ(NumbersOf(Result::GetPlunderCardList(again)), NumbersOf(offer));

    // The sorted list, walked with the generator of seed 0.
    std::vector<std::shared_ptr<CardData>> expected = five;
    // five was sorted by the call above, which makes it the right start for this walk.
    SubtractiveRandom random(0);
    // Each position in turn swaps with one drawn from the whole list, not just from the positions
    // still to come. One draw per card in this order is part of the result: any other number or
    // range of draws gives another offer, and two clients would no longer agree.
    for (int i = 0; i < 5; ++i) std::swap(expected[i], expected[random.Next(5)]);
    EXPECT_EQ(NumbersOf(offer), NumbersOf(expected));
}

// A hole in the loser's list is no card to sort or offer: the rest are offered as without it.
TEST_F(NormalBattleResultTest, AMissingCardInTheLosersListIsLeftOutOfTheOffer) {
    StorageBattle::instance().SetRoomData(1, 1, {}, 1);
    auto withHole = Cards(5, 0);
    // The hole lies inside the list, at index 2, so both the sorting and the walk would meet it.
    withHole.insert(withHole.begin() + 2, nullptr);
    auto without = Cards(5, 0);
    EXPECT_EQ(NumbersOf(Result::GetPlunderCardList(withHole)), NumbersOf(Result::GetPlunderCardList(without)));
}

TEST_F(NormalBattleResultTest, AWideRoomSeedWrapsInsteadOfOverflowing) {
    auto offerWithSeed = [](uint64_t seed) {
        StorageBattle::instance().SetRoomData(1, seed, {}, 1);
        auto cards = Cards(8, 0);
        return NumbersOf(Result::GetPlunderCardList(cards));
    };
    const uint64_t wide = ~0ull;  // its quotient needs 34 bits
    // The shuffle's seed is the room seed divided by 2,147,483,647. For the widest room seed that
    // is 8,589,934,596, or 2 * 2^32 + 4, whose low 32 bits are 4.
    const auto low32 = static_cast<uint32_t>(wide / 2'147'483'647ull);
    // The second room seed is 4 * 2,147,483,647, whose quotient is 4 without any wrapping, so
    // equal offers show that the wide quotient was cut to its low 32 bits.
    EXPECT_EQ(offerWithSeed(wide), offerWithSeed(static_cast<uint64_t>(low32) * 2'147'483'647ull));
}

TEST_F(NormalBattleResultTest, AWonWinCardBattleWithoutAPickCountsTheWinPointsIntoTheExperience) {
    // The sample Plunder mode gives 10 points for a win and 5 for a pick.
    engine::LogCapture log;
    Show(GameResult::Win, BattleModeType::Plunder, 0, 5, 3);
    RunFor(1.0);
    // There is no manager to run the choice of a card, so the result finishes as a win without a
    // pick instead of waiting for one.
    EXPECT_TRUE(log.Contains("[NormalInGameUIBattleResult] HandOverToPlunderSelect, no multi battle manager."));
    EXPECT_FALSE(Shown("116_Trophy")) << "win-card results count no trophies";
    EXPECT_TRUE(Shown("121_WinReward/4_ArenaScore"));
    // The win points move from this label into the total: it ends on "0" once all 10 have arrived
    // below.
    EXPECT_EQ(Text("121_WinReward/4_ArenaScore/1_WinScore"), "0");
    EXPECT_EQ(Text("121_WinReward/4_ArenaScore/11_PlunderScore"), "0") << "no card taken";
    EXPECT_EQ(Text("121_WinReward/4_ArenaScore/21_ArenaPoint"), "10");
    EXPECT_TRUE(OkShown());
}

TEST_F(NormalBattleResultTest, WinPointsMoveAFifthAStepAndALossShowsOnlyTheTotal) {
    _view->OpenView();
    // Calls the step after the choice directly, as a won battle with a card picked, so the test
    // does not depend on the directing before it.
    _view->PlunderSelectCompleteAction(true, true, BattleModeType::Plunder);
    RunFor(0.55);
    std::vector<std::string> totals;
    for (int frame = 0; frame < 120; ++frame) {
        const std::string total = Text("121_WinReward/4_ArenaScore/21_ArenaPoint");
        if (totals.empty() || totals.back() != total) totals.push_back(total);
        Step();
    }
    // The 10 points for the win move by 2 and then the 5 for the pick by 1, a fifth of each at a
    // time. The order matters too: the pick's points start after the win's have all arrived.
    EXPECT_EQ(totals, (std::vector<std::string>{"0", "2", "4", "6", "8", "10", "11", "12", "13", "14", "15"}));
    EXPECT_TRUE(OkShown());

    NewView();
    _view->OpenView();
    _view->PlunderSelectCompleteAction(false, false, BattleModeType::Plunder);
    // Read without any time passing: with nothing to count, OK is shown within the call itself.
    EXPECT_TRUE(OkShown()) << "a lost battle adds nothing";
    EXPECT_EQ(Text("121_WinReward/4_ArenaScore/1_WinScore"), "0");
}

// A lost win-card result lays out the lose reward and hides the win reward, in which the score lies; the
// score then brings it back, so the loser sees the stored total and both point labels at "0" beside the lose
// reward, and may go at once.
TEST_F(NormalBattleResultTest, ALoserOfAWinCardBattleSeesTheStoredTotalOnly) {
    constexpr uint64_t kMe = 43;
    StorageUser::instance().SetUserNo(kMe);
    auto me = std::make_shared<UserData>(kMe, "me", "", 1, 0, LadderTier::Show3, 0, UserData::kNoMaxTier, 0);
    // The 40 is the stored total that the loser is expected to see.
    me->SetWinCardUserDataLink(std::make_shared<WinCardUserData>(2, 40, 0, 0));
    UserDataPoolManager::instance().AddUserData(me);
    // With gold or without, the loser's gold stays in the lose reward's count: the
    // win reward shows its score alone.
    for (const int gainGold : {0, 50}) {
        SCOPED_TRACE(gainGold);
        // Both rounds use the same view, with no fresh one between, so what the first round showed
        // or hid is still there when the second begins.
        Show(GameResult::Lose, BattleModeType::Plunder, 0, gainGold, 3);
        // The win reward is hidden and then brought back for its score, so each part's own flag
        // does not tell what the player sees; this also asks the parents.
        const auto seen = [this](const std::string& path) { return Find(path)->activeInHierarchy(); };
        EXPECT_TRUE(seen("122_LoseDrawReward/2_Crystal"));
        struct Case {
            const char* label;
            const char* text;  // null: not seen
        };
        // The two bonus labels are expected to stay out of sight, as a loser has no points that
        // could carry a bonus.
        for (const Case& c : {Case{"21_ArenaPoint", "40"}, Case{"1_WinScore", "0"}, Case{"11_PlunderScore", "0"},
                              Case{"2_WinScoreBonus", nullptr}, Case{"12_PlunderScoreBonus", nullptr}}) {
            const std::string path = std::string("121_WinReward/4_ArenaScore/") + c.label;
            EXPECT_EQ(seen(path), c.text != nullptr) << c.label;
            if (c.text) {
                EXPECT_EQ(Text(path), c.text) << c.label;
            }
        }
        EXPECT_FALSE(seen("121_WinReward/1_Booster")) << "no win reward with it";
        EXPECT_FALSE(seen("121_WinReward/2_Crystal"));
        EXPECT_FALSE(seen("121_WinReward/3_Gold"));
        EXPECT_TRUE(OkShown());
    }
    // The checks in the loop do not end the test when they fail, so this removal is reached in any
    // case.
    UserDataPoolManager::instance().RemoveUserData(kMe);
}

TEST_F(NormalBattleResultTest, AModeWithoutItsRowShowsOnlyTheTotalAndLetsThePlayerGo) {
    // The table may have been read already. The sheet is therefore replaced first, and then the
    // loaded resources and the table's singleton are dropped, so that the next access reads the
    // sheet without the row.
    WriteSheet("tabledata/240_BattleMode",
               RepositorySheetWithout("tabledata/240_BattleMode", {static_cast<int>(BattleModeType::Plunder)}));
    ResourceLoader::ReleaseAllResource();
    TableBattleMode::ClearTableSingleton();
    _view->OpenView();
    _view->PlunderSelectCompleteAction(true, true, BattleModeType::Plunder);
    EXPECT_TRUE(OkShown());
    EXPECT_EQ(Text("121_WinReward/4_ArenaScore/1_WinScore"), "0");
    EXPECT_EQ(Text("121_WinReward/4_ArenaScore/11_PlunderScore"), "0");
    // OK was there at once; these two seconds make sure that no count starts behind it.
    RunFor(2);
    EXPECT_EQ(Text("121_WinReward/4_ArenaScore/21_ArenaPoint"), "0") << "nothing is counted";
}

// Each step squashes the total for 0.05 s and brings it back 0.06 s after
// the step began, so it rests again 0.11 s after the step; a tween already
// running on the total stops.
TEST_F(NormalBattleResultTest, EachMoveOfTheWinPointsPunchesTheTotalBackToRest) {
    _view->OpenView();
    Find("121_WinReward")->SetActive(true);  // as a won result shows it
    _view->PlunderSelectCompleteAction(true, false, BattleModeType::Plunder);
    engine::GameObject* total = Find("121_WinReward/4_ArenaScore/21_ArenaPoint");
    // A move of 10 s would by itself still be running when the first step comes, so finding it
    // disabled shows that the step stopped it.
    auto* drift = engine::TweenPosition::Begin(*total, 10, engine::Vec3{0, 50, 0});
    while (Text("121_WinReward/4_ArenaScore/21_ArenaPoint") == "0") Step(0.01);
    EXPECT_FALSE(drift->enabled()) << "the step stops the total's other tweens";
    // Starts at the resting scale and keeps the smallest height seen, since the exact frame of the
    // deepest squash is not known.
    float lowestY = 1;
    for (int frame = 0; frame < 6; ++frame) {
        Step(0.01);
        lowestY = std::min(lowestY, total->localScale().y);
    }
    EXPECT_LT(lowestY, 0.85f) << "squashed towards (1.1, 0.8, 0)";
    // The six frames above took 0.06 s, so this look comes 0.13 s after the step: past the 0.11 s
    // the punch needs.
    RunFor(0.07, 0.01);
    EXPECT_EQ(total->localScale(), engine::Vec3::One()) << "at rest 0.13 s after the step";
}

}  // namespace

namespace {

using namespace krov;

// --- story ---

class StoryResultTest : public NormalBattleResultTest {
protected:
    // The player's stored record of a stage: its three conditions and its reward.
    static void StoreRecord(int storyNo, bool cleared, bool rewarded) {
        // One flag fills all three conditions, and the record's isCleared field takes rewarded
        // instead. A stage can thus have its conditions met and still not count as a repeat stage.
        const std::string flag = cleared ? "true" : "false";
        StorageUser::instance().SetSubStoryData(HTTPResponse::Parse(
            "{\"userNo\":1,\"storyNo\":" + std::to_string(storyNo) + ",\"firstCond\":" + flag +
            ",\"secondCond\":" + flag + ",\"thirdCond\":" + flag + ",\"isCleared\":" + (rewarded ? "true" : "false") +
            "}"));
    }
    void ShowStory(int storyNo, GameResult result, int gainShopItemNo = 0, int gainGold = 0) {
        auto data = std::make_shared<StoryBattleData>();
        // The battle's own data say that no condition was met before, whatever StoreRecord put
        // into the player's record, and no battle values are set, so each of them counts as 0.
        data->SetData(SubStoryData(0, storyNo, false, false, false, false));
        _view->OpenView();
        _view->SetStoryBattleResultView(result, gainShopItemNo, gainGold, data);
    }
    std::string Line(int line, const char* child) const {
        // Any line other than 1 and 2 reads the third one, so callers have to keep to 1 to 3.
        return Text("132_StoryClearQuestInfo/" + std::to_string(line) + "_" +
                    (line == 1 ? "FirstQuest/" : line == 2 ? "SecondQuest/" : "ThirdQuest/") + child);
    }
    bool LineShown(int line, const char* child = nullptr) const {
        // Without a child the path ends at the line itself, which asks whether the stage has that
        // condition at all.
        std::string path = "132_StoryClearQuestInfo/" + std::to_string(line) + "_" +
                           (line == 1 ? "FirstQuest" : line == 2 ? "SecondQuest" : "ThirdQuest");
        if (child) path += std::string("/") + child;
        return Shown(path);
    }
};

TEST_F(StoryResultTest, ARepeatWinPaysTheRepeatRewardWithTheFullImagesOfWhatWasNotGranted) {
    StoreRecord(1, true, true);
    // Below the limit, so the message has to be 591; the same win with the gold at its limit is
    // tested further down.
    StorageUser::instance().SetUserWealth(WealthType::Gold, 0);
    ShowStory(1, GameResult::Win);
    RunFor(1.1);
    EXPECT_TRUE(Shown("111_WinDirection"));
    RunFor(3.5);
    EXPECT_TRUE(Shown("101_Win"));
    EXPECT_TRUE(Shown("131_StoryRepeatWinReward"));
    // A story win without a pack uses message 1405, where the normal result uses 590.
    EXPECT_EQ(Text("131_StoryRepeatWinReward/1_Pack/2_Name"), TableUIString::GetUIString(1405));
    EXPECT_FALSE(Shown("131_StoryRepeatWinReward/1_Pack/3_LimitCount"));
    EXPECT_EQ(SpriteName("131_StoryRepeatWinReward/3_Gold"), Result::GOLD_FULL_IMAGE_NAME);
    EXPECT_EQ(Text("131_StoryRepeatWinReward/3_Gold/3_LimitMessage"), TableUIString::GetUIString(591));
    EXPECT_FALSE(Shown("132_StoryClearQuestInfo"));
    EXPECT_TRUE(OkShown());
}

TEST_F(StoryResultTest, ARepeatLossEndsAfterItsDirectionWithoutLabelsOrRewards) {
    StoreRecord(1, true, true);
    ShowStory(1, GameResult::Lose);
    RunFor(1.5);
    EXPECT_FALSE(OkShown());
    // OK comes between 1.5 and 2.1 s, earlier than after a repeat win, because no label and no
    // reward follow the direction.
    RunFor(0.6);
    EXPECT_TRUE(OkShown());
    EXPECT_TRUE(Shown("112_LoseDirection"));
    EXPECT_FALSE(Shown("102_Lose"));
    EXPECT_FALSE(Shown("131_StoryRepeatWinReward"));
}

TEST_F(StoryResultTest, AFailureListsEveryConditionNotMetAsFailed) {
    // Stage 2 has no record: its three conditions come from the battle's values, all zero.
    ShowStory(2, GameResult::Lose);
    RunFor(2.1);
    EXPECT_FALSE(Shown("112_LoseDirection")) << "the failure shows no direction";
    EXPECT_TRUE(Shown("106_Fail"));
    EXPECT_TRUE(Shown("132_StoryClearQuestInfo"));
    for (int line = 1; line <= 3; ++line) {
        EXPECT_TRUE(LineShown(line)) << line;
        EXPECT_TRUE(LineShown(line, "4_Fail")) << line;
        EXPECT_FALSE(LineShown(line, "1_Complete")) << line;
        // rfind with position 0 can match at the very start alone, so this asks whether the name
        // begins with the failed colour.
        EXPECT_EQ(Line(line, "2_Name").rfind(ClearQuestInfoItem::kFailedNameColor, 0), 0u) << line;
    }
    EXPECT_FALSE(OkShown());
    RunFor(1.0);
    EXPECT_TRUE(OkShown());
}

TEST_F(StoryResultTest, ASuccessShowsTheMetConditionsAsClearedAndHidesTheLinesTheStageLacks) {
    // Stage 3 has one condition and is no repeat stage.
    StoreRecord(3, true, false);
    // The record has the conditions met but not the reward, so this win is a first success and
    // takes the path with the list of conditions instead of the repeat reward.
    ShowStory(3, GameResult::Win);
    RunFor(1.5);
    EXPECT_TRUE(Shown("114_SuccessDirection"));
    RunFor(3.0);
    EXPECT_TRUE(Shown("105_Success"));
    // The direction makes way for the label. On the paths that end on their direction it stays
    // shown, as after a repeat loss.
    EXPECT_FALSE(Shown("114_SuccessDirection"));
    EXPECT_TRUE(LineShown(1, "1_Complete"));
    EXPECT_FALSE(LineShown(1, "4_Fail"));
    EXPECT_FALSE(LineShown(2));
    EXPECT_FALSE(LineShown(3));
    // The conditions stand for about a second before OK comes, here looked for at 5.6 s.
    RunFor(1.1);
    EXPECT_TRUE(OkShown());
}

// Each path's direction and music, and when the result music and OK come.
TEST_F(StoryResultTest, EachPathShowsItsDirectionWithItsMusicThenTheResultMusic) {
    struct Case {
        const char* name;
        int storyNo;
        bool stored;
        GameResult result;
        const char* direction;
        const char* music;
        // Seconds from setting the result, tested 0.1 s to either side: for 2.0 the looks come at
        // 1.05 + 0.85 = 1.9 s and at 2.1 s.
        double resultMusicAt;
    };
    const char* directions[] = {"111_WinDirection", "112_LoseDirection", "113_DrawDirection", "114_SuccessDirection"};
    // Stage 1 is a repeat stage once cleared and rewarded; stage 3 is no repeat stage; stage 2 has no record.
    for (const Case& c : {Case{"repeat win", 1, true, GameResult::CastleWin, "111_WinDirection", "ingame_win_bgm", 4.0},
                          Case{"repeat loss", 1, true, GameResult::Lose, "112_LoseDirection", "ingame_lose_bgm", 2.0},
                          Case{"repeat draw", 1, true, GameResult::ExceptionDraw, "113_DrawDirection", "ingame_draw_bgm", 2.0},
                          Case{"success", 3, true, GameResult::Win, "114_SuccessDirection", "ingame_win_bgm", 4.0},
                          Case{"failure", 2, false, GameResult::Win, nullptr, "ingame_lose_bgm", 2.0}}) {
        // Only stage 1 is stored as rewarded, which makes its cases repeats. Stage 2 must stay
        // without a record, or its case would no longer be a failure.
        if (c.stored) StoreRecord(c.storyNo, true, c.storyNo == 1);
        NewView();
        engine::LogCapture log;
        ShowStory(c.storyNo, c.result, 0, 0);
        RunFor(1.05);
        for (const char* direction : directions)
            EXPECT_EQ(Shown(direction), c.direction && std::string(direction) == c.direction) << c.name << direction;
        // The last case hands in a won battle, yet plays the losing music: with conditions not met
        // the stage counts as failed.
        EXPECT_TRUE(log.Contains(std::string("_transitioningBGM : bgm/") + c.music)) << c.name;
        EXPECT_EQ(log.Count("_transitioningBGM : bgm/ingame_"), 1) << c.name;
        RunFor(c.resultMusicAt - 1.15);
        EXPECT_FALSE(log.Contains("_transitioningBGM : bgm/" + std::string(BGMController::RESULT))) << c.name;
        RunFor(0.2);
        EXPECT_TRUE(log.Contains("_transitioningBGM : bgm/" + std::string(BGMController::RESULT))) << c.name;
    }
}

// A repeat win pays what the battle granted: the pack of its ShopItem row and
// the gold counted up, each with the player's next grant against its daily row.
TEST_F(StoryResultTest, ARepeatWinCountsTheGrantedGoldAndShowsThePackWithTheirDailyCounts) {
    StoreRecord(1, true, true);
    StorageUser::instance().SetShopItemLimitDataList(HTTPResponse::Parse(
        R"([{"userNo": 1, "tableNo": 6, "count": 2, "resetTime": "0"}])"));
    // Pack row 8 and 30 gold. The stored record is about row 6 with 2 grants, so the gold's next
    // one is the third and the pack's is still the first.
    ShowStory(1, GameResult::Win, 8, 30);
    RunFor(4.3);
    EXPECT_FALSE(Shown("131_StoryRepeatWinReward")) << "not before the alpha tween's 0.4 s";
    std::vector<std::string> counted;
    for (int frame = 0; frame < 200 && !OkShown(); ++frame) {
        Step();
        const std::string shown = Text("131_StoryRepeatWinReward/3_Gold/1_Qty");
        // The label holds a text before the reward is shown; taking texts only once it is visible
        // keeps that one out of the count.
        if (Shown("131_StoryRepeatWinReward") && (counted.empty() || counted.back() != shown)) counted.push_back(shown);
    }
    ASSERT_TRUE(OkShown());
    // The texts "0" to "30" make 31, so a skipped or doubled step changes the size.
    ASSERT_EQ(counted.size(), 31u) << "one gold a tick";
    for (size_t i = 0; i < counted.size(); ++i) EXPECT_EQ(counted[i], std::to_string(i));
    const TableShopItemData* pack = TableShopItem::GetData(8);
    EXPECT_EQ(Text("131_StoryRepeatWinReward/1_Pack/2_Name"), pack->nameText());
    EXPECT_EQ(Text("131_StoryRepeatWinReward/1_Pack/3_LimitCount"),
              "1 / " + std::to_string(TableShopItem::GetAbleToGainCount(QVConst::DAILY_PACK_STORY_REWARD_DATA)));
    EXPECT_TRUE(Shown("131_StoryRepeatWinReward/1_Pack/3_LimitCount"));
    EXPECT_EQ(Find("131_StoryRepeatWinReward/1_Pack")->GetComponent<PackUIComponent>()->packImagePath(),
              pack->imageRoute() + pack->imageName());
    EXPECT_EQ(Text("131_StoryRepeatWinReward/3_Gold/2_LimitCount"),
              "3 / " + std::to_string(TableShopItem::GetAbleToGainCount(QVConst::DAILY_GOLD_STORY_REWARD_DATA)));
    EXPECT_TRUE(Shown("131_StoryRepeatWinReward/3_Gold/2_LimitCount"));
    EXPECT_FALSE(Shown("131_StoryRepeatWinReward/3_Gold/3_LimitMessage"));
    EXPECT_TRUE(Shown("101_Win"));
    EXPECT_FALSE(Shown("111_WinDirection"));
}

// No gold granted to a player at the gold limit: the limit's own message.
TEST_F(StoryResultTest, ARepeatWinWithoutGoldAtTheLimitSaysTheLimitIsReached) {
    StoreRecord(1, true, true);
    // Exactly the limit already counts as full, so the message is 761 and not the 591 of a player
    // with room left.
    StorageUser::instance().SetUserWealth(WealthType::Gold, KROVUtil::GetWealthLimitValue(WealthType::Gold));
    ShowStory(1, GameResult::Win);
    RunFor(4.6);
    ASSERT_TRUE(OkShown());
    EXPECT_EQ(SpriteName("131_StoryRepeatWinReward/3_Gold"), Result::GOLD_FULL_IMAGE_NAME);
    EXPECT_FALSE(Shown("131_StoryRepeatWinReward/3_Gold/1_Qty"));
    EXPECT_FALSE(Shown("131_StoryRepeatWinReward/3_Gold/2_LimitCount"));
    EXPECT_EQ(Text("131_StoryRepeatWinReward/3_Gold/3_LimitMessage"), TableUIString::GetUIString(761));
    EXPECT_EQ(Find("131_StoryRepeatWinReward/1_Pack")->GetComponent<PackUIComponent>()->packImagePath(),
              Result::PACK_FULL_IMAGE_NAME);
}

// What the tables lack is logged and the result still lets the player go: a
// granted pack without its ShopItem row shows as no pack, a stage without its
// SubStory row lists no condition.
TEST_F(StoryResultTest, APackOrAStageTheTablesLackIsLoggedAndTheResultEnds) {
    StoreRecord(1, true, true);
    engine::LogCapture log;
    // In the normal result an unknown pack is hidden; here it is shown in the same way as no pack,
    // with message 1405 and without a count.
    ShowStory(1, GameResult::Win, 99999, 0);
    RunFor(4.6);
    ASSERT_TRUE(OkShown());
    EXPECT_TRUE(log.Contains("[NormalInGameUIBattleResult] DirectingStoryBattleResultView, no ShopItem row 99999"));
    EXPECT_EQ(Text("131_StoryRepeatWinReward/1_Pack/2_Name"), TableUIString::GetUIString(1405));
    EXPECT_FALSE(Shown("131_StoryRepeatWinReward/1_Pack/3_LimitCount"));

    NewView();
    // Makes sure that stage 999 is really unknown, as the log line and the empty list below mean
    // nothing otherwise.
    ASSERT_EQ(TableSubStory::GetData(999), nullptr);
    ShowStory(999, GameResult::Lose);
    RunFor(2.1);
    EXPECT_TRUE(Shown("106_Fail"));
    EXPECT_TRUE(log.Contains("[NormalInGameUIBattleResult] DirectingStoryBattleResultView, no story stage to list."));
    RunFor(1.0);
    EXPECT_TRUE(OkShown());
}

// Stages of our own: 8 repeats without a repeat reward; 9 has a timed win
// (60 s), card 101 used twice and three castles destroyed as its conditions;
// 10 has three castle conditions (1, 2, 3) without sub values, 11 three
// castle conditions without names or targets.
class OwnStagesStoryResultTest : public StoryResultTest {
protected:
    void SetUp() override {
        StoryResultTest::SetUp();
        std::string text;
        // The rows are appended to the existing sheet instead of replacing it, so the stages used
        // by the base tests stay there. A failed assertion in SetUp keeps the test body from
        // running on missing stages.
        ASSERT_TRUE(engine::ReadFile(std::string(KROV_SOURCE_DATA_DIR) + "/tabledata/261_SubStory.txt", text));
        text += "8\t1\t0\t-1\t0\t22191\t1\t20051\t11\t1\t0\t20052\t11\t1\t0\t20053\t11\t1\t0\t1\t0\t1\tstorytexture/\tStage_1\n";
        text += "9\t1\t0\t-1\t0\t22191\t2\t20051\t100\t60\t0\t20052\t143\t101\t2\t20053\t11\t3\t0\t1\t1\t1\tstorytexture/\tStage_1\n";
        text += "10\t1\t0\t-1\t0\t22191\t2\t20051\t11\t1\t-1\t20052\t11\t2\t-1\t20053\t11\t3\t-1\t1\t1\t1\tstorytexture/\tStage_1\n";
        text += "11\t1\t0\t-1\t0\t22191\t2\t-1\t11\t-1\t0\t-1\t11\t-1\t0\t-1\t11\t-1\t0\t1\t1\t1\tstorytexture/\tStage_1\n";
        WriteSheet("tabledata/261_SubStory", text);
        Reset();
        // Shows that the added rows were really read; without them the tests below would run on a
        // stage the table lacks and fail for another reason.
        ASSERT_NE(TableSubStory::GetData(9), nullptr);
    }
};

TEST_F(OwnStagesStoryResultTest, ARepeatWinWithoutARepeatRewardEndsOnItsDirection) {
    StoreRecord(8, true, true);
    ShowStory(8, GameResult::Win);
    // With no repeat reward to lay out, the result is over when the direction's time is, so
    // neither label nor reward follows.
    RunFor(4.1);
    EXPECT_TRUE(OkShown());
    EXPECT_TRUE(Shown("111_WinDirection")) << "still showing";
    EXPECT_FALSE(Shown("101_Win"));
    EXPECT_FALSE(Shown("131_StoryRepeatWinReward"));
}

// Values the row leaves out of a condition count as 0: without sub values a
// condition is judged on its target, without a target it is met.
TEST_F(OwnStagesStoryResultTest, ValuesAConditionLeavesOutCountAsZero) {
    struct Case {
        int storyNo;
        bool cleared[3];
    };
    for (const Case& c : {Case{10, {true, true, false}}, Case{11, {true, true, true}}}) {
        NewView();
        auto data = std::make_shared<StoryBattleData>();
        data->SetData(SubStoryData(0, c.storyNo, false, false, false, false));
        // Two castles against targets 1, 2 and 3 meet the first two conditions and miss the third.
        // For stage 11 the missing targets count as 0, which 2 reaches on each line.
        data->SetQuestTargetTypeToValue(QuestTargetType::NormalBattleWin, 2, 0);
        _view->OpenView();
        _view->SetStoryBattleResultView(GameResult::Win, 0, 0, data);
        RunFor(2.5);
        // Stage 11 takes this path as well, although all of its lines are marked complete: neither
        // stage has a stored record here.
        ASSERT_TRUE(Shown("106_Fail")) << c.storyNo;
        for (int line = 1; line <= 3; ++line)
            EXPECT_EQ(LineShown(line, "1_Complete"), c.cleared[line - 1]) << c.storyNo << " line " << line;
    }
}

// A condition not met before is judged on the battle's value: the timed win
// never, the card use against its count, any other against its target.
TEST_F(OwnStagesStoryResultTest, EachConditionIsJudgedByItsOwnRule) {
    struct Case {
        float seconds;
        int cardUses;
        float castles;
        bool cleared[3];
    };
    // The target is reached by an equal value: 2 uses of 2 and 3 castles of 3 are met, 1 and 2 are
    // not. The timed win stays unmet with 999 s and with 0 s alike.
    for (const Case& c : {Case{999, 2, 3, {false, true, true}}, Case{999, 1, 2, {false, false, false}},
                          Case{0, 5, 4, {false, true, true}}}) {
        NewView();
        auto data = std::make_shared<StoryBattleData>();
        data->SetData(SubStoryData(0, 9, false, false, false, false));
        data->SetQuestTargetTypeToValue(QuestTargetType::StoryBattleTimeConditionWin, c.seconds, 0);
        // For the card use the value is the card's number, 101, and the count of uses goes into
        // the last argument; the other two conditions carry their amount as the value.
        data->SetQuestTargetTypeToValue(QuestTargetType::StorySelectCardUse, 101, c.cardUses);
        data->SetQuestTargetTypeToValue(QuestTargetType::NormalBattleWin, c.castles, 0);
        _view->OpenView();
        _view->SetStoryBattleResultView(GameResult::Win, 0, 0, data);
        RunFor(2.5);
        ASSERT_TRUE(Shown("106_Fail"));
        for (int line = 1; line <= 3; ++line) {
            EXPECT_EQ(LineShown(line, "1_Complete"), c.cleared[line - 1]) << c.cardUses << " line " << line;
            // Each line shows exactly one of the two marks, so both are checked against the same
            // expectation.
            EXPECT_EQ(LineShown(line, "4_Fail"), !c.cleared[line - 1]) << c.cardUses << " line " << line;
        }
    }
}

// The tally builds the allied team only; its states hide the win mark, or
// the camp and both guardians, and leave everything else alone.
TEST_F(NormalBattleResultTest, TheScoreTallyBuildsTheAlliesOnlyAndItsStatesHideTheirParts) {
    using Tally = GameResultScoreCalculating;
    engine::GameObject* root = engine::GameObject::Create("ScoreTally");
    std::map<std::string, engine::GameObject*> objects;
    for (const char* side : {"1_Allies", "2_Enemies"}) {
        // Both teams get the same parts, so the enemies missing from the tally cannot come from
        // objects it failed to find.
        engine::GameObject* team = engine::GameObject::Create(side);
        team->SetParent(root);
        for (const char* part : {"1_Castle", "2_Guardian01", "3_Guardian02", "10_WinLabel"}) {
            engine::GameObject* object = engine::GameObject::Create(part);
            object->SetParent(team);
            objects[std::string(side) + "/" + part] = object;
        }
    }
    auto* tally = root->AddComponent<Tally>();
    // Runs after the children are in place, because the tally looks for its teams and their parts
    // below its own object.
    tally->Initialize();
    ASSERT_EQ(tally->teamList().size(), 1u);
    ASSERT_TRUE(tally->teamList().count(Tally::ScoreTeams::allies));
    EXPECT_TRUE(tally->tileStateList().empty());
    EXPECT_TRUE(tally->tileScore().empty());
    // This is a copy of the list's entry, yet its states still act on the scene, as it refers to
    // the same part objects.
    Tally::ScoreOfTeam allies = tally->teamList().at(Tally::ScoreTeams::allies);
    EXPECT_EQ(allies.gameObject(), nullptr);

    auto shown = [&objects](const std::string& path) { return objects.at("1_Allies/" + path)->activeSelf(); };
    allies.UpdateState(Tally::ScoreState::kCheckGuardian);
    allies.UpdateState(Tally::ScoreState::kChecktTile);
    // Checking the guardians and the tiles changes no part, so everything is still shown before
    // the two states that do hide something.
    EXPECT_TRUE(shown("1_Castle") && shown("2_Guardian01") && shown("3_Guardian02") && shown("10_WinLabel"));
    allies.UpdateState(Tally::ScoreState::kResult);
    EXPECT_FALSE(shown("10_WinLabel"));
    EXPECT_TRUE(shown("1_Castle"));
    allies.UpdateState(Tally::ScoreState::kCheckCastle);
    // The win mark went with kResult and the castle and both guardians go with kCheckCastle; as
    // neither state brings anything back, the order of the calls matters for these looks.
    EXPECT_FALSE(shown("1_Castle") || shown("2_Guardian01") || shown("3_Guardian02"));
    EXPECT_TRUE(objects.at("2_Enemies/1_Castle")->activeSelf()) << "the enemies are never tallied";
}

}  // namespace
