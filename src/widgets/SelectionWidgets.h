#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/Object.h"
#include "framework/ObjectPoolingItem.h"
#include "framework/OrderedMap.h"

namespace engine {
class EventDelegate;
class UIButton;
class UIGrid;
class UILabel;
class UIWidget;
}  // namespace engine

namespace krov {

// One row of a drop-down: a label, a mark for the current value, and a
// backboard button that reports the row's value.
class ChoiceListItem : public engine::Component {
public:
    enum class Parts : int { kBackboard = 0, kLabel = 1, kSelected = 2 };

    ChoiceListItem() = default;
    // A copy made from a row template binds its own parts.
    ChoiceListItem(const ChoiceListItem& other) : Component(other) {}

    void Initialize();
    void SetData(const std::string& text, int itemValue);
    void SetSelect(bool isSelect);
    void SetItemSelectAction(std::function<void(int)> action) { _itemSelectAction = std::move(action); }
    void BackboardButtonClick();

    const std::string& labelText() const { return _labelText; }
    int itemValue() const { return _itemValue; }
    bool isSelect() const { return _isSelect; }

protected:
    void Awake() override { Initialize(); }

private:
    engine::Ref<engine::UILabel> _label;
    engine::Ref<engine::GameObject> _isSelectObject;
    std::string _labelText;
    int _itemValue = 0;
    bool _isSelect = false;
    std::function<void(int)> _itemSelectAction;
    bool _isInitialize = false;
};

// A drop-down: the label of the current value, and when opened a column of
// every choice. Choosing a row only reports its value; the owner answers
// with SetData, which closes the list.
class ChoiceList : public engine::Component {
public:
    enum class Parts : int { kCurrentValueLabel = 1, kListButton = 2, kItemListParent = 10 };
    enum class ListButtonParts : int { kUpIcon = 1, kDownIcon = 2 };
    using ChoiceValues = OrderedMap<int, std::string>;

    void Initialize();
    void SetItemSelectAction(std::function<void(int)> action) { _itemSelectAction = std::move(action); }
    // `choiceValue` none: no rows are changed.
    void SetData(const ChoiceValues* choiceValue, int currentValue);
    void SetEnable(bool isEnable);
    void ListButtonClick();
    void ChoiceListItemClick(int selectedValue);
    void SetListUI();

    bool isListOpen() const { return _isListOpen; }
    int currentValue() const { return _currentValue; }
    const std::vector<engine::Ref<ChoiceListItem>>& choiceListItemList() const { return _choiceListItemList; }

    void ReadFields(const engine::Fields& fields) override;
    void RemapReferences(const engine::ReferenceMap& map) override { _choiceListItem = map.Map(_choiceListItem); }

protected:
    void Awake() override { Initialize(); }

private:
    void SetChoiceListItemList();
    ChoiceListItem* CreateChoiceListItem();

    engine::Ref<engine::GameObject> _choiceListItem;
    std::vector<engine::Ref<engine::UIWidget>> _uiWidgets;
    engine::Ref<engine::UILabel> _currentValueLabel;
    engine::Ref<engine::UIButton> _listButton;
    engine::Ref<engine::UIGrid> _itemListParentGrid;
    engine::Ref<engine::GameObject> _upIcon;
    engine::Ref<engine::GameObject> _downIcon;
    std::function<void(int)> _itemSelectAction;
    std::vector<engine::Ref<ChoiceListItem>> _choiceListItemList;
    std::optional<ChoiceValues> _choiceValueDictionary;
    int _currentValue = 0;
    bool _isListOpen = false;
    bool _isInitialize = false;
};

// One tab of a category bar: a normal and a selected look, and a caption
// written into every label under it.
class CommonCategoryButton : public engine::Component {
public:
    enum class Parts : int { kNormal = 1, kSelected = 2 };

    void Initialize(std::function<void(int)> categoryButtonAction);
    void SetData(int categoryIndex, const std::string* nameText);
    void SetUI(bool isSelect);
    void ButtonClick();
    int categoryIndex() const { return _categoryIndex; }

private:
    engine::Ref<engine::GameObject> _normalObject;
    engine::Ref<engine::GameObject> _selectedObject;
    std::vector<engine::Ref<engine::UILabel>> _buttonLabelArray;
    int _categoryIndex = -1;
    std::function<void(int)> _categoryButtonAction;
    bool _isInitialize = false;
};

// A bar of tabs whose number and captions are set at run time.
class CommonCategoryParent : public engine::Component {
public:
    struct CategoryButtonSettingData {
        CategoryButtonSettingData(int index, std::string name) : categoryIndex(index), categoryName(std::move(name)) {}
        int categoryIndex;
        std::string categoryName;
    };

    void Initialize(std::function<void(int)> categoryChangeAction);
    // `categoryIndexList` none: every tab hidden, the selection kept.
    void SetData(const std::vector<CategoryButtonSettingData>* categoryIndexList, int defaultSettingIndex,
                 bool isChangeActionCall);
    void SetAllCategoryButtonActive(bool isActive);
    void RefreshCategoryButtonUI();
    void CategoryButtonClick(int categoryIndex);

    int currentSelectCategoryIndex() const { return _currentSelectCategoryIndex; }
    const std::vector<engine::Ref<CommonCategoryButton>>& categoryButtonList() const { return _categoryButtonList; }

private:
    std::vector<engine::Ref<CommonCategoryButton>> _categoryButtonList;
    int _currentSelectCategoryIndex = -1;
    std::function<void(int)> _categoryChangeAction;
    bool _isInitialize = false;
};

// Base of the selectable items that live in pools and are reused; a press
// makes the item current before the owner's handler runs.
class SlotItemBase : public ObjectPoolingItemBase {
public:
    void SelectSlot(bool isSelect);
    virtual void ResetSlot() {}
    // none: the button's click list is emptied.
    virtual void SetSlotEventDelegate(const engine::EventDelegate* del);
    void SelectCurrent() { _current = this; }
    static void ResetCurrent() { _current.reset(); }
    static SlotItemBase* current() { return _current.get(); }

    void SetPosition(float x, float y);
    void SetScale(float x, float y);
    const std::map<int, engine::GameObject*>& parts() const { return _parts; }
    bool isSelected() const { return _isSelected; }

protected:
    void Awake() override { Initialize(); }
    void OnInitialize() override;
    virtual void OnSelectSlot(bool isSelect) = 0;
    engine::UIButton* slotButton() const { return _slotButton.get(); }

private:
    static engine::Ref<SlotItemBase> _current;
    engine::Ref<engine::GameObject> _trs;
    std::map<int, engine::GameObject*> _parts;
    engine::Ref<engine::UIButton> _slotButton;
    bool _isSelected = false;
};

// Shows exactly one of a fixed set of objects.
class SwitchingObject : public engine::Component {
public:
    void SetObject(int objectIndex);
    void ReadFields(const engine::Fields& fields) override;
    void RemapReferences(const engine::ReferenceMap& map) override {
        for (auto& object : _switchingObjectArray) object = map.Map(object);
    }

private:
    std::vector<engine::Ref<engine::GameObject>> _switchingObjectArray;
};

}  // namespace krov
