#include "widgets/effects/EffectWidgets.h"

#include "engine/Layout.h"
#include "widgets/effects/Billboards.h"
#include "widgets/effects/CameraShake.h"
#include "widgets/effects/DirectingController.h"
#include "widgets/effects/GraphFrame.h"
#include "widgets/effects/LookAtTargetWithDirenting.h"
#include "widgets/effects/ParticleTargetPosGraphs.h"

namespace krov {

void RegisterEffectWidgetComponents() {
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
    registry.Register<GraphMaster>("GraphMaster");
    registry.Register<GraphUpdateRelay>("GraphUpdateRelay");
    registry.Register<particletargetpos_V3_Component>("particletargetpos_V3_Component");
    registry.Register<particletargetpos_V3_beta_Component>("particletargetpos_V3_beta_Component");
    registry.Register<BulletLaser>("BulletLaser");
}

}  // namespace krov
