#include "engine/PlainJson.h"

#include <charconv>
#include <cstdint>
#include <cstring>
#include <string>

#include "engine/JsonDepth.h"

namespace engine {

namespace {

using nlohmann::json;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Neither a control character (which JSON refuses) nor a byte of a UTF-8 sequence.
bool IsPlainByte(char c) { return static_cast<unsigned char>(c) >= 0x20 && static_cast<unsigned char>(c) < 0x80; }

class PlainJsonReader {
public:
    explicit PlainJsonReader(std::string_view text) : at_(text.data()), end_(text.data() + text.size()) {}

    bool Read(json& out) {
        SkipSpace();
        if (!Value(out, 0)) return false;
        SkipSpace();
        return at_ == end_;
    }

private:
    bool Value(json& out, int depth) {
        if (at_ == end_) return false;
        switch (*at_) {
            case '{': return Object(out, depth + 1);
            case '[': return Array(out, depth + 1);
            case '"': {
                std::string text;
                if (!String(text)) return false;
                out = std::move(text);
                return true;
            }
            case 't': return Literal("true", true, out);
            case 'f': return Literal("false", false, out);
            case 'n': return Literal("null", nullptr, out);
            default: return Number(out);
        }
    }

    bool Object(json& out, int depth) {
        if (depth > kMaxJsonDepth) return false;
        ++at_;
        out = json::object();
        json::object_t& members = *out.get_ptr<json::object_t*>();
        SkipSpace();
        if (Take('}')) return true;
        for (;;) {
            SkipSpace();
            std::string key;
            if (at_ == end_ || *at_ != '"' || !String(key)) return false;
            SkipSpace();
            if (!Take(':')) return false;
            SkipSpace();
            json value;
            if (!Value(value, depth)) return false;
            // A repeated key keeps its last value, as the library's parser does.
            members.insert_or_assign(std::move(key), std::move(value));
            SkipSpace();
            if (Take(',')) continue;
            return Take('}');
        }
    }

    bool Array(json& out, int depth) {
        if (depth > kMaxJsonDepth) return false;
        ++at_;
        out = json::array();
        json::array_t& items = *out.get_ptr<json::array_t*>();
        SkipSpace();
        if (Take(']')) return true;
        for (;;) {
            SkipSpace();
            if (!Value(items.emplace_back(), depth)) return false;
            SkipSpace();
            if (Take(',')) continue;
            return Take(']');
        }
    }

    // ASCII only: other bytes are the library's to check as UTF-8.
    bool String(std::string& out) {
        ++at_;
        for (;;) {
            const char* run = at_;
            while (at_ != end_ && *at_ != '"' && *at_ != '\\' && IsPlainByte(*at_)) ++at_;
            out.append(run, at_);
            if (at_ == end_) return false;
            if (*at_ == '"') {
                ++at_;
                return true;
            }
            if (*at_ != '\\' || ++at_ == end_) return false;
            switch (*at_++) {
                case '"': out += '"'; break;
                case '\\': out += '\\'; break;
                case '/': out += '/'; break;
                case 'b': out += '\b'; break;
                case 'f': out += '\f'; break;
                case 'n': out += '\n'; break;
                case 'r': out += '\r'; break;
                case 't': out += '\t'; break;
                default: return false;
            }
        }
    }

    // The JSON number grammar; an integer as the library keeps it (unsigned
    // when not negative), one no 64-bit integer holds left to the library.
    bool Number(json& out) {
        const char* start = at_;
        Take('-');
        if (!Take('0') && !Digits()) return false;
        bool integral = true;
        if (Take('.')) {
            integral = false;
            if (!Digits()) return false;
        }
        if (Take('e') || Take('E')) {
            integral = false;
            if (!Take('+')) Take('-');
            if (!Digits()) return false;
        }
        if (!integral) return Parsed<double>(start, out);
        return *start == '-' ? Parsed<int64_t>(start, out) : Parsed<uint64_t>(start, out);
    }

    template <class T>
    bool Parsed(const char* start, json& out) {
        T value{};
        const auto [end, fault] = std::from_chars(start, at_, value);
        if (fault != std::errc() || end != at_) return false;
        out = value;
        return true;
    }

    bool Digits() {
        const char* start = at_;
        while (at_ != end_ && IsDigit(*at_)) ++at_;
        return at_ != start;
    }

    bool Literal(std::string_view word, json value, json& out) {
        if (static_cast<size_t>(end_ - at_) < word.size() || std::memcmp(at_, word.data(), word.size()) != 0)
            return false;
        at_ += word.size();
        out = std::move(value);
        return true;
    }

    bool Take(char c) {
        if (at_ == end_ || *at_ != c) return false;
        ++at_;
        return true;
    }

    void SkipSpace() {
        while (at_ != end_ && (*at_ == ' ' || *at_ == '\n' || *at_ == '\r' || *at_ == '\t')) ++at_;
    }

    const char* at_;
    const char* end_;
};

}  // namespace

std::optional<json> ReadPlainJson(std::string_view text) {
    json out;
    if (!PlainJsonReader(text).Read(out)) return std::nullopt;
    return out;
}

}  // namespace engine
