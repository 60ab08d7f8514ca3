#pragma once

#include <string>

#include "engine/Math.h"
#include "engine/Object.h"
#include "framework/enums/LineType.h"
#include "wire/protocol/BattleRecords.h"

namespace engine {
class SpriteRenderer;
}

namespace krov {

// The view of one tile of the battle field: a unit-line tile shows its
// owner's colour and the pulsing mark while it changes owner; a
// building-line tile only marks where a building may go. The owner itself
// lives in the battle manager; the tile shows it and tells the summon rules
// its line, number and owner.
class InGameTile : public engine::Component {
public:
#define KROV_ENUM_InGameTileType(X) X(None, 0) X(UnitLine, 1) X(BuildingLine, 2)
    enum class TileType : int { KROV_ENUM_InGameTileType(KROV_ENUM_MEMBER_) };
    enum Parts { kTileSprite = 1 };

    static constexpr float CHANGING_DIRECTING_TILE_APPEAR_TIME = 0.3f;
    static constexpr float CHANGING_DIRECTING_TILE_SCALE_TIME = 0.25f;
    static constexpr const char* CHANGING_TILE = "season1_camp_fx_3";
    static constexpr const char* BLUE_TILE = "blueteam_tile";
    static constexpr const char* FIXED_BLUE_TILE = "blueteam_fixed_tile";
    static constexpr const char* RED_TILE = "redteam_tile";
    static constexpr const char* FIXED_RED_TILE = "redteam_fixed_tile";
    static constexpr const char* CHANGE_TILE_DIRECTING_RESOURCE = "InGameTile/DirectingTile";
    static constexpr const char* SUMMON_POSSIBLE_DIRECTING_RESOURCE = "InGameTile/SummonPossibleDirectingTile";
    static constexpr const char* SUMMON_POSSIBLE_TILE = "ingame_Summoned_Positioning_tile_1";
    static constexpr const char* SUMMON_IMPOSSIBLE_TILE = "ingame_Summoned_Positioning_tile_2";

    void SetTileInfo(TileType tileType, LineType lineType, int tileNo);
    void SetSummonTileDirecting(bool isPossible);
    void SummonTileDirectingOFF();
    // Starts the change mark unless it is already running.
    void StartChangeTileDireting();
    // Stores the owner and, while the tile is shown, fades the owner's sprite in.
    void SetTileChangedResult(Protocol::TeamDirection team, bool isFixedTile);

    TileType tileType() const { return _tileType; }
    LineType lineType() const { return _lineType; }
    int tileNo() const { return _tileNo; }
    Protocol::TeamDirection tileTeamDirection() const { return _tileTeamDirection; }
    bool isFixedTile() const { return _isFixedTile; }
    bool isWaitingTileChangeResultDirectingPlay() const { return _isWaitingTileChangeResultDirectingPlay; }
    engine::SpriteRenderer* tileSprite() const { return _tileSprite.get(); }
    engine::SpriteRenderer* changeTileDirectingSprite() const { return _changeTileDirectingSprite.get(); }
    engine::SpriteRenderer* summonPossibleDirectingSprite() const { return _summonPossibleDirectingSprite.get(); }

private:
    void Initialize();
    static engine::SpriteRenderer* CreateDirectingSprite(const char* resource, engine::GameObject& parent);
    engine::Routine ShowTileOwner();
    engine::Routine ChangeTileDirecting();

    engine::Ref<engine::SpriteRenderer> _tileSprite;
    engine::Ref<engine::SpriteRenderer> _changeTileDirectingSprite;
    engine::Ref<engine::SpriteRenderer> _summonPossibleDirectingSprite;
    TileType _tileType = TileType::None;
    LineType _lineType = LineType::NONE;
    int _tileNo = -1;
    Protocol::TeamDirection _tileTeamDirection = Protocol::TeamDirection::NONE_TD;
    std::string _blueTileName = BLUE_TILE;
    std::string _redTileName = RED_TILE;
    bool _isFixedTile = false;
    bool _isInitialize = false;
    engine::Vec3 _tileSpriteOriginScale = engine::Vec3::One();
    bool _isWaitingTileChangeResultDirectingPlay = false;
};

}  // namespace krov
