#include "framework/ViewComponents.h"

#include "engine/Layout.h"
#include "framework/BackButton.h"
#include "framework/EffectSoundComponents.h"
#include "framework/KROVTimer.h"
#include "framework/Loading.h"
#include "framework/LoadingImageChangerComponent.h"
#include "framework/MessagePopup.h"
#include "framework/ProgressingComponent.h"
#include "framework/SetLayerComponent.h"

namespace krov {

void RegisterViewComponents() {
    auto& registry = engine::ComponentRegistry::Global();
    registry.Register<Loading>("Loading");
    registry.Register<ProgressingComponent>("ProgressingComponent");
    registry.Register<LoadingImageChangerComponent>("LoadingImageChangerComponent");
    registry.Register<MessagePopup>("MessagePopup");
    registry.Register<MessagePopupWithDescription>("MessagePopupWithDescription");
    registry.Register<MessagePopupWithTimer>("MessagePopupWithTimer");
    registry.Register<BackButton>("BackButton");
    registry.Register<SetLayerComponent>("SetLayerComponent");
    registry.Register<KROVTimer>("KROVTimer");
    registry.Register<EffectAudioPlayComponent>("EffectAudioPlayComponent");
    registry.Register<EffectSoundPlayComponent>("EffectSoundPlayComponent");
    registry.Register<SoundFxArray>("SoundFxArray");
    registry.Register<ParticleEmissionSound>("ParticleEmissionSound");
}

}  // namespace krov
