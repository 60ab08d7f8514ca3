/*
 * Answers the framework's requests for texts, loading pictures, the top bar and effect volume by
 * passing them to lobby code and tables. It holds no data of its own, so each answer reflects its
 * source at the moment of the call.
 */
#include "lobby/FrameworkServices.h"

#include "lobby/LobbyTexts.h"
#include "lobby/options/GameOptionController.h"
#include "rules/DisplayTexts.h"
#include "lobby/topbar/FixedUI.h"
#include "tables/indexes/GuideIndexes.h"
#include "tables/indexes/TableCustomDataManager.h"
#include "tables/core/TableInitTable.h"

namespace krov {

std::string LobbyServicesOfFramework::UIString(int no) const { return UIText(no); }

std::string LobbyServicesOfFramework::RemainingTimeText(const TimeSpan& remaining) const {
    return KROVUtil::GetDisplayRemainingTimeString(remaining);
}

void LobbyServicesOfFramework::ShowFixedTopBar() {
    // Without a top bar instance the request is ignored.
    if (FixedUI* topBar = FixedUI::instance()) topBar->SetActivate(true);
}

std::vector<LoadingImageEntry> LobbyServicesOfFramework::LoadingImages() const {
    std::vector<LoadingImageEntry> entries;
    auto index = TableCustomDataManager::GetTableCustomData<TableCustomDataManager::LoadingImageData>(
        TableCustomDataManager::kLoadingImage);
    // Callers get an empty list when the index is not available, not an error.
    if (!index) return entries;
    // Entries are copied in index order, so the result does not depend on the index staying alive.
    for (const auto& entry : index->loadingImageCustomDataList())
        entries.push_back({entry->tableNo(), entry->loadingBackgroundColor(), entry->loadingImagePath()});
    return entries;
}

int LobbyServicesOfFramework::LoadingImageRotationTime() const {
    return TableInitTable::GetLoadingImageRotationTime(1);
}

float LobbyServicesOfFramework::EffectSoundSetting() const {
    return GameOptionController::instance().GetEffectSoundSettingValue();
}

}  // namespace krov
