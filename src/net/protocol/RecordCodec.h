#pragma once

// The one encoder and decoder of protocol records, driven by each record's
// field table. Included only by the .cpp that compiles a family's records
// (KROV_PROTO_DEFINE_MESSAGE); everything else sees the declarations of Record.h.

#include "net/protocol/ProtocolError.h"
#include "net/protocol/Record.h"

#include <optional>
#include <type_traits>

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

template <class M>
class RecordCodec {
public:
    static void Encode(Bytes& out, const M& record) {
        // One scratch buffer per call holds each nested record so that its length is known.
        Bytes scratch;
        std::apply([&](const auto&... field) { (EncodeField(out, scratch, record, field), ...); }, M::Fields());
    }

    // Sets the values a decode starts from; lists need nothing, they are never absent.
    static void Prepare(M& record) {
        std::apply([&](const auto&... field) { (PresetField(record, field), ...); }, M::Fields());
    }

    // Reads fields until the input ends, or up to `end` when bounded.
    static void Decode(InputStream& in, M& record, std::optional<std::size_t> end) {
        for (;;) {
            if (end) {
                if (in.position() == *end) return;
                if (in.position() > *end) FailReadPastLimit();
            }
            const std::optional<std::uint8_t> first = in.NextByte();
            if (!first) {
                if (end) throw EndOfStreamError();
                return;
            }
            // Fields 1 to 15 are recognised by their one-byte key before any key decoding.
            if (ReadIfKey<true>(in, record, *first)) continue;
            const std::uint32_t key = in.ReadVarint32After(*first);
            if (key >> 3 == 0) FailInvalidFieldId();
            if (ReadIfKey<false>(in, record, key)) continue;
            in.SkipValue(static_cast<WireType>(key & 7));
        }
    }

private:
    template <class F>
    static void EncodeField(Bytes& out, Bytes& scratch, const M& record, const F& field) {
        using Label = typename F::Label;
        const auto& value = record.*F::member;
        if constexpr (std::is_same_v<Label, Always>) {
            WriteVarint(out, F::key);
            WriteValue<F>(out, scratch, value);
        } else if constexpr (std::is_same_v<Label, Repeated>) {
            for (const auto& element : value) {
                WriteVarint(out, F::key);
                WriteValue<F>(out, scratch, element);
            }
        } else {
            if (!value) {
                if constexpr (std::is_same_v<Label, Required>) throw MissingFieldError(field.name);
                return;
            }
            WriteVarint(out, F::key);
            WriteValue<F>(out, scratch, *value);
        }
    }

    template <class F>
    static void WriteValue(Bytes& out, Bytes& scratch, const typename F::Kind::Value& value) {
        using Kind = typename F::Kind;
        if constexpr (IsMessageKind<Kind>::value) {
            scratch.clear();
            Kind::Value::Serialize(scratch, value);
            WriteLengthDelimited(out, scratch);
        } else {
            Kind::Write(out, value);
        }
    }

    template <class F>
    static void PresetField(M& record, const F&) {
        if constexpr (!std::is_same_v<typename F::PresetOption, NoPreset>)
            record.*F::member = F::PresetOption::value;
    }

    // Reads the field whose key is `key` when it is declared with that wire type:
    // in one-byte form for fields 1 to 15, in full form for fields from 16.
    template <bool OneByte>
    static bool ReadIfKey(InputStream& in, M& record, std::uint32_t key) {
        return std::apply(
            [&](const auto&... field) { return (ReadIfMatches<OneByte>(in, record, key, field) || ...); },
            M::Fields());
    }

    template <bool OneByte, class F>
    static bool ReadIfMatches(InputStream& in, M& record, std::uint32_t key, const F&) {
        if constexpr ((F::number <= 15) != OneByte) {
            return false;
        } else {
            if (key != F::key) return false;
            ReadField<F>(in, record);
            return true;
        }
    }

    template <class F>
    static void ReadField(InputStream& in, M& record) {
        using Kind = typename F::Kind;
        auto& value = record.*F::member;
        if constexpr (std::is_same_v<typename F::Label, Repeated>) {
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
            return Kind::Read(in);
    }
};

}  // namespace detail

template <class M>
void Record<M>::Serialize(Bytes& out, const M& record) {
    detail::RecordCodec<M>::Encode(out, record);
}

template <class M>
Bytes Record<M>::SerializeToBytes(const M& record) {
    Bytes out;
    Serialize(out, record);
    return out;
}

template <class M>
void Record<M>::SerializeLengthDelimited(Bytes& out, const M& record) {
    WriteLengthDelimited(out, SerializeToBytes(record));
}

template <class M>
M Record<M>::Deserialize(InputStream& in) {
    M record;
    Deserialize(in, record);
    return record;
}

template <class M>
M& Record<M>::Deserialize(InputStream& in, M& record) {
    detail::RecordCodec<M>::Prepare(record);
    detail::RecordCodec<M>::Decode(in, record, std::nullopt);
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
    detail::RecordCodec<M>::Decode(in, record, in.position() + length);
    return record;
}

template <class M>
M Record<M>::DeserializeLength(InputStream& in, std::size_t length) {
    M record;
    DeserializeLength(in, length, record);
    return record;
}

template <class M>
M& Record<M>::DeserializeLength(InputStream& in, std::size_t length, M& record) {
    detail::RecordCodec<M>::Prepare(record);
    detail::RecordCodec<M>::Decode(in, record, in.position() + length);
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
