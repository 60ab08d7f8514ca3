#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <variant>

#include <nlohmann/json_fwd.hpp>

#include "framework/OrderedMap.h"

namespace krov {

// Posts one request at a time to a bundle service and hands its JSON reply
// to the caller; the owner polls UpdateRequestStatus once a frame. Main thread.
//
// Body: a run of strings, each its UTF-8 byte count as a base-128 number
// (lowest 7 bits first, the high bit set on every byte but the last)
// followed by the bytes: "BundleNetwork", "/", the request type, "/", then
// per entry its key and "/", then for binary data "BinaryData", "/", the
// byte count as decimal text, "/" and the raw bytes (not length-prefixed),
// or else the value's text, then "/". It travels as the only, unnamed
// section of a multipart form.
class AssetBundleNetwork {
public:
    static constexpr std::string_view DATA_PREFIX = "BundleNetwork";
    static constexpr std::string_view BINARY_DATA = "BinaryData";
    static constexpr std::string_view END_MARK = "/";

    struct BinaryData {
        std::string bytes;
    };
    using Value = std::variant<std::string, BinaryData>;
    using DataDictionary = OrderedMap<std::string, Value>;
    // The parsed reply; none for an empty body. HTTPResponse wraps it.
    using ResponseAction = std::function<void(const std::shared_ptr<const nlohmann::json>& response)>;

    // Dropped with a warning while another request is pending.
    static void Request(const std::string& serverURL, const std::string& requestType,
                        const DataDictionary* dataDictionary, ResponseAction responseAction);
    static void UpdateRequestStatus();
    static bool IsWaitResponse();

    static std::string BuildBody(const std::string& requestType, const DataDictionary* dataDictionary);
};

}  // namespace krov
