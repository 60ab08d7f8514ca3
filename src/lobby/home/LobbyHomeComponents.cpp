/*
 * Registers component classes under string names in the global registry, so it has to run before a
 * layout that names one of them is built.
 */
#include "lobby/home/LobbyHomeComponents.h"

#include "engine/Layout.h"
#include "lobby/home/ContentsMainView.h"
#include "lobby/home/ContentsUIRoot.h"
#include "lobby/home/DailyRewardBuff.h"
#include "lobby/home/GameOptionAccountPopup.h"
#include "lobby/home/LobbyNoticePopup.h"
#include "lobby/home/ProfileDeckUI.h"
#include "lobby/home/ProfileLeagueUI.h"
#include "lobby/home/TemporaryPack.h"
#include "lobby/home/UserLevelUpPopup.h"
#include "lobby/scene/LobbyMain.h"

namespace krov {

void RegisterLobbyHomeComponents() {
    auto& registry = engine::ComponentRegistry::Global();
    // The string is the key and is independent of the C++ name: renaming a class does not change
    // it, while changing the string leaves layouts that use the old one without a match. A new
    // lobby component needs its own entry here.
    registry.Register<ContentsUIRoot>("ContentsUIRoot");
    registry.Register<ContentsMainView>("ContentsMainView");
    registry.Register<LobbyNoticePopup>("LobbyNoticePopup");
    registry.Register<DailyRewardBuff>("DailyRewardBuff");
    registry.Register<TemporaryPack>("TemporaryPack");
    registry.Register<UserLevelUpPopup>("UserLevelUpPopup");
    registry.Register<ProfileDeckUI>("ProfileDeckUI");
    registry.Register<ProfileLeagueUI>("ProfileLeagueUI");
    registry.Register<LobbyMain>("LobbyMain");
    registry.Register<GameOptionAccountPopup>("GameOptionAccountPopup");
}

}  // namespace krov
