#pragma once

// Helpers of the schema tests: the field numbers of an encoding in the order
// written, and records of any family filled with values that differ from
// every default, so that a round trip shows each field.

#include "wire/protocol/ProtocolError.h"
#include "wire/protocol/Record.h"
#include "wire/protocol/Wire.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <tuple>
#include <type_traits>
#include <vector>

namespace krov::proto::test {

// The top-level field numbers of `bytes`, in order of appearance.
std::vector<std::uint32_t> FieldNumbers(ByteView bytes);

namespace detail {

template <class Kind>
struct MessageOf {
    using type = void;
};
template <class M>
struct MessageOf<Message<M>> {
    using type = M;
};

template <class M>
M Filled(int depth, int seed);

template <class Kind>
typename Kind::Value FilledValue(int depth, int seed) {
    using Value = typename Kind::Value;
    using Nested = typename MessageOf<Kind>::type;
    if constexpr (!std::is_void_v<Nested>)
        return Filled<Nested>(depth - 1, seed);
    else if constexpr (std::is_same_v<Value, std::string>)
        return "text " + std::to_string(seed);
    else if constexpr (std::is_same_v<Value, bool>)
        return true;
    else if constexpr (std::is_same_v<Value, float>)
        return 0.5f + static_cast<float>(seed);
    else if constexpr (std::is_enum_v<Value>)
        return static_cast<Value>(seed % 5 + 1);
    else if constexpr (std::is_signed_v<Value>)
        return static_cast<Value>(-seed);  // negative values take ten bytes
    else
        return static_cast<Value>(Value(1) << (seed % (8 * sizeof(Value))));
}

// Records nested below `depth` stay unset (required ones empty), so self-holding records end.
template <class M>
M Filled(int depth, int seed) {
    M record;
    if (depth < 0) return record;
    std::apply(
        [&](const auto&... field) {
            [[maybe_unused]] auto fill = [&](const auto& f) {
                using F = std::decay_t<decltype(f)>;
                using Kind = typename F::Kind;
                const int value = seed + static_cast<int>(F::number);
                constexpr bool nested = !std::is_void_v<typename MessageOf<Kind>::type>;
                constexpr bool required = std::is_same_v<typename F::Label, Required>;
                if (nested && !required && depth == 0) return;
                if constexpr (std::is_same_v<typename F::Label, Repeated>) {
                    record.*F::member = {FilledValue<Kind>(depth, value), FilledValue<Kind>(depth, value + 1)};
                } else {
                    record.*F::member = FilledValue<Kind>(depth, value);
                }
            };
            (fill(field), ...);
        },
        M::Fields());
    return record;
}

}  // namespace detail

// Every field set: scalars off their default, lists of two, nested records two levels deep.
template <class M>
M Filled() {
    return detail::Filled<M>(2, 1);
}

// The name of the required field that refuses the encoding of `record`, or "(none)".
template <class M>
std::string MissingField(const M& record) {
    try {
        M::SerializeToBytes(record);
    } catch (const MissingFieldError& error) {
        return error.field();
    }
    return "(none)";
}

// A fully set record survives an encoding and a decoding whole.
template <class M>
void ExpectRoundTrip(const char* name) {
    SCOPED_TRACE(name);
    const M record = Filled<M>();
    const Bytes bytes = M::SerializeToBytes(record);
    const M decoded = M::Deserialize(bytes);
    EXPECT_EQ(decoded, record);
    EXPECT_EQ(M::SerializeToBytes(decoded), bytes);
}

// A room address of either socket.io family.
template <class GroupInfo>
GroupInfo Room(decltype(GroupInfo::Target) target, std::uint64_t no) {
    GroupInfo group;
    group.Target = target;
    group.No = no;
    return group;
}

}  // namespace krov::proto::test

// Round trips of the records of a family list and of an envelope's scope list.
#define KROV_EXPECT_ROUND_TRIP_(Ns, Name) ::krov::proto::test::ExpectRoundTrip<::Ns::Name>(#Name);
#define KROV_EXPECT_NESTED_ROUND_TRIP_(Ns, Outer, Name) \
    ::krov::proto::test::ExpectRoundTrip<::Ns::Outer::Name>(#Outer "::" #Name);
