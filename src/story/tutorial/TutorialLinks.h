#pragma once

#include <functional>
#include <vector>

#include "engine/Math.h"

namespace engine {
class GameObject;
}
namespace Protocol {
enum class TeamDirection : int;
}

namespace krov {

enum class LineType : int;
enum class UnitSummonType : int;

// What the tutorial asks of the areas built beside it: the game server's
// "tutorial/complete" request and the running battle. Those areas fill the
// entries when they start; an empty entry answers as noted. Main thread only.
struct TutorialLinks {
    // Sends the completion of a tutorial row and runs `onSaved` on the
    // server's reply (never on a failed request); empty: the step is not
    // saved and waits, with an error logged.
    std::function<void(int tutorialTableNo, std::function<void()> onSaved)> requestTutorialComplete;
    // Sends the starter card choice (the card-select row and the chosen packs)
    // and runs `onDone` on the server's reply (never on a failed request);
    // empty: nothing is sent, with an error logged.
    std::function<void(int tableNo, std::vector<int> rewardTableNos, std::function<void()> onDone)>
        requestTutorialCardSelect;

    // One camp or guardian view of the field: the team of its battle object
    // and how it takes an additive colour.
    struct GlowPlacement {
        Protocol::TeamDirection teamDirection{};
        std::function<void(engine::Color)> setAddColor;
    };
    // The camp (Camp) or guardian (Guardian) views of the field; empty: none.
    std::function<std::vector<GlowPlacement>(UnitSummonType placement)> findGlowPlacements;
    // The tile views of a lane and tile type numbered first..last, both
    // included; empty: none.
    std::function<std::vector<engine::GameObject*>(LineType lineType, int tileType, int firstTileNo, int lastTileNo)>
        findTiles;
    // The object of the battle's hand view; empty: none.
    std::function<engine::GameObject*()> findHandView;

    static TutorialLinks& Get();
    static void Reset();
    // Fills the entries that the game-server client answers today (the
    // starter card choice); "tutorial/complete" is still to come.
    static void InstallGameServerLinks();
};

}  // namespace krov
