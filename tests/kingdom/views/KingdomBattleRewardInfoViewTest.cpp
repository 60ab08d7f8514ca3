/*
 * Checks the view that lists battle rewards per rank range, on a season tab and a round tab that
 * share one set of list items. The fixture writes its own round sheet and leaves the season sheet
 * as shipped; the tests then click buttons and read the visible texts back through Rows. The view
 * prepares both tables when it first opens and keeps them, so the round sheet has to be written
 * before that. Switching tabs therefore mostly tests that reused items show and hide the right
 * labels.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "KingdomViewFixture.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Widgets.h"
#include "kingdom/views/KingdomBattleRewardInfoView.h"
#include "kingdom/views/KingdomMainView.h"
#include "shop/ShopComponents.h"
#include "widgets/CommonWidgets.h"
#include "widgets/MultiPurpose.h"

namespace kingdom_battle_reward_info_view_test {

using krov::UIViewNo;

// The round table: a fraction row, then a rank row paying three kingdom
// boxes, the third without its count. The season table is the shipped one:
// ranks 1, 2 ~ 3 and the top half, each with at most one kingdom box.
constexpr const char* kRoundSheet =
    "no\trankCalculateType\troundRankMin\troundRankMax\tkingdomEXPReward\tkingdomPointReward\t"
    "roundRewardLink1\troundRewardCount1\troundRewardLink2\troundRewardCount2\troundRewardLink3\troundRewardCount3\t"
    "kingdomRoundBelongRewardLink1\tkingdomRoundBelongRewardValue1\tkingdomRoundBelongRewardLink2\t"
    "kingdomRoundBelongRewardValue2\tkingdomRoundBelongRewardLink3\tkingdomRoundBelongRewardValue3\n"
    "1\t1\t0\t0.1\t4\t5\t1\t1\t-1\t-1\t-1\t-1\t-1\t-1\t-1\t-1\t-1\t-1\n"
    "2\t0\t1\t1\t4\t5\t1\t3\t2\t1\t-1\t-1\t3\t2\t1\t4\t2\t-1\n";

class KingdomBattleRewardInfoViewTest : public kingdomtest::KingdomViewFixture {
protected:
    KingdomBattleRewardInfoViewTest()
        : KingdomViewFixture({"UIPrefab/KingdomMainView.json", "UIPrefab/KingdomBattleRewardInfoView.json",
                              "ListItem/KingdomBattleRewardInfoListItem.json"}) {
        krov::RegisterCommonWidgetComponents();
        krov::RegisterShopComponents();
        dataDir().Write("tabledata/515_KingdomRoundReward.txt", kRoundSheet);
        BuildViews(R"({"name": "11_KingdomMainView", "layout": "UIPrefab/KingdomMainView"},
            {"name": "30_KingdomBattleRewardInfoView", "layout": "UIPrefab/KingdomBattleRewardInfoView"})");
        // The list is static and outlives a test, so it is emptied to keep views opened by an
        // earlier test out of this one.
        krov::BackButton::openViewList().clear();
        view = krov::ContentsUIBase::GetView<krov::KingdomBattleRewardInfoView>(UIViewNo::kKingdomBattleRewardInfoView);
    }
    // Calls the button's handler directly, so a button hidden by the current tab can be clicked
    // too. The path has to name an existing object that holds a UIButton.
    void Click(const char* path) { view->gameObject().Find(path)->GetComponent<engine::UIButton>()->OnPointerClick(); }
    bool Shown(const char* path) const { return view->gameObject().Find(path)->activeSelf(); }
    // The texts of the shown rows, hidden labels left out.
    std::vector<std::vector<std::string>> Rows() const {
        std::vector<std::vector<std::string>> rows;
        for (auto* item : view->listItems()) {
            // Items are reused between the tabs, so surplus ones stay in the list, inactive.
            // Background and FirstLabel index that full list, and their row numbers agree with
            // Rows only while the shown items come first.
            if (!item->gameObject().activeSelf()) continue;
            auto& texts = rows.emplace_back();
            for (const auto& label : item->labelList())
                if (label->gameObject().activeSelf()) texts.push_back(label->text());
        }
        return rows;
    }
    std::string Background(size_t row) const { return view->listItems()[row]->spriteList().front()->spriteName; }
    engine::UILabel& FirstLabel(size_t row) const { return *view->listItems()[row]->labelList().front(); }

    krov::KingdomBattleRewardInfoView* view = nullptr;
};

TEST_F(KingdomBattleRewardInfoViewTest, TheKingdomHomeOpensTheSeasonTableOneRowPerRankRange) {
    auto* home = krov::ContentsUIBase::GetView<krov::KingdomMainView>(UIViewNo::kKingdomMainView);
    home->Initialize();
    home->gameObject().SetActive(true);  // as the open kingdom home
    home->gameObject().Find("24_RewardInfo/Button")->GetComponent<engine::UIButton>()->OnPointerClick();
    ASSERT_EQ(krov::ContentsUIBase::currentView(), view);
    EXPECT_TRUE(view->isSeasonReward());
    EXPECT_TRUE(Shown("1_SeasonTab/1_On"));
    EXPECT_FALSE(Shown("1_SeasonTab/2_Off"));
    EXPECT_TRUE(Shown("2_RoundTab/2_Off"));

    const auto rows = Rows();
    ASSERT_EQ(rows.size(), 3u);
    // Range, kingdom experience and points of shop rows 4 and 5, the kingdom's boxes, then the members' boxes.
    EXPECT_EQ(std::vector<std::string>(rows[0].begin(), rows[0].begin() + 3), (std::vector<std::string>{"1", "10", "50"}));
    // Five texts: range, experience, points, one kingdom box and a single text for both member
    // boxes. The third row has no kingdom box and so only four.
    ASSERT_EQ(rows[0].size(), 5u);
    EXPECT_NE(rows[0][3].find(" x2"), std::string::npos) << rows[0][3];
    EXPECT_NE(rows[0][4].find(", "), std::string::npos) << "two personal boxes joined: " << rows[0][4];
    EXPECT_EQ(rows[1][0], "2 ~ 3");
    EXPECT_EQ(rows[2][0], "0 ~ 50%");
    EXPECT_EQ(rows[2].size(), 4u) << "a row without kingdom boxes";

    EXPECT_EQ(Background(0), "kingdom_reward_detail_bg_1");
    // The background follows the kind of range, not the row's position: the round tab's first row
    // is a fraction and has this background too.
    EXPECT_EQ(Background(2), "kingdom_reward_detail_bg_2");
    // The layout's colour sets: gold for rank places, white for fractions.
    EXPECT_EQ(FirstLabel(0).color, (engine::Color{1, 0.84f, 0.2f, 1}));
    EXPECT_EQ(FirstLabel(0).effectColor, (engine::Color{0.35f, 0.2f, 0, 1}));
    EXPECT_EQ(FirstLabel(0).effectDistance.x, 2);
    EXPECT_EQ(FirstLabel(0).effectDistance.y, 2);
    EXPECT_EQ(FirstLabel(2).effectDistance.x, 1);
    EXPECT_EQ(FirstLabel(2).color, engine::Color::White());
}

TEST_F(KingdomBattleRewardInfoViewTest, TheRoundTabReusesTheRowsAndShowsEveryTextOfALongerRow) {
    view->OpenView();
    Click("1_SeasonTab/2_Off");  // hidden on the season tab: the current tab does nothing
    EXPECT_TRUE(view->isSeasonReward());
    Click("2_RoundTab/2_Off");
    EXPECT_FALSE(view->isSeasonReward());
    EXPECT_TRUE(Shown("2_RoundTab/1_On"));
    EXPECT_TRUE(Shown("1_SeasonTab/2_Off"));

    const auto rows = Rows();
    ASSERT_EQ(rows.size(), 2u);
    // A fraction is written in percent: 0 to 0.1 in the round sheet reads 0 ~ 10%.
    EXPECT_EQ(rows[0][0], "0 ~ 10%");
    EXPECT_EQ(Background(0), "kingdom_reward_detail_bg_2");
    // Three texts for range, experience and points, three for the kingdom boxes (3 x2, 1 x4 and 2
    // without a count) and one for the joined member boxes make seven.
    ASSERT_EQ(rows[1].size(), 7u) << "the season's shorter row hid labels this row needs";
    EXPECT_EQ(rows[1][0], "1");
    EXPECT_NE(rows[1][4].find(" x4"), std::string::npos) << rows[1][4];
    EXPECT_EQ(rows[1][5], "") << "a box without a count reads empty";
    EXPECT_FALSE(view->listItems()[2]->gameObject().activeSelf()) << "the surplus season row is hidden";

    // Back again, the item hidden for the round returns as the third row, and the first row has
    // its five texts once more.
    Click("1_SeasonTab/2_Off");
    EXPECT_EQ(Rows().size(), 3u);
    EXPECT_EQ(Rows()[0].size(), 5u);
}

TEST_F(KingdomBattleRewardInfoViewTest, TheTablesArePreparedOnceAndBackLeavesTheView) {
    view->OpenView();
    // The loaded tables are dropped and the season sheet becomes a bare header. A tab that read
    // its table again would show no rows, so three rows prove that the view still uses what it
    // prepared on opening.
    krov::TableSingletonManager::ClearAllTableSingleton();
    dataDir().Write("tabledata/516_KingdomSeasonReward.txt",
                    "no\trankCalculateType\tseasonRankMin\tseasonRankMax\tkingdomEXPReward\tkingdomPointReward\n");
    Click("2_RoundTab/2_Off");
    Click("1_SeasonTab/2_Off");
    EXPECT_EQ(Rows().size(), 3u);

    Click("99_Back");
    EXPECT_FALSE(view->gameObject().activeSelf());
}

}  // namespace kingdom_battle_reward_info_view_test
