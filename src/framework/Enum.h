#pragma once

// Enumerations with a name table, declared once as an X-macro list:
//
//   #define KROV_ENUM_AddressFamily(X) X(NONE, 0) X(IPv4, 1) X(IPv6, 2)
//   KROV_DECLARE_ENUM(AddressFamily)
//
// declares `enum class AddressFamily : int` with those members and values,
// and lets EnumName() print a member's name (logs and analytics print
// member names). A value that no member has is carried as its number.

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace krov {

template <class E>
struct EnumEntry {
    E value;
    std::string_view name;
};

// Specialised by KROV_DECLARE_ENUM for each enumeration.
template <class E>
struct EnumTraits;

// The member name of a value, or the value's number when no member has it.
// Where two members share a value, the first declared one names it.
template <class E>
std::string EnumName(E value) {
    for (const auto& entry : EnumTraits<E>::entries)
        if (entry.value == value) return std::string(entry.name);
    return std::to_string(static_cast<int>(value));
}

template <class E>
bool IsDefined(E value) {
    for (const auto& entry : EnumTraits<E>::entries)
        if (entry.value == value) return true;
    return false;
}

template <class E>
std::optional<E> EnumFromName(std::string_view name) {
    for (const auto& entry : EnumTraits<E>::entries)
        if (entry.name == name) return entry.value;
    return std::nullopt;
}

template <class E>
constexpr const auto& EnumEntries() {
    return EnumTraits<E>::entries;
}

template <class E>
constexpr int ToInt(E value) {
    return static_cast<int>(value);
}

}  // namespace krov

#define KROV_ENUM_MEMBER_(name, value) name = value,
#define KROV_ENUM_ENTRY_(name, value) ::krov::EnumEntry<Self>{Self::name, #name},
#define KROV_ENUM_COUNT_(name, value) +1

// The name table of the enumeration `Type` listed by the macro `List`; used
// inside namespace krov (also by declarations of enumerations elsewhere).
#define KROV_ENUM_TRAITS_(Type, List)                                                         \
    template <>                                                                               \
    struct EnumTraits<Type> {                                                                 \
        using Self = Type;                                                                    \
        static constexpr std::array<EnumEntry<Type>, 0 List(KROV_ENUM_COUNT_)> entries{       \
            {List(KROV_ENUM_ENTRY_)}};                                                        \
    };

// Declares the enumeration `Name` from the list macro KROV_ENUM_<Name>;
// used directly inside namespace krov.
#define KROV_DECLARE_ENUM(Name)                                                              \
    enum class Name : int { KROV_ENUM_##Name(KROV_ENUM_MEMBER_) };                             \
    KROV_ENUM_TRAITS_(Name, KROV_ENUM_##Name)
