#include "shop/BoosterPackWidgets.h"

#include "engine/Resources.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Widgets.h"
#include "framework/Debug.h"
#include "framework/KROVTimer.h"
#include "framework/KROVUtil.h"
#include "framework/ResourceLoader.h"
#include "framework/Util.h"
#include "framework/enums/GameEnums.h"
#include "net/http/core/ServerTimeManager.h"
#include "shop/BoosterPackContainInfo.h"
#include "shop/ShopParts.h"
#include "shop/ShopText.h"
#include "shop/ShopTime.h"
#include "shop/records/PackRecords.h"
#include "state/BuffData.h"
#include "state/BuffDataManager.h"
#include "tables/economy/TableBuff.h"
#include "tables/economy/TableShopItem.h"

namespace krov {

namespace {

constexpr int kHoursUIString = 719;
constexpr int kMinutesUIString = 720;
constexpr int kSecondsUIString = 487;

// The first pack-opening buff in force, if any.
std::shared_ptr<BuffData> PackOpenTimeBuff() {
    for (const auto& buff : BuffDataManager::instance().GetAppliedBuffDataListByAppliedType({WealthType::SlotOpenPack}))
        if (buff->buffType() == ShopBuffType::PackOpenTimeDown) return buff;
    return nullptr;
}

}  // namespace

// ---- PackUIComponent ----

void PackUIComponent::Initialize() {
    if (_isInitialize) return;
    _isInitialize = true;
    _texture = gameObject().GetComponent<engine::UITexture>();
    if (!_texture) {
        Debug::LogError("[PackUIComponent] Initialize, texture is not linked. " + gameObject().name());
        gameObject().SetActive(false);
    }
}

void PackUIComponent::SetPackImagePath(int packShopItemTableNo, bool isSetHeadTexture) {
    const auto* row = TableShopItem::GetData(packShopItemTableNo);
    if (!row) return;
    SetPackImagePath(row->imageRoute() + row->imageName(), isSetHeadTexture);
}

void PackUIComponent::SetPackImagePath(const std::string& packImageName, bool isSetHeadTexture) {
    _packImagePath = packImageName;
    _isSetHeadTexture = isSetHeadTexture;
    Redraw();
}

void PackUIComponent::Redraw() {
    Initialize();
    if (_texture) _texture->mainTexture = ResourceLoader::LoadResource<engine::Texture>(_packImagePath, true);
}

std::string GetDisplayPackOpenTimeString(TimeSpan duration) {
    const int64_t ms = duration.TotalMilliseconds();
    const char* owner = "[BoosterPack] GetDisplayPackOpenTimeString,";
    if (ms / 3'600'000 >= 1) return FormatShopUIString(owner, kHoursUIString, {ms / 3'600'000});
    if (ms / 60'000 >= 1) return FormatShopUIString(owner, kMinutesUIString, {ms / 60'000});
    if (ms > 0) return FormatShopUIString(owner, kSecondsUIString, {ms / 1000});
    return "-";
}

// ---- BoosterPackItem ----

void BoosterPackItem::Initialize(PackAction boosterPackUnlockAction, PackAction boosterPackInfoPopupOpenAction,
                                 PackAction boosterPackOpenAction) {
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
    _boosterPackWaitingTimer->SetTimeEndAction([this] {
        SetBoosterPackState();
        SetBoosterPackUI();
    });
}

void BoosterPackItem::SetData(std::shared_ptr<BoosterData> boosterData) {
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
    if (!_boosterData->isUnlocked())
        _currentStatus = BoosterPackState::kNormal;
    else
        _currentStatus = ServerTimeManager::instance().IsTimeOver(ServerType::kLobby, _openTime)
                             ? BoosterPackState::kOpen
                             : BoosterPackState::kWaiting;
}

void BoosterPackItem::SetBoosterPackUI() {
    if (!_boosterData) return;
    if (_packUIComponent) _packUIComponent->SetPackImagePath(_tableNo, true);
    if (_boosterPackSeasonNameLabel) _boosterPackSeasonNameLabel->SetText(KROVUtil::GetTierName(_boosterData->tier()));
    if (_boosterPackImageTweener) _boosterPackImageTweener->ResetToBeginning();

    switch (_currentStatus) {
        case BoosterPackState::kOpen:
            if (_boosterPackImageTweener) _boosterPackImageTweener->PlayForward();
            break;
        case BoosterPackState::kWaiting:
            _boosterPackWaitingTimer->StartTimer(_openTime);
            break;
        case BoosterPackState::kNormal:
            if (_boosterPackNormalOpenSpendTime) {
                const auto* row = TableShopItem::GetData(_tableNo);
                std::string text = GetDisplayPackOpenTimeString(
                    TimeSpan::FromMilliseconds(static_cast<int64_t>(row ? row->gainCoolTime() : 0) * 1000));
                if (const auto buff = PackOpenTimeBuff())
                    text += "(-" + TableBuff::GetBuffApplyInfoValueString(buff->buffTableData()) + ")";
                _boosterPackNormalOpenSpendTime->SetText(std::move(text));
            }
            break;
    }
    if (_boosterPackSeasonNameLabel)
        _boosterPackSeasonNameLabel->gameObject().SetActive(_currentStatus == BoosterPackState::kNormal);
    if (_boosterPackNormalParent) _boosterPackNormalParent->SetActive(_currentStatus == BoosterPackState::kNormal);
    if (_boosterPackWaitingParent) _boosterPackWaitingParent->SetActive(_currentStatus == BoosterPackState::kWaiting);
    if (_boosterPackOpenParent) _boosterPackOpenParent->SetActive(_currentStatus == BoosterPackState::kOpen);
}

void BoosterPackItem::TimerAction(TimeSpan remaining) {
    const int32_t price = KROVUtil::GetPackImmediatelyOpenCost(remaining.TotalSeconds() / 60.0);
    if (_boosterPackWaitingOpenRemainingTime)
        _boosterPackWaitingOpenRemainingTime->SetText(KROVUtil::GetDisplayTimeString(remaining));
    if (_boosterPackWaitingRightOffOpenCost) _boosterPackWaitingRightOffOpenCost->SetText(std::to_string(price));
}

void BoosterPackItem::BackboardButtonClick() {
    const PackAction* action = nullptr;
    switch (_currentStatus) {
        case BoosterPackState::kOpen: action = &_boosterPackOpenAction; break;
        case BoosterPackState::kWaiting: action = &_boosterPackInfoPopupOpenAction; break;
        case BoosterPackState::kNormal: action = &_boosterPackUnlockAction; break;
    }
    if (action && *action) (*action)(_boosterData);
}

// ---- BoosterPackDetailInfoTooltip ----

bool BoosterPackDetailInfoTooltip::Initialize() {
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
    if (_packName && TableShopItem::GetData(shopItemTableNo))
        _packName->SetText(TableShopItem::GetNameText(shopItemTableNo));
    if (!_containInfo) return;
    // A tier the pack does not list (logged by the table) shows empty contents.
    const int tierPack = TableShopItem::GetTierLinkByTier(shopItemTableNo, tier);
    _containInfo->SetData(tierPack > 0 ? std::vector<int>{tierPack} : std::vector<int>{});
}

}  // namespace krov
