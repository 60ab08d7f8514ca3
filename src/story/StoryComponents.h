#pragma once

namespace krov {

// Registers the story and tutorial components under their layout names.
void RegisterStoryComponents();

}  // namespace krov
