#include "framework/rules/RuleSupport.h"

// The client's state records and the derived indexes are being brought in;
// until they are, the client's own source knows no signed-in account, no
// holdings, no purchases and no wealth limits.

#include "framework/BGMController.h"
#include "framework/ResourceLoader.h"
#include "widgets/ToastMessage.h"

namespace krov::rules {

namespace {
StateSource& Source() {
    static StateSource source;
    return source;
}
}  // namespace

void SetStateSource(StateSource source) { Source() = std::move(source); }

uint64_t SignedInUserNo() { return Source().signedInUserNo ? Source().signedInUserNo() : 0; }

std::optional<SignedInUserFacts> SignedInUser() {
    return Source().signedInUser ? Source().signedInUser() : std::nullopt;
}

uint64_t HeldWealth(WealthType wealthType) { return Source().heldWealth ? Source().heldWealth(wealthType) : 0; }

std::shared_ptr<const ShopItemPackData> ShopPurchase(int shopItemPackTableNo, bool isEventItem) {
    return Source().shopPurchase ? Source().shopPurchase(shopItemPackTableNo, isEventItem) : nullptr;
}

std::optional<uint64_t> WealthLimit(WealthType wealthType) {
    return Source().wealthLimit ? Source().wealthLimit(wealthType) : std::nullopt;
}

void ShowToast(const std::string& message, float time, float delay) { ToastMessage::SetMessage(message, time, delay); }

void PlayEffectSound(const std::string& soundPath, const std::string& soundName, float delay) {
    ResourceLoader::PlayEffectSound(soundPath, soundName, false, 1.0f, delay, 0, 1.0f);
}

std::string LobbyMusicName() { return std::string(BGMController::LOBBY); }

}  // namespace krov::rules
