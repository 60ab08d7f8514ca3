/*
 * Connects two tutorial requests to the game server's network manager; install these links before
 * either request is called.
 */
#include "net/http/GameInfoNetManager.h"
#include "story/tutorial/TutorialLinks.h"

namespace krov {

void TutorialLinks::InstallGameServerLinks() {
    // The row number is widened to an unsigned type, so it must not be negative: -1 would turn
    // into the largest 64-bit value.
    Get().requestTutorialCardSelect = [](int tableNo, std::vector<int> rewardTableNos, std::function<void()> onDone) {
        GameInfoNetManager::instance().RequestTutorialCardSelect(static_cast<uint64_t>(tableNo),
                                                                 std::move(rewardTableNos), std::move(onDone));
    };
    Get().requestTutorialComplete = [](int tutorialTableNo, std::function<void()> onSaved) {
        GameInfoNetManager::instance().RequestTutorialComplete(tutorialTableNo, std::move(onSaved));
    };
}

}  // namespace krov
