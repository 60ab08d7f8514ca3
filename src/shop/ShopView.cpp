/*
 * Runs the shop screen, a horizontal strip of category panels whose slots open purchase popups.
 * SetData gathers the product rows from the user's tier row and the stored card slots, then calls
 * SetUI, which fills, draws and lays out the slots. The first SetData also measures the scroll
 * bounds, which ChangeCategory needs before it can aim the strip at a panel. Expired timers ask
 * the server for fresh shop data through UpdateShop, and the buy actions get SetData as their
 * callback for refreshing the view. Replies that may arrive late hold a weak pointer to _alive and
 * test it before they touch the view.
 */
#include "shop/GrantViewParts.h"
#include "shop/ShopView.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "engine/tween/Tween.h"
#include "engine/ui/Containers.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Widgets.h"
#include "framework/AdManager.h"
#include "framework/BackButton.h"
#include "framework/Debug.h"
#include "framework/GlobalMessagePopup.h"
#include "framework/GlobalUIEventBlocker.h"
#include "framework/KROVTimer.h"
#include "framework/PopupBase.h"
#include "framework/QVConfigHandler.h"
#include "framework/QVConst.h"
#include "framework/QVPlayerPrefs.h"
#include "framework/ResourceLoader.h"
#include "framework/TREE.h"
#include "framework/TapjoyHelper.h"
#include "framework/TutorialState.h"
#include "framework/enums/LadderTier.h"
#include "framework/enums/ServerType.h"
#include "net/http/RewardRequests.h"
#include "net/http/ShopItemRequests.h"
#include "platform/Browser.h"
#include "rules/DisplayNames.h"
#include "rules/DisplayTexts.h"
#include "rules/Feedback.h"
#include "rules/LocalAlarms.h"
#include "shop/ProductDirecting.h"
#include "shop/RewardedAdvert.h"
#include "shop/ShopBuyActions.h"
#include "shop/ShopBuyCardSlotPopup.h"
#include "shop/ShopBuyPopups.h"
#include "shop/ShopCardSlotItem.h"
#include "shop/ShopItemSlots.h"
#include "shop/ShopParts.h"
#include "shop/ShopText.h"
#include "shop/ShopTime.h"
#include "state/LobbyClock.h"
#include "state/StorageShop.h"
#include "state/StorageUser.h"
#include "state/UserData.h"
#include "state/records/shop/PackRecords.h"
#include "state/records/shop/ShopItemPackData.h"
#include "tables/battle/LadderTables.h"
#include "tables/core/StringTableLoader.h"
#include "tables/core/TableInitTable.h"
#include "tables/core/TableUIString.h"
#include "tables/economy/TableShopItem.h"
#include "tables/economy/TableShopItemPack.h"
#include "tables/indexes/SettingsIndexes.h"
#include "tables/indexes/TableCustomDataManager.h"
#include "widgets/ToastMessage.h"
#include "wire/http/ServerTimeManager.h"

namespace krov {

namespace {

using Category = ShopView::ShopCategory;

constexpr float kToastSeconds = 0.75f;
// Strength of the ordinary glide to a category. The larger value below is for the return on
// closing and for opening straight at a category.
constexpr float kSpringStrength = 30.f;
constexpr float kSpringJumpStrength = 1000.f;
// Added once to the width of all columns in SetBackgroundWidth, not per column.
constexpr float kBackgroundPadding = 50.f;
constexpr float kScrollBoundMargin = 100.f;
constexpr int kSoftTutorialNo = 110;
constexpr int kSoldOutBuffUIString = 403;
constexpr int kSoldOutUIString = 456;
constexpr int kGoldCantBuyUIString = 747;
constexpr int kCandyCantBuyUIString = 748;
constexpr int kOtherCardCantBuyUIString = 760;
constexpr int kBuffCantBuyUIString = 745;
constexpr int kDisabledUIString = 937;
constexpr int kCardCantTakeUIString = 108;
constexpr int kCardListExpiredUIString = 454;
constexpr int kBuffEndedUIString = 455;
constexpr int kItemEndedUIString = 651;
constexpr int kResetLockUIString = 807;
constexpr int kNoAdUIString = 813;
constexpr int kAdNotYetUIString = 815;
constexpr int kAdUsedUpUIString = 814;
constexpr int kAdTitleUIString = 570;
constexpr int kAdMessageUIString = 496;
constexpr int kAdDescriptionUIString = 812;
constexpr const char* kRefreshSound = "shop_item_refresh_sound";

// Only these categories get rows and slots from SetData and SetUI. The order here is the order of
// filling; where the panels stand on the strip follows _panelOrder instead.
constexpr Category kCategories[] = {Category::kCoupon, Category::kBuff, Category::kBoosterPack,
                                    Category::kGold,   Category::kCandy, Category::kCardSlot};

// The slot keeps this type, and a press reads it back to choose the refusal text and the popup. A
// category without a case becomes kNone, for which OpenPurchasePopup opens nothing.
ShopSaleType SaleTypeOf(Category category) {
    switch (category) {
        case Category::kCoupon: return ShopSaleType::kCoupon;
        case Category::kBuff: return ShopSaleType::kBuff;
        case Category::kBoosterPack: return ShopSaleType::kPack;
        case Category::kGold: return ShopSaleType::kGold;
        case Category::kCandy: return ShopSaleType::kCandy;
        case Category::kCardSlot: return ShopSaleType::kCardSlot;
        default: return ShopSaleType::kNone;
    }
}

// Refusals go through here and pass the fail sound along; the plain Toast below, used for notices
// about expired products, passes none.
void ShopFailureToast(const std::string& message) {
    KROVUtil::OnToastMessageAndEffectSound(message, std::string(QVConst::EFFECT_SOUND_PATH),
                                           std::string(QVConst::FAIL_SOUND));
}
void ShopFailureToast(int uiStringNo) { ShopFailureToast(TableUIString::GetUIString(uiStringNo)); }
void Toast(int uiStringNo) { ToastMessage::SetMessage(TableUIString::GetUIString(uiStringNo), kToastSeconds, 0); }

// Appends the user number so that accounts on one device keep separate values: key "abc" for user
// 12 becomes "abc12".
std::string UserKey(std::string_view key) { return std::string(key) + std::to_string(StorageUser::instance().userNo()); }

DateTime LobbyNow() { return ServerTimeManager::instance().GetServerTime(ServerType::kLobby); }

std::string ResetLockText() {
    return FormatShopUIString("[ShopView] CardResetLock,", kResetLockUIString,
                              {KROVUtil::GetTierName(LadderTier::Show1)});
}

}  // namespace

// ---- ShopItemParentPart ----

ShopView::ShopItemParentPart::ShopItemParentPart(engine::GameObject* rootObject) : _rootObject(rootObject) {
    // Without a root the part stays empty, and the width and position getters below answer zero
    // for it.
    if (!_rootObject) {
        Debug::Log("[ShopCategoryPart] ShopCategoryPart, rootGameObject is null");
        return;
    }
    _parts = TREE::GetChildList<engine::GameObject>(_rootObject);
    // May be null; SetCategoryItems then puts new slots directly under the root, and
    // SetBackgroundWidth leaves the panel alone.
    _parentGrid = PartOf<engine::UIGrid>(_parts, ToInt(CategoryPanelParts::kListParent));
    // The background and the title bar are in some panels only.
    if (engine::GameObject* background = OptionalPartOf(_parts, ToInt(CategoryPanelParts::kBackground)))
        _background = background->GetComponent<engine::UIWidget>();
    _titleBar = OptionalPartOf(_parts, ToInt(CategoryPanelParts::kTitle));
}

// Multiplies the pixel width by the scales of the background and of the root, and by no other
// scale: width 600, background scale 1 and root scale 0.5 give 300. A panel without a background
// gives 0, which PlaceCategoryPanels reads as having no width.
float ShopView::ShopItemParentPart::GetScaledBackgroundWidth() const {
    if (!_background || !_rootObject) return 0;
    return _background->gameObject().localScale().x * _rootObject->localScale().x * static_cast<float>(_background->width);
}

// Multiplies each coordinate by the panel's own scale, so at scale 1 it equals the plain local
// position. ScrollDragFinished uses it as the panel's centre.
engine::Vec3 ShopView::ShopItemParentPart::GetScaledLocalPosition() const {
    if (!_rootObject) return {};
    const engine::Vec3 p = _rootObject->localPosition();
    const engine::Vec3 s = _rootObject->localScale();
    return {p.x * s.x, p.y * s.y, p.z * s.z};
}

// ---- ShopView ----

const std::map<ShopView::ShopCategory, std::string>& ShopView::SHOP_PREFAB_PATH() {
    // SetCategoryItems looks up with at(), which throws on a missing key, so each category in
    // kCategories needs an entry. Gold, candy and coupons share one slot template.
    static const std::map<ShopCategory, std::string> paths{
        {Category::kCardSlot, "ListItem/ShopCardSlotItem"}, {Category::kBoosterPack, "ListItem/ShopBoosterPackItem"},
        {Category::kGold, "ListItem/ShopWealthItem"},       {Category::kCandy, "ListItem/ShopWealthItem"},
        {Category::kCoupon, "ListItem/ShopWealthItem"},     {Category::kBuff, "ListItem/ShopBuffItem"}};
    return paths;
}

const std::map<ShopSaleType, std::string>& ShopView::SHOP_SALE_TYPE_SOUND_NAME() {
    // OpenPurchasePopup looks up with at() for gold, candy and coupons, so those three must stay
    // listed. Packs and card slots have no entry and are not looked up.
    static const std::map<ShopSaleType, std::string> names{
        {ShopSaleType::kGold, "gold_normal_sound"}, {ShopSaleType::kCandy, "candy_normal_sound"},
        {ShopSaleType::kSpecialOffer, ""},          {ShopSaleType::kSpecialCard, ""},
        {ShopSaleType::kCoupon, ""},                {ShopSaleType::kBuff, ""}};
    return names;
}

ShopView::ShopView() = default;
ShopView::~ShopView() = default;

// Binds the template's parts and handlers. The child walk that fills _shopCategoryPartsDictionary
// has to come before the categoryPart lookups further down, which would otherwise all return null.
void ShopView::OnInitialize() {
    _productDirectingComponent = gameObject().AddComponent<ProductDirectingComponent>();
    ShopBuyActions::Delegates delegates;
    // A refresh asked for by the buy actions is a full SetData: rows are read again from storage
    // and the slots are redrawn.
    delegates.refreshView = [this] { SetData(); };
    delegates.refreshTopBar = [] {
        GrantTopBarLink::RefreshAll::Call();
    };
    delegates.startDirecting = [this](int no, const ShopBuyActions::ProductList& products,
                                      const ShopBuyActions::ProductList& fromPack, engine::Vec3 start,
                                      ShopBuyActions::DirectingEndAction endAction) {
        _productDirectingComponent->StartDirecting(no, products, fromPack, start, std::move(endAction));
    };
    delegates.changeToStartCategory = [this] { ChangeCategory(_startCategory); };
    // Tells the buy actions whether the card popup took the result. A popup that is missing or no
    // longer open gives false, and the card is then not shown by it.
    delegates.cardSlotBuySuccess = [](std::shared_ptr<ShopCardSlotData> slot, std::shared_ptr<CardData> card) {
        auto* popup = PopupBase::GetPopup<ShopBuyCardSlotPopup>(UIPopupNo::kShopBuyCardPopup);
        if (!popup || !popup->isOpen()) return false;
        popup->CardSlotBuySuccess(std::move(slot), std::move(card));
        return true;
    };
    _buyActions = std::make_unique<ShopBuyActions>(std::move(delegates));

    auto* directing = GetPart<engine::GameObject>(DirectingParts::kDirectingParent);
    const auto directingParts = TREE::GetChildList<engine::GameObject>(directing);
    if (auto* loop = PartOf<engine::GameObject>(directingParts, ToInt(Parts::kLoopBackground))) loop->SetActive(false);
    _scrollShopParent = PartOf<engine::GameObject>(directingParts, ToInt(Parts::kScrollShop));
    if (auto* terms = PartOf<engine::GameObject>(directingParts, ToInt(Parts::kTermsPanel)))
        if (auto* button = terms->GetComponentInChildren<engine::UIButton>(true))
            button->onClick.Add([] { OpenShopTermsLink(); });
    // When the scroll parent is missing, the scroll view, spring and panel list stay empty; the
    // methods that use them test for that.
    if (_scrollShopParent) {
        _shopScrollView = _scrollShopParent->GetComponentInChildren<engine::UIScrollView>(true);
        if (_shopScrollView) {
            _shopScrollView->onDragStarted.Add([this] { ScrollDragStarted(); });
            _shopScrollView->onDragFinished.Add([this] { ScrollDragFinished(); });
            engine::GameObject& strip = _shopScrollView->gameObject();
            _shopScrollViewSpringPanel = strip.GetComponent<engine::SpringPanel>();
            // MoveStrip works only through this component, so one is added when the template lacks
            // it.
            if (!_shopScrollViewSpringPanel) _shopScrollViewSpringPanel = strip.AddComponent<engine::SpringPanel>();
            _shopScrollViewSpringPanel->onFinished.Add([this] { ScrollMoveFinished(); });
        }
        _scrollPartsParent = FindShopPart<engine::GameObject>(_scrollShopParent, ToInt(ScrollParts::kScrollPartsParent));
    }
    // In the template's child order, which the layout and the drag walk.
    for (int i = 0, count = _scrollPartsParent ? _scrollPartsParent->childCount() : 0; i < count; ++i) {
        engine::GameObject* panel = _scrollPartsParent->GetChild(i);
        int no = 0;
        // Children whose names carry no part number are not category panels and are passed over.
        if (!TREE::TryGetPartNumber(panel->name(), no)) continue;
        // Of two panels with the same number the first wins, and the number enters _panelOrder
        // only when the insertion succeeds. Each number in _panelOrder therefore has a dictionary
        // entry, which the at() calls in PlaceCategoryPanels and ScrollDragFinished rely on.
        if (_shopCategoryPartsDictionary.emplace(no, ShopItemParentPart(panel)).second) _panelOrder.push_back(no);
    }
    // Read from the template before PlaceCategoryPanels moves anything; SetData uses it as the
    // strip's start position, from which ChangeCategory measures.
    if (const auto* first = categoryPart(Category::kCoupon)) _shopNormalStartPosition = first->rootObject()->localPosition();

    if (const auto* card = categoryPart(Category::kCardSlot))
        _shopCardCategoryNewCardAppearTimer = PartOf<engine::UILabel>(card->parts(), ToInt(CategoryPanelParts::kNewCardTimer));
    _newCardAppearTimer = gameObject().AddComponent<KROVTimer>();
    // Only the actions are set here. SetUI starts the timer once it knows the earliest refresh
    // time of the card slots.
    _newCardAppearTimer->SetTimerAction([this](TimeSpan span) { NewCardAppearTimerAction(span); });
    _newCardAppearTimer->SetTimeEndAction([this] { NewCardAppearTimeEndAction(); });
    if (const auto* booster = categoryPart(Category::kBoosterPack))
        _shopBoosterCategorySeasonTitle = PartOf<engine::UILabel>(booster->parts(), ToInt(CategoryPanelParts::kSeason));
    if (const auto* candy = categoryPart(Category::kCandy)) {
        _shopCandyOfferwall = PartOf<engine::UIButton>(candy->parts(), ToInt(CategoryPanelParts::kOfferwall));
        if (_shopCandyOfferwall) _shopCandyOfferwall->onClick.Add([this] { OpenOfferwall(); });
        // Hidden until OpenView finds the offerwall able to run.
        ActivateOfferwallButton(false);
    }

    auto* tabs = FindShopPart<engine::GameObject>(PartOf<engine::GameObject>(directingParts, ToInt(Parts::kShopCategory)),
                                                  ToInt(CategoryTabParts::kTabParent));
    for (auto& [no, tab] : TREE::GetChildList<engine::GameObject>(tabs)) {
        if (auto* button = tab->GetComponent<engine::UIButton>()) {
            // The number is copied because the handler outlives the loop. It is cast straight to a
            // category, so the tab children must be numbered like ShopCategory.
            button->onClick.Add([this, no = no] { CategoryButtonClick(static_cast<Category>(no)); });
            _shopCategoryButtonDictionary[no] = button;
        }
        // Stored even when null; MarkCategory tests each mark before using it.
        _shopCategoryButtonSelectObjectDictionary[no] = FindShopPart<engine::GameObject>(tab, ToInt(CategoryTabParts::kSelect));
    }
    if (auto* back = FindShopPart<engine::GameObject>(directing, ToInt(Parts::kBackButton)))
        if (auto* button = back->GetComponentInChildren<engine::UIButton>(true)) button->onClick.Add([this] { BackButtonClick(); });
    // The view's own close action does the same as the button on screen, so both lead to the main
    // view.
    SetBackButtonCloseViewAction([this] { BackButtonClick(); });
}

const ShopView::ShopItemParentPart* ShopView::categoryPart(ShopCategory category) const {
    auto it = _shopCategoryPartsDictionary.find(ToInt(category));
    return it == _shopCategoryPartsDictionary.end() ? nullptr : &it->second;
}

// Null means the category has no entry at all, which differs from an emptied list.
// SetCategoryItems hides the panel for both, while ResetScrollView still computes an offset for an
// empty coupon list.
const std::vector<const TableShopItemPackData*>* ShopView::categoryRows(ShopCategory category) const {
    auto it = _shopCategoryItemDataDictionary.find(ToInt(category));
    return it == _shopCategoryItemDataDictionary.end() ? nullptr : &it->second;
}

void ShopView::OpenView() {
    ContentsUIBase::OpenView();
    StorageShop::instance().SetNewSpecialItemPackExposed(false);
    // Takes the day from the lobby server's time, not from the device clock, so changing the
    // device's date does not alter the mark.
    QVPlayerPrefs::SetInt(UserKey(QVConst::SHOP_ENTRANCE_DAY), DayOfMonth(LobbyNow()));
    // Must come before ChangeCategory: it sets _startCategory and the start position, and on the
    // first opening it also works out the scroll bounds.
    SetData();
    ChangeCategory(_startCategory);
    // Only ever shows the button. If the offerwall is not able now, the button keeps the state it
    // had.
    if (const TapjoyHelper* offerwall = TapjoyHelper::instance(); offerwall && offerwall->isAbleTapjoy())
        ActivateOfferwallButton(true);
    if (auto* lobby = ShopViewLobbyLink::Installed()) lobby->ShowSoftTutorial(kSoftTutorialNo);
}

void ShopView::CloseView() {
    // Sends the strip back to its start before the base closes the view, with the strong spring,
    // so the next opening does not begin at the last category.
    MoveStrip(_shopScrollStartPosition, kSpringJumpStrength);
    ContentsUIBase::CloseView();
}

void ShopView::OpenViewWithSetCategory(ShopCategory shopCategory) {
    // The view is already showing, so only the strip moves; rows are not gathered again.
    if (currentView() == this) {
        ChangeCategory(shopCategory);
        return;
    }
    OpenView();
    ChangeCategory(shopCategory);
    // ChangeCategory has just begun the move at the ordinary strength, so the stronger value is
    // written afterwards. Set earlier, it would be replaced by the strength passed to Begin.
    if (_shopScrollViewSpringPanel) _shopScrollViewSpringPanel->strength = kSpringJumpStrength;
    // Comes after OpenView, which sets the new-pack flag to false; the other way round that reset
    // would undo the result of this check.
    StorageShop::instance().CheckNewSpecialItemPackExposed();
}

// Rebuilds the rows of each category and redraws. Without a user or a tier row, the coupon, buff,
// booster and gold lists stay cleared and candy is removed, so SetCategoryItems hides those panels
// and only the card slots can remain.
void ShopView::SetData() {
    for (Category category : kCategories) {
        auto it = _shopCategoryItemDataDictionary.find(ToInt(category));
        if (it != _shopCategoryItemDataDictionary.end()) it->second.clear();
    }
    _shopBoosterPackCategoryItemIncreaseWealthValue.clear();
    _isNewCardAppearTimeSetting = false;

    const auto user = StorageUser::instance().userData();
    const TableLadderTierData* tierRow = user ? TableLadderTier::GetData(ToInt(user->tier())) : nullptr;

    std::vector<int> cardList;
    for (const auto& [tableNo, slot] : StorageShop::instance().GetShopCardSlotDataEnumerator()) {
        cardList.push_back(slot->tableNo());
        const DateTime refresh = ShopTimeOf(slot->nextRefreshTime());
        // Keeps the earliest refresh time: slots due at 12:00, 10:00 and 11:00 give 10:00. The
        // first slot is taken unconditionally, since the field may still hold the time of an
        // earlier pass. A slot without a time text reads as the epoch and so comes first.
        if (!_isNewCardAppearTimeSetting || refresh < _shopCardCategoryNewCardAppearTime)
            _shopCardCategoryNewCardAppearTime = refresh;
        _isNewCardAppearTimeSetting = true;
    }
    if (!StorageShop::instance().GetCurrentDisplaySpecialItemPack()) {
        KROVUtil::RemoveLocalPushData(6);
        KROVUtil::RemoveLocalPushData(7);
    }

    // Adds one entry per number without dropping any, so position i still matches the price
    // increases and the first-purchase conditions, which are paired with the slots by index.
    const auto rowsOf = [](const std::vector<int>& numbers) {
        RowList rows;
        for (int no : numbers) rows.push_back(TableShopItemPack::GetData(no));
        return rows;
    };
    if (tierRow) {
        _shopCategoryItemDataDictionary[ToInt(Category::kCoupon)] = rowsOf(tierRow->shopWinCardFixedDataList());
        _shopCategoryItemDataDictionary[ToInt(Category::kBuff)] = rowsOf(tierRow->shopBuffFixedDataList());
        _shopCategoryItemDataDictionary[ToInt(Category::kBoosterPack)] = rowsOf(tierRow->shopBoosterFixedDataList());
        _shopCategoryItemDataDictionary[ToInt(Category::kGold)] = rowsOf(tierRow->shopGoldFixedDataList());
        if (!tierRow->fixedDataIncreaseList().empty())
            _shopBoosterPackCategoryItemIncreaseWealthValue = tierRow->fixedDataIncreaseList();
    }
    const std::vector<int> candy = GetCandyItemLinkList(tierRow);
    if (candy.empty())
        _shopCategoryItemDataDictionary.erase(ToInt(Category::kCandy));
    else
        _shopCategoryItemDataDictionary[ToInt(Category::kCandy)] = rowsOf(candy);
    _shopCategoryItemDataDictionary[ToInt(Category::kCardSlot)] = rowsOf(cardList);

    _startCategory = Category::kCoupon;
    _shopScrollStartPosition = _shopNormalStartPosition;
    // SetUI sizes and places the panels, so the bounds are measured after it. They are measured
    // here only once; later refreshes leave the strip where the user scrolled it.
    SetUI();
    if (!_scrollViewInitialized) ResetScrollView();
}

// Builds the candy list by replacing fixed products with their first-purchase versions while those
// can still be bought. With fixed {10, 11, 12} and first {20, 21}, where 20 has reached its repeat
// count, the result is {10, 21, 12} and the conditions are {false, true}. An empty result hides
// the candy panel.
std::vector<int> ShopView::GetCandyItemLinkList(const TableLadderTierData* ladderTierTableData) {
    _candyFirstPurchaseConditionList.clear();
    if (!ladderTierTableData) return {};
    const auto& fixed = ladderTierTableData->shopCandyFixedDataList();
    const auto& first = ladderTierTableData->shopCandyFirstPurchaseDataList();
    if (fixed.empty() || first.empty()) return {};
    std::vector<int> list = fixed;
    for (size_t i = 0; i < fixed.size() && i < first.size(); ++i) {
        // Stays true when there is no purchase record or no table row; only a buy count that has
        // reached the repeat count ends the offer.
        bool condition = true;
        const auto record = StorageShop::instance().GetShopItemPackData(first[i]);
        const auto* row = TableShopItemPack::GetData(first[i]);
        if (record && row && record->buyCount() >= row->repeatCount()) condition = false;
        _candyFirstPurchaseConditionList.push_back(condition);
        if (condition) list[i] = first[i];
    }
    return list;
}

// Works in a fixed order: the slots get their rows first, then the card advert state and the pack
// price increases, and are drawn after that, so the drawing sees all of it. The panels are placed
// last, from their final widths.
void ShopView::SetUI() {
    if (auto* lobby = ShopViewLobbyLink::Installed()) lobby->ShowShopTopBar();
    for (Category category : kCategories) SetCategoryItems(category, SaleTypeOf(category));

    // Stopped first so that a countdown to an earlier time cannot end while the new time is being
    // judged.
    _newCardAppearTimer->StopTimer();
    if (_isNewCardAppearTimeSetting) {
        if (ServerTimeManager::instance().IsTimeOver(ServerType::kLobby, _shopCardCategoryNewCardAppearTime)) {
            // Asked once per expired time: a reply that still carries it would ask for ever.
            if (!_isExpiredCardTimeRequested || _requestedExpiredCardTime != _shopCardCategoryNewCardAppearTime) {
                _isExpiredCardTimeRequested = true;
                _requestedExpiredCardTime = _shopCardCategoryNewCardAppearTime;
                UpdateShop();
            }
        } else {
            // A time still ahead clears the memory of the last request, so a later expiry may ask
            // the server again.
            _isExpiredCardTimeRequested = false;
            _newCardAppearTimer->StartTimer(_shopCardCategoryNewCardAppearTime);
            // Reads the remaining time from the timer, so it has to follow StartTimer.
            ReserveFreeItemLocalPush();
        }
    } else if (_shopCardCategoryNewCardAppearTimer) {
        _shopCardCategoryNewCardAppearTimer->SetText("-");
    }

    // On false the rest is skipped: no price increase is applied, no slot is drawn and no panel is
    // placed in this pass.
    if (!SetCardAdvertState()) return;
    if (_shopBoosterCategorySeasonTitle) {
        const auto user = StorageUser::instance().userData();
        _shopBoosterCategorySeasonTitle->SetText(user ? KROVUtil::GetTierName(user->tier()) : std::string());
    }

    auto booster = _shopCategoryPartsDictionary.find(ToInt(Category::kBoosterPack));
    if (booster != _shopCategoryPartsDictionary.end()) {
        const auto& slots = booster->second.itemList();
        // Increases are matched to slots by position, and the shorter of the two lists ends the
        // loop. The cast leaves out a slot that is not a booster pack.
        for (size_t i = 0; i < slots.size() && i < _shopBoosterPackCategoryItemIncreaseWealthValue.size(); ++i)
            if (auto* pack = dynamic_cast<ShopBoosterPackItem*>(slots[i]))
                pack->SetIncreaseValue(_shopBoosterPackCategoryItemIncreaseWealthValue[i]);
    }
    for (Category category : kCategories) {
        auto it = _shopCategoryPartsDictionary.find(ToInt(category));
        if (it == _shopCategoryPartsDictionary.end()) continue;
        // Surplus slots are kept but switched off, and slots in a hidden panel are inactive too;
        // neither kind is drawn.
        for (ShopItemBase* slot : it->second.itemList())
            if (slot->gameObject().activeInHierarchy()) slot->SetUI();
        SetBackgroundWidth(it->second);
    }
    // Needs the widths that SetBackgroundWidth has just written for each panel.
    PlaceCategoryPanels();
}

// Passes the state of the card reset advert to each card slot. It returns false only when adverts
// are on offer but their product row is missing; a shop without a card panel still returns true.
bool ShopView::SetCardAdvertState() {
    const bool isLock = IsAdLock();
    bool isAble = false;
    DateTime nextTime = DateTime::UtcNow();
    // Asked only when the lock is off. Under the lock, isAble stays false and nextTime stays at
    // the present moment.
    if (!isLock && AdManager::IsAdsAbleUI(QVConst::ADS_CARD_RESET_TABLE_NO, isAble, nextTime) &&
        !TableShopItem::GetData(QVConst::ADS_CARD_RESET_TABLE_NO)) {
        Debug::LogError("[ShopView] SetUI, shopItemTableData is null");
        return false;
    }
    auto card = _shopCategoryPartsDictionary.find(ToInt(Category::kCardSlot));
    if (card == _shopCategoryPartsDictionary.end()) return true;
    for (ShopItemBase* slot : card->second.itemList())
        if (auto* cardSlot = dynamic_cast<ShopCardSlotItem*>(slot))
            cardSlot->SetCardResetData(isLock, isAble, nextTime, [this](ShopCardSlotItem& item) { ShopCardResetButtonClick(item); });
    return true;
}

// The panel and its tab are switched together, so a category without products cannot be chosen
// from the tabs.
void ShopView::SetCategoryActive(ShopCategory category, bool isActive) {
    if (const auto* part = categoryPart(category)) part->rootObject()->SetActive(isActive);
    auto tab = _shopCategoryButtonDictionary.find(ToInt(category));
    if (tab != _shopCategoryButtonDictionary.end()) tab->second->gameObject().SetActive(isActive);
}

// Reuses the panel's slots and creates only what is lacking. With 5 slots and 3 rows, two slots
// are switched off; with 6 rows later, those two return and one is created. Slots are not
// destroyed here.
void ShopView::SetCategoryItems(ShopCategory category, ShopSaleType saleType) {
    auto partIt = _shopCategoryPartsDictionary.find(ToInt(category));
    if (partIt == _shopCategoryPartsDictionary.end()) return;
    ShopItemParentPart& part = partIt->second;
    const RowList* rows = categoryRows(category);
    if (!rows || rows->empty()) {
        SetCategoryActive(category, false);
        return;
    }
    SetCategoryActive(category, true);
    auto& slots = part.itemList();
    for (size_t i = 0; i < slots.size(); ++i) slots[i]->gameObject().SetActive(i < rows->size());
    while (slots.size() < rows->size()) {
        engine::GameObject* parent = part.parentGrid() ? &part.parentGrid()->gameObject() : part.rootObject();
        engine::GameObject* created = ResourceLoader::CreatePrefab(SHOP_PREFAB_PATH().at(category), parent, false);
        ShopItemBase* slot = created ? created->GetComponent<ShopItemBase>() : nullptr;
        // Leaves before the rows are handed out, so the panel's existing slots keep the data they
        // had.
        if (!slot) {
            Debug::LogError("[ShopView] SetCategoryItems, no slot template for category " + std::to_string(ToInt(category)));
            return;
        }
        slot->Initialize();
        // The handler carries no slot; ShopItemBaseClick finds the pressed one through
        // ShopItemBase::current().
        engine::EventDelegate click([this] { ShopItemBaseClick(); });
        slot->SetSlotEventDelegate(&click);
        // When a product's countdown ends, the whole shop is requested again, not just that
        // product.
        slot->SetTimerEndAction([this] { UpdateShop(); });
        slots.push_back(slot);
    }
    for (size_t i = 0; i < rows->size(); ++i) {
        // Gold and coupons use the same slot class, but only candy has first-purchase conditions.
        // Candy rows past the end of the condition list count as not being a first purchase.
        auto* wealth = category == Category::kCandy ? dynamic_cast<ShopWealthItem*>(slots[i]) : nullptr;
        if (wealth)
            wealth->SetItemDataWithFirstPurchaseCondition(
                (*rows)[i], saleType, i < _candyFirstPurchaseConditionList.size() && _candyFirstPurchaseConditionList[i]);
        else
            slots[i]->SetItemData((*rows)[i], saleType);
    }
    // Runs after the slots have been switched and created, so the grid arranges the final set.
    if (part.parentGrid()) part.parentGrid()->Reposition();
}

// Fits the background to the grid's columns. A horizontal grid with 5 slots, 3 per line and cells
// 200 wide at scale 1 has 3 columns: 600 plus the padding of 50 makes 650. Panels without a grid
// or background keep their template width.
void ShopView::SetBackgroundWidth(ShopItemParentPart& part) const {
    engine::UIGrid* grid = part.parentGrid();
    engine::UIWidget* background = part.background();
    if (!grid || !background) return;
    const int slots = static_cast<int>(part.itemList().size());
    const int perLine = grid->maxPerLine;
    int columns = 0;
    if (grid->arrangement == engine::UIGrid::Arrangement::Horizontal)
        columns = std::min(slots, perLine);
    else if (grid->arrangement == engine::UIGrid::Arrangement::Vertical && perLine > 0)
        // A vertical grid without a line length would divide by zero; it takes the one column of 0.
        columns = slots / perLine + slots % perLine;
    // Zero columns count as one, so an empty grid still gets a background one cell wide.
    const float width = grid->cellWidth * grid->gameObject().localScale().x * static_cast<float>(columns == 0 ? 1 : columns);
    background->width = static_cast<int>(width) + static_cast<int>(kBackgroundPadding);
}

// Lines the panels up so that neighbours are one interval apart, edge to edge. With widths 600,
// 400 and 200, the first stays put, the second goes to x = 500 plus one interval and the third to
// 800 plus two. Whether a panel is active is not tested, so a hidden one keeps its place.
void ShopView::PlaceCategoryPanels() {
    float runningX = 0;
    float previousWidth = 0;
    for (int no : _panelOrder) {
        ShopItemParentPart& part = _shopCategoryPartsDictionary.at(no);
        if (!part.rootObject()) continue;
        const float width = part.GetScaledBackgroundWidth();
        // Zero means there is no measured neighbour yet, as for the first panel; such a panel
        // keeps its position and runningX does not advance.
        if (previousWidth != 0) {
            runningX += (previousWidth + width) / 2 + SCROLL_ITEM_INTERVAL_BASE;
            part.rootObject()->SetLocalPosition({runningX, 0, 0});
        }
        previousWidth = width;
    }
}

void ShopView::TitleBarAppearEffectActive(bool isAppear) {
    const float time = isAppear ? 0.7f : 0.1f;
    const auto move = [time](engine::GameObject* object, float x) {
        // Only x is changed on a copy of the current position, so each bar keeps its own height
        // and depth.
        if (!object) return;
        engine::Vec3 position = object->localPosition();
        position.x = x;
        engine::TweenPosition::Begin(*object, time, position)->method = engine::Ease::EaseInOutCubic;
    };
    // Walks the enum values from kCoupon up to kCount; a value without a panel gives null and is
    // passed over.
    for (int no = ToInt(Category::kCoupon); no < ToInt(Category::kCount); ++no)
        if (const ShopItemParentPart* part = categoryPart(static_cast<Category>(no)))
            move(part->titleBar(), isAppear ? -500.f : -1200.f);
    // The season label is a separate child of the booster panel with its own resting places, so it
    // is moved on its own.
    if (const ShopItemParentPart* booster = categoryPart(Category::kBoosterPack))
        move(PartOf<engine::GameObject>(booster->parts(), ToInt(CategoryPanelParts::kSeason)), isAppear ? 175.f : -550.f);
}

void ShopView::SetShopCategoryButtonSelectObjectCurrent() {
    if (_currentCategory == Category::kNone || _currentCategory == Category::kCount) return;
    const auto tab = _shopCategoryButtonDictionary.find(ToInt(_currentCategory));
    if (tab == _shopCategoryButtonDictionary.end()) return;
    engine::TweenScale::Begin(tab->second->gameObject(), 0.1f, {1.1f, 1.1f, 1.1f})->method = engine::Ease::EaseOutBack;
}

// Shifts the panels' parent by an offset that grows with the number of coupons, puts the strip
// back to zero and computes how far left it may go. SetData calls it once, and the
// "ResetScrollView" message can run it again.
void ShopView::ResetScrollView() {
    if (const RowList* coupons = categoryRows(Category::kCoupon)) {
        const float offset = SCROLL_ADD_PER_ITEM_COUNT * static_cast<float>(coupons->size()) + SCROLL_ADD_VALUE_BASE;
        // The opposite of the parent's shift; ChangeCategory adds it so that its target allows for
        // the shift.
        _scrollParentAdditionalLocalX = -offset;
        if (_scrollPartsParent) {
            const engine::Vec3 p = _scrollPartsParent->localPosition();
            _scrollPartsParent->SetLocalPosition({offset, p.y, p.z});
        }
        if (_shopScrollView) {
            // The clip offset and the strip's position are cleared together; clearing only one
            // would leave the visible window displaced from the content.
            if (auto* panel = _shopScrollView->panel()) panel->clipOffset = {};
            _shopScrollView->gameObject().SetLocalPosition({});
        }
    }
    const auto* candy = categoryPart(Category::kCandy);
    const auto* card = categoryPart(Category::kCardSlot);
    if (candy && card && candy->rootObject() && card->rootObject()) {
        const float viewWidth = _shopScrollView && _shopScrollView->panel() ? _shopScrollView->panel()->GetViewSize().x : 0;
        // A negative x, used by ChangeCategory as the leftmost stop. With candy at 2000, a shift
        // of -100, candy 400 wide, card panel 600 wide and a view of 1000, it is -2000 - 100 - 200
        // - 100 - 100 = -2500, less one interval.
        _scrollMaxValueX = -candy->rootObject()->localPosition().x + _scrollParentAdditionalLocalX -
                           (candy->GetScaledBackgroundWidth() * 0.5f + SCROLL_ITEM_INTERVAL_BASE) -
                           (card->GetScaledBackgroundWidth() - viewWidth * 0.5f) - kScrollBoundMargin;
    }
    // Set even when a panel was missing and no bound could be computed, so SetData does not try
    // again on each refresh.
    _scrollViewInitialized = true;
}

void ShopView::UpdateShop() {
    Debug::Log("[ShopView] UpdateShop.");
    ShopItemRequests::instance().RequestShopInfo([this, alive = std::weak_ptr<bool>(_alive)] {
        // The reply can come after the view is gone, so _alive is tested before _buyActions is
        // reached through this.
        if (!alive.expired()) _buyActions->ShopInfoRefreshed();
    });
}

void ShopView::NewCardAppearTimerAction(TimeSpan timeSpan) {
    if (_shopCardCategoryNewCardAppearTimer)
        _shopCardCategoryNewCardAppearTimer->SetText(KROVUtil::GetDisplayTimeString(timeSpan));
}

void ShopView::NewCardAppearTimeEndAction() {
    // An open buy popup still offers a card from the expired list, so it is closed before the new
    // list is requested.
    if (PopupBase* popup = PopupBase::FindPopup(UIPopupNo::kShopBuyCardPopup); popup && popup->gameObject().activeSelf())
        popup->ClosePopup();
    Toast(kCardListExpiredUIString);
    UpdateShop();
}

void ShopView::BuffAvailableTimeEndAction() {
    Toast(kBuffEndedUIString);
    UpdateShop();
}

void ShopView::ShopItemRefresh() {
    Toast(kItemEndedUIString);
    UpdateShop();
}

// Runs a handler chosen by its name and returns whether the name was known. The title bar message
// is handled apart because it carries a value; a missing argument, or one that is not a bool,
// counts as false and slides the bars away.
bool ShopView::OnMessage(std::string_view name, const engine::MessageArgs& args) {
    if (name == "TitleBarAppearEffectActive") {
        const bool* isAppear = args.empty() ? nullptr : std::get_if<bool>(&args.front());
        TitleBarAppearEffectActive(isAppear && *isAppear);
        return true;
    }
    static const std::map<std::string_view, void (ShopView::*)()> handlers{
        {"CardResetTimeEndAction", &ShopView::CardResetTimeEndAction},
        {"BuffAvailableTimeEndAction", &ShopView::BuffAvailableTimeEndAction},
        {"ShopItemRefresh", &ShopView::ShopItemRefresh},
        {"EmoticonAvailableTimeEndAction", &ShopView::EmoticonAvailableTimeEndAction},
        {"SpecialCardAvailableTimeEndAction", &ShopView::SpecialCardAvailableTimeEndAction},
        {"ResetScrollView", &ShopView::ResetScrollView},
        {"SetShopCategoryButtonSelectObjectCurrent", &ShopView::SetShopCategoryButtonSelectObjectCurrent},
        {"PlayTweenOnSpecialOffer", &ShopView::PlayTweenOnSpecialOffer},
        {"SetSpecialOfferItemListUI", &ShopView::SetSpecialOfferItemListUI}};
    const auto handler = handlers.find(name);
    if (handler == handlers.end()) return false;
    (this->*handler->second)();
    return true;
}

// Reserves a device notification for the moment the card list renews. SetUI calls it on each
// refresh that finds a time still ahead.
void ShopView::ReserveFreeItemLocalPush() {
    const auto remainingMs = static_cast<double>(_newCardAppearTimer->GetRemaningTime().TotalMilliseconds());
    // Clamped while still a double, because converting a value outside the int32_t range is
    // undefined. 90 seconds become 90000; anything beyond about 24.8 days is cut to the largest
    // value.
    const auto delay = static_cast<int32_t>(std::clamp(remainingMs, 0.0, 2147483647.0));
    // The earlier reservation under this number goes first, so a refresh replaces it and does not
    // add a second.
    KROVUtil::RemoveLocalPushData(kCardListPushTableNo);
    KROVUtil::AddLocalPushData(kCardListPushTableNo, delay);
    if (QVConfigHandler::instance().IsReporterOn())
        Debug::Log("[ShopView] ReserveFreeItemLocalPush, ReserveLocalPush, Push reserved at " + std::to_string(delay) +
                   " ms later");
}

// Glides the strip to a category and marks its tab at once, without waiting for the glide to end.
// A category without a panel is treated as standing at x = 0.
void ShopView::ChangeCategory(ShopCategory category) {
    const auto* part = categoryPart(category);
    const float panelX = part && part->rootObject() ? part->rootObject()->localPosition().x : 0;
    // The strip moves left as the panel lies further right: a shift of -100, a start of 0 and a
    // panel at 800 give -900, which is then held within the bounds.
    const float x = std::clamp(_scrollParentAdditionalLocalX + (_shopScrollStartPosition.x - panelX),
                               std::min(_scrollMaxValueX, SCROLL_MAXIMUM_LIMIT), SCROLL_MAXIMUM_LIMIT);
    MoveStrip({x, _shopScrollStartPosition.y, _shopScrollStartPosition.z}, kSpringStrength);
    MarkCategory(category);
}

void ShopView::MoveStrip(engine::Vec3 target, float strength) {
    if (_shopScrollViewSpringPanel)
        engine::SpringPanel::Begin(_shopScrollViewSpringPanel->gameObject(), target, strength);
}

// Turns on the mark of one tab and turns off the others. Both tab presses and finished drags end
// here, and a repeated category returns early.
void ShopView::MarkCategory(ShopCategory category) {
    if (category == _currentCategory) return;
    for (auto& [no, mark] : _shopCategoryButtonSelectObjectDictionary)
        if (mark) mark->SetActive(no == ToInt(category));
    _currentCategory = category;
}

// Finds the panel the strip rests on after a drag and marks its tab, without moving the strip.
void ShopView::ScrollDragFinished() {
    if (!_shopScrollView) return;
    auto* spring = _shopScrollViewSpringPanel;
    // While the spring is still moving the strip, its target tells where the strip will come to
    // rest; the current position would name a panel it is only passing.
    const float x = spring && spring->isMoving() ? spring->target.x : _shopScrollView->gameObject().localPosition().x;
    // Stays the answer when the position falls within no panel's range.
    Category found = Category::kCardSlot;
    for (int no : _panelOrder) {
        const ShopItemParentPart& part = _shopCategoryPartsDictionary.at(no);
        const float center = part.GetScaledLocalPosition().x;
        const float half = (part.GetScaledBackgroundWidth() + SCROLL_ITEM_INTERVAL_BASE) / 2;
        // The strip's x is negative while the centres are positive, so the absolute value is
        // compared. A strip at -820 matches a centre of 800 with a half width of 210, a range of
        // 590 to 1010. On a shared edge the earlier panel wins.
        if (std::fabs(x) >= center - half && std::fabs(x) <= center + half) {
            found = static_cast<Category>(no);
            break;
        }
    }
    MarkCategory(found);
}

void ShopView::CategoryButtonClick(ShopCategory category) {
    // Pressing the tab already marked leaves the strip where it is, even if it was dragged a
    // little within that panel.
    if (category != _currentCategory) ChangeCategory(category);
}

void ShopView::BackButtonClick() {
    BackButton::CloseAllOpenView();
    if (ContentsUIBase* home = GetView(UIViewNo::kContentsMainView)) home->OpenView();
}

// Refusals are tested in order: sold out, cannot buy, disabled. A slot in several of these states
// shows only the first matching text, and the popup opens when none of them stopped the press.
void ShopView::ShopItemBaseClick() {
    ShopItemBase* slot = ShopItemBase::current();
    if (!slot) return;
    const ShopSaleType saleType = slot->currentItemShopSaleType();
    if (slot->isSoldOut()) {
        ShopFailureToast(saleType == ShopSaleType::kBuff ? kSoldOutBuffUIString : kSoldOutUIString);
        return;
    }
    if (slot->isCantBuy()) {
        int text = 0;
        switch (saleType) {
            case ShopSaleType::kCardSlot: {
                const auto* cardSlot = dynamic_cast<ShopCardSlotItem*>(slot);
                // The refusal text follows the currency of the card slot. A slot without data
                // counts as 0 and gets the general text.
                const int productType = cardSlot && cardSlot->shopCardSlotData() ? cardSlot->shopCardSlotData()->productType() : 0;
                text = productType == 1 ? kGoldCantBuyUIString : productType == 2 ? kCandyCantBuyUIString : kOtherCardCantBuyUIString;
                break;
            }
            case ShopSaleType::kPack:
            case ShopSaleType::kCoupon: text = kSoldOutUIString; break;
            case ShopSaleType::kGold: text = kGoldCantBuyUIString; break;
            case ShopSaleType::kCandy: text = kCandyCantBuyUIString; break;
            case ShopSaleType::kBuff: text = kBuffCantBuyUIString; break;
            default: break;
        }
        // Sale types without a text of their own are not stopped here and go on to the disabled
        // test.
        if (text != 0) {
            ShopFailureToast(text);
            return;
        }
    }
    if (slot->isDisable()) {
        ShopFailureToast(kDisabledUIString);
        return;
    }
    OpenPurchasePopup(*slot);
}

void ShopView::OpenPurchasePopup(ShopItemBase& slot) {
    const TableShopItemPackData* row = slot.shopItemPackTableData();
    switch (slot.currentItemShopSaleType()) {
        case ShopSaleType::kCardSlot: {
            const auto* cardSlot = dynamic_cast<ShopCardSlotItem*>(&slot);
            // Separate from the cannot-buy state tested on the press: this one asks whether the
            // card itself can be taken, and has its own text.
            if (!cardSlot || !cardSlot->ableToBuyCard()) {
                ShopFailureToast(kCardCantTakeUIString);
                return;
            }
            if (auto* popup = PopupBase::GetPopup<ShopBuyCardSlotPopup>(UIPopupNo::kShopBuyCardPopup)) {
                popup->OpenPopupWithSetData(cardSlot->shopCardSlotData(), cardSlot->cardData());
                popup->SetAction([this](const ShopBuyItemData& data, std::shared_ptr<ShopCardSlotData> slotData,
                                        std::shared_ptr<CardData> card, int count) {
                    _buyActions->ShopBuyCardPopupBuyButtonAction(data, std::move(slotData), std::move(card), count);
                });
            }
            return;
        }
        case ShopSaleType::kPack:
            if (auto* popup = PopupBase::GetPopup<ShopBuyBoosterPackPopup>(UIPopupNo::kShopBuyBoosterPackPopup)) {
                popup->OpenDefaultPopup();
                // The price is taken from the slot and not from the row, because SetIncreaseValue
                // may have raised it for the user's tier.
                popup->SetData(row, slot.wealthValue());
                popup->SetAction([this](const ShopBuyItemData& data, const std::vector<int>& packs) {
                    _buyActions->ShopBuyBoosterPopupBuyButtonAction(data, packs);
                });
            }
            return;
        case ShopSaleType::kBuff:
        case ShopSaleType::kGold:
        case ShopSaleType::kCandy:
        case ShopSaleType::kCoupon: {
            // One popup serves all four of these types, so the action set below captures which of
            // the two buy paths to take.
            const bool isBuff = slot.currentItemShopSaleType() == ShopSaleType::kBuff;
            if (!isBuff) {
                const std::string& sound = SHOP_SALE_TYPE_SOUND_NAME().at(slot.currentItemShopSaleType());
                ResourceLoader::PlayEffectSound(std::string(QVConst::EFFECT_SOUND_BUNDLE_PATH), sound, true, 1, 0, 0, 1);
            }
            if (auto* popup = PopupBase::GetPopup<ShopBuyPackagePopup>(UIPopupNo::kShopBuyPackagePopup)) {
                popup->OpenDefaultPopup();
                popup->SetData(row, false, false);
                popup->SetAction([this, isBuff](const ShopBuyItemData& data, bool isSpecial) {
                    if (isBuff)
                        _buyActions->ShopBuyBuffAction(data, isSpecial);
                    else
                        _buyActions->ShopBuyPackagePopupBuyButtonAction(data, isSpecial);
                });
            }
            return;
        }
        default: return;
    }
}

void ShopView::SetShopDisableItem(int shopItemPackTableNo) { _buyActions->ShopDisableItem(shopItemPackTableNo); }

void ShopView::CardResetLockButtonClick() { ShopFailureToast(ResetLockText()); }

// Offers the advert that resets a card slot. The checks run from the lasting reason to the passing
// one: tier lock, no advert to show, waiting time not over, daily use spent; the confirmation
// popup comes after all of them.
void ShopView::ShopCardResetButtonClick(ShopCardSlotItem& shopCardItem) {
    if (shopCardItem.isCardResetLock()) {
        ToastMessage::SetMessage(ResetLockText(), kToastSeconds, 0);
        return;
    }
    if (!shopCardItem.isAbleToShowAd()) return ShopFailureToast(kNoAdUIString);
    if (!ServerTimeManager::instance().IsTimeOver(ServerType::kLobby, shopCardItem.nextAdTime()))
        return ShopFailureToast(kAdNotYetUIString);
    const auto& limit = shopCardItem.adShopItemLimitData();
    // No limit record counts as nothing used, and no product row as nothing allowed, so a missing
    // row ends in the used-up text. With 3 allowed and 1 used, the popup is given 2 and 3.
    const int used = limit ? limit->count() : 0;
    const auto* adRow = shopCardItem.adShopItemTableData();
    const int allowed = adRow ? adRow->ableToGainCount() : 0;
    if (allowed - used <= 0) return ShopFailureToast(kAdUsedUpUIString);
    const auto& slot = shopCardItem.shopCardSlotData();
    // Only the index goes into the popup's answer, because the slot may be refilled while the
    // popup is open.
    const int idx = slot ? slot->idx() : 0;
    GlobalMessagePopup::instance().OpenDescriptionPopup(
        GlobalMessagePopup::PopupType::YesNo, TableUIString::GetUIString(kAdTitleUIString),
        TableUIString::GetUIString(kAdMessageUIString),
        FormatShopUIString("[ShopView] ShopCardResetButtonClick,", kAdDescriptionUIString, {allowed - used, allowed}), {},
        [this, alive = std::weak_ptr<bool>(_alive), idx] {
            // The user may answer after the view is gone, so _alive is tested first.
            if (!alive.expired()) StartAdvertReset(idx);
        });
}

void ShopView::StartAdvertReset(int shopCardIdx) {
    StartRewardedAdvert(QVConst::ADS_CARD_RESET_TABLE_NO, _alive, [this] { CallbackWathchingSlotAds(); },
                        [this] { CallbackNoMoreAds(); }, shopCardIdx);
}

// The blocker stays up until the reward is in; a failed request's reply lowers it with the handler's own.
void ShopView::CallbackWathchingSlotAds() {
    RewardRequests::instance().RequestAdsReward(
        QVConst::ADS_CARD_RESET_TABLE_NO,
        [this, alive = std::weak_ptr<bool>(_alive)] {
            // The input blocker does not belong to the view, so it has to be lowered even when the
            // view is gone; otherwise input would stay blocked.
            if (alive.expired()) return grantview::SetInputBlocker(false);
            // The cards are redrawn before the blocker is lowered, so the user cannot press a slot
            // that still shows the old card.
            SetData();
            grantview::SetInputBlocker(false);
            ResourceLoader::PlayEffectSound(std::string(QVConst::EFFECT_SOUND_BUNDLE_PATH), kRefreshSound, true, 1, 0, 0, 1);
        });
}

void ShopView::CallbackNoMoreAds() {
    // Without an advert there is no reward reply to lower the blocker, so it is lowered here.
    grantview::SetInputBlocker(false);
    Debug::LogError("[ShopView] CallbackNoMoreAds, No More Ads");
}

void ShopView::OpenShopTermsLink() {
    using Languages = TableCustomDataManager::SettingLanguageData;
    const auto languages = TableCustomDataManager::GetTableCustomData<Languages>(TableCustomDataManager::kSettingLanguageData);
    // Without the language settings there is no link to choose, and the press does nothing.
    if (!languages) return;
    platform::Browser::OpenURL(
        languages->GetLocalizingPageLink(StringTableLoader::instance().localizing(), Languages::PAGE_LINK_TYPE::kShoppingTerms));
}

void ShopView::OpenOfferwall() {
    if (TapjoyHelper* offerwall = TapjoyHelper::instance())
        offerwall->StartPlacement([this] { UpdateCandyDirection(); }, TapjoyHelper::DEFAULT_PLACEMENT_NAME);
}

void ShopView::UpdateCandyDirection() {
    // The effect starts at the offerwall button, or at the zero point when the template has no
    // such button.
    const engine::Vec3 start = _shopCandyOfferwall ? _shopCandyOfferwall->gameObject().position() : engine::Vec3{};
    GrantTopBarLink::ShowGain::Call(start, GrantTopBarLink::Part::kCandy);
}

void ShopView::ActivateOfferwallButton(bool isActive) {
    if (_shopCandyOfferwall) _shopCandyOfferwall->gameObject().SetActive(isActive);
}

void ShopView::SaveNextSpecialOfferTime(DateTime nextRefreshTime) {
    // Turns ticks into whole Unix milliseconds, dropping any fraction: one second after the epoch
    // is saved as "1000". IsNewSpecialOffer reads the same key back.
    const int64_t ms = (nextRefreshTime.ticks - DateTime::kUnixEpochTicks) / DateTime::kTicksPerMillisecond;
    QVPlayerPrefs::SetString(UserKey(QVConst::SHOP_SPECIAL_NEXT_TIME_KEY), std::to_string(ms));
}

bool ShopView::IsNewSpecialOffer(DateTime now) {
    // With nothing saved, the earliest possible time stands in, so a user without a record counts
    // as having a new offer.
    const std::string text = QVPlayerPrefs::GetString(UserKey(QVConst::SHOP_SPECIAL_NEXT_TIME_KEY),
                                                      std::to_string(DateTime::kMinUnixMilliseconds));
    const auto next = ParseServerTime(text);
    // A saved text that cannot be read gives false, and a time exactly equal to now already counts
    // as new.
    return next && *next <= now;
}

bool ShopView::IsAdLock() {
    // The limit itself is still locked: with a count of 5, step 5 is locked and step 6 is not.
    return TutorialState::NormalStep() <= TableInitTable::GetAdvertisementTutorialWinCount(1);
}

}  // namespace krov
