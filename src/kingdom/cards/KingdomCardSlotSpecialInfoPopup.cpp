#include "kingdom/cards/KingdomCardSlotSpecialInfoPopup.h"

#include <algorithm>
#include <string>

#include "cards/specials/SpecialListItems.h"
#include "framework/Debug.h"
#include "framework/QVConst.h"
#include "framework/ResourceLoader.h"
#include "framework/TextFormat.h"
#include "framework/Util.h"
#include "framework/enums/CardEnums.h"
#include "framework/enums/WealthType.h"
#include "kingdom/cards/KingdomCardParts.h"
#include "kingdom/cards/KingdomCardSpecialInfoPopup.h"
#include "kingdom/views/KingdomViewParts.h"
#include "net/http/KingdomCardRequests.h"
#include "rules/WealthRules.h"
#include "shop/GrantNoticePopups.h"
#include "state/CardRecords.h"
#include "state/StorageUser.h"
#include "state/KingdomCardData.h"
#include "state/KingdomData.h"
#include "tables/battle/CardSpecialTables.h"
#include "tables/battle/CardTables.h"
#include "widgets/MultiPurpose.h"

namespace krov {

using namespace kingdom_view;

namespace {

constexpr int kNotKingString = 418;
constexpr int kBuyQuestionString = 66;
constexpr int kSlotLackOfWealthString = 702;
constexpr int kSpecialObtainedString = 805;

uint64_t HeldAmount(WealthType type, const KingdomData& kingdom) {
    switch (type) {
        case WealthType::Gold: return StorageUser::instance().gold();
        case WealthType::Candy: return StorageUser::instance().candy();
        case WealthType::KingdomPoint: return kingdom.GetKingdomWealthQuantity(WealthType::KingdomPoint);
        default: return 0;
    }
}

bool IsPayable(WealthType type) {
    return type == WealthType::Gold || type == WealthType::Candy || type == WealthType::KingdomPoint;
}

}  // namespace

void KingdomCardSlotSpecialInfoPopup::OnInitialize() {
    CardSlotSpecialInfoPopupBase::OnInitialize();
    _specialBuyButton = GetPart<engine::GameObject>(Parts::kBuyButton);
    engine::Ref<KingdomCardSlotSpecialInfoPopup> self(this);
    Bind(ButtonOf(_specialBuyButton.get()), [self] {
        if (self) self->SpecialBuyButtonClick();
    });
    _kingdomSpecialPurchaseUnitDataDictionary = TableKingdomSpecialPurchase::GetKingdomSpecialPurchaseUnitDataDictionary();
}

void KingdomCardSlotSpecialInfoPopup::SetData(std::shared_ptr<KingdomData> kingdomData, std::shared_ptr<CardData> cardData,
                                              bool isSpecialSettingAble) {
    _kingdomData = std::move(kingdomData);
    if (!_kingdomData) return Debug::LogError("[KingdomCardSpecialInfoPopup] SetData, _kingdomData is null");
    _isSpecialSettingAble = isSpecialSettingAble;
    CardSlotSpecialInfoPopupBase::SetData(std::move(cardData), SpecialType::SlotSpecial);
}

void KingdomCardSlotSpecialInfoPopup::Refill() {
    if (cardData()) CardSlotSpecialInfoPopupBase::SetData(cardData(), SpecialType::SlotSpecial);
}

bool KingdomCardSlotSpecialInfoPopup::IsKing() const {
    return kingdom_cards::IsKing(kingdom_cards::UserMembership(_kingdomData.get()).get());
}

void KingdomCardSlotSpecialInfoPopup::SetSpecialDataList() {
    _cardList.clear();
    if (!_kingdomData || !cardData()) return;
    if (auto own = _kingdomData->GetKingdomCardData(cardData()->originTableNo())) _cardList.push_back(own);
    if (!_cardSlotSpecialData) return;
    for (int tableNo : _cardSlotSpecialData->specialUnitLinkList())
        if (auto card = _kingdomData->GetKingdomCardData(tableNo)) _cardList.push_back(card);
}

// No kingdom record keeps a slot's card, so no form counts as in use.
void KingdomCardSlotSpecialInfoPopup::SetSpecialInfo(int cardTableNo, bool& isOwnedSpecial, bool& isUsed) {
    isOwnedSpecial = std::any_of(_cardList.begin(), _cardList.end(),
                                 [cardTableNo](const auto& card) { return card && card->originTableNo() == cardTableNo; });
    isUsed = false;
}

bool KingdomCardSlotSpecialInfoPopup::GetSpecialSettingAble() { return IsKing() && _isSpecialSettingAble; }

void KingdomCardSlotSpecialInfoPopup::SetUI(int tableNo) {
    CardSlotSpecialInfoPopupBase::SetUI(tableNo);
    if (!_specialBuyButton) return;
    bool owned = false, used = false;
    const SpecialListItemBase* selected = GetCurrentSelectedSpecialListItemBase();
    if (selected) SetSpecialInfo(selected->specialCardTableNo(), owned, used);
    _specialBuyButton->SetActive(IsKing() && selected && !owned);
}

void KingdomCardSlotSpecialInfoPopup::ApplySpecial(int specialCardTableNo) {
    if (!_kingdomData || !cardData()) return;
    if (!IsKing()) return Toast(UI(kNotKingString));
    engine::Ref<KingdomCardSlotSpecialInfoPopup> self(this);
    KingdomCardRequests::instance().RequestUseKingdomSpecial(_kingdomData->kingdomNo(), cardData()->originTableNo(), specialCardTableNo,
                                                             [self] {
                                                                 if (self) self->Refill();
                                                             });
}

PopupBase* KingdomCardSlotSpecialInfoPopup::OpenSpecialCardInfoPopup(std::shared_ptr<CardData> cardData, std::shared_ptr<CardSlotData>) {
    return OpenKingdomSpecialCardInfo(std::move(cardData));
}

std::optional<int> KingdomCardSlotSpecialInfoPopup::SelectedSpecial(const char* step) const {
    if (const SpecialListItemBase* selected = GetCurrentSelectedSpecialListItemBase()) return selected->specialCardTableNo();
    Debug::LogError(std::string("[KingdomCardSpecialInfoPopup] ") + step + ", currentSelectedListItemBase is null");
    return std::nullopt;
}

void KingdomCardSlotSpecialInfoPopup::SpecialBuyButtonClick() {
    if (!_kingdomData) return;
    if (!IsKing()) return FailureToast(UI(kNotKingString));
    const auto special = SelectedSpecial("SpecialBuyButtonClick");
    const PurchaseUnit* price = _kingdomSpecialPurchaseUnitDataDictionary.Find(SpecialType::SlotSpecial);
    if (!special || !price) return;
    const TableCardData* row = TableCard::GetData(*special);
    const std::string question =
        TextFormat::Format(UI(kBuyQuestionString), {row ? row->nameText() : std::string()}, TextFormat::MissingArgument::Empty);
    const auto sprite = QVConst::WEALTH_TYPE_SPRITE_IMAGE_NAME.find(price->kingdomSpecialPurchaseWealthType);
    auto* confirm = dynamic_cast<UIMultiPurposePopup*>(PopupBase::FindPopup(UIPopupNo::kKingdomSpecialBuyPopup));
    if (!confirm) return;
    RenderCameraOff();
    confirm->OpenPopup(true, false, true);
    confirm->SetTexts({question, Util::GetPriceStringFromValue(price->kingdomSpecialPurchaseWealthValue)});
    confirm->SetSpriteNames({sprite != QVConst::WEALTH_TYPE_SPRITE_IMAGE_NAME.end() ? std::string(sprite->second) : std::string()});
    confirm->SetUI();
    engine::Ref<KingdomCardSlotSpecialInfoPopup> self(this);
    confirm->SetOkButtonAction([self] {
        if (self) self->KingdomCardSpecialBuy();
    });
    confirm->SetCloseAfterFunc([self] {
        if (self) self->RenderCameraOn();
    });
}

void KingdomCardSlotSpecialInfoPopup::KingdomCardSpecialBuy() {
    if (!_kingdomData) return;
    if (!IsKing()) return FailureToast(UI(kNotKingString));
    const auto special = SelectedSpecial("KingdomCardSpecialBuy");
    const PurchaseUnit* price = _kingdomSpecialPurchaseUnitDataDictionary.Find(SpecialType::SlotSpecial);
    if (!special || !price) return;
    const WealthType wealth = price->kingdomSpecialPurchaseWealthType;
    // A price in any other wealth is never sent: the client cannot tell whether it is held.
    if (!IsPayable(wealth) || HeldAmount(wealth, *_kingdomData) < static_cast<uint64_t>(std::max(0, price->kingdomSpecialPurchaseWealthValue)))
        return FailureToast(TextFormat::Format(UI(kSlotLackOfWealthString), {KROVUtil::GetWealthName(wealth)}, TextFormat::MissingArgument::Empty));
    engine::Ref<KingdomCardSlotSpecialInfoPopup> self(this);
    KingdomCardRequests::instance().RequestKingdomCardSpecialBuy(_kingdomData->kingdomNo(), *special, [self, special] {
        if (!self) return;
        self->Refill();
        self->SetUnitParentActive(false);
        if (auto* obtained = dynamic_cast<ShopGetSpecialPopup*>(PopupBase::FindPopup(UIPopupNo::kShopGetSpecialPopup))) {
            obtained->OpenPopup(true, false, false);
            obtained->SetData(*special, UI(kSpecialObtainedString));
            obtained->SetCloseAfterFunc([self] {
                if (!self) return;
                self->SetUnitParentActive(true);
                self->RenderCameraOn();
            });
        }
        ResourceLoader::PlayEffectSound("Sound/Se/", "success_sound", false, 1, 0, 0, 1);
    });
}

}  // namespace krov
