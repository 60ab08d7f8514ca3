#pragma once

namespace krov {

// Makes the test battle panels known to layouts.
void RegisterDevToolsComponents();

}  // namespace krov
