#include <gtest/gtest.h>

#include "engine/Log.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Widgets.h"
#include "framework/enums/UnitSummonType.h"
#include "state/StorageBattle.h"
#include "story/tutorial/TutorialFixture.h"
#include "story/tutorial/TutorialHighlights.h"
#include "story/tutorial/TutorialLinks.h"
#include "tables/content/TutorialTables.h"
#include "wire/http/HTTPResponse.h"
#include "wire/protocol/BattleRecords.h"

namespace {

using krov::TutorialBattleScene;

// The battle scene as each test answers for it.
struct StandInBattleScene : TutorialBattleScene {
    // A question the test has not prepared gets an empty answer, or null for the hand, so each
    // test sets up only what its effect asks for.
    std::vector<GlowPlacement> FindGlowPlacements(krov::UnitSummonType placement) override {
        return glowPlacements ? glowPlacements(placement) : std::vector<GlowPlacement>{};
    }
    std::vector<engine::GameObject*> FindTiles(krov::LineType line, int type, int first, int last) override {
        return tiles ? tiles(line, type, first, last) : std::vector<engine::GameObject*>{};
    }
    engine::GameObject* FindHandView() override { return hand ? hand() : nullptr; }

    std::function<std::vector<GlowPlacement>(krov::UnitSummonType)> glowPlacements;
    std::function<std::vector<engine::GameObject*>(krov::LineType, int, int, int)> tiles;
    std::function<engine::GameObject*()> hand;
};

class TutorialHighlightsTest : public testsupport::TutorialFixture {
protected:
    TutorialHighlightsTest() {
        WriteUIStrings({});
        TutorialBattleScene::Install(scene);
    }

    // The initializer runs before the constructor body, so the pointer is already set when it is
    // installed. The tests keep changing the functions through this same shared object.
    std::shared_ptr<StandInBattleScene> scene = std::make_shared<StandInBattleScene>();
};

TEST_F(TutorialHighlightsTest, PlacementsPulseInTheirTeamColourAndTurnBlackWhenDisabled) {
    // Makes left the player's own side, which is why the left placement counts as blue and the
    // right one as red.
    krov::StorageBattle::instance().SetTeamDirectionData(Protocol::TeamDirection::TEAM_LEFT);
    std::vector<engine::Color> blue, red, other;
    krov::UnitSummonType asked{};
    scene->glowPlacements = [&](krov::UnitSummonType placement) {
        asked = placement;
        using Placement = TutorialBattleScene::GlowPlacement;
        // Each placement carries a callback that records the colours sent to it, so the history of
        // every side can be checked separately.
        return std::vector<Placement>{{Protocol::TeamDirection::TEAM_LEFT, [&](engine::Color c) { blue.push_back(c); }},
                                      {Protocol::TeamDirection::TEAM_RIGHT, [&](engine::Color c) { red.push_back(c); }},
                                      {Protocol::TeamDirection::NONE_TD, [&](engine::Color c) { other.push_back(c); }}};
    };
    // The value 2 for glowPlacement reaches the scene as Camp. Only the blue side is switched on,
    // with a direction time of 0.2 seconds.
    auto* object = Build(R"({"name":"Glow","components":[{"type":"TutorialEffectGlowPlacement","glowPlacement":2,
        "blueTeamColor":[0,0,1,1],"blueTeamGlowActive":true,"directionTime":0.2}]})");
    EXPECT_EQ(asked, krov::UnitSummonType::Camp);
    // Two of the three placements are counted, although red receives no colour while the effect is
    // active.
    EXPECT_EQ(object->GetComponent<krov::TutorialEffectGlowPlacement>()->litCount(), 2u);
    // Four steps of 0.05 make up the 0.2 seconds, which is the peak of the pulse; a fifth step is
    // already on the way down.
    for (int i = 0; i < 4; ++i) Step(0.05);
    EXPECT_FLOAT_EQ(blue.back().b, 1.0f) << "full colour after the direction time";
    Step(0.05);
    EXPECT_LT(blue.back().b, 1.0f) << "and back";
    EXPECT_TRUE(red.empty()) << "the red team is not lit";
    EXPECT_TRUE(other.empty());
    // Switching the object off paints both teams black, including red, which was never lit.
    object->SetActive(false);
    EXPECT_EQ(blue.back(), (engine::Color{0, 0, 0, 1}));
    EXPECT_EQ(red.back(), (engine::Color{0, 0, 0, 1}));
}

TEST_F(TutorialHighlightsTest, TilesOfTheRangeGlowAndTurnBlackWhenDestroyed) {
    // Tile0 has its renderer on a child, which shows that children are searched. Tile1 has none,
    // which is logged but does not stop Tile0 from glowing.
    auto* field = Build(R"({"name":"Field","children":[
        {"name":"Tile0","children":[{"name":"Mesh","components":[{"type":"MeshRenderer"}]}]},
        {"name":"Tile1"}]})");
    int askedFirst = -1, askedLast = -1;
    scene->tiles = [&](krov::LineType, int, int first, int last) {
        askedFirst = first;
        askedLast = last;
        return std::vector<engine::GameObject*>{field->Find("Tile0"), field->Find("Tile1")};
    };
    engine::LogCapture log;
    // No range is given, so the scene is asked for the defaults, 0 to 25.
    auto* glow = Build(R"({"name":"Glow","components":[{"type":"TutorialEffectGlowTile","tileGlowColor":[1,0,0,1]}]})");
    EXPECT_EQ(askedFirst, 0);
    EXPECT_EQ(askedLast, 25) << "the default range, both ends included";
    EXPECT_TRUE(log.Contains("[TutorialEffectGlowTile] Setup, tempRenderers.Length == 0."));
    auto* mesh = field->Find("Tile0/Mesh")->GetComponent<engine::Renderer>();
    RunFor(0.2, 0.05);
    EXPECT_FLOAT_EQ(mesh->material().color.r, 1.0f);
    // The colour is reset as part of the destruction, so a frame has to pass before the material
    // is checked.
    engine().Destroy(glow);
    Step();
    EXPECT_EQ(mesh->material().color, (engine::Color{0, 0, 0, 1}));
}

TEST_F(TutorialHighlightsTest, TheMaxManaEffectShowsWhileTheTemplateLives) {
    engine::LogCapture log;
    // No hand function is set yet, so the scene returns null and the effect reports it.
    Build(R"({"name":"Effect","components":[{"type":"TutorialMaxManaEffectActive"}]})");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "[TutotiralMaxManaEffectActive] SetUp, ingameUIHands is null"));

    // The mana object starts inactive, so finding it active later is the effect's doing.
    auto* hand = Build(R"({"name":"Hand","children":[{"name":"100_Directing","children":[
        {"name":"11_MaxMana","active":false}]}]})");
    scene->hand = [&] { return hand; };
    auto* effect = Build(R"({"name":"Effect","components":[{"type":"TutorialMaxManaEffectActive"}]})");
    EXPECT_TRUE(hand->Find("100_Directing/11_MaxMana")->activeSelf());
    // Destroying the effect hides the mana object again, while the hand itself stays in the scene.
    engine().Destroy(effect);
    Step();
    EXPECT_FALSE(hand->Find("100_Directing/11_MaxMana")->activeSelf());
}

// Swaps the fixture's control table for a single track starting at row 600, which requires two
// stage wins.
class TutorialBattleWinCountTest : public testsupport::TutorialFixture {
protected:
    TutorialBattleWinCountTest() {
        for (const char* path : {"tabledata/1001_UIString", "tabledatalocalize/1001_UIString_KOR",
                                 "tabledatalocalize/1001_UIString_ENG", "tabledata/215_StageDifficulty",
                                 "tabledata/260_MainStory", "tabledata/261_SubStory"})
            CopyRepositorySheet(path);
        WriteSheet("tabledata/701_TutorialControl", "no\ttutorialSkipType\ttable702StartNo\n1\t27\t600\n");
        WriteTutorialRows({{{"no", "600"}, {"tutorialLimitCondition", "120"}, {"limitTutorialBattleWin", "2"}}});
    }
    // Builds a fresh gauge on each call, so the text and visibility a test reads reflect the count
    // at that moment.
    engine::GameObject* Gauge() {
        return Build(R"({"name":"Gauge","components":[{"type":"TutorialBattleWinCountUI"}],"children":[
            {"name":"1_Slider","components":[{"type":"UIProgressBar"}]},{"name":"2_Label","components":[{"type":"UILabel"}]}]})");
    }
    // Stores a clear record for one stage with all three conditions met. The user number matches
    // the one the fixture sets, 77.
    void Clear(int stage) {
        krov::StorageUser::instance().SetSubStoryData(krov::HTTPResponse::Parse(
            R"({"userNo":77,"storyNo":)" + std::to_string(stage) +
            R"(,"firstCond":true,"secondCond":true,"thirdCond":true})"));
    }
};

TEST_F(TutorialBattleWinCountTest, TheGaugeCountsClearedPrologueStagesUntilEnough) {
    Clear(1);
    auto* gauge = Gauge();
    EXPECT_EQ(Process().GetTutorialBattleCompleteCount(), 1);
    // One cleared stage out of two gives the text 1 / 2 and a slider value of 0.5.
    EXPECT_EQ(gauge->Find("2_Label")->GetComponent<engine::UILabel>()->text(), "1 / 2");
    EXPECT_FLOAT_EQ(gauge->Find("1_Slider")->GetComponent<engine::UIProgressBar>()->value(), 0.5f);
    EXPECT_TRUE(gauge->activeSelf());

    auto* row = krov::TableTutorial::GetData(600);
    EXPECT_FALSE(Process().IsTutorialAble(*row)) << "two stages needed";
    // The second clear brings the count to the limit of 2: the step becomes available, and a newly
    // built gauge hides itself.
    Clear(2);
    EXPECT_TRUE(Process().IsTutorialAble(*row));
    EXPECT_FALSE(Gauge()->activeSelf()) << "enough cleared: hidden";
}

}  // namespace
