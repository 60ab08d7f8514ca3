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

namespace {
// Keys are a few bytes to a few dozen: their bytes are compared in place, a
// word at a time (the last word overlapping the one before), never past
// either key's end, rather than by a library call.
uint64_t WordAt(const char* at) {
    uint64_t word;
    std::memcpy(&word, at, sizeof word);
    return word;
}

uint32_t HalfWordAt(const char* at) {
    uint32_t word;
    std::memcpy(&word, at, sizeof word);
    return word;
}

// Whether the `size` bytes at `a` and at `b` are the same.
bool SameBytes(const char* a, const char* b, size_t size) {
    if (size >= 8) {
        uint64_t differ = WordAt(a + size - 8) ^ WordAt(b + size - 8);
        for (size_t at = 0; at + 8 < size; at += 8) differ |= WordAt(a + at) ^ WordAt(b + at);
        return differ == 0;
    }
    if (size >= 4) return ((HalfWordAt(a) ^ HalfWordAt(b)) | (HalfWordAt(a + size - 4) ^ HalfWordAt(b + size - 4))) == 0;
    for (size_t at = 0; at < size; ++at)
        if (a[at] != b[at]) return false;
    return true;
}

// Whether `a` comes before `b` in byte order, as std::string_view compares them.
bool BytesBefore(std::string_view a, std::string_view b) {
    const size_t common = std::min(a.size(), b.size());
    size_t at = 0;
    for (; at + 8 <= common; at += 8) {
        const uint64_t x = WordAt(a.data() + at), y = WordAt(b.data() + at);
        // The first byte that differs decides, as the larger in a big-end reading.
        if (x != y) return __builtin_bswap64(x) < __builtin_bswap64(y);
    }
    for (; at < common; ++at)
        if (a[at] != b[at]) return static_cast<unsigned char>(a[at]) < static_cast<unsigned char>(b[at]);
    return a.size() < b.size();
}
}  // namespace

const PlainValue* PlainValue::FindMarked(std::string_view key) const {
    for (const PlainMember& member : members())
        if (member.key.size() == key.size() &&
            (key.empty() || (member.key[0] == key[0] && SameBytes(member.key.data(), key.data(), key.size()))))
            return &member.value;
    return nullptr;
}

// Makes values in a document's block. A container's items are gathered on a
// stack shared by all levels (a nested container's own are taken off before
// its parent's next), then copied into the block once their number is known.
class PlainBuilder {
public:
    explicit PlainBuilder(PlainDocument& document)
        : block_(*document.block_), items_(std::move(spare_.items)), members_(std::move(spare_.members)) {}
    // The stacks are kept for the thread's next document, which then grows none.
    ~PlainBuilder() {
        spare_.items = std::move(items_.room);
        spare_.members = std::move(members_.room);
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

    size_t ItemsBegin() const { return items_.top; }
    void AddItem(const PlainValue& item) { items_.Push(item); }
    void EndArray(PlainValue& v, size_t begin) {
        v.kind_ = PlainValue::Kind::Array;
        v.count_ = static_cast<uint32_t>(items_.top - begin);
        auto* kept = static_cast<PlainValue*>(Take(v.count_ * sizeof(PlainValue)));
        // Lists are short: copied one by one, with no call.
        for (size_t i = begin; i < items_.top; ++i) kept[i - begin] = items_.room[i];
        v.items_ = kept;
        items_.top = begin;
    }

    size_t MembersBegin() const { return members_.top; }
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
    void AddMember(std::string_view key, const PlainValue& value) { members_.Push({key, value}); }
    // Sorted by key, and of a repeated key only the last, as the library
    // keeps them. Layout objects have a few members, mostly in order
    // already: each is put straight into its place in the kept list, found
    // from the end, and a repeated key takes the later member there.
    [[gnu::always_inline]] void EndObject(PlainValue& v, size_t begin) {
        const PlainMember* const first = members_.room.data() + begin;
        const PlainMember* const end = members_.room.data() + members_.top;
        auto* const kept = static_cast<PlainMember*>(Take((end - first) * sizeof(PlainMember)));
        PlainMember* last = kept;
        uint16_t marks = 0;
        for (const PlainMember* it = first; it != end; ++it) {
            // The members after its place move up one as they are passed:
            // a move or two, with no call.
            PlainMember* place = last;
            while (place != kept && KeyBefore(it->key, place[-1].key)) {
                *place = place[-1];
                --place;
            }
            if (place != kept && SameKey(place[-1].key, it->key)) {
                place[-1] = *it;
                for (PlainMember* moved = place; moved != last; ++moved) *moved = moved[1];
                continue;
            }
            *place = *it;
            ++last;
            marks |= KeyMark(it->key);
        }
        v.kind_ = PlainValue::Kind::Object;
        v.keyMarks_ = marks;
        v.count_ = static_cast<uint32_t>(last - kept);
        v.members_ = kept;
        members_.top = begin;
    }

private:
    // Most keys of an object differ in their first byte.
    static bool KeyBefore(std::string_view a, std::string_view b) {
        if (!a.empty() && !b.empty() && a[0] != b[0])
            return static_cast<unsigned char>(a[0]) < static_cast<unsigned char>(b[0]);
        return BytesBefore(a, b);
    }
    // Sorted neighbours mostly differ in their length or their first byte.
    static bool SameKey(std::string_view a, std::string_view b) {
        return a.size() == b.size() && (a.empty() || (a[0] == b[0] && SameBytes(a.data(), b.data(), a.size())));
    }

    // Values and members waiting for their container's end, on room kept
    // from document to document: a push is a store.
    template <class T>
    struct Stack {
        explicit Stack(std::vector<T>&& kept) : room(std::move(kept)), size(room.size()) {}
        void Push(const T& value) {
            if (top == size) [[unlikely]]
                Grow();
            room[top++] = value;
        }
        [[gnu::noinline]] void Grow() {
            room.resize(std::max<size_t>(64, room.size() * 2));
            size = room.size();
        }
        std::vector<T> room;
        size_t size;
        size_t top = 0;
    };
    struct Stacks {
        std::vector<PlainValue> items;
        std::vector<PlainMember> members;
    };
    static thread_local Stacks spare_;

    // Lists of values and members come from room taken from the block a
    // chunk at a time: most take no call.
    void* Take(size_t bytes) {
        bytes = (bytes + kListAlign - 1) & ~(kListAlign - 1);
        if (static_cast<size_t>(roomEnd_ - room_) < bytes) [[unlikely]]
            Refill(bytes);
        void* const taken = room_;
        room_ += bytes;
        return taken;
    }
    [[gnu::noinline]] void Refill(size_t bytes) {
        const size_t size = std::max(bytes, chunk_);
        chunk_ *= 2;
        room_ = static_cast<char*>(block_.allocate(size, kListAlign));
        roomEnd_ = room_ + size;
    }
    static constexpr size_t kListAlign = alignof(PlainMember);
    static_assert(alignof(PlainValue) <= kListAlign);

    std::pmr::monotonic_buffer_resource& block_;
    Stack<PlainValue> items_;
    Stack<PlainMember> members_;
    char* room_ = nullptr;
    char* roomEnd_ = nullptr;
    size_t chunk_ = 1024;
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

// The first byte from `at`, on space, that is no space, where the space is
// more than a line's end and an indent of under sixteen spaces.
[[gnu::noinline]] const char* SpaceEndPastIndent(const char* at) {
    for (;; at += sizeof(Bytes)) {
        if (const unsigned others = ~Marks(Is(Load(at), ' ')) & 0xFFFFu) {
            at += __builtin_ctz(others);
            break;
        }
    }
    // Tabs, CRs and empty lines.
    while (IsSpace(*at)) {
        const Bytes bytes = Load(at);
        const Bytes space = _mm_or_si128(_mm_or_si128(Is(bytes, ' '), Is(bytes, '\n')),
                                         _mm_or_si128(Is(bytes, '\r'), Is(bytes, '\t')));
        if (const unsigned others = ~Marks(space) & 0xFFFFu) return at + __builtin_ctz(others);
        at += sizeof(Bytes);
    }
    return at;
}

// Layouts are written indented: about half their bytes are space, most of
// it a line's end and the next line's indent, which one look mostly passes
// in the reader's own frame. The first byte from `at` that is no space.
[[gnu::always_inline]] inline const char* SpaceEnd(const char* at) {
    at += *at == '\n';
    if (const unsigned others = ~Marks(Is(Load(at), ' ')) & 0xFFFFu) {
        at += __builtin_ctz(others);
        if (!IsSpace(*at)) return at;
    }
    return SpaceEndPastIndent(at);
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
// before its end: the scans test no bounds. Each step takes the place it
// reads from and hands back the place after what it read (none: not plain
// JSON), so that the place stays in a register rather than in the reader.
class PlainJsonReader {
public:
    PlainJsonReader(std::string_view text, PlainBuilder& build)
        : begin_(text.data()), end_(text.data() + text.size()), build_(build) {}

    bool Read(PlainValue& out) {
        const char* const after = Value(Skip(begin_), out, 0);
        return after && Skip(after) == end_;
    }

private:
    // Most values are followed by a byte that is no space: any from the
    // space up is none.
    [[gnu::always_inline]] static const char* Skip(const char* at) { return static_cast<unsigned char>(*at) > ' ' ? at : SpaceEnd(at); }
    // After a member's colon mostly comes one space.
    static const char* SkipAfterColon(const char* at) {
        return *at == ' ' && static_cast<unsigned char>(at[1]) > ' ' ? at + 1 : Skip(at);
    }

    // Most values are strings and numbers: they are read in the frame of the
    // container they are in, and only a container takes a call of its own.
    [[gnu::always_inline]] const char* Value(const char* at, PlainValue& out, int depth) {
        switch (*at) {
            case '{': return Object(at, out, depth + 1);
            case '[': return Array(at, out, depth + 1);
            case '"': {
                std::string_view text;
                at = String(at, text);
                if (at) Set(out, text);
                return at;
            }
            case 't': return Literal(at, "true", out, [](PlainValue& v) { PlainBuilder::SetBoolean(v, true); });
            case 'f': return Literal(at, "false", out, [](PlainValue& v) { PlainBuilder::SetBoolean(v, false); });
            case 'n': return Literal(at, "null", out, [](PlainValue&) {});
            // The end's NUL is no number either.
            default: return Number(at, out);
        }
    }

    [[gnu::noinline]] const char* Object(const char* at, PlainValue& out, int depth) {
        if (depth > kMaxJsonDepth) return nullptr;
        const size_t begin = build_.MembersBegin();
        at = Skip(at + 1);
        if (*at != '}') {
            for (;;) {
                std::string_view key;
                if (*at != '"' || !(at = String(at, key))) return nullptr;
                if (*at != ':' && *(at = Skip(at)) != ':') return nullptr;
                const std::string_view kept = Kept(key);
                PlainValue value;
                if (!(at = Value(SkipAfterColon(at + 1), value, depth))) return nullptr;
                build_.AddMember(kept, value);
                at = Skip(at);
                if (*at == ',') {
                    at = Skip(at + 1);
                    continue;
                }
                if (*at != '}') return nullptr;
                break;
            }
        }
        build_.EndObject(out, begin);
        return at + 1;
    }

    [[gnu::noinline]] const char* Array(const char* at, PlainValue& out, int depth) {
        if (depth > kMaxJsonDepth) return nullptr;
        const size_t begin = build_.ItemsBegin();
        at = Skip(at + 1);
        if (*at != ']') {
            for (;;) {
                PlainValue item;
                if (!(at = Value(at, item, depth))) return nullptr;
                build_.AddItem(item);
                at = Skip(at);
                if (*at == ',') {
                    at = Skip(at + 1);
                    continue;
                }
                if (*at != ']') return nullptr;
                break;
            }
        }
        build_.EndArray(out, begin);
        return at + 1;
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
    // `at` is at its opening quote.
    const char* String(const char* at, std::string_view& out) {
        const char* const run = at + 1;
        at = PlainRunEnd(run);
        if (*at == '"') [[likely]] {
            out = std::string_view(run, static_cast<size_t>(at - run));
            return at + 1;
        }
        return Spelled(run, at, out);
    }

    // The rest of a string whose plain run from `run` ends at `at`, on no quote.
    [[gnu::noinline]] const char* Spelled(const char* run, const char* at, std::string_view& out) {
        spelled_.assign(run, at);
        for (;;) {
            if (*at == '"') {
                out = spelled_;
                return at + 1;
            }
            if (*at != '\\' || ++at == end_) return nullptr;
            switch (*at++) {
                case '"': spelled_ += '"'; break;
                case '\\': spelled_ += '\\'; break;
                case '/': spelled_ += '/'; break;
                case 'b': spelled_ += '\b'; break;
                case 'f': spelled_ += '\f'; break;
                case 'n': spelled_ += '\n'; break;
                case 'r': spelled_ += '\r'; break;
                case 't': spelled_ += '\t'; break;
                default: return nullptr;
            }
            run = at;
            at = PlainRunEnd(at);
            spelled_.append(run, at);
        }
    }

    // The JSON number grammar; an integer as the library keeps it (unsigned
    // when not negative), one no 64-bit integer holds left to the library.
    [[gnu::always_inline]] static const char* Number(const char* at, PlainValue& out) {
        const char* const start = at;
        const bool negative = *at == '-';
        at += negative;
        const char* const digits = at;
        if (*at == '0') ++at;
        else if (!(at = Digits(at))) return nullptr;
        bool integral = true;
        if (*at == '.') {
            integral = false;
            if (!(at = Digits(at + 1))) return nullptr;
        }
        if (*at == 'e' || *at == 'E') {
            integral = false;
            ++at;
            if (*at == '+' || *at == '-') ++at;
            if (!(at = Digits(at))) return nullptr;
        }
        if (!integral) return Parsed<double>(start, at, out, PlainBuilder::SetReal);
        if (static_cast<size_t>(at - digits) <= kShortDigits) {
            uint64_t value = 0;
            for (const char* d = digits; d != at; ++d) value = value * 10 + static_cast<uint64_t>(*d - '0');
            if (negative) PlainBuilder::SetInteger(out, -static_cast<int64_t>(value));
            else PlainBuilder::SetUnsigned(out, value);
            return at;
        }
        return negative ? Parsed<int64_t>(start, at, out, PlainBuilder::SetInteger)
                        : Parsed<uint64_t>(start, at, out, PlainBuilder::SetUnsigned);
    }

    template <class T>
    [[gnu::noinline]] static const char* Parsed(const char* start, const char* end, PlainValue& out, void (*set)(PlainValue&, T)) {
        T value{};
        const auto [stop, fault] = std::from_chars(start, end, value);
        if (fault != std::errc() || stop != end) return nullptr;
        set(out, value);
        return end;
    }

    // The end of the digits from `at`; none when there is none.
    static const char* Digits(const char* at) {
        const char* const start = at;
        while (IsDigit(*at)) ++at;
        return at != start ? at : nullptr;
    }

    // The word's bytes hold no NUL: one of the end's stops the compare.
    template <size_t N, class Set>
    static const char* Literal(const char* at, const char (&word)[N], PlainValue& out, Set set) {
        if (std::memcmp(at, word, N - 1) != 0) return nullptr;
        set(out);
        return at + (N - 1);
    }

    const char* begin_;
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
