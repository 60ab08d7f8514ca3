#pragma once

#include <cstdio>
#include <string>

#include "engine/Log.h"

namespace krov {

// Writes the engine log to standard error for a person to read while it
// lives. Lines under the chosen level are left out. Control bytes and broken
// UTF-8 (bad input echoed into a line) are shown as \xNN and a backslash
// doubled, so a line never drives the terminal; rich-text tags meant for the
// interface ("<color=#99CC00>") are left out; an over-long line is cut.
// A run of lines alike (the same but for their numbers) is shown as its
// first line and "… and N more like it".
class ConsoleLog {
public:
    explicit ConsoleLog(engine::LogLevel least, std::FILE* out = stderr);
    ~ConsoleLog();
    ConsoleLog(const ConsoleLog&) = delete;
    ConsoleLog& operator=(const ConsoleLog&) = delete;

private:
    void Write(const engine::LogLine& line);
    void EndRun();

    engine::LogLevel least_;
    std::FILE* out_;
    bool inRun_ = false;
    engine::LogLevel runLevel_ = engine::LogLevel::Info;
    std::string runShape_;
    long runMore_ = 0;  // lines of the run left out
};

}  // namespace krov
