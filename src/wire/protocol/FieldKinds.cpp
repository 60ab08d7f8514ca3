/*
 * Supplies the out-of-line Bool and String readers, which forward to the input stream, and two
 * codec failure helpers that throw ProtocolError.
 */
#include "wire/protocol/RecordCodec.h"

namespace krov::proto {

Bool::Value Bool::Read(InputStream& in) { return in.ReadBool(); }

String::Value String::Read(InputStream& in) { return in.ReadString(); }

namespace detail {

void FailReadPastLimit() { throw ProtocolError("Read past max limit"); }
void FailInvalidFieldId() { throw ProtocolError("Invalid field id: 0, something went wrong in the stream"); }

}  // namespace detail

}  // namespace krov::proto
