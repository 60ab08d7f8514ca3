/*
 * Runs the page of booster pack slots: the numbered slots, one slot unlocked by adverts, and the
 * huge, star and arena packs, which open after a timer and, for the last two, with enough points.
 * Initialize builds the widgets and wires their callbacks, and OpenPage redraws them from
 * StorageUser. A click on one of the three packs is checked locally, may ask about a full wealth
 * limit, and then sends a request whose reply shows the opened pack and redraws its button.
 * Replies and message popup answers hold a weak pointer to _alive and leave the page alone once it
 * has expired.
 */
#include "shop/BoosterPackPage.h"

#include "engine/Layout.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Widgets.h"
#include "framework/AdManager.h"
#include "framework/Debug.h"
#include "framework/GlobalMessagePopup.h"
#include "framework/KROVTimer.h"
#include "framework/Util.h"
#include "framework/NumberedRegistry.h"
#include "framework/PopupBase.h"
#include "framework/QVConst.h"
#include "framework/ResourceLoader.h"
#include "framework/TREE.h"
#include "framework/TutorialState.h"
#include "framework/UIScreenNumbers.h"
#include "framework/enums/BattleModeType.h"
#include "framework/enums/LadderTier.h"
#include "framework/enums/ServerType.h"
#include "framework/enums/WealthType.h"
#include "net/http/PackRequests.h"
#include "net/http/RewardRequests.h"
#include "rules/DisplayNames.h"
#include "rules/DisplayTexts.h"
#include "rules/Feedback.h"
#include "rules/RuleSupport.h"
#include "rules/WealthRules.h"
#include "shop/BoosterPackWidgets.h"
#include "shop/BuffDisplay.h"
#include "shop/FreePackButtons.h"
#include "shop/GrantViewParts.h"
#include "shop/PackOpenPopup.h"
#include "shop/ProductDirecting.h"
#include "shop/RewardedAdvert.h"
#include "shop/ShopText.h"
#include "state/BuffDataManager.h"
#include "state/SmallRecords.h"
#include "state/StorageUser.h"
#include "state/UserData.h"
#include "state/records/shop/PackRecords.h"
#include "tables/battle/LadderTables.h"
#include "tables/battle/StoryTables.h"
#include "tables/core/ErrorTables.h"
#include "tables/core/TableErrors.h"
#include "tables/core/TableInitTable.h"
#include "tables/core/TableUIString.h"
#include "tables/indexes/BattleModeStageData.h"
#include "tables/indexes/TableCustomDataManager.h"
#include "widgets/Tooltip.h"
#include "wire/http/ServerTimeManager.h"

namespace krov {

namespace {

constexpr int kLeagueTierFirst = 99;  // UnrankedLeague
constexpr int kLeagueTierLast = 119;
constexpr int kLimitTitleUIString = 570;
constexpr int kGoldLimitUIString = 751;
constexpr int kCandyLimitUIString = 752;
constexpr int kStarPackNotReadyUIString = 410;
constexpr int kArenaPackNotReadyUIString = 1254;
constexpr int kStoryLockUIString = 807;
// These three numbers are looked up in TableContentsClientError, while the constants named
// UIString are looked up in the UI string table.
constexpr int kHugePackNotReadyClientError = 9;
constexpr int kStarPointsShortClientError = 3;
constexpr int kArenaPointsShortClientError = 36;
constexpr int kAdOfferMessageUIString = 496;
constexpr int kAdOfferOkUIString = 497;
constexpr int kAdOfferCancelUIString = 498;
constexpr int kAdOfferDescriptionUIString = 499;
// Same string as kStoryLockUIString: both toasts fill one name into it, a tier name here and a
// story name there.
constexpr int kAdSlotLockUIString = 807;

template <class T>
T* AdPart(const std::map<int, engine::GameObject*>& parts, int no) {
    return PartOf<T>(parts, no);
}

// A null button is skipped, so callers can pass optional parts unchecked. The action usually
// captures a raw this, and the weak pointer keeps it from running after its owner is gone.
void BindClick(engine::UIButton* button, std::weak_ptr<bool> alive, std::function<void()> action) {
    if (button)
        button->onClick.Add([alive = std::move(alive), action = std::move(action)] {
            if (!alive.expired()) action();
        });
}

void FailureToast(const std::string& message) {
    KROVUtil::OnToastMessageAndEffectSound(message, std::string(QVConst::EFFECT_SOUND_PATH),
                                           std::string(QVConst::FAIL_SOUND));
}

int NeedTilePoint(LadderTier tier) { return TableLadderTier::GetNeedTilePointForReward(static_cast<int>(tier)); }

// Both ends of 99 to 119 pass unchanged. Anything outside falls back to 99, on the high side too:
// 120 becomes 99, not 119.
LadderTier ClampedLeagueTier(LadderTier tier) {
    const int value = static_cast<int>(tier);
    return value < kLeagueTierFirst || value > kLeagueTierLast ? LadderTier{kLeagueTierFirst} : tier;
}

// One step of drawing the star or arena pack. On opening the page a tier the ladder table lacks
// fails only that step (the table has logged the key), so the rest of the page is still drawn and
// the page closes and opens again as ever; a reply's redraw lets the failure reach its handler.
void DrawFreePackStep(bool isOpening, const std::function<void()>& step) {
    if (!isOpening) {
        step();
        return;
    }
    // Only TableKeyError is swallowed; any other exception still leaves the page's opening code.
    try {
        step();
    } catch (const TableKeyError&) {
    }
}

}  // namespace

// ---- Advert blocks ----

BoosterPackPage::BaseAdObjectParts::BaseAdObjectParts(engine::GameObject* rootObject) : _rootObject(rootObject) {
    // Without a root no part is looked up and no timer is added, which is why the methods below
    // test _timer before using it.
    if (!_rootObject) return;
    _parts = TREE::GetChildList<engine::GameObject>(_rootObject);
    _label = AdPart<engine::UILabel>(_parts, kLabel);
    _timerIcon = AdPart<engine::GameObject>(_parts, kTimerIcon);
    _timerLabel = AdPart<engine::UILabel>(_parts, kTimer);
    _lockButton = AdPart<engine::UIButton>(_parts, kLockIcon);
    _disableImage = AdPart<engine::GameObject>(_parts, kDisableImage);
    _adButton = AdPart<engine::UIButton>(_parts, kAdsButton);
    // The buttons and the timer belong to the UI tree, not to this object, and may still fire
    // after it is destroyed. Their handlers therefore hold this weak pointer beside the raw this.
    const std::weak_ptr<bool> alive = _alive;
    BindClick(_timerIcon ? _timerIcon->GetComponent<engine::UIButton>() : nullptr, alive, [this] { TimerIconClick(); });
    BindClick(_lockButton, alive, [this] { LockButtonClick(); });
    BindClick(_adButton, alive, [this] { AdButtonClick(); });
    _timer = _rootObject->AddComponent<KROVTimer>();
    _timer->SetTimerAction([this, alive](TimeSpan remaining) {
        if (!alive.expired()) TimerAction(remaining);
    });
    _timer->SetTimeEndAction([this, alive] {
        if (!alive.expired()) TimeEndAction();
    });
}

BoosterPackPage::BaseAdObjectParts::~BaseAdObjectParts() = default;

// Unlocking shows the advert button and the countdown together and stops the timer.
// RefreshAdSlotState has to follow, as it does in OpenPage, to choose between the two and start
// the countdown again.
void BoosterPackPage::BaseAdObjectParts::SetLock(bool isLock) {
    _isLock = isLock;
    grantview::Show(_label, isLock);
    grantview::Show(_timerIcon, !isLock);
    grantview::Show(_timerLabel, !isLock);
    grantview::Show(_lockButton, isLock);
    grantview::Show(_disableImage, isLock);
    grantview::Show(_adButton, !isLock);
    if (_timer) _timer->StopTimer();
}

void BoosterPackPage::BaseAdObjectParts::AdButtonClick() {
    if (_adButtonAction) _adButtonAction();
}

void BoosterPackPage::BaseAdObjectParts::LockButtonClick() {
    if (_lockButtonAction) _lockButtonAction();
}

void BoosterPackPage::BaseAdObjectParts::TimerIconClick() {
    // Whole minutes, rounded down: 150 seconds left reads as 2, and less than a minute reads as 0.
    // Without a timer the toast also says 0.
    const int64_t minutes = _timer ? _timer->GetRemaningTime().TotalMilliseconds() / 60'000 : 0;
    FailureToast(FormatShopUIString("[BoosterPackPage] TimerIconClick,", kCountdownToastUIString, {minutes}));
}

void BoosterPackPage::BaseAdObjectParts::TimerAction(TimeSpan remaining) {
    grantview::SetText(_timerLabel, KROVUtil::GetDisplayTimeString(remaining));
}

void BoosterPackPage::BaseAdObjectParts::TimeEndAction() {
    if (_timerEndAction) _timerEndAction();
}

BoosterPackPage::AdSlotParts::AdSlotParts(engine::GameObject* rootObject, const PackAction& unlockAction,
                                          const PackAction& infoAction, const PackAction& openAction)
    : BaseAdObjectParts(rootObject) {
    _adSlotPackParent = AdPart<engine::GameObject>(_parts, kAdSlotPackParent);
    _infoButton = AdPart<engine::UIButton>(_parts, kInfoButton);
    BindClick(_infoButton, _alive, [this] { InfoButtonClick(); });
    engine::GameObject* created =
        _adSlotPackParent ? ResourceLoader::CreatePrefab(QVConst::BOOSTER_PACK_PREFAB_PATH, _adSlotPackParent, false) : nullptr;
    // The assignment in the condition is intended. If the prefab cannot be created or lacks the
    // component, _adPackItem is null, and the methods that use it test for that.
    if ((_adPackItem = created ? created->GetComponent<BoosterPackItem>() : nullptr)) {
        _adPackItem->Initialize(unlockAction, infoAction, openAction);
        _adPackItem->SetData(nullptr);
    }
}

engine::GameObject* BoosterPackPage::AdSlotParts::infoButtonObject() const {
    return _infoButton ? &_infoButton->gameObject() : nullptr;
}

// The info button is hidden in both states; for an unlocked slot RefreshAdSlotState decides
// afterwards whether to show it.
void BoosterPackPage::AdSlotParts::SetLock(bool isLock) {
    BaseAdObjectParts::SetLock(isLock);
    grantview::Show(infoButtonObject(), false);
}

// Picks one of three states for an unlocked slot: open for a pack, advert ready to watch, or
// counting down to the next advert. Called on opening the page, after an advert reward, by the
// slot actions and when the countdown ends.
void BoosterPackPage::AdSlotParts::RefreshAdSlotState() {
    // A locked slot keeps its look, so a late reply or timer event cannot bring back the advert
    // button.
    if (_isLock) return;
    if (_timer) _timer->StopTimer();
    const bool isOpen = StorageUser::instance().IsOpenAdsSlotByIdx(_adSlotIndex);
    // The info button is for a slot that is open but holds no pack. The pack item must already
    // have its current data here, so OpenPage redraws the slots before it calls this.
    grantview::Show(infoButtonObject(), isOpen && !(_adPackItem && _adPackItem->boosterData()));
    if (isOpen) {
        for (engine::GameObject* part : {_timerIcon, _disableImage}) grantview::Show(part, false);
        grantview::Show(_label, false);
        grantview::Show(_timerLabel, false);
        grantview::Show(_adButton, false);
        return;
    }
    DateTime next;
    const bool isAble = AdManager::AbleToShowAd(_adSlotShopItemLimitTableNo, next);
    // Both conditions are needed: an advert must be allowed, and the time that AbleToShowAd puts
    // into next must have passed on the lobby server's clock.
    const bool isReady = isAble && ServerTimeManager::instance().IsTimeOver(ServerType::kLobby, next);
    grantview::Show(_label, isReady);
    grantview::Show(_adButton, isReady);
    grantview::Show(_timerIcon, !isReady);
    grantview::Show(_timerLabel, !isReady);
    // Shown whether the advert is ready or still waiting; only an open slot is drawn without it.
    grantview::Show(_disableImage, true);
    if (isReady || !_timer) return;
    // Adverts used up with their reset time already past (the server has not yet reset the
    // counts) would end the countdown at once, back here, and again without end: the slot
    // shows no time left until the next refresh brings new counts.
    if (Util::IsTimeOver(next, _timer->GetCurrentTime())) {
        TimerAction(TimeSpan());
        return;
    }
    _timer->StartTimer(next, 0);
}

void BoosterPackPage::AdSlotParts::TimeEndAction() {
    BaseAdObjectParts::TimeEndAction();
    // The countdown has reached its end, so the state is worked out anew, which normally swaps the
    // timer for the advert button.
    RefreshAdSlotState();
}

void BoosterPackPage::AdSlotParts::UpdatePackItemUI() {
    if (_adPackItem) _adPackItem->SetData(StorageUser::instance().GetAdsSlotBoosterPackData(_adSlotIndex));
}

void BoosterPackPage::AdSlotParts::InfoButtonClick() {
    if (Tooltip* tooltip = Tooltip::instance()) tooltip->OpenTooltip(TableUIString::GetUIString(kEmptySlotTooltipUIString), 0);
}

// ---- The page ----

BoosterPackPage::BoosterPackPage() = default;
BoosterPackPage::~BoosterPackPage() = default;

void BoosterPackPage::ReadFields(const engine::Fields& fields) {
    PageBase::ReadFields(fields);
    _openTimeLabelNormalEffectColor = fields.GetColor("openTimeLabelNormalEffectColor", _openTimeLabelNormalEffectColor);
    _openTimeLabelBuffAppliedEffectColor =
        fields.GetColor("openTimeLabelBuffAppliedEffectColor", _openTimeLabelBuffAppliedEffectColor);
}

bool BoosterPackPage::Initialize() {
    // What follows creates prefabs and adds click handlers, so running it twice would double them.
    // It is skipped when the base class answers false.
    if (!PageBase::Initialize()) return false;
    const auto openInfo = [this](std::shared_ptr<BoosterData> pack) { OpenPackInfoPopup(pack); };
    // _slotActions is created near the end of this method. The lambda reads the member when a pack
    // is clicked, so it may be handed to the slots before then.
    const auto openPack = [this](std::shared_ptr<BoosterData> pack) { _slotActions->OpenPack(pack, false); };
    _boosterPageTween = gameObject().GetComponent<engine::TweenPosition>();
    if (auto* backCollider = PartOf<engine::GameObject>(parts(), kBackCollider))
        _chattingBlackBackgroundTweeners = backCollider->GetComponents<engine::UITweener>();
    // Slot numbers start at 1 and double as the child numbers of their parent objects. A slot
    // whose parent or prefab is missing gets no entry in the dictionary, and GetSlot then answers
    // null.
    for (int slotNo = 1; slotNo <= QVConst::MAX_BOOSTER_PACK_SLOT; ++slotNo) {
        auto* parent = PartOf<engine::GameObject>(parts(), slotNo);
        auto* created = parent ? ResourceLoader::CreatePrefab(QVConst::BOOSTER_PACK_PREFAB_PATH, parent, false) : nullptr;
        auto* slot = created ? created->GetComponent<BoosterPackItem>() : nullptr;
        if (!slot) continue;
        // The unlock and info actions are the same on purpose: both lead to the info popup, and
        // unlocking is started from its button.
        slot->Initialize(openInfo, openInfo, openPack);
        slot->SetData(nullptr);
        _boosterPackObjectDictionary[slotNo] = slot;
    }
    _adSlotParts = std::make_unique<AdSlotParts>(PartOf<engine::GameObject>(parts(), kWatchAdsSlot), openInfo, openInfo,
                                                 openPack);
    _adSlotParts->SetAdButtonClickAction([this] { WatchAdsSlotAd(); });
    _adSlotParts->SetLockButtonClickAction([] {
        FailureToast(FormatShopUIString("[BoosterPackPage] AdSlotLock,", kAdSlotLockUIString,
                                        {KROVUtil::GetTierName(LadderTier::Show1)}));
    });
    // The colours are taken from the members here, so ReadFields must have run before for its
    // values to reach the three packs.
    const BundlePack::LabelColors colors{_openTimeLabelNormalEffectColor, _openTimeLabelBuffAppliedEffectColor};
    _freeHugePack = std::make_unique<BundlePack>(PartOf<engine::GameObject>(parts(), kHugeFreeBoosterButton),
                                                 [this] { FreeHugePackClick(); }, kFreeHugePackPushTableNo, colors);
    _starPack = std::make_unique<TileBundlePack>(PartOf<engine::GameObject>(parts(), kTileBoosterButton),
                                                 [this] { StarPackClick(); }, kStarPackPushTableNo, colors);
    _arenaPack = std::make_unique<TileBundlePack>(PartOf<engine::GameObject>(parts(), kArenaPackButton),
                                                  [this] { ArenaPackClick(); }, kArenaPackPushTableNo, colors);
    _boosterPageClose = PartOf<engine::UIButton>(parts(), kClose);
    if (_boosterPageClose) _boosterPageClose->onClick.Add([this] { ClosePage(); });
    _buffDisplayParent = PartOf<BuffDisplayParent>(parts(), kBuffDisplayParent);

    // The slot actions reach the page through these callbacks alone, so they need not know its
    // widgets.
    BoosterPackSlotActions::Delegates delegates;
    delegates.redrawSlots = [this] { UpdateBoosterPackListUI(); };
    delegates.showUnlocked = [this](const std::shared_ptr<BoosterData>& unlocked) {
        // The advert slot is not in the slot dictionary and has to be redrawn through its own
        // block. A slot number without a widget is ignored.
        if (unlocked->isAdsSlot())
            _adSlotParts->UpdatePackItemUI();
        else if (BoosterPackItem* slot = GetSlot(unlocked->slotNo()))
            slot->SetData(unlocked);
    };
    delegates.refreshCandy = [] { GrantTopBarLink::Refresh::Call(GrantTopBarLink::Part::kCandy); };
    delegates.refreshAdSlotState = [this] { _adSlotParts->RefreshAdSlotState(); };
    delegates.openPackPopup = [this](int tableNo, const BoosterPackSlotActions::ProductList& fromPack,
                                     const std::vector<int>& buffs) {
        OpenPackPopup(tableNo, fromPack, buffs);
    };
    _slotActions = std::make_unique<BoosterPackSlotActions>(std::move(delegates));
    _adUnlockTutorialTableNo = TableInitTable::GetAdvertisementTutorialWinCount(1);
    _customBattleModeStageData = TableCustomDataManager::GetTableCustomData<TableCustomDataManager::BattleModeStageData>(
        TableCustomDataManager::kBattleModeStageData);
    return true;
}

bool BoosterPackPage::OpenPage() {
    if (!PageBase::OpenPage()) return false;
    if (_boosterPageTween) {
        // ClosePage leaves the tween in reverse, and resetting a reversed tween goes to its far
        // end. The first call turns it forward so that the reset finds the start, and the last
        // call plays it from there.
        _boosterPageTween->PlayForward();
        _boosterPageTween->ResetToBeginning();
        _boosterPageTween->PlayForward();
    }
    for (engine::UITweener* tweener : _chattingBlackBackgroundTweeners) tweener->PlayForward();
    // Must come before RefreshAdSlotState below, which looks at whether the advert slot's item
    // holds a pack.
    UpdateBoosterPackListUI();
    // The threshold itself is still locked: with a value of 5, steps up to 5 lock the slot and
    // step 6 unlocks it.
    if (TutorialState::NormalStep() <= _adUnlockTutorialTableNo) {
        _adSlotParts->SetLock(true);
    } else {
        _adSlotParts->SetLock(false);
        _adSlotParts->RefreshAdSlotState();
    }
    StorageUser& user = StorageUser::instance();
    // The timer is started after the pack data is set, so that it counts for the current pack; the
    // star and arena packs keep the same order.
    _freeHugePack->UpdatePackData(user.freeHugePackDictionary());
    _freeHugePack->StartTimer();
    UpdateStarPack(true);
    UpdateArenaPack(true);
    const int limit = ArenaLimitStory();
    // The button is locked while the story reached is below the limit. ArenaPackClick repeats the
    // comparison, so a change to the rule has to be made in both places.
    _arenaPack->SetLockLimit(user.availableSubStoryNo() < limit, limit);
    if (_buffDisplayParent) {
        // Buffs on these four pack kinds decide whether the bar is shown at all.
        const auto buffs = BuffDataManager::instance().GetAppliedBuffDataListByAppliedType(
            {WealthType::FreePack, WealthType::FreeHugePack, WealthType::TilePack, WealthType::SlotOpenPack});
        // Shown before it is filled: showing the bar rebuilds it with every buff in force.
        _buffDisplayParent->gameObject().SetActive(!buffs.empty());
        if (!buffs.empty()) _buffDisplayParent->SetData(&buffs, true);
    }
    return true;
}

bool BoosterPackPage::ClosePage() {
    if (!PageBase::ClosePage()) return false;
    if (_boosterPageTween) _boosterPageTween->PlayReverse();
    for (engine::UITweener* tweener : _chattingBlackBackgroundTweeners) tweener->PlayReverse();
    StopAllRoutines();
    // The member is emptied before the call, so the function runs once per setting, and one that
    // it sets itself for the next closing is not lost.
    if (_closeAfterFunc) std::exchange(_closeAfterFunc, nullptr)();
    return true;
}

// Without user data nothing is redrawn. Data and timer are separate steps, so on opening the timer
// is still tried when the data step fails on a missing tier.
void BoosterPackPage::UpdateStarPack(bool isOpening) {
    StorageUser& user = StorageUser::instance();
    const auto userData = user.userData();
    if (!userData) return;
    DrawFreePackStep(isOpening, [&] {
        _starPack->UpdatePackData(user.tileBoosterPackDictionary(), user.tilePoint(), userData->tier());
    });
    DrawFreePackStep(isOpening, [this] { _starPack->StartTimer(); });
}

void BoosterPackPage::UpdateArenaPack(bool isOpening) {
    StorageUser& user = StorageUser::instance();
    const auto userData = user.userData();
    if (!userData || !userData->leagueUserData()) return;
    // A user without league data never gets this far, and the arena button is left as it was.
    const LadderTier tier = userData->leagueUserData()->tier();
    DrawFreePackStep(isOpening, [&] {
        // On opening, a tier outside the league range is drawn as the first league tier, 99. A
        // redraw after a reply passes the tier unchanged.
        _arenaPack->UpdatePackData(user.arenaPackDictionary(), user.arenaTilePoint(),
                                   isOpening ? ClampedLeagueTier(tier) : tier);
    });
    DrawFreePackStep(isOpening, [this] { _arenaPack->StartTimer(); });
}

int BoosterPackPage::ArenaLimitStory() const {
    // Without stage data the limit is 0, so the arena pack is open to any story number from 0 up.
    return _customBattleModeStageData ? _customBattleModeStageData->GetBattleModeLimitStory(BattleModeType::League, 0)
                                      : 0;
}

// Sends at once when neither gold nor candy is over its limit; otherwise send waits for the
// player's confirmation. Callers have to check all other conditions first, as nothing is checked
// again before send runs.
void BoosterPackPage::ConfirmWealthLimitThen(std::function<void()> send) {
    int message = 0;
    // The added value is 0, so this asks about the amount already held, not about what the pack
    // would bring. Gold is tested first, and with both over the limit only the gold message
    // appears.
    if (KROVUtil::IsCurrentWealthOverLimit(WealthType::Gold, rules::HeldWealth(WealthType::Gold), 0))
        message = kGoldLimitUIString;
    else if (KROVUtil::IsCurrentWealthOverLimit(WealthType::Candy, rules::HeldWealth(WealthType::Candy), 0))
        message = kCandyLimitUIString;
    if (message == 0) {
        send();
        return;
    }
    GlobalMessagePopup::instance().OpenPopup(GlobalMessagePopup::PopupType::YesNo,
                                             TableUIString::GetUIString(kLimitTitleUIString),
                                             TableUIString::GetUIString(message), {},
                                             [alive = std::weak_ptr<bool>(_alive), send = std::move(send)] {
                                                 // The popup is global and can outlast the page, so
                                                 // the page is checked again before anything is sent.
                                                 if (!alive.expired()) send();
                                             });
}

void BoosterPackPage::OnFreePackOpened(int tableNo, const BoosterPackSlotActions::ProductList& productsFromPack,
                                       const std::vector<int>& appliedBuffs, const std::function<void()>& updatePack) {
    OpenPackPopup(tableNo, productsFromPack, appliedBuffs);
    // Runs even when OpenPackPopup found no popup to show, so the button still leaves its ready
    // state after a pack was opened.
    updatePack();
}

void BoosterPackPage::OpenPackPopup(int tableNo, const BoosterPackSlotActions::ProductList& productsFromPack,
                                    const std::vector<int>& appliedBuffs) {
    PackOpenPopup* popup = GlobalPackOpenPopup::OpenPopup();
    if (!popup) return;
    popup->SetInfo(tableNo, productsFromPack, nullptr, false, true);
    if (!appliedBuffs.empty()) popup->SetBuffData(appliedBuffs);
}

void BoosterPackPage::FreeHugePackClick() {
    // Missing pack data and a running timer get the same toast. The data test comes first because
    // the number is read through that pointer below.
    if (!_freeHugePack->boosterPackData() || !_freeHugePack->IsTimeOver()) {
        FailureToast(TableContentsClientError::GetMessageText(kHugePackNotReadyClientError));
        return;
    }
    // Copied now, so the request names the pack that was clicked even if the pack data is replaced
    // while the limit popup waits for an answer.
    const uint64_t packNo = _freeHugePack->boosterPackData()->boosterNo();
    ConfirmWealthLimitThen([this, alive = std::weak_ptr<bool>(_alive), packNo] {
        PackRequests::instance().RequestFreeHugeBoosterPackOpen(
            packNo, [this, alive](int tableNo, const auto&, const auto& fromPack, const auto& buffs) {
                // The page may be gone by the time the reply arrives, so this test is needed
                // beside the one made before sending.
                if (alive.expired()) return;
                OnFreePackOpened(tableNo, fromPack, buffs, [this] {
                    // Storage is read again at this point, so the button shows the state as it is
                    // when the reply arrives, not as it was at the click.
                    _freeHugePack->UpdatePackData(StorageUser::instance().freeHugePackDictionary());
                    _freeHugePack->UpdateUI();
                    _freeHugePack->StartTimer();
                });
            });
    });
}

void BoosterPackPage::StarPackClick() {
    const auto userData = StorageUser::instance().userData();
    // The waiting time is checked before the points, so a player who lacks both is told about the
    // time.
    if (!_starPack->boosterPackData() || !_starPack->IsTimeOver()) {
        FailureToast(TableUIString::GetUIString(kStarPackNotReadyUIString));
        return;
    }
    // The points needed depend on the current tier, and reaching them exactly is enough: with 10
    // needed, 9 is refused and 10 goes on.
    if (!userData || StorageUser::instance().tilePoint() < NeedTilePoint(userData->tier())) {
        FailureToast(TableContentsClientError::GetMessageText(kStarPointsShortClientError));
        return;
    }
    const uint64_t packNo = _starPack->boosterPackData()->boosterNo();
    ConfirmWealthLimitThen([this, alive = std::weak_ptr<bool>(_alive), packNo] {
        PackRequests::instance().RequestTileBoosterPackOpen(
            "pack/winner/open", packNo, [this, alive](int tableNo, const auto&, const auto& fromPack, const auto& buffs) {
                if (!alive.expired()) OnFreePackOpened(tableNo, fromPack, buffs, [this] { UpdateStarPack(false); });
            });
    });
}

void BoosterPackPage::ArenaPackClick() {
    const auto userData = StorageUser::instance().userData();
    // Without league data there is no tier to compare with, so the click ends with a log entry and
    // no toast.
    if (!userData || !userData->leagueUserData()) {
        Debug::LogError("[BoosterPackPage] ExcuteArenaPackClick, leagueUserData is null...");
        return;
    }
    const int limit = ArenaLimitStory();
    // The story lock is tested before time and points, as those mean nothing to a player who has
    // not reached the arena. With a limit of 12, story 11 is refused and 12 goes on.
    if (StorageUser::instance().availableSubStoryNo() < limit) {
        FailureToast(FormatShopUIString("[BoosterPackPage] ArenaPackClick,", kStoryLockUIString,
                                        {TableSubStory::GetSubStoryNameText(limit)}));
        return;
    }
    if (!_arenaPack->boosterPackData() || !_arenaPack->IsTimeOver()) {
        FailureToast(TableUIString::GetUIString(kArenaPackNotReadyUIString));
        return;
    }
    // Uses the same fallback as opening the page, so a tier outside 99 to 119 is measured by the
    // points of tier 99, the ones the button was drawn with.
    if (StorageUser::instance().arenaTilePoint() < NeedTilePoint(ClampedLeagueTier(userData->leagueUserData()->tier()))) {
        FailureToast(TableContentsClientError::GetMessageText(kArenaPointsShortClientError));
        return;
    }
    const uint64_t packNo = _arenaPack->boosterPackData()->boosterNo();
    ConfirmWealthLimitThen([this, alive = std::weak_ptr<bool>(_alive), packNo] {
        PackRequests::instance().RequestTileBoosterPackOpen(
            "pack/arena/open", packNo, [this, alive](int tableNo, const auto&, const auto& fromPack, const auto& buffs) {
                // The league tier goes as it is here, unlike on opening the page.
                if (!alive.expired()) OnFreePackOpened(tableNo, fromPack, buffs, [this] { UpdateArenaPack(false); });
            });
    });
}

BoosterPackItem* BoosterPackPage::GetSlot(int slotNo) const {
    const auto found = _boosterPackObjectDictionary.find(slotNo);
    return found == _boosterPackObjectDictionary.end() ? nullptr : found->second;
}

// Redraws the packs in all slots, the advert slot included. The lock, advert button and countdown
// of that slot are not touched; RefreshAdSlotState handles them.
void BoosterPackPage::UpdateBoosterPackListUI() {
    for (const auto& [slotNo, slot] : _boosterPackObjectDictionary)
        slot->SetData(StorageUser::instance().GetBoosterPackData(slotNo));
    _adSlotParts->UpdatePackItemUI();
}

void BoosterPackPage::WatchAdsSlotAd() {
    GlobalMessagePopup::instance().OpenDescriptionPopup(
        GlobalMessagePopup::PopupType::YesNo, TableUIString::GetUIString(kLimitTitleUIString),
        TableUIString::GetUIString(kAdOfferMessageUIString), TableUIString::GetUIString(kAdOfferDescriptionUIString),
        TableUIString::GetUIString(kAdOfferOkUIString),
        [this, alive = std::weak_ptr<bool>(_alive)] {
            // The advert starts on confirmation. Its table number is the one CallbackWatchingAd
            // sends for the reward, so the two must stay the same.
            if (!alive.expired())
                StartRewardedAdvert(QVConst::ADS_SLOT_OPEN_TABLE_NO, alive, [this] { CallbackWatchingAd(); },
                                    [this] { CallbackNoMoreAds(); });
        },
        TableUIString::GetUIString(kAdOfferCancelUIString));
}

// The blocker stays up until the reward is in; a failed request's reply lowers it with the handler's own.
void BoosterPackPage::CallbackWatchingAd() {
    RewardRequests::instance().RequestAdsReward(
        QVConst::ADS_SLOT_OPEN_TABLE_NO,
        [this, alive = std::weak_ptr<bool>(_alive)] {
            // The reward may have opened the slot, so its state is read anew from storage.
            if (!alive.expired()) _adSlotParts->RefreshAdSlotState();
            // Outside the test above on purpose: the blocker is not part of the page, and input
            // would stay blocked if the page were gone when the reply came.
            grantview::SetInputBlocker(false);
        });
}

void BoosterPackPage::CallbackNoMoreAds() {
    // No reward request follows on this path, so the blocker has to be lowered here.
    grantview::SetInputBlocker(false);
    Debug::LogError("[BoosterPackPage] CallbackNoMoreAds, No More Ads");
    // Closing and opening again redraws the whole page from storage. ClosePage also runs and
    // clears a waiting _closeAfterFunc.
    ClosePage();
    OpenPage();
}

void BoosterPackPage::OpenPackInfoPopup(const std::shared_ptr<BoosterData>& boosterData) {
    auto* popup = PopupBase::GetPopup<BoosterPackInfoPopup>(UIPopupNo::kBoosterPackInfoPopup);
    if (!popup) return;
    popup->OpenDefaultPopup();
    popup->SetData(boosterData);
    popup->SetButtonAction([this](std::shared_ptr<BoosterData> pack) { _slotActions->UnlockPack(pack); },
                           [this](std::shared_ptr<BoosterData> pack, bool isUseCandy) {
                               // The popup decides whether candy is used, whereas a direct click
                               // on a slot passes false.
                               _slotActions->OpenPack(pack, isUseCandy);
                           });
}

}  // namespace krov
