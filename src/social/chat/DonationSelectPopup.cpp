#include "social/chat/DonationSelectPopup.h"

#include <algorithm>
#include <string>

#include "cards/deck/DeckInfoItem.h"
#include "engine/ui/Containers.h"
#include "engine/ui/Widgets.h"
#include "framework/QVConst.h"
#include "framework/ResourceLoader.h"
#include "framework/TextFormat.h"
#include "framework/enums/CardEnums.h"
#include "rules/CardRules.h"
#include "rules/DisplayNames.h"
#include "state/CardRecords.h"
#include "state/StorageUser.h"
#include "state/UserData.h"
#include "tables/battle/CardTables.h"
#include "tables/content/KingdomTables.h"
#include "tables/core/TableUIString.h"
#include "tables/indexes/KingdomIndexes.h"
#include "tables/indexes/TableCustomDataManager.h"

namespace krov {

namespace {

constexpr int kTierText = 322;
constexpr int kOrText = 727;

CardRarity RarityOf(const CardData& card) {
    return card.cardTableData() ? card.cardTableData()->rarity() : CardRarity{};
}

// "1 Rare or 2 Unique": what a request of the tier may receive.
std::string RequestText(LadderTier tier) {
    const auto limits = TableCustomDataManager::GetTableCustomData<TableCustomDataManager::KingdomDonationData>(
        TableCustomDataManager::kKingdomDonationData);
    const TableDonationData* row = limits ? TableDonation::GetData(limits->GetDonationTableNo(DonationType::Individual, tier)) : nullptr;
    if (!row) return {};
    std::string text;
    const auto& rarities = row->requestRarityList();
    const auto& counts = row->requestCountList();
    for (size_t i = 0; i < rarities.size() && i < counts.size(); ++i) {
        if (i > 0) text += " " + TableUIString::GetUIString(kOrText) + " ";
        text += std::to_string(counts[i]) + " " + KROVUtil::GetCardRarityName(rarities[i]);
    }
    return text;
}

}  // namespace

void DonationSelectPopup::OnInitialize() {
    _tierLabel = GetPart<engine::UILabel>(Parts::kTierLabel);
    _requestLabel = GetPart<engine::UILabel>(Parts::kRequestLabel);
    _cardGrid = GetPart<engine::UIGrid>(Parts::kCardGrid);
}

void DonationSelectPopup::OpenPopup(bool isIndependent, bool isFadeDirecting, bool isScaleDirecitng) {
    PopupBase::OpenPopup(isIndependent, isFadeDirecting, isScaleDirecitng);
    RefreshPopup();
}

void DonationSelectPopup::RefreshPopup() {
    InitView();
    const auto me = StorageUser::instance().userData();
    const LadderTier tier = me ? me->tier() : LadderTier{};
    if (_tierLabel)
        _tierLabel->SetText(TextFormat::Format(TableUIString::GetUIString(kTierText), {KROVUtil::GetTierName(tier)},
                                               TextFormat::MissingArgument::Empty));
    if (_requestLabel) _requestLabel->SetText(RequestText(tier));
    _cards.clear();
    KROVUtil::GetRequestDonationAbleCardList(CardRarity::Unique, &_cards);
    std::stable_sort(_cards.begin(), _cards.end(), [](const auto& a, const auto& b) {
        if (RarityOf(*a) != RarityOf(*b)) return RarityOf(*a) > RarityOf(*b);
        return a->cardNo() < b->cardNo();
    });
    engine::GameObject* parent = _cardGrid ? &_cardGrid->gameObject() : &gameObject();
    for (size_t i = 0; i < _cards.size(); ++i) {
        if (_items.size() < i + 1) {
            engine::GameObject* created = ResourceLoader::CreatePrefab(std::string(QVConst::DECK_CARD_INFO_ITEM_PREFAB), parent, false);
            DeckInfoItem* item = created ? created->GetComponent<DeckInfoItem>() : nullptr;
            if (!item) break;
            item->Initialize();
            engine::Ref<DonationSelectPopup> self(this);
            item->SetDonationButtonClickAction([self](std::shared_ptr<CardData> card) {
                if (self) self->DonationButtonClickAction(card);
            });
            _items.push_back(item);
        }
        _items[i]->gameObject().SetActive(true);
        _items[i]->SetData(_cards[i], nullptr, DeckInfoItem::CardInfoItemType::kPersonalDonation, 0);
    }
    // Items of an earlier, longer list are hidden.
    for (size_t i = _cards.size(); i < _items.size(); ++i) _items[i]->gameObject().SetActive(false);
    if (_cardGrid) _cardGrid->Reposition();
}

void DonationSelectPopup::DonationButtonClickAction(const std::shared_ptr<CardData>& card) {
    ClosePopup();
    if (_donationAction) _donationAction(card);
}

}  // namespace krov
