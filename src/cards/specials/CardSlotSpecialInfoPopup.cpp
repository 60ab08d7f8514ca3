/*
 * Fills the slot page of a card and drives the popup around it. The popup's OnInitialize builds
 * the page and hands it callbacks; after that SetData looks up the slot row and passes card and
 * link data on to the page. The page cuts the list down, lets the base SetUI place the pooled
 * items and then sets up its two character buttons. Clicks travel back through the callbacks: a
 * character button or a list item ends in the popup's SetUI, which changes the preview, while
 * equip and release reach the owner's virtual operations. The callbacks must be in place before
 * the first SetData.
 */
#include "cards/specials/CardSlotSpecialInfoPopup.h"

#include <string>

#include "cards/specials/SpecialListItems.h"
#include "engine/Resources.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Widgets.h"
#include "framework/Debug.h"
#include "framework/NumberedRegistry.h"
#include "framework/QVConst.h"
#include "framework/ResourceLoader.h"
#include "framework/TREE.h"
#include "framework/enums/CardEnums.h"
#include "state/CardRecords.h"
#include "state/StorageUser.h"
#include "tables/battle/CardSpecialTables.h"
#include "tables/battle/CardTables.h"
#include "tables/core/TableUIString.h"

namespace krov {

namespace {
// Name shown for a side of the slot whose table number is 0 or less.
constexpr int kEmptySlotNameUIString = 699;
}  // namespace

using SlotSpecialButton = CardSpecialInfoPopupAddonSlotSpecial::SlotSpecialButton;

// ---- character button

SlotSpecialButton::SlotSpecialButton(engine::GameObject* root) : _root(root) {
    const auto parts = TREE::GetChildList<engine::GameObject>(root);
    _characterIconTexture = PartOf<engine::UITexture>(parts, static_cast<int>(Parts::kCharacterIcon));
    _nameLabel = PartOf<engine::UILabel>(parts, static_cast<int>(Parts::kNameLabel));
    // The handler keeps a plain pointer to this object, so the object must stay at its address and
    // live as long as the widget can send clicks.
    if (auto* button = root ? root->GetComponent<engine::UIButton>() : nullptr)
        button->onClick.Add([this] { Click(); });
}

// Starts from the empty icon and name and replaces both only for a positive number. With 0 the
// defaults stay, so a released card's picture is overwritten as well.
void SlotSpecialButton::SetUp(int specialCardTableNo) {
    _specialCardTableNo = specialCardTableNo;
    std::string icon(QVConst::SPECIAL_ICON_EMPTY_PATH_PREFIX);
    std::string name = TableUIString::GetUIString(kEmptySlotNameUIString);
    if (specialCardTableNo > 0) {
        const TableCardData* row = TableCard::GetData(specialCardTableNo);
        if (!row) {
            // The number is already stored here, while picture and label keep what they showed
            // before.
            Debug::Log("[SlotSpecialButton] SetUp, cardTableData is null. _specialCardTableNo= " +
                       std::to_string(specialCardTableNo));
            return;
        }
        icon = std::string(QVConst::SPECIAL_ICON_PATH_PREFIX) + row->thumbnailResourceName();
        name = row->nameText();
    }
    if (auto* texture = _characterIconTexture.get())
        texture->mainTexture = ResourceLoader::LoadResource<engine::Texture>(icon, true);
    if (auto* label = _nameLabel.get()) label->SetText(name);
}

void SlotSpecialButton::Click() {
    if (_buttonClickAction) _buttonClickAction(*this);
}

// ---- slot page

void CardSpecialInfoPopupAddonSlotSpecial::Initailize() {
    // The base sets the flag, so it must be tested before the base call; otherwise a second call
    // would build new buttons and add their click handlers again.
    if (_isInitalize) return;
    CardSpecialInfoPopupAddonBase::Initailize();
    const auto parts = TREE::GetChildList<engine::GameObject>(&gameObject());
    engine::Ref<CardSpecialInfoPopupAddonSlotSpecial> self(this);
    auto makeButton = [&](Parts part) {
        auto button = std::make_unique<SlotSpecialButton>(PartOf<engine::GameObject>(parts, static_cast<int>(part)));
        // The page is looked up again at each click, and a click that finds none does nothing.
        button->SetButtonClickAction([self](SlotSpecialButton& clicked) {
            if (auto* live = self.get()) live->CharacterButtonClick(clicked);
        });
        return button;
    };
    _mainCharacterButton = makeButton(Parts::kMainCharacterButton);
    _subCharacterButton = makeButton(Parts::kSubCharacterButton);
    // The change button has no behaviour of its own.
    if (auto* change = PartOf<engine::UIButton>(parts, static_cast<int>(Parts::kChangeButton)))
        change->onClick.Add([] {});
}

// The filter must run between filling the list and SetUI, because SetUI makes one item per number
// left. Without link data the list is empty and only the two character buttons get content.
void CardSpecialInfoPopupAddonSlotSpecial::SetData(std::shared_ptr<CardSpecialLinkData> specialLinkData,
                                                   std::shared_ptr<CardData> currentCardData) {
    _currentCardData = std::move(currentCardData);
    _specialCardTableNoList =
        specialLinkData ? specialLinkData->CopyCardTableNoList(SpecialType::SlotSpecial) : std::vector<int>{};
    ReconstructionDataList();
    SetUI();
}

SpecialListItemBase* CardSpecialInfoPopupAddonSlotSpecial::CreateSpecialListItemBase() {
    return CreateItemFrom<SpecialListItemSlotSpecial>(SPECIAL_LIST_ITEM_PATH);
}

// The base call already fills the list through the virtual SetSpecialListItem, so a missing extend
// action leaves the items visible and skips only the character buttons. From there on a current
// card is required, as it is used without a test.
void CardSpecialInfoPopupAddonSlotSpecial::SetUI() {
    CardSpecialInfoPopupAddonBase::SetUI();
    if (!_extendSlotAction) {
        Debug::Log("[CardSpecialInfoPopupAddonSlotSpecial] SetUI, _extendSlotAction is null.");
        return;
    }
    if (_mainCharacterButton) _mainCharacterButton->SetUp(_currentCardData->tableNo());
    // Stays 0 when the card has no slot data or the slot holds no card, and SetUp then shows the
    // empty slot.
    int subTableNo = 0;
    if (auto slot = StorageUser::instance().GetCardSlotSpecialData(_currentCardData->cardNo()))
        if (auto sub = slot->subCard()) subTableNo = sub->tableNo();
    if (_subCharacterButton) _subCharacterButton->SetUp(subTableNo);
}

// Does the base's loop with the slot's own callbacks added. Runs from the base SetUI, which has
// checked _setSpecialInfoDelegate, so the delegate is called here without a test. Pooled items
// pass through again on every refill and get their callbacks set anew.
void CardSpecialInfoPopupAddonSlotSpecial::SetSpecialListItem() {
    engine::Ref<CardSpecialInfoPopupAddonSlotSpecial> self(this);
    for (int no : _specialCardTableNoList) {
        // The pool is filled only through CreateSpecialListItemBase, which makes this item type,
        // so a null here means that no item could be created.
        auto* item = dynamic_cast<SpecialListItemSlotSpecial*>(GetSpecialListItemBase());
        if (!item) break;
        bool isOwn = false;
        bool isUsed = false;
        _setSpecialInfoDelegate(no, isOwn, isUsed);
        // Set before SetData, so that the item can already ask for the actual card while it takes
        // its data.
        item->SetOnGetActualCardData([self](int tableNo) -> std::shared_ptr<CardData> {
            auto* live = self.get();
            return live && live->_getActualCardData ? live->_getActualCardData(tableNo) : nullptr;
        });
        item->SetData(_currentCardData, no, isOwn, isUsed, _isSpecialSettingAble);
        item->SetOnEquipButtonClick([self](uint64_t cardNo, uint64_t equipCardNo) {
            auto* live = self.get();
            if (live && live->_slotEquipAction) live->_slotEquipAction(cardNo, equipCardNo);
        });
        item->SetOnReleaseButtonClick([self](uint64_t cardNo) {
            auto* live = self.get();
            if (live && live->_relaseEquipAction) live->_relaseEquipAction(cardNo);
        });
        item->SetOnGetCardEquipNo([self](int tableNo) -> uint64_t {
            auto* live = self.get();
            return live && live->_getEquipCardNoFunc ? live->_getEquipCardNoFunc(tableNo) : 0;
        });
        // Marks the cards in use. The page's current selection is not changed by this; only a
        // click sets it.
        item->SelectSlot(isUsed);
    }
    RepositionGrid();
}

// An owned card is previewed in the form the player holds. If the item lists 1200 and the actual
// card has table number 1203, the result is 1203; if the card is not owned or not found it is
// 1200. Without a selection the result is 0, which the popup's SetUI reads as the card itself.
int CardSpecialInfoPopupAddonSlotSpecial::GetCardTableNoForChangeCharacterAction() {
    auto* item = _currentSelectedListItem.get();
    if (!item) return 0;
    if (!item->isOwn()) return item->specialCardTableNo();
    auto actual = _getActualCardData ? _getActualCardData(item->specialCardTableNo()) : nullptr;
    return actual ? actual->tableNo() : item->specialCardTableNo();
}

// An empty side is ignored: passing its 0 on would switch the preview to the card's own form.
void CardSpecialInfoPopupAddonSlotSpecial::CharacterButtonClick(SlotSpecialButton& button) {
    if (_slotClickAction && button.specialCardTableNo() != 0) _slotClickAction(button.specialCardTableNo());
}

// ---- popup

void CardSlotSpecialInfoPopupBase::OnInitialize() {
    CardSpecialInfoPopupBase::OnInitialize();
    _slotSpecialInfoAddon = GetPart<CardSpecialInfoPopupAddonSlotSpecial>(Parts::kSlotAddOn);
    _slotName = GetPart<engine::UILabel>(Parts::kSlotName);
    _slotNameShadow = GetPart<engine::UILabel>(Parts::kSlotNameShadow);
    auto* page = _slotSpecialInfoAddon.get();
    if (!page) return;
    // Needed before any SetData, since the page's character buttons are created here.
    page->Initailize();
    WirePage(*page);
    engine::Ref<CardSlotSpecialInfoPopupBase> self(this);
    page->SetSlotClickAction([self](int tableNo) {
        if (auto* live = self.get()) live->SetUI(tableNo);
    });
    page->SetExtendSlotAction([self] {
        if (auto* live = self.get()) live->ExtendSlot();
    });
    page->SetSlotEquipAction([self](uint64_t cardNo, uint64_t equipCardNo) {
        if (auto* live = self.get()) live->RequestEquipCardOnSlot(cardNo, equipCardNo);
    });
    page->SetSlotReleaseAction([self](uint64_t cardNo) {
        if (auto* live = self.get()) live->RequestReleaseCardOnSlot(cardNo);
    });
    page->SetGetCardEquipNoFunc([self](int tableNo) -> uint64_t {
        auto* live = self.get();
        return live ? live->GetEquipCardNoAction(tableNo) : 0;
    });
    page->SetOnGetActualTableCardData([self](int tableNo) -> std::shared_ptr<CardData> {
        auto* live = self.get();
        return live ? live->GetActualCardData(tableNo) : nullptr;
    });
}

// The base call comes first because it stores _cardData, which the next lines use without a null
// test. The slot row is found by the origin number, the preview by the current one. The row must
// be set before SetUI, which reads the slot name from it.
void CardSlotSpecialInfoPopupBase::SetData(std::shared_ptr<CardData> cardData, SpecialType) {
    CardSpecialInfoPopupBase::SetData(std::move(cardData), SpecialType::SlotSpecial);
    _cardSlotSpecialData = TableCardSlotSpecial::GetData(_cardData->originTableNo());
    SetSpecialDataList();
    SetUI(_cardData->tableNo());
    if (auto* page = _slotSpecialInfoAddon.get()) page->SetData(_specialLinkData, _cardData);
}

// Also runs on each preview change. The name depends on the slot row alone, so it stays the same
// whichever card is picked; without a row both labels are cleared.
void CardSlotSpecialInfoPopupBase::SetUI(int tableNo) {
    CardSpecialInfoPopupBase::SetUI(tableNo);
    const std::string name = _cardSlotSpecialData ? _cardSlotSpecialData->specialSlotNameText() : std::string();
    if (_slotName) _slotName->SetText(name);
    if (_slotNameShadow) _slotNameShadow->SetText(name);
}

// Null both without a page and without a selected item.
SpecialListItemBase* CardSlotSpecialInfoPopupBase::GetCurrentSelectedSpecialListItemBase() const {
    auto* page = _slotSpecialInfoAddon.get();
    return page ? page->currentSelectedListItem() : nullptr;
}

}  // namespace krov
