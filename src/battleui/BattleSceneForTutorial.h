#pragma once

#include "story/tutorial/TutorialLinks.h"

namespace krov {

// The running battle scene's views as the tutorial's highlights find them.
class BattleSceneForTutorial : public TutorialBattleScene {
public:
    std::vector<GlowPlacement> FindGlowPlacements(UnitSummonType placement) override;
    std::vector<engine::GameObject*> FindTiles(LineType lineType, int tileType, int firstTileNo,
                                               int lastTileNo) override;
    engine::GameObject* FindHandView() override;
};

}  // namespace krov
