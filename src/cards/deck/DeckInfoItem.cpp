/*
 * Shows one card slot in the looks the deck view and its popups need, chosen by the item type.
 * SetData stores the card, reads its new marks, reward and upgrade state, and then SetUI arranges
 * the widgets; types that need the gauge and buttons go on to SetCommonUI. Selecting the slot
 * either runs an action of its type or swaps the gauge for the buttons and enlarges the card.
 * Button clicks leave through callbacks set by the owner, so upgrading, deck placement and
 * donation are carried out elsewhere.
 */
#include "cards/deck/DeckInfoItem.h"

#include "widgets/ClickBinding.h"

#include <string>
#include <utility>

#include "cards/costume/CostumePopups.h"
#include "widgets/CardGauges.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Containers.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Widgets.h"
#include "framework/NumberedRegistry.h"
#include "framework/PopupBase.h"
#include "framework/QVConst.h"
#include "framework/QVPlayerPrefs.h"
#include "framework/ResourceLoader.h"
#include "framework/TREE.h"
#include "rules/CardRules.h"
#include "rules/DisplayNames.h"
#include "rules/Feedback.h"
#include "state/CardRecords.h"
#include "state/StorageUser.h"
#include "state/UserData.h"
#include "tables/core/TableUIString.h"
#include "tables/indexes/CardIndexes.h"
#include "tables/indexes/TableCustomDataManager.h"
#include "widgets/DisplayWidgets.h"
#include "widgets/InGameCard.h"

namespace krov {
namespace {

constexpr engine::Color kNotEnoughGoldColor{195 / 255.f, 15 / 255.f, 30 / 255.f, 1};
constexpr const char* kSimpleWealthItemPrefab = "ListItem/SimpleWealthItem";

// The saved lists are looked up by name and current user number, so the marks of one account do
// not show for another.
std::string UserListKey(std::string_view name) { return QVConst::UserKey(name, StorageUser::instance().userNo()); }

// Entries are stored as text, so callers turn their numbers into strings before comparing.
bool ListHolds(std::string_view name, const std::string& value) {
    for (const std::string& entry : QVPlayerPrefs::GetList(UserListKey(name)))
        if (entry == value) return true;
    return false;
}

}  // namespace

void DeckInfoItem::OnInitialize() {
    CardInfoItem::OnInitialize();
    const auto& partMap = parts();
    // The widgets that lack the label, the new mark, the reward block or the
    // donation button simply go without them.
    if (auto* label = OptionalPartOf(partMap, static_cast<int>(Parts::kPrearrangedLabel)))
        _prearangedLabel = label->GetComponent<engine::UILabel>();
    _newMark = OptionalPartOf(partMap, static_cast<int>(Parts::kNewMark));
    _rewardParent = OptionalPartOf(partMap, static_cast<int>(Parts::kRewardParent));
    if (_rewardParent) _rewardSimpleWealthItemGrid = _rewardParent->GetComponentInChildren<engine::UIGrid>(true);

    auto button = [this](Buttons no) { return PartOf<engine::GameObject>(buttons(), static_cast<int>(no)); };
    BindClick(button(Buttons::kInfoButton), this, &DeckInfoItem::InfoButtonClick);
    BindClick(button(Buttons::kUpgradeButton), this, &DeckInfoItem::UpgradeButtonClick);
    BindClick(button(Buttons::kUseButton), this, &DeckInfoItem::UseButtonClick);
    BindClick(OptionalPartOf(buttons(), static_cast<int>(Buttons::kDonationButton)), this,
              &DeckInfoItem::DonationRequestClick);
    if (auto* use = button(Buttons::kUseButton)) _useButton = use->GetComponent<engine::UIButton>();
    // The cost label is a child of the upgrade button and is numbered within that button, so it is
    // looked up there and not in the item's own parts.
    if (auto* upgrade = button(Buttons::kUpgradeButton))
        _upgradeButtonCostLabel = PartOf<engine::UILabel>(TREE::GetChildList<engine::GameObject>(upgrade),
                                                          static_cast<int>(UpgradeButtonParts::kCost));
}

void DeckInfoItem::SetData(std::shared_ptr<CardData> cardData, std::shared_ptr<CardSlotData> cardSlotData,
                           CardInfoItemType itemType, int slotIndex) {
    CardInfoItem::SetData(std::move(cardData), std::move(cardSlotData), slotIndex);
    _currentItemType = itemType;
    // The parameter was moved into the base class above and is empty now, so the card is read back
    // through the method. The explicit this is needed because the parameter hides the method's
    // name.
    const CardData* card = this->cardData().get();
    _isNewCard = card && ListHolds(QVConst::NEW_CARD_LIST, std::to_string(card->cardNo()));
    // New cards are listed by card number but new costumes by the base card's table number, so the
    // costume mark shows on the base card whichever costume it wears.
    _hasNewSpecial = card && ListHolds(QVConst::NEW_SPECIAL_LIST, std::to_string(card->originTableNo()));
    _isReceviableReward = card && StorageUser::instance().IsCardReceivableReward(card->cardNo());
    const auto user = StorageUser::instance().userData();
    // The tiers are compared by their enum order: a user at the card's tier or above satisfies the
    // condition. Without a card or user data it counts as not satisfied.
    _isUnlockConfitionSatified =
        card && user && static_cast<int>(user->tier()) >= static_cast<int>(card->ladderTier());
    const bool showsUpgrade = itemType != CardInfoItemType::kFindable && itemType != CardInfoItemType::kInfo &&
                              itemType != CardInfoItemType::kPrearranged && itemType != CardInfoItemType::kCostumeOnly;
    if (card && showsUpgrade && card->level() < card->maxLevel()) {
        _nextLevelExp = KROVUtil::GetNextLevelCardExp(card);
        _nextLevelUpgradeCost = KROVUtil::GetNextLevelCardUpgradeCost(card);
    }
    SetUI();
}

// The reward block and the prearranged label start hidden, and the item type then decides the
// rest. Cases that return are complete as they stand; cases that break go on to SetCommonUI for
// the gauge values and buttons. A new type has to choose between the two.
void DeckInfoItem::SetUI() {
    CardInfoItem::SetUI();
    UpdateNewMark();
    if (_rewardParent) _rewardParent->SetActive(false);
    if (_prearangedLabel) _prearangedLabel->gameObject().SetActive(false);

    // The look of a card without cost, level, gauge or buttons. The argument decides whether the
    // disabling overlay lies on top: findable and prearranged cards have it, the plain information
    // look does not.
    auto hideFace = [this](bool overlay) {
        SetCostActive(false);
        SetDisplayLevel(false);
        if (auto* gauge = cardInfoGaugeParent()) gauge->SetActive(false);
        SetButtonsParentActive(false);
        SetDisableObjectActive(overlay);
    };
    switch (_currentItemType) {
        case CardInfoItemType::kDeck:
        case CardInfoItemType::kOwned: SetRewardUI(); break;
        case CardInfoItemType::kFindable: {
            hideFace(true);
            const std::string tierName = cardData() ? KROVUtil::GetTierName(cardData()->ladderTier()) : std::string();
            SetUnlockCardInfo(tierName, _isUnlockConfitionSatified);
            return;
        }
        case CardInfoItemType::kInfo:
            hideFace(false);
            SetUnlockLabelAndNotFoundObjectActive(false);
            return;
        case CardInfoItemType::kPrearranged:
            hideFace(true);
            if (cardData()) SetPrearrangedLabel(KROVUtil::GetTierName(cardData()->ladderTier()));
            break;
        case CardInfoItemType::kBasicInfo:
            // Cost and level are switched on explicitly, because the same item may have shown a
            // type that switched them off.
            SetCostActive(true);
            SetDisplayLevel(true);
            if (auto* gauge = cardInfoGaugeParent()) gauge->SetActive(false);
            SetButtonsParentActive(false);
            SetDisableObjectActive(false);
            SetUnlockLabelAndNotFoundObjectActive(false);
            break;
        case CardInfoItemType::kCostumeOnly:
            SetCostActive(false);
            SetDisplayLevel(false);
            if (auto* gauge = cardInfoGaugeParent()) gauge->SetActive(false);
            SetButtonsParentActive(false);
            return;
        case CardInfoItemType::kNone:
        case CardInfoItemType::kPersonalDonation: break;
    }
    SetCommonUI();
}

// Works out whether the card can go up a level and sets the gauge and buttons to match. Having
// enough copies and having enough gold are kept apart: with 30 copies where 20 are needed, and 400
// gold for a cost of 500, the upgrade button is shown but its cost is in the warning color.
void DeckInfoItem::SetCommonUI() {
    const CardData* card = cardData().get();
    bool isUpgradeAble = false;
    bool isGoldEnough = false;
    bool isMaxLevel = true;
    // If either next-level value is 0, the card is treated as being at its highest level, and no
    // upgrade is offered.
    if (_nextLevelExp != 0 && _nextLevelUpgradeCost != 0) {
        const uint64_t gold = StorageUser::instance().gold();
        if (_upgradeButtonCostLabel) {
            _upgradeButtonCostLabel->SetText(std::to_string(_nextLevelUpgradeCost));
            // The gold is unsigned, and cmp_less compares the real values even if the cost has a
            // signed type; a plain comparison could turn a negative number into a huge one.
            _upgradeButtonCostLabel->color =
                std::cmp_less(gold, _nextLevelUpgradeCost) ? kNotEnoughGoldColor : engine::Color::White();
        }
        isUpgradeAble = card && card->quantity() >= _nextLevelExp;
        isGoldEnough = std::cmp_greater_equal(gold, _nextLevelUpgradeCost);
        isMaxLevel = false;
    }
    if (auto* gauge = cardInfoGauge())
        gauge->SetData(card ? card->quantity() : 0, KROVUtil::GetCardGaugeMaxValue(card), isMaxLevel, isGoldEnough,
                       isGoldEnough);
    switch (_currentItemType) {
        case CardInfoItemType::kDeck:
        case CardInfoItemType::kOwned:
            // Info and upgrade exclude each other, and the choice depends on the number of copies
            // alone. Missing gold does not bring the info button back.
            SetButtonActive(Buttons::kInfoButton, !isUpgradeAble);
            SetButtonActive(Buttons::kUpgradeButton, isUpgradeAble);
            // Use puts a card into the deck, so it is offered for owned cards outside it.
            if (_currentItemType == CardInfoItemType::kOwned) SetButtonActive(Buttons::kUseButton, true);
            break;
        case CardInfoItemType::kPersonalDonation:
            SetButtonActive(Buttons::kInfoButton, true);
            SetButtonActive(Buttons::kDonationButton, true);
            break;
        default: break;
    }
    RefreshCardRankGauge(card);
}

void DeckInfoItem::SetButtonActive(Buttons button, bool active) {
    // A missing required button was reported when the item was set up.
    if (auto* object = OptionalPartOf(buttons(), static_cast<int>(button))) object->SetActive(active);
}

void DeckInfoItem::SetCostActive(bool active) {
    if (auto* face = summonCard()) face->SetCostActive(active);
}

// Null when no slot is current or when the current slot is of another class, so callers must check
// the result.
DeckInfoItem* DeckInfoItem::current() { return dynamic_cast<DeckInfoItem*>(SlotItemBase::current()); }

// Has no effect until RefreshCardRankGauge has created the gauge, since the parent is stored only
// there.
void DeckInfoItem::SetCardRankGaugeParentActive(bool active) {
    if (_cardRankGaugeParent) _cardRankGaugeParent->SetActive(active);
}

void DeckInfoItem::SetNewMarkActive(bool active) {
    if (_newMark) _newMark->SetActive(active);
}

// Cards of other people or cards not yet owned carry no mark, whatever the saved lists say. Call
// this after changing either flag, as the widget does not follow them by itself.
void DeckInfoItem::UpdateNewMark() {
    const bool ownCard = _currentItemType == CardInfoItemType::kDeck || _currentItemType == CardInfoItemType::kOwned;
    SetNewMarkActive(ownCard && (_isNewCard || _hasNewSpecial));
}

void DeckInfoItem::SetPrearrangedLabel(const std::string& text) {
    if (!_prearangedLabel) return;
    _prearangedLabel->SetText(text);
    _prearangedLabel->gameObject().SetActive(false);
}

void DeckInfoItem::RefreshCardRankGauge(const CardData* cardData) {
    auto* parent = OptionalPartOf(parts(), static_cast<int>(Parts::kCardRankGaugeParent));
    if (!parent) return;
    // The gauge is created when a card with an arena rank first needs it, and is then kept for
    // later cards. If creation fails the member stays empty, and the next refresh tries again.
    if (cardData && cardData->arenaRank() >= 1 && !_cardRankGauge) {
        _cardRankGaugeParent = parent;
        if (auto* gauge = ResourceLoader::CreatePrefab(std::string(QVConst::CARD_RANK_GAUGE_PREFAB), parent, false))
            _cardRankGauge = gauge->GetComponent<CardRankGauge>();
    }
    // What the gauge should show here is not settled; it stays out of sight.
    if (_cardRankGauge) _cardRankGauge->gameObject().SetActive(false);
}

// Fills the reward block from a pool of widgets that grows as needed and is kept between cards.
// With two widgets in the pool and three rewards, both are reused and one is created; a later card
// with one reward uses the first and leaves the others hidden.
void DeckInfoItem::SetRewardUI() {
    if (!_rewardSimpleWealthItemGrid) return;
    if (_rewardParent) _rewardParent->SetActive(_isReceviableReward);
    if (!_isReceviableReward || !cardData()) return;
    // Hiding a widget is what marks it as free. Without this step the previous card's widgets
    // would count as taken, and new ones would be created beside them.
    for (auto& item : _rewardSimpleWealthItemList)
        if (item) item->gameObject().SetActive(false);
    const auto* rewards = StorageUser::instance().GetCardRewardWealthDictionary(cardData()->cardNo());
    // Stands in when the card has no reward dictionary, so the loop simply runs zero times.
    static const StorageUser::WealthMap kNoRewards;
    for (const auto& [type, quantity] : rewards ? *rewards : kNoRewards) {
        SimpleWealthItem* widget = nullptr;
        for (auto& item : _rewardSimpleWealthItemList)
            if (item && !item->gameObject().activeSelf()) {
                widget = item.get();
                break;
            }
        if (!widget) {
            auto* created =
                ResourceLoader::CreatePrefab(kSimpleWealthItemPrefab, &_rewardSimpleWealthItemGrid->gameObject(), false);
            widget = created ? created->GetComponent<SimpleWealthItem>() : nullptr;
            if (!widget) return;
            // Needed once for a new widget; those taken from the pool have been through it
            // already.
            widget->Initialize();
            _rewardSimpleWealthItemList.emplace_back(widget);
        }
        widget->gameObject().SetActive(true);
        widget->SetData(type, static_cast<int64_t>(quantity));
    }
    _rewardSimpleWealthItemGrid->Reposition();
}

// Reacts to the slot being selected or released. Findable, prearranged and costume-only cards
// answer a selection with their own action and return, so they neither grow nor show buttons, and
// releasing them does nothing. The remaining types reach the common end, which handles both
// directions.
void DeckInfoItem::OnSelectSlot(bool isSelect) {
    switch (_currentItemType) {
        case CardInfoItemType::kDeck:
        case CardInfoItemType::kOwned:
            // A waiting reward comes before everything else: the tap goes to the reward callback
            // and the buttons stay closed. Without a callback or a reward grid the slot opens as
            // usual.
            if (_rewardSimpleWealthItemGrid && isSelect && _isReceviableReward && _cardRewardReceiveButtonClickAction) {
                _cardRewardReceiveButtonClickAction(this);
                return;
            }
            break;
        case CardInfoItemType::kFindable:
            if (isSelect) InfoButtonClick();
            return;
        case CardInfoItemType::kPrearranged:
            if (isSelect)
                KROVUtil::OnToastMessageAndEffectSound(TableUIString::GetUIString(401),
                                                       std::string(QVConst::EFFECT_SOUND_PATH),
                                                       std::string(QVConst::FAIL_SOUND));
            return;
        case CardInfoItemType::kCostumeOnly:
            if (isSelect && cardData()) {
                const auto index = TableCustomDataManager::GetTableCustomData<TableCustomDataManager::CardSpecialData>(
                    TableCustomDataManager::kCardSpecialData);
                auto* popup = dynamic_cast<CostumeBaseCardInfoPopup*>(
                    PopupBase::FindPopup(UIPopupNo::kCostumeBaseCardInfoPopup));
                // Both are checked before the popup opens, so it does not appear without a card to
                // show.
                if (index && popup) {
                    popup->OpenDefaultPopup();
                    // The item holds the costume's table number, while the popup is given the base
                    // card's, so the index translates one into the other.
                    popup->SetData(index->GetOriginCardTableNoBySpecialCardTableNo(cardData()->tableNo()));
                }
            }
            return;
        default: break;
    }
    if (isSelect && _currentItemType != CardInfoItemType::kPersonalDonation) {
        // A first selection of something new opens its information at once. The costume comes
        // first because its handler clears both flags, while the other clears only the card's own.
        if (_hasNewSpecial)
            SpecialInfoButtonClick();
        else if (_isNewCard)
            InfoButtonClick();
    }
    // The gauge and the buttons take turns: selecting hides the gauge and shows the buttons, and
    // releasing reverses it.
    SetCardInfoGaugeParentActive(!isSelect);
    SetButtonsParentActive(isSelect);
    ScaleCard(isSelect);
}

void DeckInfoItem::ScaleCard(bool isSelect) {
    auto* parent = summonCardParent();
    if (!parent) return;
    // The target is worked out from the stored original scale and not from the current one, so
    // repeated or interrupted selections do not add up. An original of 0.8 grows to 0.88 and
    // returns to 0.8.
    const engine::Vec3 origin = cardOriginScale();
    const engine::Vec3 target = isSelect ? engine::Vec3{origin.x * 1.1f, origin.y * 1.1f, origin.z * 1.1f} : origin;
    engine::TweenScale::Begin(*parent, 0.1f, target)->method = engine::Ease::EaseOutBack;
}

// The last callback argument tells the owner to open the card's own information, not its costumes.
// The mark is then worked out again and not simply hidden, because a new costume must keep it
// visible.
void DeckInfoItem::InfoButtonClick() {
    if (_infoButtonClickAction) _infoButtonClickAction(cardData(), cardSlotData(), _currentItemType, false);
    _isNewCard = false;
    UpdateNewMark();
}

void DeckInfoItem::SpecialInfoButtonClick() {
    if (_infoButtonClickAction) _infoButtonClickAction(cardData(), cardSlotData(), _currentItemType, true);
    _isNewCard = false;
    _hasNewSpecial = false;
    // The saved entry has to go as well, or the next SetData would read it and set the flag again.
    if (cardData()) QVPlayerPrefs::RemoveList(UserListKey(QVConst::NEW_CARD_LIST), cardData()->cardNo());
    SetNewMarkActive(false);
}

// No level is gained here: the click opens the same information as the info button, through the
// same callback.
void DeckInfoItem::UpgradeButtonClick() {
    if (_infoButtonClickAction) _infoButtonClickAction(cardData(), cardSlotData(), _currentItemType, false);
    SetNewMarkActive(false);
}

void DeckInfoItem::UseButtonClick() {
    if (_deckSettingButtonClickAction) _deckSettingButtonClickAction(cardData());
}

void DeckInfoItem::DonationRequestClick() {
    if (_donationButtonClickAction) _donationButtonClickAction(cardData());
}

// Gives the button's game object, or null if the layout has no use button or the item is not
// initialized yet.
engine::GameObject* DeckInfoItem::useButtonTransform() const {
    return _useButton ? &_useButton->gameObject() : nullptr;
}

}  // namespace krov
