#pragma once

#include <string_view>

namespace engine {
class GameObject;
}

namespace krov {

// The first active object of the loaded scenes with this name, searched
// depth first from the roots (the active scene first); none when there is none.
engine::GameObject* FindActiveObjectByName(std::string_view name);

}  // namespace krov
