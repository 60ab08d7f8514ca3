/*
 * Builds the visible battle field and keeps it in step with the battle manager.
 * BattleFieldInitialize creates the map, finds its cameras and lane rows, and must succeed before
 * tiles or units can be placed. BindManager then hands the manager callbacks, through which it
 * asks for units, summon effects and tiles. Update plays the opening camera move once the battle
 * is running and afterwards passes each frame to UpdateBattleField. Bars and marks live under the
 * interface's progress root, not in the map. A separate component at the end fits a camera to the
 * screen's shape.
 */
#include "battle/field/roots/BattleFieldRootBase.h"

#include <cmath>

#include "battle/field/BattleController.h"
#include "battle/field/BattleFieldInterface.h"
#include "battle/field/BattleUnitPreload.h"
#include "battle/field/ObjectPoolingManager.h"
#include "battle/field/roots/BattleMapEffectController.h"
#include "battle/field/roots/InGameTile.h"
#include "battle/objects/InGameObjDataBase.h"
#include "battle/objects/KrovSummonControllerBase.h"
#include "battle/objects/views/InGameUIProgressBase.h"
#include "battle/objects/views/KrovObjControllerBase.h"
#include "battle/objects/views/KrovRangeSpellController.h"
#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/Layout.h"
#include "engine/Physics.h"
#include "engine/anim/Animation.h"
#include "engine/render/Renderer.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenGroupPlayer.h"
#include "engine/ui/Widgets.h"
#include "framework/Debug.h"
#include "framework/QVConfigHandler.h"
#include "framework/QVConst.h"
#include "framework/ResourceLoader.h"
#include "framework/TREE.h"
#include "framework/TableText.h"
#include "framework/enums/BattleEnums.h"
#include "framework/enums/BattleModeType.h"
#include "framework/enums/CardEnums.h"
#include "framework/enums/LineType.h"
#include "framework/enums/UnitSummonType.h"
#include "state/StorageBattle.h"
#include "state/StorageUnit.h"
#include "state/records/battlefield/StageManager.h"
#include "state/records/battleobjects/UnitStatData.h"
#include "tables/battle/StageTables.h"
#include "tables/battle/TableBattleRule.h"
#include "tables/battle/TableTutorialAI.h"
#include "tables/battle/UnitTables.h"
#include "widgets/effects/CameraShake.h"
#include "widgets/effects/LookAtTargetWithDirenting.h"

namespace krov {

namespace {

// Finds a child by the number TREE gives it. Null means the layout has no such part, and callers
// decide whether that is an error.
engine::GameObject* NumberedPart(const engine::GameObject* parent, int number) {
    const auto parts = TREE::GetChildList<engine::GameObject>(parent);
    auto it = parts.find(number);
    return it == parts.end() ? nullptr : it->second;
}

std::map<LineType, engine::Ref<engine::GameObject>> LineParents(const engine::GameObject* parent) {
    std::map<LineType, engine::Ref<engine::GameObject>> lines;
    // Only the numbers 1 to 3 are lanes and convert directly to LineType; a child numbered 4, for
    // example, is left out.
    for (const auto& [number, child] : TREE::GetChildList<engine::GameObject>(parent))
        if (number >= 1 && number <= 3) lines[static_cast<LineType>(number)] = child;
    return lines;
}

engine::GameObject* UIRoot() { return engine::Engine::Current().FindObject("UI Root"); }

void SetLocalX(engine::GameObject& object, float x) {
    engine::Vec3 p = object.localPosition();
    p.x = x;
    object.SetLocalPosition(p);
}

}  // namespace

// An existing follower is given the new anchor, so calling this again for one widget does not
// stack a second follower on it.
void FollowAnchor(engine::GameObject& widget, engine::GameObject* anchor) {
    auto* follow = widget.GetComponent<engine::UIFollowTarget>();
    if (!follow) follow = widget.AddComponent<engine::UIFollowTarget>();
    follow->SetTarget(anchor);
}

engine::Ref<BattleMapEffectController>& BattleFieldRootBase::mapEffect() {
    // One static reference serves every field root, so the effect can be reached without knowing
    // which root made it.
    static engine::Ref<BattleMapEffectController> effect;
    return effect;
}

BattleManagerBase* BattleFieldRootBase::CurrentManager() {
    BattleController* controller = BattleController::instance();
    return controller ? controller->battleManager() : nullptr;
}

// Initialize runs first so that a camera found there is already set when its resting pose is read.
// Without a camera the stored pose stays unchanged.
void BattleFieldRootBase::Awake() {
    Initialize();
    if (engine::Camera* camera = _mapMainCamera.get()) {
        _originCamPos = camera->gameObject().localPosition();
        _originCamRot = camera->gameObject().localRotation().ToEuler();
    }
}

engine::GameObject* BattleFieldRootBase::GetProgressUI() const { return NumberedPart(UIRoot(), ProgressRoot); }

engine::GameObject* BattleFieldRootBase::GetInGameUIRoot() const {
    // The kept object is looked up again once it is gone or marked for destruction, so callers
    // don't get an interface that is about to disappear.
    if (engine::GameObject* kept = _inGameUIRoot.get(); kept && !kept->IsDestroyRequested()) return kept;
    _inGameUIRoot = NumberedPart(UIRoot(), InGameUIRoot);
    return _inGameUIRoot.get();
}

engine::GameObject* BattleFieldRootBase::lineParent(LineType line) const {
    auto it = _lineParentList.find(line);
    return it == _lineParentList.end() ? nullptr : it->second.get();
}

engine::GameObject* BattleFieldRootBase::buildingLineParent(LineType line) const {
    auto it = _buildingLineParentList.find(line);
    return it == _buildingLineParentList.end() ? nullptr : it->second.get();
}

// Searches the unit rows only, not the building rows. An unknown lane, a negative number or one
// past the end gives null; the sign is tested before the cast, which would turn -1 into a huge
// index.
InGameTile* BattleFieldRootBase::GetTile(LineType line, int tileNo) const {
    auto it = _tileListInLine.find(line);
    if (it == _tileListInLine.end() || tileNo < 0 || static_cast<size_t>(tileNo) >= it->second.size()) return nullptr;
    return it->second[static_cast<size_t>(tileNo)].get();
}

// Builds the map for the current stage and returns false if the progress root, the main camera or
// the tile rows are missing. Land, sub camera, building rows and map effect are optional.
bool BattleFieldRootBase::BattleFieldInitialize() {
    engine::Engine& engine = engine::Engine::Current();
    if (!_uiCamera) {
        // The camera that draws the widget layer, wherever its own object stands.
        const int uiLayer = engine.layers().NameToLayer("UI");
        // Each camera's mask holds one bit per layer: if UI were layer 5, the test would look for
        // the value 32. An unknown layer is negative and must not reach the shift, so no camera is
        // chosen then.
        for (engine::Camera* camera : engine::Camera::allCameras())
            if (uiLayer >= 0 && (camera->cullingMask & (1 << uiLayer)) != 0) {
                _uiCamera = camera;
                break;
            }
    }
    _progressUIRoot = GetProgressUI();
    if (!_progressUIRoot) {
        Debug::LogError("[BattleFieldRootBase] BattleFieldInitialize, \"UI Root\" has no progress root.");
        return false;
    }
    _progressUIRootPanel = _progressUIRoot->GetComponent<engine::UIPanel>();
    // The bars start invisible; ActiveProgressUIPanel fades them in after the opening camera move.
    if (engine::UIPanel* panel = _progressUIRootPanel.get()) panel->SetAlpha(0);

    const StageManager& stage = StageManager::instance();
    const TableStageData* stageRow = stage.curStageData();
    const std::string mapPath = "InGameBG/" + (stageRow ? stageRow->mapResourceName() : std::string());
    _fieldObject = stageRow ? ResourceLoader::CreatePrefab(mapPath, &gameObject(), false) : nullptr;
    // Each part is looked up only if the one above it exists, so the single test below also covers
    // a missing stage row and a map that could not be created.
    engine::GameObject* cameraParent = _fieldObject ? NumberedPart(_fieldObject.get(), kInGameCameraParent) : nullptr;
    engine::GameObject* mainCamera = cameraParent ? NumberedPart(cameraParent, kMainCamera) : nullptr;
    engine::GameObject* tileParent = _fieldObject ? NumberedPart(_fieldObject.get(), kTileParent) : nullptr;
    if (!mainCamera || !mainCamera->GetComponent<engine::Camera>() || !tileParent) {
        Debug::LogError("[BattleFieldRootBase] BattleFieldInitialize, the map lacks its cameras or tile rows. path= " +
                        mapPath);
        return false;
    }

    _mapCameraParentTrans = cameraParent;
    // Added only when the map does not bring its own shaker.
    if (!cameraParent->GetComponent<CameraShaker>()) cameraParent->AddComponent<CameraShaker>();
    _mapMainCamera = mainCamera->GetComponent<engine::Camera>();
    if (engine::GameObject* sub = NumberedPart(cameraParent, kSubCamera)) _mapSubCamera = sub->GetComponent<engine::Camera>();
    _fieldStartAnimation = mainCamera->GetComponent<engine::Animation>();
    if (engine::GameObject* land = NumberedPart(_fieldObject.get(), kLand))
        _landStartAnimation = land->GetComponent<engine::Animation>();

    // The resting pose is recorded before the opening move starts, because Update moves the camera
    // back to exactly this pose. Clearing _isStartDirecting lets that move play for the new map.
    _originCamPos = mainCamera->localPosition();
    _originCamRot = mainCamera->localRotation().ToEuler();
    _isStartDirecting = false;
    _mapMainCamera->SetEnabled(true);

    _lineParentList = LineParents(tileParent);
    engine::GameObject* buildingTileParent = NumberedPart(_fieldObject.get(), kBuildingTileParent);
    _buildingLineParentList = LineParents(buildingTileParent);
    // Unit and building rows of a lane get the same start, so tiles with the same number line up
    // in x.
    for (LineType line : kLanes) {
        if (engine::GameObject* parent = lineParent(line)) SetLocalX(*parent, stage.GetLineStartPosition(line));
        if (engine::GameObject* parent = buildingLineParent(line)) SetLocalX(*parent, stage.GetLineStartPosition(line));
    }
    engine::GameObject* top = lineParent(LineType::Top);
    engine::GameObject* middle = lineParent(LineType::Middle);
    // Half the depth between two lanes: with the top lane at z 300 and the middle one at z 100 the
    // offset is 100. It places buildings and their summon effects, and is 0 if either row is
    // missing.
    _buildingPosOffset = top && middle ? (top->localPosition().z - middle->localPosition().z) * 0.5f : 0;

    // Cleared first because the reference is shared: a stage without an effect must not keep the
    // last battle's.
    mapEffect().reset();
    const TableBattleRuleData* rule = stage.curBattleRuleTableData();
    if (rule && KROVUtil::HasStringValue(rule->mapEffect())) {
        const std::string path = std::string(QVConst::INGAME_MAPEFFECT_PATH) + rule->mapEffect();
        engine::GameObject* effect = ResourceLoader::CreatePrefab(path, &gameObject(), false);
        if (auto* controller = effect ? effect->GetComponent<BattleMapEffectController>() : nullptr) {
            mapEffect() = controller;
            BattleFieldInterface* ui = BattleFieldInterface::Installed();
            // Without an installed battle interface the effect starts switched off.
            controller->SetBattleMapEffectAcitve(ui && ui->IsBattleMapEffectActivated());
        } else {
            Debug::LogError("[BattleFieldRootBase] BattleFieldInitialize, the map effect has no controller. path= " +
                            path);
        }
    }

    // The computer row can close the top and bottom lanes; the middle lane is not touched. With no
    // row for the battle, all lanes stay as the map has them.
    if (const TableTutorialAIData* ai = TableTutorialAI::GetData(StorageBattle::instance().aiTableNo())) {
        if (ai->topLine() < 1 && top) top->SetActive(false);
        if (engine::GameObject* bottom = lineParent(LineType::Bottom); ai->bottomLine() < 1 && bottom)
            bottom->SetActive(false);
    }
    // This only hides the building rows. DrawTile still fills them, since it asks whether a row
    // exists, not whether it is active.
    if (rule && rule->buildingLine() < 1 && buildingTileParent) buildingTileParent->SetActive(false);
    return true;
}

// Does nothing until the manager is PLAYING. The opening move starts in the first such frame, even
// if _isInitialize is still false; the regular field update waits for that flag.
void BattleFieldRootBase::Update() {
    BattleManagerBase* manager = CurrentManager();
    if (!manager || manager->playState() != PlayState::PLAYING) return;
    if (!_isStartDirecting) {
        if (engine::Camera* camera = _mapMainCamera.get()) {
            engine::GameObject& cameraObject = camera->gameObject();
            if (auto* directing = cameraObject.GetComponent<LookAtTargetWithDirenting>()) directing->StartCameraDirecting();
            // Position and rotation return to the recorded pose within one second, from wherever
            // the camera stands now.
            engine::TweenPosition::Begin(cameraObject, 1.0f, _originCamPos);
            engine::TweenRotation::Begin(cameraObject, 1.0f, _originCamRot);
        }
        // The animation sits on the same camera object as the tweens and could drive it at the
        // same time. It stays off until PlayMapDirection, which comes 0.1 seconds after the
        // one-second tweens end.
        if (engine::Animation* animation = _fieldStartAnimation.get()) animation->SetEnabled(false);
        // A delayed call, not a directing: each one scheduled fires.
        StartRoutine(PlayMapDirectionLater(1.1f), "PlayMapDirection");
        _isStartDirecting = true;
        // Restarted rather than started, so that two fades don't set the panel's alpha in turn.
        RestartRoutine(ActiveProgressUIPanel(), "ActiveProgressUIPanel");
    }
    if (_isInitialize) UpdateBattleField(*manager);
}

engine::Routine BattleFieldRootBase::PlayMapDirectionLater(float seconds) {
    co_await engine::WaitSeconds(seconds);
    PlayMapDirection();
}

void BattleFieldRootBase::PlayMapDirection() {
    // Enabled again before Play, because Update switched this animation off. The land's animation
    // was not switched off and only needs to be played.
    if (engine::Animation* animation = _fieldStartAnimation.get()) {
        animation->SetEnabled(true);
        animation->Play("Play");
    }
    if (engine::Animation* land = _landStartAnimation.get()) land->Play("Play");
}

// Speeds the opening up instead of cutting it: at 2.5 a clip of 5 seconds takes 2.
void BattleFieldRootBase::MapStartDirectionSkip() {
    if (engine::Animation* animation = _fieldStartAnimation.get())
        for (auto& state : animation->states()) state.speed = 2.5f;
}

// Waits three seconds, then raises the alpha from 0 to 1 over about one second. The frame time is
// added before the alpha is set, so the last value may lie slightly above 1.
engine::Routine BattleFieldRootBase::ActiveProgressUIPanel() {
    co_await engine::WaitSeconds(3);
    float timer = 0;
    while (timer < 1) {
        timer += engine::Time::deltaTime();
        // Fetched anew every frame, since the panel may be destroyed while the routine waits.
        if (engine::UIPanel* panel = _progressUIRootPanel.get()) panel->SetAlpha(timer);
        co_await engine::NextFrame();
    }
}

void BattleFieldRootBase::BindManager(BattleManagerBase& manager, const std::vector<int>& dummyUnits) {
    // The callbacks hold a checked reference instead of a bare this. If the manager outlives the
    // field, a late call finds the reference empty and does nothing.
    engine::Ref<BattleFieldRootBase> self(this);
    manager.LoadingComplete(
        [self](const std::shared_ptr<InGameSummonDataBase>& data, const std::string& name, engine::Vec3 offset,
               bool isRandPosZ) {
            if (self) self->RenderSummonObj(data, name, offset, isRandPosZ);
        },
        [self](bool isAlly, UnitSpawnType spawnType, UnitSummonType summonType, CardDifferentiateType type,
               LineType line, int tileNo) {
            if (self) self->RenderSummonEffectObj(isAlly, spawnType, summonType, type, line, tileNo);
        },
        [self](LineType line, const std::vector<Protocol::TeamDirection>& score,
               const std::vector<Protocol::TeamDirection>& fixed) {
            if (self) self->DrawTile(line, score, fixed);
        },
        [self](LineType line, int tileNo, Protocol::TeamDirection direction) {
            if (self) self->StartChangeTile(line, tileNo, direction);
        },
        [self](LineType line, int tileNo, Protocol::TeamDirection direction) {
            if (self) self->SetChangedTile(line, tileNo, direction);
        },
        dummyUnits);
}

// Takes the views the battle is expected to need out of the pool before play. Views stay active
// until every entry has been served and are switched off together at the end; entries with
// releaseAtOnce give each view back as soon as its timing is registered.
void BattleFieldRootBase::SetUnitPreLoad() {
    ObjectPoolingManager& pool = ObjectPoolingManager::instance();
    std::vector<engine::Ref<KrovSummonControllerBase>> taken;
    for (const BattleUnitPreloadEntry& entry : BattleUnitPreload::Collect()) {
        const std::string& resource = entry.unit->resourceName();
        for (int i = 0; i < entry.viewCount; ++i) {
            KrovSummonControllerBase* view = pool.GetIngameUnitObject(resource, "ingameunit/" + resource);
            // The pool has reported the failure and offered a restart.
            if (!view) return;
            view->gameObject().SetActive(true);
            taken.emplace_back(view);
            RegisterViewTiming(entry, *view);
            if (entry.releaseAtOnce) view->gameObject().SetActive(false);
        }
    }
    for (const auto& view : taken)
        if (view) view->gameObject().SetActive(false);
    if (QVConfigHandler::instance().IsReporterOn()) Debug::Log("BattleFieldRootBase --- Unit Pre-load.");
}

// Takes a pooled view and dresses it for one unit. Spells and views without an object controller
// leave early and get no bar or marks; the rest get their interface parts once and fresh values
// each time.
void BattleFieldRootBase::RenderSummonObj(const std::shared_ptr<InGameSummonDataBase>& unitData,
                                          const std::string& unitResourceName, engine::Vec3 vcOffsetPos,
                                          bool isRandPosZ) {
    if (!unitData) return;
    KrovSummonControllerBase* view = ObjectPoolingManager::instance().GetIngameUnitView(unitResourceName);
    if (!view) return;
    view->gameObject().SetActive(true);
    // Lane parents, random depth and offset are set ahead of every Init call below. Keep that
    // order, since Init may already need them to place the view.
    view->SetLineParentList(_lineParentList);
    view->SetIsRandPosZ(isRandPosZ);
    // Only the depth of the passed offset is used, and buildings ignore it in favour of the offset
    // measured from the map.
    view->SetPosOffset(unitData->summonType() == UnitSummonType::Building ? _buildingPosOffset : vcOffsetPos.z);

    if (unitData->summonType() == UnitSummonType::Spell) {
        if (auto* spell = dynamic_cast<KrovRangeSpellController*>(view)) {
            spell->Init(unitData);
            // A spell faces by side: 0 for an allied one, 1 for the other side's.
            spell->SetDirection(static_cast<UnitDirection>(unitData->isAlly() ? 0 : 1));
        }
        return;
    }
    KrovObjControllerBase* objView = view->AsObjController();
    InGameObjDataBase* model = ObjDataOf(unitData.get());
    if (!objView || !model) {
        view->Init(unitData);
        return;
    }
    objView->Init(unitData);
    objView->SetUIRoot(_progressUIRoot.get());
    const TableUnitData* unitRow = unitData->tableUnitData();
    const UnitSummonType summonType = unitData->summonType();
    // A pooled view may still have its bar from an earlier unit, so one is made only when it is
    // missing. Camp, guardian and other units have different bars.
    if (!objView->progressBar()) {
        const std::string_view path = summonType == UnitSummonType::Camp ? QVConst::HP_PROGRESS_CAMP_PATH
                                      : summonType == UnitSummonType::Guardian ? QVConst::HP_PROGRESS_GUARDIAN_PATH
                                                                               : QVConst::HP_PROGRESS_PATH;
        engine::GameObject* bar = NewUnderProgressRoot(path);
        if (auto* progress = bar ? bar->GetComponent<InGameUIProgressBase>() : nullptr) {
            FollowAnchor(*bar, objView->GetHpProgressUiTrans());
            objView->SetProgressBar(progress);
        }
    }
    if (!objView->attackPossibleMark()) {
        if (engine::GameObject* mark = NewUnderProgressRoot("InGameUI/AttackPossibleMark")) {
            FollowAnchor(*mark, objView->GetPossibleMarkTrans());
            objView->SetAttackPossibleMark(mark);
            // Marks start hidden; creating one only makes it available to the view.
            mark->SetActive(false);
        }
    }
    // Only units whose row says FusionDefault get this mark; without a row there is none.
    if (unitRow && unitRow->fusionActiveType() == FusionActiveType::FusionDefault && !objView->fusionPossibleMark()) {
        if (engine::GameObject* mark = NewUnderProgressRoot("InGameUI/FusionPossibleMark")) {
            FollowAnchor(*mark, objView->GetPossibleMarkTrans());
            objView->SetFusionPossibleMark(mark);
            mark->SetActive(false);
        }
    }
    // Runs for reused bars too, otherwise they would show the previous unit's health, level and
    // rarity. Without stats the maximum values and the level are 0.
    if (InGameUIProgressBase* progress = objView->progressBar()) {
        const UnitStatData* stat = unitData->unitStatData();
        const BattleModeType mode = StorageBattle::instance().battleMode();
        const bool isPlacement = summonType == UnitSummonType::Camp || summonType == UnitSummonType::Guardian;
        // The first of the two closing flags is false in League for every unit, and in Wave for
        // camps and guardians only. The second is false just for camps.
        progress->InitializeProgressBar(summonType, unitData->cardDifferentiateType(), unitData->teamDirection(),
                                        model->curShieldHP(), stat ? static_cast<float>(stat->shieldHP()) : 0,
                                        model->curHP(), stat ? static_cast<float>(stat->baseHp()) : 0,
                                        unitRow ? unitRow->unitRarity() : CardRarity{}, stat ? stat->unitLv() : 0,
                                        mode != BattleModeType::League && !(mode == BattleModeType::Wave && isPlacement),
                                        summonType != UnitSummonType::Camp);
    }
    // Done last, so that the first controller update already finds the bar and marks attached.
    objView->SetDirection(unitData->curDirection());
    objView->UpdateController();
}

// Loads each interface prefab once as a template and returns copies of it, so that later units
// don't load it again. Null means there is no progress root or the prefab could not be loaded.
engine::GameObject* BattleFieldRootBase::NewUnderProgressRoot(std::string_view path) {
    engine::GameObject* root = _progressUIRoot.get();
    if (!root) return nullptr;
    // The holder is inactive, which keeps the templates under it from showing or running; only the
    // copies under the progress root come to life.
    if (!_templateHolder) {
        engine::GameObject* holder = engine::GameObject::Create("ProgressUITemplates");
        holder->SetActive(false);
        holder->SetParent(&gameObject(), false);
        // The layer a layout takes from its parent is the progress root's.
        holder->SetLayerRecursively(root->layer());
        _templateHolder = holder;
    }
    // The search works on the view itself, and a string key is built only for a path not seen
    // before.
    auto found = _templates.find(path);
    if (found == _templates.end()) found = _templates.emplace(std::string(path), nullptr).first;
    engine::Ref<engine::GameObject>& kept = found->second;
    // A failed load leaves the entry empty, so the next request for that path tries again.
    if (!kept) kept = ResourceLoader::CreatePrefab(std::string(path), _templateHolder.get(), false);
    const engine::GameObject* original = kept.get();
    if (!original) return nullptr;
    engine::GameObject* copy = engine::Engine::Current().Instantiate(*original, root);
    // The copy carries the template's name, whatever name Instantiate gave it.
    copy->SetName(original->name());
    return copy;
}

// Effects are shown only for the spawn type None, and not for spells.
void BattleFieldRootBase::RenderSummonEffectObj(bool isAlly, UnitSpawnType spawnType, UnitSummonType summonType,
                                                CardDifferentiateType differentiateType, LineType lineNo,
                                                int tileNo) {
    if (spawnType != UnitSpawnType::None || summonType == UnitSummonType::Spell) return;
    const StageManager& stage = StageManager::instance();
    // The other side counts its tiles from the far end: in a lane of 10 tiles its tile 2 is tile 7
    // of the map, as 10 - 1 - 2.
    if (!isAlly) tileNo = stage.GetTileCount(lineNo) - 1 - tileNo;
    InGameTile* tile = GetTile(lineNo, tileNo);
    if (!tile) {
        Debug::LogError("[BattleFieldRootBase] RenderSummonEffectObj, no tile. line= " + EnumName(lineNo) +
                        ", tileNo= " + std::to_string(tileNo));
        return;
    }
    // Every summon asks for one of two effects: their names are spelt once.
    static const std::string kKeys[] = {std::string(QVConst::NORMAL_CARD_SUMMON),
                                        std::string(QVConst::VILLAIN_CARD_SUMMON)};
    static const std::string kPaths[] = {std::string(QVConst::NORMAL_CARD_SUMMON_PATH),
                                         std::string(QVConst::VILLAIN_CARD_SUMMON_PATH)};
    const size_t kind = differentiateType == CardDifferentiateType::Villain ? 1 : 0;
    engine::GameObject* effect =
        ObjectPoolingManager::instance().GetIngameEffectObject(kKeys[kind], kPaths[kind], nullptr, false);
    if (!effect) return;
    // A pooled effect may come from another tile, so parent and position are both set anew, and it
    // is switched on only at the end, when it stands in the right place.
    effect->SetParent(&tile->gameObject(), false);
    effect->SetLocalPosition({});
    // A building's effect moves half a tile along the lane, to the left for allies and to the
    // right for the other side, and in depth by the building offset. With a tile size of 100 that
    // is -50 or 50 in x.
    if (summonType == UnitSummonType::Building) {
        const float half = static_cast<float>(stage.tileSize()) * 0.5f;
        effect->SetLocalPosition({isAlly ? -half : half, 0, -_buildingPosOffset});
    }
    effect->SetActive(true);
}

void BattleFieldRootBase::DrawTile(LineType line, const std::vector<Protocol::TeamDirection>& scoreTileList,
                                   const std::vector<Protocol::TeamDirection>& fixedTileList) {
    DrawTileRow(line, &fixedTileList, scoreTileList, false);
    // The building row takes only its length from the score list. It gets no fixed list, as its
    // tiles show no owner.
    if (buildingLineParent(line)) DrawTileRow(line, nullptr, scoreTileList, true);
}

// Can be called again for a row already drawn: existing tiles are kept and updated, and only
// missing ones are created. A longer list extends the row, while a shorter one leaves the extra
// tiles in place.
void BattleFieldRootBase::DrawTileRow(LineType line, const std::vector<Protocol::TeamDirection>* fixedTileList,
                                      const std::vector<Protocol::TeamDirection>& tiles, bool isBuildingRow) {
    engine::GameObject* parent = isBuildingRow ? buildingLineParent(line) : lineParent(line);
    if (!parent) {
        Debug::LogError("[BattleFieldRootBase] DrawTile, the map has no row for the line. line= " + EnumName(line));
        return;
    }
    const TableStageData* stageRow = StageManager::instance().curStageData();
    if (!stageRow) return;
    const bool isRaid = StorageBattle::instance().battleMode() == BattleModeType::WorldRaid;
    const std::string name = isRaid ? stageRow->raidMapLineResourceName() : stageRow->mapLineResourceName();
    // The number added later alternates with the tile, 0, 1, 0, 1, so neighbouring tiles use two
    // different prefabs.
    const std::string resource = "InGameTile/" + name + (isBuildingRow ? "_lower_" : "_upper_");
    const float tileSize = static_cast<float>(StageManager::instance().tileSize());
    TileList& list = (isBuildingRow ? _buildingTileListInLine : _tileListInLine)[line];
    for (size_t i = 0; i < tiles.size(); ++i) {
        // A tile is missing either because the row is still too short or because its object has
        // been destroyed.
        if (i >= list.size() || !list[i]) {
            engine::GameObject* created = ResourceLoader::CreatePrefab(resource + std::to_string(i % 2), parent, false);
            InGameTile* tile = created ? created->GetComponent<InGameTile>() : nullptr;
            if (!tile) {
                // Without its tile view the object would be a tile nothing can pick or own.
                if (created) engine::Engine::Current().Destroy(created);
                Debug::LogError("[BattleFieldRootBase] DrawTile, no tile resource. path= " + resource +
                                std::to_string(i % 2));
                return;
            }
            // A lost tile is replaced in its own slot, because the index in the list is the tile
            // number GetTile uses.
            if (i < list.size()) list[i] = tile;
            else list.emplace_back(tile);
        }
        InGameTile& tile = *list[i];
        const int tileNo = static_cast<int>(i);
        tile.SetTileInfo(isBuildingRow ? InGameTile::TileType::BuildingLine : InGameTile::TileType::UnitLine, line,
                         tileNo);
        // Measured from the row, whose start was set in BattleFieldInitialize: with a tile size of
        // 100, tile 3 stands at 300.
        SetLocalX(tile.gameObject(), static_cast<float>(i) * tileSize);
        // Building tiles are finished here, without a collider size or an owner.
        if (isBuildingRow) continue;
        if (auto* collider = tile.gameObject().GetComponent<engine::BoxCollider>())
            collider->size = {tileSize, tileSize * 0.7f, 200};
        // The fixed list may be shorter than the row; tiles beyond its end count as not fixed.
        const bool isFixed = fixedTileList && i < fixedTileList->size() &&
                             (*fixedTileList)[i] != Protocol::TeamDirection::NONE_TD;
        tile.SetTileChangedResult(tiles[i], isFixed);
    }
}

// Only starts the tile's change display. The owner is set later by SetChangedTile, so the
// direction is not needed here.
void BattleFieldRootBase::StartChangeTile(LineType line, int tileNo, Protocol::TeamDirection) {
    if (InGameTile* tile = GetTile(line, tileNo)) tile->StartChangeTileDireting();
}

void BattleFieldRootBase::SetChangedTile(LineType line, int tileNo, Protocol::TeamDirection direction) {
    // A tile that changes hands during play is marked as not fixed.
    if (InGameTile* tile = GetTile(line, tileNo)) tile->SetTileChangedResult(direction, false);
}

void BattleFieldScreenResolution::ReadFields(const engine::Fields& fields) {
    // A field missing from the layout keeps the value the member already has.
    nPerWidth = fields.GetInt("nPerWidth", nPerWidth);
    nPerHeight = fields.GetInt("nPerHeight", nPerHeight);
}

// Adapts the camera's field of view and tilt to the screen, comparing the wanted aspect a with the
// real aspect b. It leaves the camera alone when a height of 0 would make either division
// impossible.
void BattleFieldScreenResolution::Awake() {
    _camera = gameObject().GetComponentInChildren<engine::Camera>(true);
    engine::Camera* camera = _camera.get();
    const engine::Screen& screen = engine::Engine::Current().screen();
    if (!camera || nPerHeight == 0 || screen.height() == 0) return;
    const float a = static_cast<float>(nPerWidth) / static_cast<float>(nPerHeight);
    const float b = static_cast<float>(screen.width()) / static_cast<float>(screen.height());
    // Zero when both aspects match, positive on a narrower screen, negative on a wider one. For
    // 16:9 on a 4:3 screen c is 0.333, which widens the view by 1.35 and tilts it by -0.375
    // degrees. On a 2:1 screen c is -0.111, giving a factor of 0.967 and a tilt of about 1.69.
    const float c = a / b - 1;
    float fovScale = 1, tilt = 0;
    if (a == b) {
        fovScale = c * 0.1f + 1;
        tilt = b / a * 0.3f;
    } else if (b > a) {
        fovScale = c * 0.3f + 1;
        tilt = b / a * 1.5f;
    } else {
        fovScale = c * 1.05f + 1;
        tilt = -b / a * 0.5f;
    }
    camera->fieldOfView *= fovScale;
    // Replaces the camera's local rotation completely; a turn set in the layout is not kept.
    camera->gameObject().SetLocalRotation(engine::Quat::Euler(tilt, 0, 0));
}

void BattleFieldScreenResolution::UpdateResolution() {
    engine::Camera* camera = _camera.get();
    const engine::Screen& screen = engine::Engine::Current().screen();
    if (!camera || nPerWidth == 0 || nPerHeight == 0) return;
    // Whole pixels per aspect unit, with the remainder dropped. For 16:9, 1920 x 1080 gives 120
    // and 120, so the rect stays as it is.
    const int w = screen.width() / nPerWidth;
    const int h = screen.height() / nPerHeight;
    engine::Rect& rect = camera->rect;
    if (w < h && w != 0) {
        // On 1920 x 1200 w is 120 and h is 133, so k is about -0.054. The full rect then starts at
        // -0.054 and is 1.108 wide, reaching equally far past both sides. The other branch does
        // the same for the height. The tests for 0 protect the divisions.
        const float k = static_cast<float>(w - h) * 0.5f / static_cast<float>(w);
        rect.x = k + (1 - 2 * k) * rect.x;
        rect.width = (1 - 2 * k) * rect.width;
    } else if (w > h && h != 0) {
        const float k = static_cast<float>(h - w) * 0.5f / static_cast<float>(h);
        rect.y = k + (1 - 2 * k) * rect.y;
        rect.height = (1 - 2 * k) * rect.height;
    }
}

}  // namespace krov
