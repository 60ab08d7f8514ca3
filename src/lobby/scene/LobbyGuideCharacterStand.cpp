#include "lobby/scene/LobbyGuideCharacterStand.h"

#include "lobby/scene/LobbyMain.h"

namespace krov {

void LobbyGuideCharacterStand::Update() {
    LobbyMain* lobby = LobbyMain::instance();
    // Before the first background the lobby's tier is not the player's yet.
    if (!lobby || lobby->lobbyBackgroundDictionary().empty() || _shownTier == lobby->curTier()) return;
    _shownTier = lobby->curTier();
    lobby->SetGuideCharacter(*_shownTier);
}

}  // namespace krov
