#include "lobby/login/LoginServices.h"

#include "framework/Debug.h"
#include "tables/core/StringTableLoader.h"
#include "tables/indexes/TableCustomDataManager.h"

namespace krov {

namespace {
std::vector<std::string>& OpenedUrls() {
    static std::vector<std::string> urls;
    return urls;
}
}  // namespace

void SystemBrowser::Open(const std::string& url) {
    Debug::Log("[SystemBrowser] Open, " + url);
    OpenedUrls().push_back(url);
}

void SystemBrowser::OpenPage(TableCustomDataManager::SettingLanguageData::PAGE_LINK_TYPE kind) {
    auto languages = TableCustomDataManager::GetTableCustomData<TableCustomDataManager::SettingLanguageData>(
        TableCustomDataManager::kSettingLanguageData);
    if (!languages) return;
    Open(languages->GetLocalizingPageLink(StringTableLoader::instance().localizing(), kind));
}

const std::vector<std::string>& SystemBrowser::openedUrls() { return OpenedUrls(); }
void SystemBrowser::Clear() { OpenedUrls().clear(); }

}  // namespace krov
