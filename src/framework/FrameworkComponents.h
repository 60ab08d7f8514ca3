#pragma once

namespace krov {

// Makes the framework's components known to scene and prefab layouts.
void RegisterFrameworkComponents();

}  // namespace krov
