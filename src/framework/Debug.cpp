/*
 * Sorts log lines by thread and build mode. A line first has to pass the calling thread's quiet
 * counter; outside LIVE it then goes to the engine log, while in LIVE only LogError and
 * LogErrorWithAdditionalData go further, as an analytics event. LogException takes neither test.
 * Apart from that, two logs are kept in memory, the play log and QVLog's lines, and both are
 * emptied on their first use under a new engine. LogSave fills the play log, and ExportSaveLog
 * writes it out in one piece and empties it.
 */
#include "framework/Debug.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <utility>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "framework/BuildMode.h"
#include "framework/EngineBinding.h"
#include "framework/TypeName.h"
#include "framework/Utf8.h"
#include "platform/AnalyticsService.h"

namespace krov {

namespace {

// The message is used twice: as a parameter name holding the value, and as the value under the
// total name. LogError("x") about an object named "Door" sends x = "Door" and
// QUADDLELogError_Total = "x"; without a context the first value is empty.
void SendErrorEvent(std::string_view message, std::string_view value) {
    // A parameter set of its own per call: errors logged at once from the
    // network threads never mix their parameters.
    platform::AnalyticsParameters parameters;
    parameters.Set(std::string(message), std::string(value));
    parameters.Set(std::string(Debug::TOTAL_ERROR_EVENT_NAME), std::string(message));
    platform::AnalyticsService::Current().CustomEvent(std::string(Debug::ANALYTICS_EVENT_NAME), std::move(parameters));
}

// Main-thread lists that start empty with each engine; the last ones are
// left to the process's end, which need not take them apart.
struct Lines {
    EngineBinding binding;
    std::vector<std::string> lines;
    std::vector<std::string>& get() {
        if (binding.Rebind()) lines.clear();
        return lines;
    }
};
Lines& g_qvLog = *new Lines;

// Counts the QuietScopes open on this thread, so they can nest and other threads keep logging.
thread_local int t_quietScopes = 0;

bool IsQuiet() { return t_quietScopes > 0; }

// The saved play log as the text its export writes, each line followed by
// "\n", and where each line ends: a kept line costs a copy into one buffer,
// not an allocation of its own.
struct SavedText {
    EngineBinding binding;
    std::string text;
    // Offset of the "\n" behind each line: after "ab" and "c" the text is "ab\nc\n" and the ends
    // are 2 and 4.
    std::vector<size_t> lineEnds;
    SavedText& get() {
        if (binding.Rebind()) clear();
        return *this;
    }
    void clear() {
        text.clear();
        lineEnds.clear();
    }
};
SavedText& g_saveLog = *new SavedText;

// The name part of an exported log comes from another player's nickname: only
// letters, digits, Hangul syllables, CJK ideographs, "_" and "-" are kept,
// anything else becomes "_", so the name can never leave the folder.
constexpr size_t kMaxNameCharacters = 64;

bool IsSafeNameCharacter(char32_t c) {
    return (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z') || (c >= U'0' && c <= U'9') || c == U'_' ||
           c == U'-' || (c >= 0xAC00 && c <= 0xD7A3) || (c >= 0x4E00 && c <= 0x9FA5);
}

std::string SafeFileNamePart(std::string_view name) {
    std::u32string characters = utf8::Decode(name);
    // Cut after decoding, so the limit counts characters and a multi-byte one is never split. A
    // name such as "a/b.c" comes out as "a_b_c".
    if (characters.size() > kMaxNameCharacters) characters.resize(kMaxNameCharacters);
    for (char32_t& c : characters)
        if (!IsSafeNameCharacter(c)) c = U'_';
    return utf8::Encode(characters);
}

// "yyyyMMdd_HH_mm_ss" of the device's local time.
std::string LocalTimeStamp() {
    using namespace std::chrono;
    // The shift to local time is already in this number, so sys_days only turns a day count into a
    // date and no zone conversion follows.
    const milliseconds local{engine::Engine::Current().wallClock().LocalNowMs()};
    const auto day = floor<days>(local);
    const year_month_day date{sys_days{day}};
    const hh_mm_ss time{floor<seconds>(local - day)};
    char text[32];
    std::snprintf(text, sizeof text, "%04d%02u%02u_%02ld_%02ld_%02ld", static_cast<int>(date.year()),
                  static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                  static_cast<long>(time.hours().count()), static_cast<long>(time.minutes().count()),
                  static_cast<long>(time.seconds().count()));
    return text;
}

}  // namespace

LogContext::LogContext(const engine::GameObject* object) {
    if (object) text_ = object->name();
}

// Gives "owner (Type)", with the type taken from the object itself rather than from the pointer's
// declared class. A component without an owner leaves the part before the bracket empty; a null
// one leaves the whole text empty.
LogContext::LogContext(const engine::Component* component) {
    if (!component) return;
    text_ = (component->owner() ? component->owner()->name() : std::string()) + " (" +
            DemangledName(typeid(*component)) + ")";
}

bool Debug::Logs() { return !IsQuiet() && !buildmode::IsLive() && engine::Log::Takes(engine::LogLevel::Info); }

Debug::QuietScope::QuietScope() { ++t_quietScopes; }

Debug::QuietScope::~QuietScope() { --t_quietScopes; }

// With two QuietScopes open this saves 2 and sets the counter to 0; a QuietScope opened inside
// counts 0, 1, 0, and the destructor puts 2 back. Since that overwrites the counter, scopes must
// close in reverse order on the thread that opened them.
Debug::LoudScope::LoudScope() : _liftedQuietScopes(t_quietScopes) { t_quietScopes = 0; }

Debug::LoudScope::~LoudScope() { t_quietScopes = _liftedQuietScopes; }

void Debug::Log(std::string_view message, const LogContext&) {
    if (IsQuiet() || buildmode::IsLive()) return;
    engine::Log::Info(message);
}

void Debug::LogWarning(std::string_view message, const LogContext&) {
    if (IsQuiet() || buildmode::IsLive()) return;
    engine::Log::Warning(message);
}

// The context's text is used only for the LIVE event; the engine log gets the message alone.
void Debug::LogError(std::string_view message, const LogContext& context) {
    if (IsQuiet()) return;
    if (buildmode::IsLive()) {
        SendErrorEvent(message, context.text());
        return;
    }
    engine::Log::Error(message);
}

void Debug::LogErrorWithAdditionalData(std::string_view message, std::string_view additionalData) {
    if (IsQuiet()) return;
    if (buildmode::IsLive()) {
        SendErrorEvent(message, additionalData);
        return;
    }
    engine::Log::Error(std::string(message) + "\t additionalData= " + std::string(additionalData));
}

void Debug::LogErrorOnLocal(std::string_view message, const LogContext&) {
    if (IsQuiet() || buildmode::IsLive()) return;
    engine::Log::Error(message);
}

// typeid on the reference yields the thrown object's own class, so a std::runtime_error caught as
// std::exception is still logged under its own name.
void Debug::LogException(const std::exception& e) {
    engine::Log::Error(DemangledName(typeid(e)) + ": " + e.what());
}

void Debug::Assert(bool condition) {
    if (!condition) throw AssertionFailed();
}

void Debug::LogSave(std::string_view message) {
    if (!KeepsPlayLog()) return;
    SavedText& log = g_saveLog.get();
    log.text.append(message);
    // Recorded before the "\n" is appended, so that the line can be cut out without it.
    log.lineEnds.push_back(log.text.size());
    log.text.push_back('\n');
}

bool Debug::KeepsPlayLog() { return _playLogKept && buildmode::IsReporterOn(); }

void Debug::ClearLogSave() { g_saveLog.get().clear(); }

// Lines are cut at the recorded ends, not at "\n" characters, so a message that itself contains a
// line break comes back as one entry.
std::vector<std::string> Debug::saveLogList() {
    const SavedText& log = g_saveLog.get();
    std::vector<std::string> lines;
    lines.reserve(log.lineEnds.size());
    size_t start = 0;
    for (const size_t end : log.lineEnds) {
        lines.emplace_back(log.text, start, end - start);
        start = end + 1;
    }
    return lines;
}

std::string Debug::PlayLogFolder() { return engine::Engine::Current().persistentDataPath() + "/play_log"; }

void Debug::ExportSaveLog(std::string_view addedFileName) {
    if (!buildmode::IsReporterOn()) return;
    const std::string folder = PlayLogFolder();
    std::error_code ec;
    // The error_code overload keeps a file system failure from throwing; the result of the write
    // below decides what is reported.
    std::filesystem::create_directories(folder, ec);
    const std::string path = folder + "/" + LocalTimeStamp() + "_" + SafeFileNamePart(addedFileName);
    if (!engine::WriteFile(path, g_saveLog.get().text)) LogError("[Debug] ExportSaveLog, could not write " + path);
    // Runs after a failed write too, so the next export starts with new lines only.
    g_saveLog.get().clear();
}

void QVLog::AddLog(std::string_view log) { g_qvLog.get().emplace_back(log); }

void QVLog::ClearLogFile() { g_qvLog.get().clear(); }

// Hands out the list itself, not a copy: later AddLog and ClearLogFile calls change what the
// caller sees.
const std::vector<std::string>& QVLog::logMessages() { return g_qvLog.get(); }

}  // namespace krov
