/*
 * Runs an emoticon picker with two views in one popup: a paged grid of icons and a detail view for
 * one emoticon with equip, buy and preview. Opening the popup builds the row list, owned rows
 * first, and each icon is handed a row and two callbacks that lead back into the popup. Ownership
 * and the equipped emoticon are read from StorageUser on each redraw, so storage has to be updated
 * before a view is refreshed. The detail view keeps its current row and that row's shop pack,
 * which the buy, equip and preview handlers read when clicked. Server replies and other popups
 * call back through an engine::Ref, so a late answer does nothing once this popup is gone.
 */
#include "shop/PackagePurchase.h"
#include "social/emoticons/EmoticonSelectPopup.h"

#include <string>

#include "engine/Engine.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Widgets.h"
#include "framework/Debug.h"
#include "framework/GlobalMessagePopup.h"
#include "framework/QVConst.h"
#include "framework/QVPlayerPrefs.h"
#include "framework/ResourceLoader.h"
#include "framework/TREE.h"
#include "framework/TextFormat.h"
#include "framework/Util.h"
#include "framework/enums/WealthType.h"
#include "lobby/login/LoginServices.h"
#include "lobby/topbar/FixedUI.h"
#include "net/http/GameInfoNetManager.h"
#include "net/http/GameRequestSender.h"
#include "rules/Feedback.h"
#include "rules/ShopPackRules.h"
#include "shop/GrantNoticePopups.h"
#include "shop/ShopBuyPopups.h"
#include "widgets/EmoticonMenu.h"
#include "state/StorageShop.h"
#include "state/StorageUser.h"
#include "state/records/shop/ShopBuyItemData.h"
#include "state/records/social/EmoticonData.h"
#include "tables/core/TableUIString.h"
#include "tables/economy/TableEmoticon.h"
#include "tables/economy/TableShopItemPack.h"
#include "tables/indexes/SettingsIndexes.h"
#include "widgets/ToastMessage.h"
#include "wire/http/HTTPRequest.h"
#include "wire/http/HTTPResponse.h"

namespace krov {

namespace {
constexpr int kNotOwnedText = 733;
constexpr int kAlreadyUsedText = 732;
constexpr int kNotAvailableText = 937;
constexpr int kEquipTitleText = 570;
constexpr int kEquipQuestionText = 482;
constexpr int kFreeText = 461;
constexpr int kBoughtText = 459;
constexpr int kDisabledTitleText = 405;
constexpr float kToastTime = 0.75f;
const engine::Color kNotOwnedTint{0.5f, 0.5f, 0.5f, 1};
const engine::Color kShortColor{1, 0, 0, 1};

// Accepts null, so a part that the layout does not have is skipped and callers need no check of
// their own.
void Show(engine::GameObject* object, bool isActive) {
    if (object) object->SetActive(isActive);
}

void FailureToast(int textNo) {
    KROVUtil::OnToastMessageAndEffectSound(TableUIString::GetUIString(textNo), std::string(QVConst::EFFECT_SOUND_PATH),
                                           std::string(QVConst::FAIL_SOUND));
}

void PlaySuccessSound() {
    ResourceLoader::PlayEffectSound(std::string(QVConst::EFFECT_SOUND_PATH), std::string(QVConst::SUCCESS_SOUND), false,
                                    1, 0, 0, 1);
}

// A link of -1 marks an emoticon with no shop pack and gives null. IsBuyable and IsLocked both
// take that null, and the purchase path returns early on it.
const TableShopItemPackData* ShopRowOf(const TableEmoticonData& row) {
    return row.shopItemLink() == -1 ? nullptr : EmoticonSelectPopup::GetEmoticonTableData(row.shopItemLink());
}

// A count of 1 or more can be bought and a count of 0 is locked. A negative count is neither, so
// such an icon gets no buy button and no lock either.
bool IsBuyable(const TableShopItemPackData* pack) { return pack && pack->repeatCount() > 0; }

// Sold out or never sold.
bool IsLocked(const TableShopItemPackData* pack) { return !pack || pack->repeatCount() == 0; }

// The user number is part of the key, so accounts that share a device each keep their own flag.
std::string NewEmoticonKey() { return QVConst::UserKey(QVConst::NEW_EMOTICON, StorageUser::instance().userNo()); }

void RefreshTopBar() {
    if (FixedUI* topBar = FixedUI::instance()) topBar->UpdateUIData();
}

// Does nothing when the object is null or has no UIButton. Handlers are added, not replaced, so
// binding the same button twice would run its action twice per click.
void BindClick(engine::GameObject* object, std::function<void()> action) {
    if (auto* button = object ? object->GetComponent<engine::UIButton>() : nullptr) button->onClick.Add(std::move(action));
}
}  // namespace

// --- EmoticonSelectIcon ---

void EmoticonSelectIcon::Bind() {
    // SetEmoticons calls this on each redraw. Without the guard every page turn would add another
    // set of click handlers. The handlers read the icon's fields when clicked, so they stay right
    // when the icon is given another row.
    if (_isInitialize) return;
    _isInitialize = true;
    const auto parts = TREE::GetChildList<engine::GameObject>(&gameObject());
    _emoticonMainIcon = gameObject().GetComponent<engine::UISprite>();
    _backgroundSprite = PartOf<engine::UISprite>(parts, static_cast<int>(Parts::kBG));
    _infoButton = PartOf<engine::GameObject>(parts, static_cast<int>(Parts::kInfo));
    _buyButton = PartOf<engine::GameObject>(parts, static_cast<int>(Parts::kBuy));
    _apply = PartOf<engine::GameObject>(parts, static_cast<int>(Parts::kApply));
    _locked = PartOf<engine::GameObject>(parts, static_cast<int>(Parts::kLocked));
    BindClick(&gameObject(), [this] { SelectEmoticon(); });
    BindClick(_infoButton, [this] { InfoButtonClick(); });
    // The buy button on an icon does not buy directly. It opens the same detail view as the info
    // button, and the purchase starts from there.
    BindClick(_buyButton, [this] { InfoButtonClick(); });
}

// Any part without a case of its own, kBG included, answers with the background's object, or null
// if there is none.
const engine::GameObject* EmoticonSelectIcon::part(Parts no) const {
    switch (no) {
        case Parts::kInfo: return _infoButton;
        case Parts::kBuy: return _buyButton;
        case Parts::kApply: return _apply;
        case Parts::kLocked: return _locked;
        default: return _backgroundSprite ? &_backgroundSprite->gameObject() : nullptr;
    }
}

// A null row hides the icon and leaves its earlier data untouched. Otherwise the row is bound and
// the owned and applied flags are worked out from StorageUser. Those flags are a snapshot:
// SelectEmoticon and SetButtons use them, so the icon must be set again after a purchase or an
// equip.
void EmoticonSelectIcon::SetEmoticons(const TableEmoticonData* row, SetAction endAction, SetAction infoButtonClickAction) {
    gameObject().SetActive(row != nullptr);
    if (!row) return;
    Bind();
    _tableData = row;
    _endAction = std::move(endAction);
    _infoButtonClickAction = std::move(infoButtonClickAction);
    _tablePackData = ShopRowOf(*row);
    // This is the state for an icon used without SetButtons: the info button appears only if there
    // is something to call. SetButtons, when called afterwards, overrides it.
    Show(_infoButton, _infoButtonClickAction != nullptr);
    if (_emoticonMainIcon) _emoticonMainIcon->spriteName = row->titleEmotiocnResourceName();
    const StorageUser& user = StorageUser::instance();
    _isAppliedEmoticon = user.GetUsingEmoticonTableNo() == row->no();
    Show(_apply, _isAppliedEmoticon);
    _isAbleUse = user.HasEmoticon(row->no());
    SetColor(_isAbleUse ? engine::Color::White() : kNotOwnedTint);
    // The lock is for emoticons that are neither owned nor on sale. An owned one whose pack is
    // sold out shows no lock, because ownership is tested first.
    Show(_locked, !_isAbleUse && IsLocked(_tablePackData));
}

void EmoticonSelectIcon::SetEmoticons(int tableNo, SetAction endAction, SetAction infoButtonClickAction) {
    SetEmoticons(TableEmoticon::GetData(tableNo), std::move(endAction), std::move(infoButtonClickAction));
}

// Shows exactly one of the two buttons: buy for an emoticon on sale that is not owned, info in
// every other case. Call it after SetEmoticons, which fills in the pack and the ownership flag it
// reads.
void EmoticonSelectIcon::SetButtons() {
    const bool isBuyable = IsBuyable(_tablePackData);
    Show(_buyButton, isBuyable && !_isAbleUse);
    Show(_infoButton, !isBuyable || _isAbleUse);
}

void EmoticonSelectIcon::SetColor(engine::Color color) {
    if (_backgroundSprite) _backgroundSprite->color = color;
    if (_emoticonMainIcon) _emoticonMainIcon->color = color;
}

void EmoticonSelectIcon::SelectEmoticon() {
    // The order decides the message: an emoticon that is not owned is refused first, then one
    // already in use gets a plain toast. Only an owned, unused one reaches the callback.
    if (!_isAbleUse) return FailureToast(kNotOwnedText);
    if (_isAppliedEmoticon) {
        ToastMessage::SetMessage(TableUIString::GetUIString(kAlreadyUsedText), kToastTime, 0);
        return;
    }
    if (_endAction) _endAction(_tableData);
}

void EmoticonSelectIcon::InfoButtonClick() {
    if (_infoButtonClickAction) _infoButtonClickAction(_tableData);
}

// --- EmoticonSelectPopup ---

void EmoticonSelectPopup::OnInitialize() {
    if ((_listParent = GetPart<engine::GameObject>(Parts::kEmoticonListParent))) {
        // The child list pairs part numbers with icons, while pages must fill in on-screen order,
        // so the children are walked and matched to their icons. Children without an icon are left
        // out. The resulting length of _emoticonList is the page size used everywhere else.
        const auto numbered = TREE::GetChildList<EmoticonSelectIcon>(_listParent);
        // The page's icons in sibling order.
        for (engine::GameObject* child : _listParent->children())
            for (const auto& [no, icon] : numbered)
                if (&icon->gameObject() == child) _emoticonList.push_back(icon);
    }
    _detailParent = GetPart<engine::GameObject>(Parts::kEmoticonDetailParent);
    _detailParts = TREE::GetChildList<engine::GameObject>(_detailParent);
    const auto terms = TREE::GetChildList<engine::GameObject>(GetPart<engine::GameObject>(Parts::kTermsUI));
    BindClick(PartOf<engine::GameObject>(terms, static_cast<int>(TermsParts::kTermsButton)), [] {
        SystemBrowser::OpenPage(TableCustomDataManager::SettingLanguageData::kShoppingTerms);
    });
    BindClick(GetPart<engine::GameObject>(Parts::kLeftBtn), [this] { PageButtonClick(-1); });
    BindClick(GetPart<engine::GameObject>(Parts::kRightBtn), [this] { PageButtonClick(1); });
    if (engine::GameObject* menuParent = detailPart(EmoticonDetailParts::kMenuParent)) {
        // The menu component is created here rather than taken from the layout, and it reports
        // clicks as an index into the current row's resource names.
        _detailMenu = menuParent->AddComponent<EmoticonMenu>();
        _detailMenu->SetEmoticonButtonClickAction([this](int index) { PreviewEmoticon(index); });
    }
    Show(_animationParent = detailPart(EmoticonDetailParts::kDetailAnimationParent), false);
    // The lambdas read the current pack and row at click time, so these buttons are bound once and
    // still act on whichever emoticon the detail view shows.
    BindClick(detailPart(EmoticonDetailParts::kBuyCurrentButton), [this] { PurchaseEmoticon(_currentEmoticonShopTableData); });
    BindClick(detailPart(EmoticonDetailParts::kChangeEmoticonButton),
              [this] { ChangeEmoticonButtonClick(_currentInfoEmoticonTableData); });
    BindClick(detailPart(EmoticonDetailParts::kAppliedButton), [] { FailureToast(kAlreadyUsedText); });
    BindClick(detailPart(EmoticonDetailParts::kLockedButton), [] { FailureToast(kNotAvailableText); });
}

engine::GameObject* EmoticonSelectPopup::detailPart(EmoticonDetailParts no) const {
    return PartOf<engine::GameObject>(_detailParts, static_cast<int>(no));
}

// Rebuilds the row list and starts from the first page. The order is fixed until the next opening,
// so an emoticon bought meanwhile keeps its place in the grid and only its look changes.
void EmoticonSelectPopup::OpenPopup(bool isIndependent, bool isFadeDirecting, bool isScaleDirecitng) {
    PopupBase::OpenPopup(isIndependent, isFadeDirecting, isScaleDirecitng);
    _currentPageNo = 0;
    std::vector<const TableEmoticonData*> owned, others;
    const StorageUser& user = StorageUser::instance();
    for (const auto& [no, row] : TableEmoticon::GetSheet()) {
        const bool isOwned = user.HasEmoticon(no);
        // A row with a negative use type is listed only for a user who already owns it.
        if (row->emoticonUseType() < 0 && !isOwned) continue;
        (isOwned ? owned : others).push_back(row.get());
    }
    _userEmoticonTableDataList = owned;
    _userEmoticonTableDataList.insert(_userEmoticonTableDataList.end(), others.begin(), others.end());
    const int pageSize = static_cast<int>(_emoticonList.size());
    // The highest page index, counted from 0. With 6 icons, 12 rows give 11 / 6 = 1, so two pages,
    // and 13 rows give 12 / 6 = 2, so three. The checks avoid dividing by zero when there are no
    // icons and keep the result from going below 0 when there are no rows, since PageButtonClick
    // uses it as the upper bound of a clamp.
    _maxPageNo = pageSize > 0 && !_userEmoticonTableDataList.empty()
                     ? (static_cast<int>(_userEmoticonTableDataList.size()) - 1) / pageSize
                     : 0;
    SetData();
    QVPlayerPrefs::SetBool(NewEmoticonKey(), false);
}

// Works as a step back: with the detail view open, the first call only returns to the grid, and
// the next one closes the popup.
void EmoticonSelectPopup::ClosePopup() {
    if (_isEmoticonDetailOpen) {
        SetEmoticonDetailOpen(false);
        return;
    }
    RefreshTopBar();
    PopupBase::ClosePopup();
}

// The detail state is set last because opening it hides the page arrows that SetPageButton may
// just have shown.
void EmoticonSelectPopup::SetData(bool openDetail) {
    SetPageButton();
    SetEmoticonSelectIcons();
    SetEmoticonDetailOpen(openDetail);
}

void EmoticonSelectPopup::SetPageButton() {
    Show(GetPart<engine::GameObject>(Parts::kLeftBtn), _currentPageNo > 0);
    Show(GetPart<engine::GameObject>(Parts::kRightBtn), _currentPageNo < _maxPageNo);
}

void EmoticonSelectPopup::PageButtonClick(int step) {
    // Clamping keeps the page in range even if a click arrives for a step that no longer exists:
    // on page 0, a step of -1 stays at 0.
    _currentPageNo = std::clamp(_currentPageNo + step, 0, _maxPageNo);
    SetData();
}

void EmoticonSelectPopup::SetEmoticonSelectIcons() {
    // All icons are hidden first, since the last page may not fill them all. With 6 icons and 14
    // rows, page 2 starts at row 12, fills two icons and leaves four hidden. SetEmoticons shows an
    // icon again when it gets a row.
    for (EmoticonSelectIcon* icon : _emoticonList) icon->gameObject().SetActive(false);
    const size_t first = static_cast<size_t>(_currentPageNo) * _emoticonList.size();
    for (size_t i = 0; i < _emoticonList.size() && first + i < _userEmoticonTableDataList.size(); ++i) {
        _emoticonList[i]->SetEmoticons(
            _userEmoticonTableDataList[first + i], [this](const TableEmoticonData* row) { ChangeEmoticonButtonClick(row); },
            [this](const TableEmoticonData* row) { EmoticonInfoButtonClick(row); });
        _emoticonList[i]->SetButtons();
    }
}

// Switches between grid and detail and stops any running preview either way. Closing also forgets
// the current row, while opening keeps it, which is why RefreshDetailView can redraw the same
// emoticon.
void EmoticonSelectPopup::SetEmoticonDetailOpen(bool isOpen) {
    _isEmoticonDetailOpen = isOpen;
    Show(_listParent, !isOpen);
    Show(_detailParent, isOpen);
    if (_emoticonDetailComponent) _emoticonDetailComponent->StopAnimation();
    if (isOpen) {
        Show(GetPart<engine::GameObject>(Parts::kLeftBtn), false);
        Show(GetPart<engine::GameObject>(Parts::kRightBtn), false);
    } else {
        SetPageButton();
        _currentInfoEmoticonTableData = nullptr;
    }
}

void EmoticonSelectPopup::EmoticonInfoButtonClick(const TableEmoticonData* row) {
    if (!row) return;
    _currentInfoEmoticonTableData = row;
    SetEmoticonDetailOpen(true);
    SetEmoticonDetailUI(row);
}

// Redraws the whole detail view for a row that must not be null. It also replaces the current shop
// pack, so the buy button matches what is on screen.
void EmoticonSelectPopup::SetEmoticonDetailUI(const TableEmoticonData* row) {
    _currentEmoticonShopTableData = ShopRowOf(*row);
    const StorageUser& user = StorageUser::instance();
    const bool isOwned = user.HasEmoticon(row->no());
    const bool isUsed = user.GetUsingEmoticonTableNo() == row->no();
    const bool isBuyable = IsBuyable(_currentEmoticonShopTableData);
    // The four conditions exclude each other, so exactly one button shows. Owned emoticons get
    // change or applied, depending on use; the others get buy or locked, depending on the pack.
    Show(detailPart(EmoticonDetailParts::kLockedButton), !isBuyable && !isOwned);
    Show(detailPart(EmoticonDetailParts::kBuyCurrentButton), isBuyable && !isOwned);
    Show(detailPart(EmoticonDetailParts::kChangeEmoticonButton), isOwned && !isUsed);
    Show(detailPart(EmoticonDetailParts::kAppliedButton), isOwned && isUsed);
    if (isBuyable) SetBuyPrice(*_currentEmoticonShopTableData);
    if (auto* icon = PartOf<engine::UISprite>(_detailParts, static_cast<int>(EmoticonDetailParts::kCurrentIconSprite)))
        icon->spriteName = row->titleEmotiocnResourceName();
    if (auto* name = PartOf<engine::UILabel>(_detailParts, static_cast<int>(EmoticonDetailParts::kCurrentIconName)))
        name->SetText(row->titleEmoticonStringText());

    // The previous emoticon's object is destroyed and the pointer cleared before anything can fail
    // below. If the new prefab cannot be made, the pointer stays null and PreviewEmoticon returns
    // early.
    if (_emoticonDetailComponent) engine::Engine::Current().Destroy(&_emoticonDetailComponent->gameObject());
    _emoticonDetailComponent = nullptr;
    // A preview may have left the animation parent under one of the menu's buttons. It is moved up
    // to the menu object before SetUp gives the menu a new row, so it does not hang on a button of
    // the old one.
    if (_animationParent && _detailMenu) _animationParent->SetParent(&_detailMenu->gameObject(), false);
    if (_detailMenu) _detailMenu->SetUp(row, true);
    if (!_animationParent) return;
    engine::GameObject* emoticon =
        ResourceLoader::CreatePrefab(std::string(QVConst::EMOTICON_PATH) + row->baseResourceName(), _animationParent, false);
    if (!emoticon || !(_emoticonDetailComponent = emoticon->GetComponent<EmoticonDetailComponent>())) {
        Debug::LogError("[EmoticonSelectPopup] EmoticonInfoButtonClick, tempGameObject is null. tableNo= " +
                        std::to_string(row->no()));
        return;
    }
    emoticon->SetActive(true);
    _emoticonDetailComponent->SetUp(false, true, -1);
    // Hides the parent when the animation stops, whether it ran out or SetEmoticonDetailOpen
    // stopped it.
    _emoticonDetailComponent->SetStopAnimationAction([this] { Show(_animationParent, false); });
}

void EmoticonSelectPopup::SetBuyPrice(const TableShopItemPackData& pack) {
    const auto parts = TREE::GetChildList<engine::GameObject>(detailPart(EmoticonDetailParts::kBuyCurrentButton));
    if (auto* sprite = PartOf<engine::UISprite>(parts, static_cast<int>(BuyButtonParts::kWealthSprite))) {
        auto name = QVConst::WEALTH_TYPE_SPRITE_IMAGE_NAME.find(pack.wealthType());
        // The currency sprite is hidden for NONE, for a type missing from the map and for an empty
        // name, so the button does not keep the sprite of the pack shown before.
        const bool hasSprite = name != QVConst::WEALTH_TYPE_SPRITE_IMAGE_NAME.end() && !name->second.empty() &&
                               pack.wealthType() != WealthType::NONE;
        sprite->gameObject().SetActive(hasSprite);
        if (hasSprite) sprite->spriteName = std::string(name->second);
    }
    Show(PartOf<engine::GameObject>(parts, static_cast<int>(BuyButtonParts::kSecondPrice)), false);
    if (auto* price = PartOf<engine::UILabel>(parts, static_cast<int>(BuyButtonParts::kPrice))) {
        price->gameObject().SetActive(true);
        price->SetText(pack.wealthValue() == 0 ? TableUIString::GetUIString(kFreeText)
                                               : Util::GetPriceStringFromValue(static_cast<int32_t>(pack.wealthValue())));
        const bool isPayable = pack.wealthType() == WealthType::Gold || pack.wealthType() == WealthType::Candy;
        // Only Gold and Candy are compared with the user's balance; prices in other currencies
        // stay white. At a price of 100, a balance of 80 turns it red and a balance of 100 does
        // not. The price is raised to at least 0 before the cast, because a negative value would
        // become a huge unsigned number and always look too expensive.
        const bool isShort = isPayable && StorageUser::instance().GetUserWealthQuantity(pack.wealthType()) <
                                              static_cast<uint64_t>(std::max(pack.wealthValue(), 0));
        price->color = isShort ? kShortColor : engine::Color::White();
    }
}

// Plays one emoticon on top of the menu button that was clicked, by moving the shared animation
// parent there. It needs the row and component left by SetEmoticonDetailUI and ignores an index
// outside the row's name list.
void EmoticonSelectPopup::PreviewEmoticon(int index) {
    if (!_currentInfoEmoticonTableData || !_animationParent || !_emoticonDetailComponent) return;
    const auto& names = _currentInfoEmoticonTableData->resourceNameList();
    if (index < 0 || index >= static_cast<int>(names.size())) return;
    _animationParent->SetActive(false);
    engine::GameObject* button = _detailMenu ? _detailMenu->GetEmoticonButtonTransform(index) : nullptr;
    // Without a button for this index, the popup's own object becomes the parent, so the preview
    // still has a place to show.
    _animationParent->SetParent(button ? button : &gameObject(), false);
    _animationParent->SetLocalScale({kPreviewScale, kPreviewScale, kPreviewScale});
    _animationParent->SetLocalPosition({1, 1, 1});
    // Shown first: the emoticon's stop timer runs only on a shown object.
    _animationParent->SetActive(true);
    _emoticonDetailComponent->PlayAnimation(names[static_cast<size_t>(index)] + "_", true);
}

// Asks before equipping; both the grid icons and the detail view's change button come here. The
// row is held as a plain pointer while the question is open, so table rows must outlive the
// dialog.
void EmoticonSelectPopup::ChangeEmoticonButtonClick(const TableEmoticonData* row) {
    if (!row) return;
    GlobalMessagePopup::instance().OpenPopup(
        GlobalMessagePopup::PopupType::YesNo, TableUIString::GetUIString(kEquipTitleText),
        TextFormat::Format(TableUIString::GetUIString(kEquipQuestionText), {row->titleEmoticonStringText()},
                           TextFormat::MissingArgument::Empty),
        {}, [self = engine::Ref<EmoticonSelectPopup>(this), row] {
            if (self) self->RequestEmoticonUse(row);
        });
}

// Only sends the choice. Nothing changes locally until the reply reaches ApplyEmoticonUse, so the
// old emoticon stays marked as applied in the meantime.
void EmoticonSelectPopup::RequestEmoticonUse(const TableEmoticonData* row) {
    GameInfoNetManager& net = GameInfoNetManager::instance();
    if (!GameRequestSender::Installed()) {
        Debug::LogError("[EmoticonSelectPopup] RequestEmoticonUse, no game server link.");
        return;
    }
    HTTPRequest request = net.GetBaseRequest("emoticon/use");
    request.EncodeInt("tableNo", row->no());
    GameRequestSender::Call(std::move(request), [self = engine::Ref<EmoticonSelectPopup>(this)](const HTTPResponse& reply) {
        if (self) self->ApplyEmoticonUse(reply);
    });
}

void EmoticonSelectPopup::ApplyEmoticonUse(const HTTPResponse& reply) {
    // Storage is updated before the callback and the redraw, as both the icons and the detail
    // buttons work out the applied state from it. Updating each returned element lets one reply
    // change several emoticons, such as the old and the new choice.
    for (const HTTPResponse& element : reply.DecodeArr("emoticons"))
        StorageUser::instance().UpdateEmoticon(EmoticonData::ConvertToData(element));
    if (_emoticonSettingEndAction) _emoticonSettingEndAction();
    // Keeps the user in the view they were in: a plain SetData would close the detail view and
    // forget its row.
    if (_isEmoticonDetailOpen)
        RefreshDetailView();
    else
        SetData();
}

const TableShopItemPackData* EmoticonSelectPopup::GetEmoticonTableData(int tableNo) { return TableShopItemPack::GetData(tableNo); }

void EmoticonSelectPopup::RefreshCurrentEmoticonData() {
    _currentEmoticonShopTableData = _currentInfoEmoticonTableData ? ShopRowOf(*_currentInfoEmoticonTableData) : nullptr;
}

// Redraws the grid behind the detail view as well, so it is already up to date when the user goes
// back. Passing true matters, since false would clear the current row before it is drawn again.
void EmoticonSelectPopup::RefreshDetailView() {
    SetData(true);
    RefreshCurrentEmoticonData();
    if (_currentInfoEmoticonTableData) SetEmoticonDetailUI(_currentInfoEmoticonTableData);
}

// Opens the purchase popup for the pack and returns at once. Buying goes on in BuyShopItem, when
// that popup runs the action set here.
void EmoticonSelectPopup::PurchaseEmoticon(const TableShopItemPackData* shopItemPackTableData) {
    if (!shopItemPackTableData) return;
    auto* buy = PopupBase::GetPopup<ShopBuyPackagePopup>(UIPopupNo::kShopBuyPackagePopup);
    if (!buy) return;
    buy->OpenPopup(true, true, false);
    buy->SetData(shopItemPackTableData, false, false);
    buy->SetAction([self = engine::Ref<EmoticonSelectPopup>(this)](const ShopBuyItemData& item, bool) {
        if (self) self->BuyShopItem(item);
    });
    buy->SetNormalItemPackBackgroundActive(false);
    if (_onPurchasePopupOpenAction) _onPurchasePopupOpenAction();
}

void EmoticonSelectPopup::BuyShopItem(const ShopBuyItemData& item) {
    // A package holding an item box shows its grants in the pack opening,
    // even when none of them is of a kind it shows; any other purchase
    // refreshes this popup.
    PackagePurchase::Buy(item, false, true,
                         {[](int shopItemPackTableNo) {
                              // This callback uses only global services, so unlike the success
                              // callback it needs no reference to the popup and works after it has
                              // closed.
                              StorageShop::instance().SetShopDisableItem(shopItemPackTableNo);
                              GlobalMessagePopup::instance().OpenPopup(GlobalMessagePopup::PopupType::Yes,
                                                                       TableUIString::GetUIString(kDisabledTitleText),
                                                                       TableUIString::GetUIString(kNotAvailableText));
                          },
                          [self = engine::Ref<EmoticonSelectPopup>(this)](int shopItemPackTableNo,
                                                                         const PackagePurchase::ProductList& products,
                                                                         const PackagePurchase::ProductList& productsFromPack) {
                              if (self) self->PurchaseEmoticonSuccess(shopItemPackTableNo, products, productsFromPack);
                          },
                          nullptr, true});
}

void EmoticonSelectPopup::PurchaseEmoticonSuccess(int /*tableNo*/, const std::vector<ProductData>& products,
                                                  const std::vector<ProductData>& productsFromPack) {
    BuyEmoticonSuccess(products, productsFromPack);
}

// The product lists are not used: the redraw takes ownership from StorageUser, so the grant has to
// be stored there before this runs.
void EmoticonSelectPopup::BuyEmoticonSuccess(const std::vector<ProductData>& /*products*/,
                                             const std::vector<ProductData>& /*productsFromPack*/) {
    RefreshDetailView();
    // The cast gives null both when no such popup is found and when it has another type, and the
    // step is then skipped without affecting the toast, flag and sound below.
    if (auto* obtained = dynamic_cast<ShopGetEmoticonPopup*>(PopupBase::FindPopup(UIPopupNo::kShopGetEmoticonPopup))) {
        obtained->OpenSeparatePopup();
        if (_currentInfoEmoticonTableData) obtained->SetData(_currentInfoEmoticonTableData->no());
    }
    // RefreshDetailView has just looked this pack up again, so the toast names the pack of the
    // emoticon on screen. No current row or no linked pack means no toast.
    if (_currentEmoticonShopTableData)
        ToastMessage::SetMessage(TextFormat::Format(TableUIString::GetUIString(kBoughtText),
                                                    {_currentEmoticonShopTableData->packageNameText()},
                                                    TextFormat::MissingArgument::Empty),
                                 kToastTime, 0);
    // OpenPopup has already cleared this flag, but a purchase happens while the popup is open.
    // Clearing it again keeps a flag raised in between from outlasting the purchase.
    QVPlayerPrefs::SetBool(NewEmoticonKey(), false);
    RefreshTopBar();
    PlaySuccessSound();
}

}  // namespace krov
