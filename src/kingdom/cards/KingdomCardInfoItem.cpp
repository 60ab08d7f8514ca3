/*
 * Fills and draws one card slot of the kingdom grids. SetData looks up whatever depends on the
 * card (like state, unlock level, price, next upgrade) and ends in SetUI, which draws from those
 * fields and chooses the buttons by item type. Selecting the slot then shows the button row, and a
 * click goes out through the matching callback if one was set. The donation figures and the left
 * likes are merely stored by their setters, so they must be set before SetData for the buttons to
 * come out right.
 */
#include "kingdom/cards/KingdomCardInfoItem.h"

#include <string>

#include "widgets/CardGauges.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Containers.h"
#include "engine/ui/Controls.h"
#include "framework/Debug.h"
#include "framework/NumberedRegistry.h"
#include "framework/TREE.h"
#include "framework/TextFormat.h"
#include "kingdom/cards/KingdomCardEntries.h"
#include "kingdom/cards/KingdomCardParts.h"
#include "kingdom/views/KingdomViewParts.h"
#include "rules/CardRules.h"
#include "state/CardRecords.h"
#include "state/StorageUser.h"
#include "state/UserData.h"
#include "state/KingdomData.h"
#include "state/KingdomPoolRecords.h"
#include "tables/content/KingdomTables.h"
#include "tables/indexes/KingdomIndexes.h"
#include "tables/indexes/TableCustomDataManager.h"
#include "widgets/ClickBinding.h"
#include "widgets/InGameCard.h"

namespace krov {
namespace {

using ItemType = KingdomCardInfoItem::CardInfoItemType;

// Both strings take the unlock level as their one argument: the first is drawn on the card, the
// second is the toast shown when a locked card is selected.
constexpr int kLockedCardString = 402;
constexpr int kLockedSelectString = 466;

// Writes thousands separators, so 1234567 reads 1,234,567.
std::string Grouped(int64_t value) { return TextFormat::Format("{0:#,###0}", {value}); }

int UnlockLevelOf(int tableNo) {
    auto index = TableCustomDataManager::GetTableCustomData<TableCustomDataManager::KingdomUnitKingdomLvData>(
        TableCustomDataManager::kKingdomUnitKingdomLv);
    // Without the index the level is 0, which leaves the unlock test in SetData to pass for
    // whatever kingdom the user has.
    return index ? index->GetUnitAppearKingdomLv(tableNo) : 0;
}

}  // namespace

void KingdomCardInfoItem::OnInitialize() {
    CardInfoItem::OnInitialize();
    _unlockCostLabel = PartOf<engine::UILabel>(parts(), static_cast<int>(Parts::kUnlockCostLabel));
    _cardLikeCountLabel = PartOf<engine::UILabel>(parts(), static_cast<int>(Parts::kCardLikeCountLabel));
    if (buttonsParent()) _buttonsGrid = buttonsParent()->GetComponent<engine::UIGrid>();
    // Looks a button up by its enum value in the child list; the result may be null, as the test
    // on the upgrade button below allows for.
    auto button = [this](Buttons no) { return PartOf<engine::GameObject>(buttons(), static_cast<int>(no)); };
    BindClick(button(Buttons::kInfoButton), this, &KingdomCardInfoItem::InfoButtonClick);
    BindClick(button(Buttons::kUpgradeButton), this, &KingdomCardInfoItem::UpgradeButtonClick);
    BindClick(button(Buttons::kLikeButton), this, &KingdomCardInfoItem::LikeButtonClick);
    BindClick(button(Buttons::kLikeCancelButton), this, &KingdomCardInfoItem::LikeCancelButtonClick);
    BindClick(button(Buttons::kDonateButton), this, &KingdomCardInfoItem::DonateButtonClick);
    BindClick(button(Buttons::kBuyButton), this, &KingdomCardInfoItem::BuyButtonClick);
    BindClick(button(Buttons::kUseButton), this, &KingdomCardInfoItem::UseButtonClick);
    // The cost label is searched for among the upgrade button's own children, so its index counts
    // within that button and not within the item's parts.
    if (auto* upgrade = button(Buttons::kUpgradeButton))
        _upgradeButtonCostLabel = PartOf<engine::UILabel>(TREE::GetChildList<engine::GameObject>(upgrade),
                                                          static_cast<int>(UpgradeButtonParts::kCost));
}

void KingdomCardInfoItem::SetDonationRemainingData(int remainingLimit, int userCardCount, bool isNewMemberWaitOver) {
    _donationRemainingLimitCount = remainingLimit;
    _remainingUserCardCount = userCardCount;
    _isNewMemberDonationLimitTimeOver = isNewMemberWaitOver;
}

void KingdomCardInfoItem::SetData(std::shared_ptr<CardData> cardData, std::shared_ptr<CardSlotData> cardSlotData,
                                  CardInfoItemType itemType, int slotIndex) {
    // The base stores the card and slot first, since everything below reads the card back through
    // the accessor.
    CardInfoItem::SetData(std::move(cardData), std::move(cardSlotData), slotIndex);
    _currentItemType = itemType;
    // SetData can run again on the same item, so what the earlier card left is cleared before the
    // lookups. With a null card these defaults are what SetUI draws.
    _isUserLikeThisCard = false;
    _unitUnlockableKingdomLv = 0;
    _cardUnlockCost = -1;
    _kingdomData = kingdom_cards::UserKingdom();
    // The parameter hides the accessor of the same name and has been moved from, hence the
    // explicit this.
    const CardData* card = this->cardData().get();
    if (card) {
        auto user = StorageUser::instance().userData();
        const auto privateData = user ? user->kingdomPrivateUserData() : nullptr;
        // Likes are kept under the origin number, which stays the same when a special changes the
        // row the card shows. The unlock level below goes by the shown row instead.
        _isUserLikeThisCard = privateData && privateData->IsUserLikeCard(card->originTableNo());
        _unitUnlockableKingdomLv = UnlockLevelOf(card->tableNo());
        // The unlock level itself is enough: with an unlock level of 7, a kingdom of level 7
        // passes and one of level 6 does not. Having no kingdom fails.
        _isUnlockConfitionSatified = _kingdomData && _kingdomData->kingdomLevel() >= _unitUnlockableKingdomLv;
        if (const auto* costRow = kingdom_cards::CostRow(card)) {
            // The price is read at any level, while the next upgrade is looked up below the
            // maximum level, where there still is one.
            _cardUnlockCost = costRow->cardPurchasePoint();
            if (card->level() < card->maxLevel()) {
                _nextLevelExp = KROVUtil::GetNextLevelKingdomCardExp(card);
                _nextLevelUpgradeCost = KROVUtil::GetNextLevelKingdomCardUpgradeCost(card);
            }
        } else {
            Debug::LogError("[KingdomCardInfoItem] SetData, tempKingdomUpgradeCostData is null");
        }
    }
    SetUI();
}

// Types for cards the kingdom does not own yet. SetUI and OnSelectSlot both branch on this, so a
// new type for unowned cards has to be added here.
bool KingdomCardInfoItem::IsAcquirable(CardInfoItemType type) {
    return type == ItemType::kKingdomNotFoundForKing || type == ItemType::kKingdomNotFound;
}

void KingdomCardInfoItem::SetUI() {
    CardInfoItem::SetUI();
    // Hidden up front, so that the price shows again just in the one branch that finds a price and
    // a satisfied unlock level.
    if (_unlockCostLabel) _unlockCostLabel->gameObject().SetActive(false);
    const CardData* card = cardData().get();
    if (_cardLikeCountLabel) _cardLikeCountLabel->SetText(Grouped(kingdom_cards::LikeCount(card)));
    SetCardLikeCountActive(true);
    const uint64_t points = kingdom_cards::KingdomPoints(_kingdomData.get());

    if (_currentItemType == ItemType::kKingdomNotFound) SetButtonActive(Buttons::kInfoButton, true);
    if (_currentItemType == ItemType::kKingdomNotFoundForKing) {
        SetButtonActive(Buttons::kInfoButton, true);
        SetButtonActive(Buttons::kBuyButton, true);
    }
    if (!IsAcquirable(_currentItemType)) {
        bool hasCopies = false;
        bool isAffordable = false;
        // Counts as maximum level until both a copy count and a cost for the next level are known;
        // a zero in either keeps it so.
        bool isMaxLevel = true;
        if (_nextLevelExp != 0 && _nextLevelUpgradeCost != 0) {
            const auto cost = static_cast<uint64_t>(_nextLevelUpgradeCost);
            if (_upgradeButtonCostLabel) {
                _upgradeButtonCostLabel->SetText(std::to_string(_nextLevelUpgradeCost));
                // Lack of points merely recolours the cost. With 20 copies and 400 points needed,
                // a king's card with 20 copies and 300 points still gets its upgrade button, with
                // the cost in the short colour.
                _upgradeButtonCostLabel->color = points < cost ? kingdom_cards::kShortColor : engine::Color::White();
            }
            hasCopies = card && card->quantity() >= _nextLevelExp;
            isMaxLevel = false;
            isAffordable = points >= cost;
        }
        if (auto* gauge = cardInfoGauge())
            gauge->SetData(card ? card->quantity() : 0, KROVUtil::GetKingdomCardGaugeMaxValue(card), isMaxLevel,
                           isAffordable, isAffordable);
        switch (_currentItemType) {
            case ItemType::kKingdomDeckForKing:
            case ItemType::kKingdomOwnedForKing:
            case ItemType::kKingdomDonationForKing:
                // Info and Upgrade share one place: exactly one of the two is on, depending on
                // whether there are enough copies. Both lead to the same callback.
                SetButtonActive(Buttons::kInfoButton, !hasCopies);
                SetButtonActive(Buttons::kUpgradeButton, hasCopies);
                break;
            case ItemType::kKingdomDonation: SetButtonActive(Buttons::kInfoButton, true); break;
            default: break;
        }
        if (_currentItemType == ItemType::kKingdomOwnedForKing) SetButtonActive(Buttons::kUseButton, true);
        if (_currentItemType == ItemType::kKingdomDonation || _currentItemType == ItemType::kKingdomDonationForKing) {
            // Like and its cancel button exclude each other. Cancelling stays possible with no
            // likes left, while giving one needs a count above 0.
            SetButtonActive(Buttons::kLikeButton, !_isUserLikeThisCard && _leftLikeCount > 0);
            SetButtonActive(Buttons::kLikeCancelButton, _isUserLikeThisCard);
            // A donation needs room in the limit, a copy of the user's own and the new member wait
            // to be over. It also stops once the kingdom can level the card: with 20 copies
            // needed, the button shows at 19 and goes at 20.
            SetButtonActive(Buttons::kDonateButton, _donationRemainingLimitCount >= 1 && _remainingUserCardCount >= 1 &&
                                                        !hasCopies && !isMaxLevel && _isNewMemberDonationLimitTimeOver);
        }
    } else {
        if (auto* face = summonCard()) face->SetCostActive(false);
        SetDisplayLevel(false);
        if (auto* gauge = cardInfoGaugeParent()) gauge->SetActive(false);
        SetDisableObjectActive(true);
        SetUnlockCardInfo(TextFormat::Format(kingdom_view::UI(kLockedCardString), {_unitUnlockableKingdomLv},
                                             TextFormat::MissingArgument::Empty),
                          _isUnlockConfitionSatified);
        // -1 stands for no price and must be ruled out before the cast below, which would turn it
        // into the largest unsigned value.
        if (_cardUnlockCost != -1 && _unlockCostLabel) {
            _unlockCostLabel->SetText(Grouped(_cardUnlockCost));
            _unlockCostLabel->color = points < static_cast<uint64_t>(_cardUnlockCost) ? kingdom_cards::kShortColor
                                                                                       : engine::Color::White();
            // A price is shown once the kingdom's level allows the card; until then the unlock
            // text stands alone.
            _unlockCostLabel->gameObject().SetActive(_isUnlockConfitionSatified);
        }
    }
    // Comes last, so that the buttons are laid out after all of them have been switched.
    if (_buttonsGrid) _buttonsGrid->Reposition();
}

// The type has the last word: asking for true still keeps the count hidden on types without likes.
void KingdomCardInfoItem::SetCardLikeCountActive(bool active) {
    const bool likeShown = _currentItemType == ItemType::kKingdomOwnedForKing ||
                           _currentItemType == ItemType::kKingdomDonation ||
                           _currentItemType == ItemType::kKingdomDonationForKing;
    if (_cardLikeCountLabel) _cardLikeCountLabel->gameObject().SetActive(active && likeShown);
}

// A button that the item does not have is skipped silently, so SetUI can address any of them.
void KingdomCardInfoItem::SetButtonActive(Buttons button, bool active) {
    if (auto* object = PartOf<engine::GameObject>(buttons(), static_cast<int>(button))) object->SetActive(active);
}

bool KingdomCardInfoItem::IsButtonShown(Buttons button) const {
    auto* object = PartOf<engine::GameObject>(buttons(), static_cast<int>(button));
    // Reads the button's own flag, which can be true while the parent of the buttons is hidden
    // because the slot is not selected.
    return object && object->activeSelf();
}

// An unowned card just toggles its buttons, and a locked one answers a selection with a toast
// instead. For the other types the buttons take turns with the gauge and the like count, and the
// card grows while selected.
void KingdomCardInfoItem::OnSelectSlot(bool isSelect) {
    if (IsAcquirable(_currentItemType)) {
        if (!isSelect) return SetButtonsParentActive(false);
        if (_isUnlockConfitionSatified) return SetButtonsParentActive(true);
        kingdom_view::FailureToast(TextFormat::Format(kingdom_view::UI(kLockedSelectString),
                                                      {_unitUnlockableKingdomLv}, TextFormat::MissingArgument::Empty));
        return;
    }
    SetCardInfoGaugeParentActive(!isSelect);
    SetCardLikeCountActive(!isSelect);
    SetButtonsParentActive(isSelect);
    ScaleCard(isSelect);
}

void KingdomCardInfoItem::ScaleCard(bool isSelect) {
    auto* parent = summonCardParent();
    if (!parent) return;
    const engine::Vec3 rest = cardOriginScale();
    // The target comes from the stored resting scale and not from the current one, so repeated
    // selections cannot add up: a rest of 0.8 goes to 0.88 each time and returns to 0.8.
    const engine::Vec3 target = isSelect ? engine::Vec3{rest.x * 1.1f, rest.y * 1.1f, rest.z * 1.1f} : rest;
    engine::TweenScale::Begin(*parent, 0.1f, target)->method = engine::Ease::EaseOutBack;
}

// Null when nothing is selected or when the selected slot is of another item class.
KingdomCardInfoItem* KingdomCardInfoItem::current() { return dynamic_cast<KingdomCardInfoItem*>(SlotItemBase::current()); }

void KingdomCardInfoItem::InfoButtonClick() {
    // Calling an empty std::function throws, so each click handler tests its callback first; a
    // button without a callback does nothing.
    if (_infoAction) _infoAction(cardData(), cardSlotData(), _currentItemType);
}
void KingdomCardInfoItem::UpgradeButtonClick() { InfoButtonClick(); }
void KingdomCardInfoItem::LikeButtonClick() {
    if (_likeAction) _likeAction(cardData());
}
void KingdomCardInfoItem::LikeCancelButtonClick() {
    if (_likeCancelAction) _likeCancelAction(cardData());
}
void KingdomCardInfoItem::DonateButtonClick() {
    // One click donates one copy; the item's position goes along so the page can place an effect
    // there.
    if (_donateAction) _donateAction(cardData(), gameObject().position(), 1);
}
void KingdomCardInfoItem::BuyButtonClick() {
    if (_buyAction) _buyAction(cardData(), _cardUnlockCost);
}
void KingdomCardInfoItem::UseButtonClick() {
    if (_useAction) _useAction(cardData());
}

}  // namespace krov
