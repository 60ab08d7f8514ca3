#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "framework/OrderedMap.h"

namespace krov {

// One request to an HTTP server: the path appended to the server address and
// the members of the JSON body, written in the order they were first set.
class HTTPRequest {
public:
    explicit HTTPRequest(std::string type);
    ~HTTPRequest();
    HTTPRequest(HTTPRequest&&) noexcept;
    HTTPRequest& operator=(HTTPRequest&&) noexcept;

    const std::string& Type() const { return type_; }

    void EncodeInt(const std::string& key, int value);
    void EncodeBool(const std::string& key, bool value);
    void EncodeInt64(const std::string& key, int64_t value);
    void EncodeUInt64(const std::string& key, uint64_t value);
    // A missing text is written as null.
    void EncodeStr(const std::string& key, std::optional<std::string> value);
    // The list itself, read when the body is written: later changes are sent.
    // Elements are ints, or records with `nlohmann::json ToJson() const`.
    template <class T>
    void EncodeList(const std::string& key, const std::vector<T>& list) {
        SetDeferred(key, [&list] { return ListToJson(list); });
    }
    bool HasParam(const std::string& key) const { return params_.Contains(key); }
    // Each member's value is produced when it is read.
    using Value = std::function<nlohmann::json()>;
    // The body's members in the order they were first set.
    const OrderedMap<std::string, Value>& Params() const { return params_; }

    // The JSON body text.
    std::string ToJsonText() const;

private:
    void SetDeferred(const std::string& key, Value value);
    template <class T>
    static nlohmann::json ListToJson(const std::vector<T>& list);
    static nlohmann::json IntListToJson(const std::vector<int>& list);

    std::string type_;
    OrderedMap<std::string, Value> params_;
};

}  // namespace krov

#include <nlohmann/json.hpp>

namespace krov {
template <class T>
nlohmann::json HTTPRequest::ListToJson(const std::vector<T>& list) {
    if constexpr (std::is_same_v<T, int>) {
        return IntListToJson(list);
    } else {
        nlohmann::json out = nlohmann::json::array();
        for (const auto& e : list) out.push_back(e.ToJson());
        return out;
    }
}
}  // namespace krov
