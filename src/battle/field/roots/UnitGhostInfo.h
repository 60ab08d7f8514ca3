#pragma once

#include <map>
#include <memory>
#include <vector>

#include "battle/field/BattleFieldInterface.h"
#include "engine/Math.h"
#include "engine/Object.h"

namespace krov {

class CardData;
class DirectingController;
class TableCardData;

// The preview of the units a card will place: the card's unit views in the
// card's formation, tinted, with the info widget following them. It knows
// nothing of tiles or rules; the field root drives it.
class UnitGhostInfo {
public:
    UnitGhostInfo() = default;
    UnitGhostInfo(const UnitGhostInfo&) = delete;
    UnitGhostInfo& operator=(const UnitGhostInfo&) = delete;
    ~UnitGhostInfo();

    void Initialize(engine::GameObject* parent, bool hasSummonGrid);
    void SetUnit(const CardData& selectedCardData);
    void ClearUnitTableData() { _cardTableData = nullptr; }
    // Takes and lays out the card's unit views, once per showing.
    void CreateUnits();
    void SetPosition(engine::Vec3 position);
    void AdjustPosition(engine::Vec3 adjustPosition);
    // Red, green, blue and alpha as 8-bit values.
    void SetUnitsColor(engine::Color color255);
    void SetUnitsActive(bool isActive);
    void ActiveUnitSummonGrid();
    // Resets the colour, hides everything and frees the unit views.
    void ClearUnits();
    // Nothing shown since the last ClearUnits (or since the start), so that
    // another would change nothing.
    bool isCleared() const { return _isCleared; }

    const TableCardData* cardTableData() const { return _cardTableData; }
    engine::GameObject* unitGhostInfoParent() const { return _unitGhostInfoParent.get(); }
    engine::Vec3 unitGhostInfoPosition() const;
    // The directing components of the ghost's unit views, in link order.
    const std::vector<engine::Ref<DirectingController>>& unitList() const { return _unitList; }
    bool hasUnits() const { return !_unitList.empty(); }
    engine::GameObject* summonGrid() const { return _unitSummonGridObj.get(); }

private:
    std::map<int, std::vector<engine::Vec3>> _formation;
    std::unique_ptr<BattleFieldInterface::SummonUnitInfo> _summonUnitInfoUI;
    engine::Ref<engine::GameObject> _infoParent;
    engine::Ref<engine::GameObject> _unitGhostInfoParent;
    const TableCardData* _cardTableData = nullptr;
    std::vector<engine::Ref<DirectingController>> _unitList;
    engine::Ref<engine::GameObject> _unitSummonGridObj;
    bool _isInitialize = false;
    // Every call that may show a view, the grid or the info widget lets it go.
    bool _isCleared = true;
};

}  // namespace krov
