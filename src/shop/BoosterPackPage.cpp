#include "shop/BoosterPackPage.h"

#include "engine/ui/Controls.h"
#include "framework/Debug.h"
#include "framework/GlobalMessagePopup.h"
#include "framework/NumberedRegistry.h"
#include "framework/PopupBase.h"
#include "framework/QVConst.h"
#include "framework/ResourceLoader.h"
#include "framework/UIScreenNumbers.h"
#include "framework/enums/BattleModeType.h"
#include "framework/enums/WealthType.h"
#include "net/http/PackRequests.h"
#include "rules/Feedback.h"
#include "rules/RuleSupport.h"
#include "rules/WealthRules.h"
#include "shop/BoosterPackWidgets.h"
#include "shop/BuffDisplay.h"
#include "shop/FreePackButtons.h"
#include "shop/PackOpenPopup.h"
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
#include "tables/core/TableUIString.h"
#include "tables/indexes/BattleModeStageData.h"
#include "tables/indexes/TableCustomDataManager.h"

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
constexpr int kHugePackNotReadyClientError = 9;
constexpr int kStarPointsShortClientError = 3;
constexpr int kArenaPointsShortClientError = 36;

void FailureToast(const std::string& message) {
    KROVUtil::OnToastMessageAndEffectSound(message, std::string(QVConst::EFFECT_SOUND_PATH),
                                           std::string(QVConst::FAIL_SOUND));
}

std::string ClientErrorText(int no) {
    try {
        return TableContentsClientError::GetMessageText(no);
    } catch (const TableKeyError&) {
        return {};  // logged by the table
    }
}

int NeedTilePoint(LadderTier tier) {
    try {
        return TableLadderTier::GetNeedTilePointForReward(static_cast<int>(tier));
    } catch (const TableKeyError&) {
        return 0;
    }
}

LadderTier ClampedLeagueTier(LadderTier tier) {
    const int value = static_cast<int>(tier);
    return value < kLeagueTierFirst || value > kLeagueTierLast ? LadderTier{kLeagueTierFirst} : tier;
}

}  // namespace

BoosterPackPage::BoosterPackPage() = default;
BoosterPackPage::~BoosterPackPage() = default;

bool BoosterPackPage::Initialize() {
    if (!PageBase::Initialize()) return false;
    const auto openInfo = [this](std::shared_ptr<BoosterData> pack) { OpenPackInfoPopup(pack); };
    const auto openPack = [this](std::shared_ptr<BoosterData> pack) { _slotActions->OpenPack(pack, false); };
    for (int slotNo = 1; slotNo <= MAX_BOOSTER_PACK_SLOT; ++slotNo) {
        auto* parent = PartOf<engine::GameObject>(parts(), slotNo);
        auto* created = parent ? ResourceLoader::CreatePrefab(BOOSTER_PACK_PREFAB_PATH, parent, false) : nullptr;
        auto* slot = created ? created->GetComponent<BoosterPackItem>() : nullptr;
        if (!slot) continue;
        slot->Initialize(openInfo, openInfo, openPack);
        slot->SetData(nullptr);
        _boosterPackObjectDictionary[slotNo] = slot;
    }
    _freeHugePack = std::make_unique<BundlePack>(PartOf<engine::GameObject>(parts(), kHugeFreeBoosterButton),
                                                 [this] { FreeHugePackClick(); }, kFreeHugePackPushTableNo);
    _starPack = std::make_unique<TileBundlePack>(PartOf<engine::GameObject>(parts(), kTileBoosterButton),
                                                 [this] { StarPackClick(); }, kStarPackPushTableNo);
    _arenaPack = std::make_unique<TileBundlePack>(PartOf<engine::GameObject>(parts(), kArenaPackButton),
                                                  [this] { ArenaPackClick(); }, kArenaPackPushTableNo);
    if (auto* close = PartOf<engine::UIButton>(parts(), kClose)) close->onClick.Add([this] { ClosePage(); });
    _buffDisplayParent = PartOf<BuffDisplayParent>(parts(), kBuffDisplayParent);

    BoosterPackSlotActions::Delegates delegates;
    delegates.redrawSlots = [this] { UpdateBoosterPackListUI(); };
    delegates.openPackPopup = [this](int tableNo, const BoosterPackSlotActions::ProductList& fromPack,
                                     const std::vector<int>& buffs) {
        OpenPackPopup(tableNo, fromPack, buffs);
    };
    _slotActions = std::make_unique<BoosterPackSlotActions>(std::move(delegates));
    return true;
}

bool BoosterPackPage::OpenPage() {
    if (!PageBase::OpenPage()) return false;
    UpdateBoosterPackListUI();
    StorageUser& user = StorageUser::instance();
    _freeHugePack->UpdatePackData(user.freeHugePackDictionary());
    _freeHugePack->StartTimer();
    UpdateStarPack();
    UpdateArenaPack(true);
    const int limit = ArenaLimitStory();
    _arenaPack->SetLockLimit(user.availableSubStoryNo() < limit, limit);
    if (_buffDisplayParent) {
        const auto buffs = BuffDataManager::instance().GetAppliedBuffDataListByAppliedType(
            {WealthType::FreePack, WealthType::FreeHugePack, WealthType::TilePack, WealthType::SlotOpenPack});
        _buffDisplayParent->gameObject().SetActive(!buffs.empty());
        if (!buffs.empty()) _buffDisplayParent->SetData(&buffs, true);
    }
    return true;
}

bool BoosterPackPage::ClosePage() {
    if (!PageBase::ClosePage()) return false;
    if (_closeAfterFunc) std::exchange(_closeAfterFunc, nullptr)();
    return true;
}

void BoosterPackPage::UpdateStarPack() {
    StorageUser& user = StorageUser::instance();
    const auto userData = user.userData();
    if (!userData) return;
    _starPack->UpdatePackData(user.tileBoosterPackDictionary(), user.tilePoint(), userData->tier());
    _starPack->StartTimer();
}

void BoosterPackPage::UpdateArenaPack(bool isLeagueTierClamped) {
    StorageUser& user = StorageUser::instance();
    const auto userData = user.userData();
    if (!userData || !userData->leagueUserData()) return;
    const LadderTier tier = userData->leagueUserData()->tier();
    _arenaPack->UpdatePackData(user.arenaPackDictionary(), user.arenaTilePoint(),
                               isLeagueTierClamped ? ClampedLeagueTier(tier) : tier);
    _arenaPack->StartTimer();
}

int BoosterPackPage::ArenaLimitStory() const {
    const auto stages = TableCustomDataManager::GetTableCustomData<TableCustomDataManager::BattleModeStageData>(
        TableCustomDataManager::kBattleModeStageData);
    return stages ? stages->GetBattleModeLimitStory(BattleModeType::League, 0) : 0;
}

void BoosterPackPage::ConfirmWealthLimitThen(std::function<void()> send) {
    int message = 0;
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
                                                 if (!alive.expired()) send();
                                             });
}

void BoosterPackPage::OnFreePackOpened(int tableNo, const BoosterPackSlotActions::ProductList& productsFromPack,
                                       const std::vector<int>& appliedBuffs, const std::function<void()>& updatePack) {
    OpenPackPopup(tableNo, productsFromPack, appliedBuffs);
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
    if (!_freeHugePack->boosterPackData() || !_freeHugePack->IsTimeOver()) {
        FailureToast(ClientErrorText(kHugePackNotReadyClientError));
        return;
    }
    const uint64_t packNo = _freeHugePack->boosterPackData()->boosterNo();
    ConfirmWealthLimitThen([this, alive = std::weak_ptr<bool>(_alive), packNo] {
        PackRequests::instance().RequestFreeHugeBoosterPackOpen(
            packNo, [this, alive](int tableNo, const auto&, const auto& fromPack, const auto& buffs) {
                if (alive.expired()) return;
                OnFreePackOpened(tableNo, fromPack, buffs, [this] {
                    _freeHugePack->UpdatePackData(StorageUser::instance().freeHugePackDictionary());
                    _freeHugePack->StartTimer();
                });
            });
    });
}

void BoosterPackPage::StarPackClick() {
    const auto userData = StorageUser::instance().userData();
    if (!_starPack->boosterPackData() || !_starPack->IsTimeOver()) {
        FailureToast(TableUIString::GetUIString(kStarPackNotReadyUIString));
        return;
    }
    if (!userData || StorageUser::instance().tilePoint() < NeedTilePoint(userData->tier())) {
        FailureToast(ClientErrorText(kStarPointsShortClientError));
        return;
    }
    const uint64_t packNo = _starPack->boosterPackData()->boosterNo();
    ConfirmWealthLimitThen([this, alive = std::weak_ptr<bool>(_alive), packNo] {
        PackRequests::instance().RequestTileBoosterPackOpen(
            "pack/winner/open", packNo, [this, alive](int tableNo, const auto&, const auto& fromPack, const auto& buffs) {
                if (!alive.expired()) OnFreePackOpened(tableNo, fromPack, buffs, [this] { UpdateStarPack(); });
            });
    });
}

void BoosterPackPage::ArenaPackClick() {
    const auto userData = StorageUser::instance().userData();
    if (!userData || !userData->leagueUserData()) {
        Debug::LogError("[BoosterPackPage] ExcuteArenaPackClick, leagueUserData is null...");
        return;
    }
    const int limit = ArenaLimitStory();
    if (StorageUser::instance().availableSubStoryNo() < limit) {
        const std::string story = TableSubStory::GetData(limit) ? TableSubStory::GetSubStoryNameText(limit) : std::string();
        FailureToast(FormatShopUIString("[BoosterPackPage] ArenaPackClick,", kStoryLockUIString, {story}));
        return;
    }
    if (!_arenaPack->boosterPackData() || !_arenaPack->IsTimeOver()) {
        FailureToast(TableUIString::GetUIString(kArenaPackNotReadyUIString));
        return;
    }
    if (StorageUser::instance().arenaTilePoint() < NeedTilePoint(ClampedLeagueTier(userData->leagueUserData()->tier()))) {
        FailureToast(ClientErrorText(kArenaPointsShortClientError));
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

void BoosterPackPage::UpdateBoosterPackListUI() {
    for (const auto& [slotNo, slot] : _boosterPackObjectDictionary)
        slot->SetData(StorageUser::instance().GetBoosterPackData(slotNo));
}

void BoosterPackPage::OpenPackInfoPopup(const std::shared_ptr<BoosterData>& boosterData) {
    auto* popup = PopupBase::GetPopup<BoosterPackInfoPopup>(UIPopupNo::kBoosterPackInfoPopup);
    if (!popup) return;
    popup->OpenDefaultPopup();
    popup->SetData(boosterData);
    popup->SetButtonAction([this](std::shared_ptr<BoosterData> pack) { _slotActions->UnlockPack(pack); },
                           [this](std::shared_ptr<BoosterData> pack, bool isUseCandy) {
                               _slotActions->OpenPack(pack, isUseCandy);
                           });
}

}  // namespace krov
