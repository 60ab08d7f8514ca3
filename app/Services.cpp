#include "Services.h"

#include <cstdlib>
#include <utility>

#include "BattleWiring.h"
#include "LobbyWiring.h"

#include "cards/CardComponents.h"
#include "devtools/DevToolsComponents.h"
#include "engine/Engine.h"
#include "engine/Input.h"
#include "events/EventComponents.h"
#include "framework/FrameworkComponents.h"
#include "framework/KROVTimer.h"
#include "framework/PlatformComponents.h"
#include "framework/TapjoyHelper.h"
#include "framework/VideoAdsHelper.h"
#include "kingdom/KingdomComponents.h"
#include "lobby/FrameworkServices.h"
#include "lobby/login/LoginServices.h"
#include "lobby/options/GameOptionController.h"
#include "lobby/options/OptionComponents.h"
#include "lobby/profile/ProfileComponents.h"
#include "lobby/topbar/TopBarComponents.h"
#include "minigames/MiniGameComponents.h"
#include "modes/ModeComponents.h"
#include "net/battle/PVPNetHandler.h"
#include "net/http/GameServerBattleRules.h"
#include "net/http/HTTPHandlers.h"
#include "net/http/UserRequests.h"
#include "net/socket/SocketServiceHooks.h"
#include "platform/Device.h"
#include "platform/MobileAnalyticsService.h"
#include "platform/OfferwallService.h"
#include "platform/RewardedVideoService.h"
#include "rules/LocalAlarms.h"
#include "shop/ShopComponents.h"
#include "shopviews/ShopViewsComponents.h"
#include "social/SocialComponents.h"
#include "state/StorageUserHooks.h"
#include "state/records/modes/GoldRushBattleTicketData.h"
#include "story/StoryComponents.h"
#include "story/StoryOfSignIn.h"
#include "story/tutorial/TutorialProcessInfo.h"
#include "widgets/CommonWidgets.h"
#include "widgets/LocalizedWidgets.h"
#include "widgets/ToastMessage.h"
#include "wire/http/ServerTimeManager.h"

namespace krov {

namespace {
// The layer popups are moved to.
constexpr int kPopupLayer = 8;
constexpr int kLobbyLayer = 9;
// The unit views that card popups preview.
constexpr int kInGameUnitLayer = 10;
// A world's scenario in the lobby, and its panels.
constexpr int kLobbySynopsisLayer = 11;
constexpr int kLobbySynopsisUILayer = 12;
// The field's tiles, whose mask the field's picker is given.
constexpr int kTileLayer = 13;
// How long the headless advert plays, and how long the player looks at the offerwall before closing it.
constexpr float kAdvertSeconds = 2;
constexpr float kOfferwallLookSeconds = 2;

// The headless client's advert and offerwall: an advert is always ready and is watched to its end; the
// offerwall has content for the lobby's placement and answers its requests.
void ConfigureAdvertServices() {
    auto& adverts = platform::RewardedVideoService::Current();
    adverts.SetReady(VideoAdsHelper::REWARDED_VIDEO_ID, true);
    adverts.PlayBy(kAdvertSeconds, platform::RewardedVideoService::ShowResult::Finished);
    auto& offerwall = platform::OfferwallService::Current();
    offerwall.SetContentAvailable(TapjoyHelper::DEFAULT_PLACEMENT_NAME, true);
    offerwall.AnswerBy(kOfferwallLookSeconds);
}

// The headless device has the analytics SDK's dependencies, so its start-up check succeeds.
void ConfigureAnalyticsServices() {
    platform::MobileAnalyticsService::Current().AnswerChecksWith(platform::DependencyStatus::Available);
}

// The headless device is set to the language of the process's locale, which
// the logo scene falls back on when no stored language can be set.
void ConfigureDeviceLanguage() {
    auto tag = platform::Device::LocaleLanguageTag(std::getenv("LC_ALL"), std::getenv("LC_MESSAGES"), std::getenv("LANG"));
    if (tag) platform::Device::SetSystemLanguage(std::move(*tag));
}
}  // namespace

void InstallServices(engine::Engine& engine) {
    engine.layers().Define(kPopupLayer, "Popup");
    engine.layers().Define(kLobbyLayer, "LobbyLayer");
    engine.layers().Define(kInGameUnitLayer, "InGameUnit");
    engine.layers().Define(kLobbySynopsisLayer, "LobbySynopsisLayer");
    engine.layers().Define(kLobbySynopsisUILayer, "LobbySynopsisUILayer");
    engine.layers().Define(kTileLayer, "Tile");
    RegisterFrameworkComponents();
    RegisterLocalizedWidgetComponents();
    RegisterCommonWidgetComponents();
    RegisterPlatformComponents();
    RegisterCardComponents();
    RegisterStoryComponents();
    RegisterMiniGameComponents();
    RegisterKingdomComponents();
    RegisterTopBarComponents();
    RegisterOptionComponents();
    RegisterProfileComponents();
    RegisterShopComponents();
    RegisterShopViewsComponents();
    RegisterEventComponents();
    RegisterModeComponents();
    RegisterSocialComponents();
    RegisterDevToolsComponents();
    WrappingFont::Install();
    LobbyServerClock::Install(std::make_shared<LobbyClockOfServerTime>());
    UserWealthRequest::Install(std::make_shared<WealthRequestOfGameApi>());
    BattleRuleSource::Install(std::make_shared<GameServerBattleRules>());
    GoldRushBattleTicketData::ChargeNotice::Install([](int pushNotificationTableNo, int32_t delayMilliseconds) {
        return KROVUtil::AddLocalPushData(pushNotificationTableNo, delayMilliseconds);
    });
    GameHTTPHandler_Clone::LinkGameInfoNetManager();
    const auto lobby = std::make_shared<LobbyServicesOfFramework>();
    UITexts::Install(lobby);
    LobbyTopBar::Install(lobby);
    LoadingPictures::Install(lobby);
    EffectSoundVolume::Install(lobby);
    ToastDisplay::Install(std::make_shared<ToastOfWidgets>());
    BattleLinkState::Install(std::make_shared<BattleLinkStateOfHandler>());
    TutorialState::Install(std::make_shared<TutorialStateOfStory>());
    SignedInAccount::Install(std::make_shared<AccountOfStorageUser>());
    InstallBattleLinks();
    InstallLobbyLinks();
    SocketServerConnections::Install(std::make_shared<SocketConnectionsOfServers>());
    KingdomChannels::Install(std::make_shared<SocketKingdomChannels>());
    SignInStory::Install(std::make_shared<StoryOfSignIn>());
    ConfigureAdvertServices();
    ConfigureAnalyticsServices();
    ConfigureDeviceLanguage();
}

}  // namespace krov
