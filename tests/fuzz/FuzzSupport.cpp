#include "FuzzSupport.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include <unistd.h>

#include "engine/Clock.h"
#include "engine/Log.h"

namespace fuzzsupport {

namespace {

// Never destroyed: the stores the engine ends on quitting are statics that
// may already be gone at exit.
std::unique_ptr<engine::Engine>& Current() {
    static auto* engine = new std::unique_ptr<engine::Engine>();
    return *engine;
}

void RemoveUserDataDir() {
    std::error_code ignored;
    std::filesystem::remove_all(UserDataDir(), ignored);
}

}  // namespace

// Never destroyed either, so that the removal at exit still finds it.
const std::string& UserDataDir() {
    static const std::string* dir = [] {
        const auto path = std::filesystem::temp_directory_path() / ("krov-fuzz-" + std::to_string(::getpid()));
        std::filesystem::create_directories(path);
        auto* made = new std::string(path.string());
        std::atexit(RemoveUserDataDir);
        return made;
    }();
    return *dir;
}

engine::Engine& RestartEngine() {
    // The engine's log is the client's reply to bad input; the fuzzer's output stays readable without it.
    engine::Log::SetSink([](const engine::LogLine&) {});
    Current().reset();
    engine::EngineOptions options;
    options.dataDir = SourceDataDir();
    options.persistentDataDir = UserDataDir();
    options.clock = std::make_shared<engine::FakeFrameClock>();
    options.wallClock = std::make_shared<engine::FakeWallClock>(1'700'000'000'000LL);
    Current() = std::make_unique<engine::Engine>(options);
    return *Current();
}

engine::Engine& CurrentEngine() { return Current() ? *Current() : RestartEngine(); }

}  // namespace fuzzsupport
