/*
 * Reads values out of a parsed JSON reply by key path. A response is a view: a pointer to one
 * value plus shared ownership of the parsed document, so the objects, arrays and members taken
 * from it copy no JSON and keep the document alive. The Decode methods first walk the path with
 * FindData and then convert what it found, numbers by way of NumberOr. A missing or null scalar
 * gives zero, false or no text, while a missing array or object throws HTTPDecodeError, as does a
 * value that does not fit the type asked for.
 */
#include "net/http/core/HTTPResponse.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <nlohmann/json.hpp>

#include "tables/core/SheetText.h"

namespace krov {

using nlohmann::json;

// For paths longer than the inline storage. On the first extra step the inline ones are copied
// over, so that `more_` holds the whole path in one piece; later steps are only appended. It must
// not be called while inline room is left, or the steps already there would be missing from
// `more_`.
void KeyPath::AddBeyondInline(const Step& step) {
    if (count_ == kInlineSteps) more_.assign(inline_.begin(), inline_.end());
    more_.push_back(step);
    ++count_;
}

// Used for error messages. The dot goes before an index too, so key "cards", index 2, key "no"
// reads "cards.[2].no"; a nested path stands in parentheses.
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
// One null for the whole program, which belongs to no document, so that a view of a missing value
// still has something valid to point at.
const json& Null() {
    static const json null;
    return null;
}

// A member's name as looked up: ordered against the object's names byte by
// byte, as std::string orders them, but compared in place, because a
// reply's names mostly differ in their first byte and a library call per
// comparison costs more than the comparison.
struct MemberName {
    std::string_view text;
};

// Must order exactly as the object does, or the lookup would miss names that are there. Hence the
// unsigned bytes: with a signed char, bytes from 0x80 up would sort before ASCII. When one name
// begins the other, the shorter comes first, as "card" before "cards".
[[gnu::always_inline]] inline int CompareNames(std::string_view a, std::string_view b) {
    const std::size_t common = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < common; ++i)
        if (a[i] != b[i]) return static_cast<unsigned char>(a[i]) < static_cast<unsigned char>(b[i]) ? -1 : 1;
    return a.size() < b.size() ? -1 : (a.size() > b.size() ? 1 : 0);
}

// The object's lookup compares in both directions, so both operators are needed. They let a
// string_view be sought without building a std::string for it.
[[gnu::always_inline]] inline bool operator<(const std::string& held, MemberName sought) { return CompareNames(held, sought.text) < 0; }
[[gnu::always_inline]] inline bool operator<(MemberName sought, const std::string& held) { return CompareNames(sought.text, held) < 0; }

// The member of that name; none when `value` is no object or lacks it.
const json* Member(const json* value, std::string_view name) {
    const auto* members = value ? value->get_ptr<const json::object_t*>() : nullptr;
    if (!members) return nullptr;
    const auto it = members->find(MemberName{name});
    return it == members->end() ? nullptr : &it->second;
}

// Being noreturn, it may end a function that has to return a value, as NumberOr and the decoders
// do.
[[noreturn]] void Fail(const KeyPath& keys, const std::string& what) {
    throw HTTPDecodeError("[HTTPResponse] Decode, " + what + " at '" + keys.ToString() + "'");
}

// Takes integers, fractions, booleans (as 1 or 0) and numbers written as text. Missing and null
// give zero; for the integer types, what does not fit throws and is never wrapped.
template <class T>
T NumberOr(const json* v, const KeyPath& keys, const char* type) {
    if (!v || v->is_null()) return T{};
    if (v->is_number_integer() || v->is_number_unsigned()) {
        if constexpr (std::is_floating_point_v<T>) return static_cast<T>(v->get<double>());
        // The parser keeps non-negative integers as unsigned, so they are read that way, which
        // also covers the upper half of uint64_t. For int, 3000000000 is above 2147483647 and
        // fails here.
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
        double d = v->get<double>();
        if constexpr (std::is_floating_point_v<T>) return static_cast<T>(d);
        // Cut toward zero before the range test: 7.9 gives 7, -7.9 gives -7, and 2147483647.5
        // still fits an int.
        double t = std::trunc(d);
        // T's maximum rounds up to 2^digits as a double, so the bound is exclusive.
        const double above = std::ldexp(1.0, std::numeric_limits<T>::digits);
        // The test for finite values is needed for NaN, which is neither below nor above a bound
        // and would otherwise reach the cast.
        if (!std::isfinite(d) || t < static_cast<double>(std::numeric_limits<T>::min()) || t >= above)
            Fail(keys, std::string("value out of range for ") + type);
        return static_cast<T>(t);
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
                // Tested before multiplying, so `u` cannot wrap. With `u` at 1844674407370955161 a
                // final 5 gives exactly the maximum and passes; for a 6 the limit is
                // 1844674407370955160 and it fails.
                if (c < '0' || c > '9' || u > (UINT64_MAX - static_cast<uint64_t>(c - '0')) / 10) Fail(keys, "not a number");
                u = u * 10 + static_cast<uint64_t>(c - '0');
            }
            // The loop does not run for an empty text, which would otherwise pass as 0.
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

HTTPResponse::HTTPResponse() : root_(std::make_shared<json>()), value_(root_.get()) {}

// `value_` is taken from `root_`, so `root_` has to be initialised first.
HTTPResponse::HTTPResponse(json value) : root_(std::make_shared<json>(std::move(value))), value_(root_.get()) {}

// `value` must lie in the document `root` owns or, like the shared null, outlive every view.
HTTPResponse::HTTPResponse(std::shared_ptr<const json> root, const json* value) : root_(std::move(root)), value_(value) {}

// Turns the library's exceptions into HTTPDecodeError, so callers handle one type for bad text and
// bad members alike.
HTTPResponse HTTPResponse::Parse(const std::string& text) {
    try {
        return HTTPResponse(json::parse(text));
    } catch (const json::exception& e) {
        throw HTTPDecodeError(std::string("[HTTPResponse] Parse, ") + e.what());
    }
}

// A missing key ends the walk with null, whatever steps remain; an index that cannot be met
// throws. So "cards.[2]" gives null when "cards" is missing, but throws when it has two elements.
const json* HTTPResponse::FindData(const json* currData, const KeyPath& keys) {
    const json* cur = currData;
    for (const KeyPath::Step& step : keys.steps()) {
        if (step.kind == KeyPath::Step::Key) {
            cur = Member(cur, step.key);
            if (!cur) return nullptr;
        } else if (step.kind == KeyPath::Step::Index) {
            int index = step.index;
            if (!cur || !cur->is_array() || index < 0 || static_cast<size_t>(index) >= cur->size())
                Fail(keys, "no array element " + std::to_string(index));
            cur = &(*cur)[static_cast<size_t>(index)];
        } else {
            // A nested path starts from the value reached so far. If it finds nothing, a key after
            // it gives null and an index after it throws.
            cur = FindData(cur, *step.nested);
        }
    }
    return cur;
}

const json* HTTPResponse::GetData(const KeyPath& keys) const { return FindData(value_, keys); }

// Empty means missing or null; an empty text, array or object does not count.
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
        // Parses the number from the original text; any value but 0 is true, so "2" is true.
        if (ParseCell(*v->get_ptr<const std::string*>(), i)) return i != 0;
        Fail(keys, "text is not a boolean");
    }
    if (v->is_number()) return v->get<double>() != 0;
    Fail(keys, "value is not a boolean");
}

// No text and an empty text stay distinct. Numbers and booleans are given as their JSON text, so
// 12 becomes "12".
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

// Moves the one held response along in place, without touching the shared ownership at each step.
// A reference to it therefore shows the next element afterwards.
ReplyArray::Iterator& ReplyArray::Iterator::operator++() {
    ++current_.value_;
    ++index_;
    return *this;
}

// The index is not tested; the caller keeps it below the array's size.
HTTPResponse ReplyArray::operator[](std::size_t index) const { return HTTPResponse(root_, first_ + index); }

// The members come in name order, not in the order of the reply's text, and each is a view that
// shares the document.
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

// Looks only among the direct members. A member that is there but null is returned, unlike
// IsEmpty, which treats it as missing.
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

// A missing key gives a view of null instead of an exception, so scalars read from it take their
// defaults. An index out of range still throws.
HTTPResponse HTTPResponse::At(const KeyPath& keys) const {
    const json* v = FindData(value_, keys);
    return HTTPResponse(root_, v ? v : &Null());
}

std::string HTTPResponse::Dump() const { return value_ ? value_->dump() : "null"; }

}  // namespace krov
