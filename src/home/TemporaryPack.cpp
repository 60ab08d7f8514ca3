/*
 * Runs the overlay of the temporary pack, from showing it to handing its goods to the pack opening
 * popup. SetData reads the held pack and its shop row, closes the overlay if either is absent, and
 * lets SetButtonUI decide on the advert button and the short lock. Both buttons warn first when
 * gold is full and end in RequestPackOpen, the advert button by way of a watched advert. The
 * server's answer starts StartDirection, which closes the overlay and shows the goods. The pack
 * record, its row and the advert decision are shared by these steps.
 */
#include "home/TemporaryPack.h"

#include "engine/ui/Containers.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Widgets.h"
#include "framework/AdManager.h"
#include "framework/AnalyticsManager.h"
#include "framework/GlobalMessagePopup.h"
#include "framework/GlobalUIEventBlocker.h"
#include "framework/NumberedRegistry.h"
#include "framework/QVConst.h"
#include "framework/TREE.h"
#include "framework/enums/WealthType.h"
#include "lobby/topbar/FixedUI.h"
#include "net/http/GameInfoNetManager.h"
#include "net/http/PackRequests.h"
#include "net/http/RewardRequests.h"
#include "rules/DisplayNames.h"
#include "rules/RuleSupport.h"
#include "rules/WealthRules.h"
#include "shop/BoosterPackWidgets.h"
#include "shop/GrantViewParts.h"
#include "shop/PackOpenPopup.h"
#include "shop/ShopTime.h"
#include "state/StorageUser.h"
#include "state/records/battlefield/SubtractiveRandom.h"
#include "state/records/shop/PackRecords.h"
#include "tables/core/TableErrors.h"
#include "tables/core/TableInitTable.h"
#include "tables/core/TableUIString.h"
#include "tables/economy/TableAdvertisementRewardPack.h"
#include "tables/economy/TableShopItem.h"

namespace krov {

namespace {

constexpr int kLimitTitleUIString = 570;
constexpr int kGoldFullOpenUIString = 1428;
constexpr int kGoldFullAdUIString = 751;
constexpr int kNoAdTitleUIString = 1308;
constexpr int kNoAdMessageUIString = 813;
// The pause between the server's answer and the closing of the overlay.
constexpr double kDirectionDelaySeconds = 0.3;

// Asked again at each press, so gold gained or spent while the overlay is open counts.
bool IsGoldFull() { return KROVUtil::IsCurrentWealthOverLimit(WealthType::Gold, rules::HeldWealth(WealthType::Gold), 0); }

std::string UIString(int no) { return TableUIString::GetUIString(no); }

}  // namespace

// ---- TemporaryPack ----

int32_t TemporaryPack::AdSeed(DateTime openTime) {
    // Adds the whole seconds since the reference to the millisecond part of the opening time. A
    // pack opened at 2020-01-01 00:01:30.250 gives 90 + 250 = 340.
    const int64_t ticks = openTime.ticks - SEED_REFERENCE_DATETIME.ticks;
    const int64_t millisecondPart = (openTime.ticks / DateTime::kTicksPerMillisecond) % 1000;
    return static_cast<int32_t>(millisecondPart + ticks / DateTime::kTicksPerSecond);
}

int TemporaryPack::AdDrawMean(int32_t seed) {
    SubtractiveRandom random(seed);
    const int first = random.Next(100);
    const int second = random.Next(100);
    // Integer division drops a half: draws of 30 and 27 give 28. The result depends on the seed
    // alone, so a pack keeps its mean however often the overlay is refreshed.
    return (first + second) / 2;
}

int TemporaryPack::AdThreshold(float probability) {
    // In single precision, as the table holds it: 0.29 gives 29.
    const float percent = probability * 100.0f;
    // The cast cuts the fraction instead of rounding. In double precision 0.29 times 100 falls
    // just below 29 and would be cut to 28.
    return static_cast<int>(percent);
}

void TemporaryPack::Initialize() {
    // SetData calls this at every activation. Without the guard each call would add the click
    // handlers again, and one press would then send several requests.
    if (_isInitailize) return;
    const auto parts = TREE::GetChildList<engine::GameObject>(&gameObject());
    if ((_packUIComponent = PartOf<PackUIDirectionComponent>(parts, static_cast<int>(DirectingParts::kPackUIDirectionComponent))))
        _packUIComponent->Initialize();
    _openButtonLock = PartOf<engine::GameObject>(parts, static_cast<int>(DirectingParts::kOpenButtonLock));
    if (auto* popup = PartOf<engine::GameObject>(parts, static_cast<int>(DirectingParts::kDirectingPopup))) {
        // The names are searched below the popup and not in the outer list, because Parts and
        // DirectingParts both use the numbers 1 and 2.
        const auto names = TREE::GetChildList<engine::GameObject>(popup);
        _packName = PartOf<engine::UILabel>(names, static_cast<int>(Parts::kPackName));
        _packTierName = PartOf<engine::UILabel>(names, static_cast<int>(Parts::kPackTierName));
    }
    if (auto* buttons = PartOf<engine::GameObject>(parts, static_cast<int>(DirectingParts::kButtonParent))) {
        _buttonGrid = buttons->GetComponent<engine::UIGrid>();
        const auto buttonParts = TREE::GetChildList<engine::GameObject>(buttons);
        const engine::Ref<TemporaryPack> self(this);
        if ((_packOpenButton = PartOf<engine::UIButton>(buttonParts, static_cast<int>(ButtonParts::kOpenButton))))
            _packOpenButton->onClick.Add([self] {
                if (self) self->PackOpenNowButtonClick();
            });
        if ((_adButton = PartOf<engine::UIButton>(buttonParts, static_cast<int>(ButtonParts::kAdButton))))
            _adButton->onClick.Add([self] {
                if (self) self->AdButtonClick();
            });
    }
    if (_openButtonLock)
        _openButtonLockCount = PartOf<engine::UILabel>(TREE::GetChildList<engine::GameObject>(_openButtonLock),
                                                       static_cast<int>(OpenButtonLockParts::kCountLabel));
    _isInitailize = true;
}

void TemporaryPack::SetData() {
    Initialize();
    _temporaryPackData = StorageUser::instance().temporaryPackData();
    _shopItemTableData = _temporaryPackData ? TableShopItem::GetData(_temporaryPackData->tableNo()) : nullptr;
    // Covers both a missing pack and a pack whose number has no shop row. Past this point the
    // record and the row are both set, so the lines below read them without a check.
    if (!_shopItemTableData) {
        Close();
        return;
    }
    Open();
    if (_packUIComponent) {
        _packUIComponent->SetPackSoundName(_shopItemTableData->no());
        _packUIComponent->SetPackImagePath(_shopItemTableData->no(), true);
    }
    grantview::SetText(_packName, _shopItemTableData->nameText());
    grantview::SetText(_packTierName, KROVUtil::GetTierName(_temporaryPackData->tier()));
    SetButtonUI();
}

void TemporaryPack::SetButtonUI() {
    // The decision is stored, and RequestShowAd tests the stored value, so the button's visibility
    // and its action agree until the next refresh.
    _isAbleToShowAd = GetAdCondition();
    grantview::Show(_adButton, _isAbleToShowAd);
    grantview::Show(_packOpenButton, true);
    // Comes after both buttons are shown or hidden, so that the grid lays out the ones now
    // visible.
    if (_buttonGrid) _buttonGrid->Reposition();
    // Hiding the overlay ends a count before it hides the lock: a showing
    // without the advert would keep the lock of the last one.
    if (_isAbleToShowAd)
        StartRoutine(OpenButtonLockActive(), "OpenButtonLockActive");
    else
        grantview::Show(_openButtonLock, false);
}

bool TemporaryPack::GetAdCondition() const {
    if (!_temporaryPackData || !_shopItemTableData) return false;
    // A pack kind without an advert row throws here and counts as one without an advert, the same
    // as a row value below 1.
    try {
        if (TableAdvertisementRewardPack::GetAdvertisementRewardPack(static_cast<int>(_shopItemTableData->wealthType())) < 1)
            return false;
    } catch (const TableKeyError&) {
        return false;  // the table has logged the pack's kind
    }
    DateTime next;
    if (!AdManager::AbleToShowAd(QVConst::ADS_PACK_DOUBLE_REWARD_TABLE_NO, next)) return false;
    // A record without "openTime" holds no text, which reads as the epoch.
    const int32_t seed = AdSeed(ShopTimeOf(_temporaryPackData->openTime()));
    // With a probability of 0.29 the threshold is 29: draws of 31 and 27 have the mean 29 and
    // offer the advert, while 30 and 27 give 28 and do not.
    return AdDrawMean(seed) >= AdThreshold(TableInitTable::GetAdvertisementRewardPackProbability(1));
}

engine::Routine TemporaryPack::OpenButtonLockActive() {
    grantview::Show(_openButtonLock, true);
    // Shows 3, 2 and 1 for one second each, then hides the lock.
    for (int count = kLockSeconds; count >= 1; --count) {
        grantview::SetText(_openButtonLockCount, std::to_string(count));
        co_await engine::WaitSeconds(1);
    }
    grantview::Show(_openButtonLock, false);
}

void TemporaryPack::PackOpenNowButtonClick() {
    GlobalPackOpenPopup::OpenPopup();
    if (!IsGoldFull()) {
        RequestPackOpen(false);
        return;
    }
    const engine::Ref<TemporaryPack> self(this);
    // With full gold the request waits for the player's confirmation.
    GlobalMessagePopup::instance().OpenPopup(GlobalMessagePopup::PopupType::Yes, UIString(kLimitTitleUIString),
                                             UIString(kGoldFullOpenUIString), {}, [self] {
                                                 if (self) self->RequestPackOpen(false);
                                             });
}

void TemporaryPack::AdButtonClick() {
    if (!IsGoldFull()) {
        RequestShowAd();
        return;
    }
    const engine::Ref<TemporaryPack> self(this);
    // Asks before the advert starts, so that the player can decline instead of watching it with
    // full gold.
    GlobalMessagePopup::instance().OpenPopup(GlobalMessagePopup::PopupType::YesNo, UIString(kLimitTitleUIString),
                                             UIString(kGoldFullAdUIString), {}, [self] {
                                                 if (self) self->RequestShowAd();
                                             });
}

void TemporaryPack::RequestShowAd() {
    if (!_isAbleToShowAd) return;
    const engine::Ref<TemporaryPack> self(this);
    // The advert is shown only from the answer to this start request. The blocker is raised there
    // and not before, so a request that brings no answer does not leave input blocked.
    RewardRequests::instance().RequestAdsStart(QVConst::ADS_PACK_DOUBLE_REWARD_TABLE_NO, [self] {
        if (!self) return;
        grantview::SetInputBlocker(true);
        // Every end of the advert lowers the blocker; only a watched one opens with the advert.
        AdManager::ShowRewardedAd(
            [self] {
                // Lowered before self is tested: if the overlay is gone by then, input must still
                // be released.
                grantview::SetInputBlocker(false);
                if (self) self->RequestPackOpen(true);
            },
            [] {
                grantview::SetInputBlocker(false);
                GlobalMessagePopup::instance().OpenPopup(GlobalMessagePopup::PopupType::Yes, UIString(kNoAdTitleUIString),
                                                         UIString(kNoAdMessageUIString));
            },
            [] { grantview::SetInputBlocker(false); });
    });
}

void TemporaryPack::RequestPackOpen(bool hasWatchedAds) {
    const engine::Ref<TemporaryPack> self(this);
    PackRequests::instance().RequestTemporaryPackOpen(
        hasWatchedAds, [self](int packNo, const GameInfoNetManager::ProductList&,
                              const GameInfoNetManager::ProductList& productsFromPack, const std::vector<int>& appliedBuffs) {
            // The analytics and the top bar do not depend on the overlay and are updated even if
            // it is gone; only the direction needs self.
            if (const TableShopItemData* row = TableShopItem::GetData(packNo))
                AnalyticsManager::instance().SendPackOpen(row->wealthType());
            if (FixedUI* topBar = FixedUI::instance()) topBar->UpdateUIDataWithDirection({}, {FixedUI::InfoType::kCandy});
            if (self) self->StartRoutine(self->StartDirection(packNo, productsFromPack, appliedBuffs), "StartDirection");
        });
}

// The lists are taken by value because the routine goes on after the callback has returned, when
// references to the callback's arguments might no longer be valid.
engine::Routine TemporaryPack::StartDirection(int shopItemTableNo, std::vector<ProductData> productsFromPack,
                                              std::vector<int> appliedBuffs) {
    co_await engine::WaitSeconds(kDirectionDelaySeconds);
    // The overlay closes before the popup is looked up, so it goes away even when no popup can be
    // opened.
    Close();
    if (PackOpenPopup* popup = GlobalPackOpenPopup::OpenPopup()) {
        popup->SetInfo(shopItemTableNo, productsFromPack, nullptr, false, true);
        // Buffs are passed on only when some were applied.
        if (!appliedBuffs.empty()) popup->SetBuffData(appliedBuffs);
    }
}

}  // namespace krov
