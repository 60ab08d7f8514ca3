/*
 * Collects body members as deferred producers and runs them only when the JSON text is written.
 * Scalars and texts are captured by value, lists by reference.
 */
#include "wire/http/HTTPRequest.h"

#include <nlohmann/json.hpp>

#include "framework/Debug.h"

namespace krov {

using nlohmann::ordered_json;

HTTPRequest::HTTPRequest(std::string type) : type_(std::move(type)) {
    // Uses type_ because the parameter has already been moved from.
    Debug::Log("<color=#99CC00>[" + type_ + "]</color>");
}

HTTPRequest::~HTTPRequest() = default;
HTTPRequest::HTTPRequest(HTTPRequest&&) noexcept = default;
HTTPRequest& HTTPRequest::operator=(HTTPRequest&&) noexcept = default;

void HTTPRequest::SetDeferred(const std::string& key, Value value) { params_.Set(key, std::move(value)); }

void HTTPRequest::EncodeInt(const std::string& key, int value) {
    SetDeferred(key, [value] { return ordered_json(value); });
}
void HTTPRequest::EncodeBool(const std::string& key, bool value) {
    SetDeferred(key, [value] { return ordered_json(value); });
}
void HTTPRequest::EncodeInt64(const std::string& key, int64_t value) {
    SetDeferred(key, [value] { return ordered_json(value); });
}
void HTTPRequest::EncodeUInt64(const std::string& key, uint64_t value) {
    SetDeferred(key, [value] { return ordered_json(value); });
}
void HTTPRequest::EncodeStr(const std::string& key, std::optional<std::string> value) {
    SetDeferred(key, [value = std::move(value)] { return value ? ordered_json(*value) : ordered_json(nullptr); });
}

// The caller's list must outlive every later read of this member; a temporary would leave the
// reference dangling.
void HTTPRequest::EncodeList(const std::string& key, const std::vector<int>& list) {
    SetDeferred(key, [&list] { return ordered_json(list); });
}

std::string HTTPRequest::ToJsonText() const {
    // Member order is the order of first setting, so the body is written by hand.
    std::string out = "{";
    bool first = true;
    for (const auto& [key, value] : params_) {
        if (!first) out += ',';
        first = false;
        // Dumping the key adds its quotes and escapes; an int "a" of 1 and a missing text "b" give
        // {"a":1,"b":null}.
        out += ordered_json(key).dump();
        out += ':';
        // Producers run on each call, so a list changed in between alters the next text.
        out += value().dump();
    }
    out += '}';
    return out;
}

}  // namespace krov
