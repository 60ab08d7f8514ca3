#include "Services.h"

#include "BattleWiring.h"
#include "LobbyWiring.h"

#include "cards/CardComponents.h"
#include "engine/Engine.h"
#include "engine/Input.h"
#include "framework/FrameworkComponents.h"
#include "framework/KROVTimer.h"
#include "framework/PlatformComponents.h"
#include "framework/enums/ServiceEnums.h"
#include "lobby/FrameworkServices.h"
#include "lobby/login/LoginServices.h"
#include "lobby/options/OptionComponents.h"
#include "lobby/profile/ProfileComponents.h"
#include "lobby/topbar/TopBarComponents.h"
#include "minigames/MiniGameComponents.h"
#include "net/http/GameInfoNetManager.h"
#include "net/http/HTTPHandlers.h"
#include "net/http/core/ServerTimeManager.h"
#include "modes/ModeComponents.h"
#include "net/socket/SocketServiceHooks.h"
#include "shop/ShopComponents.h"
#include "events/EventComponents.h"
#include "social/SocialComponents.h"
#include "state/StorageUser.h"
#include "story/StoryComponents.h"
#include "story/speech/SpeechSystem.h"
#include "story/synopsis/SynopsisView.h"
#include "story/tutorial/TutorialLinks.h"
#include "story/tutorial/TutorialProcessInfo.h"
#include "widgets/CommonWidgets.h"
#include "widgets/LocalizedWidgets.h"

namespace krov {

namespace {
// The layer popups are moved to.
constexpr int kPopupLayer = 8;
constexpr int kLobbyLayer = 9;
// The start-up scene's steps that belong to the story area.
void InstallLoginSceneLinks() {
    LoginSceneLinks& links = LoginSceneLinks::Get();
    links.clearStoryState = [] {
        SpeechSystem::Clear();
        if (TutorialProcessInfo* tutorial = TutorialProcessInfo::instance()) tutorial->ClearData();
    };
    links.restoreTutorial = [](const int* completedTutorial) {
        TutorialProcessInfo* tutorial = TutorialProcessInfo::instance();
        if (!tutorial) return;
        if (completedTutorial) tutorial->SetNormalTypeTutorialCompleteTableNo(*completedTutorial);
        tutorial->RestoreStoryTypeTutorialCompleteTableNo();
    };
    links.setSynopsisNextScene = [](int nextScene) { SynopsisView::SetNextScene(static_cast<SceneList>(nextScene)); };
}
}  // namespace

void InstallServices(engine::Engine& engine) {
    engine.layers().Define(kPopupLayer, "Popup");
    engine.layers().Define(kLobbyLayer, "LobbyLayer");
    RegisterFrameworkComponents();
    RegisterLocalizedWidgetComponents();
    RegisterCommonWidgetComponents();
    RegisterPlatformComponents();
    RegisterCardComponents();
    RegisterStoryComponents();
    RegisterMiniGameComponents();
    RegisterTopBarComponents();
    RegisterOptionComponents();
    RegisterProfileComponents();
    RegisterShopComponents();
    RegisterEventComponents();
    RegisterModeComponents();
    RegisterSocialComponents();
    ServerTimeManager::InstallLobbyClockHook();
    GameInfoNetManager::InstallWealthRequestHook();
    GameInfoNetManager::InstallBattleRuleHooks();
    GameInfoNetManager::InstallKingdomPoolHooks();
    GameHTTPHandler_Clone::LinkGameInfoNetManager();
    InstallLobbyFrameworkServices();
    TutorialProcessInfo::InstallFrameworkService();
    TutorialLinks::InstallGameServerLinks();
    StorageUser::InstallAccountHooks();
    InstallBattleLinks();
    InstallLobbyLinks();
    InstallSocketServiceHooks();
    InstallLoginSceneLinks();
}

}  // namespace krov
