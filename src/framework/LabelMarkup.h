#pragma once

#include <string>
#include <string_view>

namespace krov {

// Labels read "[...]" as colour and style codes; text from other players is
// shown as typed by writing every '[' as "[[]", which a label draws as '['.
std::string EscapeLabelMarkup(std::string_view text);

}  // namespace krov
