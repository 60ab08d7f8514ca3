/*
 * Builds delegates for UI events, maps the runtime platform to the UI's own enum, and formats or
 * examines text. The delegate overloads differ in how the arguments arrive: lists of objects or
 * strings are first turned into message arguments, while ready ones go straight through. The
 * final-consonant check on a string decodes it and leaves the decision to the check on a single
 * character. Nothing here keeps state between calls.
 */
#include "widgets/UI.h"

#include <cstdio>

#include "framework/Utf8.h"
#include "platform/Device.h"

namespace krov {

namespace {
// Overload resolution on MakeParameter picks the conversion for the element type, so one template
// serves object and string lists. Order is kept, and an empty list gives no arguments.
engine::MessageArgs Parameters(const auto& values) {
    engine::MessageArgs args;
    for (const auto& value : values) args.push_back(UI::MakeParameter(value));
    return args;
}

bool IsDigit(char32_t c) { return c >= U'0' && c <= U'9'; }
bool IsLatinLetter(char32_t c) { return (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z'); }
bool IsHangulSyllable(char32_t c) { return c >= 0xAC00 && c <= 0xD7A3; }

// Digits as the integer part of a number, grouped in threes with ",".
std::string Grouped(const std::string& digits) {
    std::string out;
    const size_t n = digits.size();
    for (size_t i = 0; i < n; ++i) {
        // A comma goes in when the digits left, this one included, are a multiple of three: "1234"
        // has three left at i = 1 and becomes "1,234". The test on i keeps "123" from starting
        // with a comma.
        if (i > 0 && (n - i) % 3 == 0) out += ',';
        out += digits[i];
    }
    return out;
}
}  // namespace

engine::EventDelegate UI::MakeEventDelegate(engine::Component* target, const std::string& function,
                                            const std::vector<engine::Ref<engine::GameObject>>& arg) {
    return engine::EventDelegate(target, function, Parameters(arg));
}

engine::EventDelegate UI::MakeEventDelegate(engine::Component* target, const std::string& function,
                                            const engine::MessageArgs& arg) {
    return engine::EventDelegate(target, function, arg);
}

engine::EventDelegate UI::MakeEventDelegate(engine::Component* target, const std::string& function,
                                            const std::vector<std::string>& arg) {
    return engine::EventDelegate(target, function, Parameters(arg));
}

UI::DevicePlatform UI::GetDevicePlatform() {
    switch (platform::Device::platform()) {
        case platform::RuntimePlatform::IPhonePlayer: return DevicePlatform::kiOS;
        case platform::RuntimePlatform::Android: return DevicePlatform::kAndroid;
        case platform::RuntimePlatform::Tizen: return DevicePlatform::kTizen;
        default: return DevicePlatform::kUnknown;
    }
}

std::string UI::GetMbytesStr(double num) {
    const double megabytes = num / 1024 / 1024;
    char buffer[64];
    // Formatted without the sign, because Grouped counts characters: "-123" would come out as
    // "-,123".
    std::snprintf(buffer, sizeof buffer, "%.2f", megabytes < 0 ? -megabytes : megabytes);
    std::string text(buffer);
    const size_t point = text.find('.');
    return (megabytes < 0 ? "-" : "") + Grouped(text.substr(0, point)) + text.substr(point) + "MB";
}

std::vector<std::string> UI::SplitByString(const std::string& testString, const std::string& split) {
    std::vector<std::string> parts;
    // An empty separator occurs nowhere (it would never advance the scan).
    if (split.empty()) return {testString};
    size_t start = 0;
    for (size_t at = testString.find(split); at != std::string::npos; at = testString.find(split, start)) {
        // Empty parts are kept: "a,,b," split at "," gives "a", "", "b" and "". Text without the
        // separator comes back as one part.
        parts.push_back(testString.substr(start, at - start));
        start = at + split.size();
    }
    parts.push_back(testString.substr(start));
    return parts;
}

bool UI::HasFinalConsonant(char32_t c) {
    if (IsDigit(c)) {
        // Korean numerals: 0 yeong, 1 il, 3 sam, 6 yuk, 7 chil, 8 pal end in a consonant.
        switch (c) {
            case U'0': case U'1': case U'3': case U'6': case U'7': case U'8': return true;
            default: return false;
        }
    }
    // Syllables come in runs of 28 that share their first consonant and vowel, and each run starts
    // with the one that has no final consonant: U+AC00 leaves 0, U+AC01 leaves 1.
    if (IsHangulSyllable(c)) return (c - 0xAC00) % 28 != 0;
    return false;
}

bool UI::HasFinalConsonant(const std::string* str) {
    if (!str || str->empty()) return false;
    const std::u32string characters = utf8::Decode(*str);
    // Scans back over punctuation and spaces to the last character that is pronounced: "3)" is
    // decided by the 3 and gives true. A Latin letter ends the scan too, with false.
    for (auto it = characters.rbegin(); it != characters.rend(); ++it)
        if (IsDigit(*it) || IsLatinLetter(*it) || IsHangulSyllable(*it)) return HasFinalConsonant(*it);
    return false;
}

}  // namespace krov
