/*
 * Sets up the components, templates and table sheets that the mini-game tests start from. The
 * mini-game table is written out whole, while shop packs and items begin as a shipped row with a
 * few cells overwritten, so the other columns keep real values. The constructor copies the shipped
 * sheets first and then writes the small ones, because the reverse order could put the shipped
 * rows back. Tests change the starting state by calling WriteSheets or SetUIStrings again.
 */
#pragma once

#include <charconv>
#include "support/SourcePaths.h"
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "framework/ResourceLoader.h"
#include "minigames/MiniGameComponents.h"
#include "tables/indexes/IndexedTableFixture.h"

namespace testsupport {

// An engine with the mini-game's components, templates and small sheets:
// mini-game row 1 (the puzzle, `lives` lives, continues from pack 60), the
// continue pack 60 with `continues` purchases, and the coin pack 504 of
// 3 x 10 coins for 50 gold with 5 purchases.
class MiniGameFixture : public IndexedTableFixture {
protected:
    MiniGameFixture() {
        krov::RegisterMiniGameComponents();
        for (const char* prefab : {"ZorpGame/GlimmerfallPang", "ZorpGame/GlimmerfallPangTile", "ZorpGame/PangTileLine",
                                   "ListItem/ZorpGameTileEffect"})
            CopyRepositoryFile(std::string(prefab) + ".json");
        CopyRepositorySheets();
        WriteSheets(3, 2);
    }

    // A failed ASSERT_TRUE returns from this helper, not from its caller, so the caller runs on
    // with the file absent and the failure recorded.
    void CopyRepositoryFile(const std::string& path) {
        std::string text;
        ASSERT_TRUE(engine::ReadFile(std::string(KROV_SOURCE_DATA_DIR) + "/" + path, text)) << path;
        dataDir().Write(path, text);
    }

    // Gives UI strings the texts a test reads (in the base sheet and every language sheet).
    void SetUIStrings(const std::map<int, std::string>& texts) {
        for (const char* sheet : {"tabledata/1001_UIString", "tabledatalocalize/1001_UIString_ENG",
                                  "tabledatalocalize/1001_UIString_KOR"}) {
            // The text comes from the test's own data directory, not the repository, so a second
            // call keeps the texts set by an earlier one.
            std::string text;
            ASSERT_TRUE(engine::ReadFile(dataDir().path() + "/" + sheet + ".txt", text)) << sheet;
            std::stringstream in(text);
            std::string out, line;
            while (std::getline(in, line)) {
                const auto tab = line.find('\t');
                int no = 0;
                // A first cell that is not a number leaves no at 0, so such a line passes through
                // unchanged as long as texts has no key 0.
                if (tab != std::string::npos) std::from_chars(line.data(), line.data() + tab, no);
                auto it = texts.find(no);
                // A replaced line keeps its number and first tab, and the new text takes the place
                // of everything after them. Numbers the sheet does not hold are not added.
                out += (it == texts.end() ? line : line.substr(0, tab + 1) + it->second) + "\n";
            }
            WriteSheet(sheet, out);
        }
        // Tables loaded before this call would otherwise go on serving the old texts.
        krov::TableSingletonManager::ClearAllTableSingleton();
    }

    // The header and each row hold 26 cells: 13 leading ones, five help image and description
    // pairs, and three rewards. A column added to one must be added to all. Row 4 has use type -1,
    // so it stands for a game that is not offered.
    void WriteSheets(int lives, int continues, int adLives = 4) {
        std::ostringstream game;
        game << "no\tzorpGameUseType\tgamePackImageRoute\tgamePackImage\tgameTitle\tgameDescription\tzorpGameType\t"
                "gamePrefab\tzorpGameLifeType\tlifeValue\taddLifeInfo\taDWatchLifeType\taDWatchAddLifeValue";
        for (int i = 1; i <= 5; ++i) game << "\tgameHelpImage" << i << "\tgameHelpDescription" << i;
        game << "\treward1\treward2\treward3\n";
        game << "1\t1\tminigame/\tpack_game_01\t20041\t21041\t1\tPrefab/MiniGame/game_01\t3\t" << lives
             << "\t60\t3\t" << adLives << "\thelp_1\t21051\thelp_2\t21052\thelp_3\t21053\t-1\t-1\t-1\t-1\t1\t-1\t-1\n";
        game << "2\t1\tminigame/\tpack_game_02\t20042\t21042\t2\tPrefab/MiniGame/game_02\t2\t60\t60\t2\t30"
                "\thelp_4\t21054\t-1\t-1\t-1\t-1\t-1\t-1\t-1\t-1\t-1\t-1\t-1\n";
        game << "4\t-1\tTexture/MiniGame/\tpack_game_04\t20044\t21044\t4\tPrefab/MiniGame/game_04\t4\t100\t60\t4\t50"
                "\t-1\t-1\t-1\t-1\t-1\t-1\t-1\t-1\t-1\t-1\t-1\t-1\t-1\n";
        WriteSheet("tabledata/1601_ZorpGame", game.str());
        // Pack 504 links item 7 three times, and item 7 gives 10 of wealth 303, which makes 30
        // coins for a price of 50.
        WriteSheet("tabledata/802_ShopItemPack",
                   Header("802_ShopItemPack") + PackRow(60, continues, 2, 0, 1, 1) + PackRow(504, 5, 1, 50, 7, 3));
        WriteSheet("tabledata/801_ShopItem", Header("801_ShopItem") + ItemRow(1, 1, 100) + ItemRow(7, 303, 10));
    }

private:
    static std::vector<std::string> Cells(const std::string& line) {
        std::vector<std::string> cells;
        std::stringstream in(line);
        for (std::string cell; std::getline(in, cell, '\t');) cells.push_back(cell);
        return cells;
    }
    static std::string Join(const std::vector<std::string>& cells) {
        std::string out;
        for (size_t i = 0; i < cells.size(); ++i) out += (i ? "\t" : "") + cells[i];
        return out + "\n";
    }
    static std::string RepositoryLine(const std::string& sheet, int index) {
        std::string text;
        engine::ReadFile(std::string(KROV_SOURCE_DATA_DIR) + "/tabledata/" + sheet + ".txt", text);
        std::stringstream in(text);
        std::string line;
        // Index 0 is the header and index 1 the first data row, so index + 1 lines are read and
        // the last one stays in line.
        for (int i = 0; i <= index; ++i) std::getline(in, line);
        // Without this, a sheet with Windows line ends would leave a carriage return in the row's
        // last cell.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        return line;
    }
    static std::string Header(const std::string& sheet) { return RepositoryLine(sheet, 0) + "\n"; }
    // The repository's first pack with the given number, purchase limit, price and first linked item.
    static std::string PackRow(int no, int repeatCount, int wealthType, int wealthValue, int link, int count) {
        // Cells are addressed by position, so the shipped row must have at least 25 of them for
        // the two link cells, 23 and 24.
        auto cells = Cells(RepositoryLine("802_ShopItemPack", 1));
        cells[0] = std::to_string(no);
        cells[6] = std::to_string(repeatCount);
        cells[8] = std::to_string(wealthType);
        cells[9] = std::to_string(wealthValue);
        cells[23] = std::to_string(link);
        cells[24] = std::to_string(count);
        return Join(cells);
    }
    static std::string ItemRow(int no, int wealthType, int wealthValue) {
        auto cells = Cells(RepositoryLine("801_ShopItem", 1));
        cells[0] = std::to_string(no);
        cells[1] = std::to_string(wealthType);
        cells[2] = std::to_string(wealthValue);
        return Join(cells);
    }
};

}  // namespace testsupport
