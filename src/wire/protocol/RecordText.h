#pragma once

// The text form of a record, as log lines show it: a JSON object of the fields
// that hold a value, in field-table order, named in lower camel case
// ("Seq" is "seq"); zeros, empty texts and lists and absent records are left
// out, 64-bit integers are quoted, enumerations are written by member name
// (a number no member has, as that number), nested records and lists in
// the same form.
//
//   { "seq": "12", "error": "SUMMON_FAILED" }

#include <cctype>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>

#include "framework/Enum.h"
#include "wire/protocol/Record.h"

namespace krov::proto {

template <class M>
std::string ToText(const M& record);

namespace text_detail {

template <class Kind>
struct IsMessage : std::false_type {};
template <class M>
struct IsMessage<Message<M>> : std::true_type {};
template <class Kind>
struct IsEnum : std::false_type {};
template <class E>
struct IsEnum<Enum<E>> : std::true_type {};

inline void AppendQuoted(std::string& out, std::string_view text) {
    out += '"';
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (byte < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", byte);
            out += escaped;
        } else {
            out += c;
        }
    }
    out += '"';
}

template <class Kind, class V>
void AppendValue(std::string& out, const V& value) {
    if constexpr (IsMessage<Kind>::value) {
        out += ToText(value);
    } else if constexpr (std::is_same_v<Kind, String>) {
        AppendQuoted(out, value);
    } else if constexpr (IsEnum<Kind>::value) {
        AppendQuoted(out, EnumName(value));
    } else if constexpr (std::is_same_v<Kind, Bool>) {
        out += value ? "true" : "false";
    } else if constexpr (std::is_same_v<Kind, Float>) {
        char digits[32];
        const auto written = std::to_chars(digits, digits + sizeof digits, value);
        out.append(digits, written.ptr);
    } else if constexpr (std::is_same_v<Kind, Int64> || std::is_same_v<Kind, UInt64>) {
        out += '"' + std::to_string(value) + '"';
    } else {
        out += std::to_string(value);
    }
}

template <class M, class F>
void AppendField(std::string& out, const M& record, const F& field) {
    using Label = typename F::Label;
    using Kind = typename F::Kind;
    const auto& value = record.*(F::member);
    if constexpr (std::is_same_v<Label, Repeated>) {
        if (value.empty()) return;
    } else if constexpr (std::is_same_v<Label, Always>) {
        if (value == typename Kind::Value{}) return;
    } else {
        if (!value) return;
    }
    out += out.size() > 1 ? ", " : " ";
    std::string name(field.name);
    if (!name.empty()) name[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(name[0])));
    AppendQuoted(out, name);
    out += ": ";
    if constexpr (std::is_same_v<Label, Repeated>) {
        out += "[ ";
        for (std::size_t i = 0; i < value.size(); ++i) {
            if (i) out += ", ";
            AppendValue<Kind>(out, value[i]);
        }
        out += " ]";
    } else if constexpr (std::is_same_v<Label, Always>) {
        AppendValue<Kind>(out, value);
    } else {
        AppendValue<Kind>(out, *value);
    }
}

}  // namespace text_detail

template <class M>
std::string ToText(const M& record) {
    std::string out = "{";
    std::apply([&](const auto&... field) { (text_detail::AppendField(out, record, field), ...); }, M::Fields());
    out += out.size() > 1 ? " }" : "}";
    return out;
}

}  // namespace krov::proto
