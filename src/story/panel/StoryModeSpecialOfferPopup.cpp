/*
 * Shows the clear-reward package of one main story world and hands a purchase to a callback.
 * SetData turns a tier into a main story row, then into its package, and SetUI draws that package
 * along with the content rows and the arrows. The arrows go back through SetData with a
 * neighbouring tier and the same callback, so a change of world redraws everything. OnInitialize
 * has to run first, since it binds the widgets and loads the tier map that SetData searches.
 * Content rows are pooled and refilled from package to package.
 */
#include "story/panel/StoryModeSpecialOfferPopup.h"

#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Containers.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Widgets.h"
#include "framework/Debug.h"
#include "framework/QVConfigHandler.h"
#include "framework/QVConst.h"
#include "framework/ResourceLoader.h"
#include "framework/TREE.h"
#include "framework/Util.h"
#include "framework/enums/LadderTier.h"
#include "platform/Browser.h"
#include "rules/SpriteNames.h"
#include "rules/WealthRules.h"
#include "shop/BoosterPackWidgets.h"
#include "state/StorageShop.h"
#include "state/StorageUser.h"
#include "state/UserData.h"
#include "state/records/shop/ShopBuyItemData.h"
#include "state/records/shop/ShopItemPackData.h"
#include "story/panel/PackTooltip.h"
#include "tables/battle/StoryTables.h"
#include "tables/core/TableUIString.h"
#include "tables/economy/TableShopItem.h"
#include "tables/economy/TableShopItemPack.h"
#include "tables/indexes/SettingsIndexes.h"
#include "tables/indexes/StoryIndexes.h"
#include "widgets/ClickBinding.h"

namespace krov {

namespace {

constexpr int kFreeUIString = 461;

// A table text of "-1" counts as no text, just like an empty one, so the discount label is hidden
// for both.
bool IsOfferTextSet(const std::string& text) { return !text.empty() && text != "-1"; }

// The world x where the tooltip opens for a button: the button's own, or,
// for a button on the right half of the screen, that of the screen point a
// third of the screen further left.
float TooltipWorldX(const engine::GameObject& button) {
    const engine::Vec3 at = button.position();
    const auto cameras = engine::UICamera::list();
    // The first UI camera does the conversion. Without one, or with a screen width of 0, which
    // could not be divided by below, the tooltip takes the button's own x.
    const engine::Camera* camera = cameras.empty() ? nullptr : cameras.front()->gameObject().GetComponent<engine::Camera>();
    const int width = engine::Engine::Current().screen().width();
    if (!camera || width <= 0) return at.x;
    const engine::Vec3 viewport = camera->WorldToViewportPoint(at);
    const float screenX = viewport.x * static_cast<float>(width);
    // The half is an integer division, and a button exactly on it still counts as left: at a width
    // of 1201 the limit is 600.
    if (screenX <= static_cast<float>(width / 2)) return at.x;
    // With a width of 1200 and a viewport x of 0.75, screenX is 900, past the middle at 600, so
    // leftX becomes 500 and the viewport x about 0.417. The button's viewport y and depth go back
    // in unchanged, so the point is converted at the same distance from the camera.
    const float leftX = screenX - static_cast<float>(width) / 3.0f;
    return camera->ViewportToWorldPoint({leftX / static_cast<float>(width), viewport.y, viewport.z}).x;
}

}  // namespace

// ---- A content row ----

StoryModeSpecialOfferPopup::StoryModeSpecialOfferItemInfo::StoryModeSpecialOfferItemInfo(engine::GameObject* root)
    : _rootObject(root) {
    const auto parts = TREE::GetChildList<engine::GameObject>(root);
    _texture = PartOf<engine::UITexture>(parts, static_cast<int>(Parts::ItemTexture));
    _quantityLabel = PartOf<engine::UILabel>(parts, static_cast<int>(Parts::QuantityLabel));
    _toolTipButton = PartOf<engine::GameObject>(parts, static_cast<int>(Parts::ToolTipButton));
    _button = root ? root->GetComponent<engine::UIButton>() : nullptr;
}

void StoryModeSpecialOfferPopup::StoryModeSpecialOfferItemInfo::SetToolTipButtonClickAction(
    std::function<void(const StoryModeSpecialOfferItemInfo&)> action) {
    _toolTipButtonAction = std::move(action);
}

// Passes the row itself, so one handler can serve every row. The popup keeps its rows in a vector
// that may move them as it grows, so a handler should use the reference during the call and not
// store it.
void StoryModeSpecialOfferPopup::StoryModeSpecialOfferItemInfo::ToolTipButtonClick() {
    if (_toolTipButtonAction) _toolTipButtonAction(*this);
}


// Stores the item and count without drawing; SetUI has to follow for the row to change. The table
// row is not owned here.
void StoryModeSpecialOfferPopup::StoryModeSpecialOfferItemInfo::SetData(const TableShopItemData* tableShopItemData,
                                                                       int itemQuantity) {
    _shopItemTableData = tableShopItemData;
    _itemQuantity = itemQuantity;
}

// The number goes straight before the name, with no space added here: a count of 3 gives the text
// of 3 followed by the name. A count of 1 or less gives the name alone, and a row without an item
// gives an empty text.
std::string StoryModeSpecialOfferPopup::StoryModeSpecialOfferItemInfo::quantityText() const {
    if (!_shopItemTableData) return {};
    return _itemQuantity > 1 ? Util::GetPriceStringFromValue(static_cast<int32_t>(_itemQuantity)) + _shopItemTableData->nameText()
                             : _shopItemTableData->nameText();
}

void StoryModeSpecialOfferPopup::StoryModeSpecialOfferItemInfo::SetUI() {
    if (!_shopItemTableData) return;
    // Route and name are joined as they are, with no separator put between them.
    if (_texture)
        _texture->mainTexture = ResourceLoader::LoadResource<engine::Texture>(
            _shopItemTableData->imageRoute() + _shopItemTableData->imageName(), true);
    if (_quantityLabel) _quantityLabel->SetText(quantityText());
    // Set both ways, not just switched on, because a reused row may have held a pack before and a
    // plain item now.
    if (_toolTipButton) _toolTipButton->SetActive(KROVUtil::IsPack(_shopItemTableData->wealthType()));
}

// ---- The popup ----

std::string StoryModeSpecialOfferPopup::PriceText(int wealthValue) {
    return wealthValue != 0 ? Util::GetPriceStringFromValue(static_cast<int32_t>(wealthValue))
                            : TableUIString::GetUIString(kFreeUIString);
}

void StoryModeSpecialOfferPopup::OnInitialize() {
    _backgroundTexture = GetPart<engine::UITexture>(Parts::BackgroundTexture);
    _packgeNameLabel = GetPart<engine::UILabel>(Parts::PackageName);
    _ipLogoSprite = GetPart<engine::UISprite>(Parts::IPLogo);
    _itemInfoGrid = GetPart<engine::UIGrid>(Parts::ItemGrid);
    _itemBackground = GetPart<engine::GameObject>(Parts::ItemBackground);
    // The assignment inside the condition is intended: it stores the part and tests it, so the
    // price widgets are looked up only under a button that exists.
    if ((_purchaseButton = GetPart<engine::GameObject>(Parts::PurchaseButton))) {
        BindClick(_purchaseButton.get(), this, &StoryModeSpecialOfferPopup::OnPurchaseButtonClick);
        const auto parts = TREE::GetChildList<engine::GameObject>(_purchaseButton.get());
        _wealthTypeSprite = PartOf<engine::UISprite>(parts, static_cast<int>(PurchaseButtonParts::WealthType));
        _wealthValueLabel = PartOf<engine::UILabel>(parts, static_cast<int>(PurchaseButtonParts::WealthValue));
    }
    if ((_soldOutUI = GetPart<engine::GameObject>(Parts::SoldOutUI)))
        _cantBuyImage = PartOf<engine::UITexture>(TREE::GetChildList<engine::GameObject>(_soldOutUI.get()),
                                                  static_cast<int>(SoldOutUI::CantBuyTexture));
    _discountRateLabel = GetPart<engine::UILabel>(Parts::DiscountRateLabel);
    _termsUIParent = GetPart<engine::GameObject>(Parts::TermsUI);
    _termsButton = PartOf<engine::GameObject>(TREE::GetChildList<engine::GameObject>(_termsUIParent.get()),
                                              static_cast<int>(TermsUIParts::TermsButton));
    BindClick(_termsButton.get(), this, &StoryModeSpecialOfferPopup::OnTermsButtonClick);
    if ((_packToolTipParent = GetPart<engine::GameObject>(Parts::ToolTipParent))) {
        // The overlay starts hidden; RewardPackToolTipButtonClick shows it and a tap on it hides
        // it again.
        _packToolTipParent->SetActive(false);
        _packToolTip = CreatePackTooltip(_packToolTipParent.get());
        BindClick(_packToolTipParent.get(), this, &StoryModeSpecialOfferPopup::CloseToolTipUI);
    }
    const auto arrows = TREE::GetChildList<engine::GameObject>(GetPart<engine::GameObject>(Parts::DirectionButtonParent));
    _prevMainStoryButton = PartOf<engine::GameObject>(arrows, static_cast<int>(DirectionButtonParts::Prev));
    _nextMainStoryButton = PartOf<engine::GameObject>(arrows, static_cast<int>(DirectionButtonParts::Next));
    BindClick(_prevMainStoryButton.get(), this, &StoryModeSpecialOfferPopup::PrevMainStoryButtonClick);
    BindClick(_nextMainStoryButton.get(), this, &StoryModeSpecialOfferPopup::NextMainStoryButtonClick);
    InitializeMainStoryData();
}

// If the index is not available the map stays empty, and every SetData then closes the popup,
// because no tier can be found.
void StoryModeSpecialOfferPopup::InitializeMainStoryData() {
    if (const auto index = TableCustomDataManager::GetTableCustomData<TableCustomDataManager::StoryData>(
            TableCustomDataManager::kStoryData))
        _mainStoryTableNoDictionary = index->GetSortedNormalMainStoryTableNoDictionary();
}

// A tier missing from the map, or one whose main story row is missing, closes the popup before any
// field changes. A missing package is caught later, in SetUI.
void StoryModeSpecialOfferPopup::SetData(LadderTier tier, PurchaseAction purchaseAction) {
    auto it = _mainStoryTableNoDictionary.find(tier);
    const TableMainStoryData* main = it == _mainStoryTableNoDictionary.end() ? nullptr : TableMainStory::GetData(it->second);
    if (!main) {
        ClosePopup();
        return;
    }
    _shopItemPackTableData = TableShopItemPack::GetData(main->mainStoryClearReward());
    // The action arrives by value, so the arrows can pass this very field: they hand in a copy,
    // which is moved back here.
    _purchaseAction = std::move(purchaseAction);
    _currentTIer = tier;
    // Tier and cleared state have to be set before SetUI, which reads them for the arrows and the
    // purchase button.
    _isClearedCurrentStory = StorageUser::instance().IsMainStoryCleared(main->no());
    SetUI();
}

void StoryModeSpecialOfferPopup::SetUI() {
    const TableShopItemPackData* pack = _shopItemPackTableData;
    if (!pack) {
        ClosePopup();
        return;
    }
    if (_packgeNameLabel) _packgeNameLabel->SetText(pack->packageNameText());
    if (_ipLogoSprite) _ipLogoSprite->spriteName = KROVUtil::GetIPTypeLogoSpriteName(_currentIPType);
    // A price of 0 means a free package: the currency sprite is hidden and the label moves from x
    // 27 to x 1, into the space it leaves.
    const bool withSprite = pack->wealthValue() != 0;
    if (_wealthTypeSprite) {
        auto sprite = QVConst::WEALTH_TYPE_SPRITE_IMAGE_NAME.find(pack->wealthType());
        _wealthTypeSprite->spriteName =
            sprite == QVConst::WEALTH_TYPE_SPRITE_IMAGE_NAME.end() ? std::string() : std::string(sprite->second);
        _wealthTypeSprite->gameObject().SetActive(withSprite);
    }
    if (_wealthValueLabel) {
        _wealthValueLabel->SetText(PriceText(pack->wealthValue()));
        _wealthValueLabel->gameObject().SetLocalPosition({withSprite ? WEALTH_LABEL_POS_X : 1, 1, 1});
    }
    const auto bought = StorageShop::instance().GetShopItemPackData(pack->no());
    // Without a purchase record the package is not sold out. With one, a limit of 3 and 2 bought
    // leaves 1, still on sale; a third purchase leaves 0, which is below 1 and sold out.
    const bool soldOut = bought && pack->repeatCount() - bought->buyCount() < 1;
    if (_soldOutUI) _soldOutUI->SetActive(soldOut);
    // Needs both conditions, so a world not yet cleared, with purchases left, shows neither the
    // purchase button nor the sold-out overlay.
    if (_purchaseButton) _purchaseButton->SetActive(!soldOut && _isClearedCurrentStory);
    // Loaded once for two places: the normal background and the image in the sold-out overlay.
    const auto picture = ResourceLoader::LoadResource<engine::Texture>(pack->shopUIRoute() + pack->imagePackName(), true);
    if (_backgroundTexture) _backgroundTexture->mainTexture = picture;
    if (_cantBuyImage) _cantBuyImage->mainTexture = picture;
    if (_discountRateLabel) {
        _discountRateLabel->gameObject().SetActive(IsOfferTextSet(pack->discountRateText()));
        _discountRateLabel->SetText(pack->discountRateText());
    }
    // Must stay behind the null test at the top, since SetShopItems uses the package without
    // testing it.
    SetShopItems();
    SetDirectionButtonUI();
}

void StoryModeSpecialOfferPopup::SetShopItems() {
    const auto& links = _shopItemPackTableData->shopItemLinkList();
    const auto& counts = _shopItemPackTableData->shopItemCountList();
    // Row i takes its item from links[i] and its count from counts[i], so lists of different
    // lengths cannot be paired. The rows then stay untouched, and an error is logged if the
    // reporter is on.
    if (links.size() != counts.size()) {
        if (QVConfigHandler::instance().IsReporterOn())
            Debug::LogError("[StoryModeSpecialOfferPopup] SetShopItems, shopItemTableNoList.Count is not equals with "
                        "shopItemQuantityList.");
        return;
    }
    // The pool grows to the largest package seen and never shrinks. Going from 5 items to 3
    // creates nothing and hides rows 3 and 4 in the loop below.
    while (_itemInfoList.size() < links.size()) {
        engine::GameObject* created = ResourceLoader::CreatePrefab(
            STORY_SPECIAL_OFFER_ITEM_PATH, _itemInfoGrid ? &_itemInfoGrid->gameObject() : nullptr, false);
        // Leaving the loop matters, because the list would not grow and the condition would stay
        // true forever. The rows made so far are still filled.
        if (!created) break;
        engine::Ref<StoryModeSpecialOfferPopup> self(this);
        _itemInfoList.emplace_back(created).SetToolTipButtonClickAction([self](const StoryModeSpecialOfferItemInfo& row) {
            if (self) self->RewardPackToolTipButtonClick(row);
        });
        // Rows are found by their index: the list may move them as it grows.
        const size_t index = _itemInfoList.size() - 1;
        if (auto* button = _itemInfoList.back().toolTipButton()
                               ? _itemInfoList.back().toolTipButton()->GetComponent<engine::UIButton>()
                               : nullptr)
            button->onClick.Add([self, index] {
                // A tap looks the row up afresh, and the row calls the action set above, which
                // ends in RewardPackToolTipButtonClick with whatever item the row holds at that
                // moment.
                if (self && index < self->_itemInfoList.size()) self->_itemInfoList[index].ToolTipButtonClick();
            });
    }
    for (size_t i = 0; i < _itemInfoList.size(); ++i) {
        StoryModeSpecialOfferItemInfo& row = _itemInfoList[i];
        if (i >= links.size()) {
            if (row.root()) row.root()->SetActive(false);
            continue;
        }
        const TableShopItemData* item = TableShopItem::GetData(links[i]);
        if (!item) continue;
        row.SetData(item, counts[i]);
        row.SetUI();
        if (row.root()) row.root()->SetActive(true);
    }
    // Runs after the loop, once it is settled which rows are shown, so the layout matches the
    // current package.
    if (_itemInfoGrid) _itemInfoGrid->Reposition();
}

// Neighbours are the tier numbers directly below and above. A gap hides the arrow: with tiers 1, 2
// and 4 in the map, tier 2 has no next arrow although 4 exists.
void StoryModeSpecialOfferPopup::SetDirectionButtonUI() {
    if (_prevMainStoryButton)
        _prevMainStoryButton->SetActive(_mainStoryTableNoDictionary.contains(static_cast<LadderTier>(ToInt(_currentTIer) - 1)));
    if (_nextMainStoryButton)
        _nextMainStoryButton->SetActive(_mainStoryTableNoDictionary.contains(static_cast<LadderTier>(ToInt(_currentTIer) + 1)));
}

void StoryModeSpecialOfferPopup::PrevMainStoryButtonClick() {
    const auto tier = static_cast<LadderTier>(ToInt(_currentTIer) - 1);
    // Goes through SetData and not just SetUI, because the package and the cleared state belong to
    // the tier and have to be looked up again.
    if (_mainStoryTableNoDictionary.contains(tier)) SetData(tier, _purchaseAction);
}

void StoryModeSpecialOfferPopup::NextMainStoryButtonClick() {
    const auto tier = static_cast<LadderTier>(ToInt(_currentTIer) + 1);
    if (_mainStoryTableNoDictionary.contains(tier)) SetData(tier, _purchaseAction);
}

void StoryModeSpecialOfferPopup::RewardPackToolTipButtonClick(const StoryModeSpecialOfferItemInfo& row) {
    const TableShopItemData* item = row.shopItemTableData();
    if (!item || !_packToolTip || !_packToolTipParent) return;
    const auto me = StorageUser::instance().userData();
    // A tier fixed on the item wins; the value 0 means none is fixed, and the player's own tier is
    // used. Without user data it falls back to Prologue.
    const LadderTier tier = ToInt(item->itemFixedTier()) != 0 ? item->itemFixedTier() : (me ? me->tier() : LadderTier::Prologue);
    _packToolTip->SetData(item->no(), tier);
    _packToolTipParent->SetActive(true);
    if (engine::GameObject* button = row.toolTipButton()) {
        engine::GameObject& tooltip = _packToolTip->gameObject();
        const engine::Vec3 at = tooltip.position();
        // Just x follows the button; y and z stay where the tooltip already was.
        tooltip.SetPosition({TooltipWorldX(*button), at.y, at.z});
    }
}

void StoryModeSpecialOfferPopup::CloseToolTipUI() {
    if (_packToolTipParent) _packToolTipParent->SetActive(false);
}

// The link depends on the current language. Without the language index the tap does nothing.
void StoryModeSpecialOfferPopup::OnTermsButtonClick() {
    using Languages = TableCustomDataManager::SettingLanguageData;
    const auto languages = TableCustomDataManager::GetTableCustomData<Languages>(TableCustomDataManager::kSettingLanguageData);
    if (!languages) return;
    platform::Browser::OpenURL(languages->GetLocalizingPageLink(TableUIString::localize(), Languages::kShoppingTerms));
}

// The popup closes first, even when there is no package or action, so whatever the action opens
// does not come up under it. The fields are read after ClosePopup, so the object has to outlive
// that call.
void StoryModeSpecialOfferPopup::OnPurchaseButtonClick() {
    ClosePopup();
    if (!_shopItemPackTableData || !_purchaseAction) return;
    // The action gets the number, name, currency and price of the package on show, which after use
    // of the arrows may be another world's than the one first opened. The false marks it as not a
    // special package.
    _purchaseAction(ShopBuyItemData(_shopItemPackTableData->no(), _shopItemPackTableData->packageNameText(),
                                    _shopItemPackTableData->wealthType(), _shopItemPackTableData->wealthValue()),
                    false);
}

}  // namespace krov
