/*
 * Holds controls for picking one of several things: a drop-down list, a set of category buttons, a
 * selectable slot, and a switch that shows one object out of many. In the list and the category
 * set, SetData pushes values and the current selection down to the children, and a click travels
 * back up through the callback each child was given, to the owner's action. Both need Initialize
 * before SetData, because that is where their widgets are found. Callbacks to a parent go through
 * a Ref tested at call time.
 */
#include "widgets/SelectionWidgets.h"

#include "engine/Engine.h"
#include "engine/Layout.h"
#include "engine/ui/Containers.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Widgets.h"
#include "framework/Debug.h"
#include "framework/TREE.h"
#include "widgets/ClickBinding.h"
#include "widgets/ListViewer.h"

namespace krov {

namespace {
// Shown by the drop-down both for a value it does not know and while it is disabled.
const char* const kNoValueText = "-";
const char* const kSelectCurrentKey = "SlotItemBase.SelectCurrent";

void LogMissingPart(const std::string& owner, int part) {
    Debug::LogError("[" + owner + "] Initialize, part " + std::to_string(part) + " is missing.");
}
}  // namespace

// ---- ChoiceListItem

void ChoiceListItem::Initialize() {
    if (_isInitialize) return;
    _isInitialize = true;
    auto parts = TREE::GetChildList<engine::GameObject>(&gameObject());
    auto* backboard = PartOf<engine::UIButton>(parts, static_cast<int>(Parts::kBackboard));
    _label = PartOf<engine::UILabel>(parts, static_cast<int>(Parts::kLabel));
    _isSelectObject = PartOf<engine::GameObject>(parts, static_cast<int>(Parts::kSelected));
    // Parts that were found stay bound, so text and selection still work on them, but the row gets
    // no click handler. The flag is already set, so a second call does not retry.
    if (!backboard || !_label || !_isSelectObject) {
        LogMissingPart("ChoiceListItem", !backboard ? 0 : !_label ? 1 : 2);
        return;
    }
    BindClick(backboard, this, &ChoiceListItem::BackboardButtonClick);
}

void ChoiceListItem::SetData(const std::string& text, int itemValue) {
    _labelText = text;
    // The value, not the text, is what a click reports, so two rows may carry the same text.
    _itemValue = itemValue;
    if (_label) _label->SetText(text);
}

void ChoiceListItem::SetSelect(bool isSelect) {
    _isSelect = isSelect;
    if (_isSelectObject) _isSelectObject->SetActive(isSelect);
}

void ChoiceListItem::BackboardButtonClick() {
    if (_itemSelectAction) _itemSelectAction(_itemValue);
}

// ---- ChoiceList

void ChoiceList::ReadFields(const engine::Fields& fields) { _choiceListItem = fields.GetObject("choiceListItem"); }

void ChoiceList::Initialize() {
    if (_isInitialize) return;
    _isInitialize = true;
    // Collected once, before any row has been created by SetData, so SetEnable does not tint rows
    // that are made later.
    for (auto* widget : gameObject().GetComponentsInChildren<engine::UIWidget>()) _uiWidgets.emplace_back(widget);
    auto parts = TREE::GetChildList<engine::GameObject>(&gameObject());
    _currentValueLabel = PartOf<engine::UILabel>(parts, static_cast<int>(Parts::kCurrentValueLabel));
    _listButton = PartOf<engine::UIButton>(parts, static_cast<int>(Parts::kListButton));
    _itemListParentGrid = PartOf<engine::UIGrid>(parts, static_cast<int>(Parts::kItemListParent));
    if (!_currentValueLabel || !_listButton || !_itemListParentGrid) {
        LogMissingPart("ChoiceList", !_currentValueLabel ? 1 : !_listButton ? 2 : 10);
        return;
    }
    BindClick(_listButton.get(), this, &ChoiceList::ListButtonClick);
    auto iconParts = TREE::GetChildList<engine::GameObject>(&_listButton->gameObject());
    _upIcon = PartOf<engine::GameObject>(iconParts, static_cast<int>(ListButtonParts::kUpIcon));
    _downIcon = PartOf<engine::GameObject>(iconParts, static_cast<int>(ListButtonParts::kDownIcon));
}

void ChoiceList::SetData(const ChoiceValues* choiceValue, int currentValue) {
    if (choiceValue)
        _choiceValueDictionary = *choiceValue;
    else
        _choiceValueDictionary.reset();
    // Has to be stored before the rows are filled, since each row is marked by comparing its value
    // with it.
    _currentValue = currentValue;
    _isListOpen = false;
    if (!_choiceListItem) {
        Debug::LogError("[ChoiceList] SetData, _choiceListItem is null.");
        SetListUI();
        return;
    }
    if (_choiceValueDictionary) SetChoiceListItemList();
    // With the values {1: "Low", 2: "High"}, a current value of 2 shows "High" and marks that row.
    // A current value of 5 logs an error, shows "-" and marks no row.
    const std::string* label = _choiceValueDictionary ? _choiceValueDictionary->Find(currentValue) : nullptr;
    if (!label)
        Debug::LogErrorWithAdditionalData("[ChoiceList] SetData, _choiceValueDictionary not contain value. value= ",
                                          std::to_string(currentValue));
    if (_currentValueLabel) _currentValueLabel->SetText(label ? *label : kNoValueText);
    SetListUI();
}

void ChoiceList::SetChoiceListItemList() {
    const int wanted = static_cast<int>(_choiceValueDictionary->size());
    // Rows destroyed from outside are dropped first, so that the count below covers live rows only
    // and the loops can dereference them.
    std::erase_if(_choiceListItemList, [](const engine::Ref<ChoiceListItem>& row) { return !row; });
    const int made = static_cast<int>(_choiceListItemList.size());
    // Rows are reused instead of rebuilt. With 3 made and 5 wanted, rows 0 to 2 are shown and two
    // are created; with 3 made and 2 wanted, row 2 is hidden and kept for later.
    for (int i = 0; i < std::min(wanted, made); ++i) _choiceListItemList[i]->gameObject().SetActive(true);
    for (int i = made; i < wanted; ++i) {
        ChoiceListItem* row = CreateChoiceListItem();
        if (!row) break;
        _choiceListItemList.emplace_back(row);
    }
    for (int i = wanted; i < made; ++i) _choiceListItemList[i]->gameObject().SetActive(false);
    if (_itemListParentGrid) _itemListParentGrid->Reposition();
    size_t index = 0;
    for (const auto& [value, text] : *_choiceValueDictionary) {
        // There can be fewer rows than values when creating a row failed above; the values left
        // over are then not listed.
        if (index >= _choiceListItemList.size()) break;
        ChoiceListItem& row = *_choiceListItemList[index++];
        row.SetData(text, value);
        row.SetSelect(value == _currentValue);
    }
}

// Expects the template to be set, which SetData checks before it gets here. The new row goes under
// the grid so that Reposition can lay it out, or under the list itself if there is no grid.
ChoiceListItem* ChoiceList::CreateChoiceListItem() {
    engine::GameObject* parent = _itemListParentGrid ? &_itemListParentGrid->gameObject() : &gameObject();
    engine::GameObject* instance = engine::Engine::Current().Instantiate(*_choiceListItem, parent);
    instance->SetActive(true);
    auto* row = instance->GetComponent<ChoiceListItem>();
    if (!row) {
        Debug::LogError("[ChoiceList] SetData, _choiceListItem has no ChoiceListItem.");
        // A copy without the row component is destroyed at once, so no stray object stays in the
        // grid.
        engine::Engine::Current().Destroy(instance);
        return nullptr;
    }
    row->Initialize();
    // The row keeps this callback for as long as it lives, so it holds a Ref to the list and not a
    // raw pointer.
    engine::Ref<ChoiceList> self(this);
    row->SetItemSelectAction([self](int value) {
        if (self) self->ChoiceListItemClick(value);
    });
    return row;
}

void ChoiceList::SetEnable(bool isEnable) {
    // An open list is closed first in either direction, so a disabled control does not leave its
    // rows open to clicks.
    if (_isListOpen) {
        _isListOpen = false;
        SetListUI();
    }
    if (_listButton) _listButton->SetEnabled(isEnable);
    const engine::Color tint = isEnable ? engine::Color{1, 1, 1, 1} : engine::Color{0.5f, 0.5f, 0.5f, 1};
    for (auto& widget : _uiWidgets)
        if (widget) widget->color = tint;
    if (isEnable) {
        // SetData overwrites the member dictionary, so it is handed a copy rather than a pointer
        // to that member. The call also puts back the label that disabling replaced with "-".
        const std::optional<ChoiceValues> values = _choiceValueDictionary;
        SetData(values ? &*values : nullptr, _currentValue);
    } else if (_currentValueLabel) {
        _currentValueLabel->SetText(kNoValueText);
    }
}

void ChoiceList::ListButtonClick() {
    _isListOpen = !_isListOpen;
    SetListUI();
}

void ChoiceList::ChoiceListItemClick(int selectedValue) {
    // Picking the current value again is ignored. For another value only the action runs: the
    // label, the marked row and the open state are not touched here, so the owner shows the new
    // choice by calling SetData.
    if (selectedValue == _currentValue) return;
    if (_itemSelectAction) _itemSelectAction(selectedValue);
}

void ChoiceList::SetListUI() {
    // One flag drives all three objects: an open list shows the rows and the up icon, a closed one
    // only the down icon.
    if (_itemListParentGrid) _itemListParentGrid->gameObject().SetActive(_isListOpen);
    if (_upIcon) _upIcon->SetActive(_isListOpen);
    if (_downIcon) _downIcon->SetActive(!_isListOpen);
}

// ---- CommonCategoryButton

void CommonCategoryButton::Initialize(std::function<void(int)> categoryButtonAction) {
    if (_isInitialize) return;
    auto parts = TREE::GetChildList<engine::GameObject>(&gameObject());
    _normalObject = PartOf<engine::GameObject>(parts, static_cast<int>(Parts::kNormal));
    _selectedObject = PartOf<engine::GameObject>(parts, static_cast<int>(Parts::kSelected));
    if (!_normalObject || !_selectedObject) {
        LogMissingPart("CommonCategoryButton", !_normalObject ? 1 : 2);
        return;
    }
    // Set only after both parts were found, so a failed call can be repeated, and ButtonClick
    // ignores clicks until one succeeds.
    _isInitialize = true;
    BindClick(gameObject().GetComponent<engine::UIButton>(), this, &CommonCategoryButton::ButtonClick);
    for (auto* label : gameObject().GetComponentsInChildren<engine::UILabel>(true)) _buttonLabelArray.emplace_back(label);
    _categoryButtonAction = std::move(categoryButtonAction);
}

void CommonCategoryButton::SetData(int categoryIndex, const std::string* nameText) {
    _categoryIndex = categoryIndex;
    // A null name changes the index and leaves the label texts as they are.
    if (!nameText) return;
    // Every label below the button gets the same text, so the normal and the selected look read
    // alike.
    for (auto& label : _buttonLabelArray)
        if (label) label->SetText(*nameText);
}

void CommonCategoryButton::SetUI(bool isSelect) {
    if (_normalObject) _normalObject->SetActive(!isSelect);
    if (_selectedObject) _selectedObject->SetActive(isSelect);
}

void CommonCategoryButton::ButtonClick() {
    if (_isInitialize && _categoryButtonAction) _categoryButtonAction(_categoryIndex);
}

// ---- CommonCategoryParent

void CommonCategoryParent::Initialize(std::function<void(int)> categoryChangeAction) {
    if (_isInitialize) return;
    _isInitialize = true;
    engine::Ref<CommonCategoryParent> self(this);
    for (auto& [number, button] : TREE::GetChildList<CommonCategoryButton>(&gameObject())) {
        button->Initialize([self](int categoryIndex) {
            if (self) self->CategoryButtonClick(categoryIndex);
        });
        // The buttons are stored in the order of their child numbers, and SetData pairs them with
        // the settings by that position.
        _categoryButtonList.emplace_back(button);
    }
    _categoryChangeAction = std::move(categoryChangeAction);
}

void CommonCategoryParent::SetData(const std::vector<CategoryButtonSettingData>* categoryIndexList,
                                   int defaultSettingIndex, bool isChangeActionCall) {
    // Hiding everything first leaves just the buttons that receive a setting visible. A null list
    // therefore hides them all, keeps the old selection and calls no action.
    SetAllCategoryButtonActive(false);
    if (!categoryIndexList) return;
    _currentSelectCategoryIndex = defaultSettingIndex;
    for (size_t i = 0; i < categoryIndexList->size() && i < _categoryButtonList.size(); ++i) {
        const CategoryButtonSettingData& setting = (*categoryIndexList)[i];
        CommonCategoryButton* button = _categoryButtonList[i].get();
        if (!button) continue;
        button->SetData(setting.categoryIndex, &setting.categoryName);
        // A default of -1 selects the first entry. With category indexes 10 and 20, button 0 sets
        // the selection to 10 before its own SetUI, so it shows as selected and button 1 does not.
        if (defaultSettingIndex == -1 && i == 0) _currentSelectCategoryIndex = setting.categoryIndex;
        button->SetUI(button->categoryIndex() == _currentSelectCategoryIndex);
        button->gameObject().SetActive(true);
    }
    if (isChangeActionCall && _categoryChangeAction) _categoryChangeAction(_currentSelectCategoryIndex);
}

void CommonCategoryParent::SetAllCategoryButtonActive(bool isActive) {
    for (auto& button : _categoryButtonList)
        if (button) button->gameObject().SetActive(isActive);
}

void CommonCategoryParent::RefreshCategoryButtonUI() {
    for (auto& button : _categoryButtonList)
        if (button && button->gameObject().activeSelf())
            button->SetUI(button->categoryIndex() == _currentSelectCategoryIndex);
}

void CommonCategoryParent::CategoryButtonClick(int categoryIndex) {
    // The selection and the buttons are updated before the action runs, so the action already sees
    // the new state. Unlike the drop-down, a click on the selected category calls the action
    // again.
    _currentSelectCategoryIndex = categoryIndex;
    RefreshCategoryButtonUI();
    if (_categoryChangeAction) _categoryChangeAction(categoryIndex);
}

// ---- SlotItemBase

engine::Ref<SlotItemBase> SlotItemBase::_current;

void SlotItemBase::OnInitialize() {
    _slotButton = gameObject().GetComponent<engine::UIButton>();
    _trs = &gameObject();
    // Cleared first so that a repeated call does not keep entries for children that are gone.
    _parts.clear();
    TREE::GetChildList(_parts, &gameObject());
}

void SlotItemBase::SelectSlot(bool isSelect) {
    _isSelected = isSelect;
    OnSelectSlot(isSelect);
}

void SlotItemBase::SetSlotEventDelegate(const engine::EventDelegate* del) {
    if (!_slotButton) return;
    // Null removes all click handlers from the button, including the one that calls SelectCurrent.
    if (!del) {
        _slotButton->onClick.Clear();
        return;
    }
    engine::Ref<SlotItemBase> self(this);
    // Added ahead of the caller's delegate, so that the slot is selected first when handlers run
    // in the order they were added.
    _slotButton->onClick.Add(engine::EventDelegate(
        [self] {
            if (self) self->SelectCurrent();
        },
        kSelectCurrentKey));
    _slotButton->onClick.Add(*del);
}

void SlotItemBase::SetPosition(float x, float y) { gameObject().SetLocalPosition({x, y, 0}); }

void SlotItemBase::SetScale(float x, float y) { gameObject().SetLocalScale({x, y, 0}); }

// ---- SwitchingObject

void SwitchingObject::ReadFields(const engine::Fields& fields) {
    _switchingObjectArray.clear();
    // Each entry takes a place in the array, even one without an object, so the indexes passed to
    // SetObject match the order of the entries.
    for (const auto& entry : fields.Children("switchingObjectArray"))
        _switchingObjectArray.emplace_back(entry.GetObject("object"));
}

void SwitchingObject::SetObject(int objectIndex) {
    // The size is cast to int so that a negative index passes this test instead of turning into a
    // huge unsigned number. With three objects, 1 shows the middle one, -1 hides them all, and 3
    // logs an error and changes nothing.
    if (objectIndex >= static_cast<int>(_switchingObjectArray.size())) {
        Debug::LogError("[SwitchingObject] Setobject, objectIndex over _switchingObjectArray.Length");
        return;
    }
    for (int i = 0; i < static_cast<int>(_switchingObjectArray.size()); ++i)
        if (auto* object = _switchingObjectArray[i].get()) object->SetActive(i == objectIndex);
}

}  // namespace krov
