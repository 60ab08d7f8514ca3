#pragma once

#include <memory>

#include "framework/OrderedMap.h"

namespace krov {

// Derived indexes over the data tables (rules by mode, specials by base card,
// ranks by kingdom position ...), each built on its first request and kept
// until the tables are reloaded after the bundle download.
class TableCustomDataManager {
public:
    // What every index offers the manager.
    class TableCustomData {
    public:
        virtual ~TableCustomData() = default;
        // Fills the index from the tables; called once, right after construction.
        virtual void InitializeData() = 0;
        // Empties the index in place; an old holder then reads it as empty.
        virtual void ClearData() = 0;
    };

    // The values are fixed, gaps included.
    enum TableCustomDataType : int {
        kUnitLadderTier = 0,
        kKingdomUnitKingdomLv = 1,
        kKingdomUnitUpgradeData = 2,
        kKingdomDonationData = 3,
        kKingdomPositionData = 4,
        kGameTip = 5,
        kTutorialSectionTableNoData = 6,
        kWealthLimitData = 8,
        kBattleModeStageData = 9,
        kSettingLanguageData = 10,
        kCardSpecialData = 11,
        kCardMaxLevelData = 12,
        kLoadingImage = 13,
        kLadderBattleInfo = 14,
        kFusionTableData = 15,
        kStoryData = 16,
        kQuestData = 17,
        kCostumeData = 18,
        kArenaData = 19,
        kSpecialCardListData = 20,
    };

    // The indexes; each is defined in the header of its family.
    class UnitLadderTierData;
    class KingdomUnitKingdomLvData;
    class KingdomUnitUpgradeData;
    class KingdomDonationData;
    class KingdomPositionData;
    class GameTipData;
    class TutorialSectionTableNoData;
    class WealthLimitData;
    class BattleModeStageData;
    class BattleRuleData;
    class SettingLanguageData;
    class CardSpecialData;
    class CardMaxLevelData;
    class LoadingImageData;
    class LadderBattleInfoData;
    class FusionData;
    class StoryData;
    class QuestData;
    class CostumeData;
    class ArenaUserLadderTierData;
    class SpecialCardListData;
    class PlacementUnitData;

    TableCustomDataManager() = delete;

    // The index of `type` as a T, built first when none is cached; none when
    // `type` selects no index or the cached one is no T.
    template <class T>
    static std::shared_ptr<T> GetTableCustomData(TableCustomDataType type) {
        return std::dynamic_pointer_cast<T>(GetOrBuild(type));
    }
    // Empties every cached index, then the cache.
    static void ClearTableCustomDataList();

private:
    static std::shared_ptr<TableCustomData> GetOrBuild(TableCustomDataType type);
    static OrderedMap<TableCustomDataType, std::shared_ptr<TableCustomData>>& Dictionary();
};

}  // namespace krov
