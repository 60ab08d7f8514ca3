/*
 * Opens addresses in the device's browser and logs each one. OpenPage finds the address from the
 * settings index and the string table's current language, then passes it to Open.
 */
#include "lobby/login/LoginServices.h"

#include "framework/Debug.h"
#include "platform/Browser.h"
#include "tables/core/StringTableLoader.h"
#include "tables/indexes/TableCustomDataManager.h"

namespace krov {

void SystemBrowser::Open(const std::string& url) {
    Debug::Log("[SystemBrowser] Open, " + url);
    platform::Browser::OpenURL(url);
}

void SystemBrowser::OpenPage(TableCustomDataManager::SettingLanguageData::PAGE_LINK_TYPE kind) {
    auto languages = TableCustomDataManager::GetTableCustomData<TableCustomDataManager::SettingLanguageData>(
        TableCustomDataManager::kSettingLanguageData);
    // Without the settings data there is no address, so nothing opens.
    if (!languages) return;
    Open(languages->GetLocalizingPageLink(StringTableLoader::instance().localizing(), kind));
}


}  // namespace krov
