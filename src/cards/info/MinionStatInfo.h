#pragma once

#include <vector>

#include "engine/Math.h"
#include "engine/Object.h"

namespace engine {
class UIGrid;
class UILabel;
class UIRoot;
}  // namespace engine

namespace krov {

class CardInfoSingleStatItem;
class TableCardData;
class TableUnitData;

// The floating panel of a unit that a card summons or spawns: its name and
// its own stat lines at a level, with the next level's gains when the card
// can be upgraded now. It opens next to the pressed info button, stays on
// the screen, and closes on a touch outside it.
class MinionStatInfo : public engine::Component {
public:
    enum class Parts : int { kNameLabel = 1, kStatsParent = 2, kBlocker = 10 };

    // Binds the parts and hides the panel, once; its owner runs it before
    // the first DisplayInfo.
    void Initialize();
    // Levels count from 1; unitInfoTableNo is the unit's info-control row.
    void DisplayInfo(int unitLevel, int unitNextLevel, const TableCardData* cardTableData,
                     const TableUnitData* unitTableData, int unitInfoTableNo, bool isPossibleUpgrade,
                     engine::Vec3 clickWorldPosition);
    void SetActiveWithDirection(bool isActive);
    void SetActive(bool isActive);
    void BlockerButtonClick() { SetActiveWithDirection(false); }
    engine::UIRoot* GetUIRoot();
    static float GetStatInfoHeight(const engine::UIGrid* grid, int dataCount);

    const std::vector<engine::Ref<CardInfoSingleStatItem>>& statItems() const { return _cardInfoSingleStatItemList; }

private:
    void PlaceOnScreen(engine::Vec3 clickWorldPosition);

    engine::Ref<engine::UILabel> _nameLabel;
    engine::Ref<engine::UIGrid> _cardInfoSingleStatGrid;
    bool _isInitalize = false;
    std::vector<engine::Ref<CardInfoSingleStatItem>> _cardInfoSingleStatItemList;
    engine::Ref<engine::UIRoot> _uiRoot;
};

}  // namespace krov
