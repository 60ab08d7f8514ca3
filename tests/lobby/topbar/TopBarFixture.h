#pragma once

#include <string>

#include "engine/Engine.h"
#include "engine/Layout.h"
#include "lobby/topbar/TopBarComponents.h"
#include "tables/core/TableFixture.h"
#include "widgets/CommonWidgets.h"

namespace testsupport {

// Tables, the common widgets and the top bar's components; layouts are built from JSON text.
class TopBarFixture : public TableFixture {
protected:
    TopBarFixture() {
        krov::RegisterCommonWidgetComponents();
        krov::RegisterTopBarComponents();
        WriteSheet("tabledata/1001_UIString", "no\tuIString\n11\tLevel help\n12\tGold help\n407\tMAX {0}\n");
        // Levels 1-4 of 100, 200, 300 exp; level 5 is the highest.
        WriteSheet("tabledata/901_UserLevel", "no\tneedExp\n1\t0\n2\t100\n3\t200\n4\t300\n5\t400\n");
        WriteSheet("tabledata/910_WinCardLevel",
                   "no\tladderTier\tneedExp\taccuExp\n1\t200\t10\t10\n2\t201\t20\t30\n3\t202\t30\t60\n4\t204\t40\t100\n5\t204\t50\t150\n");
        CopyRepositorySheet("tabledata/902_InitTable");
    }

    engine::GameObject* Build(const std::string& json, engine::GameObject* parent = nullptr) {
        engine::Prefab prefab("Test", json);
        return engine().Instantiate(prefab, parent);
    }
    void WriteTemplate(const std::string& path, const std::string& json) { dataDir().Write(path + ".json", json); }

    // Frames of 0.05 s for `seconds`.
    void Run(double seconds) { RunFor(seconds, 0.05); }
};

}  // namespace testsupport
