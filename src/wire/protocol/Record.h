#pragma once

// Protocol records: plain structs with one public field per schema field and
// the class-level encode and decode operations of Record<M>. A record is
// declared once, as a field list macro, and KROV_PROTO_MESSAGE turns it into
// the struct and its field table:
//
//   #define KROV_PROTO_Protocol_Line(F) F(1, LineIdx, Always, Int32) F(2, TileIdxs, Repeated, Int32)
//   KROV_PROTO_MESSAGE(Protocol, Line)
//
// Each entry is F(number, name, label, kind[, Preset<value>]):
//   labels  Always (scalar, written even when 0), Required and Optional
//           (string or record, absent until set; a required one must be set
//           to encode), Repeated (a list, one key per element, never packed);
//   kinds   Int32, Int64, UInt32, UInt64, Bool, Float, String,
//           Enum<Ns::E>, Message<Ns::M> (always qualified with the namespace,
//           so that a field may carry its type's name);
//   Preset  the value a decode sets before reading anything (optional
//           enumerations reset to their NONE member, declared defaults).
// Fields are written in list order, which need not be ascending.
//
// Enumerations of a family are declared the same way:
//   #define KROV_PROTO_ENUM_Protocol_UserType(X) X(NONE_UT, 0) X(OBSERVER, 1)
//   KROV_PROTO_ENUM(Protocol, UserType)
//
// Both macros are used at global scope. A family lists its records once, in
// dependency order, as KROV_PROTO_<FAMILY>(M) M(Ns, Name) ...; its header
// applies KROV_PROTO_MESSAGE to that list and its .cpp, which includes
// RecordCodec.h, KROV_PROTO_DEFINE_MESSAGE, so the operations are compiled once.
// A record may hold a list of its own type, not a single one.

#include "framework/Enum.h"
#include "wire/protocol/Wire.h"

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <tuple>
#include <type_traits>
#include <vector>

namespace krov::proto {

struct Always {};
struct Required {};
struct Optional {};
struct Repeated {};

template <class V, WireType W>
struct ScalarKind {
    using Value = V;
    static constexpr WireType kWire = W;
    static constexpr bool kScalar = true;
};

// Integers and booleans travel as varints of their 64-bit form; signed
// values are sign-extended, so a negative int32 always takes ten bytes.
template <class V>
struct VarintKind : ScalarKind<V, WireType::Varint> {
    static constexpr std::uint64_t ToWire(V value) {
        if constexpr (std::is_signed_v<V>)
            return static_cast<std::uint64_t>(static_cast<std::int64_t>(value));
        else
            return static_cast<std::uint64_t>(value);
    }
    static constexpr std::size_t Size(V value) { return VarintSize(ToWire(value)); }
    static std::uint8_t* WriteAt(std::uint8_t* at, V value) { return WriteVarintAt(at, ToWire(value)); }
};

// Signed values read as 64-bit varints, whose tenth byte is 00 or 01; read
// by their low bits (ReadAnyTenthByte), any ten-byte varint gives one.
struct Int32 : VarintKind<std::int32_t> {
    static Value Read(InputStream& in) { return static_cast<Value>(static_cast<std::uint32_t>(in.ReadVarint64())); }
    static Value ReadAnyTenthByte(InputStream& in) {
        return static_cast<Value>(static_cast<std::uint32_t>(in.ReadVarint64Truncated()));
    }
};
struct Int64 : VarintKind<std::int64_t> {
    static Value Read(InputStream& in) { return static_cast<Value>(in.ReadVarint64()); }
    static Value ReadAnyTenthByte(InputStream& in) { return static_cast<Value>(in.ReadVarint64Truncated()); }
};
struct UInt32 : VarintKind<std::uint32_t> {
    static Value Read(InputStream& in) { return in.ReadVarint32(); }
};
struct UInt64 : VarintKind<std::uint64_t> {
    static Value Read(InputStream& in) { return in.ReadVarint64(); }
};
struct Bool : VarintKind<bool> {
    static Value Read(InputStream& in);
};
struct Float : ScalarKind<float, WireType::Fixed32> {
    static constexpr std::size_t Size(Value) { return 4; }
    static std::uint8_t* WriteAt(std::uint8_t* at, Value value) {
        return WriteFixed32At(at, std::bit_cast<std::uint32_t>(value));
    }
    static Value Read(InputStream& in) { return std::bit_cast<float>(in.ReadFixed32()); }
};

// Enumerations travel as int32: sign-extended on writing, any number accepted on reading.
template <class E>
struct Enum : ScalarKind<E, WireType::Varint> {
    static constexpr std::size_t Size(E value) { return Int32::Size(static_cast<std::int32_t>(value)); }
    static std::uint8_t* WriteAt(std::uint8_t* at, E value) {
        return Int32::WriteAt(at, static_cast<std::int32_t>(value));
    }
    static E Read(InputStream& in) { return static_cast<E>(Int32::Read(in)); }
    static E ReadAnyTenthByte(InputStream& in) { return static_cast<E>(Int32::ReadAnyTenthByte(in)); }
};

// Byte count as a varint, then the UTF-8 bytes.
struct String {
    using Value = std::string;
    static constexpr WireType kWire = WireType::LengthDelimited;
    static constexpr bool kScalar = false;
    static std::size_t Size(const Value& value) { return VarintSize(value.size()) + value.size(); }
    static std::uint8_t* WriteAt(std::uint8_t* at, const Value& value) {
        at = WriteVarintAt(at, value.size());
        if (!value.empty()) std::memcpy(at, value.data(), value.size());
        return at + value.size();
    }
    static Value Read(InputStream& in);
};

template <class M>
struct Message {
    using Value = M;
    static constexpr WireType kWire = WireType::LengthDelimited;
    static constexpr bool kScalar = false;
};

template <class Label, class Kind>
struct FieldValueOf;
template <class Kind>
struct FieldValueOf<Always, Kind> {
    static_assert(Kind::kScalar, "only scalars are always written");
    using type = typename Kind::Value;
};
template <class Kind>
struct FieldValueOf<Required, Kind> {
    static_assert(!Kind::kScalar, "only strings and records may be absent");
    using type = std::optional<typename Kind::Value>;
};
template <class Kind>
struct FieldValueOf<Optional, Kind> {
    static_assert(!Kind::kScalar, "only strings and records may be absent");
    using type = std::optional<typename Kind::Value>;
};
template <class Kind>
struct FieldValueOf<Repeated, Kind> {
    using type = std::vector<typename Kind::Value>;
};

template <class Label, class Kind>
using FieldValue = typename FieldValueOf<Label, Kind>::type;

struct NoPreset {};
template <auto V>
struct Preset {
    static constexpr auto value = V;
};

// One entry of a record's field table.
template <std::uint32_t Number, auto Member, class LabelT, class KindT, class PresetT = NoPreset>
struct Field {
    using Label = LabelT;
    using Kind = KindT;
    using PresetOption = PresetT;
    static constexpr std::uint32_t number = Number;
    static constexpr auto member = Member;
    static constexpr std::uint32_t key = MakeKey(Number, Kind::kWire);
    static_assert(Number >= 1 && Number < (1u << 29), "field numbers fit a 32-bit key");
    const char* name;
};

// The class-level operations every record offers. `out` is appended to;
// the forms taking a record decode into it (merging) and return it.
template <class M>
struct Record {
    static void Serialize(Bytes& out, const M& record);
    static Bytes SerializeToBytes(const M& record);
    static void SerializeLengthDelimited(Bytes& out, const M& record);

    static M Deserialize(InputStream& in);
    static M& Deserialize(InputStream& in, M& record);
    static M Deserialize(ByteView bytes);
    static M& Deserialize(ByteView bytes, M& record);
    static M DeserializeLengthDelimited(InputStream& in);
    static M& DeserializeLengthDelimited(InputStream& in, M& record);
    // A negative length ends before it starts: "Read past max limit".
    static M DeserializeLength(InputStream& in, std::int32_t length);
    static M& DeserializeLength(InputStream& in, std::int32_t length, M& record);
    // Replaces the record with the one `bytes` hold, equal to Deserialize(bytes),
    // reusing the strings, lists and nested records it holds, so that decoding
    // into a record kept between messages allocates only for growth. On failure
    // the record is left new.
    static M& DeserializeReplacing(ByteView bytes, M& record);

    bool operator==(const Record&) const = default;
};

}  // namespace krov::proto

// Lists and optional fields start empty without an initializer. Leaving it
// out lets a record hold a list of one declared after it, still incomplete
// where the initializers of nested records are read.
#define KROV_PROTO_MEMBER_(number, name, label, kind, ...) \
    ::krov::proto::FieldValue<::krov::proto::label, ::krov::proto::kind> name KROV_PROTO_INIT_##label##_;
#define KROV_PROTO_INIT_Always_ {}
#define KROV_PROTO_INIT_Required_ {}
#define KROV_PROTO_INIT_Optional_
#define KROV_PROTO_INIT_Repeated_
#define KROV_PROTO_FIELD_(number, name, label, kind, ...)                                     \
    ::krov::proto::Field<number, &Self::name, ::krov::proto::label,                            \
                         ::krov::proto::kind __VA_OPT__(, ::krov::proto::__VA_ARGS__)>{#name},

#define KROV_PROTO_MESSAGE(Ns, Name)                                                          \
    namespace Ns {                                                                            \
    struct Name : ::krov::proto::Record<Name> {                                               \
        using Self = Name;                                                                    \
        KROV_PROTO_##Ns##_##Name(KROV_PROTO_MEMBER_)                                          \
        bool operator==(const Name&) const = default;                                         \
        static constexpr auto Fields() { return std::tuple{KROV_PROTO_##Ns##_##Name(KROV_PROTO_FIELD_)}; } \
    };                                                                                        \
    }

#define KROV_PROTO_ENUM(Ns, Name)                                                             \
    namespace Ns {                                                                            \
    enum class Name : int { KROV_PROTO_ENUM_##Ns##_##Name(KROV_ENUM_MEMBER_) };               \
    }                                                                                         \
    namespace krov {                                                                          \
    KROV_ENUM_TRAITS_(::Ns::Name, KROV_PROTO_ENUM_##Ns##_##Name)                              \
    }

// Envelopes name their sub-records in their own scope (Response::Join). Such a
// record is listed as KROV_PROTO_SCOPE_<Ns>_<Outer>(S) S(Ns, Outer, Name) ...,
// each with the field list KROV_PROTO_<Ns>_<Outer>_<Name>, and
// KROV_PROTO_SCOPED_MESSAGE(Ns, Outer) declares them inside Outer before
// Outer's own fields, so that a sub-record may hold a list of its envelope.
// KROV_PROTO_DEFINE_SCOPED_MESSAGE compiles the envelope and its sub-records.
// A sub-record's constructor is declared here and defined with its codec:
// clang reads the member initializers of a nested record only once the
// envelope is complete, and until then takes an implicit constructor for
// none, which the envelope's optional fields ask for.
#define KROV_PROTO_NESTED_(Ns, Outer, Name)                                                   \
    struct Name : ::krov::proto::Record<Name> {                                               \
        Name() noexcept;                                                                      \
        using Self = Name;                                                                    \
        KROV_PROTO_##Ns##_##Outer##_##Name(KROV_PROTO_MEMBER_)                                \
        bool operator==(const Name&) const = default;                                         \
        static constexpr auto Fields() { return std::tuple{KROV_PROTO_##Ns##_##Outer##_##Name(KROV_PROTO_FIELD_)}; } \
    };

#define KROV_PROTO_SCOPED_MESSAGE(Ns, Name)                                                   \
    namespace Ns {                                                                            \
    struct Name : ::krov::proto::Record<Name> {                                               \
        KROV_PROTO_SCOPE_##Ns##_##Name(KROV_PROTO_NESTED_)                                    \
        using Self = Name;                                                                    \
        KROV_PROTO_##Ns##_##Name(KROV_PROTO_MEMBER_)                                          \
        bool operator==(const Name&) const = default;                                         \
        static constexpr auto Fields() { return std::tuple{KROV_PROTO_##Ns##_##Name(KROV_PROTO_FIELD_)}; } \
    };                                                                                        \
    }
