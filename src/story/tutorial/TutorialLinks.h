#pragma once

#include <functional>
#include <vector>

#include "engine/Link.h"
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

// What the tutorial's highlights find in the running battle scene, whose
// views belong to the battle interface above the story. Required; main
// thread only. Outside a battle each finds none.
class TutorialBattleScene : public engine::RequiredLink<TutorialBattleScene, "TutorialBattleScene"> {
public:
    // One camp or guardian view of the field: the team of its battle object
    // and how it takes an additive colour.
    struct GlowPlacement {
        Protocol::TeamDirection teamDirection{};
        std::function<void(engine::Color)> setAddColor;
    };
    // The camp (Camp) or guardian (Guardian) views of the field.
    virtual std::vector<GlowPlacement> FindGlowPlacements(UnitSummonType placement) = 0;
    // The tile views of a lane and tile type numbered first..last, both included.
    virtual std::vector<engine::GameObject*> FindTiles(LineType lineType, int tileType, int firstTileNo,
                                                       int lastTileNo) = 0;
    // The object of the battle's hand view.
    virtual engine::GameObject* FindHandView() = 0;
};

}  // namespace krov
