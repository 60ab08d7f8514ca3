#pragma once

#include <string>

#include "engine/Log.h"
#include "tables/core/SheetRow.h"
#include "tables/core/StringTableLoader.h"
#include "tables/core/TableFixture.h"

namespace testsupport {

// Table tests of the economy: a small UI-string sheet (700-709) in a base,
// a Korean and an English text, so that text columns resolve.
class EconomyTableFixture : public TableFixture {
protected:
    EconomyTableFixture() {
        std::string base = "no\tuIString\n", kor = "no\ttext\n", eng = "no\ttext\n";
        for (int key = 700; key < 710; ++key) {
            std::string no = std::to_string(key);
            base += no + "\tbase " + no + "\n";
            kor += no + "\tko " + no + "\n";
            eng += no + "\ten " + no + "\n";
        }
        WriteSheet("tabledata/1001_UIString", base);
        WriteSheet("tabledatalocalize/1001_UIString_KOR", kor);
        WriteSheet("tabledatalocalize/1001_UIString_ENG", eng);
    }
    void WriteRows(const std::string& path, int columns, std::initializer_list<std::string> lines) {
        WriteSheet(path, Sheet(columns, lines));
    }
    static void ChangeLanguage(krov::LocalizingNations nation) {
        krov::StringTableLoader::instance().ChangeLocalizeNation(nation);
    }
};

}  // namespace testsupport
