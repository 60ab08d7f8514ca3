/*
 * Builds two lookups from sheets: the page links of each selectable language, and the holding
 * limit of each wealth type. Both store values rather than row pointers, and both log an error
 * when a key turns up twice. Queries never fail outright: a missing language or page gives an
 * empty string, and a missing wealth type gives kNoLimit.
 */
#include "tables/indexes/SettingsIndexes.h"

#include "framework/Debug.h"
#include "framework/enums/WealthType.h"
#include "tables/core/TableSettingLocalizing.h"
#include "tables/economy/TableWealthTypeLimit.h"

namespace krov {

void TableCustomDataManager::SettingLanguageData::InitializeData() {
    for (const auto& [no, row] : TableSettingLocalizing::GetSheet()) {
        LocalizingNations nation = row->localizingNations();
        if (nation == LocalizingNations::NONE) continue;
        // Checked before the links are built, so the first row of a language is kept and later
        // ones are only logged.
        if (_settingAbleLocalizingNationsDataDictionary.Contains(nation)) {
            Debug::LogErrorWithAdditionalData(
                "[SettingLanguageData] InitializeData, _settingAbleLocalizingNationsDataDictionary already conatin "
                "key. Key=",
                EnumName(nation));
            continue;
        }
        // Each page is added whatever its cell holds, so an empty cell reads the same as a missing
        // page. kNone gets no entry and therefore also yields an empty string.
        PageLinks links;
        links.Add(kTermsOfService, row->termsOfService());
        links.Add(kPersonalInformationCollection, row->personalInformationCollection());
        links.Add(kNotice, row->notice());
        links.Add(kContact, row->questionAndAnswer());
        links.Add(kShoppingTerms, row->shoppingTerms());
        links.Add(kProbability, row->probability());
        links.Add(kFacebook, row->facebook());
        links.Add(kFAQ, row->fAQ());
        links.Add(kPatchNote, row->patchNotes());
        links.Add(kDrawlots, row->drawLotsProbability());
        _settingAbleLocalizingNationsDataDictionary.Add(nation, std::move(links));
    }
}

void TableCustomDataManager::SettingLanguageData::ClearData() { _settingAbleLocalizingNationsDataDictionary.clear(); }

bool TableCustomDataManager::SettingLanguageData::IsSettingAbleLocalizingNations(
    LocalizingNations localizingNation) const {
    return _settingAbleLocalizingNationsDataDictionary.Contains(localizingNation);
}

std::string TableCustomDataManager::SettingLanguageData::GetLocalizingPageLink(LocalizingNations localizingNation,
                                                                               PAGE_LINK_TYPE pageLinkType) const {
    const PageLinks* links = _settingAbleLocalizingNationsDataDictionary.Find(localizingNation);
    const std::string* link = links ? links->Find(pageLinkType) : nullptr;
    // Returned by value, so the caller's string stays valid after ClearData.
    return link ? *link : std::string();
}

void TableCustomDataManager::WealthLimitData::InitializeData() {
    for (const auto& [no, row] : TableWealthTypeLimit::GetSheet()) {
        // Widened with its sign and read unsigned, so -1 reads as no limit.
        auto limit = static_cast<uint64_t>(static_cast<int64_t>(row->wealthTypeLimitValue()));
        // The sign extension turns -1 into UINT64_MAX, which equals kNoLimit. Other negative
        // values become huge limits too, but not that one: -2 gives UINT64_MAX - 1.
        if (!_wealthLimitDataDictionary.Add(row->wealthTypeLimit(), limit))
            Debug::LogErrorWithAdditionalData(
                "[WealthLimitData] InitializeData, _wealthLimitDataDictionary already contain key. key= ",
                EnumName(row->wealthTypeLimit()));
    }
}

void TableCustomDataManager::WealthLimitData::ClearData() { _wealthLimitDataDictionary.clear(); }

uint64_t TableCustomDataManager::WealthLimitData::GetWealthLimitValue(WealthType wealthType) const {
    const uint64_t* limit = _wealthLimitDataDictionary.Find(wealthType);
    // Find returns a pointer, so a stored limit of 0 is still told apart from a type without a
    // row.
    return limit ? *limit : kNoLimit;
}

}  // namespace krov
