/*
 * Turns a battle rule's lane tables into rows of pooled tile icons on two grids, one for the lanes
 * and one for the building strip between them. MapInfoTileUIComponent::Initialize has to run
 * first, since SetUI does nothing until the pools exist. SetUI returns the icons of the last rule,
 * works out kind and owner for the tiles of a lane, then splits the row into runs of equal
 * neighbours so that the end pieces get their own sprites. Each icon picks a child sprite and
 * looks up its name in a cache shared by all icons, which is filled on a miss.
 */
#include "modes/preview/MapInfoTile.h"

#include <algorithm>

#include "engine/ui/Containers.h"
#include "engine/ui/Widgets.h"
#include "framework/Debug.h"
#include "framework/QVConst.h"
#include "framework/ResourceLoader.h"
#include "framework/TREE.h"
#include "framework/enums/BattleModeType.h"
#include "tables/indexes/BattleModeStageData.h"

namespace krov {

namespace {

using TileType = MapInfoTileListItem::TileType;
using OwnType = MapInfoTileListItem::OwnType;
using SetLineType = MapInfoTileListItem::SetLineType;

const char* TileTypeName(TileType type) {
    switch (type) {
        case TileType::kTile: return "kTile";
        case TileType::kFixedTile: return "kFixedTile";
        case TileType::kGuardian: return "kGuardian";
        case TileType::kCastle: return "kCastle";
    }
    return "";
}

// Guardians and castles are treated alike in three places: they turn round for the enemy, can take
// the raid sprite, and follow the camp display setting instead of the tile one.
bool IsCamp(TileType type) { return type == TileType::kGuardian || type == TileType::kCastle; }

const std::vector<int>* Positions(const TableCustomDataManager::BattleRuleData::LaneTiles& lanes, int line) {
    return lanes.Find(line);
}

// A null list counts as holding no position, so a lane without fixed tiles needs no check at the
// call.
bool Has(const std::vector<int>* positions, int position) {
    return positions && std::find(positions->begin(), positions->end(), position) != positions->end();
}

}  // namespace

// The depths are recorded here because SetData overwrites sprite->depth. Adding the line's offset
// to the recorded value keeps a reused icon from climbing higher with each use.
void MapInfoTileListItem::OnInitialize() {
    TREE::GetChildList(_spriteDictionary, &gameObject());
    for (auto& [no, sprite] : _spriteDictionary) _spriteOriginDepthDictionary[no] = sprite->depth;
}

// Plain and fixed tiles share one child sprite and differ just in the sprite name put on it.
MapInfoTileListItem::Parts MapInfoTileListItem::ConvertTileTypeToParts(TileType tileType) {
    switch (tileType) {
        case TileType::kGuardian: return Parts::kGuardian;
        case TileType::kCastle: return Parts::kCastle;
        default: return Parts::kTile;
    }
}

// Packs the five choices into one decimal number, a digit each, with the tile type in front. An
// enemy castle at the left end of a normal line in a raid gives 40000 + 2000 + 0 + 10 + 1 = 42011.
// This stays unique as long as the owner, line and direction values are below 10.
int MapInfoTileListItem::GetSpriteKey(TileType tileType, OwnType ownType, SetLineType setLineType,
                                      MapInfoTileListItem::DirectionType directionType, bool isRaid) {
    return static_cast<int>(tileType) * 10000 + static_cast<int>(ownType) * 1000 + static_cast<int>(setLineType) * 100 +
           static_cast<int>(directionType) * 10 + (isRaid ? 1 : 0);
}

// Uses find, not operator[], so that a miss does not leave an empty entry in the shared map.
std::string MapInfoTileListItem::GetSpriteName(int spriteKey) {
    auto it = _spriteNameDictionary.find(spriteKey);
    return it == _spriteNameDictionary.end() ? std::string() : it->second;
}

// Joins kind, line, owner and direction into the sprite's name and stores it under the given key,
// which must come from GetSpriteKey with the same arguments. An allied fixed tile at the left of a
// building line becomes "tile_fixed_building_blue_left" under key 21110.
std::string MapInfoTileListItem::CreateSpriteNameAndSet(int spriteKey, TileType tileType, OwnType ownType,
                                                        SetLineType setLineType, MapInfoTileListItem::DirectionType directionType,
                                                        bool isRaid) {
    std::string name;
    switch (tileType) {
        case TileType::kTile: name = "tile_"; break;
        case TileType::kFixedTile: name = "tile_fixed_"; break;
        case TileType::kGuardian: name = "guardian_tile_"; break;
        case TileType::kCastle: name = "castle_tile_"; break;
    }
    if (setLineType == SetLineType::kBuilding) name += "building_";
    switch (ownType) {
        case OwnType::kNone: name += "none"; break;
        case OwnType::kAlly: name += "blue"; break;
        // The raid flag changes the enemy's name alone. An allied camp in a raid has its own key
        // but the same "blue" name.
        case OwnType::kEnemy: name += isRaid ? "raid" : "red"; break;
    }
    switch (directionType) {
        case MapInfoTileListItem::DirectionType::kLeft: name += "_left"; break;
        case MapInfoTileListItem::DirectionType::kMiddle: name += "_middle"; break;
        case MapInfoTileListItem::DirectionType::kRight: name += "_right"; break;
        case MapInfoTileListItem::DirectionType::kNone: break;
    }
    _spriteNameDictionary[spriteKey] = name;
    return name;
}

void MapInfoTileListItem::SetData(BattleModeType battleModeType, TileType tileType, OwnType ownType,
                                  SetLineType setLineType, MapInfoTileListItem::DirectionType directionType, int additionalDepth) {
    Initialize();
    // A pooled icon may still show the part of its previous use, so the parts are hidden before
    // one is chosen. If the wanted part is missing, the icon stays blank.
    for (auto& [no, sprite] : _spriteDictionary) sprite->gameObject().SetActive(false);
    const int part = static_cast<int>(ConvertTileTypeToParts(tileType));
    auto it = _spriteDictionary.find(part);
    if (it == _spriteDictionary.end()) {
        Debug::LogError(std::string("[MapInfoTileListItem] SetData, sprite is null. tileType= ") + TileTypeName(tileType));
        return;
    }
    engine::UISprite* sprite = it->second;
    const bool isTurned = IsCamp(tileType) && ownType == OwnType::kEnemy;
    // Enemy camps are turned half round the vertical axis to face the other way. The identity
    // rotation in the other case is needed too, as a reused icon may still be turned.
    sprite->gameObject().SetLocalRotation(isTurned ? engine::Quat::Euler(0, 180, 0) : engine::Quat::Identity());
    // Plain and fixed tiles keep the usual enemy sprite even in a world raid, so they share their
    // cached names with the other modes.
    const bool isRaid = IsCamp(tileType) && battleModeType == BattleModeType::WorldRaid;
    const int key = GetSpriteKey(tileType, ownType, setLineType, directionType, isRaid);
    std::string name = GetSpriteName(key);
    if (name.empty()) name = CreateSpriteNameAndSet(key, tileType, ownType, setLineType, directionType, isRaid);
    sprite->spriteName = name;
    sprite->depth = additionalDepth + _spriteOriginDepthDictionary[part];
    sprite->gameObject().SetActive(true);
}

// Looks at the sprite's own active flag, so a sprite still counts as shown when the icon above it
// has been hidden.
engine::UISprite* MapInfoTileListItem::shownSprite() const {
    for (auto& [no, sprite] : _spriteDictionary)
        if (sprite->gameObject().activeSelf()) return sprite;
    return nullptr;
}

void MapInfoTileUIComponent::Initialize(engine::UIGrid* normalTileListItemParentGrid,
                                        engine::UIGrid* buildingTileListItemParentGrid) {
    // Later calls are ignored, even with other grids: the pools stay tied to the first pair.
    if (_isInitialize) return;
    _normalTileListItemParentGrid = normalTileListItemParentGrid;
    _buildingTileListItemParentGrid = buildingTileListItemParentGrid;
    auto poolUnder = [](engine::UIGrid* grid) {
        // Hidden children keep their cells, so a tile hidden by the display settings leaves a gap
        // and its neighbours do not move up.
        if (grid) grid->hideInactive = false;
        engine::Ref<engine::UIGrid> parent(grid);
        return std::make_unique<DivideManagementObjectPoolingList<MapInfoTileListItem>>([parent] {
            return ResourceLoader::CreatePrefab(std::string(QVConst::MAP_INFO_TILE_LIST_ITEM_PATH),
                                                parent ? &parent->gameObject() : nullptr, false);
        });
    };
    _mapInfoTileList = poolUnder(normalTileListItemParentGrid);
    _buildingInfoTileList = poolUnder(buildingTileListItemParentGrid);
    _isInitialize = true;
}

// Switches the grids without touching the icons in them. A later SetUI with a rule sets the
// building grid's state again from the camp display setting.
void MapInfoTileUIComponent::SetTileUIActive(bool isActive) {
    if (!_isInitialize) return;
    if (_normalTileListItemParentGrid) _normalTileListItemParentGrid->gameObject().SetActive(isActive);
    if (_buildingTileListItemParentGrid) _buildingTileListItemParentGrid->gameObject().SetActive(isActive);
}

void MapInfoTileUIComponent::SetUI(BattleModeType battleModeType,
                                   std::shared_ptr<const BattleRuleData> battleRuleCustomTableData,
                                   DisplayTileType displayTileType, DisplayCampType displayBuildingType) {
    if (!_isInitialize) return;
    _battleModeType = battleModeType;
    _battleRuleCustomTableData = std::move(battleRuleCustomTableData);
    _displayTileType = displayTileType;
    _displayCampType = displayBuildingType;
    // The pools are emptied before the rule is tested, so passing a null rule clears the strips.
    _mapInfoTileList->ReturnAllObjectToInactive();
    _buildingInfoTileList->ReturnAllObjectToInactive();
    if (!_battleRuleCustomTableData) return;
    SetMapInfo();
    SetBuildingMapInfo();
}

MapInfoTileListItem* MapInfoTileUIComponent::GetMapInfoTileListItem() { return _mapInfoTileList->GetAvaliableObject(); }

MapInfoTileListItem* MapInfoTileUIComponent::GetBuildingMapInfoTileListItem() {
    return _buildingInfoTileList->GetAvaliableObject();
}

std::vector<MapInfoTileUIComponent::TileInfoData> MapInfoTileUIComponent::NormalLineTiles(const BattleRuleData& rule,
                                                                                         int line, int count) {
    // A negative count gives an empty row; passed on unchanged it would turn into a huge vector
    // size.
    std::vector<TileInfoData> rows(count > 0 ? count : 0);
    const std::vector<int>* left = Positions(rule.lineLeftFixedTileListDictionary(), line);
    const std::vector<int>* right = Positions(rule.lineRightFixedTileListDictionary(), line);
    for (int i = 0; i < count; ++i) {
        const bool isLeft = Has(left, i), isRight = Has(right, i);
        // A position listed on both sides goes to the enemy. BuildingLineTiles keeps the same
        // order.
        const OwnType owner = isRight ? OwnType::kEnemy : isLeft ? OwnType::kAlly : OwnType::kNone;
        TileType type = TileType::kTile;
        // An end tile becomes a camp just when a side owns it; an unowned end stays a plain tile.
        if (isLeft || isRight)
            type = (i == 0 || i == count - 1) ? (line == 1 ? TileType::kCastle : TileType::kGuardian) : TileType::kFixedTile;
        rows[i].SetData(type, owner);
    }
    return rows;
}

std::vector<MapInfoTileUIComponent::TileInfoData> MapInfoTileUIComponent::BuildingLineTiles(const BattleRuleData& rule,
                                                                                           int line, int count) {
    std::vector<TileInfoData> rows(count > 0 ? count : 0);
    const auto& leftLanes = rule.lineLeftFixedTileListDictionary();
    const auto& rightLanes = rule.lineRightFixedTileListDictionary();
    for (int i = 0; i < count; ++i) {
        const bool isLeft = Has(Positions(leftLanes, line), i) && Has(Positions(leftLanes, line + 1), i);
        const bool isRight = Has(Positions(rightLanes, line), i) && Has(Positions(rightLanes, line + 1), i);
        if (isRight)
            rows[i].SetData(TileType::kFixedTile, OwnType::kEnemy);
        else if (isLeft)
            rows[i].SetData(TileType::kFixedTile, OwnType::kAlly);
        else
            rows[i].SetData(TileType::kTile, OwnType::kNone);
    }
    return rows;
}

void MapInfoTileUIComponent::SetMapInfo() {
    const BattleRuleData& rule = *_battleRuleCustomTableData;
    for (const auto& [line, count] : rule.lineTileCountDictionary()) {
        _tileInfoDataList = NormalLineTiles(rule, line, count);
        SetMapInfoTileListItemWithTileInfoDataList(_tileInfoDataList, MapInfoTileListItem::SetLineType::kNormal, line * 10,
                                                   [this] { return GetMapInfoTileListItem(); });
    }
    // The layout waits until the icons of all lines are in place.
    if (_normalTileListItemParentGrid) _normalTileListItemParentGrid->Reposition();
}

void MapInfoTileUIComponent::SetBuildingMapInfo() {
    // Hiding camps hides the whole building strip, and no icons are taken from its pool. The
    // activation further down undoes this when a later call shows camps again.
    if (_displayCampType == DisplayCampType::NoDisplay) {
        if (_buildingTileListItemParentGrid) _buildingTileListItemParentGrid->gameObject().SetActive(false);
        return;
    }
    if (_buildingTileListItemParentGrid) _buildingTileListItemParentGrid->gameObject().SetActive(true);
    const BattleRuleData& rule = *_battleRuleCustomTableData;
    for (const auto& [line, count] : rule.lineTileCountDictionary()) {
        if (line + 1 > 2) continue;
        _tileInfoDataList = BuildingLineTiles(rule, line, count);
        SetMapInfoTileListItemWithTileInfoDataList(_tileInfoDataList, MapInfoTileListItem::SetLineType::kBuilding,
                                                   line * 10, [this] { return GetBuildingMapInfoTileListItem(); });
    }
    if (_buildingTileListItemParentGrid) _buildingTileListItemParentGrid->Reposition();
}

// Gives the tiles of a run their direction: a lone tile has none, a longer run has a left end,
// middles and a right end. One allied castle, then three allied fixed tiles, come out as none,
// left, middle, right.
void MapInfoTileUIComponent::SetMapInfoTileListItemWithTileInfoDataList(const std::vector<TileInfoData>& tiles,
                                                                        MapInfoTileListItem::SetLineType setLineType,
                                                                        int additionalDepth,
                                                                        const GetMapInfoTileListItemDelegate& getItem) {
    if (!getItem) return;
    // These pointers refer into the caller's vector, which must not change during the call.
    // Unusable rows are dropped first, so tiles on either side of one can join into a run.
    std::vector<const TileInfoData*> rows;
    for (const TileInfoData& row : tiles)
        if (row.isUsable()) rows.push_back(&row);
    for (size_t start = 0; start < rows.size();) {
        size_t end = start;
        while (end + 1 < rows.size() && rows[end]->IsCompare(rows[end + 1])) ++end;
        for (size_t i = start; i <= end; ++i) {
            MapInfoTileListItem* item = getItem();
            if (!item) continue;
            const auto direction = start == end ? MapInfoTileListItem::DirectionType::kNone
                                   : i == start ? MapInfoTileListItem::DirectionType::kLeft
                                   : i == end   ? MapInfoTileListItem::DirectionType::kRight
                                                : MapInfoTileListItem::DirectionType::kMiddle;
            const TileInfoData& row = *rows[i];
            item->SetData(_battleModeType, row.tileType(), row.ownType(), setLineType, direction, additionalDepth);
            // Visibility is decided after SetData. A hidden tile still takes an icon from the pool
            // and still counts in its run, so the directions of the visible ones do not depend on
            // the display settings.
            bool isShown = true;
            if (row.tileType() == TileType::kFixedTile) isShown = _displayTileType == DisplayTileType::DisplayAll;
            if (IsCamp(row.tileType())) isShown = _displayCampType == DisplayCampType::Display;
            item->gameObject().SetActive(isShown);
        }
        start = end + 1;
    }
}

}  // namespace krov
