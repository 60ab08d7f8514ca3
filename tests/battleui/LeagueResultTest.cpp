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
#include "framework/ResourceLoader.h"
#include "framework/enums/GameResult.h"
#include "framework/enums/LadderTier.h"
#include "modes/LeagueInfoItem.h"
#include "state/CardRecords.h"
#include "state/StorageUser.h"
#include "tables/core/TableUIString.h"
#include "widgets/CommonWidgets.h"

namespace {

using namespace krov;

class LeagueResultTest : public testsupport::BattleUIFixture {
protected:
    void SetUp() override {
        BattleUIFixture::SetUp();
        RegisterCommonWidgetComponents();
        RegisterCardComponents();
        RegisterBattleInterfaceComponents();
        for (const char* layout : {"InGameUI/InGameBattleResultLeague", "ListItem/ArenaLeagueCardInfo",
                                   "UIUnitCard/SummonCard", "UIComponentPrefab/CardRankGauge"})
            CopyRepositoryFile(std::string(layout) + ".json");
        _view = ResourceLoader::CreatePrefab("InGameUI/InGameBattleResultLeague", nullptr, false)
                    ->GetComponent<InGameBattleResultLeague>();
        _view->Initialize();
        _view->gameObject().SetActive(false);
    }
    static std::shared_ptr<UserData> PlayerWithDeck(int count) {
        auto me = std::make_shared<UserData>(1, "me", "", 1, 0, LadderTier::NONE, 0, UserData::kNoMaxTier, 0);
        auto deck = std::make_shared<InGameDeckData>();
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
    void Show(GameResult result, int tile, int gold, int deckSize, const std::vector<Protocol::CardTrophyReward>& rewards) {
        _view->OpenView();
        _view->SetLeagueBattleResult(result, 0, 0, 0, tile, gold, 0, PlayerWithDeck(deckSize), nullptr, rewards);
    }
    engine::GameObject* Find(const std::string& path) const { return _view->gameObject().Find(path); }
    bool Shown(const std::string& path) const { return Find(path)->activeSelf(); }
    std::string Text(const std::string& path) const { return Find(path)->GetComponent<engine::UILabel>()->text(); }
    bool OkShown() const { return _view->okBtn()->gameObject().activeSelf(); }

    InGameBattleResultLeague* _view = nullptr;
};

// The shipped layout's titles start hidden: none shows before the result chooses its own.
TEST_F(LeagueResultTest, NoTitleShowsBeforeTheResultChoosesOne) {
    const char* titles[] = {"101_Win", "102_Lose", "103_Draw", "104_ExceptionDraw"};
    Show(GameResult::Lose, 0, 0, 2, {});
    for (const double seconds : {0.0, 0.5, 3.0}) {
        RunFor(seconds);
        for (const char* title : titles) EXPECT_FALSE(Shown(title)) << title << " after " << seconds << " s more";
    }
    RunFor(2.0);
    for (const char* title : titles) EXPECT_EQ(Shown(title), std::string(title) == "102_Lose") << title;
}

TEST_F(LeagueResultTest, OneRowPerDeckCardWithItsTrophiesAndRowsAreNeverRemoved) {
    Show(GameResult::Win, 4, 30, 8,
         {Reward(1, 12, 3), Reward(2, -5, 0), Reward(3, 7, 0), Reward(4, 7, 0), Reward(5, 1, 0), Reward(6, 2, 0)});
    const auto& rows = _view->leagueCardInfoItemList();
    ASSERT_EQ(rows.size(), 8u);
    EXPECT_EQ(rows.at(0)->trophyDelta()->text(), "+12");
    EXPECT_TRUE(rows.at(0)->additionalTrophy()->gameObject().activeSelf());
    EXPECT_EQ(rows.at(0)->additionalTrophy()->text(), "+3");
    EXPECT_EQ(rows.at(1)->trophyDelta()->text(), "-5");
    EXPECT_FALSE(rows.at(1)->additionalTrophy()->gameObject().activeSelf());
    EXPECT_EQ(rows.at(6)->trophyDelta()->text(), "0") << "a card without a reward";
    EXPECT_EQ(rows.at(7)->trophyDelta()->text(), "0");
    EXPECT_FALSE(rows.at(0)->dragObject()->activeSelf());

    engine::LogCapture log;
    auto fewer = PlayerWithDeck(3)->inGameUserData()->inGameDeckData()->cardDataList();
    std::vector<Protocol::CardTrophyReward> none;
    _view->SetLaegueCard(&fewer, &none, false);
    EXPECT_EQ(rows.size(), 8u);
    EXPECT_EQ(log.Count("[NormalInGameUIBattleResult] SetLaegueCard, LeagueCardDataList.Count <= i"), 5);
}

TEST_F(LeagueResultTest, AWinCountsTheGoldAndTilesWithTheDailyCount) {
    Show(GameResult::Win, 6, 1500, 2, {});
    RunFor(4.5);
    EXPECT_TRUE(Shown("101_Win"));
    EXPECT_TRUE(Shown("123_LeagueCardList"));
    EXPECT_TRUE(Shown("121_WinReward"));
    EXPECT_EQ(Text("121_WinReward/3_Gold/2_LimitCount").substr(0, 4), "1 / ");
    EXPECT_FALSE(OkShown());
    RunFor(52);
    EXPECT_EQ(Text("121_WinReward/3_Gold/1_Qty"), "1,500") << "one a tick, with separators";
    EXPECT_EQ(Text("121_WinReward/2_Tile/1_Qty"), "6");
    EXPECT_TRUE(OkShown());
}

TEST_F(LeagueResultTest, ADrawShowsTheLoseDrawTilesAndATileRewardNotGrantedShowsTheFullImage) {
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
    EXPECT_TRUE(OkShown());
}

}  // namespace
