#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>

#include <nlohmann/json.hpp>

#include "FieldSceneFixture.h"
#include "RecordingFieldInterface.h"
#include "battle/field/BattleTutorialDriver.h"
#include "battle/field/SingleBattleManager.h"
#include "battle/field/roots/BattleMapEffectController.h"
#include "battle/field/roots/InGameTile.h"
#include "battle/field/roots/SingleBattleFieldRoot.h"
#include "battle/objects/InGameObjDataBase.h"
#include "battle/objects/InGameSummonDataBase.h"
#include "battle/objects/views/InGameUIProgressBase.h"
#include "battle/objects/views/KrovObjControllerBase.h"
#include "engine/Layout.h"
#include "engine/Physics.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Widgets.h"
#include "widgets/effects/CameraShake.h"
#include "framework/enums/UnitState.h"
#include "framework/enums/BattleEnums.h"
#include "state/CardRecords.h"
#include "state/InGameUserData.h"
#include "state/UserData.h"
#include "state/records/battlefield/StageManager.h"
#include "framework/enums/BattleModeType.h"
#include "framework/enums/LadderTier.h"
#include "framework/enums/LineType.h"
#include "framework/enums/UnitSummonType.h"
#include "state/StorageUser.h"
#include "tables/battle/LadderTables.h"
#include "tables/battle/StageTables.h"
#include "tables/battle/TableTutorialAI.h"
#include "tables/battle/UnitTables.h"
#include "wire/http/HTTPResponse.h"

namespace {

using namespace krov;

class FieldRootBaseTest : public testsupport::FieldSceneFixture {
protected:
    SingleBattleFieldRoot* Load() {
        RegisterSingleBattleManager();
        LoadBattleScene(6, "SingleInGame");
        return FieldRoot<SingleBattleFieldRoot>();
    }
    // The sample account signed in, its tier cell ("tier": 3,) replaced.
    static void SignInWithTiers(const std::string& tierCells) {
        std::string text;
        ASSERT_TRUE(engine::ReadFile(std::string(KROV_TEST_SOURCE_DIR) + "/../../state/fixtures/get_user.json", text));
        const std::string tier = "\"tier\": 3,";
        text.replace(text.find(tier), tier.size(), tierCells);
        StorageUser::instance().SetUserData(HTTPResponse::Parse(text));
        ASSERT_TRUE(StorageUser::instance().userData());
    }
};

TEST_F(FieldRootBaseTest, ARuleWithoutBuildingsHidesEveryBuildingRow) {
    EditSheetCell("tabledata/250_BattleRule", 1, "buildingLine", "0");
    EditSheetCell("tabledata/250_BattleRule", 1, "mapEffect", "-1");
    SingleBattleFieldRoot* root = Load();
    ASSERT_TRUE(root);
    EXPECT_FALSE(root->buildingLineParent(LineType::Top)->parent()->activeSelf());
    EXPECT_TRUE(root->lineParent(LineType::Middle)->activeSelf());
    EXPECT_FALSE(BattleFieldRootBase::currentBattleFieldMapEffectController()) << "the rule has no map effect";
}

// An opponent row without a top line hides that line's tiles and views; the
// progress widgets fade in from 3 s after the battle's first playing frame.
TEST_F(FieldRootBaseTest, AnOpponentWithoutATopLineHidesItAndTheProgressWidgetsFadeInLater) {
    // The scene's own opponent, row 1, opens the middle line only: here also the bottom one.
    EditSheetCell("tabledata/703_TutorialAI", 1, "bottomLine", "1");
    SingleBattleFieldRoot* root = Load();
    ASSERT_TRUE(root);
    EXPECT_FALSE(root->lineParent(LineType::Top)->activeSelf());
    EXPECT_TRUE(root->lineParent(LineType::Middle)->activeSelf());
    EXPECT_TRUE(root->lineParent(LineType::Bottom)->activeSelf());
    const auto* panel = root->progressUIRoot()->GetComponent<engine::UIPanel>();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->alpha(), 0);
    ASSERT_EQ(Manager()->playState(), PlayState::PLAYING);
    Step(0.1);  // the first playing frame
    RunFor(2.85, 0.1);
    EXPECT_EQ(panel->alpha(), 0) << "still waiting";
    RunFor(0.5, 0.1);
    EXPECT_GT(panel->alpha(), 0);
    EXPECT_LT(panel->alpha(), 1);
    RunFor(1, 0.1);
    EXPECT_GE(panel->alpha(), 1);
    EXPECT_LT(panel->alpha(), 1.2f) << "the last step may pass 1 by one frame's time";
}

// Each line's unit tiles stand one tile apart with the owner and fixed flag
// the manager drew, the two tile looks alternating; drawing the line again
// reuses its tiles. The building row gets places but no owner.
TEST_F(FieldRootBaseTest, ALinesTilesStandATileApartWithTheirOwnersAndARedrawReusesThem) {
    SingleBattleFieldRoot* root = Load();
    ASSERT_TRUE(root);
    const float tileSize = static_cast<float>(StageManager::instance().tileSize());
    const auto& owners = Manager()->tileList().at(LineType::Middle);
    const auto& fixed = Manager()->fixedTileList().at(LineType::Middle);
    const auto& tiles = root->tileListInLine().at(LineType::Middle);
    ASSERT_EQ(tiles.size(), owners.size());
    ASSERT_TRUE(std::count(fixed.begin(), fixed.end(), Protocol::TeamDirection::NONE_TD) > 0 &&
                std::count(fixed.begin(), fixed.end(), Protocol::TeamDirection::NONE_TD) < std::ssize(fixed))
        << "the line has fixed and open tiles";
    for (size_t i = 0; i < tiles.size(); ++i) {
        SCOPED_TRACE(i);
        const InGameTile& tile = *tiles[i];
        EXPECT_EQ(tile.tileType(), InGameTile::TileType::UnitLine);
        EXPECT_EQ(tile.tileNo(), static_cast<int>(i));
        EXPECT_FLOAT_EQ(tile.gameObject().localPosition().x, static_cast<float>(i) * tileSize);
        EXPECT_EQ(tile.gameObject().name().back(), i % 2 ? '1' : '0');
        const auto* collider = tile.gameObject().GetComponent<engine::BoxCollider>();
        ASSERT_TRUE(collider);
        EXPECT_EQ(collider->size, (engine::Vec3{tileSize, tileSize * 0.7f, 200}));
        EXPECT_EQ(tile.tileTeamDirection(), owners[i]);
        EXPECT_EQ(tile.isFixedTile(), fixed[i] != Protocol::TeamDirection::NONE_TD);
    }
    const auto& buildingTiles = root->buildingTileListInLine().at(LineType::Middle);
    ASSERT_EQ(buildingTiles.size(), owners.size());
    for (size_t i = 0; i < buildingTiles.size(); ++i) {
        EXPECT_EQ(buildingTiles[i]->tileType(), InGameTile::TileType::BuildingLine);
        EXPECT_FLOAT_EQ(buildingTiles[i]->gameObject().localPosition().x, static_cast<float>(i) * tileSize);
        EXPECT_EQ(buildingTiles[i]->tileTeamDirection(), Protocol::TeamDirection::NONE_TD);
    }

    const InGameTile* first = tiles[0].get();
    std::vector<Protocol::TeamDirection> redrawn(owners.size(), Protocol::TeamDirection::TEAM_RIGHT);
    const std::vector<Protocol::TeamDirection> open(owners.size(), Protocol::TeamDirection::NONE_TD);
    root->DrawTile(LineType::Middle, redrawn, open);
    ASSERT_EQ(root->tileListInLine().at(LineType::Middle).size(), owners.size());
    EXPECT_EQ(root->tileListInLine().at(LineType::Middle)[0].get(), first);
    const auto children = root->lineParent(LineType::Middle)->children();
    EXPECT_EQ(std::count_if(children.begin(), children.end(),
                            [](engine::GameObject* child) { return child->GetComponent<InGameTile>() != nullptr; }),
              std::ssize(owners))
        << "no tile is made twice";
    EXPECT_EQ(first->tileTeamDirection(), Protocol::TeamDirection::TEAM_RIGHT);
    EXPECT_FALSE(first->isFixedTile());
}

// A bar that keeps what the field root set it up with.
class SetUpRecordingBar : public InGameUIProgressBase {
public:
    void ActiveHpProgress() override {}
    void InitializeProgressBar(UnitSummonType, CardDifferentiateType, Protocol::TeamDirection, int, float, int, float,
                               CardRarity, int, bool isLevelUIActive, bool isStartActive) override {
        levelShown = isLevelUIActive;
        startsShown = isStartActive;
    }
    bool levelShown = false;
    bool startsShown = false;
};

// The root shows an object's level badge except in league battles and on a
// wave battle's camps (and guardians), and shows every bar but a camp's at once.
TEST_F(FieldRootBaseTest, TheBattleModeAndTheObjectsKindDecideTheLevelBadgeAndTheFirstSight) {
    engine::ComponentRegistry::Global().Register<SetUpRecordingBar>("InGameUnitProgress");
    engine::ComponentRegistry::Global().Register<SetUpRecordingBar>("InGameCampProgress");
    SingleBattleFieldRoot* root = Load();
    ASSERT_TRUE(root);
    for (const auto& card : StorageBattle::instance().GetMyUserData()->inGameUserData()->inGameDeckData()->cardDataList())
        if (card->tableNo() == 101) Manager()->setSelectedCardData(card);  // a footman
    Drag(ScreenPointOf(*root, LineType::Middle, 1));
    RunFor(1.5);
    std::map<UnitSummonType, std::shared_ptr<InGameSummonDataBase>> byKind;
    for (const auto& [seq, object] : Manager()->fieldUnitList()) byKind.emplace(object->summonType(), object);
    ASSERT_TRUE(byKind.count(UnitSummonType::Camp) && byKind.count(UnitSummonType::Unit));
    struct Case {
        BattleModeType mode;
        UnitSummonType kind;
        bool levelShown;
        bool startsShown;
    };
    for (const Case& c : {Case{BattleModeType::Training, UnitSummonType::Camp, true, false},
                          Case{BattleModeType::Training, UnitSummonType::Unit, true, true},
                          Case{BattleModeType::League, UnitSummonType::Unit, false, true},
                          Case{BattleModeType::Wave, UnitSummonType::Camp, false, false},
                          Case{BattleModeType::Wave, UnitSummonType::Unit, true, true}}) {
        SCOPED_TRACE(EnumName(c.mode) + " " + EnumName(c.kind));
        StorageBattle::instance().SetBattleModeAndRule(c.mode, StorageBattle::instance().battleRuleTableNo());
        const auto& object = byKind.at(c.kind);
        root->RenderSummonObj(object, object->tableUnitData()->resourceName(), {}, false);
        const KrovObjControllerBase* view = nullptr;
        for (KrovObjControllerBase* each : engine().FindObjectsOfType<KrovObjControllerBase>(false))
            if (each->objData() == ObjDataOf(object.get())) view = each;
        ASSERT_TRUE(view);
        const auto* bar = dynamic_cast<const SetUpRecordingBar*>(view->progressBar());
        ASSERT_TRUE(bar);
        EXPECT_EQ(bar->levelShown, c.levelShown);
        EXPECT_EQ(bar->startsShown, c.startsShown);
    }
}

// The widget camera is the one whose culling mask draws the "UI" layer,
// whatever layer its own object stands on.
TEST_F(FieldRootBaseTest, TheWidgetCameraIsTheOneThatDrawsTheUILayer) {
    std::string text;
    ASSERT_TRUE(engine::ReadFile(dataDir().path() + "/scenes/SingleInGame.json", text));
    auto scene = nlohmann::json::parse(text);
    const int uiBit = 1 << engine().layers().NameToLayer("UI");
    auto& sceneCamera = scene.at("children").at(0);
    ASSERT_EQ(sceneCamera.at("name"), "0_Camera");
    sceneCamera.at("components").at(0)["cullingMask"] = ~uiBit;  // on the UI layer, drawing all but it
    scene["children"].push_back({{"name", "OverlayCamera"},
                                 {"layer", "Default"},
                                 {"components", {{{"type", "Camera"}, {"cullingMask", uiBit}}}}});
    dataDir().Write("scenes/SingleInGame.json", scene.dump());
    SingleBattleFieldRoot* root = Load();
    ASSERT_TRUE(root && root->uiCamera());
    EXPECT_EQ(root->uiCamera()->gameObject().name(), "OverlayCamera");
}

TEST_F(FieldRootBaseTest, AnEnemySpawnPlaysItsEffectOnTheMirroredTileAndOtherSpawnsPlayNone) {
    SingleBattleFieldRoot* root = Load();
    ASSERT_TRUE(root);
    const auto effectsOn = [&](int tileNo) {
        int n = 0;
        for (engine::GameObject* child : root->GetTile(LineType::Middle, tileNo)->gameObject().children())
            n += child->name() == "FX_Common_Card_Summon" && child->activeSelf();
        return n;
    };
    root->RenderSummonEffectObj(false, UnitSpawnType::None, UnitSummonType::Unit, CardDifferentiateType::NONE,
                                LineType::Middle, 0);
    EXPECT_EQ(effectsOn(10), 1);
    root->RenderSummonEffectObj(true, UnitSpawnType::Clone, UnitSummonType::Unit, CardDifferentiateType::NONE,
                                LineType::Middle, 2);
    root->RenderSummonEffectObj(true, UnitSpawnType::None, UnitSummonType::Spell, CardDifferentiateType::NONE,
                                LineType::Middle, 2);
    EXPECT_EQ(effectsOn(2), 0);
    root->RenderSummonEffectObj(true, UnitSpawnType::None, UnitSummonType::Unit, CardDifferentiateType::NONE,
                                LineType::Middle, 42);
    EXPECT_TRUE(log.Contains("[BattleFieldRootBase] RenderSummonEffectObj, no tile.")) << "never indexed";
}

// A villain card plays the second summon effect, any other card the first;
// an effect done with (inactive) serves the next summon of its kind.
TEST_F(FieldRootBaseTest, EachCardKindPlaysItsOwnSummonEffectAndReusesItOnceDone) {
    SingleBattleFieldRoot* root = Load();
    ASSERT_TRUE(root);
    const auto effectOn = [&](int tileNo) -> engine::GameObject* {
        for (engine::GameObject* child : root->GetTile(LineType::Top, tileNo)->gameObject().children())
            if (child->activeSelf() && child->name().rfind("FX_Common_Card_Summon", 0) == 0) return child;
        return nullptr;
    };
    struct Case {
        CardDifferentiateType kind;
        const char* effect;
    };
    for (const Case& c : {Case{CardDifferentiateType::Villain, "FX_Common_Card_Summon2"},
                          Case{CardDifferentiateType::NONE, "FX_Common_Card_Summon"}}) {
        root->RenderSummonEffectObj(true, UnitSpawnType::None, UnitSummonType::Unit, c.kind, LineType::Top, 1);
        engine::GameObject* first = effectOn(1);
        ASSERT_TRUE(first) << c.effect;
        EXPECT_EQ(first->name(), c.effect);
        first->SetActive(false);
        root->RenderSummonEffectObj(true, UnitSpawnType::None, UnitSummonType::Unit, c.kind, LineType::Top, 2);
        EXPECT_EQ(effectOn(2), first) << c.effect << ": the finished effect is moved to the new tile";
        first->SetActive(false);
    }
}

// The shipped second map's camera flies its opening path once the battle
// plays and then keeps aiming at the map's target point.
TEST_F(FieldRootBaseTest, TheSecondMapsCameraFliesItsOpeningPathAndThenAimsAtItsTarget) {
    EditSheetCell("tabledata/210_Stage", 1, "mapResourceName", "Map_2");
    SingleBattleFieldRoot* root = Load();
    ASSERT_TRUE(root);
    Step();
    engine::GameObject& camera = root->mapMainCamera()->gameObject();
    ASSERT_NE(camera.GetComponent<engine::TweenPath>(), nullptr) << "the flight started";
    RunFor(1.5);
    EXPECT_GT(camera.position().y, 0.5f) << "on its way down the path";
    RunFor(2.5);
    EXPECT_NEAR(camera.position().y, 0, 1e-3);
    EXPECT_NEAR(camera.position().z, -20, 1e-3);
    const engine::Vec3 forward = camera.rotation().Rotate({0, 0, 1});
    const engine::GameObject* target = camera.parent()->parent()->Find("98_CameraTarget");
    ASSERT_NE(target, nullptr);
    const engine::Vec3 aim = engine::Normalized(target->position() - camera.position());
    EXPECT_GT(engine::Dot(forward, aim), 0.999f);
}

// A camp's view shakes the map's camera rig as the camp falls.
TEST_F(FieldRootBaseTest, AFallingCampShakesTheMapCamera) {
    SingleBattleFieldRoot* root = Load();
    ASSERT_TRUE(root);
    RunFor(1.2);
    engine::GameObject& camera = *root->mapMainCamera()->gameObject().parent();
    const engine::Vec3 rest = camera.localPosition();
    std::shared_ptr<InGameSummonDataBase> camp;
    for (const auto& [seq, object] : Manager()->fieldUnitList())
        if (object->summonType() == UnitSummonType::Camp) camp = object;
    ASSERT_TRUE(camp);
    camp->ChangeState(UnitState::Dead);
    Step();
    Step();
    EXPECT_GT((camera.localPosition() - rest).Magnitude(), 0.01f) << "shaking";
    RunFor(1);
    EXPECT_EQ(camera.localPosition(), rest) << "back at rest once done";
}

TEST_F(FieldRootBaseTest, TheMapCameraFollowsTheScreensAspectRatio) {
    struct Case {
        int width, height;
        float fieldOfViewScale, tilt;
    };
    for (const Case& c : {Case{1024, 768, 1.35f, -0.375f}, Case{1280, 720, 1.0f, 0.3f}}) {
        engine().screen().SetResolution(c.width, c.height);
        engine::GameObject* rig = engine::GameObject::Create("rig");
        auto* camera = engine::GameObject::Create("camera")->AddComponent<engine::Camera>();
        camera->gameObject().SetParent(rig);
        camera->fieldOfView = 40;
        rig->AddComponent<BattleFieldScreenResolution>();
        EXPECT_NEAR(camera->fieldOfView, 40 * c.fieldOfViewScale, 1e-3) << c.width;
        const float tilt = camera->gameObject().localRotation().ToEuler().x;
        EXPECT_NEAR(tilt > 180 ? tilt - 360 : tilt, c.tilt, 1e-3) << c.width;
    }
}

// A tile layout without its tile view makes no tile: the line is drawn up to
// it, the error names the layout, and nothing of it stays on the line.
TEST_F(FieldRootBaseTest, ATileLayoutWithoutItsTileViewIsReportedAndEndsItsLine) {
    dataDir().Write("InGameTile/Tile_1_upper_1.json", R"({"name": "Tile_1_upper_1", "tag": "Tile",
        "components": [{"type": "BoxCollider"}]})");
    SingleBattleFieldRoot* root = Load();
    ASSERT_TRUE(root);
    ASSERT_EQ(StageManager::instance().curStageData()->mapLineResourceName(), "Tile_1");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                             "[BattleFieldRootBase] DrawTile, no tile resource. path= InGameTile/Tile_1_upper_1"));
    for (LineType line : kLanes) {
        SCOPED_TRACE(EnumName(line));
        ASSERT_EQ(root->tileListInLine().at(line).size(), 1u);
        Step();
        for (const engine::GameObject* child : root->lineParent(line)->children())
            EXPECT_NE(child->name(), "Tile_1_upper_1");
    }
}

// A rig whose layout gives no designed height has no ratio to adapt to: its
// camera keeps the field of view and the tilt it was made with.
TEST_F(FieldRootBaseTest, ARigWithoutADesignedHeightLeavesItsCameraAsItWasMade) {
    engine().screen().SetResolution(1024, 768);
    engine::GameObject* rig = engine::GameObject::Create("rig");
    rig->SetActive(false);
    auto* camera = engine::GameObject::Create("camera")->AddComponent<engine::Camera>();
    camera->gameObject().SetParent(rig);
    camera->fieldOfView = 40;
    rig->AddComponent<BattleFieldScreenResolution>()->nPerHeight = 0;
    rig->SetActive(true);
    EXPECT_FLOAT_EQ(camera->fieldOfView, 40);
    EXPECT_FLOAT_EQ(camera->gameObject().localRotation().ToEuler().x, 0);
}

// The screen's side holding fewer designed units sets the margins of the other;
// the old rectangle is scaled about the centre, never replaced.
TEST_F(FieldRootBaseTest, TheMapCameraLetterboxesByTheSideWithFewerDesignedUnits) {
    struct Case {
        int width, height;
        engine::Rect before, after;
    };
    const float k43 = (64 - 85) * 0.5f / 64;   // 1024 x 768: 64 units across, 85 down
    const float k21 = (80 - 120) * 0.5f / 80;  // 1080 x 2160 turned: 120 across, 80 down
    const Case cases[] = {
        {1280, 720, {0, 0, 1, 1}, {0, 0, 1, 1}},
        {1024, 768, {0, 0, 1, 1}, {k43, 0, 1 - 2 * k43, 1}},
        {1024, 768, {0.5f, 0, 0.5f, 1}, {k43 + (1 - 2 * k43) * 0.5f, 0, (1 - 2 * k43) * 0.5f, 1}},
        {1920, 720, {0, 0, 1, 1}, {0, k21, 1, 1 - 2 * k21}},
        {8, 8, {0, 0, 1, 1}, {0, 0, 1, 1}},  // no whole designed unit across: left as it is
    };
    for (const Case& c : cases) {
        engine().screen().SetResolution(c.width, c.height);
        engine::GameObject* rig = engine::GameObject::Create("rig");
        auto* camera = engine::GameObject::Create("camera")->AddComponent<engine::Camera>();
        camera->gameObject().SetParent(rig);
        camera->rect = c.before;
        rig->AddComponent<BattleFieldScreenResolution>()->UpdateResolution();
        EXPECT_NEAR(camera->rect.x, c.after.x, 1e-5) << c.width << "x" << c.height;
        EXPECT_NEAR(camera->rect.y, c.after.y, 1e-5) << c.width << "x" << c.height;
        EXPECT_NEAR(camera->rect.width, c.after.width, 1e-5) << c.width << "x" << c.height;
        EXPECT_NEAR(camera->rect.height, c.after.height, 1e-5) << c.width << "x" << c.height;
    }
}

// A rule's map effect is made from its layout, shown by the stored option,
// and switched later through its controller.
TEST_F(FieldRootBaseTest, TheRulesMapEffectFollowsTheOption) {
    dataDir().Write("InGameMapEffect/Storm.json", R"({"name": "Storm",
        "components": [{"type": "BattleMapEffectController", "battleMapEffectParentObject": "Clouds"}],
        "children": [{"name": "Clouds"}]})");
    EditSheetCell("tabledata/250_BattleRule", 1, "mapEffect", "Storm");
    BattleFieldInterface::Install(std::make_shared<testsupport::RecordingFieldInterface>());
    SingleBattleFieldRoot* root = Load();
    ASSERT_TRUE(root);
    BattleMapEffectController* effect = BattleFieldRootBase::currentBattleFieldMapEffectController();
    ASSERT_TRUE(effect && effect->battleMapEffectParentObject);
    engine::GameObject& clouds = *effect->battleMapEffectParentObject;
    EXPECT_FALSE(clouds.activeSelf()) << "the option is off";
    effect->SetBattleMapEffectAcitve(true);
    EXPECT_TRUE(clouds.activeSelf());
    // An effect without its object linked ignores the switch.
    auto* loose = engine::GameObject::Create("loose")->AddComponent<BattleMapEffectController>();
    loose->SetBattleMapEffectAcitve(true);
    EXPECT_TRUE(loose->gameObject().activeSelf());
}

TEST_F(FieldRootBaseTest, TutorialStepsSelectHandCardsAndSummonOnTheBottomLine) {
    auto ui = std::make_shared<testsupport::RecordingFieldInterface>();
    BattleFieldInterface::Install(ui);
    SingleBattleFieldRoot* root = Load();
    ASSERT_TRUE(root);
    struct Case {
        int step;
        const char* selected;
    };
    for (const Case& c : {Case{207, "select 1"}, Case{413, "select 1"}, Case{217, "select 0"}, Case{402, "select 2"},
                          Case{410, "select 3"}}) {
        ui->handCalls.clear();
        bool finished = false;
        root->ProcessTutorialAddtionalAction(c.step, false, nullptr, [&](bool isContinue) { finished = isContinue; });
        EXPECT_EQ(ui->handCalls, (std::vector<std::string>{c.selected})) << c.step;
        EXPECT_TRUE(finished);
    }
    struct Summon {
        int step, tileNo;
    };
    for (const Summon& s : {Summon{208, 9}, Summon{414, 9}, Summon{218, 10}, Summon{403, 5}, Summon{411, 5}}) {
        bool finished = false;
        root->ProcessTutorialAddtionalAction(s.step, false, nullptr, [&](bool isContinue) { finished = isContinue; });
        EXPECT_TRUE(finished) << s.step;
        EXPECT_EQ(log.Count("no bottom tile. tileNo= " + std::to_string(s.tileNo)), s.tileNo > 8 ? 1 : 0)
            << "the sample's bottom line has 9 tiles";
        log.Clear();
    }
    bool finished = false;
    root->ProcessTutorialAddtionalAction(999, false, nullptr, [&](bool isContinue) { finished = isContinue; });
    EXPECT_TRUE(finished);
}

// A tutorial step's move summons the selected card on its own bottom-line
// tile, as a drop there would, without a touch.
TEST_F(FieldRootBaseTest, ATutorialSummonStepPlaysTheSelectedCardOnItsBottomTile) {
    EditSheetCell("tabledata/250_BattleRule", 1, "tileCount3", "11");
    SingleBattleFieldRoot* root = Load();
    ASSERT_TRUE(root && Manager());
    struct Case {
        int step, tileNo;
    };
    for (const Case& c : {Case{208, 9}, Case{218, 10}, Case{403, 5}}) {
        SCOPED_TRACE(c.step);
        const auto me = StorageBattle::instance().GetMyUserData();
        me->inGameUserData()->SetManaValue(10);
        Manager()->setSelectedCardData(me->inGameUserData()->inGameDeckData()->GetCardBySlotInOrderDeck(0)->mainCard());
        const size_t spawns = Manager()->spawnList().size();
        bool finished = false;
        root->ProcessTutorialAddtionalAction(c.step, false, nullptr, [&](bool isContinue) { finished = isContinue; });
        EXPECT_TRUE(finished);
        ASSERT_EQ(Manager()->spawnList().size(), spawns + 1);
        EXPECT_EQ(Manager()->spawnList().back().lineType(), LineType::Bottom);
        EXPECT_EQ(Manager()->spawnList().back().tileNo(), c.tileNo);
        EXPECT_FALSE(Manager()->selectedCardData()) << "the card is used";
        EXPECT_TRUE(Manager()->IsSummonRequestAble()) << "the card-use directing releases the request";
    }
}

// The training opponent is drawn from the tier's whole list by a generator
// seeded with the millisecond of the device's UTC time, whatever the
// engine's random source holds, each entry as often as the others; a tier
// without a row is logged and has none.
TEST_F(FieldRootBaseTest, TrainingDrawsItsOpponentFromTheTiersListByTheMillisecondOfTheClock) {
    EditSheetCell("tabledata/301_LadderTier", ToInt(LadderTier::Prologue), "trainingAILink3", "3");
    const std::vector<int>& listed = TableLadderTier::GetTrainingAILinkList(ToInt(LadderTier::Prologue));
    ASSERT_EQ(listed, (std::vector<int>{1, 2, 3}));
    std::map<int, int> drawn;
    for (int64_t ms = 0; ms < 1000; ++ms) {
        wallClock().SetUtcMs(1'700'000'000'000 + ms);
        engine().random().Seed(static_cast<uint64_t>(ms));
        const int no = SingleBattleFieldRoot::GetTrainingAITableNo(LadderTier::Prologue);
        ++drawn[no];
        wallClock().AdvanceMs(7'000);
        engine().random().Seed(static_cast<uint64_t>(ms) + 1);
        EXPECT_EQ(SingleBattleFieldRoot::GetTrainingAITableNo(LadderTier::Prologue), no) << ms;
    }
    ASSERT_EQ(drawn.size(), 3u);
    for (const auto& [no, times] : drawn) {
        EXPECT_NE(std::find(listed.begin(), listed.end(), no), listed.end()) << no;
        EXPECT_NEAR(times, 333, 50) << no;
    }
    EXPECT_EQ(SingleBattleFieldRoot::GetTrainingAITableNo(LadderTier::NONE), 0);
    EXPECT_TRUE(log.Contains("The key is not valid : 0"));
    EXPECT_TRUE(log.Contains("[SingleBattleField] GetTrainingAITableNo, aiTableLinkList.Count is 0. tableNo= NONE"));
}

// Without a signed-in user the scene's own opponent is played, whatever the
// battle state held before; a runtime that opens the scene itself may set
// another before the set-up reads it.
TEST_F(FieldRootBaseTest, WithoutASignedInUserTheScenesOpponentIsPlayedUnlessTheRuntimeSetsOne) {
    struct Case {
        const char* what;
        int setByRuntime;  // 0: no hook
        int played;
    };
    for (const Case& c : {Case{"the shipped scene's own", 0, 1}, Case{"the runtime's", 3, 3}}) {
        SCOPED_TRACE(c.what);
        if (c.setByRuntime)
            SingleBattleFieldRoot::SceneFieldsHook::Install(
                [no = c.setByRuntime](SingleBattleFieldRoot& root) { root.aiTableNo = no; });
        StorageBattle::instance().SetBattleModeAndRule(BattleModeType::Ladder, 2);
        StorageBattle::instance().SetAIData(2, "", false);
        const SingleBattleFieldRoot* root = Load();
        SingleBattleFieldRoot::SceneFieldsHook::Install(nullptr);
        ASSERT_TRUE(root);
        EXPECT_EQ(StorageBattle::instance().aiTableNo(), c.played);
        ASSERT_TRUE(root->currentSettingAITableData());
        EXPECT_EQ(root->currentSettingAITableData()->no(), c.played);
        EXPECT_EQ(StorageBattle::instance().battleMode(), BattleModeType::Training);
        EXPECT_EQ(StorageBattle::instance().battleRuleTableNo(), 1);
        BattleController::instance()->ReleaseBattleManager();
    }
}

// Without a signed-in user the battle is the training mode's first rule; a
// mode row without a rule stops the set-up with a clear error rather than
// playing a rule that does not exist.
TEST_F(FieldRootBaseTest, WithoutASignedInUserATrainingModeWithoutARuleSetsUpNoBattle) {
    EditSheetCell("tabledata/240_BattleMode", 11, "battleRule1", "-1");
    engine::LogCapture log;
    ASSERT_TRUE(Load());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                             "[SingleBattleFieldRoot] Initialize, the training mode has no battle rule. tableNo= 11"));
    EXPECT_EQ(BattleController::instance()->battleManager(), nullptr) << "no battle plays";
    EXPECT_EQ(StageManager::instance().curBattleRuleTableData(), nullptr);
}

// A training account whose tier has no row still gets its battle set up,
// with no opponent: the missing row is logged, not thrown out of the scene's
// set-up, which would leave the battle without its manager and stage.
TEST_F(FieldRootBaseTest, ATrainingTierWithoutARowIsLoggedAndTheBattleIsStillSetUp) {
    SignInWithTiers("\"tier\": 150,");
    StorageBattle::instance().SetBattleModeAndRule(BattleModeType::Training, 1);
    StorageBattle::instance().SetAIData(2, "", false);
    ASSERT_TRUE(Load());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "The key is not valid : 150"));
    EXPECT_FALSE(log.Contains("Exception in"));
    EXPECT_EQ(StorageBattle::instance().aiTableNo(), 0);
    ASSERT_NE(BattleController::instance(), nullptr);
    EXPECT_NE(BattleController::instance()->battleManager(), nullptr);
    EXPECT_NE(StageManager::instance().curStageData(), nullptr);
}

// A story battle starts the tutorial's current step at set-up when it lies
// in one of the battle sections' ranges, each from its lower bound up to but
// not including its upper one; a section's end looks again for the next.
TEST_F(FieldRootBaseTest, AStoryBattleStartsTheTutorialStepOfTheSectionRangeItLiesIn) {
    // Section1_1 (4) starts at row 200, Section2_3 (8) at 220; the other sections are not listed.
    WriteSheet("tabledata/701_TutorialControl", "no\ttutorialSkipType\ttable702StartNo\n1\t4\t200\n2\t8\t220\n");
    auto tutorial = std::make_shared<testsupport::RecordingTutorialDriver>();
    tutorial->current = 205;
    BattleTutorialDriver::Install(tutorial);
    SignInWithTiers("\"tier\": 3,");
    StorageBattle::instance().SetBattleModeAndRule(BattleModeType::StoryWorld1, 1);
    StorageBattle::instance().SetAIData(1, "", false);
    SingleBattleFieldRoot* root = Load();
    ASSERT_TRUE(root);
    EXPECT_TRUE(log.Contains("[SingleBattleFieldRoot] Initialize, Story battle start."));
    EXPECT_EQ(tutorial->started, (std::vector<int>{205}));

    struct Case {
        int current;
        bool starts;
    };
    for (const Case& c : {Case{199, false}, Case{200, true}, Case{219, true}, Case{220, false}, Case{1229, false},
                          Case{1230, true}, Case{1249, true}, Case{1250, false}, Case{1324, false}, Case{1325, true},
                          Case{1399, true}, Case{1400, false}}) {
        tutorial->started.clear();
        tutorial->current = c.current;
        root->ShowTutorial();
        EXPECT_EQ(tutorial->started, c.starts ? std::vector<int>{c.current} : std::vector<int>{}) << c.current;
    }
    tutorial->started.clear();
    tutorial->current = 1240;
    tutorial->sectionEndAction(1241);
    EXPECT_EQ(tutorial->started, (std::vector<int>{1240})) << "the section's end shows the next one";
    bool finished = false;
    tutorial->additionalAction(999, false, nullptr, [&](bool isContinue) { finished = isContinue; });
    EXPECT_TRUE(finished) << "the step's move is the root's";
    BattleTutorialDriver::Install(nullptr);
}

// A signed-in account's ladder battle against the computer keeps the opponent
// its lobby stored; a mode the single scene does not know is logged and the
// battle is still set up, on the account's own tier, with the stored opponent.
TEST_F(FieldRootBaseTest, ALadderComputerBattleKeepsItsOpponentAndAnUnknownModeIsLoggedAndPlayed) {
    const std::string unknown = "[SingleBattleFieldRoot] Initialize, Can't process battlemode. type= ";
    // The rule builds its map from the tier it is given.
    EditSheetCell("tabledata/250_BattleRule", 2, "mapSelectType", "1");
    struct Case {
        BattleModeType mode;
        bool logged;
    };
    for (const Case& c : {Case{BattleModeType::LadderAI, false}, Case{BattleModeType::Ladder, true}}) {
        SCOPED_TRACE(EnumName(c.mode));
        engine::LogCapture seen;
        SignInWithTiers("\"tier\": 3, \"maxTier\": 5,");
        StorageBattle::instance().SetBattleModeAndRule(c.mode, 2);
        StorageBattle::instance().SetAIData(2, "token", false);
        const SingleBattleFieldRoot* root = Load();
        ASSERT_TRUE(root);
        EXPECT_EQ(seen.Contains(engine::LogLevel::Error, unknown), c.logged);
        if (c.logged) {
            EXPECT_TRUE(seen.Contains(EnumName(c.mode)));
        }
        EXPECT_EQ(StorageBattle::instance().battleMode(), c.mode);
        EXPECT_EQ(StorageBattle::instance().aiTableNo(), 2);
        ASSERT_TRUE(root->currentSettingAITableData());
        EXPECT_EQ(root->currentSettingAITableData()->no(), 2);
        ASSERT_TRUE(StageManager::instance().curStageData());
        EXPECT_EQ(StageManager::instance().curStageData()->no(), StageManager::GetTierStageTableNo(LadderTier::Show2))
            << "the account's tier, not its highest";
        ASSERT_NE(BattleController::instance(), nullptr);
        EXPECT_NE(BattleController::instance()->battleManager(), nullptr);
        BattleController::instance()->ReleaseBattleManager();
    }
}

TEST_F(FieldRootBaseTest, AGoldRushBattleBuildsItsStageFromThePlayersHighestTier) {
    SignInWithTiers("\"tier\": 3, \"maxTier\": 5,");
    StorageBattle::instance().SetBattleModeAndRule(BattleModeType::GoldRush, 2);
    StorageBattle::instance().SetAIData(0, "", false);
    ASSERT_TRUE(Load());
    // The account's tier is Show2 (3), its highest Show4 (5); their maps differ.
    EXPECT_EQ(StageManager::instance().curStageData()->no(), StageManager::GetTierStageTableNo(LadderTier::Show4));
    EXPECT_NE(StageManager::GetTierStageTableNo(LadderTier::Show4), StageManager::GetTierStageTableNo(LadderTier::Show2));
}

}  // namespace
