/*
 * Runs the lobby's home screen: it finds the scene's widgets by number, binds their clicks, and
 * shows locks, new marks, packs and rewards from the account's stored state. OnInitialize does the
 * binding, then OpenView reaches SetUI, which redraws the screen and starts the popup chain. That
 * chain is a routine that shows promotion, coupon, shop, refund and donation popups one after
 * another, waiting on a shared flag that their close handlers clear. Opening the battle menu page
 * hides the home's panel, and BattleMenuPageClosed brings it back and restarts the chain. Tutorial
 * progress can divert the flow to another view or page, and CloseView stops the running routines.
 */
#include "home/ContentsMainView.h"


#include <algorithm>
#include <chrono>
#include <cmath>
#include <stdexcept>

#include "engine/Engine.h"
#include "engine/Random.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Widgets.h"
#include "events/banners/EventBanners.h"
#include "events/rewards/CouponRewardProcessManager.h"
#include "framework/BGMController.h"
#include "framework/Debug.h"
#include "framework/Enum.h"
#include "framework/KROVTimer.h"
#include "framework/PopupBase.h"
#include "framework/QVConst.h"
#include "framework/QVPlayerPrefs.h"
#include "framework/ResourceLoader.h"
#include "framework/SetLayerComponent.h"
#include "framework/TREE.h"
#include "framework/TableText.h"
#include "framework/TapjoyHelper.h"
#include "framework/TextFormat.h"
#include "framework/TimeSpan.h"
#include "framework/TutorialState.h"
#include "framework/UpperServices.h"
#include "framework/Util.h"
#include "framework/YieldUtil.h"
#include "framework/enums/BattleModeType.h"
#include "framework/enums/EventEnums.h"
#include "framework/enums/GuideEnums.h"
#include "framework/enums/MatchEnums.h"
#include "framework/enums/ServerType.h"
#include "framework/enums/SocialEnums.h"
#include "framework/enums/UnitState.h"
#include "framework/enums/WealthType.h"
#include "home/ContentsMainViewAdditionalPrefab.h"
#include "home/LobbyNoticePopup.h"
#include "lobby/BattleMenuPageBase.h"
#include "lobby/LobbyLinks.h"
#include "lobby/login/ChangeNamePopup.h"
#include "lobby/options/GameOptionSettingPopup.h"
#include "lobby/scene/LobbyMain.h"
#include "lobby/topbar/FixedUI.h"
#include "modes/menu/BattleMenuPage.h"
#include "modes/menu/BattleModeSelectTrans.h"
#include "net/http/HTTPHandlers.h"
#include "net/http/ReplayRequests.h"
#include "net/http/RewardRequests.h"
#include "net/socket/MessageServerManager.h"
#include "rules/DeviceChoices.h"
#include "rules/DisplayTexts.h"
#include "rules/Feedback.h"
#include "rules/ShopPackRules.h"
#include "shop/BoosterPackPage.h"
#include "shop/EventShopPlainList.h"
#include "shop/ProductDirecting.h"
#include "shop/ShopTime.h"
#include "shopviews/ServerEventShopButton.h"
#include "social/chat/ChattingView.h"
#include "social/chat/DonatedCardPopup.h"
#include "state/KingdomData.h"
#include "state/KingdomPoolRecords.h"
#include "state/StorageEvent.h"
#include "state/StorageNotice.h"
#include "state/StorageReplay.h"
#include "state/StorageShop.h"
#include "state/StorageUser.h"
#include "state/UserData.h"
#include "state/records/events/ConnectionRewardData.h"
#include "state/records/events/QuestData.h"
#include "state/records/kingdom/KingdomRankingRecords.h"
#include "state/records/modes/SeasonSchedules.h"
#include "state/records/shop/PackRecords.h"
#include "story/panel/WorldOpenPopup.h"
#include "story/synopsis/SynopsisPlayPopup.h"
#include "story/tutorial/TutorialProcessInfo.h"
#include "tables/battle/LadderTables.h"
#include "tables/battle/StoryTables.h"
#include "tables/battle/TableBattleMode.h"
#include "tables/content/HelpTables.h"
#include "tables/core/TableInitTable.h"
#include "tables/indexes/BattleModeStageData.h"
#include "tables/indexes/GuideIndexes.h"
#include "tables/indexes/TableCustomDataManager.h"
#include "widgets/GainWealthUIDirecting.h"
#include "widgets/effects/EffectComponents.h"
#include "wire/http/ServerTimeManager.h"

namespace krov {

namespace {
// The normal tutorial step from which the kingdoms open.
constexpr int kKingdomOpenTutorialTableNo = 1001;
constexpr int kKingdomLockUIString = 1397;
constexpr int kStoryLockUIString = 807;
constexpr int kLeagueLockUIString = 1257;
// The number of the close button among the children of the battle mode panel, looked up in
// HostBattleModeSelectTrans.
constexpr int kBattleModeSelectCloseButton = 99;

void FailureToast(const std::string& message) {
    KROVUtil::OnToastMessageAndEffectSound(message, std::string(QVConst::EFFECT_SOUND_PATH),
                                           std::string(QVConst::FAIL_SOUND));
}

std::string UI(int no) { return UpperServices::UIString(no); }

// Appends the account number to the key, so two accounts on one device keep separate marks and
// saved days. A key "Day" for user 12 is stored as "Day12". Reads and writes of the same setting
// must both go through this function, or they miss each other.
std::string UserKey(std::string_view key) { return std::string(key) + std::to_string(StorageUser::instance().userNo()); }

// A widget that the scene does not have is held as null throughout this view, and this check lets
// the callers skip testing for it.
void SetActive(engine::GameObject* object, bool active) {
    if (object) object->SetActive(active);
}

// None for an unregistered number, so that a popup of a later area opens nothing until it is there.
PopupBase* RegisteredPopup(UIPopupNo no) {
    try {
        return PopupBase::GetPopup(no);
    } catch (const std::out_of_range&) {
        return nullptr;
    }
}

void OpenRegisteredView(UIViewNo no) {
    if (ContentsUIBase* view = ContentsUIBase::GetView(no)) view->OpenView();
}

// With no handler there is nothing to wait for, so the answer is false and the chain's waiting
// loop ends.
bool IsGameRequestInFlight() {
    const GameHTTPHandler_Clone* handler = GameHTTPHandler::instance();
    return handler && handler->isWaitingForResponse();
}

}  // namespace

// The widgets hang in two numbered levels: the children of the wrapped UI are the groups, and the
// children of a group are its buttons and parts. This finds the group, and GroupMember goes one
// level deeper. The enum values must therefore match the numbers used in the scene, and a number
// that is not there gives null.
engine::GameObject* ContentsMainView::WrappedGroup(WrappedUIParts group) const {
    auto groups = TREE::GetChildList<engine::GameObject>(GetPart<engine::GameObject>(Parts::kWrappedUI));
    return PartOf<engine::GameObject>(groups, static_cast<int>(group));
}

engine::GameObject* ContentsMainView::GroupMember(WrappedUIParts group, int member) const {
    return PartOf<engine::GameObject>(TREE::GetChildList<engine::GameObject>(WrappedGroup(group)), member);
}

// Connects a click to a method of this view. The handler holds a Ref and tests it when the click
// arrives, so a click that outlives the view does nothing. An object that is null or has no button
// is left unbound without an error.
void ContentsMainView::Bind(engine::GameObject* object, void (ContentsMainView::*handler)()) {
    auto* button = object ? object->GetComponent<engine::UIButton>() : nullptr;
    if (!button) return;
    engine::Ref<ContentsMainView> self(this);
    button->onClick.Add([self, handler] {
        if (self) (self.get()->*handler)();
    });
}

// Fills the widget fields from a table that pairs a member pointer with its group and number. It
// has to run before the other binding steps of OnInitialize that read those fields, such as
// BindBoosterPackSlots and HostBattleModeSelectTrans. To add a button that lives in a group, add a
// row here.
void ContentsMainView::BindWidgets() {
    using Field = engine::Ref<engine::GameObject> ContentsMainView::*;
    struct Member {
        Field field;
        WrappedUIParts group;
        int no;
    };
    auto no = [](auto member) { return static_cast<int>(member); };
    using enum WrappedUIParts;
    const Member members[] = {
        {&ContentsMainView::_helpButton, kTopRight, no(TopRight::kHelpButton)},
        {&ContentsMainView::_watchGameButton, kTopRight, no(TopRight::kWatchGameButton)},
        {&ContentsMainView::_rankingMenuButton, kTopRight, no(TopRight::kRainkingInfoButton)},
        {&ContentsMainView::_socialButton, kTopRight, no(TopRight::kSocialButton)},
        {&ContentsMainView::_optionButton, kTopRight, no(TopRight::kOptionButton)},
        {&ContentsMainView::_eventQuestBtn, kTopRight, no(TopRight::kEventQuestButton)},
        {&ContentsMainView::_newsBtn, kTopRight, no(TopRight::kNewsButton)},
        {&ContentsMainView::_offerwallShopBtn, kTopRight, no(TopRight::kOfferwallButton)},
        {&ContentsMainView::_boosterPackPageOpenButton, kBottomLeft, no(BottomLeft::kBoosterPackPageBtn)},
        {&ContentsMainView::_tileDirectingDestination, kBottomLeft, no(BottomLeft::kTileDirectingDestinationParent)},
        {&ContentsMainView::_boosterPackInfoParent, kBottomLeft, no(BottomLeft::kOwnedPackInfo)},
        {&ContentsMainView::_playButton, kBottom, no(Bottom::kPlayButton)},
        {&ContentsMainView::_achievementButton, kBottom, no(Bottom::kAchievementButton)},
        {&ContentsMainView::_deckSettingButton, kBottom, no(Bottom::kDeckSettingButton)},
        {&ContentsMainView::_kingdomButton, kBottom, no(Bottom::kKingdomButton)},
        {&ContentsMainView::_shopButton, kBottom, no(Bottom::kShopButton)},
        {&ContentsMainView::_dailyQuestButton, kBottom, no(Bottom::kDailyQuestButton)},
        {&ContentsMainView::_zorpGameButton, kBottom, no(Bottom::kZorpGameButton)},
        {&ContentsMainView::_costumeShopButton, kBottom, no(Bottom::kCostumeShopButton)},
    };
    // A member that the scene lacks is stored as null, so the fields must be tested before use, as
    // SetActive and Bind do.
    for (const Member& member : members) this->*member.field = GroupMember(member.group, member.no);
    if (engine::GameObject* wrapped = GetPart<engine::GameObject>(Parts::kWrappedUI))
        _wrappedUIParentPanel = wrapped->GetComponent<engine::UIPanel>();

    // Lock overlays are found by name below their button. A button without one gives null, and
    // SetTutorialUI skips it.
    auto lock = [](engine::GameObject* button) { return button ? button->Find("Lock") : nullptr; };
    _dailyQuestLockObject = lock(_dailyQuestButton.get());
    _costumeShopLockObject = lock(_costumeShopButton.get());
    _zorpGameLockObject = lock(_zorpGameButton.get());
    _kingdomLockObject = lock(_kingdomButton.get());

    _mapInfoMenuParent = GetPart<engine::GameObject>(Parts::kMapInfoMenu);
    auto menu = TREE::GetChildList<engine::GameObject>(_mapInfoMenuParent.get());
    _worldInfoButton = PartOf<engine::GameObject>(menu, static_cast<int>(MapInfoMenu::kWorldInfo));
    _arenaLeagueInfoButton = PartOf<engine::GameObject>(menu, static_cast<int>(MapInfoMenu::kLeagueInfo));
    _arenaLeagueInfoLockButton = PartOf<engine::GameObject>(menu, static_cast<int>(MapInfoMenu::kLeagueInfoLock));
    _lobbyBlurBG = GetPart<engine::GameObject>(Parts::kLobbyBlurMode);
    _battleMenuPage = GetPart<BattleMenuPageBase>(Parts::kBattleMenuPage);
    _boosterPackPage = GetPart<BoosterPackPage>(Parts::kBoosterPackPage);
    _wisketSpeech = GetPart<engine::UILabel>(Parts::kWisketSpeechBubble);
    _mabbitSpeech = GetPart<engine::UILabel>(Parts::kMabbitSpeechBubble);
}

// Binds the view's widgets and handlers and puts the screen in its starting state. The order
// matters: BindWidgets fills fields that the later steps read, and the custom tables must be
// fetched before ReadLockThresholds at the end.
void ContentsMainView::OnInitialize() {
    engine::Ref<ContentsMainView> self(this);
    BindWidgets();
    BindMarks();
    BindConnectionReward();
    BindBoosterPackSlots();
    if (_battleMenuPage)
        _battleMenuPage->SetCloseAction([self] {
            if (self) self->BattleMenuPageClosed();
        });
    // The panel takes the page's close for itself and runs the home's handler before redrawing its cards.
    HostBattleModeSelectTrans();

    // The order of this list is the order in which OpenContentsMainViewAdditionalPrefab later
    // shows the overlays: the daily reward buff first, then the temporary pack. They are closed
    // here so that none shows before that routine runs.
    for (Parts overlay : {Parts::kDailyRewardBuff, Parts::kTemporaryPack})
        if (auto* prefab = GetPart<ContentsMainViewAdditionalPrefab>(overlay)) {
            _contentsMainViewAdditionalPrefabList.emplace_back(prefab);
            prefab->Close();
        }

    // SetTileDirecting draws its flying tiles from this pool. Without the pool object in the scene
    // that method returns at once and the tile animation is left out.
    if (engine::GameObject* pool = GetPart<engine::GameObject>(Parts::kTileDirectingObjectPool)) {
        _gainWealthUIDirectingPoolComponent = pool->AddComponent<GainWealthUIDirectingPoolComponent>();
        _gainWealthUIDirectingPoolComponent->Initialize(DIRECTING_OBJECT_NAME, DEFAULT_CREATE_UI_DIRECTING_OBJECT,
                                                        DEFAULT_CREATE_UI_DELTA_VALUE_DIRECTING_OBJECT);
        pool->AddComponent<SetLayerComponent>()->SetLayer("Popup");
    }

    SetActive(_lobbyBlurBG.get(), false);
    if (LobbyMain* lobby = LobbyMain::instance()) lobby->SetActiveBlurCamera(false);

    // The daily quest, costume shop and Zorp game locks start hidden; SetTutorialUI shows them
    // again when the player's story progress is below their limits.
    for (const auto& hidden : {_dailyQuestLockObject, _costumeShopLockObject, _zorpGameLockObject, _kingdomLockObject,
                               _newsBtn, _helpButton, _socialButton, _offerwallShopBtn})
        SetActive(hidden.get(), false);
    HideSpeechBubbles();
    SetActive(_mapInfoMenuParent.get(), false);

    Bind(_playButton.get(), &ContentsMainView::PlayButtonClick);
    Bind(_kingdomButton.get(), &ContentsMainView::KingdomButtonClick);
    Bind(_dailyQuestButton.get(), &ContentsMainView::OpenDailyQuestPopup);
    Bind(_zorpGameButton.get(), &ContentsMainView::OpenZorpGameView);
    Bind(_costumeShopButton.get(), &ContentsMainView::OpenCostumeShopView);
    // Binds a button to a view or popup given by its enum name. The name is turned into a number
    // at the click, in OpenContentsView or OpenPopup, so a misspelt name does not fail here: the
    // button simply opens nothing. The name is captured by value because the handler outlives this
    // call.
    auto bindName = [&](engine::GameObject* object, std::string name, bool isView) {
        auto* button = object ? object->GetComponent<engine::UIButton>() : nullptr;
        if (!button) return;
        button->onClick.Add([self, name, isView] {
            if (!self) return;
            if (isView)
                self->OpenContentsView(name);
            else
                self->OpenPopup(name);
        });
    };
    bindName(_deckSettingButton.get(), "kDeckView", true);
    bindName(_achievementButton.get(), "kAchievementsView", true);
    bindName(_shopButton.get(), "kShopView", true);
    bindName(_helpButton.get(), "kHelpPopup", false);
    bindName(_socialButton.get(), "kSocialPopup", false);
    Bind(_watchGameButton.get(), &ContentsMainView::OpenRecordRoom);
    Bind(_rankingMenuButton.get(), &ContentsMainView::RankingButtonClick);
    Bind(_optionButton.get(), &ContentsMainView::OpenOptionPopup);
    Bind(_eventQuestBtn.get(), &ContentsMainView::OpenEventPopup);
    Bind(_newsBtn.get(), &ContentsMainView::OpenNews);
    Bind(_offerwallShopBtn.get(), &ContentsMainView::OpenOfferwall);
    Bind(_boosterPackPageOpenButton.get(), &ContentsMainView::OpenBoosterPage);
    Bind(_worldInfoButton.get(), &ContentsMainView::OpenWorldInfoPage);
    Bind(_arenaLeagueInfoButton.get(), &ContentsMainView::OpenLeagueInfoPage);
    Bind(_arenaLeagueInfoLockButton.get(), &ContentsMainView::LeagueInfoLockButtonClick);
    Bind(PartOf<engine::GameObject>(TREE::GetChildList<engine::GameObject>(_mapInfoMenuParent.get()),
                                    static_cast<int>(MapInfoMenu::kCloseBackground)),
         &ContentsMainView::CloseMapInfoMenu);
    BindEventBanners();
    if (engine::GameObject* object = GroupMember(WrappedUIParts::kTopRight, static_cast<int>(TopRight::kServerEventShopButton)))
        if (auto* eventShop = object->GetComponent<ServerEventShopButton>()) {
            eventShop->Initialize();
            _serverEventShopButton = engine::Ref<ServerEventShopButton>(eventShop);
        }
    Bind(GetPart<engine::GameObject>(Parts::kMapInfoMenuOpenButton), &ContentsMainView::PlayGuideUnitSound);

    if (TapjoyHelper* offerwall = TapjoyHelper::instance()) offerwall->Init({});
    // Decides whether the first UpdateFixedUI animates the wealth gained in play or just writes
    // the new figures. UpdateFixedUI clears the flag after animating.
    _isShowInGameWealthDirection = StorageUser::instance().SetUserInGameWealthRecordData();
    _productDirectingComponent = gameObject().AddComponent<ProductDirectingComponent>();
    _tutorialSectionTableNoCustomData =
        TableCustomDataManager::GetTableCustomData<TableCustomDataManager::TutorialSectionTableNoData>(
            TableCustomDataManager::kTutorialSectionTableNoData);
    _battleModeStageCustomTableData = TableCustomDataManager::GetTableCustomData<TableCustomDataManager::BattleModeStageData>(
        TableCustomDataManager::kBattleModeStageData);
    // Must follow the fetch of the battle mode stage data, because the Zorp game limit is read
    // from it.
    ReadLockThresholds();
}

// Both banners are optional. A banner that the scene has is initialized before its click action is
// set, and its content comes later from SetEventBanners.
void ContentsMainView::BindEventBanners() {
    engine::Ref<ContentsMainView> self(this);
    engine::GameObject* shop = GroupMember(WrappedUIParts::kLeft, static_cast<int>(Left::kEventShopBanner));
    engine::GameObject* quest = GroupMember(WrappedUIParts::kLeft, static_cast<int>(Left::kEventQuestBanner));
    _eventShopBanner = shop ? shop->GetComponent<EventShopBannerScrollComponent>() : nullptr;
    _eventQuestBanner = quest ? quest->GetComponent<EventQuestBannerScrollComponent>() : nullptr;
    if (_eventShopBanner) {
        _eventShopBanner->Initialize();
        _eventShopBanner->SetEventBannerClickAction([self] {
            if (self) self->OpenEventShopPopup();
        });
    }
    if (_eventQuestBanner) {
        _eventQuestBanner->Initialize();
        _eventQuestBanner->SetEventBannerClickAction([self] {
            if (self) self->OpenEventPopup();
        });
    }
}

// The banners depend on the highest tier the player has reached, not the current one, so dropping
// back a tier does not hide them. With a highest tier of 1 both are hidden, and from 2 they are
// filled. Missing user data counts as hidden.
void ContentsMainView::SetEventBanners() {
    const auto me = StorageUser::instance().userData();
    const bool isShown = me && static_cast<int>(me->maxTier()) > 1;
    // The casts give both pointers the same base type, which the braced list needs for its element
    // type to be deduced.
    for (EventBannerScrollComponentBase* banner : {static_cast<EventBannerScrollComponentBase*>(_eventShopBanner.get()),
                                                   static_cast<EventBannerScrollComponentBase*>(_eventQuestBanner.get())}) {
        if (!banner) continue;
        if (isShown)
            banner->SetData();
        else
            banner->gameObject().SetActive(false);
    }
}

// Finds the mark objects below their buttons by name and files them by button, so the
// SetTopRightMenuNewIcon and SetBottomMenuNewIcon loops can switch them without knowing the
// fields. It looks the buttons up by number itself and does not depend on the fields set by
// BindWidgets.
void ContentsMainView::BindMarks() {
    auto mark = [this](WrappedUIParts group, int button, const char* name) -> engine::GameObject* {
        engine::GameObject* member = GroupMember(group, button);
        return member ? member->Find(name) : nullptr;
    };
    auto topRight = [&](TopRight button) { return mark(WrappedUIParts::kTopRight, static_cast<int>(button), "NewMark"); };
    auto bottom = [&](Bottom button, const char* name = "NewMark") {
        return mark(WrappedUIParts::kBottom, static_cast<int>(button), name);
    };
    _deckNewMark = bottom(Bottom::kDeckSettingButton);
    _kingdomNewMark = bottom(Bottom::kKingdomButton);
    _shopNewMark = bottom(Bottom::kShopButton);
    _shopTempNewSpecialMark = bottom(Bottom::kShopButton, "TempNewSpecialMark");
    _costumeShopNewMark = bottom(Bottom::kCostumeShopButton);
    _dailyQuestNewMark = bottom(Bottom::kDailyQuestButton);
    _dailyQuestRewardMark = bottom(Bottom::kDailyQuestButton, "RewardMark");
    _achievementNewMark = bottom(Bottom::kAchievementButton);
    _optionButtonNewMark = topRight(TopRight::kOptionButton);
    _eventQuestNewMark = topRight(TopRight::kEventQuestButton);
    _watchGameNewMark = topRight(TopRight::kWatchGameButton);
    _rankingNewMark = topRight(TopRight::kRainkingInfoButton);
    _socialNewMark = topRight(TopRight::kSocialButton);
    _topRightMenuNewMarkObjectDictionary = {{TopRight::kWatchGameButton, _watchGameNewMark},
                                            {TopRight::kRainkingInfoButton, _rankingNewMark},
                                            {TopRight::kSocialButton, _socialNewMark},
                                            {TopRight::kOptionButton, _optionButtonNewMark},
                                            {TopRight::kEventQuestButton, _eventQuestNewMark}};
    // Two marks stay out of this map. The daily quest button has its own map, because it chooses
    // between a new mark and a reward mark, and the shop's special mark is switched inside
    // CheckBottomMenuNewIcon.
    _bottomMenuNewMarkObjectDictionary = {{Bottom::kDeckSettingButton, _deckNewMark},
                                          {Bottom::kKingdomButton, _kingdomNewMark},
                                          {Bottom::kShopButton, _shopNewMark},
                                          {Bottom::kAchievementButton, _achievementNewMark},
                                          {Bottom::kCostumeShopButton, _costumeShopNewMark}};
    _dailyQuestMarkObjectDictionary = {{DailyQuestMarkType::kNew, _dailyQuestNewMark},
                                       {DailyQuestMarkType::kReward, _dailyQuestRewardMark}};
}

// Binds the reward button, its icon and its countdown. The countdown closes a loop:
// SetConnectionRewardButton starts the timer, and the end action calls SetConnectionRewardButton
// again to work out the next state.
void ContentsMainView::BindConnectionReward() {
    auto parts = TREE::GetChildList<engine::GameObject>(
        GroupMember(WrappedUIParts::kConnectionRewardTrans, static_cast<int>(ConnectionRewardParts::kConnectionRewardButton)));
    _connectionRewardButton = GroupMember(WrappedUIParts::kConnectionRewardTrans,
                                          static_cast<int>(ConnectionRewardParts::kConnectionRewardButton));
    Bind(_connectionRewardButton.get(), &ContentsMainView::OpenConnectionRewardInfoPopup);
    _connectionRewardGetIcon = PartOf<engine::GameObject>(parts, static_cast<int>(ConnectionRewardButtonParts::kGetRewardIcon));
    engine::GameObject* timer = PartOf<engine::GameObject>(parts, static_cast<int>(ConnectionRewardButtonParts::kTimer));
    // Without the timer object the button and icon still work. SetConnectionRewardButton tests the
    // timer and label before using them, so it just shows no countdown.
    if (!timer) return;
    _connectionRewardTimerLabel = timer->GetComponent<engine::UILabel>();
    _connectionRewardTimer = timer->AddComponent<KROVTimer>();
    engine::Ref<ContentsMainView> self(this);
    _connectionRewardTimer->SetTimerAction([self](TimeSpan remaining) {
        if (self) self->ConnectionRewardTimerAction(remaining);
    });
    _connectionRewardTimer->SetTimeEndAction([self] {
        if (self) self->ConnectionRewardTimerEndAction();
    });
}

void ContentsMainView::ConnectionRewardTimerAction(TimeSpan remaining) {
    if (_connectionRewardTimerLabel) _connectionRewardTimerLabel->SetText(KROVUtil::GetDisplayTimeSimpleString(remaining));
}

void ContentsMainView::ConnectionRewardTimerEndAction() { SetConnectionRewardButton(); }

// Files the pack sprites and the button's state objects under their child numbers.
// SetBoosterPackInfo takes a sprite's number as the pack slot it shows, so the numbering in the
// scene decides which pack appears where.
void ContentsMainView::BindBoosterPackSlots() {
    auto slots = TREE::GetChildList<engine::GameObject>(_boosterPackInfoParent.get());
    for (auto& [no, slot] : slots)
        if (auto* sprite = slot->GetComponent<engine::UISprite>()) _boosterPackInfoDic[no] = sprite;
    auto actions = TREE::GetChildList<engine::GameObject>(_boosterPackPageOpenButton.get());
    for (auto& [no, action] : actions) _boosterPackActionObtList[static_cast<BoosterPackBtnActionPart>(no)] = action;
}

// Picks the slot picture for a pack. A null pack or one with a table number of 0 or less is an
// empty slot. Normal and huge packs of a material share a picture, and a pack type without a case
// gets the free pack's picture, so a new type needs a case here to look different.
std::string ContentsMainView::GetOwnedPackSimpleImageName(const BoosterData* boosterData) {
    if (!boosterData || boosterData->tableNo() <= 0) return "lobby_pack_non_slot";
    switch (boosterData->GetBoosterType()) {
        case WealthType::SilverPack: case WealthType::SilverHugePack: return "lobby_pack_silver_slot";
        case WealthType::GoldPack: case WealthType::GoldHugePack: return "lobby_pack_gold_slot";
        case WealthType::DiamondPack: case WealthType::DiamondHugePack: return "lobby_pack_diamond_slot";
        case WealthType::LegendPack: return "lobby_pack_legend_slot";
        case WealthType::HeroPack: return "lobby_pack_hero_slot";
        case WealthType::UniquePack: return "lobby_pack_ultmate_slot";
        case WealthType::BronzePack: case WealthType::BronzeHugePack: return "lobby_pack_bronze_slot";
        default: return "lobby_pack_free_slot";
    }
}

// Gives each slot its picture. Numbers from 1 up to AdsSlotInfo are accepted: AdsSlotInfo itself
// stands for the account's first ads slot, and a lower number is used directly as the pack slot
// number. Children numbered outside that range keep the sprite they have.
void ContentsMainView::SetBoosterPackInfo() {
    const StorageUser& user = StorageUser::instance();
    for (auto& [no, sprite] : _boosterPackInfoDic) {
        if (!sprite || no < 1 || no > static_cast<int>(BoosterPackInfoParts::AdsSlotInfo)) continue;
        const auto pack = no == static_cast<int>(BoosterPackInfoParts::AdsSlotInfo) ? user.GetAdsSlotBoosterPackData(1)
                                                                                   : user.GetBoosterPackData(no);
        sprite->spriteName = GetOwnedPackSimpleImageName(pack.get());
    }
}

// Switches the state objects of the booster button off and then turns one on: HasOpenAction when
// the account has a pack to open, otherwise Empty. Clearing them first keeps two states from
// showing together.
engine::Routine ContentsMainView::SetBoosterPackState() {
    for (auto& [part, action] : _boosterPackActionObtList) SetActive(action.get(), false);
    const auto shown = StorageUser::instance().HasBoosterPackOpenCheck() ? BoosterPackBtnActionPart::HasOpenAction
                                                                         : BoosterPackBtnActionPart::Empty;
    if (auto it = _boosterPackActionObtList.find(shown); it != _boosterPackActionObtList.end())
        SetActive(it->second.get(), true);
    co_return;
}

void ContentsMainView::RestartBoosterPackState() {
    StopRoutine(BOOSTER_PACK_STATE_ROUTINE);
    StartRoutine(SetBoosterPackState(), BOOSTER_PACK_STATE_ROUTINE);
}

// Works out the reward button afresh from the account's data. No data hides the button. A reward
// that can be taken plays the icon's animation and hides the countdown. A reward still to come
// counts down to its time, and when the rewards have been received the count runs to the next
// reset instead.
void ContentsMainView::SetConnectionRewardButton() {
    // The old countdown is stopped before anything else, because several paths below return
    // without starting a new one and its end action would call this method again.
    if (_connectionRewardTimer) _connectionRewardTimer->StopTimer();
    SetActive(_connectionRewardButton.get(), false);
    const auto& reward = StorageUser::instance().connectionRewardData();
    if (!reward) return;
    SetActive(_connectionRewardButton.get(), true);
    auto* tweener = _connectionRewardGetIcon ? _connectionRewardGetIcon->GetComponent<engine::UITweener>() : nullptr;
    // Starts as the reset time, which holds when the rewards have all been received. The branch
    // for a reward that is not ready yet replaces it with the reward's own time.
    int64_t countdownTo = reward->nextResetTime();
    if (reward->hasReceivedAllRewards()) {
        SetActive(_connectionRewardGetIcon.get(), false);
    } else {
        SetActive(_connectionRewardGetIcon.get(), true);
        if (reward->IsRewardReceivePossible()) {
            if (tweener) {
                tweener->SetEnabled(true);
                tweener->ResetToBeginning();
                tweener->PlayForward();
            }
            if (_connectionRewardTimerLabel) _connectionRewardTimerLabel->gameObject().SetActive(false);
            // A reward waiting to be taken needs no countdown. The timer stays stopped until this
            // method runs again, for example when the info popup closes.
            return;
        }
        if (tweener) tweener->SetEnabled(false);
        countdownTo = reward->rewardTime();
    }
    if (!_connectionRewardTimer) return;
    if (_connectionRewardTimerLabel) _connectionRewardTimerLabel->gameObject().SetActive(true);
    const DateTime end = DateTime::FromUnixMilliseconds(countdownTo);
    // A countdown already over would end at once, back here, and again without
    // end (the reset time passes while the player waits in the lobby): it shows
    // no time left until the next refresh of the reward brings a new time.
    if (Util::IsTimeOver(end, _connectionRewardTimer->GetCurrentTime())) {
        ConnectionRewardTimerAction(TimeSpan());
        return;
    }
    _connectionRewardTimer->StartTimer(end, 0);
}

void ContentsMainView::OpenConnectionRewardInfoPopup() {
    PopupBase* popup = RegisteredPopup(UIPopupNo::kConnectionRewardInfoPopup);
    if (!popup) return;
    engine::Ref<ContentsMainView> self(this);
    // Closing the popup reads the reward state again, so the button does not keep showing the
    // state from before the popup opened.
    popup->SetCloseAfterFunc([self] {
        if (self) self->SetConnectionRewardButton();
    });
    popup->OpenPopup(false, true, true);
}

// Updates the marks of the listed buttons and leaves other buttons' marks as they are. A button
// without an entry in the map is passed over.
void ContentsMainView::SetTopRightMenuNewIcon(const std::vector<TopRight>& members) {
    for (TopRight member : members) {
        auto it = _topRightMenuNewMarkObjectDictionary.find(member);
        if (it != _topRightMenuNewMarkObjectDictionary.end()) SetActive(it->second.get(), CheckTopRightMenuNewIcon(member));
    }
}

void ContentsMainView::SetBottomMenuNewIcon(const std::vector<Bottom>& members) {
    // Cleared before the loop, because CheckBottomMenuNewIcon turns this mark on while the loop
    // runs; clearing it afterwards would wipe out the result.
    SetActive(_shopTempNewSpecialMark.get(), false);
    for (Bottom member : members) {
        if (member == Bottom::kDailyQuestButton) {
            SetDailyQuestMarkIcon();
            continue;
        }
        const bool isNew = CheckBottomMenuNewIcon(member);
        auto it = _bottomMenuNewMarkObjectDictionary.find(member);
        if (it != _bottomMenuNewMarkObjectDictionary.end()) SetActive(it->second.get(), isNew);
    }
}

// Tells whether a button at the top right has something new. A button without a case gets false,
// and SetTopRightMenuNewIcon then switches its mark off.
bool ContentsMainView::CheckTopRightMenuNewIcon(TopRight member) const {
    constexpr int kNickNameTutorialNo = 950;
    const StorageUser& user = StorageUser::instance();
    switch (member) {
        case TopRight::kOptionButton:
            // Points the player to the name change in the options. It applies after tutorial step
            // 950, where ProcessTutorialAddtionalAction offers the name popup, and while the name
            // has not been changed. At step 951 with a count of 0 the mark shows; at step 950 the
            // patch note decides.
            if (LobbyLinks::TutorialTableNo() > kNickNameTutorialNo && user.nickNameChangeCount() < 1) return true;
            return StorageNotice::instance().currPatchNoteNo() != user.lastRewardPatchNoteNo();
        case TopRight::kWatchGameButton:
            return StorageReplay::instance().isNewReplay();
        default:
            return false;
    }
}

// Answers for the bottom row as CheckTopRightMenuNewIcon does for the top right. It is not const
// in meaning either: the shop case switches the special mark itself, so asking about the shop
// changes the screen.
bool ContentsMainView::CheckBottomMenuNewIcon(Bottom member) {
    const StorageUser& user = StorageUser::instance();
    switch (member) {
        case Bottom::kAchievementButton:
            return user.HasGetReceiveAbleQuestDataByQuestType(QuestType::Achievement);
        case Bottom::kDeckSettingButton:
            // Four things can light the deck's mark: a card that can be upgraded, entries in the
            // account's saved lists of new cards and new specials, and a card reward to collect.
            // The first that holds ends the test.
            return user.HasUpgradePossibleCard() || !QVPlayerPrefs::GetList(UserKey(QVConst::NEW_CARD_LIST)).empty() ||
                   !QVPlayerPrefs::GetList(UserKey(QVConst::NEW_SPECIAL_LIST)).empty() || user.HasCardReceivableReward();
        case Bottom::kKingdomButton:
            return IsKingdomNew();
        case Bottom::kShopButton:
            // The special mark takes the place of the ordinary one. Returning false makes
            // SetBottomMenuNewIcon hide the plain mark, so the two do not show together.
            if (StorageShop::instance().isNewSpecialItemPackExposed()) {
                SetActive(_shopTempNewSpecialMark.get(), true);
                return false;
            }
            // Compares the saved day of the month with the server's day. With 14 saved and the
            // server on the 15th, the mark shows. The default of 0 matches no day, so an account
            // with nothing saved gets the mark too.
            return QVPlayerPrefs::GetInt(UserKey(QVConst::SHOP_ENTRANCE_DAY), 0) !=
                   DayOfMonth(ServerTimeManager::instance().GetServerTime(ServerType::kLobby));
        case Bottom::kCostumeShopButton:
            return user.availableSubStoryNo() >= _costumeShopLockLimitStoryNo;
        default:
            return false;
    }
}

// A player outside a kingdom gets no mark. Otherwise there are two reasons for one: a season whose
// number differs from the saved one, or a battle reward to collect. The season is tested first,
// and without a current season the reward alone decides.
bool ContentsMainView::IsKingdomNew() const {
    const auto me = StorageUser::instance().userData();
    const uint64_t kingdomNo = me ? me->GetUserKingdomNo() : 0;
    if (kingdomNo == 0) return false;
    const auto& pool = KingdomDataPoolManager::instance();
    if (const auto season = pool.GetKingdomScheduleData(KingdomBattleScheduleType::Season)) {
        const std::string seen =
            QVPlayerPrefs::GetString(UserKey(QVConst::KINGDOM_SEASON), std::string(QVConst::DEFAULT_START_TIME_TEXT));
        // The last season seen is saved as text, so the current number is turned into text for the
        // comparison.
        if (std::to_string(season->no()) != seen) return true;
    }
    const auto kingdom = pool.GetKingdomData(kingdomNo);
    return kingdom && pool.IsReceivAbleKingdomBattleReward(kingdomNo, StorageUser::instance().userNo(),
                                                           kingdom->kingdomCreatedTime());
}

// Switches both marks off and then turns on the one that GetDailyQuestMarkType names. The type
// kNone has no entry in the map, so it leaves both off.
void ContentsMainView::SetDailyQuestMarkIcon() {
    for (auto& [type, mark] : _dailyQuestMarkObjectDictionary) SetActive(mark.get(), false);
    auto it = _dailyQuestMarkObjectDictionary.find(GetDailyQuestMarkType());
    if (it != _dailyQuestMarkObjectDictionary.end()) SetActive(it->second.get(), true);
}

namespace {
// DailyQuest1 2, then DailyQuest2 7 to DailyQuest15 20.
std::vector<QuestType> DailyQuestTypes() {
    // The first type is added apart because the numbers are not continuous. The loop adds the 14
    // types from 7 to 20, which makes 15 in all, and nothing is added for the gap between 2 and 7.
    std::vector<QuestType> types{QuestType::DailyQuest1};
    for (int type = static_cast<int>(QuestType::DailyQuest2); type <= static_cast<int>(QuestType::DailyQuest15); ++type)
        types.push_back(static_cast<QuestType>(type));
    return types;
}
}  // namespace

// Chooses one mark by rank. Below the story limit there is none, even if quests exist. A reward to
// collect, from a daily quest or the gauge quest, comes before the new mark, which means that an
// unfinished quest is left.
ContentsMainView::DailyQuestMarkType ContentsMainView::GetDailyQuestMarkType() const {
    const StorageUser& user = StorageUser::instance();
    if (user.availableSubStoryNo() < _dailyQuestLockLimitStoryNo) return DailyQuestMarkType::kNone;
    for (QuestType type : DailyQuestTypes())
        if (user.HasGetReceiveAbleQuestDataByQuestType(type)) return DailyQuestMarkType::kReward;
    if (user.HasGetReceiveAbleQuestDataByQuestType(QuestType::GaugeQuest)) return DailyQuestMarkType::kReward;
    return HasAnyNotCompletedDailyQuest() ? DailyQuestMarkType::kNew : DailyQuestMarkType::kNone;
}

bool ContentsMainView::HasAnyNotCompletedDailyQuest() const {
    for (const auto& quest : StorageUser::instance().GetDailyQuestDataList())
        if (!quest->isComplete()) return true;
    return false;
}

// Reads the story limits behind the locks. The two values from the table row are compared with
// availableSubStoryNo, so they act as sub story numbers although their getters speak of a tier. If
// a table is missing, the limits keep the values they already have.
void ContentsMainView::ReadLockThresholds() {
    if (const TableInitTableData* init = TableInitTable::GetData(1)) {
        _dailyQuestLockLimitStoryNo = init->dailyQuestActivationTier();
        _costumeShopLockLimitStoryNo = init->costumeShopActivationTier();
    }
    if (_battleModeStageCustomTableData)
        _zorpGameLockLimitStoryNo = _battleModeStageCustomTableData->GetBattleModeLimitStory(BattleModeType::ZorpGame, 0);
}

void ContentsMainView::UpdateLobbyBGM() {
    if (BGMController* bgm = BGMController::instance()) bgm->SetBGM(KROVUtil::GetLobbyBGMName(), true, 1.0f, true);
}

// Opens the home: music first, then the base view, the offerwall poll, the lobby's units and the
// chat. SetUI comes last, since it may lead away from the home at once through the tutorial or
// start the popup chain.
void ContentsMainView::OpenView() {
    UpdateLobbyBGM();
    StorageUser& user = StorageUser::instance();
    // The flag on the account's store keeps this to one run, so reopening the home does not reset
    // the count to the table's limit.
    if (!user.isTrophyLoseEventShopActivateCountInitied()) {
        user.SetTrophyLoseEventShopCount(TableInitTable::GetTrophyLoseEventShopActivationLimitCount(1));
        user.SetIsTrophyLoseEventShopActivateCountInitied(true);
    }
    ContentsUIBase::OpenView();
    const TapjoyHelper* offerwall = TapjoyHelper::instance();
    if (!offerwall || !offerwall->isAbleTapjoy()) {
        // Stopping the routine of that name first keeps a single poll running however often the
        // view is opened.
        StopRoutine(OFFERWALL_ROUTINE);
        _offerwallCheck = StartRoutine(CheckOfferwallActivation(), OFFERWALL_ROUTINE);
    }
    if (LobbyMain* lobby = LobbyMain::instance()) {
        lobby->SetActiveGuideUnit(true);
        lobby->SetLobbyUnitActive(true);
    }
    if (ChattingView* chat = ChattingView::instance()) chat->SetChattingUIActive(true);
    SetUI();
}

engine::Routine ContentsMainView::CheckOfferwallActivation() {
    for (;;) {
        // The wait comes before the test because OpenView has made the same test just before
        // starting this routine.
        co_await engine::WaitSeconds(OFFERWALL_CHECK_SECONDS);
        const TapjoyHelper* offerwall = TapjoyHelper::instance();
        if (offerwall && offerwall->isAbleTapjoy()) co_return;
    }
}

void ContentsMainView::CloseView() {
    ContentsUIBase::CloseView();
    // Ends the popup chain, the overlay run, the speech bubble loop and the offerwall poll
    // together. Steps the chain had not finished keep their flags unset, so the next opening takes
    // them up again.
    StopAllRoutines();
    if (LobbyMain* lobby = LobbyMain::instance()) lobby->SetActiveGuideUnit(false);
    if (ChattingView* chat = ChattingView::instance()) chat->SetChattingUIActive(false);
}

// ---- Speech bubble ----

void ContentsMainView::SpeechBubbleOnOff(bool isOn) {
    if (isOn) return SetWaitSpeechBubble();
    // Stopping the loop can leave a bubble on the screen, since the loop hides it at its own next
    // step. That is why the bubbles are hidden here as well.
    StopRoutine(SPEECH_BUBBLE_ROUTINE);
    HideSpeechBubbles();
}

void ContentsMainView::HideSpeechBubbles() {
    for (engine::UILabel* label : {_wisketSpeech.get(), _mabbitSpeech.get()})
        if (label) label->gameObject().SetActive(false);
}

// Rebuilds the list of bubbles for the player's present tier and starts the loop from its first
// row. The rows are sorted by their flow number, and the stable sort keeps rows with the same
// number in the order of the sheet.
void ContentsMainView::SetWaitSpeechBubble() {
    // Must come before the list is cleared: the running loop indexes this list and would otherwise
    // go on with an index that is no longer valid.
    StopRoutine(SPEECH_BUBBLE_ROUTINE);
    _waitSpeechBubbleList.clear();
    for (const auto& [no, row] : TableContentsExplanation::GetSheet()) AddWaitSpeechBubbleList(row.get());
    std::stable_sort(_waitSpeechBubbleList.begin(), _waitSpeechBubbleList.end(),
                     [](const TableContentsExplanationData* a, const TableContentsExplanationData* b) {
                         return a->speechBubbleImgFlow() < b->speechBubbleImgFlow();
                     });
    _waitSpeechDataIdx = 0;
    // WaitSpeechBubble reads the row at the current index without a test, so it must not start
    // with an empty list.
    if (!_waitSpeechBubbleList.empty()) StartRoutine(WaitSpeechBubble(), SPEECH_BUBBLE_ROUTINE);
}

// Takes a row of the waiting kind once the player's current tier reaches the row's limit; a limit
// of 3 admits tiers 3 and up. Without user data nothing is added. The list keeps plain pointers,
// so the table's rows must outlive it.
void ContentsMainView::AddWaitSpeechBubbleList(const TableContentsExplanationData* row) {
    const auto me = StorageUser::instance().userData();
    if (!row || !me || row->speechBubbleOnType() != SpeechBubbleImgOnType::Wait) return;
    if (static_cast<int>(me->tier()) >= static_cast<int>(row->speechBubbleTierLimit())) _waitSpeechBubbleList.push_back(row);
}

// Tests a row's condition each time its turn comes, not when the list is built, so a bubble about
// offers or packs follows the state of the moment.
bool ContentsMainView::IsSpeechBubbleShown(const TableContentsExplanationData& row) const {
    using Condition = SpeechBubbleImgConditionType;
    switch (row.speechBubbleImgCondition()) {
        case Condition::LobbyWaitingSpecialOffer:
            return StorageShop::instance().HasCanBuySpecialItemPack();
        case Condition::LobbyWaitingBoosterFull:
            // More than 3 means that the full-slots bubble appears from the fourth pack on.
            return StorageUser::instance().GetBoosterPackCount() > 3;
        case Condition::LobbyWaitingAchievement: case Condition::LobbyWaitingAchievementNotReward:
            return false;
        // The plunder rows need the win-card event, which the lobby never sets.
        case Condition::PlunderModeNormalProgress: case Condition::PlunderModeNormalStart:
        case Condition::PlunderModeHardProgress: case Condition::PlunderModeHardStart:
        case Condition::PlunderModeHellProgress: case Condition::PlunderModeHellStart:
            return _winCardEventData != nullptr;
        default:
            return true;
    }
}

// Plays the rows in turn for as long as the routine lives. A row has a delay and then an exposure
// time: with 2 seconds of delay and 3 of exposure the total is 5, the text appears once t reaches
// 2, and it is hidden when t reaches 5. Rows whose condition fails take no time.
engine::Routine ContentsMainView::WaitSpeechBubble() {
    // The row's settings are lists that may be empty, and this loop uses their first entries. The
    // fallback keeps an empty list from being read.
    auto first = [](const auto& list, auto fallback) { return list.empty() ? fallback : list.front(); };
    while (true) {
        HideSpeechBubbles();
        const TableContentsExplanationData& row = *_waitSpeechBubbleList[static_cast<size_t>(_waitSpeechDataIdx)];
        if (IsSpeechBubbleShown(row)) {
            const float playTime = first(row.speechBubbleImgPlayTimeList(), 0.0f);
            const float total = playTime + first(row.speechBubbleImgExposureList(), 0.0f);
            // A row whose first type is not the text bubble still takes up its time, but nothing
            // is written to the label.
            const bool isText = first(row.speechBubbleImgTypeList(), SpeechBubbleImgType::NONE) == SpeechBubbleImgType::SpeechBubbleImg;
            bool isShown = false;
            for (float t = 0; total > t; t += SPEECH_BUBBLE_TICK) {
                if (isText && t >= playTime && !isShown && _wisketSpeech) {
                    _wisketSpeech->SetText(first(row.speechBubbleImgStringTextList(), std::string()));
                    _wisketSpeech->gameObject().SetLocalPosition(engine::Vec3(
                        first(row.speechBubbleImgXLocationList(), 0.0f), first(row.speechBubbleImgYLocationList(), 0.0f), 0));
                    _wisketSpeech->gameObject().SetActive(true);
                    isShown = true;
                }
                co_await engine::WaitSeconds(SPEECH_BUBBLE_TICK);
            }
        }
        HideSpeechBubbles();
        if (++_waitSpeechDataIdx >= static_cast<int>(_waitSpeechBubbleList.size())) {
            _waitSpeechDataIdx = 0;
            // This wait is reached once a round even if no row was shown. Without it, a list whose
            // conditions all fail would spin without giving control back.
            co_await engine::WaitSeconds(TableInitTable::GetSpeechBubbleImgReExposure(1));
        }
    }
}

// ---- Overlays ----

void ContentsMainView::CheckContentsMainViewAdditionalPrefab() {
    // One run at a time: a second run beside the first would close the overlay that the first is
    // waiting on.
    StopRoutine(OVERLAY_ROUTINE);
    StartRoutine(OpenContentsMainViewAdditionalPrefab(), OVERLAY_ROUTINE);
}

void ContentsMainView::CloseAllContentsMainViewAddtionalPrefab() {
    for (auto& overlay : _contentsMainViewAdditionalPrefabList)
        if (overlay) overlay->Close();
}

// Shows the overlays one after another in the order they were listed in OnInitialize, moving on
// when the current one has closed. An overlay that is not open after Activate is passed at once.
// The entry is tested again after each wait, since its object may be gone by then.
engine::Routine ContentsMainView::OpenContentsMainViewAdditionalPrefab() {
    CloseAllContentsMainViewAddtionalPrefab();
    const auto& overlays = _contentsMainViewAdditionalPrefabList;
    for (size_t i = 0; i < overlays.size(); ++i) {
        if (!overlays[i]) continue;
        overlays[i]->Activate();
        while (overlays[i] && overlays[i]->isOpen()) co_await engine::WaitSeconds(SPEECH_BUBBLE_TICK);
    }
}

// Redraws the home for the account's present state. It is called by OpenView, and its order is
// deliberate: the tutorial comes before the reopening of the battle page, and the popup chain
// comes last.
void ContentsMainView::SetUI() {
    if (FixedUI* topBar = FixedUI::instance()) {
        topBar->SetDisplayMode(FixedUI::FixedUIDisplayMode::kNormal, FixedUI::FixedUIUserInfoType::kUserArenaInfo);
        topBar->UpdateUsingEmoticon();
    }
    // Reset before ShowTutorialMainView, because GoToStoryMode sets it during that call. Resetting
    // it afterwards would lose the tutorial check due when the battle page closes.
    _isFirstTutorialStoryPageSetting = false;
    ShowTutorialMainView(0);
    const auto me = StorageUser::instance().userData();
    LobbyMain* lobby = LobbyMain::instance();
    // Brings in the background of the current tier without a sound. RefreshLobbyData repeats the
    // comparison later and plays the map-change sound if the tiers still differ then.
    if (me && lobby && me->tier() != lobby->curTier()) lobby->SetLobbyPrefab(me->tier());
    SetBoosterPackInfo();
    SetConnectionRewardButton();
    SetTopRightMenuNewIcon({TopRight::kWatchGameButton, TopRight::kOptionButton, TopRight::kEventQuestButton});
    SetBottomMenuNewIcon({Bottom::kDeckSettingButton, Bottom::kKingdomButton, Bottom::kShopButton,
                          Bottom::kDailyQuestButton, Bottom::kAchievementButton, Bottom::kCostumeShopButton});
    RestartBoosterPackState();
    RefreshLobbyData();
    // Reopens the battle page if it was left open when the player went away. GoToStoryMode clears
    // the check, so a page that the tutorial has just opened is not handled here a second time.
    // The next line sets it again for later openings.
    if (_isBattleModePageOpenCheck && BattleMenuPageBase::isPageOpen()) OpenBattleMenuPageLeftOpen();
    _isBattleModePageOpenCheck = true;
    // Started after the step above, because OpenBattleMenuPageLeftOpen asks isChangeMaxTier and
    // the chain clears that state in its first step.
    RestartPopupChain();
}

// Refreshes what depends on the account's tier and events. It runs from SetUI and again when the
// new-arena popup closes; in the second case the tier may differ from the lobby's, and the
// background changes with its sound.
void ContentsMainView::RefreshLobbyData() {
    if (LobbyMain* lobby = LobbyMain::instance()) {
        if (const auto me = StorageUser::instance().userData(); me && me->tier() != lobby->curTier()) {
            lobby->SetLobbyPrefab(me->tier());
            ResourceLoader::PlayEffectSoundFullPath(std::string("effectsound/") + MAP_CHANGE_SOUND, true, 1, 0, 0, 1);
        }
        lobby->SetLobbyUnit(QVPlayerPrefs::GetInt(UserKey(QVConst::SAVE_UNIT), 0));
    }
    SetEventBanners();
    if (_serverEventShopButton) _serverEventShopButton->SetData();
    SetBoosterPackInfo();
}

void ContentsMainView::PlayGuideUnitSound() {
    if (LobbyMain* lobby = LobbyMain::instance()) lobby->OnGuideCharacterSound(lobby->curTier());
}

// Used when the home is drawn and when the battle page closes. The stop comes first so that two
// chains never open popups against each other.
void ContentsMainView::RestartPopupChain() {
    StopRoutine(CHAIN_ROUTINE);
    StartRoutine(OpenContentsMainViewAdditionalPopup(), CHAIN_ROUTINE);
}

// Opens one popup of the chain and ties the waiting flag to its close. It returns false, with the
// flag untouched, if the popup is not registered; a caller may wait on the flag in either case
// without being stuck. Something must clear the flag again, which the close handler does.
bool ContentsMainView::OpenChainPopup(UIPopupNo no, const std::shared_ptr<bool>& isPopupOpen,
                                      std::function<void()> afterClose) {
    PopupBase* popup = RegisteredPopup(no);
    if (!popup) return false;
    *isPopupOpen = true;
    // Set before the popup opens, so that a close during opening still clears the flag. The extra
    // action runs before the flag is cleared, so the chain does not go on until it has finished.
    popup->SetCloseAfterFunc([isPopupOpen, afterClose = std::move(afterClose)] {
        if (afterClose) afterClose();
        *isPopupOpen = false;
    });
    popup->OpenDefaultPopup();
    return true;
}

// Goes through the popups due on the home, one at a time: a promotion, unpaid coupons, a soft
// tutorial, the day's event shop, a payment refund, the overlays and a donated card. Each step
// waits until the shared flag is false. The tutorial steps can end the run early, and steps done
// once are remembered in members of the view.
engine::Routine ContentsMainView::OpenContentsMainViewAdditionalPopup() {
    const std::shared_ptr<const WaitForSeconds> wait = YieldUtil::GetWaitForSeconds(0.1f);
    // Shared between this routine and the close handlers. A handler may run after the routine has
    // been stopped, and the flag it writes to is then still there. A restarted chain makes a new
    // flag, so a late close from the old run cannot release it.
    auto isPopupOpen = std::make_shared<bool>(false);
    engine::Ref<ContentsMainView> self(this);
    StorageUser& user = StorageUser::instance();
    const auto me = user.userData();

    if (me && me->isChangeMaxTier()) {
        // Marked as done before the popups open, so a chain that is restarted while they show does
        // not announce the same promotion twice.
        me->SetChangedMaxTierComplete();
        // If a popup opened, its close handler updates the top bar. The direct call covers the
        // case where none could be opened, so the bar is updated on either path.
        if (!OpenPromotionPopups(me->maxTier(), isPopupOpen)) UpdateFixedUI();
        while (*isPopupOpen) co_await *wait;
    } else {
        UpdateFixedUI();
    }
    // During a tutorial the chain stops here: the overlays may show, but no coupon, shop or
    // donation popup comes up over the tutorial.
    if (TutorialState::Playing()) {
        CheckContentsMainViewAdditionalPrefab();
        co_return;
    }

    if (!_isUnprovidedCouponCheck) {
        while (IsGameRequestInFlight()) co_await *wait;
        *isPopupOpen = true;
        // The coupons found are paid out before the chain goes on. A request
        // that fails is not called back: the chain waits here until the view
        // closes, and the next opening asks again.
        RewardRequests::instance().RequestUnprovidedCoupon([isPopupOpen] {
            // Without the manager there is no payout to wait for, so the flag is cleared at once
            // to let the chain go on.
            CouponRewardProcessManager* coupons = CouponRewardProcessManager::instance();
            if (!coupons) {
                *isPopupOpen = false;
                return;
            }
            coupons->ProcessCoupon([isPopupOpen] { *isPopupOpen = false; });
        });
        while (*isPopupOpen) co_await *wait;
        // Set after the wait, not at the request. A chain that was stopped while waiting therefore
        // asks again on its next run.
        _isUnprovidedCouponCheck = true;
    }
    // A soft tutorial that has started takes over the screen, so the overlays and the remaining
    // popups are left for a later run.
    if (ShowSoftTutorial()) co_return;

    const bool isAboveFirstTier = me && static_cast<int>(me->tier()) > 1;
    if (isAboveFirstTier) {
        const std::string dayKey = UserKey(QVConst::EVENT_SHOP_OPEN_DAY);
        const int today = DayOfMonth(ServerTimeManager::instance().GetServerTime(ServerType::kLobby));
        // Opens the event shop once a day, and only if something in it can be bought. The popup is
        // checked before the day is saved, so an unregistered popup does not use up the day.
        // Saving the day before opening keeps a restarted chain from showing it again.
        if (QVPlayerPrefs::GetInt(dayKey, 0) != today && IsAbleToBuyInPlainEventShopList() &&
            RegisteredPopup(UIPopupNo::kEventShopPopup)) {
            QVPlayerPrefs::SetInt(dayKey, today);
            OpenChainPopup(UIPopupNo::kEventShopPopup, isPopupOpen);
            while (*isPopupOpen) co_await *wait;
        }
        // The popup is opened by the second half of the condition, so it is not touched when there
        // is no refund to receive.
        if (user.HasRewnwalRewardReceiveData() && OpenChainPopup(UIPopupNo::kPaymentRefundPopup, isPopupOpen))
            while (*isPopupOpen) co_await *wait;
    }
    CheckContentsMainViewAdditionalPrefab();

    if (_isShowDonatedCheck) co_return;
    while (true) {
        // Fetched anew on each pass because the manager can disappear during the wait. If it has,
        // the run ends with the donation step still open for the next one.
        MessageServerManager_Clone* messages = MessageServerManager::instance();
        if (!messages) co_return;
        if (messages->isShowDonatedDataSettingComplete()) break;
        co_await *wait;
    }
    const std::optional<ShowDonatedData>& donated = MessageServerManager::instance()->showDonatedData();
    // Nothing was donated, which also settles the step: the flag keeps later runs from waiting for
    // this data again.
    if (!donated) {
        _isShowDonatedCheck = true;
        co_return;
    }
    // The popup is given a pointer into the message manager's own record, so that record must stay
    // until the popup closes. This is why it is reset in the close action and not after SetData.
    // If the popup is not registered, the record stays and a later run tries again.
    if (!OpenChainPopup(UIPopupNo::kDonatedCardPopup, isPopupOpen, [] {
            if (MessageServerManager_Clone* messages = MessageServerManager::instance()) messages->ResetShowDonatedData();
        }))
        co_return;
    if (auto* popup = dynamic_cast<DonatedCardPopup*>(PopupBase::FindPopup(UIPopupNo::kDonatedCardPopup)))
        popup->SetData(&*donated);
    while (*isPopupOpen) co_await *wait;
    _isShowDonatedCheck = true;
}

// Opens the popup for a newly reached tier and hands it the tier. A true result promises that the
// flag will be cleared on closing and that WorldOpenPopupCloseAction will update the top bar.
bool ContentsMainView::OpenWorldOpenPopup(LadderTier tier, const std::shared_ptr<bool>& isPopupOpen) {
    engine::Ref<ContentsMainView> self(this);
    if (!OpenChainPopup(UIPopupNo::kWorldOpenPopup, isPopupOpen, [self] {
            if (self) self->WorldOpenPopupCloseAction();
        }))
        return false;
    if (auto* world = dynamic_cast<WorldOpenPopup*>(PopupBase::FindPopup(UIPopupNo::kWorldOpenPopup)))
        world->SetData(tier);
    return true;
}

// Shows the tier's scenario, if its table row names one, and then the new-arena popup. Without a
// scenario or its popup, the new-arena popup comes at once. True means that a close handler takes
// care of the flag and the top bar; false means that nothing opened and the caller must update the
// bar itself.
bool ContentsMainView::OpenPromotionPopups(LadderTier tier, const std::shared_ptr<bool>& isPopupOpen) {
    const TableLadderTierData* row = TableLadderTier::GetData(static_cast<int>(tier));
    const bool hasScenario = row && KROVUtil::HasStringValue(row->scenarioPrefab());
    auto* synopsis = hasScenario ? dynamic_cast<SynopsisPlayPopup*>(RegisteredPopup(UIPopupNo::kSynopsisPlayPopup)) : nullptr;
    if (!synopsis) return OpenWorldOpenPopup(tier, isPopupOpen);
    engine::Ref<ContentsMainView> self(this);
    // Records a close that happens while the scenario is still being opened. Testing isOpen alone
    // could not tell that case from a scenario that never opened.
    auto closed = std::make_shared<bool>(false);
    *isPopupOpen = true;
    // Passes the wait on from the scenario to the next popup. OpenWorldOpenPopup sets the same
    // flag again, so the chain sees one unbroken wait over both popups.
    synopsis->SetCloseAfterFunc([self, tier, isPopupOpen, closed] {
        *closed = true;
        // Without the new-arena popup nothing is left to wait for.
        if (self && self->OpenWorldOpenPopup(tier, isPopupOpen)) return;
        *isPopupOpen = false;
        if (self) self->UpdateFixedUI();
    });
    synopsis->SetDataWithOpenPopup(tier);
    // Open means the handler will run later, and closed means it has already run and done its
    // work. In both cases nothing is left to do here. If neither holds, the handler is removed and
    // the new-arena popup is tried directly.
    if (synopsis->isOpen() || *closed) return true;
    // A scenario the popup could not show must not hold the chain.
    synopsis->SetCloseAfterFunc({});
    *isPopupOpen = false;
    return OpenWorldOpenPopup(tier, isPopupOpen);
}

void ContentsMainView::WorldOpenPopupCloseAction() {
    UpdateLobbyBGM();
    // The new tier's background, with the map-change sound.
    RefreshLobbyData();
    UpdateFixedUI();
}

// Writes the account's figures to the top bar. If OnInitialize found wealth gained in play, the
// first call animates the gains instead, and the flag is then cleared so that later calls just
// write the figures.
void ContentsMainView::UpdateFixedUI() {
    FixedUI* topBar = FixedUI::instance();
    if (!topBar) return;
    if (!_isShowInGameWealthDirection) {
        topBar->UpdateUIData();
        return;
    }
    uint64_t gold = 0, worldRaidPoint = 0;
    int tile = 0;
    // Fills the three variables with the gains to be shown. A gain of zero starts no animation.
    StorageUser::instance().CheckDeltaInGameWealthRecordData(gold, tile, worldRaidPoint);
    using InfoType = FixedUI::InfoType;
    if (gold != 0)
        topBar->StartForceDirection(InfoType::kGold, WealthType::Gold, gold, 0.75f, engine::Vec3(),
                                    topBar->GetInfoBarWorldPosition(InfoType::kGold));
    if (tile > 0) SetTileDirecting(tile, 0.5f, 0.5f);
    if (worldRaidPoint != 0)
        topBar->StartForceDirection(InfoType::kWorldRaidPoint, static_cast<WealthType>(3000), worldRaidPoint, 0.75f,
                                    engine::Vec3(), topBar->GetInfoBarWorldPosition(InfoType::kWorldRaidPoint));
    _isShowInGameWealthDirection = false;
}

// Sends one tile for each tile gained from a fixed start point to the destination by the booster
// button. The tiles are spread in time over durationTime. For 10 tiles with 0.5 and 0.5 the total
// is 1.0 and the step 0.05, so the first gets a time of 1.0 and the last 0.55.
void ContentsMainView::SetTileDirecting(int gainTileValue, float directingTime, float durationTime) {
    GainWealthUIDirectingPoolComponent* pool = _gainWealthUIDirectingPoolComponent.get();
    // The test for zero or less also protects the division by gainTileValue below.
    if (!pool || gainTileValue <= 0) return;
    const engine::Vec3 start = engine::Vec3(-1, 0, 0) * 0.35f;
    const float total = directingTime + durationTime;
    pool->SetUIDeltaDirectingData(static_cast<uint64_t>(gainTileValue), start, gainTileValue * 0.5f, total, 0);
    const float step = durationTime / static_cast<float>(gainTileValue);
    const engine::Vec3 end = _tileDirectingDestination ? _tileDirectingDestination->position() : engine::Vec3();
    engine::Random& random = engine::Engine::Current().random();
    for (int i = 0; i < gainTileValue; ++i) {
        // Scatters the tiles around the straight path: an upward vector of the drawn length is
        // turned by a random angle, given in degrees and converted to radians. The length grows
        // with the gain, so 10 tiles spread up to about 10 units and 50 tiles up to about 50. At
        // 90 degrees the offset points straight along the x axis.
        const float angle = random.Range(0.0f, 360.0f) * 3.14159265f / 180.0f;
        const float length = static_cast<float>(random.Range(-gainTileValue, gainTileValue));
        const engine::Vec3 offset(-std::sin(angle) * length, std::cos(angle) * length, 0);
        pool->SetUIDirectingData("blueteam_tile", start, end, offset, total - step * static_cast<float>(i), step);
    }
}

// Restores a battle page that was open when the home was left. A running tutorial or a promotion
// still to be announced needs the home itself, so the page is closed in those cases.
void ContentsMainView::OpenBattleMenuPageLeftOpen() {
    BattleMenuPageBase* page = _battleMenuPage.get();
    if (!page) return;
    const auto me = StorageUser::instance().userData();
    if (TutorialState::Playing() || (me && me->isChangeMaxTier())) {
        page->ClosePage();
        return;
    }
    page->OpenPage();
    SetWrappedVisible(false);
    if (LobbyMain* lobby = LobbyMain::instance()) lobby->SetLobbyUnitActive(false);
}

// Connects the battle mode panel to the page and to this view: it can show or hide the home's
// widgets and reports the page's close. It must run after BindWidgets has found the page and after
// OnInitialize has set the page's own close action.
void ContentsMainView::HostBattleModeSelectTrans() {
    engine::GameObject* object = WrappedGroup(WrappedUIParts::kBattleModeSelectTrans);
    auto* trans = object ? object->GetComponent<BattleModeSelectTrans>() : nullptr;
    if (!trans || !_battleMenuPage) return;
    engine::Ref<ContentsMainView> self(this);
    engine::Ref<BattleMenuPageBase> page(_battleMenuPage.get());
    // The page is held by its base type, but this question belongs to BattleMenuPage, hence the
    // cast. A page that is gone or of another type answers false.
    trans->SetBattleMenuPageHasNewMarkActivatedReasonOnlyOne([page](BattleModeType mode) {
        auto* menu = dynamic_cast<BattleMenuPage*>(page.get());
        return menu && menu->HasNewMarkActivatedReasonOnlyOne(mode);
    });
    trans->Initialize(
        [self](bool isVisible) {
            if (self) self->SetWrappedVisible(isVisible);
        },
        [self] {
            if (self) self->BattleMenuPageClosed();
        },
        _battleMenuPage.get());
    // The panel has no way out of its own: its host hides it again.
    engine::Ref<engine::GameObject> panel(object);
    auto parts = TREE::GetChildList<engine::GameObject>(object);
    auto* close = PartOf<engine::GameObject>(parts, kBattleModeSelectCloseButton);
    if (auto* button = close ? close->GetComponent<engine::UIButton>() : nullptr)
        button->onClick.Add([panel] { SetActive(panel.get(), false); });
}

// Undoes what opening the battle page did: the lobby unit and the home's widgets come back, and
// the background is set again for the current tier. It then resumes a tutorial that had sent the
// player to the story, and restarts the popup chain.
void ContentsMainView::BattleMenuPageClosed() {
    LobbyMain* lobby = LobbyMain::instance();
    if (lobby) {
        lobby->SetLobbyUnitActive(true);
        lobby->SetLobbyUnitState(UnitState::Move);
    }
    SetWrappedVisible(true);
    if (const auto me = StorageUser::instance().userData()) {
        const auto prefab = TableLadderTier::GetLobbyResourcePrefab(static_cast<int>(me->tier()));
        if (lobby) lobby->SetLobbyBackgroundPrefab(prefab);
    }
    if (_isFirstTutorialStoryPageSetting) {
        // Cleared before the check, because ShowTutorialCheck can reach GoToStoryMode, which sets
        // it again for the next close.
        _isFirstTutorialStoryPageSetting = false;
        ShowTutorialCheck(0);
    }
    RestartPopupChain();
}

// Sends the player to the story page for the tutorial and leaves two notes. The first makes
// BattleMenuPageClosed look at the tutorial again. The second keeps SetUI from treating the page
// as one left open, which during a tutorial would close it.
void ContentsMainView::GoToStoryMode() {
    BattleModeEnterAction(BattleModeType::Story);
    _isFirstTutorialStoryPageSetting = true;
    _isBattleModePageOpenCheck = false;
}

void ContentsMainView::OpenDeckView() { OpenRegisteredView(UIViewNo::kDeckView); }

// Takes the player to where the normal tutorial continues. A next of 0 stands for the current
// step. Depending on the range the progress lies in, it opens the story page, the deck or the
// costume shop and stops there; outside those ranges it starts the tutorial on the home itself.
// The ranges are tried from top to bottom and the first match wins.
void ContentsMainView::ShowTutorialMainView(int next) {
    TutorialProcessInfo* tutorial = TutorialProcessInfo::instance();
    if (!tutorial || tutorial->isPlayTutorial()) return;
    if (next == 0) next = tutorial->GetNormalTypeCurrentTutorialTableNo();
    SetTutorialUI(next);
    // Without the custom table the upper bound is -1, which lies below the start of the range
    // tested with it.
    const int s13 = _tutorialSectionTableNoCustomData
                        ? _tutorialSectionTableNoCustomData->GetTutorialStartTableNo(TutorialSkipType::Section13)
                        : -1;
    // Takes the range as from and to, while the tutorial's method expects the upper bound first.
    // The test looks at the tutorial's own progress, so changing next below affects the step that
    // is started and not the later range tests.
    auto in = [tutorial](int from, int to) { return tutorial->IsNormalTypeTutorialInclusiveValue(to, from); };
    const StorageUser& user = StorageUser::instance();
    if (in(0, s13)) return GoToStoryMode();
    if (in(903, 950)) return OpenDeckView();
    if (in(1199, 1221)) return GoToStoryMode();
    // With card 42 already in the current deck the step to start becomes 1227, past the deck steps
    // 1222 to 1226. Card 32 and step 1322 work the same way further down.
    if (in(1221, 1227) && user.IsCardTableNoToCurrentDeckInUse(42)) next = 1227;
    if (in(1222, 1226)) return OpenDeckView();
    if (next == 1226) next = 1227;
    if (in(1299, 1316)) return GoToStoryMode();
    if (in(1316, 1322) && user.IsCardTableNoToCurrentDeckInUse(32)) next = 1322;
    if (in(1317, 1321)) return OpenDeckView();
    if (next == 1321) next = 1322;
    if (next == 1358) next = 1360;
    if (in(1351, 1358)) return OpenRegisteredView(UIViewNo::kCostumeShopView);
    if (in(1361, 1400)) return OpenDeckView();
    engine::Ref<ContentsMainView> self(this);
    // The first callback handles the steps that need the home to do something. The second runs
    // with the next section's number and comes back through ShowTutorialCheck, so one section can
    // lead into the next.
    tutorial->StartTutorial(
        next,
        [self](int tableNo, bool isSaveConditionSatisfy, std::function<void(bool)> blocker, std::function<void(bool)> finish) {
            if (self) self->ProcessTutorialAddtionalAction(tableNo, isSaveConditionSatisfy, std::move(blocker), std::move(finish));
        },
        [self](int nextSection) {
            if (self) self->ShowTutorialCheck(nextSection);
        });
}

// Does nothing while the battle page is open, so a tutorial does not start behind it. The soft
// tutorials are tried after the normal one, and ShowSoftTutorial makes its own test for a page or
// popup that the first call may have opened.
void ContentsMainView::ShowTutorialCheck(int next) {
    BattleMenuPageBase* page = _battleMenuPage.get();
    if (page && page->isOpen()) return;
    ShowTutorialMainView(next);
    ShowSoftTutorial();
}

// Shows a lock on the daily quest, costume shop and Zorp game buttons while the player's story
// progress is below the limit. With a limit of 130, progress 129 shows the lock with the name of
// sub story 130, and progress 130 removes it. The top bar's plus buttons become active from step
// 900.
void ContentsMainView::SetTutorialUI(int tutorialTableNo) {
    const int available = StorageUser::instance().availableSubStoryNo();
    for (auto [lock, limit] : {std::pair{_dailyQuestLockObject.get(), _dailyQuestLockLimitStoryNo},
                               {_costumeShopLockObject.get(), _costumeShopLockLimitStoryNo},
                               {_zorpGameLockObject.get(), _zorpGameLockLimitStoryNo}}) {
        if (!lock) continue;
        const bool isLocked = available < limit;
        if (auto* label = isLocked ? lock->GetComponentInChildren<engine::UILabel>(true) : nullptr)
            label->SetText(TableSubStory::GetSubStoryNameText(limit));
        lock->SetActive(isLocked);
    }
    if (FixedUI* topBar = FixedUI::instance()) topBar->SetInfoBarPlusButtonActive(tutorialTableNo > 899);
}

// Does the home's part at certain tutorial steps. It tells the tutorial through the finish action
// whether to continue: true for a step that needs nothing here, false where the home leads
// elsewhere. The finish action is called before another view opens, so the tutorial has its answer
// by then.
void ContentsMainView::ProcessTutorialAddtionalAction(int tableNo, bool /*isSaveConditionSatisfy*/,
                                                      std::function<void(bool)> /*blockerSettingAction*/,
                                                      std::function<void(bool isContinue)> processFinishAction) {
    auto finish = [&](bool isContinue) {
        if (processFinishAction) processFinishAction(isContinue);
    };
    switch (tableNo) {
        case 902: case 1221: case 1316: case 1360:
            finish(false);
            return OpenDeckView();
        case 950:
            // The name popup is offered to a player who has not changed the name yet, and its
            // close resumes the tutorial from the current step. Finish is called with false in any
            // case, with or without the popup.
            if (StorageUser::instance().nickNameChangeCount() < 1)
                if (auto* popup = dynamic_cast<ChangeNamePopup*>(RegisteredPopup(UIPopupNo::kChangeNamePopup))) {
                    engine::Ref<ContentsMainView> self(this);
                    popup->SetCloseAfterFunc([self] {
                        if (self) self->ShowTutorialCheck(0);
                    });
                    popup->SetDataWithOpenPopup(true, false, true, true);
                }
            return finish(false);
        case 1007:
            finish(false);
            return OpenRegisteredView(UIViewNo::kKingdomView);
        case 1227: case 1322:
            finish(false);
            return BattleModeEnterAction(BattleModeType::Story);
        case 1350:
            finish(false);
            return OpenRegisteredView(UIViewNo::kCostumeShopView);
        default:
            return finish(true);
    }
}

// Tries the soft tutorials in order of rank and starts at most one, since the first that returns
// true ends the chain of alternatives. The Plunder and World Raid ones are asked for only while
// their battles are possible. Nothing starts over an open battle page or popup, and the result
// tells the popup chain whether to stop.
bool ContentsMainView::ShowSoftTutorial() {
    BattleMenuPageBase* page = _battleMenuPage.get();
    if ((page && page->isOpen()) || PopupBase::isOpenPopup()) return false;
    TutorialProcessInfo* tutorial = TutorialProcessInfo::instance();
    if (!tutorial) return false;
    engine::Ref<ContentsMainView> self(this);
    auto then = [self](void (ContentsMainView::*action)()) {
        return [self, action] {
            if (self) (self.get()->*action)();
        };
    };
    auto enter = [self](BattleModeType mode) {
        return [self, mode] {
            if (self) self->BattleModeEnterAction(mode);
        };
    };
    return tutorial->ShowSoftTutorial(1, then(&ContentsMainView::OpenZorpGameView)) ||
           tutorial->ShowSoftTutorial(10, then(&ContentsMainView::OpenDeckView)) ||
           (StorageEvent::instance().plunderContents().IsBattlePossible() &&
            tutorial->ShowSoftTutorial(38, enter(BattleModeType::Plunder))) ||
           (WorldRaidDataManager::instance().IsBattlePossible() &&
            tutorial->ShowSoftTutorial(50, enter(BattleModeType::WorldRaid))) ||
           tutorial->ShowSoftTutorial(70, then(&ContentsMainView::OpenDailyQuestPopup));
}

// Changes the panel's transparency and not the active state, so the widgets inside keep their own
// on and off states while hidden and show them again afterwards.
void ContentsMainView::SetWrappedVisible(bool isVisible) {
    if (engine::UIPanel* panel = _wrappedUIParentPanel.get()) panel->SetAlpha(isVisible ? 1.0f : 0.0f);
}

bool ContentsMainView::IsOpenPages() {
    ChattingView* chat = ChattingView::instance();
    BattleMenuPageBase* page = _battleMenuPage.get();
    BoosterPackPage* booster = _boosterPackPage.get();
    return (chat && chat->isChattingOpen()) || (page && (page->isOpen() || page->IsOtherPageOpen())) ||
           (booster && booster->isOpen());
}

// Closes one layer with each call: the chat first, then a page opened on top of the battle page,
// and the battle page itself last.
void ContentsMainView::OpenPagesClose() {
    if (ChattingView* chat = ChattingView::instance(); chat && chat->isChattingOpen()) return chat->CloseChattingView();
    BattleMenuPageBase* page = _battleMenuPage.get();
    if (!page || !page->isOpen()) return;
    if (page->IsOtherPageOpen())
        page->CloseOtherOpendPage();
    else
        page->ClosePage();
}

void ContentsMainView::OpenArenaPassMenuPage() {
    if (BattleMenuPageBase* page = _battleMenuPage.get()) page->OpenArenaPassPage();
}

bool ContentsMainView::IsArenaPassPageOpen() const {
    const BattleMenuPageBase* page = _battleMenuPage.get();
    return page && page->isOpen() && page->IsArenaPassPageOpen();
}

// Chooses between the two modes by story progress. With a limit of 200, progress 199 opens Story
// and 200 opens Plunder. If Plunder has no table row the limit is 0.
void ContentsMainView::PlayButtonClick() {
    const TableBattleModeData* plunder = TableBattleMode::GetDataByType(BattleModeType::Plunder);
    const int limit = plunder ? plunder->battleModeTierLimit() : 0;
    BattleModeEnterAction(StorageUser::instance().availableSubStoryNo() < limit ? BattleModeType::Story
                                                                                : BattleModeType::Plunder);
}

// Opens the battle page in the given mode and saves the mode for the account. The home's widgets
// and the lobby unit are hidden until BattleMenuPageClosed shows them again. Without a page
// nothing is saved or hidden, so the home cannot be left blank.
void ContentsMainView::BattleModeEnterAction(BattleModeType battleModeType) {
    BattleMenuPageBase* page = _battleMenuPage.get();
    if (!page) return;
    QVPlayerPrefs::SetInt(UserKey(QVConst::LAST_ENTERED_BATTLE_MODE), static_cast<int>(battleModeType));
    page->OpenPageWithSpecifiedBattleMode(battleModeType);
    SetWrappedVisible(false);
    if (LobbyMain* lobby = LobbyMain::instance()) lobby->SetLobbyUnitActive(false);
}

// Before tutorial step 1001 a message is shown instead. After that, a member goes to the kingdom's
// own page with its number, and a player without a kingdom goes to the general kingdom view.
void ContentsMainView::KingdomButtonClick() {
    if (LobbyLinks::TutorialTableNo() < kKingdomOpenTutorialTableNo) {
        FailureToast(UI(kKingdomLockUIString));
        return;
    }
    const auto me = StorageUser::instance().userData();
    if (me && me->HasKingdom())
        ContentsUIBase::OpenViewWithSetData(UIViewNo::kKingdomInfoView, static_cast<int64_t>(me->GetUserKingdomNo()));
    else
        OpenRegisteredView(UIViewNo::kKingdomView);
}

// Returns true when the feature is still locked, and the caller must then stop. The message names
// the sub story that opens it. The limit itself counts as open, as in SetTutorialUI, so the lock
// picture and the click agree.
bool ContentsMainView::ToastWhenLocked(int limitStoryNo) const {
    if (StorageUser::instance().availableSubStoryNo() >= limitStoryNo) return false;
    FailureToast(TextFormat::Format(UI(kStoryLockUIString), {TableSubStory::GetSubStoryNameText(limitStoryNo)}));
    return true;
}

void ContentsMainView::OpenZorpGameView() {
    if (!ToastWhenLocked(_zorpGameLockLimitStoryNo)) OpenRegisteredView(UIViewNo::kZorpGameView);
}

void ContentsMainView::OpenCostumeShopView() {
    if (!ToastWhenLocked(_costumeShopLockLimitStoryNo)) OpenRegisteredView(UIViewNo::kCostumeShopView);
}

void ContentsMainView::OpenDailyQuestPopup() {
    if (ToastWhenLocked(_dailyQuestLockLimitStoryNo)) return;
    OpenPopupRefreshingMarks(UIPopupNo::kDailyQuestPopup, [](ContentsMainView& home) {
        home.SetBottomMenuNewIcon({Bottom::kDailyQuestButton});
    });
}

// Opens a popup and updates the marks it may have changed once it closes. The refresh is a plain
// function pointer, so the lambdas passed in cannot capture anything; they receive the home as an
// argument after it has been found alive.
void ContentsMainView::OpenPopupRefreshingMarks(UIPopupNo no, void (*refresh)(ContentsMainView&)) {
    PopupBase* popup = RegisteredPopup(no);
    if (!popup) return;
    popup->OpenDefaultPopup();
    engine::Ref<ContentsMainView> self(this);
    popup->SetCloseAfterFunc([self, refresh] {
        if (self) refresh(*self);
    });
}

void ContentsMainView::OpenOptionPopup() {
    // The number of the options popup is asked for at each click, because GameOptionSettingPopup
    // decides which one is current.
    if (PopupBase* popup = RegisteredPopup(GameOptionSettingPopup::currentOptionPopup())) popup->OpenPopup(false, true, false);
}

void ContentsMainView::OpenEventPopup() {
    OpenPopupRefreshingMarks(UIPopupNo::kEventQuestPopup, [](ContentsMainView& home) {
        home.SetTopRightMenuNewIcon({TopRight::kEventQuestButton});
    });
}

void ContentsMainView::OpenOfferwall() {
    TapjoyHelper* offerwall = TapjoyHelper::instance();
    if (!offerwall) return;
    engine::Ref<ContentsMainView> self(this);
    // The callback may come after the view is gone, so it tests self first. It then updates the
    // candy figure with an animation that starts at the offerwall button.
    offerwall->StartPlacement(
        [self] {
            if (!self) return;
            engine::GameObject* button = self->_offerwallShopBtn.get();
            if (FixedUI* topBar = FixedUI::instance(); topBar && button)
                topBar->UpdateUIDataWithDirection(button->position(), {FixedUI::InfoType::kCandy});
        },
        TapjoyHelper::DEFAULT_PLACEMENT_NAME);
}

void ContentsMainView::OpenEventShopPopup() {
    if (PopupBase* popup = RegisteredPopup(UIPopupNo::kEventShopPopup)) popup->OpenDefaultPopup();
    // Opening the shop by hand also counts as the day's visit, so the popup chain does not open it
    // again on the same day.
    QVPlayerPrefs::SetInt(UserKey(QVConst::EVENT_SHOP_OPEN_DAY),
                          DayOfMonth(ServerTimeManager::instance().GetServerTime(ServerType::kLobby)));
}

void ContentsMainView::OpenNews() {
    if (auto* notice = dynamic_cast<LobbyNoticePopup*>(RegisteredPopup(UIPopupNo::kLobbyNoticePopup)))
        notice->OpenPopupWithSetData();
}

void ContentsMainView::OpenRecordRoom() {
    engine::Ref<ContentsMainView> self(this);
    // The record room opens from the request's callback, so its list has been asked for first. The
    // new-replay state and its mark are cleared there too, and both stay as they are until that
    // callback runs.
    ReplayRequests::instance().RequestReplayRecordList(ReplayType::User, [self] {
        if (!self) return;
        OpenRegisteredView(UIViewNo::kRecordRoomView);
        StorageReplay::instance().setIsNewReplay(false);
        SetActive(self->_watchGameNewMark.get(), false);
    });
}

void ContentsMainView::RankingButtonClick() {
    Debug::LogWarning("OpenRanking View");
    OpenRegisteredView(UIViewNo::kRankingHub);
}

void ContentsMainView::OpenBoosterPage() {
    BoosterPackPage* page = _boosterPackPage.get();
    if (!page) return;
    page->OpenPage();
    engine::Ref<ContentsMainView> self(this);
    // Packs may have been opened or moved while the page was up, so the button state, the slot
    // pictures and the daily quest mark are read again on closing.
    page->SetCloseAfterFunc([self] {
        if (!self) return;
        self->RestartBoosterPackState();
        self->SetBoosterPackInfo();
        self->SetBottomMenuNewIcon({Bottom::kDailyQuestButton});
    });
}

void ContentsMainView::OpenBoosterPackWhenBoosterPackCheck() {
    if (StorageUser::instance().HasBoosterPackOpenCheck()) OpenBoosterPage();
}

void ContentsMainView::LeagueInfoLockButtonClick() { FailureToast(UI(kLeagueLockUIString)); }

void ContentsMainView::CloseMapInfoMenu() { SetActive(_mapInfoMenuParent.get(), false); }

// Opens the map menu from tier 2 on; below that, or without user data, it is closed instead. The
// league shown is the current one or, failing that, the previous one. One of the two league
// buttons is active: the normal one if a schedule was found, the locked one if not.
void ContentsMainView::OpenMapInfoMenu() {
    const auto me = StorageUser::instance().userData();
    if (!me || static_cast<int>(me->tier()) < 2) return CloseMapInfoMenu();
    SetActive(_mapInfoMenuParent.get(), true);
    if (auto* tween = _mapInfoMenuParent ? _mapInfoMenuParent->GetComponent<engine::TweenScale>() : nullptr) {
        tween->ResetToBeginning();
        tween->PlayForward();
    }
    const auto& leagues = LeagueDataManager::instance();
    _leagueInfoScheduleData = leagues.GetCurrentLeagueScheduleData();
    if (!_leagueInfoScheduleData) _leagueInfoScheduleData = leagues.GetPrevLeagueScheduleData();
    SetActive(_arenaLeagueInfoButton.get(), _leagueInfoScheduleData != nullptr);
    SetActive(_arenaLeagueInfoLockButton.get(), _leagueInfoScheduleData == nullptr);
}

void ContentsMainView::OpenWorldInfoPage() { CloseMapInfoMenu(); }

void ContentsMainView::OpenLeagueInfoPage() {
    if (_leagueInfoScheduleData)
        CloseMapInfoMenu();
    else
        FailureToast(UI(kLeagueLockUIString));
}

// The text must be the exact enum name, such as "kDeckView". An empty or unknown name opens
// nothing and reports nothing.
void ContentsMainView::OpenContentsView(const std::string& viewNo) {
    if (viewNo.empty()) return;
    if (auto no = EnumFromName<UIViewNo>(viewNo)) OpenRegisteredView(*no);
}

void ContentsMainView::CloseBattleMenuPageAction() { CheckContentsMainViewAdditionalPrefab(); }

void ContentsMainView::OpenPopup(const std::string& popupNo) {
    if (popupNo.empty()) return;
    if (auto no = EnumFromName<UIPopupNo>(popupNo))
        if (PopupBase* popup = RegisteredPopup(*no)) popup->OpenDefaultPopup();
}

// The scene's controls reach the view by name: open a view or a popup, or
// switch Wisket's speech bubble ("true" or "false"; any other word is no call
// the view takes, and the control that sent it is reported by its delegate).
bool ContentsMainView::OnMessage(std::string_view name, const engine::MessageArgs& args) {
    // Looks at the first argument, and only if it holds a string; otherwise the target is empty.
    // An open call with an empty or unknown target still counts as taken and returns true, while
    // the speech bubble call insists on one of its two words.
    const auto* given = args.empty() ? nullptr : std::get_if<std::string>(&args[0]);
    const std::string target = given ? *given : std::string();
    if (name == "OpenContentsView") {
        OpenContentsView(target);
    } else if (name == "OpenPopup") {
        OpenPopup(target);
    } else if (name == "SpeechBubbleOnOff" && (target == "true" || target == "false")) {
        SpeechBubbleOnOff(target == "true");
    } else {
        return false;
    }
    return true;
}

namespace {

// None outside the lobby.
ContentsMainView* MainView() { return dynamic_cast<ContentsMainView*>(ContentsUIBase::GetView(UIViewNo::kContentsMainView)); }

}  // namespace

// These methods look the main view up on each call and keep no pointer, so they remain usable when
// the lobby is left and entered again. Without a main view the questions answer false and opening
// does nothing.
bool ArenaPassMenuOfMainView::HasMainView() const { return MainView() != nullptr; }

bool ArenaPassMenuOfMainView::IsArenaPassPageOpen() const {
    const ContentsMainView* view = MainView();
    return view && view->IsArenaPassPageOpen();
}

void ArenaPassMenuOfMainView::OpenArenaPassMenuPage() {
    if (ContentsMainView* view = MainView()) view->OpenArenaPassMenuPage();
}

}  // namespace krov
