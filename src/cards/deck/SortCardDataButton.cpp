/*
 * Connects the sort control's widgets to the lists registered with it. A pick in the drop-down or
 * a click on the direction button first updates the criterion or direction, then sorts the
 * registered lists in place, and last calls the owner's action, which therefore finds them already
 * in order. Initialize only prepares the control and sorts nothing, so an owner that wants sorted
 * lists before the first click calls SortAllCardDataList itself.
 */
#include "cards/deck/SortCardDataButton.h"

#include "widgets/ClickBinding.h"

#include <algorithm>
#include <string>

#include "engine/ui/Controls.h"
#include "framework/Debug.h"
#include "framework/NumberedRegistry.h"
#include "framework/TREE.h"
#include "state/CardRecords.h"
#include "tables/core/TableUIString.h"
#include "widgets/SelectionWidgets.h"

namespace krov {
namespace {

// One drop-down line: the criterion and the id of its text in the UI string table.
struct ChoiceEntry {
    CardSortingType type;
    int uiString;
};

// The tables are function statics, so the returned reference stays valid after the call.
const std::vector<ChoiceEntry>& ChoicesOf(SortCardDataButton::SortCardDataButtonType type) {
    static const std::vector<ChoiceEntry> normal = {{CardSortingType::kSortByRarity, 124},
                                                    {CardSortingType::kSortByShow, 122},
                                                    {CardSortingType::kSortByMana, 123},
                                                    {CardSortingType::kSortByType, 127},
                                                    {CardSortingType::kSortByLevel, 125}};
    // Copies the normal choices and adds the like count, so a change to the normal set shows up
    // here too.
    static const std::vector<ChoiceEntry> kingdom = [] {
        auto entries = normal;
        entries.push_back({CardSortingType::kSortByKingdomCardLike, 708});
        return entries;
    }();
    static const std::vector<ChoiceEntry> wave = {{CardSortingType::kSortByRarity, 124},
                                                  {CardSortingType::kSortByMana, 123},
                                                  {CardSortingType::kSortByLevel, 125}};
    static const std::vector<ChoiceEntry> none;
    switch (type) {
        case SortCardDataButton::SortCardDataButtonType::kNormal: return normal;
        case SortCardDataButton::SortCardDataButtonType::kKingdom: return kingdom;
        case SortCardDataButton::SortCardDataButtonType::kWave: return wave;
    }
    // Reached for a value outside the enum, which gives an empty drop-down.
    return none;
}

}  // namespace

void SortCardDataButton::Initialize(SortCardDataButtonType type, CardSortingType sortingType, bool isOrderBy) {
    // A second call changes nothing, not even the choice set or direction it passes.
    if (_isInitialize) return;
    _isInitialize = true;
    auto parts = TREE::GetChildList<engine::GameObject>(&gameObject());
    _choiceList = ComponentUnder<ChoiceList>(PartOf<engine::GameObject>(parts, static_cast<int>(Parts::kChoiceList)));
    _upBtn = PartOf<engine::UIButton>(parts, static_cast<int>(Parts::kUpButton));
    _downBtn = PartOf<engine::UIButton>(parts, static_cast<int>(Parts::kDownButton));
    if (_choiceList) {
        _choiceList->Initialize();
        // The callback holds a Ref and looks it up on each pick, so a pick that arrives after this
        // control is gone does nothing.
        engine::Ref<SortCardDataButton> self(this);
        _choiceList->SetItemSelectAction([self](int value) {
            if (auto* live = self.get()) live->SortButtonClick(value);
        });
    }
    BindClick(_upBtn.get(), this, &SortCardDataButton::UpButtonClick);
    BindClick(_downBtn.get(), this, &SortCardDataButton::DownButtonClick);
    _sortCardData = SortCardData();
    _currentCardSortingType = sortingType;
    SetOrderBy(isOrderBy);
    // The choice set has to be filled before SetChoiceListData hands it to the drop-down.
    SetChoiceSet(type);
    SetChoiceListData();
}

void SortCardDataButton::SetChoiceSet(SortCardDataButtonType type) {
    _choiceListValueDictionary.clear();
    for (const ChoiceEntry& entry : ChoicesOf(type))
        _choiceListValueDictionary.Add(static_cast<int>(entry.type), TableUIString::GetUIString(entry.uiString));
}

void SortCardDataButton::SortAllCardDataList() {
    _sortCardData.SetCardSortingType(_currentCardSortingType);
    _sortCardData.SetOrderBy(_isOrderBy);
    for (std::size_t i = 0; i < _cardDataList.size(); ++i) {
        CardDataList* list = _cardDataList[i];
        if (!list) {
            Debug::LogErrorOnLocal("[SortCardDataButton] SortAllCardDataList, _cardDataList[" + std::to_string(i) +
                                   "] is null");
            // Stops at the first null entry: with the second of three lists null, the first is
            // sorted and the third keeps its order.
            return;
        }
        // Compare gives a three-way result, while std::sort needs a strict "goes before", hence
        // the < 0, which is false for equal cards. Both pointers are dereferenced, so a list must
        // not hold null cards.
        std::sort(list->begin(), list->end(),
                  [this](const auto& x, const auto& y) { return _sortCardData.Compare(*x, *y) < 0; });
    }
}

// Only stores the direction and shows the matching button: the up button while descending, the
// down button while ascending. The lists keep their order until the next sort.
void SortCardDataButton::SetOrderBy(bool isOrderBy) {
    _isOrderBy = isOrderBy;
    if (_upBtn) _upBtn->gameObject().SetActive(_isOrderBy);
    if (_downBtn) _downBtn->gameObject().SetActive(!_isOrderBy);
}

void SortCardDataButton::SetChoiceListData() {
    if (_choiceList) _choiceList->SetData(&_choiceListValueDictionary, static_cast<int>(_currentCardSortingType));
}

void SortCardDataButton::SortButtonClick(int selectedValue) {
    // Accepts 1 to 7; kNone (0) and kCount (8) are refused before the cast, leaving the current
    // criterion as it was.
    if (selectedValue < static_cast<int>(CardSortingType::kSortByShow) ||
        selectedValue > static_cast<int>(CardSortingType::kSortByKingdomCardLike)) {
        Debug::Log("[SortCardDataButton] SortButtonClick, selectedValue is not correct value.");
        return;
    }
    _currentCardSortingType = static_cast<CardSortingType>(selectedValue);
    SortAllCardDataList();
    SetChoiceListData();
    if (_sortButtonClickAction) _sortButtonClickAction();
}

void SortCardDataButton::UpButtonClick() {
    // The up button stands for descending order, so a click on it counts only in that state and
    // switches to ascending.
    if (!_isOrderBy) return;
    SetOrderBy(false);
    SortAllCardDataList();
    if (_sortButtonClickAction) _sortButtonClickAction();
}

void SortCardDataButton::DownButtonClick() {
    if (_isOrderBy) return;
    SetOrderBy(true);
    SortAllCardDataList();
    if (_sortButtonClickAction) _sortButtonClickAction();
}

}  // namespace krov
