#include "framework/rules/RuleSupport.h"

// The client's state records and the sound and toast controllers are being
// brought in; until they are, the signed-in account is unknown (no user),
// toasts and sounds are logged, and the lobby music keeps its built-in name.

#include "framework/Debug.h"

namespace krov::rules {

uint64_t SignedInUserNo() { return 0; }

std::optional<SignedInUserFacts> SignedInUser() { return std::nullopt; }

void ShowToast(const std::string& message, float time, float delay) {
    Debug::Log("[KROVUtil] Toast, " + message + " time= " + std::to_string(time) + " delay= " + std::to_string(delay));
}

void PlayEffectSound(const std::string& soundPath, const std::string& soundName, float delay) {
    Debug::Log("[KROVUtil] EffectSound, " + soundPath + soundName + " delay= " + std::to_string(delay));
}

std::string LobbyMusicName() { return "LobbyBgm"; }

}  // namespace krov::rules
