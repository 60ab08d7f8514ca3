/*
 * Shows a card's specials in a popup with one tab and one page per special type, and lets the
 * player buy a costume from it. Choosing a tab leads to ChangeCategory, which refills the matching
 * page and redraws the tabs. Pages build their own list items and pass purchase presses up to the
 * popup. A purchase then runs through a chain of callbacks: buy popup, request, bought products,
 * reveal, and a redraw with the card's fresh record. The preview camera is switched off and on
 * along that chain, so each path that turns it off needs one that turns it back on.
 */
#include "cards/specials/CardNormalSpecialInfoPopup.h"

#include <string>

#include "cards/costume/InGameUnitPreviewComponent.h"
#include "cards/specials/SpecialListItems.h"
#include "engine/ui/Containers.h"
#include "engine/ui/Widgets.h"
#include "framework/Debug.h"
#include "framework/NumberedRegistry.h"
#include "framework/QVConst.h"
#include "framework/QVPlayerPrefs.h"
#include "framework/TREE.h"
#include "framework/enums/CardEnums.h"
#include "lobby/topbar/FixedUI.h"
#include "rules/CardRules.h"
#include "shop/ProductDirecting.h"
#include "shop/ShopBuyPopups.h"
#include "state/CardRecords.h"
#include "state/StorageShop.h"
#include "state/StorageUser.h"
#include "state/records/shop/ShopItemPackData.h"
#include "widgets/ClickBinding.h"

namespace krov {

// ---- category button

void CardSpecialInfoPopupCategoryButton::Initialize() {
    // SetData and SetSelected call this too, so a button works whichever call comes first, and the
    // flag keeps the click from being bound twice.
    if (_isInitialize) return;
    BindClick(&gameObject(), this, &CardSpecialInfoPopupCategoryButton::OnClick);
    const auto parts = TREE::GetChildList<engine::GameObject>(&gameObject());
    _selectedParent = PartOf<engine::GameObject>(parts, static_cast<int>(Parts::kSelected));
    _normalParent = PartOf<engine::GameObject>(parts, static_cast<int>(Parts::kNormal));
    if (_selectedParent) _selectedLabel = _selectedParent->GetComponentInChildren<engine::UILabel>(true);
    if (_normalParent) _normalLabel = _normalParent->GetComponentInChildren<engine::UILabel>(true);
    _isInitialize = true;
}

void CardSpecialInfoPopupCategoryButton::SetData(SpecialType specialType, std::string categoryName,
                                                 SelectAction selectAction) {
    Initialize();
    _specialType = specialType;
    _categoryName = std::move(categoryName);
    _selectAction = std::move(selectAction);
}

void CardSpecialInfoPopupCategoryButton::SetSelected(bool isSelected) {
    Initialize();
    if (_selectedParent) _selectedParent->SetActive(isSelected);
    if (_normalParent) _normalParent->SetActive(!isSelected);
    // Both labels get the name, although one of them is hidden, so either look is right when it is
    // switched on. The name comes from SetData, which therefore has to run before this.
    if (_selectedLabel) _selectedLabel->SetText(_categoryName);
    if (_normalLabel) _normalLabel->SetText(_categoryName);
}

void CardSpecialInfoPopupCategoryButton::OnClick() {
    if (_selectAction) _selectAction(_specialType);
}

// ---- normal page

void CardSpecialInfoPopupAddonNormal::SetData(std::shared_ptr<CardSpecialLinkData> specialLinkData,
                                              std::shared_ptr<CardData> currentCardData) {
    _currentCardData = std::move(currentCardData);
    // Without a card the page returns before touching its list, so the items drawn earlier stay as
    // they are.
    if (!_currentCardData) {
        Debug::Log("[CardSpecialInfoPopupAddonBase] SetData, _currentCardData is null.");
        return;
    }
    // The selected item belongs to the old list, so it is let go before the numbers are replaced.
    DeselectCurrentSpecialListItem();
    _specialCardTableNoList.clear();
    if (specialLinkData) {
        _specialCardTableNoList = specialLinkData->CopyCardTableNoList(SpecialType::NormalSpecial);
        // The base card's own number goes in front of its costumes: base 100 with costumes 101 and
        // 102 gives 100, 101, 102. Without link data the list stays empty and holds no base card
        // either.
        _specialCardTableNoList.insert(_specialCardTableNoList.begin(), specialLinkData->baseCardTableNo());
    }
    ReconstructionDataList();
    SetUI();
}

SpecialListItemBase* CardSpecialInfoPopupAddonNormal::CreateSpecialListItemBase() {
    return CreateItemFrom<SpecialListItemNormal>(SPECIAL_LIST_ITEM_PATH);
}

void CardSpecialInfoPopupAddonNormal::SetSpecialListItem() {
    // The base method comes first because the loop below wires the items held in the list after
    // it.
    CardSpecialInfoPopupAddonBase::SetSpecialListItem();
    engine::Ref<CardSpecialInfoPopupAddonNormal> self(this);
    for (auto& item : _specialListItemBaseList)
        if (auto* normal = dynamic_cast<SpecialListItemNormal*>(item.get()))
            normal->SetPurchaseButtonAction([self](const TableShopItemPackData* pack) {
                auto* live = self.get();
                // The page's action is looked up on the press, so the popup may set or replace it
                // after the items are built.
                if (live && live->_purchaseSpecialCardAction) live->_purchaseSpecialCardAction(pack);
            });
}

// ---- fusion page

void CardSpecialInfoPopupAddonFusionSpecial::Initailize() {
    CardSpecialInfoPopupAddonBase::Initailize();
    PartOf<engine::GameObject>(parts(), static_cast<int>(Parts::kFusionInfoPart));
}

void CardSpecialInfoPopupAddonFusionSpecial::SetData(std::shared_ptr<CardSpecialLinkData> specialLinkData,
                                                     std::shared_ptr<CardData> currentCardData) {
    _currentCardData = std::move(currentCardData);
    if (!_currentCardData) {
        Debug::Log("[CardSpecialInfoPopupAddonFusionSpecial] SetData, _currentCardData is null.");
        return;
    }
    DeselectCurrentSpecialListItem();
    _specialCardTableNoList =
        specialLinkData ? specialLinkData->CopyCardTableNoList(SpecialType::FusionSpecial) : std::vector<int>{};
    SetUI();
}

SpecialListItemBase* CardSpecialInfoPopupAddonFusionSpecial::CreateSpecialListItemBase() {
    return CreateItemFrom<SpecialListItemFusionSpecial>(SPECIAL_LIST_ITEM_PATH);
}

// Fills one item per fusion number. It reads _currentCardData without a check and relies on
// SetData having returned early when there is no card.
void CardSpecialInfoPopupAddonFusionSpecial::SetSpecialListItem() {
    for (int no : _specialCardTableNoList) {
        SpecialListItemBase* item = GetSpecialListItemBase();
        // If no item can be had, the rest of the numbers are left out, but the grid is still laid
        // out for those already filled.
        if (!item) break;
        // Each item gets its own copy of the current card, carrying the level meant for display,
        // so the player's record is not handed to the item. The fusion form itself is told apart
        // by the number passed next to it.
        auto shown = std::make_shared<CardData>(_currentCardData->cardNo(), _currentCardData->tableNo(),
                                                KROVUtil::GetCardUILevel(_currentCardData.get()),
                                                _currentCardData->quantity(), 0, 0, 0, 0);
        item->SetData(std::move(shown), no, true, false, false);
    }
    RepositionGrid();
}

// ---- popup

void CardNormalSpecialInfoPopupBase::OnInitialize() {
    CardSpecialInfoPopupBase::OnInitialize();
    if (auto* grid = GetPart<engine::GameObject>(Parts::kSpecialCategoryParent)) {
        _specialCategoryParentGrid = grid->GetComponent<engine::UIGrid>();
        // Buttons are collected in child order, and SetUI hands them out in that order, so the
        // layout decides where each tab appears.
        for (engine::GameObject* child : grid->children())
            if (auto* button = child->GetComponent<CardSpecialInfoPopupCategoryButton>()) {
                button->Initialize();
                _cardSpecialInfoPopupCategoryButtonList.emplace_back(button);
            }
    }
    _specialTypeParent = GetPart<engine::GameObject>(Parts::kSpecialTypeParent);
    engine::Ref<CardNormalSpecialInfoPopupBase> self(this);
    // The number of a page's layout child becomes its key in the dictionary. It must equal the
    // numeric value of the special type, because page() searches by that value.
    for (auto& [no, page] : TREE::GetChildList<CardSpecialInfoPopupAddonBase>(_specialTypeParent.get())) {
        page->Initailize();
        WirePage(*page);
        // Only the normal page offers purchases, so only it is connected to PurchaseSpecialCard.
        if (auto* normal = dynamic_cast<CardSpecialInfoPopupAddonNormal*>(page))
            normal->SetPurchaseSpecialCardAction([self](const TableShopItemPackData* pack) {
                if (auto* live = self.get()) live->PurchaseSpecialCard(pack);
            });
        // Pages start hidden; SetUI later shows the current one.
        page->gameObject().SetActive(false);
        _cardSpecialInfoPopupAddonDictionary[no] = page;
    }
    _productDirectingComponent = gameObject().AddComponent<ProductDirectingComponent>();
}

CardSpecialInfoPopupAddonBase* CardNormalSpecialInfoPopupBase::page(SpecialType specialType) const {
    auto found = _cardSpecialInfoPopupAddonDictionary.find(static_cast<int>(specialType));
    return found == _cardSpecialInfoPopupAddonDictionary.end() ? nullptr : found->second.get();
}

void CardNormalSpecialInfoPopupBase::SetData(std::shared_ptr<CardData> cardData, SpecialType specialType) {
    CardSpecialInfoPopupBase::SetData(std::move(cardData), specialType);
    // Takes the type stored in the popup after the base call, not the argument.
    ChangeCategory(_currentSpecialType);
}

// Switches to a type and rebuilds its page, even if it is already the current one; the redraw
// after a purchase relies on this. A type without a page changes nothing, so the popup stays on
// the category it had.
void CardNormalSpecialInfoPopupBase::ChangeCategory(SpecialType specialType) {
    CardSpecialInfoPopupAddonBase* shown = page(specialType);
    if (!shown) return;
    // The type and the page are stored before SetUI, which reads them to mark the tab and to show
    // the page.
    _currentSpecialType = specialType;
    SetSpecialDataList();
    _currentCardSpecialInfoPopupAddonBase = shown;
    // Set before the page's SetData, because that call already draws the page.
    shown->SetSpecialSettingAble(GetSpecialSettingAble());
    shown->SetData(_specialLinkData, _cardData);
    SetUI(0);
}

void CardNormalSpecialInfoPopupBase::SelectSpecialCategory(SpecialType specialType) {
    // A press on the tab already open is ignored here, which spares a rebuild and keeps the item
    // selected on the page.
    if (specialType != _currentSpecialType) ChangeCategory(specialType);
}

void CardNormalSpecialInfoPopupBase::SetUI(int tableNo) {
    // All buttons are hidden first because an inactive button counts as free below. Switching one
    // on claims it: with three buttons and two types to show, the first two are taken and the
    // third stays hidden.
    for (auto& button : _cardSpecialInfoPopupCategoryButtonList)
        if (button) button->gameObject().SetActive(false);
    CardSpecialInfoPopupBase::SetUI(tableNo);
    engine::Ref<CardNormalSpecialInfoPopupBase> self(this);
    if (_specialLinkData)
        for (const auto& [type, numbers] : _specialLinkData->specialCardListDictionary()) {
            // Slot specials have no tab in this popup, so they use up no button.
            if (type == SpecialType::SlotSpecial) continue;
            CardSpecialInfoPopupCategoryButton* free = nullptr;
            for (auto& button : _cardSpecialInfoPopupCategoryButtonList)
                if (button && !button->gameObject().activeSelf()) {
                    free = button.get();
                    break;
                }
            if (!free) {
                Debug::Log("[CardSpecialInfoPopupBase] GetCardSpecialInfoPopupCategoryButton, Not enough "
                           "CardSpecialinfoPopupCategoryButton");
                // Running out of buttons drops only the tab of this type; the loop goes on and
                // logs again for each further type that finds none.
                continue;
            }
            free->gameObject().SetActive(true);
            free->SetData(type, _specialCardListData ? _specialCardListData->GetSpecialTypeName(type) : std::string(),
                          [self](SpecialType selected) {
                              if (auto* live = self.get()) live->SelectSpecialCategory(selected);
                          });
            // Follows SetData, since it writes the name that was stored there.
            free->SetSelected(type == _currentSpecialType);
        }
    if (_specialCategoryParentGrid) _specialCategoryParentGrid->Reposition();
    // All pages are hidden before the current one is shown, so the page of the previous category
    // cannot stay visible beneath it.
    for (auto& [no, shownPage] : _cardSpecialInfoPopupAddonDictionary)
        if (shownPage) shownPage->gameObject().SetActive(false);
    if (auto* current = _currentCardSpecialInfoPopupAddonBase.get()) current->gameObject().SetActive(true);
}

SpecialListItemBase* CardNormalSpecialInfoPopupBase::GetCurrentSelectedSpecialListItemBase() const {
    auto* current = _currentCardSpecialInfoPopupAddonBase.get();
    // Null both before a page has been chosen and when the page has no selected item, so callers
    // must check.
    return current ? current->currentSelectedListItem() : nullptr;
}

bool CardNormalSpecialInfoPopupBase::IsFusionSpecial() const {
    return _currentSpecialType == SpecialType::FusionSpecial;
}

void CardNormalSpecialInfoPopupBase::PurchaseSpecialCard(const TableShopItemPackData* pack) {
    engine::Ref<CardNormalSpecialInfoPopupBase> self(this);
    ShopBuyPackagePopup* popup =
        SpecialPackPurchase::OpenBuyPopup(pack, [self](const ShopBuyItemData& item, bool isSpecialPackage) {
            if (auto* live = self.get()) live->ShopBuyPackagePopupBuyButtonAction(item, isSpecialPackage);
        });
    // When no buy popup opens, nothing would later call the close function, so the camera must
    // stay on.
    if (!popup) return;
    popup->SetCloseAfterFunc([self] {
        if (auto* live = self.get()) live->RenderCameraOn();
    });
    RenderCameraOff();
}

// Sends the purchase and splits the outcome. One callback receives a pack number and marks that
// pack as disabled in the shop; the other receives the products, shows them, and then goes on to
// PurchaseSuccess.
void CardNormalSpecialInfoPopupBase::ShopBuyPackagePopupBuyButtonAction(const ShopBuyItemData& item, bool) {
    engine::Ref<CardNormalSpecialInfoPopupBase> self(this);
    SpecialPackPurchase::RequestBuy(
        item,
        [self](int shopItemPackTableNo) {
            if (auto* live = self.get()) live->SetShopDisableItem(shopItemPackTableNo);
        },
        [self, item](const SpecialPackPurchase::ProductList& products,
                     const SpecialPackPurchase::ProductList& productsFromPack) {
            SpecialPackPurchase::ShowBought(item, products, productsFromPack,
                                            [self](int no, const SpecialPackPurchase::ProductList& granted,
                                                   const SpecialPackPurchase::ProductList& grantedFromPack) {
                                                if (auto* live = self.get()) live->PurchaseSuccess(no, granted, grantedFromPack);
                                            });
        });
}

void CardNormalSpecialInfoPopupBase::SetShopDisableItem(int shopItemPackTableNo) {
    StorageShop::instance().SetShopDisableItem(shopItemPackTableNo);
}

void CardNormalSpecialInfoPopupBase::PurchaseSuccess(int shopItemPackTableNo,
                                                     const SpecialPackPurchase::ProductList& products,
                                                     const SpecialPackPurchase::ProductList& productsFromPack) {
    SetUnitParentActive(false);
    // The buy popup's close function turns the camera on, so it is switched off again here for the
    // reveal. ShowAfterPurchase turns it back on.
    RenderCameraOff();
    engine::Ref<CardNormalSpecialInfoPopupBase> self(this);
    SpecialPackPurchase::Reveal(_productDirectingComponent.get(), shopItemPackTableNo, products, productsFromPack, [self] {
        if (auto* live = self.get()) live->ShowAfterPurchase();
    });
}

void CardNormalSpecialInfoPopupBase::ShowAfterPurchase() {
    if (FixedUI* topBar = FixedUI::instance()) topBar->UpdateUIData();
    // A card gone from the state keeps the one shown, so that the redraw
    // still brings the hidden preview units back.
    std::shared_ptr<CardData> card = _cardData ? StorageUser::instance().GetCardData(_cardData->cardNo()) : nullptr;
    if (!card) card = _cardData;
    if (card) {
        SetData(card, _currentSpecialType);
        // SetData normally ends in this same redraw, but ChangeCategory returns early for a type
        // without a page. This call draws the popup in that case too.
        SetUI(0);
    }
    // Runs even without a card, because the camera was switched off before the reveal.
    RenderCameraOn();
    // The new-special list is kept per player, with the user number appended to its key. Taking
    // out the card's original table number means it is no longer listed there as new.
    if (card)
        QVPlayerPrefs::RemoveList(std::string(QVConst::NEW_SPECIAL_LIST) + std::to_string(StorageUser::instance().userNo()),
                                  card->originTableNo());
}

}  // namespace krov
