#pragma once

namespace krov {

// Fills the framework's services from the areas the lobby links: UI texts,
// toasts, the effect volume, the lobby's top bar and the battle link. The
// tutorial's entry comes from the story area (TutorialProcessInfo).
void InstallLobbyFrameworkServices();

}  // namespace krov
