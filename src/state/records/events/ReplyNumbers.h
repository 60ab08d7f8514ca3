#pragma once

#include <string>

namespace krov {

class HTTPResponse;

// A member that carries a number as a JSON number or as decimal text (times
// in Unix milliseconds); 0 when absent or null. Text that is no number
// fails with HTTPDecodeError, like the wrapper's own scalar reads.
double DecodeDouble(const HTTPResponse& json, const std::string& key);

}  // namespace krov
