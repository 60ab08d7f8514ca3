/*
 * Expect turns an enum type into an EnumExpectation, which no longer mentions that type. The
 * expected facts are stored as plain data, while the actual ones are fetched on demand through
 * function pointers whose bodies still know the enum.
 */
#pragma once

// One enumeration under test, seen through plain numbers and names so that a
// single table can hold enumerations of every type.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "framework/Enum.h"

namespace krov::test {

struct ExpectedMember {
    std::size_t index;  // place in declaration order
    int value;
    std::string_view name;
};

struct EnumExpectation {
    std::string_view enumName;
    std::size_t memberCount;
    // A number that belongs to no member, used to check how undeclared values are treated.
    int unlisted;
    std::vector<ExpectedMember> samples;
    // Plain function pointers suffice because the lambdas assigned to them capture nothing.
    std::vector<ExpectedMember> (*declared)();
    std::string (*nameOf)(int);
    std::optional<int> (*valueOf)(std::string_view);
    bool (*isDefined)(int);
};

template <class E>
EnumExpectation Expect(std::string_view enumName, std::size_t memberCount, int unlisted,
                       std::vector<ExpectedMember> samples) {
    static_assert(std::is_same_v<std::underlying_type_t<E>, std::int32_t>,
                  "tables and messages carry enumerations as 32-bit integers");
    return {
        enumName,
        memberCount,
        unlisted,
        std::move(samples),
        [] {
            // The size before each push serves as the index, so the first entry gets 0, the next
            // 1, and so on.
            std::vector<ExpectedMember> members;
            for (const auto& entry : EnumEntries<E>())
                members.push_back({members.size(), ToInt(entry.value), entry.name});
            return members;
        },
        [](int value) { return EnumName(static_cast<E>(value)); },
        [](std::string_view name) -> std::optional<int> {
            if (auto value = EnumFromName<E>(name)) return ToInt(*value);
            return std::nullopt;
        },
        [](int value) { return IsDefined(static_cast<E>(value)); },
    };
}

}  // namespace krov::test

// Variadic because the braced sample list contains commas, which the preprocessor would otherwise
// split into separate macro arguments.
#define KROV_EXPECT_ENUM(E, ...) ::krov::test::Expect<::krov::E>(#E, __VA_ARGS__)
