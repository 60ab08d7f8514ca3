#pragma once

#include <exception>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Component;
class GameObject;
struct Color;
struct Vec3;
}  // namespace engine

namespace krov {

// The engine object a log line is about; its text names it.
class LogContext {
public:
    LogContext() = default;
    LogContext(const engine::GameObject* object);
    LogContext(const engine::Component* component);
    const std::string& text() const { return text_; }

private:
    std::string text_;
};

// Raised by Debug::Assert.
class AssertionFailed : public std::logic_error {
public:
    AssertionFailed() : std::logic_error("") {}
};

// The game's logging facade. Outside LIVE builds lines go to the engine
// log; in LIVE only errors leave the client, as the analytics event
// "QUADDLELogError". Callable from any thread, except the saved play log,
// which belongs to the main thread.
class Debug {
public:
    static constexpr std::string_view ANALYTICS_EVENT_NAME = "QUADDLELogError";
    static constexpr std::string_view TOTAL_ERROR_EVENT_NAME = "QUADDLELogError_Total";

    static void Log(std::string_view message, const LogContext& context = {});
    // Whether Log would write a line anywhere: a message nobody takes need not be built.
    static bool Logs();
    static void LogWarning(std::string_view message, const LogContext& context = {});
    static void LogError(std::string_view message, const LogContext& context = {});
    static void LogErrorWithAdditionalData(std::string_view message, std::string_view additionalData);
    // An error for developers only: never sent from a LIVE build.
    static void LogErrorOnLocal(std::string_view message, const LogContext& context = {});
    // Reaches the engine log in every build mode.
    static void LogException(const std::exception& e);
    static void Assert(bool condition);

    // While one lives, the lines its thread logs through Log to
    // LogErrorOnLocal are dropped: a pass that only checks what a second
    // pass then does again leaves each line to the second pass.
    class QuietScope {
    public:
        QuietScope();
        ~QuietScope();
        QuietScope(const QuietScope&) = delete;
        QuietScope& operator=(const QuietScope&) = delete;
    };
    // Lifts its thread's QuietScopes while it lives: work done once for the
    // whole process (an index built on first request) writes its lines
    // wherever that first request comes from, as nothing repeats them.
    class LoudScope {
    public:
        LoudScope();
        ~LoudScope();
        LoudScope(const LoudScope&) = delete;
        LoudScope& operator=(const LoudScope&) = delete;

    private:
        int _liftedQuietScopes;
    };
    // The engine's debug line drawing, shown in the editor's scene view: a
    // headless engine has none, so nothing is drawn in any build mode.
    static void DrawLine(const engine::Vec3& /*start*/, const engine::Vec3& /*end*/, const engine::Color& /*color*/,
                         float /*duration*/ = 0, bool /*depthTest*/ = true) {}
    static void DrawRay(const engine::Vec3& /*start*/, const engine::Vec3& /*dir*/, const engine::Color& /*color*/,
                        float /*duration*/ = 0, bool /*depthTest*/ = true) {}

    // The saved play log of networked battles, kept outside LIVE only.
    static void LogSave(std::string_view message);
    // Whether LogSave keeps lines: a line nobody keeps need not be built.
    static bool KeepsPlayLog();
    // A run whose battles never export their play log keeps none: LogSave
    // drops its lines, and callers that ask KeepsPlayLog build none. Kept
    // by default.
    static void SetPlayLogKept(bool kept) { _playLogKept = kept; }
    static void ClearLogSave();
    // Writes the saved play log to "play_log/<local time>_<name>" under the
    // persistent data folder and empties it.
    static void ExportSaveLog(std::string_view addedFileName);
    // The saved lines, in the order they were written.
    static std::vector<std::string> saveLogList();
    // The folder of exported play logs.
    static std::string PlayLogFolder();

private:
    static inline bool _playLogKept = true;
};

// A minimal in-memory collector of log lines.
class QVLog {
public:
    static void AddLog(std::string_view log);
    static void ClearLogFile();
    // Lines are kept in memory only.
    static void SaveLogFile() {}
    static const std::vector<std::string>& logMessages();
};

}  // namespace krov
