#pragma once

#include "cards/CardComponents.h"
#include "events/EventComponents.h"
#include "lobby/LobbySceneFixture.h"

namespace lobbytest {

// The shipped Lobby scene with the cards' and the events' components.
class EventLobbyFixture : public LobbySceneFixture {
protected:
    EventLobbyFixture() {
        krov::RegisterCardComponents();
        krov::RegisterEventComponents();
    }
};

}  // namespace lobbytest
