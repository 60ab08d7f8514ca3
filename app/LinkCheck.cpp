#include "LinkCheck.h"

#include "battle/field/BattleFieldInterface.h"
#include "battle/field/BattleTutorialDriver.h"
#include "battle/objects/views/BattleAllyAlert.h"
#include "engine/Log.h"
#include "events/EventShopOpening.h"
#include "framework/PlatformGameHooks.h"
#include "framework/TutorialState.h"
#include "framework/UpperServices.h"
#include "lobby/login/LoginServices.h"
#include "modes/menu/BattleMenuPageNeighbours.h"
#include "modes/menu/ModeSoftTutorial.h"
#include "modes/menu/PlayerRankingOpening.h"
#include "net/battle/BattleLinkServices.h"
#include "net/http/GameInfoNetManager.h"
#include "shop/ProductDirecting.h"
#include "shop/ShopView.h"
#include "shopviews/EventShopArenaPassMenu.h"
#include "social/chat/CheatCommandLink.h"
#include "state/KingdomChannels.h"
#include "state/records/modes/BattleRuleDataManager.h"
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

void ListFrameworkLinks(LinkList& list) {
    list.Required("UITexts.Installed", UITexts::Installed());
    list.Required("ToastDisplay.Installed", ToastDisplay::Installed());
    list.Required("EffectSoundVolume.Installed", EffectSoundVolume::Installed());
    list.Required("BattleLinkState.Installed", BattleLinkState::Installed());
    list.Required("LobbyTopBar.Installed", LobbyTopBar::Installed());
    list.Required("LoadingPictures.Installed", LoadingPictures::Installed());
    list.Required("BattleFieldRelease.Installed", BattleFieldRelease::Installed());

    list.Required("SignedInAccount.Installed", SignedInAccount::Installed());
    list.Required("LobbyServerClock.Installed", LobbyServerClock::Installed());
    list.Required("UserWealthRequest.Installed", UserWealthRequest::Installed());
}

void ListStoreAndNetLinks(LinkList& list) {
    list.Required("TutorialState.Installed", TutorialState::Installed());
    list.Required("KingdomChannels.Installed", KingdomChannels::Installed());

    list.Required("BattleRuleSource.Installed", BattleRuleSource::Installed());

    list.Required("GameInfoNetManager.link.sendGameRequest", GameInfoNetManager::instance().link.sendGameRequest);

    list.Required("RunningBattle.Installed", RunningBattle::Installed());
    list.Required("SocketServerConnections.Installed", SocketServerConnections::Installed());
}

void ListFeatureLinks(LinkList& list) {
    list.Required("SignInStory.Installed", SignInStory::Installed());

    list.Required("TutorialBattleScene.Installed", TutorialBattleScene::Installed());

    list.Required("GrantTopBarLink.showGain", GrantTopBarLink::Get().showGain);
    list.Required("GrantTopBarLink.refreshAll", GrantTopBarLink::Get().refreshAll);
    list.Required("ShopViewLobbyLink.Installed", ShopViewLobbyLink::Installed());
    list.Required("EventShopArenaPassMenu.Installed", EventShopArenaPassMenu::Installed());
    list.Required("EventShopOpening.Installed", EventShopOpening::Installed());
    list.Optional("ModeSoftTutorial.Installed", ModeSoftTutorial::Installed());
    list.Required("BattleMenuPageNeighbours.Installed", BattleMenuPageNeighbours::Installed());
    list.Required("PlayerRankingOpening.Installed", PlayerRankingOpening::Installed());
    list.Required("CheatCommandLink.Installed", CheatCommandLink::Installed());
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
