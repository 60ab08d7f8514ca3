/*
 * Declares the slot variant of the special popup: a list page with two character buttons, and the
 * abstract popup that owns the wiring. The page decides nothing about equipping itself; it calls
 * the functions it was given, and the popup binds these to its pure virtual operations, which a
 * derived class answers. Table numbers (int) name a kind of card, card numbers (uint64_t) name a
 * held card, and the two must not be mixed.
 */
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "cards/specials/CardSpecialInfoPopupBase.h"

namespace engine {
class UILabel;
class UITexture;
}  // namespace engine

namespace krov {

class TableCardSlotSpecialData;

// The list page of a card's slot: the main and the equipped card as two
// character buttons, and the cards that fit the slot.
class CardSpecialInfoPopupAddonSlotSpecial : public CardSpecialInfoPopupAddonBase {
public:
    // Numbers of the page's child objects; each must match the numbering in the page's object
    // tree.
    enum class Parts : int { kMainCharacterButton = 10, kSubCharacterButton = 11, kChangeButton = 12 };
    // The prefab must carry a SpecialListItemSlotSpecial component, since the page fetches that
    // component from the created object.
    static constexpr const char* SPECIAL_LIST_ITEM_PATH = "ListItem/SpecialListItemSlotSpecial";

    // The picture and name of one side of the slot; 0 is the empty slot.
    class SlotSpecialButton {
    public:
        // Looked up under the button's own root, so the 10 here does not clash with the page's 10.
        enum class Parts : int { kCharacterIcon = 1, kNameLabel = 2, kLock = 10 };
        using ButtonClickAction = std::function<void(SlotSpecialButton&)>;

        explicit SlotSpecialButton(engine::GameObject* root);
        void SetUp(int specialCardTableNo);
        // Holds one action; a second call replaces the first.
        void SetButtonClickAction(ButtonClickAction action) { _buttonClickAction = std::move(action); }
        void Click();
        int specialCardTableNo() const { return _specialCardTableNo; }
        engine::GameObject* root() const { return _root.get(); }
        engine::UILabel* nameLabel() const { return _nameLabel.get(); }
        engine::UITexture* characterIcon() const { return _characterIconTexture.get(); }

    private:
        engine::Ref<engine::GameObject> _root;
        engine::Ref<engine::UITexture> _characterIconTexture;
        engine::Ref<engine::UILabel> _nameLabel;
        // 0 until the first SetUp, and a click on such a button is not passed on by the page.
        int _specialCardTableNo = 0;
        ButtonClickAction _buttonClickAction;
    };

    using SlotEquipAction = std::function<void(uint64_t cardNo, uint64_t equipCardNo)>;
    using SlotReleaseAction = std::function<void(uint64_t cardNo)>;
    using SlotClickAction = std::function<void(int cardTableNo)>;
    using GetEquipCardNoFunc = std::function<uint64_t(int specialCardTableNo)>;
    using GetActualCardDataFunc = std::function<std::shared_ptr<CardData>(int specialCardTableNo)>;

    void Initailize() override;
    void SetData(std::shared_ptr<CardSpecialLinkData> specialLinkData, std::shared_ptr<CardData> currentCardData) override;
    // Must be set before SetData, because SetUI leaves the character buttons untouched without it.
    void SetExtendSlotAction(std::function<void()> action) { _extendSlotAction = std::move(action); }
    void SetSlotEquipAction(SlotEquipAction action) { _slotEquipAction = std::move(action); }
    void SetSlotReleaseAction(SlotReleaseAction action) { _relaseEquipAction = std::move(action); }
    void SetSlotClickAction(SlotClickAction action) { _slotClickAction = std::move(action); }
    // Answers which held card belongs to a table number. Items get 0 as long as no function is
    // set.
    void SetGetCardEquipNoFunc(GetEquipCardNoFunc func) { _getEquipCardNoFunc = std::move(func); }
    // A null answer is allowed: the preview then falls back to the number listed by the item.
    void SetOnGetActualTableCardData(GetActualCardDataFunc func) { _getActualCardData = std::move(func); }
    void CharacterButtonClick(SlotSpecialButton& button);

    SlotSpecialButton* mainCharacterButton() const { return _mainCharacterButton.get(); }
    SlotSpecialButton* subCharacterButton() const { return _subCharacterButton.get(); }

protected:
    SpecialListItemBase* CreateSpecialListItemBase() override;
    void SetUI() override;
    void SetSpecialListItem() override;
    int GetCardTableNoForChangeCharacterAction() override;

private:
    // Held by pointer because each button's click handler refers to the address of its object.
    // Null until Initailize has run.
    std::unique_ptr<SlotSpecialButton> _mainCharacterButton;
    std::unique_ptr<SlotSpecialButton> _subCharacterButton;
    std::function<void()> _extendSlotAction;
    SlotEquipAction _slotEquipAction;
    SlotReleaseAction _relaseEquipAction;
    SlotClickAction _slotClickAction;
    GetEquipCardNoFunc _getEquipCardNoFunc;
    GetActualCardDataFunc _getActualCardData;
};

// The popup of a card's slot: the slot's name, the two sides of the slot,
// the cards that fit and the preview. The owner decides what equipping and
// releasing do.
class CardSlotSpecialInfoPopupBase : public CardSpecialInfoPopupBase {
public:
    // Continues the numbering of the base popup, whose preview is part 1, so new parts must avoid
    // 1 to 4.
    enum class Parts : int { kSlotAddOn = 2, kSlotName = 3, kSlotNameShadow = 4 };

    // Shows the slot of a held card (never none: the openers refuse a missing card).
    void SetData(std::shared_ptr<CardData> cardData, SpecialType specialType) override;
    // The number picks only the previewed card; the slot name comes from the row stored by
    // SetData.
    void SetUI(int tableNo) override;
    virtual void ExtendSlot() = 0;
    // The first number is the card that has the slot, the second the card to put into it.
    virtual void RequestEquipCardOnSlot(uint64_t cardNo, uint64_t equipCardNo) = 0;
    virtual void RequestReleaseCardOnSlot(uint64_t cardNo) = 0;
    // Called by list items through the page, possibly once per item, with the table number of a
    // listed card.
    virtual uint64_t GetEquipCardNoAction(int specialCardTableNo) = 0;
    virtual std::shared_ptr<CardData> GetActualCardData(int specialCardTableNo) = 0;
    SpecialListItemBase* GetCurrentSelectedSpecialListItemBase() const;

    const TableCardSlotSpecialData* cardSlotSpecialData() const { return _cardSlotSpecialData; }
    CardSpecialInfoPopupAddonSlotSpecial* slotPage() const { return _slotSpecialInfoAddon.get(); }

protected:
    void OnInitialize() override;

    // Points into table data and is not owned here. Looked up anew by each SetData, and null if
    // the table has no row for the card.
    const TableCardSlotSpecialData* _cardSlotSpecialData = nullptr;
    engine::Ref<CardSpecialInfoPopupAddonSlotSpecial> _slotSpecialInfoAddon;
    engine::Ref<engine::UILabel> _slotName;
    engine::Ref<engine::UILabel> _slotNameShadow;
};

}  // namespace krov
