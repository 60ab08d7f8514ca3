/*
 * Runs the pages of the event shop popup: each shows one event's packs, its dates and countdown,
 * and takes a press on a pack through to the purchase. SetData copies the event, finds its table
 * row, draws through SetUI and starts the countdown last. Pack slots are pooled: a redraw hides
 * them all, then takes hidden ones back or creates more. A press runs through ShopItemBaseClick to
 * the buy popup, then PackagePurchase, whose callbacks play the reward display and redraw the
 * page. The later page kinds change the prefab, the choice of packs or what a press does, and call
 * the base step first where they extend it.
 */
#include "shopviews/EventShopPages.h"

#include "cards/info/UserCardInfoPopup.h"
#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/ui/Containers.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Widgets.h"
#include "framework/Debug.h"
#include "framework/GlobalMessagePopup.h"
#include "framework/KROVTimer.h"
#include "framework/PopupBase.h"
#include "framework/QVConst.h"
#include "framework/ResourceLoader.h"
#include "framework/TREE.h"
#include "framework/TapjoyHelper.h"
#include "framework/UIScreenNumbers.h"
#include "framework/Util.h"
#include "framework/enums/LadderTier.h"
#include "framework/enums/WealthType.h"
#include "rules/CardRules.h"
#include "rules/DeviceChoices.h"
#include "rules/DisplayTexts.h"
#include "rules/Feedback.h"
#include "rules/ShopPackRules.h"
#include "rules/WealthRules.h"
#include "shop/BoosterPackWidgets.h"
#include "shop/GrantViewParts.h"
#include "shop/PackagePurchase.h"
#include "shop/ProductDirecting.h"
#include "shop/ProductItemInfo.h"
#include "shop/ShopBuyPopups.h"
#include "shop/ShopView.h"
#include "shopviews/EventShopArenaPassMenu.h"
#include "shopviews/EventShopPack.h"
#include "shopviews/EventShopPopup.h"
#include "widgets/EmoticonMenu.h"
#include "state/CardRecords.h"
#include "state/StorageShop.h"
#include "state/StorageUser.h"
#include "state/UserData.h"
#include "state/records/shop/ShopBuyItemData.h"
#include "state/records/shop/ShopItemPackData.h"
#include "tables/battle/CardTables.h"
#include "tables/content/EventTables.h"
#include "tables/core/TableUIString.h"
#include "tables/economy/TableEmoticon.h"
#include "tables/economy/TableShopItem.h"
#include "tables/economy/TableShopItemPack.h"

namespace krov {

namespace {

constexpr int kArenaPassSoftTutorialCount = 4;

// Lets callers pass an enum class value as the child number. A part can be absent from a prefab,
// so most results are tested before use.
template <class T, class E>
T* PagePart(const std::map<int, engine::GameObject*>& parts, E part) {
    return PartOf<T>(parts, static_cast<int>(part));
}

LadderTier PageUserTier() {
    const auto user = StorageUser::instance().userData();
    // Without user data the result is the zero value of LadderTier.
    return user ? user->tier() : LadderTier{};
}

// A card shown alone, at the given level, in the popup without buttons.
void OpenCardInfo(int cardTableNo, int level, bool isSeparate) {
    auto* popup = PopupBase::GetPopup<UserCardInfoPopup>(UIPopupNo::kUserCardInfoPopupWithoutButton);
    if (!popup) return;
    // The popup is opened in either mode before SetData fills it.
    if (isSeparate)
        popup->OpenSeparatePopup();
    else
        popup->OpenPopup(true, false, true);
    popup->SetData(std::make_shared<CardData>(0, cardTableNo, level, 1, 0, 0, 0, 0), nullptr,
                   DeckInfoItem::CardInfoItemType::kInfo);
}

}  // namespace

EventShopPopupDetailBase::EventShopPopupDetailBase() = default;
EventShopPopupDetailBase::~EventShopPopupDetailBase() = default;

void EventShopPopupDetailBase::Initialize() {
    // SetData calls Initialize each time, so this guard keeps the timer, the directing component,
    // the tooltip and the button handlers from being added twice.
    if (_isInitialize) return;
    // Only the default. Page kinds with another prefab replace it after this method returns, and
    // the guard above keeps later calls from resetting it.
    _eventShopPackPrefabPath = EVENT_SHOP_PACK;
    _parts = TREE::GetChildList<engine::GameObject>(&gameObject());
    _backgroundTexture = PagePart<engine::UITexture>(_parts, Parts::kBackgroundTexture);
    _titleLabel = PagePart<engine::UILabel>(_parts, Parts::kTitleLabel);
    _durationLabel = PagePart<engine::UILabel>(_parts, Parts::kDurationLabel);
    _availableTimerLabel = PagePart<engine::UILabel>(_parts, Parts::kAvailableTimer);
    engine::GameObject* listParent = PagePart<engine::GameObject>(_parts, Parts::kEventShopPackListParent);
    _packGrid = listParent ? listParent->GetComponentInChildren<engine::UIGrid>(true) : nullptr;
    // New packs are created under the grid itself, or straight under the list parent if it holds
    // no grid.
    _packGridObject = _packGrid ? &_packGrid->gameObject() : listParent;
    // Callbacks hold this Ref and test it before use, since a button, timer or popup may fire
    // after the page is gone.
    engine::Ref<EventShopPopupDetailBase> self(this);
    // Attaches a page method to the button on an object. A missing object or button is skipped, so
    // prefabs may leave these parts out.
    auto bind = [self](engine::GameObject* object, void (EventShopPopupDetailBase::*handler)()) {
        auto* button = object ? object->GetComponent<engine::UIButton>() : nullptr;
        if (button)
            button->onClick.Add([self, handler] {
                if (self) (self.get()->*handler)();
            });
    };

    _emoticonPreviewParent = PagePart<engine::GameObject>(_parts, Parts::kEmoticonPreviewParent);
    if (_emoticonPreviewParent) {
        const auto preview = TREE::GetChildList<engine::GameObject>(_emoticonPreviewParent);
        _emoticonMenu = PagePart<EmoticonMenu>(preview, EmoticonUIParts::kEmoticonMenu);
        _emoticonDetailHolder = PagePart<engine::GameObject>(preview, EmoticonUIParts::kEmoticonDetail);
        if (_emoticonMenu)
            _emoticonMenu->SetEmoticonButtonClickAction([self](int index) {
                if (self) self->EmoticonClick(index);
            });
        // The preview's parent is itself the close button, so a press on it ends the preview. The
        // tooltip parent below works the same way.
        bind(_emoticonPreviewParent, &EventShopPopupDetailBase::CloseEmoticonPreview);
    }
    _packDetailTooltipParent = PagePart<engine::GameObject>(_parts, Parts::kPackDetailTooltipParent);
    if (_packDetailTooltipParent) {
        _packDetailTooltipParent->SetActive(false);
        if (engine::GameObject* created = ResourceLoader::CreatePrefab(PACK_DETAIL_TOOLTIP_PATH, _packDetailTooltipParent, false)) {
            created->SetLocalPosition({-100, 0, 0});
            _packDetailInfoTooltip = created->GetComponent<BoosterPackDetailInfoTooltip>();
        }
        bind(_packDetailTooltipParent, &EventShopPopupDetailBase::ClosePackDetailTooltip);
    }
    bind(PagePart<engine::GameObject>(_parts, Parts::kTermsButton), &EventShopPopupDetailBase::OpenShopTermsLink);

    _availableTimer = gameObject().AddComponent<KROVTimer>();
    _availableTimer->SetTimerAction([self](TimeSpan span) {
        if (self) self->AvailableTimerAction(span);
    });
    // The page does not handle the end of the event itself: it passes it on to the action the
    // popup has set, if there is one.
    _availableTimer->SetTimeEndAction([self] {
        if (self) self->AvailableTimeEndAction();
    });
    _productDirectingComponent = gameObject().AddComponent<ProductDirectingComponent>();
    _isInitialize = true;
}

// A null event is logged and leaves the page showing what it had.
void EventShopPopupDetailBase::SetData(const EventData* eventData) {
    if (!eventData) {
        Debug::Log("[EventShopPopupDetailBase] SetData, eventData is null");
        return;
    }
    Initialize();
    // The page keeps its own copy, so the caller's event need not outlive this call.
    _eventShopData = std::make_unique<EventData>(*eventData);
    _eventShopTableData = TableEventShop::GetData(eventData->increase());
    SetUI();
    // Last: a shop already over hands the popup its rebuild, which may set
    // this page again.
    _availableTimer->StartTimer(Util::ConvertUnixTimeToDateTime(_eventShopData->endTime()), 0);
}

void EventShopPopupDetailBase::Refresh() {
    if (!_eventShopData) return;
    // SetData replaces _eventShopData and still reads its argument afterwards, so passing the
    // stored event itself would leave it reading freed memory. The local copy lives until SetData
    // returns.
    const EventData kept = *_eventShopData;
    SetData(&kept);
}

// Redraws everything from the stored event and table row. Without a table row, the background,
// title and packs are left out, but the dates are still written.
void EventShopPopupDetailBase::SetUI() {
    if (_eventShopTableData) {
        const TableEventShopData& row = *_eventShopTableData;
        if (_backgroundTexture)
            grantview::Show(_backgroundTexture,
                            grantview::LoadTexture(_backgroundTexture, row.eventImageRoute() + row.eventBackGround()));
        grantview::SetText(_titleLabel, row.eventDescriptionText());
    }
    if (_eventShopData)
        grantview::SetText(_durationLabel,
                           KROVUtil::GetDateTermString(Util::ConvertUnixTimeToDateTime(_eventShopData->startTime()),
                                                       Util::ConvertUnixTimeToDateTime(_eventShopData->endTime())));
    // Must come before the list is filled: GetEventShopPack only takes hidden slots, so skipping
    // this would add new ones at each redraw.
    SetAllEventShopPackActive(false);
    SetEventShopItemPackList();
    // Runs after the packs are shown or hidden, so that the grid lays out the final set.
    if (_packGrid) _packGrid->Reposition();
    ClosePackDetailTooltip();
    CloseEmoticonPreview();
    if (_setProbabilityButtonActiveAction)
        _setProbabilityButtonActiveAction(_eventShopTableData && _eventShopTableData->probabilityButton() != -1);
}

// Packs that can still be bought come first, sold-out ones after them, each group in table order.
// With packs 11, 12 and 13 and only 12 sold out, the page shows 11, 13, 12.
void EventShopPopupDetailBase::SetEventShopItemPackList() {
    if (!_eventShopTableData) return;
    std::vector<const TableShopItemPackData*> buyable;
    std::vector<const TableShopItemPackData*> soldOut;
    for (int no : _eventShopTableData->itemInfoList()) {
        const TableShopItemPackData* row = TableShopItemPack::GetData(no);
        // A number without a table row is passed over and the rest are still shown.
        if (!row) continue;
        const auto record = StorageShop::instance().GetEventShopItemPackData(no);
        (KROVUtil::IsSoldOutShopItemPack(record.get(), *row) ? soldOut : buyable).push_back(row);
    }
    buyable.insert(buyable.end(), soldOut.begin(), soldOut.end());
    const TapjoyHelper* offerwall = TapjoyHelper::instance();
    // Asked once for the whole list. No helper counts as no offerwall, which hides the offerwall
    // packs.
    const bool isOfferwallAble = offerwall && offerwall->isAbleTapjoy();
    for (const TableShopItemPackData* row : buyable) ShowPack(row, isOfferwallAble);
}

void EventShopPopupDetailBase::ShowPack(const TableShopItemPackData* row, bool isOfferwallAble) {
    EventShopPack* pack = GetEventShopPack();
    if (!pack) return;
    // isTapjoyItem below depends on this data, so the order cannot be swapped.
    pack->SetItemData(row, ShopSaleType::kNone);
    if (pack->isTapjoyItem() && !isOfferwallAble) {
        // A slot just created from the prefab may be active already. Hiding it also leaves it free
        // for the next pack in the list.
        pack->gameObject().SetActive(false);
        return;
    }
    pack->SetUI();
    // Activating the slot marks it as taken; until then GetEventShopPack would hand it out again.
    pack->gameObject().SetActive(true);
}

// Returns the first hidden slot, or creates one when all are in use. The caller must activate it
// before asking for another. Null means that the prefab could not be created or has no
// EventShopPack.
EventShopPack* EventShopPopupDetailBase::GetEventShopPack() {
    for (EventShopPack* pack : _eventShopPackList)
        if (!pack->gameObject().activeSelf()) return pack;
    engine::GameObject* created = ResourceLoader::CreatePrefab(_eventShopPackPrefabPath, _packGridObject, false);
    EventShopPack* pack = created ? created->GetComponent<EventShopPack>() : nullptr;
    if (!pack) {
        Debug::LogErrorWithAdditionalData(
            "[EventShopPopupDetailBase] GetEventShopPack, tempGameObject is null. _eventShopPackPrefabPath= ",
            _eventShopPackPrefabPath);
        return nullptr;
    }
    pack->Initialize();
    engine::Ref<EventShopPopupDetailBase> self(this);
    engine::EventDelegate click([self] {
        if (self) self->ShopItemBaseClick();
    });
    pack->SetSlotEventDelegate(&click);
    // Slots are added here and not removed on a redraw, so the list grows to the largest number of
    // packs shown at once.
    _eventShopPackList.push_back(pack);
    return pack;
}

void EventShopPopupDetailBase::SetAllEventShopPackActive(bool isActive) {
    for (EventShopPack* pack : _eventShopPackList) pack->gameObject().SetActive(isActive);
}

// Follows the order of the slots. Hidden slots still hold the row of an earlier use, so the active
// test is needed to leave those out.
std::vector<int> EventShopPopupDetailBase::shownPackNumbers() const {
    std::vector<int> numbers;
    for (const EventShopPack* pack : _eventShopPackList)
        if (pack->gameObject().activeSelf() && pack->shopItemPackTableData())
            numbers.push_back(pack->shopItemPackTableData()->no());
    return numbers;
}

void EventShopPopupDetailBase::AvailableTimerAction(TimeSpan timeSpan) {
    grantview::SetText(_availableTimerLabel, KROVUtil::GetDisplayTimeString(timeSpan));
}

void EventShopPopupDetailBase::AvailableTimeEndAction() {
    if (_availableTimeEndAction) _availableTimeEndAction();
}

void EventShopPopupDetailBase::ShowRefusal(const std::string& message) const {
    KROVUtil::OnToastMessageAndEffectSound(message, std::string(QVConst::EFFECT_SOUND_PATH), std::string(QVConst::FAIL_SOUND));
}

// The tests run from sold out through cannot buy to disabled, and the first that applies picks the
// message. A pack that is both sold out and barred is therefore reported as sold out.
void EventShopPopupDetailBase::ShopItemBaseClick() {
    ShopItemBase* slot = ShopItemBase::current();
    if (!slot || !slot->shopItemPackTableData()) return;
    if (slot->isSoldOut()) {
        ShowRefusal(TableUIString::GetUIString(kSoldOutToastUIString));
        return;
    }
    if (slot->isCantBuy()) {
        // Only an EventShopPack carries its own reason; another kind of slot gets the general
        // text.
        const auto* pack = dynamic_cast<EventShopPack*>(slot);
        ShowRefusal(pack ? pack->cantBuyReason() : TableUIString::GetUIString(kCantBuyToastUIString));
        return;
    }
    if (slot->isDisable()) {
        ShowRefusal(TableUIString::GetUIString(kCantBuyToastUIString));
        return;
    }
    auto* popup = PopupBase::GetPopup<ShopBuyPackagePopup>(UIPopupNo::kShopBuyPackagePopup);
    if (!popup) return;
    popup->OpenPopup(true, false, true);
    popup->SetData(slot->shopItemPackTableData(), true, false);
    engine::Ref<EventShopPopupDetailBase> self(this);
    // The popup calls this when the player confirms, by which time the page may be gone; hence the
    // Ref.
    popup->SetAction([self](const ShopBuyItemData& data, bool isSpecial) {
        if (self) self->ShopBuyPackagePopupBuyButtonAction(data, isSpecial);
    });
}

// Hands the purchase on with the page's reactions as callbacks: disabling the item, playing the
// rewards, and the follow-up that page kinds can replace.
void EventShopPopupDetailBase::ShopBuyPackagePopupBuyButtonAction(const ShopBuyItemData& shopBuyItemData,
                                                                  bool isSpecialPackage) {
    engine::Ref<EventShopPopupDetailBase> self(this);
    PackagePurchase::Owner owner;
    owner.disableItem = [self](int no) {
        if (self) self->SetShopDisableItem(no);
    };
    owner.purchaseSuccess = [self](int no, const ProductList& products, const ProductList& fromPack) {
        if (self) self->PurchaseSuccess(no, products, fromPack);
    };
    owner.afterPurchase = [self] {
        if (self) self->ShopBuySuccessAction();
    };
    owner.opensEmptyItemBox = true;
    PackagePurchase::Buy(shopBuyItemData, true, isSpecialPackage, std::move(owner));
}

void EventShopPopupDetailBase::PurchaseSuccess(int shopItemPackTableNo, const ProductList& productDataList,
                                               const ProductList& productDataListFromPack) {
    ShopItemBase* slot = ShopItemBase::current();
    // The rewards start from the picture of the current slot, or from the zero position if there
    // is none. The closing callback captures nothing of the page and refreshes the top bar.
    _productDirectingComponent->StartDirecting(shopItemPackTableNo, productDataList, productDataListFromPack,
                                               slot ? slot->GetImageWorldPosition() : engine::Vec3{}, [] {
                                                   GrantTopBarLink::RefreshAll::Call();
                                               });
}

// Redrawing reads the purchase records again, so a pack that has just sold out moves behind the
// others.
void EventShopPopupDetailBase::ShopBuySuccessAction() { Refresh(); }

void EventShopPopupDetailBase::NotifyBuySuccess() const {
    if (_buySuccessAction) _buySuccessAction();
}

void EventShopPopupDetailBase::SetShopDisableItem(int shopItemPackTableNo) {
    // Stored before the message opens, so the redraw that follows the message already finds the
    // item disabled.
    StorageShop::instance().SetShopDisableItem(shopItemPackTableNo);
    engine::Ref<EventShopPopupDetailBase> self(this);
    GlobalMessagePopup::instance().OpenPopup(GlobalMessagePopup::PopupType::Yes,
                                             TableUIString::GetUIString(kDisabledTitleUIString),
                                             TableUIString::GetUIString(kCantBuyToastUIString), {}, [self] {
                                                 if (self) self->Refresh();
                                             });
}

const TableShopItemData* EventShopPopupDetailBase::GetPackShopItemTableData() const {
    // The empty test matters because front() on an empty vector is undefined. Page kinds may take
    // the row from elsewhere, as the first-purchase page does.
    if (!_eventShopTableData || _eventShopTableData->itemInfoList().empty()) return nullptr;
    return TableShopItem::GetData(_eventShopTableData->itemInfoList().front());
}

// Chooses the preview by the kind of reward: a tooltip for packs, the card popup for cards and
// specials, the preview for emoticons. Other kinds do nothing.
void EventShopPopupDetailBase::RewardIconClickAction() {
    const TableShopItemData* row = GetPackShopItemTableData();
    if (!row) return;
    const WealthType kind = row->wealthType();
    if (KROVUtil::IsPack(kind)) {
        if (!_packDetailInfoTooltip || !_packDetailTooltipParent) return;
        // A fixed tier in the row takes precedence; LadderTier::NONE means the contents depend on
        // the player's own tier.
        _packDetailInfoTooltip->SetData(row->no(), row->itemFixedTier() != LadderTier::NONE ? row->itemFixedTier() : PageUserTier());
        _packDetailTooltipParent->SetActive(true);
        engine::GameObject* pressed = engine::UIButton::current() ? &engine::UIButton::current()->gameObject() : nullptr;
        // The tooltip is already open here. Without a pressed button it simply stays where it was
        // last placed.
        if (!pressed) return;
        const int width = engine::Engine::Current().screen().width();
        const engine::Vec2 onScreen = engine::UICamera::WorldToScreenPoint(pressed->position());
        engine::GameObject& tooltip = _packDetailInfoTooltip->gameObject();
        // A press in the right half moves the tooltip left by a third of the screen. At a width of
        // 1200, a press at x 900 puts it at 500, while one at exactly 600 is not past the middle
        // and keeps the button's position.
        if (onScreen.x > static_cast<float>(width / 2))
            tooltip.SetPosition(engine::UICamera::ScreenToWorldPoint({onScreen.x - width / 3.0f, onScreen.y}));
        else
            tooltip.SetPosition(pressed->position());
        return;
    }
    if (kind == WealthType::Card || kind == WealthType::Special) {
        OpenCardInfo(row->wealthValue(), 1, false);
        return;
    }
    if (kind == WealthType::Emoticon) OpenEmoticonPreivew(row->wealthValue());
}

void EventShopPopupDetailBase::OpenEmoticonPreivew(int emoticonTableNo) {
    if (!_emoticonPreviewParent) return;
    // Hides the enlarged player of the previous emoticon, which would otherwise show until the
    // next press.
    grantview::Show(_emoticonDetailHolder, false);
    const TableEmoticonData* row = TableEmoticon::GetData(emoticonTableNo);
    if (!row) return;
    _emoticonPreviewParent->SetActive(true);
    if (_emoticonMenu) _emoticonMenu->SetUp(row, true);
    // The previous player is destroyed and its Ref cleared before the new prefab is loaded, so a
    // failed load leaves no old emoticon behind for EmoticonClick to play.
    if (_emoticonDetail) engine::Engine::Current().Destroy(&_emoticonDetail->gameObject());
    _emoticonDetail.reset();
    engine::GameObject* created = ResourceLoader::CreatePrefab(std::string(QVConst::EMOTICON_PATH) + row->baseResourceName(),
                                                               _emoticonDetailHolder, true);
    auto* detail = created ? created->GetComponent<EmoticonDetailComponent>() : nullptr;
    if (!detail) return;
    // The emoticon templates are stored hidden; the hidden holder keeps it out of sight.
    created->SetActive(true);
    _emoticonDetail = engine::Ref<EmoticonDetailComponent>(detail);
    detail->SetUp(false, true, -1);
    engine::Ref<EventShopPopupDetailBase> self(this);
    // When the animation stops, only the holder is hidden; the preview itself stays open for
    // another choice.
    detail->SetStopAnimationAction([self] {
        if (self) self->EmoticonAnimationEnd();
    });
}

// Plays the chosen emoticon enlarged over its button. The holder is hidden first, so any early
// return below leaves nothing showing.
void EventShopPopupDetailBase::EmoticonClick(int emoticonIndex) {
    if (!_emoticonPreviewParent) return;
    grantview::Show(_emoticonDetailHolder, false);
    const TableEmoticonData* row = _emoticonMenu ? _emoticonMenu->emoticonTableData() : nullptr;
    engine::GameObject* button = _emoticonMenu ? _emoticonMenu->GetEmoticonButtonTransform(emoticonIndex) : nullptr;
    if (!row || !button || !_emoticonDetailHolder || !_emoticonDetail) return;
    const engine::Vec3 scale = button->localScale();
    // Three times the button's own scale: a button at 0.5 gives a holder at 1.5.
    _emoticonDetailHolder->SetLocalScale({scale.x * 3, scale.y * 3, scale.z * 3});
    _emoticonDetailHolder->SetPosition(button->position());
    const auto& names = row->resourceNameList();
    // The index comes from the menu and is checked against the row's names before it is used to
    // read one.
    if (emoticonIndex < 0 || emoticonIndex >= static_cast<int>(names.size())) return;
    // Shown first: the player's 2.6 s stop cannot start on a hidden object.
    _emoticonDetailHolder->SetActive(true);
    // The list holds base names and the player is given the name with an underscore added, so an
    // entry "smile" is played as "smile_".
    _emoticonDetail->PlayAnimation(names[emoticonIndex] + "_", true);
}

void EventShopPopupDetailBase::EmoticonAnimationEnd() { grantview::Show(_emoticonDetailHolder, false); }

void EventShopPopupDetailBase::CloseEmoticonPreview() { grantview::Show(_emoticonPreviewParent, false); }

void EventShopPopupDetailBase::SetEmoticonUIPosition(const engine::GameObject& parentTransform,
                                                     engine::Vec3 additionalPosition) {
    if (!_emoticonPreviewParent) return;
    // The world position is set first, then the offset is added in local units. If the parent's
    // place comes out as local (20, 30, 0), an offset of (0, 100, 0) gives (20, 130, 0).
    _emoticonPreviewParent->SetPosition(parentTransform.position());
    const engine::Vec3 local = _emoticonPreviewParent->localPosition();
    _emoticonPreviewParent->SetLocalPosition(
        {local.x + additionalPosition.x, local.y + additionalPosition.y, local.z + additionalPosition.z});
}

void EventShopPopupDetailBase::ClosePackDetailTooltip() { grantview::Show(_packDetailTooltipParent, false); }

// The same shop terms as the shop view's, in the current language.
void EventShopPopupDetailBase::OpenShopTermsLink() { ShopView::OpenShopTermsLink(); }

// ---- Page kinds ----

void EventShopPopupDetailShopButton::Initialize() {
    EventShopPopupDetailBase::Initialize();
    if (engine::GameObject* list = PartOf<engine::GameObject>(_parts, static_cast<int>(Parts::kEventShopPackListParent)))
        _scrollViewOriginPosition = list->localPosition();
}

void EventShopPopupDetailShopButton::SetUI() {
    EventShopPopupDetailBase::SetUI();
    // A redraw brings a scrolled list back to its remembered place with a spring movement, not a
    // jump.
    if (engine::GameObject* list = PartOf<engine::GameObject>(_parts, static_cast<int>(Parts::kEventShopPackListParent)))
        engine::SpringPanel::Begin(*list, _scrollViewOriginPosition, kSpringStrength);
}

void EventShopPopupDetailShopOneImageThreeString::Initialize() {
    EventShopPopupDetailBase::Initialize();
    // Set after the base call, which writes the default path the first time. It only affects slots
    // created later, and none exist before the first SetUI.
    SetEventShopPackPrefabPath(EVENT_SHOP_PACK_ONE_IMAGE_THREE_STRING);
}

void EventShopPopupDetailShopOneImageThreeString::SetUI() {
    EventShopPopupDetailBase::SetUI();
    // The base SetUI has just drawn the slots again, so the label has to be switched off after it,
    // on every redraw.
    for (EventShopPack* pack : _eventShopPackList) pack->DeactiveLimitCountLabel();
}

void EventShopPopupDetailShopArenaPass::Initialize() {
    EventShopPopupDetailBase::Initialize();
    SetEventShopPackPrefabPath(EVENT_SHOP_PACK_ARENA_PASS);
    _moveButton = PartOf<engine::GameObject>(_parts, static_cast<int>(ArenaPassParts::kMoveButton));
    engine::Ref<EventShopPopupDetailShopArenaPass> self(this);
    if (auto* button = _moveButton ? _moveButton->GetComponent<engine::UIButton>() : nullptr)
        button->onClick.Add([self] {
            if (self) self->MoveButtonClick();
        });
}

void EventShopPopupDetailShopArenaPass::SetUI() {
    EventShopPopupDetailBase::SetUI();
    const EventShopArenaPassMenu* menu = EventShopArenaPassMenu::Installed();
    // With no menu installed, the arena pass page counts as closed. The result is kept because
    // ShopItemBaseClick relies on it.
    _isArenaPassPageOpen = menu && menu->IsArenaPassPageOpen();
    for (EventShopPack* pack : _eventShopPackList) {
        pack->DeactiveLimitCountLabel();
        pack->SetWealthButtonActive(_isArenaPassPageOpen);
    }
    // The popup's button grid and the move button are shown only while the arena pass page is
    // closed; once it is open, the packs can be bought here.
    if (auto* popup = EventShopPopup::Find()) popup->SetEventShopButtonGridActive(!_isArenaPassPageOpen);
    grantview::Show(_moveButton, !_isArenaPassPageOpen);
}

void EventShopPopupDetailShopArenaPass::ShopItemBaseClick() {
    // While the arena pass page is closed, a press on a pack is dropped without a message; the
    // move button is the way on.
    if (_isArenaPassPageOpen) EventShopPopupDetailBase::ShopItemBaseClick();
}

// Replaces the base redraw: this page tells its owner of the purchase and leaves the update to it.
void EventShopPopupDetailShopArenaPass::ShopBuySuccessAction() { NotifyBuySuccess(); }

void EventShopPopupDetailShopArenaPass::MoveButtonClick() {
    if (EventShopArenaPassMenu* menu = EventShopArenaPassMenu::Installed(); menu && menu->HasMainView()) {
        // The first guides would otherwise cover the arena pass page this jumps to.
        for (int softTutorialNo = 1; softTutorialNo <= kArenaPassSoftTutorialCount; ++softTutorialNo)
            if (!KROVUtil::IsShownSoftTutorial(softTutorialNo)) KROVUtil::SetSoftTutorialFlag(softTutorialNo);
        if (!menu->IsArenaPassPageOpen()) menu->OpenArenaPassMenuPage();
    }
    // The popup closes even when no menu could be opened.
    if (auto* popup = EventShopPopup::Find(); popup && popup->isOpen()) popup->ClosePopup();
}

void EventShopPopupDetailFirstPurchase::Initialize() {
    EventShopPopupDetailBase::Initialize();
    SetEventShopPackPrefabPath(EVENT_SHOP_PACK);
}

void EventShopPopupDetailFirstPurchase::GiveTileActions(EventShopPack* pack) {
    // Other kinds of pack have no tiles, so the cast turns the call into a no-op for them.
    auto* first = dynamic_cast<EventShopPackFirstPurchase*>(pack);
    if (!first) return;
    engine::Ref<EventShopPopupDetailFirstPurchase> self(this);
    first->SetClickEvents(
        [self](ProductItemInfo* item) {
            if (self) self->ProductItemClick(item);
        },
        [self](ProductItemInfo* item) {
            if (self) self->ProductItemTooltipButtonClick(item);
        });
}

// Shows a single pack: the first with purchases left, or the last valid one when all are used up.
// With three packs limited to one purchase each, buying the first brings up the second; after all
// three are bought, the third stays on show.
void EventShopPopupDetailFirstPurchase::SetEventShopItemPackList() {
    if (!eventShopTableData() || eventShopTableData()->itemInfoList().empty()) return;
    const TableShopItemPackData* shown = nullptr;
    for (int no : eventShopTableData()->itemInfoList()) {
        const TableShopItemPackData* row = TableShopItemPack::GetData(no);
        if (!row) continue;
        // Set before the limit is tested, so that the last valid row remains when the loop ends
        // without a break.
        shown = row;
        const auto record = StorageShop::instance().GetEventShopItemPackData(no);
        // No record means that the pack has not been bought yet.
        if (!record || record->buyCount() < row->repeatCount()) break;
    }
    if (!shown) return;
    EventShopPack* pack = GetEventShopPack();
    if (!pack) return;
    pack->SetItemData(shown, ShopSaleType::kNone);
    // Given before SetUI so that the actions are in place when the slot draws its tiles.
    GiveTileActions(pack);
    pack->SetUI();
    pack->gameObject().SetActive(true);
}

void EventShopPopupDetailFirstPurchase::SetUI() {
    EventShopPopupDetailBase::SetUI();
    // Covers slots from earlier draws as well; setting the same actions again replaces them.
    for (EventShopPack* pack : _eventShopPackList) GiveTileActions(pack);
}

void EventShopPopupDetailFirstPurchase::ProductItemTooltipButtonClick(ProductItemInfo* item) {
    if (!item) return;
    // Must come first: RewardIconClickAction gets its row through GetPackShopItemTableData, which
    // reads the current tile.
    EventShopPackFirstPurchase::SetCurrentProductItem(item);
    // Places the emoticon preview 100 local units above the tile before it is opened.
    if (item->isEmoticon()) SetEmoticonUIPosition(item->gameObject(), {0, 100, 0});
    if (item->isEmoticon() || item->isPack()) RewardIconClickAction();
}

const TableShopItemData* EventShopPopupDetailFirstPurchase::GetPackShopItemTableData() const {
    const ProductItemInfo* item = EventShopPackFirstPurchase::currentProductItem();
    // Cards give null here because ProductItemClick handles them; only packs and emoticons go
    // through RewardIconClickAction.
    if (!item || !item->shopItemTableData() || !(item->isPack() || item->isEmoticon())) return nullptr;
    return item->shopItemTableData();
}

void EventShopPopupDetailFirstPurchase::ProductItemClick(ProductItemInfo* item) {
    if (!item) return;
    // Recorded for any tile, even one that is not a card and so opens nothing.
    EventShopPackFirstPurchase::SetCurrentProductItem(item);
    if (!item->isCard() || !item->shopItemTableData()) return;
    const TableCardData* card = TableCard::GetData(item->shopItemTableData()->wealthValue());
    if (!card) return;
    // The card is shown at the level GetUILevelToCardLevel gives for displayed level 10 and its
    // rarity, in a separate popup. A card reached through RewardIconClickAction is shown at level
    // 1 instead.
    OpenCardInfo(card->no(), KROVUtil::GetUILevelToCardLevel(card->rarity(), 10), true);
}

}  // namespace krov
