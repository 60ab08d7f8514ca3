/*
 * Draws the map of rule 1 in two ways and reads back the sprite names and turns of the icons. The
 * preview strips join neighbouring tiles of a kind into runs with left, middle and right pieces
 * and add a second grid for building lines, while the popup draws each tile alone. The fixture
 * writes small tile sheets, so the expected names can be worked out by hand, and a test that needs
 * other tiles writes them before it first asks for the rule. The last test checks the sprite keys
 * and names without the fixture.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/Layout.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/ui/Containers.h"
#include "engine/ui/Widgets.h"
#include "framework/ViewFixture.h"
#include "framework/enums/BattleModeType.h"
#include "modes/ModeComponents.h"
#include "framework/PopupBase.h"
#include "framework/UIScreenNumbers.h"
#include "modes/preview/BattleMapInfomationPopup.h"
#include "modes/preview/MapInfoTile.h"
#include "tables/core/TableSingleton.h"
#include "tables/indexes/TableCustomDataManager.h"
#include "tables/indexes/BattleModeStageData.h"

namespace {

using krov::BattleModeType;
using Item = krov::MapInfoTileListItem;
using Preview = krov::MapInfoTileUIComponent;

// The shipped rule 1 (lines of 9, 11 and 9 tiles) with both sides' first two
// tiles of every line fixed: on a 9-tile line the left side holds 0 and 1,
// the right side 7 and 8.
class MapPreviewTest : public viewtest::ViewFixture {
protected:
    // Tables and derived data kept from earlier tests are cleared first, or the sheets written
    // here might not be the ones in use. The fixed tiles are written after the shipped sheets are
    // set up, so that the test's own version stands.
    MapPreviewTest() {
        krov::TableSingletonManager::ClearAllTableSingleton();
        krov::TableCustomDataManager::ClearTableCustomDataList();
        krov::RegisterModeComponents();
        UseShippedSheets();
        UseShippedData("ListItem/MapInfoTileListItem.json");
        WriteFixedTiles({0, 1});
        normal = engine::GameObject::Create("Normal")->AddComponent<engine::UIGrid>();
        building = engine::GameObject::Create("Building")->AddComponent<engine::UIGrid>();
        preview.Initialize(normal, building);
    }
    ~MapPreviewTest() override { krov::TableSingletonManager::ClearAllTableSingleton();
        krov::TableCustomDataManager::ClearTableCustomDataList(); }

    // Both sides list the tiles of these numbers on every line of rule 1,
    // each side counting from its own end: as fixed tiles, or as the tiles
    // owned at the start.
    void WriteFixedTiles(const std::vector<int>& numbers) { WriteTiles("222_StageFixedTIleInit", "FixedTileNo", numbers); }
    void WriteStartTiles(const std::vector<int>& numbers) { WriteTiles("221_StageTileInit", "TileNo", numbers); }
    // Writes a tab-separated sheet with one row, for rule 1: the number column, then 20 columns
    // for team1 and 20 for team2. Both teams get the same numbers and unused columns hold -1, so
    // {0, 1} gives 0, 1 and eighteen times -1, twice over. Numbers past the twentieth are dropped.
    void WriteTiles(const std::string& sheet, const std::string& column, const std::vector<int>& numbers) {
        std::string rows = "no";
        for (const char* team : {"team1", "team2"})
            for (int i = 1; i <= 20; ++i) rows += "\t" + (team + column) + std::to_string(i);
        rows += "\n1";
        // This must run through teams and columns in the same order as the header loop above,
        // since a value belongs to a column by position alone.
        for (int team = 0; team < 2; ++team)
            for (size_t i = 0; i < 20; ++i) rows += i < numbers.size() ? "\t" + std::to_string(numbers[i]) : "\t-1";
        dataDir().Write("tabledata/" + sheet + ".txt", rows + "\n");
    }
    // Popup 91 opened on its own small layout.
    krov::BattleMapInfomationPopup* OpenMapPopup() {
        // The layout holds just what the tests use: the popup component and, below it, the path
        // 1_MiniMap/1_Grid that PopupGrid looks up.
        engine::Prefab layout("Popup", R"({"name":"UI Root","components":[{"type":"UIRoot"}],"children":[
          {"name":"Popups","components":[{"type":"UIPanel"}],"children":[
            {"name":"91_Map","components":[{"type":"UIPanel"},{"type":"BattleMapInfomationPopup"}],"children":[
              {"name":"1_MiniMap","children":[{"name":"1_Grid","components":[{"type":"UIGrid"}]}]}]}]}]})");
        engine::GameObject* root = engine().Instantiate(layout, nullptr);
        // The popups under this object must be set up before GetPopup can be asked for one. The
        // result may be null, which callers assert against before they use it.
        krov::PopupBase::InitializePopupBase(root->Find("Popups"));
        auto* popup = krov::PopupBase::GetPopup<krov::BattleMapInfomationPopup>(krov::UIPopupNo::kBattleMapInfoPopup);
        if (popup) popup->OpenDefaultPopup();
        return popup;
    }
    static engine::UIGrid* PopupGrid(krov::BattleMapInfomationPopup* popup) {
        return popup->gameObject().Find("1_MiniMap/1_Grid")->GetComponent<engine::UIGrid>();
    }
    static std::shared_ptr<const krov::TableCustomDataManager::BattleRuleData> Rule(BattleModeType mode) {
        return krov::TableCustomDataManager::GetTableCustomData<krov::TableCustomDataManager::BattleModeStageData>(
                   krov::TableCustomDataManager::kBattleModeStageData)
            ->GetBattleRuleData(mode, 1);
    }
    // Sprite name and y rotation of each icon of a grid, in cell order, from `from` on.
    static std::vector<std::string> Icons(engine::UIGrid* grid, size_t from, size_t count, bool onlyShown = false) {
        std::vector<std::string> out;
        const auto children = grid->gameObject().children();
        // A range that reaches past the last child is cut short, so the result can hold fewer than
        // count entries.
        for (size_t i = from; i < from + count && i < children.size(); ++i) {
            auto* item = children[i]->GetComponent<Item>();
            engine::UISprite* sprite = item->shownSprite();
            if (onlyShown && !children[i]->activeSelf()) continue;
            if (!sprite) {
                out.push_back("-");
                continue;
            }
            // Adding 0.5 before the cast rounds to the nearest degree: a half turn that comes back
            // as 179.9999 still reads 180, where the bare cast would give 179.
            const int turn = static_cast<int>(sprite->gameObject().localRotation().ToEuler().y + 0.5f);
            out.push_back(sprite->spriteName + (turn ? "@" + std::to_string(turn) : ""));
        }
        return out;
    }

    engine::UIGrid* normal = nullptr;
    engine::UIGrid* building = nullptr;
    Preview preview;
};

TEST_F(MapPreviewTest, ALineShowsItsCampsFixedTilesAndRunsOfPlainTiles) {
    ASSERT_TRUE(Rule(BattleModeType::Trophy));
    preview.SetUI(BattleModeType::Trophy, Rule(BattleModeType::Trophy), Preview::DisplayTileType::DisplayAll,
                  Preview::DisplayCampType::Display);
    ASSERT_EQ(normal->gameObject().childCount(), 9 + 11 + 9);
    // Tiles 0 and 8 are fixed too, but the camp is what shows there. Tiles 1 and 7 show as fixed,
    // which leaves 2 to 6 as one run: a left piece, three middles and a right piece.
    EXPECT_EQ(Icons(normal, 0, 9),
              (std::vector<std::string>{"guardian_tile_blue", "tile_fixed_blue", "tile_none_left", "tile_none_middle",
                                        "tile_none_middle", "tile_none_middle", "tile_none_right", "tile_fixed_red",
                                        "guardian_tile_red@180"}));
    EXPECT_EQ(Icons(normal, 9, 1)[0], "castle_tile_blue") << "the middle line ends in camps";
    EXPECT_EQ(Icons(normal, 19, 1)[0], "castle_tile_red@180");
    EXPECT_EQ(building->gameObject().childCount(), 9 + 11) << "building lines after lines 0 and 1";
    EXPECT_EQ(Icons(building, 0, 3),
              (std::vector<std::string>{"tile_fixed_building_blue_left", "tile_fixed_building_blue_right",
                                        "tile_building_none_left"}));
    EXPECT_EQ(Icons(building, 9, 2),
              (std::vector<std::string>{"tile_fixed_building_blue_left", "tile_fixed_building_blue_right"}));
    EXPECT_EQ(Icons(building, 19, 1)[0], "tile_building_none_right")
        << "line 1 fixes its right tiles 9 and 10, line 2 its 7 and 8: no building tile is fixed on both";

    // The rule is still the Trophy one, so the raid camp sprite below comes from the mode argument
    // alone. This call also leaves out the fixed tiles, the camps and the building grid.
    preview.SetUI(BattleModeType::WorldRaid, Rule(BattleModeType::Trophy), Preview::DisplayTileType::DisplayNormalOnly,
                  Preview::DisplayCampType::NoDisplay);
    EXPECT_EQ(normal->gameObject().childCount(), 29) << "the pool's icons are reused";
    EXPECT_EQ(Icons(normal, 0, 9, true).size(), 5u) << "nine cells, five plain tiles shown";
    // Inactive cells are listed as well here, so the camp's sprite can be read although camps are
    // not displayed.
    EXPECT_EQ(Icons(normal, 19, 1)[0], "castle_tile_raid@180");
    EXPECT_FALSE(building->gameObject().activeSelf());
}

TEST_F(MapPreviewTest, ATileFixedToBothSidesIsTheEnemys) {
    // Tile 4 of the 9-tile line 0 is the left side's fourth and the right
    // side's fourth from its own end.
    WriteFixedTiles({0, 4});
    ASSERT_TRUE(Rule(BattleModeType::Trophy));
    preview.SetUI(BattleModeType::Trophy, Rule(BattleModeType::Trophy), Preview::DisplayTileType::DisplayAll,
                  Preview::DisplayCampType::Display);
    // The fixed tile at 4 splits the plain tiles into two runs, 1 to 3 and 5 to 7, and each has
    // its own left, middle and right piece.
    EXPECT_EQ(Icons(normal, 0, 9),
              (std::vector<std::string>{"guardian_tile_blue", "tile_none_left", "tile_none_middle", "tile_none_right",
                                        "tile_fixed_red", "tile_none_left", "tile_none_middle", "tile_none_right",
                                        "guardian_tile_red@180"}));
}

TEST_F(MapPreviewTest, ThePopupDrawsEveryTileAloneAndClosesWithoutARule) {
    auto* popup = OpenMapPopup();
    ASSERT_NE(popup, nullptr);
    popup->SetData(BattleModeType::Trophy, Rule(BattleModeType::Trophy));
    engine::UIGrid* grid = PopupGrid(popup);
    ASSERT_EQ(popup->mapInfoTileListItems().size(), 29u);
    // Tiles 2 to 6 are not compared, because their colour depends on who owns them at the start
    // and this test does not write that sheet.
    const std::vector<std::string> line0 = Icons(grid, 0, 9);
    EXPECT_EQ(line0[0], "guardian_tile_blue");
    EXPECT_EQ(line0[1], "tile_fixed_blue") << "every tile is drawn alone, with no run place";
    EXPECT_EQ(line0[7], "tile_fixed_red");
    EXPECT_EQ(line0[8], "guardian_tile_red@180");
    EXPECT_EQ(Icons(grid, 9, 1)[0], "castle_tile_blue");

    popup->SetData(BattleModeType::Trophy, Rule(BattleModeType::Trophy));
    EXPECT_EQ(popup->mapInfoTileListItems().size(), 29u) << "its icons are reused";
    // A null rule is accepted and closes the popup.
    popup->SetData(BattleModeType::Trophy, nullptr);
    EXPECT_FALSE(popup->gameObject().activeSelf());
}

TEST_F(MapPreviewTest, ThePopupColoursTheTilesEachSideOwnsAtTheStartAndTheRightSideWins) {
    // Each side owns its first five tiles of line 0 at the start: tile 4 is
    // both sides' fifth. The fixed tiles stay tiles 0 and 1 of each side.
    WriteStartTiles({0, 1, 2, 3, 4});
    auto* popup = OpenMapPopup();
    ASSERT_NE(popup, nullptr);
    popup->SetData(BattleModeType::Trophy, Rule(BattleModeType::Trophy));
    // Camps come before fixed tiles, and fixed tiles before owned ones. The left side owns 0 to 4
    // and the right side 8 down to 4, so after camps and fixed tiles 2 and 3 stay blue, and 4, 5
    // and 6 are red.
    EXPECT_EQ(Icons(PopupGrid(popup), 0, 9),
              (std::vector<std::string>{"guardian_tile_blue", "tile_fixed_blue", "tile_blue", "tile_blue", "tile_red",
                                        "tile_red", "tile_red", "tile_fixed_red", "guardian_tile_red@180"}));
}

// An icon template that is no tile icon gives the strips and the popup no
// icon to draw on: they draw nothing and go on.
TEST_F(MapPreviewTest, AnIconTemplateWithoutItsIconDrawsNothing) {
    // The template keeps its name but carries a plain widget in place of the tile icon component.
    // It is written before the first SetUI, so no icon made from the shipped template is around to
    // be reused.
    dataDir().Write("ListItem/MapInfoTileListItem.json", R"({"name": "MapInfoTileListItem", "components": [{"type": "UIWidget"}]})");
    preview.SetUI(BattleModeType::Trophy, Rule(BattleModeType::Trophy), Preview::DisplayTileType::DisplayAll,
                  Preview::DisplayCampType::Display);
    EXPECT_EQ(preview.mapInfoTileList()->activatedObjectCount(), 0);
    auto* popup = OpenMapPopup();
    ASSERT_NE(popup, nullptr);
    popup->SetData(BattleModeType::Trophy, Rule(BattleModeType::Trophy));
    EXPECT_TRUE(popup->mapInfoTileListItems().empty());
    // Having no icons does not close the popup, unlike having no rule.
    EXPECT_TRUE(popup->gameObject().activeSelf());
}

// The key is a decimal number with one digit per part: tile, owner, line, direction and raid, from
// the left. A fixed tile (2) of the enemy (2) on a building line (1) in the middle (2) without
// raid (0) is 22120. A part that reached 10 would spill into its neighbour and make two icons
// share a key.
TEST(MapInfoTileKeyTest, TheKeyPacksTheFourKindsAndTheRaidAndNamesAreCachedByIt) {
    struct Case {
        Item::TileType tile;
        Item::OwnType own;
        Item::SetLineType line;
        Item::DirectionType direction;
        bool raid;
        int key;
        const char* name;
    };
    for (const Case& c : {Case{Item::TileType::kTile, Item::OwnType::kNone, Item::SetLineType::kNormal,
                               Item::DirectionType::kNone, false, 10000, "tile_none"},
                          Case{Item::TileType::kFixedTile, Item::OwnType::kAlly, Item::SetLineType::kNormal,
                               Item::DirectionType::kLeft, false, 21010, "tile_fixed_blue_left"},
                          Case{Item::TileType::kFixedTile, Item::OwnType::kEnemy, Item::SetLineType::kBuilding,
                               Item::DirectionType::kMiddle, false, 22120, "tile_fixed_building_red_middle"},
                          Case{Item::TileType::kCastle, Item::OwnType::kEnemy, Item::SetLineType::kNormal,
                               Item::DirectionType::kNone, true, 42001, "castle_tile_raid"}}) {
        const int key = Item::GetSpriteKey(c.tile, c.own, c.line, c.direction, c.raid);
        EXPECT_EQ(key, c.key);
        // Creating the name also stores it under the key, so this has to come before the
        // GetSpriteName lookup, which is given nothing but the key. In the raid case the camp's
        // name ends in raid in place of the owner's colour.
        EXPECT_EQ(Item::CreateSpriteNameAndSet(key, c.tile, c.own, c.line, c.direction, c.raid), c.name);
        EXPECT_EQ(Item::GetSpriteName(key), c.name);
    }
}

}  // namespace
