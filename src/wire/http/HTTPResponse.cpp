#include "wire/http/HTTPResponse.h"

#include <algorithm>
#include <cstring>
#include <limits>

#include <nlohmann/json.hpp>

#include "engine/JsonDepth.h"
#include "engine/NumberRead.h"
#include "framework/CellParse.h"

namespace krov {

using nlohmann::json;

void KeyPath::AddBeyondInline(const Step& step) {
    if (count_ == kInlineSteps) more_.assign(inline_.begin(), inline_.end());
    more_.push_back(step);
    ++count_;
}

std::string KeyPath::ToString() const {
    std::string out;
    for (const Step& s : steps()) {
        if (!out.empty()) out += '.';
        if (s.kind == Step::Key)
            out += s.key;
        else if (s.kind == Step::Index)
            out += "[" + std::to_string(s.index) + "]";
        else
            out += "(" + s.nested->ToString() + ")";
    }
    return out;
}

namespace {
const json& Null() {
    static const json null;
    return null;
}

// A member's name as looked up: ordered against the object's names byte by
// byte, as std::string orders them, but compared in place and up to sixteen
// bytes at a time, because a library call per comparison costs more than the
// comparison and a byte loop's branches mispredict on every level of the tree.
struct MemberName {
    explicit MemberName(std::string_view name)
        : text(name), first(WordOf(name)), second(name.size() > 8 ? WordOf(name.substr(8)) : 0) {}

    // Up to eight bytes as one number that orders as they do (zero past the
    // end), read in at most three loads, none past the name's end.
    static std::uint64_t WordOf(std::string_view name) {
        std::uint64_t word = 0;
        if (name.size() >= 8) {
            std::memcpy(&word, name.data(), 8);
        } else {
            std::size_t at = 0;
            if (name.size() & 4) {
                std::uint32_t four;
                std::memcpy(&four, name.data(), 4);
                word = four;
                at = 4;
            }
            if (name.size() & 2) {
                std::uint16_t two;
                std::memcpy(&two, name.data() + at, 2);
                word |= std::uint64_t{two} << (8 * at);
                at += 2;
            }
            if (name.size() & 1) word |= std::uint64_t{static_cast<unsigned char>(name[at])} << (8 * at);
        }
        return __builtin_bswap64(word);
    }

    std::string_view text;
    std::uint64_t first;   // bytes 0 to 7
    std::uint64_t second;  // bytes 8 to 15
};

// The same words of a held name. A string's storage holds at least
// capacity() + 1 bytes, and no string's capacity is below an empty one's
// (fifteen or more in the common libraries), so its first sixteen bytes can
// be read as two words; the bytes past its end are masked off.
const bool kSixteenBytesReadable = std::string().capacity() >= 15;

[[gnu::always_inline]] inline std::uint64_t HeldWord(const std::string& held, std::size_t from) {
    if (held.size() <= from) return 0;
    if (!kSixteenBytesReadable) return MemberName::WordOf(std::string_view(held).substr(from));
    std::uint64_t word;
    std::memcpy(&word, held.data() + from, sizeof word);
    if (const std::size_t left = held.size() - from; left < 8) word &= (std::uint64_t{1} << (8 * left)) - 1;
    return __builtin_bswap64(word);
}

[[gnu::always_inline]] inline int CompareSizes(std::size_t a, std::size_t b) { return a < b ? -1 : (a > b ? 1 : 0); }

// Held against sought once their first sixteen bytes are equal: they are then
// equal up to the shorter name or sixteen, so the rest decides.
[[gnu::noinline]] int CompareAfterWords(std::string_view held, std::string_view sought) {
    const std::size_t same = std::min({held.size(), sought.size(), std::size_t{16}});
    return held.substr(same).compare(sought.substr(same));
}

// Equal zero-padded words leave only a name that is the other's start, which
// the sizes order.
[[gnu::always_inline]] inline int CompareNames(const std::string& held, const MemberName& sought) {
    if (const std::uint64_t word = HeldWord(held, 0); word != sought.first) return word < sought.first ? -1 : 1;
    if (held.size() <= 8 && sought.text.size() <= 8) return CompareSizes(held.size(), sought.text.size());
    if (const std::uint64_t word = HeldWord(held, 8); word != sought.second) return word < sought.second ? -1 : 1;
    if (held.size() <= 16 && sought.text.size() <= 16) return CompareSizes(held.size(), sought.text.size());
    return CompareAfterWords(held, sought.text);
}

[[gnu::always_inline]] inline bool operator<(const std::string& held, const MemberName& sought) {
    return CompareNames(held, sought) < 0;
}
[[gnu::always_inline]] inline bool operator<(const MemberName& sought, const std::string& held) {
    return CompareNames(held, sought) > 0;
}

// The member of that name; none when `value` is no object or lacks it.
const json* Member(const json* value, std::string_view name) {
    const auto* members = value ? value->get_ptr<const json::object_t*>() : nullptr;
    if (!members) return nullptr;
    const auto it = members->find(MemberName{name});
    return it == members->end() ? nullptr : &it->second;
}

// Builds a reply's document from the parser's events as the library's own
// builder does (a repeated name keeps its last value), but finds where each
// member goes with the comparison above: the library's search compares the
// names through a library call at every level of the object's tree.
class ReplyBuilder {
public:
    json TakeDocument() { return std::move(document_); }

    bool null() { return Add(nullptr); }
    bool boolean(bool value) { return Add(value); }
    bool number_integer(json::number_integer_t value) { return Add(value); }
    bool number_unsigned(json::number_unsigned_t value) { return Add(value); }
    bool number_float(json::number_float_t value, const std::string&) { return Add(value); }
    bool string(std::string& value) { return Add(value); }
    bool binary(json::binary_t& value) { return Add(std::move(value)); }
    bool start_object(std::size_t) { return Open(json::value_t::object); }
    bool start_array(std::size_t) { return Open(json::value_t::array); }
    bool end_object() { return Close(); }
    bool end_array() { return Close(); }

    bool key(std::string& name) {
        auto& members = open_.back()->get_ref<json::object_t&>();
        const MemberName sought(name);
        auto at = members.lower_bound(sought);
        if (at == members.end() || sought < at->first) at = members.emplace_hint(at, name, nullptr);
        member_ = &at->second;
        return true;
    }

    [[noreturn]] bool parse_error(std::size_t, const std::string&, const json::exception& error) {
        throw HTTPDecodeError(std::string("[HTTPResponse] Parse, ") + error.what());
    }

private:
    template <class Value>
    json* Place(Value&& value) {
        if (open_.empty()) {
            document_ = json(std::forward<Value>(value));
            return &document_;
        }
        if (auto* elements = open_.back()->get_ptr<json::array_t*>())
            return &elements->emplace_back(std::forward<Value>(value));
        *member_ = json(std::forward<Value>(value));
        return member_;
    }
    template <class Value>
    bool Add(Value&& value) {
        Place(std::forward<Value>(value));
        return true;
    }
    bool Open(json::value_t kind) {
        // The reply is walked level by level (its dump, its release): nested too deep, it would end the client on its stack.
        if (open_.size() == static_cast<std::size_t>(engine::kMaxJsonDepth))
            throw HTTPDecodeError("[HTTPResponse] Parse, the reply nests deeper than " + std::to_string(engine::kMaxJsonDepth) +
                                  " levels");
        open_.push_back(Place(kind));
        return true;
    }
    bool Close() {
        open_.pop_back();
        return true;
    }

    json document_;
    std::vector<json*> open_;  // the objects and arrays not yet closed, innermost last
    json* member_ = nullptr;   // where the value of the last name read goes
};

// A reply's document, freed from its leaves up. The library frees a tree
// through a stack of its own, moving every value onto it and off again;
// emptying each container after its children needs none of that. Values
// nested deeper than kFreedInPlace are left to the library, whose way needs
// no call depth.
class ReplyDocument {
public:
    explicit ReplyDocument(json value) : value_(std::move(value)) {}
    ReplyDocument(const ReplyDocument&) = delete;
    ReplyDocument& operator=(const ReplyDocument&) = delete;
    ~ReplyDocument() { Empty(value_, 0); }

    const json& value() const { return value_; }

private:
    static constexpr int kFreedInPlace = 64;

    static void Empty(json& value, int depth) {
        if (depth == kFreedInPlace) return;
        if (auto* array = value.get_ptr<json::array_t*>()) {
            for (json& element : *array) Empty(element, depth + 1);
            array->clear();
        } else if (auto* object = value.get_ptr<json::object_t*>()) {
            for (auto& member : *object) Empty(member.second, depth + 1);
            object->clear();
        }
    }

    json value_;
};

std::shared_ptr<const json> Document(json value) {
    auto document = std::make_shared<ReplyDocument>(std::move(value));
    return std::shared_ptr<const json>(document, &document->value());
}

[[noreturn]] void Fail(const KeyPath& keys, const std::string& what) {
    throw HTTPDecodeError("[HTTPResponse] Decode, " + what + " at '" + keys.ToString() + "'");
}

template <class T>
T NumberOr(const json* v, const KeyPath& keys, const char* type) {
    if (!v || v->is_null()) return T{};
    if (v->is_number_integer() || v->is_number_unsigned()) {
        if constexpr (std::is_floating_point_v<T>) return static_cast<T>(v->get<double>());
        if (v->is_number_unsigned()) {
            auto u = v->get<uint64_t>();
            if (u > static_cast<uint64_t>(std::numeric_limits<T>::max())) Fail(keys, std::string("value too large for ") + type);
            return static_cast<T>(u);
        }
        auto i = v->get<int64_t>();
        if constexpr (std::is_unsigned_v<T>) {
            if (i < 0) Fail(keys, std::string("negative value for ") + type);
        } else {
            if (i < std::numeric_limits<T>::min() || i > std::numeric_limits<T>::max())
                Fail(keys, std::string("value out of range for ") + type);
        }
        return static_cast<T>(i);
    }
    if (v->is_number_float()) {
        T fitted{};
        if (engine::FitNumber(v->get<double>(), fitted) != engine::NumberFault::None)
            Fail(keys, std::string("value out of range for ") + type);
        return fitted;
    }
    if (v->is_boolean()) return static_cast<T>(v->get<bool>() ? 1 : 0);
    if (v->is_string()) {
        T parsed{};
        const std::string& s = v->get_ref<const std::string&>();
        if constexpr (std::is_same_v<T, uint64_t>) {
            int64_t asSigned = 0;
            if (!s.empty() && s[0] != '-' && ParseCell(s, asSigned)) return static_cast<T>(asSigned);
            // Values above the signed range.
            uint64_t u = 0;
            for (char c : s) {
                if (c < '0' || c > '9' || u > (UINT64_MAX - static_cast<uint64_t>(c - '0')) / 10) Fail(keys, "not a number");
                u = u * 10 + static_cast<uint64_t>(c - '0');
            }
            if (s.empty()) Fail(keys, "not a number");
            return u;
        } else {
            if (ParseCell(s, parsed)) return parsed;
        }
        Fail(keys, std::string("text is not a ") + type);
    }
    Fail(keys, std::string("value is not a ") + type);
}
}  // namespace

HTTPResponse::HTTPResponse() : root_(Document(json())), value_(root_.get()) {}

HTTPResponse::HTTPResponse(json value) : root_(Document(std::move(value))), value_(root_.get()) {}

HTTPResponse::HTTPResponse(std::shared_ptr<const json> root, const json* value) : root_(std::move(root)), value_(value) {}

HTTPResponse HTTPResponse::Parse(const std::string& text) {
    ReplyBuilder builder;
    json::sax_parse(text, &builder);
    return HTTPResponse(builder.TakeDocument());
}

const json* HTTPResponse::FindData(const json* currData, const KeyPath& keys) {
    const auto steps = keys.steps();
    // Most reads name one member.
    if (steps.size() == 1 && steps.front().kind == KeyPath::Step::Key) return Member(currData, steps.front().key);
    const json* cur = currData;
    for (const KeyPath::Step& step : steps) {
        if (step.kind == KeyPath::Step::Key) {
            cur = Member(cur, step.key);
            if (!cur) return nullptr;
        } else if (step.kind == KeyPath::Step::Index) {
            int index = step.index;
            if (!cur || !cur->is_array() || index < 0 || static_cast<size_t>(index) >= cur->size())
                Fail(keys, "no array element " + std::to_string(index));
            cur = &(*cur)[static_cast<size_t>(index)];
        } else {
            cur = FindData(cur, *step.nested);
        }
    }
    return cur;
}

const json* HTTPResponse::GetData(const KeyPath& keys) const { return FindData(value_, keys); }

bool HTTPResponse::IsEmpty(const KeyPath& keys) const {
    const json* v = FindData(value_, keys);
    return !v || v->is_null();
}

bool HTTPResponse::IsDataNull() const { return !value_ || value_->is_null(); }

int HTTPResponse::DecodeInt(const KeyPath& keys) const { return NumberOr<int>(FindData(value_, keys), keys, "32-bit integer"); }
int64_t HTTPResponse::DecodeInt64(const KeyPath& keys) const {
    return NumberOr<int64_t>(FindData(value_, keys), keys, "64-bit integer");
}
uint64_t HTTPResponse::DecodeUInt64(const KeyPath& keys) const {
    return NumberOr<uint64_t>(FindData(value_, keys), keys, "unsigned 64-bit integer");
}
float HTTPResponse::DecodeFloat(const KeyPath& keys) const { return NumberOr<float>(FindData(value_, keys), keys, "float"); }

bool HTTPResponse::DecodeBool(const KeyPath& keys) const {
    const json* v = FindData(value_, keys);
    if (!v || v->is_null()) return false;
    if (v->is_boolean()) return v->get<bool>();
    if (v->is_string()) {
        std::string s = v->get<std::string>();
        for (auto& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (s == "true") return true;
        if (s == "false") return false;
        int i = 0;
        if (ParseCell(*v->get_ptr<const std::string*>(), i)) return i != 0;
        Fail(keys, "text is not a boolean");
    }
    if (v->is_number()) return v->get<double>() != 0;
    Fail(keys, "value is not a boolean");
}

std::optional<std::string> HTTPResponse::DecodeStr(const KeyPath& keys) const {
    const json* v = FindData(value_, keys);
    if (!v || v->is_null()) return std::nullopt;
    if (v->is_string()) return v->get<std::string>();
    if (v->is_number() || v->is_boolean()) return v->dump();
    Fail(keys, "value is not a text");
}

ReplyArray HTTPResponse::DecodeArr(const KeyPath& keys) const {
    const json* v = FindData(value_, keys);
    if (!v || !v->is_array()) Fail(keys, "no array");
    const auto& elements = v->get_ref<const json::array_t&>();
    return ReplyArray(root_, elements.data(), elements.size());
}

ReplyArray::Iterator& ReplyArray::Iterator::operator++() {
    ++current_.value_;
    ++index_;
    return *this;
}

HTTPResponse ReplyArray::operator[](std::size_t index) const { return HTTPResponse(root_, first_ + index); }

std::map<std::string, HTTPResponse> HTTPResponse::DecodeDic(const KeyPath& keys) const {
    const HTTPResponse object = DecodeObj(keys);
    // The object holds its members in the map's own order, so each goes in at the end without a search.
    std::map<std::string, HTTPResponse> out;
    for (const auto& [key, member] : object.value_->get_ref<const json::object_t&>())
        out.emplace_hint(out.end(), key, HTTPResponse(root_, &member));
    return out;
}

HTTPResponse HTTPResponse::DecodeObj(const KeyPath& keys) const {
    const json* v = FindData(value_, keys);
    if (!v || !v->is_object()) Fail(keys, "no object");
    return HTTPResponse(root_, v);
}

std::optional<HTTPResponse> HTTPResponse::FindMember(std::string_view name) const {
    const json* member = Member(value_, name);
    if (!member) return std::nullopt;
    return HTTPResponse(root_, member);
}

int HTTPResponse::DecodeArrCnt(const KeyPath& keys) const {
    const json* v = FindData(value_, keys);
    if (!v || !v->is_array()) Fail(keys, "no array");
    return static_cast<int>(v->size());
}

HTTPResponse HTTPResponse::At(const KeyPath& keys) const {
    const json* v = FindData(value_, keys);
    return HTTPResponse(root_, v ? v : &Null());
}

std::string HTTPResponse::Dump() const { return value_ ? value_->dump() : "null"; }

}  // namespace krov
