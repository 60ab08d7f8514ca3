/*
 * Runs the popups for browsing and trading costumes, the popup for a base card, and the
 * transformation marks on a card. The two list popups share a base that wires a unit preview, a
 * category bar and a card list: selecting a card feeds the preview. A purchase passes from the buy
 * popup to the request, the display of what was bought and the reveal, and ends in a refresh of
 * the page. Callbacks hold an engine::Ref and check it when they run, since the popup may be gone
 * by then. The event camera is turned off while the buy popup or the reveal is in front.
 */
#include "cards/costume/CostumePopups.h"

#include <string>

#include "cards/costume/InGameUnitPreviewComponent.h"
#include "engine/ui/Containers.h"
#include "engine/ui/Widgets.h"
#include "framework/Debug.h"
#include "framework/NumberedRegistry.h"
#include "framework/QVConst.h"
#include "framework/ResourceLoader.h"
#include "framework/TREE.h"
#include "framework/TextFormat.h"
#include "framework/enums/CardEnums.h"
#include "framework/enums/UnitSummonType.h"
#include "framework/enums/WealthType.h"
#include "lobby/topbar/FixedUI.h"
#include "widgets/WealthInfoBar.h"
#include "shop/ProductDirecting.h"
#include "shop/ShopBuyPopups.h"
#include "state/StorageShop.h"
#include "state/records/shop/ShopBuyItemData.h"
#include "state/CardRecords.h"
#include "state/StorageUser.h"
#include "state/records/shop/ShopItemPackData.h"
#include "tables/battle/CardTables.h"
#include "tables/core/TableUIString.h"
#include "tables/economy/TableShopItem.h"
#include "tables/economy/TableShopItemPack.h"
#include "tables/economy/TableTrading.h"
#include "widgets/InGameCard.h"
#include "widgets/effects/CameraShake.h"

namespace krov {

namespace {

using State = CardListItem::CardListItemState;

// Kept as an int because the category bar reports its selection as a plain number.
constexpr int kCostumeCardCategory = static_cast<int>(TradingType::CostumeCard);
// This text takes two arguments, the owned count and then the total.
constexpr int kOwnedCountUIString = 1170;

void RefreshWholeTopBar() {
    if (FixedUI* topBar = FixedUI::instance()) topBar->UpdateUIData();
}

// Both kinds are looked up as placement cards when ownership is tested, while units are looked up
// as special cards.
bool IsCastleOrGuardian(const TableCardData& card) {
    return card.unitSummonType() == UnitSummonType::Camp || card.unitSummonType() == UnitSummonType::Guardian;
}

}  // namespace

// ---- shared

void CostumePreviewPopupBase::InitializePreviewAndCategories(InGameUnitPreviewComponent* preview,
                                                             CommonCategoryParent* categories,
                                                             std::function<void(int)> categoryChangeAction) {
    // The assignment inside the condition is intended: the member is set even to null, and later
    // uses test it again.
    if ((_inGameUnitPreviewComponent = preview)) preview->Initialize();
    if ((_categoryParent = categories)) categories->Initialize(std::move(categoryChangeAction));
}

void CostumePreviewPopupBase::InitializeCardList(CardListItemScrollParent* list,
                                                 CardListItem::PurchaseAction purchaseAction) {
    _cardListItemScrollParent = list;
    // Without a list there is nothing to select or buy from, so the purchase action is dropped
    // too.
    if (!list) return;
    list->Initilaize();
    // The list keeps this callback, so it captures a checked reference instead of a raw this.
    engine::Ref<CostumePreviewPopupBase> self(this);
    list->SetCardListItemSelectAction([self](const TableCardData* card) {
        if (auto* live = self.get()) live->CardListItemSelectAction(card);
    });
    list->SetPurchaseAction(std::move(purchaseAction));
}

// Each entry pairs a TradingType number with its caption. That number comes back through the
// category callback and is cast to TradingType again, so it must not become a running index.
std::vector<CommonCategoryParent::CategoryButtonSettingData> CostumePreviewPopupBase::CostumeCategories() {
    return {{static_cast<int>(TradingType::CostumeCard), TableUIString::GetUIString(141)},
            {static_cast<int>(TradingType::CostumeCastle), TableUIString::GetUIString(250)},
            {static_cast<int>(TradingType::CostumeGuardian), TableUIString::GetUIString(251)}};
}

void CostumePreviewPopupBase::RenderCameraOn() {
    if (EventCamera* camera = EventCamera::instance()) camera->SetActive(true);
}

void CostumePreviewPopupBase::RenderCameraOff() {
    if (EventCamera* camera = EventCamera::instance()) camera->SetActive(false);
}

void CostumePreviewPopupBase::CardListItemSelectAction(const TableCardData* cardTableData) {
    // A null card leaves the preview showing the previous one.
    if (!cardTableData) return;
    if (auto* preview = _inGameUnitPreviewComponent.get()) preview->SetData(cardTableData);
}

// ---- collection

void CardCostumeCollectionPopup::OnInitialize() {
    // A reference of the derived type is needed here, because the callbacks call methods the
    // shared base does not have.
    engine::Ref<CardCostumeCollectionPopup> self(this);
    InitializePreviewAndCategories(GetPart<InGameUnitPreviewComponent>(Parts::kInGameUnitPreview),
                                   GetPart<CommonCategoryParent>(Parts::kCategoryList), [self](int category) {
        if (auto* live = self.get()) live->ChangeCategoryAction(category);
    });
    _scrollInfoLabel = GetPart<engine::UILabel>(Parts::kScrollInfoLabel);
    InitializeCardList(GetPart<CardListItemScrollParent>(Parts::kCardListItemScrollParent),
                       [self](const TableShopItemPackData* pack) {
        if (auto* live = self.get()) live->CardListItemPurchaseAction(pack);
    });
    // Added to the popup's own object at run time rather than looked up among the layout parts.
    _productDirectingComponent = gameObject().AddComponent<ProductDirectingComponent>();
    _cardCostumeCustomData = TableCustomDataManager::GetTableCustomData<TableCustomDataManager::CostumeData>(
        TableCustomDataManager::TableCustomDataType::kCostumeData);
    // Built once and kept as a member, because SetData hands the category bar its address.
    _cardCostumeCollectionPopupCategoryDataList = CostumeCategories();
}

void CardCostumeCollectionPopup::OpenPopup(bool isIndependent, bool isFadeDirecting, bool isScaleDirecitng) {
    PopupBase::OpenPopup(isIndependent, isFadeDirecting, isScaleDirecitng);
    // Each opening starts from the costume card category, whatever was selected last time. SetData
    // without a list reads this index, so it belongs after OpenPopup.
    _currnetSelectedCategoryIndex = kCostumeCardCategory;
    RenderCameraOn();
}

void CardCostumeCollectionPopup::ClosePopup() {
    RenderCameraOff();
    PopupBase::ClosePopup();
}

// Numbers other than the guardian and castle types fall back to Unit, which is also what the
// costume card category stands for.
UnitSummonType CardCostumeCollectionPopup::GetUnitSummonTypeByTradingTypeNumber(int tradingTypeNumber) {
    switch (static_cast<TradingType>(tradingTypeNumber)) {
        case TradingType::CostumeGuardian: return UnitSummonType::Guardian;
        case TradingType::CostumeCastle: return UnitSummonType::Camp;
        default: return UnitSummonType::Unit;
    }
}

// Ownership depends on the summon type: units are sought among the special cards, castles and
// guardians among the placement cards. A null card or another type counts as normal.
CardListItem::CardListItemState CardCostumeCollectionPopup::GetCardListItemState(const TableCardData* cardTableData) {
    if (!cardTableData) return State::kNormal;
    const StorageUser& user = StorageUser::instance();
    if (cardTableData->unitSummonType() == UnitSummonType::Unit)
        return user.HasSpecialCard(cardTableData->no()) ? State::kAlreadyHas : State::kNormal;
    if (IsCastleOrGuardian(*cardTableData))
        return user.HasPlacementUniqueCardData(cardTableData->no()) ? State::kAlreadyHas : State::kNormal;
    return State::kNormal;
}

CostumeListEntries CardCostumeCollectionPopup::ConvertCardTableDataListToSettingDataList(
    const std::vector<const TableCardData*>& list, int& alreadyHasCount) {
    CostumeListEntries entries;
    alreadyHasCount = 0;
    for (const TableCardData* card : list) {
        // Cards that are not open are left out of both the list and the counts: of 10 rows with 2
        // not open and 3 of the others owned, the popup reports 3 of 8.
        if (!card || card->cardPublicType() != CardPublicType::Open) continue;
        const State state = GetCardListItemState(card);
        if (state == State::kAlreadyHas) ++alreadyHasCount;
        // Collection entries carry no shop pack, unlike those of the trading popup.
        entries.push_back({card, nullptr, state});
    }
    return entries;
}

// Works in two ways. A caller's list is shown as given, without category buttons; a null list
// means the costume table's cards for the selected category, with the buttons. If the table has
// nothing to offer, the popup closes itself.
void CardCostumeCollectionPopup::SetData(const std::vector<const TableCardData*>* cardTableDataList,
                                         const std::string& infoText) {
    const std::vector<const TableCardData*>* shown = cardTableDataList;
    if (!shown) {
        shown = _cardCostumeCustomData ? _cardCostumeCustomData->GetCostumeCardTableDataListByUnitSummonType(
                                             GetUnitSummonTypeByTradingTypeNumber(_currnetSelectedCategoryIndex))
                                       : nullptr;
        if (!shown) {
            Debug::Log("[CardCostumeCollectionPopup] SetData, scrollCardTableDataList is null");
            ClosePopup();
            return;
        }
    }
    // A caller's list belongs to no category, so the bar gets null instead of the button data.
    if (auto* categories = _categoryParent.get())
        categories->SetData(cardTableDataList ? nullptr : &_cardCostumeCollectionPopupCategoryDataList,
                            _currnetSelectedCategoryIndex, false);
    int owned = 0;
    CostumeListEntries entries = ConvertCardTableDataListToSettingDataList(*shown, owned);
    const int total = static_cast<int>(entries.size());
    if (auto* list = _cardListItemScrollParent.get()) list->SetData(&entries, false);
    // A text from the caller takes precedence; only an empty one is replaced by the owned and
    // total counts.
    const std::string text = infoText.empty() ? TextFormat::Format(TableUIString::GetUIString(kOwnedCountUIString),
                                                                   {owned, total}, TextFormat::MissingArgument::Empty)
                                              : infoText;
    if (_scrollInfoLabel) _scrollInfoLabel->SetText(text);
}

void CardCostumeCollectionPopup::ChangeCategoryAction(int categoryIndex) {
    // Stored first, because SetData with a null list picks its cards by this index.
    _currnetSelectedCategoryIndex = categoryIndex;
    SetData(nullptr, {});
}

// ---- trading

void UserCardCostumeTradingPopup::OnInitialize() {
    engine::Ref<UserCardCostumeTradingPopup> self(this);
    InitializePreviewAndCategories(GetPart<InGameUnitPreviewComponent>(Parts::kInGameUnitPreview),
                                   GetPart<CommonCategoryParent>(Parts::kCategoryList), [self](int type) {
        if (auto* live = self.get()) live->ChangeCategoryAction(type);
    });
    // The coin bar is created from a prefab under its parent. If either is missing,
    // _costumeCoinInfoBar stays empty, which is why each later use tests it.
    if (auto* parent = GetPart<engine::GameObject>(Parts::kCostumeCoinInfoBarParent))
        if (engine::GameObject* bar = ResourceLoader::CreatePrefab(COSTUME_COIN_INFO_BAR, parent, false)) {
            _costumeCoinInfoBar = bar->GetComponent<WealthInfoBar>();
            if (auto* coins = _costumeCoinInfoBar.get()) coins->SetPlusButtonActive(false);
        }
    InitializeCardList(GetPart<CardListItemScrollParent>(Parts::kCardListItemScrollParent),
                       [self](const TableShopItemPackData* pack) {
        if (auto* live = self.get()) live->CardListItemPurchaseAction(pack);
    });
    _productDirectingComponent = gameObject().AddComponent<ProductDirectingComponent>();
    _cardSpecialCustomData = TableCustomDataManager::GetTableCustomData<TableCustomDataManager::CardSpecialData>(
        TableCustomDataManager::TableCustomDataType::kCardSpecialData);
    _cardCostumeTradingPopupCategoryDataList = CostumeCategories();
}

void UserCardCostumeTradingPopup::OpenPopup(bool isIndependent, bool isFadeDirecting, bool isScaleDirecitng) {
    PopupBase::OpenPopup(isIndependent, isFadeDirecting, isScaleDirecitng);
    // Opening sets the coin amount directly, whereas a page change goes through
    // UpdateDataWithDirection.
    if (auto* coins = _costumeCoinInfoBar.get()) coins->SetData(StorageUser::instance().costumeCoin(), 0);
    RenderCameraOn();
}

void UserCardCostumeTradingPopup::ClosePopup() {
    RenderCameraOff();
    PopupBase::ClosePopup();
}

// Selects the category on the bar and reads the coin amount again. The card list is not filled
// here but in ChangeCategory.
void UserCardCostumeTradingPopup::SetPageByTradingType(int tradingPageType) {
    _currnetSelectedCategoryIndex = tradingPageType;
    if (auto* categories = _categoryParent.get())
        categories->SetData(&_cardCostumeTradingPopupCategoryDataList, tradingPageType, true);
    if (auto* coins = _costumeCoinInfoBar.get()) coins->UpdateDataWithDirection(StorageUser::instance().costumeCoin(), 0);
}

// Setting the current page again is enough after a purchase: the bar is given its category anew
// and the coins are read from storage.
void UserCardCostumeTradingPopup::Refresh() { SetPageByTradingType(_currnetSelectedCategoryIndex); }

// Finds the costume card inside a shop pack. If several items qualify, the last one wins: cards A
// and then B give B. A pack with none gives null.
const TableCardData* UserCardCostumeTradingPopup::GetPurchasableCardTableData(const TableShopItemPackData& pack) {
    const TableCardData* candidate = nullptr;
    const auto& links = pack.shopItemLinkList();
    // Links and counts are parallel lists, so a link without a count at the same position is not
    // considered.
    const size_t count = std::min(links.size(), pack.shopItemCountList().size());
    for (size_t i = 0; i < count; ++i) {
        const TableShopItemData* item = TableShopItem::GetData(links[i]);
        if (!item || (item->wealthType() != WealthType::Special && item->wealthType() != WealthType::CastleGuardian))
            continue;
        if (const TableCardData* card = TableCard::GetData(item->wealthValue())) candidate = card;
    }
    return candidate;
}

// Adds to the collection's states the case in which the player lacks the base card a costume
// belongs to.
CardListItem::CardListItemState UserCardCostumeTradingPopup::GetCardListItemState(const TableCardData* cardTableData) const {
    if (!cardTableData) return State::kNormal;
    const StorageUser& user = StorageUser::instance();
    if (IsCastleOrGuardian(*cardTableData))
        return user.HasPlacementUniqueCardData(cardTableData->no()) ? State::kAlreadyHas : State::kNormal;
    if (cardTableData->unitSummonType() != UnitSummonType::Unit) return State::kNormal;
    // Ownership is tested before the base card, so a costume the player already has is never
    // reported as lacking its base.
    if (user.HasSpecialCard(cardTableData->no())) return State::kAlreadyHas;
    // Without the custom data the card counts as its own origin, which the test below treats as
    // having no base card. For example, card 900 with origin 90 is tradable only if the player has
    // a card whose origin is 90.
    const int origin = _cardSpecialCustomData
                           ? _cardSpecialCustomData->GetOriginCardTableNoBySpecialCardTableNo(cardTableData->no())
                           : cardTableData->no();
    if (origin == cardTableData->no() || !user.GetCardDataByOriginTableNo(origin)) return State::kNoBaseCard;
    return State::kNormal;
}

// Unknown packs and packs without a costume card are skipped, so the result can be shorter than
// the input; the order is kept.
CostumeListEntries UserCardCostumeTradingPopup::ConvertShopItemPackTableNoListToSettingDataList(
    const std::vector<int>& shopItemPackTableNoList) const {
    CostumeListEntries entries;
    for (int packNo : shopItemPackTableNoList) {
        const TableShopItemPackData* pack = TableShopItemPack::GetData(packNo);
        if (!pack) continue;
        const TableCardData* card = GetPurchasableCardTableData(*pack);
        if (!card) continue;
        entries.push_back({card, pack, GetCardListItemState(card)});
    }
    return entries;
}

void UserCardCostumeTradingPopup::ChangeCategory(int tradingTypeNumber) {
    // Remembered so that Refresh comes back to this category after a purchase.
    _currnetSelectedCategoryIndex = tradingTypeNumber;
    const std::vector<int>* packNos = TableTrading::GetTradingShopItemPackTableNoByTradingTypeNumber(tradingTypeNumber);
    // A trading type without packs yields an empty list, which is still passed on, so the cards of
    // the previous category do not stay in view.
    CostumeListEntries entries = packNos ? ConvertShopItemPackTableNoListToSettingDataList(*packNos) : CostumeListEntries{};
    if (auto* list = _cardListItemScrollParent.get()) list->SetData(&entries, true);
}

void UserCardCostumeTradingPopup::OpenPurchasePopup(const TableShopItemPackData* pack) {
    // The camera is off while the buy popup is open; the popup's close function turns it on again.
    RenderCameraOff();
    engine::Ref<UserCardCostumeTradingPopup> self(this);
    ShopBuyPackagePopup* popup =
        SpecialPackPurchase::OpenBuyPopup(pack, [self](const ShopBuyItemData& item, bool isSpecialPackage) {
            if (auto* live = self.get()) live->ShopBuyPackagePopupBuyButtonAction(item, isSpecialPackage);
        });
    if (popup)
        popup->SetCloseAfterFunc([self] {
            if (auto* live = self.get()) live->RenderCameraOn();
        });
}

// Passes the request two callbacks: one marks a pack as disabled in the shop storage, the other
// goes on to show the purchase. The latter captures the item by value, because the reference
// parameter may be gone when the answer arrives.
void UserCardCostumeTradingPopup::ShopBuyPackagePopupBuyButtonAction(const ShopBuyItemData& shopBuyItemData, bool) {
    engine::Ref<UserCardCostumeTradingPopup> self(this);
    SpecialPackPurchase::RequestBuy(
        shopBuyItemData,
        [self](int no) {
            if (auto* live = self.get()) live->SetShopDisableItem(no);
        },
        [self, shopBuyItemData](const SpecialPackPurchase::ProductList& products,
                                const SpecialPackPurchase::ProductList& productsFromPack) {
            // If the popup has gone in the meantime, the display of the bought items and the
            // reveal after it are both skipped.
            if (!self.get()) return;
            SpecialPackPurchase::ShowBought(shopBuyItemData, products, productsFromPack,
                                            [self](int no, const SpecialPackPurchase::ProductList& granted,
                                                   const SpecialPackPurchase::ProductList& grantedFromPack) {
                                                if (auto* live = self.get())
                                                    live->PurchaseCardCostumeSuccess(no, granted, grantedFromPack);
                                            });
        });
}

void UserCardCostumeTradingPopup::SetShopDisableItem(int shopItemPackTableNo) {
    StorageShop::instance().SetShopDisableItem(shopItemPackTableNo);
}

void UserCardCostumeTradingPopup::PurchaseCardCostumeSuccess(int shopItemPackTableNo,
                                                             const SpecialPackPurchase::ProductList& products,
                                                             const SpecialPackPurchase::ProductList& productsFromPack) {
    // The camera and the previewed unit are switched off before the reveal starts, so that they do
    // not show along with it.
    RenderCameraOff();
    if (auto* preview = _inGameUnitPreviewComponent.get()) preview->SetUnitParentActive(false);
    engine::Ref<UserCardCostumeTradingPopup> self(this);
    SpecialPackPurchase::Reveal(_productDirectingComponent.get(), shopItemPackTableNo, products, productsFromPack, [self] {
        // Outside the check below on purpose: the purchase has changed what the player owns, so
        // the top bar is refreshed even if this popup no longer exists.
        RefreshWholeTopBar();
        if (auto* live = self.get()) {
            live->Refresh();
            live->RenderCameraOn();
        }
    });
}

// ---- base card

void CostumeBaseCardInfoPopup::OnInitialize() {
    _cardName = GetPart<engine::UILabel>(Parts::kCardName);
    // The card object is created once here, and SetData only refills it for each base card.
    if (auto* parent = GetPart<engine::GameObject>(Parts::kCardParent))
        if (engine::GameObject* card = ResourceLoader::CreatePrefab(std::string(QVConst::SUMMON_CARD_PREFAB), parent, false))
            _summonCard = card->GetComponent<InGameCard>();
}

void CostumeBaseCardInfoPopup::SetData(int baseCardTableNo) {
    // Numbers of 0 or less are not looked up; like an unknown card, they close the popup instead
    // of leaving the previous card on show.
    const TableCardData* row = baseCardTableNo > 0 ? TableCard::GetData(baseCardTableNo) : nullptr;
    if (!row) {
        ClosePopup();
        return;
    }
    // The card is drawn from a record made on the spot from the table number, so the player need
    // not own it.
    if (auto* card = _summonCard.get())
        card->SetData(std::make_shared<CardData>(0, baseCardTableNo, 1, 0, 0, 0, 0, 0), nullptr, nullptr);
    if (_cardName) _cardName->SetText(row->nameText());
}

// ---- transformation marks

void TransformCardAddOn::Initialize() {
    engine::GameObject* parent =
        PartOf<engine::GameObject>(TREE::GetChildList<engine::GameObject>(&gameObject()), static_cast<int>(Parts::TransTypeParent));
    // Without the parent the grid and the mark table stay empty, and SetData then changes nothing
    // on screen.
    if (!parent) return;
    _grid = parent->GetComponent<engine::UIGrid>();
    for (auto& [no, mark] : TREE::GetChildList<engine::UISprite>(parent)) {
        // All marks start hidden and are filed under their layout number, by which SetData finds
        // them.
        mark->gameObject().SetActive(false);
        _transformAbleList[no] = mark;
    }
}

void TransformCardAddOn::SetData(const std::vector<int>& unitTableNoArray) {
    // Set up on first use; this must come before the loop, because Initialize hides the marks that
    // the loop switches on.
    if (!_isInitialize) {
        Initialize();
        _isInitialize = true;
    }
    // Only the length of the array matters, not the unit numbers in it: three units switch on
    // marks 1, 2 and 3. Numbers without a mark are skipped.
    for (int no = 1; no <= static_cast<int>(unitTableNoArray.size()); ++no)
        if (auto found = _transformAbleList.find(no); found != _transformAbleList.end() && found->second)
            found->second->gameObject().SetActive(true);
    // Runs last, so that the grid arranges the marks in their new state.
    if (_grid) _grid->Reposition();
}

}  // namespace krov
