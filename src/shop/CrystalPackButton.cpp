/*
 * Runs a free pack button through four states worked out from story progress, the lobby server
 * clock and the user's crystal points. Initialize finds the widgets and connects the handlers,
 * SetData picks the pack and its thresholds and then refreshes state and display, and StartTimer
 * counts down to the time SetData stored. The end of the countdown refreshes the state again, and
 * the answer to an open request loads the next pack and restarts the timer. Callbacks hold a Ref
 * to the component and test it before touching any member.
 */
#include "shop/CrystalPackButton.h"

#include <charconv>

#include "engine/ui/Controls.h"
#include "engine/ui/Widgets.h"
#include "framework/Debug.h"
#include "framework/GlobalMessagePopup.h"
#include "framework/KROVTimer.h"
#include "framework/LocalPushManager.h"
#include "framework/NumberedRegistry.h"
#include "framework/PopupBase.h"
#include "framework/QVConst.h"
#include "framework/TREE.h"
#include "framework/enums/ServerType.h"
#include "framework/enums/WealthType.h"
#include "net/http/PackRequests.h"
#include "net/http/ShopItemRequests.h"
#include "rules/DisplayTexts.h"
#include "rules/Feedback.h"
#include "rules/LocalAlarms.h"
#include "rules/ShopPackRules.h"
#include "rules/WealthRules.h"
#include "shop/GrantViewParts.h"
#include "shop/PackOpenPopup.h"
#include "shop/ProductDirecting.h"
#include "shop/ShopBuyPopups.h"
#include "shop/ShopText.h"
#include "shop/ShopTime.h"
#include "state/StorageUser.h"
#include "state/UserData.h"
#include "state/records/shop/PackRecords.h"
#include "state/records/shop/ShopBuyItemData.h"
#include "tables/battle/LadderTables.h"
#include "tables/battle/StoryTables.h"
#include "tables/core/TableInitTable.h"
#include "tables/core/TableUIString.h"
#include "tables/economy/TableShopItem.h"
#include "tables/economy/TableShopItemPack.h"
#include "widgets/ToastMessage.h"
#include "wire/http/ServerTimeManager.h"

namespace krov {

namespace {

// These numbers are looked up through FormatShopUIString; the values that fill a text are passed
// at the call, so a changed number must point to a text taking the same arguments.
constexpr int kLockToastUIString = 1344;
constexpr int kWaitToastUIString = 1400;
constexpr int kNeedPointToastUIString = 1401;
constexpr int kNeedPointHintUIString = 1427;
constexpr int kCrystalLimitTitleUIString = 570;
constexpr int kCrystalGoldLimitUIString = 751;
constexpr int kCrystalCandyLimitUIString = 752;
constexpr int kTimerResetBoughtUIString = 459;

// Turns the time text into a number so that packs compare by value: as text "1000" sorts before
// "900", as numbers 900 comes first. Text that does not start with a number leaves ms at 0, which
// sorts ahead of any positive time.
int64_t ActivateMs(const FreeBoosterData& pack) {
    int64_t ms = 0;
    const std::string& text = pack.activateTime();
    std::from_chars(text.data(), text.data() + text.size(), ms);
    return ms;
}

void CrystalFailureToast(const std::string& message) {
    KROVUtil::OnToastMessageAndEffectSound(message, std::string(QVConst::EFFECT_SOUND_PATH),
                                           std::string(QVConst::FAIL_SOUND));
}

}  // namespace

// Does its work once. The flag is set only at the end, after the shop row has been found and its
// wealth type checked, so a bad row leaves the component uninitialized and StartTimer refuses to
// run.
void CrystalPackButton::Initialize(ProductDirectingComponent* productDirectingComponent) {
    if (_isInitialized) return;
    if (auto* button = gameObject().GetComponent<engine::UIButton>())
        button->onClick.Add([self = engine::Ref<CrystalPackButton>(this)] {
            if (self) self->PackOpenButtonClick();
        });
    const auto parts = TREE::GetChildList<engine::GameObject>(&gameObject());
    auto part = [&](Parts p) { return static_cast<int>(p); };
    _disableBackground = PartOf<engine::GameObject>(parts, part(Parts::kDisableBackground));
    _lockLabel = PartOf<engine::UILabel>(parts, part(Parts::kLockLabel));
    _gaugeSlider = PartOf<engine::UISlider>(parts, part(Parts::kGaugeSlider));
    _gaugeLabel = PartOf<engine::UILabel>(parts, part(Parts::kGaugeLabel));
    _timerParent = PartOf<engine::GameObject>(parts, part(Parts::kTimer));
    _openableObject = PartOf<engine::GameObject>(parts, part(Parts::kOpenableObject));
    _newMarkObject = PartOf<engine::GameObject>(parts, part(Parts::kNewMark));
    // The timer's children have their own numbering, so they are searched from the timer object
    // and not from the button. Number 1 is the disable background in one list and the timer
    // background's neighbour, the label, in the other.
    if (_timerParent) {
        const auto timerParts = TREE::GetChildList<engine::GameObject>(_timerParent);
        _timerBackground = PartOf<engine::UISprite>(timerParts, static_cast<int>(TimerParts::kTimerBackground));
        _timerLabel = PartOf<engine::UILabel>(timerParts, static_cast<int>(TimerParts::kTimerLabel));
        _resetButton = PartOf<engine::UIButton>(timerParts, static_cast<int>(TimerParts::kResetButton));
    }
    if (_resetButton)
        _resetButton->onClick.Add([self = engine::Ref<CrystalPackButton>(this)] {
            if (self) self->ResetButtonClick();
        });
    if (!_timer) {
        _timer = gameObject().AddComponent<KROVTimer>();
        _timer->SetTimerAction([self = engine::Ref<CrystalPackButton>(this)](TimeSpan remaining) {
            if (self) self->TimerAction(remaining);
        });
        // When the wait ends the button may need points or be openable, so the state is worked out
        // again before drawing. The pack itself is not reloaded here.
        _timer->SetTimeEndAction([self = engine::Ref<CrystalPackButton>(this)] {
            if (!self) return;
            self->UpdateState();
            self->SetUI();
        });
    }
    // Without this row _lockStoryNo stays -1, and UpdateState then treats no story number from -1
    // upwards as locked.
    if (const TableInitTableData* init = TableInitTable::GetData(1)) _lockStoryNo = init->crystalBoxActivationTier();
    _packShopItemTableData = TableShopItem::GetData(kPackShopItemTableNo);
    if (!_packShopItemTableData) {
        Debug::Log("[CrystalPackButton] Initialize, _packShopItemTableData is null");
        return;
    }
    // The row's limit value is used as this pack's waiting time, so a row of another wealth type
    // is turned down.
    if (_packShopItemTableData->wealthType() != WealthType::CrystalPack) {
        Debug::Log("[CrystalPackButton] Initialize, _packShopItemTableData.wealthType is not equal");
        return;
    }
    _productDirectingComponent = productDirectingComponent;
    // Whole hours for the wait message, with the rest dropped: 14400 seconds give 4, 5400 give 1.
    _packLimitHour = _packShopItemTableData->limitValue() / 3600;
    _isInitialized = true;
}

// Takes the pack with the earliest activation time; on a tie the first one met stays, because the
// comparison is strict. With no pack it returns early, leaving the stored pack, times and display
// as they were.
void CrystalPackButton::SetData() {
    std::shared_ptr<FreeBoosterData> first;
    for (const auto& [no, pack] : StorageUser::instance().freePackDictionary())
        if (pack && (!first || ActivateMs(*pack) < ActivateMs(*first))) first = pack;
    if (!first) {
        Debug::Log("[CrystalPackComponent] SetData, boosterData is Null");
        return;
    }
    _packData = first;
    _packActivateTime = ShopTimeOf(first->activateTime());
    if (_packShopItemTableData) _packCoolTimeSeconds = _packShopItemTableData->limitValue();
    // If the user or the tier row is missing, the requirement keeps its last value. Before any
    // tier was read that is the largest int, so the pack does not become openable by accident of a
    // zero.
    if (const auto user = StorageUser::instance().userData())
        if (const TableLadderTierData* tier = TableLadderTier::GetData(static_cast<int>(user->tier())))
            _packOpenRequirePoint = tier->crystalPointReward();
    // Measured from the same lobby server clock that UpdateState asks, so the notification and the
    // waiting state go by one time source.
    const int64_t delayMs =
        TimeSpan::Between(ServerTimeManager::instance().GetServerTime(ServerType::kLobby), _packActivateTime)
            .TotalMilliseconds();
    // The 64-bit delay is passed through DelayWithin32Bits because a signed 32-bit count of
    // milliseconds reaches only about 24.8 days.
    KROVUtil::AddLocalPushData(kPushTableNo, LocalPushManager::DelayWithin32Bits(delayMs));
    UpdateState();
    SetUI();
}

// The first unmet condition wins, in the order story, time, points. With lock story 10 and 100
// points required, story 9 gives kLock whatever the points; at story 10 with the time over, 99
// points give kNeedPoint and 100 give kOpen. Only the field changes, so SetUI must follow to show
// it.
void CrystalPackButton::UpdateState() {
    StorageUser& user = StorageUser::instance();
    if (user.availableSubStoryNo() < _lockStoryNo)
        _currentPackState = CrystalPackState::kLock;
    else if (!ServerTimeManager::instance().IsTimeOver(ServerType::kLobby, _packActivateTime))
        _currentPackState = CrystalPackState::kWait;
    else if (user.crystalPoint() < _packOpenRequirePoint)
        _currentPackState = CrystalPackState::kNeedPoint;
    else
        _currentPackState = CrystalPackState::kOpen;
}

// Sets the visibility of each state's widgets on every call, so nothing from the previous state
// stays on screen.
void CrystalPackButton::SetUI() {
    const auto state = _currentPackState;
    grantview::Show(_lockLabel, state == CrystalPackState::kLock);
    grantview::Show(_timerParent, state == CrystalPackState::kWait);
    grantview::Show(_gaugeSlider, state == CrystalPackState::kNeedPoint);
    grantview::Show(_gaugeLabel, state == CrystalPackState::kNeedPoint);
    grantview::Show(_openableObject, state == CrystalPackState::kOpen);
    grantview::Show(_newMarkObject, state == CrystalPackState::kOpen);
    switch (state) {
        case CrystalPackState::kLock:
            grantview::SetText(_lockLabel, TableSubStory::GetSubStoryNameText(_lockStoryNo));
            break;
        case CrystalPackState::kNeedPoint: {
            const int points = StorageUser::instance().crystalPoint();
            // The casts keep the fraction: 30 of 120 points fill the gauge to 0.25, where integer
            // division would give 0. Right after UpdateState chose this state the points are below
            // the requirement, so the ratio stays under 1.
            if (_gaugeSlider)
                _gaugeSlider->SetValue(static_cast<float>(points) / static_cast<float>(_packOpenRequirePoint));
            grantview::SetText(_gaugeLabel, std::to_string(points) + "/" + std::to_string(_packOpenRequirePoint));
            break;
        }
        // Waiting needs no text here, because TimerAction writes the countdown label.
        case CrystalPackState::kWait:
        case CrystalPackState::kOpen: break;
        default: Debug::Log("[CrystalPackButton] SetUI, Can't process state.");
    }
}

// The timer component is created in Initialize, hence the check before it is used. Call SetData
// first, since the end time comes from _packActivateTime; a running countdown is stopped and
// replaced.
void CrystalPackButton::StartTimer() {
    if (!_isInitialized) {
        Debug::Log("[CrystalPackButton] StartTimer, Need to initialize");
        return;
    }
    _timer->StopTimer();
    _timer->StartTimer(_packActivateTime, 0);
}

void CrystalPackButton::TimerAction(TimeSpan remaining) {
    if (!_timerLabel) return;
    const double seconds = static_cast<double>(remaining.TotalMilliseconds()) / 1000.0;
    // The fill is the share of the waiting time still left: 3600 of 14400 seconds give 0.25. A
    // finished countdown or an unset waiting time gives 0, which also avoids dividing by zero.
    if (_timerBackground)
        _timerBackground->fillAmount = seconds > 0 && _packCoolTimeSeconds > 0
                                           ? static_cast<float>(seconds / _packCoolTimeSeconds)
                                           : 0.0f;
    _timerLabel->SetText(KROVUtil::GetDisplayTimeString(remaining));
}

// Acts on the state stored by the last UpdateState and does not work it out again. The three
// blocked states each answer with a toast naming what is missing.
void CrystalPackButton::PackOpenButtonClick() {
    switch (_currentPackState) {
        case CrystalPackState::kLock:
            CrystalFailureToast(FormatShopUIString("[CrystalPackButton]", kLockToastUIString,
                                                   {TableSubStory::GetSubStoryNameText(_lockStoryNo)}));
            return;
        case CrystalPackState::kWait:
            CrystalFailureToast(FormatShopUIString("[CrystalPackButton]", kWaitToastUIString, {_packLimitHour}));
            return;
        case CrystalPackState::kNeedPoint:
            CrystalFailureToast(FormatShopUIString("[CrystalPackButton]", kNeedPointToastUIString, {_packOpenRequirePoint}) +
                         "\n" + FormatShopUIString("[CrystalPackButton]", kNeedPointHintUIString, {}));
            return;
        case CrystalPackState::kOpen: {
            StorageUser& user = StorageUser::instance();
            int message = 0;
            // Gold is tested before candy, so when both are over the limit only the gold text
            // appears. Being over a limit does not block opening; it asks for confirmation, and
            // the request is sent from that popup's callback.
            if (KROVUtil::IsCurrentWealthOverLimit(WealthType::Gold, user.gold(), 0))
                message = kCrystalGoldLimitUIString;
            else if (KROVUtil::IsCurrentWealthOverLimit(WealthType::Candy, user.candy(), 0))
                message = kCrystalCandyLimitUIString;
            if (message == 0) {
                RequestPackOpen();
                return;
            }
            GlobalMessagePopup::instance().OpenPopup(GlobalMessagePopup::PopupType::YesNo,
                                                     FormatShopUIString("[CrystalPackButton]", kCrystalLimitTitleUIString, {}),
                                                     FormatShopUIString("[CrystalPackButton]", message, {}), {},
                                                     [self = engine::Ref<CrystalPackButton>(this)] {
                                                         if (self) self->RequestPackOpen();
                                                     });
            return;
        }
        default: Debug::Log("[CrystalPackButton] PackOpenButtonClick, Can't process state.");
    }
}

void CrystalPackButton::RequestPackOpen() {
    if (!_packData) {
        Debug::Log("[CrystalPackButton] RequestPackOpen, _packData is null");
        return;
    }
    PackRequests::instance().RequestFreeBoosterPackOpen(
        _packData->boosterNo(), [self = engine::Ref<CrystalPackButton>(this)](int packNo, const auto&,
                                                                               const auto& fromPack, const auto& buffs) {
            // The result popup does not depend on the button, so it opens even if the component is
            // gone by the time the answer arrives.
            if (PackOpenPopup* popup = GlobalPackOpenPopup::OpenPopup()) {
                popup->SetInfo(packNo, fromPack, nullptr, false, true);
                if (!buffs.empty()) popup->SetBuffData(buffs);
            }
            if (!self) return;
            // SetData must come first, because StartTimer reads the activation time it stores.
            self->SetData();
            self->StartTimer();
        });
}

void CrystalPackButton::ResetButtonClick() {
    const TableShopItemPackData* row = TableShopItemPack::GetData(TIMER_RESET_SHOP_ITEM_PACK_TABLE_NO);
    if (!row) return;
    // The cast gives null for a popup of another type, and the click then does nothing.
    auto* popup = dynamic_cast<ShopBuyPackagePopup*>(PopupBase::FindPopup(UIPopupNo::kShopBuyPackageCommonPopup));
    if (!popup) return;
    popup->OpenDefaultPopup();
    popup->SetData(row, false, false);
    popup->SetAction([self = engine::Ref<CrystalPackButton>(this)](const ShopBuyItemData& data, bool isSpecial) {
        if (self) self->ShopBuyPackagePopupBuyButtonAction(data, isSpecial);
    });
}

void CrystalPackButton::ShopBuyPackagePopupBuyButtonAction(const ShopBuyItemData& shopBuyItemData, bool) {
    if (!KROVUtil::IsAbleToBuyItem(shopBuyItemData, false)) return;
    // The package name is copied into the callback because shopBuyItemData is only a reference and
    // may be gone when the answer arrives. The toast and sound do not need the button; only the
    // refresh does.
    ShopItemRequests::instance().RequestShopBuy(
        shopBuyItemData.no(), nullptr,
        [self = engine::Ref<CrystalPackButton>(this), name = shopBuyItemData.packageName()](const auto&, const auto&) {
            ToastMessage::SetMessage(FormatShopUIString("[CrystalPackButton]", kTimerResetBoughtUIString, {name}),
                                     0.75f, 0);
            ResourceLoader::PlayEffectSound(std::string(QVConst::EFFECT_SOUND_PATH), std::string(QVConst::SUCCESS_SOUND),
                                            false, 1, 0, 0, 1);
            if (self) self->SetData();
        });
}

}  // namespace krov
