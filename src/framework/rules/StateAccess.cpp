#include "framework/rules/RuleSupport.h"

// The client's state records are being brought in; until they are, the
// signed-in account is unknown (no user).

#include "framework/BGMController.h"
#include "framework/ResourceLoader.h"
#include "widgets/ToastMessage.h"

namespace krov::rules {

uint64_t SignedInUserNo() { return 0; }

std::optional<SignedInUserFacts> SignedInUser() { return std::nullopt; }

void ShowToast(const std::string& message, float time, float delay) { ToastMessage::SetMessage(message, time, delay); }

void PlayEffectSound(const std::string& soundPath, const std::string& soundName, float delay) {
    ResourceLoader::PlayEffectSound(soundPath, soundName, false, 1.0f, delay, 0, 1.0f);
}

std::string LobbyMusicName() { return std::string(BGMController::LOBBY); }

}  // namespace krov::rules
