/*
 * Fills the confirmation popups for packages, booster packs and draw offers, and passes the user's
 * decision to an action set by the opener. Each popup works the same way: SetData keeps the table
 * row and fills the widgets, and the buy click later builds the purchase record from that kept
 * row. A popup closes itself before it calls the action, and without an action or a row it just
 * closes. The booster popup may put a question about the gold limit in between. Two free functions
 * work out the draw count and style a draw button from it.
 */
#include "shop/ShopBuyPopups.h"

#include <algorithm>
#include <optional>

#include "engine/Resources.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Widgets.h"
#include "framework/Debug.h"
#include "framework/GlobalMessagePopup.h"
#include "framework/QVConst.h"
#include "framework/ResourceLoader.h"
#include "framework/TableText.h"
#include "framework/enums/EconomyEnums.h"
#include "framework/enums/WealthType.h"
#include "rules/DisplayNames.h"
#include "rules/RuleSupport.h"
#include "rules/ShopPackRules.h"
#include "rules/WealthRules.h"
#include "shop/BoosterPackContainInfo.h"
#include "shop/PackDisplayWidgets.h"
#include "shop/ShopParts.h"
#include "shop/ShopText.h"
#include "shop/ShopWealthUIComponent.h"
#include "tables/core/TableErrors.h"
#include "tables/core/TableUIString.h"
#include "tables/economy/TableDrawLots.h"
#include "tables/economy/TableItemBox.h"
#include "tables/economy/TableShopItem.h"
#include "tables/economy/TableShopItemPack.h"

namespace krov {

namespace {

// Both are format strings: this one receives the package name, the next one the joined content
// lines.
constexpr int kPackageQuestionUIString = 153;
constexpr int kPackageContentsUIString = 154;
constexpr float kPackSoundDelaySeconds = 0.4f;

// Route and name are joined without a separator, so the route has to end with its own.
void LoadTextureInto(engine::UITexture* texture, const std::string& route, const std::string& name) {
    if (texture) texture->mainTexture = ResourceLoader::LoadResource<engine::Texture>(route + name, true);
}

// The lines "A x2" and "B" become "A x2, B"; no lines give an empty string.
std::string JoinLines(const std::vector<std::string>& lines) {
    std::string joined;
    for (const std::string& line : lines) joined += (joined.empty() ? "" : ", ") + line;
    return joined;
}

}  // namespace

// ---- ShopBuyPackagePopup ----

void ShopBuyPackagePopup::OnInitialize() {
    _normalItemPackBackground = GetPart<engine::GameObject>(Parts::kNormalItemPackBackground);
    _packageImage = GetPart<engine::UITexture>(Parts::kPackageImage);
    _packageBuyQuestionLabel = GetPart<engine::UILabel>(Parts::kPackageBuyQuestionLabel);
    _packageInfoLabel = GetPart<engine::UILabel>(Parts::kPackageInfoLabel);
    _buyButton = GetPart<engine::UIButton>(Parts::kBuyButton);
    // Looked up under the same part number as the button, so both sit on one object. Whatever the
    // price widget does to its object's visibility also hits the button.
    _wealthUI = GetPart<ShopWealthUIComponent>(Parts::kBuyButton);
    if (_buyButton) _buyButton->onClick.Add([this] { OnClickBuy(); });
}

// A content whose row the sheets lack has been logged by the sheet; it is left
// out so that the popup still shows this package whole, never the last one's
// question and price under this package's buy button.
static std::optional<std::string> ContentName(bool isItemBox, int link) {
    try {
        // The link is a key into one of two tables, and the kind decides which; the same number
        // can name different things in each. Only the key error is turned into an empty result, so
        // other exceptions still reach the caller.
        return isItemBox ? TableItemBox::GetItemBoxStringText(link) : TableShopItem::GetNameText(link);
    } catch (const TableKeyError&) {
        return std::nullopt;
    }
}

void ShopBuyPackagePopup::SetData(const TableShopItemPackData* shopItemPackTableData, bool isSpecialPackage,
                                  bool isBuyBtnLock) {
    InitView();
    _shopItemPackTableData = shopItemPackTableData;
    _isSpecialPackage = isSpecialPackage;
    _isBuyBtnLock = isBuyBtnLock;
    // Applied before the row check so that the lock holds even when there is no row to show.
    if (_buyButton) _buyButton->gameObject().SetActive(!isBuyBtnLock);
    // Without a row the texts and picture stay as they were, and OnClickBuy then closes the popup
    // without calling the action.
    if (!_shopItemPackTableData) {
        Debug::Log("[ShopBuyPackagePopup] SetData, _shopItemPackTableData is null");
        return;
    }
    // The popup is filled again for each product, so lines from the previous one must go first.
    _contentLines.clear();
    const auto& links = _shopItemPackTableData->shopItemLinkList();
    const auto& counts = _shopItemPackTableData->shopItemCountList();
    const auto& kinds = _shopItemPackTableData->itemInfoList();
    // Three parallel lists are read by one index, and the links set the length. A count list that
    // is too short ends the loop, while a kind list that is too short merely makes the remaining
    // entries ordinary shop items. With counts 1, 0 and 3, the first content shows its bare name,
    // the second is dropped and the third gets " x3".
    for (size_t i = 0; i < links.size(); ++i) {
        if (i >= counts.size()) {
            Debug::Log("[ShopBuyPackagePopup] SetData, shopItemCountList is not enough");
            break;
        }
        const int count = counts[i];
        if (count <= 0) continue;
        const bool isItemBox = i < kinds.size() && kinds[i] == ShopItemPackType::ItemBox;
        std::optional<std::string> name = ContentName(isItemBox, links[i]);
        if (!name) continue;
        std::string line = std::move(*name);
        if (count != 1) line += " x" + FormatShopText("[ShopBuyPackagePopup] SetData,", "{0:#,###0}", {count});
        _contentLines.push_back(std::move(line));
    }
    SetUI();
}

// Requires a row; SetData calls this only after its null check and once the content lines are
// complete.
void ShopBuyPackagePopup::SetUI() {
    SetNormalItemPackBackgroundActive(!_isSpecialPackage);
    const std::string& route = _shopItemPackTableData->shopUIRoute();
    const std::string& image = _shopItemPackTableData->imagePackName();
    // If either string is empty, the picture already on the widget stays.
    if (KROVUtil::HasStringValue(route) && KROVUtil::HasStringValue(image)) LoadTextureInto(_packageImage, route, image);
    SetPackageBuyQuestionText(FormatShopUIString("[ShopBuyPackagePopup] SetUI,", kPackageQuestionUIString,
                                                 {_shopItemPackTableData->packageNameText()}));
    SetPackageInfoText(
        FormatShopUIString("[ShopBuyPackagePopup] SetUI,", kPackageContentsUIString, {JoinLines(_contentLines)}));
    if (_wealthUI) _wealthUI->SetData(_shopItemPackTableData);
    // The price widget shows its own object, which is the buy button: the lock wins.
    if (_buyButton) _buyButton->gameObject().SetActive(!_isBuyBtnLock);
}

void ShopBuyPackagePopup::SetNormalItemPackBackgroundActive(bool isActive) {
    if (_normalItemPackBackground) _normalItemPackBackground->SetActive(isActive);
}

void ShopBuyPackagePopup::SetPackageBuyQuestionText(const std::string& text) {
    if (_packageBuyQuestionLabel) _packageBuyQuestionLabel->SetText(text);
}

void ShopBuyPackagePopup::SetPackageInfoText(const std::string& text) {
    if (_packageInfoLabel) _packageInfoLabel->SetText(text);
}

void ShopBuyPackagePopup::OnClickBuy() {
    // Closing first keeps this popup from lying over, or later closing, anything the action opens.
    // The row pointer stays set, so the code below can still read it.
    ClosePopup();
    if (!_buyAction || !_shopItemPackTableData) return;
    const auto& row = *_shopItemPackTableData;
    _buyAction(ShopBuyItemData(row.no(), row.packageNameText(), row.wealthType(), row.wealthValue()), _isSpecialPackage);
}

// ---- ShopBuyBoosterPackPopup ----

void ShopBuyBoosterPackPopup::OnInitialize() {
    _seasonName = GetPart<engine::UILabel>(Parts::kSeasonName);
    _boosterName = GetPart<engine::UILabel>(Parts::kBoosterName);
    _boosterPackImage = GetPart<engine::UITexture>(Parts::kBoosterPackImage);
    _boosterPackContainInfo = GetPart<BoosterPackContainInfo>(Parts::kBoosterPackContainInfo);
    _buyButton = GetPart<engine::UIButton>(Parts::kBuyButton);
    // As in the package popup, the price widget and the button share one object.
    _wealthUI = GetPart<ShopWealthUIComponent>(Parts::kBuyButton);
    _ipTypeIconListUI = GetPart<PackIpTypeListUIComponent>(Parts::kIpTypeIconListUI);
    if (_buyButton) _buyButton->onClick.Add([this] { OnClickBuy(); });
}

void ShopBuyBoosterPackPopup::SetData(const TableShopItemPackData* shopItemPackTableData, int increasedWealthValue) {
    InitView();
    _shopItemPackTableData = shopItemPackTableData;
    _increasedWealthValue = increasedWealthValue;
    if (!_shopItemPackTableData) {
        Debug::Log("[ShopBuyBoosterPackPopup] SetData, _shopItemPackData is null");
        return;
    }
    const auto& row = *_shopItemPackTableData;
    // Fills both lists from the pack number: the shop item numbers are kept for the buy action,
    // the pack numbers feed the contents display on the next line.
    KROVUtil::SetShopItemPackTableNoList(row.no(), _packShopItemTableNoList, _packTableNoList);
    if (_boosterPackContainInfo) _boosterPackContainInfo->SetData(_packTableNoList);

    // There may be no signed-in user; the tier label is then left alone and the type icons below
    // get a default tier.
    const auto user = rules::SignedInUser();
    if (_seasonName && user) _seasonName->SetText(KROVUtil::GetTierName(user->tier));
    if (_boosterName) _boosterName->SetText(row.packageNameText());
    LoadTextureInto(_boosterPackImage, row.shopUIRoute(), row.imagePackName());

    // Picks the highest item number, not a volume: 301, 305 and 302 give 305, whose row names the
    // sound to play. An empty list gives 0.
    const int loudest = _packShopItemTableNoList.empty()
                            ? 0
                            : *std::max_element(_packShopItemTableNoList.begin(), _packShopItemTableNoList.end());
    // No sound plays when the number has no row or the row names no sound.
    if (const auto* item = TableShopItem::GetData(loudest); item && KROVUtil::HasStringValue(item->soundName()))
        ResourceLoader::PlayEffectSound("effectsound/", item->soundName(), true, 1, kPackSoundDelaySeconds, 0, 1);
    if (_wealthUI) _wealthUI->SetData(_shopItemPackTableData);
    if (_ipTypeIconListUI) {
        const auto& links = row.shopItemLinkList();
        // The icons follow the first linked item only, and a pack without links passes null.
        _ipTypeIconListUI->SetData(user ? user->tier : LadderTier{},
                                   links.empty() ? nullptr : TableShopItem::GetData(links.front()));
        // Comes after SetData, so the icon list ends up active whatever SetData did to its object.
        _ipTypeIconListUI->gameObject().SetActive(true);
    }
}

void ShopBuyBoosterPackPopup::OnClickBuy() {
    // Without the contents display the click does nothing, and the popup stays open.
    if (!_boosterPackContainInfo) return;
    const uint64_t gold = rules::HeldWealth(WealthType::Gold);
    if (!KROVUtil::IsCurrentWealthOverLimit(WealthType::Gold, gold, 0)) {
        Buy();
        return;
    }
    // This popup stays open under the question. One answer goes on to Buy, which closes it; the
    // other closes it without buying. The callbacks hold a Ref because the question belongs to
    // another popup and may be answered after this one is gone.
    GlobalMessagePopup::instance().OpenPopup(
        GlobalMessagePopup::PopupType::YesNo, TableUIString::GetUIString(kGoldLimitTitleUIString),
        TableUIString::GetUIString(kGoldLimitMessageUIString), {}, [self = engine::Ref<ShopBuyBoosterPackPopup>(this)] {
            if (self) self->Buy();
        },
        {}, [self = engine::Ref<ShopBuyBoosterPackPopup>(this)] {
            if (self) self->ClosePopup();
        });
}

// Reached straight from the click or through the gold question. The currency comes from the row,
// but the amount is the one given to SetData: a row priced 100 opened with 120 hands 120 to the
// action, together with the shop item numbers gathered there.
void ShopBuyBoosterPackPopup::Buy() {
    ClosePopup();
    if (!_buyAction || !_shopItemPackTableData) return;
    const auto& row = *_shopItemPackTableData;
    _buyAction(ShopBuyItemData(row.no(), row.packageNameText(), row.wealthType(), _increasedWealthValue),
               _packShopItemTableNoList);
}

// ---- ShopGachaBuyPopup ----

void ShopGachaBuyPopup::OnInitialize() {
    _itemTexture = GetPart<engine::UITexture>(Parts::kItemTexture);
    _buyButton = GetPart<engine::UIButton>(Parts::kBuyButton);
    _wealthUI = GetPart<ShopWealthUIComponent>(Parts::kBuyButton);
    if (_buyButton) {
        // The background and count label are searched for under the button, by the button's own
        // part numbers rather than the popup's. Without a button both stay null, which
        // SetGachaButtonLook accepts.
        engine::GameObject* button = &_buyButton->gameObject();
        _buttonBackground = FindShopPart<engine::UISprite>(button, static_cast<int>(BuyButtonParts::kBackgroundSprite));
        _countLabel = FindShopPart<engine::UILabel>(button, static_cast<int>(BuyButtonParts::kCountLabel));
        _buyButton->onClick.Add([this] { OnClickBuy(); });
    }
}

void ShopGachaBuyPopup::SetData(const TableDrawLotsData* gachaTableData,
                                const TableShopItemPackData* shopItemPackTableData) {
    InitView();
    _gachaTableData = gachaTableData;
    _shopItemPackTableData = shopItemPackTableData;
    if (!_gachaTableData) {
        Debug::Log("[ShopGachaBuyPopup] SetData, _gachaTableData is null");
        return;
    }
    // Both rows are needed: the draw row supplies the picture, the pack row the price and the
    // number of draws.
    if (!_shopItemPackTableData) {
        Debug::Log("[ShopGachaBuyPopup] SetData, _shopItemPackTableData is null");
        return;
    }
    LoadTextureInto(_itemTexture, _gachaTableData->imageUIRoute(), _gachaTableData->imageName());
    if (_wealthUI) _wealthUI->SetData(_shopItemPackTableData);

    // Follows the price widget's SetData so that the price label's effect colour set here is the
    // last one applied.
    SetGachaButtonLook(_wealthUI ? _wealthUI->wealthValueLabel() : nullptr, _buttonBackground, _countLabel,
                       GachaDrawCount(*_shopItemPackTableData));
}

int GachaDrawCount(const TableShopItemPackData& shopItemPackTableData) {
    // The free pack is recognised by its number and counts as one draw, whatever its lists hold.
    if (shopItemPackTableData.no() == QVConst::FREE_GACHA_SHOP_ITEM_PACK_TABLE_KEY) return 1;
    const auto& links = shopItemPackTableData.shopItemLinkList();
    const auto& counts = shopItemPackTableData.shopItemCountList();
    // Only the first entry matters: counts of 10 and 1 give 10. Both lists must have an entry,
    // since a count without a linked item gives nothing to draw.
    return links.empty() || counts.empty() ? 0 : counts.front();
}

void SetGachaButtonLook(engine::UILabel* priceLabel, engine::UISprite* background, engine::UILabel* countLabel,
                        int draws) {
    // Zero draws also take the single look, but with an empty label: 0 shows no text, 1 shows
    // "x1", and 10 shows "x10" with the outline. Each property is set in both cases, so a button
    // that changes from several draws to one loses the earlier look. Any of the three widgets may
    // be null.
    const bool isSingle = draws < 2;
    if (priceLabel)
        priceLabel->effectColor = (isSingle ? QVConst::GACHA_ONE_WEALTH_COLOR : QVConst::GACHA_MULTI_WEALTH_COLOR).ToColor();
    if (background) background->spriteName = isSingle ? QVConst::GACHA_ONE_BUTTON_SPRITE : QVConst::GACHA_MULTI_BUTTON_SPRITE;
    if (countLabel) {
        countLabel->color = (isSingle ? QVConst::GACHA_ONE_COUNT_COLOR : QVConst::GACHA_MULTI_COUNT_COLOR).ToColor();
        countLabel->effectStyle = isSingle ? engine::UILabel::Effect::None : engine::UILabel::Effect::Outline8;
        countLabel->SetText(draws < 1 ? std::string() : "x" + std::to_string(draws));
    }
}

void ShopGachaBuyPopup::OnClickBuy() {
    ClosePopup();
    if (!_buyAction || !_shopItemPackTableData) return;
    const auto& row = *_shopItemPackTableData;
    // The action has the same signature as the package popup's, whose flag marks a special
    // package; a draw offer always passes false.
    _buyAction(ShopBuyItemData(row.no(), row.packageNameText(), row.wealthType(), row.wealthValue()), false);
}

}  // namespace krov
