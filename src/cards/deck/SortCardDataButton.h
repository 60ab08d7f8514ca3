#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "cards/deck/SortCardData.h"
#include "engine/Object.h"
#include "framework/OrderedMap.h"

namespace engine {
class UIButton;
}

namespace krov {

class CardData;
class ChoiceList;

// The sort control above card lists: a drop-down of criteria and one
// button that flips the direction. It sorts the lists registered with it
// in place; owners re-register their lists whenever they rebuild them.
class SortCardDataButton : public engine::Component {
public:
    enum class Parts : int { kChoiceList = 1, kUpButton = 11, kDownButton = 12 };
    enum class SortCardDataButtonType : int { kNormal = 1, kKingdom = 2, kWave = 3 };
    using CardDataList = std::vector<std::shared_ptr<CardData>>;

    // Once per control.
    void Initialize(SortCardDataButtonType type, CardSortingType sortingType, bool isOrderBy);
    void SetSortButtonClickAction(std::function<void()> action) { _sortButtonClickAction = std::move(action); }
    // Registers a list by address; it must outlive its registration.
    void AddCardDataList(CardDataList* cardDataList) { _cardDataList.push_back(cardDataList); }
    void ClearAllCardDataList() { _cardDataList.clear(); }
    void SortAllCardDataList();
    void SetOrderBy(bool isOrderBy);
    void SetChoiceListData();

    void SortButtonClick(int selectedValue);
    void UpButtonClick();
    void DownButtonClick();

    CardSortingType currentCardSortingType() const { return _currentCardSortingType; }
    bool isOrderBy() const { return _isOrderBy; }

protected:
    void OnDestroy() override { ClearAllCardDataList(); }

private:
    void SetChoiceSet(SortCardDataButtonType type);

    engine::Ref<ChoiceList> _choiceList;
    engine::Ref<engine::UIButton> _upBtn;
    engine::Ref<engine::UIButton> _downBtn;
    std::vector<CardDataList*> _cardDataList;
    CardSortingType _currentCardSortingType = CardSortingType::kSortByShow;
    SortCardData _sortCardData;
    OrderedMap<int, std::string> _choiceListValueDictionary;
    std::function<void()> _sortButtonClickAction;
    bool _isOrderBy = true;
    bool _isInitialize = false;
};

}  // namespace krov
