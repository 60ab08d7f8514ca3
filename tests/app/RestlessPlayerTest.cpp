// A training battle as krov plays it with the shipped scene and data, its
// player's side left to a restless player instead of the auto-play: from a
// seed, most frames bring one touch on whatever the screen offers at that
// moment (a button, a hand card pressed, dragged, carried over a tile, let go
// over a tile or over the hand) until the battle is over, through its result
// and on to the lobby. Whatever the player does, the deck's order (the hand
// at its front) keeps every card of the deck once, the mana stays between
// none and the rule's maximum, and the result opens once.
#include <gtest/gtest.h>

#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "BattleRun.h"
#include "HeadlessBattleFixture.h"
#include "battle/field/BattleAIPlayer.h"
#include "battle/field/BattleController.h"
#include "battle/field/BattleManagerBase.h"
#include "battleui/InGameBattleResultBase.h"
#include "engine/Input.h"
#include "engine/Object.h"
#include "engine/Scene.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Pointer.h"
#include "state/InGameUserData.h"
#include "state/StorageBattle.h"
#include "state/UserData.h"
#include "state/records/battlefield/StageManager.h"
#include "tables/battle/TableBattleRule.h"

namespace {

using namespace krov;

// The path FindObject takes back to the object, "[n]" among namesakes.
std::string PathOf(const engine::GameObject& object) {
    std::string path;
    for (const engine::GameObject* at = &object; at; at = at->parent()) {
        std::string name = at->name();
        if (const engine::GameObject* parent = at->parent()) {
            int index = 0, namesakes = 0;
            for (const engine::GameObject* sibling : parent->children()) {
                if (sibling->name() != at->name()) continue;
                if (sibling == at) index = namesakes;
                ++namesakes;
            }
            if (namesakes > 1) name += "[" + std::to_string(index) + "]";
        }
        path = path.empty() ? name : name + "/" + path;
    }
    return path;
}

// What a touch can reach now: active objects with a pointer handler, and the field's tiles.
struct Touchable {
    std::vector<engine::GameObject*> buttons, cards, tiles;

    explicit Touchable(const engine::Engine& engine) {
        for (engine::Scene* scene : engine.loadedScenes())
            for (engine::GameObject* root : scene->rootObjects()) Collect(*root);
    }

private:
    void Collect(engine::GameObject& object) {
        if (!object.activeInHierarchy() || object.IsDestroyRequested()) return;
        for (const auto& component : object.components())
            if (component->enabled() && dynamic_cast<engine::PointerHandler*>(component.get())) {
                (object.name() == "InGameHandCard" ? cards : buttons).push_back(&object);
                break;
            }
        if (object.name().starts_with("Tile_")) tiles.push_back(&object);
        for (engine::GameObject* child : object.children()) Collect(*child);
    }
};

// One seeded touch a frame, on what the screen offers.
class RestlessPlayer {
public:
    explicit RestlessPlayer(unsigned seed) : _random(seed) {}

    void Touch(engine::Engine& engine) {
        if (Below(100) >= 60) return;
        const Touchable now(engine);
        engine::Input& input = engine.input();
        const int choice = Below(6);
        if (now.cards.empty() || choice == 0) {
            if (!now.buttons.empty()) input.InjectClick(PathOf(*Any(now.buttons)));
            return;
        }
        const std::string card = PathOf(*Any(now.cards));
        engine::GameObject* tile = now.tiles.empty() ? nullptr : Any(now.tiles);
        switch (choice) {
            case 1: input.InjectPointer({card, engine::PointerEventKind::Press, {}, {}, {}}); break;
            case 2: input.InjectPointer({card, engine::PointerEventKind::Release, {}, {}, {}}); break;
            case 3: {
                // Over a tile, or anywhere off the hand.
                const engine::Vec2 anywhere{static_cast<float>(Below(1600) - 800), static_cast<float>(Below(1600) - 800)};
                const engine::Vec2 delta = tile ? ScreenPoint(engine, *tile) - input.pointerPosition() : anywhere;
                input.InjectPointer({card, engine::PointerEventKind::Drag, delta, {}, {}});
                break;
            }
            case 4:
                if (tile)
                    input.InjectPointer({PathOf(*tile), engine::PointerEventKind::Drop, {}, {}, ScreenPoint(engine, *tile)});
                break;
            default: input.InjectPointer({card, engine::PointerEventKind::Drop, {}, {}, {}}); break;
        }
    }

private:
    // The engine of the standard library draws the same numbers everywhere; its distributions may not.
    int Below(int bound) { return static_cast<int>(_random() % static_cast<unsigned>(bound)); }
    engine::GameObject* Any(const std::vector<engine::GameObject*>& objects) {
        return objects[static_cast<size_t>(Below(static_cast<int>(objects.size())))];
    }
    static engine::Vec2 ScreenPoint(engine::Engine& engine, engine::GameObject& object) {
        const engine::Camera* camera = engine::Camera::main();
        if (!camera) return {};
        const engine::Vec3 viewport = camera->WorldToViewportPoint(object.position());
        return {viewport.x * static_cast<float>(engine.screen().width()),
                viewport.y * static_cast<float>(engine.screen().height())};
    }

    std::mt19937 _random;
};

struct RestlessRun {
    unsigned seed;
    const char* seat;
};

void PrintTo(const RestlessRun& run, std::ostream* out) { *out << "seed " << run.seed << ", " << run.seat << " seat"; }

class RestlessPlayerTest : public testsupport::HeadlessBattleFixture,
                           public ::testing::WithParamInterface<RestlessRun> {
protected:
    RestlessPlayerTest() : HeadlessBattleFixture("krov-restless-player") {}
};

TEST_P(RestlessPlayerTest, TheDecksOrderAndTheManaHoldAndTheResultOpensOnce) {
    RestlessPlayer player(GetParam().seed);
    std::vector<std::string> faults;
    int summons = 0, resultOpens = 0;
    bool resultShown = false;
    const auto nextFrame = [&] {
        BattleController* controller = BattleController::instance();
        BattleManagerBase* manager = controller ? controller->battleManager() : nullptr;
        if (manager && manager->runnerAutoPlay()) manager->SetRunnerAutoPlay(nullptr);
        const UserData* me = StorageBattle::instance().FindMyUserData();
        const TableBattleRuleData* rule = StageManager::instance().curBattleRuleTableData();
        if (manager && me && me->inGameUserData() && rule && faults.size() < 5) {
            const float mana = me->inGameUserData()->mana();
            if (!(mana >= 0 && mana <= rule->maxMana())) faults.push_back("mana " + std::to_string(mana));
            // The hand is the front of the deck's order, which holds every card of the deck once.
            if (const auto& cards = me->inGameUserData()->inGameDeckData()) {
                const auto& slots = cards->cardSlotDataListInDeck();
                std::set<const CardSlotData*> inDeck, inOrder;
                for (size_t order = 0; order < slots.size(); ++order) {
                    inDeck.insert(slots[order].get());
                    inOrder.insert(cards->GetCardBySlotInOrderDeck(static_cast<int>(order)).get());
                }
                if (inOrder != inDeck) faults.push_back("the deck's order lost a card");
            }
        }
        bool shown = false;
        for (auto* view : engine->FindObjectsOfType<InGameBattleResultBase>())
            shown = shown || (view->okBtn() && view->okBtn()->gameObject().activeInHierarchy());
        resultOpens += shown && !resultShown;
        resultShown = shown;
        player.Touch(*engine);
        clock->Advance(1.0 / engine->targetFrameRate());
        return 0;
    };
    std::ostringstream out, err;
    BattleRunOptions options{"training", GetParam().seed, "", ""};
    options.thenLobby = true;
    options.seat = GetParam().seat;
    ASSERT_EQ(RunBattle(*engine, nextFrame, options, out, err), 0) << err.str();
    std::istringstream lines(out.str());
    for (std::string line; std::getline(lines, line);)
        summons += line.starts_with("summon ") && line.find(" player card ") != std::string::npos;
    EXPECT_EQ(faults, std::vector<std::string>{});
    EXPECT_GT(summons, 0) << "the player's touches play cards";
    EXPECT_EQ(resultOpens, 1);
}

INSTANTIATE_TEST_SUITE_P(Seeds, RestlessPlayerTest,
                         ::testing::Values(RestlessRun{3, "left"}, RestlessRun{12, "right"}, RestlessRun{27, "left"}),
                         [](const ::testing::TestParamInfo<RestlessRun>& info) {
                             return "Seed" + std::to_string(info.param.seed) + "_" + info.param.seat;
                         });

}  // namespace
