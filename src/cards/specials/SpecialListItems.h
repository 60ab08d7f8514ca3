/*
 * Declares the entries of the special lists: a shared base that holds the state and draws the
 * common parts, and three kinds that add their own children and buttons. The owner sets the
 * callbacks, then calls SetData, which stores the state and draws through the virtual SetUI.
 * Clicks come back through those callbacks, and an unset callback makes its click do nothing.
 * Scene parts are held as references that may be empty, so the accessors for buttons can return
 * null.
 */
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "widgets/SelectionWidgets.h"

namespace engine {
// Declared rather than included, which keeps the widget headers out of the files that include this
// one.
class UILabel;
class UISprite;
class UITexture;
class UIWidget;
}  // namespace engine

namespace krov {

class CardData;
class TableCardData;
class TableShopItemPackData;

// One special of a card on a special list page: its icon and name, whether
// the player owns it and uses it, and the buttons of its kind. Every action
// leaves through a callback of the page or popup that owns the item.
class SpecialListItemBase : public SlotItemBase {
public:
    // Child numbers in the entry's layout, so changing a value here means renumbering the layout
    // too. Subclasses look up their parts in the same list and start at 10 to stay clear of these.
    enum class Parts : int { kIcon = 1, kName = 2, kInfoButton = 3, kSelectedParent = 4, kDisableParent = 5 };
    using ApplySpecialAction = std::function<void(int specialCardTableNo)>;
    using InfoButtonClickAction = std::function<void(std::shared_ptr<CardData>)>;

    void SetData(std::shared_ptr<CardData> cardData, int specialCardTableNo, bool isOwn, bool isUsed,
                 bool isSpecialSettingAble);
    // Stored here for all kinds, and called by SpecialListItemNormal when its apply button is
    // clicked.
    void SetApplySpecialAction(ApplySpecialAction action) { _applySpecialAction = std::move(action); }
    void SetInfoButtonAction(InfoButtonClickAction action) { _infoButtonClickAction = std::move(action); }
    void SetIconAndName(const TableCardData* row);
    // Called by SetData. An override either calls the base version first, or draws the common
    // parts itself through SetIconAndName and RefreshObjectActive.
    virtual void SetUI();
    virtual void RefreshObjectActive();
    virtual void InfoButtonClick();

    // Null when there is no current slot item or when it is not a special entry, so callers must
    // test the result.
    static SpecialListItemBase* current() { return dynamic_cast<SpecialListItemBase*>(SlotItemBase::current()); }
    const std::shared_ptr<CardData>& cardData() const { return _cardData; }
    int specialCardTableNo() const { return _specialCardTableNo; }
    bool isOwn() const { return _isOwn; }
    bool isUsed() const { return _isUsed; }
    bool isSpecialSettingAble() const { return _isSpecialSettingAble; }
    const ApplySpecialAction& applySpecialAction() const { return _applySpecialAction; }
    const InfoButtonClickAction& infoButtonClickAction() const { return _infoButtonClickAction; }

protected:
    void OnInitialize() override;
    // Selecting an entry changes nothing by default; the normal entry overrides this to refresh
    // its buttons.
    void OnSelectSlot(bool) override {}
    engine::GameObject* Part(int no) const;

    // The card whose specials are listed, shared with the caller. It may be null, and the click
    // handlers that need it then do nothing.
    std::shared_ptr<CardData> _cardData;
    // The table number of the special drawn here, which can differ from the number of the card
    // above.
    int _specialCardTableNo = 0;
    bool _isOwn = false;
    bool _isUsed = false;
    bool _isSpecialSettingAble = false;
    ApplySpecialAction _applySpecialAction;
    InfoButtonClickAction _infoButtonClickAction;

private:
    // Private to the base, so subclasses change these parts through SetIconAndName and
    // RefreshObjectActive.
    engine::Ref<engine::UITexture> _iconTexture;
    engine::Ref<engine::UILabel> _nameLabel;
    engine::Ref<engine::GameObject> _selectedParent;
    engine::Ref<engine::GameObject> _disableParent;
};

// A costume: apply when owned, buy when a pack sells it, its stat bonus.
class SpecialListItemNormal : public SpecialListItemBase {
public:
    enum class NormalParts : int { kButtonsParent = 10, kAdditionalStatParent = 20 };
    // Numbered below kButtonsParent, not below the entry itself, so 1 and 2 do not clash with the
    // base parts. The next two lists likewise count inside the purchase button and the bonus row.
    enum class Buttons : int { kApply = 1, kPurchase = 2 };
    enum class PurchaseParts : int { kWealthTypeIcon = 1, kWealthValue = 2, kCashWealthValue = 3 };
    enum class AdditionalStatParts : int { kIcon = 1, kValue = 2 };
    using PurchaseButtonClickAction = std::function<void(const TableShopItemPackData*)>;
    // Height of the bonus row while it shows; without a bonus the height is 0.
    static constexpr int ADDITIONAL_STAT_WIDGET_ACTIVE_HEIGHT = 22;

    void SetPurchaseButtonAction(PurchaseButtonClickAction action) { _purchaseButtonClickAction = std::move(action); }
    void SetUI() override;
    void ApplyButtonClick();
    void PurchaseButtonClick();

    // Null until SetUI finds a pack that sells this special, and null again after a draw that
    // finds none.
    const TableShopItemPackData* shopItemPackTableData() const { return _shopItemPackTableData; }
    engine::GameObject* applyButton() const { return _applyButton.get(); }
    engine::GameObject* purchaseButton() const { return _purchaseButton.get(); }

protected:
    void OnInitialize() override;
    void OnSelectSlot(bool isSelect) override;

private:
    void FindShopItemPack();
    void SetPriceUI();
    void UpdateButtonUI();
    void SetAdditionalStatUI();

    engine::Ref<engine::GameObject> _buttonsParent;
    engine::Ref<engine::GameObject> _applyButton;
    engine::Ref<engine::GameObject> _purchaseButton;
    engine::Ref<engine::UISprite> _wealthTypeIcon;
    engine::Ref<engine::UILabel> _wealthValueLabel;
    engine::Ref<engine::UILabel> _cashWealthValueLabel;
    engine::Ref<engine::GameObject> _additionalStatParent;
    engine::Ref<engine::UIWidget> _additionalStatWidget;
    engine::Ref<engine::UISprite> _statIcon;
    engine::Ref<engine::UILabel> _statValue;
    // Not owned: it points to a row of the shop table and is looked up again on each SetUI.
    const TableShopItemPackData* _shopItemPackTableData = nullptr;
    PurchaseButtonClickAction _purchaseButtonClickAction;
};

// A fusion form with the icons of the units it is made from.
class SpecialListItemFusionSpecial : public SpecialListItemBase {
public:
    enum class FusionParts : int { kFusionParent = 10 };
    void SetUI() override;

protected:
    void OnInitialize() override;

private:
    engine::Ref<engine::GameObject> _fusionParent;
    // Icons for the source units, filled from the front; those left over are switched off.
    std::vector<engine::Ref<engine::UITexture>> _sourceUnitIconTextureList;
};

// A card of the collection that fits the card's slot, shown as the player's
// actual card, with equip and release buttons.
class SpecialListItemSlotSpecial : public SpecialListItemBase {
public:
    // Both buttons are direct children of the entry, unlike those of the normal entry, which sit
    // below a common parent.
    enum class SlotParts : int { kEquipButton = 10, kReleseButton = 11 };
    using EquipButtonAction = std::function<void(uint64_t cardNo, uint64_t equipCardNo)>;
    using ReleaseButtonAction = std::function<void(uint64_t cardNo)>;
    using GetEquipCardNoFunc = std::function<uint64_t(int specialCardTableNo)>;
    using GetActualCardDataFunc = std::function<std::shared_ptr<CardData>(int specialCardTableNo)>;

    void SetOnEquipButtonClick(EquipButtonAction action) { _equipButtonAction = std::move(action); }
    void SetOnReleaseButtonClick(ReleaseButtonAction action) { _releaseButtonAction = std::move(action); }
    // Asked on each equip click; without it the equip button does nothing.
    void SetOnGetCardEquipNo(GetEquipCardNoFunc func) { _getEquipCardNoFunc = std::move(func); }
    // Set before SetData: drawing uses it.
    void SetOnGetActualCardData(GetActualCardDataFunc func) { _getActualCardDataFunc = std::move(func); }
    void SetUI() override;
    void RefreshObjectActive() override;
    void InfoButtonClick() override;
    void EquipButtonClick();
    void ReleaseButtonClick();

    const std::shared_ptr<CardData>& actualCardData() const { return _actualCardData; }
    engine::GameObject* equipButton() const { return _equipButton.get(); }
    engine::GameObject* releaseButton() const { return _releaseButton.get(); }

protected:
    void OnInitialize() override;

private:
    engine::Ref<engine::GameObject> _equipButton;
    engine::Ref<engine::GameObject> _releaseButton;
    EquipButtonAction _equipButtonAction;
    ReleaseButtonAction _releaseButtonAction;
    GetEquipCardNoFunc _getEquipCardNoFunc;
    GetActualCardDataFunc _getActualCardDataFunc;
    // Result of the last lookup in SetUI, null when it found no card. Drawing and the info button
    // then fall back to the listed table number.
    std::shared_ptr<CardData> _actualCardData;
};

}  // namespace krov
