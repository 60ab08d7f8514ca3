/*
 * Runs a directing as a routine that presents granted items step by step. StartDirecting copies
 * its arguments into a Request and starts ItemDirecting, which groups the grants by wealth type
 * through CollectDirectionData, opens the announcement popups one at a time, then the pack
 * opening, the currency gains and the costume coin total, and last calls the end action. The popup
 * steps go through WaitForClose, so the next popup opens once the previous one has closed.
 * `_isDirecting` is the state shared between calls and makes StartDirecting refuse a second run
 * while one is under way.
 */
#include "shop/ProductDirecting.h"

#include "framework/Debug.h"
#include "framework/PopupBase.h"
#include "framework/SaturatingTruncate.h"
#include "framework/enums/EconomyEnums.h"
#include "framework/enums/WealthType.h"
#include "rules/ShopPackRules.h"
#include "rules/WealthRules.h"
#include "shop/GrantNoticePopups.h"
#include "shop/PackOpenPopup.h"
#include "state/records/shop/ShopItemPackData.h"
#include "tables/battle/CardTables.h"
#include "tables/core/TableUIString.h"
#include "tables/economy/TableShopItem.h"
#include "tables/economy/TableShopItemPack.h"
#include "tables/indexes/CardIndexes.h"
#include "tables/indexes/TableCustomDataManager.h"
#include "widgets/ToastMessage.h"

namespace krov {

namespace {

// True when the card is its own origin: a card 501 with origin 101 gives false, a card 101 with
// origin 101 gives true. Without the index it is true for every number, so CollectDirectionData
// then leaves out the special products.
bool IsNoSpecialCard(int cardTableNo) {
    const auto index = TableCustomDataManager::GetTableCustomData<TableCustomDataManager::CardSpecialData>(
        TableCustomDataManager::kCardSpecialData);
    return !index || index->GetOriginCardTableNoBySpecialCardTableNo(cardTableNo) == cardTableNo;
}

// A popup closed: set by its close-after callback, read once per frame.
struct CloseWatch {
    // Held by shared pointer because the popup keeps the callback: the flag must stay valid even
    // if the waiting routine is ended before the popup closes.
    std::shared_ptr<bool> closed = std::make_shared<bool>(false);
    std::function<void()> Callback() const {
        return [flag = closed] { *flag = true; };
    }
};

// Waits until `popup` has closed; one that closed itself while being filled is not waited for.
template <class Popup>
engine::Routine WaitForClose(Popup* popup) {
    // A null popup ends the wait at once, so an entry that could not be opened is passed over and
    // the routine goes on with the next one. The open test has to come before the callback is set,
    // since a popup already closed would not report another close.
    if (!popup || !popup->isOpen()) co_return;
    CloseWatch watch;
    popup->SetCloseAfterFunc(watch.Callback());
    const auto closed = [flag = watch.closed] { return *flag; };
    co_await engine::WaitUntil(closed);
}

// Ties a wealth type to the popup that announces it. A title of 0 belongs to the types whose popup
// is filled without a title.
struct Announcement {
    WealthType wealthType;
    UIPopupNo popup;
    int titleUIString;
};

// The order of the rows is the order of announcement between wealth types; within one type the
// entries keep the order in which they were collected. A wealth type without a row opens no popup
// in this pass, so a new type needs a row here and, if its popup is filled differently, a case in
// OpenAnnouncement.
constexpr Announcement kAnnouncements[] = {
    {WealthType::CastleGuardian, UIPopupNo::kShopGetSpecialPopup, ProductDirectingComponent::kCastleGuardianTitleUIString},
    {WealthType::Card, UIPopupNo::kShopGetSpecialPopup, ProductDirectingComponent::kCardTitleUIString},
    {WealthType::Special, UIPopupNo::kShopGetSpecialPopup, ProductDirectingComponent::kSpecialTitleUIString},
    {WealthType::KingdomCard, UIPopupNo::kShopGetSpecialPopup, ProductDirectingComponent::kCardTitleUIString},
    {WealthType::KingdomSpecial, UIPopupNo::kShopGetSpecialPopup, ProductDirectingComponent::kSpecialTitleUIString},
    {WealthType::Emoticon, UIPopupNo::kShopGetEmoticonPopup, 0},
    {WealthType::Buff, UIPopupNo::kShopGetNewItemPopup, 0},
};

// Opens and fills the popup of one entry; none when it cannot be shown.
PopupBase* OpenAnnouncement(const Announcement& announcement, const ProductDirectingComponent::DirectionData& entry) {
    switch (announcement.wealthType) {
        case WealthType::Emoticon: {
            auto* emoticon = PopupBase::GetPopup<ShopGetEmoticonPopup>(announcement.popup);
            if (!emoticon) return nullptr;  // a destroyed popup: nothing to open
            // The popup is opened before it is filled, here and in the other cases; SetData may
            // close it again, which WaitForClose allows for.
            emoticon->OpenSeparatePopup();
            emoticon->SetData(entry.subValue);
            return emoticon;
        }
        case WealthType::Buff: {
            auto* item = PopupBase::GetPopup<ShopGetNewItemPopup>(announcement.popup);
            if (!item) return nullptr;
            item->OpenSeparatePopup();
            item->SetData(entry.subValue, entry.deltaCount);
            return item;
        }
        default: {
            int cardTableNo = entry.subValue;
            // Only a castle guardian is looked up in the card table first; an unknown number is
            // logged and skipped without ending the directing. The other card types pass their
            // number on as it is.
            if (announcement.wealthType == WealthType::CastleGuardian) {
                const TableCardData* card = TableCard::GetData(entry.subValue);
                if (!card) {
                    Debug::LogError("[DirectingComponent] ItemDirecting, card is not shown. tableNo= " +
                                    std::to_string(entry.subValue));
                    return nullptr;
                }
                cardTableNo = card->no();
            }
            auto* special = PopupBase::GetPopup<ShopGetSpecialPopup>(announcement.popup);
            if (!special) return nullptr;
            special->OpenPopup(true, false, false);
            special->SetData(cardTableNo, TableUIString::GetUIString(announcement.titleUIString));
            return special;
        }
    }
}

}  // namespace

ProductDirectingComponent::PackDirectingAdditionalData::PackDirectingAdditionalData(
    std::string packImagePath, std::string packSoundName, bool isKingdom, bool isCombine,
    const std::vector<int>& shopItemTableNoList,
    std::shared_ptr<const std::vector<ProductData>> additionalGainProductDataList)
    : _packIamgePath(std::move(packImagePath)),
      _packSoundName(std::move(packSoundName)),
      _isKingdom(isKingdom),
      _isCombine(isCombine),
      _additionalGainProductDataList(std::move(additionalGainProductDataList)) {
    // Numbers without a shop item row are dropped along with those that are not packs. With 11 a
    // pack and 12 not, {11, 12, 11} becomes {11, 11}.
    for (int no : shopItemTableNoList)
        if (const TableShopItemData* row = TableShopItem::GetData(no); row && KROVUtil::IsPack(row->wealthType()))
            _packShopItemTableNoList.push_back(no);
}

void ProductDirectingComponent::StartDirecting(int shopItemPackTableNo, const std::vector<ProductData>& productDataList,
                                               const std::vector<ProductData>& productDataListFromPack,
                                               engine::Vec3 fixedDirectingStartWorldPosition,
                                               std::function<void()> directingEndAction,
                                               std::shared_ptr<const PackDirectingAdditionalData> packDirectingAdditionlData) {
    if (_isDirecting) {
        Debug::LogError("[DirectingComponent] StartDirecting, Already started other directing");
        return;
    }
    // The lists are copied and the request is shared with the routine, because the routine
    // outlives this call and the caller's references may be gone when it resumes.
    auto request = std::make_shared<Request>(Request{shopItemPackTableNo, productDataList, productDataListFromPack,
                                                     fixedDirectingStartWorldPosition, std::move(directingEndAction),
                                                     std::move(packDirectingAdditionlData)});
    StartRoutine(ItemDirecting(std::move(request)), "ItemDirecting");
}

// A routine ended by the disabling does not reach its own reset of the flag, so without this line
// later calls to StartDirecting would be refused.
void ProductDirectingComponent::OnDisable() { _isDirecting = false; }

ProductDirectingComponent::DirectionDictionary ProductDirectingComponent::CollectDirectionData(const Request& request) {
    DirectionDictionary directions;
    if (const TableShopItemPackData* pack = TableShopItemPack::GetData(request.shopItemPackTableNo)) {
        const auto& links = pack->shopItemLinkList();
        const auto& counts = pack->shopItemCountList();
        const auto& kinds = pack->itemInfoList();
        for (size_t i = 0; i < links.size(); ++i) {
            // The lists are parallel by index. With three links and counts {1, 0}, the first link
            // is taken, the second is skipped for its count, and the third logs the error and ends
            // the loop with what was collected so far.
            if (i >= counts.size()) {
                Debug::LogError("[DirectingComponent] ItemDirecting, shopItemCountList is not enough");
                break;
            }
            // A missing kind is tolerated, unlike a missing count: the link is then treated as not
            // being an item box.
            if (i < kinds.size() && kinds[i] == ShopItemPackType::ItemBox) continue;
            if (counts[i] < 1) continue;
            const TableShopItemData* item = TableShopItem::GetData(links[i]);
            if (!item) continue;
            // Only emoticons and buffs are taken from the pack. An emoticon is stored by its
            // wealth value, a buff by its shop item number, as their popups expect different keys.
            // Being collected first, they are announced before products of the same type.
            if (item->wealthType() == WealthType::Emoticon)
                directions[WealthType::Emoticon].push_back({item->wealthValue(), counts[i], DirectionType::NONE});
            else if (item->wealthType() == WealthType::Buff)
                directions[WealthType::Buff].push_back({links[i], counts[i], DirectionType::NONE});
        }
    }
    for (const ProductData& product : request.products) {
        // Keeps the low 32 bits of the sub value, the width DirectionData and the card lookups
        // work with.
        const int subValue = static_cast<int>(static_cast<uint32_t>(product.subValue()));
        if ((product.wealthType() == WealthType::Special || product.wealthType() == WealthType::KingdomSpecial) &&
            IsNoSpecialCard(subValue))
            continue;
        directions[product.wealthType()].push_back({subValue, product.deltaQuantity(), product.directionType()});
    }
    return directions;
}

void ProductDirectingComponent::ShowCurrencies(const DirectionDictionary& directions, engine::Vec3 startWorldPosition) {
    auto gain = [&](GrantTopBarLink::Part part) { GrantTopBarLink::ShowGain::Call(startWorldPosition, part); };
    // The toast is per bonus entry but the animation is per wealth type: three gold entries of
    // which one is Special give one toast and one gain. Nothing here waits, so the directing goes
    // straight on.
    if (auto gold = directions.find(WealthType::Gold); gold != directions.end()) {
        for (const DirectionData& entry : gold->second)
            if (entry.directionType == DirectionType::Special)
                ToastMessage::SetMessage(TableUIString::GetUIString(kGoldBonusToastUIString), kToastSeconds, 0);
        gain(GrantTopBarLink::Part::kGold);
    }
    if (directions.count(WealthType::PlunderTicket)) gain(GrantTopBarLink::Part::kWinCardCoupon);
    if (directions.count(WealthType::Candy)) gain(GrantTopBarLink::Part::kCandy);
}

engine::Routine ProductDirectingComponent::ItemDirecting(std::shared_ptr<Request> request) {
    _isDirecting = true;
    std::vector<int> packShopItemTableNoList, packTableNoList;
    // These pack numbers serve the pack opening below when the request brings no additional data
    // of its own.
    KROVUtil::SetShopItemPackTableNoList(request->shopItemPackTableNo, packShopItemTableNoList, packTableNoList);
    const DirectionDictionary directions = CollectDirectionData(*request);

    for (const Announcement& announcement : kAnnouncements) {
        auto group = directions.find(announcement.wealthType);
        if (group == directions.end()) continue;
        for (const DirectionData& entry : group->second) co_await WaitForClose(OpenAnnouncement(announcement, entry));
    }

    if (!request->productsFromPack.empty()) {
        if (PackOpenPopup* packOpen = GlobalPackOpenPopup::OpenPopup()) {
            if (const auto& data = request->packDirectingAdditionlData) {
                packOpen->SetPackImagePath(data->packIamgePath());
                packOpen->SetPackSoundName(data->packSoundName());
                packOpen->SetInfo(data->packShopItemTableNoList(), request->productsFromPack,
                                  data->additionalGainProductDataList(), data->isKingdom(), data->isCombine());
            } else {
                // Without additional data there are no extra gains to count in, and the opening is
                // shown as not kingdom and as combined.
                packOpen->SetInfo(packShopItemTableNoList, request->productsFromPack, nullptr, false, true);
            }
            packOpen->SetAutoFixedUIUpdate(false);
            co_await WaitForClose(packOpen);
        }
    }

    ShowCurrencies(directions, request->fixedDirectingStartWorldPosition);

    // Costume coins are merged into a single popup, so entries of 30 and 20 are shown once as 50.
    if (auto coins = directions.find(WealthType::CostumeCoin); coins != directions.end()) {
        // Added up in 64 bits: the server's amounts may together pass an int.
        int64_t sum = 0;
        for (const DirectionData& entry : coins->second) sum += entry.deltaCount;
        if (auto* special = PopupBase::GetPopup<ShopGetSpecialPopup>(UIPopupNo::kShopGetSpecialPopup)) {
            special->OpenPopup(true, false, false);
            special->SetData(WealthType::CostumeCoin, SaturatingNarrow(sum));
            co_await WaitForClose(special);
        }
    }

    if (request->endAction) request->endAction();
    _isDirecting = false;
    co_await engine::NextFrame();
}

}  // namespace krov
