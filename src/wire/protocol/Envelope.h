#pragma once

// The envelope rule of the socket.io envelopes (a PacketType field and one
// sub-record per type): the sub-record of a packet type sits in the field
// whose number equals that type. A sender sets exactly that one sub-record;
// a reader takes only the sub-record that the packet type names and ignores
// any other.

#include "wire/protocol/Record.h"

#include <tuple>
#include <type_traits>
#include <utility>

namespace krov::proto {

namespace detail {

template <class F, class Sub>
constexpr bool CarriesSub() {
    return std::is_same_v<typename F::Label, Optional> && std::is_same_v<typename F::Kind, Message<Sub>>;
}

template <class Envelope, class Sub>
constexpr int CountSubFields() {
    return std::apply([](const auto&... field) { return (0 + ... + int{CarriesSub<std::decay_t<decltype(field)>, Sub>()}); },
                      Envelope::Fields());
}

}  // namespace detail

// An envelope carrying `sub`, its PacketType set to the number of sub's field.
template <class Envelope, class Sub>
Envelope MakeEnvelope(Sub sub) {
    static_assert(detail::CountSubFields<Envelope, Sub>() == 1, "the envelope carries this record in one field");
    Envelope envelope;
    std::apply(
        [&](const auto&... field) {
            auto place = [&](const auto& f) {
                using F = std::decay_t<decltype(f)>;
                if constexpr (detail::CarriesSub<F, Sub>()) {
                    envelope.PacketType = static_cast<decltype(envelope.PacketType)>(F::number);
                    envelope.*F::member = std::move(sub);
                }
            };
            (place(field), ...);
        },
        Envelope::Fields());
    return envelope;
}

// The sub-record of type Sub when the envelope's PacketType names its field
// and it is present; otherwise none, also when another type's field holds one.
template <class Sub, class Envelope>
const Sub* BodyOf(const Envelope& envelope) {
    static_assert(detail::CountSubFields<Envelope, Sub>() == 1, "the envelope carries this record in one field");
    const Sub* body = nullptr;
    std::apply(
        [&](const auto&... field) {
            auto take = [&](const auto& f) {
                using F = std::decay_t<decltype(f)>;
                if constexpr (detail::CarriesSub<F, Sub>()) {
                    const auto& value = envelope.*F::member;
                    if (static_cast<std::uint32_t>(envelope.PacketType) == F::number && value) body = &*value;
                }
            };
            (take(field), ...);
        },
        Envelope::Fields());
    return body;
}

}  // namespace krov::proto
