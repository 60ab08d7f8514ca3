/*
 * Runs the parts that special popups share: a list page that reuses its items, and a popup that
 * shows a unit preview beside it. The popup gives the page its callbacks in WirePage; the page's
 * SetUI then asks for the owned and used flags of each number and fills one item for it. A click
 * on an item updates the selection and sends a table number back to the popup's SetUI, which
 * changes the preview. Page callbacks hold an engine::Ref and test it on each call, so a call that
 * finds no target is dropped.
 */
#include "cards/specials/CardSpecialInfoPopupBase.h"

#include <algorithm>

#include "cards/costume/InGameUnitPreviewComponent.h"
#include "cards/specials/SpecialListItems.h"
#include "engine/ui/Containers.h"
#include "framework/Debug.h"
#include "framework/ResourceLoader.h"
#include "framework/YieldUtil.h"
#include "framework/enums/CardEnums.h"
#include "state/CardRecords.h"
#include "state/StorageUser.h"
#include "tables/battle/CardTables.h"
#include "tables/core/TableErrors.h"
#include "widgets/effects/CameraShake.h"

namespace krov {

// ---- list page

void CardSpecialInfoPopupAddonBase::Initailize() {
    // A second call would add the drag handler twice. Derived pages must make this test themselves
    // before calling here, as the flag is set at the end.
    if (_isInitalize) return;
    _scroll.Find(&gameObject());
    if (engine::UIScrollView* view = _scroll.scrollView.get()) {
        engine::Ref<CardSpecialInfoPopupAddonBase> self(this);
        view->onDragFinished.Add([self] {
            if (auto* live = self.get()) live->SetSpecialListItemArrowUI();
        });
    }
    _isInitalize = true;
}

// The scroll parts are not looked up before Initailize, so an earlier enable does nothing.
// Stopping the routine first leaves at most one wait pending when the page is switched off and on
// quickly.
void CardSpecialInfoPopupAddonBase::OnEnable() {
    if (!_isInitalize) return;
    StopRoutine("WaitListUpdate");
    StartRoutine(WaitListUpdate(), "WaitListUpdate");
}

// Updates the arrows 0.025 seconds after enabling instead of at once.
engine::Routine CardSpecialInfoPopupAddonBase::WaitListUpdate() {
    co_await *YieldUtil::GetWaitForSeconds(0.025f);
    SetSpecialListItemArrowUI();
}

// Keeps a number if the player owns the card or if its type is not Close. With 101 owned, 102 not
// owned and Close, and 103 not owned but of another type, 101 and 103 remain. Ownership is tested
// first, so an owned card is kept without a look at the table.
void CardSpecialInfoPopupAddonBase::ReconstructionDataList() {
    const StorageUser& user = StorageUser::instance();
    std::erase_if(_specialCardTableNoList, [&](int no) {
        if (user.HasSpecialCard(no)) return false;
        try {
            return TableCard::GetCardPublicType(no) == CardPublicType::Close;
        } catch (const TableKeyError&) {
            return true;  // logged by the table; a card without its row cannot be listed
        }
    });
}

// Hiding every item first returns the whole pool to GetSpecialListItemBase, which hands out
// inactive items only; without it each refill would add new ones. If a callback is missing the
// list stays hidden, so the fill step can rely on all three.
void CardSpecialInfoPopupAddonBase::SetUI() {
    _scroll.ReturnToStart();
    for (auto& item : _specialListItemBaseList)
        if (item) item->gameObject().SetActive(false);
    if (!_setSpecialInfoDelegate) {
        Debug::Log("[CardSpecialInfoPopupAddonBase] SetUI, _setSpecialInfoDelegate is null.");
        return;
    }
    if (!_applySpecialAction) {
        Debug::Log("[CardSpecialInfoPopupAddonBase] SetUI, _applySpecialAction is null.");
        return;
    }
    if (!_infoButtonClickAction) {
        Debug::Log("[CardSpecialInfoPopupAddonBase] SetUI, _infoButtonClickAction is null");
        return;
    }
    SetSpecialListItem();
}

void CardSpecialInfoPopupAddonBase::SetSpecialListItem() {
    for (int no : _specialCardTableNoList) {
        SpecialListItemBase* item = GetSpecialListItemBase();
        // Items placed so far stay visible, and the grid is still arranged below.
        if (!item) break;
        // Reset for each number, so a delegate that writes nothing leaves the card as not owned
        // and not used.
        bool isOwn = false;
        bool isUsed = false;
        _setSpecialInfoDelegate(no, isOwn, isUsed);
        item->SetData(_currentCardData, no, isOwn, isUsed, _isSpecialSettingAble);
    }
    RepositionGrid();
}

void CardSpecialInfoPopupAddonBase::RepositionGrid() const {
    if (_scroll.grid) _scroll.grid->Reposition();
}

engine::GameObject* CardSpecialInfoPopupAddonBase::CreateItemObject(const char* path) const {
    return ResourceLoader::CreatePrefab(path, _scroll.gridObject(), false);
}

// Takes the first inactive item or creates one, and activates it before returning, so the next
// call gets a different item. With 5 pooled items, a list of 3 leaves 2 hidden and a list of 8
// creates 3 more. Returns null only if creation fails.
SpecialListItemBase* CardSpecialInfoPopupAddonBase::GetSpecialListItemBase() {
    SpecialListItemBase* item = nullptr;
    for (auto& pooled : _specialListItemBaseList)
        if (pooled && !pooled->gameObject().activeSelf()) {
            item = pooled.get();
            break;
        }
    if (!item) {
        item = CreateSpecialListItemBase();
        if (!item) return nullptr;
        item->Initialize();
        engine::Ref<CardSpecialInfoPopupAddonBase> self(this);
        const engine::EventDelegate select([self] {
            if (auto* live = self.get()) live->SlotClickEvent();
        });
        item->SetSlotEventDelegate(&select);
        // Reads the page's action at the time of the click, so items wired once at creation also
        // follow an action that is set later.
        item->SetApplySpecialAction([self](int no) {
            auto* live = self.get();
            if (live && live->_applySpecialAction) live->_applySpecialAction(no);
        });
        item->SetInfoButtonAction([self](std::shared_ptr<CardData> card) {
            auto* live = self.get();
            if (live && live->_infoButtonClickAction) live->_infoButtonClickAction(std::move(card));
        });
        _specialListItemBaseList.emplace_back(item);
    }
    item->gameObject().SetActive(true);
    return item;
}

void CardSpecialInfoPopupAddonBase::DeselectCurrentSpecialListItem() {
    if (auto* item = _currentSelectedListItem.get()) item->SelectSlot(false);
    _currentSelectedListItem.reset();
}

// The old selection is cleared before the clicked item is read, so without a current item the page
// ends with no selection and reports nothing. A click on the selected item selects it again and
// reports it again.
void CardSpecialInfoPopupAddonBase::SlotClickEvent() {
    DeselectCurrentSpecialListItem();
    SpecialListItemBase* clicked = SpecialListItemBase::current();
    if (!clicked) return;
    // Must be stored before the action below, because the number passed to it is taken from the
    // current selection.
    _currentSelectedListItem = clicked;
    clicked->SelectSlot(true);
    if (_changeCharacterAction) _changeCharacterAction(GetCardTableNoForChangeCharacterAction());
}

// Overridable, so that a page can report another number than the one the item lists.
int CardSpecialInfoPopupAddonBase::GetCardTableNoForChangeCharacterAction() {
    auto* item = _currentSelectedListItem.get();
    return item ? item->specialCardTableNo() : 0;
}

// ---- popup

void CardSpecialInfoPopupBase::OnInitialize() {
    _inGameUnitPreviewComponent = GetPart<InGameUnitPreviewComponent>(Parts::kInGameUnitPreview);
    if (auto* preview = _inGameUnitPreviewComponent.get()) preview->Initialize();
    // Fetched once here; SetData finds no link data for a card without it.
    _specialCardListData = TableCustomDataManager::GetTableCustomData<TableCustomDataManager::SpecialCardListData>(
        TableCustomDataManager::TableCustomDataType::kSpecialCardListData);
}

void CardSpecialInfoPopupBase::OpenPopup(bool isIndependent, bool isFadeDirecting, bool isScaleDirecitng) {
    PopupBase::OpenPopup(isIndependent, isFadeDirecting, isScaleDirecitng);
    RenderCameraOn();
}

// The camera and the row pointer are dealt with before the base closes the popup, so no member is
// touched after that call.
void CardSpecialInfoPopupBase::ClosePopup() {
    RenderCameraOff();
    _currentCardTableData = nullptr;
    PopupBase::ClosePopup();
}

// Accepts a null card or missing list data; the link data is then null. The look-up uses the
// origin number, so all forms with the same origin share one set of specials.
void CardSpecialInfoPopupBase::SetData(std::shared_ptr<CardData> cardData, SpecialType specialType) {
    _cardData = std::move(cardData);
    _specialLinkData = _cardData && _specialCardListData
                           ? _specialCardListData->GetCardSpecialLinkData(_cardData->originTableNo())
                           : nullptr;
    _currentSpecialType = specialType;
}

// Without a card a 0 stays 0 and goes to the table look-up as it is.
void CardSpecialInfoPopupBase::SetUI(int tableNo) {
    if (tableNo == 0 && _cardData) tableNo = _cardData->tableNo();
    ResetInGameUnitByCardTableNo(tableNo);
}

// The preview is given the result even if it is null, so it has to cope with a number that has no
// row.
void CardSpecialInfoPopupBase::ResetInGameUnitByCardTableNo(int cardTableNo) {
    _currentCardTableData = TableCard::GetData(cardTableNo);
    if (auto* preview = _inGameUnitPreviewComponent.get()) preview->SetData(_currentCardTableData);
}

// Switches the camera off while the card's info popup is open and on again after it closes. The
// switch-off waits until the popup is known to exist, because its close handler is what brings the
// camera back.
void CardSpecialInfoPopupBase::SpecialListItemInfoButtonAction(std::shared_ptr<CardData> cardData) {
    PopupBase* popup = OpenSpecialCardInfoPopup(std::move(cardData), nullptr);
    if (!popup) {
        Debug::Log("[CardSpecialInfoPopup] SpecialListItemInfoButtonAction, popup is null.");
        return;
    }
    engine::Ref<CardSpecialInfoPopupBase> self(this);
    popup->SetCloseAfterFunc([self] {
        if (auto* live = self.get()) live->RenderCameraOn();
    });
    RenderCameraOff();
}

void CardSpecialInfoPopupBase::SetUnitParentActive(bool isActive) {
    if (auto* preview = _inGameUnitPreviewComponent.get()) preview->SetUnitParentActive(isActive);
}

// Acts on the one shared camera and keeps no count, so the last call decides whether it is on.
void CardSpecialInfoPopupBase::RenderCameraOn() {
    if (EventCamera* camera = EventCamera::instance()) camera->SetActive(true);
}

void CardSpecialInfoPopupBase::RenderCameraOff() {
    if (EventCamera* camera = EventCamera::instance()) camera->SetActive(false);
}

// Must run before the page gets its data, since the page's SetUI stops if a delegate is missing.
// The calls go to virtual operations, so a derived popup changes the answers by overriding them
// and not by wiring the page again.
void CardSpecialInfoPopupBase::WirePage(CardSpecialInfoPopupAddonBase& page) {
    engine::Ref<CardSpecialInfoPopupBase> self(this);
    page.SetChangeCharacterAction([self](int tableNo) {
        if (auto* live = self.get()) live->SetUI(tableNo);
    });
    page.SetSpecialInfoDelegate([self](int tableNo, bool& isOwn, bool& isUsed) {
        if (auto* live = self.get()) live->SetSpecialInfo(tableNo, isOwn, isUsed);
    });
    page.SetApplySpecialAction([self](int tableNo) {
        if (auto* live = self.get()) live->ApplySpecial(tableNo);
    });
    page.SetInfoButtonClickAction([self](std::shared_ptr<CardData> card) {
        if (auto* live = self.get()) live->SpecialListItemInfoButtonAction(std::move(card));
    });
    // Asked once, at wiring time: a later change of the answer reaches the page only through
    // another call of this setter.
    page.SetSpecialSettingAble(GetSpecialSettingAble());
}

}  // namespace krov
