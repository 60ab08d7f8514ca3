// A training battle whose player plays a card from the hand, kept with the
// run's recording: a battle that is kept replays, watched from any seat, as
// it was played; one that a replay could not play again is not kept, and
// the run fails saying why. A replay hands a card to the field the summon
// latency before it falls due and keeps whole milliseconds, while a card
// from the hand falls due at its frame's time plus that latency and the
// computer's cards only a tenth of a second after they are played.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>

#include "BattleRun.h"
#include "ExitCodes.h"
#include "HeadlessBattleFixture.h"
#include "ReplayRun.h"
#include "battle/field/BattleAIPlayer.h"
#include "battle/field/BattleController.h"
#include "battle/field/BattleManagerBase.h"
#include "engine/Input.h"
#include "engine/Object.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Pointer.h"

namespace {

using namespace krov;

constexpr const char* kFirstHandCard =
    "UI Root/1_InGameUIRoot/3_UserHand/100_HandPanel/1002_Cards/0_Slot/InGameHandCard";
constexpr const char* kOwnTile = "BattleField/Map_1/1_TileParent/2_Line/Tile_1_upper_1[0]";

struct HandSummon {
    const char* name;
    const char* seat;
    int framesPerSecond;
    // The frame the card is taken up on; it is let go over the tile three frames later.
    long frame;
    // Empty when the battle is kept; else what the run's failure names.
    const char* refusal;
};

void PrintTo(const HandSummon& summon, std::ostream* out) { *out << summon.name; }

std::string LineOf(const std::string& lines, const std::string& head) {
    const auto at = lines.find(head);
    return at == std::string::npos ? "" : lines.substr(at, lines.find('\n', at) - at);
}

class HandSummonReplayTest : public testsupport::HeadlessBattleFixture,
                             public ::testing::WithParamInterface<HandSummon> {
protected:
    HandSummonReplayTest() : HeadlessBattleFixture("krov-hand-summon-replay") {}

    // Plays the battle without the auto-play, the first hand card carried
    // from the hand to one of the player's tiles and let go there.
    int Battle(const HandSummon& summon, const std::string& file, std::string& out, std::string& err) {
        engine->SetTargetFrameRate(summon.framesPerSecond);
        long frame = 0;
        const auto nextFrame = [&] {
            BattleController* controller = BattleController::instance();
            BattleManagerBase* manager = controller ? controller->battleManager() : nullptr;
            if (manager && manager->runnerAutoPlay()) manager->SetRunnerAutoPlay(nullptr);
            engine::Input& input = engine->input();
            engine::GameObject* tile = engine->FindObject(kOwnTile);
            switch (frame++ - summon.frame) {
                case 0: input.InjectPointer({kFirstHandCard, engine::PointerEventKind::Press, {}, {}, {}}); break;
                case 1: input.InjectPointer({kFirstHandCard, engine::PointerEventKind::Drag, {0, 200}, {}, {}}); break;
                case 2:
                    if (tile)
                        input.InjectPointer({kFirstHandCard, engine::PointerEventKind::Drag,
                                             ScreenPoint(*tile) - input.pointerPosition(), {}, {}});
                    break;
                case 3:
                    if (tile)
                        input.InjectPointer({kOwnTile, engine::PointerEventKind::Drop, {}, {}, ScreenPoint(*tile)});
                    break;
                default: break;
            }
            clock->Advance(1.0 / summon.framesPerSecond);
            return 0;
        };
        std::ostringstream lines, errors;
        BattleRunOptions options{"training", 5, "", file};
        options.seat = summon.seat;
        const int code = RunBattle(*engine, nextFrame, options, lines, errors);
        out = lines.str();
        err = errors.str();
        return code;
    }

    std::string ReplayTrace(const std::string& file, const std::string& watcher) {
        engine->SetTargetFrameRate(30);
        const auto nextFrame = [&] {
            clock->Advance(1.0 / 30);
            return 0;
        };
        std::ostringstream out, err;
        EXPECT_EQ(RunReplay(*engine, nextFrame, {file, 1, watcher}, out, err), kExitDone) << err.str();
        return LineOf(out.str(), "trace ");
    }

private:
    engine::Vec2 ScreenPoint(engine::GameObject& object) {
        const engine::Camera* camera = engine::Camera::main();
        if (!camera) return {};
        const engine::Vec3 viewport = camera->WorldToViewportPoint(object.position());
        return {viewport.x * static_cast<float>(engine->screen().width()),
                viewport.y * static_cast<float>(engine->screen().height())};
    }
};

TEST_P(HandSummonReplayTest, AKeptBattleReplaysAsPlayedAndOneThatCannotIsNotKept) {
    const HandSummon& summon = GetParam();
    // A file of each case's own: ctest runs the cases side by side.
    const std::string file = ::testing::TempDir() + "krov-hand-summon-" + summon.name + ".dat";
    std::filesystem::remove(file);
    std::string out, err;
    const int code = Battle(summon, file, out, err);
    EXPECT_NE(out.find(" player card "), std::string::npos) << "the hand card was played:\n" << out;
    if (std::string(summon.refusal).empty()) {
        ASSERT_EQ(code, kExitDone) << err;
        for (const char* watcher : {"", "left", "right"})
            EXPECT_EQ(ReplayTrace(file, watcher), LineOf(out, "trace ")) << "watched as '" << watcher << "'";
        return;
    }
    EXPECT_EQ(code, kExitRunFailed);
    EXPECT_NE(err.find("krov: the battle could not be kept as a replay: card "), std::string::npos) << err;
    EXPECT_NE(err.find(summon.refusal), std::string::npos) << err;
    EXPECT_FALSE(std::filesystem::exists(file));
}

// At 20 frames a second every frame's time is a whole number of
// milliseconds; at 30 it seldom is. The computer plays its first card
// 2.05 s into the battle and its second at 6.05 s.
INSTANTIATE_TEST_SUITE_P(
    Cards, HandSummonReplayTest,
    ::testing::Values(
        HandSummon{"AwayFromTheComputersCards", "left", 20, 60, ""},
        HandSummon{"ShortlyBeforeTheComputersSecondCard", "left", 20, 100, "would be handed to the field before it"},
        HandSummon{"ShortlyBeforeTheComputersFirstCard_RightSeat", "right", 20, 33,
                   "would be handed to the field before it"},
        HandSummon{"BetweenMilliseconds", "left", 30, 100, "between the whole milliseconds a replay keeps"}),
    [](const ::testing::TestParamInfo<HandSummon>& info) { return std::string(info.param.name); });

}  // namespace
