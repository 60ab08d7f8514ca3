/*
 * Holds the data of one stat line, forwards its button click to a replaceable action, and keeps a
 * stat panel hidden until it is asked for.
 */
#include "cards/CardInfoWidgets.h"

#include "engine/ui/Controls.h"
#include "state/StorageUnitStat.h"

namespace krov {

void CardInfoSingleStatItem::Awake() {
    if (auto* button = gameObject().GetComponentInChildren<engine::UIButton>(true))
        button->onClick.Add([this] {
            // The action is copied before the call, so it may replace or clear the stored one
            // while it runs.
            if (auto action = _infoButtonClickAction) action();
        });
}

void CardInfoSingleStatItem::SetInfoButtonClickAction(std::function<void()> action) {
    _infoButtonClickAction = std::move(action);
}

// The unnamed parameters are ignored; only the level, card row, stats and order are kept.
void CardInfoSingleStatItem::SetData(int tableLevel, const TableCardData* cardTableData, const TableUnitData*,
                                     std::shared_ptr<const UnitStatData> statData, std::shared_ptr<const UnitStatData>,
                                     const TableCardInfoControlData*, int infoOrder, bool) {
    _tableLevel = tableLevel;
    _cardTableData = cardTableData;
    _statData = std::move(statData);
    _infoOrder = infoOrder;
}

void MinionStatInfo::Initialize() {
    // Without this guard a repeated Initialize would hide a panel that DisplayInfo has already
    // shown.
    if (_isInitialize) return;
    _isInitialize = true;
    gameObject().SetActive(false);
}

void MinionStatInfo::DisplayInfo() { gameObject().SetActive(true); }

}  // namespace krov
