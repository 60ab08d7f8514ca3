#pragma once

#include <functional>

namespace engine {
class GameObject;
}  // namespace engine

namespace krov {

class BoosterPackDetailInfoTooltip;

// The pack tooltip made under `parent`; a press on the parent hides it.
// None without the template.
BoosterPackDetailInfoTooltip* CreatePackTooltip(engine::GameObject* parent);

}  // namespace krov
