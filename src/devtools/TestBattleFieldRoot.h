#pragma once

#include "engine/Object.h"

namespace krov {

// A component type of the test battle scenes; it holds and does nothing.
class TestBattleFieldRoot : public engine::Component {};

}  // namespace krov
