/*
 * Carries out the purchase of a special for the popups that inherit it. SpecialBuyButtonClick
 * finds the price and opens a confirmation, whose OK runs KingdomCardSpecialBuy to check the funds
 * and send the request. The inheriting popup supplies the kingdom, selection, special type and
 * right to buy through its overrides. SetUpPurchase must run before the first click, as it loads
 * the prices.
 */
#include "kingdom/cards/KingdomSpecialPurchase.h"

#include <algorithm>
#include <string>

#include "cards/specials/CardSpecialInfoPopupBase.h"
#include "framework/Debug.h"
#include "framework/PopupBase.h"
#include "framework/QVConst.h"
#include "framework/ResourceLoader.h"
#include "framework/TextFormat.h"
#include "framework/Util.h"
#include "framework/enums/CardEnums.h"
#include "framework/enums/WealthType.h"
#include "kingdom/views/KingdomViewParts.h"
#include "net/http/KingdomCardRequests.h"
#include "rules/WealthRules.h"
#include "shop/GrantNoticePopups.h"
#include "state/KingdomData.h"
#include "state/StorageUser.h"
#include "tables/battle/CardTables.h"
#include "widgets/MultiPurpose.h"

namespace krov {
namespace {

constexpr int kBuyQuestionString = 66;
constexpr int kSpecialObtainedString = 805;

// How much of the price's wealth there is; none for a wealth the client cannot tell.
std::optional<uint64_t> HeldAmount(WealthType type, const KingdomData& kingdom) {
    // Gold and candy are the user's own, while kingdom points belong to the kingdom. An empty
    // result means unknown, which differs from a known holding of 0.
    switch (type) {
        case WealthType::Gold: return StorageUser::instance().gold();
        case WealthType::Candy: return StorageUser::instance().candy();
        case WealthType::KingdomPoint: return kingdom.GetKingdomWealthQuantity(WealthType::KingdomPoint);
        default: return std::nullopt;
    }
}

}  // namespace

void KingdomSpecialPurchase::SetUpPurchase() {
    _kingdomSpecialPurchaseUnitDataDictionary = TableKingdomSpecialPurchase::GetKingdomSpecialPurchaseUnitDataDictionary();
}

std::optional<int> KingdomSpecialPurchase::SelectedSpecial() const {
    if (auto selected = SelectedSpecialCardTableNo()) return selected;
    Debug::LogError("[KingdomCardSpecialInfoPopup] SpecialBuyButtonClick, currentSelectedListItemBase is null");
    return std::nullopt;
}

void KingdomSpecialPurchase::SpecialBuyButtonClick() {
    // The kingdom is tested first, because MayBuySpecial may show a toast.
    if (!PurchaseKingdom() || !MayBuySpecial()) return;
    const auto special = SelectedSpecial();
    if (!special) return;
    const PurchaseUnit* price = _kingdomSpecialPurchaseUnitDataDictionary.Find(PurchaseSpecialType());
    if (!price) return;
    // The price is kept in a member because the OK action runs later, after the local pointer is
    // gone.
    _currentSpecialPurchaseUnitData = *price;
    const TableCardData* row = TableCard::GetData(*special);
    const std::string question = TextFormat::Format(kingdom_view::UI(kBuyQuestionString),
                                                    {row ? row->nameText() : std::string()},
                                                    TextFormat::MissingArgument::Empty);
    const auto sprite = QVConst::WEALTH_TYPE_SPRITE_IMAGE_NAME.find(price->kingdomSpecialPurchaseWealthType);
    auto* confirm = dynamic_cast<UIMultiPurposePopup*>(PopupBase::FindPopup(UIPopupNo::kKingdomSpecialBuyPopup));
    // Leaves before the camera is switched off: without a confirmation no close would switch it on
    // again.
    if (!confirm) return;
    CardSpecialInfoPopupBase& popup = SpecialPopup();
    popup.RenderCameraOff();
    confirm->OpenPopup(true, false, true);
    confirm->SetTexts({question, Util::GetPriceStringFromValue(price->kingdomSpecialPurchaseWealthValue)});
    confirm->SetSpriteNames(
        {sprite != QVConst::WEALTH_TYPE_SPRITE_IMAGE_NAME.end() ? std::string(sprite->second) : std::string()});
    confirm->SetUI();
    // The Ref tracks the popup, which is the same object as this, so a live self means that this
    // can still be used inside the handlers.
    engine::Ref<CardSpecialInfoPopupBase> self(&popup);
    confirm->SetOkButtonAction([self, this] {
        if (self) KingdomCardSpecialBuy();
    });
    // The camera returns through the close function, not the OK action, so declining restores it
    // as well.
    confirm->SetCloseAfterFunc([self] {
        if (self) self->RenderCameraOn();
    });
}

void KingdomSpecialPurchase::KingdomCardSpecialBuy() {
    const KingdomData* kingdom = PurchaseKingdom();
    // Checked again because the kingdom or the member's rank may have changed while the
    // confirmation was open.
    if (!kingdom || !MayBuySpecial()) return;
    const auto special = SelectedSpecial();
    if (!special || !_currentSpecialPurchaseUnitData) return;
    const WealthType wealth = _currentSpecialPurchaseUnitData->kingdomSpecialPurchaseWealthType;
    // With a price of 300, holding 299 ends in the toast and holding 300 sends the request. A
    // negative price is raised to 0 before the cast, which would otherwise turn it into a huge
    // unsigned number.
    const auto held = HeldAmount(wealth, *kingdom);
    // A price in any other wealth is never sent: the client cannot tell whether it is held.
    if (!held || *held < static_cast<uint64_t>(std::max(0, _currentSpecialPurchaseUnitData->kingdomSpecialPurchaseWealthValue)))
        return kingdom_view::FailureToast(TextFormat::Format(kingdom_view::UI(kingdom_view::kLackOfWealthString),
                                                             {KROVUtil::GetWealthName(wealth)},
                                                             TextFormat::MissingArgument::Empty));
    engine::Ref<CardSpecialInfoPopupBase> self(&SpecialPopup());
    // The special is captured by value, so the notice names the one that was bought even if the
    // refill below changes the selection.
    KingdomCardRequests::instance().RequestKingdomCardSpecialBuy(kingdom->kingdomNo(), *special, [self, this, special] {
        if (!self) return;
        RefillSpecials();
        self->SetUnitParentActive(false);
        if (auto* obtained = dynamic_cast<ShopGetSpecialPopup*>(PopupBase::FindPopup(UIPopupNo::kShopGetSpecialPopup))) {
            obtained->OpenPopup(true, false, false);
            obtained->SetData(*special, kingdom_view::UI(kSpecialObtainedString));
            // Closing the notice undoes both changes, the hidden unit and the camera, provided the
            // popup still exists by then.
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
