#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace krov {

// A read of a reply that the reply cannot satisfy: a missing or mistyped
// array or object, an index outside an array, a value of the wrong kind.
class HTTPDecodeError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A path into a decoded reply: member names, array indexes and nested paths.
class KeyPath {
public:
    struct Step;
    KeyPath() = default;
    template <class... Steps>
    KeyPath(const Steps&... steps) {
        (Add(steps), ...);
    }
    const std::vector<Step>& steps() const { return *steps_; }
    std::string ToString() const;

private:
    void Add(const char* key);
    void Add(const std::string& key);
    void Add(int index);
    void Add(const KeyPath& nested);
    std::shared_ptr<std::vector<Step>> steps_ = std::make_shared<std::vector<Step>>();
};

struct KeyPath::Step {
    enum Kind { Key, Index, Nested } kind;
    std::string key;
    int index = 0;
    KeyPath nested;
};

// One decoded JSON value of a reply, read by key paths. Scalar reads of a
// missing member or of null give the type's default; arrays and objects
// must be present. Elements share the reply's document.
class HTTPResponse {
public:
    HTTPResponse();
    explicit HTTPResponse(nlohmann::json value);
    // Parses a reply body; throws HTTPDecodeError when it is not JSON.
    static HTTPResponse Parse(const std::string& text);

    // The value reached from `currData` by the path; null when a member is missing.
    static const nlohmann::json* FindData(const nlohmann::json* currData, const KeyPath& keys);
    const nlohmann::json* GetData(const KeyPath& keys = {}) const;  // null when missing
    bool IsEmpty(const KeyPath& keys = {}) const;
    bool IsDataNull() const;

    int DecodeInt(const KeyPath& keys = {}) const;
    bool DecodeBool(const KeyPath& keys = {}) const;
    float DecodeFloat(const KeyPath& keys = {}) const;
    uint64_t DecodeUInt64(const KeyPath& keys = {}) const;
    int64_t DecodeInt64(const KeyPath& keys = {}) const;
    // None for a missing member or null.
    std::optional<std::string> DecodeStr(const KeyPath& keys = {}) const;
    std::vector<HTTPResponse> DecodeArr(const KeyPath& keys = {}) const;
    std::map<std::string, HTTPResponse> DecodeDic(const KeyPath& keys = {}) const;
    int DecodeArrCnt(const KeyPath& keys = {}) const;
    // A record built by T::Decode(const HTTPResponse&) from the object at the path; none when nothing is there.
    template <class T>
    std::optional<T> Decode(const KeyPath& keys = {}) const {
        if (IsEmpty(keys)) return std::nullopt;
        return T::Decode(At(keys));
    }
    // The value at the path as a response of its own (null when missing).
    HTTPResponse At(const KeyPath& keys) const;
    std::string Dump() const;

private:
    HTTPResponse(std::shared_ptr<const nlohmann::json> root, const nlohmann::json* value);

    std::shared_ptr<const nlohmann::json> root_;
    const nlohmann::json* value_;
};

}  // namespace krov
