/*
 * Answers the tutorial's lookups by searching the engine's live objects anew on each call, so
 * nothing is cached and a result describes the scene at that moment. A lookup that finds nothing
 * returns an empty list or null. Tiles and the hand come back as raw pointers, while a glow
 * callback carries its own guarded reference.
 */
#include "battleui/BattleSceneForTutorial.h"

#include "battle/field/roots/BattleFieldRootBase.h"
#include "battle/field/roots/InGameTile.h"
#include "battle/objects/InGameSummonDataBase.h"
#include "battle/objects/KrovSummonControllerBase.h"
#include "battleui/UserHand.h"
#include "engine/Engine.h"
#include "widgets/effects/DirectingController.h"

namespace krov {

std::vector<TutorialBattleScene::GlowPlacement> BattleSceneForTutorial::FindGlowPlacements(UnitSummonType placement) {
    std::vector<GlowPlacement> placements;
    for (KrovSummonControllerBase* view : engine::Engine::Current().FindObjectsOfType<KrovSummonControllerBase>()) {
        const auto& data = view->summonData();
        DirectingController* directing = view->directingController();
        if (!data || !directing || data->summonType() != placement) continue;
        // The callback can run after the search, when the unit is gone. The Ref is tested at each
        // call, so the color change is then skipped.
        placements.push_back({data->teamDirection(), [ref = engine::Ref<DirectingController>(directing)](engine::Color color) {
                                  if (ref) ref->SetAddColor(color);
                              }});
    }
    return placements;
}

// Both tile numbers are inclusive: 2 to 4 gives tiles 2, 3 and 4, and a first number above the
// last gives none.
std::vector<engine::GameObject*> BattleSceneForTutorial::FindTiles(LineType lineType, int tileType, int firstTileNo,
                                                                   int lastTileNo) {
    std::vector<engine::GameObject*> tiles;
    const auto* root = engine::Engine::Current().FindObjectOfType<BattleFieldRootBase>();
    if (!root) return tiles;
    auto line = root->tileListInLine().find(lineType);
    if (line == root->tileListInLine().end()) return tiles;
    for (const auto& entry : line->second) {
        const InGameTile* tile = entry.get();
        if (tile && static_cast<int>(tile->tileType()) == tileType && tile->tileNo() >= firstTileNo &&
            tile->tileNo() <= lastTileNo)
            tiles.push_back(&tile->gameObject());
    }
    return tiles;
}

engine::GameObject* BattleSceneForTutorial::FindHandView() {
    auto* hand = engine::Engine::Current().FindObjectOfType<InGameUIUserHandBase>();
    return hand ? &hand->gameObject() : nullptr;
}

}  // namespace krov
