#pragma once

#include "framework/MonoSingleton.h"

namespace krov {

// The lobby's always-visible top bar, shown whenever a full-screen view opens.
class FixedUI : public MonoSingleton<FixedUI> {};

}  // namespace krov
