#pragma once

// What the test battle panels share: queuing a card's spawn on the running
// battle, readying the views a card will need, and the game-speed buttons.

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/Object.h"

namespace krov {

enum class LineType : int;

class BattleManagerBase;
class KrovSummonControllerBase;
class TableCardData;

// One card a panel plays for a side.
struct TestSpawnOrder {
    uint64_t userNo = 0;
    uint64_t playedCardNo = 0;
    const TableCardData* card = nullptr;
    int level = 1;
    LineType line{};
    int tile = 0;
};

// A panel's spawns land one second after the battle time of the press, as a
// played card's would.
constexpr int64_t TEST_SPAWN_DELAY_TICKS = 10'000'000;

// Queues the order's spawn at the battle's time plus the delay; its units
// are numbered from `nextUnitSeqNo`, which advances per unit.
void QueueTestSpawn(BattleManagerBase& manager, const TestSpawnOrder& order, uint64_t& nextUnitSeqNo);

// Takes from the battle's pool two views of every unit a card can show,
// registering the units' animation timings, so that the first spawns of a
// card no deck holds find their views and timings ready.
class TestUnitViewWarmer {
public:
    // What a unit whose view the pool cannot make does to the rest.
    enum class OnMissingView { StopAll, SkipUnit };
    // Whether the minion units of the units a card fuses into are readied too.
    enum class FusionResultMinions { Take, Skip };

    explicit TestUnitViewWarmer(OnMissingView onMissing, FusionResultMinions fusionMinions = FusionResultMinions::Take)
        : _onMissing(onMissing), _fusionMinions(fusionMinions) {}
    // False when a view was missing and the warming stopped (the views taken
    // so far stay shown).
    bool Take(const TableCardData& card);
    // Hands every view taken back to the pool.
    void ReleaseAll();
    size_t takenCount() const { return _taken.size(); }

private:
    OnMissingView _onMissing;
    FusionResultMinions _fusionMinions;
    std::vector<engine::Ref<KrovSummonControllerBase>> _taken;
};

// Sets the engine's time scale.
void SetGameSpeed(float scale);

// Binds a numbered part's button to an action; a missing part binds nothing.
void BindPartButton(const std::map<int, engine::GameObject*>& parts, int no, std::function<void()> action);

// Binds each numbered part's button to an operation of the panel.
template <class Panel>
void BindPanelButtons(const std::map<int, engine::GameObject*>& parts, Panel& panel,
                      std::initializer_list<std::pair<int, void (Panel::*)()>> buttons) {
    for (const auto& [no, operation] : buttons) BindPartButton(parts, no, [&panel, op = operation] { (panel.*op)(); });
}

// The four game-speed buttons of both panels, by part number.
struct GameSpeedParts {
    int half, x1, x2, x4;
};
template <class Panel>
void BindGameSpeedButtons(const std::map<int, engine::GameObject*>& parts, GameSpeedParts n, Panel& panel) {
    BindPanelButtons(parts, panel, {{n.half, &Panel::GameSpeedHalf}, {n.x1, &Panel::GameSpeedx1},
                                    {n.x2, &Panel::GameSpeedx2}, {n.x4, &Panel::GameSpeedx4}});
}

// The four destroy buttons of both panels, by part number.
struct DestroyParts {
    int guardians, fieldUnits, leftFieldUnits, rightFieldUnits;
};
template <class Panel>
void BindDestroyButtons(const std::map<int, engine::GameObject*>& parts, DestroyParts n, Panel& panel) {
    BindPanelButtons(parts, panel, {{n.guardians, &Panel::DestroyGuardians}, {n.fieldUnits, &Panel::DestroyFieldUnit},
                                    {n.leftFieldUnits, &Panel::DestroyLeftFieldUnit},
                                    {n.rightFieldUnits, &Panel::DestroyRightFieldUnit}});
}

// A figure with at most one decimal ("0.#"); "Infinity", "-Infinity" or "NaN" when not finite.
std::string OneDecimalText(float value);

}  // namespace krov
