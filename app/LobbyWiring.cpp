#include "LobbyWiring.h"

#include "minigames/ZorpGameLobbyLink.h"
#include "state/AccountServices.h"
#include "story/tutorial/TutorialProcessInfo.h"

namespace krov {

void InstallLobbyLinks() {
    ZorpGameLobbyLink::Get().showSoftTutorial = [](int softTutorialNo) {
        if (auto* tutorial = TutorialProcessInfo::instance()) tutorial->ShowSoftTutorial(softTutorialNo, nullptr);
    };
    AccountServices::instance().normalTutorialStep = [] {
        auto* tutorial = TutorialProcessInfo::instance();
        return tutorial ? tutorial->GetNormalTypeCurrentTutorialTableNo() : 0;
    };
}

}  // namespace krov
