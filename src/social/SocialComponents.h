#pragma once

namespace krov {

// Registers the chat, friends and emoticon components for layouts.
void RegisterSocialComponents();

}  // namespace krov
