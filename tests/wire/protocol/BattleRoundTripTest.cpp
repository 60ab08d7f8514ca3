// Every battle-server message, filled with values that differ from each other
// and from the defaults, survives encoding and decoding, and writes its fields
// in ascending number order.

#include <gtest/gtest.h>

#include "wire/protocol/BattleReplayRecords.h"
#include "wire/protocol/BattleRequests.h"
#include "wire/protocol/BattleResponses.h"

#include <string>
#include <tuple>
#include <type_traits>

namespace {

namespace proto = krov::proto;

template <class Kind>
struct IsMessageKind : std::false_type {};
template <class M>
struct IsMessageKind<proto::Message<M>> : std::true_type {};
template <class Kind>
struct IsEnumKind : std::false_type {};
template <class E>
struct IsEnumKind<proto::Enum<E>> : std::true_type {};

// Fills every field with a value of its own; records nest `depth` levels deep,
// so that records holding their own type end.
class Filler {
public:
    // Expects a freshly made record, since repeated fields are appended to and not cleared first.
    template <class M>
    void Fill(M& record, int depth) {
        // The fold over the comma operator visits the fields in the order Fields() lists them, so
        // a given record type gets the same values on each run.
        std::apply([&](const auto&... field) { (FillField(record, field, depth), ...); }, M::Fields());
    }

private:
    template <class M, class F>
    void FillField(M& record, const F&, int depth) {
        using Kind = typename F::Kind;
        using Label = typename F::Label;
        auto& value = record.*F::member;
        if constexpr (std::is_same_v<Label, proto::Repeated>) {
            // At depth 0 a repeated record field stays empty; repeated numbers and strings are
            // still filled.
            if (IsMessageKind<Kind>::value && depth <= 0) return;
            value.push_back(Sample<Kind>(depth));
            value.push_back(Sample<Kind>(depth));
        } else if constexpr (std::is_same_v<Label, proto::Always>) {
            value = Sample<Kind>(depth);
        } else {
            // A required record is set at any depth: it must be to encode.
            if (std::is_same_v<Label, proto::Optional> && IsMessageKind<Kind>::value && depth <= 0) return;
            value = Sample<Kind>(depth);
        }
    }

    template <class Kind>
    typename Kind::Value Sample(int depth) {
        // Stepped before any use, so values start from 1; a nested record takes a step of its own
        // before its fields do.
        ++seed_;
        using V = typename Kind::Value;
        if constexpr (IsMessageKind<Kind>::value) {
            V nested;
            Fill(nested, depth - 1);
            return nested;
        } else if constexpr (IsEnumKind<Kind>::value) {
            const auto& entries = krov::EnumEntries<V>();
            // Skips entry 0 and needs at least two entries, or the modulo divides by zero: with 4
            // entries, seed 5 gives 1 + 5 % 3 = 3, the last one.
            return entries[1 + seed_ % (entries.size() - 1)].value;
        } else if constexpr (std::is_same_v<V, bool>) {
            return true;
        } else if constexpr (std::is_same_v<V, float>) {
            return 0.25f + static_cast<float>(seed_);
        } else if constexpr (std::is_same_v<V, std::string>) {
            return "\xED\x95\x9C " + std::to_string(seed_);
        } else if constexpr (std::is_same_v<V, std::uint64_t>) {
            return (1ull << 63) + seed_;
        } else if constexpr (std::is_same_v<V, std::uint32_t>) {
            return 0x80000000u + seed_;
        } else if constexpr (std::is_same_v<V, std::int64_t>) {
            // Both signs lie outside the 32-bit range, so a cut to 32 bits would show: seed 3
            // gives -2^40 - 3, seed 4 gives 2^33 + 4.
            return seed_ % 2 ? -(std::int64_t{1} << 40) - seed_ : (std::int64_t{1} << 33) + seed_;
        } else {
            return seed_ % 2 ? -seed_ : 1000 + seed_;
        }
    }

    int seed_ = 0;
};

template <class M>
class BattleRoundTripTest : public testing::Test {};

// Each entry ends in a comma, so the lists join up and PacketHeader closes the type list without
// one.
#define KROV_TEST_TYPE_(Ns, Name) ::Ns::Name,
#define KROV_TEST_SCOPED_TYPE_(Ns, Outer, Name) ::Ns::Outer::Name,
using BattleMessages = testing::Types<
    KROV_PROTO_SCOPE_Protocol_Request(KROV_TEST_SCOPED_TYPE_) KROV_PROTO_BATTLE_REQUESTS(KROV_TEST_TYPE_, KROV_TEST_TYPE_)
    KROV_PROTO_SCOPE_Protocol_Response(KROV_TEST_SCOPED_TYPE_) KROV_PROTO_BATTLE_RESPONSES(KROV_TEST_TYPE_, KROV_TEST_TYPE_)
    KROV_PROTO_BATTLE_REPLAY_RECORDS(KROV_TEST_TYPE_) Protocol::PacketHeader>;
#undef KROV_TEST_SCOPED_TYPE_
#undef KROV_TEST_TYPE_
TYPED_TEST_SUITE(BattleRoundTripTest, BattleMessages);

TYPED_TEST(BattleRoundTripTest, EveryFieldSurvivesInAscendingOrder) {
    TypeParam record;
    // Depth 3 fills optional and repeated records down to three levels below this one.
    Filler().Fill(record, 3);
    const proto::Bytes bytes = TypeParam::SerializeToBytes(record);
    EXPECT_EQ(TypeParam::Deserialize(bytes), record);


    proto::InputStream in(bytes);
    std::uint32_t last = 0;
    while (!in.exhausted()) {
        const std::uint32_t key = in.ReadVarint32();
        // Equal numbers are allowed because the elements of a repeated field can each carry a key.
        // Key 0x12 is field 2 with wire type 2.
        EXPECT_GE(key >> 3, last) << "field " << (key >> 3) << " written after field " << last;
        last = key >> 3;
        // Passing over the value brings the reader to the next key; the order inside nested
        // records is not looked at here.
        in.SkipValue(static_cast<proto::WireType>(key & 7));
    }
}

}  // namespace
