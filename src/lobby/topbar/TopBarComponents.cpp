/*
 * Ties each name that a layout uses for a top bar component to the C++ type behind it, in the
 * registry shared by the whole program; the string is the lookup key, so renaming a class must
 * leave its string alone.
 */
#include "lobby/topbar/TopBarComponents.h"

#include "engine/Layout.h"
#include "lobby/topbar/FixedUI.h"
#include "lobby/topbar/LeagueOpenAlram.h"
#include "lobby/topbar/KingdomLevelInfoGauge.h"
#include "lobby/topbar/TopNotificationPrefab.h"
#include "lobby/topbar/UserArenaLevelInfoGauge.h"
#include "lobby/topbar/UserLevelInfoGauge.h"

namespace krov {

void RegisterTopBarComponents() {
    auto& registry = engine::ComponentRegistry::Global();
    registry.Register<FixedUI>("FixedUI");
    registry.Register<LeagueOpenAlram>("LeagueOpenAlram");
    registry.Register<UserLevelInfoGauge>("UserLevelInfoGauge");
    registry.Register<UserArenaLevelInfoGauge>("UserArenaLevelInfoGauge");
    registry.Register<KingdomLevelInfoGauge>("KingdomLevelInfoGauge");
    registry.Register<TopNotificationPrefab>("TopNotificationPrefab");
}

}  // namespace krov
