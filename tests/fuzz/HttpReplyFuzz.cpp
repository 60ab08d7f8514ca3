// A game server's reply body, read member by member as every type the
// client asks for. Wrong types fail with the reader's own error.

#include <string>

#include <nlohmann/json.hpp>

#include "FuzzSupport.h"
#include "wire/http/HTTPResponse.h"

namespace {

using krov::HTTPDecodeError;
using krov::HTTPResponse;

template <class Read>
void Try(Read&& read) {
    try {
        read();
    } catch (const HTTPDecodeError&) {
    }
}

void Walk(const HTTPResponse& value, int depth) {
    Try([&] { value.DecodeInt(); });
    Try([&] { value.DecodeInt64(); });
    Try([&] { value.DecodeUInt64(); });
    Try([&] { value.DecodeFloat(); });
    Try([&] { value.DecodeBool(); });
    Try([&] { value.DecodeStr(); });
    Try([&] { value.DecodeArrCnt(); });
    if (depth == 0) return;
    Try([&] {
        for (const HTTPResponse& element : value.DecodeArr()) Walk(element, depth - 1);
    });
    Try([&] {
        for (const auto& [key, member] : value.DecodeDic()) Walk(member, depth - 1);
    });
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzsupport::CurrentEngine();
    std::optional<HTTPResponse> reply;
    try {
        reply = HTTPResponse::Parse(std::string(reinterpret_cast<const char*>(data), size));
    } catch (const HTTPDecodeError&) {
        return 0;
    }
    Walk(*reply, 4);
    reply->Dump();
    return 0;
}
