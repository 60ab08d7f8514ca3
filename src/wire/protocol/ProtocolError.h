#pragma once

// Failures of encoding and decoding protocol records. Records raise them and
// catch none; callers catch ProtocolError at their reply-handler boundary.

#include <stdexcept>
#include <string>

namespace krov::proto {

class ProtocolError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The input ended inside a fixed-width value, or before a length-limited
// record was complete; this error carries no text.
class EndOfStreamError : public ProtocolError {
public:
    EndOfStreamError();
};

// The input ended inside a varint or a boolean.
class InputError : public ProtocolError {
public:
    InputError();
};

// A key carried a group or reserved wire type, which no record can skip.
class UnknownWireTypeError : public ProtocolError {
public:
    explicit UnknownWireTypeError(int wireType);
    int wireType() const { return wireType_; }

private:
    int wireType_;
};

// A required string or nested record was absent when encoding.
class MissingFieldError : public ProtocolError {
public:
    explicit MissingFieldError(std::string field);
    const std::string& field() const { return field_; }

private:
    std::string field_;
};

}  // namespace krov::proto
