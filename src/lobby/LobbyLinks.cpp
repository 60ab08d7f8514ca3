#include "lobby/LobbyLinks.h"

namespace krov {

LobbyLinks& LobbyLinks::Get() {
    static LobbyLinks installed;
    return installed;
}

int LobbyLinks::TutorialTableNo() { return Get().normalTutorialTableNo ? Get().normalTutorialTableNo() : 0; }

}  // namespace krov
