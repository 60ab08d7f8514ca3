#pragma once

// Helpers of the protocol tests: bytes written as hex text, and a record
// family of the test's own that covers every kind, label and key length.

#include "wire/protocol/ProtocolError.h"
#include "wire/protocol/Record.h"

#include <string>
#include <string_view>

namespace krov::proto::test {

// "08 01 FF" -> {0x08, 0x01, 0xFF}; spaces are ignored.
Bytes Hex(std::string_view text);
std::string ToHex(ByteView bytes);

// The text of the protocol error that `action` raises, or "(no error)".
template <class Action>
std::string ErrorText(Action&& action) {
    try {
        action();
    } catch (const ProtocolError& error) {
        return error.what();
    }
    return "(no error)";
}

// The text of the error that decoding `hex` as M raises.
template <class M>
std::string DecodeError(std::string_view hex) {
    return ErrorText([&] { M::Deserialize(Hex(hex)); });
}

}  // namespace krov::proto::test

#define KROV_PROTO_ENUM_ProtoTest_Color(X) X(NONE_C, 0) X(RED, 1) X(BLUE, 2)
KROV_PROTO_ENUM(ProtoTest, Color)

#define KROV_PROTO_ProtoTest_Inner(F) \
    F(1, Value, Always, Int32)        \
    F(2, Tags, Repeated, UInt32)      \
    F(3, Label, Optional, String)

// Written out of field-number order on purpose (101 after 1, 1000 last).
#define KROV_PROTO_ProtoTest_Sample(F)                                                 \
    F(1, Number, Always, Int32)                                                        \
    F(101, Late, Always, UInt32)                                                       \
    F(2, Big, Always, Int64)                                                           \
    F(3, Unsigned, Always, UInt64)                                                     \
    F(4, Flag, Always, Bool)                                                           \
    F(5, Ratio, Always, Float)                                                         \
    F(6, Color, Always, Enum<ProtoTest::Color>, Preset<ProtoTest::Color::BLUE>)        \
    F(7, Name, Required, String)                                                       \
    F(8, Inner, Optional, Message<ProtoTest::Inner>)                                   \
    F(9, Items, Repeated, Message<ProtoTest::Inner>)                                   \
    F(17, Values, Repeated, Int32)                                                     \
    F(1000, Note, Optional, String)

// A record holding a list of its own type.
#define KROV_PROTO_ProtoTest_Tree(F) \
    F(1, Id, Always, Int32)          \
    F(2, Children, Repeated, Message<ProtoTest::Tree>)

// A record without fields, as some requests are.
#define KROV_PROTO_ProtoTest_Empty(F)

#define KROV_PROTO_TEST_RECORDS(M) M(ProtoTest, Inner) M(ProtoTest, Sample) M(ProtoTest, Tree) M(ProtoTest, Empty)
KROV_PROTO_TEST_RECORDS(KROV_PROTO_MESSAGE)
