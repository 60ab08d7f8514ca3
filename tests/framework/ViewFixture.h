#pragma once

#include <filesystem>
#include <fstream>
#include "support/UpperStub.h"
#include "support/TutorialStateStub.h"
#include "support/SourcePaths.h"
#include <sstream>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/Input.h"
#include "framework/FrameworkComponents.h"
#include "framework/ResourceLoader.h"
#include "framework/UpperServices.h"
#include "support/EngineFixture.h"

namespace viewtest {

// An engine with the framework's components, the shipped layouts the test
// names, numbered UI texts ("UI<n>"), a recorded toast and sound switched on.
class ViewFixture : public testsupport::EngineFixture {
protected:
    ViewFixture() {
        krov::RegisterFrameworkComponents();
        krov::ResourceLoader::ReleaseAllResource();
        InstallUpperStubs();
        engine().layers().Define(8, "Popup");
    }

    // The texts, toasts, sound and tutorial the views ask the areas above
    // for; installed again in an engine started again.
    void InstallUpperStubs() {
        auto& services = testsupport::UpperStub::Get();
        services.uiString = [](int no) { return "UI" + std::to_string(no); };
        services.showToast = [this](const std::string& message, float, float) { toasts.push_back(message); };
        services.effectSoundSetting = [] { return 0.4f; };
        tutorial = testsupport::TutorialStateStub::Install();
    }
    ~ViewFixture() override {
        krov::ResourceLoader::ReleaseAllResource();
    }

    std::shared_ptr<testsupport::TutorialStateStub> tutorial;

    // Copies a file of the shipped data folder into the test's data folder.
    void UseShippedData(const std::string& relative) {
        std::ifstream in(std::string(KROV_SOURCE_DATA_DIR) + "/" + relative, std::ios::binary);
        std::stringstream bytes;
        bytes << in.rdbuf();
        ASSERT_FALSE(bytes.str().empty()) << relative;
        dataDir().Write(relative, bytes.str());
    }
    // Copies every sheet and language sheet of the shipped data folder.
    void UseShippedSheets() {
        for (const char* folder : {"tabledata", "tabledatalocalize"})
            for (const auto& entry : std::filesystem::directory_iterator(std::string(KROV_SOURCE_DATA_DIR) + "/" + folder))
                UseShippedData(std::string(folder) + "/" + entry.path().filename().string());
    }
    void AddClip(const std::string& path, float seconds) {
        dataDir().Write(path + ".clip", "length=" + std::to_string(seconds));
    }
    // Advances the device clock with the frame clock.
    void StepClocks(double seconds = 1.0 / 30) {
        wallClock().AdvanceMs(static_cast<int64_t>(seconds * 1000 + 0.5));
        Step(seconds);
    }
    void PressBackKey() {
        engine().input().InjectKeyUp(engine::KeyCode::Escape);
        Step();
    }

    std::vector<std::string> toasts;
};

}  // namespace viewtest
