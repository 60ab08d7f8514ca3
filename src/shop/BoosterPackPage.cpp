#include "shop/BoosterPackPage.h"

#include "engine/ui/Controls.h"
#include "framework/NumberedRegistry.h"
#include "framework/PopupBase.h"
#include "framework/ResourceLoader.h"
#include "framework/UIScreenNumbers.h"
#include "framework/enums/GameEnums.h"
#include "shop/BoosterPackWidgets.h"
#include "shop/BuffDisplay.h"
#include "shop/FreePackButtons.h"
#include "shop/records/PackRecords.h"
#include "state/BuffDataManager.h"
#include "state/SmallRecords.h"
#include "state/StorageUser.h"
#include "state/UserData.h"

namespace krov {

namespace {

constexpr int kLeagueTierFirst = 99;  // UnrankedLeague
constexpr int kLeagueTierLast = 119;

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
                                                 std::function<void()>{}, kFreeHugePackPushTableNo);
    _starPack = std::make_unique<TileBundlePack>(PartOf<engine::GameObject>(parts(), kTileBoosterButton),
                                                 std::function<void()>{}, kStarPackPushTableNo);
    _arenaPack = std::make_unique<TileBundlePack>(PartOf<engine::GameObject>(parts(), kArenaPackButton),
                                                  std::function<void()>{}, kArenaPackPushTableNo);
    if (auto* close = PartOf<engine::UIButton>(parts(), kClose)) close->onClick.Add([this] { ClosePage(); });
    _buffDisplayParent = PartOf<BuffDisplayParent>(parts(), kBuffDisplayParent);

    BoosterPackSlotActions::Delegates delegates;
    delegates.redrawSlots = [this] { UpdateBoosterPackListUI(); };
    delegates.openPackPopup = [this](int tableNo, const BoosterPackSlotActions::ProductList& fromPack,
                                     const std::vector<int>& buffs) {
        if (_packOpenAction) _packOpenAction(tableNo, fromPack, buffs);
    };
    _slotActions = std::make_unique<BoosterPackSlotActions>(std::move(delegates));
    return true;
}

bool BoosterPackPage::OpenPage() {
    if (!PageBase::OpenPage()) return false;
    UpdateBoosterPackListUI();
    StorageUser& user = StorageUser::instance();
    const auto userData = user.userData();
    _freeHugePack->UpdatePackData(user.freeHugePackDictionary());
    _freeHugePack->StartTimer();
    if (userData) {
        _starPack->UpdatePackData(user.tileBoosterPackDictionary(), user.tilePoint(), userData->tier());
        _starPack->StartTimer();
        if (const auto& league = userData->leagueUserData()) {
            const int tier = static_cast<int>(league->tier());
            const LadderTier leagueTier =
                tier < kLeagueTierFirst || tier > kLeagueTierLast ? LadderTier{kLeagueTierFirst} : league->tier();
            _arenaPack->UpdatePackData(user.arenaPackDictionary(), user.arenaTilePoint(), leagueTier);
            _arenaPack->StartTimer();
        }
    }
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
