#pragma once

#include <optional>
#include <string>

#include "engine/Math.h"

namespace engine {
class GameObject;
}

namespace krov {

// The numbered child `no` of `parent` (none without one or without a parent).
engine::GameObject* NumberedChild(const engine::GameObject* parent, int no);
template <class E>
engine::GameObject* NumberedChild(const engine::GameObject* parent, E no) {
    return NumberedChild(parent, static_cast<int>(no));
}

// "#RRGGBB" or "#RRGGBBAA" as table cells write colours; none for anything else.
std::optional<engine::Color> ParseHtmlColor(const std::string& text);

}  // namespace krov
