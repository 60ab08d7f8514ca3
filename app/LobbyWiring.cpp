#include "LobbyWiring.h"

#include "minigames/ZorpGameLobbyLink.h"
#include "story/tutorial/TutorialProcessInfo.h"

namespace krov {

void InstallLobbyLinks() {
    ZorpGameLobbyLink::Get().showSoftTutorial = [](int softTutorialNo) {
        if (auto* tutorial = TutorialProcessInfo::instance()) tutorial->ShowSoftTutorial(softTutorialNo, nullptr);
    };
}

}  // namespace krov
