/*
 * Shows a kingdom card in detail and decides whether its next upgrade exists and can be paid for.
 * SetData works out the copies, points and experience gain into fields shared with the base class,
 * then SetUI passes the card to an inner KingdomCardInfoItem. SetButtonsActive turns the same
 * fields and the item type into button states. Refresh repeats this with newer records under the
 * type already set.
 */
#include "kingdom/cards/KingdomCardInfoPopup.h"

#include <string>

#include "engine/ui/Containers.h"
#include "framework/Debug.h"
#include "framework/QVConst.h"
#include "framework/ResourceLoader.h"
#include "framework/enums/UnitSummonType.h"
#include "framework/enums/WealthType.h"
#include "kingdom/cards/KingdomCardParts.h"
#include "rules/CardRules.h"
#include "state/CardRecords.h"
#include "state/KingdomData.h"
#include "tables/battle/CardTables.h"
#include "tables/content/KingdomTables.h"

namespace krov {

// Types shown without upgrade figures, gauge or special buttons, as the card is merely looked at
// or not owned yet.
bool KingdomCardInfoPopup::IsInfoOnly(ItemType type) {
    return type == ItemType::kKingdomInfo || type == ItemType::kKingdomNotFoundForKing ||
           type == ItemType::kKingdomNotFound;
}

void KingdomCardInfoPopup::SetCardInfoItem() {
    auto* created = ResourceLoader::CreatePrefab(QVConst::DECK_CARD_FOR_KINGDOM_INFO_ITEM_PREFAB, _cardInfoItemParent.get(), false);
    _cardInfoItem = created ? created->GetComponent<KingdomCardInfoItem>() : nullptr;
    // The prefab or its component may be missing; SetUI then finds no item and stops after the
    // base part.
    if (_cardInfoItem) _cardInfoItem->Initialize();
}

void KingdomCardInfoPopup::SetData(std::shared_ptr<CardData> cardData, std::shared_ptr<CardSlotData> cardSlotData,
                                   ItemType itemType) {
    CardInfoPopupBase::SetData(std::move(cardData), std::move(cardSlotData));
    _currentItemType = itemType;
    _kingdomData = kingdom_cards::UserKingdom();
    _kingdomInfoTableData = _kingdomData ? TableKingdomInfo::GetData(_kingdomData->kingdomLevel()) : nullptr;
    // Without a kingdom or a table row for its level nothing is drawn, so whatever the popup
    // showed before stays.
    if (!_kingdomInfoTableData) {
        Debug::LogError("[KingdomCardInfoItem] SetData, _tableKingdomInfoData is null");
        return;
    }
    const CardData* card = this->cardData().get();
    if (card && !IsInfoOnly(itemType) && card->level() < card->maxLevel()) {
        if (const auto* costRow = kingdom_cards::CostRow(card)) {
            _nextLevelExp = KROVUtil::GetNextLevelKingdomCardExp(card);
            _nextLevelUpgradeCost = KROVUtil::GetNextLevelKingdomCardUpgradeCost(card);
            const auto& gains = costRow->upgradeKingdomEXPList();
            // Levels count from 1 and the list from 0: a card of level 3 reads entry 2 and needs a
            // list of at least three entries. The check keeps the index in range.
            if (card->level() < 1 || gains.size() < static_cast<size_t>(card->level()))
                Debug::LogError("[KingdomCardInfoItem] SetData, tempKingdomUpgradeCostData.upgradeKingdomEXPList is not enough");
            else
                _gainExp = gains[static_cast<size_t>(card->level() - 1)];
            _nextUpgradeCostWealth = WealthType::KingdomPoint;
            const uint64_t points = kingdom_cards::KingdomPoints(_kingdomData.get());
            // A zero requirement means no known next step, so it must not pass as already met.
            _isExpEnoughToUpgrade = _nextLevelExp != 0 && card->quantity() >= _nextLevelExp;
            _isWhealthEnoughToUpgrade = _nextLevelUpgradeCost != 0 && points >= static_cast<uint64_t>(_nextLevelUpgradeCost);
            // Says that a priced next level exists, whether or not it can be paid for now; the
            // next line adds both conditions.
            _isPossibleToUpgradeNextLevel = true;
            _isPossibleToUpgrade = _isExpEnoughToUpgrade && _isWhealthEnoughToUpgrade;
        } else {
            Debug::LogError("[KingdomCardInfoPopup] SetData, tempKingdomUpgradeCostData is null");
        }
    }
    SetUI();
}

void KingdomCardInfoPopup::Refresh(std::shared_ptr<CardData> cardData, std::shared_ptr<CardSlotData> cardSlotData) {
    SetData(std::move(cardData), std::move(cardSlotData), _currentItemType);
}

void KingdomCardInfoPopup::SetUI() {
    CardInfoPopupBase::SetUI();
    auto* item = dynamic_cast<KingdomCardInfoItem*>(_cardInfoItem.get());
    if (!item) return;
    const CardData* card = cardData().get();
    // Type kNone keeps the inner item free of its own buttons and likes, as the popup has its own.
    item->SetData(cardData(),
                  card && _kingdomData
                      ? _kingdomData->GetKingdomCardSlotSpecialData(static_cast<uint64_t>(card->originTableNo()))
                      : nullptr,
                  ItemType::kNone, 0);
    item->SetProfileMode(true);
    item->SetCardInfoGaugeParentActive(!IsInfoOnly(_currentItemType));
}

void KingdomCardInfoPopup::SetButtonsActive() {
    // The popup can exist without buttons, and then there is nothing to switch.
    if (!buttonsParentGrid()) return;
    const TableCardData* row = cardTableData();
    const TableCardData* origin = originCardTableData();
    const bool isUnit = row && row->unitSummonType() == UnitSummonType::Unit && !IsInfoOnly(_currentItemType);
    // A link of -1 means the card has no such special. Links are read from the origin row, so they
    // are found even while a special's row is shown.
    SetButtonActive(Buttons::kSpecialButton, isUnit && origin && origin->cardSpecialLink() != -1);
    SetButtonActive(Buttons::kSlotSpecialButton, isUnit && origin && origin->cardSlotSpecialLink() != -1);
    const bool upgrades = _currentItemType == ItemType::kKingdomDeckForKing ||
                          _currentItemType == ItemType::kKingdomOwnedForKing ||
                          _currentItemType == ItemType::kKingdomDonationForKing;
    // For types that may upgrade there are three states. Needing 20 copies and 400 points, 25
    // copies and 400 points give the plain button; 25 and 300 give the button with its block; no
    // next level gives the disabled button.
    SetButtonActive(Buttons::kUpgradeButton, _isPossibleToUpgradeNextLevel && upgrades);
    SetUpgradeBlockActive(_isPossibleToUpgradeNextLevel && upgrades && !(_isExpEnoughToUpgrade && _isWhealthEnoughToUpgrade));
    SetButtonActive(Buttons::kUpgradeDisableButton, !_isPossibleToUpgradeNextLevel && upgrades);
    SetButtonActive(Buttons::kUseButton, _currentItemType == ItemType::kKingdomOwnedForKing);
    buttonsParentGrid()->Reposition();
}

}  // namespace krov
