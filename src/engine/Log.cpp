/*
 * Sends each accepted line first to one sink, or to standard error when there is none, and then to
 * the watchers. Write tests the level without a lock, then holds one mutex through the whole
 * delivery, so lines from several threads never interleave. LogCapture is built on the same path:
 * it installs a sink that appends to a list with its own mutex, which its queries lock too.
 */
#include "engine/Log.h"

#include <atomic>
#include <cstdio>
#include <memory>
#include <mutex>

namespace engine {

namespace {
std::mutex& SinkMutex() {
    static std::mutex m;
    return m;
}
Log::Sink& CurrentSink() {
    static Log::Sink sink;
    return sink;
}
// Atomic because Takes reads it without the sink mutex, which keeps a dropped line cheap.
std::atomic<LogLevel> g_least{LogLevel::Info};
struct Watcher {
    int id;
    Log::Sink see;
};
std::vector<Watcher>& Watchers() {
    static std::vector<Watcher> watchers;
    return watchers;
}
// Call with the sink mutex held, since the watcher list has no lock of its own.
void TellWatchers(LogLevel level, std::string_view text) {
    if (Watchers().empty()) return;
    const LogLine line{level, std::string(text)};
    for (const Watcher& watcher : Watchers()) watcher.see(line);
}
}  // namespace

const char* LogLevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info: return "Info";
        case LogLevel::Warning: return "Warning";
        case LogLevel::Error: return "Error";
    }
    return "?";
}

void Log::Info(std::string_view text) { Write(LogLevel::Info, text); }
void Log::Warning(std::string_view text) { Write(LogLevel::Warning, text); }
void Log::Error(std::string_view text) { Write(LogLevel::Error, text); }

bool Log::Takes(LogLevel level) { return level >= g_least.load(std::memory_order_relaxed); }

void Log::Write(LogLevel level, std::string_view text) {
    if (!Takes(level)) return;
    // The sink and the watchers run under this lock, and std::mutex is not recursive: one that
    // logs a line or changes the sink or watchers would block itself.
    std::lock_guard lock(SinkMutex());
    if (CurrentSink())
        CurrentSink()(LogLine{level, std::string(text)});
    else  // printed from the caller's text: a line goes to the console without a copy of its own
        std::fprintf(stderr, "[%s] %.*s\n", LogLevelName(level), static_cast<int>(text.size()), text.data());
    TellWatchers(level, text);
}

int Log::AddWatcher(Sink watcher) {
    static int lastId = 0;
    std::lock_guard lock(SinkMutex());
    Watchers().push_back({++lastId, std::move(watcher)});
    return lastId;
}

void Log::RemoveWatcher(int id) {
    std::lock_guard lock(SinkMutex());
    std::erase_if(Watchers(), [id](const Watcher& w) { return w.id == id; });
}

void Log::SetSink(Sink sink, LogLevel least) {
    std::lock_guard lock(SinkMutex());
    CurrentSink() = std::move(sink);
    // With an empty sink the given level is ignored and the threshold returns to Info.
    g_least = CurrentSink() ? least : LogLevel::Info;
}

struct LogCapture::Shared {
    mutable std::mutex mutex;
    std::vector<LogLine> lines;
};

LogCapture::LogCapture() : shared_(std::make_shared<Shared>()) {
    // The sink holds its own reference to the shared lines, so they live as long as either it or
    // the capture does.
    Log::SetSink([shared = shared_](const LogLine& line) {
        std::lock_guard lock(shared->mutex);
        shared->lines.push_back(line);
    });
}

LogCapture::~LogCapture() { Log::SetSink({}); }

std::vector<LogLine> LogCapture::Lines() const {
    std::lock_guard lock(shared_->mutex);
    return shared_->lines;
}

bool LogCapture::Contains(std::string_view text) const { return Count(text) > 0; }

bool LogCapture::Contains(LogLevel level, std::string_view text) const {
    std::lock_guard lock(shared_->mutex);
    for (const auto& l : shared_->lines)
        if (l.level == level && l.text.find(text) != std::string::npos) return true;
    return false;
}

// Counts lines, not occurrences: a line holding the text twice adds one.
int LogCapture::Count(std::string_view text) const {
    std::lock_guard lock(shared_->mutex);
    int n = 0;
    for (const auto& l : shared_->lines)
        if (l.text.find(text) != std::string::npos) ++n;
    return n;
}

void LogCapture::Clear() {
    std::lock_guard lock(shared_->mutex);
    shared_->lines.clear();
}

}  // namespace engine
