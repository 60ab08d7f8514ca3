#pragma once

#include <memory>
#include <optional>

#include "framework/OrderedMap.h"
#include "tables/content/KingdomTables.h"

namespace krov {

enum class SpecialType : int;

class CardSpecialInfoPopupBase;
class KingdomData;

// The purchase both kingdom special popups offer: the price of each special
// type, the confirmation of the selected special and its request, paid from
// the user's gold or candy or the kingdom's points.
class KingdomSpecialPurchase {
public:
    using PurchaseUnit = TableKingdomSpecialPurchase::KingdomSpecialPurchaseUnitData;

    void SpecialBuyButtonClick();
    void KingdomCardSpecialBuy();

protected:
    virtual ~KingdomSpecialPurchase() = default;
    // Builds the price of each special type, once, at the popup's set-up.
    void SetUpPurchase();

    // The popup the purchase belongs to.
    virtual CardSpecialInfoPopupBase& SpecialPopup() = 0;
    virtual const KingdomData* PurchaseKingdom() const = 0;
    // Whether the member may buy; false when nothing happens or a refusal has been told.
    virtual bool MayBuySpecial() const = 0;
    virtual SpecialType PurchaseSpecialType() const = 0;
    // The selected special's card table number; none without a selection.
    virtual std::optional<int> SelectedSpecialCardTableNo() const = 0;
    // Fills the popup again from the kingdom record a reply updated.
    virtual void RefillSpecials() = 0;

    OrderedMap<SpecialType, PurchaseUnit> _kingdomSpecialPurchaseUnitDataDictionary;
    std::optional<PurchaseUnit> _currentSpecialPurchaseUnitData;

private:
    // The selection, or none with its log line (both steps log the same).
    std::optional<int> SelectedSpecial() const;
};

}  // namespace krov
