#include "engine/PlainJson.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "engine/JsonDepth.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace engine {

using nlohmann::json;

static_assert(sizeof(PlainValue) == 16, "a document holds thousands of values");

const PlainValue* PlainValue::FindMarked(std::string_view key) const {
    for (const PlainMember& member : members())
        if (member.key.size() == key.size() && (key.empty() || (member.key[0] == key[0] && member.key == key)))
            return &member.value;
    return nullptr;
}

// Makes values in a document's block. A container's items are gathered on a
// stack shared by all levels (a nested container's own are taken off before
// its parent's next), then copied into the block once their number is known.
class PlainBuilder {
public:
    explicit PlainBuilder(PlainDocument& document)
        : block_(*document.block_), items_(std::move(spare_.items)), members_(std::move(spare_.members)) {
        items_.clear();
        members_.clear();
        // Layouts nest a few levels of a few values each.
        items_.reserve(64);
        members_.reserve(64);
    }
    // The stacks are kept for the thread's next document, which then grows none.
    ~PlainBuilder() {
        spare_.items = std::move(items_);
        spare_.members = std::move(members_);
    }
    PlainBuilder(const PlainBuilder&) = delete;
    PlainBuilder& operator=(const PlainBuilder&) = delete;

    static void SetBoolean(PlainValue& v, bool b) { v.kind_ = PlainValue::Kind::Boolean, v.boolean_ = b; }
    static void SetInteger(PlainValue& v, int64_t n) { v.kind_ = PlainValue::Kind::Integer, v.integer_ = n; }
    static void SetUnsigned(PlainValue& v, uint64_t n) { v.kind_ = PlainValue::Kind::Unsigned, v.unsigned_ = n; }
    static void SetReal(PlainValue& v, double n) { v.kind_ = PlainValue::Kind::Real, v.real_ = n; }

    void SetString(PlainValue& v, std::string_view text) { SetKeptString(v, Keep(text)); }
    // `text` lives as long as the document.
    static void SetKeptString(PlainValue& v, std::string_view text) {
        v.kind_ = PlainValue::Kind::String;
        v.text_ = text.data();
        v.count_ = static_cast<uint32_t>(text.size());
    }

    size_t ItemsBegin() const { return items_.size(); }
    void AddItem(const PlainValue& item) { items_.push_back(item); }
    void EndArray(PlainValue& v, size_t begin) {
        v.kind_ = PlainValue::Kind::Array;
        v.count_ = static_cast<uint32_t>(items_.size() - begin);
        auto* kept = static_cast<PlainValue*>(block_.allocate(v.count_ * sizeof(PlainValue), alignof(PlainValue)));
        std::copy(items_.begin() + static_cast<std::ptrdiff_t>(begin), items_.end(), kept);
        v.items_ = kept;
        items_.resize(begin);
    }

    size_t MembersBegin() const { return members_.size(); }
    std::string_view Keep(std::string_view text) {
        if (text.empty()) return {};
        auto* kept = static_cast<char*>(block_.allocate(text.size(), 1));
        std::memcpy(kept, text.data(), text.size());
        return {kept, text.size()};
    }
    // The NULs after the copy are not part of it.
    std::string_view KeepEndingInNuls(std::string_view text, size_t nuls) {
        auto* kept = static_cast<char*>(block_.allocate(text.size() + nuls, 1));
        std::memcpy(kept, text.data(), text.size());
        std::memset(kept + text.size(), 0, nuls);
        return {kept, text.size()};
    }
    void AddMember(std::string_view key, const PlainValue& value) { members_.push_back({key, value}); }
    // Sorted by key, and of a repeated key only the last, as the library keeps them.
    void EndObject(PlainValue& v, size_t begin) {
        PlainMember* const first = members_.data() + begin;
        PlainMember* const end = members_.data() + members_.size();
        // Layout objects have a few members, mostly in order already: an
        // insertion sort, stable, that moves each member once to its place.
        for (PlainMember* it = first; it != end; ++it) {
            if (it == first || !KeyBefore(it->key, it[-1].key)) continue;
            const PlainMember moving = *it;
            PlainMember* at = it;
            do {
                *at = at[-1];
                --at;
            } while (at != first && KeyBefore(moving.key, at[-1].key));
            *at = moving;
        }
        auto* kept = static_cast<PlainMember*>(block_.allocate((end - first) * sizeof(PlainMember), alignof(PlainMember)));
        uint32_t count = 0;
        uint16_t marks = 0;
        for (PlainMember* it = first; it != end; ++it)
            if (it + 1 == end || !SameKey(it[1].key, it->key)) {
                kept[count++] = *it;
                marks |= KeyMark(it->key);
            }
        v.kind_ = PlainValue::Kind::Object;
        v.keyMarks_ = marks;
        v.count_ = count;
        v.members_ = kept;
        members_.resize(begin);
    }

private:
    // Most keys of an object differ in their first byte.
    static bool KeyBefore(std::string_view a, std::string_view b) {
        if (!a.empty() && !b.empty() && a[0] != b[0])
            return static_cast<unsigned char>(a[0]) < static_cast<unsigned char>(b[0]);
        return a < b;
    }
    // Sorted neighbours mostly differ in their length or their first byte.
    static bool SameKey(std::string_view a, std::string_view b) {
        return a.size() == b.size() && (a.empty() || (a[0] == b[0] && a == b));
    }

    struct Stacks {
        std::vector<PlainValue> items;
        std::vector<PlainMember> members;
    };
    static thread_local Stacks spare_;

    std::pmr::monotonic_buffer_resource& block_;
    std::vector<PlainValue> items_;
    std::vector<PlainMember> members_;
};

thread_local PlainBuilder::Stacks PlainBuilder::spare_;

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Neither a control character (which JSON refuses) nor a byte of a UTF-8 sequence.
constexpr bool IsPlainByte(char c) {
    return static_cast<unsigned char>(c) >= 0x20 && static_cast<unsigned char>(c) < 0x80;
}

// The text read is followed by this many NULs: a NUL ends every scan, and
// a scan may look at that many bytes at once.
constexpr size_t kEndPadding = 16;

constexpr bool IsSpace(char c) { return c == ' ' || c == '\n' || c == '\r' || c == '\t'; }

#if defined(__SSE2__)
using Bytes = __m128i;
static_assert(sizeof(Bytes) == kEndPadding);

Bytes Load(const char* at) { return _mm_loadu_si128(reinterpret_cast<const Bytes*>(at)); }
Bytes Is(Bytes bytes, char c) { return _mm_cmpeq_epi8(bytes, _mm_set1_epi8(c)); }
// Bit i set where byte i of the bytes tested true.
unsigned Marks(Bytes tested) { return static_cast<unsigned>(_mm_movemask_epi8(tested)); }

// The first byte that ends a string's plain run: its quote, an escape, or a
// byte that is not plain (taken as signed, those from 0x80 up are below
// 0x20 too).
const char* PlainRunEnd(const char* at) {
    for (;; at += sizeof(Bytes)) {
        const Bytes bytes = Load(at);
        const Bytes ends = _mm_or_si128(_mm_or_si128(Is(bytes, '"'), Is(bytes, '\\')),
                                        _mm_cmplt_epi8(bytes, _mm_set1_epi8(0x20)));
        if (const unsigned marks = Marks(ends)) return at + __builtin_ctz(marks);
    }
}

// Layouts are written indented: about half their bytes are space.
const char* SpaceEnd(const char* at) {
    for (;; at += sizeof(Bytes)) {
        const Bytes bytes = Load(at);
        const Bytes space = _mm_or_si128(_mm_or_si128(Is(bytes, ' '), Is(bytes, '\n')),
                                         _mm_or_si128(Is(bytes, '\r'), Is(bytes, '\t')));
        if (const unsigned others = ~Marks(space) & 0xFFFFu) return at + __builtin_ctz(others);
    }
}
#else
const char* PlainRunEnd(const char* at) {
    while (IsPlainByte(*at) && *at != '"' && *at != '\\') ++at;
    return at;
}

const char* SpaceEnd(const char* at) {
    while (IsSpace(*at)) ++at;
    return at;
}
#endif

// Integers of up to this many digits fit in 64 bits, read digit by digit.
constexpr size_t kShortDigits = 18;

// Reads text followed by kEndPadding NULs, which stop every scan of the text
// before its end: the scans test no bounds.
class PlainJsonReader {
public:
    PlainJsonReader(std::string_view text, PlainBuilder& build)
        : at_(text.data()), end_(text.data() + text.size()), build_(build) {}

    bool Read(PlainValue& out) {
        SkipSpace();
        if (!Value(out, 0)) return false;
        SkipSpace();
        return at_ == end_;
    }

private:
    bool Value(PlainValue& out, int depth) {
        if (at_ == end_) return false;
        switch (*at_) {
            case '{': return Object(out, depth + 1);
            case '[': return Array(out, depth + 1);
            case '"': {
                std::string_view text;
                if (!String(text)) return false;
                Set(out, text);
                return true;
            }
            case 't': return Literal("true", out, [](PlainValue& v) { PlainBuilder::SetBoolean(v, true); });
            case 'f': return Literal("false", out, [](PlainValue& v) { PlainBuilder::SetBoolean(v, false); });
            case 'n': return Literal("null", out, [](PlainValue&) {});
            default: return Number(out);
        }
    }

    bool Object(PlainValue& out, int depth) {
        if (depth > kMaxJsonDepth) return false;
        ++at_;
        const size_t begin = build_.MembersBegin();
        SkipSpace();
        if (!Take('}')) {
            for (;;) {
                SkipSpace();
                std::string_view key;
                if (*at_ != '"' || !String(key)) return false;
                SkipSpace();
                if (!Take(':')) return false;
                SkipSpace();
                const std::string_view kept = Kept(key);
                PlainValue value;
                if (!Value(value, depth)) return false;
                build_.AddMember(kept, value);
                SkipSpace();
                if (Take(',')) continue;
                if (!Take('}')) return false;
                break;
            }
        }
        build_.EndObject(out, begin);
        return true;
    }

    bool Array(PlainValue& out, int depth) {
        if (depth > kMaxJsonDepth) return false;
        ++at_;
        const size_t begin = build_.ItemsBegin();
        SkipSpace();
        if (!Take(']')) {
            for (;;) {
                SkipSpace();
                PlainValue item;
                if (!Value(item, depth)) return false;
                build_.AddItem(item);
                SkipSpace();
                if (Take(',')) continue;
                if (!Take(']')) return false;
                break;
            }
        }
        build_.EndArray(out, begin);
        return true;
    }

    // A string viewed in the kept text is the document's already; one
    // spelled out is kept in its block.
    std::string_view Kept(std::string_view text) { return InText(text) ? text : build_.Keep(text); }
    void Set(PlainValue& out, std::string_view text) {
        if (InText(text)) return PlainBuilder::SetKeptString(out, text);
        build_.SetString(out, text);
    }
    bool InText(std::string_view text) const { return text.data() != spelled_.data(); }

    // ASCII only: other bytes are the library's to check as UTF-8. A string
    // without escapes is viewed in the text; one with them is spelled out.
    bool String(std::string_view& out) {
        ++at_;
        const char* run = at_;
        at_ = PlainRunEnd(at_);
        if (*at_ == '"') {
            out = std::string_view(run, static_cast<size_t>(at_ - run));
            ++at_;
            return true;
        }
        spelled_.assign(run, at_);
        for (;;) {
            if (*at_ == '"') {
                ++at_;
                out = spelled_;
                return true;
            }
            if (*at_ != '\\' || ++at_ == end_) return false;
            switch (*at_++) {
                case '"': spelled_ += '"'; break;
                case '\\': spelled_ += '\\'; break;
                case '/': spelled_ += '/'; break;
                case 'b': spelled_ += '\b'; break;
                case 'f': spelled_ += '\f'; break;
                case 'n': spelled_ += '\n'; break;
                case 'r': spelled_ += '\r'; break;
                case 't': spelled_ += '\t'; break;
                default: return false;
            }
            run = at_;
            at_ = PlainRunEnd(at_);
            spelled_.append(run, at_);
        }
    }

    // The JSON number grammar; an integer as the library keeps it (unsigned
    // when not negative), one no 64-bit integer holds left to the library.
    bool Number(PlainValue& out) {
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
        if (!integral) return Parsed<double>(start, out, PlainBuilder::SetReal);
        const bool negative = *start == '-';
        if (const char* digits = start + negative; static_cast<size_t>(at_ - digits) <= kShortDigits) {
            uint64_t value = 0;
            for (const char* d = digits; d != at_; ++d) value = value * 10 + static_cast<uint64_t>(*d - '0');
            if (negative) PlainBuilder::SetInteger(out, -static_cast<int64_t>(value));
            else PlainBuilder::SetUnsigned(out, value);
            return true;
        }
        return negative ? Parsed<int64_t>(start, out, PlainBuilder::SetInteger)
                        : Parsed<uint64_t>(start, out, PlainBuilder::SetUnsigned);
    }

    template <class T>
    bool Parsed(const char* start, PlainValue& out, void (*set)(PlainValue&, T)) {
        T value{};
        const auto [end, fault] = std::from_chars(start, at_, value);
        if (fault != std::errc() || end != at_) return false;
        set(out, value);
        return true;
    }

    bool Digits() {
        const char* start = at_;
        while (IsDigit(*at_)) ++at_;
        return at_ != start;
    }

    template <class Set>
    bool Literal(std::string_view word, PlainValue& out, Set set) {
        if (static_cast<size_t>(end_ - at_) < word.size() || std::memcmp(at_, word.data(), word.size()) != 0)
            return false;
        at_ += word.size();
        set(out);
        return true;
    }

    bool Take(char c) {
        if (*at_ != c) return false;
        ++at_;
        return true;
    }

    // Most values are followed by a byte that is no space.
    void SkipSpace() {
        if (IsSpace(*at_)) at_ = SpaceEnd(at_);
    }

    const char* at_;
    const char* end_;
    PlainBuilder& build_;
    std::string spelled_;
};

}  // namespace

PlainDocument::PlainDocument() : block_(std::make_unique<std::pmr::monotonic_buffer_resource>()) {}
PlainDocument::PlainDocument(PlainDocument&&) noexcept = default;
PlainDocument& PlainDocument::operator=(PlainDocument&&) noexcept = default;
PlainDocument::~PlainDocument() = default;

std::optional<PlainDocument> PlainDocument::Read(std::string_view text) {
    PlainDocument document;
    PlainBuilder build(document);
    if (!PlainJsonReader(build.KeepEndingInNuls(text, kEndPadding), build).Read(document.root_)) return std::nullopt;
    return document;
}

namespace {
void Copy(const json& from, PlainValue& to, PlainBuilder& build) {
    switch (from.type()) {
        case json::value_t::boolean: PlainBuilder::SetBoolean(to, from.get<bool>()); break;
        case json::value_t::number_integer: PlainBuilder::SetInteger(to, from.get<int64_t>()); break;
        case json::value_t::number_unsigned: PlainBuilder::SetUnsigned(to, from.get<uint64_t>()); break;
        case json::value_t::number_float: PlainBuilder::SetReal(to, from.get<double>()); break;
        case json::value_t::string: build.SetString(to, from.get_ref<const std::string&>()); break;
        case json::value_t::array: {
            const size_t begin = build.ItemsBegin();
            for (const json& item : from) {
                PlainValue value;
                Copy(item, value, build);
                build.AddItem(value);
            }
            build.EndArray(to, begin);
            break;
        }
        case json::value_t::object: {
            const size_t begin = build.MembersBegin();
            for (auto it = from.begin(); it != from.end(); ++it) {
                const std::string_view kept = build.Keep(it.key());
                PlainValue value;
                Copy(*it, value, build);
                build.AddMember(kept, value);
            }
            build.EndObject(to, begin);
            break;
        }
        default: break;
    }
}
}  // namespace

PlainDocument PlainDocument::From(const json& from) {
    PlainDocument document;
    PlainBuilder build(document);
    Copy(from, document.root_, build);
    return document;
}

json ToJson(const PlainValue& value) {
    switch (value.kind()) {
        case PlainValue::Kind::Null: return nullptr;
        case PlainValue::Kind::Boolean: return value.boolean();
        case PlainValue::Kind::Integer: return value.number<int64_t>();
        case PlainValue::Kind::Unsigned: return value.number<uint64_t>();
        case PlainValue::Kind::Real: return value.number<double>();
        case PlainValue::Kind::String: return std::string(value.text());
        case PlainValue::Kind::Array: {
            json out = json::array();
            for (const PlainValue& item : value.items()) out.push_back(ToJson(item));
            return out;
        }
        case PlainValue::Kind::Object: {
            json out = json::object();
            for (const PlainMember& member : value.members()) out[std::string(member.key)] = ToJson(member.value);
            return out;
        }
    }
    return nullptr;
}

}  // namespace engine
