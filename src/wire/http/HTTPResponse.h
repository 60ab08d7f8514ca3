#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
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
// A path is made for the call it is passed to: it refers to the names and
// nested paths it was made from rather than copying them, so that a lookup
// allocates nothing. Its steps are built where the call is written, so a
// literal name costs no length count at run time.
class KeyPath {
public:
    struct Step {
        enum Kind : unsigned char { Key, Index, Nested };
        std::string_view key;
        const KeyPath* nested;
        int index;
        Kind kind;
    };
    KeyPath() = default;
    template <class... Steps>
    KeyPath(const Steps&... steps) {
        (Add(steps), ...);
    }
    std::span<const Step> steps() const {
        return count_ <= kInlineSteps ? std::span<const Step>(inline_.data(), count_) : std::span<const Step>(more_);
    }
    std::string ToString() const;

private:
    void Add(const char* key) { Add(Step{key, nullptr, 0, Step::Key}); }
    void Add(const std::string& key) { Add(Step{key, nullptr, 0, Step::Key}); }
    void Add(int index) { Add(Step{{}, nullptr, index, Step::Index}); }
    void Add(const KeyPath& nested) { Add(Step{{}, &nested, 0, Step::Nested}); }
    void Add(const Step& step) {
        if (count_ < kInlineSteps)
            inline_[count_++] = step;
        else
            AddBeyondInline(step);
    }
    void AddBeyondInline(const Step& step);

    // Paths of up to this many steps are held without allocating; the
    // steps past count_ are never read, so they are left unset.
    static constexpr std::size_t kInlineSteps = 4;
    std::array<Step, kInlineSteps> inline_;
    std::vector<Step> more_;
    std::size_t count_ = 0;
};

class ReplyArray;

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
    ReplyArray DecodeArr(const KeyPath& keys = {}) const;
    std::map<std::string, HTTPResponse> DecodeDic(const KeyPath& keys = {}) const;
    int DecodeArrCnt(const KeyPath& keys = {}) const;
    // The object at the path as a response of its own, for reading its
    // members in place; throws as DecodeDic does when it is no object.
    HTTPResponse DecodeObj(const KeyPath& keys = {}) const;
    // The member of that name; none when this is no object or lacks it (a null member is there).
    std::optional<HTTPResponse> FindMember(std::string_view name) const;
    // The typed read of a scalar: T is int, bool, float, uint64_t, int64_t or
    // std::string, read as the Decode... operation of that type reads it.
    template <class T>
    auto Decode(const KeyPath& keys = {}) const {
        if constexpr (std::is_same_v<T, int>)
            return DecodeInt(keys);
        else if constexpr (std::is_same_v<T, bool>)
            return DecodeBool(keys);
        else if constexpr (std::is_same_v<T, float>)
            return DecodeFloat(keys);
        else if constexpr (std::is_same_v<T, uint64_t>)
            return DecodeUInt64(keys);
        else if constexpr (std::is_same_v<T, int64_t>)
            return DecodeInt64(keys);
        else {
            static_assert(std::is_same_v<T, std::string>, "Decode reads int, bool, float, uint64_t, int64_t or text");
            return DecodeStr(keys);
        }
    }
    // A record built by T::Decode(const HTTPResponse&) from the object at the path; none when nothing is there.
    template <class T>
    std::optional<T> DecodeRecord(const KeyPath& keys = {}) const {
        if (IsEmpty(keys)) return std::nullopt;
        return T::Decode(At(keys));
    }
    // The value at the path as a response of its own (null when missing).
    HTTPResponse At(const KeyPath& keys) const;
    std::string Dump() const;

private:
    friend class ReplyArray;

    HTTPResponse(std::shared_ptr<const nlohmann::json> root, const nlohmann::json* value);

    std::shared_ptr<const nlohmann::json> root_;
    const nlohmann::json* value_;
};

// The elements of one reply array, in order. A walk hands out one response
// pointed at each element in turn, valid until the next step, so that it
// neither copies the array into a list nor counts a reference to the
// document per element; an element to keep is copied from it.
class ReplyArray {
public:
    class Iterator {
    public:
        using value_type = HTTPResponse;
        using difference_type = std::ptrdiff_t;

        const HTTPResponse& operator*() const { return current_; }
        const HTTPResponse* operator->() const { return &current_; }
        Iterator& operator++();
        bool operator==(const Iterator& other) const { return index_ == other.index_; }

    private:
        friend class ReplyArray;
        Iterator(HTTPResponse current, std::size_t index) : current_(std::move(current)), index_(index) {}

        HTTPResponse current_;
        std::size_t index_;
    };

    ReplyArray() = default;  // no elements

    std::size_t size() const { return count_; }
    bool empty() const { return count_ == 0; }
    HTTPResponse operator[](std::size_t index) const;
    Iterator begin() const { return Iterator(HTTPResponse(root_, first_), 0); }
    Iterator end() const { return Iterator(HTTPResponse(nullptr, nullptr), count_); }

private:
    friend class HTTPResponse;
    ReplyArray(std::shared_ptr<const nlohmann::json> root, const nlohmann::json* first, std::size_t count)
        : root_(std::move(root)), first_(first), count_(count) {}

    std::shared_ptr<const nlohmann::json> root_;
    const nlohmann::json* first_ = nullptr;
    std::size_t count_ = 0;
};

}  // namespace krov
