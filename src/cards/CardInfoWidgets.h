#pragma once

#include <functional>
#include <memory>

#include "engine/Object.h"

namespace krov {

class TableCardData;
class TableCardInfoControlData;
class TableUnitData;
class UnitStatData;

// One stat line of a card panel. This is the least the tutorial's card view
// needs: the line keeps the stat it shows and its button runs the info action.
class CardInfoSingleStatItem : public engine::Component {
public:
    void SetInfoButtonClickAction(std::function<void()> action);
    void SetData(int tableLevel, const TableCardData* cardTableData, const TableUnitData* unitTableData,
                 std::shared_ptr<const UnitStatData> statData, std::shared_ptr<const UnitStatData> nextStatData,
                 const TableCardInfoControlData* infoData, int infoOrder, bool isUpgradePossible);

    int tableLevel() const { return _tableLevel; }
    int infoOrder() const { return _infoOrder; }
    const TableCardData* cardTableData() const { return _cardTableData; }

protected:
    void Awake() override;

private:
    std::function<void()> _infoButtonClickAction;
    int _tableLevel = 0;
    int _infoOrder = -1;
    const TableCardData* _cardTableData = nullptr;
    std::shared_ptr<const UnitStatData> _statData;
};

// The panel that explains one stat of a unit (least form: it shows itself).
class MinionStatInfo : public engine::Component {
public:
    void Initialize();
    void DisplayInfo();
    bool isInitialize() const { return _isInitialize; }

private:
    bool _isInitialize = false;
};

}  // namespace krov
