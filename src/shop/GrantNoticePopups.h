#pragma once

#include <optional>
#include <string>

#include "engine/Object.h"
#include "framework/PopupBase.h"

namespace engine {
class UILabel;
class UISprite;
class UITexture;
}  // namespace engine

namespace krov {

class EmoticonMenu;
class TableEmoticonData;

class GetCardAnimationDirecting;
enum class WealthType : int;

// Tells the player which emoticon set was just obtained.
class ShopGetEmoticonPopup : public PopupBase {
public:
    // The emoticon menu is added to the emoticon parent.
    enum class Parts : int { kEmoticonParent = 0 };

    // The set in the menu, without the menu's background.
    void SetData(int emoticonTableNo);

    const TableEmoticonData* emoticonTableData() const { return _emoticonTableData; }
    EmoticonMenu* emoticonMenu() const { return _emoticonMenu; }

protected:
    void OnInitialize() override;

private:
    const TableEmoticonData* _emoticonTableData = nullptr;
    EmoticonMenu* _emoticonMenu = nullptr;
};

// Tells the player which item (a buff, a ticket) was just obtained, with its count.
class ShopGetNewItemPopup : public PopupBase {
public:
    enum class Parts : int { kTitleLabel = 1, kItemParent = 2 };
    enum class ItemParts : int { kIcon = 1, kCountLabel = 2 };

    // Without a count: 1, times the item's amount for gold, candy and tickets.
    // A shop item the table lacks closes the popup.
    void SetData(int shopItemTableNo, std::optional<int> count = std::nullopt);

protected:
    void OnInitialize() override;

private:
    engine::UILabel* _titleLabel = nullptr;
    engine::UITexture* _icon = nullptr;
    engine::UILabel* _countLabel = nullptr;
};

// Tells the player of a special card (its acquisition animation) or of an
// amount of a currency.
class ShopGetSpecialPopup : public PopupBase {
public:
    enum class Parts : int { GetCardAnimationDirectingParent = 1, OtherWealthParent = 10, DirectingParent = 100 };
    enum class OtherWealthDirectingParts : int { WealthImage = 1, WealthValue = 2, OffButton = 99 };

    // The card's animation; the title is not shown.
    void SetData(int cardTableNo, const std::string& title);
    // The currency's sprite and the amount, "+ " before a positive one.
    void SetData(WealthType wealthType, int amount);
    void ClosePopup() override;

    GetCardAnimationDirecting* cardDirecting() const { return _cardDirecting.get(); }

protected:
    void OnInitialize() override;

private:
    engine::GameObject* _cardDirectingParent = nullptr;
    engine::GameObject* _otherWealthParent = nullptr;
    engine::UISprite* _wealthImage = nullptr;
    engine::UILabel* _wealthValue = nullptr;
    engine::Ref<GetCardAnimationDirecting> _cardDirecting;
};

}  // namespace krov
