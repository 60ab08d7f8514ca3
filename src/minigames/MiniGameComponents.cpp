/*
 * Fills the global component registry with the mini-game's component types, so that they can be
 * created from a name. Each call ties one class to a string equal to its class name. The headers
 * are included because the registration templates need the full class definitions.
 */
#include "minigames/MiniGameComponents.h"

#include "engine/Layout.h"
#include "minigames/GlimmerfallPang.h"
#include "minigames/ModeDetailPartZorpGame.h"
#include "minigames/GlimmerfallPangEffectComponent.h"
#include "minigames/GlimmerfallPangTile.h"
#include "minigames/GlimmerfallPangTileEffect.h"
#include "minigames/GlimmerfallPangUI.h"
#include "minigames/ZorpGameContinuePopup.h"
#include "minigames/ZorpGameHelpPage.h"
#include "minigames/ZorpGameLifeChecker.h"
#include "minigames/ZorpGamePopup.h"
#include "minigames/ZorpGameRankingPage.h"
#include "minigames/ZorpGameResultPopup.h"
#include "minigames/ZorpGameSelectPage.h"
#include "minigames/ZorpGameView.h"
#include "minigames/ZorpGameViewTopUI.h"

namespace krov {

// Has to run before a layout that mentions one of these names is built. A new component needs its
// header above and a line here.
void RegisterMiniGameComponents() {
    auto& registry = engine::ComponentRegistry::Global();
    // The string is the lookup key, independent of the C++ name: renaming a class in code alone
    // keeps existing layouts working, while changing the string breaks those that use it.
    registry.Register<ZorpGameLifeChecker>("ZorpGameLifeChecker");
    registry.Register<GlimmerfallPang>("GlimmerfallPang");
    registry.Register<GlimmerfallPangUI>("GlimmerfallPangUI");
    registry.Register<GlimmerfallPangEffectComponent>("GlimmerfallPangEffectComponent");
    registry.Register<GlimmerfallPangTile>("GlimmerfallPangTile");
    registry.Register<GlimmerfallPangTileEffect>("GlimmerfallPangTileEffect");
    registry.Register<ZorpGameView>("ZorpGameView");
    registry.Register<ZorpGameViewTopUI>("ZorpGameViewTopUI");
    registry.Register<ZorpGameViewMenuButton>("ZorpGameViewMenuButton");
    registry.Register<ZorpGameSelectPage>("ZorpGameSelectPage");
    registry.Register<ZorpGameHelpPage>("ZorpGameHelpPage");
    registry.Register<ZorpGameResultPopup>("ZorpGameResultPopup");
    registry.Register<ZorpGameContinuePopup>("ZorpGameContinuePopup");
    registry.Register<ZorpGamePopup>("ZorpGamePopup");
    registry.Register<ZorpGameRankingPage>("ZorpGameRankingPage");
    registry.Register<ModeDetailPartZorpGame>("ModeDetailPartZorpGame");
}

}  // namespace krov
