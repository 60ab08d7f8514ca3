#pragma once

#include "engine/Link.h"

namespace krov {

// What the deck view asks of the lobby around it: the top bar, the 3D lobby
// and its camera.
class DeckViewLobby : public engine::RequiredLink<DeckViewLobby, "DeckViewLobby"> {
public:
    // The top bar in its normal display mode with the user's level.
    virtual void ShowTopBar() = 0;
    // The lobby's 3D scene shows the units of that card row.
    virtual void ShowLobbyUnit(int cardTableNo) = 0;
    // The lobby camera zooms onto the view (true) or back to its origin (false), over 1 s.
    virtual void MoveLobbyCamera(bool focus) = 0;
};

}  // namespace krov
