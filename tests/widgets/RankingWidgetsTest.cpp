/*
 * Checks the ranking rows and the top-rank item, drawn from shipped layouts and tables. Player
 * makes the input; a row takes it wrapped as row data through SetSimpleInfo, while the item takes
 * the player directly through SetData. The tests then read the child widgets by path. One widget
 * is reused for all cases of a test, so each drawing also has to undo what the previous one left
 * behind.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/Layout.h"
#include "engine/Log.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Widgets.h"
#include "framework/ResourceLoader.h"
#include "framework/enums/LadderTier.h"
#include "state/records/social/PlayerRankingData.h"
#include "support/SourcePaths.h"
#include "tables/core/TableUIString.h"
#include "tables/indexes/IndexedTableFixture.h"
#include "widgets/CommonWidgets.h"
#include "widgets/KingdomMarkItem.h"
#include "widgets/RankingWidgets.h"

namespace ranking_widgets_test {

using namespace krov;

// A player of that rank and tier in kingdom 7 (emblem parts of logo row 1),
// or without a kingdom for kingdom 0.
std::shared_ptr<PlayerRankingData> Player(int rank, uint64_t kingdomNo = 7, int tier = 1, uint64_t userNo = 50) {
    // The kingdom name is North even for kingdom 0, so a test can tell whether a row decides by
    // the number or by the name.
    return std::make_shared<PlayerRankingData>(userNo, rank, 900, "Ace", 12, kingdomNo, "North", 1, 1, 1, 1, 1, 1,
                                               LadderTier{tier});
}

// The shipped raid row and a top-rank item with its tier picture, over the
// sample tables and the first tier's picture.
class RankingWidgetsTest : public testsupport::IndexedTableFixture {
protected:
    void SetUp() override {
        CopyRepositorySheets();
        // Only arena_1.png is copied, so tier 1 has a picture to load and tier 2 has none; the
        // tier test depends on that.
        for (const char* file : {"SimpleInfo/RaidRankingSimpleInfo.json", "ListItem/KingdomMarkItem.json", "Diorama/arena_1.png"}) {
            std::string text;
            ASSERT_TRUE(engine::ReadFile(std::string(KROV_SOURCE_DATA_DIR) + "/" + file, text)) << file;
            dataDir().Write(file, text);
        }
        // Has to come before a prefab is created, because the layouts name their components by
        // type.
        RegisterCommonWidgetComponents();
    }
    // Null means that the prefab could not be created or carries no raid row, so each test asserts
    // the result before using it.
    RaidRankingSimpleInfo* RaidRow() {
        engine::GameObject* row = ResourceLoader::CreatePrefab("SimpleInfo/RaidRankingSimpleInfo", nullptr, false);
        auto* info = row ? row->GetComponent<RaidRankingSimpleInfo>() : nullptr;
        if (info) info->Initialize();
        return info;
    }
    // Path and label both have to exist, since neither lookup is checked before use.
    static std::string Text(const engine::Component& row, const char* path) {
        return row.gameObject().Find(path)->GetComponent<engine::UILabel>()->text();
    }
};

TEST_F(RankingWidgetsTest, ARaidRowShowsItsPlayersMedalEmblemAndPlainScore) {
    RaidRankingSimpleInfo* row = RaidRow();
    ASSERT_NE(row, nullptr);
    // The order of the cases matters because the row is reused: rank 4 has to hide the medal that
    // rank 3 showed, and rank 3 has to swap the emblem of kingdom 7 for the no-kingdom mark.
    const struct {
        int rank;
        uint64_t kingdomNo;
        const char* medal;  // none: hidden
    } cases[] = {{1, 7, "gold_medal_icon"}, {2, 7, "silver_icon"}, {3, 0, "copper_icon"}, {4, 0, nullptr}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rank);
        // The player is a temporary that is gone after this statement, so the row has to draw from
        // the data object built from it.
        row->SetSimpleInfo(std::make_shared<NormalRankingSimpleInfoData>(*Player(c.rank, c.kingdomNo)));
        engine::GameObject* medal = row->gameObject().Find("3_RankMarkSprite");
        EXPECT_EQ(medal->activeSelf(), c.medal != nullptr);
        if (c.medal) {
            EXPECT_EQ(medal->GetComponent<engine::UISprite>()->spriteName, c.medal);
        }
        EXPECT_EQ(Text(*row, "2_RankLabel"), std::to_string(c.rank));
        EXPECT_EQ(Text(*row, "12_ScoreLabel"), "900");
        EXPECT_EQ(Text(*row, "6_KingdomNameLabel"), c.kingdomNo ? "North" : TableUIString::GetUIString(102))
            << "kingdom 0 shows the no-kingdom text whatever its name";
        auto* mark = row->gameObject().Find("5_KingdomMarkItemParent")->GetComponentInChildren<KingdomMarkItem>(true);
        ASSERT_NE(mark, nullptr);
        EXPECT_EQ(mark->isNoKingdomMarkShown(), c.kingdomNo == 0);
    }
}

TEST_F(RankingWidgetsTest, ATappedRaidRowIsTheCurrentRaidRowAndOtherDataLeavesItEmpty) {
    RaidRankingSimpleInfo* row = RaidRow();
    ASSERT_NE(row, nullptr);
    // User 77 differs from the default 50, so the number read back below can only come from this
    // player.
    row->SetSimpleInfo(std::make_shared<NormalRankingSimpleInfoData>(*Player(1, 7, 1, 77)));
    row->gameObject().GetComponent<engine::UIButton>()->OnPointerClick();
    EXPECT_EQ(RaidRankingSimpleInfo::current(), row);
    // Each row class has its own view of the current row, so a tap on one kind must not look like
    // a tap on another.
    EXPECT_EQ(PlayerRankingSimpleInfo::current(), nullptr) << "a raid row is no player ranking row";
    EXPECT_EQ(row->userNo(), 77u);

    // Data of the wrong kind clears the stored player but skips the drawing: the user number drops
    // to 0 while the label keeps the old name. The text on a row therefore does not prove that it
    // holds data.
    row->SetSimpleInfo(std::make_shared<DataStructBase>());
    EXPECT_EQ(row->userNo(), 0u) << "data of another kind is not kept";
    EXPECT_EQ(Text(*row, "7_UserNameLabel"), "Ace") << "nor drawn";
}

TEST_F(RankingWidgetsTest, AnArenaTopRankItemShowsItsTiersPictureOrHidesItAndHidesItselfWithoutAPlayer) {
    engine::Prefab prefab("Item", R"({"name": "Item", "components": [{"type": "UIButton"},
        {"type": "ArenaRankingTopRankPlayerInfoListItem"}], "children": [
        {"name": "1_RankLabel", "components": [{"type": "UILabel"}]},
        {"name": "2_RankMarkSprite", "components": [{"type": "UISprite"}]},
        {"name": "20_RankTexture", "components": [{"type": "UITexture"}]}]})");
    auto* item = engine().Instantiate(prefab, nullptr)->GetComponent<ArenaRankingTopRankPlayerInfoListItem>();
    ASSERT_NE(item, nullptr);
    uint64_t clicked = 0;
    // Set once, before any data, and still in place for the click after three SetData calls. The
    // action receives the user number of the player shown, here the default 50.
    item->SetListItemClickAction([&clicked](uint64_t userNo) { clicked = userNo; });
    // Tier 2 and tier 999 fail at different stages, the picture and the table row, but end alike:
    // only the texture is hidden and the item stays visible.
    const struct {
        int tier;
        bool shown;
    } cases[] = {{1, true}, {2, false} /* no picture */, {999, false} /* no tier row */};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tier);
        item->SetData(Player(2, 7, c.tier));
        EXPECT_TRUE(item->gameObject().activeSelf());
        EXPECT_EQ(Text(*item, "1_RankLabel"), "2") << "the top-rank item's own drawing";
        EXPECT_EQ(item->gameObject().Find("20_RankTexture")->activeSelf(), c.shown);
    }
    item->gameObject().GetComponent<engine::UIButton>()->OnPointerClick();
    EXPECT_EQ(clicked, 50u);

    engine::LogCapture log;
    // Without a player the whole item is hidden, not just its texture. The message is expected at
    // Info level, so a missing player is not reported as an error.
    item->SetData(nullptr);
    EXPECT_FALSE(item->gameObject().activeSelf());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "[RankingTopRankPlayerInfoListItem] SetData, _playerRankingData is null"));
}

}  // namespace ranking_widgets_test
