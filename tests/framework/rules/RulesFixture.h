#pragma once

#include <initializer_list>
#include <string>
#include <utility>

#include "support/UpperStub.h"
#include "framework/UpperServices.h"
#include "tables/core/SheetRow.h"
#include "tables/core/TableFixture.h"
#include "widgets/ToastMessage.h"

namespace testsupport {

// Tables for the game rules: a test writes the sheets it reads, UI strings
// included ("S<N>" unless the test says otherwise).
class RulesFixture : public TableFixture {
protected:
    // Refusals reach the toast through the framework's service hook.
    RulesFixture() {
        testsupport::UpperStub::Reset();
        krov::ToastDisplay::Install(std::make_shared<krov::ToastOfWidgets>());
    }
    ~RulesFixture() override { testsupport::UpperStub::Reset(); }

    void WriteUIStrings(std::initializer_list<std::pair<int, std::string>> strings) {
        // Text columns a test leaves at "-1" resolve to an empty text.
        std::string sheet = "no\ttext\n-1\t\n";
        for (const auto& [no, text] : strings) sheet += std::to_string(no) + "\t" + text + "\n";
        WriteSheet("tabledata/1001_UIString", sheet);
        WriteSheet("tabledatalocalize/1001_UIString_KOR", sheet);
    }
    void WriteRows(const std::string& path, int columns, std::initializer_list<std::string> lines) {
        WriteSheet(path, Sheet(columns, lines));
    }
};

}  // namespace testsupport
