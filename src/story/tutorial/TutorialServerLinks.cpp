#include "net/http/GameInfoNetManager.h"
#include "story/tutorial/TutorialLinks.h"

namespace krov {

void TutorialLinks::InstallGameServerLinks() {
    Get().requestTutorialCardSelect = [](int tableNo, std::vector<int> rewardTableNos, std::function<void()> onDone) {
        GameInfoNetManager::instance().RequestTutorialCardSelect(static_cast<uint64_t>(tableNo),
                                                                 std::move(rewardTableNos), std::move(onDone));
    };
}

}  // namespace krov
