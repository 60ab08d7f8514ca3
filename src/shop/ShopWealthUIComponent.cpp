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
    return wealthValue == 0 || wealthType == WealthType::NONE ? freeText : Util::GetPriceStringFromValue(wealthValue);
}

void ShopWealthUIComponent::Initialize() {
    if (isInitialize_) return;
    isInitialize_ = true;
    wealthTypeIconSprite_ = FindShopPart<engine::UISprite>(owner(), kWealthTypeIconSprite);
    wealthValueLabel_ = FindShopPart<engine::UILabel>(owner(), kWealthValueLabel);
    // The second price label is one the layout may leave out.
    if (engine::GameObject* cash = OptionalPartOf(TREE::GetChildList<engine::GameObject>(owner()), kCashWealthValueLabel))
        cashWealthValueLabel_ = cash->GetComponent<engine::UILabel>();
    freeText_ = TableUIString::GetUIString(kWealthFreeTextUIString);
}

void ShopWealthUIComponent::SetData(const TableShopItemPackData* shopItemPackTableData) {
    Initialize();
    shopItemPackTableData_ = shopItemPackTableData;
    gameObject().SetActive(shopItemPackTableData_ != nullptr);
    if (!shopItemPackTableData_) {
        Debug::LogError("[ShopWealthUIComponent] SetData, _shopItemPackTableData is null");
        return;
    }

    const WealthType wealthType = shopItemPackTableData_->wealthType();
    const int wealthValue = shopItemPackTableData_->wealthValue();
    const std::string spriteName = WealthIconSpriteName(wealthType, "[ShopWealthUIComponent] SetData,");

    const bool isIconShown = !spriteName.empty() && wealthValue != 0;
    if (wealthTypeIconSprite_) {
        wealthTypeIconSprite_->spriteName = spriteName;
        wealthTypeIconSprite_->gameObject().SetActive(isIconShown);
    }
    std::string text = ShopPriceText(wealthType, wealthValue, freeText_);
    // A negative price never reaches the holding comparison as a huge unsigned amount.
    const bool isAffordable =
        wealthValue <= 0 || KROVUtil::IsWealthEnough(wealthType, static_cast<uint64_t>(wealthValue));

    if (!isIconShown && cashWealthValueLabel_) {
        ShowLabel(cashWealthValueLabel_, text, isAffordable);
        if (wealthValueLabel_) wealthValueLabel_->gameObject().SetActive(false);
        return;
    }
    if (!isIconShown) text += kFreeFiveSpaces;
    if (wealthValueLabel_) ShowLabel(wealthValueLabel_, text, isAffordable);
    if (cashWealthValueLabel_) cashWealthValueLabel_->gameObject().SetActive(false);
}

}  // namespace krov
