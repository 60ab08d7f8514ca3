/*
 * Shows the specials of a kingdom card and marks those the kingdom owns and uses. SetData stores
 * the kingdom and runs the base fill; SetSpecialDataList takes over the kingdom's list and
 * SetSpecialInfo answers from it. ApplySpecial and MayBuySpecial each check the member's rights
 * themselves and do not lean on what the list offers. OpenKingdomSpecialCardInfo stands apart from
 * the class because the slot special popup uses it too.
 */
#include "kingdom/cards/KingdomCardSpecialInfoPopup.h"

#include <stdexcept>

#include "cards/specials/SpecialListItems.h"
#include "framework/Debug.h"
#include "framework/enums/CardEnums.h"
#include "framework/enums/SocialEnums.h"
#include "kingdom/cards/KingdomCardInfoPopup.h"
#include "kingdom/cards/KingdomCardParts.h"
#include "kingdom/views/KingdomViewParts.h"
#include "net/http/KingdomCardRequests.h"
#include "state/CardRecords.h"
#include "state/records/kingdom/KingdomCardRecords.h"
#include "state/KingdomData.h"

namespace krov {
namespace {

constexpr int kNoRightString = 418;

}  // namespace

void KingdomCardSpecialInfoPopup::OnInitialize() {
    CardNormalSpecialInfoPopupBase::OnInitialize();
    _specialBuyButton = GetPart<engine::GameObject>(Parts::kBuyButton);
    engine::Ref<KingdomCardSpecialInfoPopup> self(this);
    kingdom_view::Bind(kingdom_view::ButtonOf(_specialBuyButton.get()), [self] {
        if (self) self->SpecialBuyButtonClick();
    });
    SetUpPurchase();
}

// The kingdom pages open it only to look: the page's list asks
// GetSpecialSettingAble, which never allows setting from here, whatever the
// caller's flag.
void KingdomCardSpecialInfoPopup::SetData(std::shared_ptr<KingdomData> kingdomData, std::shared_ptr<CardData> cardData,
                                          bool isSpecialSettingAble) {
    _kingdomData = std::move(kingdomData);
    if (!_kingdomData) {
        Debug::LogError("[KingdomCardSpecialInfoPopup] SetData, _kingdomData is null");
        return;
    }
    _isSpecialSettingAble = isSpecialSettingAble;
    // The first opening starts on the normal specials.
    const SpecialType type = currentSpecialType() == SpecialType::NONE ? SpecialType::NormalSpecial : currentSpecialType();
    // Type NONE becomes NormalSpecial, while a type already showing is passed on unchanged, so a
    // second card opens on the same kind of special.
    CardNormalSpecialInfoPopupBase::SetData(std::move(cardData), type);
}

void KingdomCardSpecialInfoPopup::SetSpecialDataList() {
    // Cleared before the checks, so a missing kingdom or card leaves an empty list, not the
    // previous card's.
    _specialDataList.clear();
    if (!_kingdomData || !cardData()) return;
    if (const auto* specials = _kingdomData->GetSpecialDataList(cardData()->originTableNo());
        specials && !specials->empty()) {
        // The vector is copied but its entries are shared with the kingdom's data: a changed entry
        // is seen here at once, an added one after the next fill.
        _specialDataList = *specials;
        return;
    }
    Debug::Log("[KingdomCardSpecialInfoPopup] SetSpecialDataList, _specialDataList is null");
    // A null or empty list falls back to one entry for the card itself. For card number 300,
    // SetSpecialInfo(300) then reports it as owned.
    _specialDataList.push_back(std::make_shared<KingdomSpecialData>(cardData()->tableNo(), true));
}

void KingdomCardSpecialInfoPopup::SetSpecialInfo(int cardTableNo, bool& isOwnedSpecial, bool& isUsed) {
    // Both results are reset first, so a number that is not in the list comes back as neither
    // owned nor in use. With duplicates the first entry decides.
    isOwnedSpecial = false;
    isUsed = false;
    for (const auto& special : _specialDataList)
        if (special && special->cardTableNo() == cardTableNo) {
            isOwnedSpecial = true;
            isUsed = special->isUsed();
            return;
        }
}

void KingdomCardSpecialInfoPopup::ApplySpecial(int specialCardTableNo) {
    // The index is tested apart from the right because HasRight is false for both. Without this
    // test a missing index would tell the member that the rank lacks the right.
    if (!_kingdomData || !cardData() || !kingdom_cards::RightsIndex()) return;
    if (!kingdom_cards::HasRight(kingdom_cards::UserMembership(_kingdomData.get()).get(), KingdomAuthorityType::DeckSetting))
        return kingdom_view::Toast(kingdom_view::UI(kNoRightString));
    engine::Ref<KingdomCardSpecialInfoPopup> self(this);
    KingdomCardRequests::instance().RequestUseKingdomSpecial(_kingdomData->kingdomNo(), cardData()->originTableNo(),
                                                             specialCardTableNo, [self] {
                                                                 if (self) self->RefillSpecials();
                                                             });
}

void KingdomCardSpecialInfoPopup::RefillSpecials() {
    // Passes the current type back in, so the refreshed list stays on the kind of special being
    // viewed.
    if (cardData()) CardNormalSpecialInfoPopupBase::SetData(cardData(), currentSpecialType());
}

bool KingdomCardSpecialInfoPopup::MayBuySpecial() const {
    if (!kingdom_cards::RightsIndex()) return false;
    // Buying asks for KingdomCardBuy and applying for DeckSetting, so a rank may hold one without
    // the other.
    if (kingdom_cards::HasRight(kingdom_cards::UserMembership(_kingdomData.get()).get(), KingdomAuthorityType::KingdomCardBuy))
        return true;
    kingdom_view::Toast(kingdom_view::UI(kNoRightString));
    return false;
}

std::optional<int> KingdomCardSpecialInfoPopup::SelectedSpecialCardTableNo() const {
    const SpecialListItemBase* selected = GetCurrentSelectedSpecialListItemBase();
    return selected ? std::optional<int>(selected->specialCardTableNo()) : std::nullopt;
}

PopupBase* OpenKingdomSpecialCardInfo(std::shared_ptr<CardData> cardData) {
    KingdomCardInfoPopup* popup = nullptr;
    try {
        popup = PopupBase::GetPopup<KingdomCardInfoPopup>(UIPopupNo::kKingdomCardInfoPopupWithoutButton);
    } catch (const std::out_of_range&) {
        return nullptr;  // the scene holds no such popup
    }
    // The card is checked before the popup opens: a null card would otherwise leave an unfilled
    // popup on screen and be dereferenced by the copy below.
    if (!popup || !cardData) return nullptr;
    popup->OpenPopup(true, false, true);
    popup->SetData(CardData::Copy(*cardData), nullptr, KingdomCardInfoItem::CardInfoItemType::kKingdomInfo);
    return popup;
}

PopupBase* KingdomCardSpecialInfoPopup::OpenSpecialCardInfoPopup(std::shared_ptr<CardData> cardData,
                                                                 std::shared_ptr<CardSlotData>) {
    return OpenKingdomSpecialCardInfo(std::move(cardData));
}

void KingdomCardSpecialInfoPopup::SetUI(int tableNo) {
    CardNormalSpecialInfoPopupBase::SetUI(tableNo);
    // Hidden after the base SetUI, so the button ends up off whatever the base class did.
    if (_specialBuyButton) _specialBuyButton->SetActive(false);
}

}  // namespace krov
