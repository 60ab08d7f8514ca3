/*
 * Draws a battle rule's field as a grid of tiles, one for each position of each line, with its
 * type and starting owner. SetData walks the lines and takes tiles from a pool kept in
 * _mapInfoTileListItems; GetMapInfoTileListItem reuses a hidden tile or creates one. Tiles are
 * hidden rather than destroyed between rules, so the pool grows to the largest field shown.
 */
#include "modes/preview/BattleMapInfomationPopup.h"

#include <algorithm>

#include "engine/ui/Containers.h"
#include "framework/ResourceLoader.h"
#include "framework/TREE.h"
#include "modes/preview/MapInfoTile.h"

namespace krov {

namespace {
// Positions count from 0 within a line. A line without an entry holds none, so the answer is
// false.
bool IsPositionIn(const TableCustomDataManager::BattleRuleData::LaneTiles& lanes, int line, int position) {
    const std::vector<int>* positions = lanes.Find(line);
    return positions && std::find(positions->begin(), positions->end(), position) != positions->end();
}
}  // namespace

void BattleMapInfomationPopup::OnInitialize() {
    engine::GameObject* miniMap = GetPart<engine::GameObject>(Parts::kMiniMap);
    const auto children = TREE::GetChildList<engine::GameObject>(miniMap);
    auto grid = children.find(static_cast<int>(MiniMapParts::kGrid));
    // Without a grid no tile can be created, and SetData then stops at its first tile.
    _mapInfoTileListItemsParentGrid = grid == children.end() ? nullptr : grid->second->GetComponent<engine::UIGrid>();
}

void BattleMapInfomationPopup::SetData(BattleModeType battleModeType, std::shared_ptr<const BattleRuleData> battleRuleData) {
    _battleModeType = battleModeType;
    _battleRuleTableData = std::move(battleRuleData);
    if (!_battleRuleTableData) {
        ClosePopup();
        return;
    }
    using TileType = MapInfoTileListItem::TileType;
    using OwnType = MapInfoTileListItem::OwnType;
    // Hiding the tiles is what returns them to the pool. Without it the previous rule's tiles
    // would stay on screen and new ones would be created beside them.
    SetAllMapInfoListItemActive(false);
    const BattleRuleData& rule = *_battleRuleTableData;
    for (const auto& [line, count] : rule.lineTileCountDictionary()) {
        const TileType endType = line == 1 ? TileType::kCastle : TileType::kGuardian;
        for (int i = 0; i < count; ++i) {
            MapInfoTileListItem* item = GetMapInfoTileListItem();
            if (!item) return;
            const bool isLeftFixed = IsPositionIn(rule.lineLeftFixedTileListDictionary(), line, i);
            const bool isRightFixed = IsPositionIn(rule.lineRightFixedTileListDictionary(), line, i);
            // Each later test that holds decides the owner.
            OwnType owner = OwnType::kNone;
            if (IsPositionIn(rule.lineLeftTileListDictionary(), line, i)) owner = OwnType::kAlly;
            if (IsPositionIn(rule.lineRightTileListDictionary(), line, i)) owner = OwnType::kEnemy;
            if (isLeftFixed) owner = OwnType::kAlly;
            if (isRightFixed) owner = OwnType::kEnemy;
            TileType type = TileType::kTile;
            if (isLeftFixed || isRightFixed) type = (i == 0 || i == count - 1) ? endType : TileType::kFixedTile;
            item->SetData(_battleModeType, type, owner, MapInfoTileListItem::SetLineType::kNormal,
                          MapInfoTileListItem::DirectionType::kNone, line * 10);
        }
    }
}

void BattleMapInfomationPopup::SetAllMapInfoListItemActive(bool isActive) {
    for (auto* item : _mapInfoTileListItems) item->gameObject().SetActive(isActive);
}

// A tile is free when it is not active in the hierarchy, which is also the case for all tiles
// under a hidden parent. The popup therefore has to be open while it is filled; otherwise each
// call would find the same first tile free and overwrite it.
MapInfoTileListItem* BattleMapInfomationPopup::GetMapInfoTileListItem() {
    for (auto* item : _mapInfoTileListItems)
        if (!item->gameObject().activeInHierarchy()) {
            item->gameObject().SetActive(true);
            return item;
        }
    engine::GameObject* parent = _mapInfoTileListItemsParentGrid ? &_mapInfoTileListItemsParentGrid->gameObject() : nullptr;
    engine::GameObject* created = parent ? ResourceLoader::CreatePrefab(MAP_INFO_TILE_LIST_ITEM_PATH, parent, false) : nullptr;
    auto* item = created ? created->GetComponent<MapInfoTileListItem>() : nullptr;
    if (!item) return nullptr;
    // Runs once per tile, at creation; a reused tile skips it and only gets new data.
    item->Initialize();
    _mapInfoTileListItems.push_back(item);
    item->gameObject().SetActive(true);
    return item;
}

}  // namespace krov
