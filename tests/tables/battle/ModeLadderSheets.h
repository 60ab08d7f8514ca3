#pragma once

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/Log.h"
#include "tables/core/SheetRow.h"
#include "tables/core/StringTableLoader.h"
#include "tables/core/TableErrors.h"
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

using NamedAccessors = std::vector<std::pair<const char*, void (*)()>>;

// Each accessor, called for a row number that its sheet lacks, logs
// "The key is not valid : " with that number once and fails.
inline void ExpectEachFailsAfterItsLog(const NamedAccessors& accessors, int missingNo) {
    for (const auto& [name, call] : accessors) {
        engine::LogCapture log;
        EXPECT_THROW(call(), krov::TableKeyError) << name;
        EXPECT_EQ(log.Count("The key is not valid : " + std::to_string(missingNo)), 1) << name;
    }
}

}  // namespace testsupport
