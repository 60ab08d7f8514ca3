#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "framework/ObjectPoolingItem.h"
#include "tables/indexes/TableCustomDataManager.h"

namespace engine {
class UIGrid;
class UISprite;
}  // namespace engine

namespace krov {

enum class BattleModeType : int;

// One tile icon of a battle-field preview. Its sprite follows the tile's
// kind, its owner, the kind of line and its place in a run of equal tiles.
class MapInfoTileListItem : public ObjectPoolingItemBase {
public:
    enum class Parts : int { kTile = 1, kGuardian = 2, kCastle = 3 };
    enum class TileType : int { kTile = 1, kFixedTile = 2, kGuardian = 3, kCastle = 4 };
    enum class OwnType : int { kNone = 0, kAlly = 1, kEnemy = 2 };
    enum class SetLineType : int { kNormal = 0, kBuilding = 1 };
    enum class DirectionType : int { kNone = 0, kLeft = 1, kMiddle = 2, kRight = 3 };

    void SetData(BattleModeType battleModeType, TileType tileType, OwnType ownType, SetLineType setLineType,
                 DirectionType directionType, int additionalDepth);
    static Parts ConvertTileTypeToParts(TileType tileType);
    static int GetSpriteKey(TileType tileType, OwnType ownType, SetLineType setLineType, DirectionType directionType,
                            bool isRaid);
    // The cached name of a key; empty when none is cached.
    static std::string GetSpriteName(int spriteKey);
    static std::string CreateSpriteNameAndSet(int spriteKey, TileType tileType, OwnType ownType, SetLineType setLineType,
                                              DirectionType directionType, bool isRaid);
    // The sprite drawn now, or none.
    engine::UISprite* shownSprite() const;

protected:
    void OnInitialize() override;

private:
    // Sprite names by sprite key, shared by every icon; it only grows.
    static inline std::map<int, std::string> _spriteNameDictionary;

    std::map<int, engine::UISprite*> _spriteDictionary;
    std::map<int, int> _spriteOriginDepthDictionary;
};

// The tile strips of a battle rule on two grids: the battle lines, and the
// building lines between two lines.
class MapInfoTileUIComponent {
public:
    enum class DisplayTileType : int { DisplayAll = 0, DisplayNormalOnly = 1 };
    enum class DisplayCampType : int { Display = 0, NoDisplay = 1 };
    using BattleRuleData = TableCustomDataManager::BattleRuleData;
    using TileType = MapInfoTileListItem::TileType;
    using OwnType = MapInfoTileListItem::OwnType;

    // One tile of a line before it becomes an icon.
    class TileInfoData {
    public:
        void SetData(TileType tileType, OwnType ownType) {
            _tileType = tileType;
            _ownType = ownType;
            _isUsable = true;
        }
        void ClearData() { *this = TileInfoData(); }
        TileType tileType() const { return _tileType; }
        OwnType ownType() const { return _ownType; }
        bool isUsable() const { return _isUsable; }
        bool IsCompare(const TileInfoData* other) const {
            return other && _isUsable && other->_isUsable && _tileType == other->_tileType && _ownType == other->_ownType;
        }

    private:
        TileType _tileType = TileType::kTile;
        OwnType _ownType = OwnType::kNone;
        bool _isUsable = false;
    };
    using GetMapInfoTileListItemDelegate = std::function<MapInfoTileListItem*()>;
    using TileListItems = DivideManagementObjectPoolingList<MapInfoTileListItem>;

    void Initialize(engine::UIGrid* normalTileListItemParentGrid, engine::UIGrid* buildingTileListItemParentGrid);
    void SetTileUIActive(bool isActive);
    void SetUI(BattleModeType battleModeType, std::shared_ptr<const BattleRuleData> battleRuleCustomTableData,
               DisplayTileType displayTileType, DisplayCampType displayBuildingType);
    MapInfoTileListItem* GetMapInfoTileListItem();
    const TileListItems* mapInfoTileList() const { return _mapInfoTileList.get(); }
    const TileListItems* buildingInfoTileList() const { return _buildingInfoTileList.get(); }
    MapInfoTileListItem* GetBuildingMapInfoTileListItem();
    // The tiles of a lane, and of the building line between it and the next
    // lane, by their fixed sides.
    static std::vector<TileInfoData> NormalLineTiles(const BattleRuleData& rule, int line, int count);
    static std::vector<TileInfoData> BuildingLineTiles(const BattleRuleData& rule, int line, int count);
    void SetMapInfoTileListItemWithTileInfoDataList(const std::vector<TileInfoData>& tiles,
                                                    MapInfoTileListItem::SetLineType setLineType, int additionalDepth,
                                                    const GetMapInfoTileListItemDelegate& getItem);

private:
    void SetMapInfo();
    void SetBuildingMapInfo();

    engine::Ref<engine::UIGrid> _normalTileListItemParentGrid;
    engine::Ref<engine::UIGrid> _buildingTileListItemParentGrid;
    std::unique_ptr<TileListItems> _mapInfoTileList;
    std::unique_ptr<TileListItems> _buildingInfoTileList;
    DisplayTileType _displayTileType = DisplayTileType::DisplayAll;
    DisplayCampType _displayCampType = DisplayCampType::Display;
    BattleModeType _battleModeType{};
    std::shared_ptr<const BattleRuleData> _battleRuleCustomTableData;
    std::vector<TileInfoData> _tileInfoDataList;
    bool _isInitialize = false;
};

}  // namespace krov
