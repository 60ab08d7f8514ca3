#pragma once

// An engine over the shipped data on a fake frame clock, with krov's links and
// scenes, for battles that RunBattle plays frame by frame.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>

#include "Scenes.h"
#include "Services.h"
#include "engine/Clock.h"
#include "engine/Engine.h"
#include "support/SourcePaths.h"

namespace krov::testsupport {

class HeadlessBattleFixture : public ::testing::Test {
protected:
    // The user data goes to a folder of that name under the test's temporary folder.
    explicit HeadlessBattleFixture(std::string userDataName) : _userDataName(std::move(userDataName)) {}

    std::shared_ptr<engine::FakeFrameClock> clock = std::make_shared<engine::FakeFrameClock>();
    std::unique_ptr<engine::Engine> engine;

    void SetUp() override {
        engine::EngineOptions options;
        options.dataDir = KROV_SOURCE_DATA_DIR;
        options.persistentDataDir = ::testing::TempDir() + _userDataName;
        options.clock = clock;
        engine = std::make_unique<engine::Engine>(options);
        InstallServices(*engine);
        RegisterScenes(*engine);
    }

private:
    std::string _userDataName;
};

}  // namespace krov::testsupport
