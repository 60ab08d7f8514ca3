#pragma once

// The one encoder and decoder of protocol records, driven by each record's
// field table. Included only by the .cpp that compiles a family's records
// (KROV_PROTO_DEFINE_MESSAGE); everything else sees the declarations of Record.h.

#include "wire/protocol/ProtocolError.h"
#include "wire/protocol/Record.h"

#include <array>
#include <cstdint>
#include <optional>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

namespace krov::proto {

// A varint of a field that a record does not read is dropped up to ten bytes
// long; a longer one fails the read. Battle records drop it however long it
// is: their family's overload, found through the record's namespace, says so.
constexpr bool SkipsVarintsOfAnyLength(const void*) { return false; }

// A signed field (int, long, enumeration) of socket-server and replay records
// takes any varint of up to ten bytes and keeps its low bits; battle records
// hold it to a 64-bit varint, whose tenth byte is 00 or 01.
constexpr bool ReadsSignedVarintsByLowBits(const void*) { return true; }

// Fields 1 to 15 are written with one-byte keys. One that arrives under a
// longer key is skipped, except by replay records, which read it as the field.
constexpr bool ReadsLongKeysOfLowFields(const void*) { return false; }

}  // namespace krov::proto

namespace Protocol {

template <class M>
constexpr bool SkipsVarintsOfAnyLength(const M*) {
    return true;
}

template <class M>
constexpr bool ReadsSignedVarintsByLowBits(const M*) {
    return false;
}

}  // namespace Protocol

namespace Replay {

template <class M>
constexpr bool ReadsLongKeysOfLowFields(const M*) {
    return true;
}

}  // namespace Replay

namespace krov::proto {

namespace detail {

template <class Kind>
struct IsMessageKind : std::false_type {};
template <class M>
struct IsMessageKind<Message<M>> : std::true_type {};

[[noreturn]] void FailReadPastLimit();
[[noreturn]] void FailInvalidFieldId();

class NestedRead {
public:
    explicit NestedRead(InputStream& in) : in_(in) { in_.EnterNested(); }
    ~NestedRead() { in_.LeaveNested(); }
    NestedRead(const NestedRead&) = delete;
    NestedRead& operator=(const NestedRead&) = delete;

private:
    InputStream& in_;
};

// How a decode treats what the record already holds. Merging appends to its
// lists and merges into its records, as a stock decoder merges.
struct Merging {};

// Replacing ends with what a decode into a new record makes, while reusing the
// storage the record holds: it counts, per field, the list elements and
// optional values filled so far, and drops the rest once the input is read.
template <std::size_t FieldCount>
struct Replacing {
    std::array<std::uint32_t, FieldCount> filled{};
};

// The byte counts of a record's nested records, in the order they are written.
using NestedSizes = std::vector<std::uint32_t>;

template <class M>
class RecordCodec {
public:
    // Measures the record, then writes it in place: the byte count of every
    // nested record, which its parent writes first, is measured once and
    // kept in `nested` in the order the write meets it.
    static std::size_t Measure(const M& record, NestedSizes& nested) {
        return std::apply([&](const auto&... field) { return (MeasureField(record, field, nested) + ... + 0); },
                          M::Fields());
    }

    static std::uint8_t* WriteAt(std::uint8_t* at, const M& record, const std::uint32_t*& nested) {
        std::apply([&](const auto&... field) { ((at = WriteField(at, record, field, nested)), ...); }, M::Fields());
        return at;
    }

    // A record that cannot be encoded leaves in the output what a writer
    // streaming its fields would: each field's key, then its value, a nested
    // record encoded on its own before its length and bytes follow, so a
    // failure inside one leaves the fields before it and its key. Throws the
    // failure.
    static void StreamFields(Bytes& out, const M& record) {
        std::apply([&](const auto&... field) { (StreamField(out, record, field), ...); }, M::Fields());
    }

    // Sets the values a decode starts from; lists need nothing, they are never absent.
    static void Prepare(M& record) {
        std::apply([&](const auto&... field) { (PresetField(record, field), ...); }, M::Fields());
    }

    // Reads fields until the input ends (unbounded) or up to `end` (bounded).
    template <bool Bounded, class Mode>
    static void Decode(InputStream& in, M& record, std::size_t end, Mode& mode) {
        for (;;) {
            if constexpr (Bounded) {
                if (in.position() >= end) {
                    if (in.position() > end) FailReadPastLimit();
                    return;
                }
                if (in.exhausted()) throw EndOfStreamError();
            } else {
                if (in.exhausted()) return;
            }
            const std::uint8_t first = in.ReadByte();
            const std::uint32_t key = first < 0x80 ? first : in.ReadVarint32After(first);
            if (key < kTableKeys) {
                // A longer key of fields 1 to 15 counts only where the family reads it.
                if (first < 0x80 || key >= 0x80 || kReadsLongKeysOfLowFields) {
                    if (const FieldReader<Mode> reader = kReaders<Mode>[key]) {
                        reader(in, record, mode);
                        continue;
                    }
                }
            } else if (ReadIfKey(in, record, key, mode)) {
                continue;
            }
            if (key >> 3 == 0) FailInvalidFieldId();
            const auto wire = static_cast<WireType>(key & 7);
            // A skip may move past the end: a bounded read reports it at its
            // end, a whole-input read finds the input exhausted and is complete.
            if (wire == WireType::Varint && kSkipsVarintsOfAnyLength)
                in.SkipVarintOfAnyLength();
            else
                in.SkipValue(wire);
        }
    }

    // Replaces the record with the one read, bounded by `end` when Bounded.
    template <bool Bounded>
    static void Replace(InputStream& in, M& record, std::size_t end) {
        Refill mode;
        ForEachField([&](auto index) { ResetField<decltype(index)::value>(record); });
        Decode<Bounded>(in, record, end, mode);
        ForEachField([&](auto index) { TrimField<decltype(index)::value>(record, mode); });
    }

    static void ReplaceLengthDelimited(InputStream& in, M& record) {
        const NestedRead nested(in);
        const std::size_t length = in.ReadVarint32();
        Replace<true>(in, record, in.position() + length);
    }

private:
    using FieldList = decltype(M::Fields());
    static constexpr std::size_t kFieldCount = std::tuple_size_v<FieldList>;
    template <std::size_t I>
    using FieldAt = std::tuple_element_t<I, FieldList>;
    using Refill = Replacing<kFieldCount>;
    static constexpr bool kSkipsVarintsOfAnyLength = SkipsVarintsOfAnyLength(static_cast<const M*>(nullptr));
    static constexpr bool kReadsSignedVarintsByLowBits = ReadsSignedVarintsByLowBits(static_cast<const M*>(nullptr));
    static constexpr bool kReadsLongKeysOfLowFields = ReadsLongKeysOfLowFields(static_cast<const M*>(nullptr));

    // Calls `visit` with the index of every field, as an integral constant, in table order.
    template <class Visit>
    static constexpr void ForEachField(Visit&& visit) {
        [&]<std::size_t... I>(std::index_sequence<I...>) {
            (visit(std::integral_constant<std::size_t, I>{}), ...);
        }(std::make_index_sequence<kFieldCount>{});
    }

    template <class F>
    static std::size_t MeasureField(const M& record, const F& field, NestedSizes& nested) {
        using Label = typename F::Label;
        constexpr std::size_t keySize = VarintSize(F::key);
        const auto& value = record.*F::member;
        if constexpr (std::is_same_v<Label, Always>) {
            return keySize + MeasureValue<typename F::Kind>(value, nested);
        } else if constexpr (std::is_same_v<Label, Repeated>) {
            std::size_t size = keySize * value.size();
            for (const auto& element : value) size += MeasureValue<typename F::Kind>(element, nested);
            return size;
        } else {
            if (!value) {
                if constexpr (std::is_same_v<Label, Required>) throw MissingFieldError(field.name);
                return 0;
            }
            return keySize + MeasureValue<typename F::Kind>(*value, nested);
        }
    }

    template <class Kind>
    static std::size_t MeasureValue(const typename Kind::Value& value, NestedSizes& nested) {
        if constexpr (IsMessageKind<Kind>::value) {
            // The slot is taken before the record's own nested records, as the write meets them.
            const std::size_t slot = nested.size();
            nested.push_back(0);
            const std::size_t size = RecordCodec<typename Kind::Value>::Measure(value, nested);
            nested[slot] = static_cast<std::uint32_t>(size);
            return VarintSize(size) + size;
        } else {
            return Kind::Size(value);
        }
    }

    template <class F>
    static std::uint8_t* WriteField(std::uint8_t* at, const M& record, const F&, const std::uint32_t*& nested) {
        using Label = typename F::Label;
        const auto& value = record.*F::member;
        if constexpr (std::is_same_v<Label, Always>) {
            at = WriteVarintAt(at, F::key);
            return WriteValue<typename F::Kind>(at, value, nested);
        } else if constexpr (std::is_same_v<Label, Repeated>) {
            for (const auto& element : value) {
                at = WriteVarintAt(at, F::key);
                at = WriteValue<typename F::Kind>(at, element, nested);
            }
            return at;
        } else {
            if (!value) return at;
            at = WriteVarintAt(at, F::key);
            return WriteValue<typename F::Kind>(at, *value, nested);
        }
    }

    template <class Kind>
    static std::uint8_t* WriteValue(std::uint8_t* at, const typename Kind::Value& value,
                                    const std::uint32_t*& nested) {
        if constexpr (IsMessageKind<Kind>::value) {
            at = WriteVarintAt(at, *nested++);
            return RecordCodec<typename Kind::Value>::WriteAt(at, value, nested);
        } else {
            return Kind::WriteAt(at, value);
        }
    }

    template <class F>
    static void StreamField(Bytes& out, const M& record, const F& field) {
        using Label = typename F::Label;
        const auto& value = record.*F::member;
        if constexpr (std::is_same_v<Label, Always>) {
            StreamValue<typename F::Kind>(out, F::key, value);
        } else if constexpr (std::is_same_v<Label, Repeated>) {
            for (const auto& element : value) StreamValue<typename F::Kind>(out, F::key, element);
        } else if (value) {
            StreamValue<typename F::Kind>(out, F::key, *value);
        } else if constexpr (std::is_same_v<Label, Required>) {
            throw MissingFieldError(field.name);
        }
    }

    template <class Kind>
    static void StreamValue(Bytes& out, std::uint32_t key, const typename Kind::Value& value) {
        WriteVarint(out, key);
        if constexpr (IsMessageKind<Kind>::value) {
            const Bytes nested = Record<typename Kind::Value>::SerializeToBytes(value);
            WriteLengthDelimited(out, nested);
        } else {
            const std::size_t start = out.size();
            out.resize(start + Kind::Size(value));
            Kind::WriteAt(out.data() + start, value);
        }
    }

    template <class F>
    static void PresetField(M& record, const F&) {
        if constexpr (!std::is_same_v<typename F::PresetOption, NoPreset>)
            record.*F::member = F::PresetOption::value;
    }

    // Scalars start from zero or their preset and scalar lists empty; strings,
    // records and their lists keep their storage until trimmed.
    template <std::size_t I>
    static void ResetField(M& record) {
        using F = FieldAt<I>;
        using Label = typename F::Label;
        auto& value = record.*F::member;
        if constexpr (std::is_same_v<Label, Always>)
            value = {};
        else if constexpr (std::is_same_v<Label, Repeated> && F::Kind::kScalar)
            value.clear();
        PresetField(record, std::get<I>(M::Fields()));
    }

    // Drops what the input did not fill again.
    template <std::size_t I>
    static void TrimField(M& record, const Refill& mode) {
        using F = FieldAt<I>;
        using Label = typename F::Label;
        auto& value = record.*F::member;
        if constexpr (std::is_same_v<Label, Repeated> && !F::Kind::kScalar)
            value.erase(value.begin() + mode.filled[I], value.end());
        else if constexpr (std::is_same_v<Label, Optional> || std::is_same_v<Label, Required>)
            if (!mode.filled[I]) value.reset();
    }

    // Reads the field whose key is `key`, one beyond the reader table, when it is declared with that wire type.
    template <class Mode>
    static bool ReadIfKey(InputStream& in, M& record, std::uint32_t key, Mode& mode) {
        return [&]<std::size_t... I>(std::index_sequence<I...>) {
            return (ReadIfMatches<I>(in, record, key, mode) || ...);
        }(std::make_index_sequence<kFieldCount>{});
    }

    template <std::size_t I, class Mode>
    static bool ReadIfMatches(InputStream& in, M& record, std::uint32_t key, Mode& mode) {
        using F = FieldAt<I>;
        if constexpr (F::key < kTableKeys) {
            return false;
        } else {
            if (key != F::key) return false;
            ReadField<I>(in, record, mode);
            return true;
        }
    }

    template <std::size_t I, class Mode>
    static void ReadField(InputStream& in, M& record, Mode& mode) {
        using F = FieldAt<I>;
        using Kind = typename F::Kind;
        using Label = typename F::Label;
        auto& value = record.*F::member;
        if constexpr (std::is_same_v<Mode, Merging>) {
            MergeField<F>(in, value);
        } else if constexpr (std::is_same_v<Label, Repeated> && !Kind::kScalar) {
            std::uint32_t& filled = mode.filled[I];
            if (filled == value.size()) value.emplace_back();
            ReplaceValue<Kind>(in, value[filled]);
            ++filled;
        } else if constexpr (std::is_same_v<Label, Repeated>) {
            value.push_back(ReadScalar<Kind>(in));
        } else if constexpr (std::is_same_v<Label, Always>) {
            value = ReadScalar<Kind>(in);
        } else if (mode.filled[I]) {
            // A second occurrence replaces a string and merges into a record, as when merging.
            MergeField<F>(in, value);
        } else {
            mode.filled[I] = 1;
            if (!value) value.emplace();
            ReplaceValue<Kind>(in, *value);
        }
    }

    template <class Kind>
    static void ReplaceValue(InputStream& in, typename Kind::Value& value) {
        if constexpr (IsMessageKind<Kind>::value)
            RecordCodec<typename Kind::Value>::ReplaceLengthDelimited(in, value);
        else
            in.ReadStringInto(value);
    }

    template <class F>
    static void MergeField(InputStream& in, FieldValue<typename F::Label, typename F::Kind>& value) {
        using Kind = typename F::Kind;
        if constexpr (std::is_same_v<typename F::Label, Repeated> && IsMessageKind<Kind>::value) {
            // Read in place; an element that fails to read is not kept.
            value.emplace_back();
            try {
                Kind::Value::DeserializeLengthDelimited(in, value.back());
            } catch (...) {
                value.pop_back();
                throw;
            }
        } else if constexpr (std::is_same_v<typename F::Label, Repeated>) {
            value.push_back(ReadValue<Kind>(in));
        } else if constexpr (IsMessageKind<Kind>::value) {
            // A record that occurs twice merges into the one already held.
            if (value)
                Kind::Value::DeserializeLengthDelimited(in, *value);
            else
                value = Kind::Value::DeserializeLengthDelimited(in);
        } else {
            value = ReadValue<Kind>(in);
        }
    }

    template <class Kind>
    static typename Kind::Value ReadValue(InputStream& in) {
        if constexpr (IsMessageKind<Kind>::value)
            return Kind::Value::DeserializeLengthDelimited(in);
        else
            return ReadScalar<Kind>(in);
    }

    template <class Kind>
    static typename Kind::Value ReadScalar(InputStream& in) {
        if constexpr (kReadsSignedVarintsByLowBits && requires { Kind::ReadAnyTenthByte(in); })
            return Kind::ReadAnyTenthByte(in);
        else
            return Kind::Read(in);
    }

    template <class Mode>
    using FieldReader = void (*)(InputStream&, M&, Mode&);

    // Keys up to field 63 are read through a table, the rest by comparing with each field's.
    static constexpr std::size_t kTableKeys = [] {
        std::uint32_t highest = 15;
        ForEachField([&highest](auto index) {
            const std::uint32_t number = FieldAt<decltype(index)::value>::number;
            if (number <= 63 && number > highest) highest = number;
        });
        return std::size_t{MakeKey(highest + 1, WireType::Varint)};
    }();

    // The reader of each key below kTableKeys: the first field declared with it.
    template <class Mode>
    static constexpr std::array<FieldReader<Mode>, kTableKeys> kReaders = [] {
        std::array<FieldReader<Mode>, kTableKeys> readers{};
        ForEachField([&readers](auto index) {
            using F = FieldAt<decltype(index)::value>;
            if constexpr (F::key < kTableKeys)
                if (!readers[F::key]) readers[F::key] = &ReadField<decltype(index)::value, Mode>;
        });
        return readers;
    }();
};

}  // namespace detail

namespace detail {

// Appends the record, after its byte count when `withLength`.
template <class M>
void AppendRecord(Bytes& out, const M& record, bool withLength) {
    // Kept between calls, so that measuring allocates only for the largest record so far.
    thread_local NestedSizes nested;
    nested.clear();
    std::size_t size = 0;
    try {
        size = RecordCodec<M>::Measure(record, nested);
    } catch (...) {
        // A length-prefixed record is written whole or not at all.
        if (withLength) throw;
        RecordCodec<M>::StreamFields(out, record);
        throw;
    }
    const std::size_t start = out.size();
    out.resize(start + (withLength ? VarintSize(size) : 0) + size);
    std::uint8_t* at = out.data() + start;
    if (withLength) at = WriteVarintAt(at, size);
    const std::uint32_t* sizes = nested.data();
    RecordCodec<M>::WriteAt(at, record, sizes);
}

}  // namespace detail

template <class M>
void Record<M>::Serialize(Bytes& out, const M& record) {
    detail::AppendRecord(out, record, false);
}

template <class M>
Bytes Record<M>::SerializeToBytes(const M& record) {
    thread_local detail::NestedSizes nested;
    nested.clear();
    // Sized at once: growing an empty buffer costs a small record as much as
    // its encoding. A record that fails to measure throws and leaves no buffer.
    Bytes out(detail::RecordCodec<M>::Measure(record, nested));
    const std::uint32_t* sizes = nested.data();
    detail::RecordCodec<M>::WriteAt(out.data(), record, sizes);
    return out;
}

template <class M>
void Record<M>::SerializeLengthDelimited(Bytes& out, const M& record) {
    detail::AppendRecord(out, record, true);
}

template <class M>
M Record<M>::Deserialize(InputStream& in) {
    M record;
    Deserialize(in, record);
    return record;
}

template <class M>
M& Record<M>::Deserialize(InputStream& in, M& record) {
    detail::Merging merging;
    detail::RecordCodec<M>::Prepare(record);
    detail::RecordCodec<M>::template Decode<false>(in, record, 0, merging);
    return record;
}

template <class M>
M Record<M>::Deserialize(ByteView bytes) {
    M record;
    Deserialize(bytes, record);
    return record;
}

template <class M>
M& Record<M>::Deserialize(ByteView bytes, M& record) {
    InputStream in(bytes);
    return Deserialize(in, record);
}

template <class M>
M Record<M>::DeserializeLengthDelimited(InputStream& in) {
    M record;
    DeserializeLengthDelimited(in, record);
    return record;
}

template <class M>
M& Record<M>::DeserializeLengthDelimited(InputStream& in, M& record) {
    const detail::NestedRead nested(in);
    detail::RecordCodec<M>::Prepare(record);
    const std::size_t length = in.ReadVarint32();
    detail::Merging merging;
    detail::RecordCodec<M>::template Decode<true>(in, record, in.position() + length, merging);
    return record;
}

template <class M>
M Record<M>::DeserializeLength(InputStream& in, std::int32_t length) {
    M record;
    DeserializeLength(in, length, record);
    return record;
}

template <class M>
M& Record<M>::DeserializeLength(InputStream& in, std::int32_t length, M& record) {
    detail::Merging merging;
    detail::RecordCodec<M>::Prepare(record);
    if (length < 0) detail::FailReadPastLimit();
    detail::RecordCodec<M>::template Decode<true>(in, record, in.position() + static_cast<std::size_t>(length), merging);
    return record;
}

template <class M>
M& Record<M>::DeserializeReplacing(ByteView bytes, M& record) {
    InputStream in(bytes);
    try {
        detail::RecordCodec<M>::template Replace<false>(in, record, 0);
    } catch (...) {
        // Nothing of the previous content mixes with what was read before the failure.
        record = M{};
        throw;
    }
    return record;
}

}  // namespace krov::proto

// Compiles the operations of one record; used at global scope in its family's .cpp.
#define KROV_PROTO_DEFINE_MESSAGE(Ns, Name) template struct ::krov::proto::Record<::Ns::Name>;

#define KROV_PROTO_DEFINE_NESTED_(Ns, Outer, Name) \
    ::Ns::Outer::Name::Name() noexcept = default;  \
    KROV_PROTO_DEFINE_MESSAGE(Ns, Outer::Name)
#define KROV_PROTO_DEFINE_SCOPED_MESSAGE(Ns, Name) \
    KROV_PROTO_SCOPE_##Ns##_##Name(KROV_PROTO_DEFINE_NESTED_) KROV_PROTO_DEFINE_MESSAGE(Ns, Name)
