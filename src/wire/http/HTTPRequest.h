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
    void EncodeList(const std::string& key, const std::vector<int>& list);
    // Records with `nlohmann::ordered_json ToJson() const`, which writes the
    // record's fields in their declaration order; the caller includes the full
    // JSON header.
    template <class T>
    void EncodeList(const std::string& key, const std::vector<T>& list) {
        SetDeferred(key, [&list] {
            using Json = decltype(list.front().ToJson());
            Json out = Json::array();
            for (const auto& e : list) out.push_back(e.ToJson());
            return out;
        });
    }
    bool HasParam(const std::string& key) const { return params_.Contains(key); }
    // Each member's value is produced when it is read.
    using Value = std::function<nlohmann::ordered_json()>;
    // The body's members in the order they were first set.
    const OrderedMap<std::string, Value>& Params() const { return params_; }

    // The JSON body text.
    std::string ToJsonText() const;

    // A member, of this body or of its reply, whose value is a secret (an
    // account's credential): the developer log never shows it.
    void HideInLogs(std::string member) { hiddenMembers_.push_back(std::move(member)); }
    const std::vector<std::string>& HiddenMembers() const { return hiddenMembers_; }

private:
    void SetDeferred(const std::string& key, Value value);

    std::string type_;
    OrderedMap<std::string, Value> params_;
    std::vector<std::string> hiddenMembers_;
};

}  // namespace krov
