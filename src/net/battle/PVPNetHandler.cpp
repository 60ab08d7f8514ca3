#include "net/battle/PVPNetHandler.h"

#include "framework/UpperServices.h"

namespace krov {

void PVPNetHandler::InstallFrameworkService() {
    UpperServices::Get().isBattleLinkConnecting = [] {
        PVPNetHandler_Clone* link = PVPNetHandler::instance();
        return link && link->isConnecting();
    };
}

}  // namespace krov
