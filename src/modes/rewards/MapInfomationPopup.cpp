/*
 * Fills a popup that describes one ladder tier: its reward packs, its donation rules and a few
 * text lines. OnInitialize has to run first, as it finds the labels, creates the widgets under
 * their slots and indexes the donation table. SetPopup then only refills those widgets and shows
 * or hides them, so it can be called again for another tier. Pressing a pack opens one shared
 * tooltip at that pack's position, which closes through its own button or together with the popup.
 */
#include "modes/rewards/MapInfomationPopup.h"

#include <numeric>
#include <string>

#include "engine/ui/Controls.h"
#include "engine/ui/Widgets.h"
#include "framework/Debug.h"
#include "framework/NumberedRegistry.h"
#include "framework/ResourceLoader.h"
#include "framework/TREE.h"
#include "framework/TextFormat.h"
#include "framework/enums/CardEnums.h"
#include "framework/enums/LadderTier.h"
#include "shop/BoosterPackWidgets.h"
#include "shop/WorldPackSlots.h"
#include "tables/content/KingdomTables.h"
#include "tables/core/TableUIString.h"
#include "tables/economy/TableTierPack.h"
#include "tables/indexes/KingdomIndexes.h"
#include "widgets/DonationCardInfo.h"

namespace krov {

namespace {

constexpr const char* kMinimalizePackItem = "ListItem/MinimalizePackItem";
constexpr const char* kBoosterPackDetailInfoTooltip = "UIPrefab/BoosterPackDetailInfoTooltip";
constexpr float kPackItemScale = 0.85f;
constexpr int kGainGoldUIString = 827;
constexpr int kNextDonationUIString = 828;
constexpr int kSecondsPerHour = 3600;

// Widget i shows rarity i of the rule; the last widget is never used.
void ShowDonationRule(const std::vector<engine::Ref<DonationCardInfo>>& widgets, const std::vector<CardRarity>* rarities,
                      const std::vector<int>* counts) {
    // Everything is hidden first, so a shorter rule, or none at all, leaves no entries of the
    // previous tier visible.
    for (const auto& widget : widgets)
        if (widget) widget->gameObject().SetActive(false);
    if (!rarities || !counts) return;
    // With five widgets and six rarities, indexes 0 to 3 are filled. Adding 1 to i, rather than
    // subtracting 1 from the unsigned size, keeps an empty widget list from wrapping round to a
    // huge bound.
    for (size_t i = 0; i < rarities->size() && i + 1 < widgets.size(); ++i) {
        // A skipped rarity leaves a gap and does not shift the later ones: values 1, 0, 3 fill
        // widgets 0 and 2.
        if (static_cast<int>((*rarities)[i]) <= 0 || !widgets[i]) continue;
        widgets[i]->gameObject().SetActive(true);
        // A count list shorter than the rarities reads as 0 for the rest. The last argument is
        // false for widget 0 only.
        widgets[i]->SetData((*rarities)[i], i < counts->size() ? (*counts)[i] : 0, i > 0);
    }
}

std::string FormatUIString(int uiString, std::vector<FormatArgument> arguments) {
    // A failed lookup or format is logged and gives empty text, so one bad string does not stop
    // the rest of SetPopup.
    try {
        return TextFormat::Format(TableUIString::GetUIString(uiString), std::move(arguments));
    } catch (const std::exception& error) {
        Debug::LogError("[MapInfomationPopup] SetPopup, " + std::string(error.what()));
        return {};
    }
}

}  // namespace

MapInfomationPopup::MapInfomationPopup() = default;
MapInfomationPopup::~MapInfomationPopup() = default;

void MapInfomationPopup::OnInitialize() {
    _victoryGold = GetPart<engine::UILabel>(Parts::kVictoryGold);
    CreatePackItems();
    _requestInfoList = CreateDonationCardInfos(Parts::kRequestListParent);
    _donateInfoList = CreateDonationCardInfos(Parts::kDonateListParent);
    _kingdomDonateInfoList = CreateDonationCardInfos(Parts::kKingdomDonateListParent);
    for (const auto& [no, row] : TableDonation::GetSheet()) {
        if (!row) continue;
        // The first kingdom row wins, and so does the first row of each tier, because emplace does
        // not overwrite. Other rows without a tier are left out.
        if (row->donationType() == DonationType::Kingdom) {
            if (!_kingdomDonationTableData) _kingdomDonationTableData = row;
        } else if (row->ladderTier() != LadderTier::NONE) {
            _privateDonationTableData.emplace(row->ladderTier(), row);
        }
    }
    CreatePackDetailTooltip();
    _ableToGainGoldAfterBattle = GetPart<engine::UILabel>(Parts::kGainVictoryGoldCount);
    _ableToNaextDonationTime = GetPart<engine::UILabel>(Parts::kRequestDesc);
}

void MapInfomationPopup::CreatePackItems() {
    engine::GameObject* parent = GetPart<engine::GameObject>(Parts::kRewardListParent);
    if (!parent) return;
    for (auto& [no, slot] : TREE::GetChildList<engine::GameObject>(parent)) {
        engine::GameObject* created = ResourceLoader::CreatePrefab(kMinimalizePackItem, slot, false);
        auto* item = created ? created->GetComponent<MinimalizePackItem>() : nullptr;
        // A slot whose prefab or component is unavailable adds nothing, so indexes in the list
        // count created items, not slots.
        if (!item) continue;
        created->SetLocalScale(engine::Vec3(kPackItemScale, kPackItemScale, kPackItemScale));
        created->SetActive(false);
        // The handler carries no index; the pack is found from the pressed button when the tooltip
        // opens.
        if (auto* button = created->GetComponent<engine::UIButton>())
            button->onClick.Add([this] { OpenBoosterPackDetailTooltip(); });
        _packItemList.emplace_back(item);
    }
}

void MapInfomationPopup::CreatePackDetailTooltip() {
    _boosterPackDetailInfoTooltipParent = GetPart<engine::GameObject>(Parts::kBoosterPackDetailInfoTooltipParent);
    engine::GameObject* parent = _boosterPackDetailInfoTooltipParent.get();
    if (!parent) return;
    // Hidden from the start, so the tooltip stays closed until a pack is pressed.
    parent->SetActive(false);
    // The component is stored and tested in one step, so Initialize runs only when both the prefab
    // and its component exist.
    if (engine::GameObject* tooltip = ResourceLoader::CreatePrefab(kBoosterPackDetailInfoTooltip, parent, false))
        if ((_boosterPackDetailInfoTooltip = tooltip->GetComponent<BoosterPackDetailInfoTooltip>()))
            _boosterPackDetailInfoTooltip->Initialize();
    // The tooltip's parent doubles as the button that closes it.
    if (auto* button = parent->GetComponent<engine::UIButton>())
        button->onClick.Add([this] { ClosePackDetailTooltip(); });
}

std::vector<engine::Ref<DonationCardInfo>> MapInfomationPopup::CreateDonationCardInfos(Parts part) {
    // A created prefab without the component still adds an empty reference, which is why
    // ShowDonationRule tests each widget.
    std::vector<engine::Ref<DonationCardInfo>> widgets;
    if (engine::GameObject* parent = GetPart<engine::GameObject>(part))
        for (auto& [no, slot] : TREE::GetChildList<engine::GameObject>(parent))
            if (engine::GameObject* created = ResourceLoader::CreatePrefab(DONATION_CARD_INFO, slot, false))
                widgets.emplace_back(created->GetComponent<DonationCardInfo>());
    return widgets;
}

void MapInfomationPopup::SetPopup(LadderTier tier) {
    if (_victoryGold) _victoryGold->SetText("0");
    for (size_t i = 0; i < _packItemList.size(); ++i) {
        MinimalizePackItem* item = _packItemList[i].get();
        engine::GameObject* slot = item ? item->gameObject().parent() : nullptr;
        if (!slot) continue;
        // Slots beyond the pack numbers are switched off: five items with three numbers hide the
        // last two.
        if (i >= _packItemNoList.size()) {
            slot->SetActive(false);
            continue;
        }
        // A pack the tables lack for this world counts as one with no card to drop.
        const int packNo = _packItemNoList[i];
        const TableTierPackData* pack = TableTierPack::GetData(WorldPackSlots::TierLinkOrNone(packNo, tier));
        // Stands in for the counts of a missing pack, so the sum below is 0 and the slot is
        // hidden.
        const std::vector<int> noCards;
        const auto& counts = pack ? pack->appearCardCountList() : noCards;
        // Counts of 0, 0, 0 hide the slot, while 0, 2, 1 add up to 3 and show it.
        const bool isShown = std::accumulate(counts.begin(), counts.end(), 0) >= 1;
        if (isShown) item->SetData(packNo, tier, "");
        slot->SetActive(isShown);
    }
    // A world without an individual rule, or a table without a kingdom rule, shows those blocks empty.
    const auto privateRow = _privateDonationTableData.find(tier);
    const TableDonationData* individual = privateRow == _privateDonationTableData.end() ? nullptr : privateRow->second.get();
    ShowDonationRule(_requestInfoList, individual ? &individual->requestRarityList() : nullptr,
                     individual ? &individual->requestCountList() : nullptr);
    ShowDonationRule(_donateInfoList, individual ? &individual->donationRarityList() : nullptr,
                     individual ? &individual->donationMaxCountList() : nullptr);
    ShowDonationRule(_kingdomDonateInfoList, _kingdomDonationTableData ? &_kingdomDonationTableData->donationRarityList() : nullptr,
                     _kingdomDonationTableData ? &_kingdomDonationTableData->donationMaxCountList() : nullptr);
    if (_ableToGainGoldAfterBattle) _ableToGainGoldAfterBattle->SetText(FormatUIString(kGainGoldUIString, {"0"}));
    const auto donations = TableCustomDataManager::GetTableCustomData<TableCustomDataManager::KingdomDonationData>(
        TableCustomDataManager::kKingdomDonationData);
    // Without the donation data the wait is 0, and the text below is still set.
    const int coolTime = donations ? donations->GetNextDonationCoolTime(DonationType::Individual, tier) : 0;
    // Integer division keeps whole hours only: 5400 seconds give 1, and less than 3600 gives 0.
    if (_ableToNaextDonationTime)
        _ableToNaextDonationTime->SetText(FormatUIString(kNextDonationUIString, {coolTime / kSecondsPerHour}));
}

void MapInfomationPopup::OpenBoosterPackDetailTooltip() {
    engine::UIButton* pressed = engine::UIButton::current();
    auto* item = pressed ? pressed->gameObject().GetComponent<MinimalizePackItem>() : nullptr;
    engine::GameObject* parent = _boosterPackDetailInfoTooltipParent.get();
    // Nothing opens unless the current button carries a pack item and the tooltip's parent was
    // found.
    if (!item || !parent) return;
    // Filled before the parent is shown, so the previous pack's details do not appear first.
    if (_boosterPackDetailInfoTooltip) _boosterPackDetailInfoTooltip->SetData(item->shopItemTableNo(), item->ladderTier());
    parent->SetActive(true);
    parent->SetPosition(pressed->gameObject().position());
}

void MapInfomationPopup::ClosePackDetailTooltip() {
    if (_boosterPackDetailInfoTooltipParent) _boosterPackDetailInfoTooltipParent->SetActive(false);
}

void MapInfomationPopup::ClosePopup() {
    // The tooltip is closed first, so it is not left switched on if the popup is shown again.
    ClosePackDetailTooltip();
    PopupBase::ClosePopup();
}

}  // namespace krov
