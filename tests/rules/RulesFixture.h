#pragma once

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "framework/UpperServices.h"
#include "support/UpperStub.h"
#include "tables/core/SheetRow.h"
#include "tables/indexes/IndexedTableFixture.h"

namespace testsupport {

// Tables for the game rules: a test writes the sheets it reads, UI strings
// included ("S<N>" unless the test says otherwise).
class RulesFixture : public IndexedTableFixture {
protected:
    // Refusals reach the toast through the framework's service hook; the
    // fixture keeps what it was asked to show.
    struct Toast {
        std::string message;
        float time;
        float delay;
    };
    RulesFixture() {
        testsupport::UpperStub::Get().showToast = [this](const std::string& message, float time, float delay) {
            toasts.push_back({message, time, delay});
        };
    }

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

    std::vector<Toast> toasts;
};

}  // namespace testsupport
