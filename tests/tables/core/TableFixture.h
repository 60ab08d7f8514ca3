#pragma once

#include <string>

#include "framework/ResourceLoader.h"
#include "support/EngineFixture.h"
#include "tables/core/TableSingleton.h"

namespace testsupport {

// An engine whose data folder receives the sheets a test writes; every
// table and the resource cache start empty and are dropped afterwards.
class TableFixture : public EngineFixture {
protected:
    TableFixture() { Reset(); }
    ~TableFixture() override { Reset(); }

    void WriteSheet(const std::string& path, const std::string& text) { dataDir().Write(path + ".txt", text); }
    static void Reset() {
        krov::TableSingletonManager::ClearAllTableSingleton();
        krov::ResourceLoader::ReleaseAllResource();
    }
};

}  // namespace testsupport
