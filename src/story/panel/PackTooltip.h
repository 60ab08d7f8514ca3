#pragma once

#include <functional>

namespace engine {
class GameObject;
}  // namespace engine

namespace krov {

class BoosterPackDetailInfoTooltip;

// The pack tooltip made under `parent`, shown within it. None without the
// template.
BoosterPackDetailInfoTooltip* CreatePackTooltip(engine::GameObject* parent);

}  // namespace krov
