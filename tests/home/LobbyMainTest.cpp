/*
 * Drives the lobby's main object inside a loaded scene and checks what a player would see: the
 * squad's places and animations, the order of the backgrounds, the camera's movement and the
 * guide's reaction. Sheet rows and data files are prepared first, then OpenHome loads the scene,
 * and time is advanced by hand with Step and RunFor. Most expectations therefore depend on how
 * much time has passed since the last call. Failures are observed through captured log lines
 * together with the state that must stay unchanged.
 */
#include "LobbyHomeFixture.h"

#include "battle/objects/views/BattleViewComponents.h"
#include "battle/objects/views/KrovObjControllerBase.h"
#include "engine/Log.h"
#include "engine/anim/Animation.h"
#include "engine/render/Renderer.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Widgets.h"
#include "framework/QVPlayerPrefs.h"
#include "framework/enums/LadderTier.h"
#include "framework/Enum.h"
#include "framework/enums/UnitState.h"
#include "engine/Audio.h"
#include "lobby/scene/LobbyMain.h"
#include "tables/battle/CardTables.h"

namespace {

using krov::LobbyMain;

const std::string kLobby = "2_LobbyMainUI";

// Card 9, the lobby's fallback, is a one-unit card like 101; card 106 has
// three units, and the three-unit formation is x (-1.5, 0, 1.5), z (0, 2, 0).
class LobbyMainTest : public lobbytest::LobbyHomeFixture {
protected:
    // The data has to be in place before a test calls OpenHome, since loading already builds a
    // squad and a background. The shipped files are taken over folder by folder under their
    // relative names.
    LobbyMainTest() {
        krov::RegisterBattleViewComponents();
        for (const char* folder : {"ingameunit", "LobbyPrefab"})
            for (auto& entry : std::filesystem::directory_iterator(std::string(KROV_SOURCE_DATA_DIR) + "/" + folder))
                UseShippedData(std::string(folder) + "/" + entry.path().filename().string());
        // Row 101 is copied unchanged to number 9, the fallback card.
        CopySheetRow("51_Card", 101, LobbyMain::DEFAULT_LOBBY_CARD_TABLE_NO, {});
        // Source and target are the same row, so this overrides six columns of the three-unit
        // formation in place.
        CopySheetRow("57_CardLobbyFormation", 3, 3,
                     {{"unitFormationX1", "-1.5"}, {"unitFormationZ1", "0"}, {"unitFormationX2", "0"},
                      {"unitFormationZ2", "2"}, {"unitFormationX3", "1.5"}, {"unitFormationZ3", "0"}});
    }
    // The instance is read last, after the scene is loaded and its request answered with an empty
    // object, so that it is the loaded scene's lobby and not one from before.
    LobbyMain* OpenHome() {
        LoadLobby();
        Answer("{}");
        return LobbyMain::instance();
    }
    // Gives null while the camera carries no punch tween, which is why Shaking checks the pointer
    // before asking whether the tween is enabled.
    engine::TweenPunch* Shake() { return Find(kLobby + "/10_LobbyCamera")->GetComponent<engine::TweenPunch>(); }
    bool Shaking() { return Shake() && Shake()->enabled(); }
    // Positions are local to the units' parent and follow the order of the controller list, so
    // comparing them also checks which unit stands at which point.
    std::vector<engine::Vec3> SquadPositions(LobbyMain& lobby) {
        std::vector<engine::Vec3> positions;
        for (const auto& view : lobby.currentActiveObjControllerList()) positions.push_back(view->gameObject().localPosition());
        return positions;
    }
};

TEST_F(LobbyMainTest, WithoutAUnitCardInTheDeckTheHomeShowsCardNineAndShakesTheCameraOnEachRefresh) {
    LobbyMain* lobby = OpenHome();
    // Any shake left over from loading has to end here, because the check after reopening the view
    // expects none.
    RunFor(0.5);
    View(krov::UIViewNo::kContentsMainView)->OpenView();
    ASSERT_EQ(lobby, Find(kLobby)->GetComponent<LobbyMain>()) << "the scene's own lobby";
    EXPECT_TRUE(Find(kLobby)->activeSelf());
    ASSERT_NE(lobby->lobbyCurrentCardTableData(), nullptr);
    EXPECT_EQ(lobby->lobbyCurrentCardTableData()->no(), LobbyMain::DEFAULT_LOBBY_CARD_TABLE_NO);
    ASSERT_EQ(lobby->currentActiveObjControllerList().size(), 1u);
    EXPECT_TRUE(lobby->currentActiveObjControllerList()[0]->gameObject().activeInHierarchy());
    EXPECT_FALSE(Shaking()) << "the shake comes a tenth of a second later";
    // Just past the tenth of a second by which the shake is delayed.
    RunFor(0.12);
    ASSERT_TRUE(Shaking());
    EXPECT_EQ(Shake()->amount.y, 5);
    EXPECT_TRUE(lobby->lobbyBackgroundDictionary().contains("lobby_1")) << "the background of the player's tier";
}

TEST_F(LobbyMainTest, TheSquadStandsInItsFormationAndTheSameCardAgainDoesNotShake) {
    LobbyMain* lobby = OpenHome();
    RunFor(0.5);
    lobby->SetLobbyUnit(106);
    // The second point has x 0 and z 2 and becomes (0, 2, 2): its z is used for y as well. The
    // outer two have z 0 and stay on the ground line.
    EXPECT_EQ(SquadPositions(*lobby),
              (std::vector<engine::Vec3>{{-1.5f, 0, 0}, {0, 2, 2}, {1.5f, 0, 0}})) << "z is both height and depth";
    // Lets the shake for the change from card 9 to card 106 run out, so that a shake seen
    // afterwards could only come from the repeated call.
    RunFor(0.5);
    lobby->SetLobbyUnit(106);
    RunFor(0.12);
    EXPECT_FALSE(Shaking()) << "the card before was the same";

    // The current card changes to 109 although the three units of card 106 remain, so the current
    // card and the visible squad need not belong together.
    lobby->SetLobbyUnit(109);
    EXPECT_EQ(lobby->lobbyCurrentCardTableData()->no(), 109);
    EXPECT_EQ(lobby->currentActiveObjControllerList().size(), 3u) << "a spell card leaves the squad as it was";
}

// The home view's battle menu puts the squad on the move or into an attack;
// an idle or no state leaves it as it is.
TEST_F(LobbyMainTest, TheSquadTakesTheStateItIsGivenAndItsAttackPlaysTheCardsSound) {
    dataDir().Write("effectsound/squad_attack.clip", "length=1");
    // Only the sound column of card 106 is replaced; its three units stay. The path has no
    // extension, and the audio event later names the clip by its last part, squad_attack.
    CopySheetRow("51_Card", 106, 106, {{"startUnitSound", "effectsound/squad_attack"}});
    LobbyMain* lobby = OpenHome();
    RunFor(0.5);
    lobby->SetLobbyUnit(106);
    // One entry per unit, read from layer 0 of its animator. Comparing with a vector of three
    // equal names checks the squad's size and every unit's state at once. Inactive children are
    // searched too.
    auto states = [&] {
        std::vector<std::string> names;
        for (const auto& view : lobby->currentActiveObjControllerList())
            names.push_back(view->gameObject().GetComponentInChildren<engine::Animator>(true)->GetCurrentAnimatorStateInfo(0).name);
        return names;
    };
    auto attackSounds = [&] {
        int plays = 0;
        for (const auto& event : engine().audio().events())
            plays += event.kind == engine::AudioEvent::Play && event.clip == "squad_attack" ? 1 : 0;
        return plays;
    };
    Step();
    ASSERT_EQ(states(), (std::vector<std::string>(3, "move"))) << "a new squad walks";
    // The count of attack sounds starts from zero here and is not cleared again, so the final
    // check covers the idle, none and move calls too.
    engine().audio().ClearEvents();
    lobby->SetLobbyUnitState(krov::UnitState::Attack);
    StepClocks();
    // One play for three units: the sound belongs to the card, not to each unit.
    EXPECT_EQ(attackSounds(), 1);
    EXPECT_EQ(states(), (std::vector<std::string>(3, "attack")));
    // The squad is attacking at this point, so an ignored state shows as the attack still running.
    for (krov::UnitState ignored : {krov::UnitState::Idle, krov::UnitState::None}) {
        lobby->SetLobbyUnitState(ignored);
        Step();
        EXPECT_EQ(states(), (std::vector<std::string>(3, "attack"))) << krov::EnumName(ignored);
    }
    lobby->SetLobbyUnitState(krov::UnitState::Move);
    Step();
    EXPECT_EQ(states(), (std::vector<std::string>(3, "move")));
    EXPECT_EQ(attackSounds(), 1) << "only the attack has a sound";
}

TEST_F(LobbyMainTest, TheFirstBackgroundShowsAtOnceAndTheNextOneComesToTheFront) {
    LobbyMain* lobby = OpenHome();
    // Loading has already made lobby_1, so this is the second background. The one in front has
    // depth 4 and the one behind it depth 1.
    lobby->SetLobbyBackgroundPrefab("lobby_2");
    const auto& backgrounds = lobby->lobbyBackgroundDictionary();
    EXPECT_EQ(backgrounds.at("lobby_2").panel()->depth, 4);
    EXPECT_EQ(backgrounds.at("lobby_1").panel()->depth, 1);
    // Returning to a background made earlier only swaps the two depths; the dictionary still holds
    // two entries.
    lobby->SetLobbyBackgroundPrefab("lobby_1");
    EXPECT_EQ(backgrounds.at("lobby_1").panel()->depth, 4);
    EXPECT_EQ(backgrounds.at("lobby_2").panel()->depth, 1);
    EXPECT_EQ(backgrounds.size(), 2u) << "made once each";
}

// A background whose resource is missing is logged, and the backgrounds already shown keep their order.
TEST_F(LobbyMainTest, AMissingBackgroundLeavesTheShownOnesInTheirPlaces) {
    LobbyMain* lobby = OpenHome();
    lobby->SetLobbyBackgroundPrefab("lobby_2");
    engine::LogCapture log;
    lobby->SetLobbyBackgroundPrefab("no_such_lobby");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "[LobbyMain] SetLobbyBackgroundPrefab, no background. name= no_such_lobby"));
    const auto& backgrounds = lobby->lobbyBackgroundDictionary();
    EXPECT_EQ(backgrounds.size(), 2u);
    EXPECT_EQ(backgrounds.at("lobby_2").panel()->depth, 4) << "still in front";
    EXPECT_EQ(backgrounds.at("lobby_1").panel()->depth, 1);
    // This shows which background the lobby holds as current after the failure. Bringing lobby_1
    // forward must send lobby_2 back to 1; had the missing name become current, lobby_2 would have
    // stayed at 4.
    lobby->SetLobbyBackgroundPrefab("lobby_1");
    EXPECT_EQ(backgrounds.at("lobby_1").panel()->depth, 4) << "the shown one is still the current one";
    EXPECT_EQ(backgrounds.at("lobby_2").panel()->depth, 1);
}

// The views move and zoom the lobby camera on a sine ease-out and put it back.
TEST_F(LobbyMainTest, TheCameraMovesAndZoomsOnAnEaseOutAndReturnsToItsOrigin) {
    LobbyMain* lobby = OpenHome();
    engine::Camera* camera = lobby->lobbyCamera();
    ASSERT_NE(camera, nullptr);
    // Origin and size are taken before any movement, as all later targets and the return are
    // measured against them.
    const engine::Vec3 origin = lobby->lobbyCameraOriginPosition();
    const float originSize = camera->orthographicSize;
    engine::LogCapture log;
    lobby->SetLobbyCameraPosition({origin.x, origin.y - 70, origin.z}, 0.5f);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning,
                             "\t\t\tSetLobbyCameraPosition : " + krov::QVPlayerPrefs::FloatText(origin.y - 70)))
        << "the y as the system prints a number";
    // Starts alongside the position movement with the same duration, so both must be able to run
    // at once.
    lobby->SetLobbyCameraOrthographicSize(originSize - 100, 0.5f);
    RunFor(0.25);
    // Half of the 0.5 seconds has passed. A straight line would have taken off 50 of the 100,
    // while a sine ease-out takes off about 71 (sin 45° is 0.707), so a limit of 60 tells the two
    // apart.
    EXPECT_LT(camera->orthographicSize, originSize - 60) << "past the straight line's half way: eased out";
    EXPECT_GT(camera->orthographicSize, originSize - 100);
    // Brings the total to 0.6 seconds, past the end of both movements.
    RunFor(0.35);
    EXPECT_NEAR(camera->gameObject().localPosition().y, origin.y - 70, 0.01);
    EXPECT_FLOAT_EQ(camera->orthographicSize, originSize - 100);

    lobby->SetLobbyCameraPositionToOrigin(0.3f);
    lobby->SetLobbyCameraOrthographicSizeToOrigin(0.3f);
    RunFor(0.4);
    EXPECT_NEAR(camera->gameObject().localPosition().y, origin.y, 0.01);
    EXPECT_FLOAT_EQ(camera->orthographicSize, originSize);
}

// Sample data gives no ladder-tier row to tier 77 and no formation to five units.
TEST_F(LobbyMainTest, ATierWithoutARowOrASquadWithoutAFormationIsLoggedAndChangesNothingMore) {
    // Card 120 is card 106 with a fourth and a fifth unit added, which makes it a five-unit card.
    CopySheetRow("51_Card", 106, 120,
                 {{"unitLink4", "6"}, {"returnMana4", "0"}, {"unitLinkStat4", "6"},
                  {"unitLink5", "6"}, {"returnMana5", "0"}, {"unitLinkStat5", "6"}});
    LobbyMain* lobby = OpenHome();
    RunFor(0.5);
    engine::LogCapture log;
    // The cast makes a tier value for which no row exists.
    const auto tier = static_cast<krov::LadderTier>(77);
    lobby->SetLobbyPrefab(tier);
    // The tier is stored even though its row is missing; only what depends on the row is left
    // undone.
    EXPECT_EQ(lobby->curTier(), tier);
    EXPECT_EQ(lobby->lobbyBackgroundDictionary().size(), 1u) << "the background stays";
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "[LobbyMain] SetLobbyPrefab, no ladder tier row. tier= "));
    // Two errors are expected from this one call: the missing row, and the guide controller that
    // is null as a result.
    lobby->SetGuideCharacter(tier);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "[LobbyMain] SetGuideCharacter, no ladder tier row. tier= "));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                             "_currentActiveGuideCharacterController is null. tier= \t additionalData= 77"))
        << "the tier goes with the error as its additional data";

    lobby->SetLobbyUnit(120);
    // The earlier squad is already gone when the formation turns out to be missing, unlike with a
    // spell card, which leaves the squad standing.
    EXPECT_TRUE(lobby->currentActiveObjControllerList().empty());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "[LobbyMain] SetLobbyUnit, no unit or formation point. card= 120"));
    RunFor(0.12);
    EXPECT_FALSE(Shaking()) << "the operation stopped before the shake";
}

// A formation row whose depth list is shorter than its x list has only as
// many points as both lists give; the squad stops at the missing point.
TEST_F(LobbyMainTest, AFormationRowWithAShortDepthListPlacesOnlyTheUnitsItHasPointsFor) {
    // The -1 ends the depth list after two entries, while the x list still has three.
    CopySheetRow("57_CardLobbyFormation", 3, 3, {{"unitFormationZ3", "-1"}});
    LobbyMain* lobby = OpenHome();
    RunFor(0.5);
    engine::LogCapture log;
    lobby->SetLobbyUnit(106);
    // The two units placed before the error stay. The logged index counts from zero, so index 2 is
    // the third unit.
    EXPECT_EQ(SquadPositions(*lobby), (std::vector<engine::Vec3>{{-1.5f, 0, 0}, {0, 2, 2}}));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "[LobbyMain] SetLobbyUnit, no unit or formation point. card= 106 index= 2"));
}

// The Prologue tier's guide has an idle and a move animation, no attack.
class LobbyGuideTest : public LobbyMainTest {
protected:
    // The base constructor has already prepared the shared data. This adds a guide prefab whose
    // animator has just the states idle and move, and names it in the row of tier 1.
    LobbyGuideTest() {
        dataDir().Write("ingameunit/TestGuide.json", R"({"name":"TestGuide","components":[{"type":"KrovUnitController"}],
          "children":[{"name":"Animator","components":[{"type":"Animator","states":[
            {"name":"idle","length":1,"loop":true},{"name":"move","length":0.8}]}]}]})");
        CopySheetRow("301_LadderTier", 1, 1, {{"lobbyGuideCharacter", "TestGuide"}});
    }
    std::string GuideState() {
        auto* animator = Find(kLobby + "/20_GuideParent")->GetComponentInChildren<engine::Animator>(true);
        return animator->GetCurrentAnimatorStateInfo(0).name;
    }
};

// The lobby scene brings out its tier's guide by itself; the home view's
// guide button taps it.
TEST_F(LobbyGuideTest, TappingTheGuideWithOnlyAMoveAnimationMovesItThenItIdlesAfterTheMove) {
    OpenHome();
    Step();
    // Passing false skips inactive objects, so a guide that exists but is hidden would fail here.
    // GuideState passes true and would not notice.
    ASSERT_TRUE(Find(kLobby + "/20_GuideParent")->GetComponentInChildren<engine::Animator>(false))
        << "the guide of the player's tier stands in the lobby";
    EXPECT_EQ(GuideState(), "idle");
    auto* guideButton = Find("3_ContentsView/99_ContentsMainView/51_MapInfoMenuOpen")->GetComponent<engine::UIButton>();
    // The tap is repeated because the reaction is drawn from several states and the guide lacks
    // one of them; each tap has to end in the move.
    for (int tap = 0; tap < 2; ++tap) {
        guideButton->OnPointerClick();
        Step();
        EXPECT_EQ(GuideState(), "move") << "whichever state was drawn first";
        // The move lasts 0.8 seconds and does not loop, so after 0.9 the guide must be back in
        // idle.
        RunFor(0.9);
        EXPECT_EQ(GuideState(), "idle");
    }
}

}  // namespace
