/*
 * Runs the costume draw shop: category tabs, the draws of the chosen category, and the way from a
 * price button to the result popup. OnInitialize groups the draw rows by trading type once;
 * SetData then fills pooled items from the current category's rows, and these fill pooled buy
 * buttons. A press travels through callbacks from button to item to view, which opens the
 * confirmation, sends the request and shows the grants, then calls SetData again so that changed
 * purchase counts are drawn. The tutorial drives the same steps through
 * ProcessTutorialAddtionalAction.
 */
#include "shopviews/CostumeShopView.h"

#include "cards/costume/CostumePopups.h"
#include "engine/ui/Containers.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Widgets.h"
#include "framework/BackButton.h"
#include "framework/Debug.h"
#include "framework/GlobalMessagePopup.h"
#include "framework/KROVTimer.h"
#include "framework/PopupBase.h"
#include "framework/QVConst.h"
#include "framework/ResourceLoader.h"
#include "framework/TREE.h"
#include "framework/TableText.h"
#include "framework/UIScreenNumbers.h"
#include "framework/Util.h"
#include "framework/enums/CardEnums.h"
#include "framework/enums/EconomyEnums.h"
#include "lobby/topbar/FixedUI.h"
#include "net/http/ShopItemRequests.h"
#include "rules/DisplayTexts.h"
#include "rules/ShopPackRules.h"
#include "shop/GachaOpen.h"
#include "shop/GrantViewParts.h"
#include "shop/ShopBuyPopups.h"
#include "shop/ShopParts.h"
#include "shop/ShopTime.h"
#include "state/StorageShop.h"
#include "state/records/shop/ShopBuyItemData.h"
#include "state/records/shop/ShopItemPackData.h"
#include "story/tutorial/TutorialProcessInfo.h"
#include "tables/battle/CardTables.h"
#include "tables/core/TableUIString.h"
#include "tables/economy/TableDrawLots.h"
#include "tables/economy/TableShopItemPack.h"

namespace krov {

namespace {

constexpr int kCostumeTutorialFirstStep = 1351;
constexpr int kCostumeTutorialEnd = 1360;
constexpr int kTutorialDrawLotsNo = 2;

void PlayCostumeSuccessSound() {
    ResourceLoader::PlayEffectSound(std::string(QVConst::EFFECT_SOUND_PATH), std::string(QVConst::SUCCESS_SOUND), false,
                                    1, 0, 0, 1);
}

void RefreshTopBarAfterDraw() {
    if (FixedUI* topBar = FixedUI::instance()) {
        topBar->UpdateUIDataWithDirection({}, {FixedUI::InfoType::kCostumeCoin});
        topBar->UpdateUIData();
    }
}

engine::UIButton* FirstButtonUnder(engine::GameObject* object) {
    return object ? object->GetComponentInChildren<engine::UIButton>(true) : nullptr;
}

// The free draw stands for the single draw until it has been bought once.
const TableShopItemPackData* OfferedDrawPack(const TableShopItemPackData* row) {
    // Rows other than the normal single draw pass through unchanged, null included, so the caller
    // still has to check the result.
    if (!row || row->no() != QVConst::NORMAL_ONE_GACHA_TABLE_KEY) return row;
    const TableShopItemPackData* free = TableShopItemPack::GetData(QVConst::FREE_GACHA_SHOP_ITEM_PACK_TABLE_KEY);
    if (!free) return row;
    const auto bought = StorageShop::instance().GetShopItemPackData(QVConst::FREE_GACHA_SHOP_ITEM_PACK_TABLE_KEY);
    // No purchase record counts as not bought: without a record or with a count of 0 the free row
    // is offered, and from a count of 1 on the normal row is back.
    return !bought || bought->buyCount() < 1 ? free : row;
}

}  // namespace

// ---- Category button ----

void CostumeShopCategoryButton::OnInitialize() {
    SlotItemBase::OnInitialize();
    _selectObject = FindShopPart<engine::GameObject>(PartOf<engine::GameObject>(parts(), kDirecting), kSelectObject);
}

// The flag is ignored because SetUI reads isSelected() itself, which keeps the look tied to the
// stored state.
void CostumeShopCategoryButton::OnSelectSlot(bool) { SetUI(); }

void CostumeShopCategoryButton::SetUI() { grantview::Show(_selectObject, isSelected()); }

// ---- Buy button ----

void CostumeShopGachaBuyItem::OnInitialize() {
    ShopItemBase::OnInitialize();
    _backgroundSprite = GetPart<engine::UISprite>(kBackgroundSprite);
    _countLabel = GetPart<engine::UILabel>(kCountLabel);
}

void CostumeShopGachaBuyItem::SetItemData(const TableShopItemPackData* shopItemPackTableData, ShopSaleType shopSaleType) {
    ShopItemBase::SetItemData(shopItemPackTableData, shopSaleType);
    if (!_shopItemPackTableData) return;
    // The pointer comes from a temporary that ends with this statement, so it is meant for use
    // during the call only.
    SetSoldOutFlag(StorageShop::instance().GetShopItemPackData(_shopItemPackTableData->no()).get());
    SetItemToCantBuy(false);
}

void CostumeShopGachaBuyItem::SetUI() {
    ShopItemBase::SetUI();
    if (!_shopItemPackTableData) return;
    SetGachaButtonLook(_wealthValueLabel, _backgroundSprite, _countLabel, GachaDrawCount(*_shopItemPackTableData));
}

// ---- Draw item ----

CostumeShopGachaItem::CostumeShopGachaItem() = default;
CostumeShopGachaItem::~CostumeShopGachaItem() = default;

void CostumeShopGachaItem::OnInitialize() {
    _parts = TREE::GetChildList<engine::GameObject>(&gameObject());
    engine::GameObject* buyParent = PartOf<engine::GameObject>(_parts, kBuyItemParent);
    _buyGrid = buyParent ? buyParent->GetComponent<engine::UIGrid>() : nullptr;
    // The event callbacks below capture this handle instead of a bare this and test it before they
    // call the item, since presses and timer ticks come long after this method has returned. A new
    // callback should do the same.
    engine::Ref<CostumeShopGachaItem> self(this);
    // The pool gets two functions: the first creates a button under the buy parent, the second
    // connects the button's press to this item.
    _buyItemPool = std::make_unique<DivideManagementObjectPoolingList<CostumeShopGachaBuyItem>>(
        [buyParent] { return ResourceLoader::CreatePrefab(COSTUME_SHOP_GACHA_BUY_ITEM_PATH, buyParent, false); },
        [self](CostumeShopGachaBuyItem* item) {
            engine::EventDelegate select([self] {
                if (self) self->CostumeShopGachaBuyItemSelectEvent();
            });
            item->SetSlotEventDelegate(&select);
        });
    if (auto* view = FirstButtonUnder(PartOf<engine::GameObject>(_parts, kViewGachaListButton)))
        view->onClick.Add([self] {
            if (self) self->ViewGachaListButtonClick();
        });
    _timer = gameObject().AddComponent<KROVTimer>();
    _timer->SetTimerAction([self](TimeSpan span) {
        if (self) self->TimerAction(span);
    });
}

engine::UILabel* CostumeShopGachaItem::dateLabel() const { return PartOf<engine::UILabel>(_parts, kDateLabel); }

void CostumeShopGachaItem::SetData(const TableDrawLotsData* gachaTableData) {
    // Initialize has to come first, because SetUI uses the pool and the timer without a null check
    // and both are made in OnInitialize.
    Initialize();
    _gachaTableData = gachaTableData;
    gameObject().SetActive(_gachaTableData != nullptr);
    if (_gachaTableData) SetUI();
}

void CostumeShopGachaItem::SetUI() {
    // Needs a row: SetData calls this only after its own null check.
    const TableDrawLotsData& row = *_gachaTableData;
    const bool isLimited = row.drawLotsSubType() == DrawLotsSubType::Limited;
    grantview::SetSprite(PartOf<engine::UISprite>(_parts, kBackground),
                         isLimited ? LIMITED_BACKGROUND_SPRITE : NORMAL_BACKGROUND_SPRITE);
    for (Parts title : {kLimitedMainTitleLabel, kNormalMainTitleLabel}) {
        auto* label = PartOf<engine::UILabel>(_parts, title);
        grantview::SetText(label, row.mainTitleText());
        // Exactly one title shows. For a limited draw the limited label compares true with true
        // and appears, while the normal label compares true with false and is hidden; for other
        // draws it is the reverse.
        grantview::Show(label, isLimited == (title == kLimitedMainTitleLabel));
    }
    // Items are reused from a pool, so the countdown of the draw shown before is stopped first.
    // Otherwise it would go on writing to the date label of a draw that has no date or another
    // one.
    _timer->StopTimer();
    const bool hasDate = KROVUtil::HasStringValue(row.dateStringText());
    grantview::Show(dateLabel(), hasDate);
    if (hasDate) {
        _timer->StartTimer(ShopTimeOf(row.dateStringText()), 0);
        // An end already past never ticks: the label says no time is left rather
        // than keep the time of the draw this item showed before.
        if (!_timer->isPlayTimer()) TimerAction(TimeSpan{});
    }
    auto* subTitle = PartOf<engine::UILabel>(_parts, kSubTitleLabel);
    const bool hasSubTitle = KROVUtil::HasStringValue(row.subTitleText());
    if (hasSubTitle) grantview::SetText(subTitle, row.subTitleText());
    grantview::Show(subTitle, hasSubTitle);
    grantview::ShowTextureOf(PartOf<engine::UITexture>(_parts, kItemImageTexture), row.imageUIRoute() + row.imageName());

    // The old buttons go back before the loop takes new ones; without this, each refresh would add
    // buttons to those already shown.
    _buyItemPool->ReturnAllObjectToInactive();
    for (int no : row.shopItemPackLinkList()) {
        const TableShopItemPackData* pack = OfferedDrawPack(TableShopItemPack::GetData(no));
        // A link without a row is skipped and later links still get their button, whereas a pool
        // that gives no object ends the loop.
        if (!pack) continue;
        CostumeShopGachaBuyItem* button = _buyItemPool->GetAvaliableObject();
        if (!button) break;
        button->SetItemData(pack, ShopSaleType::kNone);
        button->SetUI();
    }
    // Laid out last, when the set of active buttons for this row is final.
    if (_buyGrid) _buyGrid->Reposition();
}

std::vector<CostumeShopGachaBuyItem*> CostumeShopGachaItem::shownBuyItems() const {
    std::vector<CostumeShopGachaBuyItem*> shown;
    // The walk ends at the first index for which the pool gives null. Before the pool exists the
    // result is an empty list.
    if (_buyItemPool)
        for (int i = 0; CostumeShopGachaBuyItem* item = _buyItemPool->Item(i); ++i) shown.push_back(item);
    return shown;
}

void CostumeShopGachaItem::ViewGachaListButtonClick() {
    if (_gachaTableData && _viewGachaListButtonAction) _viewGachaListButtonAction(_gachaTableData);
}

// The press opens the confirmation whatever the button's sold-out look says.
void CostumeShopGachaItem::CostumeShopGachaBuyItemSelectEvent() {
    // The cast narrows the pressed slot to a buy button and gives null for another kind of slot or
    // for no slot, so the check below covers these cases together.
    auto* pressed = dynamic_cast<CostumeShopGachaBuyItem*>(SlotItemBase::current());
    // The pack is taken from the button, not from the draw's link list, so a free draw standing in
    // for the single draw reaches the confirmation as the free row.
    if (_gachaTableData && pressed && _gachaBuyPopupOpenAction)
        _gachaBuyPopupOpenAction(_gachaTableData, pressed->shopItemPackTableData());
}

// Called on timer ticks, and by SetUI with a zero span when the end has already passed.
void CostumeShopGachaItem::TimerAction(TimeSpan timeSpan) {
    grantview::SetText(dateLabel(), KROVUtil::GetDisplayRemainingTimeString(timeSpan));
}

// ---- The view ----

CostumeShopView::CostumeShopView() = default;
CostumeShopView::~CostumeShopView() = default;

TradingType CostumeShopView::GetTradingTypeByCostumeShopCategory(CostumeShopCategory category) {
    switch (category) {
        case CostumeShopCategory::kGuardian: return TradingType::CostumeGuardian;
        case CostumeShopCategory::kCastle: return TradingType::CostumeCastle;
        default: return TradingType::CostumeCard;
    }
}

// The reverse of the mapping above for the three costume types: CostumeCastle gives kCastle, which
// gives CostumeCastle again. Another trading type falls to kCard and would come back as
// CostumeCard, so the round trip holds for those three only.
CostumeShopView::CostumeShopCategory CostumeShopView::GetCostumeShopCategoryByTradingType(TradingType tradingType) {
    switch (tradingType) {
        case TradingType::CostumeGuardian: return CostumeShopCategory::kGuardian;
        case TradingType::CostumeCastle: return CostumeShopCategory::kCastle;
        default: return CostumeShopCategory::kCard;
    }
}

// Finds the parts, binds the buttons, creates the item pool and groups the draw rows. The category
// buttons get their categories last, because these come from the keys of the grouped rows.
void CostumeShopView::OnInitialize() {
    engine::GameObject* directing = GetPart<engine::GameObject>(Parts::kDirectingParent);
    const auto parts = TREE::GetChildList<engine::GameObject>(directing);
    auto part = [&parts](DirectingParts no) { return PartOf<engine::GameObject>(parts, static_cast<int>(no)); };
    engine::GameObject* categoryTab = part(DirectingParts::kCategoryTab);
    engine::GameObject* categoryList = FindShopPart<engine::GameObject>(categoryTab, CategoryTabParts::kList);
    _categoryScrollView = categoryList ? categoryList->GetComponent<engine::UIScrollView>() : nullptr;
    _categoryGrid = categoryList ? categoryList->GetComponentInChildren<engine::UIGrid>(true) : nullptr;
    engine::GameObject* gachaList = FindShopPart<engine::GameObject>(part(DirectingParts::kGachaItemParent), GachaItemItemParts::kList);
    _gachaScrollView = gachaList ? gachaList->GetComponent<engine::UIScrollView>() : nullptr;
    _gachaGrid = gachaList ? gachaList->GetComponentInChildren<engine::UIGrid>(true) : nullptr;

    engine::Ref<CostumeShopView> self(this);
    engine::EventDelegate select([self] {
        if (self) self->CostumeShopCategoryButtonSelectEvent();
    });
    for (const auto& [no, button] : TREE::GetChildList<CostumeShopCategoryButton>(_categoryGrid ? &_categoryGrid->gameObject() : nullptr)) {
        button->Initialize();
        button->SetSlotEventDelegate(&select);
        _categoryButtonList.push_back(button);
    }
    // Takes the handler as a member pointer, so one lambda serves the trade, collection and back
    // buttons. A button the layout lacks is passed over.
    auto bind = [self](engine::UIButton* button, void (CostumeShopView::*handler)()) {
        if (button)
            button->onClick.Add([self, handler] {
                if (self) (self.get()->*handler)();
            });
    };
    bind(FirstButtonUnder(FindShopPart<engine::GameObject>(categoryTab, CategoryTabParts::kCostumeTradeButtonParent)),
         &CostumeShopView::CostumeTradeButtonClick);
    bind(FirstButtonUnder(FindShopPart<engine::GameObject>(part(DirectingParts::kTopRightButtonParent),
                                                           TopRightButtonParts::kCollectionButton)),
         &CostumeShopView::CostumeCollectionButtonClick);
    bind(FirstButtonUnder(part(DirectingParts::kBackButton)), &CostumeShopView::BackButtonClick);
    // The back action set here runs the same handler as the button on the screen, so both leave
    // the view in the same way.
    SetBackButtonCloseViewAction([self] {
        if (self) self->BackButtonClick();
    });

    // Items are created under the grid so that Reposition can lay them out; without a grid they go
    // directly under the list object.
    engine::GameObject* gachaParent = _gachaGrid ? &_gachaGrid->gameObject() : gachaList;
    _costumeShopGachaItemPoolingList = std::make_unique<DivideManagementObjectPoolingList<CostumeShopGachaItem>>(
        [gachaParent] { return ResourceLoader::CreatePrefab(COSTUME_SHOP_GACHA_ITEM_PATH, gachaParent, false); },
        [self](CostumeShopGachaItem* item) {
            item->SetGachaBuyPopupOpenAction([self](const TableDrawLotsData* gacha, const TableShopItemPackData* pack) {
                if (self) self->OpenGachaBuyPopup(gacha, pack);
            });
            item->SetViewGachaListButtonAction([self](const TableDrawLotsData* gacha) {
                if (self) self->ViewGachaListButtonClick(gacha);
            });
        });

    // Rows of type NONE belong to no tab and are left out. The first row of a type adds its list
    // and later ones are appended, so a list is never empty. The lists hold bare pointers into the
    // table, whose rows must therefore stay loaded as long as the view uses them.
    for (const auto& [no, row] : TableDrawLots::GetSheet()) {
        if (!row || row->tradingType() == TradingType::NONE) continue;
        if (auto* list = _costumeShopGachaTableDataListByTradingType.Find(row->tradingType()))
            list->push_back(row.get());
        else
            _costumeShopGachaTableDataListByTradingType.Add(row->tradingType(), {row.get()});
    }
    // Tabs are paired with trading types by position, not by anything stored on the button. With
    // three types and two buttons the third type gets no tab; with two types and three buttons the
    // last button gets no category here.
    size_t index = 0;
    for (const auto& [tradingType, rows] : _costumeShopGachaTableDataListByTradingType) {
        if (index >= _categoryButtonList.size()) break;
        _categoryButtonList[index++]->SetData(GetCostumeShopCategoryByTradingType(tradingType), {});
    }
    if (_categoryGrid) _categoryGrid->Reposition();
}

void CostumeShopView::OpenView() {
    ContentsUIBase::OpenView();
    if (FixedUI* topBar = FixedUI::instance())
        topBar->SetDisplayMode(FixedUI::FixedUIDisplayMode::kNormalCostumeCoin, FixedUI::FixedUIUserInfoType::kUserArenaInfo);
    // The list is filled before the tutorial check, which may open a popup over it. The argument 0
    // stands for the player's current step.
    SetData();
    ShowTutorialCheck(0);
    if (TutorialProcessInfo* tutorial = TutorialProcessInfo::instance()) tutorial->ShowSoftTutorial(kSoftTutorialNo, nullptr);
}

// Redraws the view for _currentCostumeShopCategory. It runs on opening, on a change of category
// and after a purchase.
void CostumeShopView::SetData() {
    for (CostumeShopCategoryButton* button : _categoryButtonList)
        button->SelectSlot(button->costumeShopCategory() == _currentCostumeShopCategory);
    // The old items go back before the rows are looked up, so a category without rows shows an
    // empty list and not the draws of the previous tab.
    _costumeShopGachaItemPoolingList->ReturnAllObjectToInactive();
    const TradingType tradingType = GetTradingTypeByCostumeShopCategory(_currentCostumeShopCategory);
    const auto* rows = _costumeShopGachaTableDataListByTradingType.Find(tradingType);
    if (!rows) {
        Debug::LogErrorWithAdditionalData(
            "[CostumeShopView] SetData, _costumeShopGachaTableDataListByTradingType not contain key. key=",
            EnumName(tradingType));
        return;
    }
    for (const TableDrawLotsData* row : *rows)
        if (CostumeShopGachaItem* item = _costumeShopGachaItemPoolingList->GetAvaliableObject()) item->SetData(row);
    // The grid is laid out before SetUI returns the scroll lists to their start, so that the start
    // is that of the new content.
    if (_gachaGrid) _gachaGrid->Reposition();
    SetUI();
}

void CostumeShopView::SetUI() {
    for (engine::UIScrollView* list : {_categoryScrollView, _gachaScrollView})
        if (list) list->SetDragAmount(0, 0);
}

std::vector<CostumeShopGachaItem*> CostumeShopView::shownGachaItems() const {
    std::vector<CostumeShopGachaItem*> shown;
    // Reads the pool without a null check, so this is valid only after OnInitialize.
    for (int i = 0; CostumeShopGachaItem* item = _costumeShopGachaItemPoolingList->Item(i); ++i) shown.push_back(item);
    return shown;
}

void CostumeShopView::CostumeShopCategoryButtonSelectEvent() {
    if (CostumeShopCategoryButton* pressed = CostumeShopCategoryButton::current())
        ChangeCategory(pressed->costumeShopCategory());
}

void CostumeShopView::ChangeCategory(CostumeShopCategory costumeShopCategory) {
    // A press on the tab already shown changes nothing, so its list keeps the scroll position that
    // SetData would reset.
    if (costumeShopCategory == _currentCostumeShopCategory) return;
    _currentCostumeShopCategory = costumeShopCategory;
    SetData();
}

void CostumeShopView::OpenGachaBuyPopup(const TableDrawLotsData* gachaTableData,
                                        const TableShopItemPackData* shopItemPackTableData) {
    if (!gachaTableData) {
        Debug::Log("[CostumeShopView] OpenGachaBuyPopup, gachaTableData is null");
        return;
    }
    if (!shopItemPackTableData) {
        Debug::Log("[CostumeShopView] OpenGachaBuyPopup, shopItemPackTableData is null");
        return;
    }
    auto* popup = PopupBase::GetPopup<ShopGachaBuyPopup>(UIPopupNo::kShopGachaBuyPopup);
    if (!popup) return;
    popup->OpenDefaultPopup();
    popup->SetData(gachaTableData, shopItemPackTableData);
    engine::Ref<CostumeShopView> self(this);
    // A confirmed purchase comes back to the view here; the popup itself does not send the request
    // from this code.
    popup->SetBuyAction([self](const ShopBuyItemData& data, bool isSpecial) {
        if (self) self->ShopBuyButtonAction(data, isSpecial);
    });
}

void CostumeShopView::ShopBuyButtonAction(const ShopBuyItemData& shopBuyItemData, bool) {
    // The check comes before the request, so nothing is sent for an item the user cannot buy.
    if (!KROVUtil::IsAbleToBuyItem(shopBuyItemData, false)) return;
    engine::Ref<CostumeShopView> self(this);
    // The first callback handles an item the shop reports as disabled, the second the grants of a
    // completed purchase. The item number is copied into the second one, because shopBuyItemData
    // is a reference that may be gone when the reply arrives.
    ShopItemRequests::instance().RequestShopBuy(
        shopBuyItemData.no(),
        [self](int no) {
            if (self) self->SetShopDisableItem(no);
        },
        [self, no = shopBuyItemData.no()](const ProductList& products, const ProductList& fromPack) {
            if (!self) return;
            self->PurchaseSuccess(no, products, fromPack);
            PlayCostumeSuccessSound();
        },
        -1);
}

void CostumeShopView::ShowPurchase(int shopItemPackTableNo, const ProductList& products, std::function<void()> afterClose) {
    // A result popup that is still open is used again, so a further draw bought from inside it
    // replaces the result instead of stacking a second popup. Such a purchase goes through
    // ShopBuyButtonAction and ends up here again.
    GachaOpenPopup* popup = GlobalGachaOpenPopup::GetCurrentOpenPopup();
    if (!popup) popup = GlobalGachaOpenPopup::OpenPopup();
    if (popup) {
        popup->SetInfo(shopItemPackTableNo, products);
        engine::Ref<CostumeShopView> self(this);
        popup->SetBuyAction([self](const ShopBuyItemData& data, bool isSpecial) {
            if (self) self->ShopBuyButtonAction(data, isSpecial);
        });
        // The top bar is updated when the result is closed, not when the reply arrives. afterClose
        // may be empty: a normal purchase passes nullptr, the tutorial passes its next step check.
        popup->SetCloseAfterFunc([afterClose = std::move(afterClose)] {
            RefreshTopBarAfterDraw();
            if (afterClose) afterClose();
        });
    }
    // Runs even when no popup could be opened, because the purchase has changed what is on offer:
    // once the free draw is used, its button turns back into the normal single draw.
    SetData();
}

void CostumeShopView::PurchaseSuccess(int shopItemPackTableNo, const ProductList& productDataList, const ProductList&) {
    ShowPurchase(shopItemPackTableNo, productDataList, nullptr);
}

// Used by the shop's and the tutorial's requests. It records the item as disabled and then tells
// the player; the list on screen is not redrawn here.
void CostumeShopView::SetShopDisableItem(int shopItemPackTableNo) {
    StorageShop::instance().SetShopDisableItem(shopItemPackTableNo);
    GlobalMessagePopup::instance().OpenPopup(GlobalMessagePopup::PopupType::Yes, TableUIString::GetUIString(405),
                                             TableUIString::GetUIString(937), {}, {});
}

void CostumeShopView::ViewGachaListButtonClick(const TableDrawLotsData* gachaTableData) {
    if (!gachaTableData) return;
    auto* popup = PopupBase::GetPopup<CardCostumeCollectionPopup>(UIPopupNo::kUserCardCostumeCollectionPopup);
    if (!popup) return;
    std::vector<const TableCardData*> cards;
    // Numbers without a card row are dropped, so the popup's list holds no null.
    for (int no : gachaTableData->cardIllustratedBookList())
        if (const TableCardData* card = TableCard::GetData(no)) cards.push_back(card);
    popup->OpenDefaultPopup();
    popup->SetData(&cards, gachaTableData->mainTitleText());
}

void CostumeShopView::CostumeCollectionButtonClick() {
    auto* popup = PopupBase::GetPopup<CardCostumeCollectionPopup>(UIPopupNo::kUserCardCostumeCollectionPopup);
    if (!popup) return;
    popup->OpenDefaultPopup();
    // Null takes the place of a draw's card list, since this opening belongs to no single draw.
    popup->SetData(nullptr, std::string());
}

void CostumeShopView::CostumeTradeButtonClick() {
    auto* popup = PopupBase::GetPopup<UserCardCostumeTradingPopup>(UIPopupNo::kUserCardCostumeTradingPopup);
    if (!popup) return;
    popup->OpenDefaultPopup();
    // The trade popup opens on the page of the category chosen in this view.
    popup->SetPageByTradingType(static_cast<int>(GetTradingTypeByCostumeShopCategory(_currentCostumeShopCategory)));
}

void CostumeShopView::BackButtonClick() {
    // Closing comes first: in the other order the main view would itself be among the open views
    // that get closed.
    BackButton::CloseAllOpenView();
    if (ContentsUIBase* main = ContentsUIBase::GetView(UIViewNo::kContentsMainView)) main->OpenView();
}

void CostumeShopView::ShowTutorialCheck(int nextSectionTutorialTableNo) {
    TutorialProcessInfo* tutorial = TutorialProcessInfo::instance();
    if (!tutorial) return;
    // 0 asks the tutorial for the player's current step; another value is the step handed over by
    // the callback below.
    const int step = nextSectionTutorialTableNo == 0 ? tutorial->GetNormalTypeCurrentTutorialTableNo() : nextSectionTutorialTableNo;
    // The bounds go in with the end first and the first step second. Outside that range the chain
    // stops here.
    if (!tutorial->IsNormalTypeTutorialInclusiveValue(kCostumeTutorialEnd, kCostumeTutorialFirstStep)) return;
    engine::Ref<CostumeShopView> self(this);
    // The first callback does the extra work of a step, the second calls this method again with
    // the next step, so the tutorial advances through repeated calls and not through a loop.
    tutorial->StartTutorial(
        step,
        [self](int tableNo, bool isSaveConditionSatisfy, std::function<void(bool)> blocker,
               std::function<void(bool)> finish) {
            if (self)
                self->ProcessTutorialAddtionalAction(tableNo, isSaveConditionSatisfy, std::move(blocker), std::move(finish));
        },
        [self](int next) {
            if (self) self->ShowTutorialCheck(next);
        });
}

void CostumeShopView::ProcessTutorialAddtionalAction(int tableNo, bool isSaveConditionSatisfy,
                                                     std::function<void(bool)> blockerSettingAction,
                                                     std::function<void(bool)> processFinishAction) {
    // This helper refers to the parameter itself, so it may be called only before the method
    // returns. The request's success callback runs later and therefore captures its own copy of
    // processFinishAction.
    auto finish = [&processFinishAction](bool isContinue) {
        if (processFinishAction) processFinishAction(isContinue);
    };
    switch (tableNo) {
        case 1356:
            // Opens the confirmation for the free draw directly, without a press on a buy button.
            OpenGachaBuyPopup(TableDrawLots::GetData(kTutorialDrawLotsNo),
                              TableShopItemPack::GetData(QVConst::FREE_GACHA_SHOP_ITEM_PACK_TABLE_KEY));
            finish(true);
            return;
        case 1357: {
            // With the save condition already met, the step ends without requesting the draw
            // again.
            if (isSaveConditionSatisfy) {
                finish(true);
                return;
            }
            // The confirmation opened in step 1356 may still be up, so it is closed before the
            // draw is requested.
            if (PopupBase* confirm = PopupBase::GetPopup(UIPopupNo::kShopGachaBuyPopup); confirm && confirm->isOpen())
                confirm->ClosePopup();
            engine::Ref<CostumeShopView> self(this);
            // A draw the server refuses or leaves unanswered still keeps the step waiting, but its blocker goes
            // down: the refusal's popup then leaves the player on a screen that takes input.
            auto lowerBlocker = [blockerSettingAction] {
                if (blockerSettingAction) blockerSettingAction(false);
            };
            ShopItemRequests::instance().RequestShopBuy(
                QVConst::FREE_GACHA_SHOP_ITEM_PACK_TABLE_KEY,
                [self, lowerBlocker](int no) {
                    if (self) self->SetShopDisableItem(no);
                    lowerBlocker();
                },
                [self, processFinishAction](const ProductList& products, const ProductList&) {
                    if (!self) return;
                    // Reported with false, because the tutorial goes on only after the player
                    // closes the result: the function given to ShowPurchase then calls
                    // ShowTutorialCheck(0), which reads the current step afresh.
                    if (processFinishAction) processFinishAction(false);
                    self->ShowPurchase(QVConst::FREE_GACHA_SHOP_ITEM_PACK_TABLE_KEY, products, [self] {
                        if (self) self->ShowTutorialCheck(0);
                    });
                    PlayCostumeSuccessSound();
                },
                -1, lowerBlocker);
            return;
        }
        case 1359:
            // The step is reported before BackButtonClick closes this view and opens the main one.
            finish(false);
            BackButtonClick();
            return;
        // Steps without extra work report at once, so the tutorial is not left waiting for them.
        default: finish(true);
    }
}

}  // namespace krov
