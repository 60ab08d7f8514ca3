#pragma once

#include <cstdint>
#include <string>

#include "tables/core/LocalizingNations.h"
#include "tables/indexes/TableCustomDataManager.h"

namespace krov {

enum class WealthType : int;

// The languages a player can choose and the web pages of each.
class TableCustomDataManager::SettingLanguageData : public TableCustomDataManager::TableCustomData {
public:
    enum PAGE_LINK_TYPE : int {
        kNone = 0,
        kTermsOfService = 1,
        kPersonalInformationCollection = 2,
        kNotice = 3,
        kContact = 4,
        kShoppingTerms = 5,
        kProbability = 6,
        kFacebook = 7,
        kFAQ = 8,
        kPatchNote = 9,
        kDrawlots = 10,
    };
    using PageLinks = OrderedMap<PAGE_LINK_TYPE, std::string>;
    using LanguageMap = OrderedMap<LocalizingNations, PageLinks>;

    void InitializeData() override;
    void ClearData() override;

    bool IsSettingAbleLocalizingNations(LocalizingNations localizingNation) const;
    // (language, page links) in file order.
    const LanguageMap& GetSettingAbleLocalizingNationsEnumerator() const {
        return _settingAbleLocalizingNationsDataDictionary;
    }
    // The page's web address; empty when the language or the page has none.
    std::string GetLocalizingPageLink(LocalizingNations localizingNation, PAGE_LINK_TYPE pageLinkType) const;

private:
    LanguageMap _settingAbleLocalizingNationsDataDictionary;
};

// The most of each wealth type a player can hold.
class TableCustomDataManager::WealthLimitData : public TableCustomDataManager::TableCustomData {
public:
    static constexpr uint64_t kNoLimit = UINT64_MAX;

    void InitializeData() override;
    void ClearData() override;

    // The limit; kNoLimit for a type without a row (and for -1 in the table).
    uint64_t GetWealthLimitValue(WealthType wealthType) const;

private:
    OrderedMap<WealthType, uint64_t> _wealthLimitDataDictionary;
};

}  // namespace krov
