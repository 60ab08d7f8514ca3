/*
 * Connects hooks declared by the shop, the kingdom views, the battle menu, the message server and
 * other areas to the lobby's top bar, chat, tips, tutorial and popups. InstallLobbyLinks gives
 * each hook either a lambda or a shared object that implements its interface. The lambdas and the
 * classes written here look their view up on each call and keep no pointer to it, so they can be
 * installed before any lobby scene exists and stay valid across scene changes. When the view is
 * not there, the call does nothing, so a caller cannot count on its effect.
 */
#include "LobbyWiring.h"

#include <functional>
#include <utility>

#include "cards/info/UserCardInfoPopup.h"
#include "devtools/CheatManager.h"
#include "engine/Engine.h"
#include "framework/Debug.h"
#include "framework/PopupBase.h"
#include "framework/UIScreenNumbers.h"
#include "home/ContentsMainView.h"
#include "home/ContentsUIRoot.h"
#include "home/ProfileNeighboursOfLobby.h"
#include "kingdom/views/CreateKingdomPopup.h"
#include "kingdom/views/KingdomMainView.h"
#include "lobby/topbar/FixedUI.h"
#include "lobby/topbar/TopNotification.h"
#include "modes/menu/BattleMenuPageNeighbours.h"
#include "modes/menu/ModeSoftTutorial.h"
#include "net/socket/MessageServerManager.h"
#include "shop/ProductDirecting.h"
#include "shop/ShopView.h"
#include "shopviews/EventShopPopup.h"
#include "social/chat/ChattingView.h"
#include "social/rankings/PlayerRankingPopup.h"
#include "state/KingdomData.h"
#include "state/KingdomPoolRecords.h"
#include "story/help/GameTips.h"
#include "story/tutorial/TutorialProcessInfo.h"
#include "widgets/KingdomMarkItem.h"

namespace krov {

namespace {

// The grant directing flies its gains into the lobby's top bar; a scene
// without the bar (a battle) has nothing to refresh.
FixedUI* SceneTopBar() { return engine::Engine::Current().FindObjectOfType<FixedUI>(); }

// Holds no state: each call finds its view anew, and without one the request is dropped silently.
class LobbyOfShopView : public ShopViewLobbyLink {
public:
    void ShowShopTopBar() override {
        if (FixedUI* topBar = SceneTopBar())
            topBar->SetDisplayMode(FixedUI::FixedUIDisplayMode::kNormalWinCard, FixedUI::FixedUIUserInfoType::kUserArenaInfo);
    }
    void ShowSoftTutorial(int softTutorialNo) override {
        if (auto* tutorial = TutorialProcessInfo::instance()) tutorial->ShowSoftTutorial(softTutorialNo, nullptr);
    }
    // Takes over the caller's share of the card data and moves it on to the popup; when no popup
    // can be had, that share is simply released.
    void ShowCardInfo(std::shared_ptr<CardData> cardData) override {
        auto* popup = PopupBase::GetPopup<UserCardInfoPopup>(UIPopupNo::kUserCardInfoPopupWithoutButton);
        if (!popup) return;
        popup->OpenPopup(true, false, true);
        popup->SetData(std::move(cardData), nullptr, DeckInfoItem::CardInfoItemType::kNone);
    }
};

class BattleMenuPageOfLobby : public BattleMenuPageNeighbours {
public:
    void SetChattingUIActive(bool isActive) override {
        if (auto* chat = engine::Engine::Current().FindObjectOfType<ChattingView>(true)) chat->SetChattingUIActive(isActive);
    }
    void OpenBattleRuleGameTips() override {
        // The cast covers two cases at once: no popup found, and a popup under this number that is
        // not a GameTipPopup. Both give null and leave the screen as it is.
        if (auto* tips = dynamic_cast<GameTipPopup*>(PopupBase::FindPopup(UIPopupNo::kGameTipPopup)))
            tips->OpenPopupToCategory(GameTipPopup::TipCategory::InGameBattleRule);
    }
    void OpenArenaGuideGameTips() override {
        if (auto* tips = dynamic_cast<GameTipPopup*>(PopupBase::FindPopup(UIPopupNo::kGameTipPopup)))
            tips->OpenPopupToCategory(GameTipPopup::TipCategory::ArenaGuide);
    }
};

class StoryOfModeSoftTutorial : public ModeSoftTutorial {
public:
    bool ShowSoftTutorial(int tableNo, std::function<void()> endAction) override {
        TutorialProcessInfo* tutorial = TutorialProcessInfo::instance();
        // The && keeps a missing tutorial from being called: the result is then false and
        // endAction is destroyed without having run. Otherwise endAction moves to the tutorial,
        // whose own answer is returned.
        return tutorial && tutorial->ShowSoftTutorial(tableNo, std::move(endAction));
    }
};

}  // namespace

void InstallLobbyLinks() {
    // The cast goes by number, not by name: GrantTopBarLink::Part and FixedUI::InfoType must give
    // the same value to the same part. Reordering or inserting an enumerator in just one of them
    // would still compile but refresh the wrong part of the bar. The Refresh hook below depends on
    // the same match.
    GrantTopBarLink::ShowGain::Install([](engine::Vec3 startWorldPosition, GrantTopBarLink::Part part) {
        if (FixedUI* topBar = SceneTopBar())
            topBar->UpdateUIDataWithDirection(startWorldPosition, {static_cast<FixedUI::InfoType>(part)});
    });
    // Passing no list of parts selects the overload for the whole bar, as RefreshAll does below.
    GrantTopBarLink::ShowAllGains::Install([](engine::Vec3 startWorldPosition) {
        if (FixedUI* topBar = SceneTopBar()) topBar->UpdateUIDataWithDirection(startWorldPosition);
    });
    GrantTopBarLink::Refresh::Install([](GrantTopBarLink::Part part) {
        if (FixedUI* topBar = SceneTopBar()) topBar->UpdateUIData({static_cast<FixedUI::InfoType>(part)});
    });
    GrantTopBarLink::RefreshAll::Install([] {
        if (FixedUI* topBar = SceneTopBar()) topBar->UpdateUIData();
    });
    // Captures nothing, so the same lambda can be installed twice: for the kingdom creation popup
    // and for the message server's chat refresh.
    const auto refreshChat = [] {
        if (ChattingView* chat = ChattingView::instance()) chat->RefreshChatView();
    };
    CreateKingdomPopup::ChatRefresh::Install(refreshChat);
    // The banner queue is made on its first notice, in whatever scene it arrives, and keeps it across scenes.
    MessageServerManager_Clone::ScheduledBanner::Install(
        [](uint64_t sequence, int64_t startTime, int64_t endTime, int showCount, const std::string& titleText,
           const std::string& messageText) {
            if (TopNotification* banners = TopNotification::instance())
                banners->SetMessage(sequence, startTime, endTime, showCount, titleText, messageText);
        });
    // The plain banner goes to the same TopNotification as the scheduled one, through the overload
    // without sequence, time window and show count.
    MessageServerManager_Clone::Banner::Install([](const std::string& titleText, const std::string& messageText) {
        if (TopNotification* banners = TopNotification::instance()) banners->SetMessage(titleText, messageText);
    });
    MessageServerManager_Clone::ChatRefresh::Install(refreshChat);
    KingdomMainView::ChatInterface::Install([](bool isActive) {
        if (ChattingView* chat = ChattingView::instance()) chat->SetChattingUIActive(isActive);
    });
    TopBarKingdomMark::Install([](engine::GameObject& mark, uint64_t kingdomNo) {
        auto* item = mark.GetComponent<KingdomMarkItem>();
        if (!item) {
            Debug::LogError("[FixedUI] the kingdom mark part has no KingdomMarkItem");
            return;
        }
        // The mark is first reset to its look without a kingdom, and SetData then runs only if a
        // kingdom was found. Number 0 skips the pool lookup, and a number the pool has no record
        // for ends the same way, so a mark that showed another kingdom before does not keep it.
        item->SetNoKingdomMarkObjectActive();
        if (auto kingdom = kingdomNo == 0 ? nullptr : KingdomDataPoolManager::instance().GetKingdomData(kingdomNo))
            item->SetData(*kingdom);
    });
    // From here on the links take an object instead of a lambda. The three classes written above
    // have no fields, so the single instance installed here can serve any number of calls.
    DeckViewLobby::Install(std::make_shared<LobbyOfDeckView>());
    ProfileNeighbours::Install(std::make_shared<ProfileNeighboursOfLobby>());
    ShopViewLobbyLink::Install(std::make_shared<LobbyOfShopView>());
    EventShopArenaPassMenu::Install(std::make_shared<ArenaPassMenuOfMainView>());
    EventShopOpening::Install(std::make_shared<EventShopOpeningOfPopup>());
    ModeSoftTutorial::Install(std::make_shared<StoryOfModeSoftTutorial>());
    BattleMenuPageNeighbours::Install(std::make_shared<BattleMenuPageOfLobby>());
    PlayerRankingOpening::Install(std::make_shared<PlayerRankingOpeningOfPopups>());
    CheatCommandLink::Install(std::make_shared<ChatCheatCommands>());
}

}  // namespace krov
