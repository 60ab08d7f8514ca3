#pragma once

// The root component of a battle scene: builds the field of the current
// stage from its map layout ("InGameBG/<map>": background, unit tile rows,
// object parent, building tile rows, land and the camera rig), preloads the
// pooled views of every unit the battle can show, and draws what the battle
// manager reports: object views, summon effects, tiles and their changes of
// owner. It never changes the simulation.

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "battle/field/BattleManagerBase.h"
#include "engine/Math.h"
#include "engine/Object.h"

namespace engine {
class Animation;
class Camera;
class UIPanel;
}  // namespace engine

namespace krov {

enum class CardDifferentiateType : int;
enum class LineType : int;
enum class UnitSpawnType : int;
enum class UnitSummonType : int;

class BattleMapEffectController;
class InGameTile;
class InGameSummonDataBase;

// Keeps a widget of the progress root over an anchor of an object view.
void FollowAnchor(engine::GameObject& widget, engine::GameObject* anchor);

class BattleFieldRootBase : public engine::Component {
public:
    enum Parts { kBackground = 0, kTileParent = 1, kObjParent = 2, kBuildingTileParent = 11, kLand = 20,
                 kInGameCameraParent = 99 };
    enum MapCameraParts { kMainCamera = 1, kSubCamera = 2 };
    enum UIParts { InGameUIRoot = 1, ProgressRoot = 2 };

    using TileList = std::vector<engine::Ref<InGameTile>>;

    // The battle-map effect of the current battle, or none; process-wide so
    // that the battle interface can switch it with the player's option.
    static BattleMapEffectController* currentBattleFieldMapEffectController() { return mapEffect().get(); }

    // The subclass's whole set-up; runs when the root is created.
    virtual void Initialize() = 0;
    // Builds the field; false (logged) when the map or a required part is missing.
    virtual bool BattleFieldInitialize();
    // The field's frame while the battle plays, with the running manager the frame's update found.
    virtual void UpdateBattleField(BattleManagerBase& manager) = 0;
    virtual void PlayMapDirection();
    void MapStartDirectionSkip();
    // Takes the pooled views of every unit of the battle once and registers their timings.
    void SetUnitPreLoad();

    // The manager's view callbacks.
    void RenderSummonObj(const std::shared_ptr<InGameSummonDataBase>& unitData, const std::string& unitResourceName,
                         engine::Vec3 vcOffsetPos, bool isRandPosZ);
    void RenderSummonEffectObj(bool isAlly, UnitSpawnType spawnType, UnitSummonType summonType,
                               CardDifferentiateType differentiateType, LineType lineNo, int tileNo);
    void DrawTile(LineType line, const std::vector<Protocol::TeamDirection>& scoreTileList,
                  const std::vector<Protocol::TeamDirection>& fixedTileList);
    void StartChangeTile(LineType line, int tileNo, Protocol::TeamDirection direction);
    void SetChangedTile(LineType line, int tileNo, Protocol::TeamDirection direction);

    engine::GameObject* GetProgressUI() const;
    // Child 1 of "UI Root": the battle interface views; none without it.
    // Looked up once while it lives: the field reads it every frame.
    engine::GameObject* GetInGameUIRoot() const;

    engine::GameObject* fieldObject() const { return _fieldObject.get(); }
    engine::GameObject* progressUIRoot() const { return _progressUIRoot.get(); }
    engine::Camera* mapMainCamera() const { return _mapMainCamera.get(); }
    engine::Camera* uiCamera() const { return _uiCamera.get(); }
    engine::GameObject* lineParent(LineType line) const;
    engine::GameObject* buildingLineParent(LineType line) const;
    // The unit tile (none outside the drawn line).
    InGameTile* GetTile(LineType line, int tileNo) const;
    const std::map<LineType, TileList>& tileListInLine() const { return _tileListInLine; }
    const std::map<LineType, TileList>& buildingTileListInLine() const { return _buildingTileListInLine; }
    float buildingPosOffset() const { return _buildingPosOffset; }
    bool isInitialize() const { return _isInitialize; }
    bool isStartDirecting() const { return _isStartDirecting; }

protected:
    void Awake() override;
    void Update() override;
    // Binds the five view callbacks to the manager, which then sets up its battle.
    void BindManager(BattleManagerBase& manager, const std::vector<int>& dummyUnits);
    static BattleManagerBase* CurrentManager();
    engine::Routine ActiveProgressUIPanel();

    engine::Ref<engine::GameObject> _progressUIRoot;
    engine::Ref<engine::UIPanel> _progressUIRootPanel;
    mutable engine::Ref<engine::GameObject> _inGameUIRoot;
    std::map<LineType, engine::Ref<engine::GameObject>> _lineParentList;
    std::map<LineType, engine::Ref<engine::GameObject>> _buildingLineParentList;
    std::map<LineType, TileList> _tileListInLine;
    std::map<LineType, TileList> _buildingTileListInLine;
    engine::Ref<engine::GameObject> _fieldObject;
    engine::Ref<engine::Animation> _fieldStartAnimation;
    engine::Ref<engine::Animation> _landStartAnimation;
    engine::Ref<engine::Camera> _uiCamera;
    float _buildingPosOffset = 0;
    bool _isStartDirecting = false;
    engine::Ref<engine::GameObject> _mapCameraParentTrans;
    engine::Ref<engine::Camera> _mapMainCamera;
    engine::Ref<engine::Camera> _mapSubCamera;
    engine::Vec3 _originCamPos = engine::Vec3::One();
    engine::Vec3 _originCamRot = engine::Vec3::One();
    bool _isInitialize = false;

private:
    static engine::Ref<BattleMapEffectController>& mapEffect();
    // A new object of the layout path under the progress root (an HP bar or
    // a mark), copied from that path's kept object; none when the path
    // makes nothing.
    engine::GameObject* NewUnderProgressRoot(std::string_view path);
    void DrawTileRow(LineType line, const std::vector<Protocol::TeamDirection>* scoreTileList,
                     const std::vector<Protocol::TeamDirection>& tiles, bool isBuildingRow);
    engine::Routine PlayMapDirectionLater(float seconds);

    // One object per layout path, built once and kept asleep under an
    // inactive holder: copying a live object is far cheaper than reading the
    // layout again, and one that was never woken holds nothing of a view.
    engine::Ref<engine::GameObject> _templateHolder;
    std::map<std::string, engine::Ref<engine::GameObject>, std::less<>> _templates;
};

// Adapts the map camera to the screen's aspect ratio.
class BattleFieldScreenResolution : public engine::Component {
public:
    int nPerWidth = 16;
    int nPerHeight = 9;
    void ReadFields(const engine::Fields& fields) override;
    // Fits the camera's rectangle to the designed ratio: the screen's side
    // that holds fewer designed units sets the margins of the other.
    void UpdateResolution();
    engine::Camera* camera() const { return _camera.get(); }

protected:
    void Awake() override;

private:
    engine::Ref<engine::Camera> _camera;
};

}  // namespace krov
