/*
 * Keeps one shared link object; Reset() empties it in place, so references stay valid.
 */
#include "minigames/ZorpGameLobbyLink.h"

namespace krov {

ZorpGameLobbyLink& ZorpGameLobbyLink::Get() {
    static ZorpGameLobbyLink link;
    return link;
}

void ZorpGameLobbyLink::Reset() { Get() = ZorpGameLobbyLink(); }

}  // namespace krov
