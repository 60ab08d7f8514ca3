#pragma once

#include <string>
#include <string_view>

#include "engine/Object.h"
#include "framework/PopupBase.h"

namespace engine {
class UILabel;
class UISprite;
}  // namespace engine

namespace krov {

class TableShopItemPackData;
enum class WealthType : int;

// The currency's icon sprite name; a currency without one is logged as
// "<owner> Can't Find Wealth Type - <name>" and has none.
std::string WealthIconSpriteName(WealthType wealthType, std::string_view owner);
// `freeText` for a price of 0 or in no currency, else the amount with grouped digits.
std::string ShopPriceText(WealthType wealthType, int wealthValue, const std::string& freeText);

// The price of one shop product on buy popups and buttons: a currency icon
// and the amount, red when the user cannot pay it, or the free text.
class ShopWealthUIComponent : public engine::Component {
public:
    enum Parts { kWealthTypeIconSprite = 1, kWealthValueLabel = 2, kCashWealthValueLabel = 3 };
    static constexpr const char* kFreeFiveSpaces = "     ";

    void Initialize();
    void SetFreeText(std::string freeText) { _freeText = std::move(freeText); }
    void SetData(const TableShopItemPackData* shopItemPackTableData);

    engine::UILabel* wealthValueLabel() const { return _wealthValueLabel; }

private:
    engine::UISprite* _wealthTypeIconSprite = nullptr;
    engine::UILabel* _wealthValueLabel = nullptr;
    engine::UILabel* _cashWealthValueLabel = nullptr;  // optional
    const TableShopItemPackData* _shopItemPackTableData = nullptr;
    std::string _freeText;
    bool _isInitialize = false;
};

// Popup 16: the arena coin offer; it has nothing of its own beyond opening and closing.
class ArenaCoinBuyPopup : public PopupBase {
protected:
    void OnInitialize() override {}
};

}  // namespace krov
