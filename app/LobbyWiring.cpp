#include "LobbyWiring.h"

#include "engine/Engine.h"
#include "framework/KROVUtil.h"
#include "kingdom/records/KingdomPoolRecords.h"
#include "lobby/login/LoginServices.h"
#include "lobby/topbar/FixedUI.h"
#include "minigames/ZorpGameLobbyLink.h"
#include "modes/records/SeasonSchedules.h"
#include "net/battle/BattleLinkServices.h"
#include "net/battle/PVPNetHandler.h"
#include "net/http/HTTPHandlerBase.h"
#include "net/socket/MatchmakingServerManager.h"
#include "net/socket/MessageServerManager.h"
#include "shop/ProductDirecting.h"
#include "shop/ShopView.h"
#include "state/AccountServices.h"
#include "state/BuffDataManager.h"
#include "story/tutorial/TutorialProcessInfo.h"

namespace krov {

namespace {

// Ends every connection of an earlier sign-in: battle, in-battle data, then
// the two socket servers, forced.
void TearDownConnections() {
    if (auto* battle = PVPNetHandler::instance()) battle->DisconnectServer();
    KROVUtil::ResetInGameData();
    if (auto& disconnect = BattleLinkServices::Get().disconnectSocketServers) disconnect();
}

void StartServerConnections(const std::string& messageServer, const std::string& matchmakingServer) {
    if (auto* message = MessageServerManager::instance()) message->Initialize(messageServer);
    if (auto* matchmaking = MatchmakingServerManager::instance()) matchmaking->Initialize(matchmakingServer);
}

void InstallLoginConnectionLinks() {
    LoginSceneLinks& links = LoginSceneLinks::Get();
    links.tearDownConnections = TearDownConnections;
    links.startServerConnections = StartServerConnections;
    links.clearDataPools = [] {
        KingdomDataPoolManager::instance().ClearAllData();
        BuffDataManager::instance().ClearData();
        LeagueDataManager::instance().ClearAllData();
        WorldRaidDataManager::instance().ClearAllData();
    };
}

// The grant directing flies its gains into the lobby's top bar; a scene
// without the bar (a battle) has nothing to refresh.
FixedUI* SceneTopBar() { return engine::Engine::Current().FindObjectOfType<FixedUI>(); }

void InstallGrantTopBarLink() {
    GrantTopBarLink& link = GrantTopBarLink::Get();
    link.showGain = [](engine::Vec3 startWorldPosition, GrantTopBarLink::Part part) {
        if (FixedUI* topBar = SceneTopBar())
            topBar->UpdateUIDataWithDirection(startWorldPosition, {static_cast<FixedUI::InfoType>(part)});
    };
    link.refreshAll = [] {
        if (FixedUI* topBar = SceneTopBar()) topBar->UpdateUIData();
    };
}

}  // namespace

void InstallLobbyLinks() {
    InstallLoginConnectionLinks();
    InstallGrantTopBarLink();
    ShopViewLobbyLink& shop = ShopViewLobbyLink::Get();
    shop.showShopTopBar = [] {
        if (FixedUI* topBar = SceneTopBar())
            topBar->SetDisplayMode(FixedUI::FixedUIDisplayMode::kNormalWinCard, FixedUI::FixedUIUserInfoType::kUserArenaInfo);
    };
    shop.showSoftTutorial = [](int softTutorialNo) {
        if (auto* tutorial = TutorialProcessInfo::instance()) tutorial->ShowSoftTutorial(softTutorialNo, nullptr);
    };
    // A stale card list reported by the server renews the open shop.
    HTTPErrorActions::Get().refreshShopView = [] {
        if (auto* shop = dynamic_cast<ShopView*>(ContentsUIBase::GetView(UIViewNo::kShopView))) shop->UpdateShop();
    };
    ZorpGameLobbyLink::Get().showSoftTutorial = [](int softTutorialNo) {
        if (auto* tutorial = TutorialProcessInfo::instance()) tutorial->ShowSoftTutorial(softTutorialNo, nullptr);
    };
    AccountServices::instance().normalTutorialStep = [] {
        auto* tutorial = TutorialProcessInfo::instance();
        return tutorial ? tutorial->GetNormalTypeCurrentTutorialTableNo() : 0;
    };
}

}  // namespace krov
