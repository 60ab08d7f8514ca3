/*
 * Fills the global component registry with the lobby's component types, each under a string name,
 * so that layouts can create them by name.
 */
#include "home/LobbyHomeComponents.h"

#include "engine/Layout.h"
#include "home/ContentsMainView.h"
#include "home/ContentsUIRoot.h"
#include "home/DailyRewardBuff.h"
#include "home/GameOptionAccountPopup.h"
#include "home/LobbyNoticePopup.h"
#include "home/ProfileDeckUI.h"
#include "home/ProfileLeagueUI.h"
#include "home/TemporaryPack.h"
#include "home/UserLevelUpPopup.h"
#include "lobby/scene/LobbyGuideCharacterStand.h"
#include "lobby/scene/LobbyMain.h"

namespace krov {

// The strings are lookup keys, separate from the C++ types: after renaming a class, keep its
// string unless the layouts change with it. Run this before a layout that uses these names is
// loaded, and add new lobby components here.
void RegisterLobbyHomeComponents() {
    auto& registry = engine::ComponentRegistry::Global();
    registry.Register<ContentsUIRoot>("ContentsUIRoot");
    registry.Register<ContentsMainView>("ContentsMainView");
    registry.Register<LobbyNoticePopup>("LobbyNoticePopup");
    registry.Register<DailyRewardBuff>("DailyRewardBuff");
    registry.Register<TemporaryPack>("TemporaryPack");
    registry.Register<UserLevelUpPopup>("UserLevelUpPopup");
    registry.Register<ProfileDeckUI>("ProfileDeckUI");
    registry.Register<ProfileLeagueUI>("ProfileLeagueUI");
    registry.Register<LobbyMain>("LobbyMain");
    registry.Register<LobbyGuideCharacterStand>("LobbyGuideCharacterStand");
    registry.Register<GameOptionAccountPopup>("GameOptionAccountPopup");
}

}  // namespace krov
