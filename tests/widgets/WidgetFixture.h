#pragma once

#include <string>

#include "engine/Engine.h"
#include "engine/Layout.h"
#include "support/EngineFixture.h"
#include "widgets/CommonWidgets.h"

namespace testsupport {

// An engine with the common widgets registered; layouts are built from
// JSON text, and templates are written into the data folder.
class WidgetFixture : public EngineFixture {
protected:
    WidgetFixture() { krov::RegisterCommonWidgetComponents(); }

    engine::GameObject* Build(const std::string& json, engine::GameObject* parent = nullptr) {
        engine::Prefab prefab("Test", json);
        return engine().Instantiate(prefab, parent);
    }
    void WriteTemplate(const std::string& path, const std::string& json) { dataDir().Write(path + ".json", json); }
    engine::GameObject* BuildUIRoot() { return Build(R"({"name":"UI Root","components":[{"type":"UIRoot"}]})"); }
};

}  // namespace testsupport
