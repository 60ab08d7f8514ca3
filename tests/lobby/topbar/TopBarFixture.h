/*
 * Prepares the data and the small helpers that the top bar tests share. The constructor registers
 * the components, then fills the data directory with sheets, some copied and some written with
 * round numbers, and installs the tutorial stub. Derived tests then build objects from JSON and
 * advance the frames.
 */
#pragma once

#include <string>

#include "engine/Engine.h"
#include "engine/Layout.h"
#include "lobby/topbar/TopBarComponents.h"
#include "tables/core/TableUIString.h"
#include "support/TutorialStateStub.h"
#include "tables/indexes/IndexedTableFixture.h"
#include "widgets/CommonWidgets.h"

namespace testsupport {

// Tables, the common widgets and the top bar's components; layouts are built from JSON text.
class TopBarFixture : public IndexedTableFixture {
protected:
    TopBarFixture() {
        krov::RegisterCommonWidgetComponents();
        krov::RegisterTopBarComponents();
        CopyRepositorySheet("tabledata/1001_UIString");
        CopyRepositorySheet("tabledatalocalize/1001_UIString_KOR");
        // Level L fills with 100 x L exp, up to the highest level 30.
        std::string levels = "no\tneedExp\n";
        // The row of level L holds 100 x (L - 1): 0 for level 1, 100 for level 2 and 2900 for
        // level 30.
        for (int level = 1; level <= 30; ++level) levels += std::to_string(level) + "\t" + std::to_string(100 * (level - 1)) + "\n";
        WriteSheet("tabledata/901_UserLevel", levels);
        // accuExp is the running sum of needExp (10, 30, 60, 100, 150), so change both together.
        // The last two rows share ladderTier 204.
        WriteSheet("tabledata/910_WinCardLevel",
                   "no\tladderTier\tneedExp\taccuExp\n1\t1\t10\t10\n2\t2\t20\t30\n3\t3\t30\t60\n4\t204\t40\t100\n5\t204\t50\t150\n");
        CopyRepositorySheet("tabledata/902_InitTable");
        CopyRepositorySheet("tabledata/301_LadderTier");
        CopyRepositorySheet("tabledata/511_KingdomInfo");
        tutorial = TutorialStateStub::Install();
    }

    std::shared_ptr<TutorialStateStub> tutorial;

    engine::GameObject* Build(const std::string& json, engine::GameObject* parent = nullptr) {
        engine::Prefab prefab("Test", json);
        return engine().Instantiate(prefab, parent);
    }
    // Takes the path without its extension, since ".json" is added here.
    void WriteTemplate(const std::string& path, const std::string& json) { dataDir().Write(path + ".json", json); }

    static std::string UIText(int no) { return krov::TableUIString::GetUIString(no); }

    // Frames of 0.05 s for `seconds`.
    void Run(double seconds) { RunFor(seconds, 0.05); }
};

}  // namespace testsupport
