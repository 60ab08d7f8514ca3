#include "ConsoleLog.h"

#include <algorithm>

#include "framework/Utf8.h"

namespace krov {

namespace {

// A line with its numbers left out: lines that differ only there are alike.
std::string Shape(std::string_view text) {
    std::string shape;
    bool inNumber = false;
    for (char c : text) {
        const bool digit = c >= '0' && c <= '9';
        if (!digit) shape += c;
        else if (!inNumber) shape += '#';
        inNumber = digit;
    }
    return shape;
}

// Bytes of the well-formed UTF-8 sequence at the start of `text`, 0 when it is not one.
size_t SequenceLength(std::string_view text) {
    const auto lead = static_cast<unsigned char>(text[0]);
    size_t length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
    if (length == 0 || length > text.size()) return 0;
    char32_t code = length == 1 ? lead : lead & (0x7F >> length);
    for (size_t i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(text[i]);
        if ((next & 0xC0) != 0x80) return 0;
        code = (code << 6) | (next & 0x3F);
    }
    constexpr char32_t kLeast[] = {0, 0, 0x80, 0x800, 0x10000};
    if (code < kLeast[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return 0;
    const bool control = code < 0x20 ? code != '\t' : (code >= 0x7F && code <= 0x9F);
    return control ? 0 : length;
}

// The text as it is written: printable UTF-8 and escapes only.
std::string Printable(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    while (!text.empty()) {
        size_t length = 1;
        if (text[0] == '\\') {
            out += "\\\\";  // so that an escape in the output is always one
        } else if ((length = SequenceLength(text)) > 0) {
            out.append(text.substr(0, length));
        } else {
            static constexpr char kHex[] = "0123456789ABCDEF";
            const auto byte = static_cast<unsigned char>(text[0]);
            out += {'\\', 'x', kHex[byte >> 4], kHex[byte & 0xF]};
            length = 1;
        }
        text.remove_prefix(length);
    }
    return out;
}

// The length of the rich-text tag `candidate` ("<color=#99CC00>", "</b>"),
// which runs from a '<' to the next '>'; 0 when it is none: a tag the
// interface would draw as style.
size_t TagLength(std::string_view candidate) {
    static constexpr std::string_view kTags[] = {"color", "size", "b", "i"};
    std::string_view inside = candidate.substr(1, candidate.size() - 2);
    const bool closing = inside.starts_with('/');
    if (closing) inside.remove_prefix(1);
    for (const auto tag : kTags) {
        if (!inside.starts_with(tag)) continue;
        const std::string_view rest = inside.substr(tag.size());
        if (rest.empty() || (!closing && rest.starts_with('=') && rest.size() > 1)) return candidate.size();
    }
    return 0;
}

// The text without its rich-text tags; what they enclose stays. The next
// '>' is looked for once for all the '<' before it, so that a long text is
// read once.
std::string WithoutMarkup(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    size_t close = text.find('>');
    for (size_t at = 0; at < text.size();) {
        if (close != std::string_view::npos && close < at) close = text.find('>', at);
        const size_t tag =
            text[at] == '<' && close != std::string_view::npos ? TagLength(text.substr(at, close - at + 1)) : 0;
        if (tag == 0) out += text[at];
        at += std::max<size_t>(tag, 1);
    }
    return out;
}

// The line as it is shown. A whole file or reply echoed into one line is cut,
// at a character's start, and told by its length; only its start is read,
// so that a line of megabytes costs no more than one of kilobytes.
std::string Shown(std::string_view text) {
    constexpr size_t kMaxLineBytes = 2000;
    // Enough for a whole shown line unless nearly all of it is markup.
    constexpr size_t kMaxReadBytes = 8 * kMaxLineBytes;
    std::string shown = Printable(WithoutMarkup(text.substr(0, kMaxReadBytes)));
    if (shown.size() <= kMaxLineBytes && text.size() <= kMaxReadBytes) return shown;
    return utf8::CutTellingLength(std::move(shown), kMaxLineBytes, text.size());
}

}  // namespace

ConsoleLog::ConsoleLog(engine::LogLevel least, std::FILE* out) : least_(least), out_(out) {
    engine::Log::SetSink([this](const engine::LogLine& line) { Write(line); }, least_);
}

ConsoleLog::~ConsoleLog() {
    engine::Log::SetSink({});
    EndRun();
}

// The log's own lock serialises the calls.
void ConsoleLog::Write(const engine::LogLine& line) {
    if (line.level < least_) return;
    std::string shape = Shape(line.text);
    if (inRun_ && line.level == runLevel_ && shape == runShape_) {
        ++runMore_;
        return;
    }
    EndRun();
    inRun_ = true;
    runLevel_ = line.level;
    runShape_ = std::move(shape);
    const std::string text = Shown(line.text);
    std::fprintf(out_, "[%s] %s\n", engine::LogLevelName(line.level), text.c_str());
    std::fflush(out_);
}

void ConsoleLog::EndRun() {
    if (runMore_ > 0)
        std::fprintf(out_, "[%s] \u2026 and %ld more like it\n", engine::LogLevelName(runLevel_), runMore_);
    std::fflush(out_);
    inRun_ = false;
    runMore_ = 0;
}

}  // namespace krov
