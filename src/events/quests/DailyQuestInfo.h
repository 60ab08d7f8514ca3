#pragma once

#include <functional>
#include <vector>

#include "engine/Object.h"

namespace engine {
class UIButton;
class UIGrid;
class UILabel;
class UIProgressBar;
}  // namespace engine

namespace krov {

// A small list of the daily quests' progress, one entry per child of its
// grid; every entry calls one click action. No view of the client hosts it yet.
class DailyQuestInfo : public engine::Component {
public:
    enum class Parts : int { InfoItemListParent = 1 };
    enum class ItemParts : int { Title = 1, Count = 2, CountSlider = 3 };

    // One entry: its button, title, count and slider.
    struct InfoItem {
        engine::GameObject* object = nullptr;
        engine::UIButton* button = nullptr;
        engine::UILabel* title = nullptr;
        engine::UILabel* count = nullptr;
        engine::UIProgressBar* countSlider = nullptr;
    };

    void Initialize();
    void SetData(std::function<void()> infoClickAction);
    // The daily quests in their storage order, as far as there are entries.
    void RefreshInfo();
    void InfoItemClickAction();

    const std::vector<InfoItem>& infoItems() const { return _infoItems; }

private:
    engine::UIGrid* _grid = nullptr;
    std::vector<InfoItem> _infoItems;
    std::function<void()> _infoClickAction;
    bool _isInitialize = false;
};

}  // namespace krov
