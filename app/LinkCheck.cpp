#include "LinkCheck.h"

#include "battle/field/BattleFieldInterface.h"
#include "battle/field/BattleTutorialDriver.h"
#include "battle/objects/views/BattleAllyAlert.h"
#include "engine/Log.h"
#include "framework/PlatformGameHooks.h"
#include "framework/UpperServices.h"
#include "lobby/login/LoginServices.h"
#include "minigames/ZorpGameLobbyLink.h"
#include "modes/records/BattleRuleDataManager.h"
#include "net/battle/BattleLinkServices.h"
#include "net/http/GameInfoNetManager.h"
#include "net/http/HTTPHandlerBase.h"
#include "net/socket/SocketGameServices.h"
#include "shop/ProductDirecting.h"
#include "shop/ShopView.h"
#include "state/AccountServices.h"
#include "story/tutorial/TutorialLinks.h"

namespace krov {

namespace {

class LinkList {
public:
    template <class Entry>
    void Required(const char* name, const Entry& entry) {
        _links.push_back({name, true, static_cast<bool>(entry)});
    }
    template <class Entry>
    void Optional(const char* name, const Entry& entry) {
        _links.push_back({name, false, static_cast<bool>(entry)});
    }
    std::vector<LinkState> Take() { return std::move(_links); }

private:
    std::vector<LinkState> _links;
};

// Names each entry after its table, as the start-up log shows it.
#define KROV_REQUIRED(table, entry) list.Required(#table "." #entry, table##_.entry)
#define KROV_OPTIONAL(table, entry) list.Optional(#table "." #entry, table##_.entry)

void ListFrameworkLinks(LinkList& list) {
    const UpperServices& UpperServices_ = UpperServices::Get();
    KROV_REQUIRED(UpperServices, uiString);
    KROV_REQUIRED(UpperServices, showToast);
    KROV_REQUIRED(UpperServices, effectSoundSetting);
    KROV_REQUIRED(UpperServices, isBattleLinkConnecting);
    KROV_REQUIRED(UpperServices, isPlayTutorial);
    KROV_REQUIRED(UpperServices, showFixedTopBar);
    KROV_REQUIRED(UpperServices, loadingImages);
    KROV_REQUIRED(UpperServices, loadingImageRotationTime);
    KROV_REQUIRED(UpperServices, releaseBattleField);

    const PlatformGameHooks& PlatformGameHooks_ = PlatformGameHooks::instance();
    KROV_REQUIRED(PlatformGameHooks, signedInUserNo);
    KROV_REQUIRED(PlatformGameHooks, signedInUser);
    KROV_REQUIRED(PlatformGameHooks, shopItemLimit);
    KROV_REQUIRED(PlatformGameHooks, shopItemAbleToGainCount);
    KROV_REQUIRED(PlatformGameHooks, shopItemPack);
    KROV_REQUIRED(PlatformGameHooks, lobbyServerTime);
    KROV_REQUIRED(PlatformGameHooks, requestUserWealthInfo);
}

void ListStoreAndNetLinks(LinkList& list) {
    const AccountServices& AccountServices_ = AccountServices::instance();
    KROV_REQUIRED(AccountServices, removeKingdomData);
    KROV_REQUIRED(AccountServices, joinMessageServerKingdomChannel);
    KROV_REQUIRED(AccountServices, joinMatchmakingServerKingdomChannel);
    KROV_REQUIRED(AccountServices, normalTutorialStep);

    const BattleRuleDataManager& BattleRuleDataManager_ = BattleRuleDataManager::instance();
    KROV_REQUIRED(BattleRuleDataManager, requestBattleRule);

    const GameInfoNetManager& GameInfoNetManager_ = GameInfoNetManager::instance();
    KROV_REQUIRED(GameInfoNetManager, link.sendGameRequest);
    KROV_REQUIRED(GameInfoNetManager, kingdomLink.markKingdomStale);
    KROV_REQUIRED(GameInfoNetManager, kingdomLink.storeKingdom);
    KROV_REQUIRED(GameInfoNetManager, kingdomLink.applyKingdomPoolLists);

    const HTTPErrorActions& HTTPErrorActions_ = HTTPErrorActions::Get();
    KROV_REQUIRED(HTTPErrorActions, refreshShopView);

    const BattleLinkServices& BattleLinkServices_ = BattleLinkServices::Get();
    KROV_REQUIRED(BattleLinkServices, setBattleManager);
    KROV_REQUIRED(BattleLinkServices, makeInGameUserDataList);
    KROV_REQUIRED(BattleLinkServices, setMyMana);
    KROV_REQUIRED(BattleLinkServices, stopBattleTimer);
    KROV_REQUIRED(BattleLinkServices, applyPauseTime);
    KROV_REQUIRED(BattleLinkServices, resetInGameData);
    KROV_REQUIRED(BattleLinkServices, disconnectSocketServers);

    const SocketGameServices& SocketGameServices_ = SocketGameServices::instance();
    KROV_REQUIRED(SocketGameServices, endBattleTimer);
}

void ListFeatureLinks(LinkList& list) {
    const LoginSceneLinks& LoginSceneLinks_ = LoginSceneLinks::Get();
    KROV_REQUIRED(LoginSceneLinks, tearDownConnections);
    KROV_REQUIRED(LoginSceneLinks, clearStoryState);
    KROV_REQUIRED(LoginSceneLinks, restoreTutorial);
    KROV_REQUIRED(LoginSceneLinks, clearDataPools);
    KROV_REQUIRED(LoginSceneLinks, startServerConnections);
    // Resuming a battle after sign-in is not built yet: the start-up scene
    // logs it and goes on to the lobby.
    KROV_OPTIONAL(LoginSceneLinks, resumeBattle);
    KROV_REQUIRED(LoginSceneLinks, setSynopsisNextScene);

    const TutorialLinks& TutorialLinks_ = TutorialLinks::Get();
    KROV_REQUIRED(TutorialLinks, requestTutorialComplete);
    KROV_REQUIRED(TutorialLinks, requestTutorialCardSelect);
    KROV_REQUIRED(TutorialLinks, findTiles);
    KROV_REQUIRED(TutorialLinks, findHandView);
    // The camp and guardian views take no additive colour yet; the
    // highlight finds none and says so in the log.
    KROV_OPTIONAL(TutorialLinks, findGlowPlacements);

    const ZorpGameLobbyLink& ZorpGameLobbyLink_ = ZorpGameLobbyLink::Get();
    KROV_REQUIRED(ZorpGameLobbyLink, showSoftTutorial);
    // The lobby's characters and the ranking lists are not built yet.
    KROV_OPTIONAL(ZorpGameLobbyLink, setLobbyUnitActive);
    KROV_OPTIONAL(ZorpGameLobbyLink, showZorpGameRanking);
    KROV_OPTIONAL(ZorpGameLobbyLink, rankingRowClicked);

    const GrantTopBarLink& GrantTopBarLink_ = GrantTopBarLink::Get();
    KROV_REQUIRED(GrantTopBarLink, showGain);
    KROV_REQUIRED(GrantTopBarLink, refreshAll);

    const ShopViewLobbyLink& ShopViewLobbyLink_ = ShopViewLobbyLink::Get();
    KROV_REQUIRED(ShopViewLobbyLink, showShopTopBar);
    KROV_REQUIRED(ShopViewLobbyLink, showSoftTutorial);
}

// The battle field runs without them; the client installs them all.
void ListBattleLinks(LinkList& list) {
    list.Optional("BattleFieldInterface.Installed", BattleFieldInterface::Installed());
    list.Optional("BattleAllyAlert.Installed", BattleAllyAlert::Installed());
    list.Optional("BattleTutorialDriver.Installed", BattleTutorialDriver::Installed());
}

}  // namespace

std::vector<LinkState> InstalledLinks() {
    LinkList list;
    ListFrameworkLinks(list);
    ListStoreAndNetLinks(list);
    ListFeatureLinks(list);
    ListBattleLinks(list);
    return list.Take();
}

std::vector<std::string> MissingRequiredLinks() {
    std::vector<std::string> missing;
    for (const LinkState& link : InstalledLinks())
        if (link.required && !link.installed) missing.push_back(link.name);
    return missing;
}

bool CheckRequiredLinks() {
    const std::vector<std::string> missing = MissingRequiredLinks();
    for (const std::string& name : missing) engine::Log::Error("Required link missing: " + name);
    return missing.empty();
}

}  // namespace krov
