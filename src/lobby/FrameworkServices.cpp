#include "lobby/FrameworkServices.h"

#include "framework/UpperServices.h"
#include "lobby/LobbyTexts.h"
#include "lobby/topbar/FixedUI.h"
#include "lobby/options/GameOptionController.h"
#include "net/battle/PVPNetHandler.h"
#include "tables/content/GuideTables.h"
#include "tables/core/TableInitTable.h"
#include "widgets/ToastMessage.h"

namespace krov {

void InstallLobbyFrameworkServices() {
    auto& services = UpperServices::Get();
    services.uiString = &UIText;
    services.showFixedTopBar = [] {
        if (FixedUI* topBar = FixedUI::instance()) topBar->SetActivate(true);
    };
    services.loadingImages = [] {
        std::vector<LoadingImageEntry> entries;
        for (const auto& [no, row] : TableLoadingImage::GetSheet())
            entries.push_back({no, row->imageRoute(), row->loadingImageName(), row->loadingBackgroundR(),
                               row->loadingBackgroundG(), row->loadingBackgroundB()});
        return entries;
    };
    services.loadingImageRotationTime = [] { return TableInitTable::GetLoadingImageRotationTime(1); };
    ToastMessage::InstallFrameworkService();
    GameOptionController::InstallFrameworkService();
    PVPNetHandler::InstallFrameworkService();
}

}  // namespace krov
