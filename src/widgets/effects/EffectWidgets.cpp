/*
 * Binds the effect, camera, animation and graph component types to text keys in the global
 * component registry. One function makes the bindings in a single straight run, with no conditions
 * and no state of its own. The includes bring in the types that are named as template arguments.
 */
#include "widgets/effects/EffectWidgets.h"

#include "engine/Layout.h"
#include "widgets/effects/AnimationComponents.h"
#include "widgets/effects/Billboards.h"
#include "widgets/effects/CameraShake.h"
#include "widgets/effects/DirectingController.h"
#include "widgets/effects/EffectComponents.h"
#include "widgets/effects/GraphFrame.h"
#include "widgets/effects/LookAtTargetWithDirenting.h"
#include "widgets/effects/LoopBackground.h"
#include "widgets/effects/ParticleTargetPosGraphs.h"
#include "widgets/effects/SmallGraphs.h"
#include "widgets/effects/SpawnAndValueGraphs.h"
#include "widgets/effects/UvTileGraphs.h"

namespace krov {

// Each key repeats its class name, but it is a separate literal that the compiler does not check
// against the type. Renaming a class leaves its key as it was, so layouts that use the key still
// match; editing the key cuts them off. A new component needs its header above and a line here.
void RegisterEffectWidgetComponents() {
    // Bound by reference so that the entries land in the shared registry; plain `auto` would ask
    // for a copy and fill that instead.
    auto& registry = engine::ComponentRegistry::Global();
    registry.Register<DirectingController>("DirectingController");
    registry.Register<CameraShaker>("CameraShaker");
    registry.Register<CameraDirector>("CameraDirector");
    registry.Register<CameraDirectorForLobby>("CameraDirectorForLobby");
    registry.Register<EventCamera>("EventCamera");
    registry.Register<LookAtTargetWithDirenting>("LookAtTargetWithDirenting");
    registry.Register<KrovBillboard>("KrovBillboard");
    registry.Register<KrovBillboard_laser>("KrovBillboard_laser");
    registry.Register<KeepUpRotation>("KeepUpRotation");
    registry.Register<TouchEffect>("TouchEffect");
    registry.Register<FX_DestroyAfterParticle>("FX_DestroyAfterParticle");
    registry.Register<PlayAnimationWhenEnable>("PlayAnimationWhenEnable");
    registry.Register<PlayTweenWhenEnable>("PlayTweenWhenEnable");
    registry.Register<NonTimeScaleAnimationExtension>("NonTimeScaleAnimationExtension");
    registry.Register<IK>("IK");
    registry.Register<AnimationController>("AnimationController");
    registry.Register<AnimatorEventListener>("AnimatorEventListener");
    registry.Register<ArmTrigger>("ArmTrigger");
    registry.Register<Rotate>("Rotate");
    registry.Register<SelectedAnimationPlay>("SelectedAnimationPlay");
    registry.Register<SetSkinnedMeshUpdateRate>("SetSkinnedMeshUpdateRate");
    // Here `bubble` is the class; inside bubbleEmitter the same word is a field that refers to an
    // object.
    registry.Register<bubble>("bubble");
    registry.Register<bubbleEmitter>("bubbleEmitter");
    registry.Register<GameObjectDeactiveAction>("GameObjectDeactiveAction");
    registry.Register<RandPosition>("RandPosition");
    registry.Register<RendererSortingOrder>("RendererSortingOrder");
    registry.Register<LoopBackground>("LoopBackground");
    // GraphMaster::Current() searches by this type, so graphs driven from the master stay without
    // a source until an object carries it.
    registry.Register<GraphMaster>("GraphMaster");
    // Placing a relay in a layout is optional: GraphUpdateRelay::On() reuses one it finds and
    // otherwise adds one.
    registry.Register<GraphUpdateRelay>("GraphUpdateRelay");
    registry.Register<particletargetpos_V3_Component>("particletargetpos_V3_Component");
    registry.Register<particletargetpos_V3_beta_Component>("particletargetpos_V3_beta_Component");
    registry.Register<BulletLaser>("BulletLaser");
    registry.Register<movepanel_Component>("movepanel_Component");
    registry.Register<ngui_uvani_Component>("ngui_uvani_Component");
    registry.Register<playtrack_beta_Component>("playtrack_beta_Component");
    registry.Register<lookat_Test_Component>("lookat_Test_Component");
    registry.Register<spwanitem_beta_Component>("spwanitem_beta_Component");
    registry.Register<test_compnent_value_Component>("test_compnent_value_Component");
    registry.Register<uv_Tile_Ani_Component>("uv_Tile_Ani_Component");
    registry.Register<uv_Tile_Ani_Test_Component>("uv_Tile_Ani_Test_Component");
}

}  // namespace krov
