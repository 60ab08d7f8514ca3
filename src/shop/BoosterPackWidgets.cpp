/*
 * Draws packs as slot widgets, a detail popup, small icons and a tooltip, and hands clicks to
 * actions supplied from outside. A slot widget is normal, waiting or open, worked out from the
 * record's unlocked flag and the lobby server's clock. The popup shows one pack with its wait and
 * the candy price of opening it at once. Widget and popup each run a timer that rewrites the
 * remaining time and price, then redraw when it ends. Pictures go through PackUIComponent, which
 * draws nothing until its Initialize has succeeded.
 */
#include "shop/BoosterPackWidgets.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/Layout.h"
#include "engine/Resources.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Widgets.h"
#include "framework/Debug.h"
#include "framework/KROVTimer.h"
#include "framework/QVConfigHandler.h"
#include "framework/QVConst.h"
#include "framework/ResourceLoader.h"
#include "framework/TableText.h"
#include "framework/Util.h"
#include "framework/enums/EconomyEnums.h"
#include "framework/enums/MatchEnums.h"
#include "framework/enums/ServerType.h"
#include "framework/enums/WealthType.h"
#include "rules/DisplayNames.h"
#include "rules/DisplayTexts.h"
#include "rules/Feedback.h"
#include "rules/RuleSupport.h"
#include "rules/ShopPackRules.h"
#include "rules/WealthRules.h"
#include "shop/BoosterPackContainInfo.h"
#include "shop/ShopParts.h"
#include "shop/ShopText.h"
#include "shop/ShopTime.h"
#include "state/BuffData.h"
#include "state/BuffDataManager.h"
#include "state/StorageUser.h"
#include "state/records/shop/PackRecords.h"
#include "tables/core/TableUIString.h"
#include "tables/economy/TableBuff.h"
#include "tables/economy/TableShopItem.h"
#include "wire/http/ServerTimeManager.h"

namespace krov {

namespace {

constexpr int kHoursUIString = 719;
constexpr int kMinutesUIString = 720;
constexpr int kSecondsUIString = 487;
constexpr int kUnlockedTitleUIString = 536;
constexpr int kHeldTitleUIString = 504;
constexpr int kFreeUIString = 461;
constexpr int kOpenableUIString = 488;
constexpr int kShortCandyUIString = 702;

// The first pack-opening buff in force, if any.
std::shared_ptr<BuffData> PackOpenTimeBuff() {
    // Other kinds of buff can act on slot packs too, so the buff's own type is checked as well.
    // Callers take null to mean that the normal colour and price apply.
    for (const auto& buff : BuffDataManager::instance().GetAppliedBuffDataListByAppliedType({WealthType::SlotOpenPack}))
        if (buff->buffType() == ShopBuffType::PackOpenTimeDown) return buff;
    return nullptr;
}

}  // namespace

// ---- PackUIComponent ----

void PackUIComponent::ReadFields(const engine::Fields& fields) {
    // A field with no object, or an object without a texture component, gives an empty reference.
    // Initialize decides whether what was found is enough.
    auto texture = [&fields](engine::FieldKey key) {
        engine::GameObject* object = fields.GetObject(key);
        return engine::Ref<engine::UITexture>(object ? object->GetComponent<engine::UITexture>() : nullptr);
    };
    _packBodyTexture = texture("packBodyTexture");
    _packHeadTexture = texture("packHeadTexture");
}

void PackUIComponent::RemapReferences(const engine::ReferenceMap& map) {
    _packBodyTexture = map.Map(_packBodyTexture);
    _packHeadTexture = map.Map(_packHeadTexture);
}

void PackUIComponent::Initialize() {
    if (_isInitialize) return;
    // One of the two textures is enough. With neither, the object is hidden and _isInitialize
    // stays false, so SetUI returns early and a later call tries again.
    if (!_packBodyTexture && !_packHeadTexture) {
        Debug::LogError("[PackUIComponent] Initialize, _packBodyTexture and _packHeadTexture is null. Need to link object. " +
                        gameObject().name());
        gameObject().SetActive(false);
        return;
    }
    _isInitialize = true;
}

void PackUIComponent::SetPackImagePath(int packShopItemTableNo, bool isSetHeadTexture) {
    const auto* row = TableShopItem::GetData(packShopItemTableNo);
    if (!row) return;
    // Route and name are joined with nothing between them, so the route has to bring its own
    // closing separator. A number the table lacks has already returned, leaving the earlier
    // picture in place.
    SetPackImagePath(row->imageRoute() + row->imageName(), isSetHeadTexture);
}

void PackUIComponent::SetPackImagePath(const std::string& packImageName, bool isSetHeadTexture) {
    _packImagePath = packImageName;
    SetData(isSetHeadTexture);
}

void PackUIComponent::SetData(bool isSetHeadTexture) {
    _isSetHeadTexture = isSetHeadTexture;
    SetUI();
}

void PackUIComponent::SetUI() {
    if (!_isInitialize) {
        Debug::Log("[PackUIComponent] SetUI, Need to initialize!");
        return;
    }
    if (_packBodyTexture) _packBodyTexture->mainTexture = ResourceLoader::LoadResource<engine::Texture>(_packImagePath, true);
    // No head image is ever loaded: the head stays hidden whatever was asked.
    _isSetHeadTexture = false;
    if (_packHeadTexture) _packHeadTexture->gameObject().SetActive(false);
    // Clears a tint left by an earlier SetColor, so a newly set picture starts in its own colours.
    SetColor(engine::Color::White());
}

void PackUIComponent::SetColor(engine::Color color) {
    for (engine::UITexture* texture : {_packBodyTexture.get(), _packHeadTexture.get()})
        if (texture) texture->color = color;
}

void PackUIComponent::SetActive(bool isActive) {
    for (engine::UITexture* texture : {_packBodyTexture.get(), _packHeadTexture.get()})
        if (texture) texture->gameObject().SetActive(isActive);
}

void PackUIDirectionComponent::Initialize() {
    PackUIComponent::Initialize();
    // Scale and position are taken afresh on each call, even when the base Initialize returns at
    // once because it has already run.
    _originScale = gameObject().localScale();
    _originPosition = gameObject().localPosition();
}

void PackUIDirectionComponent::SetPackSoundName(int packShopItemTableNo) {
    if (const auto* row = TableShopItem::GetData(packShopItemTableNo)) _packSoundName = row->soundName();
}

void PackUIDirectionComponent::SetData(bool isSetHeadTexture) {
    SetHeadTextureFlag(isSetHeadTexture);
    SetUI();
}

void PackUIDirectionComponent::SetUI() {
    PackUIComponent::SetUI();
    // Each redraw plays the sound again, after the delay. With no name stored the pack is drawn
    // silently.
    if (KROVUtil::HasStringValue(_packSoundName))
        ResourceLoader::PlayEffectSound("effectsound/", _packSoundName, true, 1, kSoundDelaySeconds, 0, 1);
}

// Shows just the largest unit that fits, cut down to a whole number: 5,400,000 ms (an hour and a
// half) gives 1 with the hours text, and 90,000 ms gives 1 with the minutes text. Under a minute
// the seconds are shown, so 500 ms reads as 0. Zero and negative durations give the dash.
std::string GetDisplayPackOpenTimeString(TimeSpan duration) {
    const int64_t ms = duration.TotalMilliseconds();
    const char* owner = "[BoosterPack] GetDisplayPackOpenTimeString,";
    if (ms / 3'600'000 >= 1) return FormatShopUIString(owner, kHoursUIString, {ms / 3'600'000});
    if (ms / 60'000 >= 1) return FormatShopUIString(owner, kMinutesUIString, {ms / 60'000});
    if (ms > 0) return FormatShopUIString(owner, kSecondsUIString, {ms / 1000});
    return "-";
}

// ---- BoosterPackItem ----

void BoosterPackItem::ReadFields(const engine::Fields& fields) {
    _openTimeLabelNormalEffectColor = fields.GetColor("openTimeLabelNormalEffectColor", _openTimeLabelNormalEffectColor);
    _openTimeLabelBuffAppliedEffectColor =
        fields.GetColor("openTimeLabelBuffAppliedEffectColor", _openTimeLabelBuffAppliedEffectColor);
}

void BoosterPackItem::Initialize(PackAction boosterPackUnlockAction, PackAction boosterPackInfoPopupOpenAction,
                                 PackAction boosterPackOpenAction) {
    // The actions are replaced on every call, while everything after the check is done once.
    // Running the rest again would add a second click handler and a second timer.
    _boosterPackUnlockAction = std::move(boosterPackUnlockAction);
    _boosterPackInfoPopupOpenAction = std::move(boosterPackInfoPopupOpenAction);
    _boosterPackOpenAction = std::move(boosterPackOpenAction);
    if (_isInitialize) return;
    _isInitialize = true;
    if (auto* picture = FindShopPart<engine::GameObject>(owner(), kBoosterPackImageParent)) {
        _packUIComponent = picture->GetComponent<PackUIComponent>();
        if (_packUIComponent) _packUIComponent->Initialize();
        _boosterPackImageTweener = picture->GetComponent<engine::UITweener>();
    }
    _boosterPackSeasonNameLabel = FindShopPart<engine::UILabel>(owner(), kBoosterPackSeasonName);
    _boosterPackNormalParent = FindShopPart<engine::GameObject>(owner(), kBoosterNormal);
    _boosterPackWaitingParent = FindShopPart<engine::GameObject>(owner(), kBoosterWaiting);
    _boosterPackOpenParent = FindShopPart<engine::GameObject>(owner(), kBoosterOpen);
    if (auto* button = FindShopPart<engine::UIButton>(owner(), kBackboardButton))
        button->onClick.Add([this] { BackboardButtonClick(); });
    _boosterPackNormalOpenSpendTime = FindShopPart<engine::UILabel>(_boosterPackNormalParent, kOpenSpendTime);
    _boosterPackWaitingOpenRemainingTime = FindShopPart<engine::UILabel>(_boosterPackWaitingParent, kRemainingTime);
    _boosterPackWaitingRightOffOpenCost =
        FindShopPart<engine::UILabel>(FindShopPart<engine::GameObject>(_boosterPackWaitingParent, kCashArrow), kCost);
    _boosterPackWaitingTimer = gameObject().AddComponent<KROVTimer>();
    _boosterPackWaitingTimer->SetTimerAction([this](TimeSpan remaining) { TimerAction(remaining); });
    // The state has to be worked out before drawing, because SetBoosterPackUI draws _currentStatus
    // as it finds it. With the time now over, this moves a waiting pack to kOpen.
    _boosterPackWaitingTimer->SetTimeEndAction([this] {
        SetBoosterPackState();
        SetBoosterPackUI();
    });
}

void BoosterPackItem::SetData(std::shared_ptr<BoosterData> boosterData) {
    // Dropping the record as well as hiding the widget matters: SetBoosterPackState and
    // SetBoosterPackUI return at once without one, so a timer still running from an earlier pack
    // changes nothing when it ends.
    if (!boosterData || !TableShopItem::GetData(boosterData->tableNo())) {
        gameObject().SetActive(false);
        _boosterData = nullptr;
        return;
    }
    gameObject().SetActive(true);
    _boosterData = std::move(boosterData);
    _openTime = ShopTimeOf(_boosterData->openTime());
    _tableNo = _boosterData->tableNo();
    SetBoosterPackState();
    SetBoosterPackUI();
}

void BoosterPackItem::SetBoosterPackState() {
    if (!_boosterData) return;
    // The unlocked flag is tested first because the open time counts for nothing until unlocking
    // has begun. An unlocked pack whose time has already passed goes straight to kOpen without
    // waiting.
    if (!_boosterData->isUnlocked())
        _currentStatus = BoosterPackState::kNormal;
    else
        _currentStatus = ServerTimeManager::instance().IsTimeOver(ServerType::kLobby, _openTime)
                             ? BoosterPackState::kOpen
                             : BoosterPackState::kWaiting;
    if (QVConfigHandler::instance().IsReporterOn())
        Debug::Log("[BoosterPackItem] SetBoosterPackState, CurrentState = " + EnumName(_currentStatus));
}

void BoosterPackItem::SetBoosterPackUI() {
    if (!_boosterData) return;
    if (_packUIComponent) _packUIComponent->SetPackImagePath(_tableNo, true);
    if (_boosterPackSeasonNameLabel) _boosterPackSeasonNameLabel->SetText(KROVUtil::GetTierName(_boosterData->tier()));
    // Each redraw rewinds the tween, and just the kOpen branch below plays it, so a widget reused
    // for another pack does not start with its picture part way through.
    if (_boosterPackImageTweener) _boosterPackImageTweener->ResetToBeginning();

    switch (_currentStatus) {
        case BoosterPackState::kOpen:
            if (_boosterPackImageTweener) _boosterPackImageTweener->PlayForward();
            break;
        case BoosterPackState::kWaiting:
            // A waiting pack is coloured by whether its own wait was shortened, which the record
            // knows. A normal pack has no running wait yet, so it is coloured by the buff in force
            // now.
            if (_boosterPackWaitingOpenRemainingTime)
                _boosterPackWaitingOpenRemainingTime->effectColor = _boosterData->isOpenTimeReduced()
                                                                        ? _openTimeLabelBuffAppliedEffectColor
                                                                        : _openTimeLabelNormalEffectColor;
            // From here the timer feeds TimerAction, which fills in the remaining time and the
            // price.
            _boosterPackWaitingTimer->StartTimer(_openTime);
            break;
        case BoosterPackState::kNormal:
            if (_boosterPackNormalOpenSpendTime) {
                const auto* row = TableShopItem::GetData(_tableNo);
                // The table's value is in seconds. It is widened to 64 bits before the
                // multiplication, so 3,000,000 seconds becomes 3,000,000,000 ms without
                // overflowing 32 bits. A value of 10,800 gives 3 with the hours text.
                std::string text = GetDisplayPackOpenTimeString(
                    TimeSpan::FromMilliseconds(static_cast<int64_t>(row ? row->gainCoolTime() : 0) * 1000));
                const auto buff = PackOpenTimeBuff();
                // The reduction is written after the full duration and is not subtracted from it.
                if (buff) text += "(-" + TableBuff::GetBuffApplyInfoValueString(buff->buffTableData()) + ")";
                _boosterPackNormalOpenSpendTime->effectColor =
                    buff ? _openTimeLabelBuffAppliedEffectColor : _openTimeLabelNormalEffectColor;
                _boosterPackNormalOpenSpendTime->SetText(std::move(text));
            }
            break;
    }
    if (_boosterPackSeasonNameLabel)
        _boosterPackSeasonNameLabel->gameObject().SetActive(_currentStatus == BoosterPackState::kNormal);
    // The three parents are switched from the same state, so one of them at a time is active. The
    // season name above goes with the normal one.
    if (_boosterPackNormalParent) _boosterPackNormalParent->SetActive(_currentStatus == BoosterPackState::kNormal);
    if (_boosterPackWaitingParent) _boosterPackWaitingParent->SetActive(_currentStatus == BoosterPackState::kWaiting);
    if (_boosterPackOpenParent) _boosterPackOpenParent->SetActive(_currentStatus == BoosterPackState::kOpen);
}

void BoosterPackItem::TimerAction(TimeSpan remaining) {
    // The price is asked for in minutes with their fraction, so 90 seconds left counts as 1.5
    // minutes, and it changes as the wait runs down.
    const int32_t price = KROVUtil::GetPackImmediatelyOpenCost(remaining.TotalSeconds() / 60.0);
    if (_boosterPackWaitingOpenRemainingTime)
        _boosterPackWaitingOpenRemainingTime->SetText(KROVUtil::GetDisplayTimeString(remaining));
    if (_boosterPackWaitingRightOffOpenCost) _boosterPackWaitingRightOffOpenCost->SetText(std::to_string(price));
}

// Acts on the state last worked out, not on a new look at the clock. A waiting pack goes to the
// info popup, where the price of opening it early is shown before anything is paid.
void BoosterPackItem::BackboardButtonClick() {
    const PackAction* action = nullptr;
    switch (_currentStatus) {
        case BoosterPackState::kOpen: action = &_boosterPackOpenAction; break;
        case BoosterPackState::kWaiting: action = &_boosterPackInfoPopupOpenAction; break;
        case BoosterPackState::kNormal: action = &_boosterPackUnlockAction; break;
    }
    if (action && *action) (*action)(_boosterData);
}

// ---- BoosterPackInfoPopup ----

void BoosterPackInfoPopup::ReadFields(const engine::Fields& fields) {
    PopupBase::ReadFields(fields);
    _openTimeLabelNormalEffectColor = fields.GetColor("openTimeLabelNormalEffectColor", _openTimeLabelNormalEffectColor);
    _openTimeLabelBuffAppliedEffectColor =
        fields.GetColor("openTimeLabelBuffAppliedEffectColor", _openTimeLabelBuffAppliedEffectColor);
    _openCostLabelNormalEffectColor = fields.GetColor("openCostLabelNormalEffectColor", _openCostLabelNormalEffectColor);
    _openCostLabelBuffAppliedEffectColor =
        fields.GetColor("openCostLabelBuffAppliedEffectColor", _openCostLabelBuffAppliedEffectColor);
}

void BoosterPackInfoPopup::OnInitialize() {
    _boosterPackName = GetPart<engine::UILabel>(Parts::kBoosterPackName);
    _boosterPackSeasonName = GetPart<engine::UILabel>(Parts::kBoosterPackSeasonName);
    _boosterPackContainInfo = GetPart<BoosterPackContainInfo>(Parts::kBoosterPackContainInfo);
    _boosterPackTimerParent = GetPart<engine::GameObject>(Parts::kBoosterPackTimer);
    _anotherBoosterPackWaitingParent = GetPart<engine::GameObject>(Parts::kAnotherBoosterPackWaiting);
    _boosterPackOpenButton = GetPart<engine::GameObject>(Parts::kOpenButton);
    _boosterPackOpenNowButton = GetPart<engine::GameObject>(Parts::kOpenNowButton);
    if (auto* button = GetPart<engine::UIButton>(Parts::kOpenButton)) button->onClick.Add([this] { OpenButtonClick(); });
    if (auto* button = GetPart<engine::UIButton>(Parts::kOpenNowButton))
        button->onClick.Add([this] { OpenNowButtonClick(); });
    _packUIComponent = GetPart<PackUIDirectionComponent>(Parts::kBoosterPackImageParent);
    if (_packUIComponent) _packUIComponent->Initialize();
    _boosterPackTimerTitleLabel = FindShopPart<engine::UILabel>(_boosterPackTimerParent, kTitleLabel);
    _boosterPackTimerLabel = FindShopPart<engine::UILabel>(_boosterPackTimerParent, kTimer);
    _boosterPackWaitingFX = FindShopPart<engine::GameObject>(_boosterPackTimerParent, kWaitingFX);
    if (auto* icon = FindShopPart<engine::GameObject>(_boosterPackTimerParent, kTimerIcon))
        _boosterPackTimerTweener = icon->GetComponentInChildren<engine::UITweener>(true);
    _boosterPackOpenNowCost = FindShopPart<engine::UILabel>(_boosterPackOpenNowButton, kCost);
    _boosterPackWaitingTimer = gameObject().AddComponent<KROVTimer>();
    _boosterPackWaitingTimer->SetTimerAction([this](TimeSpan remaining) { TimerAction(remaining); });
    // When the wait ends the whole popup is drawn again. SetUI then finds the time over and takes
    // its free branch.
    _boosterPackWaitingTimer->SetTimeEndAction([this] { SetUI(); });
}

void BoosterPackInfoPopup::OpenPopup(bool isIndependent, bool isFadeDirecting, bool isScaleDirecitng) {
    PopupBase::OpenPopup(isIndependent, isFadeDirecting, isScaleDirecitng);
}

void BoosterPackInfoPopup::ClosePopup() {
    // Stopped before closing so that no tick or end redraw reaches a closed popup. The check
    // covers a close before OnInitialize has created the timer.
    if (_boosterPackWaitingTimer) _boosterPackWaitingTimer->StopTimer();
    PopupBase::ClosePopup();
}

void BoosterPackInfoPopup::SetData(std::shared_ptr<BoosterData> boosterData) {
    InitView();
    if (!boosterData) {
        Debug::LogError("[BoosterPackInfoPopup] SetData, boosterData is Null");
        return;
    }
    _boosterData = std::move(boosterData);
    _openTime = ShopTimeOf(_boosterData->openTime());
    _tableNo = _boosterData->tableNo();
    // The contents depend on the tier the pack was won in, so the tier's own pack number is looked
    // up. A result of zero or less shows empty contents in SetUI.
    _tierPackTableNo = TableShopItem::GetTierLinkByTier(_tableNo, _boosterData->tier());
    _anotherBoosterPackIsUnlock = false;
    // Looks for another booster slot whose wait is still running, as that decides which buttons
    // SetUI offers. Advert packs skip the search, so a waiting booster pack does not hold them
    // back.
    if (!_boosterData->isAdsSlot()) {
        for (const auto& [slotNo, other] : StorageUser::instance().boosterPackDictionary()) {
            // The pack itself, empty slots and packs not yet unlocked do not count. Nor does an
            // unlocked pack whose time is over, since its wait has ended.
            if (!other || other->boosterNo() == _boosterData->boosterNo() || !other->isUnlocked()) continue;
            if (!ServerTimeManager::instance().IsTimeOver(ServerType::kLobby, ShopTimeOf(other->openTime())))
                _anotherBoosterPackIsUnlock = true;
        }
    }
    SetUI();
}

// Works in two steps. Everything is first drawn as for a pack whose wait has not begun, with the
// table's duration and price; for an unlocked pack the end of the method then replaces this with
// the free texts or the running countdown.
void BoosterPackInfoPopup::SetUI() {
    if (!_boosterData) return;
    const auto* row = TableShopItem::GetData(_tableNo);
    if (_packUIComponent) {
        // The sound name has to be stored before the picture is set, because
        // PackUIDirectionComponent::SetUI plays whatever name it holds at that moment.
        _packUIComponent->SetPackSoundName(_tableNo);
        _packUIComponent->SetPackImagePath(_tableNo, true);
    }
    if (_boosterPackName && row) _boosterPackName->SetText(row->nameText());
    if (_boosterPackSeasonName) _boosterPackSeasonName->SetText(KROVUtil::GetTierName(_boosterData->tier()));
    if (_boosterPackContainInfo)
        _boosterPackContainInfo->SetData(_tierPackTableNo > 0 ? std::vector<int>{_tierPackTableNo} : std::vector<int>{});

    const int64_t durationMs = static_cast<int64_t>(row ? row->gainCoolTime() : 0) * 1000;
    const auto buff = PackOpenTimeBuff();
    if (_boosterPackTimerParent) _boosterPackTimerParent->SetActive(!_anotherBoosterPackIsUnlock);
    const bool isUnlocked = _boosterData->isUnlocked();
    if (_boosterPackTimerTitleLabel)
        _boosterPackTimerTitleLabel->SetText(TableUIString::GetUIString(isUnlocked ? kUnlockedTitleUIString : kHeldTitleUIString));
    std::string duration = GetDisplayPackOpenTimeString(TimeSpan::FromMilliseconds(durationMs));
    if (buff) duration += "(-" + TableBuff::GetBuffApplyInfoValueString(buff->buffTableData()) + ")";
    if (_boosterPackTimerLabel) {
        _boosterPackTimerLabel->SetText(duration);
        _boosterPackTimerLabel->effectColor = buff ? _openTimeLabelBuffAppliedEffectColor : _openTimeLabelNormalEffectColor;
    }
    if (_boosterPackWaitingFX) _boosterPackWaitingFX->SetActive(false);
    if (_boosterPackTimerTweener) {
        _boosterPackTimerTweener->SetEnabled(false);
        _boosterPackTimerTweener->ResetToBeginning();
    }

    // Total minutes with their fraction, as a 32-bit float.
    float priceMinutes = static_cast<float>(static_cast<double>(durationMs) / 60'000.0);
    // The buff's value is used as a fraction of the wait: with 180 minutes and 0.2, 36 are taken
    // off and the price is asked for 144. Buffs of another calculation type leave the minutes as
    // they are.
    if (buff && buff->buffTableData()->calculateType() == RankCalculateType::Percentage)
        priceMinutes -= buff->buffTableData()->buffContinueImmediatelyValue() * priceMinutes;
    // Kept in a field because OpenNowButtonClick compares the user's candy with it. While the pack
    // waits, TimerAction keeps it up to date.
    _packImmediatelyOpenCandyCost = KROVUtil::GetPackImmediatelyOpenCost(priceMinutes);
    if (_boosterPackOpenNowCost) {
        _boosterPackOpenNowCost->effectColor = buff ? _openCostLabelBuffAppliedEffectColor : _openCostLabelNormalEffectColor;
        _boosterPackOpenNowCost->SetText(std::to_string(_packImmediatelyOpenCandyCost));
    }

    // A locked pack with no other wait running offers the normal open button. A locked pack while
    // another waits shows the notice and can be opened just with the button that opens it now. An
    // unlocked pack has that button alone.
    if (_anotherBoosterPackWaitingParent)
        _anotherBoosterPackWaitingParent->SetActive(!isUnlocked && _anotherBoosterPackIsUnlock);
    if (_boosterPackOpenButton) _boosterPackOpenButton->SetActive(!isUnlocked && !_anotherBoosterPackIsUnlock);
    if (_boosterPackOpenNowButton) _boosterPackOpenNowButton->SetActive(isUnlocked || _anotherBoosterPackIsUnlock);
    if (!isUnlocked) return;
    // Returning here also keeps the timer from being started for a time already past. The stored
    // price is left as it was, which does no harm because OpenNowButtonClick checks for a free
    // opening itself.
    if (ServerTimeManager::instance().IsTimeOver(ServerType::kLobby, _openTime)) {
        if (_boosterPackOpenNowCost) _boosterPackOpenNowCost->SetText(TableUIString::GetUIString(kFreeUIString));
        if (_boosterPackTimerLabel) _boosterPackTimerLabel->SetText(TableUIString::GetUIString(kOpenableUIString));
        return;
    }
    if (_boosterPackWaitingFX) _boosterPackWaitingFX->SetActive(true);
    if (_boosterPackTimerTweener) _boosterPackTimerTweener->PlayForward();
    // Replaces the colour picked above from the buff in force now: once the wait is running, what
    // counts is whether this pack's own wait was shortened.
    if (_boosterPackOpenNowCost)
        _boosterPackOpenNowCost->effectColor =
            _boosterData->isOpenTimeReduced() ? _openCostLabelBuffAppliedEffectColor : _openCostLabelNormalEffectColor;
    // SetUI can run again while an earlier countdown is going, for instance when the popup is
    // given another pack, so that one is ended first.
    _boosterPackWaitingTimer->StopTimer();
    _boosterPackWaitingTimer->StartTimer(_openTime);
}

void BoosterPackInfoPopup::TimerAction(TimeSpan remaining) {
    // Takes over from the full price set by SetUI: a pack with 45 minutes left is priced for 45,
    // however long its whole wait was.
    _packImmediatelyOpenCandyCost = KROVUtil::GetPackImmediatelyOpenCost(remaining.TotalSeconds() / 60.0);
    if (_boosterPackTimerLabel) _boosterPackTimerLabel->SetText(KROVUtil::GetDisplayTimeString(remaining));
    if (_boosterPackOpenNowCost) _boosterPackOpenNowCost->SetText(std::to_string(_packImmediatelyOpenCandyCost));
}

void BoosterPackInfoPopup::OpenButtonClick() {
    if (!_boosterData) return;
    // The sound goes with the start of a wait, so a pack already unlocked does not play it.
    if (!_boosterData->isUnlocked())
        ResourceLoader::PlayEffectSound("effectsound/", "pack_time_sound", true, 1, 0, 0, 1);
    // The popup is closed before the action runs, so that whatever the action opens does not meet
    // it. The local copy holds the pack whatever closing does to the field.
    auto pack = _boosterData;
    ClosePopup();
    if (_openButtonClickAction) _openButtonClickAction(std::move(pack));
}

void BoosterPackInfoPopup::OpenNowButtonClick() {
    if (!_boosterData) return;
    // Judged at the moment of the click, so a pack whose time has just run out is free even if the
    // label still shows a price.
    const bool isFree =
        _boosterData->isUnlocked() && ServerTimeManager::instance().IsTimeOver(ServerType::kLobby, _openTime);
    // The cost is raised to at least 0 before the cast, since a negative one would turn into a
    // huge unsigned number and refuse everybody. Holding exactly the cost is enough: 30 candy pays
    // for a price of 30. On a shortage the popup stays open.
    if (!isFree && StorageUser::instance().candy() < static_cast<uint64_t>(std::max(0, _packImmediatelyOpenCandyCost))) {
        KROVUtil::OnToastMessageAndEffectSound(
            FormatShopUIString("[BoosterPackInfoPopup] OpenNowButtonClick,", kShortCandyUIString,
                               {KROVUtil::GetWealthName(WealthType::Candy)}),
            std::string(QVConst::EFFECT_SOUND_PATH), std::string(QVConst::FAIL_SOUND));
        return;
    }
    auto pack = _boosterData;
    ClosePopup();
    // The second argument tells the receiver whether candy is to be spent, and is false for a free
    // opening.
    if (_openNowButtonClickAction) _openNowButtonClickAction(std::move(pack), !isFree);
}

// ---- MinimalizePackItem ----

void MinimalizePackItem::Initialize() {
    if (_isInitialize) return;
    _packUiComponent = gameObject().GetComponent<PackUIComponent>();
    if (_packUiComponent) _packUiComponent->Initialize();
    _stringLabel = FindShopPart<engine::UILabel>(owner(), kStringLabel);
    _isInitialize = true;
}

void MinimalizePackItem::SetData(int shopItemTableNo, LadderTier ladderTier, const std::string& stringValue) {
    // Initializes itself, so callers may set data straight away; repeated calls return at once.
    Initialize();
    // Zero or a negative number means no pack: the icon is hidden and its stored values stay as
    // they were. A later positive number shows it again.
    gameObject().SetActive(shopItemTableNo > 0);
    if (shopItemTableNo <= 0) return;
    _shopItemTableNo = shopItemTableNo;
    _ladderTier = ladderTier;
    _stringValue = stringValue;
    const auto* row = TableShopItem::GetData(_shopItemTableNo);
    // A number the table lacks gives an empty path, which is still passed on. The overload taking
    // a number would return and keep the previous pack's picture.
    const std::string path = row ? row->imageRoute() + row->imageName() : std::string();
    // Huge packs have no head texture.
    if (_packUiComponent) _packUiComponent->SetPackImagePath(path, rules::ToLower(path).find("huge") == std::string::npos);
    if (_stringLabel) _stringLabel->SetText(_stringValue);
}

// ---- BoosterPackDetailInfoTooltip ----

engine::Vec3 BoosterPackDetailInfoTooltip::PositionBeside(engine::Vec3 pressedAt) {
    // Moves the tooltip away from the pressed point, working in screen pixels and converting back
    // at the end. On a 1200 by 800 screen a press at (900, 200) lies past the middle in x, so 400
    // comes off, and under the middle in y, so 200 is added, giving (500, 400). A press at (300,
    // 600) stays where it is.
    const engine::Screen& screen = engine::Engine::Current().screen();
    const int width = screen.width(), height = screen.height();
    engine::Vec2 point = engine::UICamera::WorldToScreenPoint(pressedAt);
    if (point.x > static_cast<float>(width / 2)) point.x -= width / 3.0f;
    if (point.y < static_cast<float>(height / 2)) point.y += height / 4.0f;
    return engine::UICamera::ScreenToWorldPoint(point);
}

bool BoosterPackDetailInfoTooltip::Initialize() {
    // True comes back just from the call that did the work. SetData ignores the result and calls
    // this each time.
    if (_isInitialize) return false;
    _packName = FindShopPart<engine::UILabel>(owner(), PackNameLabel);
    _tier = FindShopPart<engine::UILabel>(owner(), TierLabel);
    if (_tier) _tier->gameObject().SetActive(false);
    _containInfo = FindShopPart<BoosterPackContainInfo>(owner(), ContainInfo);
    _isInitialize = true;
    return true;
}

void BoosterPackDetailInfoTooltip::SetData(int shopItemTableNo, LadderTier tier) {
    Initialize();
    // A number the shop table lacks ends here, through the table's own
    // missing-key error, before the tooltip shows anything of it.
    if (_packName) _packName->SetText(TableShopItem::GetNameText(shopItemTableNo));
    if (!_containInfo) return;
    // A tier the pack does not list (logged by the table) shows empty contents.
    const int tierPack = TableShopItem::GetTierLinkByTier(shopItemTableNo, tier);
    _containInfo->SetData(tierPack > 0 ? std::vector<int>{tierPack} : std::vector<int>{});
}

}  // namespace krov
