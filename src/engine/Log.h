#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

const char* LogLevelName(LogLevel level);

struct LogLine {
    LogLevel level;
    std::string text;
};

// The engine's own log. Lines go to standard error unless a capture is
// installed; safe to call from any thread.
class Log {
public:
    using Sink = std::function<void(const LogLine&)>;

    static void Info(std::string_view text);
    static void Warning(std::string_view text);
    static void Error(std::string_view text);
    static void Write(LogLevel level, std::string_view text);

    // Replaces the sink; an empty sink restores standard error. Lines under
    // `least` are dropped before they reach the sink.
    static void SetSink(Sink sink, LogLevel least = LogLevel::Info);
    // Whether a line of `level` would be taken: a line that would not need not be built.
    static bool Takes(LogLevel level);
    // Watchers see every line taken, after the sink has; a watcher must not
    // log itself. The number returned removes it again.
    static int AddWatcher(Sink watcher);
    static void RemoveWatcher(int id);
};

// Collects every engine log line while it lives (tests).
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<LogLine> Lines() const;
    bool Contains(std::string_view text) const;
    bool Contains(LogLevel level, std::string_view text) const;
    int Count(std::string_view text) const;
    void Clear();

private:
    struct Shared;
    std::shared_ptr<Shared> shared_;
};

}  // namespace engine
