/*
 * Draws one product's price as a currency icon plus one of two labels. SetData drives it all: it
 * makes sure Initialize has run, hides the whole object when there is no row, then takes the icon
 * name and the price text from the two free functions and asks the wealth rules whether the user
 * can pay. A price with an icon goes to the main label. One without an icon goes to the cash
 * label, or to the main label with trailing spaces when the layout has no cash label.
 */
#include "shop/ShopWealthUIComponent.h"

#include "engine/ui/Widgets.h"
#include "framework/Debug.h"
#include "framework/Enum.h"
#include "framework/QVConst.h"
#include "framework/Util.h"
#include "framework/enums/WealthType.h"
#include "rules/WealthRules.h"
#include "shop/ShopParts.h"
#include "tables/core/TableUIString.h"
#include "tables/economy/TableShopItemPack.h"

namespace krov {

namespace {

constexpr int kWealthFreeTextUIString = 461;

void ShowLabel(engine::UILabel* label, const std::string& text, bool isAffordable) {
    label->SetText(text);
    // The colour is written in both cases, so a label that was red for an earlier product turns
    // white again.
    label->color = isAffordable ? engine::Color::White() : engine::Color{1, 0, 0, 1};
    label->gameObject().SetActive(true);
}

}  // namespace

std::string WealthIconSpriteName(WealthType wealthType, std::string_view owner) {
    const auto sprite = QVConst::WEALTH_TYPE_SPRITE_IMAGE_NAME.find(wealthType);
    if (sprite != QVConst::WEALTH_TYPE_SPRITE_IMAGE_NAME.end()) return std::string(sprite->second);
    Debug::LogError(std::string(owner) + " Can't Find Wealth Type - " + EnumName(wealthType));
    return {};
}

std::string ShopPriceText(WealthType wealthType, int wealthValue, const std::string& freeText) {
    // Either condition is enough: 500 with type NONE still gives the free text, and so does 0 in a
    // real currency.
    return wealthValue == 0 || wealthType == WealthType::NONE ? freeText : Util::GetPriceStringFromValue(wealthValue);
}

void ShopWealthUIComponent::Initialize() {
    if (_isInitialize) return;
    _isInitialize = true;
    _wealthTypeIconSprite = FindShopPart<engine::UISprite>(owner(), kWealthTypeIconSprite);
    _wealthValueLabel = FindShopPart<engine::UILabel>(owner(), kWealthValueLabel);
    // The second price label is one the layout may leave out.
    if (engine::GameObject* cash = OptionalPartOf(TREE::GetChildList<engine::GameObject>(owner()), kCashWealthValueLabel))
        _cashWealthValueLabel = cash->GetComponent<engine::UILabel>();
    // This runs once and overwrites the text, so SetFreeText has to come after the first
    // Initialize.
    _freeText = TableUIString::GetUIString(kWealthFreeTextUIString);
}

void ShopWealthUIComponent::SetData(const TableShopItemPackData* shopItemPackTableData) {
    Initialize();
    _shopItemPackTableData = shopItemPackTableData;
    gameObject().SetActive(_shopItemPackTableData != nullptr);
    if (!_shopItemPackTableData) {
        Debug::LogError("[ShopWealthUIComponent] SetData, _shopItemPackTableData is null");
        return;
    }

    const WealthType wealthType = _shopItemPackTableData->wealthType();
    const int wealthValue = _shopItemPackTableData->wealthValue();
    const std::string spriteName = WealthIconSpriteName(wealthType, "[ShopWealthUIComponent] SetData,");

    const bool isIconShown = !spriteName.empty() && wealthValue != 0;
    if (_wealthTypeIconSprite) {
        _wealthTypeIconSprite->spriteName = spriteName;
        _wealthTypeIconSprite->gameObject().SetActive(isIconShown);
    }
    std::string text = ShopPriceText(wealthType, wealthValue, _freeText);
    // A negative price never reaches the holding comparison as a huge unsigned amount.
    const bool isAffordable =
        wealthValue <= 0 || KROVUtil::IsWealthEnough(wealthType, static_cast<uint64_t>(wealthValue));

    // Each branch hides the label it does not use, so a component given another product does not
    // show two prices.
    if (!isIconShown && _cashWealthValueLabel) {
        ShowLabel(_cashWealthValueLabel, text, isAffordable);
        if (_wealthValueLabel) _wealthValueLabel->gameObject().SetActive(false);
        return;
    }
    if (!isIconShown) text += kFreeFiveSpaces;
    if (_wealthValueLabel) ShowLabel(_wealthValueLabel, text, isAffordable);
    if (_cashWealthValueLabel) _cashWealthValueLabel->gameObject().SetActive(false);
}

}  // namespace krov
