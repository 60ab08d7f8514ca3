#pragma once

#include <string_view>

namespace engine {

// JSON from outside (replies, pushes, files) nested deeper than this is
// refused before it is read: the library's writer and our own walks over a
// document recurse once a level, so a deep enough text would end the client
// on its stack. No document the client reads comes near it.
inline constexpr int kMaxJsonDepth = 128;

// Whether the text's arrays and objects nest no deeper than kMaxJsonDepth
// (brackets inside strings do not count). A text that is no JSON passes, for
// its parse to refuse it.
bool JsonDepthWithinLimit(std::string_view text);

}  // namespace engine
