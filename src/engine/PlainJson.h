#pragma once

#include <cstdint>
#include <memory>
#include <memory_resource>
#include <optional>
#include <span>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/KeyMark.h"

namespace engine {

struct PlainMember;

// A JSON value held in its document's block: strings, lists and members
// point into that block, so reading a document allocates a few large
// blocks rather than one per value.
class PlainValue {
public:
    enum class Kind : uint8_t { Null, Boolean, Integer, Unsigned, Real, String, Array, Object };

    Kind kind() const { return kind_; }
    bool is_null() const { return kind_ == Kind::Null; }
    bool is_boolean() const { return kind_ == Kind::Boolean; }
    bool is_number_integer() const { return kind_ == Kind::Integer || kind_ == Kind::Unsigned; }
    bool is_number() const { return is_number_integer() || kind_ == Kind::Real; }
    bool is_string() const { return kind_ == Kind::String; }
    bool is_array() const { return kind_ == Kind::Array; }
    bool is_object() const { return kind_ == Kind::Object; }

    bool boolean() const { return boolean_; }
    // A number as the given type, converted as a cast converts it.
    template <class T>
    T number() const {
        switch (kind_) {
            case Kind::Integer: return static_cast<T>(integer_);
            case Kind::Unsigned: return static_cast<T>(unsigned_);
            case Kind::Real: return static_cast<T>(real_);
            default: return T{};
        }
    }
    std::string_view text() const { return is_string() ? std::string_view(text_, count_) : std::string_view(); }
    std::span<const PlainValue> items() const { return {items_, is_array() ? count_ : 0}; }
    // In key order, a repeated key keeping its last value.
    std::span<const PlainMember> members() const;
    // The member of that key, or none (also for a value that is no object).
    const PlainValue* Find(std::string_view key) const { return Find(key, KeyMark(key)); }
    // The same, the key's mark worked out by the caller.
    const PlainValue* Find(std::string_view key, uint16_t mark) const {
        return keyMarks_ & mark ? FindMarked(key) : nullptr;
    }
    // Of an object, the marks of its keys (KeyMark); of any other value, none.
    uint16_t keyMarks() const { return keyMarks_; }

private:
    friend class PlainBuilder;
    const PlainValue* FindMarked(std::string_view key) const;
    Kind kind_ = Kind::Null;
    uint16_t keyMarks_ = 0;
    uint32_t count_ = 0;
    union {
        bool boolean_;
        int64_t integer_ = 0;
        uint64_t unsigned_;
        double real_;
        const char* text_;
        const PlainValue* items_;
        const PlainMember* members_;
    };
};

struct PlainMember {
    std::string_view key;
    PlainValue value;
};

inline std::span<const PlainMember> PlainValue::members() const { return {members_, is_object() ? count_ : 0}; }

// A document and the block its values live in.
class PlainDocument {
public:
    PlainDocument();
    PlainDocument(PlainDocument&&) noexcept;
    PlainDocument& operator=(PlainDocument&&) noexcept;
    ~PlainDocument();
    const PlainValue& root() const { return root_; }

    // Reads JSON text in one pass, for the plain text layouts are written
    // in (a copy of the text is kept, which strings without escapes view):
    // ASCII strings with the short escapes, numbers a 64-bit integer or
    // a double holds, nesting no deeper than kMaxJsonDepth. None for any
    // other text (faults included), which is then the library parser's to
    // read or to refuse.
    static std::optional<PlainDocument> Read(std::string_view text);
    // The same values as the library's tree holds.
    static PlainDocument From(const nlohmann::json& json);

private:
    friend class PlainBuilder;
    std::unique_ptr<std::pmr::monotonic_buffer_resource> block_;
    PlainValue root_;
};

// The value as the library's tree, for its writer.
nlohmann::json ToJson(const PlainValue& value);

}  // namespace engine
