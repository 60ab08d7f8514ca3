/*
 * Exercises how a card gets onto the single battle's field: which tiles take it, what ghost,
 * highlights and marks show meanwhile, and how mana decides between a summon, a reservation and a
 * refusal. PlacementTest edits table cells, loads the scene and keeps the field root and the
 * manager for the tests. A test puts StandingObject instances straight into the manager's unit
 * list, gives them views with RenderSummonObj where marks are looked at, then calls the root
 * directly or injects touches and steps frames. Derived fixtures fill editBeforeLoad before they
 * call PlacementTest::SetUp, so that their table or scene edits are in place when the scene loads.
 */
#include <gtest/gtest.h>

#include "FieldSceneFixture.h"
#include "RecordingFieldInterface.h"
#include "battle/field/SingleBattleManager.h"
#include "engine/tween/TweenGroupPlayer.h"
#include "battle/objects/views/KrovObjControllerBase.h"
#include "battle/field/roots/UnitGhostInfo.h"
#include "battle/field/ObjectPicker.h"
#include "battle/field/ObjectPoolingManager.h"
#include "battle/field/roots/SingleBattleFieldRoot.h"
#include "battle/objects/TestFieldObject.h"
#include "engine/Log.h"
#include "engine/anim/Animation.h"
#include "engine/ui/Controls.h"
#include "framework/QVConfigHandler.h"
#include "engine/ui/Widgets.h"
#include "state/StorageUser.h"
#include "tables/core/TableInitTable.h"
#include "framework/enums/BattleEnums.h"
#include "framework/enums/LineType.h"
#include "framework/enums/UnitState.h"
#include "framework/enums/UnitSummonType.h"
#include "state/CardRecords.h"
#include "state/InGameUserData.h"
#include "state/UserData.h"
#include "tables/battle/CardSideTables.h"
#include "tables/battle/CardTables.h"
#include "tables/battle/TableTutorialAI.h"
#include "tables/battle/UnitTables.h"
#include "tables/core/ErrorTables.h"
#include "widgets/ToastMessage.h"
#include "widgets/effects/DirectingController.h"

namespace {

using namespace krov;
using Protocol::TeamDirection;

// The single manager with its field open to the test.
class OpenSingleManager : public SingleBattleManager {
public:
    // Filed under the object's own sequence number, so an object put with a number already in the
    // list takes the other's place. Tests that reuse a field therefore count the number up. No
    // view is made here; that takes a separate RenderSummonObj call.
    void Put(std::shared_ptr<InGameSummonDataBase> object) { _fieldUnitList[object->objSeqNo()] = std::move(object); }
    void Take(uint64_t seq) { _fieldUnitList.erase(seq); }
};

// A field object standing on a tile of a line.
class StandingObject : public testsupport::TestFieldObject {
public:
    // Starts idle with 100 HP, since state and side both bear on whether an object is marked. A
    // unitNo of 0 sets no unit row, which the mark rule tests use for their cases without a unit
    // row.
    StandingObject(uint64_t seq, UnitSummonType type, TeamDirection team, LineType line, int tileNo, int unitNo = 0)
        : TestFieldObject(seq, type, team) {
        _curLine = line;
        _curTileNo = tileNo;
        _curState = UnitState::Idle;
        if (unitNo > 0) _tableUnitData = TableUnit::GetDataShared(unitNo);
        _curHP = 100;
    }
    // Positions are in thousandths of a world unit, the scale the tests get by multiplying a
    // tile's local x by 1000. Leaving out hitRange sets it back to 0, so the object then counts as
    // a point.
    void At(int positionX, int hitRange = 0) {
        PlaceAt(positionX);
        _hitRange = hitRange;
    }
    // Both reaches use the same thousandths as the position: a trackingReach of 2000 covers an
    // offset of 2000 from the tile and no longer one of 2001.
    void Reaches(int attackMaxReach, int trackingReach) {
        _attackMaxReach = attackMaxReach;
        _trackingReach = trackingReach;
    }
    void SetState(UnitState state) { _curState = state; }
};

// What a tile's summon highlight shows.
enum class Lit { Off, Allowed, Refused };

// A tile without a highlight sprite and one whose sprite is inactive both count as Off. An active
// sprite with a name other than SUMMON_POSSIBLE_TILE counts as Refused, so this does not tell
// different refusal sprites apart.
Lit Highlight(const InGameTile& tile) {
    const engine::SpriteRenderer* sprite = tile.summonPossibleDirectingSprite();
    if (!sprite || !sprite->gameObject().activeSelf()) return Lit::Off;
    return sprite->spriteName == InGameTile::SUMMON_POSSIBLE_TILE ? Lit::Allowed : Lit::Refused;
}

// The common ground of the tests below: a loaded single battle with a recording interface in place
// of the real one. Ghosts, highlights and marks are read from the root, the selected card and
// pending requests from the manager, and costs, hand calls and warnings from the recorder.
class PlacementTest : public testsupport::FieldSceneFixture {
protected:
    void SetUp() override {
        FieldSceneFixture::SetUp();
        // Runs before the two edits below, so on a cell that both touch the fixture's own value
        // would win. An empty function is skipped, which is the case for tests that use
        // PlacementTest as it is.
        if (editBeforeLoad) editBeforeLoad();
        // A reservation cost of 1 lets a card be reserved while mana is above its cost less 1: a
        // card of cost 5 is refused at 4 and reserved at 4.5. The range value of 2 for card 109 is
        // what the spell's strike distance of 4,350 is worked out from.
        EditSheetCell("tabledata/902_InitTable", 1, "cardSummonReservationCost", "1");
        EditSheetCell("tabledata/51_Card", 109, "summonRangeValue", "2");
        ui = std::make_shared<testsupport::RecordingFieldInterface>();
        BattleFieldInterface::Install(ui);
        // Has to come before the scene loads, because the battle's manager is made through this
        // maker. The static_cast further down relies on it: with another maker in place the
        // manager would not be an OpenSingleManager.
        BattleController::SingleManagerMaker::Install([] { return BattleManagerBase::Create<OpenSingleManager>(); });
        LoadBattleScene(6, "SingleInGame");
        root = FieldRoot<SingleBattleFieldRoot>();
        ASSERT_TRUE(root && Manager());
        manager = static_cast<OpenSingleManager*>(Manager());
        manager->SetBattleMana(0, 0);
        // The list of toast requests outlives a single test and goes on growing, so its length is
        // noted once the scene is up. Toasts() then reports what came after this point.
        toastsBefore = ToastMessage::requests().size();
    }
    // Every unit tile of the three lines owned by the player, except those listed.
    void OwnAllTiles() {
        // Overwrites the owner of the tiles on all lines, so a test that needs an enemy tile has
        // to set it after this call. Calling it again in the middle of a test takes such tiles
        // back.
        for (const auto& [line, tiles] : root->tileListInLine())
            for (const auto& tile : tiles) tile->SetTileChangedResult(TeamDirection::TEAM_LEFT, false);
    }
    // The row is dereferenced without a check, so the number has to exist in the card sheet.
    // Tile() below asks the same of its line and tile number.
    const TableCardData& Card(int tableNo) const { return *TableCard::GetData(tableNo); }
    InGameTile& Tile(LineType line, int tileNo) const { return *root->GetTile(line, tileNo); }
    // Looks the card up by table number in the player's own deck and gives null when the deck has
    // none. Tests that need a card outside the deck, or a certain cost, build a CardData
    // themselves instead.
    std::shared_ptr<CardData> HandCard(int tableNo) const {
        const auto me = StorageBattle::instance().GetMyUserData();
        for (const auto& card : me->inGameUserData()->inGameDeckData()->cardDataList())
            if (card->tableNo() == tableNo) return card;
        return nullptr;
    }
    void SetMana(float mana) { StorageBattle::instance().GetMyUserData()->inGameUserData()->SetManaValue(mana); }
    std::vector<std::string> Toasts() const {
        std::vector<std::string> texts;
        const auto& requests = ToastMessage::requests();
        // Starts at the length noted in SetUp, so toasts asked for by the scene's loading or by
        // earlier tests are left out.
        for (size_t i = toastsBefore; i < requests.size(); ++i) texts.push_back(requests[i].message);
        return texts;
    }

    std::shared_ptr<testsupport::RecordingFieldInterface> ui;
    SingleBattleFieldRoot* root = nullptr;
    OpenSingleManager* manager = nullptr;
    size_t toastsBefore = 0;
    // Has to be set before PlacementTest::SetUp runs; a function assigned afterwards is not
    // called.
    std::function<void()> editBeforeLoad;
};

// Checks IsRefusedTile for a unit, a spell and a building card against line ends, an enemy tile
// and the line below. Card 107 on tile n covers n - 2 to n + 1 on its line and the one below: on
// top tile 3 that is 1 to 4, clear of the enemy's middle tile 5, while on top tile 4 it is 2 to 5
// and meets it. On top tile 1 it would begin at -1, and the bottom line has no line below to
// share.
TEST_F(PlacementTest, TheEndTilesRefuseUnitsAndBuildingsAndBuildingsNeedTheirRow) {
    OwnAllTiles();
    Tile(LineType::Middle, 5).SetTileChangedResult(TeamDirection::TEAM_RIGHT, false);
    struct Case {
        int card;
        LineType line;
        int tileNo;
        bool refused;
    };
    const Case cases[] = {
        {101, LineType::Middle, 0, true},   {101, LineType::Middle, 1, false}, {101, LineType::Middle, 10, true},
        {101, LineType::Middle, 5, true},   // an enemy tile for a card placed on own tiles only
        {109, LineType::Middle, 0, false},  // a spell may go on the first tile
        {109, LineType::Middle, 5, false},  // and anywhere its location type allows
        {107, LineType::Bottom, 4, true},   {107, LineType::Top, 1, true},     {107, LineType::Top, 3, false},
        {107, LineType::Top, 4, true},  // its footprint reaches the enemy tile below
    };
    for (const Case& c : cases)
        EXPECT_EQ(root->IsRefusedTile(Card(c.card), Tile(c.line, c.tileNo)), c.refused)
            << c.card << " on " << EnumName(c.line) << " " << c.tileNo;
}

// An own building on tile n blocks n - 3 to n + 3 and an enemy one n - 2 to n + 4, so the same
// tile gives spans one apart. On tile 5 that makes tile 2 blocked by the player's building and
// free beside the enemy's.
TEST_F(PlacementTest, StandingBuildingsBlockTheirFootprint) {
    OwnAllTiles();
    struct Case {
        TeamDirection side;
        int at;
        std::vector<int> blocked, free;
    };
    const Case cases[] = {
        {TeamDirection::TEAM_LEFT, 5, {2, 3, 7}, {}},      // own: 2 to 8
        {TeamDirection::TEAM_RIGHT, 5, {3, 7}, {2}},       // enemy: 3 to 9
        {TeamDirection::TEAM_LEFT, 2, {2, 5}, {6, 7}},     // own: -1 to 5 on a 9-tile line still blocks 0 to 5
        {TeamDirection::TEAM_RIGHT, 2, {6}, {7}},          // enemy: 0 to 6
    };
    uint64_t seq = 100;
    for (const Case& c : cases) {
        auto building = std::make_shared<StandingObject>(++seq, UnitSummonType::Building, c.side, LineType::Top, c.at);
        manager->Put(building);
        for (int n : c.blocked) EXPECT_FALSE(root->CheckBuildingSummonTile(Tile(LineType::Top, n))) << c.at << " blocks " << n;
        for (int n : c.free) EXPECT_TRUE(root->CheckBuildingSummonTile(Tile(LineType::Top, n))) << c.at << " frees " << n;
        // Taken off again before the next case, since spans of two buildings would add up: the own
        // building on 5 would still block tile 7 when the last case expects it free.
        manager->Take(seq);
    }
}

// The middle line has 11 tiles, the bottom line it shares with a building 9:
// a building needs the tiles of both lines, so none stands over the bottom
// line's end.
TEST_F(PlacementTest, ABuildingOverTheEndOfTheShorterLineIsRefused) {
    // The expected tiles below hold for lines of exactly these lengths, so a change to the shipped
    // rule table stops the test here rather than giving puzzling results further on.
    ASSERT_EQ(StageManager::instance().GetTileCount(LineType::Middle), 11);
    ASSERT_EQ(StageManager::instance().GetTileCount(LineType::Bottom), 9);
    OwnAllTiles();
    EXPECT_FALSE(root->IsRefusedTile(Card(107), Tile(LineType::Middle, 7))) << "bottom tiles 5 to 8 are there";
    for (int n : {8, 9, 10}) EXPECT_TRUE(root->IsRefusedTile(Card(107), Tile(LineType::Middle, n))) << n;
    // Building tiles are numbered apart from unit tiles. On this line unit tile 7 and building
    // tile 8 are both the last place a building is taken, so the two checks are asked with
    // different numbers.
    const auto& buildingRow = root->buildingTileListInLine().at(LineType::Middle);
    EXPECT_TRUE(root->CheckBuildingSummonTileDirecting(*buildingRow[8]));
    for (int n : {9, 10}) EXPECT_FALSE(root->CheckBuildingSummonTileDirecting(*buildingRow[n])) << n;
    // The tiles the lines share have to be the player's.
    Tile(LineType::Bottom, 8).SetTileChangedResult(TeamDirection::TEAM_RIGHT, false);
    // Bottom tile 8 is the last of the four, 5 to 8, that a building on middle tile 7 shares with
    // the line below. Losing that one tile is enough for both the drop check and the highlight
    // check to refuse.
    EXPECT_TRUE(root->IsRefusedTile(Card(107), Tile(LineType::Middle, 7)));
    EXPECT_FALSE(root->CheckBuildingSummonTileDirecting(*buildingRow[8]));
}

// Off the tiles the shipped map's back and hand colliders catch the finger:
// the ghost follows it there, refused, instead of jumping to the origin.
TEST_F(PlacementTest, OffTheTilesTheGhostFollowsTheFingerOverTheMapsColliders) {
    SetMana(10);
    Manager()->setSelectedCardData(HandCard(101));
    const engine::Camera* camera = root->mapMainCamera();
    const engine::Screen& screen = engine::Engine::Current().screen();
    // An orthographic camera's size is half the height it shows, so half the screen's height in
    // pixels divided by it gives pixels per world unit. A screen 1,000 pixels high with a size of
    // 5 would give 100.
    const float pixelsPerUnit = (screen.height() / 2.0f) / camera->orthographicSize;
    // The touch begins on an own tile and moves off afterwards, so that the ghost is already
    // showing when the finger leaves the tiles.
    engine().input().InjectTouch({0, ScreenPointOf(*root, LineType::Middle, 1), engine::TouchPhase::Began});
    Step();
    // Above the top line (the back collider), then over the hand along the bottom.
    for (const float heightShare : {0.95f, 0.05f}) {
        // Height counts from the bottom of the screen, so 0.95 lies near the top edge and 0.05
        // near the bottom. The x of 0.3 keeps the finger off the centre, where a ghost left at the
        // camera's own x would pass unnoticed.
        const engine::Vec2 finger{screen.width() * 0.3f, screen.height() * heightShare};
        engine().input().InjectTouch({0, finger, engine::TouchPhase::Moved});
        Step();
        // The middle of the screen shows the camera's own position, so the finger's distance from
        // the middle, turned into world units, is added to it. Depth is left out of the comparison
        // below.
        const engine::Vec3 expected = camera->gameObject().position() +
                                      engine::Vec3{(finger.x - screen.width() / 2.0f) / pixelsPerUnit,
                                                   (finger.y - screen.height() / 2.0f) / pixelsPerUnit, 0};
        const engine::Vec3 ghost = root->summonUnitGhostInfo().unitGhostInfoPosition();
        EXPECT_NEAR(ghost.x, expected.x, 0.01f) << heightShare;
        EXPECT_NEAR(ghost.y, expected.y, 0.01f) << heightShare;
    }
    engine().input().InjectTouch({0, {screen.width() * 0.3f, screen.height() * 0.05f}, engine::TouchPhase::Ended});
    Step();
    EXPECT_FALSE(root->curSelectedTile()) << "a card let go over the hand is not placed";
}

// While a button of the interface handles its event, the field neither shows
// the ghost nor places the card.
TEST_F(PlacementTest, AButtonHandlingItsEventTakesTheTouch) {
    SetMana(10);
    Manager()->setSelectedCardData(HandCard(101));
    engine().input().InjectTouch({0, ScreenPointOf(*root, LineType::Middle, 1), engine::TouchPhase::Began});
    Step();
    ASSERT_TRUE(root->summonUnitGhostInfo().hasUnits()) << "the finger shows the ghost";
    auto* button = engine::GameObject::Create("button")->AddComponent<engine::UIButton>();
    // Runs the field's card update from inside the click handler. That is how the test gets the
    // update to fall in the very moment in which a button handles its event.
    button->onClick.Add([this] { root->UpdateDrawCard(*Manager()); });
    button->OnPointerClick();
    EXPECT_FALSE(root->summonUnitGhostInfo().hasUnits());
    // No frame is stepped between the release and the click. With a Step here the field would see
    // the release outside the button's event and could place the card, and the test would show
    // nothing.
    engine().input().InjectTouch({0, ScreenPointOf(*root, LineType::Middle, 1), engine::TouchPhase::Ended});
    button->OnPointerClick();
    EXPECT_FALSE(root->curSelectedTile()) << "no placement";
    EXPECT_TRUE(ui->shownCosts.empty());
    EXPECT_TRUE(Manager()->selectedCardData());
}

// An open emoticon menu takes the ghost away, whether the card stays in the
// hand or leaves it; frames with nothing in hand then leave the field as it
// is, and the next card in hand shows its ghost again.
TEST_F(PlacementTest, AnOpenEmoticonMenuClearsTheGhostAndTheNextCardShowsItAgain) {
    SetMana(10);
    const UnitGhostInfo& ghost = root->summonUnitGhostInfo();
    const engine::Vec2 own = ScreenPointOf(*root, LineType::Middle, 1);
    auto touch = [&] {
        engine().input().InjectTouch({0, own, engine::TouchPhase::Began});
        Step();
    };
    // Counts both the units and the grid as showing. The grid is checked for null first, as a
    // ghost need not have one.
    auto shown = [&] { return ghost.hasUnits() || (ghost.summonGrid() && ghost.summonGrid()->activeSelf()); };
    EXPECT_TRUE(ghost.isCleared()) << "nothing shown yet";
    struct Case {
        const char* name;
        bool cardLeavesTheHand;
    };
    // Both passes share one field, so the second also shows that a ghost cleared by the menu in
    // the first comes back for a newly selected card.
    for (const Case& c : {Case{"card kept", false}, Case{"card gone", true}}) {
        SCOPED_TRACE(c.name);
        ui->emoticonMenuOpen = false;
        Manager()->setSelectedCardData(HandCard(101));
        touch();
        ASSERT_TRUE(ghost.hasUnits()) << "the finger shows the ghost";
        EXPECT_FALSE(ghost.isCleared());

        ui->emoticonMenuOpen = true;
        // The menu opens before the card goes, and both happen ahead of the Step, so the field
        // meets them in one frame.
        if (c.cardLeavesTheHand) Manager()->setSelectedCardData(nullptr);
        Step();
        EXPECT_FALSE(shown()) << "the open menu takes the ghost away";
        EXPECT_TRUE(ghost.isCleared());
        // Clearing takes away what is shown but not the card's table data; that goes in a later
        // frame with an empty hand. So isCleared() being true does not mean that cardTableData()
        // is null.
        EXPECT_TRUE(ghost.cardTableData()) << "the menu keeps the ghost's card";

        ui->emoticonMenuOpen = false;
        Manager()->setSelectedCardData(nullptr);
        Step();
        EXPECT_FALSE(ghost.cardTableData()) << "an empty hand forgets it";
        // A further frame with nothing in hand: the first one forgot the card, and this one must
        // leave the field as it is.
        Step();
        EXPECT_FALSE(shown());
        // The finger is still down from touch(), so it is lifted here. The release comes with no
        // card in hand and so must place nothing, and the next pass can begin a fresh touch.
        engine().input().InjectTouch({0, own, engine::TouchPhase::Ended});
        Step();
        EXPECT_FALSE(root->curSelectedTile()) << "no placement";
        EXPECT_TRUE(ui->shownCosts.empty());
    }
}

// A ghost lays the card's units out in its formation; a view that still
// carries a model puts that model where the view stands, and the marks
// follow the views' anchors.
TEST_F(PlacementTest, AGhostLaysOutItsFormationAndMovesTheModelsItsViewsCarry) {
    const std::string resource = TableUnit::GetData(6)->resourceName();
    std::vector<std::shared_ptr<StandingObject>> models;
    std::vector<KrovSummonControllerBase*> carriers;
    // Each view is switched on before the next is asked for, so that the three requests give three
    // different views. All three are hidden together afterwards, which offers them to the ghost
    // again, and it takes them in the same order.
    for (uint64_t seq : {401, 402, 403}) {
        KrovSummonControllerBase* view =
            ObjectPoolingManager::instance().GetIngameUnitObject(resource, "ingameunit/" + resource);
        ASSERT_TRUE(view);
        view->gameObject().SetActive(true);
        models.push_back(std::make_shared<StandingObject>(seq, UnitSummonType::Unit, TeamDirection::TEAM_LEFT,
                                                          LineType::Middle, 4, 6));
        // The model stays with the view after it is hidden. This is what lets the test see the
        // ghost move a model through the view that carries it.
        view->SetSummonData(models.back());
        carriers.push_back(view);
    }
    for (KrovSummonControllerBase* view : carriers) view->gameObject().SetActive(false);

    UnitGhostInfo ghost;
    ghost.Initialize(root->progressUIRoot(), false);
    ghost.SetUnit(CardData(900, 106, 1, 1, 0, 0, 0, 0));  // three brawlers
    ghost.CreateUnits();
    ASSERT_EQ(ghost.unitList().size(), 3u);
    // The model's position is in thousandths, so -250 and 250 are the formation's offsets of -0.25
    // and 0.25 world units. The first unit stands in the middle.
    const int expectedX[] = {0, -250, 250};  // formation row 3, in thousandths
    for (size_t i = 0; i < 3; ++i) {
        ASSERT_TRUE(ghost.unitList()[i]) << i;
        // Ties list entry i to the view set up at i. The position check for models[i] below rests
        // on this order.
        EXPECT_EQ(ghost.unitList()[i].get(), carriers[i]->directingController());
        EXPECT_EQ(models[i]->curPositionX(), expectedX[i]) << i;
        auto* view = dynamic_cast<KrovObjControllerBase*>(carriers[i]);
        ASSERT_TRUE(view && view->attackPossibleMark());
        // The mark is a widget of its own that follows a target, so a right anchor here is what
        // keeps it over the unit when the view moves.
        const auto* follow = view->attackPossibleMark()->GetComponent<engine::UIFollowTarget>();
        ASSERT_TRUE(follow) << i;
        EXPECT_EQ(follow->target(), view->GetPossibleMarkTrans());
    }
    // Asking again while the units are showing must add none: a second showing would otherwise
    // give six entries and hold three more views.
    ghost.CreateUnits();
    EXPECT_EQ(ghost.unitList().size(), 3u) << "a showing takes its views once";
}

// Card 106 lists three units, its second without a unit row, and the
// formation table has no row for three units: the ghost leaves that unit out
// and stands the others at its own place instead of reading rows that are
// not there.
class GhostWithoutItsRowsTest : public PlacementTest {
protected:
    void SetUp() override {
        // Filled before PlacementTest::SetUp is called, because that call runs it. Renumbering row
        // 3 to 99 leaves the table without a row for three units, while the sheet itself still
        // loads.
        editBeforeLoad = [this] {
            EditSheetCell("tabledata/51_Card", 106, "unitLink2", "9999");
            EditSheetCell("tabledata/56_CardInGameFormation", 3, "no", "99");
        };
        PlacementTest::SetUp();
    }
};

TEST_F(GhostWithoutItsRowsTest, AGhostLeavesOutAUnitWithoutItsRowAndStandsTheRestWithoutAFormation) {
    UnitGhostInfo ghost;
    ghost.Initialize(root->progressUIRoot(), false);
    ghost.SetUnit(CardData(900, 106, 1, 1, 0, 0, 0, 0));
    ghost.CreateUnits();
    // Of the three units the second, 9999, has no row, so two remain.
    ASSERT_EQ(ghost.unitList().size(), 2u);
    // Without a formation row both units stand on the ghost's own place, one on top of the other.
    for (const auto& unit : ghost.unitList()) EXPECT_EQ(unit->gameObject().localPosition(), (engine::Vec3{0, 0, 0}));
}

// Formation row 3 without depths: the units keep their offsets across and
// stand at no depth.
class GhostWithoutFormationDepthsTest : public PlacementTest {
protected:
    void SetUp() override {
        editBeforeLoad = [this] {
            // A value of -1 keeps the entry out of the row's depth list, so the list ends up empty
            // while the one for offsets across keeps its three entries. The test checks both lists
            // first, so that it cannot pass with the depths still there.
            for (const char* column : {"unitFormationZ1", "unitFormationZ2", "unitFormationZ3"})
                EditSheetCell("tabledata/56_CardInGameFormation", 3, column, "-1");
        };
        PlacementTest::SetUp();
    }
};

TEST_F(GhostWithoutFormationDepthsTest, TheUnitsStandAcrossAtNoDepth) {
    ASSERT_EQ(TableCardInGameFormation::GetData(3)->unitFormationXList().size(), 3u);
    ASSERT_TRUE(TableCardInGameFormation::GetData(3)->unitFormationZList().empty());
    UnitGhostInfo ghost;
    ghost.Initialize(root->progressUIRoot(), false);
    ghost.SetUnit(CardData(900, 106, 1, 1, 0, 0, 0, 0));  // three brawlers
    ghost.CreateUnits();
    ASSERT_EQ(ghost.unitList().size(), 3u);
    // The offsets across are the ones the row gives with its depths in place; only the depth is
    // expected to fall to 0.
    const float expectedX[] = {0, -0.25f, 0.25f};
    for (size_t i = 0; i < 3; ++i) {
        ASSERT_TRUE(ghost.unitList()[i]) << i;
        const engine::Vec3 at = ghost.unitList()[i]->gameObject().localPosition();
        EXPECT_NEAR(at.x, expectedX[i], 1e-4f) << i;
        EXPECT_EQ(at.z, 0) << i;
    }
}

// A formation sheet that does not load is the sheet's own error: the field
// is still set up and a ghost stands its units without offsets.
class GhostOfAnUnreadableFormationTest : public PlacementTest {
protected:
    void SetUp() override {
        editBeforeLoad = [this] {
            // Replaces the whole sheet rather than a cell. The text in column x1 cannot be read as
            // a number, so loading the table fails, unlike the case above in which just one row is
            // not found.
            WriteSheet("tabledata/56_CardInGameFormation", "no\tx1\tz1\n3\tnot a number\t1\n");
        };
        PlacementTest::SetUp();
    }
};

TEST_F(GhostOfAnUnreadableFormationTest, TheGhostSaysSoAndStandsItsUnitsWithoutOffsets) {
    // Looked for before this test makes a ghost of its own, so the message comes from the ghosts
    // the field set up while the scene loaded.
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "[UnitGhostInfo] Initialize, formation table not loaded: "));
    UnitGhostInfo ghost;
    ghost.Initialize(root->progressUIRoot(), false);
    ghost.SetUnit(CardData(900, 106, 1, 1, 0, 0, 0, 0));  // three brawlers
    ghost.CreateUnits();
    ASSERT_EQ(ghost.unitList().size(), 3u);
    // The result is the same as with a missing row: all three units are shown, and none has an
    // offset.
    for (const auto& unit : ghost.unitList()) EXPECT_EQ(unit->gameObject().localPosition(), (engine::Vec3{0, 0, 0}));
}

// A building or a spell card shows its one view at the ghost's own place;
// clearing tints the views opaque black, hides them and the grid, and frees
// the views for the pool's next request.
TEST_F(PlacementTest, ABuildingOrSpellGhostStandsAtItsPlaceAndClearingFreesItsViews) {
    for (const int cardTableNo : {107, 109}) {
        SCOPED_TRACE(cardTableNo);
        UnitGhostInfo ghost;
        // The second argument asks for the summon grid, which most ghosts in these tests do
        // without. The grid is made hidden and ten units to the left, and it shows once
        // ActiveUnitSummonGrid is called.
        ghost.Initialize(root->progressUIRoot(), true);
        ASSERT_TRUE(ghost.summonGrid());
        EXPECT_FALSE(ghost.summonGrid()->activeSelf());
        EXPECT_EQ(ghost.summonGrid()->localPosition(), (engine::Vec3{-10, 0, 0}));
        ghost.SetUnit(CardData(900, cardTableNo, 1, 1, 0, 0, 0, 0));
        ghost.CreateUnits();
        ASSERT_EQ(ghost.unitList().size(), 1u);
        KrovSummonControllerBase* view = ghost.unitList()[0]->gameObject().GetComponent<KrovSummonControllerBase>();
        ASSERT_TRUE(view);
        EXPECT_EQ(view->gameObject().parent(), ghost.unitGhostInfoParent());
        EXPECT_EQ(view->gameObject().localPosition(), (engine::Vec3{0, 0, 0}));
        ghost.ActiveUnitSummonGrid();
        EXPECT_TRUE(ghost.summonGrid()->activeSelf());
        // Gives the views a colour far from black first, so that the black found after clearing
        // must come from ClearUnits.
        ghost.SetUnitsColor({255, 0, 0, 128});

        ghost.ClearUnits();
        EXPECT_TRUE(ghost.unitList().empty());
        // The view is kept in a pointer from before the clearing, since the ghost's list no longer
        // leads to it. Hiding it is what makes it free for others; it is not destroyed.
        EXPECT_FALSE(view->gameObject().activeSelf());
        EXPECT_FALSE(ghost.summonGrid()->activeSelf());
        const DirectingController* directing = view->directingController();
        ASSERT_TRUE(directing && !directing->renderers().empty());
        EXPECT_EQ(directing->renderers().front().renderer->material().color, (engine::Color{0, 0, 0, 1}));
        const std::string resource = TableUnit::GetData(Card(cardTableNo).unitLinkList().front())->resourceName();
        // Asking the pool for the same resource gives back the very view the ghost had, which
        // shows that the ghost let go of it.
        EXPECT_EQ(ObjectPoolingManager::instance().GetIngameUnitObject(resource, "ingameunit/" + resource), view);
    }
}

// A view a ghost takes, even one back from the field in another pose, stands
// on the ghost's layer with its children, at its unit's size, in its kind's
// pose: units and buildings waiting with their attack mark made and hidden
// (a unit that fuses also its fusion mark), a spell idle.
TEST_F(PlacementTest, AGhostViewTakesTheGhostsLayerItsUnitsSizeAndItsKindsPose) {
    constexpr int kInGameUnitLayer = 10;  // as the client defines it
    // The test engine has to know the layer by name before a ghost is initialized, since the
    // ghost's parent is expected to be on it straight away.
    engine().layers().Define(kInGameUnitLayer, "InGameUnit");
    struct Case {
        int cardTableNo;
        float size;
        const char* pose;
        bool hasMarks, fuses;
    };
    // One card for each outcome: 103 is a unit that fuses and so has both marks, 106 a unit with
    // the attack mark alone, 107 a building, and 109 a spell, which is idle and has no marks. The
    // sizes 1.2 and 0.8 differ from 1 so that a view left at its old scale would be noticed.
    for (const Case& c : {Case{103, 1.2f, "preidle", true, true}, Case{106, 0.8f, "preidle", true, false},
                          Case{107, 1.0f, "preidle", true, false}, Case{109, 1.0f, "idle", false, false}}) {
        SCOPED_TRACE(c.cardTableNo);
        const std::string resource = TableUnit::GetData(Card(c.cardTableNo).unitLinkList().front())->resourceName();
        KrovSummonControllerBase* back =
            ObjectPoolingManager::instance().GetIngameUnitObject(resource, "ingameunit/" + resource);
        ASSERT_TRUE(back);
        engine::GameObject* animatorObject = back->gameObject().Find("Animator");
        auto* animator = animatorObject ? animatorObject->GetComponent<engine::Animator>() : nullptr;
        ASSERT_TRUE(animator && animator->HasState("attack"));
        // Takes the view out, leaves it in its attack pose and hides it again, as an object
        // leaving the field might. The ghost has to change the pose; it cannot count on getting a
        // view in its starting state.
        back->gameObject().SetActive(true);
        animator->Play("attack");
        back->gameObject().SetActive(false);  // back in the pool

        UnitGhostInfo ghost;
        ghost.Initialize(root->progressUIRoot(), false);
        EXPECT_EQ(ghost.unitGhostInfoParent()->layer(), kInGameUnitLayer);
        ghost.SetUnit(CardData(900, c.cardTableNo, 1, 1, 0, 0, 0, 0));
        ghost.CreateUnits();
        ASSERT_FALSE(ghost.unitList().empty());
        ASSERT_TRUE(ghost.unitList().front());
        engine::GameObject& view = ghost.unitList().front()->gameObject();
        // The checks below mean something only if the ghost took this very view and not a new one,
        // whose pose would never have been changed.
        ASSERT_EQ(&view, &back->gameObject());
        EXPECT_TRUE(view.activeSelf());
        EXPECT_EQ(view.layer(), kInGameUnitLayer);
        EXPECT_EQ(animatorObject->layer(), kInGameUnitLayer) << "and its children";
        EXPECT_FLOAT_EQ(view.localScale().x, c.size);
        EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo().IsName(c.pose));
        KrovObjControllerBase* objView = ObjControllerOf(back);
        ASSERT_EQ(objView != nullptr, c.hasMarks);
        // The spell's view is not an object's view, so it has no marks to look at and the pass
        // ends here.
        if (!objView) continue;
        ASSERT_TRUE(objView->attackPossibleMark());
        EXPECT_FALSE(objView->attackPossibleMark()->activeSelf());
        ASSERT_EQ(objView->fusionPossibleMark() != nullptr, c.fuses);
        if (c.fuses) {
            EXPECT_FALSE(objView->fusionPossibleMark()->activeSelf());
        }
    }
}

// A kind the ghost has no pose for stands as it comes, reported while the
// reporter is on.
TEST_F(PlacementTest, AGhostOfAGuardianIsReportedWhileTheReporterIsOn) {
    // A reference into the shared configuration, so a write through it changes what IsReporterOn
    // reports at once. The old value is put back at the end, as the next test would otherwise run
    // with this one's mode.
    int32_t& devMode = QVConfigHandler::instance().configData().devMode;
    const int32_t savedMode = devMode;
    for (const bool reporterOn : {true, false}) {
        SCOPED_TRACE(reporterOn);
        devMode = static_cast<int32_t>(reporterOn ? QVConfigHandler::DEV_MODE::QA : QVConfigHandler::DEV_MODE::LIVE);
        EXPECT_EQ(QVConfigHandler::instance().IsReporterOn(), reporterOn);
        // Made anew in each pass, so the second does not find the warning of the first.
        engine::LogCapture captured;
        UnitGhostInfo ghost;
        ghost.Initialize(root->progressUIRoot(), false);
        ghost.SetUnit(CardData(900, 115, 1, 1, 0, 0, 0, 0));
        ghost.CreateUnits();
        // The view is shown whether or not the reporter is on. The mode decides about the warning
        // and nothing else here.
        EXPECT_EQ(ghost.unitList().size(), 1u);
        EXPECT_EQ(captured.Contains(engine::LogLevel::Warning,
                                    "[NormalBattleField] UpdateDrawCard, Can't find process. type= Guardian"),
                  reporterOn);
        ghost.ClearUnits();
    }
    devMode = savedMode;
}

// The limit's timer starts from nothing with the field: a refusal in its
// first second toasts nothing either.
TEST_F(PlacementTest, ARefusedDropToastsAtMostOnceASecond) {
    Manager()->setSelectedCardData(HandCard(101));
    const engine::Vec2 neutral = ScreenPointOf(*root, LineType::Middle, 5);
    // The drop itself is refused in either case; what the test follows is the message. None is
    // shown here, one comes from the two drops after a second has run, and one more after another
    // second.
    Drag(neutral);
    EXPECT_TRUE(Toasts().empty()) << "within the field's first second";
    RunFor(1.0);
    Drag(neutral);
    Drag(neutral);
    // Two drops follow each other without a full second between them, so the second is refused
    // silently.
    ASSERT_EQ(Toasts().size(), 1u);
    EXPECT_EQ(Toasts()[0], TableContentsClientError::GetMessageText(33));
    RunFor(1.0);
    Drag(neutral);
    EXPECT_EQ(Toasts().size(), 2u);
    EXPECT_TRUE(Manager()->selectedCardData()) << "the card stays selected";
    EXPECT_FALSE(root->curSelectedTile() && Manager()->spawnList().size() > 0);
}

TEST_F(PlacementTest, ManaSummonsReservesOrRefusesAndAReservationFiresOnceManaSuffices) {
    // The card is built by hand with cost 5, so the three outcomes lie at known points: mana of 4
    // or less refuses, mana above 4 and below 5 reserves, and 5 summons.
    const auto card = std::make_shared<CardData>(900, 105, 1, 1, 0, 0, 0, 0);  // costs 5
    const engine::Vec2 own = ScreenPointOf(*root, LineType::Middle, 1);

    SetMana(4);
    Manager()->setSelectedCardData(card);
    Drag(own);
    EXPECT_EQ(Toasts().size(), 1u) << "4 is not above 5 - 1";
    EXPECT_FALSE(root->reservationUnitCardData());

    SetMana(4.5f);
    // The card is still selected after the refusal above, so the same drop can be repeated with
    // more mana without choosing it again.
    Drag(own);
    ASSERT_EQ(root->reservationUnitCardData(), card);
    EXPECT_EQ(root->reservationTile(), &Tile(LineType::Middle, 1));
    EXPECT_FALSE(Manager()->selectedCardData()) << "a reserved card leaves the hand";
    EXPECT_EQ(ui->handCalls, (std::vector<std::string>{"hide 105"}));
    // A frame at 4.5 mana leaves the reservation waiting, so it is the cost of 5 and not the
    // passing of a frame that sets it off.
    Step();
    EXPECT_TRUE(root->reservationUnitCardData()) << "not yet affordable";

    SetMana(5);
    // No touch is injected here: the frame's own update finds that the mana now suffices and plays
    // the reserved card on its tile.
    Step();
    EXPECT_EQ(ui->handCalls.back(), "summon 105");
    EXPECT_FALSE(root->reservationUnitCardData()) << "the summon ends the reservation";
    // The full cost is paid at the summon, 5 - 5 = 0. The reservation itself took nothing.
    EXPECT_FLOAT_EQ(StorageBattle::instance().GetMyUserData()->inGameUserData()->mana(), 0);
    EXPECT_EQ(ui->shownCosts, (std::vector<int>{5}));
}

// A reserved card let go again while mana is still short changes nothing;
// another card in that range takes the reservation's place, with its own
// units in the grey ghost.
TEST_F(PlacementTest, AReservationStaysForItsOwnCardAndGivesWayToAnother) {
    const auto reserved = std::make_shared<CardData>(900, 105, 1, 1, 0, 0, 0, 0);  // costs 5
    const auto other = std::make_shared<CardData>(901, 106, 1, 1, 0, 0, 0, 0);     // costs 2, three units
    // The two cards must differ in their number of units, or the count checked at the end could
    // not tell the new ghost from the old.
    ASSERT_NE(Card(105).unitLinkList().size(), Card(106).unitLinkList().size());
    OwnAllTiles();
    SetMana(4.5f);
    Manager()->setSelectedCardData(reserved);
    Drag(ScreenPointOf(*root, LineType::Middle, 1));
    ASSERT_EQ(root->reservationUnitCardData(), reserved);

    // Reserving took the card out of the hand, so it has to be selected again before it can be let
    // go a second time.
    Manager()->setSelectedCardData(reserved);
    Drag(ScreenPointOf(*root, LineType::Middle, 2));
    EXPECT_EQ(root->reservationTile(), &Tile(LineType::Middle, 1)) << "the reservation keeps its first tile";
    EXPECT_EQ(Manager()->selectedCardData(), reserved) << "and the card stays in hand";
    EXPECT_EQ(ui->handCalls, (std::vector<std::string>{"hide 105"}));

    // For the card of cost 2 the range for a reservation is above 1 and below 2, so 1.5 reserves
    // it. At 4.5 it would have been summoned outright.
    SetMana(1.5f);
    Manager()->setSelectedCardData(other);
    Drag(ScreenPointOf(*root, LineType::Middle, 2));
    // The old reservation is cancelled before the new card is hidden, so the interface does not
    // have two cards out of the hand at once.
    EXPECT_EQ(ui->handCalls, (std::vector<std::string>{"hide 105", "cancel 105", "hide 106"}));
    EXPECT_EQ(root->reservationUnitCardData(), other);
    EXPECT_EQ(root->reservationTile(), &Tile(LineType::Middle, 2));
    const UnitGhostInfo& ghost = root->reservationUnitGhostInfo();
    ASSERT_TRUE(ghost.cardTableData());
    EXPECT_EQ(ghost.cardTableData()->no(), 106);
    EXPECT_EQ(ghost.unitList().size(), Card(106).unitLinkList().size()) << "the old card's units are gone";
}

// The reply for the player's spawn ends the summon even when the card has
// left the hand meanwhile: every ghost and the pending request go, and no
// cost is shown for a card no longer known.
TEST_F(PlacementTest, AReplyAfterTheCardWasDeselectedStillClearsEveryGhost) {
    const auto card = std::make_shared<CardData>(900, 105, 1, 1, 0, 0, 0, 0);
    SetMana(4.5f);
    Manager()->setSelectedCardData(card);
    Drag(ScreenPointOf(*root, LineType::Middle, 1));
    ASSERT_TRUE(root->reservationUnitGhostInfo().hasUnits());
    // Stands for a request on its way to an answer, so that the test can see it removed. The card
    // is reserved as well, which leaves a ghost for the reply to clear.
    Manager()->AddRequestCardData(card->cardNo());
    ASSERT_FALSE(Manager()->IsSummonRequestAble());
    // Deselecting ahead of the reply is the point of the test: the clean-up has to work without a
    // selected card to go by.
    Manager()->setSelectedCardData(nullptr);
    root->UseCardAndDirection(Manager()->battleTimer().playTimeTicks());
    // The summon, reservation and waiting ghosts are checked alike, since the reply has to clear
    // all three and not just the one that was showing.
    for (const UnitGhostInfo* ghost :
         {&root->summonUnitGhostInfo(), &root->reservationUnitGhostInfo(), &root->summonWaitUnitGhostInfo()}) {
        EXPECT_FALSE(ghost->cardTableData());
        EXPECT_FALSE(ghost->hasUnits());
    }
    EXPECT_FALSE(root->reservationUnitCardData());
    EXPECT_FALSE(root->curSelectedTile());
    EXPECT_TRUE(Manager()->IsSummonRequestAble()) << "the pending request is removed";
    EXPECT_TRUE(ui->shownCosts.empty());
    EXPECT_TRUE(ui->progressSpawnTicks.empty());
}

// A new player's middle-line warning goes under the scene's first widget
// root, with the init table's count and time; a player past the tier gets none.
TEST_F(PlacementTest, TheMiddleLineWarningIsMadeUnderTheFirstWidgetRootForNewPlayers) {
    const TableInitTableData* row = TableInitTable::GetData(1);
    ASSERT_TRUE(row && row->middleLineWarningActivateLadderTier() > 0);
    const auto widgetRoots = engine::UIRoot::list();
    ASSERT_FALSE(widgetRoots.empty());
    // Loading the scene may have asked for a warning already, so the record is emptied and the
    // counts below begin at zero.
    ui->warningsCreated.clear();
    // The threshold itself is outside the range: one below it still gets the warning, and a user
    // exactly at it does not.
    StorageUser::instance().SetAvaliableSubStoryNo(row->middleLineWarningActivateLadderTier() - 1);
    // Naming the class calls the base version directly, past the single battle's own one, which
    // makes no warning for this scene's opponent.
    root->NormalBattleFieldRoot::SetSummonWarningPrefab(row);
    ASSERT_EQ(ui->warningsCreated.size(), 1u);
    EXPECT_EQ(std::get<0>(ui->warningsCreated[0]), &widgetRoots.front()->gameObject());
    EXPECT_EQ(std::get<1>(ui->warningsCreated[0]), row->middleLineWarningActivateMaxCount());
    EXPECT_EQ(std::get<2>(ui->warningsCreated[0]), row->middleLineWarningActivateTime());
    StorageUser::instance().SetAvaliableSubStoryNo(row->middleLineWarningActivateLadderTier());
    root->NormalBattleFieldRoot::SetSummonWarningPrefab(row);
    // The count is still 1 from the first call, so the second made none.
    EXPECT_EQ(ui->warningsCreated.size(), 1u);
}

// The scene's opponent opens the middle line only: there the single battle
// makes no middle-line warning, even for a new player.
TEST_F(PlacementTest, AMiddleLineOnlyBattleMakesNoMiddleLineWarning) {
    const TableInitTableData* row = TableInitTable::GetData(1);
    const TableTutorialAIData* opponent = root->currentSettingAITableData();
    ASSERT_TRUE(row && opponent);
    // A value below 1 means that the side line is not open. The test needs both closed, and so
    // checks the opponent's row before it relies on it.
    ASSERT_LT(opponent->topLine(), 1);
    ASSERT_LT(opponent->bottomLine(), 1);
    ui->warningsCreated.clear();
    StorageUser::instance().SetAvaliableSubStoryNo(row->middleLineWarningActivateLadderTier() - 1);
    root->SetSummonWarningPrefab(row);
    EXPECT_TRUE(ui->warningsCreated.empty());
    // The same row and the same user give a warning through the base version, so it is the closed
    // side lines and not the tier that kept it away above.
    root->NormalBattleFieldRoot::SetSummonWarningPrefab(row);
    EXPECT_EQ(ui->warningsCreated.size(), 1u) << "where a battle with its side lines makes one";
}

// While a tutorial step plays its own moves, a dragged card is not played.
TEST_F(PlacementTest, WhileATutorialStepPlaysADraggedCardIsNotPlayed) {
    auto tutorial = std::make_shared<testsupport::RecordingTutorialDriver>();
    tutorial->playing = true;
    // The driver is installed for the whole process, which is why the test puts null back at its
    // end.
    BattleTutorialDriver::Install(tutorial);
    SetMana(10);
    const auto card = HandCard(101);
    ASSERT_TRUE(card);
    Manager()->setSelectedCardData(card);
    const engine::Vec2 own = ScreenPointOf(*root, LineType::Middle, 1);
    Drag(own);
    EXPECT_EQ(Manager()->selectedCardData(), card);
    EXPECT_TRUE(Manager()->IsSummonRequestAble()) << "nothing was requested";
    tutorial->playing = false;
    // The same drop with the same card and mana, and with only the playing flag changed, so the
    // tutorial step is what held the card back before.
    Drag(own);
    EXPECT_FALSE(Manager()->selectedCardData()) << "without the step the card is used";
    BattleTutorialDriver::Install(nullptr);
}

TEST_F(PlacementTest, ASpellMarksTheEnemiesWithinItsWidenedStrikeRange) {
    const InGameTile& tile = Tile(LineType::Middle, 4);
    const int a = static_cast<int>(tile.gameObject().localPosition().x * 1000);
    auto inside = std::make_shared<StandingObject>(201, UnitSummonType::Unit, TeamDirection::TEAM_RIGHT, LineType::Middle, 4, 1);
    auto outside = std::make_shared<StandingObject>(202, UnitSummonType::Unit, TeamDirection::TEAM_RIGHT, LineType::Middle, 4, 1);
    auto ally = std::make_shared<StandingObject>(203, UnitSummonType::Unit, TeamDirection::TEAM_LEFT, LineType::Middle, 4, 1);
    // Exactly at the limit counts as inside and one thousandth further does not. The ally stands
    // on the tile itself, so nothing but its side can keep it out of the list.
    inside->At(a + 4350);  // (2 + 0.9) x 0.5 x 3,000
    outside->At(a + 4351);
    ally->At(a);
    for (const auto& object : {inside, outside, ally}) {
        manager->Put(object);
        root->RenderSummonObj(object, "Unit_Footman", {}, false);
    }
    root->CheckSummonUnitAttackRangeInTargetUnits(Card(109), tile);
    EXPECT_EQ(root->summonUnitAttackRangeInTargetList(), (std::vector<uint64_t>{201}));
    // The unit moves to just outside on the other side of the tile. The second call has to drop it
    // from the list as well as look for new targets, and it shows that the range ends on this side
    // too.
    inside->At(a - 4351);
    root->CheckSummonUnitAttackRangeInTargetUnits(Card(109), tile);
    EXPECT_TRUE(root->summonUnitAttackRangeInTargetList().empty()) << "a target that left the range is unmarked";
}

// The enemies marked while a card is dragged are unmarked once it is played:
// the frames after the drop, with the hand empty, still take the marks away.
TEST_F(PlacementTest, TheMarksOfADraggedCardGoOnceItIsPlayed) {
    OwnAllTiles();
    const InGameTile& tile = Tile(LineType::Middle, 4);
    auto enemy = std::make_shared<StandingObject>(201, UnitSummonType::Unit, TeamDirection::TEAM_RIGHT, LineType::Middle, 4, 1);
    // One unit away from the tile and well inside the spell's 4,350, so the enemy is sure to be
    // marked while the card is held.
    enemy->At(static_cast<int>(tile.gameObject().localPosition().x * 1000) + 1000);
    manager->Put(enemy);
    root->RenderSummonObj(enemy, "Unit_Footman", {}, false);
    SetMana(10);
    Manager()->setSelectedCardData(std::make_shared<CardData>(900, 109, 1, 1, 0, 0, 0, 0));
    const engine::Vec2 at = ScreenPointOf(*root, LineType::Middle, 4);
    engine().input().InjectTouch({0, at, engine::TouchPhase::Began});
    Step();
    // Checked before the release, as an empty list at the end would prove nothing if the enemy had
    // not been marked at all.
    ASSERT_EQ(root->summonUnitAttackRangeInTargetList(), (std::vector<uint64_t>{201})) << "marked while dragged";
    engine().input().InjectTouch({0, at, engine::TouchPhase::Ended});
    Step();
    ASSERT_FALSE(Manager()->selectedCardData()) << "played";
    // The card was played in the frame before. These frames run with an empty hand, and it is in
    // them that the marks have to go.
    Step();
    Step();
    EXPECT_TRUE(root->summonUnitAttackRangeInTargetList().empty());
    EXPECT_TRUE(root->enemiesAttackPossibleUnitList().empty());
}

TEST_F(PlacementTest, OfTwoEquallyNearFusableUnitsTheLowerSequenceGetsTheMark) {
    const InGameTile& tile = Tile(LineType::Middle, 4);
    const int a = static_cast<int>(tile.gameObject().localPosition().x * 1000);
    // Number 302 is made, put and drawn before 301 and stands just as far from the tile, 1,000 on
    // the other side. So a choice by order of arrival would give 302, and only the sequence number
    // can give 301.
    auto later = std::make_shared<StandingObject>(302, UnitSummonType::Unit, TeamDirection::TEAM_LEFT, LineType::Middle, 4, 1);
    auto earlier = std::make_shared<StandingObject>(301, UnitSummonType::Unit, TeamDirection::TEAM_LEFT, LineType::Middle, 4, 1);
    later->At(a - 1000);
    earlier->At(a + 1000);
    for (const auto& object : {later, earlier}) {
        manager->Put(object);
        root->RenderSummonObj(object, "Unit_Footman", {}, false);
    }
    root->CheckFusionPossibleMarkOnUnits(Card(102), tile);  // the archer fuses with footmen
    EXPECT_EQ(root->fusionPossibleUnitList(), (std::vector<uint64_t>{301}));
}

// The widget layer's camera drawing the middle half of the screen only.
class HalfWidthWidgetCameraTest : public PlacementTest {
protected:
    void SetUp() override {
        // Puts a viewport rect into the scene's text after the first orthographicSize of 1, so the
        // scene has to keep this spelling or the ASSERT_NE fails. The rect starts at a quarter of
        // the width and is half as wide as the screen.
        editBeforeLoad = [this] {
            const std::string path = dataDir().path() + "/scenes/SingleInGame.json";
            std::string scene;
            ASSERT_TRUE(engine::ReadFile(path, scene));
            const std::string camera = R"("orthographicSize": 1)";
            const size_t at = scene.find(camera);
            ASSERT_NE(at, std::string::npos);
            scene.insert(at + camera.size(), R"(, "rect": [0.25, 0, 0.5, 1])");
            dataDir().Write("scenes/SingleInGame.json", scene);
        };
        PlacementTest::SetUp();
    }
};

// The picking ratio is the widget camera's own pixels' against 16:9.
TEST_F(PlacementTest, ThePickingRatioIsTheWidgetCamerasAgainstSixteenByNine) {
    const engine::Screen& screen = engine::Engine::Current().screen();
    // A screen of 1920 by 1080 gives a ratio of 1; one of 4:3 gives 1.3333 / 1.7778, or 0.75.
    EXPECT_NEAR(root->pickingRatio(), static_cast<float>(screen.width()) / screen.height() / 1.7777778f, 1e-5f);
}

TEST_F(HalfWidthWidgetCameraTest, ThePickingRatioIsTheWidgetCamerasAgainstSixteenByNine) {
    const engine::Screen& screen = engine::Engine::Current().screen();
    // The camera has half the screen's width in pixels and its full height, so the ratio is half
    // of what the whole screen would give: 0.5 on a screen of 16:9.
    EXPECT_NEAR(root->pickingRatio(), 0.5f * screen.width() / screen.height() / 1.7777778f, 1e-5f);
}

// A field root whose layout carries no picker.
class FieldWithoutAPickerTest : public PlacementTest {
protected:
    void SetUp() override {
        editBeforeLoad = [this] {
            // Replaces the field's layout with a root that carries the field component alone. The
            // field is still set up from it, but no picker is there to turn a touch into a tile.
            dataDir().Write("scenes/SingleInGameField.json", R"({"name": "BattleField",
                "components": [{"type": "SingleBattleFieldRoot", "aiTableNo": 1}]})");
        };
        PlacementTest::SetUp();
    }
};

TEST_F(FieldWithoutAPickerTest, TheFieldSaysSoAndTakesNoTouch) {
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "[NormalBattleFieldRoot] BattleFieldInitialize, the root has no picker"));
    EXPECT_FALSE(root->gameObject().GetComponent<ObjectPicker>());
    // Tiles, mana and a card from the hand are all in order for a summon, so the missing picker is
    // the one thing left that can stop it.
    OwnAllTiles();
    SetMana(10);
    Manager()->setSelectedCardData(HandCard(101));
    Drag(ScreenPointOf(*root, LineType::Middle, 2));
    EXPECT_FALSE(root->summonUnitGhostInfo().hasUnits());
    EXPECT_FALSE(root->curSelectedTile());
    EXPECT_TRUE(ui->shownCosts.empty());
}

class ShortLinePlacementTest : public PlacementTest {
protected:
    void SetUp() override {
        // Column tileCount1 sets the top line, as the assertion in the test shows. Five tiles are
        // few enough for a single building's span to run past both ends.
        editBeforeLoad = [this] { EditSheetCell("tabledata/250_BattleRule", 1, "tileCount1", "5"); };
        PlacementTest::SetUp();
    }
};

TEST_F(ShortLinePlacementTest, AFootprintSpanningTheWholeShortLineBlocksNothing) {
    ASSERT_EQ(StageManager::instance().GetTileCount(LineType::Top), 5);
    OwnAllTiles();
    // An own building on tile 2 spans -1 to 5, while the line has tiles 0 to 4, so neither end of
    // the span lies on a tile. The same building on the line of 9 tiles does block, since there
    // its end at 5 is on the line.
    manager->Put(std::make_shared<StandingObject>(101, UnitSummonType::Building, TeamDirection::TEAM_LEFT, LineType::Top, 2));
    EXPECT_TRUE(root->CheckBuildingSummonTile(Tile(LineType::Top, 2))) << "its span -1 to 5 covers the line";
}

}  // namespace

namespace {

// Gives null both when the object has no view and when its view is not an object's, such as a
// spell's area view.
KrovObjControllerBase* ViewOf(uint64_t seq) {
    return dynamic_cast<KrovObjControllerBase*>(FieldSummonObjManager::instance()->GetSummonObj(seq));
}
// A missing view or mark counts as not shown, so a false result alone does not prove that a mark
// was taken away.
bool MarkShown(uint64_t seq) {
    const KrovObjControllerBase* view = ViewOf(seq);
    return view && view->attackPossibleMark() && view->attackPossibleMark()->activeSelf();
}
// Looks at whether the blink is on and not at its colour.
bool BlinksRed(uint64_t seq) {
    const KrovObjControllerBase* view = ViewOf(seq);
    return view && view->directingController() && view->directingController()->isBlinkOn();
}

// An enemy that could attack the card at the tile and reach it shows its
// attack mark and blinks red; once that no longer holds, both stop.
TEST_F(PlacementTest, EnemiesThatCouldAttackTheCardAtTheTileAreMarkedAndBlinkRed) {
    const InGameTile& tile = Tile(LineType::Middle, 4);
    const int a = static_cast<int>(tile.gameObject().localPosition().x * 1000);
    // The defaults describe an enemy unit that is in reach, 1,000 from the tile on its line, and a
    // case changes what its name says. The footman is marked although its attack reach of 800
    // falls short of 1,000: the tracking reach of 2,000 sets the distance, while an attack reach
    // of 0 rules the enemy out altogether.
    struct Case {
        const char* name;
        int card, enemyUnit;
        UnitSummonType enemyType = UnitSummonType::Unit;
        TeamDirection side = TeamDirection::TEAM_RIGHT;
        LineType line = LineType::Middle;
        int offset = 1000, attackMaxReach = 800, trackingReach = 2000;
        UnitState state = UnitState::Idle;
        bool marked = false;
    };
    const Case cases[] = {
        {.name = "a footman in reach", .card = 101, .enemyUnit = 1, .marked = true},
        {.name = "behind the tile", .card = 101, .enemyUnit = 1, .offset = -1000, .marked = true},
        {.name = "at its tracking reach", .card = 101, .enemyUnit = 1, .offset = 2000, .marked = true},
        {.name = "past its tracking reach", .card = 101, .enemyUnit = 1, .offset = 2001},
        {.name = "no attack reach", .card = 101, .enemyUnit = 1, .attackMaxReach = 0},
        {.name = "on another line", .card = 101, .enemyUnit = 1, .line = LineType::Top},
        {.name = "the player's own", .card = 101, .enemyUnit = 1, .side = TeamDirection::TEAM_LEFT},
        {.name = "about to be summoned", .card = 101, .enemyUnit = 1, .state = UnitState::PreSummoning},
        {.name = "on its way off", .card = 101, .enemyUnit = 1, .state = UnitState::Dead},
        {.name = "a spell of the enemy's", .card = 101, .enemyUnit = 1, .enemyType = UnitSummonType::Spell},
        {.name = "a ground attacker under a flier", .card = 104, .enemyUnit = 1},
        {.name = "an attacker of buildings only, a unit card", .card = 101, .enemyUnit = 5},
        {.name = "an attacker of buildings only, a building card", .card = 107, .enemyUnit = 5, .marked = true},
        {.name = "a building card over the line below", .card = 107, .enemyUnit = 1, .line = LineType::Bottom,
         .marked = true},
        {.name = "a building card under the line above", .card = 107, .enemyUnit = 1, .line = LineType::Top},
        {.name = "a spell card", .card = 109, .enemyUnit = 1},
    };
    uint64_t seq = 500;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto object = std::make_shared<StandingObject>(++seq, c.enemyType, c.side, c.line, 4, c.enemyUnit);
        object->At(a + c.offset);
        object->Reaches(c.attackMaxReach, c.trackingReach);
        object->SetState(c.state);
        manager->Put(object);
        // Marks and the blink belong to the view, so the object needs one. Without it the enemy
        // would be passed over with a warning instead.
        root->RenderSummonObj(object, "Unit_Footman", {}, false);
        root->CheckEnemiesAttackPossibleMarkOnUnits(Card(c.card), tile);
        // The list has to hold exactly this object. Since each case has a number of its own, a
        // mark left over from an earlier case would show up here.
        EXPECT_EQ(root->enemiesAttackPossibleUnitList(), c.marked ? std::vector<uint64_t>{seq} : std::vector<uint64_t>{});
        EXPECT_EQ(MarkShown(seq), c.marked);
        EXPECT_EQ(BlinksRed(seq), c.marked);
        if (c.marked) {
            root->CheckEnemiesAttackPossibleMarkOnUnits(Card(c.card), tile);
            EXPECT_EQ(root->enemiesAttackPossibleUnitList().size(), 1u) << "listed once";
            // One short of the distance, whatever side the enemy is on: an offset of -1000 gives a
            // reach of 999. Nothing else about the object changes.
            object->Reaches(c.attackMaxReach, std::abs(c.offset) - 1);
            root->CheckEnemiesAttackPossibleMarkOnUnits(Card(c.card), tile);
            EXPECT_TRUE(root->enemiesAttackPossibleUnitList().empty()) << "out of its reach";
            EXPECT_FALSE(MarkShown(seq));
            EXPECT_FALSE(BlinksRed(seq));
        }
        manager->Take(seq);
    }
    // Every object above had a view, so neither of the two warnings about a missing one may have
    // come up.
    EXPECT_FALSE(log.Contains(engine::LogLevel::Warning, "CheckEnemiesAttackPosibleMarkOnUnits"));
}

// An enemy in reach without a view is passed over with a warning; a marked
// one whose view has gone is unlisted with another.
TEST_F(PlacementTest, EnemiesWithoutAViewAreWarnedOf) {
    const InGameTile& tile = Tile(LineType::Middle, 4);
    const int a = static_cast<int>(tile.gameObject().localPosition().x * 1000);
    auto unseen = std::make_shared<StandingObject>(601, UnitSummonType::Unit, TeamDirection::TEAM_RIGHT, LineType::Middle, 4, 1);
    unseen->At(a + 1000);
    unseen->Reaches(800, 2000);
    // Put into the unit list without a RenderSummonObj call, so the field knows the object but has
    // no view for it.
    manager->Put(unseen);
    root->CheckEnemiesAttackPossibleMarkOnUnits(Card(101), tile);
    EXPECT_TRUE(root->enemiesAttackPossibleUnitList().empty());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning,
                             "[NormalBattleField] isAttackable. CheckEnemiesAttackPosibleMarkOnUnits, attackerController is null."));
    manager->Take(601);

    auto marked = std::make_shared<StandingObject>(602, UnitSummonType::Unit, TeamDirection::TEAM_RIGHT, LineType::Middle, 4, 1);
    marked->At(a + 1000);
    marked->Reaches(800, 2000);
    manager->Put(marked);
    root->RenderSummonObj(marked, "Unit_Footman", {}, false);
    root->CheckEnemiesAttackPossibleMarkOnUnits(Card(101), tile);
    ASSERT_EQ(root->enemiesAttackPossibleUnitList(), (std::vector<uint64_t>{602}));
    // The view goes while the object stays on the field and in the list of marked ones. A reach of
    // 0 then sends it down the path that unmarks, where the view is missing again but the number
    // still has to leave the list.
    FieldSummonObjManager::instance()->RemoveSummonObj(ViewOf(602));
    marked->Reaches(0, 0);
    root->CheckEnemiesAttackPossibleMarkOnUnits(Card(101), tile);
    EXPECT_TRUE(root->enemiesAttackPossibleUnitList().empty());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning,
                             "[NormalBattleField] !isAttackable. CheckEnemiesAttackPosibleMarkOnUnits, attackerController is null."));
}


// The highlight of the tiles follows the selected card's kind: units on the
// player's tiles but the ends, buildings on the free building tiles whose two
// unit tiles are the player's, spells anywhere; other kinds change nothing.
TEST_F(PlacementTest, TheTilesAreHighlightedByTheSelectedCardsKind) {
    OwnAllTiles();
    // One enemy tile in the middle of the line tells the kinds of card apart: a unit card is
    // refused on it and a spell is not.
    Tile(LineType::Middle, 5).SetTileChangedResult(TeamDirection::TEAM_RIGHT, false);
    const auto& buildingRows = root->buildingTileListInLine();
    // Looks at the building tiles on all rows, as lighting the unit tiles must leave these dark.
    auto buildingTilesOff = [&] {
        for (const auto& [line, tiles] : buildingRows)
            for (const auto& tile : tiles)
                if (Highlight(*tile) != Lit::Off) return false;
        return true;
    };
    struct Expected {
        LineType line;
        int tileNo;
        Lit lit;
    };
    auto expect = [&](const char* what, std::initializer_list<Expected> tiles) {
        for (const Expected& e : tiles)
            EXPECT_EQ(Highlight(Tile(e.line, e.tileNo)), e.lit) << what << ": " << EnumName(e.line) << " " << e.tileNo;
    };

    Manager()->setSelectedCardData(std::make_shared<CardData>(900, 101, 1, 1, 0, 0, 0, 0));
    root->CheckSetSummonTileDirecting();
    // The ends depend on the length of the line: the middle line ends at tile 10 and the top line
    // at tile 8, so both are refused although the player owns them.
    expect("unit", {{LineType::Middle, 0, Lit::Refused}, {LineType::Middle, 1, Lit::Allowed},
                    {LineType::Middle, 5, Lit::Refused}, {LineType::Middle, 9, Lit::Allowed},
                    {LineType::Middle, 10, Lit::Refused}, {LineType::Top, 8, Lit::Refused},
                    {LineType::Bottom, 4, Lit::Allowed}});
    EXPECT_TRUE(buildingTilesOff());
    // A card placed anywhere may go on the other side's tiles, still not on the ends.
    root->CheckSetSummonTileDirectingUnitSummonTypeToUnit(Card(109));
    expect("anywhere", {{LineType::Middle, 0, Lit::Refused}, {LineType::Middle, 5, Lit::Allowed}});

    Manager()->setSelectedCardData(std::make_shared<CardData>(901, 109, 1, 1, 0, 0, 0, 0));
    root->CheckSetSummonTileDirecting();
    expect("spell", {{LineType::Middle, 0, Lit::Allowed}, {LineType::Middle, 5, Lit::Allowed},
                     {LineType::Middle, 10, Lit::Allowed}, {LineType::Top, 8, Lit::Allowed}});
    EXPECT_TRUE(buildingTilesOff());

    // Buildings: an own one on the top row blocks 3 to 6 of it, an enemy one
    // on the middle row 4 to 7; the unit tiles go dark.
    OwnAllTiles();
    // Both buildings stand on tile 5, but the blocked stretch shifts by one with the side: for the
    // own one building tiles 2 and 7 stay allowed, for the enemy's 3 and 8. The middle tile was
    // given back to the player first, so the buildings alone cause the refusals.
    manager->Put(std::make_shared<StandingObject>(701, UnitSummonType::Building, TeamDirection::TEAM_LEFT, LineType::Top, 5));
    manager->Put(std::make_shared<StandingObject>(702, UnitSummonType::Building, TeamDirection::TEAM_RIGHT, LineType::Middle, 5));
    Manager()->setSelectedCardData(std::make_shared<CardData>(902, 107, 1, 1, 0, 0, 0, 0));
    root->CheckSetSummonTileDirecting();
    expect("building", {{LineType::Middle, 1, Lit::Off}, {LineType::Middle, 5, Lit::Off}});
    struct RowCase {
        LineType row;
        int tileNo;
        Lit lit;
    };
    // Pairs from both edges of each blocked stretch, the last allowed tile beside the first
    // refused one, so an error of one tile in either direction shows.
    for (const RowCase& c : {RowCase{LineType::Top, 2, Lit::Allowed}, RowCase{LineType::Top, 3, Lit::Refused},
                             RowCase{LineType::Top, 6, Lit::Refused}, RowCase{LineType::Top, 7, Lit::Allowed},
                             RowCase{LineType::Middle, 3, Lit::Allowed}, RowCase{LineType::Middle, 4, Lit::Refused},
                             RowCase{LineType::Middle, 7, Lit::Refused}, RowCase{LineType::Middle, 8, Lit::Allowed}})
        EXPECT_EQ(Highlight(*buildingRows.at(c.row)[static_cast<size_t>(c.tileNo)]), c.lit)
            << "building row " << EnumName(c.row) << " " << c.tileNo;

    // A guardian card highlights nothing: the last highlight stays.
    Manager()->setSelectedCardData(std::make_shared<CardData>(903, 115, 1, 1, 0, 0, 0, 0));
    // Tile 2 was allowed by the building card before, and it is still lit after this call. So the
    // call does not clear old highlights for a kind it does not handle; SummonTileDirectingClear
    // has to be called for that.
    root->CheckSetSummonTileDirecting();
    EXPECT_EQ(Highlight(*buildingRows.at(LineType::Top)[2]), Lit::Allowed);

    root->SummonTileDirectingClear();
    EXPECT_TRUE(buildingTilesOff());
    for (const auto& [line, tiles] : root->tileListInLine())
        for (const auto& tile : tiles) EXPECT_EQ(Highlight(*tile), Lit::Off) << EnumName(line) << " " << tile->tileNo();
}

// A finger holding a card over the field lights the tiles, and they stay lit
// after a refused drop, while the card stays in hand; the summon puts them out.
TEST_F(PlacementTest, AHeldCardLightsTheTilesUntilItIsSummoned) {
    OwnAllTiles();
    SetMana(10);
    Manager()->setSelectedCardData(HandCard(101));
    // Tile 10 is the end of the middle line, so the drop is refused whatever the mana is and the
    // card stays in the hand with the tiles lit.
    Drag(ScreenPointOf(*root, LineType::Middle, 10));
    EXPECT_EQ(Highlight(Tile(LineType::Middle, 1)), Lit::Allowed);
    EXPECT_EQ(Highlight(Tile(LineType::Middle, 10)), Lit::Refused);
    ASSERT_TRUE(Manager()->selectedCardData()) << "refused";
    Drag(ScreenPointOf(*root, LineType::Middle, 1));
    ASSERT_FALSE(Manager()->selectedCardData()) << "summoned";
    // The highlights are looked at after one more frame with an empty hand.
    Step();
    EXPECT_EQ(Highlight(Tile(LineType::Middle, 1)), Lit::Off);
    EXPECT_EQ(Highlight(Tile(LineType::Middle, 10)), Lit::Off);
}

// Cards whose summon marks what lies in their range (the shipped ones are
// spells), a target that attacks buildings only besides units, and a card
// without units.
class MarkRulesTest : public PlacementTest {
protected:
    void SetUp() override {
        editBeforeLoad = [this] {
            for (int card : {101, 107, 240}) {
                // Gives a unit, a building and a Zephrane card a range to mark, 2 being the value
                // that the distances in the range test are worked out from.
                EditSheetCell("tabledata/51_Card", card, "summonRangeActivateType", "1");
                EditSheetCell("tabledata/51_Card", card, "summonRangeValue", "2");
            }
            // The 0 is read as a kind of NONE and stays in the list as a third entry. It lets a
            // test show that such an entry does not make a target of kind NONE attackable.
            EditSheetCell("tabledata/110_Unit", 5, "attackPossibleSummonType3", "0");  // buildings, camps and 0
            // A link of -1 leaves the card without units, so its list of units is empty. Code that
            // takes the first entry must not be given this card.
            EditSheetCell("tabledata/51_Card", 248, "unitLink1", "-1");
        };
        PlacementTest::SetUp();
    }
};

TEST_F(MarkRulesTest, WhatTheCardCouldAttackFollowsHeightKindAndLine) {
    ASSERT_EQ(TableUnit::GetData(5)->attackPossibleSummonTypeList(),
              (std::vector<UnitSummonType>{UnitSummonType::Building, UnitSummonType::Camp, UnitSummonType::NONE}));
    // The lines carry most of the rules. A unit card reaches its own line, a guardian card also
    // the lines next to it, and a building card its own line and the one below. A building as
    // target can also be hit from the line below its own, so one on the top line is within reach
    // of a unit card on the middle line.
    struct Case {
        const char* name;
        int card;
        LineType cardLine;
        UnitSummonType targetType;
        int targetUnit;
        LineType targetLine;
        bool attackable;
    };
    const auto unit = UnitSummonType::Unit, building = UnitSummonType::Building;
    const auto top = LineType::Top, middle = LineType::Middle, bottom = LineType::Bottom;
    const Case cases[] = {
        {"a unit card, a unit on its line", 101, middle, unit, 1, middle, true},
        {"a unit card, a unit on the line above", 101, middle, unit, 1, top, false},
        {"a ground attacker, a flier", 101, middle, unit, 4, middle, false},
        {"an attacker of any height, a flier", 102, middle, unit, 4, middle, true},
        {"a ground attacker, a target without a unit row", 101, middle, unit, 0, middle, false},
        {"an attacker of any height, a target without a unit row", 102, middle, unit, 0, middle, true},
        {"a building on the card's line", 101, middle, building, 7, middle, true},
        {"a building on the line above", 101, middle, building, 7, top, true},
        {"a building on the line below", 101, middle, building, 7, bottom, false},
        {"a guardian card, the line above", 115, middle, unit, 1, top, true},
        {"a guardian card, the line below", 115, middle, unit, 1, bottom, true},
        {"a guardian card, two lines away", 115, top, unit, 1, bottom, false},
        {"a building card, its line", 107, top, unit, 1, top, true},
        {"a building card, the line below", 107, top, unit, 1, middle, true},
        {"a building card, two lines below", 107, top, unit, 1, bottom, false},
        {"a building card, the line above", 107, middle, unit, 1, top, false},
        {"a list of buildings and camps, a unit", 105, middle, unit, 1, middle, false},
        {"a list of buildings and camps, a building", 105, middle, building, 7, middle, true},
        {"a list whose 0 entry names no kind", 105, middle, UnitSummonType::NONE, 1, middle, false},
    };
    // The target is made for the case alone and not put on the field: the rule is a static
    // function that works from its arguments.
    for (const Case& c : cases) {
        const StandingObject target(800, c.targetType, TeamDirection::TEAM_RIGHT, c.targetLine, 4, c.targetUnit);
        const TableCardData& card = Card(c.card);
        // Takes the card's first unit as the attacker, so the cards in the table above must all
        // have one.
        const TableUnitData* row = TableUnit::GetData(card.unitLinkList().front());
        EXPECT_EQ(NormalBattleFieldRoot::IsAttackableTargetFromTarget(&card, row, c.cardLine, &target), c.attackable)
            << c.name;
    }
    const StandingObject target(800, UnitSummonType::Unit, TeamDirection::TEAM_RIGHT, LineType::Middle, 4, 1);
    // A missing unit row or a missing target gives false instead of being read.
    EXPECT_FALSE(NormalBattleFieldRoot::IsAttackableTargetFromTarget(&Card(101), nullptr, LineType::Middle, &target));
    EXPECT_FALSE(
        NormalBattleFieldRoot::IsAttackableTargetFromTarget(&Card(101), TableUnit::GetData(1), LineType::Middle, nullptr));
}

TEST_F(MarkRulesTest, WhatCouldAttackTheCardFollowsHeightKindAndLine) {
    // The same rules from the other side, with the object as attacker and the card as target.
    // Lines again count from the one that attacks: a building reaches the line below it, and a
    // building card on the line above can be hit because it also covers the attacker's line.
    struct Case {
        const char* name;
        UnitSummonType attackerType;
        int attackerUnit;
        LineType attackerLine;
        int card;
        LineType cardLine;
        bool attackable;
    };
    const auto unit = UnitSummonType::Unit, building = UnitSummonType::Building, guardian = UnitSummonType::Guardian;
    const auto top = LineType::Top, middle = LineType::Middle, bottom = LineType::Bottom;
    const Case cases[] = {
        {"a unit, a unit card on its line", unit, 1, middle, 101, middle, true},
        {"a unit, a unit card on the line above", unit, 1, middle, 101, top, false},
        {"a ground attacker, a flying card", unit, 1, middle, 104, middle, false},
        {"an attacker of any height, a flying card", unit, 2, middle, 104, middle, true},
        {"an attacker without a unit row", unit, 0, middle, 101, middle, false},
        {"a guardian, the line above", guardian, 15, middle, 101, top, true},
        {"a guardian, the line below", guardian, 15, middle, 101, bottom, true},
        {"a guardian, two lines away", guardian, 15, top, 101, bottom, false},
        {"a building, its line", building, 7, top, 101, top, true},
        {"a building, the line below", building, 7, top, 101, middle, true},
        {"a building, two lines below", building, 7, top, 101, bottom, false},
        {"a building, the line above", building, 7, middle, 101, top, false},
        {"a unit, a building card on its line", unit, 1, middle, 107, middle, true},
        {"a unit, a building card on the line above", unit, 1, middle, 107, top, true},
        {"a unit, a building card on the line below", unit, 1, middle, 107, bottom, false},
        {"a list of buildings and camps, a unit card", unit, 5, middle, 101, middle, false},
        {"a list of buildings and camps, a building card", unit, 5, middle, 107, middle, true},
    };
    // An attacker without a unit row is refused outright. That differs from the test above, where
    // a target without a row can still be attacked by one that reaches any height.
    for (const Case& c : cases) {
        const StandingObject attacker(800, c.attackerType, TeamDirection::TEAM_RIGHT, c.attackerLine, 4, c.attackerUnit);
        const TableCardData& card = Card(c.card);
        const TableUnitData* row = TableUnit::GetData(card.unitLinkList().front());
        EXPECT_EQ(NormalBattleFieldRoot::IsAttackableTargetFromAttacker(&attacker, &card, row, c.cardLine), c.attackable)
            << c.name;
    }
    const StandingObject attacker(800, UnitSummonType::Unit, TeamDirection::TEAM_RIGHT, LineType::Middle, 4, 1);
    // The checks on the card's unit row and on the attacker are tried apart, each with the other
    // argument valid.
    EXPECT_FALSE(NormalBattleFieldRoot::IsAttackableTargetFromAttacker(&attacker, &Card(101), nullptr, LineType::Middle));
    EXPECT_FALSE(
        NormalBattleFieldRoot::IsAttackableTargetFromAttacker(nullptr, &Card(101), TableUnit::GetData(1), LineType::Middle));
}

// Range value 2 on tiles of 3,000: a unit card reaches 3,000 either way, a
// building card as far from a point half a tile behind the tile, a
// Zephrane 6,000 ahead and anything behind; a wide target counts from its edges.
TEST_F(MarkRulesTest, UnitBuildingAndZephraneCardsMarkWhatLiesInTheirRange) {
    // The offsets below are worked out for tiles of this size; half a tile is 1,500.
    ASSERT_EQ(StageManager::instance().convertTileSize(), 3000);
    ASSERT_EQ(TableUnit::GetData(Card(240).unitLinkList().front())->createType(), UnitCreateType::BuildingZephrane);
    const InGameTile& tile = Tile(LineType::Middle, 4);
    const int a = static_cast<int>(tile.gameObject().localPosition().x * 1000);
    struct Case {
        // For a point target the building card's limits are 3,000 either side of -1,500, so 1,500
        // and -4,500, and the Zephrane's limit ahead is 6,000 - 1,500 = 4,500. For a target with a
        // hit range of 500 they are 3,500 either way and 6,500, so its near edge may be 3,000 or
        // 6,000 from the tile itself.
        int card, offset, hitRange;
        bool inRange;
        TeamDirection side = TeamDirection::TEAM_RIGHT;
    };
    const Case cases[] = {
        {101, 3000, 0, true},    {101, 3001, 0, false},   {101, -3000, 0, true},  {101, -3001, 0, false},
        {101, 3500, 500, true},  {101, 3501, 500, false}, {101, -3500, 500, true}, {101, -3501, 500, false},
        {101, 0, 0, false, TeamDirection::TEAM_LEFT},  // the card marks enemies only
        {107, 1500, 0, true},    {107, 1501, 0, false},   {107, -4500, 0, true},  {107, -4501, 0, false},
        {107, 3500, 500, true},  {107, 3501, 500, false}, {107, -3500, 500, true}, {107, -3501, 500, false},
        {240, 4500, 0, true},    {240, 4501, 0, false},   {240, -90000, 0, true},
        {240, 6500, 500, true},  {240, 6501, 500, false}, {240, -90000, 500, true},
    };
    uint64_t seq = 900;
    for (const Case& c : cases) {
        auto object = std::make_shared<StandingObject>(++seq, UnitSummonType::Unit, c.side, LineType::Middle, 4, 1);
        object->At(a + c.offset, c.hitRange);
        manager->Put(object);
        root->RenderSummonObj(object, "Unit_Footman", {}, false);
        root->CheckSummonUnitAttackRangeInTargetUnits(Card(c.card), tile);
        // The card, offset and width go into the message because the cases have no names; seq
        // alone would not say which one failed.
        EXPECT_EQ(root->summonUnitAttackRangeInTargetList(), c.inRange ? std::vector<uint64_t>{seq} : std::vector<uint64_t>{})
            << "card " << c.card << " at " << c.offset << " wide " << c.hitRange;
        // Emptied while the object is still on the field, so the next case starts without this
        // one's entry.
        root->ResetSummonUnitAttackRangeInTargetList();
        manager->Take(seq);
    }
}

// A card that can choose no unit to fuse with (here: one without units)
// still takes away the mark an earlier card left.
TEST_F(MarkRulesTest, ACardWithoutUnitsClearsTheFusionMarkOfTheCardBefore) {
    ASSERT_TRUE(Card(248).unitLinkList().empty());
    const InGameTile& tile = Tile(LineType::Middle, 4);
    // An own footman one unit from the tile, which card 102 can fuse with. It gives the test a
    // real mark to take away.
    auto footman = std::make_shared<StandingObject>(951, UnitSummonType::Unit, TeamDirection::TEAM_LEFT, LineType::Middle, 4, 1);
    footman->At(static_cast<int>(tile.gameObject().localPosition().x * 1000) + 1000);
    manager->Put(footman);
    root->RenderSummonObj(footman, "Unit_Footman", {}, false);
    root->CheckFusionPossibleMarkOnUnits(Card(102), tile);
    ASSERT_EQ(root->fusionPossibleUnitList(), (std::vector<uint64_t>{951}));
    // The mark is kept in a pointer before it is taken away, so the same object can be looked at
    // afterwards when the list no longer names the unit.
    const engine::GameObject* mark = ViewOf(951)->fusionPossibleMark();
    ASSERT_TRUE(mark && mark->activeSelf());
    root->CheckFusionPossibleMarkOnUnits(Card(248), tile);
    Step();
    EXPECT_TRUE(root->fusionPossibleUnitList().empty());
    EXPECT_FALSE(mark->activeSelf());
}

// Lines of 12 tiles show both ends of a standing building's footprint.
class LongLinePlacementTest : public PlacementTest {
protected:
    void SetUp() override {
        editBeforeLoad = [this] {
            // On the usual top line of 9 tiles an enemy building on tile 5 blocks up to 9, which
            // is already past the line's last tile, so its end could not be seen there.
            EditSheetCell("tabledata/250_BattleRule", 1, "tileCount1", "12");
            EditSheetCell("tabledata/250_BattleRule", 1, "tileCount2", "12");
        };
        PlacementTest::SetUp();
    }
};

TEST_F(LongLinePlacementTest, AStandingBuildingsFootprintEndsWhereItsSideSays) {
    ASSERT_EQ(StageManager::instance().GetTileCount(LineType::Top), 12);
    OwnAllTiles();
    struct Case {
        TeamDirection side;
        int blocked, free;
    };
    uint64_t seq = 960;
    // From tile 5 the own building's span ends at 5 + 3 = 8 and the enemy's at 5 + 4 = 9. The tile
    // after each must be free.
    for (const Case& c : {Case{TeamDirection::TEAM_LEFT, 8, 9}, Case{TeamDirection::TEAM_RIGHT, 9, 10}}) {
        manager->Put(std::make_shared<StandingObject>(++seq, UnitSummonType::Building, c.side, LineType::Top, 5));
        EXPECT_FALSE(root->CheckBuildingSummonTile(Tile(LineType::Top, c.blocked))) << EnumName(c.side);
        EXPECT_TRUE(root->CheckBuildingSummonTile(Tile(LineType::Top, c.free))) << EnumName(c.side);
        manager->Take(seq);
    }
}

// A card that names a unit row the table lacks: the ghost shows the units it
// can, each at its own formation place, instead of reading a missing row.
class MissingUnitGhostTest : public PlacementTest {
protected:
    void SetUp() override {
        editBeforeLoad = [this] {
            // The unknown unit sits between two known ones, so the test can see whether the unit
            // after the gap keeps its own place or moves up into the empty one.
            EditSheetCell("tabledata/51_Card", 236, "unitLink1", "6");
            EditSheetCell("tabledata/51_Card", 236, "unitLink2", "99999");
            EditSheetCell("tabledata/51_Card", 236, "unitLink3", "6");
            // and one whose second unit has no view to show
            EditSheetCell("tabledata/51_Card", 234, "unitLink1", "6");
            EditSheetCell("tabledata/51_Card", 234, "unitLink2", "50");
            EditSheetCell("tabledata/51_Card", 234, "unitLink3", "6");
            // Here the unit row exists but names a resource that has no view, so the failure comes
            // later than with a missing row: when the pool is asked for the view.
            EditSheetCell("tabledata/110_Unit", 50, "resourceName", "Unit_Nowhere");
        };
        PlacementTest::SetUp();
    }
};

TEST_F(MissingUnitGhostTest, AUnitRowTheTableLacksIsSkippedAndTheOthersKeepTheirPlaces) {
    ASSERT_EQ(Card(236).unitLinkList().size(), 3u);
    UnitGhostInfo ghost;
    ghost.Initialize(root->progressUIRoot(), false);
    ghost.SetUnit(CardData(900, 236, 1, 1, 0, 0, 0, 0));
    ghost.CreateUnits();
    ASSERT_EQ(ghost.unitList().size(), 2u);
    // The row's offsets are 0, -0.25 and 0.25. The second unit is left out together with its
    // -0.25, so the list has two entries, and its second one stands at 0.25.
    const float expectedX[] = {0, 0.25f};  // entries 0 and 2 of formation row 3
    for (size_t i = 0; i < 2; ++i) {
        ASSERT_TRUE(ghost.unitList()[i]) << i;
        EXPECT_NEAR(ghost.unitList()[i]->gameObject().localPosition().x, expectedX[i], 1e-4f) << i;
    }
}

// A unit whose view the pool cannot make: the ghost stops there and shows
// the units made before it, not those after.
TEST_F(MissingUnitGhostTest, AViewThePoolCannotMakeEndsTheGhostsUnits) {
    ASSERT_EQ(Card(234).unitLinkList().size(), 3u);
    UnitGhostInfo ghost;
    ghost.Initialize(root->progressUIRoot(), false);
    ghost.SetUnit(CardData(900, 234, 1, 1, 0, 0, 0, 0));
    ghost.CreateUnits();
    // Of the three units the first is made and the second fails, and the third is not tried
    // although its row is in order. That is unlike a missing unit row, which is skipped while the
    // rest go on.
    ASSERT_EQ(ghost.unitList().size(), 1u);
    ASSERT_TRUE(ghost.unitList().front());
    EXPECT_NEAR(ghost.unitList().front()->gameObject().localPosition().x, 0, 1e-4f) << "entry 0 of formation row 3";
}

// A card that leaves the hand while the finger still holds its ghost lets the
// ghost's views go back to the pool. A field object may take one of them
// next; the card's next ghost must not take that object's marks with it.
TEST_F(PlacementTest, AGhostsViewsLeaveItsMarksOnceTheCardLeavesTheHand) {
    SetMana(10);
    const engine::Vec2 own = ScreenPointOf(*root, LineType::Middle, 1);
    Manager()->setSelectedCardData(HandCard(101));
    engine().input().InjectTouch({0, own, engine::TouchPhase::Began});
    Step();
    ASSERT_EQ(root->summonUnitGhostInfo().unitList().size(), 1u);
    // Kept to compare with later: after the clearing the ghost no longer holds this view, and the
    // address is what shows that the enemy was given the same one.
    const DirectingController* ghostView = root->summonUnitGhostInfo().unitList().front().get();
    Manager()->setSelectedCardData(nullptr);
    // The finger is still down. In this frame the field sees the empty hand and lets the ghost's
    // views go.
    Step();
    ASSERT_FALSE(root->summonUnitGhostInfo().hasUnits());

    auto enemy = std::make_shared<StandingObject>(601, UnitSummonType::Unit, TeamDirection::TEAM_RIGHT, LineType::Middle, 4, 1);
    manager->Put(enemy);
    root->RenderSummonObj(enemy, "Unit_Footman", {}, false);
    KrovObjControllerBase* view = ViewOf(601);
    ASSERT_TRUE(view && view->directingController() == ghostView) << "the object took the ghost's former view";
    ASSERT_TRUE(view->attackPossibleMark());
    // Set by hand so that there is a mark to lose. A ghost that still held on to its old view
    // would hide the mark when it shows its units again.
    view->SetActiveAttackPossibleMark(true);

    Manager()->setSelectedCardData(HandCard(101));
    // Several frames with the finger down, so that both making the ghost and updating it
    // afterwards get their chance to touch the enemy's view.
    for (int frame = 0; frame < 3; ++frame) {
        engine().input().InjectTouch({0, own, engine::TouchPhase::Moved});
        Step();
    }
    ASSERT_TRUE(root->summonUnitGhostInfo().hasUnits()) << "the card's ghost again";
    EXPECT_TRUE(MarkShown(601)) << "the object keeps its mark";
    // Lifts the finger, so that the touch does not stay open when the test ends.
    engine().input().InjectTouch({0, own, engine::TouchPhase::Ended});
    Step();
}

// A unit drawn with a view that is not an object's (a spell's area view, by
// a row naming the wrong resource) gets that view set up and nothing more:
// no bar, no mark to follow an anchor the view does not have.
TEST_F(PlacementTest, AUnitDrawnWithASpellsViewGetsNoBarsOrMarks) {
    auto unit = std::make_shared<StandingObject>(602, UnitSummonType::Unit, TeamDirection::TEAM_RIGHT, LineType::Middle, 4, 1);
    manager->Put(unit);
    // Bars and marks would be added as children of this root, so an unchanged number of children
    // shows that none were made.
    const size_t widgetsBefore = root->progressUIRoot()->children().size();
    root->RenderSummonObj(unit, "Unit_Fireball", {}, false);
    KrovSummonControllerBase* view = FieldSummonObjManager::instance()->GetSummonObj(602);
    ASSERT_TRUE(view);
    // This is the test for a view that can carry bars and marks; null means that the view is of
    // another sort. It is still registered, shown and given its unit, so the object is on the
    // field like others.
    EXPECT_FALSE(view->AsObjController());
    EXPECT_TRUE(view->gameObject().activeSelf());
    EXPECT_EQ(view->summonData().get(), unit.get());
    EXPECT_EQ(root->progressUIRoot()->children().size(), widgetsBefore);
}

}  // namespace
