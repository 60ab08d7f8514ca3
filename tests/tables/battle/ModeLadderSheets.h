#pragma once

#include <string>
#include <vector>

#include "tables/core/SheetRow.h"
#include "tables/core/StringTableLoader.h"
#include "tables/core/TableFixture.h"

namespace testsupport {

// A table fixture with UI strings 20001-20003 in Korean and English.
class ModeLadderTableTest : public TableFixture {
protected:
    ModeLadderTableTest() {
        WriteSheet("tabledata/1001_UIString", "no\tuIString\n20001\tname 1\n20002\tname 2\n20003\tname 3\n");
        WriteSheet("tabledatalocalize/1001_UIString_KOR", "no\ttext\n20001\tko 1\n20002\tko 2\n20003\tko 3\n");
        WriteSheet("tabledatalocalize/1001_UIString_ENG", "no\ttext\n20001\ten 1\n20002\ten 2\n20003\ten 3\n");
    }
    void WriteRows(const std::string& path, const std::vector<SheetRow>& rows) {
        std::string text = "no\theader\n";
        for (const auto& row : rows) text += row.Line();
        WriteSheet(path, text);
    }
    static void ChangeLanguage(krov::LocalizingNations nation) {
        krov::StringTableLoader::instance().ChangeLocalizeNation(nation);
    }
};

}  // namespace testsupport
