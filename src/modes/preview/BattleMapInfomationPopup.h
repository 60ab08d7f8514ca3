#pragma once

#include <memory>
#include <vector>

#include "framework/PopupBase.h"
#include "tables/indexes/BattleModeStageData.h"

namespace engine {
class UIGrid;
}

namespace krov {

class MapInfoTileListItem;
enum class BattleModeType : int;

// The field of a battle rule tile by tile (popup 91), with the tiles each
// side owns at the start.
class BattleMapInfomationPopup : public PopupBase {
public:
    enum class Parts : int { kMiniMap = 1 };
    enum class MiniMapParts : int { kGrid = 1 };
    static constexpr const char* MAP_INFO_TILE_LIST_ITEM_PATH = "ListItem/MapInfoTileListItem";
    using BattleRuleData = TableCustomDataManager::BattleRuleData;

    // Called on the open popup; a missing rule closes it.
    void SetData(BattleModeType battleModeType, std::shared_ptr<const BattleRuleData> battleRuleData);
    void SetAllMapInfoListItemActive(bool isActive);
    MapInfoTileListItem* GetMapInfoTileListItem();
    const std::vector<MapInfoTileListItem*>& mapInfoTileListItems() const { return _mapInfoTileListItems; }

protected:
    void OnInitialize() override;

private:
    engine::UIGrid* _mapInfoTileListItemsParentGrid = nullptr;
    std::vector<MapInfoTileListItem*> _mapInfoTileListItems;
    BattleModeType _battleModeType{};
    std::shared_ptr<const BattleRuleData> _battleRuleTableData;
};

}  // namespace krov
