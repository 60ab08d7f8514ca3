/*
 * Builds each table index on first request and shares it until the whole list is cleared. A
 * request looks in the dictionary first; on a miss it finds the type's factory, creates the index,
 * fills it and then stores it. After a clear, the next request builds afresh from the sheets.
 * Nothing here locks the dictionary, so callers must not request and clear at the same time from
 * different threads.
 */
#include "tables/indexes/TableCustomDataManager.h"

#include <string>
#include <utility>

#include "framework/Debug.h"
#include "tables/indexes/BattleModeStageData.h"
#include "tables/indexes/CardIndexes.h"
#include "tables/indexes/GuideIndexes.h"
#include "tables/indexes/KingdomIndexes.h"
#include "tables/indexes/LadderIndexes.h"
#include "tables/indexes/SettingsIndexes.h"
#include "tables/indexes/StoryIndexes.h"

namespace krov {

namespace {

using Manager = TableCustomDataManager;
using Factory = std::shared_ptr<Manager::TableCustomData> (*)();

// Each instantiation returns the base pointer type, which gives them all the one signature that
// Factory needs to sit in a single table.
template <class T>
std::shared_ptr<Manager::TableCustomData> Make() {
    return std::make_shared<T>();
}

// The index class each type builds; a value missing here builds nothing.
constexpr std::pair<Manager::TableCustomDataType, Factory> kFactories[] = {
    {Manager::kUnitLadderTier, &Make<Manager::UnitLadderTierData>},
    {Manager::kKingdomUnitKingdomLv, &Make<Manager::KingdomUnitKingdomLvData>},
    {Manager::kKingdomUnitUpgradeData, &Make<Manager::KingdomUnitUpgradeData>},
    {Manager::kKingdomDonationData, &Make<Manager::KingdomDonationData>},
    {Manager::kKingdomPositionData, &Make<Manager::KingdomPositionData>},
    {Manager::kGameTip, &Make<Manager::GameTipData>},
    {Manager::kTutorialSectionTableNoData, &Make<Manager::TutorialSectionTableNoData>},
    {Manager::kWealthLimitData, &Make<Manager::WealthLimitData>},
    {Manager::kBattleModeStageData, &Make<Manager::BattleModeStageData>},
    {Manager::kSettingLanguageData, &Make<Manager::SettingLanguageData>},
    {Manager::kCardSpecialData, &Make<Manager::CardSpecialData>},
    {Manager::kCardMaxLevelData, &Make<Manager::CardMaxLevelData>},
    {Manager::kLoadingImage, &Make<Manager::LoadingImageData>},
    {Manager::kLadderBattleInfo, &Make<Manager::LadderBattleInfoData>},
    {Manager::kFusionTableData, &Make<Manager::FusionData>},
    {Manager::kStoryData, &Make<Manager::StoryData>},
    {Manager::kQuestData, &Make<Manager::QuestData>},
    {Manager::kCostumeData, &Make<Manager::CostumeData>},
    {Manager::kArenaData, &Make<Manager::ArenaUserLadderTierData>},
    {Manager::kSpecialCardListData, &Make<Manager::SpecialCardListData>},
};

Factory FindFactory(Manager::TableCustomDataType type) {
    for (const auto& [listed, factory] : kFactories)
        if (listed == type) return factory;
    return nullptr;
}

}  // namespace

// Left to the process's end, which need not take the indexes apart.
OrderedMap<Manager::TableCustomDataType, std::shared_ptr<Manager::TableCustomData>>& Manager::Dictionary() {
    // The static is a reference to a heap object, so the map's destructor does not run at exit.
    // Being local to the function, it is created on first use and does not depend on the order of
    // static initialization.
    static auto& _tableCustomDataDictionary = *new OrderedMap<TableCustomDataType, std::shared_ptr<TableCustomData>>();
    return _tableCustomDataDictionary;
}

std::shared_ptr<Manager::TableCustomData> Manager::GetOrBuild(TableCustomDataType type) {
    auto& dictionary = Dictionary();
    if (auto* cached = dictionary.Find(type)) return *cached;
    Factory factory = FindFactory(type);
    // The failure is not cached, so every request for an unlisted type logs again and returns
    // null.
    if (!factory) {
        Debug::LogErrorWithAdditionalData("[TableCustomDataManager] GetTableCustomData, tableCustomData is null. type= ",
                                          std::to_string(static_cast<int>(type)));
        return nullptr;
    }
    std::shared_ptr<TableCustomData> data = factory();
    {
        // Built once and kept: its lines are written now or never.
        const Debug::LoudScope loud;
        data->InitializeData();
    }
    // Stored only once filled, so later requests find a built index. An index must not request its
    // own type from InitializeData: it would find no entry yet and start another build without
    // end.
    dictionary.Add(type, data);
    return data;
}

void Manager::ClearTableCustomDataList() {
    auto& dictionary = Dictionary();
    // ClearData acts on the shared object itself, so a caller still holding the pointer keeps a
    // live index whose contents have been cleared.
    for (auto& [type, data] : dictionary) data->ClearData();
    dictionary.clear();
}

}  // namespace krov
