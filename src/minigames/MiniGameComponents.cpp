#include "minigames/MiniGameComponents.h"

#include "engine/Layout.h"
#include "minigames/GlimmerfallPang.h"
#include "minigames/GlimmerfallPangEffectComponent.h"
#include "minigames/GlimmerfallPangTile.h"
#include "minigames/GlimmerfallPangTileEffect.h"
#include "minigames/GlimmerfallPangUI.h"
#include "minigames/ZorpGameLifeChecker.h"

namespace krov {

void RegisterMiniGameComponents() {
    auto& registry = engine::ComponentRegistry::Global();
    registry.Register<ZorpGameLifeChecker>("ZorpGameLifeChecker");
    registry.Register<GlimmerfallPang>("GlimmerfallPang");
    registry.Register<GlimmerfallPangUI>("GlimmerfallPangUI");
    registry.Register<GlimmerfallPangEffectComponent>("GlimmerfallPangEffectComponent");
    registry.Register<GlimmerfallPangTile>("GlimmerfallPangTile");
    registry.Register<GlimmerfallPangTileEffect>("GlimmerfallPangTileEffect");
}

}  // namespace krov
