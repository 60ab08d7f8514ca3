#include "ProtocolTestSupport.h"

#include "wire/protocol/RecordCodec.h"

#include <cctype>
#include <charconv>

KROV_PROTO_TEST_RECORDS(KROV_PROTO_DEFINE_MESSAGE)

namespace krov::proto::test {

Bytes Hex(std::string_view text) {
    Bytes bytes;
    std::string digits;
    for (char c : text)
        if (!std::isspace(static_cast<unsigned char>(c))) digits += c;
    for (std::size_t i = 0; i + 1 < digits.size(); i += 2) {
        unsigned value = 0;
        std::from_chars(digits.data() + i, digits.data() + i + 2, value, 16);
        bytes.push_back(static_cast<std::uint8_t>(value));
    }
    return bytes;
}

std::string ToHex(ByteView bytes) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string text;
    for (std::uint8_t byte : bytes) {
        if (!text.empty()) text += ' ';
        text += kDigits[byte >> 4];
        text += kDigits[byte & 0x0F];
    }
    return text;
}

}  // namespace krov::proto::test
