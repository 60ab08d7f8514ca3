/*
 * Lists the top-level field numbers of an encoding by reading each key and skipping its value
 * until the input ends.
 */
#include "RecordTestSupport.h"

namespace krov::proto::test {

std::vector<std::uint32_t> FieldNumbers(ByteView bytes) {
    std::vector<std::uint32_t> numbers;
    InputStream in(bytes);
    while (!in.exhausted()) {
        const std::uint32_t key = in.ReadVarint32();
        numbers.push_back(key >> 3);
        in.SkipValue(static_cast<WireType>(key & 7));
    }
    return numbers;
}

}  // namespace krov::proto::test
