/*
 * Gives story tests an engine with the story's component types registered and a data folder they
 * can fill. Sheets are tab-separated text: a header line of column names, then one line per row
 * with the row number in its first cell. Some helpers build a sheet under the repository's own
 * header, so test rows keep the real column order; another edits a sheet already in the folder.
 * Templates are JSON files in that folder, while Build takes JSON straight from the test. Data has
 * to be written before the code under test reads it.
 */
#pragma once

#include <map>
#include "support/SourcePaths.h"
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/Layout.h"
#include "engine/Resources.h"
#include "framework/FrameworkComponents.h"
#include "story/StoryComponents.h"
#include "tables/indexes/IndexedTableFixture.h"
#include "widgets/CommonWidgets.h"
#include "widgets/LocalizedWidgets.h"

namespace testsupport {

// Story components registered, UI strings and tutorial rows written into
// the data folder, and the story's own templates copied from the repository.
class StoryFixture : public IndexedTableFixture {
protected:
    using Cells = std::map<std::string, std::string>;

    // Runs before a derived fixture's constructor body, so layouts built there can already name
    // these component types.
    StoryFixture() {
        krov::RegisterFrameworkComponents();
        krov::RegisterCommonWidgetComponents();
        krov::RegisterLocalizedWidgetComponents();
        krov::RegisterStoryComponents();
        engine().layers().Define(8, "Popup");
    }

    // The same rows go to all three paths, so a test gets its text whichever of them is read. Row
    // -1, with an empty text, comes ahead of the caller's rows, so a cell of -1 that refers to a
    // string finds a row.
    void WriteUIStrings(const std::map<int, std::string>& texts) {
        std::string sheet = "no\ttext\n-1\t\n";
        for (const auto& [no, text] : texts) sheet += std::to_string(no) + "\t" + text + "\n";
        for (const char* path : {"tabledata/1001_UIString", "tabledatalocalize/1001_UIString_KOR",
                                 "tabledatalocalize/1001_UIString_ENG"})
            WriteSheet(path, sheet);
    }

    // Rows of the repository sheet's columns: each row starts from `defaults`
    // and its own cells override them by column name.
    void WriteRows(const std::string& path, const Cells& defaults, const std::vector<Cells>& rows) {
        std::string text;
        // A failed ASSERT returns from this helper alone; the calling test or constructor runs on
        // with the failure recorded.
        ASSERT_TRUE(engine::ReadFile(std::string(KROV_SOURCE_DATA_DIR) + "/" + path + ".txt", text)) << path;
        const std::string header = text.substr(0, text.find('\n'));
        std::vector<std::string> columns;
        // Splits the header at its tabs. With the two columns no and text, the first pass stops at
        // index 2 and adds no; the second finds no tab, adds the rest and leaves the loop, so the
        // last column is kept.
        for (size_t start = 0;;) {
            size_t tab = header.find('\t', start);
            columns.push_back(header.substr(start, tab - start));
            if (tab == std::string::npos) break;
            start = tab + 1;
        }
        std::string sheet = header + "\n";
        for (const auto& row : rows) {
            for (size_t i = 0; i < columns.size(); ++i) {
                // The row's own cell wins, then the default, then 0. Names are looked up from the
                // header's side, so a cell whose name the header lacks is dropped without an
                // error.
                auto cell = row.count(columns[i]) ? row.at(columns[i])
                                                  : (defaults.count(columns[i]) ? defaults.at(columns[i]) : "0");
                sheet += (i ? "\t" : "") + cell;
            }
            sheet += "\n";
        }
        WriteSheet(path, sheet);
    }

    // A tutorial step without speech, finger or save, on no section; it speaks
    // without a character, from the left, when given a text.
    void WriteTutorialRows(const std::vector<Cells>& rows) {
        // A column named neither here nor in the row becomes 0 in WriteRows.
        static const Cells defaults = {
            {"tutorialKeepTime", "-1"}, {"tutorialPrefabRoute", "-1"}, {"prefabString", "-1"},
            {"tutorialHandUIRoute", "-1"}, {"tutorialHandIMG", "-1"}, {"tutorialCharacterUIRoute", "-1"},
            {"tutorialCharacterIMG", "-1"}, {"characterXLocation", "0"}, {"characterYLocation", "0"},
            {"tutorialCharacterDirection", "0"}, {"textXLocation", "-1"}, {"textYLocation", "-1"},
            {"tutorialText", "-1"}, {"tutorialReward", "-1"}, {"tutorialRewardCount", "-1"},
            {"tutorialBackGroundResourceRoute", "-1"}, {"tutorialBackGroundResourceNam", "-1"},
            {"limitLevel", "0"}, {"fingerType", "2"}, {"pauseType", "2"}, {"skipButtonExposure", "2"}};
        WriteRows("tabledata/702_Tutorial", defaults, rows);
    }

    // Changes cells of row `no` of a sheet already in the data folder.
    void EditSheet(const std::string& path, int no, const Cells& cells) {
        std::string text;
        ASSERT_TRUE(engine::ReadFile(dataDir().path() + "/" + path + ".txt", text)) << path;
        // Keeps empty cells, so positions still match the header: two tabs in a row give an empty
        // part between them. An empty line gives one empty part, which keeps front() below valid.
        auto split = [](const std::string& line) {
            std::vector<std::string> parts;
            for (size_t start = 0;;) {
                size_t tab = line.find('\t', start);
                parts.push_back(line.substr(start, tab == std::string::npos ? std::string::npos : tab - start));
                if (tab == std::string::npos) return parts;
                start = tab + 1;
            }
        };
        std::vector<std::string> lines;
        // A last line without a newline is kept, and a final newline adds no empty line after it.
        for (size_t start = 0; start < text.size();) {
            size_t end = text.find('\n', start);
            if (end == std::string::npos) end = text.size();
            lines.push_back(text.substr(start, end - start));
            start = end + 1;
        }
        const auto header = split(lines.front());
        std::string out;
        for (auto& line : lines) {
            auto parts = split(line);
            // The number is compared as text with the first cell, so a header that starts with a
            // name passes unchanged. If several lines carry the number, all of them are edited.
            if (parts.front() == std::to_string(no))
                for (size_t i = 0; i < header.size() && i < parts.size(); ++i)
                    if (cells.count(header[i])) parts[i] = cells.at(header[i]);
            for (size_t i = 0; i < parts.size(); ++i) out += (i ? "\t" : "") + parts[i];
            // The last line gets its newline too, so a caller can append a row straight to the
            // file's text.
            out += "\n";
        }
        WriteSheet(path, out);
    }

    void CopyTemplate(const std::string& path) {
        std::string text;
        ASSERT_TRUE(engine::ReadFile(std::string(KROV_SOURCE_DATA_DIR) + "/" + path + ".json", text)) << path;
        WriteTemplate(path, text);
    }
    void WriteTemplate(const std::string& path, const std::string& json) { dataDir().Write(path + ".json", json); }

    // The Prefab ends with this call; callers go on using the returned object after it is gone.
    engine::GameObject* Build(const std::string& json, engine::GameObject* parent = nullptr) {
        engine::Prefab prefab("Test", json);
        return engine().Instantiate(prefab, parent);
    }
    engine::GameObject* BuildUIRoot() { return Build(R"({"name":"UI Root","components":[{"type":"UIRoot"}]})"); }
};

}  // namespace testsupport
