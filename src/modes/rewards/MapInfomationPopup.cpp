#include "modes/rewards/MapInfomationPopup.h"

#include <numeric>
#include <string>

#include "engine/ui/Widgets.h"
#include "framework/Debug.h"
#include "framework/NumberedRegistry.h"
#include "framework/ResourceLoader.h"
#include "framework/TREE.h"
#include "framework/TextFormat.h"
#include "framework/enums/CardEnums.h"
#include "framework/enums/LadderTier.h"
#include "shop/WorldPackSlots.h"
#include "tables/content/KingdomTables.h"
#include "tables/core/TableUIString.h"
#include "tables/economy/TableTierPack.h"
#include "tables/indexes/KingdomIndexes.h"
#include "widgets/DonationCardInfo.h"

namespace krov {

namespace {

constexpr int kGainGoldUIString = 827;
constexpr int kNextDonationUIString = 828;
constexpr int kSecondsPerHour = 3600;

// Widget i shows rarity i of the rule; the last widget is never used.
void ShowDonationRule(const std::vector<engine::Ref<DonationCardInfo>>& widgets, const std::vector<CardRarity>* rarities,
                      const std::vector<int>* counts) {
    for (const auto& widget : widgets)
        if (widget) widget->gameObject().SetActive(false);
    if (!rarities || !counts) return;
    for (size_t i = 0; i < rarities->size() && i + 1 < widgets.size(); ++i) {
        if (static_cast<int>((*rarities)[i]) <= 0 || !widgets[i]) continue;
        widgets[i]->SetData((*rarities)[i], i < counts->size() ? (*counts)[i] : 0, i > 0);
    }
}

std::string FormatUIString(int uiString, std::vector<FormatArgument> arguments) {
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
    _packSlots = std::make_unique<WorldPackSlots>(GetPart<engine::GameObject>(Parts::kRewardListParent),
                                                  GetPart<engine::GameObject>(Parts::kBoosterPackDetailInfoTooltipParent),
                                                  engine::Vec3{});
    _requestInfoList = CreateDonationCardInfos(Parts::kRequestListParent);
    _donateInfoList = CreateDonationCardInfos(Parts::kDonateListParent);
    _kingdomDonateInfoList = CreateDonationCardInfos(Parts::kKingdomDonateListParent);
    for (const auto& [no, row] : TableDonation::GetSheet()) {
        if (!row) continue;
        if (row->donationType() == DonationType::Kingdom) {
            if (!_kingdomDonationTableData) _kingdomDonationTableData = row;
        } else if (row->ladderTier() != LadderTier::NONE) {
            _privateDonationTableData.emplace(row->ladderTier(), row);
        }
    }
    _ableToGainGoldAfterBattle = GetPart<engine::UILabel>(Parts::kGainVictoryGoldCount);
    _ableToNaextDonationTime = GetPart<engine::UILabel>(Parts::kRequestDesc);
}

std::vector<engine::Ref<DonationCardInfo>> MapInfomationPopup::CreateDonationCardInfos(Parts part) {
    std::vector<engine::Ref<DonationCardInfo>> widgets;
    if (engine::GameObject* parent = GetPart<engine::GameObject>(part))
        for (auto& [no, slot] : TREE::GetChildList<engine::GameObject>(parent))
            if (engine::GameObject* created = ResourceLoader::CreatePrefab(DONATION_CARD_INFO, slot, false))
                widgets.emplace_back(created->GetComponent<DonationCardInfo>());
    return widgets;
}

void MapInfomationPopup::SetPopup(LadderTier tier) {
    if (_victoryGold) _victoryGold->SetText("0");
    if (_packSlots)
        _packSlots->Show(_packItemNoList, tier, [](const TableTierPackData& pack) {
            const auto& counts = pack.appearCardCountList();
            return std::accumulate(counts.begin(), counts.end(), 0) >= 1;
        });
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
    const int coolTime = donations ? donations->GetNextDonationCoolTime(DonationType::Individual, tier) : 0;
    if (_ableToNaextDonationTime)
        _ableToNaextDonationTime->SetText(FormatUIString(kNextDonationUIString, {coolTime / kSecondsPerHour}));
}

void MapInfomationPopup::OpenBoosterPackDetailTooltip() {
    if (_packSlots) _packSlots->OpenTooltip();
}

void MapInfomationPopup::ClosePackDetailTooltip() {
    if (_packSlots) _packSlots->CloseTooltip();
}

void MapInfomationPopup::ClosePopup() {
    ClosePackDetailTooltip();
    PopupBase::ClosePopup();
}

}  // namespace krov
