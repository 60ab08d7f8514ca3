// The tutorial's glows on a training battle as krov plays it with the shipped
// field: a placement glow pulses each side's camps or guardians in the colour
// of the teams it lights, a tile glow the shown tiles of its lane, and both
// turn what they lit black when they go.
#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <map>
#include <set>
#include <utility>
#include <sstream>
#include <string>
#include <vector>

#include "BattleRun.h"
#include "ExitCodes.h"
#include "HeadlessBattleFixture.h"
#include "battle/field/BattleManagerBase.h"
#include "battle/field/roots/BattleFieldRootBase.h"
#include "battle/field/roots/InGameTile.h"
#include "battle/objects/InGameSummonDataBase.h"
#include "battle/objects/KrovSummonControllerBase.h"
#include "engine/Layout.h"
#include "engine/render/Renderer.h"
#include "framework/enums/LineType.h"
#include "framework/enums/UnitSummonType.h"
#include "state/StorageBattle.h"
#include "widgets/effects/DirectingController.h"

namespace {

using namespace krov;

// Alpha is 1, so black is distinct from the all-zero colour used below for "nothing seen".
constexpr engine::Color kBlack{0, 0, 0, 1};

// The brightest of each channel a renderer showed.
engine::Color Brightest(engine::Color a, engine::Color b) {
    // Channels are maximised separately, so colours from different frames mix: (0.5, 0, 0, 1) and
    // (0, 0, 0.8, 1) give (0.5, 0, 0.8, 1). An object that ever showed a wrong channel therefore
    // cannot end up equal to its expected pure colour.
    return {std::max(a.r, b.r), std::max(a.g, b.g), std::max(a.b, b.b), std::max(a.a, b.a)};
}

class TutorialGlowOnFieldTest : public testsupport::HeadlessBattleFixture {
protected:
    TutorialGlowOnFieldTest() : HeadlessBattleFixture("krov-tutorial-glow") {}

    engine::GameObject* Build(const std::string& json) { return engine->Instantiate(engine::Prefab("Glow", json)); }
};

// Camps lit for both teams, guardians for the enemy team only, the Middle
// lane's unit tiles in green; built 5 s into the battle, once tiles are owned.
// Seed 3 draws an opponent whose field has guardians.
TEST_F(TutorialGlowOnFieldTest, GlowsLightTheShippedFieldAndTurnItBlackWhenTheyGo) {
    const engine::Color blue{0, 0, 1, 1}, red{1, 0, 0, 1}, yellow{1, 1, 0, 1}, green{0, 1, 0, 1};
    // What is kept for one camp or guardian: its kind and side, fixed when the glows are built,
    // the brightest colour sampled while lit, and the colour read after the glows have gone.
    struct Watched {
        UnitSummonType kind;
        bool ally;
        engine::Color brightest, after;
    };
    // A view's colour: its first renderer's, once the view has collected its renderers.
    const auto colourOf = [](const KrovSummonControllerBase& view) {
        // The fallback for a view without a usable renderer is all zero. It leaves a running
        // maximum unchanged, yet fails the later comparison with black, whose alpha is 1.
        const auto& renderers = view.directingController()->renderers();
        return renderers.empty() || !renderers.front().renderer ? engine::Color{0, 0, 0, 0}
                                                                 : renderers.front().renderer->material().color;
    };
    std::map<KrovSummonControllerBase*, Watched> placements;
    std::map<engine::Renderer*, engine::Color> tiles, tilesAfter;  // brightest while lit, after
    engine::GameObject* placementGlows = nullptr;
    engine::GameObject* tileGlow = nullptr;
    // Battle time at which the glows were built; negative means not yet, and it is what moves
    // nextFrame out of its first stage.
    double builtAt = -1;
    // Runs once per frame as a small state machine: wait for 5 s of play and build, sample for
    // half a second, remove the glows, then read the final colours and stop. The order of the
    // branches matters, since each relies on the earlier ones having been ruled out.
    const auto nextFrame = [&] {
        const auto* manager = dynamic_cast<const BattleManagerBase*>(BattleFieldQueries::Current());
        // Gives -1 whenever no battle is in play, which can never satisfy the 5 s condition.
        const double played = manager && manager->playState() == PlayState::PLAYING
                                  ? manager->battleTimer().playTimeSecond()
                                  : -1;
        if (builtAt < 0 && played >= 5) {
            const StorageBattle& battle = StorageBattle::instance();
            for (KrovSummonControllerBase* view : engine->FindObjectsOfType<KrovSummonControllerBase>()) {
                const auto& data = view->summonData();
                if (!data || !view->directingController() ||
                    (data->summonType() != UnitSummonType::Camp && data->summonType() != UnitSummonType::Guardian))
                    continue;
                // Both colours start at zero so that the first sample always wins the maximum. The
                // side is judged against the allies' direction in this battle, not against a fixed
                // direction.
                placements[view] = {data->summonType(), data->teamDirection() == battle.alliesTeamDirection(),
                                    {0, 0, 0, 0}, {0, 0, 0, 0}};
            }
            const auto* root = engine->FindObjectOfType<BattleFieldRootBase>();
            for (const auto& tile : root->tileListInLine().at(LineType::Middle))
                if (tile->tileType() == InGameTile::TileType::UnitLine)
                    for (engine::Renderer* renderer : tile->gameObject().GetComponentsInChildren<engine::Renderer>(false))
                        tiles[renderer] = {0, 0, 0, 0};
            // The guardians' glow gives the blue team a colour too but activates only red, so an
            // allied guardian must not take on the enemy's yellow.
            placementGlows = Build(R"({"name":"Glows","children":[
                {"name":"Camps","components":[{"type":"TutorialEffectGlowPlacement","glowPlacement":2,
                  "blueTeamColor":[0,0,1,1],"redTeamColor":[1,0,0,1],"blueTeamGlowActive":true,"redTeamGlowActive":true}]},
                {"name":"Guardians","components":[{"type":"TutorialEffectGlowPlacement","glowPlacement":3,
                  "blueTeamColor":[0,1,1,1],"redTeamColor":[1,1,0,1],"redTeamGlowActive":true}]}]})");
            tileGlow = Build(R"({"name":"Tiles","components":[{"type":"TutorialEffectGlowTile","glowTileLineType":2,
                "glowTileType":1,"tileGlowColor":[0,1,0,1]}]})");
            builtAt = played;
        } else if (builtAt >= 0 && played < builtAt + 0.5) {
            // A glow built at 5.0 s is sampled in the frames before 5.5 s. Keeping the maximum
            // means the test need not know in which frame the pulse peaks.
            for (auto& [view, watched] : placements) watched.brightest = Brightest(watched.brightest, colourOf(*view));
            for (auto& [renderer, brightest] : tiles) brightest = Brightest(brightest, renderer->material().color);
        } else if (placementGlows && tileGlow) {
            // The two glows go in different ways, one deactivated and one destroyed, and both must
            // leave black behind. Clearing tileGlow sends the next frame to the last branch, so
            // the final colours are read one frame after the removal.
            placementGlows->SetActive(false);
            engine->Destroy(tileGlow);
            tileGlow = nullptr;
        } else if (builtAt >= 0) {
            for (auto& [view, watched] : placements) watched.after = colourOf(*view);
            for (const auto& entry : tiles) tilesAfter[entry.first] = entry.first->material().color;
            // A non-zero return ends the battle early; RunBattle is then expected to report the
            // exit code that belongs to this signal.
            return SIGTERM;
        }
        // Game time moves only by this step of one frame, so the sampling does not depend on how
        // fast the machine is.
        clock->Advance(1.0 / engine->targetFrameRate());
        return 0;
    };
    std::ostringstream out, err;
    ASSERT_EQ(RunBattle(*engine, nextFrame, {"training", 3, "", ""}, out, err), ExitCodeForSignal(SIGTERM))
        << err.str();

    // Collects which kinds and sides were really checked, because the loop below would pass
    // without a single check if no placement had been found.
    std::set<std::pair<UnitSummonType, bool>> seen;
    for (const auto& [view, watched] : placements) {
        seen.insert({watched.kind, watched.ally});
        const bool camp = watched.kind == UnitSummonType::Camp;
        SCOPED_TRACE(std::string(camp ? "camp" : "guardian") + (watched.ally ? " of the player" : " of the enemy"));
        if (camp)
            EXPECT_EQ(watched.brightest, watched.ally ? blue : red) << "a full pulse in its team's colour";
        else if (!watched.ally)
            EXPECT_EQ(watched.brightest, yellow);
        else
            EXPECT_NE(watched.brightest, yellow) << "its team is not lit";
        EXPECT_EQ(watched.after, kBlack) << "every object of both lists";
    }
    // Both kinds must have appeared on both sides; a field without, say, allied guardians fails
    // here.
    EXPECT_EQ(seen, (std::set<std::pair<UnitSummonType, bool>>{{UnitSummonType::Camp, false},
                                                                {UnitSummonType::Camp, true},
                                                                {UnitSummonType::Guardian, false},
                                                                {UnitSummonType::Guardian, true}}));
    // Stops the test when no renderer was gathered, as the loop after it would then prove nothing.
    ASSERT_FALSE(tiles.empty()) << "owned tiles show their sprite";
    for (const auto& [renderer, brightest] : tiles) {
        EXPECT_EQ(brightest, green);
        EXPECT_EQ(tilesAfter[renderer], kBlack);
    }
}

}  // namespace
