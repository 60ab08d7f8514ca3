#include "lobby/FrameworkServices.h"

#include <exception>

#include "framework/UpperServices.h"
#include "lobby/FixedUI.h"
#include "lobby/GameOptionController.h"
#include "net/battle/PVPNetHandler.h"
#include "tables/core/TableUIString.h"
#include "widgets/ToastMessage.h"

namespace krov {

void InstallLobbyFrameworkServices() {
    auto& services = UpperServices::Get();
    services.uiString = [](int no) -> std::string {
        // A missing text is logged by the table; the screen shows it empty.
        try {
            return TableUIString::GetUIString(no);
        } catch (const std::exception&) {
            return {};
        }
    };
    services.showFixedTopBar = [] {
        if (FixedUI* topBar = FixedUI::instance()) topBar->SetActivate(true);
    };
    ToastMessage::InstallFrameworkService();
    GameOptionController::InstallFrameworkService();
    PVPNetHandler::InstallFrameworkService();
}

}  // namespace krov
