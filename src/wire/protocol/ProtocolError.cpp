/*
 * Constructors that fix each protocol failure's what() text and keep the offending wire type or
 * field name for callers.
 */
#include "wire/protocol/ProtocolError.h"

#include <utility>

namespace krov::proto {

EndOfStreamError::EndOfStreamError() : ProtocolError("") {}

InputError::InputError() : ProtocolError("Stream ended too early") {}

UnknownWireTypeError::UnknownWireTypeError(int wireType)
    : ProtocolError("Unknown wire type: " + std::to_string(wireType)), wireType_(wireType) {}

// The text never names the field; only field() tells which one was absent.
MissingFieldError::MissingFieldError(std::string field)
    : ProtocolError("Required by proto speci" "fication."), field_(std::move(field)) {}

}  // namespace krov::proto
